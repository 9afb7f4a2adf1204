# The layers, checked: no source file includes a header of a layer above its
# own. Run as a script at every build of the program and as a test:
#   cmake -DSOURCE_DIR=<tree> [-DSTAMP=<file>] -P cmake/layers.cmake
# Fails with one line per offending include.
#
#   app       start-up, main loop, menus        may include practice, explore, stages, kit, console, model
#   practice  practice/, above explore          may include practice, explore, stages, kit, console, model
#   explore   explore/, a stage of its own      may include explore, stages, kit, console, model
#   stages    diagrams/ explanations/           may include stages, kit, console, model
#             model/parameters.*
#   kit       the screen kit                    may include kit, console, model
#   hosts     console/hosts/                    may include hosts, console
#   console   the console core (console.h)      may include console
#   model     model/model.*, pure               may include model
# A host never includes the kit or the program: the program reaches the
# console only through console/console.h, and a host reaches the program only
# through the function it is handed.

cmake_minimum_required(VERSION 3.16)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<tree> -P layers.cmake")
endif()

set(allowed_app app practice explore stages kit console model)
set(allowed_practice practice explore stages kit console model)
set(allowed_explore explore stages kit console model)
set(allowed_stages stages kit console model)
set(allowed_kit kit console model)
set(allowed_hosts hosts console)
set(allowed_console console)
set(allowed_model model)

# The layer of a path relative to the tree, or "" for a file outside them.
function(layer_of path out)
  if(path MATCHES "^console/hosts/")
    set(layer hosts)
  elseif(path MATCHES "^console/")
    set(layer console)
  elseif(path MATCHES "^model/model\\.")
    set(layer model)
  elseif(path MATCHES "^explore/")
    set(layer explore)
  elseif(path MATCHES "^practice/")
    set(layer practice)
  elseif(path MATCHES "^(diagrams|explanations|model)/")
    set(layer stages)
  elseif(path MATCHES "^kit/")
    set(layer kit)
  elseif(path MATCHES "^app/")
    set(layer app)
  else()
    set(layer "")
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/app/*.h
  ${SOURCE_DIR}/kit/*.cpp ${SOURCE_DIR}/kit/*.h
  ${SOURCE_DIR}/diagrams/*.cpp ${SOURCE_DIR}/diagrams/*.h
  ${SOURCE_DIR}/explanations/*.cpp ${SOURCE_DIR}/explanations/*.h
  ${SOURCE_DIR}/explore/*.cpp ${SOURCE_DIR}/explore/*.h
  ${SOURCE_DIR}/practice/*.cpp ${SOURCE_DIR}/practice/*.h
  ${SOURCE_DIR}/model/*.cpp ${SOURCE_DIR}/model/*.h
  ${SOURCE_DIR}/console/*.cpp ${SOURCE_DIR}/console/*.h)

set(violations "")
foreach(file ${sources})
  layer_of("${file}" layer)
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    layer_of("${header}" header_layer)
    if(header_layer STREQUAL "")
      continue()
    endif()
    if(NOT header_layer IN_LIST allowed_${layer})
      string(APPEND violations "${file} (${layer}) includes ${header} (${header_layer})\n")
    endif()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes against the layers (see HACKING.md):\n${violations}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
