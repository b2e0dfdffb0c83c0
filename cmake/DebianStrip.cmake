# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT

# Run by cpack once the files to package are staged (CPACK_PRE_BUILD_SCRIPTS):
# removes the .comment and .note sections from the packaged programs, as
# Debian's dh_strip does.
file(GLOB programs "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/*")
foreach(program IN LISTS programs)
    execute_process(
        COMMAND "${CPACK_MAHOUJIN_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot strip ${program}")
    endif()
endforeach()
