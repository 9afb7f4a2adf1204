# Hardcopies in PNG, PDF and SVG compared with the screen, through the tools
# a user views them with (poppler, librsvg).
add_executable(figure_compare platform/figure_compare.cpp)
target_include_directories(figure_compare SYSTEM PRIVATE ${TAVIMO_STB_DIR})
add_test(NAME hardcopy_figures
  COMMAND ${CMAKE_COMMAND} -E env TAVIMO=$<TARGET_FILE:tavimo> COMPARE=$<TARGET_FILE:figure_compare>
    WORK=${CMAKE_CURRENT_BINARY_DIR}/platform/hardcopy_figures
    bash ${CMAKE_CURRENT_SOURCE_DIR}/platform/hardcopy_figures.sh)
set_tests_properties(hardcopy_figures PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# Why a hardcopy could not be saved, in one line.
add_test(NAME hardcopy_reasons
  COMMAND ${CMAKE_COMMAND} -E env TAVIMO=$<TARGET_FILE:tavimo>
    WORK=${CMAKE_CURRENT_BINARY_DIR}/platform/hardcopy_reasons
    bash ${CMAKE_CURRENT_SOURCE_DIR}/platform/hardcopy_reasons.sh)
set_tests_properties(hardcopy_reasons PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
