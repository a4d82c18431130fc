# The project's version as one generated header, system/Version.h, in the
# build folder: the programs and the Windows programs' version resources
# read it, so every artefact of a build carries the same version.
set(VOSKA_VERSION_PATCH ${PROJECT_VERSION_PATCH})
if(NOT VOSKA_VERSION_PATCH)
  set(VOSKA_VERSION_PATCH 0)
endif()
# The copyright line the programs' --version prints, as the licence has it.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE VOSKA_COPYRIGHT_LINE REGEX "^Copyright " LIMIT_COUNT 1)
configure_file(${PROJECT_SOURCE_DIR}/src/system/Version.h.in ${PROJECT_BINARY_DIR}/generated/system/Version.h @ONLY)
target_include_directories(voska_system PUBLIC ${PROJECT_BINARY_DIR}/generated)
