# Installing the game (cmake --install BUILD [--prefix DIR]) and packaging it as a .deb (cpack in BUILD).
#
# Layout below the prefix:
#   bin/jejak
#   share/jejak-jawi/assets/      the repository's assets/
#   share/jejak-jawi/generated/   the media made by tools/content/ and tools/letters/ (.cache/content/)
#   share/applications/, share/icons/hicolor/scalable/apps/, share/metainfo/   desktop integration
#   share/doc/jejak-jawi/CREDITS.md
# The game finds share/jejak-jawi from its own folder (kInstalledDataFolder in content/content_paths.h), so
# an installed tree runs wherever it is unpacked or moved. The folder names are fixed here rather than
# taken from GNUInstallDirs, since the game looks for exactly these.

set(JEJAK_VERSION ${PROJECT_VERSION})  # the top CMakeLists.txt's project()
set(JEJAK_RELEASE_DATE 2026-12-23)
set(JEJAK_APP_ID org.jejakjawi.JejakJawi)
set(JEJAK_DATA_DESTINATION share/jejak-jawi)
set(JEJAK_GENERATED_CONTENT ${PROJECT_SOURCE_DIR}/.cache/content)

install(TARGETS jejak RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${JEJAK_DATA_DESTINATION}/assets)
# The generated media are made after the build (./run, ./test, tools/content/make_content.sh); an install
# without them would start and then miss every picture and sound, so refuse it instead.
install(CODE "
  if(NOT EXISTS \"${JEJAK_GENERATED_CONTENT}/.stamp\" OR NOT EXISTS \"${JEJAK_GENERATED_CONTENT}/templates/letters/.stamp\")
    message(FATAL_ERROR \"${JEJAK_GENERATED_CONTENT} is incomplete: run tools/content/make_content.sh and \"
                        \"tools/letters/make_letters.sh (./run does both) before installing\")
  endif()")
# The stamps and manifests (names starting with a dot) are the content scripts' own bookkeeping.
install(DIRECTORY ${JEJAK_GENERATED_CONTENT}/ DESTINATION ${JEJAK_DATA_DESTINATION}/generated
        PATTERN ".*" EXCLUDE)

configure_file(${PROJECT_SOURCE_DIR}/packaging/${JEJAK_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${JEJAK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${JEJAK_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${JEJAK_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${JEJAK_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/assets/CREDITS.md DESTINATION share/doc/jejak-jawi)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME jejak-jawi)
set(CPACK_PACKAGE_VERSION ${JEJAK_VERSION})
set(CPACK_PACKAGE_VENDOR "The Jejak Jawi developers")
set(CPACK_PACKAGE_CONTACT "The Jejak Jawi developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Jawi letter tracing game for children of 3 to 7")
set(CPACK_PACKAGE_DESCRIPTION
    "Children trace the letters of the Jawi script (Malay in Arabic-derived letters) with a finger, stroke by stroke, on level maps that open one level after another; finished words earn stars that buy outfits for the mascot owl.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Depends line comes from the libraries the game links (cmake/cpack_depends.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_depends.cmake)
set(CPACK_JEJAK_EXECUTABLE ${PROJECT_BINARY_DIR}/jejak)  # where app/CMakeLists.txt puts it
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)  # quick to make; ./test packages on every run
include(CPack)
