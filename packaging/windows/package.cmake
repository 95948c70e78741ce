# The Windows zip: the program, the DLLs it loads, Qt's Bulgarian texts and the licences.
# Included by the top level instead of the Debian package when building for Windows.

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME morvadel)
set(CPACK_PACKAGE_VENDOR "The Morvadel developers")
set(CPACK_PACKAGE_FILE_NAME morvadel-${PROJECT_VERSION}-win64)
# One folder in the zip, so that unpacking it scatters nothing.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)

install(TARGETS morvadel RUNTIME DESTINATION .)
# Qt's Bulgarian texts, from the Qt the program is built with (scripts/windows puts them
# there: its own build makes none).
install(FILES ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_bg.qm DESTINATION translations)
# Qt finds its plugins beside the program; its translations where this says.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/qt.conf "[Paths]\nPrefix = .\nTranslations = translations\n")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/qt.conf DESTINATION .)

# The platform plugin in platforms/, and the DLLs that it and the program import, and those
# they import in turn, read from their import tables and found in Qt's and the compiler's
# folders; what is not found there is Windows's own. All stripped.
install(CODE "
    set(morvadel_program \"$<TARGET_FILE:morvadel>\")
    set(morvadel_platform_plugin \"$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>\")
    set(morvadel_runtime_folders \"${MORVADEL_WINDOWS_DLL_FOLDERS}\")
    set(morvadel_objdump \"${CMAKE_OBJDUMP}\")
    set(morvadel_strip \"${CMAKE_STRIP}\")
    set(morvadel_lookup \"${CMAKE_CURRENT_BINARY_DIR}/dll-lookup\")
    include(\"${CMAKE_CURRENT_LIST_DIR}/runtime-dlls.cmake\")
")

# Licences: the program's; Qt's, with where its source is and how it was built; the
# notices of the code built into Qt's DLLs; the GCC runtime and its exception; winpthreads.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(DIRECTORY ${QT6_INSTALL_PREFIX}/licences/ DESTINATION licences/Qt)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licences/gcc-runtime RENAME copyright.txt)
install(FILES /usr/share/common-licenses/GPL-3 DESTINATION licences/gcc-runtime RENAME GPL-3.txt)
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licences/mingw-w64-winpthreads RENAME copyright.txt)

# The Windows Installer package of the zip's files (make-msi), for a school's IT:
# `cmake --build . --target msi` after CPack has packed the zip (scripts/windows does both).
set(MORVADEL_MSI_PUBLISHER "${MORVADEL_PUBLISHER}")
if(NOT MORVADEL_MSI_PUBLISHER)
    set(MORVADEL_MSI_PUBLISHER "${MORVADEL_COPYRIGHT_HOLDER}")
endif()
set(MORVADEL_ZIP ${CMAKE_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}.zip)
set(MORVADEL_MSI ${CMAKE_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}.msi)
set(MORVADEL_MAKE_MSI ${CMAKE_CURRENT_LIST_DIR}/make-msi ${MORVADEL_ZIP} ${MORVADEL_ICO})
set(MORVADEL_MSI_OPTIONS "--publisher=${MORVADEL_MSI_PUBLISHER}" "--web-address=${MORVADEL_WEB_ADDRESS}")
add_custom_target(msi
    COMMAND ${MORVADEL_MAKE_MSI} ${MORVADEL_MSI} --version=${PROJECT_VERSION} ${MORVADEL_MSI_OPTIONS}
    DEPENDS morvadel-ico
    COMMENT "Building ${CPACK_PACKAGE_FILE_NAME}.msi from the zip"
    VERBATIM)

# The MSI installed, run, upgraded and uninstalled under Wine (tests/windows/run-msi-test),
# among the Windows build's tests; here, where the package's options are known.
if(MORVADEL_TESTS)
    add_test(NAME windows_msi
             COMMAND ${PROJECT_SOURCE_DIR}/tests/run-isolated --xvfb ${PROJECT_SOURCE_DIR}/tests/windows/run-msi-test
                     ${MORVADEL_MSI} ${MORVADEL_ZIP} ${MORVADEL_ICO} ${CMAKE_CURRENT_LIST_DIR}/wine-run
                     ${CMAKE_CURRENT_LIST_DIR}/make-msi ${PROJECT_VERSION} ${MORVADEL_MSI_OPTIONS})
    set_tests_properties(windows_msi PROPERTIES LABELS xvfb TIMEOUT 600)
endif()
