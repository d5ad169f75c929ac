#!/usr/bin/env python3
"""Writes the stones of the first-run Tower and Pyramid games as SVG. A Tower storey's face is the crypt's
brick: four courses of worn bricks in running bond, each lit along its upper edge and shaded along its
foot, some chipped or cracked, a little moss in a few joints. The Pyramid's columns are cut of larger
blocks, two courses to a step of the staircase, with a deeper joint at each step, and its tops are cap
stones with a worn rim; both are drawn as light and shade over the column's own colour, so that a column
the player holds or owns still glows through its stone. The plate under a figure's number is the game's
dark panel with a gold rim. The bricks and blocks come from a fixed seed, so the same files come out of
every run. Run it again after changing the numbers below."""

import math
import os
import random
import sys

from art_files import write

SEED = 5521
INK = "#1a1020"
BRICKS = ["#5e5044", "#584a3e", "#625446", "#54473b", "#5a4c42", "#66584a"]
MOSS = "#5a6b3c"


def jitter(rng, amount):
    return (rng.random() * 2 - 1) * amount


def crack(rng, x, y, steps=3, reach=10):
    pts = [(x, y)]
    angle = rng.random() * math.tau
    for _ in range(steps):
        angle += jitter(rng, 0.9)
        step = reach * (0.6 + rng.random() * 0.8)
        pts.append((pts[-1][0] + math.cos(angle) * step, pts[-1][1] + math.sin(angle) * step))
    return "M" + " L".join(f"{px:.1f},{py:.1f}" for px, py in pts)


def storey_bricks():
    """A storey's face, 2.2 by 0.84 units at 240 pixels a unit: four courses of bricks over a dark joint."""
    width, height, courses = 528, 200, 4
    rng = random.Random(SEED)
    row = height / courses
    parts = [f'<rect width="{width}" height="{height}" fill="#2a2024"/>']
    for course in range(courses):
        y0 = course * row
        brick = 108 + jitter(rng, 6)
        x = -brick * (0.5 if course % 2 else 0.15)
        while x < width:
            w = brick + jitter(rng, 14)
            gap = 3
            x0, x1, y1, y2 = x + gap, x + w - gap, y0 + gap, y0 + row - gap
            fill = BRICKS[int(rng.random() * len(BRICKS))]
            parts.append(f'<rect x="{x0:.1f}" y="{y1:.1f}" width="{x1 - x0:.1f}" height="{y2 - y1:.1f}" rx="4" '
                         f'fill="{fill}" stroke="{INK}" stroke-opacity="0.6" stroke-width="2"/>')
            # Lit from above: a pale upper edge and a dark foot.
            parts.append(f'<path d="M{x0 + 4:.1f},{y1 + 3:.1f} L{x1 - 4:.1f},{y1 + 3:.1f}" stroke="#fff3dc" '
                         f'stroke-opacity="0.22" stroke-width="3" stroke-linecap="round"/>')
            parts.append(f'<path d="M{x0 + 3:.1f},{y2 - 3:.1f} L{x1 - 3:.1f},{y2 - 3:.1f}" stroke="#000000" '
                         f'stroke-opacity="0.28" stroke-width="4" stroke-linecap="round"/>')
            roll = rng.random()
            if roll < 0.22:
                parts.append(f'<path d="{crack(rng, x0 + (x1 - x0) * (0.3 + 0.4 * rng.random()), y1 + 10)}" '
                             f'fill="none" stroke="{INK}" stroke-opacity="0.7" stroke-width="1.8"/>')
            elif roll < 0.34:
                # A chipped corner.
                cx = x0 if rng.random() < 0.5 else x1
                parts.append(f'<circle cx="{cx:.1f}" cy="{y1:.1f}" r="{6 + rng.random() * 5:.1f}" fill="#2a2024"/>')
            if rng.random() < 0.1:
                parts.append(f'<ellipse cx="{x1:.1f}" cy="{y2:.1f}" rx="{8 + rng.random() * 6:.1f}" '
                             f'ry="{3 + rng.random() * 3:.1f}" fill="{MOSS}" opacity="0.5"/>')
            x += w
    body = "\n  ".join(parts)
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">
  <!-- A Tower storey's brick face: {width}x{height}, four courses; written by tools/art/tower_stones.py. -->
  <defs>
    <linearGradient id="shade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffb050" stop-opacity="0.06"/><stop offset="0.7" stop-color="#000000" stop-opacity="0"/><stop offset="1" stop-color="#000000" stop-opacity="0.3"/></linearGradient>
  </defs>
  {body}
  <rect width="{width}" height="{height}" fill="url(#shade)"/>
