# A short run of random sessions in every build (tools/test.sh runs a long
# one under the sanitizers), and every saved failing session replayed.
add_test(NAME session_fuzz_smoke
  COMMAND session_fuzz --sessions 300 --seed 7 --out ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(session_fuzz_smoke PROPERTIES TIMEOUT 300)

file(GLOB TAVIMO_REGRESSIONS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/regressions/*.keys)
foreach(script ${TAVIMO_REGRESSIONS})
  get_filename_component(name ${script} NAME_WE)
  # "...-at-HH-MM-SS" in the name is the clock the session ran with.
  set(clock "10:30:15")
  if(name MATCHES "-at-([0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    set(clock "${CMAKE_MATCH_1}:${CMAKE_MATCH_2}:${CMAKE_MATCH_3}")
  endif()
  # A script named "...-ends" must end the program (status 0): a fault that
  # kept the student at a prompt would run out of keys instead (status 3).
  set(accepted "[ $s -eq 0 ] || [ $s -eq 3 ]")
  if(name MATCHES "-ends(-at-|$)")
    set(accepted "[ $s -eq 0 ]")
  endif()
  add_test(NAME regression_${name}
    COMMAND sh -c "\"$0\" --headless --keys-file \"$1\" --clock $2 --hardcopy-dir /nonexistent; s=$?; ${accepted}"
            $<TARGET_FILE:tavimo> ${script} ${clock})
  set_tests_properties(regression_${name} PROPERTIES TIMEOUT 60)
endforeach()
