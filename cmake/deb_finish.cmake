# Run by CPack on the staged files of the Debian package: Debian keeps
# manual pages and the changelog compressed (gzip -n: no time stamp, so the
# package is the same for the same sources).
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/share/doc/${CPACK_PACKAGE_NAME}")

file(GLOB pages "${root}/share/man/man*/*.[0-9]")
foreach(page ${pages})
  execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "gzip failed on ${page}")
  endif()
endforeach()

# The changelog's date is the last commit's (SOURCE_DATE_EPOCH, set by
# deb_build.cmake), which string(TIMESTAMP) takes before the clock.
string(TIMESTAMP when "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE "${doc}/changelog"
  "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) stable; urgency=medium\n\n"
  "  * Release ${CPACK_PACKAGE_VERSION}.\n\n"
  " -- ${CPACK_PACKAGE_CONTACT}  ${when}\n")
execute_process(COMMAND gzip -9nf "${doc}/changelog" RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "gzip failed on the changelog")
endif()
