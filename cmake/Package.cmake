# The .deb: `cpack -G DEB` in a build folder (scripts/package does it all). The runtime
# libraries come in by package name, as dpkg-shlibdeps finds them from the program's links.
set(CPACK_PACKAGE_NAME supplyrun)
set(CPACK_PACKAGE_VENDOR "The Supply Run developers")
set(CPACK_PACKAGE_CONTACT "The Supply Run developers <supplyrun@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Drive an army cargo truck and deliver its load")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not found by the program's links: the OpenGL drivers, the font the widgets draw with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libgl1-mesa-dri, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
