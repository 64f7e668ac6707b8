#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every test executable of a build folder under valgrind's memcheck.
#
#   tests/valgrind.sh BUILD_DIR     for example build/default (an optimised build with debug info;
#                                   a sanitizer build cannot run under valgrind)
#
# Fails on any memory error (invalid read or write, use of uninitialised values, bad free) and on
# memory that is definitely lost. Qt and fontconfig keep caches for the life of the process; what
# they leave reachable at exit is not a leak. tests/valgrind.supp names what libraries do on
# purpose (GoogleTest printing the padding of parameter structs).
# Each executable is limited to ZIRV_VALGRIND_TIMEOUT seconds (default 400).
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")/..
build=$(readlink -f "${1:?usage: tests/valgrind.sh BUILD_DIR}")
limit=${ZIRV_VALGRIND_TIMEOUT:-400}
logs=$build/valgrind
mkdir -p "$logs"

mapfile -t executables < <(find "$build/tests" -maxdepth 2 -type f -name 'zirv_*_tests' -perm -u+x | sort)
if ((${#executables[@]} == 0)); then
  echo "valgrind: no test executables under $build/tests" >&2
  exit 1
fi

printf '\n== valgrind memcheck (%d test executables)\n' "${#executables[@]}"
status=0
for exe in "${executables[@]}"; do
  name=$(basename "$exe")
  start=$SECONDS
  # A short storm (zirv_storm_tests takes ZIRV_STORM_STEPS steps a seed): memcheck runs it many
  # times slower than the sanitizer build does.
  if QT_QPA_PLATFORM=offscreen ZIRV_STORM_STEPS=${ZIRV_STORM_STEPS:-200} \
    timeout "$limit" valgrind --tool=memcheck --error-exitcode=99 \
    --leak-check=full --errors-for-leak-kinds=definite --show-leak-kinds=definite \
    --suppressions="$root/tests/valgrind.supp" --num-callers=30 \
    --log-file="$logs/$name.valgrind.log" "$exe" --gtest_brief=1 >"$logs/$name.out" 2>&1; then
    printf '%-28s clean (%ds)\n' "$name" $((SECONDS - start))
  else
    rc=$?
    printf '%-28s FAILED with %d (%ds): see %s\n' "$name" "$rc" $((SECONDS - start)) "$logs/$name.valgrind.log"
    grep -A25 -m3 -E 'Invalid|uninitialised|definitely lost|Mismatched|Conditional' "$logs/$name.valgrind.log" || true
    tail -n 20 "$logs/$name.out"
    status=1
  fi
done
exit $status
