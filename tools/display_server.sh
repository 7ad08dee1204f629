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

DISPLAY_SERVER_PID=
DISPLAY_SERVER_DIR=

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
  # It has ten seconds to answer.
  local tries=0
  until [ -s "$dir/display" ] && grep -q '^[0-9][0-9]*$' "$dir/display"; do
    tries=$((tries + 1))
    if [ "$tries" -ge 50 ] || ! kill -0 "$DISPLAY_SERVER_PID" 2>/dev/null; then
      echo "Display server: Xvfb did not start; the real-display tests will be skipped. Its log:"
      cat "$dir/server.log" 2>/dev/null || true
      stop_display_server
      return 0
    fi
    sleep 0.2
  done
  export DSP_TEST_DISPLAY=":$(head -n1 "$dir/display")"
  echo "Display server: Xvfb at $DSP_TEST_DISPLAY"
}

stop_display_server() {
  if [ -n "$DISPLAY_SERVER_PID" ]; then
    kill "$DISPLAY_SERVER_PID" 2>/dev/null || true
    local tries=0
    while kill -0 "$DISPLAY_SERVER_PID" 2>/dev/null && [ "$tries" -lt 25 ]; do
      sleep 0.2
      tries=$((tries + 1))
    done
    kill -KILL "$DISPLAY_SERVER_PID" 2>/dev/null || true
    wait "$DISPLAY_SERVER_PID" 2>/dev/null || true
    DISPLAY_SERVER_PID=
  fi
  if [ -n "$DISPLAY_SERVER_DIR" ]; then
    rm -rf "$DISPLAY_SERVER_DIR"
    DISPLAY_SERVER_DIR=
  fi
  unset DSP_TEST_DISPLAY
}
