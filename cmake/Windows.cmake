# The Windows build's own parts, included by the top-level CMakeLists.txt:
# the Win32 console backend and the editor's Windows entry point.
file(GLOB VOSKA_WIN32_CONSOLE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/console/win32/*.cpp)
add_library(voska_win32_console STATIC ${VOSKA_WIN32_CONSOLE_SOURCES})
target_link_libraries(voska_win32_console PUBLIC voska_console)

add_executable(voska-editor ${PROJECT_SOURCE_DIR}/src/shell/WindowsMain.cpp)
target_link_libraries(voska-editor PRIVATE voska_shell voska_win32_console)

# CLI11 and toml++ (for voska-image) are header-only: the host's Debian
# packages serve the cross build through a folder of just their headers.
include(${CMAKE_CURRENT_LIST_DIR}/HostHeaders.cmake)
voska_host_headers(CLI11 CLI11::CLI11 CLI)
voska_host_headers(tomlplusplus tomlplusplus::tomlplusplus toml++)
