# The Debian package, built by scripts/package. Its contents are exactly what `cmake --install`
# lays out under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvara)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kelvara Calculations developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "electrical calculations for busbars, cables, power factor and motor starting")
set(CPACK_PACKAGE_DESCRIPTION
    "Kelvara Calculations is a desktop calculation suite for electrical engineers and
electricians: busbar current rating, dissipation and voltage drop; PVC cable rating
and copper cable voltage drop; power-factor correction; motor starting with
starter selection and a start-current graph; unit conversions.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(KELVARA_PACKAGE_MAINTAINER "Kelvara Calculations developers <developers@kelvara.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KELVARA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds the libraries the program links; the toolkit loads its display and icon
# plugins at run time, which no link reveals: without the platform plugins there are no windows,
# without the SVG plugin no application icon.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")

include(CPack)
