# Each Windows program's resources: the icon (tools/icon/make-icon.py) and
# a version resource with the build's version (system/Version.h), its
# description and copyright, compiled by mingw's resource compiler into an
# object linked into the program. windres is run directly rather than as
# CMake's RC language, which would hand it the C++ compile options.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(VOSKA_RESOURCES ${CMAKE_BINARY_DIR}/resources)
set(VOSKA_ICON ${VOSKA_RESOURCES}/voska.ico)
add_custom_command(OUTPUT ${VOSKA_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VOSKA_RESOURCES}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/icon/make-icon.py ${VOSKA_ICON}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/icon/make-icon.py
  VERBATIM)

# The copyright line of the licence, as it stands there.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE VOSKA_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
set(VOSKA_VERSION_HEADER_DIR ${PROJECT_BINARY_DIR}/generated)

#   voska_windows_resources(<program> <description>)
function(voska_windows_resources program description)
  set(VOSKA_PROGRAM ${program})
  set(VOSKA_DESCRIPTION ${description})
  set(rc ${VOSKA_RESOURCES}/${program}.rc)
  set(object ${VOSKA_RESOURCES}/${program}.res.o)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.rc.in ${rc} @ONLY)
  add_custom_command(OUTPUT ${object}
    COMMAND ${CMAKE_RC_COMPILER} -I ${VOSKA_VERSION_HEADER_DIR} -i ${rc} -o ${object}
    DEPENDS ${rc} ${VOSKA_ICON} ${VOSKA_VERSION_HEADER_DIR}/system/Version.h
    VERBATIM)
  target_sources(${program} PRIVATE ${object})
endfunction()

voska_windows_resources(voska-editor "voska-editor: editor of a scenario image")
voska_windows_resources(voska-image "voska-image: a scenario image as text")
voska_windows_resources(voska-sample-image "voska-sample-image: writes a sample scenario image")
