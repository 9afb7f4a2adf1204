# Hardcopies on the desktop: PNG, SVG and PDF files, and printing. The PDF
# is drawn with cairo in a module of its own, tavimo-pdf.so, loaded only
# when a PDF is made: cairo brings X11 with it, which the headless runner
# and the window's start need not load.
# Installed to lib/tavimo beside bin/, where the program finds it from its
# own folder whatever the prefix.
# The loader of the program's modules (the window's, the PDF's).
add_library(tavimo_hosts_module STATIC hosts/common/module.cpp)
target_link_libraries(tavimo_hosts_module PUBLIC ${CMAKE_DL_LIBS})

# PIC: the window module takes it in too.
add_library(tavimo_hosts_hardcopy STATIC hosts/common/hardcopy.cpp)
target_link_libraries(tavimo_hosts_hardcopy PUBLIC tavimo_hosts_common tavimo_hosts_module)
set_target_properties(tavimo_hosts_module tavimo_hosts_hardcopy PROPERTIES POSITION_INDEPENDENT_CODE ON)

find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(CAIRO QUIET IMPORTED_TARGET cairo cairo-pdf fontconfig)
endif()
if(CAIRO_FOUND)
  add_library(tavimo_pdf MODULE hosts/common/pdf_cairo.cpp)
  target_link_libraries(tavimo_pdf PRIVATE PkgConfig::CAIRO)
  # Its own symbols bound as it loads (hosts/common/module.cpp).
  target_link_options(tavimo_pdf PRIVATE -Wl,-z,now)
  # Beside the program in the build folder, where the program looks first.
  set_target_properties(tavimo_pdf PROPERTIES OUTPUT_NAME tavimo-pdf PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} CXX_VISIBILITY_PRESET hidden)
else()
  message(STATUS "cairo not found (libcairo2-dev): hardcopies without PDF")
endif()
