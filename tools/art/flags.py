#!/usr/bin/env python3
"""Writes the lands' flags as SVG: each a small cloth stirring in a breeze, in a gold rim outlined in
ink, its folds lit from the upper left, in the colours and the plain figures of the land's flag (bands,
crosses, a disc, stars), drawn simply enough to read at 24 to 48 pixels beside a name or in the chat.
The folds' light is placed from a fixed seed, so the same files come out of every run. The chat's
language flags and the players' country flags name these files. Run it again after changing a flag
below."""

import math
import os
import random
import sys

from art_files import write

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")
SEED = 4411
INK = "#1a1020"

# The cloth: 108 by 78 within the 128 square, its top and foot edges waving a little.
LEFT, RIGHT, TOP, FOOT = 10, 118, 25, 103
W, H = RIGHT - LEFT, FOOT - TOP
CLOTH = (f"M{LEFT},{TOP + 2} C{LEFT + 30},{TOP - 5} {LEFT + 70},{TOP + 8} {RIGHT},{TOP - 1} "
         f"L{RIGHT},{FOOT - 3} C{LEFT + 70},{FOOT + 6} {LEFT + 30},{FOOT - 7} {LEFT},{FOOT} Z")

RED, WHITE, BLUE = "#c8283a", "#f4efe4", "#24408e"
GOLD, GREEN, BLACK = "#f2c23a", "#1f8a48", "#1c1a20"


def rect(x, y, w, h, fill):
    """A rectangle in the cloth's own units: 0..1 across and down."""
    return (f'<rect x="{LEFT + x * W:.1f}" y="{TOP - 8 + y * (H + 16):.1f}" width="{w * W:.1f}" '
            f'height="{h * (H + 16):.1f}" fill="{fill}"/>')


def at(x, y):
    return LEFT + x * W, TOP - 8 + y * (H + 16)


def bands(*colours, weights=None):
    weights = weights or [1] * len(colours)
    total, y, out = sum(weights), 0.0, ""
    for colour, weight in zip(colours, weights):
        out += rect(0, y, 1, weight / total + 0.002, colour)
        y += weight / total
    return out


def columns(*colours, weights=None):
    weights = weights or [1] * len(colours)
    total, x, out = sum(weights), 0.0, ""
    for colour, weight in zip(colours, weights):
        out += rect(x, 0, weight / total + 0.002, 1, colour)
        x += weight / total
    return out


def star(cx, cy, r, fill, turn=0.0):
    points = []
    for i in range(10):
        radius = r if i % 2 == 0 else r * 0.42
        angle = math.radians(-90 + turn + i * 36)
        points.append(f"{cx + radius * math.cos(angle):.1f},{cy + radius * math.sin(angle):.1f}")
    return f'<polygon points="{" ".join(points)}" fill="{fill}"/>'


def nordic(field, cross, border=None):
    """A cross standing towards the hoist, as the northern lands fly it."""
    out = rect(0, 0, 1, 1, field)
    if border:
        out += rect(0.28, 0, 0.2, 1, border) + rect(0, 0.4, 1, 0.2, border)
        out += rect(0.32, 0, 0.12, 1, cross) + rect(0, 0.44, 1, 0.12, cross)
    else:
        out += rect(0.3, 0, 0.16, 1, cross) + rect(0, 0.42, 1, 0.16, cross)
    return out


