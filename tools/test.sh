#!/usr/bin/env bash
# Builds the suite and runs every test offscreen: tools/test.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing "${TEST_PACKAGES[@]}"
ensure_test_locale
build_suite
# The tests of the real sound path play into and record from a virtual output.
source "$ROOT/tools/sound_server.sh"
start_sound_server
trap stop_sound_server EXIT
cd "$BUILD"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$JOBS" --timeout 300
