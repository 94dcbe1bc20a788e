#!/bin/bash
# Rebuilds the generated content under Resources/: pictures first, then the world.
# Needs the npm packages of tools/content (npm ci) and fonts-noto-color-emoji,
# fonts-wqy-microhei, sox, lame, fluidsynth and fluid-soundfont-gm; runs offline after that.
set -euo pipefail
cd "$(dirname "$0")/../.."
PY=/usr/bin/python3
(cd tools/content && "$PY" -m pictures.generate ../../Resources ../../out)
"$PY" tools/content/world/main.py Resources out
"$PY" tools/content/check.py Resources
