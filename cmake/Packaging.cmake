# The Debian package of the Linux build (cd build && cpack -G DEB): what
# `cmake --install` puts in place, under /usr. Its dependencies are found
# from the binaries by dpkg-shlibdeps, never listed by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voska-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the scenario image of a WWII strategic air-war game")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "A full-screen, keyboard-driven editor in an 80 x 25 colour terminal for the binary scenario image of a "
       "Second World War strategic air-war game: its aircraft types, air units, targets, industry tables, and "
       "the calendar, fuel and weather of the scenario.")
set(CPACK_PACKAGE_CONTACT "voska-editor maintainers <voska-editor@users.noreply.github.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
