#!/usr/bin/env bash
# Runs every libFuzzer target of tests/fuzz for SECONDS each, PARALLEL at a time, from a copy of
# its committed corpus; new inputs and findings stay under out/fuzz/<target>/. Exits non-zero
# when any target found a crash, a leak, a time-out or runaway memory.
#   bash tools/fuzz.sh [SECONDS] [PARALLEL]      (default 600 s, 6 at once; JOBS caps the build)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
parallel=${2:-6}
cmake --preset fuzz >/dev/null
targets=$(cd tests/fuzz && ls *_fuzz.cpp | sed 's/\.cpp$//')
# shellcheck disable=SC2086
cmake --build --preset fuzz -j "${JOBS:-8}" --target $targets
run_one() {
    local target=$1 seconds=$2 work=out/fuzz/$1
    mkdir -p "$work/corpus" "$work/findings"
    cp -n tests/fuzz/corpus/"$target"/* "$work/corpus/"
    local dict=()
    [ -f tests/fuzz/"$target".dict ] && dict=(-dict=tests/fuzz/"$target".dict)
    local status=0
    LUMIVANE_RESOURCES=$PWD/Resources build/fuzz/tests/"$target" "$work/corpus" "${dict[@]}" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/findings/" >"$work/log.txt" 2>&1 || status=$?
    echo "$target: $(grep -E '^stat::number_of_executed_units' "$work/log.txt" | awk '{print $2}') runs in" \
        "$(grep -E '^stat::' "$work/log.txt" >/dev/null && echo "$seconds s"), findings:" \
        "$(ls "$work/findings" | wc -l)"
    # libFuzzer stops with a non-zero status at its first finding.
    if [ "$status" -ne 0 ]; then
        echo "$target: FINDING (exit $status), see $work/log.txt" >&2
        return 1
    fi
}
export -f run_one
printf '%s\n' $targets | xargs -P "$parallel" -I{} bash -c "run_one {} $seconds"
