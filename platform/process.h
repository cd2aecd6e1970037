#pragma once
// This process and others: who and where we are, and whether a process lives.
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

long process_id();

// False only when no process of that number exists on this machine.
bool process_alive(long pid);

// The login name of the user running this process ("" when unknown).
std::string user_name();

// This machine's name ("" when unknown).
std::string host_name();

// The time given as local time, in the time zone this process runs in.
std::tm local_time(std::time_t when);

// The program's arguments after its name, in UTF-8 (on Windows read again
// from the wide command line: argv holds them in the ANSI code page).
std::vector<std::string> arguments(int argc, char** argv);

// Where this system keeps a user's settings and a program's state between
// runs: on Linux $XDG_CONFIG_HOME (else ~/.config) and $XDG_STATE_HOME (else
// ~/.local/state); on Windows both the user's roaming application data
// (%APPDATA%); nothing when no such folder is known.
std::filesystem::path config_home();
std::filesystem::path state_home();

// What each of our programs does first: the signal clean-up
// (signal_cleanup.h) is installed; on Linux the time zone is read once (with
// TZ unset, glibc looks at /etc/localtime again for every date it converts,
// and libzip converts one for every part of a workbook); on Windows the
// console is set to show UTF-8 and the progress line's codes.
void start_program();

// What each of our programs does last: the standard output flushed; when
// it could not be written (a full disk, a closed file), says so on the
// standard error as "program: cannot write the output (reason)" and gives false.
bool output_written(const char* program);

}  // namespace platform
