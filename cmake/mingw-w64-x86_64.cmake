# Cross build for 64-bit Windows with Debian's mingw-w64 (the POSIX thread
# model, which std::thread and std::mutex need):
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64-x86_64.cmake
# The programs link their C and C++ runtimes in, so each .exe needs only the
# DLLs that every Windows has; wine runs them for tests and build steps.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VOSKA_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VOSKA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VOSKA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VOSKA_MINGW_PREFIX}-windres)

# Libraries and headers only from the mingw tree: the host's /usr/include
# holds glibc's headers, which break a Windows build.
set(CMAKE_FIND_ROOT_PATH /usr/${VOSKA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(VOSKA_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VOSKA_WINE})
