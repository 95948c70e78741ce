# Install step of the Windows zip (package.cmake): copies the platform plugin into
# platforms/ and the DLLs that it and the program import, directly or through each other,
# from the given folders, all stripped.
#   morvadel_program, morvadel_platform_plugin, morvadel_runtime_folders, morvadel_objdump,
#   morvadel_strip, morvadel_lookup (a scratch folder)

# Copies `file` into `folder` of the installation and strips it there.
function(install_stripped file folder)
    file(INSTALL "${file}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${folder}")
    get_filename_component(name "${file}" NAME)
    execute_process(COMMAND ${morvadel_strip} --strip-unneeded "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${folder}/${name}"
                    COMMAND_ERROR_IS_FATAL ANY)
endfunction()

install_stripped("${morvadel_platform_plugin}" platforms)

set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${morvadel_objdump}")
# CMake looks for an imported DLL under its name in lower case, as Windows would find it
# in any case; on Linux's file systems Qt6Core.dll is no qt6core.dll. The lookup folder
# has each DLL of the folders under its lower-case name.
file(REMOVE_RECURSE "${morvadel_lookup}")
file(MAKE_DIRECTORY "${morvadel_lookup}")
foreach(folder IN LISTS morvadel_runtime_folders)
    file(GLOB dlls "${folder}/*.dll")
    foreach(dll IN LISTS dlls)
        get_filename_component(name "${dll}" NAME)
        string(TOLOWER "${name}" name)
        if(NOT DEFINED "original_${name}")
            file(CREATE_LINK "${dll}" "${morvadel_lookup}/${name}" SYMBOLIC)
            set("original_${name}" "${dll}")
        endif()
    endforeach()
endforeach()

file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES "${morvadel_program}"
    MODULES "${morvadel_platform_plugin}"
    DIRECTORIES "${morvadel_lookup}"
    RESOLVED_DEPENDENCIES_VAR found
    UNRESOLVED_DEPENDENCIES_VAR windows_own)
if(NOT found)
    message(FATAL_ERROR "No DLL of Qt or of the compiler found for ${morvadel_program}")
endif()
list(SORT windows_own)
list(JOIN windows_own ", " windows_own)
message(STATUS "Left to Windows: ${windows_own}")
foreach(link IN LISTS found)
    get_filename_component(name "${link}" NAME)
    install_stripped("${original_${name}}" .)
endforeach()
