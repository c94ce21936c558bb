#!/usr/bin/env bash
# Configures and builds into build/ (extra arguments go to cmake's configure
# step), with Qt 6 where it is installed; TINTWISE_QT_MAJOR=5 builds with
# Qt 5 into build-qt5/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/qt-version.sh
dir=$(build_folder build)
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTWISE_QT_MAJOR="$qt_major" "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
