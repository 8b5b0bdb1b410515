# A Debian package of what the install rules install (the program and its
# desktop files; nothing of the tests or benchmarks): target package.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dirdock)
set(CPACK_PACKAGE_VENDOR "The dirdock developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "list directories with long and short file names")
set(CPACK_PACKAGE_DESCRIPTION
    "A small multiple-document desktop program on Qt 6. A slide-out toolbar on
the frame's left edge opens directory windows, each served by a thread of
its own. A directory window lists the plain files of a directory with long
name, short (8.3) name, date, time and size, sorted by any column.
.
The program takes no command line, reads no configuration and writes no
files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DIRDOCK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/dirdock/dirdock")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its display plugins at run time, so the libraries' dependencies
# cannot name the one a Wayland session needs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
