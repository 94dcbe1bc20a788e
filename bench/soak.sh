#!/usr/bin/env bash
# The soak run: a bot plays 300 games of mixed modes in one process; prints the resident memory
# after every tenth game beside the texture cache and heap figures, then the verdict.
#   bash bench/soak.sh          the debug build (the memory check)
#   bash bench/soak.sh asan     the address sanitizer build, whose leak check runs at exit
# Any configure preset works; the full log is kept in out/soak/<preset>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-debug}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j 8 --target journey_tests
mkdir -p out/soak
log=out/soak/$preset.log
status=0
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
    "build/$preset/tests/journey_tests" --gtest_also_run_disabled_tests --gtest_filter='Soak.*' \
    >"$log" 2>&1 || status=$?
grep -a '^soak:' "$log" || true
grep -a -E 'ERROR: (LeakSanitizer|AddressSanitizer)|SUMMARY: |runtime error' "$log" || true
if [ "$status" -eq 0 ]; then
    echo "soak ($preset): passed"
else
    echo "soak ($preset): FAILED (exit $status); see $log"
fi
exit "$status"
