#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT
"""Every tool a test NEEDS comes from a Debian package that scripts/setup.sh
installs for the tests, or that such a package depends on, or that every
Debian system has (Essential, or of priority required, and apt, the one
package the smallest system adds to the Essential ones, whatever priority
the system records for it: a Debian 12 root made by mmdebstrap records
important): so a tool added to a
test and not to setup.sh, or a package dropped from setup.sh while a test
still needs its tool, fails here, naming the tool, its test and the package.
The packages are those of every NAME_packages="..." list in setup.sh (its
roles are made of them); the tools are the lines "TEST TOOL" that
add_tool_test writes (harness/testing.cmake). A tool that is not installed
cannot be traced to its package: the check is then skipped, naming it (a
failure under MAHOUJIN_REQUIRE_ALL_TESTS=1, as with needs.sh).

usage: check_test_tools.py SETUP_SH TEST_TOOLS
"""
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "harness"))
from checks import check, failed, finish  # noqa: E402


def setup_packages(setup_sh):
    """The packages setup.sh's lists name."""
    with open(setup_sh, encoding="utf-8") as f:
        text = f.read()
    lists = re.findall(r'^\s*[a-z_]+_packages="([^"]*)"', text, re.M)
    return {name for value in lists for name in value.split()}


def installed_packages():
    """Each installed package: (essential or required, its dependencies as
    lists of alternatives), and which packages provide each virtual one."""
    out = subprocess.run(
        ["dpkg-query", "-W", "-f", "${Package}\t${Status}\t${Essential}\t${Priority}\t${Pre-Depends}, ${Depends}\t${Provides}\n"],
        capture_output=True, text=True, check=True).stdout
    packages, providers = {}, {}
    for line in out.splitlines():
        name, status, essential, priority, depends, provides = (line.split("\t") + [""] * 6)[:6]
        if not status.endswith(" installed"):
            continue
        alternatives = []
        for clause in depends.split(","):
            names = [re.split(r"[\s:(]", a.strip())[0] for a in clause.split("|") if a.strip()]
            if names:
                alternatives.append(names)
        packages[name] = (essential == "yes" or priority == "required", alternatives)
        for virtual in provides.split(","):
            virtual = re.split(r"[\s:(]", virtual.strip())[0]
            if virtual:
                providers.setdefault(virtual, set()).add(name)
    return packages, providers


def brought_in(roots, packages, providers):
    """The installed packages that installing roots brings, without
    recommends (setup.sh installs with --no-install-recommends)."""
    seen, todo = set(), [r for r in roots if r in packages]
    while todo:
        name = todo.pop()
        if name in seen:
            continue
        seen.add(name)
        for alternatives in packages[name][1]:
            for a in alternatives:
                for real in ({a} if a in packages else set()) | providers.get(a, set()):
                    todo.append(real)
    return seen


def candidates(tool):
    """The paths under which dpkg may know the tool's file, or None when it
    is not installed."""
    if ":" in tool:
        interpreter, module = tool.split(":", 1)
        found = subprocess.run([interpreter, "-c", "import %s; print(%s.__file__)" % (module, module)],
                               capture_output=True, text=True)
        path = found.stdout.strip() if found.returncode == 0 else ""
        found = [path] if path else []
    elif tool.startswith("/"):
        found = [tool] if os.path.exists(tool) else []
    else:
        # Every one on PATH: one of one's own (in /usr/local, say) may come
        # first, and the package's is what a fresh machine runs.
        found = [shutil.which(tool, path=d) for d in os.environ.get("PATH", "").split(os.pathsep) if d]
        found = [f for f in found if f]
    if not found:
        return None
    paths = []
    for path in found:
        for p in (path, os.path.realpath(path)):
            paths.append(p)
            # Merged /usr: dpkg may list /bin/x for /usr/bin/x, and the other way.
            paths.append(p[len("/usr"):] if p.startswith("/usr/") else "/usr" + p)
    return list(dict.fromkeys(paths))


def owners(paths):
    """Each path dpkg knows: the packages that hold it."""
    found = subprocess.run(["dpkg-query", "-S"] + paths, capture_output=True, text=True)
    result = {}
    for line in found.stdout.splitlines():
        if line.startswith("diversion ") or ": " not in line:
            continue
        names, path = line.split(": ", 1)
        result[path] = {n.strip().split(":")[0] for n in names.split(",")}
    return result


def main():
    if len(sys.argv) != 3:
        print("usage: check_test_tools.py SETUP_SH TEST_TOOLS", file=sys.stderr)
        return 2
    named = setup_packages(sys.argv[1])
    if not check(named, "scripts/setup.sh lists packages (%d)" % len(named)):
        return finish()
    tests = {}
    with open(sys.argv[2], encoding="utf-8") as f:
        for line in f:
            if line.strip():
                test, tool = line.split(None, 1)
                tests.setdefault(tool.strip(), []).append(test)
    if not check(tests, "the tests list the tools they need (%d)" % len(tests)):
        return finish()

    packages, providers = installed_packages()
    installed_by_setup = brought_in(named, packages, providers)
    everywhere = {name for name, (base, _) in packages.items() if base} | ({"apt"} & packages.keys())
    everywhere = brought_in(everywhere, packages, providers)

    paths = {tool: candidates(tool) for tool in tests}
    missing = sorted(tool for tool, p in paths.items() if p is None)
    known = owners([p for p in paths.values() if p for p in p])
    for tool in sorted(tests):
        if paths[tool] is None:
            continue
        holders = set().union(*(known.get(p, set()) for p in paths[tool]))
        who = ", ".join(sorted(set(tests[tool])))
        if holders & installed_by_setup:
            check(True, "%s (%s) comes from %s, which scripts/setup.sh installs"
                  % (tool, who, ", ".join(sorted(holders & installed_by_setup))))
        elif holders & everywhere:
            check(True, "%s (%s) comes from %s, on every Debian system"
                  % (tool, who, ", ".join(sorted(holders & everywhere))))
        elif holders:
            check(False, "%s, which %s needs, comes from %s, which scripts/setup.sh does not install"
                  % (tool, who, ", ".join(sorted(holders))))
        else:
            check(False, "%s, which %s needs, is %s, which no Debian package holds"
                  % (tool, who, " and ".join(p for p in paths[tool] if os.path.exists(p))))
    if missing:
        what = "; ".join("%s (%s)" % (t, ", ".join(sorted(set(tests[t])))) for t in missing)
        if os.environ.get("MAHOUJIN_REQUIRE_ALL_TESTS") == "1":
            check(False, "these tools are installed, to be traced to their packages: " + what)
        elif not failed():
            print("SKIPPED: not installed, so their packages cannot be told: " + what)
            return 77
    return finish()


if __name__ == "__main__":
    sys.exit(main())
