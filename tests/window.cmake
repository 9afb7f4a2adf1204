# The window for real: under a private X server with keys typed by xdotool,
# its beep through SDL's disk audio driver, its hardcopy through a private
# CUPS server. Each test skips itself when a part cannot start here.
find_package(X11 QUIET)
set(TAVIMO_CLOSE_HELPER "")
if(X11_FOUND)
  add_executable(x_close_request platform/x_close_request.cpp)
  target_link_libraries(x_close_request PRIVATE X11::X11)
  set(TAVIMO_CLOSE_HELPER $<TARGET_FILE:x_close_request>)
endif()

# A sound server that accepts and never answers.
add_executable(silent_socket platform/silent_socket.cpp)
# A grab of the window checked against the canvas at any size.
add_executable(picture_check platform/picture_check.cpp)

foreach(name window_no_display window_screens window_explore window_practice window_fullscreen window_close window_beep window_print
        window_signals window_sound_hang window_fill window_print_deadline window_laptop)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -E env TAVIMO=$<TARGET_FILE:tavimo>
      WORK=${CMAKE_CURRENT_BINARY_DIR}/platform/${name} X_CLOSE=${TAVIMO_CLOSE_HELPER}
      SILENT_SOCKET=$<TARGET_FILE:silent_socket> PICTURE_CHECK=$<TARGET_FILE:picture_check>
      bash ${CMAKE_CURRENT_SOURCE_DIR}/platform/${name}.sh)
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 LABELS platform)
endforeach()
