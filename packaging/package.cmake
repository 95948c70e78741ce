# The Debian package of everything that the project installs. Included by the top
# level, where CPack must be included to see the whole project.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvadel)
set(CPACK_PACKAGE_VENDOR "The Morvadel developers")
set(CPACK_PACKAGE_CONTACT "The Morvadel developers <developers@${MORVADEL_WEB_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "school biology: how dihybrid cross ratios arise")
set(CPACK_PACKAGE_DESCRIPTION
    "Morvadel is a teaching program for school biology with a Bulgarian user\n"
    "interface. The pupil chooses one of five dihybrid crosses, sees its 4x4\n"
    "offspring grid coloured by phenotype, and watches random draws from the grid\n"
    "fill a bar chart until the shares of the phenotype classes near the expected\n"
    "ratio. A text below the chart explains Mendel's laws and the Punnett square.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${MORVADEL_WEB_ADDRESS}/")
# The libraries come from dpkg-shlibdeps; the window font and Qt's Bulgarian
# translations are data read at run time, which it cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
