# The same sources give the same programs, byte for byte, wherever the
# checkout and the build folder lie and whenever they are built: the two
# folders' paths are written as "." and "build" into whatever the compiler
# keeps of a path (__FILE__, debugging information), and a Windows program's
# header carries no link time (the strip of a release writes
# SOURCE_DATE_EPOCH there; the checksum, made over the whole file, then stays
# the same too). The programs' build IDs are made from their contents.
# scripts/release --reproduce builds a release twice and compares.
set(release $<CONFIG:Release>)
# The later map wins, so a build folder inside the checkout is "build".
add_compile_options($<${release}:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>
                    $<${release}:-ffile-prefix-map=${PROJECT_BINARY_DIR}=build>)
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
unset(release)
