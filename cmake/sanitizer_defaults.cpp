// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// Defaults for the sanitizers' run-time, compiled into the program and every
// test executable of a build made with -fsanitize= (the preset's, or one's
// own flags; see the top-level CMakeLists.txt), and only AddressSanitizer's
// defines anything here. The *_OPTIONS environment variables still add to or
// override these.
#if defined(__SANITIZE_ADDRESS__)
#define MAHOUJIN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MAHOUJIN_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef MAHOUJIN_ADDRESS_SANITIZER

// Leaks inside the system's libraries only, each named by the library or the
// toolkit's own function, with its reason; never a function of this program,
// whose own leaks must fail the test they come from (the sanitizer_leak test
// proves it).
// - libdbus keeps an allocation for the life of the process when Qt probes
//   for a session bus (accessibility, platform theme) and finds none.
// - Qt 6.8's desktop services (QGenericUnixServices, made by the X11 and
//   Wayland platforms) keep what their constructor allocates when there is
//   no session bus to reach the desktop portal, to the end of the process.
// - fontconfig keeps what Qt's font database has it load and match for the
//   life of the process (only FcFini, which Qt never calls, gives it back).
//   Its frames carry no symbols in Debian's library, so it is named by the
//   module; the program calls no fontconfig function of its own.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:QGenericUnixServices::QGenericUnixServices\n"
           "leak:libfontconfig.so\n";
}

// An undefined behaviour report ends the process with an error, so the test
// it comes from fails, as it would under the preset's UBSAN_OPTIONS.
extern "C" const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

#endif
