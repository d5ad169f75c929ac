#!/usr/bin/env python3
"""Writes the floor of the autochess hall as SVG: worn plum flagstones around a gold-inlaid ring, lit
by four candles and fading into the dark at every edge, so that the board's camera sees the floor and,
past it, only the hall's own darkness. The stones are drawn from a fixed seed, so the same file comes
out of every run. Run it again after changing the numbers below."""

import math
import os
import random
import sys

from art_files import write
from flagstones import flagstones as stones

SIZE = 1024           # pixels; the board's scene lays it over 48 by 48 units
STONE = 64            # a flagstone's side: about three of the board's cells
SEED = 1207
BACKGROUND = "#0c0a10"  # the board camera's own background, which the edges fade into
INK = "#140f18"
STONES = ["#30263a", "#2b2234", "#271f30", "#33293d", "#2e2437"]


def flagstones(rng):
    """The hall's plum stones, a little moss in the worn corners."""
    return stones(rng, SIZE, SIZE, STONE, STONES, INK, light=0.08, moss_chance=0.18, moss="#4c6b3c", margin=2)


def ring():
    """The gold-inlaid ring that the board stands in, with rune marks at the quarters and eighths."""
    c = SIZE / 2
    outer, inner = 372, 352
    parts = [
        f'<circle cx="{c}" cy="{c}" r="{(outer + inner) / 2}" fill="none" stroke="{INK}" stroke-width="{outer - inner + 8}"/>',
        f'<circle cx="{c}" cy="{c}" r="{(outer + inner) / 2}" fill="none" stroke="url(#gold)" stroke-width="{outer - inner}"/>',
        f'<circle cx="{c}" cy="{c}" r="{inner - 14}" fill="none" stroke="#a8844a" stroke-opacity="0.55" stroke-width="3"/>',
    ]
    for i in range(16):
        angle = i * math.tau / 16
        r = (outer + inner) / 2
        x, y = c + math.cos(angle) * r, c + math.sin(angle) * r
        size = 15 if i % 2 == 0 else 9
        rot = math.degrees(angle) + 45
        parts.append(f'<rect x="{x - size / 2:.1f}" y="{y - size / 2:.1f}" width="{size}" height="{size}" '
                     f'transform="rotate({rot:.1f} {x:.1f} {y:.1f})" fill="#f0c978" stroke="{INK}" stroke-width="3"/>')
    return parts


def candles():
    """Four candles on the ring's diagonals: a warm pool of light on the floor, a stub and a flame."""
    c = SIZE / 2
    parts = []
    for i in range(4):
        angle = math.pi / 4 + i * math.pi / 2
        x, y = c + math.cos(angle) * 430, c + math.sin(angle) * 430
        parts.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="120" fill="url(#candleLight)"/>')
        parts.append(f'<ellipse cx="{x:.1f}" cy="{y + 4:.1f}" rx="20" ry="10" fill="#000000" opacity="0.35"/>')
        parts.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="15" fill="#e8dcc8" stroke="{INK}" stroke-width="3"/>')
        parts.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="6" fill="#ffd27a" stroke="#ff8a40" stroke-width="2"/>')
    return parts


def floor():
    rng = random.Random(SEED)
    body = "\n  ".join(flagstones(rng) + ring() + candles())
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">
  <!-- The autochess hall's floor: {SIZE}x{SIZE}, laid flat under the board; written by tools/art/chess_floor.py. -->
  <defs>
    <linearGradient id="gold" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#f5cf6e"/><stop offset="0.5" stop-color="#c9a15a"/><stop offset="1" stop-color="#8a5a25"/></linearGradient>
    <radialGradient id="light" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#f0c978" stop-opacity="0.16"/><stop offset="0.55" stop-color="#f0c978" stop-opacity="0.04"/><stop offset="1" stop-color="#f0c978" stop-opacity="0"/></radialGradient>
    <radialGradient id="candleLight" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffb050" stop-opacity="0.35"/><stop offset="1" stop-color="#ffb050" stop-opacity="0"/></radialGradient>
    <radialGradient id="dark" cx="0.5" cy="0.5" r="0.5"><stop offset="0.55" stop-color="{BACKGROUND}" stop-opacity="0"/><stop offset="0.8" stop-color="{BACKGROUND}" stop-opacity="0.75"/><stop offset="0.97" stop-color="{BACKGROUND}" stop-opacity="1"/></radialGradient>
  </defs>
  <rect width="{SIZE}" height="{SIZE}" fill="#231b2a"/>
  {body}
  <rect width="{SIZE}" height="{SIZE}" fill="url(#light)"/>
  <rect x="-2" y="-2" width="{SIZE + 4}" height="{SIZE + 4}" fill="url(#dark)"/>
</svg>
'''


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "art", "autochess")
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "floor.svg"), floor())
    return 0


if __name__ == "__main__":
    sys.exit(main())
