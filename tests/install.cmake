# Installs tavimo into a temporary root (DESTDIR, with a prefix of its own)
# and checks what lands there: exactly the files a desktop program needs,
# the desktop entry, the icons, the manual page and the notices.
#
# Included by tests/CMakeLists.txt it registers the test; run with -P it is
# the test.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  if(NOT TARGET deb)  # no install rules in this build (the browser edition)
    return()
  endif()
  find_program(TAVIMO_DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(TAVIMO_GROFF groff)
  add_test(NAME install_tree
    COMMAND ${CMAKE_COMMAND}
      -DBUILD_DIR=${PROJECT_BINARY_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/install-tree -DVERSION=${PROJECT_VERSION}
      -DVALIDATE=${TAVIMO_DESKTOP_FILE_VALIDATE} -DGROFF=${TAVIMO_GROFF}
      -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(install_tree PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED:" TIMEOUT 120)
  return()
endif()

cmake_minimum_required(VERSION 3.16)
set(failures 0)
macro(fail why)
  message(SEND_ERROR "${why}")
  math(EXPR failures "${failures} + 1")
endmacro()

set(PREFIX opt/tavimo-test)
set(ROOT ${WORK}/root)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${ROOT}
          ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /${PREFIX}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()

# Exactly these files, all under DESTDIR and the prefix: nothing missing,
# nothing stray (a static library, a test binary, a header).
set(SIZES 16 22 24 32 48 64 128 256)
set(expected
  bin/tavimo
  share/applications/tavimo.desktop
  share/doc/tavimo/FONT-LICENSE
  share/doc/tavimo/copyright
  share/icons/hicolor/scalable/apps/tavimo.svg
  share/man/man6/tavimo.6)
foreach(s ${SIZES})
  list(APPEND expected share/icons/hicolor/${s}x${s}/apps/tavimo.png)
endforeach()
if(EXISTS ${BUILD_DIR}/tavimo-window.so)
  list(APPEND expected lib/tavimo/tavimo-window.so)
endif()
# The PDF module, where the build has cairo.
if(EXISTS ${BUILD_DIR}/tavimo-pdf.so)
  list(APPEND expected lib/tavimo/tavimo-pdf.so)
endif()
list(TRANSFORM expected PREPEND ${PREFIX}/)
list(SORT expected)
file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${ROOT} ${ROOT}/*)
list(SORT found)
if(NOT found STREQUAL expected)
  string(REPLACE ";" "\n  " e "${expected}")
  string(REPLACE ";" "\n  " f "${found}")
  fail("installed files differ\nexpected:\n  ${e}\nfound:\n  ${f}")
endif()
set(P ${ROOT}/${PREFIX})

# The installed program runs from its new place.
execute_process(COMMAND ${P}/bin/tavimo --version RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(rc OR NOT out STREQUAL "tavimo ${VERSION}\n")
  fail("bin/tavimo --version gave ${rc}: ${out}")
endif()
execute_process(COMMAND ${P}/bin/tavimo --headless --keys N0 --screen ${WORK}/screen.txt
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
file(READ ${WORK}/screen.txt screen)
if(rc OR NOT screen MATCHES "M E N U")
  fail("bin/tavimo --headless --keys N0 gave ${rc} and no main menu:\n${screen}")
endif()
execute_process(COMMAND ${P}/bin/tavimo --help OUTPUT_VARIABLE usage)
# It finds its PDF module in its new place.
if(EXISTS ${BUILD_DIR}/tavimo-pdf.so)
  execute_process(COMMAND ${P}/bin/tavimo --headless --keys N11p --hardcopy-format pdf
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
  set(head "")
  if(EXISTS ${WORK}/tavimo-0001.pdf)
    file(READ ${WORK}/tavimo-0001.pdf head LIMIT 5 HEX)
  endif()
  if(NOT head STREQUAL "255044462d" OR NOT err STREQUAL "")  # "%PDF-"
    fail("bin/tavimo made no PDF hardcopy with lib/tavimo/tavimo-pdf.so (status ${rc}): ${err}")
  endif()
endif()

# The window is a module loaded only when a window opens: a headless run
# loads no SDL and no X11 (the dynamic loader names every file it opens).
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files
  ${P}/bin/tavimo --headless --keys N0 WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE loaded)
if(rc OR loaded MATCHES "libSDL2|libX11|tavimo-window")
  string(REGEX MATCHALL "file=[^ ]+" files "${loaded}")
  fail("the headless run gave ${rc} and loaded: ${files}")
endif()
if(EXISTS ${P}/lib/tavimo/tavimo-window.so)
  # The installed program finds its module: with no display the window's
  # own complaint comes, not a missing module.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
    --unset=SDL_VIDEODRIVER XDG_RUNTIME_DIR=${WORK}/no-runtime ${P}/bin/tavimo
    RESULT_VARIABLE rc ERROR_VARIABLE out)
  if(NOT rc EQUAL 2 OR out MATCHES "module" OR NOT out MATCHES "^tavimo: [^\n]*display[^\n]*\n$")
    fail("the installed window without a display gave ${rc}: ${out}")
  endif()
  # Without its module the program says so in one line, status 2.
  file(MAKE_DIRECTORY ${WORK}/alone)
  file(COPY ${P}/bin/tavimo DESTINATION ${WORK}/alone)
  execute_process(COMMAND ${WORK}/alone/tavimo RESULT_VARIABLE rc ERROR_VARIABLE out)
  if(NOT rc EQUAL 2 OR NOT out MATCHES "^tavimo: [^\n]*tavimo-window.so is missing[^\n]*\n$")
    fail("a program without its window module gave ${rc}: ${out}")
  endif()
endif()

# The desktop entry.
set(entry ${P}/share/applications/tavimo.desktop)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${entry} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(rc OR NOT out STREQUAL "")
    fail("desktop-file-validate:\n${out}")
  endif()
endif()
file(STRINGS ${entry} lines)
list(GET lines 0 head)
if(NOT head STREQUAL "[Desktop Entry]")
  fail("the desktop entry starts with ${head}")
endif()
foreach(want "Type=Application" "Exec=tavimo --desktop" "Icon=tavimo" "Terminal=false")
  if(NOT want IN_LIST lines)
    fail("the desktop entry lacks ${want}")
  endif()
endforeach()
# Every way in from the desktop (the actions too) says so, so that its
# hardcopies go to the pictures folder.
set(execs ${lines})
list(FILTER execs INCLUDE REGEX "^Exec=")
foreach(exec ${execs})
  if(NOT exec MATCHES "^Exec=tavimo --desktop( |$)")
    fail("a desktop entry's ${exec} lacks --desktop")
  endif()
endforeach()
foreach(key Name Comment)
  set(hit ${lines})
  list(FILTER hit INCLUDE REGEX "^${key}=")
  if(NOT hit MATCHES "^${key}=.+$")
    fail("the desktop entry needs one ${key}")
  endif()
endforeach()
set(categories "")
foreach(line ${lines})
  if(line MATCHES "^Categories=(.*)$")
    string(REPLACE ";" "|" categories "|${CMAKE_MATCH_1}")
  endif()
endforeach()
foreach(c Education Economy)
  if(NOT categories MATCHES "\\|${c}\\|")
    fail("the desktop entry's Categories lack ${c}")
  endif()
endforeach()

# Icons: PNGs with an alpha channel at the size their folder names, and a
# scalable one.
foreach(s ${SIZES})
  set(f ${P}/share/icons/hicolor/${s}x${s}/apps/tavimo.png)
  file(READ ${f} head LIMIT 26 HEX)
  math(EXPR hex_size "${s}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${hex_size}" 2 -1 hex_size)
  string(LENGTH "${hex_size}" n)
  while(n LESS 8)
    string(PREPEND hex_size 0)
    math(EXPR n "${n} + 1")
  endwhile()
  if(NOT head STREQUAL "89504e470d0a1a0a0000000d49484452${hex_size}${hex_size}0806")
    fail("${s}x${s}/apps/tavimo.png is no ${s} x ${s} RGBA PNG: ${head}")
  endif()
endforeach()
file(READ ${P}/share/icons/hicolor/scalable/apps/tavimo.svg svg)
if(NOT svg MATCHES "^<svg xmlns=\"http://www.w3.org/2000/svg\"[^>]* viewBox=\"0 0 256 256\"" OR
   NOT svg MATCHES "</svg>\n$")
  fail("scalable/apps/tavimo.svg is no SVG")
endif()

# The manual page: section 6, this version, every option the program takes.
set(page ${P}/share/man/man6/tavimo.6)
file(READ ${page} man)
if(NOT man MATCHES "\n\\.TH TAVIMO 6 \"[0-9-]+\" \"tavimo ${VERSION}\"")
  fail("tavimo.6 has no .TH line for section 6 and version ${VERSION}")
endif()
foreach(section NAME SYNOPSIS DESCRIPTION EDITIONS KEYS OPTIONS FILES "EXIT STATUS")
  if(NOT man MATCHES "\n\\.SH ${section}\n")
    fail("tavimo.6 lacks the section ${section}")
  endif()
endforeach()
string(REGEX MATCHALL "--[a-z-]+" options "${usage}")
list(REMOVE_DUPLICATES options)
foreach(o ${options})
  string(REPLACE "-" "\\\\-" roff "${o}")
  if(NOT man MATCHES "${roff}")
    fail("tavimo.6 does not describe ${o}")
  endif()
endforeach()
if(NOT man MATCHES "tavimo\\\\-NNNN\\.png")
  fail("tavimo.6 does not name the hardcopy files tavimo-NNNN.png")
endif()
if(GROFF)
  execute_process(COMMAND ${GROFF} -man -ww -z -Tutf8 ${page} RESULT_VARIABLE rc ERROR_VARIABLE out)
  if(rc OR NOT out STREQUAL "")
    fail("groff warns about tavimo.6:\n${out}")
  endif()
endif()

# The notices: the font's travels unchanged, and the copyright file carries
# it in full.
set(doc ${P}/share/doc/tavimo)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${doc}/FONT-LICENSE
  ${SOURCE_DIR}/console/FONT-LICENSE RESULT_VARIABLE rc)
if(rc)
  fail("share/doc/tavimo/FONT-LICENSE differs from console/FONT-LICENSE")
endif()
file(READ ${doc}/copyright copyright)
file(STRINGS ${SOURCE_DIR}/console/FONT-LICENSE notice ENCODING UTF-8)
foreach(line ${notice})
  string(FIND "${copyright}" "\n ${line}\n" at)
  if(at EQUAL -1 AND NOT line MATCHES "^== ")
    fail("the copyright file lacks the font notice's line: ${line}")
  endif()
endforeach()
if(NOT copyright MATCHES "\nFiles: console/font8x16.h\n")
  fail("the copyright file has no stanza for the font")
endif()

if(failures)
  message(FATAL_ERROR "${failures} install check(s) failed")
endif()
if(NOT VALIDATE)
  message("SKIPPED: desktop-file-validate (desktop-file-utils) is not installed")
endif()
