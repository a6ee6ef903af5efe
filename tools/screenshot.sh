#!/usr/bin/env bash
# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
# Takes the docs' pictures, the launcher's open dialog and each sample renderer's window, on the
# session's virtual display, and writes one to docs/ only when its pixels differ from the picture
# there: an unchanged picture leaves the work tree clean. Runs inside a Wine session:
#   tools/wine-session.sh win32 tools/screenshot.sh
# The renderers' triangle stands where the clock puts it, so their pictures are compared outside
# its circle; delete a picture to have it taken anew whatever it shows.
set -euo pipefail
: "${WINEARCH:?run this inside tools/wine-session.sh}"

root=$(cd "$(dirname "$0")/.." && pwd)
shots="$root/build/screenshots"
mkdir -p "$shots"

# Prints the ImageMagick -draw primitive that covers the triangle's circle in a renderer's picture:
# the client area is 640x480 at the bottom of the frame, centred across it, and the triangle's
# corners lie 0.6 of the way from its centre to its edges.
triangle_circle() {
  local width height border
  read -r width height < <(identify -format '%w %h' "$1")
  border=$(((width - 640) / 2))
  echo "ellipse $((width / 2)),$((height - border - 240)) $((192 + 4)),$((144 + 4)) 0,360"
}

# The picture's pixels, with the triangle's circle painted over for a renderer's, to compare.
comparable() {
  local picture=$1 out=$2 mask=$3
  if [ "$mask" = renderer ]; then
    convert "$picture" -fill black -draw "$(triangle_circle "$picture")" "$out"
  else
    cp "$picture" "$out"
  fi
}

# Copies the new picture to docs/ unless the one there has the same pixels.
keep_or_write() {
  local name=$1 mask=$2 new="$shots/$1" old="$root/docs/$1" differ
  if [ -f "$old" ] && [ "$(identify -format '%wx%h' "$old")" = "$(identify -format '%wx%h' "$new")" ]; then
    comparable "$old" "$shots/old-$name" "$mask"
    comparable "$new" "$shots/new-$name" "$mask"
    # compare prints the count of differing pixels; its status is 1 when there are any.
    differ=$(compare -metric AE "$shots/old-$name" "$shots/new-$name" null: 2>&1 || true)
    if [ "$differ" = 0 ]; then
      echo "Unchanged docs/$name (the same pixels)"
      return
    fi
  fi
  cp "$new" "$old"
  echo "Wrote docs/$name"
}

timeout 120 wine "$root/build/wintests/screenshot.exe" "$shots/launcher.png"
keep_or_write launcher.png dialog
for api in opengl:OGL d3d9:D3D9 d3d10:D3D10; do
  name=renderer-${api%%:*}.png
  timeout 120 wine "$root/build/wintests/screenshot.exe" "$shots/$name" "Quorvel_${api#*:}.exe"
  keep_or_write "$name" renderer
done
