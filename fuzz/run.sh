#!/usr/bin/env bash
# Builds the fuzz targets with clang, outside the main build tree, and runs
# each for a number of seconds (default 30). Fails on the first crash, leak,
# sanitizer report or broken invariant; the input that caused it is kept in
# the build folder's artifacts/.
#   fuzz/run.sh [seconds]
# FUZZ_BUILD_DIR chooses the build folder (default: build-fuzz beside fuzz/).
set -euo pipefail

seconds="${1:-30}"
case "$seconds" in
  ''|*[!0-9]*) echo "usage: $0 [seconds]" >&2; exit 2 ;;
esac

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${FUZZ_BUILD_DIR:-$here/../build-fuzz}"
generator=()
if command -v ninja >/dev/null 2>&1; then
  generator=(-G Ninja)
fi

cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

mkdir -p "$build/artifacts"
status=0
for target in fuzz_biquad_cascade fuzz_fir_coefficients fuzz_wave fuzz_text; do
  case "$target" in
    fuzz_wave) dict=() ;;
    fuzz_text) dict=(-dict="$here/text.dict") ;;
    *) dict=(-dict="$here/coefficients.dict") ;;
  esac
  # New inputs go to a scratch corpus; the seeds in the tree stay as they are.
  work="$(mktemp -d)"
  echo "== $target for ${seconds}s"
  log="$build/$target.log"
  if "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      ${dict[@]+"${dict[@]}"} -artifact_prefix="$build/artifacts/$target-" \
      -print_final_stats=1 "$work" "$here/corpus/$target" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units' "$log" || true
  else
    tail -n 40 "$log" >&2
    echo "!! $target failed; see $build/artifacts/" >&2
    status=1
  fi
  rm -rf "$work"
done
exit "$status"
