#!/usr/bin/env python3
"""Writes the floors of the first-run Tower, Pyramid and mind games as SVG. The Tower's is the crypt's worn
flagstones, warm where the candles behind the towers light them and fading into the crypt's dark at its
ends and its sides, with a few bones and fallen stones between them; the Pyramid's is a square of the same
stones, lit at its heart where the pyramid stands; the mind game's is the crypt's colder stones before the
rune, lit violet where the table of cards stands and fading into the dark only at its far end, so that the
floor beside and before the table shows its stones, and the dais the opponents stand on is cut of them. The stones come from a fixed seed, so the same files
come out of every run. Run it again after changing the numbers below."""

import math
import os
import random
import sys

from art_files import write
from flagstones import flagstones as stones

WIDTH, HEIGHT = 1280, 512  # pixels; the Tower scene lays it flat over 40 by 16 units
STONE = 64                 # a flagstone's side: two units, about a tower's width
SEED = 4409
BACKGROUND = "#0b0910"     # the Tower camera's own background, which the far end fades into
INK = "#140f18"
STONES = ["#5a4e44", "#544739", "#4e4236", "#5e5246", "#584a3e"]
LIGHT_Y = 0.5              # where the towers stand, from the far end: the candles' light is brightest here


def flagstones(rng, width=WIDTH, height=HEIGHT):
    """The crypt's warm stones, some mossy."""
    return stones(rng, width, height, STONE, STONES, INK)


