#!/usr/bin/env bash
# Installs what is missing, builds the program alone (no tests, no benchmarks)
# into build-run/, and starts it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DTINTWISE_BUILD_TESTS=OFF -DTINTWISE_BUILD_BENCH=OFF >/dev/null
cmake --build build-run --parallel "$(nproc)"
exec ./build-run/app/tintwise "$@"
