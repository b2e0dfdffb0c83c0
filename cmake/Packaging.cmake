# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT

# cpack -G DEB: a Debian package whose library dependencies come from the
# binary. scripts/package.sh makes the released package: it builds with
# Debian's hardening flags and no run path, then calls cpack.
set(CPACK_PACKAGE_NAME mahoujin)
set(CPACK_PACKAGE_VENDOR Quenlar)
set(CPACK_PACKAGE_CONTACT "Quenlar <quenlar@users.noreply.github.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-vlgothic | fonts-noto-cjk")
# Without it the program runs on Wayland desktops only through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
# Japanese speech for screen readers (Debian 13 and later; on Debian 12 apt
# finds no such package and goes on).
set(CPACK_DEBIAN_PACKAGE_SUGGESTS speech-dispatcher-openjtalk)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "magic squares of odd order by the Siamese method")
# The extended description: lines of at most 80 columns, an empty line between
# paragraphs (CPack indents each line by one space and marks empty ones " .").
set(CPACK_PACKAGE_DESCRIPTION [[
A one-window program with a Japanese interface that builds magic squares.
Choose an odd order from 3 to 15 in the list and press the Create button: the
window shows the magic square of that order, made by the Siamese method of
de la Loubère, as a grid of numbered cells. Every row, column and diagonal
adds up to the same sum.

It can be used with the mouse, with the keyboard alone and with a screen
reader. It reads and writes no files, keeps no settings and uses no network.]])

# What dh_strip does besides stripping: no compiler version notes. Then, where
# AppStream's validator fails the metadata for its missing home page alone,
# lintian's override for that (LintianOverrides.cmake).
set(CPACK_MAHOUJIN_STRIP "${CMAKE_STRIP}")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianStrip.cmake ${CMAKE_CURRENT_LIST_DIR}/LintianOverrides.cmake)
set(CPACK_MAHOUJIN_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
include(CPack)
