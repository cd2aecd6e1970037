/*
 * Picks where the colour schemes and the remembered season folder are kept: the working folder
 * when either settings file is already found there or a user folder is unknown, else a "gamelog"
 * folder under each user folder; settings_refusal then checks both against season folders.
 */
#include "sheet/settings_folders.h"

#include "colours/scheme_file.h"
#include "platform/file_probe.h"
#include "platform/process.h"
#include "sheet/process.h"

namespace sheet {

SettingsFolders portable_settings(const std::filesystem::path& work_dir) { return {work_dir, work_dir}; }

SettingsFolders settings_folders(const std::filesystem::path& work_dir) {
  std::error_code ec;
  for (const char* own : {colours::kSchemeFileName, kLastDirFileName}) {
    if (std::filesystem::exists(platform::find_file(work_dir, own), ec)) return portable_settings(work_dir);
  }
  const auto config = platform::config_home(), state = platform::state_home();
  // With either user folder unknown (an empty path), both kinds of settings stay together in the
  // working folder rather than being split.
  if (config.empty() || state.empty()) return portable_settings(work_dir);
  return {config / "gamelog", state / "gamelog"};
}

std::string settings_refusal(const SettingsFolders& folders) {
  std::string why = season_working_folder_refusal(folders.schemes);
  return why.empty() ? season_working_folder_refusal(folders.state) : why;
}

}  // namespace sheet
