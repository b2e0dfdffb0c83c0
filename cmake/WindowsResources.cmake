# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT

# mahoujin_windows_resources(OUTPUT): the Windows program's version record and
# icon, app/mahoujin.rc.in configured into OUTPUT with project()'s version.
function(mahoujin_windows_resources output)
    set(MAHOUJIN_ICO ${PROJECT_SOURCE_DIR}/icons/mahoujin.ico)
    configure_file(${PROJECT_SOURCE_DIR}/app/mahoujin.rc.in ${output} @ONLY)
endfunction()
