#include <cstdlib>
#include <iostream>

#include "cli/commands.h"
#include "platform/signal_cleanup.h"

int main(int argc, char** argv) {
  // With TZ unset, glibc looks at /etc/localtime again for every date it
  // converts, and libzip converts one for every part of a workbook.
  ::setenv("TZ", ":/etc/localtime", 0);
  // A run stopped by a signal takes its unfinished temporary workbook and its lock with it.
  platform::install_signal_cleanup();
  return cli::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
