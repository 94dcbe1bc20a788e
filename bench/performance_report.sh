#!/usr/bin/env bash
# Builds the release programs and writes docs/PERFORMANCE.md with the measured figures.
#   bash bench/performance_report.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j 6 --target lumivane bench_game_rules bench_game_start bench_teardown bench_save_database \
    bench_sprites bench_window_floor bench_window_memory_floor
python3 bench/performance_report.py
