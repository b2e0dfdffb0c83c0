// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// What the program says when it cannot start as it should: one line each,
// on standard error, never a core dump.
#pragma once

namespace startup {

// Until the application object exists, a fatal toolkit error (no display,
// an unreachable one, no usable platform) prints one line and exits with 1.
void guardPlatformStart();
void platformStarted();

// Names, version, desktop id and icon, for the window system and launchers.
void describeApplication();

// Warns once when no Japanese font is installed and names the one used.
void reportFontFallback();

} // namespace startup
