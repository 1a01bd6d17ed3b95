#!/usr/bin/env bash
# Draws the custom mouse cursor with ImageMagick: a white arrow with a dark outline on a clear
# 32 x 32 picture, its tip in the top-left pixel, where the screen settings put the hot spot.
# The output is committed; run this again only to change the cursor.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p packaged/Cursor
convert -size 32x32 xc:none -fill white -stroke '#202020' -strokewidth 1.5 \
  -draw "polygon 1,1 1,24 7,18 11,28 15,26 11,17 19,17" \
  -strip PNG32:packaged/Cursor/MouseCursor.png
