# CPack runs this after staging the files of the .deb: writes the Debian changelog, with
# the maintainer CPack has at this point, compressed as Debian's tools compress it.
find_program(gzip gzip REQUIRED)
execute_process(COMMAND date -u -R -d "${CPACK_MORVADEL_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE MORVADEL_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(doc ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/${CPACK_PACKAGE_NAME})
file(MAKE_DIRECTORY ${doc})
configure_file(${CPACK_MORVADEL_CHANGELOG} ${doc}/changelog @ONLY)
# -n leaves out the file's name and time, so that the same release gives the same bytes.
execute_process(COMMAND ${gzip} -9nf ${doc}/changelog COMMAND_ERROR_IS_FATAL ANY)
