#!/usr/bin/env python3
"""Writes the portrait of a player who has chosen no avatar as SVG: a hooded delver on a lit backdrop,
his face lost in the hood's shadow but for two faint eyes, drawn as the heroes' portraits are (ink
outlines, a shaded bust, a soft glow behind it), with the cave's dust in the air. The motes are drawn
from a seeded generator, so the picture is the same on every run."""

import os
import random
import sys

from art_files import write

SEED = 81
INK = "#1a1020"
BACK = "#1e1828"
CLOAK = "#4a3e58"
CLOAK_DARK = "#2e2638"
TRIM = "#c9a15a"
GLOW = "#f0c978"


def shade(color, factor):
    r, g, b = (int(color[i:i + 2], 16) for i in (1, 3, 5))
    f = lambda v: max(0, min(255, int(v * factor)))
    return f"#{f(r):02x}{f(g):02x}{f(b):02x}"


def motes(rng, count):
    """Dust in the lantern's light, denser near the glow behind the head."""
    out = []
    for _ in range(count):
        x, y = rng.uniform(16, 240), rng.uniform(16, 150)
        r = rng.uniform(0.8, 2.4)
        opacity = rng.uniform(0.15, 0.55)
        out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.2f}" fill="{GLOW}" opacity="{opacity:.2f}"/>')
    return "".join(out)


def placeholder():
    rng = random.Random(SEED)
    shoulders = (f'<path d="M28 256 Q36 188 84 164 L172 164 Q220 188 228 256 Z" fill="url(#cloak)" stroke="{INK}" stroke-width="4"/>'
                 f'<path d="M84 166 Q128 206 172 166" fill="none" stroke="{TRIM}" stroke-width="4"/>'
                 f'<circle cx="128" cy="196" r="9" fill="{TRIM}" stroke="{INK}" stroke-width="3"/>'
                 f'<circle cx="125" cy="193" r="3" fill="#fff6d0" opacity="0.7"/>'
                 f'<path d="M60 226 Q72 204 92 196 M196 226 Q184 204 164 196" fill="none" stroke="{shade(CLOAK, 0.7)}" stroke-width="4" stroke-linecap="round"/>')
    # The hood: its outer fold, then the dark opening where the face would be.
    hood = (f'<path d="M60 176 Q52 64 128 42 Q204 64 196 176 Q176 166 160 170 Q164 110 128 100 Q92 110 96 170 Q80 166 60 176 Z" '
            f'fill="url(#cloak)" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M96 170 Q92 106 128 98 Q164 106 160 170 Q144 182 128 182 Q112 182 96 170 Z" fill="url(#void)" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M80 92 Q104 58 128 52" fill="none" stroke="#ffffff" stroke-opacity="0.22" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M128 44 L128 98" stroke="{shade(CLOAK, 0.75)}" stroke-width="3"/>')
    eyes = (f'<ellipse cx="113" cy="138" rx="5" ry="3.4" fill="{GLOW}"/><ellipse cx="143" cy="138" rx="5" ry="3.4" fill="{GLOW}"/>'
            f'<circle cx="113" cy="138" r="11" fill="{GLOW}" opacity="0.18"/><circle cx="143" cy="138" r="11" fill="{GLOW}" opacity="0.18"/>')
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <!-- A player who has chosen no avatar: a hooded delver, his face in shadow. -->
  <defs>
    <radialGradient id="back" cx="0.5" cy="0.4" r="0.75">
      <stop offset="0" stop-color="{shade(BACK, 2.4)}"/>
      <stop offset="1" stop-color="{BACK}"/>
    </radialGradient>
    <linearGradient id="cloak" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="{shade(CLOAK, 1.3)}"/>
      <stop offset="1" stop-color="{CLOAK_DARK}"/>
    </linearGradient>
    <radialGradient id="void" cx="0.5" cy="0.6" r="0.6">
      <stop offset="0" stop-color="#2a2030"/>
      <stop offset="1" stop-color="#0c0910"/>
    </radialGradient>
    <linearGradient id="shadeFoot" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0.55" stop-color="#000000" stop-opacity="0"/>
      <stop offset="1" stop-color="#000000" stop-opacity="0.45"/>
    </linearGradient>
  </defs>
  <rect width="256" height="256" fill="url(#back)"/>
  <circle cx="128" cy="112" r="92" fill="{GLOW}" opacity="0.10"/>
  {motes(rng, 28)}
  {shoulders}
  {hood}
  {eyes}
  <rect width="256" height="256" fill="url(#shadeFoot)"/>
</svg>
'''


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "art", "ui", "avatars")
    write(os.path.join(out, "placeholder.svg"), placeholder())


if __name__ == "__main__":
    main()
