# SPDX-FileCopyrightText: 2026 The mahoujin authors
# SPDX-License-Identifier: MIT

# What the tests (tests/) and the benchmarks' smoke run (bench/) share: the
# clean environment every test starts from, add_tool_test, which skips a test
# whose tools are missing (needs.sh), and add_qt_test, one Qt Test suite and
# its runs. with_x11 runs a command on a private X server (with_x11.sh).
set(MAHOUJIN_HARNESS_DIR ${CMAKE_CURRENT_LIST_DIR})

# --- Two kinds of tests -------------------------------------------------------

# A test checks what the program does (the CTest label "product", every test
# unless it says otherwise), or it builds, packages or cross-builds the
# project and checks what that makes (RELEASE: the label "release"). The
# release checks are registered only when asked for: the presets ask, a
# configure by hand (a distribution's, dh_auto_test's) does not, so that it
# runs the program's own tests and never builds a package inside a package.
# DISTRIBUTION marks a release check whose verdict rests on what the Debian
# release supplies (lintian, debhelper, appstream, tar, mingw-w64, Wine): CI
# runs it on every Debian release it covers, the others once.
option(MAHOUJIN_RELEASE_TESTS "Register the release checks (builds, packages, the Windows program)" OFF)

# --- What the developer's session must not change --------------------------

# Each test starts from these, whatever the caller's environment holds: the
# variables below are cleared unless the test sets them itself, and the fixed
# ones are set. Applied once the directory is read, to every test in it.
set(MAHOUJIN_TEST_CLEARED_ENV
    # platform, theme, style and input method
    QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_QPA_GENERIC_PLUGINS QT_STYLE_OVERRIDE
    QT_IM_MODULE QT_IM_MODULES XMODIFIERS
    XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP XDG_SESSION_TYPE DESKTOP_SESSION
    KDE_FULL_SESSION KDE_SESSION_VERSION GNOME_DESKTOP_SESSION_ID
    # scale and resolution
    QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_ENABLE_HIGHDPI_SCALING
    QT_AUTO_SCREEN_SCALE_FACTOR QT_SCALE_FACTOR_ROUNDING_POLICY QT_USE_PHYSICAL_DPI
    QT_DEVICE_PIXEL_RATIO
    # fonts
    FONTCONFIG_FILE FONTCONFIG_PATH
    # displays and buses: tests that need one start their own
    DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
    QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON
    # what the toolkit prints, and when it aborts
    QT_MESSAGE_PATTERN QT_LOGGING_RULES QT_LOGGING_CONF QT_DEBUG_PLUGINS
    QT_FATAL_WARNINGS QT_FATAL_CRITICALS
    # language
    LANGUAGE)
# Python writes no bytecode cache beside the harness: the tests leave the
# source tree as they found it (an unpacked tree with no list of its files
# would release the cache with it).
set(MAHOUJIN_TEST_FIXED_ENV LC_ALL=C.UTF-8 LANG=C.UTF-8 QT_FORCE_STDERR_LOGGING=1 PYTHONDONTWRITEBYTECODE=1)

# Applied once per directory, at its end (add_tool_test schedules it); a test
# with no label is a product test.
function(mahoujin_isolate_tests)
    get_property(done DIRECTORY PROPERTY MAHOUJIN_ISOLATED)
    if(done)
        return()
    endif()
    set_property(DIRECTORY PROPERTY MAHOUJIN_ISOLATED TRUE)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        get_test_property(${test} LABELS labels)
        if(NOT labels)
            set_tests_properties(${test} PROPERTIES LABELS product)
        endif()
        get_test_property(${test} ENVIRONMENT own)
        if(NOT own)
            set(own "")
        endif()
        set(changes "")
        foreach(variable IN LISTS MAHOUJIN_TEST_CLEARED_ENV)
            if(NOT own MATCHES "(^|;)${variable}=")
                list(APPEND changes "${variable}=unset:")
            endif()
        endforeach()
        foreach(setting IN LISTS MAHOUJIN_TEST_FIXED_ENV)
            string(REGEX MATCH "^[^=]+" variable "${setting}")
            string(LENGTH "${variable}=" prefix)
            string(SUBSTRING "${setting}" ${prefix} -1 value)
            if(NOT own MATCHES "(^|;)${variable}=")
                list(APPEND changes "${variable}=set:${value}")
            endif()
        endforeach()
        get_test_property(${test} ENVIRONMENT_MODIFICATION earlier)
        if(earlier)
            list(APPEND changes ${earlier})
        endif()
        set_tests_properties(${test} PROPERTIES ENVIRONMENT_MODIFICATION "${changes}")
    endforeach()
endfunction()

