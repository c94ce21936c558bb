#!/bin/sh
# Renders every SVG source of the program's icons to the PNGs the program
# loads, at 1x and at 2x ("name@2x.png", picked by Qt on high-DPI screens).
# The PNGs are committed, so building the program needs no SVG renderer;
# run this after changing an SVG and commit both.
#
# Needs rsvg-convert (Debian/Ubuntu package librsvg2-bin).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
cd "$here"

command -v rsvg-convert >/dev/null 2>&1 || {
    echo "render-icons.sh: rsvg-convert not found (install librsvg2-bin)" >&2
    exit 1
}

# render <svg> <png> [size]: 1x and 2x; with a size, a square of that size.
render() {
    src=$1 out=$2
    mkdir -p "$(dirname "$out")"
    if [ $# -ge 3 ]; then
        rsvg-convert -w "$3" -h "$3" -o "$out" "$src"
        rsvg-convert -w $(($3 * 2)) -h $(($3 * 2)) -o "${out%.png}@2x.png" "$src"
    else
        rsvg-convert -o "$out" "$src"
        rsvg-convert -z 2 -o "${out%.png}@2x.png" "$src"
    fi
}

# Tool-bar, page, help and grid buttons: svg/<folder>/<name>.svg is drawn at
# its own canvas size and lands in widgets/<folder>/<name>.png.
for folder in toolbar sm_toolbar help other; do
    for src in svg/$folder/*.svg; do
        name=$(basename "$src" .svg)
        render "$src" "widgets/$folder/$name.png"
    done
done

# The tip-of-the-day picture.
render svg/LightBulb.svg LightBulb.png

# The application icon: 16 px has a source of its own, simplified so that it
# stays readable; its 2x partner (32 px) and the other sizes come from the
# scalable icon.
rsvg-convert -w 16 -h 16 -o icons/TintwiseIcon16x16.png svg/icons/TintwiseIcon16x16.svg
rsvg-convert -w 32 -h 32 -o icons/TintwiseIcon16x16@2x.png icons/tintwise.svg
for size in 32 48; do
    render icons/tintwise.svg "icons/TintwiseIcon${size}x${size}.png" "$size"
done
# The desktop file's icon needs no 2x partner.
rsvg-convert -w 256 -h 256 -o icons/TintwiseIcon256x256.png icons/tintwise.svg
