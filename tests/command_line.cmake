# The console's command line and its exit statuses, run on the program itself.
add_test(NAME command_line
  COMMAND ${CMAKE_COMMAND} -E env TAVIMO=$<TARGET_FILE:tavimo>
    WORK=${CMAKE_CURRENT_BINARY_DIR}/platform/command_line
    bash ${CMAKE_CURRENT_SOURCE_DIR}/platform/command_line.sh)
set_tests_properties(command_line PROPERTIES TIMEOUT 60)

# A run killed midway leaves a prefix of its own trace, whatever was there.
add_test(NAME trace_killed
  COMMAND ${CMAKE_COMMAND} -E env TAVIMO=$<TARGET_FILE:tavimo>
    WORK=${CMAKE_CURRENT_BINARY_DIR}/platform/trace_killed
    bash ${CMAKE_CURRENT_SOURCE_DIR}/platform/trace_killed.sh)
set_tests_properties(trace_killed PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
