#include "season/season_folder.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "season/file_test.h"

namespace season {
namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

}  // namespace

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

std::filesystem::path SeasonFolder::path(SeasonFile f) const {
  const std::string wanted = file_name(f);
  const auto exact = dir_ / wanted;
  std::error_code ec;
  if (std::filesystem::exists(exact, ec)) return exact;
  // Folders copied from Windows may spell the names in any case; take the
  // first match in name order so the choice does not depend on the listing.
  std::vector<std::filesystem::path> matches;
  for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    if (lower(it->path().filename().string()) == wanted) matches.push_back(it->path());
  }
  if (matches.empty()) return exact;
  return *std::min_element(matches.begin(), matches.end());
}

bool SeasonFolder::is_season_folder() const {
  return Exists(path(SeasonFile::Organisation)) && Exists(path(SeasonFile::Park)) &&
         Exists(path(SeasonFile::Team));
}

}  // namespace season
