#include "xlsx/workbook.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <fstream>

#include "xlsx/sheet_name.h"
#include "xlsx/styles_part.h"
#include "xlsx/workbook_parts.h"
#include "xlsx/xml_util.h"
#include "xlsx/worksheet_writer.h"

namespace xlsx {
namespace {

// The lock files the spreadsheet programs keep beside a workbook they have open.
std::optional<std::filesystem::path> lock_file_of(const std::filesystem::path& book) {
  const auto dir = book.has_parent_path() ? book.parent_path() : std::filesystem::path(".");
  const std::string name = book.filename().string();
  for (const auto& lock : {dir / ("~$" + name), dir / (".~lock." + name + "#")}) {
    std::error_code ec;
    if (std::filesystem::exists(lock, ec)) return lock;
  }
  return std::nullopt;
}

void refuse_if_in_use(const std::filesystem::path& book) {
  if (const auto lock = lock_file_of(book)) {
    throw WorkbookError(book.string() + ": is open in another program (" + lock->filename().string() +
                        " exists); close it there first");
  }
}

// A workbook given as a link is written through to its target, which stays a link's target.
std::filesystem::path file_behind(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(path, ec)) return path;
  const auto target = std::filesystem::canonical(path, ec);
  return ec ? path : target;
}

// As the spreadsheet programs do, a workbook that may not be written is not.
void refuse_if_read_only(const std::filesystem::path& book) {
  using std::filesystem::perms;
  std::error_code ec;
  const auto mode = std::filesystem::status(book, ec).permissions();
  if (ec) return;  // Package::open says what is wrong with it
  if ((mode & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none ||
      ::access(book.c_str(), W_OK) != 0) {
    throw WorkbookError(book.string() + ": is read-only");
  }
}

std::filesystem::path make_temp_dir() {
  std::error_code ec;
  const auto tmp = std::filesystem::temp_directory_path(ec);
  if (ec) throw WorkbookError("no temporary folder for the sheets (" + ec.message() + ")");
  std::string pattern = (tmp / "gamelog-sheets-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    throw WorkbookError("cannot create a temporary folder for the sheets in " + tmp.string() + " (" +
                        std::strerror(errno) + ")");
  }
  return pattern;
}

}  // namespace

Workbook::Workbook(std::filesystem::path path, std::optional<Package> package, std::unique_ptr<WorkbookParts> parts)
    : path_(std::move(path)),
      package_(std::move(package)),
      parts_(std::move(parts)),
      style_table_(std::make_unique<StyleTable>()),
      styles_(std::make_unique<StylesPart>(parts_->styles_xml())) {}

Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;

Workbook::~Workbook() {
  if (!temp_dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(temp_dir_, ec);
  }
}

Workbook Workbook::open(const std::filesystem::path& given) {
  const auto path = file_behind(given);
  refuse_if_in_use(path);
  refuse_if_read_only(path);
  Package pkg = Package::open(path);
  try {
    auto parts = std::make_unique<WorkbookParts>(WorkbookParts::read(pkg));
    return opened(path, std::move(pkg), std::move(parts));
  } catch (const MalformedPart& e) {
    throw WorkbookError(path.string() + ": " + e.what());
  }
}

Workbook Workbook::opened(const std::filesystem::path& path, Package pkg, std::unique_ptr<WorkbookParts> parts) {
  Workbook wb(path, std::move(pkg), std::move(parts));
  const auto& refs = wb.parts_->sheets();
  for (size_t i = 0; i < refs.size(); ++i) wb.sheets_.push_back({refs[i].name, static_cast<int>(i), -1, refs[i].part, {}});
  return wb;
}

Workbook Workbook::add(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension != ".xlsx") {
    throw WorkbookError(path.string() + ": a new workbook is an .xlsx workbook; give it a name that ends in .xlsx");
  }
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) throw WorkbookError(path.string() + ": already exists; open it instead");
  return Workbook(path, std::nullopt, std::make_unique<WorkbookParts>(WorkbookParts::fresh()));
}

bool Workbook::delete_sheet(std::string_view name) {
  const std::string final_name = final_sheet_name(name);
  for (size_t i = 0; i < sheets_.size(); ++i) {
    if (!same_sheet_name(sheets_[i].name, final_name)) continue;
    if (active_ && i == active_index_) active_.reset();
    if (active_ && active_index_ > i) --active_index_;
    drop(std::move(vacancy_));
    vacancy_ = Vacancy{std::move(sheets_[i]), i};
    sheets_.erase(sheets_.begin() + static_cast<std::ptrdiff_t>(i));
    deleted_any_ = true;
    return true;
  }
  return false;
}

