#!/usr/bin/env bash
# The game in a web browser. Installs what is missing (Debian's emscripten and the libraries
# built for the browser, through tools/web/build_libs.sh, into a cache outside the checkout),
# builds the page into build/web/site/ and serves that folder on 127.0.0.1.
#
#   bash tools/web.sh [--port N]   serve (default port 8080) and print the address to open
#   bash tools/web.sh --test       run the browser test (tests/web/) in headless Chromium instead
#
# JOBS caps the parallel jobs (default: every core). For --test, LUMIVANE_DESKTOP may name a
# desktop program already built (its offscreen pictures are the reference); without it the
# release program is built.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=serve
port=8080
while [ $# -gt 0 ]; do
    case "$1" in
        --test) mode=test ;;
        --port) port=${2:?--port needs a number}; shift ;;
        *) echo "usage: bash tools/web.sh [--port N | --test]" >&2; exit 2 ;;
    esac
    shift
done
jobs=${JOBS:-$(nproc)}

bash tools/install-deps.sh
JOBS=$jobs bash tools/web/build_libs.sh
export LUMIVANE_WEB_PREFIX=${LUMIVANE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumivane-web}/prefix
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

if [ "$mode" = serve ]; then
    echo "the game is at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
fi

if ! command -v chromium >/dev/null && [ -z "${LUMIVANE_CHROMIUM:-}" ]; then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends chromium
fi
# The system's browser is the one driven: the npm package downloads none.
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
desktop=${LUMIVANE_DESKTOP:-}
if [ -z "$desktop" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs" --target lumivane
    desktop=build/release/host/desktop/lumivane
fi
mkdir -p out/web
node tests/web/browser-test.mjs --site build/web/site --desktop "$desktop" --out out/web \
    --figures out/web/figures.json