</svg>
'''


def column():
    """A Pyramid column's side: ten steps of a unit at 96 pixels a unit, two courses of blocks to a step
    in running bond, drawn as shade and light over the column's own colour."""
    width, steps = 96, 10
    height = width * steps
    rng = random.Random(SEED + 1)
    half = width / 2
    parts = []
    for course in range(steps * 2):
        y0 = course * half
        step_joint = course % 2 == 0
        cuts = [0, width * (0.35 + 0.3 * rng.random())] if course % 2 else [0, width * (0.55 + 0.2 * rng.random())]
        cuts.append(width)
        for a, b in zip(cuts, cuts[1:]):
            tint = "#ffe8c8" if rng.random() < 0.5 else "#000000"
            opacity = 0.04 + rng.random() * 0.1
            parts.append(f'<rect x="{a + 2:.1f}" y="{y0 + 2:.1f}" width="{b - a - 4:.1f}" height="{half - 4:.1f}" '
                         f'fill="{tint}" fill-opacity="{opacity:.2f}"/>')
            parts.append(f'<path d="M{a + 4:.1f},{y0 + 4:.1f} L{b - 4:.1f},{y0 + 4:.1f}" stroke="#fff3dc" '
                         f'stroke-opacity="0.2" stroke-width="2.5" stroke-linecap="round"/>')
            if a > 0:
                parts.append(f'<path d="M{a:.1f},{y0:.1f} L{a:.1f},{y0 + half:.1f}" stroke="{INK}" '
                             f'stroke-opacity="0.55" stroke-width="3"/>')
            if rng.random() < 0.18:
                parts.append(f'<path d="{crack(rng, a + (b - a) * (0.3 + 0.4 * rng.random()), y0 + 12, 3, 8)}" '
                             f'fill="none" stroke="{INK}" stroke-opacity="0.5" stroke-width="1.6"/>')
        # A step's joint is deeper than the one between its two courses.
        joint = 5 if step_joint else 3
        opacity = 0.75 if step_joint else 0.5
        parts.append(f'<rect x="0" y="{y0 - joint / 2:.1f}" width="{width}" height="{joint}" fill="{INK}" fill-opacity="{opacity}"/>')
    body = "\n  ".join(parts)
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">
  <!-- A Pyramid column's side: {width}x{height}, ten steps of two courses, shade and light over the column's colour; written by tools/art/tower_stones.py. -->
  {body}
  <rect x="0" y="0" width="3" height="{height}" fill="{INK}" fill-opacity="0.5"/>
  <rect x="{width - 3}" y="0" width="3" height="{height}" fill="{INK}" fill-opacity="0.5"/>
</svg>
'''


def cap():
    """A Pyramid column's top: a cap stone with a worn pale rim and a dark joint round it."""
    size = 96
    rng = random.Random(SEED + 2)
    cracks = "".join(f'<path d="{crack(rng, 30 + rng.random() * 36, 30 + rng.random() * 36, 3, 9)}" fill="none" '
                     f'stroke="{INK}" stroke-opacity="0.45" stroke-width="1.6"/>' for _ in range(2))
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">
  <!-- A Pyramid column's cap stone: {size}x{size}, light and shade over the column's colour; written by tools/art/tower_stones.py. -->
  <rect x="1.5" y="1.5" width="{size - 3}" height="{size - 3}" fill="none" stroke="{INK}" stroke-opacity="0.7" stroke-width="3"/>
  <rect x="7" y="7" width="{size - 14}" height="{size - 14}" rx="3" fill="none" stroke="#fff3dc" stroke-opacity="0.28" stroke-width="4"/>
  <rect x="12" y="12" width="{size - 24}" height="{size - 24}" rx="2" fill="#ffe8c8" fill-opacity="0.08"/>
  {cracks}
</svg>
'''


def plate():
    """The plate a figure's number stands on: the game's dark panel, its gold rim."""
    width, height = 192, 72
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">
  <!-- The plate under a figure's number in the Tower and Pyramid games: {width}x{height}; written by tools/art/tower_stones.py. -->
  <defs>
    <linearGradient id="fill" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2f2538"/><stop offset="1" stop-color="#1d1724"/></linearGradient>
  </defs>
  <rect x="4" y="4" width="{width - 8}" height="{height - 8}" rx="{(height - 8) / 2}" fill="url(#fill)" fill-opacity="0.92" stroke="#a8844a" stroke-width="5"/>
  <rect x="12" y="10" width="{width - 24}" height="8" rx="4" fill="#ffffff" fill-opacity="0.06"/>
</svg>
'''


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "art", "onboarding")
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "tower_bricks.svg"), storey_bricks())
    write(os.path.join(out, "pyramid_column.svg"), column())
    write(os.path.join(out, "pyramid_cap.svg"), cap())
    write(os.path.join(out, "tower_plate.svg"), plate())
    return 0


if __name__ == "__main__":
    sys.exit(main())
