# Installing tavimo like a desktop program (cmake --install, DESTDIR and the
# prefix honoured) and its Debian package (the `deb` target, or
# tools/package.sh).
if(NOT TARGET tavimo OR EMSCRIPTEN)
  return()
endif()

include(GNUInstallDirs)
set(TAVIMO_SHARE ${PROJECT_SOURCE_DIR}/share)

install(TARGETS tavimo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window module, where the program looks for it: bin/../lib/tavimo.
if(TARGET tavimo_window)
  install(TARGETS tavimo_window LIBRARY DESTINATION lib/tavimo)
endif()
# The PDF module (cairo), beside it.
if(TARGET tavimo_pdf)
  install(TARGETS tavimo_pdf LIBRARY DESTINATION lib/tavimo)
endif()
install(FILES ${TAVIMO_SHARE}/applications/tavimo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Drawn by tools/make_icon.py; the folders already follow the hicolor theme.
install(DIRECTORY ${TAVIMO_SHARE}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
configure_file(${TAVIMO_SHARE}/man/tavimo.6.in ${PROJECT_BINARY_DIR}/share/man/tavimo.6 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/share/man/tavimo.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${TAVIMO_SHARE}/doc/copyright ${PROJECT_SOURCE_DIR}/console/FONT-LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package. dpkg-shlibdeps (dpkg-dev) turns the libraries the
# program links into run-time dependencies, so they follow the build.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavimo)
set(CPACK_PACKAGE_VENDOR "tavimo developers")
set(CPACK_PACKAGE_CONTACT "tavimo developers <dev@tavimo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching program for the IS-LM model of macroeconomics")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "tavimo shows how the IS and LM curves are derived point by point on"
  "animated four-quadrant diagrams, how a change of government expenditure"
  "or of the money supply shifts them, and where the new equilibrium and its"
  "multipliers lie. The parameters are drawn at random or typed by the"
  "student, and any screen can be saved or printed as a hardcopy.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded by name when the first PNG is made, so the libraries the program
# links with do not bring it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "zlib1g (>= 1:1.2.3)")
# Hardcopies from the window go to the printer through lp.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client, fonts-dejavu-core")
# Runs after the files are staged: compresses the manual page and adds the
# changelog, as Debian packages have them.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_finish.cmake)
include(CPack)

add_custom_target(deb
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBINARY_DIR=${PROJECT_BINARY_DIR}
    -DCPACK=${CMAKE_CPACK_COMMAND} -P ${PROJECT_SOURCE_DIR}/cmake/deb_build.cmake
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
  DEPENDS tavimo $<$<TARGET_EXISTS:tavimo_window>:tavimo_window> $<$<TARGET_EXISTS:tavimo_pdf>:tavimo_pdf>
  COMMENT "Building the Debian package"
  USES_TERMINAL VERBATIM)
