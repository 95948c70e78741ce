# The Debian package of everything that the project installs. Included by the top
# level, where CPack must be included to see the whole project.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvadel)
set(CPACK_PACKAGE_VENDOR "The Morvadel developers")
# Debian needs a maintainer with an e-mail address; none is invented here, so a package
# built without MORVADEL_MAINTAINER names the developers alone and is for local use
# (lintian calls its Maintainer field malformed). README, "Packaging".
if(MORVADEL_MAINTAINER)
    set(CPACK_PACKAGE_CONTACT "${MORVADEL_MAINTAINER}")
else()
    set(CPACK_PACKAGE_CONTACT "The Morvadel developers")
endif()
# Set here, not left to CPack's default, so that the changelog can read it.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "school biology: Punnett square of a dihybrid cross")
set(CPACK_PACKAGE_DESCRIPTION
    "Morvadel is a teaching program for school biology with a Bulgarian user\n"
    "interface. It shows how the Punnett square of a dihybrid cross AaBb x AaBb\n"
    "gives the ratios of the phenotype classes, in five variants of the\n"
    "interaction of the two genes, and how random draws from the 4x4 grid come\n"
    "near those ratios: a bar chart grows with every draw until the bar of one\n"
    "class reaches the top. A text below the chart explains Mendel's laws and\n"
    "the Punnett square.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
if(MORVADEL_WEB_ADDRESS)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${MORVADEL_WEB_ADDRESS}/")
endif()
# The libraries come from dpkg-shlibdeps; the window font and Qt's Bulgarian
# translations are data read at run time, which it cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
# Files and directories as Debian's tools make them (0644 and 0755, owned by root).
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The Debian changelog names the package's maintainer, which is only known when the
# package is made: `cpack -D CPACK_DEBIAN_PACKAGE_MAINTAINER=...` may still set it.
set(CPACK_MORVADEL_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/changelog.in)
set(CPACK_MORVADEL_RELEASE_DATE ${MORVADEL_RELEASE_DATE})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian-changelog.cmake)
