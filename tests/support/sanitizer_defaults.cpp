// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// Defaults for the sanitizers' run-time, compiled into the program and every
// test executable. Only an AddressSanitizer build (the preset's, or one made
// with one's own -fsanitize flags) defines anything here. The *_OPTIONS
// environment variables still add to or override these.
#if defined(__SANITIZE_ADDRESS__)
#define MAHOUJIN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MAHOUJIN_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef MAHOUJIN_ADDRESS_SANITIZER

// Leaks inside system libraries only, each with its reason.
// libdbus keeps an allocation for the life of the process when Qt probes for
// a session bus (accessibility, platform theme) and finds none.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

// An undefined behaviour report ends the process with an error, so the test
// it comes from fails, as it would under the preset's UBSAN_OPTIONS.
extern "C" const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

#endif
