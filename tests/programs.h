#pragma once
// The project's programs as the tests run them from a shell.
#include <filesystem>
#include <string>

#include "tests/external_readers.h"

namespace fixture {

// "gamelog", "gamelog-sample": the built program's path, quoted for the shell.
inline std::string program(const char* name) {
  return readers::shell_quote(std::filesystem::path(GAMELOG_BIN_DIR) / name);
}

}  // namespace fixture
