#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that the build, the program, the tests
# and the benchmarks need, skipping those already present.
set -euo pipefail

packages=(
    # the build: compiler, CMake, Qt (moc, rcc, uic come with qtbase5-dev-tools)
    build-essential cmake pkg-config
    qtbase5-dev qtbase5-dev-tools
    # Qt Help and its tools (help collections), and the SQLite driver the
    # help engine reads a collection with at run time
    qttools5-dev qttools5-dev-tools qhelpgenerator-qt5 libqt5sql5-sqlite
    # images: TIFF, WebP and more; colour profiles (Little CMS); zlib; CMYK
    # JPEG and TIFF files read into their inks (libjpeg, libtiff)
    qt5-image-formats-plugins liblcms2-dev zlib1g-dev libjpeg-dev libtiff-dev
    # HEIF/HEIC, AVIF and JPEG XL read through their libraries, a WebP
    # file's profile through libwebp's demuxer
    libheif-dev libavif-dev libjxl-dev libwebp-dev
    # the colour-space tests: fixtures made with ImageMagick, a CMYK profile
    # built by ArgyllCMS from the FOGRA39 data of icc-profiles-free (which
    # also gives the grey profiles), answers checked with xicclu
    imagemagick argyll icc-profiles-free
    # the encoders that make the HEIF, AVIF, JPEG XL and WebP fixtures
    libheif-examples libavif-bin libjxl-tools webp
    # picking from the screen: Qt D-Bus (with qtbase) for the desktop portal,
    # xcb for the display profile; the screen picker's tests run under an
    # Xvfb of their own and talk to a fake portal on a private dbus-daemon
    libxcb1-dev xvfb dbus
    # SVG export of the Data page's charts (Qt SVG for Qt 5 and for Qt 6)
    libqt5svg5-dev qt6-svg-dev
    # the benchmarks, and a font for the offscreen tests
    libbenchmark-dev
    fonts-dejavu-core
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
