# What `cmake --install` puts in place beside the programs, and the Debian
# package of it (cd build && cpack -G DEB), under /usr. The package is laid
# out as Debian's own tools would lay it out, so that lintian finds nothing
# to say (scripts/release --check holds it to that): manual pages and
# changelogs compressed with gzip -9n, a machine-readable copyright file,
# the programs stripped of what dh_strip strips. Its dependencies are found
# from the binaries by dpkg-shlibdeps, never listed by hand.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(VOSKA_GZIP gzip REQUIRED)
set(VOSKA_DEB_RELEASE 1)
set(VOSKA_PACKAGE_FILES ${CMAKE_BINARY_DIR}/package)

# Each compressed as Debian compresses: the best compression, and no name
# or time stamp in the header, so that the same input gives the same bytes.
#   voska_gzip(<target name> <output name> <input> [DEPENDS <target>])
function(voska_gzip name output input)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "DEPENDS")
  set(gz ${VOSKA_PACKAGE_FILES}/${output}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VOSKA_PACKAGE_FILES}
    COMMAND ${VOSKA_GZIP} -9n < ${input} > ${gz}
    DEPENDS ${input} ${arg_DEPENDS}
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${gz})
  set(${name}_FILE ${gz} PARENT_SCOPE)
endfunction()

voska_gzip(voska-editor-page-gz voska-editor.1 ${PROJECT_SOURCE_DIR}/docs/voska-editor.1)
voska_gzip(voska-sample-image-page-gz voska-sample-image.1 ${PROJECT_SOURCE_DIR}/docs/voska-sample-image.1)
set(VOSKA_MANUAL_PAGES ${voska-editor-page-gz_FILE} ${voska-sample-image-page-gz_FILE})
if(VOSKA_MANPAGE)
  voska_gzip(voska-image-page-gz voska-image.1 ${VOSKA_IMAGE_MANPAGE} DEPENDS voska-image-page)
  list(APPEND VOSKA_MANUAL_PAGES ${voska-image-page-gz_FILE})
endif()
install(FILES ${VOSKA_MANUAL_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# /usr/share/doc/voska-editor: the users' README (from the README's
# fragments, docs/readme), the copyright file (from docs/copyright), the
# upstream changelog and the package's own.
set(VOSKA_USER_README ${VOSKA_PACKAGE_FILES}/README)
set(VOSKA_DEB_COPYRIGHT ${VOSKA_PACKAGE_FILES}/copyright)
file(GLOB VOSKA_README_FRAGMENTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/readme/*)
add_custom_command(OUTPUT ${VOSKA_USER_README} ${VOSKA_DEB_COPYRIGHT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VOSKA_PACKAGE_FILES}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/readme/assemble.py text
          ${PROJECT_SOURCE_DIR}/docs/readme/README-debian.txt.in ${VOSKA_USER_README} --define version=${PROJECT_VERSION}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/release/notices.py deb ${VOSKA_DEB_COPYRIGHT}
  DEPENDS ${VOSKA_README_FRAGMENTS} ${PROJECT_SOURCE_DIR}/tools/readme/assemble.py
          ${PROJECT_SOURCE_DIR}/tools/release/notices.py ${PROJECT_SOURCE_DIR}/docs/copyright ${PROJECT_SOURCE_DIR}/LICENSE
  VERBATIM)
add_custom_target(voska-package-docs ALL DEPENDS ${VOSKA_USER_README} ${VOSKA_DEB_COPYRIGHT})
voska_gzip(voska-changelog-gz changelog ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
voska_gzip(voska-debian-changelog-gz changelog.Debian ${PROJECT_SOURCE_DIR}/cmake/debian/changelog)
install(FILES ${VOSKA_USER_README} ${VOSKA_DEB_COPYRIGHT} ${voska-changelog-gz_FILE} ${voska-debian-changelog-gz_FILE}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# voska-image's shell completion, named as its program, in the folder that
# bash-completion loads completions from on demand.
install(FILES ${PROJECT_SOURCE_DIR}/docs/bash-completion/voska-image
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# What lintian says that does not apply to this package, with the reasons.
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME voska-editor)

# Stripped as dh_strip strips programs: CPack's own strip (install
# --strip) keeps the compiler's .comment and the .note section.
install(CODE "set(VOSKA_STRIP \"${CMAKE_STRIP}\")")
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program voska-editor voska-image voska-sample-image)
      execute_process(COMMAND "${VOSKA_STRIP}" --remove-section=.comment --remove-section=.note
                              "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/${program}"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()
]])

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voska-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the scenario image of a WWII strategic air-war game")
# Wrapped as Debian wants it; CPack indents its lines and turns the empty
# one into " .".
file(READ ${PROJECT_SOURCE_DIR}/cmake/debian/description CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_CONTACT "voska-editor maintainers <voska-editor@users.noreply.github.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# A Debian revision: the package has a changelog of its own beside the
# upstream one (cmake/debian/changelog, whose first entry names this version).
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VOSKA_DEB_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