Worksheet& Workbook::add_sheet(std::string_view name) {
  finish_sheet();
  const std::string final_name = final_sheet_name(name);
  for (const auto& s : sheets_) {
    if (same_sheet_name(s.name, final_name)) {
      throw WorkbookError(path_.string() + ": already has a sheet named '" + s.name + "'");
    }
  }
  size_t index = sheets_.size();
  int replaces = -1;
  if (vacancy_ && same_sheet_name(vacancy_->sheet.name, final_name)) {
    index = std::min(vacancy_->index, sheets_.size());
    replaces = vacancy_->sheet.original >= 0 ? vacancy_->sheet.original : vacancy_->sheet.replaces;
    replaced_ = std::move(vacancy_);
  }
  drop(std::move(vacancy_));
  vacancy_.reset();
  const std::string part = new_part_name();
  sheets_.insert(sheets_.begin() + static_cast<std::ptrdiff_t>(index), Sheet{final_name, -1, replaces, part, {}});
  active_index_ = index;
  active_ = std::make_unique<Worksheet>(final_name, *style_table_);
  return *active_;
}

// Numbers only grow, so each new part costs one look in the package (which
// compares part names without regard to case).
std::string Workbook::new_part_name() {
  for (;; ++next_part_) {
    std::string part = "xl/worksheets/sheet" + std::to_string(next_part_) + ".xml";
    if (!package_ || !package_->has(part)) {
      ++next_part_;
      return part;
    }
  }
}

void Workbook::drop(std::optional<Vacancy> gone) {
  if (gone && !gone->sheet.file.empty()) {
    std::error_code ec;
    std::filesystem::remove(gone->sheet.file, ec);
  }
}

void Workbook::discard_active() {
  if (active_) {
    sheets_.erase(sheets_.begin() + static_cast<std::ptrdiff_t>(active_index_));
    active_.reset();
  }
  for (auto* pending : {&replaced_, &vacancy_}) {
    if (!*pending) continue;
    const size_t index = std::min((*pending)->index, sheets_.size());
    sheets_.insert(sheets_.begin() + static_cast<std::ptrdiff_t>(index), std::move((*pending)->sheet));
    pending->reset();
  }
}

int Workbook::active_tab() const {
  if (!package_) return 0;
  const int original = parts_->active_tab();
  for (size_t i = 0; i < sheets_.size(); ++i) {
    if (sheets_[i].original == original || sheets_[i].replaces == original) return static_cast<int>(i);
  }
  return 0;
}

void Workbook::finish_sheet() {
  if (!active_) return;
  if (temp_dir_.empty()) temp_dir_ = make_temp_dir();
  if (observer_) observer_(*active_);
  Sheet& s = sheets_[active_index_];
  const bool selected = static_cast<int>(active_index_) == active_tab();
  const std::string xml = worksheet_xml(*active_, *style_table_, *styles_, selected);
  s.file = temp_dir_ / ("sheet" + std::to_string(++temp_files_) + ".xml");
  std::ofstream out(s.file, std::ios::binary | std::ios::trunc);
  out.write(xml.data(), static_cast<std::streamsize>(xml.size()));
  out.close();
  if (!out) {
    const std::string reason = std::strerror(errno);
    std::error_code ec;
    std::filesystem::remove(s.file, ec);
    s.file.clear();
    throw WorkbookError("cannot write a temporary sheet file in " + temp_dir_.string() + " (" + reason + ")");
  }
  active_.reset();
  drop(std::move(replaced_));
  replaced_.reset();
}

void Workbook::save() {
  const bool written = std::any_of(sheets_.begin(), sheets_.end(), [](const Sheet& s) { return s.original < 0; });
  if (!written && !deleted_any_) return;
  finish_sheet();
  refuse_if_in_use(path_);
  const bool is_new = !package_;
  if (is_new) package_ = Package::create(path_);
  std::vector<FinalSheet> order;
  for (const auto& s : sheets_) {
    if (s.original >= 0) {
      order.push_back({s.original, -1, {}, {}});
    } else {
      order.push_back({-1, s.replaces, s.name, s.part});
      package_->put_file(s.part, s.file);
    }
  }
  parts_->write(*package_, order, styles_->xml(), active_tab(), is_new);
  Package pkg = std::move(*package_);
  package_.reset();
  pkg.save();
}

}  // namespace xlsx
