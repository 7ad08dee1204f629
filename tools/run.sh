#!/usr/bin/env bash
# Builds the suite and starts one program: tools/run.sh [Program] (Dorvelin by default).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_missing
build_programs
program="${1:-Dorvelin}"
if [ ! -x "$BUILD/bin/$program" ]; then
  echo "No program named $program. Built programs:" >&2
  ls "$BUILD/bin" >&2
  exit 1
fi
exec "$BUILD/bin/$program"
