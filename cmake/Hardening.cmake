# Release builds of the Linux programs get what Debian's hardening=+all
# gives a package (dpkg-buildflags on Debian 12): a strong stack protector,
# fortified libc calls, format checks, stack clash protection, control-flow
# protection, a position-independent executable, and relocations made
# read-only and bound at start (relro, now). Every Release build has them,
# so what is tested and measured is what ships; scripts/release --check
# reads them back from the recorded compile commands and the programs.
# The sanitizer and fuzzing builds have checks of their own and are left
# alone; the Windows build is not ELF, and its linker already marks the
# programs for address randomisation and no-execute data.
if(WIN32 OR VOSKA_SANITIZE OR VOSKA_FUZZ)
  return()
endif()
include(CheckCXXCompilerFlag)
set(release $<CONFIG:Release>)
add_compile_options($<${release}:-fstack-protector-strong> $<${release}:-Wformat>
                    $<${release}:-Werror=format-security>)
# Debian adds these where the compiler has them (x86 and a few others).
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "VOSKA_HAS${flag}" supported)
  check_cxx_compiler_flag(${flag} ${supported})
  if(${supported})
    add_compile_options($<${release}:${flag}>)
  endif()
endforeach()
add_compile_definitions($<${release}:_FORTIFY_SOURCE=2>)
add_link_options($<${release}:-Wl,-z,relro> $<${release}:-Wl,-z,now>)
if(VOSKA_PORTABLE)
  # Position-independent and self-relocating with no loader: CMake's own
  # PIE switch would link with -pie, which asks for the loader again.
  add_compile_options(-fPIE)
  add_link_options(-static-pie)
else()
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
unset(release)
