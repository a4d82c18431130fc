# Header-only libraries from the host's Debian packages, for a cross build.
# Their headers cannot come in through /usr/include, which holds glibc's
# headers as well and breaks mingw; so each gets a folder in the build tree
# that links to just its own headers.
#
#   voska_host_headers(<package> <target> <path under /usr/include>...)
#
# makes the imported target <target> with that folder as its include path,
# and lets find_package(<package>) find it there, so that a CMakeLists that
# asks for the package builds unchanged. Nothing is made when the headers
# are not installed: find_package then fails as it would on any machine
# without them.
function(voska_host_headers package target)
  set(folder ${CMAKE_BINARY_DIR}/host-headers/${package})
  foreach(path IN LISTS ARGN)
    if(NOT EXISTS /usr/include/${path})
      return()
    endif()
  endforeach()
  foreach(path IN LISTS ARGN)
    get_filename_component(parent ${folder}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK /usr/include/${path} ${folder}/${path} SYMBOLIC COPY_ON_ERROR)
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${folder}
                                             INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${folder})
  # find_package looks in this folder before anywhere else (CMake 3.24).
  if(CMAKE_FIND_PACKAGE_REDIRECTS_DIR)
    string(TOLOWER ${package} name)
    file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${name}-config.cmake
         "# ${target} is made by voska_host_headers (cmake/HostHeaders.cmake).\n")
  endif()
endfunction()
