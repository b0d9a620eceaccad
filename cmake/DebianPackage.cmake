# The Debian package, made by `cpack -G DEB` in the build directory.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})  # all four parts; CPack's default has three
set(CPACK_PACKAGE_CONTACT "peekstrip developers <peekstrip@peekstrip.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pointer position, date and time in a strip at the screen top")
set(CPACK_PACKAGE_DESCRIPTION "\
peekstrip is a small always-on-top strip at the top centre of the screen, a
third of the screen wide. It shows its version, the pointer's screen
coordinates, the date and the time, and has an Exit button. While the pointer
is elsewhere it slides up until only its last three pixel rows show; touching
that sliver slides it back down.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # Depends from the libraries the executable links
# The AT-SPI bridge, loaded only while assistive technology is in use: the strip runs without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libatk-bridge2.0-0")
# Install with DESTDIR under the real prefix, so the autostart entry finds /etc from /usr.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Files in /etc are the administrator's: dpkg keeps their changes on upgrade.
file(WRITE ${PROJECT_BINARY_DIR}/packaging/conffiles "/etc/xdg/autostart/peekstrip.desktop\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/packaging/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
