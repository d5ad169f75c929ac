#!/usr/bin/env python3
"""Writes the two marks that stand on the autochess board beside its numbers, as SVG in the game's
style of ink-outlined, softly shaded pictures: a red heart beside the player's health, two crossed
swords beside the field's count of cards, and the gold pawn that marks a match and its rating. The
heart's glints, the nicks in the blades and the pawn's glints are drawn from a fixed seed, so the same
files come out of every run. Run it again after changing the numbers below."""

import os
import random
import sys

from art_files import write

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")
SEED = 4417
INK = "#1a1020"

DEFS = """<linearGradient id="heart" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff8a7a"/><stop offset="0.55" stop-color="#e2574a"/><stop offset="1" stop-color="#8a1f18"/></linearGradient>
    <linearGradient id="gold" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe9a0"/><stop offset="1" stop-color="#b07a25"/></linearGradient>
    <linearGradient id="steel" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#f0f2f8"/><stop offset="1" stop-color="#8a90a0"/></linearGradient>
    <radialGradient id="shade" cx="0.38" cy="0.3" r="0.85"><stop offset="0" stop-color="#ffffff" stop-opacity="0.35"/><stop offset="0.5" stop-color="#ffffff" stop-opacity="0"/><stop offset="1" stop-color="#000000" stop-opacity="0.35"/></radialGradient>"""


def svg(comment, body):
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <!-- {comment}; written by tools/art/chess_marks.py. -->
  <defs>
    {DEFS}
  </defs>
  {body}
</svg>
'''


def shaded(d, fill, width=4):
    return (f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="url(#shade)"/>')


def heart(rng):
    """A plump heart with a dark drop shadow, a bright rim of light along its upper left lobe and a few
    small glints, so that it reads on the board's dark floor."""
    outline = "M64,116 Q20,84 12,56 Q6,28 32,18 Q54,12 64,36 Q74,12 96,18 Q122,28 116,56 Q108,84 64,116 Z"
    shadow = f'<path d="{outline}" transform="translate(0 5)" fill="#000" fill-opacity="0.4"/>'
    light = '<path d="M24,48 Q24,28 40,26" fill="none" stroke="#ffd0c8" stroke-width="6" stroke-linecap="round"/>'
    glints = ""
    for _ in range(3):
        x = 30 + rng.random() * 16
        y = 34 + rng.random() * 14
        r = 1.8 + rng.random() * 1.6
        glints += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="#fff6f0"/>'
    return shadow + shaded(outline, "url(#heart)", 5) + light + glints


def sword(rng, mirror):
    """One sword pointing up and out from the lower corner, with a gold guard and pommel and a few small
    nicks along its edge; `mirror` draws the other of the pair."""
    blade = "M60,20 L68,20 L70,84 L58,84 Z"
    tip = "M58,22 L64,6 L70,22 Z"
    nicks = ""
    for _ in range(2):
        y = 34 + rng.random() * 40
        nicks += f'<path d="M69.5,{y:.1f} l-3,2 l3,2" fill="none" stroke="{INK}" stroke-width="1.5"/>'
    parts = (shaded(blade, "url(#steel)", 3.5) + shaded(tip, "url(#steel)", 3.5)
             + '<path d="M64,14 L64,80" stroke="#ffffff" stroke-opacity="0.7" stroke-width="2"/>' + nicks
             + shaded("M44,84 L84,84 L84,92 L44,92 Z", "url(#gold)", 3.5)
             + shaded("M59,92 L69,92 L69,112 L59,112 Z", "#6a4a2a", 3)
             + shaded("M56,112 Q64,106 72,112 Q72,122 64,124 Q56,122 56,112 Z", "url(#gold)", 3))
    flip = "translate(128 0) scale(-1 1) " if mirror else ""
    return f'<g transform="{flip}rotate(40 64 64)">{parts}</g>'


def swords(rng):
    return sword(rng, False) + sword(rng, True)


def pawn(rng):
    """A gold pawn on a dark round foot: head, collar and flaring body, each ink-outlined and shaded,
    with a soft shadow and a few glints on the head so that it reads on a plum row."""
    shadow = '<ellipse cx="64" cy="118" rx="40" ry="7" fill="#000" fill-opacity="0.4"/>'
    foot = shaded("M24,116 Q24,100 40,98 L88,98 Q104,100 104,116 Z", "#5a3a22", 4)
    body = shaded("M46,98 Q50,72 54,60 L74,60 Q78,72 82,98 Z", "url(#gold)", 4)
    collar = shaded("M40,62 Q40,52 50,52 L78,52 Q88,52 88,62 Q88,66 84,66 L44,66 Q40,66 40,62 Z",
                    "url(#gold)", 4)
    head = shaded("M64,14 A20,20 0 1 1 63.9,14 Z", "url(#gold)", 4)
    light = '<path d="M52,26 Q56,18 64,18" fill="none" stroke="#fff6d8" stroke-width="4" stroke-linecap="round"/>'
    glints = ""
    for _ in range(2):
        x = 54 + rng.random() * 8
        y = 28 + rng.random() * 6
        glints += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{1.6 + rng.random():.1f}" fill="#fffbe8"/>'
    return shadow + foot + body + collar + head + light + glints


MARKS = {
    "autochess/heart": ("The board's heart, beside the player's health", heart),
    "autochess/swords": ("The board's crossed swords, beside the field's count of cards", swords),
    "autochess/pawn": ("The gold pawn of a match and its rating", pawn),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else ROOT
    for index, (path, (comment, draw)) in enumerate(MARKS.items()):
        write(os.path.join(out, path + ".svg"), svg(comment, draw(random.Random(SEED + index))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
