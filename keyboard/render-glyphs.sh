#!/bin/sh
# Draws the label glyphs of a keyboard library at build time and writes the resource
# script that names them:
#   render-glyphs.sh list.txt folder script.rc
# Each line of the list is "low high character"; the character is set black on white in
# DejaVu Sans, 15 x 15 pixels (bold) for the low id and 30 x 30 for the high one.
set -eu
list=$1
folder=$2
script=$3
render=$(dirname "$0")/../resources/render-picture.sh
mkdir -p "$folder"
work=$script.work
: > "$work"
grep -v '^#' "$list" | while read -r low high character; do
    # The small glyph is set bold so that its strokes keep a whole pixel.
    for size in low high; do
        weight=normal
        [ "$size" = low ] && weight=bold
        printf '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 30"><text x="15" y="22" font-family="DejaVu Sans" font-weight="%s" font-size="23" text-anchor="middle">%s</text></svg>\n' \
            "$weight" "$character" > "$folder/glyph-$size-$low.svg"
    done
    "$render" "$folder/glyph-low-$low.svg" 15 15 bmp24 "$folder/glyph-$low.bmp"
    "$render" "$folder/glyph-high-$low.svg" 30 30 bmp24 "$folder/glyph-$high.bmp"
    printf '%s BITMAP "glyph-%s.bmp"\n%s BITMAP "glyph-%s.bmp"\n' "$low" "$low" "$high" "$high" >> "$work"
done
mv "$work" "$script"
