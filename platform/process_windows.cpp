#include "platform/process.h"
#include "platform/path_text.h"
#include "platform/signal_cleanup.h"
#include "platform/windows_error.h"

#include <shellapi.h>
#include <shlobj.h>

namespace platform {
namespace {

std::string utf8_of_wide(const wchar_t* text) { return utf8_of(std::filesystem::path(text)); }

// Standard error draws the progress line where the console reads its codes.
void enable_terminal_codes() {
  const HANDLE err = ::GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (::GetConsoleMode(err, &mode)) ::SetConsoleMode(err, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

}  // namespace

long process_id() { return static_cast<long>(::GetCurrentProcessId()); }

bool process_alive(long pid) {
  if (pid <= 0) return false;  // a long holds every process number here
  const HANDLE h = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (!h) return ::GetLastError() != ERROR_INVALID_PARAMETER;  // there, but not ours to ask
  DWORD code = 0;
  const bool running = !::GetExitCodeProcess(h, &code) || code == STILL_ACTIVE;
  ::CloseHandle(h);
  return running;
}

std::string user_name() {
  wchar_t name[257] = {};
  DWORD size = 257;
  return ::GetUserNameW(name, &size) ? utf8_of_wide(name) : "";
}

std::filesystem::path config_home() {
  PWSTR folder = nullptr;
  std::filesystem::path home;
  if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK) home = folder;
  ::CoTaskMemFree(folder);
  return home;
}

std::filesystem::path state_home() { return config_home(); }

std::string host_name() {
  wchar_t name[256] = {};
  DWORD size = 256;
  return ::GetComputerNameExW(ComputerNameDnsHostname, name, &size) ? utf8_of_wide(name) : "";
}

std::tm local_time(std::time_t when) {
  std::tm local{};
  ::localtime_s(&local, &when);
  return local;
}

void start_program() {
  // Our texts are UTF-8: the console shows them so; written to a file or a
  // pipe they are the same bytes as on Linux.
  ::SetConsoleOutputCP(CP_UTF8);
  enable_terminal_codes();
  install_signal_cleanup();
}

std::vector<std::string> arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!wide) return std::vector<std::string>(argv + (argc > 0), argv + argc);
  std::vector<std::string> out;
  for (int i = 1; i < count; ++i) out.push_back(utf8_of_wide(wide[i]));
  ::LocalFree(wide);
  return out;
}

}  // namespace platform
