# The Windows zip: the program, the DLLs it loads, Qt's Bulgarian texts and the licences.
# Included by the top level instead of the Debian package when building for Windows.

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME morvadel)
set(CPACK_PACKAGE_VENDOR "The Morvadel developers")
set(CPACK_PACKAGE_FILE_NAME morvadel-${PROJECT_VERSION}-win64)
# One folder in the zip, so that unpacking it scatters nothing.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)

# Qt's translations are data, the same for every platform: those of the same Qt version.
set(MORVADEL_QT_TRANSLATIONS /usr/share/qt6/translations CACHE PATH
    "Folder with Qt's qtbase_bg.qm, of the Qt version that the program is built with")

install(TARGETS morvadel RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/platforms/$<TARGET_FILE_NAME:Qt6::QWindowsIntegrationPlugin>\"
    COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${MORVADEL_QT_TRANSLATIONS}/qtbase_bg.qm DESTINATION translations)
# Qt finds its plugins beside the program; its translations where this says.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/qt.conf "[Paths]\nPrefix = .\nTranslations = translations\n")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/qt.conf DESTINATION .)

# The DLLs that the program and the platform plugin import, and those they import in turn,
# read from their import tables and found in Qt's and the compiler's folders. What is not
# found there is Windows's own.
install(CODE "
    set(morvadel_binaries \"$<TARGET_FILE:morvadel>\" \"$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>\")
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
