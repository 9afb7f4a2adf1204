# The browser edition: the program on an HTML canvas, built with Emscripten
# into a static site (page, script, WebAssembly) in <build>/site.
set(TAVIMO_SITE_DIR ${CMAKE_BINARY_DIR}/site)

# The same entry as the desktop's: app/main.cpp hands the program to this
# host's platform_main.
add_executable(tavimo_web app/main.cpp console/hosts/window_web.cpp)
target_link_libraries(tavimo_web PRIVATE tavimo_app tavimo_console_host_common)
set_target_properties(tavimo_web PROPERTIES
  OUTPUT_NAME tavimo SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${TAVIMO_SITE_DIR})
# Asyncify turns each wait into a yield to the browser. The page brings its
# own HTML and compiles the WebAssembly itself, once, for all the runs that
# createTavimo() starts. No file system: the program reads and writes no
# files. No exception handling: see console/hosts/window_web.cpp.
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

# The page carries its own style, so nothing waits for a style sheet before
# the program starts. Beside page, script and WebAssembly: the manifest, the
# icon and the service worker that keeps them all for offline use.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${TAVIMO_SITE_DIR}/index.html COPYONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/manifest.webmanifest ${TAVIMO_SITE_DIR}/manifest.webmanifest COPYONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/share/icons/hicolor/scalable/apps/tavimo.svg ${TAVIMO_SITE_DIR}/icon.svg COPYONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/share/icons/hicolor/256x256/apps/tavimo.png ${TAVIMO_SITE_DIR}/icon-256.png COPYONLY)
add_custom_command(OUTPUT ${TAVIMO_SITE_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js -DSITE=${TAVIMO_SITE_DIR}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web_site.cmake
  DEPENDS tavimo_web $<TARGET_FILE:tavimo_web> ${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js
    ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web_site.cmake ${TAVIMO_SITE_DIR}/index.html
    ${TAVIMO_SITE_DIR}/manifest.webmanifest ${TAVIMO_SITE_DIR}/icon.svg ${TAVIMO_SITE_DIR}/icon-256.png
  VERBATIM)
add_custom_target(tavimo_site ALL DEPENDS ${TAVIMO_SITE_DIR}/sw.js)
