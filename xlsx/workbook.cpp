#include "xlsx/workbook.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <system_error>

#include "platform/file.h"
#include "platform/file_names.h"
#include "xlsx/detail/drawing_part.h"
#include "xlsx/detail/formula_results.h"
#include "xlsx/detail/number_widths.h"
#include "xlsx/detail/relationships.h"
#include "xlsx/sheet_name.h"
#include "xlsx/detail/sheet_pipeline.h"
#include "xlsx/detail/styles_part.h"
#include "xlsx/detail/workbook_parts.h"
#include "xlsx/detail/xml_text.h"
#include "xlsx/detail/xml_util.h"
#include "xlsx/detail/worksheet_writer.h"
#include "platform/path_text.h"
#include "text/ascii_case.h"

namespace xlsx {
namespace {

// A name this system cannot take as a file's is refused for what it is,
// before a lock file beside it is tried.
std::string unfit_name_refusal(const std::filesystem::path& book) {
  const std::string why = platform::name_refusal(platform::utf8_of(book.filename()));
  return why.empty() ? "" : platform::utf8_of(book) + ": " + why;
}

// A link whose target is missing is refused naming both: writing through it
// would make a file the user may not expect, and replacing it would lose the link.
std::string dangling_link_refusal(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(path, ec) || std::filesystem::exists(path, ec)) return "";
  const auto target = std::filesystem::read_symlink(path, ec);
  return platform::utf8_of(path) + ": is a link to " + platform::utf8_of(target) + ", which does not exist";
}

// Why the path cannot be a workbook whatever the file: a name this system
// does not take, or a link to nothing; "" when it can.
std::string path_refusal(const std::filesystem::path& book) {
  std::string why = unfit_name_refusal(book);
  return why.empty() ? dangling_link_refusal(book) : why;
}

// The path, once path_refusal has nothing against it.
const std::filesystem::path& fit_name(const std::filesystem::path& book) {
  if (std::string why = path_refusal(book); !why.empty()) throw WorkbookError(why);
  return book;
}

// A workbook given as a link is written through to its target, which stays a link's target.
std::filesystem::path file_behind(const std::filesystem::path& given) {
  const auto& path = fit_name(given);
  std::error_code ec;
  if (!std::filesystem::is_symlink(path, ec)) return path;
  const auto target = std::filesystem::canonical(path, ec);
  return ec ? path : target;
}

// As the spreadsheet programs do, a workbook that may not be written is not.
std::string read_only_refusal(const std::filesystem::path& book) {
  using std::filesystem::perms;
  std::error_code ec;
  const auto mode = std::filesystem::status(book, ec).permissions();
  if (ec) return "";  // Package::open says what is wrong with it
  if ((mode & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none ||
      !platform::may_write(book)) {
    return platform::utf8_of(book) + ": is read-only";
  }
  return "";
}

void refuse_if_read_only(const std::filesystem::path& book) {
  if (std::string why = read_only_refusal(book); !why.empty()) throw WorkbookError(why);
}

std::string not_a_file_refusal(const std::filesystem::path& book) {
  std::error_code ec;
  return std::filesystem::is_regular_file(book, ec) ? "" : platform::utf8_of(book) + ": is not a regular file";
}

}  // namespace

Workbook::Workbook(std::filesystem::path path, std::optional<Package> package, std::unique_ptr<WorkbookParts> parts)
    : path_(std::move(path)),
      package_(std::move(package)),
      parts_(std::move(parts)),
      style_table_(std::make_unique<StyleTable>()),
      number_widths_(std::make_unique<NumberWidths>(*style_table_)),
      styles_(std::make_unique<StylesPart>(parts_->styles_xml())),
      pipeline_(std::make_unique<SheetPipeline>()) {}

Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;

Workbook::~Workbook() = default;

Workbook Workbook::open(const std::filesystem::path& given, const LockWait& wait) {
  const auto path = file_behind(given);
  return opened(path, WorkbookLock::take(path, wait));
}

Workbook Workbook::add(const std::filesystem::path& path, const LockWait& wait) {
  return added(path, WorkbookLock::take(fit_name(path), wait));
}

Workbook Workbook::replace(const std::filesystem::path& given, const LockWait& wait) {
  const auto path = file_behind(given);
  WorkbookLock lock = WorkbookLock::take(path, wait);
  const auto there = platform::stamp_of(path);
  if (!there) return added(path, std::move(lock));
  if (std::string why = not_a_file_refusal(path); !why.empty()) throw WorkbookError(why);
  refuse_if_read_only(path);
  return added(path, std::move(lock), there);
}

std::string Workbook::refusal(const std::filesystem::path& given, bool replace) {
  if (std::string why = path_refusal(given); !why.empty()) return why;
  const auto path = file_behind(given);
  std::error_code ec;
  if (replace && !std::filesystem::exists(path, ec)) return "";
  std::string why = replace ? not_a_file_refusal(path) : Package::refusal(path);
  if (why.empty()) why = read_only_refusal(path);
  if (why.empty()) why = open_elsewhere(path);
  return why;
}

Workbook Workbook::open_or_add(const std::filesystem::path& given, const LockWait& wait) {
  const auto path = file_behind(given);
  WorkbookLock lock = WorkbookLock::take(path, wait);
  std::error_code ec;
  // Whether it exists is asked with the lock held: no run of ours creates it meanwhile.
  return std::filesystem::exists(path, ec) ? opened(path, std::move(lock)) : added(path, std::move(lock));
}

Workbook Workbook::opened(const std::filesystem::path& path, WorkbookLock lock) {
  refuse_if_read_only(path);
  Package pkg = Package::open(path);
  try {
    auto parts = std::make_unique<WorkbookParts>(WorkbookParts::read(pkg));
    Workbook wb(path, std::move(pkg), std::move(parts));
    wb.lock_ = std::move(lock);
    const auto& refs = wb.parts_->sheets();
    for (size_t i = 0; i < refs.size(); ++i) {
      wb.sheets_.push_back(
          {.name = refs[i].name, .key = sheet_name_key(refs[i].name), .original = static_cast<int>(i), .part = refs[i].part});
      wb.keys_.insert(wb.sheets_.back().key);
    }
    return wb;
  } catch (const MalformedPart& e) {
    throw WorkbookError(platform::utf8_of(path) + ": " + e.what());
  }
}

Workbook Workbook::added(const std::filesystem::path& path, WorkbookLock lock,
                         std::optional<Package::FileStamp> replaces) {
  if (text::ascii_lower(platform::utf8_of(path.extension())) != ".xlsx") {
    throw WorkbookError(platform::utf8_of(path) + ": a new workbook is an .xlsx workbook; give it a name that ends in .xlsx");
  }
  std::error_code ec;
  if (!replaces && std::filesystem::exists(path, ec)) {
    throw WorkbookError(platform::utf8_of(path) + ": already exists; open it instead");
  }
  Workbook wb(path, std::nullopt, std::make_unique<WorkbookParts>(WorkbookParts::fresh()));
  wb.lock_ = std::move(lock);
  wb.replaces_ = replaces;
  return wb;
}

bool Workbook::delete_sheet(std::string_view name) {
  const std::string key = sheet_name_key(final_sheet_name(name));
  if (!keys_.count(key)) return false;  // the common case, at the cost of one look
  for (size_t i = 0; i < sheets_.size(); ++i) {
    if (sheets_[i].key != key) continue;
    if (active_ && i == active_index_) active_.reset();
    if (active_ && active_index_ > i) --active_index_;
    keys_.erase(key);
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
  std::string key = sheet_name_key(final_name);
  if (keys_.count(key)) {
    const auto same = std::find_if(sheets_.begin(), sheets_.end(), [&](const Sheet& s) { return s.key == key; });
    throw WorkbookError(platform::utf8_of(path_) + ": already has a sheet named '" + same->name + "'");
  }
  size_t index = sheets_.size();
  int replaces = -1;
  std::string tab_colour;
  if (vacancy_ && vacancy_->sheet.key == key) {
    index = std::min(vacancy_->index, sheets_.size());
    replaces = vacancy_->sheet.original >= 0 ? vacancy_->sheet.original : vacancy_->sheet.replaces;
    constexpr size_t kSheetHead = 16 << 10;  // its properties are the first thing in a sheet
    const Sheet& gone = vacancy_->sheet;
    if (gone.original < 0) {
      tab_colour = gone.tab_colour;
    } else if (!written_by_us(gone.part)) {  // ours, as we wrote them, have none
      tab_colour = tab_colour_of(package_->read_start(gone.part, kSheetHead));
    }
    replaced_ = std::move(vacancy_);
  }
  vacancy_.reset();
  const std::string part = free_part_name("xl/worksheets/", "sheet", next_part_);
  keys_.insert(key);
  sheets_.insert(sheets_.begin() + static_cast<std::ptrdiff_t>(index),
                 Sheet{.name = final_name, .key = std::move(key), .replaces = replaces, .part = part, .tab_colour = std::move(tab_colour)});
  active_index_ = index;
  active_ = std::make_unique<Worksheet>(final_name, *style_table_, number_widths_.get());
  return *active_;
}

// Numbers only grow, so each new part costs one look in the package (which
// compares part names without regard to case).
std::string Workbook::free_part_name(const std::string& folder, const std::string& stem, int& next) {
  for (;; ++next) {
    std::string part = folder + stem + std::to_string(next) + ".xml";
    if (!package_ || !package_->has(part)) {
      ++next;
      return part;
    }
  }
}

// The drawing of a sheet's charts, each chart's part, and the relationships
// from the sheet to the drawing and from the drawing to the charts. The
// drawing's and the charts' XML goes to texts, to be compressed with the
// sheet; the relationships stay text, which the save reads again.
std::vector<Workbook::OwnPart> Workbook::chart_parts(const Worksheet& ws, const std::string& sheet_part,
                                                     std::vector<PartText>& texts) {
  if (ws.charts().empty()) return {};
  std::vector<OwnPart> parts;
  const auto add = [&](const std::string& name, std::string xml, const char* content_type) {
    if (!*content_type) return parts.push_back({name, content_type, std::move(xml), nullptr});
    parts.push_back({name, content_type, {}, std::make_shared<CompressedPart>()});
    texts.push_back({std::move(xml), parts.back().data});
  };
  const std::string drawing = free_part_name("xl/drawings/", "drawing", next_drawing_);
  std::vector<std::string> chart_targets;
  for (const auto& chart : ws.charts()) {
    const std::string part = free_part_name("xl/charts/", "chart", next_chart_);
    add(part, chart_xml(chart, ws.name()), "application/vnd.openxmlformats-officedocument.drawingml.chart+xml");
    chart_targets.push_back("../charts/" + part.substr(part.rfind('/') + 1));
  }
  add(drawing, drawing_xml(ws.charts()), "application/vnd.openxmlformats-officedocument.drawing+xml");
  add(rels_part_of(drawing), relationships_xml("chart", chart_targets), "");
  add(rels_part_of(sheet_part), relationships_xml("drawing", {"../drawings/" + drawing.substr(drawing.rfind('/') + 1)}),
      "");
  return parts;
}

void Workbook::discard_active() {
  if (active_) {
    keys_.erase(sheets_[active_index_].key);
    sheets_.erase(sheets_.begin() + static_cast<std::ptrdiff_t>(active_index_));
    active_.reset();
  }
  for (auto* pending : {&replaced_, &vacancy_}) {
    if (!*pending) continue;
    keys_.insert((*pending)->sheet.key);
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
  if (observer_) observer_(*active_);
  Sheet& s = sheets_[active_index_];
  // The sheet shown on opening: the one in place of the workbook's active
  // sheet, or a new workbook's first.
  const bool selected = package_ ? s.replaces >= 0 && s.replaces == parts_->active_tab() : active_index_ == 0;
  std::vector<PartText> texts;
  s.own_parts = chart_parts(*active_, s.part, texts);
  const auto& page = active_->page_setup();
  if (page.title_first_row > 0) {
    s.print_titles = "$" + std::to_string(page.title_first_row) + ":$" + std::to_string(page.title_last_row);
  }
  if (const Rect& a = page.print_area; a.first_row > 0) {
    s.print_area = "$" + column_name(a.first_col) + "$" + std::to_string(a.first_row) + ":$" + column_name(a.last_col) +
                   "$" + std::to_string(a.last_row);
  }
  s.data = std::make_shared<CompressedPart>();
  SheetJob job{nullptr, SheetXfs(*active_, *style_table_, *styles_), selected, !s.own_parts.empty(), s.tab_colour,
               s.data, std::move(texts)};
  job.sheet = std::move(active_);
  replaced_.reset();
  pipeline_->submit(std::move(job));
}

bool Workbook::written_by_us(const std::string& sheet_part) const {
  const auto comment = package_->comment(sheet_part);
  return comment && comment->first == formula_free_mark(comment->second);
}

// The kept sheets whose formulas read a sheet replaced (or deleted), directly
// or through a kept sheet whose results are dropped, lose their formulas'
// stored results; the spreadsheet programs compute them on opening.
void Workbook::drop_stale_formula_results() {
  if (!package_) return;
  const auto& originals = parts_->sheets();
  std::vector<bool> kept(originals.size(), false);
  for (const auto& s : sheets_) {
    if (s.original >= 0) kept[static_cast<size_t>(s.original)] = true;
  }
  ChangedSheets changed;
  std::vector<size_t> unchanged;  // kept worksheets that may yet be found to read a changed sheet
  for (size_t i = 0; i < originals.size(); ++i) {
    if (!kept[i]) {
      changed.add_sheet(originals[i].name);
    } else if (originals[i].kind == "worksheet") {
      unchanged.push_back(i);
    }
  }
  if (changed.sheets.empty()) return;
  const auto defined = parts_->defined_names();
  for (bool more = true; more;) {
    changed.add_names_reading(defined);
    more = false;
    for (auto it = unchanged.begin(); it != unchanged.end();) {
      const SheetRef& sheet = originals[*it];
      std::optional<std::string> xml;
      if (!written_by_us(sheet.part)) {  // ours, as we wrote them, hold no formulas
        try {
          xml = package_->read(sheet.part);
        } catch (const WorkbookError&) {  // a sheet we cannot read is copied as it is, as any part we do not change
        }
      }
      if (!xml || !has_formulas(*xml)) {  // it reads no sheet, whatever changes: not read again
        it = unchanged.erase(it);
        continue;
      }
      auto edited = mentions_changed(*xml, changed) ? without_stale_results(*xml, changed) : std::nullopt;
      if (!edited) {
        ++it;
        continue;
      }
      package_->put(sheet.part, std::move(*edited));
      changed.add_sheet(sheet.name);
      it = unchanged.erase(it);
      more = true;
    }
  }
}

void Workbook::save() {
  const bool written = std::any_of(sheets_.begin(), sheets_.end(), [](const Sheet& s) { return s.original < 0; });
  if (!written && !deleted_any_) return;
  finish_sheet();
  pipeline_->wait();
  refuse_if_open_in_excel(path_);
  drop_stale_formula_results();
  const bool is_new = !package_;
  if (is_new) package_ = Package::create(path_, replaces_);
  std::vector<FinalSheet> order;
  for (const auto& s : sheets_) {
    if (s.original >= 0) {
      order.push_back({.original = s.original});
    } else {
      FinalSheet f{.replaces = s.replaces, .name = s.name, .part = s.part, .print_titles = s.print_titles,
                   .print_area = s.print_area};
      for (const auto& own : s.own_parts) {
        if (own.data) {
          package_->put_compressed(own.name, own.data);
        } else {
          package_->put(own.name, own.xml);
        }
        if (!own.content_type.empty()) f.content_types.emplace_back(own.name, own.content_type);
      }
      order.push_back(std::move(f));
      package_->put_compressed(s.part, s.data, formula_free_mark(s.data->crc));
    }
  }
  try {
    parts_->write(*package_, order, styles_->xml(), active_tab(), is_new);
  } catch (const MalformedPart& e) {  // a part read only now, for the sheets that go
    throw WorkbookError(platform::utf8_of(path_) + ": " + e.what());
  }
  Package pkg = std::move(*package_);
  package_.reset();
  pkg.save();
  lock_.release();
}

}  // namespace xlsx
