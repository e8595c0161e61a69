# One build target per engine module and per game folder, each seeing only the headers of
# what it links. See docs/architecture.md for the layers and how a new folder joins them.
#
#   jejak_library(name [UMBRELLA] [FOLDERS dir...] [DEPENDS target...] [PRIVATE target...] [LIBS lib...])
#   jejak_game_library(name [FOLDERS dir...] [DEPENDS target...] [PRIVATE target...] [LIBS lib...])
#
# FOLDERS  the folders that make up the library, relative to the calling CMakeLists.txt
#          (default: that folder, less any sub-folder claimed by an earlier call or holding a
#          CMakeLists.txt of its own). Every .cpp below them is a source; a new file needs no edit.
# DEPENDS  targets whose headers the library's own headers include (PUBLIC).
# PRIVATE  targets used only by its .cpp files.
# LIBS     third-party libraries (PUBLIC).
# UMBRELLA the library stands for everything it DEPENDS on (the engine's `platform`): an include of
#          any of them counts as a use of it.
#
# The declarations are the layers. The build writes them to <build>/layers.cmake, and the test
# "Layers.*" (cmake/check_layers.cmake) holds every include to them: none climbs out of a folder
# ("../"), each reaches only a library that is declared, and each declared library is included
# somewhere. It also writes the layer list of docs/architecture.md from them.
#
# The project root is on no include path. Each library's headers are reached through
# <build>/include/<name>/, which holds links to its own folders only, and a library sees that
# folder of itself and of the targets it links. So `#include "tracing/..."` from a folder that
# does not link tracing fails to compile, whatever the header holds.
set(JEJAK_INCLUDE_ROOT ${PROJECT_BINARY_DIR}/include)
define_property(GLOBAL PROPERTY JEJAK_GAME_LIBRARIES BRIEF_DOCS "game libraries" FULL_DOCS "game libraries")
define_property(GLOBAL PROPERTY JEJAK_CLAIMED_FOLDERS BRIEF_DOCS "claimed folders" FULL_DOCS "claimed folders")

function(jejak_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "UMBRELLA" "" "FOLDERS;DEPENDS;PRIVATE;LIBS")
  get_property(claimed GLOBAL PROPERTY JEJAK_CLAIMED_FOLDERS)
  set(folders)
  if(arg_FOLDERS)
    foreach(f ${arg_FOLDERS})
      get_filename_component(abs ${f} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      list(APPEND folders ${abs})
    endforeach()
  else()
    list(APPEND folders ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set_property(GLOBAL APPEND PROPERTY JEJAK_CLAIMED_FOLDERS ${folders})

  # The entries of each folder that belong to this library: files, and sub-folders that are
  # not another library's. A new sub-folder re-runs CMake, so it gets its link below.
  set(entries)
  foreach(folder ${folders})
    file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${folder}/*)
    foreach(child ${children})
      if(IS_DIRECTORY ${child})
        if(child IN_LIST claimed OR EXISTS ${child}/CMakeLists.txt)
          continue()
        endif()
      endif()
      list(APPEND entries ${child})
    endforeach()
  endforeach()

  set(sources)
  set(include_dir ${JEJAK_INCLUDE_ROOT}/${name})
  file(REMOVE_RECURSE ${include_dir})
  foreach(entry ${entries})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${entry})
    if(IS_DIRECTORY ${entry})
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${entry}/*.cpp)
      list(APPEND sources ${found})
    elseif(entry MATCHES "\\.cpp$")
      list(APPEND sources ${entry})
      continue()
    elseif(NOT entry MATCHES "\\.h$")
      continue()
    endif()
    get_filename_component(parent ${include_dir}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${entry} ${include_dir}/${rel} SYMBOLIC)
  endforeach()
  jejak_record_layer(${name} "${folders}" "${arg_DEPENDS}" "${arg_PRIVATE}" "${arg_LIBS}" ${arg_UMBRELLA})
  # A new header at the top of a folder needs a link of its own: re-run CMake when one appears.
  foreach(folder ${folders})
    file(GLOB top_headers CONFIGURE_DEPENDS ${folder}/*.h)
  endforeach()
  file(MAKE_DIRECTORY ${include_dir})

  if(NOT sources)  # headers only so far (a folder just begun)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${include_dir})
    target_link_libraries(${name} INTERFACE ${arg_DEPENDS} ${arg_LIBS} ${arg_PRIVATE})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${include_dir})
  target_link_libraries(${name} PUBLIC ${arg_DEPENDS} ${arg_LIBS} PRIVATE ${arg_PRIVATE})
  jejak_warnings(${name})
endfunction()

# A game folder's library: like jejak_library, and linked by the app and the tests.
function(jejak_game_library name)
  jejak_library(${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY JEJAK_GAME_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY JEJAK_LAYER_${name}_GAME 1)
endfunction()

# What a library is made of and what it declares, for <build>/layers.cmake: its folders (absolute
# paths; a file below them is the library's unless a longer folder is another library's).
function(jejak_record_layer name folders depends private libs umbrella)
  set(relative)
  foreach(folder ${folders})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${folder})
    list(APPEND relative ${rel})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY JEJAK_LAYERS ${name})
  set_property(GLOBAL PROPERTY JEJAK_LAYER_${name}_FOLDERS ${relative})
  set_property(GLOBAL PROPERTY JEJAK_LAYER_${name}_DEPENDS ${depends})
  set_property(GLOBAL PROPERTY JEJAK_LAYER_${name}_PRIVATE ${private})
  set_property(GLOBAL PROPERTY JEJAK_LAYER_${name}_LIBS ${libs})
  set_property(GLOBAL PROPERTY JEJAK_LAYER_${name}_UMBRELLA ${umbrella})
  set_property(GLOBAL PROPERTY JEJAK_LAYER_${name}_FILE ${CMAKE_CURRENT_LIST_FILE})
endfunction()

# Writes every library declared so far, and `top` (the app, which links them all), to `file`:
# the graph the layer test checks the includes against.
function(jejak_write_layers file top top_folder)
  get_property(layers GLOBAL PROPERTY JEJAK_LAYERS)
  set(text "# Made by the build from the jejak_library calls (cmake/jejak_library.cmake).\n")
  string(APPEND text "set(JEJAK_LAYERS \"${layers}\")\nset(JEJAK_LAYER_TOP ${top})\n")
  string(APPEND text "set(JEJAK_LAYER_${top}_FOLDERS ${top_folder})\n")
  foreach(name ${layers})
    foreach(field FOLDERS DEPENDS PRIVATE LIBS UMBRELLA GAME FILE)
      get_property(value GLOBAL PROPERTY JEJAK_LAYER_${name}_${field})
      string(APPEND text "set(JEJAK_LAYER_${name}_${field} \"${value}\")\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
endfunction()

# Every game library declared so far.
function(jejak_game_libraries out)
  get_property(libs GLOBAL PROPERTY JEJAK_GAME_LIBRARIES)
  set(${out} ${libs} PARENT_SCOPE)
endfunction()
