#!/usr/bin/env bash
# Installs what the suite needs on Debian 12 (only what is missing) and builds
# it into build/. Sourced by run.sh and test.sh.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
# Parallel compiles and tests: every core unless JOBS says otherwise.
JOBS="${JOBS:-$(nproc)}"

# What the programs need to build and run.
PACKAGES=(
  g++ cmake ninja-build pkg-config python3
  qt6-base-dev libqt6opengl6-dev qt6-tools-dev
  libasound2-dev fonts-noto-cjk qt6-translations-l10n
)

# What the tests, benchmarks, fuzz targets and screenshots need besides.
TEST_PACKAGES=(
  libgtest-dev libbenchmark-dev libfftw3-dev
  python3-numpy python3-scipy sox
  xvfb xauth locales
  clang libclang-rt-14-dev
)

# What the tests of the real sound path need besides: a sound server with a
# virtual output (tools/sound_server.sh). A desktop whose sound already runs on
# PipeWire gets no second server; those tests are then skipped.
TEST_PACKAGES+=(pulseaudio-utils libasound2-plugins)
if ! dpkg-query -W -f='${Status}' pipewire-pulse 2>/dev/null | grep -q "install ok installed"; then
  TEST_PACKAGES+=(pulseaudio)
fi

sudo_cmd() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# Installs the missing ones of PACKAGES and of the packages named.
install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd apt-get update -qq
    sudo_cmd env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# A locale with a decimal comma, so the tests can show that numbers keep their point.
ensure_test_locale() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    sudo_cmd sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    sudo_cmd locale-gen >/dev/null
  fi
}

# The programs and every test (the test and sanitizer commands).
build_suite() {
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDSP_BUILD_TESTS=ON "$@" >/dev/null
  cmake --build "$BUILD" --parallel "$JOBS"
}

# The programs alone (the run command): no test is configured or built, so
# nothing of the test toolchain is needed. A tree that the test command
# configured keeps its test targets; they are only not rebuilt.
build_programs() {
  local tests=OFF
  grep -q '^DSP_BUILD_TESTS:BOOL=ON' "$BUILD/CMakeCache.txt" 2>/dev/null && tests=ON
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDSP_BUILD_TESTS=$tests >/dev/null
  cmake --build "$BUILD" --parallel "$JOBS" --target programs
}

