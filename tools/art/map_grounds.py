#!/usr/bin/env python3
"""Writes the world map's fog and the joins between its blocks as SVG, and the pictures of a cave's
entrance and exit. The fog is soft painted banks of mist with no outlines, each bank drawn again one
tile away on every side, so that tiles side by side and above each other meet without a seam; the join
drawn at the foot of a block is the ground of the block below it fading upward, so that two lands (or
two blocks of one land) pass into each other instead of meeting in a straight line. The banks come from
a fixed seed, so every run writes the same files. Run it again after changing the numbers below."""

import os
import random
import sys

from art_files import write

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art", "ui", "world_map")
INK = "#1a1020"
WIDTH, HEIGHT = 640, 600   # a block of the map
FOG = "#3a3350"            # the fog's own colour, under its banks
SEED = 3301

# Each land's block: the colour at its top edge (where the block above it joins) and a darker fleck.
LANDS = {
    "moss": ("#1f3a33", "#12261f"),
    "crypt": ("#2e2340", "#1a1326"),
    "forge": ("#3a1d16", "#22100c"),
    "frost": ("#1d3048", "#111d2e"),
    "temple": ("#12373a", "#0a2224"),
}


def banks(rng, count, ys, sizes):
    out = []
    for i in range(count):
        # Spread evenly down the tile, each at its own place across, so that no band of fog repeats.
        x = rng.random() * WIDTH
        y = ys[0] + (i + rng.random()) * (ys[1] - ys[0]) / count
        rx = sizes[0] + rng.random() * (sizes[1] - sizes[0])
        ry = rx * (0.45 + rng.random() * 0.2)
        shade = "url(#bankLight)" if rng.random() < 0.6 else "url(#bankDim)"
        out.append((x, y, rx, ry, shade))
    return out


