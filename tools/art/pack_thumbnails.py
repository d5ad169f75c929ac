#!/usr/bin/env python3
"""Writes the level packs' thumbnails as SVG: each a small lit view of its place, in its setting's
colours (the sky and glow of its far layer): the mossy forest's moonlit pines and fireflies, the bone
crypt's arches, candles and skull pillars, the lava forge's falls and embers, the frozen hall's aurora
and icicles, and the drowned temple's columns, light shafts and kelp. Where things stand and how many
comes from a fixed seed, so every run writes the same files. Run it again after changing the numbers
below."""

import math
import os
import random
import sys

from art_files import write

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art", "ui", "level_packs")
INK = "#1a1020"
WIDTH, HEIGHT = 336, 232   # twice the thumbnail's place in the list
SEED = 5107

# Each setting: its sky from top to horizon, the glow of its light, and its ground from back to front.
SETTINGS = {
    "mossy_forest": ("#1a2c44", "#4a7a74", "#cfe9c0", ("#24402f", "#16281d")),
    "bone_crypt": ("#1e1628", "#54405a", "#f0c98a", ("#3a2e40", "#241c2a")),
    "lava_forge": ("#2a0c08", "#8a2a10", "#ffb040", ("#3a1a14", "#1e0c08")),
    "frozen_hall": ("#0e2040", "#3a6aa6", "#e8f6ff", ("#b8d4ec", "#7a9cc0")),
    "drowned_temple": ("#04202a", "#1d6a6a", "#9ff2d8", ("#12404a", "#0a2a30")),
}


def sky(name):
    top, horizon, glow, _ = SETTINGS[name]
    return (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{horizon}"/></linearGradient>'
            f'<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="{glow}" stop-opacity="0.8"/>'
            f'<stop offset="1" stop-color="{glow}" stop-opacity="0"/></radialGradient>')


def ground(name, y, rng):
    back, front = SETTINGS[name][3]
    # A rolling edge, so that the ground is no straight band.
    points = " ".join(f"{x},{y + 6 * math.sin(x / 37 + rng.random()):.1f}" for x in range(0, WIDTH + 24, 24))
    return (f'<path d="M0,{HEIGHT} L{points} L{WIDTH},{HEIGHT} Z" fill="{back}" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M0,{HEIGHT} L0,{y + 30} Q{WIDTH / 2},{y + 16} {WIDTH},{y + 34} L{WIDTH},{HEIGHT} Z" fill="{front}"/>')


def pine(x, y, k, fill):
    return (f'<g transform="translate({x:.1f} {y:.1f}) scale({k:.2f})">'
            f'<rect x="-3" y="-4" width="6" height="14" fill="#2a1a10"/>'
            f'<path d="M0,-40 L18,-4 L-18,-4 Z M0,-56 L13,-26 L-13,-26 Z" fill="{fill}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/></g>')


def mossy_forest(rng):
    body = '<circle cx="250" cy="56" r="40" fill="url(#glow)"/><circle cx="250" cy="56" r="18" fill="#eef8e0" stroke="#1a1020" stroke-width="2"/>'
    body += "".join(pine(x, 150 + rng.random() * 8, 0.9 + rng.random() * 0.3, "#2c4a44") for x in range(10, WIDTH, 34))
    body += ground("mossy_forest", 158, rng)
    body += "".join(pine(x + rng.random() * 20, 190 + rng.random() * 10, 1.3 + rng.random() * 0.3, "#3f7a5c")
                    for x in (16, 96, 230, 300))
    body += "".join(f'<circle cx="{rng.random() * WIDTH:.1f}" cy="{90 + rng.random() * 100:.1f}" r="{1.8 + rng.random() * 1.6:.1f}" fill="#e8ff9a"/>'
                    for _ in range(16))
    return body


