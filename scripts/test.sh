#!/usr/bin/env bash
# test.sh: sets up, then builds and runs every test twice: in the normal build and in the
# AddressSanitizer + UndefinedBehaviorSanitizer build. Headless tests need no display;
# window tests run under Xvfb. After the normal build, the fuzz targets run briefly.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
status=0
for build_type in RelWithDebInfo Sanitize; do
  build_dir="$here/build/$build_type"
  "$here/scripts/setup.sh" "$build_type" "$build_dir"
  echo "== $build_type: headless tests"
  (cd "$build_dir" && env -u DISPLAY ctest --output-on-failure -j "$jobs" -L headless) || status=1
  echo "== $build_type: window tests under Xvfb"
  # Mesa's software OpenGL keeps a few bytes in a module it unloads before the leak
  # check runs, so no suppression can name them: window tests run without leak checks.
  (cd "$build_dir" && ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 640x480x24 -noreset' \
      ctest --output-on-failure -L window) || status=1
  if [ "$build_type" = RelWithDebInfo ]; then
    # Every reader of outside input, fuzzed for a short while on the data just made, so a
    # new crash shows here (scripts/fuzz.sh runs them for longer on demand).
    echo "== fuzz targets, 20 s each"
    KV_JOBS="$jobs" "$here/scripts/fuzz.sh" 20 || status=1
  fi
done
exit "$status"
