# The layers, checked: no source file includes a header of a layer above its
# own. Run as a script at every build of the program and as a test:
#   cmake -DSOURCE_DIR=<tree> [-DSTAMP=<file>] -P cmake/layers.cmake
# Fails with one line per offending include. With -DTABLE=<file> it checks
# instead that the file (HACKING.md) holds the table of the layers as the
# map gives it. The layers, their files and what each may include are in
# cmake/layer_map.cmake. A host never includes the kit or the program: the
# program reaches the console only through console/console.h, and a host
# reaches the program only through the function it is handed.

cmake_minimum_required(VERSION 3.16)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<tree> -P layers.cmake")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/layer_map.cmake)

if(TABLE)
  tavimo_layer_table(table)
  file(READ ${TABLE} text)
  string(FIND "${text}" "${table}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TABLE} lacks the table of the layers as cmake/layer_map.cmake gives it:\n${table}")
  endif()
  return()
endif()

set(sources "")
foreach(layer ${TAVIMO_LAYERS})
  tavimo_layer_files(${SOURCE_DIR} ${layer} found .cpp .h)
  foreach(f ${found})
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
    list(APPEND sources ${rel})
  endforeach()
endforeach()

set(violations "")
foreach(file ${sources})
  tavimo_layer_of("${file}" layer)
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    tavimo_layer_of("${header}" header_layer)
    if(header_layer STREQUAL "")
      continue()
    endif()
    if(NOT header_layer IN_LIST TAVIMO_LAYER_${layer}_INCLUDES)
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
