#!/usr/bin/env bash
# Builds the suite and runs every test offscreen, but those of what the
# screen shows, which run on an X display of their own: tools/test.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing "${TEST_PACKAGES[@]}"
ensure_test_locale
build_suite
# The tests of the real sound path play into and record from a virtual output.
source "$ROOT/tools/sound_server.sh"
# The tests of what the screen really shows draw on an X display of their own.
source "$ROOT/tools/display_server.sh"
trap 'stop_display_server; stop_sound_server' EXIT
start_sound_server
start_display_server
cd "$BUILD"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$JOBS" --timeout 300
