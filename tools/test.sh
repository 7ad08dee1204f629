#!/usr/bin/env bash
# Builds the suite and runs every test offscreen: tools/test.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing "${TEST_PACKAGES[@]}"
# A locale with a decimal comma, so the tests can show that numbers keep their point.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sudo_cmd sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  sudo_cmd locale-gen >/dev/null
fi
build_suite
# The tests of the real sound path play into and record from a virtual output.
source "$ROOT/tools/sound_server.sh"
start_sound_server
trap stop_sound_server EXIT
cd "$BUILD"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300
