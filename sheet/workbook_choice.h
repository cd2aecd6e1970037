#pragma once
// Where PROCESS writes: the workbook the user chose last, an existing file or
// a new one, kept across presses until the user chooses another.
#include <filesystem>

namespace sheet {

struct WorkbookChoice {
  bool existing = false;            // "Existing Workbook" is checked: the opened file is in force
  std::filesystem::path file_name;  // the existing workbook chosen in the open dialog
  std::filesystem::path new_book;   // the new workbook named in the save dialog
  bool replace = false;             // new_book takes the place of the file there, until this window has saved it
  bool written = false;             // this window has saved new_book: later presses add to it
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

// The workbook the next PROCESS writes into: the file the user chose, and no
// other; no path when none was chosen for the mode in force. A new workbook
// that another program made at the chosen name since it was chosen is never
// written into: throws ProcessError saying so.
WorkbookTarget workbook_for_process(const WorkbookChoice& c);

// A run saved the workbook at target: a new one is this window's from now on,
// and the next press adds to it.
void workbook_saved(WorkbookChoice& c, const WorkbookTarget& target);

}  // namespace sheet
