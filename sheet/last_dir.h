#pragma once
// LastDir.txt: the season folder a run last wrote from, kept for the window.
#include <filesystem>
#include <string>
#include <vector>

namespace sheet {

// Writes the season folder as the one line of LastDir.txt in folder (whatever
// the case of an existing file's name); a failure is a warning.
void remember_season_folder(const std::filesystem::path& season_dir, const std::filesystem::path& folder,
                            std::vector<std::string>& warnings);

}  // namespace sheet
