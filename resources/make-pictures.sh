#!/usr/bin/env bash
# Draws the splash and about pictures with ImageMagick. The PNG files are committed; run this
# again only to change them.
set -eu
cd "$(dirname "$0")"
font_bold=DejaVu-Sans-Bold
font=DejaVu-Sans

# Splash, 200 x 110: a dark screen with a subtitle over a light card; the lower right stays light
# for the version and notice labels the window puts there.
convert -size 200x110 gradient:'#f7faff'-'#c8dbf3' \
  -fill '#16233a' -stroke '#0b1220' -strokewidth 1 -draw 'roundrectangle 8,7 191,63 6,6' \
  -fill '#223656' -stroke none -draw 'roundrectangle 10,9 189,33 5,5' \
  -font "$font_bold" -pointsize 17 -gravity north \
  -stroke '#000000' -strokewidth 4 -annotate +0+24 'Quillcast Lite' \
  -stroke none -fill '#ffffff' -annotate +0+24 'Quillcast Lite' \
  -font "$font" -pointsize 8 -fill '#9fb4d6' -annotate +0+47 'subtitles over any video player' \
  -gravity none -stroke none -fill '#2f5a96' \
  -draw 'translate 40,84 rotate -35 ellipse 0,0 24,6 0,360' \
  -stroke '#c8dbf3' -strokewidth 1 -draw 'translate 40,84 rotate -35 line -22,0 22,0' \
  -stroke '#1d3a66' -strokewidth 1.5 -draw 'translate 40,84 rotate -35 line -34,0 -20,0' \
  -strip splash.png

# About box, 96 x 96: the same screen and subtitle, square.
convert -size 96x96 xc:none \
  -fill '#16233a' -stroke '#0b1220' -strokewidth 1 -draw 'roundrectangle 2,2 93,93 10,10' \
  -fill '#223656' -stroke none -draw 'roundrectangle 6,6 89,50 8,8' \
  -font "$font_bold" -pointsize 30 -gravity center \
  -stroke '#000000' -strokewidth 5 -annotate +0-10 'QC' \
  -stroke none -fill '#ffffff' -annotate +0-10 'QC' \
  -fill '#f2f2f2' -draw 'roundrectangle 16,66 79,71 2,2' \
  -fill '#9fb4d6' -draw 'roundrectangle 26,77 69,81 2,2' \
  -strip about.png
