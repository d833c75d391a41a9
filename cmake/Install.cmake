# Installation of the calendar and its Debian package.
#
#   <prefix>/bin/svyatolist                                   the program (src/app/CMakeLists.txt)
#   <prefix>/share/svyatolist/data, <prefix>/share/svyatolist/images   record files and pictures
#   <prefix>/share/applications/svyatolist.desktop            the desktop menu entry
#   <prefix>/share/icons/hicolor/<N>x<N>/apps/svyatolist.png  the menu icon in several sizes
#   <prefix>/share/man/man1/svyatolist.1.gz                   the manual page
#
# Every destination is relative to the prefix, so `cmake --install <build> --prefix <dir>` and
# the package (installed under /usr) get the same tree. Where the program looks for its data is
# src/app/app_paths.cpp: the folder fixed when configuring, SVYATOLIST_SHARE_DIR
# (<CMAKE_INSTALL_PREFIX>/share/svyatolist), is one of the places.

set(SVYATOLIST_INSTALL_SHARE "${CMAKE_INSTALL_DATADIR}/svyatolist")

# The delivered run-time folders, byte for byte (the record files stay Windows-1251 with CR LF).
install(DIRECTORY "${PROJECT_SOURCE_DIR}/data" "${PROJECT_SOURCE_DIR}/images"
        DESTINATION "${SVYATOLIST_INSTALL_SHARE}"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        PATTERN ".*" EXCLUDE)

# The desktop menu entry and its icon in the hicolor theme (every size delivered in dist/icons).
install(FILES "${PROJECT_SOURCE_DIR}/dist/svyatolist.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/dist/icons/hicolor"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        FILES_MATCHING PATTERN "svyatolist.png" PATTERN "svyatolist.svg")

# The manual page, compressed as Debian keeps them (plain when gzip is missing).
set(SVYATOLIST_MAN_SOURCE "${PROJECT_SOURCE_DIR}/dist/svyatolist.1")
find_program(SVYATOLIST_GZIP gzip)
if(SVYATOLIST_GZIP)
  set(SVYATOLIST_MAN_PAGE "${PROJECT_BINARY_DIR}/dist/svyatolist.1.gz")
  add_custom_command(
    OUTPUT "${SVYATOLIST_MAN_PAGE}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/dist"
    COMMAND "${SVYATOLIST_GZIP}" -9 -n -c "${SVYATOLIST_MAN_SOURCE}" > "${SVYATOLIST_MAN_PAGE}"
    DEPENDS "${SVYATOLIST_MAN_SOURCE}"
    COMMENT "Compressing the manual page"
    VERBATIM)
  add_custom_target(svyatolist_man ALL DEPENDS "${SVYATOLIST_MAN_PAGE}")
else()
  set(SVYATOLIST_MAN_PAGE "${SVYATOLIST_MAN_SOURCE}")
endif()
install(FILES "${SVYATOLIST_MAN_PAGE}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

# The Debian package: `cpack -G DEB` (or `cmake --build <build> --target package`) in the build
# folder gives svyatolist_<version>_<arch>.deb.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "svyatolist")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Svyatolist")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calendar of holidays and memorable dates in Russian")
set(CPACK_PACKAGE_DESCRIPTION
    "Святолист (Svyatolist) is a desktop calendar of holidays and dates for Russian-speaking
users. For the day picked on a month grid it shows the date in words and by the old style,
the weekday and the lunar day, the state, memorable and professional holidays, the user's
personal dates, the feasts of the Orthodox church, the name days and a picture of the day.
The same day report is printed in a terminal with `svyatolist --print`.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "svyatolist")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(SVYATOLIST_PACKAGE_MAINTAINER "Svyatolist maintainers <svyatolist@localhost>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SVYATOLIST_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")

# Run-time dependencies: the shared libraries the program is linked with (Qt 6 Core, Gui,
# Widgets, Svg and DBus, libwmf, libemf2svg, the C++ run-time) are found by dpkg-shlibdeps (package
# dpkg-dev); without it they are listed by hand. The fonts the texts are drawn with are named
# either way, as no link line shows them.
find_program(SVYATOLIST_DPKG_SHLIBDEPS dpkg-shlibdeps)
set(SVYATOLIST_EXTRA_DEPENDS "fonts-liberation2")
if(SVYATOLIST_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${SVYATOLIST_EXTRA_DEPENDS}")
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libstdc++6, libgcc-s1, libqt6core6, libqt6gui6, libqt6widgets6, libqt6svg6, libqt6dbus6, \
libwmf-0.2-7, libwmflite-0.2-7, libemf2svg1, ${SVYATOLIST_EXTRA_DEPENDS}")
endif()
if(NOT CMAKE_INSTALL_PREFIX STREQUAL CPACK_PACKAGING_INSTALL_PREFIX)
  message(STATUS "Svyatolist: the package installs under ${CPACK_PACKAGING_INSTALL_PREFIX}, "
                 "the program looks first in ${SVYATOLIST_SHARE_DIR}; configure with "
                 "-DCMAKE_INSTALL_PREFIX=${CPACK_PACKAGING_INSTALL_PREFIX} for packages")
endif()

set(CPACK_SOURCE_GENERATOR "TGZ")
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build[^/]*/" "/\\.cache/" "\\.swp$")

include(CPack)
