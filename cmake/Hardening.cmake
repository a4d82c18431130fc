# Release builds of the Linux programs get what Debian's hardening=+all
# gives a package (dpkg-buildflags on Debian 12): a strong stack protector,
# fortified libc calls, format checks, a position-independent executable,
# and relocations made read-only and bound at start (relro, now). Every
# Release build has them, so what is tested and measured is what ships.
# The sanitizer and fuzzing builds have checks of their own and are left
# alone; the Windows build is not ELF, and its linker already marks the
# programs for address randomisation and no-execute data.
if(WIN32 OR VOSKA_SANITIZE OR VOSKA_FUZZ)
  return()
endif()
set(release $<CONFIG:Release>)
add_compile_options($<${release}:-fstack-protector-strong> $<${release}:-Wformat>
                    $<${release}:-Werror=format-security>)
add_compile_definitions($<${release}:_FORTIFY_SOURCE=2>)
add_link_options($<${release}:-Wl,-z,relro> $<${release}:-Wl,-z,now>)
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
unset(release)
