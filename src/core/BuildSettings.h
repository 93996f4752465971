#pragma once

#include <QString>

// Values fixed when the program is built (CMake cache variables DRIVETEST_TITLE_KEY,
// DRIVETEST_FOOTER_TEXT, DRIVETEST_HOMEPAGE). The definitions are generated into the build folder.

// The main-menu footer, enciphered with the title key.
extern const char *const FooterText;
extern const char *const HomePageAddress;