def union(x0=0.0, y0=0.0, w=1.0, h=1.0):
    """The crosses of the union: a white and a red saltire under a white-rimmed red cross."""
    def p(x, y):
        return at(x0 + x * w, y0 + y * h)
    (ax, ay), (bx, by), (cx, cy), (dx, dy) = p(0, 0), p(1, 1), p(1, 0), p(0, 1)
    (mx, my) = p(0.5, 0.5)
    scale = min(w, h)
    out = rect(x0, y0, w, h, BLUE)
    out += (f'<g clip-path="url(#union{int(x0 * 10)})">'
            f'<path d="M{ax:.1f},{ay:.1f} L{bx:.1f},{by:.1f} M{cx:.1f},{cy:.1f} L{dx:.1f},{dy:.1f}" '
            f'stroke="{WHITE}" stroke-width="{18 * scale:.1f}"/>'
            f'<path d="M{ax:.1f},{ay:.1f} L{bx:.1f},{by:.1f} M{cx:.1f},{cy:.1f} L{dx:.1f},{dy:.1f}" '
            f'stroke="{RED}" stroke-width="{7 * scale:.1f}"/>'
            f'<path d="M{mx:.1f},{ay:.1f} L{mx:.1f},{by:.1f} M{ax:.1f},{my:.1f} L{cx:.1f},{my:.1f}" '
            f'stroke="{WHITE}" stroke-width="{26 * scale:.1f}"/>'
            f'<path d="M{mx:.1f},{ay:.1f} L{mx:.1f},{by:.1f} M{ax:.1f},{my:.1f} L{cx:.1f},{my:.1f}" '
            f'stroke="{RED}" stroke-width="{15 * scale:.1f}"/></g>')
    (rx, ry) = p(0, 0)
    clip = (f'<clipPath id="union{int(x0 * 10)}"><rect x="{rx:.1f}" y="{ry:.1f}" '
            f'width="{w * W:.1f}" height="{h * (H + 16):.1f}"/></clipPath>')
    return clip + out


def gbr():
    return union()


def usa():
    out = "".join(rect(0, i / 13, 1, 1 / 13 + 0.002, RED if i % 2 == 0 else WHITE) for i in range(13))
    out += rect(0, 0, 0.42, 7 / 13, BLUE)
    for row in range(4):
        for col in range(5 if row % 2 == 0 else 4):
            x, y = at(0.05 + col * 0.08 + (0.04 if row % 2 else 0), 0.07 + row * 0.12)
            out += star(x, y, 3.2, WHITE)
    return out


def can():
    out = columns(RED, WHITE, RED, weights=[1, 2, 1])
    x, y = at(0.5, 0.5)
    leaf = [(0, -20), (4, -11), (9, -13), (7, -3), (15, -9), (13, -4), (19, -3), (12, 4), (14, 8), (2, 6),
            (2, 16), (-2, 16), (-2, 6), (-14, 8), (-12, 4), (-19, -3), (-13, -4), (-15, -9), (-7, -3),
            (-9, -13), (-4, -11)]
    points = " ".join(f"{x + dx * 1.05:.1f},{y + dy * 1.05:.1f}" for dx, dy in leaf)
    return out + f'<polygon points="{points}" fill="{RED}"/>'


def deu():
    return bands(BLACK, RED, GOLD)


def fra():
    return columns(BLUE, WHITE, RED)


def esp():
    return bands(RED, GOLD, RED, weights=[1, 2, 1])


def ita():
    return columns(GREEN, WHITE, RED)


def pol():
    return bands(WHITE, RED)


def rus():
    return bands(WHITE, BLUE, RED)


def ukr():
    return bands("#2a5cb8", "#f6d030")


def tur():
    out = rect(0, 0, 1, 1, RED)
    x, y = at(0.4, 0.5)
    out += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="20" fill="{WHITE}"/>'
    out += f'<circle cx="{x + 5:.1f}" cy="{y:.1f}" r="16" fill="{RED}"/>'
    return out + star(x + 22, y, 8, WHITE, turn=-18)


