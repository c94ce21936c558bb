#!/usr/bin/env bash
# Installs what is missing, builds optimised benchmarks in build-bench/, and runs them.
# Arguments are passed to every benchmark program (e.g. --benchmark_filter=DeltaE).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTINTWISE_BUILD_TESTS=OFF -DTINTWISE_BUILD_BENCH=ON >/dev/null
cmake --build build-bench --parallel "$(nproc)"
# Every program runs pinned to one core, except those that measure matching
# spread over the cores: they get four (or all, on a smaller machine), and
# their single-thread cases still run on one thread. bench_sampling runs on
# one core and then on four, each run with its own baseline.
cores=0-3
if [ "$(nproc)" -lt 4 ]; then
    cores=0-$(($(nproc) - 1))
fi
for b in build-bench/bench/*/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    name=$(basename "$b")
    pin=0
    case "$name" in
        bench_colour | bench_commandline | bench_profiles) pin=$cores ;;
    esac
    echo "== $name (cores $pin)"
    # The real window's timings come from a real X server.
    if [ "$name" = bench_window ]; then
        QT_QPA_PLATFORM=xcb xvfb-run -a -s '-screen 0 1920x1080x24 -br' taskset -c "$cores" "$b" "$@"
        continue
    fi
    QT_QPA_PLATFORM=offscreen taskset -c "$pin" "$b" "$@"
    # The rubber band's figures are wanted on one core and on four.
    if [ "$name" = bench_sampling ]; then
        echo "== $name (cores $cores)"
        QT_QPA_PLATFORM=offscreen taskset -c "$cores" "$b" "$@"
    fi
done
