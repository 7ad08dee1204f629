#!/usr/bin/env bash
# Builds the suite and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs every test offscreen.
# Any report (memory error, leak, undefined behaviour) fails its test.
#   tools/sanitize.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing "${TEST_PACKAGES[@]}"
ensure_test_locale
BUILD="$ROOT/build-asan"
# -O1 and line tables only: a shorter build, and reports still give file and line.
build_suite -DDSP_SANITIZE=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
cd "$BUILD"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --output-on-failure --parallel "$JOBS" --timeout 300
