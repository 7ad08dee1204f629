#!/usr/bin/env bash
# Builds the suite and runs every test offscreen: tools/test.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing
ensure_test_locale
build_suite
cd "$BUILD"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$JOBS" --timeout 300
