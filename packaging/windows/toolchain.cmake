# Cross-building for 64-bit Windows with Debian's MinGW-w64 (POSIX threads).
# RIVALSNAKE_WINDOWS_PREFIX is where the cross-built libraries live.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(DEFINED ENV{RIVALSNAKE_WINDOWS_PREFIX})
  list(PREPEND CMAKE_FIND_ROOT_PATH $ENV{RIVALSNAKE_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's C and C++ run-time libraries go into every program and DLL;
# the POSIX threads library stays a DLL (libwinpthread-1.dll, shipped beside
# the game): its static archive carries a version resource of its own.
# The linker writes no time into them either: built twice, the programs and
# DLLs are the same bytes.
set(RIVALSNAKE_LINK_FLAGS "-static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${RIVALSNAKE_LINK_FLAGS}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${RIVALSNAKE_LINK_FLAGS}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${RIVALSNAKE_LINK_FLAGS}")
