#include "sheet/writing_places.h"

#include "colours/scheme_file.h"
#include "platform/path_text.h"
#include "season/season_folder.h"
#include "sheet/process.h"

namespace sheet {

std::filesystem::path nearest_existing_folder(const std::filesystem::path& dir) {
  std::error_code ec;
  auto p = std::filesystem::absolute(dir.empty() ? "." : dir, ec).lexically_normal();
  while (!std::filesystem::is_directory(p, ec) && p.has_relative_path()) p = p.parent_path();
  return p;
}

std::filesystem::path folder_written(const std::filesystem::path& workbook) {
  std::error_code ec;
  const auto target = std::filesystem::weakly_canonical(workbook, ec);
  return (ec ? workbook : target).parent_path();
}

void refuse_writing_into_season(const std::filesystem::path& season_dir, const std::filesystem::path& workbook_dir,
                                const std::filesystem::path& remember_in, const std::string& written) {
  auto same = [&](const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::equivalent(dir.empty() ? "." : dir, season_dir, ec);
  };
  if (same(workbook_dir)) {
    throw ProcessError(written + " in " + (workbook_dir.empty() ? std::string(".") : platform::utf8_of(workbook_dir)) +
                       " would be written into the season folder " + platform::utf8_of(season_dir) +
                       ", which is never written; choose another folder for it");
  }
  std::error_code ec;
  if (!std::filesystem::exists(workbook_dir, ec) && same(nearest_existing_folder(workbook_dir))) {
    throw ProcessError("the folder " + platform::utf8_of(workbook_dir) + " would be made in the season folder " +
                       platform::utf8_of(season_dir) + ", which is never written; choose another folder for " +
                       (written == "a workbook" ? "the workbooks" : "it"));
  }
  if (remember_in.empty()) return;
  if (const std::string why = season_working_folder_refusal(remember_in); !why.empty()) throw ProcessError(why);
}

std::string season_working_folder_refusal(const std::filesystem::path& work_dir) {
  if (!season::SeasonFolder(work_dir).is_season_folder()) return "";
  return "the working folder " + platform::utf8_of(work_dir) + " is a season folder, which is never written; work from " +
         "another folder (it keeps " + colours::kSchemeFileName + " and " + kLastDirFileName + ")";
}

}  // namespace sheet
