#include "xlsx/detail/xml_util.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>


#include "xlsx/detail/xml_text.h"
#include "text/ascii_case.h"

namespace xlsx {

std::string_view local_name(const pugi::xml_node& n) {
  std::string_view name = n.name();
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node child(const pugi::xml_node& parent, std::string_view local) {
  for (auto c : parent.children()) {
    if (c.type() == pugi::node_element && local_name(c) == local) return c;
  }
  return {};
}

std::string prefix_of(const pugi::xml_node& n) {
  std::string_view name = n.name();
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? "" : std::string(name.substr(0, colon + 1));
}

namespace {

// Appends to a string: a failed allocation is thrown, never a text cut short.
class StringWriter : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out) : out_(out) {}
  void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }

 private:
  std::string& out_;
};

// Each parse has a budget of live memory of its own, so that a small part
// that expands to millions of elements fails as too large instead of taking
// the machine's memory. A block remembers the parse that took it; what is
// taken outside a parse (the edits of a part read) counts against none.
constexpr size_t kParseBudget = 128u << 20;

struct ParseBudget {
  uint64_t parse = 0;  // 0: no parse running on this thread
  size_t used = 0;
};
thread_local ParseBudget running;
std::atomic<uint64_t> parses{0};

// Before each block, keeping what follows it aligned as malloc's blocks are.
struct alignas(std::max_align_t) BlockHeader {
  uint64_t parse;
  size_t size;
};

void* budget_allocate(size_t size) {
  const size_t whole = size + sizeof(BlockHeader);
  if (running.parse != 0 && running.used + whole > kParseBudget) return nullptr;
  auto* block = static_cast<BlockHeader*>(std::malloc(whole));
  if (!block) return nullptr;
  *block = {running.parse, size};
  if (running.parse != 0) running.used += whole;
  return block + 1;
}

void budget_deallocate(void* p) {
  if (!p) return;
  auto* block = static_cast<BlockHeader*>(p) - 1;
  if (block->parse != 0 && block->parse == running.parse) running.used -= block->size + sizeof(BlockHeader);
  std::free(block);
}

// Installed before anything can allocate through pugixml, which calls these
// for every document of the process.
[[maybe_unused]] const bool budget_installed = [] {
  pugi::set_memory_management_functions(budget_allocate, budget_deallocate);
  return true;
}();

// One parse's budget, on this thread, for as long as it lives.
class BudgetScope {
 public:
  BudgetScope() : outer_(running) { running = {++parses, 0}; }
  ~BudgetScope() { running = outer_; }
  BudgetScope(const BudgetScope&) = delete;
  BudgetScope& operator=(const BudgetScope&) = delete;

 private:
  ParseBudget outer_;
};

// The prefix of a qualified name ("r" of "r:id"), empty without one.
std::string_view prefix(std::string_view qualified_name) {
  const auto colon = qualified_name.find(':');
  return colon == std::string_view::npos ? std::string_view() : qualified_name.substr(0, colon);
}

// Checks elements as a walk enters them, knowing the namespace prefixes bound
// around each.
class ElementChecker {
 public:
  const char* enter(const pugi::xml_node& element) {
    marks_.push_back(declared_.size());
    names_.clear();
    for (auto a : element.attributes()) {
      const std::string_view name = a.name();
      names_.push_back(name);
      if (name.rfind("xmlns:", 0) == 0) {
        declared_.push_back(name.substr(6));
        ++bound_[declared_.back()];
      }
    }
    std::sort(names_.begin(), names_.end());
    if (std::adjacent_find(names_.begin(), names_.end()) != names_.end()) return "an attribute given twice on one element";
    if (!is_bound(prefix(element.name()))) return "a prefix no namespace is bound to";
    for (const auto name : names_) {
      if (prefix(name) != "xmlns" && !is_bound(prefix(name))) return "a prefix no namespace is bound to";
    }
    return nullptr;
  }

  void leave() {
    for (size_t i = marks_.back(); i < declared_.size(); ++i) --bound_[declared_[i]];
    declared_.resize(marks_.back());
    marks_.pop_back();
  }

 private:
  bool is_bound(std::string_view p) const {
    if (p.empty() || p == "xml") return true;
    const auto it = bound_.find(p);
    return it != bound_.end() && it->second > 0;
  }

  std::vector<std::string_view> names_, declared_;
  std::vector<size_t> marks_;
  std::unordered_map<std::string_view, int> bound_;
};

// What pugixml lets pass and writes back as it found it, although no strict
// reader takes it: other than one root element, an attribute twice on an
// element, a prefix bound to no namespace.
const char* structural_flaw(const pugi::xml_document& doc) {
  int roots = 0;
  for (auto n : doc.children()) roots += n.type() == pugi::node_element;
  if (roots != 1) return roots == 0 ? "no root element" : "more than one root element";
  const auto root = doc.document_element();
  const auto first_element = [](const pugi::xml_node& n) {
    auto c = n.first_child();
    while (c && c.type() != pugi::node_element) c = c.next_sibling();
    return c;
  };
  const auto next_element = [](const pugi::xml_node& n) {
    auto c = n.next_sibling();
    while (c && c.type() != pugi::node_element) c = c.next_sibling();
    return c;
  };
  ElementChecker checker;
  // Depth first without recursion: a hostile part may nest a million deep.
  for (auto node = root; node;) {
    if (const char* flaw = checker.enter(node)) return flaw;
    if (const auto child = first_element(node)) {
      node = child;
      continue;
    }
    while (node) {
      checker.leave();
      if (node == root) return nullptr;
      if (const auto sibling = next_element(node)) {
        node = sibling;
        break;
      }
      node = node.parent();
    }
  }
  return nullptr;
}

}  // namespace

std::string to_string(const pugi::xml_document& doc) {
  std::string out;
  StringWriter writer(out);
  doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out;
}

pugi::xml_parse_result load_within_budget(pugi::xml_document& doc, std::string_view text, unsigned options) {
  const BudgetScope budget;
  return doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
}

void parse_part(pugi::xml_document& doc, const std::string& text, const std::string& part) {
  // pugixml takes any bytes; a part we would write back must be XML that
  // every reader takes.
  if (const size_t at = first_character_xml_forbids(text); at != std::string::npos) {
    throw MalformedPart("part " + part + " is not well-formed XML (a character XML does not allow, at byte " +
                        std::to_string(at) + ")");
  }
  // No DOCTYPE processing: pugixml never expands external entities.
  const auto result = load_within_budget(doc, text, pugi::parse_default | pugi::parse_declaration |
                                                       pugi::parse_ws_pcdata_single);
  if (result.status == pugi::status_out_of_memory) throw MalformedPart("part " + part + " is too large to read");
  if (!result) throw MalformedPart("part " + part + " is not well-formed XML (" + result.description() + ")");
  if (const char* flaw = structural_flaw(doc)) throw MalformedPart("part " + part + " is not well-formed XML (" + flaw + ")");
  // Read as UTF-8 and written back with its declaration: it must be UTF-8.
  const auto declared = doc.first_child().type() == pugi::node_declaration ? doc.first_child().attribute("encoding")
                                                                           : pugi::xml_attribute();
  if (declared && text::ascii_lower(declared.value()) != "utf-8") {
    throw MalformedPart("part " + part + " declares the encoding " + declared.value() +
                        "; only parts in UTF-8 can be written");
  }
}


}  // namespace xlsx
