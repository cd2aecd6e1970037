#include "season/season_folder.h"

#include "platform/file_probe.h"

namespace season {

const char* file_name(SeasonFile f) {
  switch (f) {
    case SeasonFile::Team: return "xqrteam.dat";
    case SeasonFile::Organisation: return "xqrorg.dat";
    case SeasonFile::Park: return "xqrpark.dat";
    case SeasonFile::Player: return "xqrplyr.dat";
    case SeasonFile::Games: return "xqrgbg.dat";
  }
  return "";
}

size_t record_length(SeasonFile f) {
  switch (f) {
    case SeasonFile::Team: return 746;
    case SeasonFile::Organisation: return 244;
    case SeasonFile::Park: return 154;
    case SeasonFile::Player: return 656;
    case SeasonFile::Games: return 292;
  }
  return 0;
}

SeasonFolder::SeasonFolder(std::filesystem::path dir) : dir_(std::move(dir)) {}

std::filesystem::path SeasonFolder::path(SeasonFile f) const { return platform::find_file(dir_, file_name(f)); }

bool SeasonFolder::is_season_folder() const {
  return platform::holds_data(path(SeasonFile::Organisation)) && platform::holds_data(path(SeasonFile::Park)) &&
         platform::holds_data(path(SeasonFile::Team));
}

}  // namespace season
