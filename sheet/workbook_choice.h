#pragma once
// Where PROCESS writes: the workbook the user chose, an existing file or a
// new one, kept across presses as the window keeps it.
#include <filesystem>

namespace sheet {

struct WorkbookChoice {
  bool existing = false;            // "Existing Workbook" is checked
  std::filesystem::path file_name;  // the existing workbook chosen in the open dialog
  std::filesystem::path new_book;   // the new workbook chosen in the save dialog, or the fresh one made since
  bool replace = false;             // new_book takes the place of the file there, until a run has saved it
  bool ready = false;               // PROCESS has taken the workbook (WorkbookReady)
};

// Where the next PROCESS writes.
struct WorkbookTarget {
  std::filesystem::path path;
  bool replace = false;  // a new workbook that takes the place of the file there
};

// "Book1.xlsx", or the first "BookN.xlsx" that does not exist yet, in dir, N
// up to kMostBooks; throws ProcessError, naming the folder and the reason,
// when the folder cannot be searched or every name is taken.
constexpr int kMostBooks = 10000;
std::filesystem::path next_free_book(const std::filesystem::path& dir);

// The workbook the next PROCESS writes into, no path when an existing
// workbook is wanted and none was chosen. A new workbook replaces the file
// the user chose to replace; otherwise a fresh workbook never lands on a file
// that is there already: the one this window wrote stays, and the fresh one
// takes the next free "BookN.xlsx" beside it. Marks the choice ready.
WorkbookTarget workbook_for_process(WorkbookChoice& c);

}  // namespace sheet
