# morvadel.exe's resources: the icon that Explorer, the taskbar and the Start menu show,
# and the version information of its Properties. Included by the top level when building
# for Windows, after app/ has defined the program.
#
# The icon is the one the window paints (content::windowIcon()), rendered by
# packaging/morvadel-icon. A cross build cannot run its own programs, so the host's build
# of that tool renders the PNGs (MORVADEL_ICON_TOOL; scripts/windows builds it), and
# icoutils' icotool packs them.

enable_language(RC)

set(MORVADEL_ICON_TOOL "" CACHE FILEPATH
    "packaging/morvadel-icon built for the host, which renders the icon's PNGs (scripts/windows builds it)")
if(NOT EXISTS "${MORVADEL_ICON_TOOL}")
    message(FATAL_ERROR "MORVADEL_ICON_TOOL must name the host's morvadel-icon: scripts/windows builds it")
endif()
find_program(MORVADEL_ICOTOOL icotool REQUIRED)

# Explorer's sizes from the small icon of a list to the large one of a tile, each a whole
# multiple or fraction of the pixel art's 32 px (Windows scales them for the sizes between);
# 256 is kept as PNG, as Windows expects at that size.
set(icon_sizes 16 32 64 128 256)
set(pngs)
foreach(size IN LISTS icon_sizes)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icon/morvadel-${size}.png)
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icon
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${MORVADEL_ICON_TOOL} ${size} ${png}
        DEPENDS ${MORVADEL_ICON_TOOL}
        COMMENT "Rendering the ${size} px icon"
        VERBATIM)
    if(size EQUAL 256)
        list(APPEND pngs --raw=${png})
    else()
        list(APPEND pngs ${png})
    endif()
endforeach()
set(MORVADEL_ICO ${CMAKE_CURRENT_BINARY_DIR}/morvadel.ico)
list(TRANSFORM pngs REPLACE "^--raw=" "" OUTPUT_VARIABLE png_files)
add_custom_command(
    OUTPUT ${MORVADEL_ICO}
    COMMAND ${MORVADEL_ICOTOOL} --create --output=${MORVADEL_ICO} ${pngs}
    DEPENDS ${png_files}
    COMMENT "Packing morvadel.ico"
    VERBATIM)
add_custom_target(morvadel-ico DEPENDS ${MORVADEL_ICO})

# The version information's texts: the name of the desktop entry, the licence's holder and
# the publisher, each quoted for the resource compiler.
# The entry's own name comes first; its action's follows.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/morvadel.desktop.in names ENCODING UTF-8 REGEX "^Name\\[bg\\]=")
list(GET names 0 name)
string(REGEX REPLACE "^Name\\[bg\\]=" "" MORVADEL_WINDOWS_NAME "${name}")
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE copyright ENCODING UTF-8 REGEX "^Copyright \\(c\\) ")
if(NOT MORVADEL_WINDOWS_NAME OR NOT copyright)
    message(FATAL_ERROR "No Name[bg] in morvadel.desktop.in or no \"Copyright (c)\" line in LICENSE")
endif()
string(REGEX REPLACE "^Copyright \\(c\\) [-0-9, ]*" "" MORVADEL_COPYRIGHT_HOLDER "${copyright}")
function(rc_quoted out text)
    string(REPLACE "\"" "\"\"" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
rc_quoted(MORVADEL_RC_NAME "${MORVADEL_WINDOWS_NAME}")
rc_quoted(MORVADEL_RC_COPYRIGHT "${copyright}")
set(MORVADEL_RC_COMPANY "")
if(MORVADEL_PUBLISHER)
    rc_quoted(company "${MORVADEL_PUBLISHER}")
    set(MORVADEL_RC_COMPANY "            VALUE \"CompanyName\", \"${company}\"\n")
endif()
set(rc ${CMAKE_CURRENT_BINARY_DIR}/morvadel.rc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/morvadel.rc.in ${rc} @ONLY)

target_sources(morvadel PRIVATE ${rc})
# The resource compiler reads the .ico, which another folder's target makes.
set_source_files_properties(${rc} TARGET_DIRECTORY morvadel PROPERTIES OBJECT_DEPENDS ${MORVADEL_ICO})
add_dependencies(morvadel morvadel-ico)
