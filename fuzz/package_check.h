#pragma once
// What every written workbook must be, checked after a fuzzed run: each XML
// part well-formed as a strict reader (expat) sees it, no two sheet names
// equal without regard to case. Aborts (a finding) otherwise.
#include <expat.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "xlsx/sheet_name.h"

namespace fuzzing {

inline void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
  }
}

// A part's bytes, or nothing when it cannot be read whole. flags:
// ZIP_FL_NOCASE finds it whatever the case of its name, as readers do.
inline std::optional<std::string> read_part(zip_t* z, const std::string& name, zip_flags_t flags = 0) {
  const zip_int64_t index = zip_name_locate(z, name.c_str(), flags);
  zip_stat_t st;
  if (index < 0 || zip_stat_index(z, static_cast<zip_uint64_t>(index), 0, &st) != 0 || st.size > (64u << 20)) {
    return std::nullopt;
  }
  zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(index), 0);
  if (!f) return std::nullopt;
  std::string data(st.size, '\0');
  const bool whole = zip_fread(f, data.data(), st.size) == static_cast<zip_int64_t>(st.size);
  zip_fclose(f);
  if (!whole) return std::nullopt;
  // A part whose bytes do not match its CRC is damaged, whatever they inflate to.
  if ((st.valid & ZIP_STAT_CRC) && crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())) != st.crc) {
    return std::nullopt;
  }
  return data;
}

// Well-formed as a strict reader sees it: expat, with namespaces, refuses
// what pugixml lets pass (characters XML forbids and references to them, a
// second root element, an attribute given twice, an unbound prefix).
inline bool well_formed(const std::string& data) {
  XML_Parser parser = XML_ParserCreateNS(nullptr, ' ');
  require(parser != nullptr, "expat starts");
  const bool ok = XML_Parse(parser, data.data(), static_cast<int>(data.size()), 1) == XML_STATUS_OK;
  XML_ParserFree(parser);
  return ok;
}

