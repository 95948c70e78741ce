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
