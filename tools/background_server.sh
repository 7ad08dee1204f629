#!/usr/bin/env bash
# What the servers of the tests share (display_server.sh, sound_server.sh):
# each is started in the background with a temporary folder of its own, has
# ten seconds to answer, and is stopped, its folder removed, when the tests
# end. Sourced by them.

# wait_for_server PID LOG MESSAGE CHECK...: runs CHECK every 0.2 s until it
# succeeds. Where the server ends first or has not answered in ten seconds,
# prints MESSAGE and the server's LOG and fails.
wait_for_server() {
  local pid=$1 log=$2 message=$3
  shift 3
  local tries=0
  until "$@"; do
    tries=$((tries + 1))
    if [ "$tries" -ge 50 ] || ! kill -0 "$pid" 2>/dev/null; then
      echo "$message Its log:"
      cat "$log" 2>/dev/null || true
      return 1
    fi
    sleep 0.2
  done
}

# stop_server PID DIR: asks the server to end and, after five seconds, ends
# it; removes its folder. Either may be empty (nothing was started).
stop_server() {
  local pid=$1 dir=$2
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    local tries=0
    while kill -0 "$pid" 2>/dev/null && [ "$tries" -lt 25 ]; do
      sleep 0.2
      tries=$((tries + 1))
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  if [ -n "$dir" ]; then
    rm -rf "$dir"
  fi
}
