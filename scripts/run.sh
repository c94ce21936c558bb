#!/usr/bin/env bash
# Installs what is missing, builds the program alone (no tests, no benchmarks)
# into build-run/, and starts it. Arguments go to the program. Qt 6 where the
# system has it; TINTWISE_QT_MAJOR=5 builds with Qt 5 into build-run-qt5/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/qt-version.sh
bash scripts/install-deps.sh
dir=$(build_folder build-run)
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DTINTWISE_QT_MAJOR="$qt_major" \
    -DTINTWISE_BUILD_TESTS=OFF -DTINTWISE_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
exec "./$dir/app/tintwise" "$@"
