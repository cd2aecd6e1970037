#pragma once
// What the desktop offers a program with a window: the font its dialogs use
// and the program it opens a kind of file with.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct SystemFont {
  std::string family;  // the face the system draws with, substitutes resolved
  double points = 9;
};

// The font of the system's own dialogs and message boxes (Windows: its
// message font, Segoe UI 9 on Windows 10); nothing on Linux, where the
// toolkit follows the desktop's settings itself.
std::optional<SystemFont> dialog_font();

// The program the desktop opens files of this kind with (on Windows by the
// extension, ".xlsx": its executable; on Linux by the MIME type: its desktop
// entry, as xdg-mime answers), or "" when none is set.
std::string program_opening(std::string_view extension, std::string_view mime_type);

}  // namespace platform
