# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package (scripts/package.sh): what cmake --install puts into /usr, with the
# dependencies dpkg-shlibdeps finds for the Qt and QScintilla libraries the programs link, and
# the Qt SQLite driver, which the Firefox bookmark reader loads as a plugin at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaly)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tessaly developers")
set(CPACK_PACKAGE_CONTACT "The Tessaly developers <maintainers@tessaly.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "designer of link-button menus in plain CSS and HTML")
set(CPACK_PACKAGE_DESCRIPTION
    "Tessaly designs a menu of link buttons for a web page, made of plain CSS
and HTML: the captions and links of the buttons, their look in the link,
hover and visited states, and the layout of the menu. It writes the
stylesheet and a demonstration page and previews them as you edit.
tessaly-cli does the same generation without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tessaly.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/dropldconfigcalls.cmake)
include(CPack)
