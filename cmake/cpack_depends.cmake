# Read by cpack before each package it makes (CPACK_PROJECT_CONFIG_FILE): the .deb's Depends line, from
# the shared libraries the game's executable links. CPack's own way (CPACK_DEBIAN_PACKAGE_SHLIBDEPS) runs
# `file` on every installed file to find the executables, some 17 s for the game's 900 data files; the
# executable is known, so only it is looked at.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_DEBIAN_PACKAGE_DEPENDS)
  find_program(JEJAK_SHLIBDEPS dpkg-shlibdeps)
  if(NOT JEJAK_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps (Debian package dpkg-dev) is needed for the .deb's Depends line")
  endif()
  set(_dir "${CPACK_PACKAGE_DIRECTORY}/shlibdeps")
  file(REMOVE_RECURSE "${_dir}")
  file(WRITE "${_dir}/debian/control" "")  # dpkg-shlibdeps wants to run inside a source package
  execute_process(COMMAND ${JEJAK_SHLIBDEPS} -O "${CPACK_JEJAK_EXECUTABLE}"
                  WORKING_DIRECTORY "${_dir}"
                  OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  file(REMOVE_RECURSE "${_dir}")
  if(NOT _rc EQUAL 0 OR NOT _out MATCHES "Depends=")
    message(FATAL_ERROR "dpkg-shlibdeps ${CPACK_JEJAK_EXECUTABLE} failed: ${_err}")
  endif()
  string(REGEX REPLACE "^.*Depends=" "" CPACK_DEBIAN_PACKAGE_DEPENDS "${_out}")
  # Fonts linked to the system's files (JEJAK_SYSTEM_FONTS) need the packages those files come from.
  if(CPACK_JEJAK_FONT_SOURCES)
    file(STRINGS "${CPACK_JEJAK_FONT_SOURCES}" _fonts)
    set(_packages "")
    foreach(_line IN LISTS _fonts)
      string(REGEX REPLACE "^[^\t]*\t" "" _file "${_line}")
      execute_process(COMMAND dpkg-query -S "${_file}" OUTPUT_VARIABLE _owner RESULT_VARIABLE _rc
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(NOT _rc EQUAL 0)
        message(FATAL_ERROR "no Debian package holds the font ${_file}")
      endif()
      string(REGEX REPLACE ":.*$" "" _owner "${_owner}")
      list(APPEND _packages "${_owner}")
    endforeach()
    list(REMOVE_DUPLICATES _packages)
    list(SORT _packages)
    list(JOIN _packages ", " _packages)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${_packages}")
  endif()
endif()
