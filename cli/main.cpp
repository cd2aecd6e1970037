#include <iostream>

#include "cli/commands.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  // A run stopped by a signal takes its unfinished temporary workbook and its lock with it.
  platform::start_program();
  const int status = cli::run(platform::arguments(argc, argv), std::cout, std::cerr);
  return platform::output_written("gamelog") ? status : 1;
}