# --- Running a test ---------------------------------------------------------

set(MAHOUJIN_X11_TOOLS Xvfb openbox xprop) # what with_x11.sh runs
set(with_x11 sh ${CMAKE_CURRENT_LIST_DIR}/with_x11.sh)
# What desktop.sh's with_accessibility_bus runs, and what orca.sh runs on it
# with with_x11.sh; MAHOUJIN_ESPEAK_TOOLS is the voice Orca's tests speak with
# unless they choose another.
set(MAHOUJIN_ACCESSIBILITY_BUS_TOOLS dbus-run-session /usr/libexec/at-spi-bus-launcher)
set(MAHOUJIN_ORCA_TOOLS ${MAHOUJIN_X11_TOOLS} ${MAHOUJIN_ACCESSIBILITY_BUS_TOOLS} xdotool script pgrep orca speech-dispatcher)
set(MAHOUJIN_ESPEAK_TOOLS espeak-ng /usr/lib/speech-dispatcher-modules/sd_espeak-ng)

# add_tool_test(NAME [RELEASE] [DISTRIBUTION] [NEEDS tool...] [TIMEOUT seconds]
#               [PROPERTIES property value...] COMMAND command...)
# A test that runs only when every tool it NEEDS is installed; otherwise CTest
# reports it skipped and says which tool is missing. needs.sh is the one place
# that looks, when the test runs: what is missing never stops the configure
# step. NEEDS takes what needs.sh takes (tools, INTERPRETER:MODULE,
# --works WHAT SHELL_COMMAND, --missing WHAT); the tools are listed for
# test_tools, which finds each in a package scripts/setup.sh installs.
# RELEASE and DISTRIBUTION say which kind of test it is (above); PROPERTIES
# are CTest's, set on the test when it is registered (values without ";").
function(add_tool_test name)
    cmake_parse_arguments(ARG "RELEASE;DISTRIBUTION" "TIMEOUT" "NEEDS;COMMAND;PROPERTIES" ${ARGN})
    if(ARG_DISTRIBUTION)
        set(ARG_RELEASE TRUE)
    endif()
    if(ARG_RELEASE AND NOT MAHOUJIN_RELEASE_TESTS)
        return()
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    if(ARG_NEEDS)
        add_test(NAME ${name} COMMAND sh ${MAHOUJIN_HARNESS_DIR}/needs.sh ${ARG_NEEDS} -- ${ARG_COMMAND})
        set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
        mahoujin_list_tools(${name} ${ARG_NEEDS})
    else()
        add_test(NAME ${name} COMMAND ${ARG_COMMAND})
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
    if(ARG_DISTRIBUTION)
        set_tests_properties(${name} PROPERTIES LABELS "release;distribution")
    elseif(ARG_RELEASE)
        set_tests_properties(${name} PROPERTIES LABELS release)
    endif()
    if(ARG_PROPERTIES)
        set_tests_properties(${name} PROPERTIES ${ARG_PROPERTIES})
    endif()
    get_property(scheduled DIRECTORY PROPERTY MAHOUJIN_ISOLATION_SCHEDULED)
    if(NOT scheduled)
        set_property(DIRECTORY PROPERTY MAHOUJIN_ISOLATION_SCHEDULED TRUE)
        cmake_language(DEFER CALL mahoujin_isolate_tests)
    endif()
endfunction()

# The tools a test NEEDS, as "TEST TOOL" lines in tests/test-tools.txt of the
# build tree, written once the whole project is read (for test_tools).
function(mahoujin_list_tools name)
    set(skip 0)
    foreach(argument IN LISTS ARGN)
        if(skip GREATER 0)
            math(EXPR skip "${skip} - 1")
        elseif(argument STREQUAL "--missing")
            set(skip 1)
        elseif(argument STREQUAL "--works")
            set(skip 2)
        else()
            set_property(GLOBAL APPEND PROPERTY MAHOUJIN_TEST_TOOLS "${name} ${argument}")
        endif()
    endforeach()
    mahoujin_at_end(mahoujin_write_tools)
endfunction()

# mahoujin_at_end(FUNCTION): FUNCTION is called once, when the whole project
# has been read, however often this asks for it.
function(mahoujin_at_end function)
    get_property(scheduled GLOBAL PROPERTY MAHOUJIN_AT_END_${function})
    if(NOT scheduled)
        set_property(GLOBAL PROPERTY MAHOUJIN_AT_END_${function} TRUE)
        cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL ${function})
    endif()
endfunction()

function(mahoujin_write_tools)
    get_property(tools GLOBAL PROPERTY MAHOUJIN_TEST_TOOLS)
    list(JOIN tools "\n" text)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/tests/test-tools.txt CONTENT "${text}\n" @ONLY)
