# The browser edition: the program on an HTML canvas, built with Emscripten
# into a static site (page, script, WebAssembly) in <build>/site.
set(TAVIMO_SITE_DIR ${CMAKE_BINARY_DIR}/site)

add_executable(tavimo_web console/window_web.cpp)
target_link_libraries(tavimo_web PRIVATE tavimo_logic)
set_target_properties(tavimo_web PROPERTIES
  OUTPUT_NAME tavimo SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${TAVIMO_SITE_DIR})
# Asyncify turns each wait into a yield to the browser; the page brings its
# own HTML, so only the script and the WebAssembly are emitted. No file
# system: the program reads and writes no files.
target_link_options(tavimo_web PRIVATE
  -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sENVIRONMENT=web -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH=1
  -sINCOMING_MODULE_JS_API=onAbort)

foreach(f index.html page.js page.css)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/${f} ${TAVIMO_SITE_DIR}/${f} COPYONLY)
endforeach()
