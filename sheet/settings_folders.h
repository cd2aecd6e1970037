#pragma once
// Where the programs keep the colour schemes, the window's settings and the
// season folder last used: the working folder when it holds STAT_COLORS.TXT
// or LastDir.txt already (portable use), else the user's own folders: on
// Linux ~/.config/gamelog and ~/.local/state/gamelog (after $XDG_CONFIG_HOME
// and $XDG_STATE_HOME), on Windows %APPDATA%\gamelog for all three.
#include <filesystem>
#include <string>

namespace sheet {

struct SettingsFolders {
  std::filesystem::path schemes;  // STAT_COLORS.TXT and gamelog.ini
  std::filesystem::path state;    // LastDir.txt
};

// Both the working folder.
SettingsFolders portable_settings(const std::filesystem::path& work_dir);

// Those of a program started in work_dir, by the rule above.
SettingsFolders settings_folders(const std::filesystem::path& work_dir);

// Why the settings may not be kept there (one of the folders is a season
// folder, which is only ever read), or "".
std::string settings_refusal(const SettingsFolders& folders);

}  // namespace sheet