def candle(x, y):
    return (f'<circle cx="{x}" cy="{y - 14}" r="22" fill="url(#glow)"/>'
            f'<rect x="{x - 4}" y="{y - 8}" width="8" height="20" rx="2" fill="#efe4c8" stroke="{INK}" stroke-width="2"/>'
            f'<path d="M{x},{y - 22} Q{x - 5},{y - 14} {x},{y - 9} Q{x + 5},{y - 14} {x},{y - 22} Z" fill="#ffb050" stroke="{INK}" stroke-width="1.5"/>')


def skull(x, y, k):
    return (f'<g transform="translate({x} {y}) scale({k})"><path d="M-9,2 Q-10,-10 0,-11 Q10,-10 9,2 L6,4 L6,9 L-6,9 L-6,4 Z" fill="#efe4c8" stroke="{INK}" stroke-width="2"/>'
            f'<circle cx="-4" cy="-2" r="2.6" fill="{INK}"/><circle cx="4" cy="-2" r="2.6" fill="{INK}"/></g>')


def bone_crypt(rng):
    body = ""
    for x in (-20, 110, 240):
        body += (f'<path d="M{x},180 L{x},90 Q{x + 55},20 {x + 110},90 L{x + 110},180" fill="#3e3048" stroke="{INK}" stroke-width="3"/>'
                 f'<path d="M{x + 18},180 L{x + 18},98 Q{x + 55},44 {x + 92},98 L{x + 92},180 Z" fill="#1c1424"/>')
    for x in (0, 104, 232, 336):
        body += f'<rect x="{x - 14}" y="40" width="28" height="150" fill="#5a4860" stroke="{INK}" stroke-width="3"/>'
        body += "".join(skull(x, y, 0.9) for y in (64, 98, 132))
    body += "".join(candle(x, 176) for x in (55, 165, 295))
    body += ground("bone_crypt", 184, rng)
    body += "".join(f'<g transform="translate({rng.random() * WIDTH:.1f} {200 + rng.random() * 24:.1f}) rotate({rng.random() * 180:.0f})">'
                    f'<path d="M-12,0 L12,0" stroke="{INK}" stroke-width="6" stroke-linecap="round"/><path d="M-12,0 L12,0" stroke="#efe4c8" stroke-width="3" stroke-linecap="round"/></g>'
                    for _ in range(5))
    return body


def lava_forge(rng):
    body = ('<path d="M0,60 L40,40 L70,70 L110,30 L150,64 L196,36 L240,70 L290,34 L336,56 L336,170 L0,170 Z" fill="#5a2016" stroke="#1a1020" stroke-width="3"/>'
            '<ellipse cx="168" cy="190" rx="210" ry="90" fill="url(#glow)" opacity="0.7"/>')
    for x in (62, 188, 290):
        body += (f'<path d="M{x - 9},{60 + rng.random() * 10:.1f} Q{x - 12},120 {x - 8},176 L{x + 8},176 Q{x + 12},120 {x + 9},{60 + rng.random() * 10:.1f} Z" fill="#ff8a2a" stroke="#1a1020" stroke-width="2.5"/>'
                 f'<path d="M{x - 2},70 Q{x - 3},120 {x},172" stroke="#ffe070" stroke-width="3" fill="none"/>')
    body += ground("lava_forge", 176, rng)
    body += ('<path d="M40,214 Q120,196 210,212 Q270,222 320,204 L320,220 Q260,232 200,224 Q110,214 40,226 Z" fill="#ff7a2a" stroke="#1a1020" stroke-width="2.5"/>')
    body += "".join(f'<circle cx="{rng.random() * WIDTH:.1f}" cy="{20 + rng.random() * 150:.1f}" r="{1.5 + rng.random() * 1.5:.1f}" fill="#ffcf6a"/>'
                    for _ in range(18))
    return body


