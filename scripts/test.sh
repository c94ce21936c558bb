#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with CTest, with Qt 6
# where the system has it, in build/; TINTWISE_QT_MAJOR=5 tests the Qt 5
# build, in build-qt5/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/qt-version.sh
bash scripts/install-deps.sh
bash scripts/build.sh -DTINTWISE_BUILD_TESTS=ON
cd "$(build_folder build)"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
