# Every C++ source of the tree formatted as .clang-format says: run as a test,
#   cmake -DSOURCE_DIR=<tree> -DCLANG_FORMAT=<program> -P cmake/format_check.cmake
# Fails naming each file clang-format would change; `clang-format -i FILE`
# mends one.
cmake_minimum_required(VERSION 3.16)
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format is missing: tools/deps.sh test installs it")
endif()
file(GLOB_RECURSE sources
  ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/kit/*.cpp ${SOURCE_DIR}/kit/*.h
  ${SOURCE_DIR}/console/*.cpp ${SOURCE_DIR}/console/*.h
  ${SOURCE_DIR}/diagrams/*.cpp ${SOURCE_DIR}/diagrams/*.h
  ${SOURCE_DIR}/explanations/*.cpp ${SOURCE_DIR}/explanations/*.h
  ${SOURCE_DIR}/explore/*.cpp ${SOURCE_DIR}/explore/*.h
  ${SOURCE_DIR}/practice/*.cpp ${SOURCE_DIR}/practice/*.h
  ${SOURCE_DIR}/model/*.cpp ${SOURCE_DIR}/model/*.h
  ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/bench/*.cpp ${SOURCE_DIR}/bench/*.h)
set(unformatted "")
foreach(f ${sources})
  execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${f}
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
    string(APPEND unformatted "  ${rel}\n")
  endif()
endforeach()
if(unformatted)
  message(FATAL_ERROR "Not formatted (clang-format -i FILE mends it):\n${unformatted}")
endif()