endfunction()

# --- What a run of release checks alone builds -------------------------------

# mahoujin_product_only(TARGET...): programs that only product tests run (the
# Qt Test suites, and the helpers that only such tests start). The target
# release_programs builds every other target of the build (the program, its
# documents, the benchmarks, the reader of the Qt window's layout that the
# other front ends are held to): all that the release checks run.
# scripts/test.sh builds only it when no product test is to run.
function(mahoujin_product_only)
    set_property(GLOBAL APPEND PROPERTY MAHOUJIN_PRODUCT_ONLY ${ARGN})
    mahoujin_at_end(mahoujin_release_programs)
endfunction()

# Once the whole project is read: every target that the default build
# builds, less the product tests' own.
function(mahoujin_release_programs)
    get_property(product_only GLOBAL PROPERTY MAHOUJIN_PRODUCT_ONLY)
    set(programs "")
    set(directories ${PROJECT_SOURCE_DIR})
    while(directories)
        list(POP_FRONT directories directory)
        get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
        list(APPEND directories ${subdirectories})
        get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
            if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT excluded AND NOT target IN_LIST product_only)
                list(APPEND programs ${target})
            endif()
        endforeach()
    endwhile()
    add_custom_target(release_programs)
    add_dependencies(release_programs ${programs})
endfunction()

# --- Qt Test suites ---------------------------------------------------------

# add_qt_test(NAME SOURCES file... [LIBS library...] [ENV VAR=value...]
#             [TIMEOUT seconds] [X11] [PER_VALUE VAR value...] [PER_STYLE style...])
# One Qt Test executable and its CTest test. X11 runs it on a private X server
# (with_x11.sh). PER_VALUE makes one test per value, NAME_value, with VAR set
# to it. PER_STYLE repeats those runs per widget style, NAME_style_value with
# QT_STYLE_OVERRIDE set ("default" keeps the toolkit's choice and the plain
# name); a run whose style is not installed is skipped. Qt Test's watchdog for one test function (QTEST_FUNCTION_TIMEOUT) is
# set to 90 % of CTest's timeout (600 s unless given), so the watchdog's
# message, which names the function, comes before CTest's kill.
function(add_qt_test name)
    cmake_parse_arguments(ARG "X11" "TIMEOUT" "SOURCES;LIBS;ENV;PER_VALUE;PER_STYLE" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 600)
    endif()
    math(EXPR watchdog_ms "${ARG_TIMEOUT} * 900")

    set(needs "")
    if(TARGET Qt6::Test)
        add_executable(${name} ${ARG_SOURCES})
        target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS} sanitizer_defaults project_warnings)
        mahoujin_product_only(${name})
        set(command $<TARGET_FILE:${name}>)
    else()
        set(needs --missing "Qt 6 Test (qt6-base-dev), not found when the project was configured")
        set(command true)
    endif()
    if(ARG_X11)
        list(APPEND needs ${MAHOUJIN_X11_TOOLS})
        list(PREPEND command ${with_x11})
    endif()

    set(runs ${name})
    set(run_env_${name} "")
    if(ARG_PER_VALUE)
        list(POP_FRONT ARG_PER_VALUE variable)
        set(runs "")
        foreach(value IN LISTS ARG_PER_VALUE)
            list(APPEND runs ${name}_${value})
            set(run_env_${name}_${value} "${variable}=${value}")
        endforeach()
    endif()
    if(ARG_PER_STYLE)
        set(styled "")
        foreach(style IN LISTS ARG_PER_STYLE)
            foreach(run IN LISTS runs)
                if(style STREQUAL "default")
                    list(APPEND styled ${run})
                    continue()
                endif()
                string(REPLACE "${name}" "${name}_${style}" styled_run "${run}")
                list(APPEND styled ${styled_run})
                set(run_env_${styled_run} ${run_env_${run}} QT_STYLE_OVERRIDE=${style})
                set(run_style_${styled_run} TRUE)
            endforeach()
        endforeach()
        set(runs ${styled})
    endif()
    foreach(run IN LISTS runs)
        add_tool_test(${run} NEEDS ${needs} TIMEOUT ${ARG_TIMEOUT} COMMAND ${command})
        set(env ${ARG_ENV} ${run_env_${run}} QTEST_FUNCTION_TIMEOUT=${watchdog_ms})
        set_tests_properties(${run} PROPERTIES ENVIRONMENT "${env}")
        if(run_style_${run})
            set_tests_properties(${run} PROPERTIES SKIP_REGULAR_EXPRESSION "SKIP   : .*style is not installed")
        endif()
    endforeach()
endfunction()
