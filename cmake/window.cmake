# The window backend: SDL2 where it is installed, a stand-in otherwise.
find_package(SDL2 CONFIG QUIET)
if(SDL2_FOUND AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/console/window_sdl.cpp)
  add_library(tavimo_console_window STATIC console/window_sdl.cpp)
  target_link_libraries(tavimo_console_window PUBLIC tavimo_console_core SDL2::SDL2)
else()
  add_library(tavimo_console_window STATIC console/window_none.cpp)
  target_link_libraries(tavimo_console_window PUBLIC tavimo_console_core)
endif()
