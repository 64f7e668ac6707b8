#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a command on an X server of its own: Xvfb on a display it picks itself (-displayfd), so
# that tests never meet another program's windows. Without Xvfb the test is skipped (exit 77).
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: skipped (dev.sh installs it)"
  exit 77
fi
dir=$(mktemp -d) || exit 1
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
xvfb=$!
tries=0
while [ ! -s "$dir/display" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ] || ! kill -0 "$xvfb" 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
  fi
  sleep 0.1
done
DISPLAY=:$(cat "$dir/display")
export DISPLAY
QT_QPA_PLATFORM=xcb
export QT_QPA_PLATFORM
"$@"
