#pragma once
// An open file as the system knows it: a descriptor on POSIX, a HANDLE on
// Windows.
#include <cstdint>

namespace platform {

using Handle = std::intptr_t;
inline constexpr Handle kNoHandle = -1;  // no file (and INVALID_HANDLE_VALUE)

}  // namespace platform
