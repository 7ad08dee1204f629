#!/usr/bin/env bash
# An X display for the tests of what the screen really shows: Xvfb on a free
# display number (it picks one itself and tells it), for as long as the tests
# run. Sourced by test.sh:
#
#   start_display_server   # exports DSP_TEST_DISPLAY when the server answers
#   stop_display_server
#
# Where the server cannot start, those tests say so and are skipped; nothing
# else depends on it. The other tests keep drawing offscreen.

source "$(dirname "${BASH_SOURCE[0]}")/background_server.sh"

DISPLAY_SERVER_PID=
DISPLAY_SERVER_DIR=

# Xvfb writes its display number once it accepts connections.
display_number_written() {
  [ -s "$1" ] && grep -q '^[0-9][0-9]*$' "$1"
}

start_display_server() {
  if ! command -v Xvfb >/dev/null; then
    echo "Display server: Xvfb is not installed; the real-display tests will be skipped."
    return 0
  fi
  DISPLAY_SERVER_DIR="$(mktemp -d)"
  local dir="$DISPLAY_SERVER_DIR"
  # -displayfd: the server takes the first free display number and writes it
  # once it accepts connections.
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset \
    3>"$dir/display" >"$dir/server.log" 2>&1 </dev/null &
  DISPLAY_SERVER_PID=$!
  if ! wait_for_server "$DISPLAY_SERVER_PID" "$dir/server.log" \
      "Display server: Xvfb did not start; the real-display tests will be skipped." \
      display_number_written "$dir/display"; then
    stop_display_server
    return 0
  fi
  export DSP_TEST_DISPLAY=":$(head -n1 "$dir/display")"
  echo "Display server: Xvfb at $DSP_TEST_DISPLAY"
}

stop_display_server() {
  stop_server "$DISPLAY_SERVER_PID" "$DISPLAY_SERVER_DIR"
  DISPLAY_SERVER_PID=
  DISPLAY_SERVER_DIR=
  unset DSP_TEST_DISPLAY
}
