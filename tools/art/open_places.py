#!/usr/bin/env python3
"""Writes the picture of an open place, as SVG in the game's style: the outline a card or an offering
will fill, drawn in dashes of the panels' gold rim over a faint glow, with a plus in a ring at its
middle, so that an empty slot of a deck, a squad, an altar or the craft pot reads as a place to fill rather than as a
dark box. It stands under the slot's card and shows only while the slot is empty. Nothing here is
random. Run it again after changing the picture below."""

import os

from art_files import write

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")

GOLD = "#c9a15a"
LIGHT = "#f3d99a"


def open_place(width, height, comment):
    """A card-shaped place `width` by `height` canvas units, drawn at twice that."""
    inset = 5
    radius = 10
    w, h = width - 2 * inset, height - 2 * inset
    cx, cy = width / 2, height / 2
    ring = min(width, height) * 0.2
    arm = ring * 0.55
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{width * 2}" height="{height * 2}" viewBox="0 0 {width} {height}">
  <!-- {comment}; written by tools/art/open_places.py. -->
  <defs>
    <radialGradient id="glow" cx="0.5" cy="0.5" r="0.6"><stop offset="0" stop-color="{LIGHT}" stop-opacity="0.16"/><stop offset="1" stop-color="{LIGHT}" stop-opacity="0"/></radialGradient>
  </defs>
  <rect x="{inset}" y="{inset}" width="{w}" height="{h}" rx="{radius}" fill="url(#glow)"/>
  <rect x="{inset}" y="{inset}" width="{w}" height="{h}" rx="{radius}" fill="none" stroke="{GOLD}" stroke-opacity="0.7" stroke-width="2.2" stroke-dasharray="7 5" stroke-linecap="round"/>
  <circle cx="{cx}" cy="{cy}" r="{ring}" fill="#120e16" fill-opacity="0.6" stroke="{GOLD}" stroke-opacity="0.75" stroke-width="2"/>
  <path d="M{cx - arm},{cy} H{cx + arm} M{cx},{cy - arm} V{cy + arm}" stroke="{LIGHT}" stroke-opacity="0.85" stroke-width="3.2" stroke-linecap="round"/>
</svg>
'''


def main():
    write(os.path.join(ROOT, "ui", "panels", "slot_open.svg"),
          open_place(96, 144, "An open place for a card: a dashed gold outline with a plus in a ring"))
    write(os.path.join(ROOT, "ui", "panels", "slot_open_square.svg"),
          open_place(88, 88, "An open place for an item: a dashed gold outline with a plus in a ring"))
    write(os.path.join(ROOT, "ui", "panels", "slot_open_hero.svg"),
          open_place(104, 130, "An open place for a hero's portrait: a dashed gold outline with a plus in a ring"))


if __name__ == "__main__":
    main()
