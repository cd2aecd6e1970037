#pragma once
// The independent readers the workbook tests check our files with: openpyxl
// (through /usr/bin/python3) and LibreOffice.
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace readers {

// Built with AddressSanitizer: the programs under test cannot run within an address-space limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

struct Output {
  int status = -1;
  std::string text;
};

inline Output run(const std::string& command) {
  Output out;
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.text.append(buf, n);
  out.status = ::pclose(p);
  return out;
}

inline std::string shell_quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Runs a shell command in folder dir.
inline Output run_in(const std::filesystem::path& dir, const std::string& command) {
  return run("cd " + shell_quote(dir) + " && " + command);
}

// The workbook book (a name in dir, or quoted) converted by LibreOffice to format ("pdf", or a filter
// such as "xlsx:Calc MS Excel 2007 XML"), into out_dir under dir (dir itself
// when empty), with a profile of its own; at most 180 seconds.
inline Output libreoffice_convert(const std::filesystem::path& dir, const std::string& book, const std::string& format,
                                  const std::string& out_dir = "") {
  return run_in(dir, "timeout 180 soffice -env:UserInstallation=file://" + (dir / "profile").string() +
                         " --headless --convert-to '" + format + "'" + (out_dir.empty() ? "" : " --outdir " + out_dir) +
                         " " + book);
}

inline std::string source_dir() { return GAMELOG_SOURCE_DIR; }

// Runs a Python script of tests/ with the arguments given.
inline Output python(const std::string& script, const std::vector<std::string>& args) {
  std::string command = "/usr/bin/python3 " + shell_quote(source_dir() + "/tests/" + script);
  for (const auto& a : args) command += " " + shell_quote(a);
  return run(command);
}

// What openpyxl sees, one fact a line; the map is keyed by the fact's first two words.
struct Dump {
  std::string text;
  std::map<std::string, std::string> facts;
  std::map<std::string, std::string> cells;  // "Sheet!A1" -> "n 0.25 fmt=... font=... fill=... border=..."
  std::string fact(const std::string& key) const {
    const auto it = facts.find(key);
    return it == facts.end() ? "(missing " + key + ")" : it->second;
  }
  std::string cell(const std::string& sheet, const std::string& address) const {
    const auto it = cells.find(sheet + "!" + address);
    return it == cells.end() ? "(no cell)" : it->second;
  }
  // The cell's value as openpyxl shows it ("0.25", "'Apr 05'", "None").
  std::string value(const std::string& sheet, const std::string& address) const {
    const std::string c = cell(sheet, address);
    const auto space = c.find(' ');
    const auto fmt = c.rfind(" fmt=");
    return space == std::string::npos || fmt == std::string::npos ? c : c.substr(space + 1, fmt - space - 1);
  }
  // One attribute of the cell: "fmt", "font", "fill", "border", "align" or "qp".
  std::string style(const std::string& sheet, const std::string& address, const std::string& what) const {
    const std::string c = cell(sheet, address);
    const auto at = c.rfind(" " + what + "=");
    if (at == std::string::npos) return "(none)";
    const auto start = at + what.size() + 2;
    return c.substr(start, c.find(' ', start) - start);
  }
};

inline Dump openpyxl_dump(const std::filesystem::path& book) {
  Dump d;
  const auto out = python("xlsx_dump.py", {book.string()});
  d.text = out.text;
  std::istringstream lines(out.text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("cell ", 0) == 0) {
      const auto bang = line.find('!');
      const auto end = line.find(' ', bang);
      d.cells[line.substr(5, end - 5)] = line.substr(end + 1);
      continue;
    }
    const auto first = line.find(' ');
    const auto second = line.find(' ', first + 1);
    if (first == std::string::npos) continue;
    d.facts[line.substr(0, second)] = second == std::string::npos ? "" : line.substr(second + 1);
  }
  if (out.status != 0) d.facts["error"] = out.text;
  return d;
}

// Every sheet converted to CSV by LibreOffice, as the cells are shown;
// empty when LibreOffice could not open the file.
inline std::map<std::string, std::string> libreoffice_csv(const std::filesystem::path& book,
                                                          const std::filesystem::path& out_dir) {
  std::filesystem::create_directories(out_dir);
  libreoffice_convert(out_dir, shell_quote(book),
                      "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1");
  std::map<std::string, std::string> sheets;
  const std::string stem = book.stem().string() + "-";
  for (const auto& e : std::filesystem::directory_iterator(out_dir)) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() != ".csv" || name.rfind(stem, 0) != 0) continue;
    std::ifstream in(e.path());
    std::stringstream s;
    s << in.rdbuf();
    sheets[name.substr(stem.size(), name.size() - stem.size() - 4)] = s.str();
  }
  return sheets;
}

}  // namespace readers
