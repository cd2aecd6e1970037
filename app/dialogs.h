#pragma once
// Everything modal the window asks of the user or the desktop, in one place:
// the real one shows the platform's standard dialogs, the tests' one answers
// from a script and records what was asked.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct FontChoice {
  std::string name;
  bool bold = false;
  bool italic = false;
  double size = 8;
};

enum class Answer { Yes, No, Cancel };

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // The open-file dialog; filter as "description|patterns" ("*.xls;*.xlsx").
  // The chosen file, or empty when the dialog was closed without one.
  virtual std::string open_file(const std::string& filter) = 0;
  // The folder dialog, starting at proposed; the chosen folder, or empty.
  virtual std::string choose_folder(const std::string& proposed, const std::string& title) = 0;
  // The save-file dialog proposing a file; the chosen file, or empty.
  virtual std::string save_file(const std::string& proposed, const std::string& filter) = 0;
  // The colour dialog; the chosen colour 0x00BBGGRR, nothing when cancelled.
  virtual std::optional<uint32_t> colour(uint32_t initial) = 0;
  // The font dialog of screen fonts; nothing when cancelled.
  virtual std::optional<FontChoice> font(const FontChoice& initial) = 0;
  // A message box with an OK button; the default title when title is empty.
  virtual void message(const std::string& text, const std::string& title = {}) = 0;
  // A message box with the warning icon: what the user asked cannot be done as asked.
  virtual void warning(const std::string& text) = 0;
  // A message box with the error icon: a file could not be read or written.
  virtual void error(const std::string& text) = 0;
  // A message box with Yes, No and Cancel.
  virtual Answer ask(const std::string& text, const std::string& title) = 0;
  // An input box; the answer, or nothing for Cancel.
  virtual std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                           const std::string& proposed) = 0;
  virtual void beep() = 0;
  // Opens a file in the desktop's program for it; false when no program
  // opens files of its kind.
  virtual bool open_in_desktop(const std::string& path) = 0;
};

}  // namespace app
