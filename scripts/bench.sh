#!/usr/bin/env bash
# Installs what is missing, builds optimised benchmarks in build-bench/, and runs them.
# Arguments are passed to every benchmark program (e.g. --benchmark_filter=DeltaE).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTINTWISE_BUILD_TESTS=OFF -DTINTWISE_BUILD_BENCH=ON >/dev/null
cmake --build build-bench --parallel "$(nproc)"
for b in build-bench/bench/*/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    QT_QPA_PLATFORM=offscreen taskset -c 0 "$b" "$@"
done
