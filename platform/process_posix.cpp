/*
 * POSIX versions of the process queries, each calling the system directly and falling back to an
 * empty or false result instead of throwing.
 */
#include "platform/process.h"

#include "platform/signal_cleanup.h"

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <climits>

namespace platform {

long process_id() { return static_cast<long>(::getpid()); }

bool process_alive(long pid) {
  // Signal 0 only tests: success or EPERM (there, but not ours) count as alive; only ESRCH means
  // gone.
  if (pid <= 0 || pid > INT_MAX) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

std::string user_name() {
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  // If the entry does not fit the buffer or is missing, $USER is used instead.
  if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name) {
    return found->pw_name;
  }
  const char* login = std::getenv("USER");
  return login ? login : "";
}

std::vector<std::string> arguments(int argc, char** argv) {
  // Skips the program name; an argc of 0 gives an empty list.
  return std::vector<std::string>(argv + (argc > 0), argv + argc);
}

void start_program() {
  ::setenv("TZ", ":/etc/localtime", 0);
  install_signal_cleanup();
}

namespace {

// $variable when it holds an absolute path, else $HOME followed by fallback.
std::filesystem::path xdg_home(const char* variable, const char* fallback) {
  // Only an absolute value is used; without an absolute HOME the result is an empty path.
  if (const char* set = std::getenv(variable); set && *set == '/') return set;
  const char* home = std::getenv("HOME");
  if (!home || *home != '/') return {};
  return std::filesystem::path(home) / fallback;
}

}  // namespace

std::filesystem::path config_home() { return xdg_home("XDG_CONFIG_HOME", ".config"); }
std::filesystem::path state_home() { return xdg_home("XDG_STATE_HOME", ".local/state"); }

std::string host_name() {
  char name[256] = {};
  // Passing one byte less keeps a terminating zero even if a long name is cut off.
  if (::gethostname(name, sizeof name - 1) != 0) return "";
  return name;
}

std::tm local_time(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}

}  // namespace platform
