#pragma once
// The one failure the engine reports of a workbook.
#include <stdexcept>

namespace xlsx {

// A workbook that cannot be opened or saved; the message names the file and the cause.
class WorkbookError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace xlsx
