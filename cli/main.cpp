#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "cli/commands.h"
#include "xlsx/package.h"

namespace {

// A run stopped by a signal takes its unfinished temporary workbook with it.
extern "C" void stop(int sig) {
  if (const char* temp = xlsx::unfinished_save(); temp[0] != '\0') ::unlink(temp);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

}  // namespace

int main(int argc, char** argv) {
  // With TZ unset, glibc looks at /etc/localtime again for every date it
  // converts, and libzip converts one for every part of a workbook.
  ::setenv("TZ", ":/etc/localtime", 0);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, stop);
  return cli::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
