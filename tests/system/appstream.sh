# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT

# Shared by the AppStream checks. appstream_findings COMMAND ARG... runs
# `appstreamcli COMMAND ARG... --format=yaml --no-net` and prints what the
# validator reports, from its machine-readable report rather than its
# wording: one line "SEVERITY TAG[ HINT]" for each issue, then one line
# "passed yes" or "passed no" for each file it read.
appstream_findings() {
    appstreamcli "$@" --format=yaml --no-net 2>&1 | awk '
        function flush() {
            if (tag != "")
                print severity " " tag (hint == "" ? "" : " " hint)
            tag = severity = hint = ""
        }
        /^- tag: / { flush(); tag = substr($0, 8) }
        /^  severity: / { severity = substr($0, 13) }
        /^  hint: / { hint = substr($0, 9) }
        /^(---|File: |Passed: )/ { flush() }
        /^Passed: / { print "passed " substr($0, 9) }
        END { flush() }'
}

# appstream_unexpected: of the lines appstream_findings printed, those beyond
# what the project's metadata may draw from a validator:
# - url-homepage-missing: AppStream 1.0 warns that the metadata names no home
#   page; the project has no public home yet, so it names none;
# - the info that AppStream 0.16 (Debian 12) does not know the <developer>
#   element, which AppStream 1.0 asks for in place of <developer_name>.
appstream_unexpected() {
    grep -v '^passed ' | grep -vx -e 'warning url-homepage-missing' -e 'info unknown-tag developer'
}