def frozen_hall(rng):
    body = ""
    for i, colour in enumerate(("#7affc8", "#9ad8ff")):
        y = 40 + i * 26
        path = " ".join(f"{x},{y + 14 * math.sin(x / 40 + i * 2):.1f}" for x in range(0, WIDTH + 16, 16))
        body += f'<polyline points="{path}" fill="none" stroke="{colour}" stroke-width="14" stroke-opacity="0.45" stroke-linecap="round"/>'
    body += '<path d="M0,150 L50,96 L90,132 L150,80 L206,136 L260,90 L336,146 L336,190 L0,190 Z" fill="#4a6a96" stroke="#1a1020" stroke-width="3"/>'
    body += '<path d="M150,80 L168,100 L140,104 Z M50,96 L64,110 L40,112 Z M260,90 L276,108 L248,108 Z" fill="#f0f8ff"/>'
    body += "".join(pine(x, 176 + rng.random() * 6, 0.8 + rng.random() * 0.3, "#2a4a6a") for x in (30, 120, 214, 300))
    body += ground("frozen_hall", 178, rng)
    icicles = "".join(f"L{x},{14 + rng.random() * 26:.1f} L{x + 10},0 " for x in range(0, WIDTH, 20))
    body += f'<path d="M0,0 {icicles} L{WIDTH},0 Z" fill="#d8ecff" stroke="#1a1020" stroke-width="2" stroke-linejoin="round"/>'
    return body


def drowned_temple(rng):
    body = "".join(f'<path d="M{x},0 L{x + 34},0 L{x + 104},{HEIGHT} L{x + 50},{HEIGHT} Z" fill="#9ff2d8" fill-opacity="0.14"/>'
                   for x in (30, 150, 250))
    body += ('<path d="M70,70 L266,70 L250,50 L86,50 Z" fill="#3a7a78" stroke="#1a1020" stroke-width="3"/>')
    for x in (90, 140, 196, 246):
        body += f'<rect x="{x - 10}" y="70" width="20" height="110" fill="#2f6664" stroke="{INK}" stroke-width="3"/><rect x="{x - 14}" y="70" width="28" height="8" fill="#4a8a88" stroke="{INK}" stroke-width="2"/>'
    body += ground("drowned_temple", 180, rng)
    for x in (20, 60, 290, 320):
        h = 60 + rng.random() * 40
        path = " ".join(f"{x + 6 * math.sin(t / 9 + x):.1f},{HEIGHT - t:.1f}" for t in range(0, int(h), 6))
        body += f'<polyline points="{path}" fill="none" stroke="#4fa86a" stroke-width="6" stroke-linecap="round"/>'
    body += "".join(f'<circle cx="{rng.random() * WIDTH:.1f}" cy="{20 + rng.random() * 170:.1f}" r="{2 + rng.random() * 3:.1f}" fill="none" stroke="#c8fff0" stroke-width="1.5"/>'
                    for _ in range(12))
    return body


SCENES = {"mossy_forest": mossy_forest, "bone_crypt": bone_crypt, "lava_forge": lava_forge,
          "frozen_hall": frozen_hall, "drowned_temple": drowned_temple}


def thumbnail(name, index):
    rng = random.Random(SEED + index)
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">
  <!-- The {name.replace("_", " ")} level pack's thumbnail; written by tools/art/pack_thumbnails.py. -->
  <defs>
    {sky(name)}
    <clipPath id="frame"><rect width="{WIDTH}" height="{HEIGHT}" rx="14"/></clipPath>
  </defs>
  <g clip-path="url(#frame)">
    <rect width="{WIDTH}" height="{HEIGHT}" fill="url(#sky)"/>
    {SCENES[name](rng)}
  </g>
  <rect x="1.5" y="1.5" width="{WIDTH - 3}" height="{HEIGHT - 3}" rx="13" fill="none" stroke="{INK}" stroke-width="3"/>
</svg>
'''


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else ROOT
    for index, name in enumerate(SETTINGS):
        write(os.path.join(out, name + ".svg"), thumbnail(name, index))
    return 0


if __name__ == "__main__":
    sys.exit(main())