def litter(rng):
    """A few bones and fallen stones, kept clear of the middle, where the towers stand."""
    parts = []
    for _ in range(14):
        x = rng.random() * WIDTH
        if abs(x - WIDTH / 2) < 260:
            x += 520 if x > WIDTH / 2 else -520
        y = HEIGHT * (0.25 + 0.7 * rng.random())
        if rng.random() < 0.55:
            angle = rng.random() * 180
            length = 22 + rng.random() * 14
            bone = (f'<g transform="rotate({angle:.0f} {x:.1f} {y:.1f})">'
                    f'<rect x="{x - length / 2:.1f}" y="{y - 3:.1f}" width="{length:.1f}" height="6" rx="3" fill="#e8dcc0" stroke="{INK}" stroke-width="2.5"/>'
                    f'<circle cx="{x - length / 2:.1f}" cy="{y - 3:.1f}" r="4.5" fill="#e8dcc0" stroke="{INK}" stroke-width="2.5"/>'
                    f'<circle cx="{x - length / 2:.1f}" cy="{y + 3:.1f}" r="4.5" fill="#e8dcc0" stroke="{INK}" stroke-width="2.5"/>'
                    f'<circle cx="{x + length / 2:.1f}" cy="{y - 3:.1f}" r="4.5" fill="#e8dcc0" stroke="{INK}" stroke-width="2.5"/>'
                    f'<circle cx="{x + length / 2:.1f}" cy="{y + 3:.1f}" r="4.5" fill="#e8dcc0" stroke="{INK}" stroke-width="2.5"/></g>')
            parts.append(bone)
        else:
            r = 6 + rng.random() * 8
            parts.append(f'<ellipse cx="{x:.1f}" cy="{y + r * 0.4:.1f}" rx="{r * 1.2:.1f}" ry="{r * 0.5:.1f}" fill="#000000" opacity="0.3"/>'
                         f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{r:.1f}" ry="{r * 0.7:.1f}" fill="#6e6258" stroke="{INK}" stroke-width="2.5"/>')
    return parts


def floor():
    rng = random.Random(SEED)
    body = "\n  ".join(flagstones(rng) + litter(rng))
    ly = HEIGHT * LIGHT_Y
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">
  <!-- The Tower game's floor: {WIDTH}x{HEIGHT}, laid flat under the towers, its far end at the top; written by tools/art/tower_floor.py. -->
  <defs>
    <radialGradient id="light" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffb050" stop-opacity="0.22"/><stop offset="0.6" stop-color="#ffb050" stop-opacity="0.06"/><stop offset="1" stop-color="#ffb050" stop-opacity="0"/></radialGradient>
    <linearGradient id="far" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{BACKGROUND}" stop-opacity="0.95"/><stop offset="0.35" stop-color="{BACKGROUND}" stop-opacity="0.2"/><stop offset="0.55" stop-color="{BACKGROUND}" stop-opacity="0"/><stop offset="0.85" stop-color="{BACKGROUND}" stop-opacity="0.3"/><stop offset="1" stop-color="{BACKGROUND}" stop-opacity="1"/></linearGradient>
    <linearGradient id="sides" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="{BACKGROUND}" stop-opacity="0.9"/><stop offset="0.22" stop-color="{BACKGROUND}" stop-opacity="0.15"/><stop offset="0.78" stop-color="{BACKGROUND}" stop-opacity="0.15"/><stop offset="1" stop-color="{BACKGROUND}" stop-opacity="0.9"/></linearGradient>
  </defs>
  <rect width="{WIDTH}" height="{HEIGHT}" fill="#3a3028"/>
  {body}
  <ellipse cx="{WIDTH / 2}" cy="{ly:.0f}" rx="{WIDTH * 0.42:.0f}" ry="{HEIGHT * 0.4:.0f}" fill="url(#light)"/>
  <rect width="{WIDTH}" height="{HEIGHT}" fill="url(#far)"/>
  <rect width="{WIDTH}" height="{HEIGHT}" fill="url(#sides)"/>
</svg>
'''


def pyramid_floor():
    """The Pyramid game's square floor: the same stones, lit at the heart where the pyramid stands and
    fading into the dark on every side."""
    size = 1024
    rng = random.Random(SEED + 1)
    body = "\n  ".join(flagstones(rng, size, size))
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">
  <!-- The Pyramid game's floor: {size}x{size}, laid flat under the pyramid; written by tools/art/tower_floor.py. -->
  <defs>
    <radialGradient id="light" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffb050" stop-opacity="0.2"/><stop offset="0.6" stop-color="#ffb050" stop-opacity="0.05"/><stop offset="1" stop-color="#ffb050" stop-opacity="0"/></radialGradient>
    <radialGradient id="dark" cx="0.5" cy="0.5" r="0.5"><stop offset="0.35" stop-color="{BACKGROUND}" stop-opacity="0"/><stop offset="0.75" stop-color="{BACKGROUND}" stop-opacity="0.6"/><stop offset="1" stop-color="{BACKGROUND}" stop-opacity="1"/></radialGradient>
  </defs>
  <rect width="{size}" height="{size}" fill="#3a3028"/>
  {body}
  <rect width="{size}" height="{size}" fill="url(#light)"/>
  <rect x="-2" y="-2" width="{size + 4}" height="{size + 4}" fill="url(#dark)"/>
</svg>
'''


MIND_STONES = ["#4a4052", "#443a4c", "#3e3546", "#4e4456", "#463c4e"]


def mind_floor():
    """The mind game's floor: 60 by 30 units laid flat before the rune, its far end at the top, the table
    of cards a little nearer than its middle."""
    width, height = 1280, 640
    rng = random.Random(SEED + 2)
    body = "\n  ".join(stones(rng, width, height, 32, MIND_STONES, INK, light=0.08, moss_chance=0.08, moss="#4e5a3c"))
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">
  <!-- The mind game's floor: {width}x{height}, laid flat before the rune, its far end at the top; written by tools/art/tower_floor.py. -->
  <defs>
    <radialGradient id="light" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#b08ae0" stop-opacity="0.2"/><stop offset="0.6" stop-color="#b08ae0" stop-opacity="0.06"/><stop offset="1" stop-color="#b08ae0" stop-opacity="0"/></radialGradient>
    <linearGradient id="far" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{BACKGROUND}" stop-opacity="0.9"/><stop offset="0.3" stop-color="{BACKGROUND}" stop-opacity="0.25"/><stop offset="0.5" stop-color="{BACKGROUND}" stop-opacity="0"/><stop offset="1" stop-color="{BACKGROUND}" stop-opacity="0.15"/></linearGradient>
    <linearGradient id="sides" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="{BACKGROUND}" stop-opacity="0.6"/><stop offset="0.3" stop-color="{BACKGROUND}" stop-opacity="0.1"/><stop offset="0.7" stop-color="{BACKGROUND}" stop-opacity="0.1"/><stop offset="1" stop-color="{BACKGROUND}" stop-opacity="0.6"/></linearGradient>
  </defs>
  <rect width="{width}" height="{height}" fill="#2e2634"/>
  {body}
  <ellipse cx="{width / 2}" cy="{height * 0.55:.0f}" rx="{width * 0.3:.0f}" ry="{height * 0.35:.0f}" fill="url(#light)"/>
  <rect width="{width}" height="{height}" fill="url(#far)"/>
  <rect width="{width}" height="{height}" fill="url(#sides)"/>
</svg>
'''


def mind_dais():
    """The dais the mind game's opponents stand on before the rune: two courses of cut stones, lit from
    the rune behind, its upper edge worn pale."""
    width, height = 640, 128
    rng = random.Random(SEED + 3)
    body = "\n  ".join(stones(rng, width, height, 64, MIND_STONES, INK, light=0.14, moss_chance=0.05, moss="#4e5a3c", margin=0))
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">
  <!-- The mind game's dais: {width}x{height}, its face and its top; written by tools/art/tower_floor.py. -->
  <defs>
    <linearGradient id="shade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c8a8f0" stop-opacity="0.12"/><stop offset="0.5" stop-color="{BACKGROUND}" stop-opacity="0"/><stop offset="1" stop-color="{BACKGROUND}" stop-opacity="0.45"/></linearGradient>
  </defs>
  <rect width="{width}" height="{height}" fill="#2e2634"/>
  {body}
  <rect width="{width}" height="{height}" fill="url(#shade)"/>
</svg>
'''


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "art", "onboarding")
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "tower_floor.svg"), floor())
    write(os.path.join(out, "pyramid_floor.svg"), pyramid_floor())
    write(os.path.join(out, "mind_floor.svg"), mind_floor())
    write(os.path.join(out, "mind_dais.svg"), mind_dais())
    return 0


if __name__ == "__main__":
    sys.exit(main())
