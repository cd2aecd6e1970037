/*
 * Flushes standard output at the end; errno is cleared first, so a failure reports its own cause
 * or a generic reason.
 */
#include <cerrno>
#include <cstring>
#include <iostream>

#include "platform/process.h"

namespace platform {

bool output_written(const char* program) {
  errno = 0;
  std::cout.flush();
  if (std::cout) return true;
  const int err = errno;
  std::cerr << program << ": cannot write the output (" << (err ? std::strerror(err) : "the stream failed") << ")\n";
  return false;
}

}  // namespace platform
