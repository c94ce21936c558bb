#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that the build, the program, the tests
# and the benchmarks need, skipping those already present. Qt comes in the
# version the build takes: Qt 6 where the distribution has 6.4 or later
# (Debian 12 has), else Qt 5.15; TINTWISE_QT_MAJOR=5 or 6 chooses.
set -euo pipefail

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# True when the package archive offers the package at the version or later.
# A fresh machine may have no package lists yet; they are fetched once.
lists_updated=0
update_lists() {
    if [ "$lists_updated" -eq 0 ]; then
        "${sudo_cmd[@]}" apt-get update -qq
        lists_updated=1
    fi
}
available() {
    if ! apt-cache show "$1" >/dev/null 2>&1; then
        update_lists
    fi
    local candidate
    candidate=$(apt-cache policy "$1" 2>/dev/null | sed -n 's/^ *Candidate: //p')
    [ -n "$candidate" ] && [ "$candidate" != "(none)" ] && dpkg --compare-versions "$candidate" ge "$2"
}

major="${TINTWISE_QT_MAJOR:-}"
if [ -z "$major" ]; then
    if installed qt6-base-dev || available qt6-base-dev 6.4; then
        major=6
    else
        major=5
    fi
fi

packages=(
    # the build: compiler, CMake
    build-essential cmake pkg-config
    # colour profiles (Little CMS); zlib; CMYK JPEG and TIFF files read into
    # their inks (libjpeg, libtiff)
    liblcms2-dev zlib1g-dev libjpeg-dev libtiff-dev
    # HEIF/HEIC, AVIF, JPEG XL and camera RAW read through their libraries,
    # a WebP file's profile through libwebp's demuxer (all of these, with
    # libjpeg and libtiff, linked by the image-library module the program
    # loads on the first file that needs one, LibRaw by the RAW developer)
    libheif-dev libavif-dev libjxl-dev libraw-dev libwebp-dev
    # the colour-space tests: fixtures made with ImageMagick, a CMYK profile
    # built by ArgyllCMS from the FOGRA39 data of icc-profiles-free (which
    # also gives the grey profiles), answers checked with xicclu
    imagemagick argyll icc-profiles-free
    # the encoders that make the HEIF, AVIF, JPEG XL and WebP fixtures
    libheif-examples libavif-bin libjxl-tools webp
    # picking from the screen: Qt D-Bus (with Qt's base package) for the
    # desktop portal, xcb for the display profile; the screen picker's tests
    # run under an Xvfb of their own and talk to a fake portal on a private
    # dbus-daemon
    libxcb1-dev xvfb dbus
    # the benchmarks, and a font for the offscreen tests
    libbenchmark-dev
    fonts-dejavu-core
)
case "$major" in
    6)
        packages+=(
            # Qt (moc, rcc and the platform plugins come with qt6-base-dev)
            qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
            # Qt Help, its tools' CMake targets and qhelpgenerator (help
            # collections), and the SQLite driver the help engine reads a
            # collection with at run time
            qt6-tools-dev qt6-tools-dev-tools qt6-documentation-tools libqt6sql6-sqlite
            # images: TIFF, WebP and more
            qt6-image-formats-plugins
            # SVG export of the Data page's charts
            qt6-svg-dev
        )
        ;;
    5)
        packages+=(
            # Qt (moc, rcc, uic come with qtbase5-dev-tools)
            qtbase5-dev qtbase5-dev-tools
            # Qt Help and its tools (help collections), and the SQLite driver
            # the help engine reads a collection with at run time
            qttools5-dev qttools5-dev-tools qhelpgenerator-qt5 libqt5sql5-sqlite
            # images: TIFF, WebP and more
            qt5-image-formats-plugins
            # SVG export of the Data page's charts
            libqt5svg5-dev
        )
        ;;
    *)
        echo "install-deps.sh: TINTWISE_QT_MAJOR must be 5 or 6, not '$major'" >&2
        exit 2
        ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! installed "$p"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
update_lists
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
