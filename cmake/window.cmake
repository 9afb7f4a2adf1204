# Printed hardcopies: the CUPS client lp, run in the background.
add_library(tavimo_console_print STATIC console/hosts/print_queue.cpp)
target_link_libraries(tavimo_console_print PUBLIC tavimo_console_core)

# The window backend: SDL2 where it is installed, a stand-in otherwise.
find_package(SDL2 CONFIG QUIET)
if(SDL2_FOUND AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/console/window_sdl.cpp)
  add_library(tavimo_console_window STATIC console/window_sdl.cpp)
  target_link_libraries(tavimo_console_window PUBLIC tavimo_console_core tavimo_console_print SDL2::SDL2)
  # On X11 the window also survives being destroyed by another program.
  find_package(X11 QUIET)
  if(X11_FOUND)
    target_sources(tavimo_console_window PRIVATE console/window_x11.cpp)
    target_compile_definitions(tavimo_console_window PRIVATE TAVIMO_X11)
    target_link_libraries(tavimo_console_window PRIVATE X11::X11)
  endif()
else()
  add_library(tavimo_console_window STATIC console/window_none.cpp)
  target_link_libraries(tavimo_console_window PUBLIC tavimo_console_core)
endif()
