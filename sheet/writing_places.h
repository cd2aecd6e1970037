#pragma once
// Where a run may write: never into the season folder, which is only ever
// read; the folders a workbook or a site goes into.
#include <filesystem>
#include <string>

namespace sheet {

// The folder itself, or its nearest parent that exists: where a folder that
// is not there yet would be made, or what is left of one that went away.
std::filesystem::path nearest_existing_folder(const std::filesystem::path& dir);

// The folder a save of the workbook writes in: that of the file its name
// leads to, through any links.
std::filesystem::path folder_written(const std::filesystem::path& workbook);

// The season folder is only ever read: throws ProcessError when what is
// written ("a workbook", "the site") or LastDir.txt would go there.
void refuse_writing_into_season(const std::filesystem::path& season_dir, const std::filesystem::path& workbook_dir,
                                const std::filesystem::path& remember_in, const std::string& written = "a workbook");

}  // namespace sheet
