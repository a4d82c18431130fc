# Every #include "..." in src/ against the table of layers: a layer may use
# its own headers and those of the layers below it, nothing else. Run as
#   cmake -DVOSKA_SOURCE=<checkout> -P LayerIncludes.cmake
# and fails, naming each file, line and header, when an include reaches up
# or sideways.

# Each layer and the layers it may use (system calls and libraries aside).
set(uses_system "")
set(uses_text "")
set(uses_console text system)
set(uses_image system)
set(uses_scenario image text system)
set(uses_editors console image text system)
set(uses_shell editors console image text system)
set(uses_report scenario image text system)
set(uses_cli report scenario image text system)
set(layers system text console image scenario report editors shell cli)

if(NOT VOSKA_SOURCE)
  message(FATAL_ERROR "VOSKA_SOURCE names the checkout")
endif()

set(found "")
foreach(layer ${layers})
  file(GLOB_RECURSE sources "${VOSKA_SOURCE}/src/${layer}/*.h" "${VOSKA_SOURCE}/src/${layer}/*.cpp")
  set(allowed ${layer} ${uses_${layer}})
  foreach(source ${sources})
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
      string(REGEX REPLACE "/.*$" "" target "${header}")
      list(FIND allowed "${target}" index)
      if(index EQUAL -1)
        file(RELATIVE_PATH shown "${VOSKA_SOURCE}" "${source}")
        string(APPEND found "  ${shown}: ${layer} includes \"${header}\"\n")
      endif()
    endforeach()
  endforeach()
endforeach()

# Every folder of src/ is a layer of the table.
file(GLOB folders LIST_DIRECTORIES true RELATIVE "${VOSKA_SOURCE}/src" "${VOSKA_SOURCE}/src/*")
foreach(folder ${folders})
  if(IS_DIRECTORY "${VOSKA_SOURCE}/src/${folder}")
    list(FIND layers "${folder}" index)
    if(index EQUAL -1)
      string(APPEND found "  src/${folder} is in no layer of the table\n")
    endif()
  endif()
endforeach()

if(found)
  message(FATAL_ERROR "Includes outside the layers a layer may use:\n${found}")
endif()
message(STATUS "Every include of src/ stays within its layer and those below it")
