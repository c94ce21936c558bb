#!/bin/sh
# Runs a test program under an X server of its own: an Xvfb that picks a
# free display itself (-displayfd, so that tests run in parallel never race
# for one) and ends with the test. Usage: run-under-xvfb.sh WxH PROGRAM [ARGS...]
set -eu
size=$1
shift
command -v Xvfb >/dev/null 2>&1 || { echo "run-under-xvfb.sh: Xvfb is not installed (package xvfb)" >&2; exit 1; }
fifo_dir=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fifo_dir/display" 2>"$fifo_dir/log" &
xvfb=$!
# The display number, written once the server accepts connections.
read -r display <"$fifo_dir/display" || { cat "$fifo_dir/log" >&2; exit 1; }
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"
