#pragma once
// The project's programs as the tests run them from a shell.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/external_readers.h"
#include "tests/temp_dir.h"

namespace fixture {

// "gamelog", "gamelog-sample": the built program's path, quoted for the shell.
inline std::string program(const char* name) {
  return readers::shell_quote(std::filesystem::path(GAMELOG_BIN_DIR) / name);
}

// Tests that run the programs in a fresh folder of their own.
class ProgramsInAFolder : public ::testing::Test {
 protected:
  readers::Output sh(const std::string& command) { return readers::run_in(dir.path(), command); }
  // A sample season in the folder's "season", made with gamelog-sample's options.
  void make_sample_season(const std::string& options) {
    ASSERT_EQ(sh(program("gamelog-sample") + " season " + options).status, 0);
  }

  TempDir dir;
};

}  // namespace fixture
