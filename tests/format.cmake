# The sources as clang-format lays them out (.clang-format).
find_program(TAVIMO_CLANG_FORMAT NAMES clang-format clang-format-14)
add_test(NAME clang_format
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DCLANG_FORMAT=${TAVIMO_CLANG_FORMAT}
    -P ${PROJECT_SOURCE_DIR}/cmake/format_check.cmake)
