# Printed hardcopies: the CUPS client lp, run in the background.
add_library(tavimo_hosts_print STATIC hosts/common/print_queue.cpp)
target_link_libraries(tavimo_hosts_print PUBLIC tavimo_hosts_common)

# The window backend: SDL2 where it is installed, a stand-in otherwise.
#
# The SDL window is a shared module, tavimo-window.so, that the program opens
# only when a window opens: the headless runner loads neither SDL nor X11.
# tavimo_hosts_window is the piece the program links: the loader, or the
# stand-in.
find_package(SDL2 CONFIG QUIET)
if(SDL2_FOUND AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/hosts/window/window_sdl.cpp)
  add_library(tavimo_window MODULE hosts/window/window_sdl.cpp hosts/window/window_sound.cpp
    hosts/window/frame_changes.cpp hosts/window/frame_scale.cpp)
  set_target_properties(tavimo_window PROPERTIES
    PREFIX "" OUTPUT_NAME tavimo-window
    # Beside the executable in the build folder, where the loader looks.
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  # The console core comes along in the module (hidden), so the module needs
  # nothing of the executable.
  set_target_properties(tavimo_console_core tavimo_hosts_common tavimo_hosts_print PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_link_libraries(tavimo_window PRIVATE tavimo_hosts_print tavimo_hosts_hardcopy SDL2::SDL2)
  target_link_options(tavimo_window PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined -Wl,-z,now)
  tavimo_lean_link(tavimo_window tavimo-window.ld)
  # On X11 the window also survives being destroyed by another program.
  find_package(X11 QUIET)
  if(X11_FOUND)
    target_sources(tavimo_window PRIVATE hosts/window/window_x11.cpp)
    target_compile_definitions(tavimo_window PRIVATE TAVIMO_X11)
    target_link_libraries(tavimo_window PRIVATE X11::X11)
  endif()

  add_library(tavimo_hosts_window STATIC hosts/window/window_module.cpp)
  target_link_libraries(tavimo_hosts_window PUBLIC tavimo_hosts_common tavimo_hosts_module)
  # Building the program builds its window.
  add_dependencies(tavimo_hosts_window tavimo_window)
else()
  add_library(tavimo_hosts_window STATIC hosts/window/window_none.cpp)
  target_link_libraries(tavimo_hosts_window PUBLIC tavimo_hosts_common)
endif()
