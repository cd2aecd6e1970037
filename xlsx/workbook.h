#pragma once
// A workbook being written: an existing .xlsx opened for adding and replacing
// sheets, or a new one. Sheets of the file that are not replaced are kept
// exactly as they were, and so is every part we do not need to change.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "xlsx/deflate.h"
#include "xlsx/package.h"
#include "xlsx/style.h"
#include "xlsx/workbook_lock.h"
#include "xlsx/worksheet.h"

namespace xlsx {

class NumberWidths;
class SheetPipeline;
struct PartText;
class StylesPart;
class WorkbookParts;

class Workbook {
 public:
  // Each holds the workbook's lock (WorkbookLock) from before it is read
  // until it is saved or dropped; wait says how long to wait for another run
  // that holds it.

  // An existing workbook (Workbooks.Open); throws WorkbookError with the reason.
  // A link is written through to its target; a read-only file is refused.
  static Workbook open(const std::filesystem::path& path, const LockWait& wait = {});
  // A new workbook to be created at path (Workbooks.Add), whose name must end
  // in .xlsx; nothing is written unless a sheet is.
  static Workbook add(const std::filesystem::path& path, const LockWait& wait = {});
  // A new workbook that takes the place of the file at path when saved (the
  // user chose to replace it), as long as nobody changes that file meanwhile;
  // a new one as add() makes when there is none.
  static Workbook replace(const std::filesystem::path& path, const LockWait& wait = {});
  // The workbook at path, opened when it exists once the lock is held, else a new one.
  static Workbook open_or_add(const std::filesystem::path& path, const LockWait& wait = {});
  // Why open() (or, with replace, replace()) would refuse the workbook at
  // path now, without taking its lock or reading its parts: not a workbook,
  // read-only, open in another program; "" when nothing is known against it.
  static std::string refusal(const std::filesystem::path& path, bool replace = false);

  Workbook(Workbook&&) noexcept;
  Workbook& operator=(Workbook&&) noexcept;
  ~Workbook();


  // Sheets.Count and the name of sheet i, from 0 (the first tab).
  // The file it is read from and saved to (a link's target).
  const std::filesystem::path& path() const { return path_; }
  int sheet_count() const { return static_cast<int>(sheets_.size()); }
  const std::string& sheet_name(int i) const { return sheets_.at(static_cast<size_t>(i)).name; }

  // Worksheets(name).Delete; false when there is no such sheet.
  bool delete_sheet(std::string_view name);

  // Sheets.Add and .Name: the new sheet becomes the active sheet. It takes the
  // place of a sheet of the same name deleted before it, else it comes last.
  // The name is made acceptable first (final_sheet_name).
  Worksheet& add_sheet(std::string_view name);

  // Finishes the active sheet: its XML is written and compressed on a worker
  // thread, its cells then leave memory, and it can no longer be discarded. Adding a sheet
  // finishes the one before.
  void finish_sheet();

  // Drops the unfinished active sheet and puts back the sheet it was to
  // replace, as if neither had happened; for a sheet that could not be built.
  void discard_active();

  // Called with each written sheet as it is finished, before it leaves memory.
  void on_sheet_finished(std::function<void(const Worksheet&)> observer) { observer_ = std::move(observer); }

  // Writes the file; nothing happens when no sheet was written or deleted.
  void save();

 private:
  struct OwnPart {
    std::string name;
    std::string content_type;  // "" for relationships, whose type the package's default gives
    std::string xml;                       // relationships: their text
    std::shared_ptr<CompressedPart> data;  // the others: compressed with the sheet
  };
  struct Sheet {
    std::string name{};
    std::string key{};             // the name without regard to case (sheet_name_key)
    int original = -1;           // position in the opened workbook, for its own sheets
    int replaces = -1;           // a written sheet: position of the opened workbook's sheet it replaced
    std::string part{};            // the part it is (or will be) stored as
    std::shared_ptr<CompressedPart> data{};  // a written sheet's XML, compressed, once finished
    std::string print_titles{};              // a written sheet's rows repeated on every printed page, "$1:$3"
    std::string print_area{};                // a written sheet's cells printed, "$A$1:$AL$57", or "" for all
    std::vector<OwnPart> own_parts{};        // a written sheet's relationships, drawing and charts
    std::string tab_colour{};                // a written sheet's: that of the sheet it replaced
  };
  struct Vacancy {
    Sheet sheet;   // the deleted sheet, kept until its replacement is finished
    size_t index;  // where it stood
  };

  Workbook(std::filesystem::path path, std::optional<Package> package, std::unique_ptr<WorkbookParts> parts);
  static Workbook opened(const std::filesystem::path& path, WorkbookLock lock);
  static Workbook added(const std::filesystem::path& path, WorkbookLock lock,
                        std::optional<Package::FileStamp> replaces = std::nullopt);
  // "xl/drawings/drawing7.xml": the first number from next on that no part has.
  std::string free_part_name(const std::string& folder, const std::string& stem, int& next);
  std::vector<OwnPart> chart_parts(const Worksheet& ws, const std::string& sheet_part, std::vector<PartText>& texts);
  int active_tab() const;
  void drop_stale_formula_results();
  // Whether a sheet part of the opened workbook is as we wrote it (its zip
  // entry's mark, formula_free_mark): no formulas, no tab colour.
  bool written_by_us(const std::string& sheet_part) const;

  WorkbookLock lock_;  // destroyed last: nothing reads or writes the file once it is released
  std::filesystem::path path_;
  std::optional<Package> package_;  // an opened workbook's; a new one's is made at save
  std::optional<Package::FileStamp> replaces_;  // a new one's: the file it takes the place of
  std::unique_ptr<WorkbookParts> parts_;
  std::vector<Sheet> sheets_;
  std::unordered_set<std::string> keys_;  // of sheets_
  std::optional<Vacancy> vacancy_;   // the sheet deleted last, until a sheet takes its place
  std::optional<Vacancy> replaced_;  // the sheet the active sheet replaces, until it is finished
  bool deleted_any_ = false;
  std::unique_ptr<StyleTable> style_table_;
  std::unique_ptr<NumberWidths> number_widths_;  // for every sheet's autofit
  std::unique_ptr<StylesPart> styles_;
  std::unique_ptr<Worksheet> active_;
  size_t active_index_ = 0;
  std::unique_ptr<SheetPipeline> pipeline_;  // finished sheets to XML, compressed; destroyed first
  int next_part_ = 1;  // new sheet parts are numbered from here
  int next_drawing_ = 1, next_chart_ = 1;
  std::function<void(const Worksheet&)> observer_;
};

}  // namespace xlsx
