#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer target with the fuzz preset and fuzzes the ruler for a bounded time.
#
#   fuzz/run.sh [SECONDS]     default 60
#
# Starts from the committed seeds (fuzz/corpus) and keeps what it learns in the build folder's
# corpus, so repeated runs go deeper. Exits non-zero on a finding: a crash, a sanitizer report, a
# broken rule, or one input running longer than ZIRV_FUZZ_TIMEOUT seconds (default 10). The input
# that found it is left as crash-*, timeout-* or oom-* in the build folder.
#
# ZIRV_FUZZ_BUILD chooses another build folder (configured like the fuzz preset) instead of
# build/fuzz.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

seconds=${1:-60}
timeout=${ZIRV_FUZZ_TIMEOUT:-10}
build=${ZIRV_FUZZ_BUILD:-}

printf '\n== fuzzing the ruler for %s seconds\n' "$seconds"
if [[ -z $build ]]; then
  build=build/fuzz
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz --target zirv-fuzz
else
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DZIRV_WITH_QT=OFF -DZIRV_WITH_TESTS=OFF -DZIRV_WITH_BENCH=OFF -DZIRV_WITH_FUZZ=ON >/dev/null
  cmake --build "$build" --target zirv-fuzz
fi

corpus=$build/fuzz/corpus
mkdir -p "$corpus"
cd "$build"
# libFuzzer's own output (the dictionary it gathered, statistics at every new input) goes to a log
# in the build folder; the console gets one summary line, and the whole log when there is a finding.
log=$PWD/fuzz/run.log
started=$SECONDS
status=0
# Seeds go first on the command line: libFuzzer writes new inputs into the first folder only.
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
  fuzz/zirv-fuzz -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 \
  -max_len=4096 -print_final_stats=1 "$PWD/fuzz/corpus" "$OLDPWD/fuzz/corpus" >"$log" 2>&1 ||
  status=$?

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
findings=$(grep -c '^Test unit written to' "$log" || true)
if ((status != 0 && findings == 0)); then findings=1; fi
printf 'fuzzer: %s runs in %d s, %d findings (log: %s)\n' "${runs:-0}" "$((SECONDS - started))" \
  "$findings" "$log"
if ((status != 0)); then
  cat "$log"
  exit "$status"
fi
