#!/usr/bin/env bash
# A sound server with a virtual output, for the tests of the real sound path:
# PulseAudio whose only output is a null sink (its monitor is the default
# input), in a temporary runtime folder, for as long as the tests run. ALSA's
# default device reaches it through libasound2-plugins. Sourced by test.sh:
#
#   start_sound_server   # exports PULSE_SERVER and DSP_TEST_SOUND_SERVER when it answers
#   stop_sound_server
#
# Where the server cannot start, the tests of the real sound path say so and
# are skipped; nothing else depends on it. Runs as root too (as on the CI
# machines): the server keeps its files in the temporary folder.

source "$(dirname "${BASH_SOURCE[0]}")/background_server.sh"

SOUND_SERVER_PID=
SOUND_SERVER_DIR=

# The server answers once a client gets its description through the socket.
sound_server_answers() {
  PULSE_SERVER="unix:$1" PULSE_CLIENTCONFIG="$2" timeout 2 pactl info >/dev/null 2>&1
}

start_sound_server() {
  if ! command -v pulseaudio >/dev/null || ! command -v pactl >/dev/null; then
    echo "Sound server: pulseaudio or pactl is not installed; the real-sound tests will be skipped."
    return 0
  fi
  SOUND_SERVER_DIR="$(mktemp -d)"
  local dir="$SOUND_SERVER_DIR" socket="$SOUND_SERVER_DIR/native"
  mkdir -p "$dir/config"
  printf 'autospawn = no\nenable-shm = no\n' >"$dir/client.conf"
  HOME="$dir" XDG_RUNTIME_DIR="$dir" XDG_CONFIG_HOME="$dir/config" PULSE_CLIENTCONFIG="$dir/client.conf" \
    pulseaudio --daemonize=no -n --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
      --log-target="file:$dir/server.log" \
      --load="module-null-sink sink_name=dsp_test_sink" \
      --load="module-native-protocol-unix auth-anonymous=1 socket=$socket" </dev/null &
  SOUND_SERVER_PID=$!
  if ! wait_for_server "$SOUND_SERVER_PID" "$dir/server.log" \
      "Sound server: PulseAudio did not start; the real-sound tests will be skipped." \
      sound_server_answers "$socket" "$dir/client.conf"; then
    stop_sound_server
    return 0
  fi
  export PULSE_SERVER="unix:$socket" PULSE_CLIENTCONFIG="$dir/client.conf" DSP_TEST_SOUND_SERVER="unix:$socket"
  echo "Sound server: PulseAudio with a null sink at $socket"
}

stop_sound_server() {
  stop_server "$SOUND_SERVER_PID" "$SOUND_SERVER_DIR"
  SOUND_SERVER_PID=
  SOUND_SERVER_DIR=
  unset PULSE_SERVER PULSE_CLIENTCONFIG DSP_TEST_SOUND_SERVER
}
