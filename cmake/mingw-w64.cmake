# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the -posix
# compilers, whose libstdc++ has std::thread). Libraries are looked for only
# in the compilers' own sysroot and in GAMELOG_WINDOWS_PREFIX (from the
# environment, so that CMake's try-compiles see it too): the Windows builds
# of libzip, pugixml, libdeflate and Qt made by scripts/windows-deps.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(DEFINED ENV{GAMELOG_WINDOWS_PREFIX})
  string(REPLACE ":" ";" _gamelog_prefixes "$ENV{GAMELOG_WINDOWS_PREFIX}")
  list(APPEND CMAKE_FIND_ROOT_PATH ${_gamelog_prefixes})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
