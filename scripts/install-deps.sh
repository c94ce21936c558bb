#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that the build, the program, the tests
# and the benchmarks need, skipping those already present.
set -euo pipefail

packages=(
    build-essential cmake
    qtbase5-dev qttools5-dev qttools5-dev-tools
    qt5-image-formats-plugins
    libbenchmark-dev
    fonts-dejavu-core
    liblcms2-dev pkg-config zlib1g-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
