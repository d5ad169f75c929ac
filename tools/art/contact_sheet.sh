#!/usr/bin/env bash
# Renders the game's SVG art and lays it out on one contact sheet.
#
#     tools/art/contact_sheet.sh [OUTPUT.png]        (docs/art.png by default)
#
# Each level setting is shown as its layers stacked far to ground, two tiles wide so that a seam would
# show; then every sprite, labelled with its path under content/art/, and a few monsters with their
# palette classes rewritten. Needs rsvg-convert (librsvg2-bin) and ImageMagick.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
art="$root/content/art"
output="${1:-$root/docs/art.png}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

background='#2a2430'
# ImageMagick's default label font (Helvetica) is seldom installed; the game's own face always is.
font="$(fc-match -f '%{file}' 'Noto Sans')"
mkdir -p "$work/settings" "$work/sprites"

# Backdrops: composite the layers of each setting, then repeat the result once to the right.
for setting in "$art"/backdrops/*/; do
  name="$(basename "$setting")"
  layers=()
  for layer in far middle near ground; do
    if [[ -f "$setting/$layer.svg" ]]; then
      rsvg-convert --zoom 0.25 --output "$work/$name-$layer.png" "$setting/$layer.svg"
      layers+=("$work/$name-$layer.png")
    fi
  done
  convert "${layers[@]}" -background none -flatten "$work/$name-one.png"
  convert "$work/$name-one.png" "$work/$name-one.png" +append \
    -gravity NorthWest -font "$font" -fill '#f3d99a' -undercolor '#000000a0' -pointsize 18 -annotate +8+6 "$name" \
    "$work/settings/$name.png"
done

# Sprites: every other drawing, on a dark tile so that its transparency shows.
index=0
while IFS= read -r svg; do
  relative="${svg#"$art"/}"
  index=$((index + 1))
  rsvg-convert --output "$work/sprites/$(printf '%04d' "$index").png" "$svg"
  printf '%s\n' "${relative%.svg}" >"$work/sprites/$(printf '%04d' "$index").txt"
done < <(find "$art" -name '*.svg' -not -path "$art/backdrops/*" | sort)

# Palette variants: the same bodies with their colour classes rewritten, as the packing step does.
variant() {  # monster, name, then class=colour pairs
  local monster="$1" name="$2"
  shift 2
  local rules=()
  for pair in "$@"; do
    rules+=(-e "s/^\( *\.${pair%%=*} { fill: \)#[0-9a-fA-F]*;/\1${pair#*=};/")
  done
  sed "${rules[@]}" "$art/monsters/$monster.svg" >"$work/variants/$monster-$name.svg"
  rsvg-convert --output "$work/variants/$monster-$name.png" "$work/variants/$monster-$name.svg"
  printf '%s\n' "$monster ($name)" >"$work/variants/$monster-$name.txt"
}
mkdir -p "$work/variants"
variant slime red skin='#d04a3a' skin-dark='#7a1a14' skin-light='#f0a090'
variant slime frost skin='#7ac8f0' skin-dark='#2a5a8a' skin-light='#e0f6ff'
variant slime void skin='#7a4ad0' skin-dark='#3a1a6a' skin-light='#c0a0ff'
variant goblin cave skin='#8a8aa0' skin-dark='#4a4a5e' trim='#2a5a7a'
variant skeleton cursed skin='#b8d0a0' skin-dark='#6a8050' eye='#ff4a3a'
variant mushroom glowcap skin='#3a6ad0' skin-dark='#1a2a6a' trim='#9ff4ff'

montage "$work"/settings/*.png -tile 2x -geometry +6+6 -background "$background" "$work/settings.png"
labels=()
for png in "$work"/sprites/*.png; do
  labels+=(-label "$(cat "${png%.png}.txt")" "$png")
done
for png in "$work"/variants/*.png; do
  labels+=(-label "$(cat "${png%.png}.txt")" "$png")
done
montage "${labels[@]}" -tile 10x -geometry '160x160>+8+8' -background "$background" -font "$font" \
  -fill '#f3d99a' -pointsize 11 "$work/sprites.png"
convert "$work/settings.png" "$work/sprites.png" -gravity center -background "$background" -append \
  -resize '2048x>' +repage -depth 8 -strip "$work/sheet.png"
mkdir -p "$(dirname "$output")"
mv "$work/sheet.png" "$output.tmp"
mv "$output.tmp" "$output"
echo "wrote $output"
