# Builds the Debian package with every date in it taken from the last commit
# (or from SOURCE_DATE_EPOCH when it is set), not from the clock, so the same
# sources give the same package.
#   cmake -DSOURCE_DIR=<tree> -DBINARY_DIR=<build> -DCPACK=<cpack> -P deb_build.cmake
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C ${SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
  if(rc OR NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "no commit to date the package from: set SOURCE_DATE_EPOCH")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
execute_process(COMMAND ${CPACK} -G DEB --config ${BINARY_DIR}/CPackConfig.cmake
  WORKING_DIRECTORY ${BINARY_DIR} RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "cpack failed")
endif()
