# Golden sessions: every session of golden/sessions.tsv played again and
# compared with its pinned trace, text grid, picture and exit status.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/golden/sessions.tsv TAVIMO_GOLDEN_LINES REGEX "^[a-z0-9_]+\t")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/golden/sessions.tsv)
foreach(line ${TAVIMO_GOLDEN_LINES})
  string(REGEX MATCH "^[a-z0-9_]+" name "${line}")
  add_test(NAME golden_${name}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/golden/golden.sh check $<TARGET_FILE:tavimo> ${name})
  set_tests_properties(golden_${name} PROPERTIES TIMEOUT 60 LABELS golden)
endforeach()
