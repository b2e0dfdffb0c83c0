# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT

# cpack -G DEB: a Debian package whose library dependencies come from the binary.
set(CPACK_PACKAGE_NAME mahoujin)
set(CPACK_PACKAGE_VENDOR Quenlar)
set(CPACK_PACKAGE_CONTACT "Quenlar <quenlar@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "magic squares of odd order by the Siamese method")
set(CPACK_PACKAGE_DESCRIPTION
    "A one-window program with a Japanese interface: choose an odd order from 3 to 15 and it shows the magic square of that order, built by the Siamese (de la Loubere) method, as a grid of numbered cells.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-vlgothic | fonts-noto-cjk")
include(CPack)
