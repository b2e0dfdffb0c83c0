#!/bin/sh
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
# Succeeds when weston can start headless: libweston loads its backends from
# the folder named after it, beside it (libweston-10/ on Debian 12,
# libweston-14/ on Debian 13), so that is where headless-backend.so must be.
set -u
for file in $(ldd "$(command -v weston)"); do
    case $file in
    /*/libweston-[0-9]*.so*) [ -f "${file%%.so*}/headless-backend.so" ] && exit 0 ;;
    esac
done
exit 1
