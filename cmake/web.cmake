# The browser edition: the program on an HTML canvas, built with Emscripten
# into a static site (page, script, WebAssembly) in <build>/site.
set(TAVIMO_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(TAVIMO_PROGRAM_DIR ${CMAKE_BINARY_DIR}/program)
# Emscripten needs Python, which also splits the code and writes the site.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The same entry as the desktop's: app/main.cpp hands the program to this
# host's platform_main.
add_executable(tavimo_web app/main.cpp hosts/web/window_web.cpp)
target_link_libraries(tavimo_web PRIVATE tavimo_app tavimo_hosts_common)
set_target_properties(tavimo_web PROPERTIES
  OUTPUT_NAME tavimo SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${TAVIMO_PROGRAM_DIR})
# Asyncify turns each wait into a yield to the browser. The page brings its
# own HTML and compiles the WebAssembly itself, once, for all the runs that
# createTavimo() starts. No file system: the program reads and writes no
# files. No exception handling: see hosts/web/window_web.cpp.
# Asyncify takes any call through a pointer for one that may wait, and so
# instruments every caller of the C library's formatting, parsing and
# allocation, which reach their helpers through pointers; they never reach
# the program again, so they stay out (a third of the code).
# The console's calls into the backend that never wait in the browser (a
# frame, a hardcopy handed to the page) stay out as well.
set(TAVIMO_NEVER_WAIT "'operator new*','snprintf','printf_core','out','pad','pop_arg','fmt_fp',\
'scanexp','__shgetc','__cxxabiv1::*','console::Console::flush()','console::Console::hardcopy()'")
target_link_options(tavimo_web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 "-sASYNCIFY_REMOVE=[${TAVIMO_NEVER_WAIT}]"
  -sMODULARIZE -sEXPORT_NAME=createTavimo
  -sENVIRONMENT=web -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH=1
  -sINCOMING_MODULE_JS_API=onAbort,instantiateWasm
  --extern-pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/page.js
  # The names of the functions, for the split below; and a function called
  # from one place kept apart when it is larger than a few instructions, so
  # the stages' code stays theirs rather than the main loop's, which the
  # first screen runs.
  --emit-symbol-map -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=100)
set_property(TARGET tavimo_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/page.js)

# The WebAssembly in two parts: what draws the first screen, compiled before
# the page is first drawn, and the rest, compiled after that
# (cmake/web_split.py). Binaryen's wasm-split comes with Emscripten.
find_program(TAVIMO_WASM_SPLIT wasm-split REQUIRED)
add_custom_command(OUTPUT ${TAVIMO_PROGRAM_DIR}/tavimo-first.wasm ${TAVIMO_PROGRAM_DIR}/tavimo-later.wasm
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web_split.py ${TAVIMO_WASM_SPLIT}
    ${TAVIMO_PROGRAM_DIR}/tavimo.wasm ${TAVIMO_PROGRAM_DIR}/tavimo.js.symbols
    ${TAVIMO_PROGRAM_DIR}/tavimo-first.wasm ${TAVIMO_PROGRAM_DIR}/tavimo-later.wasm
  DEPENDS tavimo_web $<TARGET_FILE:tavimo_web> ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web_split.py
  VERBATIM)

# The page carries the first part of the program's WebAssembly deflated, as
# text (the second part comes the same way in tavimo-later.js), and this
# small module of its own inflates them (hosts/web/web_inflate.h); -O2
# keeps its one long call quick before the browser optimises it.
add_executable(tavimo_inflate hosts/web/web_inflate.cpp)
set_target_properties(tavimo_inflate PROPERTIES
  OUTPUT_NAME inflate SUFFIX .wasm RUNTIME_OUTPUT_DIRECTORY ${TAVIMO_PROGRAM_DIR})
target_compile_options(tavimo_inflate PRIVATE -O2)
target_link_options(tavimo_inflate PRIVATE -O2 -sSTANDALONE_WASM --no-entry -sALLOW_MEMORY_GROWTH
  -sINITIAL_MEMORY=131072 -sTOTAL_STACK=32768)

# The site: the page with its style and the program's script and the code
# of its first screen inside it, so nothing waits for a second file before
# the program starts; the code of the later screens in a script of its own,
# which the page asks for once its first picture is shown; the manifest, the
# icon and the service worker that keeps them all for offline use.
set(TAVIMO_ICONS ${CMAKE_CURRENT_SOURCE_DIR}/share/icons/hicolor)
add_custom_command(OUTPUT ${TAVIMO_SITE_DIR}/index.html ${TAVIMO_SITE_DIR}/sw.js ${TAVIMO_SITE_DIR}/tavimo-later.js
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web_site.py ${CMAKE_CURRENT_SOURCE_DIR}/web
    ${TAVIMO_PROGRAM_DIR} ${TAVIMO_ICONS} ${TAVIMO_SITE_DIR}
  DEPENDS tavimo_web $<TARGET_FILE:tavimo_web> tavimo_inflate $<TARGET_FILE:tavimo_inflate>
    ${TAVIMO_PROGRAM_DIR}/tavimo-first.wasm ${TAVIMO_PROGRAM_DIR}/tavimo-later.wasm
    ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web_site.py
    ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js
    ${CMAKE_CURRENT_SOURCE_DIR}/web/manifest.webmanifest ${TAVIMO_ICONS}/scalable/apps/tavimo.svg
    ${TAVIMO_ICONS}/256x256/apps/tavimo.png
  VERBATIM)
add_custom_target(tavimo_site ALL DEPENDS ${TAVIMO_SITE_DIR}/index.html)
