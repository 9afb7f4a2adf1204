# The browser edition: the program on an HTML canvas, built with Emscripten
# into a static site (page, script, WebAssembly) in <build>/site.
set(TAVIMO_SITE_DIR ${CMAKE_BINARY_DIR}/site)

add_executable(tavimo_web console/window_web.cpp)
target_link_libraries(tavimo_web PRIVATE tavimo_logic)
set_target_properties(tavimo_web PROPERTIES
  OUTPUT_NAME tavimo SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${TAVIMO_SITE_DIR})
# Asyncify turns each wait into a yield to the browser. The page brings its
# own HTML and compiles the WebAssembly itself, once, for all the runs that
# createTavimo() starts. No file system: the program reads and writes no
# files. No exception handling: see console/window_web.cpp.
# Asyncify takes any call through a pointer for one that may wait, and so
# instruments every caller of the C library's formatting, parsing and
# allocation, which reach their helpers through pointers; they never reach
# the program again, so they stay out (a third of the code).
set(TAVIMO_NEVER_WAIT "'operator new*','snprintf','printf_core','out','pad','pop_arg','fmt_fp','fflush',\
'__stdio_write','__fwritex','scanexp','__shgetc','__cxxabiv1::*'")
target_link_options(tavimo_web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 "-sASYNCIFY_REMOVE=[${TAVIMO_NEVER_WAIT}]"
  -sMODULARIZE -sEXPORT_NAME=createTavimo
  -sENVIRONMENT=web -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH=1
  -sINCOMING_MODULE_JS_API=onAbort,instantiateWasm
  --extern-pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/page.js)
set_property(TARGET tavimo_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/page.js)

# Three files in all (page, script, WebAssembly): the page carries its own
# style, so nothing waits for a style sheet before the program starts.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${TAVIMO_SITE_DIR}/index.html COPYONLY)