// A part name as the package holds it (no leading "/"), or nothing for a
// target that leaves the package: target resolved against the folder of the
// part whose relationship it is.
inline std::optional<std::string> resolve(const std::string& source, const std::string& target) {
  std::string path = target.starts_with("/") ? target.substr(1) : source.substr(0, source.rfind('/') + 1) + target;
  std::vector<std::string> parts;
  for (size_t at = 0; at <= path.size();) {
    const size_t end = std::min(path.find('/', at), path.size());
    const std::string seg = path.substr(at, end - at);
    if (seg == "..") {
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else if (!seg.empty() && seg != ".") {
      parts.push_back(seg);
    }
    at = end + 1;
  }
  std::string out;
  for (const auto& seg : parts) out += (out.empty() ? "" : "/") + seg;
  return out;
}

inline pugi::xml_document parse(zip_t* z, const std::string& name) {
  pugi::xml_document doc;
  if (const auto data = read_part(z, name, ZIP_FL_NOCASE)) doc.load_buffer(data->data(), data->size());
  return doc;
}

inline std::string local(const char* name) {
  const char* colon = std::strchr(name, ':');
  return colon ? colon + 1 : name;
}

// The namespace a prefix stands for where node is.
inline std::string namespace_of(pugi::xml_node node, const std::string& prefix) {
  for (; node; node = node.parent()) {
    if (auto a = node.attribute(("xmlns:" + prefix).c_str())) return a.value();
  }
  return {};
}

inline bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The workbook part's name, from the package's relationships.
inline std::string workbook_part(zip_t* z) {
  std::string workbook;
  const auto rels = parse(z, "_rels/.rels");
  for (auto r : rels.document_element().children()) {
    if (std::string_view(r.attribute("Type").value()).ends_with("/officeDocument")) {
      workbook = resolve("", r.attribute("Target").value()).value_or("");
    }
  }
  return workbook;
}

// Whether [Content_Types].xml gives the part a content type.
inline bool has_content_type(const pugi::xml_document& types, const std::string& part) {
  const std::string ext = part.substr(part.rfind('.') + 1);
  for (auto t : types.document_element().children()) {
    if (local(t.name()) == "Override" && same_ignoring_case(t.attribute("PartName").value(), "/" + part)) return true;
    if (local(t.name()) == "Default" && same_ignoring_case(t.attribute("Extension").value(), ext)) return true;
  }
  return false;
}

// A sheet's relationship id: its attribute "id" in the relationships namespace.
inline std::string relationship_id(pugi::xml_node sheet) {
  const std::string rels_ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  for (auto a : sheet.attributes()) {
    const std::string name = a.name();
    const auto colon = name.find(':');
    if (colon != std::string::npos && name.substr(colon + 1) == "id" && namespace_of(sheet, name.substr(0, colon)) == rels_ns) {
      return a.value();
    }
  }
  return {};
}

// Each sheet of the workbook part's list by its name attribute, with whether
// a reader finds it: its relationship id names one relationship of the
// workbook part, whose target is a part of the package with a content type.
inline std::map<std::string, bool> sheets_found(zip_t* z) {
  const std::string workbook = workbook_part(z);
  const auto slash = workbook.rfind('/') + 1;
  const auto rels = parse(z, workbook.substr(0, slash) + "_rels/" + workbook.substr(slash) + ".rels");
  const auto types = parse(z, "[Content_Types].xml");
  const auto doc = parse(z, workbook);
  std::map<std::string, bool> found;
  for (auto list : doc.document_element().children()) {
    if (local(list.name()) != "sheets") continue;
    for (auto sheet : list.children()) {
      if (local(sheet.name()) != "sheet") continue;
      const std::string id = relationship_id(sheet);
      int targets = 0;
      std::optional<std::string> part;
      for (auto r : rels.document_element().children()) {
        if (id.empty() || r.attribute("Id").value() != id) continue;
        ++targets;
        part = resolve(workbook, r.attribute("Target").value());
      }
      found[sheet.attribute("name").value()] =
          targets == 1 && part && zip_name_locate(z, part->c_str(), ZIP_FL_NOCASE) >= 0 && has_content_type(types, *part);
    }
  }
  return found;
}

// before: the workbook as it was given (empty for a new one); a part it
// already held damaged is not held against the run, which copies it as it is.
inline void check_package(const std::filesystem::path& book, const std::filesystem::path& before = {}) {
  int err = 0;
  zip_t* z = zip_open(book.c_str(), ZIP_RDONLY, &err);
  require(z != nullptr, "the saved workbook is a zip package");
  zip_t* old = before.empty() ? nullptr : zip_open(before.c_str(), ZIP_RDONLY, &err);
  const zip_int64_t n = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    const std::string name = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
    if (!(name.ends_with(".xml") || name.ends_with(".rels"))) continue;
    if (old && zip_name_locate(old, name.c_str(), 0) >= 0) {
      const auto was = read_part(old, name);
      if (!was || !well_formed(*was)) continue;
    }
    const auto data = read_part(z, name);
    if (!data) std::fprintf(stderr, "part %s\n", name.c_str());  // which one, for the finding's report
    require(data.has_value(), "each part reads whole");
    if (!well_formed(*data)) std::fprintf(stderr, "part %s\n", name.c_str());  // which one
    require(well_formed(*data), "every XML part is well-formed");
    pugi::xml_document doc;
    doc.load_buffer(data->data(), data->size());
    if (name == "xl/workbook.xml") {
      std::set<std::string> keys;
      for (auto s : doc.document_element().child("sheets").children("sheet")) {
        require(keys.insert(xlsx::sheet_name_key(s.attribute("name").value())).second,
                "no two sheet names are equal without regard to case");
      }
    }
  }
  // Every sheet listed can be found, unless it could not in the given workbook either.
  const auto was = old ? sheets_found(old) : std::map<std::string, bool>{};
  for (const auto& [name, ok] : sheets_found(z)) {
    if (!ok && !(was.count(name) && !was.at(name))) std::fprintf(stderr, "sheet %s\n", name.c_str());
    require(ok || (was.count(name) && !was.at(name)), "every sheet listed is a part of the package");
  }
  zip_discard(z);
  if (old) zip_discard(old);
}

}  // namespace fuzzing