def bra():
    out = rect(0, 0, 1, 1, "#1f9a48")
    (lx, ly), (tx, ty), (rx, ry), (bx, by) = at(0.08, 0.5), at(0.5, 0.1), at(0.92, 0.5), at(0.5, 0.9)
    out += f'<polygon points="{lx:.1f},{ly:.1f} {tx:.1f},{ty:.1f} {rx:.1f},{ry:.1f} {bx:.1f},{by:.1f}" fill="{GOLD}"/>'
    x, y = at(0.5, 0.5)
    out += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="20" fill="{BLUE}"/>'
    out += (f'<path d="M{x - 19:.1f},{y - 3:.1f} Q{x:.1f},{y - 9:.1f} {x + 19:.1f},{y + 4:.1f}" '
            f'stroke="{WHITE}" stroke-width="4" fill="none"/>')
    return out


def prt():
    out = columns("#1a7a38", RED, weights=[2, 3])
    x, y = at(0.4, 0.5)
    out += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="17" fill="none" stroke="{GOLD}" stroke-width="5"/>'
    out += f'<path d="M{x - 9:.1f},{y - 10:.1f} L{x + 9:.1f},{y - 10:.1f} L{x + 9:.1f},{y + 4:.1f} Q{x:.1f},{y + 14:.1f} {x - 9:.1f},{y + 4:.1f} Z" fill="{WHITE}" stroke="{RED}" stroke-width="2.5"/>'
    return out


def chn():
    out = rect(0, 0, 1, 1, "#d8242a")
    x, y = at(0.17, 0.28)
    out += star(x, y, 15, "#f8d838")
    for i, (dx, dy) in enumerate(((0.33, 0.12), (0.4, 0.24), (0.4, 0.4), (0.33, 0.52))):
        sx, sy = at(dx, dy)
        out += star(sx, sy, 5, "#f8d838", turn=20 + i * 15)
    return out


def jpn():
    x, y = at(0.5, 0.5)
    return rect(0, 0, 1, 1, WHITE) + f'<circle cx="{x:.1f}" cy="{y:.1f}" r="22" fill="#c8203a"/>'


def kor():
    out = rect(0, 0, 1, 1, WHITE)
    x, y = at(0.5, 0.5)
    r = 18
    out += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="#1f4a9a"/>'
    # The red half above, its line waving through the middle.
    out += (f'<path d="M{x - r:.1f},{y:.1f} A{r},{r} 0 0 1 {x + r:.1f},{y:.1f} A{r / 2},{r / 2} 0 0 1 {x:.1f},{y:.1f} '
            f'A{r / 2},{r / 2} 0 0 0 {x - r:.1f},{y:.1f} Z" fill="#c8203a" transform="rotate(30 {x:.1f} {y:.1f})"/>')
    # The four trigrams at the corners, as short bars.
    for cx, cy, angle in ((x - 36, y - 22, -56), (x + 36, y + 22, -56), (x + 36, y - 22, 56), (x - 36, y + 22, 56)):
        for i in (-5, 0, 5):
            out += (f'<rect x="{cx - 8:.1f}" y="{cy + i - 1.5:.1f}" width="16" height="3" fill="{BLACK}" '
                    f'transform="rotate({angle} {cx:.1f} {cy:.1f})"/>')
    return out


def ind():
    out = bands("#f0902a", WHITE, "#1a8a3a")
    x, y = at(0.5, 0.5)
    out += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="9" fill="none" stroke="#1a2a80" stroke-width="2.5"/>'
    for i in range(12):
        angle = math.radians(i * 30)
        out += (f'<path d="M{x:.1f},{y:.1f} L{x + 9 * math.cos(angle):.1f},{y + 9 * math.sin(angle):.1f}" '
                f'stroke="#1a2a80" stroke-width="1.4"/>')
    return out


def aus():
    out = rect(0, 0, 1, 1, "#1a2a78") + union(0, 0, 0.5, 0.5)
    x, y = at(0.25, 0.75)
    out += star(x, y, 9, WHITE, turn=-5)
    for dx, dy, r in ((0.78, 0.22, 5), (0.66, 0.5, 5), (0.9, 0.45, 5), (0.78, 0.82, 5.5), (0.84, 0.6, 3)):
        sx, sy = at(dx, dy)
        out += star(sx, sy, r, WHITE)
    return out


