# The package's copyright file (Debian's machine-readable format) made from the same data the licence
# check reads: .reuse/dep5 lists every file's copyright and licence, LICENSES/ holds the texts. The
# stanzas are copied as they stand and a licence paragraph is added for every licence they name: the
# texts of LICENSES/, except those every Debian system has in /usr/share/common-licenses, and the font
# licence from the Debian package of the font.

# jejak_copyright_file(OUTPUT): writes OUTPUT at configure time (again whenever its sources change)
function(jejak_copyright_file output)
  set(dep5 ${PROJECT_SOURCE_DIR}/.reuse/dep5)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${dep5})
  file(READ ${dep5} text)
  string(REGEX MATCHALL "\nLicense: [^\n]+" named "${text}")
  list(TRANSFORM named REPLACE "^\nLicense: " "")
  list(REMOVE_DUPLICATES named)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(APPEND text "\n")
  foreach(id IN LISTS named)
    if(id STREQUAL "GPL-3.0-or-later")
      string(APPEND text "\nLicense: GPL-3.0-or-later\n"
        " This program is free software: you can redistribute it and/or modify it under the terms of the\n"
        " GNU General Public License as published by the Free Software Foundation, either version 3 of the\n"
        " License, or (at your option) any later version.\n .\n"
        " On Debian systems, the complete text of the GNU General Public License version 3 can be found\n"
        " in /usr/share/common-licenses/GPL-3.\n")
    elseif(id STREQUAL "CC0-1.0")
      string(APPEND text "\nLicense: CC0-1.0\n"
        " On Debian systems, the complete text of the Creative Commons CC0 1.0 Universal licence can be\n"
        " found in /usr/share/common-licenses/CC0-1.0.\n")
    elseif(EXISTS ${PROJECT_SOURCE_DIR}/LICENSES/${id}.txt)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSES/${id}.txt)
      file(READ ${PROJECT_SOURCE_DIR}/LICENSES/${id}.txt body)
      string(REGEX REPLACE "[ \t\r]+\n" "\n" body "${body}")
      string(REGEX REPLACE "^\n+" "" body "${body}")
      string(REGEX REPLACE "\n+$" "" body "${body}")
      string(REPLACE "\n" "\n " body "${body}")
      string(REPLACE "\n \n" "\n .\n" body "${body}")
      string(REPLACE "\n \n" "\n .\n" body "${body}")  # a second pass for runs of empty lines
      string(APPEND text "\nLicense: ${id}\n ${body}\n")
    elseif(id STREQUAL "OFL-1.1" AND EXISTS /usr/share/doc/fonts-noto-core/copyright)
      # No file of the repository is under the font licence (the fonts come from Debian), so its text is
      # not in LICENSES/; the font package's own copyright file has it in this format.
      file(READ /usr/share/doc/fonts-noto-core/copyright fonts)
      string(REGEX MATCH "\nLicense: OFL-1.1\n [^\n]+(\n [^\n]*)*" paragraph "${fonts}")
      if(NOT paragraph)
        message(FATAL_ERROR "no OFL-1.1 licence text in /usr/share/doc/fonts-noto-core/copyright")
      endif()
      string(APPEND text "${paragraph}\n")
    else()
      message(FATAL_ERROR ".reuse/dep5 names the licence ${id}, whose text is neither in LICENSES/ nor known here")
    endif()
  endforeach()
  file(WRITE ${output} "${text}")
endfunction()
