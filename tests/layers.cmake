# The layer check on the tree, and on a small tree with one include against
# the layers (tests/layers/), which it must name and fail on, and nothing else.
add_test(NAME layers
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/layers.cmake)
add_test(NAME layers_catch
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}/layers -P ${PROJECT_SOURCE_DIR}/cmake/layers.cmake)
set_tests_properties(layers_catch PROPERTIES
  PASS_REGULAR_EXPRESSION "kit/widget.h \\(kit\\) includes app/app.h \\(app\\)"
  FAIL_REGULAR_EXPRESSION "host.cpp|console/console.h")
# HACKING.md's table of the layers is the one the map gives.
add_test(NAME layers_table
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DTABLE=${PROJECT_SOURCE_DIR}/HACKING.md
    -P ${PROJECT_SOURCE_DIR}/cmake/layers.cmake)