def mex():
    out = columns("#1a7a44", WHITE, "#c8283a")
    x, y = at(0.5, 0.5)
    out += f'<ellipse cx="{x:.1f}" cy="{y + 2:.1f}" rx="10" ry="6" fill="none" stroke="#3a8a3a" stroke-width="2.5"/>'
    out += f'<path d="M{x - 7:.1f},{y + 2:.1f} Q{x - 8:.1f},{y - 12:.1f} {x + 2:.1f},{y - 13:.1f} Q{x + 9:.1f},{y - 8:.1f} {x + 6:.1f},{y + 2:.1f} Z" fill="#7a4a20"/>'
    return out


def fin():
    return nordic(WHITE, "#1a3e8a")


def swe():
    return nordic("#1f5aa8", "#f6c828")


def nor():
    return nordic("#c02a38", "#1f2e78", border=WHITE)


FLAGS = {
    "gbr": ("The United Kingdom's", gbr), "usa": ("The United States'", usa), "can": ("Canada's", can),
    "deu": ("Germany's", deu), "fra": ("France's", fra), "esp": ("Spain's", esp), "ita": ("Italy's", ita),
    "pol": ("Poland's", pol), "rus": ("Russia's", rus), "ukr": ("Ukraine's", ukr), "tur": ("Turkey's", tur),
    "bra": ("Brazil's", bra), "prt": ("Portugal's", prt), "chn": ("China's", chn), "jpn": ("Japan's", jpn),
    "kor": ("Korea's", kor), "ind": ("India's", ind), "aus": ("Australia's", aus), "mex": ("Mexico's", mex),
    "fin": ("Finland's", fin), "swe": ("Sweden's", swe), "nor": ("Norway's", nor),
}


def folds(rng):
    """Soft vertical bands of light and shade across the cloth, where it bellies and falls back."""
    stops, x = [], 0.0
    while x < 1.0:
        light = rng.random() < 0.5
        stops.append(f'<stop offset="{x:.2f}" stop-color="{"#ffffff" if light else "#000000"}" '
                     f'stop-opacity="{0.12 + rng.random() * 0.12:.2f}"/>')
        x += 0.16 + rng.random() * 0.12
    return f'<linearGradient id="folds" x1="0" y1="0" x2="1" y2="0">{"".join(stops)}</linearGradient>'


def svg(code, comment, body, rng):
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <!-- {comment} flag on a small cloth in a gold rim; written by tools/art/flags.py. -->
  <defs>
    <clipPath id="cloth"><path d="{CLOTH}"/></clipPath>
    {folds(rng)}
    <linearGradient id="light" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0.28"/><stop offset="0.5" stop-color="#ffffff" stop-opacity="0"/><stop offset="1" stop-color="#000000" stop-opacity="0.3"/></linearGradient>
    <linearGradient id="gold" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe9a0"/><stop offset="1" stop-color="#b07a25"/></linearGradient>
  </defs>
  <path d="{CLOTH}" fill="#000" fill-opacity="0.35" transform="translate(2 4)"/>
  <g clip-path="url(#cloth)">{body}<rect x="0" y="0" width="128" height="128" fill="url(#folds)"/><rect x="0" y="0" width="128" height="128" fill="url(#light)"/></g>
  <path d="{CLOTH}" fill="none" stroke="{INK}" stroke-width="9" stroke-linejoin="round"/>
  <path d="{CLOTH}" fill="none" stroke="url(#gold)" stroke-width="5" stroke-linejoin="round"/>
</svg>
'''


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else ROOT
    for index, (code, (comment, draw)) in enumerate(FLAGS.items()):
        rng = random.Random(SEED + index)
        text = comment[0].upper() + comment[1:]
        write(os.path.join(out, "ui", "flags", code + ".svg"), svg(code, text, draw(), rng))
    return 0


if __name__ == "__main__":
    sys.exit(main())
