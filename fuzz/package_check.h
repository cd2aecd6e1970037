#pragma once
// What every written workbook must be, checked after a fuzzed run: each XML
// part well-formed as a strict reader (expat) sees it, no two sheet names
// equal without regard to case. Aborts (a finding) otherwise.
#include <expat.h>
#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "xlsx/sheet_name.h"

namespace fuzzing {

inline void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
  }
}

// A part's bytes, or nothing when it cannot be read whole.
inline std::optional<std::string> read_part(zip_t* z, const std::string& name) {
  zip_stat_t st;
  if (zip_stat(z, name.c_str(), 0, &st) != 0 || st.size > (64u << 20)) return std::nullopt;
  zip_file_t* f = zip_fopen(z, name.c_str(), 0);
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
  zip_discard(z);
  if (old) zip_discard(old);
}

}  // namespace fuzzing
