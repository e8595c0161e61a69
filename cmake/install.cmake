# Installing the game (cmake --install BUILD [--prefix DIR]) and packaging it as a .deb (cpack in BUILD).
#
# Layout below the prefix:
#   games/jejak                   (JEJAK_BIN_DIR; bin/ for an install that is not a distribution's)
#   share/jejak-jawi/assets/      the repository's assets/
#   share/jejak-jawi/generated/   the media made by tools/content/ and tools/letters/ (.cache/content/)
#   share/applications/, share/icons/hicolor/scalable/apps/, share/metainfo/   desktop integration
#   share/doc/jejak-jawi/         copyright, changelog.gz, CREDITS.md
#   share/man/man6/jejak.6.gz
# The game finds share/jejak-jawi from its own folder (kInstalledDataFolder in content/content_paths.h), so
# an installed tree runs wherever it is unpacked or moved. The folder names are fixed here rather than
# taken from GNUInstallDirs, since the game looks for exactly these; games/ and bin/ lie at the same depth.

# The version and its date come from the newest entry of packaging/changelog, which must be the version
# of the top CMakeLists.txt's project() (the game's --version); the AppStream releases from all entries.
include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)
jejak_read_changelog(${PROJECT_SOURCE_DIR}/packaging/changelog)
if(NOT JEJAK_VERSION STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog's newest entry is version ${JEJAK_VERSION}, but project() says "
                      "${PROJECT_VERSION}: give the release its changelog entry")
endif()
set(JEJAK_APP_ID org.jejakjawi.JejakJawi)
# The project's addresses: the copyright file's Source and Upstream-Contact (.reuse/dep5) are the one place.
file(STRINGS ${PROJECT_SOURCE_DIR}/.reuse/dep5 _source REGEX "^Source: ")
file(STRINGS ${PROJECT_SOURCE_DIR}/.reuse/dep5 _contact REGEX "^Upstream-Contact: ")
string(REGEX REPLACE "^Source: " "" JEJAK_HOMEPAGE "${_source}")
string(REGEX REPLACE "^Upstream-Contact: " "" JEJAK_CONTACT "${_contact}")
string(REGEX REPLACE "^.*<(.*)>$" "\\1" JEJAK_CONTACT_EMAIL "${JEJAK_CONTACT}")
set(JEJAK_DATA_DESTINATION share/jejak-jawi)
set(JEJAK_DOC_DESTINATION share/doc/jejak-jawi)
set(JEJAK_GENERATED_CONTENT ${PROJECT_SOURCE_DIR}/.cache/content)
set(JEJAK_BIN_DIR bin CACHE STRING "Where below the prefix the game goes (a distribution's package: games)")
option(JEJAK_SYSTEM_FONTS
       "Link the fonts to the system's font files (those of the Debian font packages the package depends on) instead of carrying copies"
       OFF)

