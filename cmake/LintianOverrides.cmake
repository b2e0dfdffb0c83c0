# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT

# Run by cpack once the files to package are staged (CPACK_PRE_BUILD_SCRIPTS):
# validates the staged tree as lintian does (appstreamcli validate-tree) and,
# where the validator fails it for url-homepage-missing alone (AppStream 1.0,
# Debian 13), adds dist/lintian-overrides for lintian's
# appstream-metadata-validation-failed. Any other finding is left for lintian
# to report.
find_program(appstreamcli appstreamcli)
if(NOT appstreamcli)
    message(FATAL_ERROR "appstreamcli is needed to package: lintian's AppStream check decides the package's "
                        "overrides (scripts/setup.sh test installs it)")
endif()
execute_process(
    COMMAND "${appstreamcli}" validate-tree --format=yaml --no-net "${CPACK_TEMPORARY_DIRECTORY}"
    OUTPUT_VARIABLE report
    ERROR_VARIABLE report
    RESULT_VARIABLE status)
string(REGEX MATCHALL "\n- tag: [^\n]*" tags "\n${report}")
list(REMOVE_DUPLICATES tags)
if(report MATCHES "\nPassed: no" AND tags STREQUAL "\n- tag: url-homepage-missing")
    # Copied, not installed: file(INSTALL) would put it under cpack's DESTDIR.
    set(overrides "${CPACK_TEMPORARY_DIRECTORY}/usr/share/lintian/overrides")
    file(MAKE_DIRECTORY "${overrides}")
    file(COPY_FILE "${CPACK_MAHOUJIN_SOURCE_DIR}/dist/lintian-overrides" "${overrides}/mahoujin" ONLY_IF_DIFFERENT)
endif()
