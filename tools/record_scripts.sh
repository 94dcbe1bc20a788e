#!/usr/bin/env bash
# Records the whole-level scripts of tests/data/scripts/ again from the current content, by
# playing them in the desktop game headless (see tests/data/scripts/README.md).
#   bash tools/record_scripts.sh                       builds the debug programs, writes the scripts
#   bash tools/record_scripts.sh --check BUILD_DIR     records with BUILD_DIR's programs into a
#                                                      temporary folder and compares (run by ctest)
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
if [[ ${1:-} == --check ]]; then
    check=true
    build=${2:?--check needs the build folder}
else
    build=build/debug
    cmake --preset debug >/dev/null
    cmake --build --preset debug -j 8 --target record_script lumivane
fi
recorder=$build/tools/recorder/record_script
game=$build/host/desktop/lumivane

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=tests/data/scripts
$check && out=$work/scripts
mkdir -p "$out" "$work/first" "$work/next"

# Both start as a player would: the first from an empty folder, the second from the save that
# the desktop program leaves after replaying the first.
"$recorder" first-level "$out/first-level.txt" --prefix tests/data/menus/first-run.txt \
    --resources Resources --seed 5 --writable "$work/first/" 2>"$work/first.log" ||
    { tail -n 5 "$work/first.log" >&2; exit 1; }
"$game" --headless --resources Resources --seed 5 --writable "$work/next/" \
    --script "$out/first-level.txt" 2>/dev/null
"$recorder" next-level "$out/next-level.txt" \
    --resources Resources --seed 6 --writable "$work/next/" 2>"$work/next.log" ||
    { tail -n 5 "$work/next.log" >&2; exit 1; }

if $check; then
    for script in first-level next-level; do
        if ! diff -u "tests/data/scripts/$script.txt" "$out/$script.txt"; then
            echo "tests/data/scripts/$script.txt is not what the game plays now (the content or" \
                 "the game changed): re-record the scripts with: bash tools/record_scripts.sh" >&2
            exit 1
        fi
    done
fi
