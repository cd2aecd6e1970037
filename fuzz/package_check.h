#pragma once
// What every written workbook must be, checked after a fuzzed run: each XML
// part well-formed, no character XML forbids (nor a reference to one), no two
// sheet names equal without regard to case. Aborts (a finding) otherwise.
#include <iconv.h>
#include <zip.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "xlsx/sheet_name.h"

namespace fuzzing {

inline void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
  }
}

inline bool refers_to_control_character(std::string_view xml) {
  for (size_t at = xml.find("&#"); at != std::string_view::npos; at = xml.find("&#", at + 2)) {
    const bool hex = at + 2 < xml.size() && xml[at + 2] == 'x';
    const size_t digits = at + (hex ? 3 : 2);
    const size_t end = xml.find(';', digits);
    if (end == std::string_view::npos || end - digits > 8) continue;
    const unsigned long code = std::strtoul(std::string(xml.substr(digits, end - digits)).c_str(), nullptr, hex ? 16 : 10);
    if (code < 0x20 && code != 9 && code != 10 && code != 13) return true;
  }
  return false;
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

// Raw characters every strict XML reader refuses: bytes that are not UTF-8
// (as iconv decodes it) or code points XML 1.0 does not allow.
inline bool holds_forbidden_character(const std::string& xml) {
  iconv_t cd = iconv_open("UTF-32LE", "UTF-8");
  require(cd != reinterpret_cast<iconv_t>(-1), "iconv decodes UTF-8");
  std::u32string decoded(xml.size(), U'\0');
  char* in = const_cast<char*>(xml.data());
  char* out = reinterpret_cast<char*>(decoded.data());
  size_t in_left = xml.size(), out_left = decoded.size() * sizeof(char32_t);
  const bool whole = iconv(cd, &in, &in_left, &out, &out_left) != static_cast<size_t>(-1) && in_left == 0;
  iconv_close(cd);
  if (!whole) return true;
  decoded.resize(decoded.size() - out_left / sizeof(char32_t));
  for (const char32_t c : decoded) {
    const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
                         (c >= 0x10000 && c <= 0x10FFFF);
    if (!allowed) return true;
  }
  return false;
}

inline bool well_formed(const std::string& data) {
  pugi::xml_document doc;
  return static_cast<bool>(doc.load_buffer(data.data(), data.size())) && !holds_forbidden_character(data) &&
         !refers_to_control_character(data);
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
    pugi::xml_document doc;
    require(static_cast<bool>(doc.load_buffer(data->data(), data->size())), "every XML part is well-formed");
    if (refers_to_control_character(*data) || holds_forbidden_character(*data)) {
      std::fprintf(stderr, "part %s\n", name.c_str());  // which one
    }
    require(!refers_to_control_character(*data), "no XML part refers to a control character");
    require(!holds_forbidden_character(*data), "no XML part holds a character XML forbids");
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
