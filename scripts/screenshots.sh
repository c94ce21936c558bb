#!/bin/sh
# Makes every screenshot of the help and the README from the real program,
# under an Xvfb of the screen size each picture is of, with the espresso photo
# (docs/espresso.png) as the image. Run it again whenever a page changes:
#
#   bash scripts/screenshots.sh            # into help/content/images/ and docs/
#   bash scripts/screenshots.sh OUTDIR     # all into OUTDIR, to compare first
#
# It builds tintwise_screenshots in build/ (TINTWISE_BUILD_DIR to choose
# another build folder, configured with the tests).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TINTWISE_BUILD_DIR:-$root/build}
out=${1:-}
photo=$root/docs/espresso.png

[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DTINTWISE_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --target tintwise_screenshots --parallel 6
program=$build/scripts/screenshots/tintwise_screenshots

# shot SCREEN NAME FILE: one picture, written to FILE (or OUTDIR/its name).
shot() {
    target=$3
    [ -n "$out" ] && { mkdir -p "$out"; target=$out/$(basename "$3"); }
    sh "$root/tests/support/run-under-xvfb.sh" "$1" "$program" "$2" "$target" "$photo"
    echo "$target"
}

images=$root/help/content/images
shot 1280x720 readme "$root/docs/screenshot.png"
shot 1024x600 sample-page "$images/sample-page.png"
shot 1280x720 results "$images/results.png"
shot 1280x720 advice "$images/advice.png"
shot 1280x720 multiple-selection "$images/multiple-selection.png"
shot 1280x720 add-colour-data "$images/add-colour-data.png"
shot 1280x720 library-maintenance "$images/library-maintenance.png"
shot 1280x720 table-editor "$images/table-editor.png"
shot 1280x720 data-grid "$images/data-grid.png"
shot 1280x720 data-buttons "$images/data-buttons.png"
shot 1280x720 data-plot3d "$images/data-plot3d.png"
shot 1280x720 data-ternary "$images/data-ternary.png"
shot 1280x720 screen-picker "$images/screen-picker.png"
# The tool bar's icons, as its buttons draw them.
for button in recent open configure zoom-out zoom-actual zoom-fit zoom-in help about exit; do
    shot 1280x720 "toolbar-$button" "$images/toolbar-$button.png"
done
