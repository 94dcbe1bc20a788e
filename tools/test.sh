#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the debug build, the address and
# undefined-behaviour sanitizer build, the threaded parts under the thread sanitizer, then every
# fuzz target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
# JOBS caps the parallel compile and test jobs on a shared machine (default: every core).
jobs=${JOBS:-$(nproc)}
for preset in debug asan; do
    echo "== $preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    echo "== $preset tests"
    ctest --preset "$preset" -j "$jobs"
done

# The threaded parts: all other code runs on the main thread only. Their tests, and the programs
# that hold them: the texture cache's loader thread (TextureCacheTest; the logo screen's ordered
# preloads in Launch and LogoScene; the whole program replaying its script offscreen in
# desktop_script_replay and in a real window under Xvfb in desktop_window), the HTTP client's
# worker against loopback servers on threads of their own (HttpClientTest, the server sync's
# HttpHandlerTest, the start screen's StartScreenLogin), posts to the main-thread queue from
# other threads (MainThreadQueueTest), SDL's audio thread mixing the sounds
# (AudioSdlBackendTest) and the desktop's audio device opening on a thread of its own
# (DeferredAudioBackendTest), which also opens SDL2_mixer while the program's window shows the
# logo, and the program's thread opening SDL2_image and SDL2_ttf while its window opens
# (ProgramLibrariesTest).
tsan_programs=(engine_tests game_tests menus_tests shell_tests scripts_tests lumivane)
tsan_tests='^((TextureCacheTest|Launch|LogoScene|HttpClientTest|HttpHandlerTest|StartScreenLogin|MainThreadQueueTest|AudioSdlBackendTest|DeferredAudioBackendTest|ProgramLibrariesTest)\.|desktop_(script_replay|window)$)'
echo "== tsan build (the threaded parts)"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target "${tsan_programs[@]}"
echo "== tsan tests"
# The first report ends the test's process with a failure; tools/tsan.supp holds the reports of
# libraries built without the sanitizer.
TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tools/tsan.supp ${TSAN_OPTIONS:-}" \
    ctest --preset tsan -j "$jobs" -R "$tsan_tests" --no-tests=error

# The fuzz targets (clang, libFuzzer) a few seconds each from their committed corpora, so that the
# fuzz build and its targets keep working; only the targets are built. tools/fuzz.sh fails on a
# finding.
echo "== fuzz targets"
JOBS=$jobs bash tools/fuzz.sh 5 "$jobs"
