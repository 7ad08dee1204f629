// The X display that tools/test.sh starts (Xvfb) for the tests of what the
// screen really shows. A test executable run with QT_QPA_PLATFORM=xcb uses it
// when it answers; otherwise the executable falls back to the offscreen
// platform and those tests say why and are skipped.
#pragma once

#include <QString>

namespace testsupport {

// Called by main before the application object exists: points the xcb
// platform at the test display, or keeps the reason it cannot be used and
// switches to the offscreen platform.
void prepareRealDisplay();

// Why the real display cannot be tested here, or empty when it can.
QString realDisplayMissing();

}  // namespace testsupport