def draw(bank, wrap_y):
    x, y, rx, ry, shade = bank
    parts = []
    for dx in (-WIDTH, 0, WIDTH):
        for dy in ((-HEIGHT, 0, HEIGHT) if wrap_y else (0,)):
            cx, cy = x + dx, y + dy
            if cx + rx < 0 or cx - rx > WIDTH or cy + ry < 0 or cy - ry > (HEIGHT if wrap_y else 260):
                continue
            parts.append(f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{shade}"/>')
    return "".join(parts)


FOG_DEFS = f'''<radialGradient id="bankLight" cx="0.5" cy="0.45" r="0.5"><stop offset="0" stop-color="#b8aed0" stop-opacity="0.75"/><stop offset="0.55" stop-color="#8a80a8" stop-opacity="0.4"/><stop offset="1" stop-color="#8a80a8" stop-opacity="0"/></radialGradient>
    <radialGradient id="bankDim" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#6a6088" stop-opacity="0.7"/><stop offset="1" stop-color="#6a6088" stop-opacity="0"/></radialGradient>'''


def clouds_tile():
    rng = random.Random(SEED)
    body = "".join(draw(b, True) for b in banks(rng, 26, (0, HEIGHT), (90, 190)))
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">
  <!-- The fog over the road not reached yet: soft banks of mist that join their copies on every side; written by tools/art/map_grounds.py. -->
  <defs>
    {FOG_DEFS}
  </defs>
  <rect width="{WIDTH}" height="{HEIGHT}" fill="{FOG}"/>
  {body}
</svg>
'''


def clouds_edge():
    rng = random.Random(SEED + 1)
    body = "".join(draw(b, False) for b in banks(rng, 14, (40, 150), (70, 140)))
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="260" viewBox="0 0 {WIDTH} 260">
  <!-- The edge of the fog: the fog thinning toward the road below, its banks drifting over the edge; written by tools/art/map_grounds.py. -->
  <defs>
    {FOG_DEFS}
    <linearGradient id="thin" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{FOG}"/><stop offset="0.35" stop-color="{FOG}"/><stop offset="0.85" stop-color="{FOG}" stop-opacity="0"/></linearGradient>
  </defs>
  <rect width="{WIDTH}" height="260" fill="url(#thin)"/>
  {body}
</svg>
'''


def transition(land):
    top, fleck = LANDS[land]
    rng = random.Random(SEED + len(land))
    blots = "".join(
        f'<ellipse cx="{rng.random() * WIDTH:.1f}" cy="{70 + rng.random() * 40:.1f}" rx="{30 + rng.random() * 50:.1f}" '
        f'ry="{6 + rng.random() * 8:.1f}" fill="{fleck}" opacity="0.35"/>' for _ in range(7))
    # The road comes up through the join at three tenths of the width: the join thins out over it, so
    # that the road is not cut where two blocks meet.
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="120" viewBox="0 0 {WIDTH} 120">
  <!-- The join at the foot of a block over the {land} land: its ground fading upward into the block; written by tools/art/map_grounds.py. -->
  <defs>
    <linearGradient id="fade" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="{top}"/><stop offset="0.35" stop-color="{top}" stop-opacity="0.75"/><stop offset="1" stop-color="{top}" stop-opacity="0"/></linearGradient>
    <linearGradient id="road" x1="0" y1="0" x2="1" y2="0"><stop offset="0.08" stop-color="#fff"/><stop offset="0.25" stop-color="#fff" stop-opacity="0.35"/><stop offset="0.35" stop-color="#fff" stop-opacity="0.35"/><stop offset="0.52" stop-color="#fff"/></linearGradient>
    <mask id="clear"><rect width="{WIDTH}" height="120" fill="url(#road)"/></mask>
  </defs>
  <g mask="url(#clear)">
    <rect width="{WIDTH}" height="120" fill="url(#fade)"/>
    {blots}
  </g>
</svg>
'''


def entrance(exit_):
    """A cave's mouth in a rock face: lit by two torches going in, daylight and steps coming out."""
    inside = ('<path d="M40,112 L40,66 Q40,36 64,34 Q88,36 88,66 L88,112 Z" fill="url(#daylight)"/>'
              '<path d="M46,112 L50,100 L78,100 L82,112 Z M52,98 L55,88 L73,88 L76,98 Z" fill="#8a7a6a" stroke="#1a1020" stroke-width="2"/>'
              if exit_ else
              '<path d="M40,112 L40,66 Q40,36 64,34 Q88,36 88,66 L88,112 Z" fill="url(#deep)"/>'
              '<circle cx="56" cy="80" r="3" fill="#ffcf4a"/><circle cx="66" cy="80" r="3" fill="#ffcf4a"/>')
    torches = "" if exit_ else "".join(
        f'<rect x="{x - 3}" y="64" width="6" height="22" rx="2" fill="#6a4a2a" stroke="{INK}" stroke-width="2"/>'
        f'<circle cx="{x}" cy="58" r="16" fill="url(#torch)"/>'
        f'<path d="M{x},48 Q{x - 7},58 {x - 3},64 L{x + 3},64 Q{x + 7},58 {x},48 Z" fill="#ff8a40" stroke="{INK}" stroke-width="2"/>'
        f'<path d="M{x},54 Q{x - 3},60 {x},64 Q{x + 3},60 {x},54 Z" fill="#ffe070"/>' for x in (26, 102))
    what = "exit" if exit_ else "entrance"
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 128 128">
  <!-- A cave's {what}: a mouth in a mossy rock face{", daylight and steps beyond it" if exit_ else ", two torches beside it and eyes in the dark"}; written by tools/art/map_grounds.py. -->
  <defs>
    <linearGradient id="rock" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7a7088"/><stop offset="1" stop-color="#3a3444"/></linearGradient>
    <radialGradient id="deep" cx="0.5" cy="0.7" r="0.7"><stop offset="0" stop-color="#2a1a30"/><stop offset="1" stop-color="#06040a"/></radialGradient>
    <radialGradient id="daylight" cx="0.5" cy="0.4" r="0.7"><stop offset="0" stop-color="#fff6d0"/><stop offset="1" stop-color="#c9a15a"/></radialGradient>
    <radialGradient id="torch" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffb050" stop-opacity="0.8"/><stop offset="1" stop-color="#ffb050" stop-opacity="0"/></radialGradient>
    <radialGradient id="shade" cx="0.38" cy="0.3" r="0.85"><stop offset="0" stop-color="#ffffff" stop-opacity="0.3"/><stop offset="0.5" stop-color="#ffffff" stop-opacity="0"/><stop offset="1" stop-color="#000000" stop-opacity="0.4"/></radialGradient>
  </defs>
  <ellipse cx="64" cy="116" rx="58" ry="9" fill="#000" opacity="0.35"/>
  <path d="M8,114 L12,70 Q14,30 40,18 Q64,6 88,18 Q114,30 116,70 L120,114 Z" fill="url(#rock)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M8,114 L12,70 Q14,30 40,18 Q64,6 88,18 Q114,30 116,70 L120,114 Z" fill="url(#shade)"/>
  <path d="M22,60 L34,54 M92,50 L104,58 M18,92 L28,88 M100,94 L110,90 M54,20 L62,16" stroke="#2a2430" stroke-width="3" stroke-linecap="round"/>
  <path d="M14,74 Q24,62 38,66 Q30,72 28,80 Z M92,28 Q104,30 110,44 Q100,40 94,42 Z" fill="#4f7a3a" stroke="{INK}" stroke-width="2"/>
  {inside}
  <path d="M40,112 L40,66 Q40,36 64,34 Q88,36 88,66 L88,112" fill="none" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M36,112 L36,64 Q36,30 64,28 Q92,30 92,64 L92,112" fill="none" stroke="#c9a15a" stroke-width="3"/>
  <path d="M58,24 L64,14 L70,24 Z" fill="#f0c978" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>
  {torches}
</svg>
'''


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else ROOT
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "clouds_tile.svg"), clouds_tile())
    write(os.path.join(out, "clouds_edge.svg"), clouds_edge())
    for land in LANDS:
        write(os.path.join(out, f"join_{land}.svg"), transition(land))
    write(os.path.join(out, "cave_entrance.svg"), entrance(False))
    write(os.path.join(out, "cave_exit.svg"), entrance(True))
    return 0


if __name__ == "__main__":
    sys.exit(main())
