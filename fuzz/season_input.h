#pragma once
// One fuzz input packed into a whole season folder: four 16-bit lengths, of
// the team, player, organisation and park files, then those files; the rest
// is the game-by-game file. The folder is the process's own, rewritten for
// every input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/temp_dir.h"

namespace fuzzing {

inline const std::filesystem::path& season_folder() {
  static const fixture::TempDir dir;  // removed when the fuzzer exits
  return dir.path();
}

inline void write_season_file(const char* name, const uint8_t* data, size_t size) {
  std::ofstream(season_folder() / name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// False when the input is too short to hold the four lengths.
inline bool unpack_season(const uint8_t* data, size_t size) {
  if (size < 8) return false;
  const char* names[] = {"xqrteam.dat", "xqrplyr.dat", "xqrorg.dat", "xqrpark.dat"};
  size_t at = 8;
  for (int i = 0; i < 4; ++i) {
    const size_t want = size_t(data[2 * i]) | size_t(data[2 * i + 1]) << 8;
    const size_t take = std::min(want, size - at);
    write_season_file(names[i], data + at, take);
    at += take;
  }
  write_season_file("xqrgbg.dat", data + at, size - at);
  return true;
}

}  // namespace fuzzing