install(TARGETS jejak RUNTIME DESTINATION ${JEJAK_BIN_DIR})
# Documentation goes to share/doc alone (CREDITS.md below); the assets' README is for developers.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${JEJAK_DATA_DESTINATION}/assets PATTERN "*.md" EXCLUDE)
# The generated media are made after the build (./run, ./test, tools/content/make_content.sh); an install
# without them would start and then miss every picture and sound, so refuse it instead.
install(CODE "
  if(NOT EXISTS \"${JEJAK_GENERATED_CONTENT}/.stamp\" OR NOT EXISTS \"${JEJAK_GENERATED_CONTENT}/templates/letters/.stamp\")
    message(FATAL_ERROR \"${JEJAK_GENERATED_CONTENT} is incomplete: run tools/content/make_content.sh and \"
                        \"tools/letters/make_letters.sh (./run does both) before installing\")
  endif()")
# The stamps and manifests (names starting with a dot) are the content scripts' own bookkeeping.
if(NOT JEJAK_SYSTEM_FONTS)
  install(DIRECTORY ${JEJAK_GENERATED_CONTENT}/ DESTINATION ${JEJAK_DATA_DESTINATION}/generated
          PATTERN ".*" EXCLUDE)
else()
  install(DIRECTORY ${JEJAK_GENERATED_CONTENT}/ DESTINATION ${JEJAK_DATA_DESTINATION}/generated
          PATTERN ".*" EXCLUDE PATTERN "fonts" EXCLUDE)
  # tools/content/make_content.sh records where each font came from in fonts/.sources (NAME, a tab, the
  # system file). Each becomes a relative link from the installed fonts/ folder to that file as it lies
  # below the same prefix (/usr for the package).
  install(CODE "
    set(fonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${JEJAK_DATA_DESTINATION}/generated/fonts\")
    file(MAKE_DIRECTORY \"\${fonts}\")
    file(STRINGS \"${JEJAK_GENERATED_CONTENT}/fonts/.sources\" sources)
    foreach(line IN LISTS sources)
      string(REGEX REPLACE \"\\t.*$\" \"\" name \"\${line}\")
      string(REGEX REPLACE \"^[^\\t]*\\t\" \"\" target \"\${line}\")
      if(NOT EXISTS \"\${target}\")
        message(FATAL_ERROR \"the font \${target} is not installed\")
      endif()
      file(RELATIVE_PATH link \"\${CMAKE_INSTALL_PREFIX}/${JEJAK_DATA_DESTINATION}/generated/fonts\" \"\${target}\")
      file(CREATE_LINK \"\${link}\" \"\${fonts}/\${name}\" SYMBOLIC)
      message(STATUS \"Installing: \${fonts}/\${name} -> \${link}\")
    endforeach()")
endif()

configure_file(${PROJECT_SOURCE_DIR}/packaging/${JEJAK_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${JEJAK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${JEJAK_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${JEJAK_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${JEJAK_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/assets/CREDITS.md DESTINATION ${JEJAK_DOC_DESTINATION})
include(${CMAKE_CURRENT_LIST_DIR}/copyright.cmake)
jejak_copyright_file(${PROJECT_BINARY_DIR}/packaging/copyright)
install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright DESTINATION ${JEJAK_DOC_DESTINATION})
# gzip -9n: no name or time stamp in the file, so the same changelog always packs to the same bytes.
jejak_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${JEJAK_DOC_DESTINATION})
jejak_gzip(${PROJECT_SOURCE_DIR}/packaging/jejak.6 ${PROJECT_BINARY_DIR}/packaging/jejak.6.gz)
install(FILES ${PROJECT_BINARY_DIR}/packaging/jejak.6.gz DESTINATION share/man/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME jejak-jawi)
set(CPACK_PACKAGE_VERSION ${JEJAK_VERSION})
set(CPACK_PACKAGE_VENDOR "The Jejak Jawi developers")
set(CPACK_PACKAGE_CONTACT "${JEJAK_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${JEJAK_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Jawi letter tracing game for children of 3 to 7")
# Debian wants the long description in lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Jejak Jawi teaches children of about 3 to 7 the Jawi script, Malay written
in Arabic-derived letters. The child traces each letter with a finger or the
mouse, stroke by stroke, and hears its name spoken in Malay; a child who cannot
read yet is shown each stroke by a hand and never punished for a wobble.
Level maps open one level after another (letters, syllables, short and long
words, and words a parent types), finished words earn one to three stars, and
the stars buy outfits for the mascot owl.
The game needs no network and shows no advertising.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Depends line comes from the libraries the game links (cmake/cpack_depends.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_depends.cmake)
set(CPACK_JEJAK_EXECUTABLE ${PROJECT_BINARY_DIR}/jejak)  # where app/CMakeLists.txt puts it
if(JEJAK_SYSTEM_FONTS)
  set(CPACK_JEJAK_FONT_SOURCES ${JEJAK_GENERATED_CONTENT}/fonts/.sources)
endif()
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)  # quick to make; ./test packages on every run
include(CPack)
