# The browser edition in headless Chromium, compared with the headless runner.
# Not in the sanitizer build: it tests the web build, not this one.
if(NOT TAVIMO_SANITIZE)
  find_program(TAVIMO_EMCC em++)
  find_program(TAVIMO_CHROMIUM chromium)
  find_program(TAVIMO_NODE node)
  find_program(TAVIMO_NPM npm)
  set(missing "")
  foreach(tool EMCC CHROMIUM NODE NPM)
    if(NOT TAVIMO_${tool})
      string(TOLOWER ${tool} name)
      list(APPEND missing ${name})
    endif()
  endforeach()
  if(missing)
    string(REPLACE ";" ", " missing "${missing}")
    message(STATUS "browser test skipped: ${missing} not installed")
    add_test(NAME browser COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${missing} not installed")
    set_tests_properties(browser PROPERTIES SKIP_REGULAR_EXPRESSION "skipped:")
  else()
    add_test(NAME browser
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/browser/run.sh $<TARGET_FILE:tavimo> ${CMAKE_BINARY_DIR}/browser)
    # tools/run.sh serving the site where there is no display, built in the
    # browser test's folder: one of them builds it, the other finds it built.
    add_test(NAME run_web
      COMMAND ${CMAKE_COMMAND} -E env TAVIMO=$<TARGET_FILE:tavimo> WORK=${CMAKE_CURRENT_BINARY_DIR}/platform/run_web
        WEB_BUILD=${CMAKE_BINARY_DIR}/browser/web bash ${CMAKE_CURRENT_SOURCE_DIR}/platform/run_web.sh)
    set_tests_properties(browser PROPERTIES TIMEOUT 900 RESOURCE_LOCK web_build)
    set_tests_properties(run_web PROPERTIES TIMEOUT 900 RESOURCE_LOCK web_build SKIP_RETURN_CODE 77)
  endif()
endif()
