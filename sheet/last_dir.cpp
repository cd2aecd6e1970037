/*
 * Writes the season folder into LastDir.txt in the given folder. Every failure ends up as a
 * warning line, never as an exception.
 */
#include "sheet/last_dir.h"

#include "colours/scheme_file.h"
#include "platform/file_probe.h"
#include "platform/path_text.h"
#include "sheet/process.h"

namespace sheet {

void remember_season_folder(const std::filesystem::path& season_dir, const std::filesystem::path& folder,
                            std::vector<std::string>& warnings) {
  // No folder given: nothing is written and no warning is added.
  if (folder.empty()) return;
  const std::filesystem::path file = platform::find_file(folder, kLastDirFileName);
  // A folder or other non-file under that name is reported rather than written over.
  if (platform::non_file_at(file)) {
    warnings.push_back(platform::utf8_of(file) + " is not a regular file; the season folder is not remembered");
    return;
  }
  try {
    // The absolute, normalized path, ended by CR LF.
    colours::write_settings_file(file, platform::utf8_of(std::filesystem::absolute(season_dir).lexically_normal()) + "\r\n");
  } catch (const std::runtime_error& e) {
    warnings.push_back(std::string(e.what()) + "; the season folder is not remembered");
  }
}

}  // namespace sheet
