/*
 * Removes parts from a package together with every part that only they lead to. It walks
 * relationships breadth first: each removed part's own .rels part goes with it, and each internal
 * target is queued only when no part still standing points to it. The map of who points where is
 * built from every .rels part in the package once per call, and only when first needed. That map
 * is not updated as parts go, so each referrer found in it is checked against the removed set
 * instead.
 */
#include "xlsx/detail/part_graph.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_map>

#include "xlsx/package.h"
#include "xlsx/detail/relationships.h"

namespace xlsx {
namespace {

// Every internal relationship target of the package, with the parts that point to it.
std::unordered_map<std::string, std::vector<std::string>> referrers(const Package& pkg) {
  std::unordered_map<std::string, std::vector<std::string>> by_target;
  for (const auto& name : pkg.parts()) {
    const auto at = name.find("_rels/");
    // Only names ending in .rels inside a _rels/ folder count. The source drops "_rels/" (6
    // characters) and ".rels" (5), so "xl/worksheets/_rels/sheet1.xml.rels" (35 long, at = 14)
    // gives "xl/worksheets/" plus the 10 characters "sheet1.xml".
    if (name.size() < 5 || name.substr(name.size() - 5) != ".rels" || at == std::string::npos) continue;
    const std::string source = name.substr(0, at) + name.substr(at + 6, name.size() - at - 11);
    for (const auto& r : read_relationships(pkg, source)) {
      if (!r.external) by_target[resolve_target(source, r.target)].push_back(source);
    }
  }
  return by_target;
}

}  // namespace

std::set<std::string> remove_sheet_parts(Package& pkg, const std::vector<std::string>& parts) {
  std::set<std::string> removed;
  std::deque<std::string> queue(parts.begin(), parts.end());
  std::optional<std::unordered_map<std::string, std::vector<std::string>>> pointing;  // read once, when first needed
  auto referenced_elsewhere = [&](const std::string& target) {
    if (!pointing) pointing = referrers(pkg);
    const auto it = pointing->find(target);
    if (it == pointing->end()) return false;
    // A target still counts as referenced only while at least one of its referrers has not itself
    // been removed.
    return std::any_of(it->second.begin(), it->second.end(), [&](const std::string& source) { return !removed.count(source); });
  };
  while (!queue.empty()) {
    const std::string part = queue.front();
    queue.pop_front();
    // A part queued twice, or one the package no longer has, is passed over.
    if (removed.count(part) || !pkg.has(part)) continue;
    // Links are read before the part and its .rels part are removed, because read_relationships
    // goes through the package.
    const auto links = read_relationships(pkg, part);
    removed.insert(part);
    pkg.remove(part);
    if (pkg.has(rels_part_of(part))) {
      removed.insert(rels_part_of(part));
      pkg.remove(rels_part_of(part));
    }
    for (const auto& r : links) {
      const std::string target = resolve_target(part, r.target);
      if (!r.external && !referenced_elsewhere(target)) queue.push_back(target);
    }
  }
  return removed;
}

}  // namespace xlsx
