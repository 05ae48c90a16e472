#!/bin/sh
# Renders one picture of the resource modules from its SVG source at exactly the size
# asked for, and writes it in the form its resource takes:
#   render-picture.sh source.svg width height form output
# form: jpeg, jpeg-disabled (the same picture faded to blue-grey, for the disabled
# image lists of the tool bars and menus), bmp24 (24-bit) or bmp8 (256 colours).
set -eu
source=$1
width=$2
height=$3
form=$4
output=$5
work=$output.work
trap 'rm -f "$work".png "$work".ppm "$work".out' EXIT

rsvg-convert --width "$width" --height "$height" --background-color white \
    --output "$work.png" "$source"
pngtopnm "$work.png" > "$work.ppm"
size=$(pnmfile "$work.ppm" | sed -n 's/.*, \([0-9]*\) by \([0-9]*\) .*/\1x\2/p')
if [ "$size" != "${width}x${height}" ]; then
    echo "$source: rendered at $size, not ${width}x${height}" >&2
    exit 1
fi
case $form in
jpeg)
    cjpeg -quality 95 -sample 1x1 -optimize "$work.ppm" > "$work.out" ;;
jpeg-disabled)
    ppmtopgm "$work.ppm" | pgmtoppm -black='#4a6b85' -white='#f0f8fc' \
        | cjpeg -quality 95 -sample 1x1 -optimize > "$work.out" ;;
bmp24)
    ppmtobmp -windows -bpp 24 "$work.ppm" > "$work.out" 2>/dev/null ;;
bmp8)
    pnmquant 256 "$work.ppm" 2>/dev/null | ppmtobmp -windows -bpp 8 > "$work.out" 2>/dev/null ;;
*)
    echo "unknown form $form" >&2
    exit 1 ;;
esac
# Only a whole picture takes the output's name, so a failed run leaves nothing to trust.
test -s "$work.out"
mv "$work.out" "$output"
