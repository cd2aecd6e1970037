#pragma once
// A season folder of the simulation: five fixed-record files, found by name
// without regard to letter case. The folder is only ever read.
#include <filesystem>
#include <string>

namespace season {

enum class SeasonFile { Team, Organisation, Park, Player, Games };

const char* file_name(SeasonFile f);      // "xqrteam.dat", ...
size_t record_length(SeasonFile f);       // 746, 244, 154, 656, 292

class SeasonFolder {
 public:
  explicit SeasonFolder(std::filesystem::path dir);

  const std::filesystem::path& dir() const { return dir_; }

  // The file's path as the folder spells it, or the lower-case name in the
  // folder when no such file exists (reads of it then find no records).
  std::filesystem::path path(SeasonFile f) const;

  // The team, organisation and park files are all present and not empty.
  bool is_season_folder() const;

 private:
  std::filesystem::path dir_;
};

}  // namespace season
