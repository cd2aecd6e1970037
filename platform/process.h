#pragma once
// This process and others: who and where we are, and whether a process lives.
#include <ctime>
#include <string>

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

// What each of our programs does first: the time zone is read once (with TZ
// unset, glibc looks at /etc/localtime again for every date it converts, and
// libzip converts one for every part of a workbook), and the signal clean-up
// (signal_cleanup.h) is installed.
void start_program();

}  // namespace platform
