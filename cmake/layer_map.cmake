# The one map of the tree's layers, from the top down: each layer's files
# (globs relative to the tree, one folder level each), the layers its files
# may include, and what it holds. CMakeLists.txt takes the program's
# sources from it, cmake/layers.cmake the layer of every file, and the test
# `layers_table` holds HACKING.md's table of the layers to it. A new folder
# is one line here.
set(TAVIMO_LAYERS app practice explore diagrams explanations parameters kit hosts console model)

set(TAVIMO_LAYER_app_FILES app/*)
set(TAVIMO_LAYER_app_INCLUDES app practice explore diagrams explanations parameters kit console model)
set(TAVIMO_LAYER_app_ABOUT "`app/`: start-up, main loop, menus, the choice of mode, `main.cpp`")

set(TAVIMO_LAYER_practice_FILES practice/*)
set(TAVIMO_LAYER_practice_INCLUDES practice explore diagrams parameters kit console model)
set(TAVIMO_LAYER_practice_ABOUT "`practice/`: the practice mode, above the explore mode (`tavimo_practice`)")

set(TAVIMO_LAYER_explore_FILES explore/*)
set(TAVIMO_LAYER_explore_INCLUDES explore diagrams parameters kit console model)
set(TAVIMO_LAYER_explore_ABOUT "`explore/`: the explore mode, a stage of its own (`tavimo_explore`)")

set(TAVIMO_LAYER_diagrams_FILES diagrams/*)
set(TAVIMO_LAYER_diagrams_INCLUDES diagrams parameters kit console model)
set(TAVIMO_LAYER_diagrams_ABOUT "`diagrams/`: the demonstrations, their quadrants, curves, paths and panels (`tavimo_diagrams`)")

set(TAVIMO_LAYER_explanations_FILES explanations/*)
set(TAVIMO_LAYER_explanations_INCLUDES explanations kit console model)
set(TAVIMO_LAYER_explanations_ABOUT "`explanations/`: the tour, its pages as data (`tavimo_explanations`)")

set(TAVIMO_LAYER_parameters_FILES parameters/*)
set(TAVIMO_LAYER_parameters_INCLUDES parameters kit console model)
set(TAVIMO_LAYER_parameters_ABOUT "`parameters/`: the parameter screens and their checks (`tavimo_parameters`)")

set(TAVIMO_LAYER_kit_FILES kit/*)
set(TAVIMO_LAYER_kit_INCLUDES kit console model)
set(TAVIMO_LAYER_kit_ABOUT "`kit/`: program state, colours, geometry, titles, page header, prompts")

set(TAVIMO_LAYER_hosts_FILES hosts/common/* hosts/headless/* hosts/window/* hosts/web/*)
set(TAVIMO_LAYER_hosts_INCLUDES hosts console)
set(TAVIMO_LAYER_hosts_ABOUT "`hosts/`: `common/` (what the hosts share, hardcopy, print queue, the desktop's entry), `headless/`, `window/` (SDL, X11, sound, stand-in), `web/` (the browser)")

set(TAVIMO_LAYER_console_FILES console/* console/raster/*)
set(TAVIMO_LAYER_console_INCLUDES console)
set(TAVIMO_LAYER_console_ABOUT "`console/`, `console/raster/`: `console.h`, canvas, text grid, raster, numbers, PNG, trace")

set(TAVIMO_LAYER_model_FILES model/*)
set(TAVIMO_LAYER_model_INCLUDES model)
set(TAVIMO_LAYER_model_ABOUT "`model/`: the model's functions, pure")

# The layer of a path relative to the tree, or "" for a file outside them.
function(tavimo_layer_of path out)
  foreach(layer ${TAVIMO_LAYERS})
    foreach(glob ${TAVIMO_LAYER_${layer}_FILES})
      string(REPLACE "." "\\." re "${glob}")
      string(REPLACE "*" "[^/]*" re "${re}")
      if(path MATCHES "^${re}$")
        set(${out} ${layer} PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The files of a layer under `root` whose names end in one of the endings
# given (".cpp", ".h").
function(tavimo_layer_files root layer out)
  set(files "")
  set(depends CONFIGURE_DEPENDS)
  if(CMAKE_SCRIPT_MODE_FILE)
    set(depends "")
  endif()
  foreach(glob ${TAVIMO_LAYER_${layer}_FILES})
    foreach(ending ${ARGN})
      string(REGEX REPLACE "\\.?\\*$" "" stem "${glob}")
      if(glob MATCHES "/\\*$")
        file(GLOB found ${depends} ${root}/${glob}${ending})
      else()
        file(GLOB found ${depends} ${root}/${stem}${ending})
      endif()
      list(APPEND files ${found})
    endforeach()
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# HACKING.md's table of the layers, as the map gives it.
function(tavimo_layer_table out)
  set(table "| layer | folders | may include |\n|---|---|---|\n")
  foreach(layer ${TAVIMO_LAYERS})
    string(REPLACE ";" ", " includes "${TAVIMO_LAYER_${layer}_INCLUDES}")
    string(APPEND table "| ${layer} | ${TAVIMO_LAYER_${layer}_ABOUT} | ${includes} |\n")
  endforeach()
  set(${out} "${table}" PARENT_SCOPE)
endfunction()
