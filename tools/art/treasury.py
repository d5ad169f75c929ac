#!/usr/bin/env python3
"""Writes the bank's treasury as SVG: the hoard that stands under the bank's lots in the room its page
leaves, an open chest brimming with gold behind a heap of coins, sacks of coin at its sides, stacks of
coins, the bottles the bank is paid in and a few gems, in a warm glow on a shadow that fades into the
panel. The coins on the heap and on the floor are placed by a fixed seed, so every run writes the same
file. Run it again after changing the hoard below."""

import math
import os
import random

from art_files import write

PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art", "ui", "bank",
                    "treasury.svg")
INK = "#1a1020"
SEED = 5821
WIDTH, HEIGHT = 640, 360
FLOOR = 318


def defs():
    return ('<defs>'
            '<radialGradient id="glow" cx="0.5" cy="0.62" r="0.5"><stop offset="0" stop-color="#f5cf6e" stop-opacity="0.42"/>'
            '<stop offset="0.6" stop-color="#b07a25" stop-opacity="0.14"/><stop offset="1" stop-color="#b07a25" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="shadow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#0e0b10" stop-opacity="0.75"/>'
            '<stop offset="1" stop-color="#0e0b10" stop-opacity="0"/></radialGradient>'
            '<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe69a"/>'
            '<stop offset="0.55" stop-color="#f5cf6e"/><stop offset="1" stop-color="#b07a25"/></linearGradient>'
            '<linearGradient id="wood" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8a5a35"/>'
            '<stop offset="1" stop-color="#4d2f1a"/></linearGradient>'
            '<linearGradient id="lid" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6a4226"/>'
            '<stop offset="1" stop-color="#2e1c12"/></linearGradient>'
            '<linearGradient id="sack" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#b08356"/>'
            '<stop offset="1" stop-color="#5e4028"/></linearGradient>'
            '<linearGradient id="bottle" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#9ef08a"/>'
            '<stop offset="1" stop-color="#3d8a34"/></linearGradient>'
            '</defs>')


def coin(x, y, r=13, tilt=0.42):
    """A coin lying almost flat: its rim, its face and a glint."""
    ry = r * tilt
    return (f'<ellipse cx="{x:.1f}" cy="{y + 2:.1f}" rx="{r:.1f}" ry="{ry:.1f}" fill="#8a5a18" stroke="{INK}" stroke-width="2"/>'
            f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{r:.1f}" ry="{ry:.1f}" fill="url(#gold)" stroke="{INK}" stroke-width="2"/>'
            f'<ellipse cx="{x - r * 0.3:.1f}" cy="{y - ry * 0.3:.1f}" rx="{r * 0.35:.1f}" ry="{ry * 0.3:.1f}" fill="#fff4d0" opacity="0.8"/>')


def standing_coin(x, y, r=18):
    """A coin on its edge, its star facing the player."""
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#gold)" stroke="{INK}" stroke-width="2.5"/>'
            f'<circle cx="{x}" cy="{y}" r="{r * 0.68:.1f}" fill="none" stroke="#b07a25" stroke-width="2"/>'
            + star(x, y, r * 0.42, "#fff0b8"))


def star(x, y, r, fill):
    points = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        points.append(f"{x + rr * math.cos(a):.1f},{y + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(points)}" fill="{fill}" stroke="#b07a25" stroke-width="1"/>'


def stack(x, count, r=15):
    """A stack of coins standing on the floor."""
    return "".join(coin(x, FLOOR - 4 - i * 7, r) for i in range(count))


def heap_y(x):
    """The top of the coin heap at `x`: a mound from 130 to 510."""
    t = (x - 320) / 190
    return FLOOR - 112 * max(0.0, 1 - t * t) ** 0.8


def heap(rng):
    outline = " ".join(f"L{x} {heap_y(x):.1f}" for x in range(130, 511, 10))
    parts = [f'<path d="M120 {FLOOR} {outline} L520 {FLOOR} Z" fill="url(#gold)" stroke="{INK}" stroke-width="3"/>']
    # Coins over the heap, back rows first, so that the nearer ones lie over them.
    spots = []
    for _ in range(70):
        x = 140 + rng.random() * 360
        top = heap_y(x)
        y = top + 6 + rng.random() * (FLOOR - top - 10)
        spots.append((y, x, 10 + rng.random() * 5))
    for y, x, r in sorted(spots):
        parts.append(coin(x, y, r))
    return "".join(parts)


def chest():
    """An open chest behind the heap, its lid thrown back and its gold brimming over."""
    return ('<g>'
            f'<path d="M238 176 L224 112 Q320 92 416 112 L402 176 Z" fill="url(#lid)" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M230 124 Q320 106 410 124" fill="none" stroke="#c9a15a" stroke-width="6"/>'
            f'<path d="M230 124 Q320 106 410 124" fill="none" stroke="{INK}" stroke-width="1.5" opacity="0.5"/>'
            f'<path d="M248 170 L238 124 M392 170 L402 124" stroke="#2a1810" stroke-width="3" opacity="0.7"/>'
            f'<rect x="232" y="176" width="176" height="104" rx="8" fill="url(#wood)" stroke="{INK}" stroke-width="3"/>'
            f'<rect x="232" y="196" width="176" height="10" fill="#c9a15a" stroke="{INK}" stroke-width="2"/>'
            f'<rect x="262" y="176" width="12" height="104" fill="#c9a15a" stroke="{INK}" stroke-width="2"/>'
            f'<rect x="366" y="176" width="12" height="104" fill="#c9a15a" stroke="{INK}" stroke-width="2"/>'
            f'<path d="M240 180 Q268 150 300 164 Q320 146 344 162 Q372 148 400 180 Z" fill="url(#gold)" stroke="{INK}" stroke-width="2.5"/>'
            + coin(286, 160, 12) + coin(330, 152, 12) + coin(362, 164, 11) + standing_coin(312, 150, 15)
            + '</g>')


def sack(x, y, scale, flip=False):
    """A tied sack of coin with the coin's star stamped on it."""
    sx = -scale if flip else scale
    body = (f'<g transform="translate({x} {y}) scale({sx} {scale})">'
            f'<path d="M-44 0 Q-56 -60 -18 -78 L-24 -92 Q0 -100 24 -92 L18 -78 Q56 -60 44 0 Z" fill="url(#sack)" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M-20 -80 Q0 -72 20 -80" fill="none" stroke="#c9a15a" stroke-width="5"/>'
            f'<path d="M-20 -80 Q0 -72 20 -80" fill="none" stroke="{INK}" stroke-width="1.5"/>'
            f'<path d="M-30 -40 Q-34 -20 -26 -8" fill="none" stroke="#e0b888" stroke-width="4" opacity="0.6"/>'
            + standing_coin(6, -34, 16) + '</g>')
    return body


def bottle(x, y, scale):
    """One of the green bottles the bank is paid in."""
    return (f'<g transform="translate({x} {y}) scale({scale})">'
            f'<path d="M-8 -58 L8 -58 L8 -38 Q26 -28 26 -8 Q26 0 18 0 L-18 0 Q-26 0 -26 -8 Q-26 -28 -8 -38 Z" fill="url(#bottle)" stroke="{INK}" stroke-width="3"/>'
            f'<rect x="-10" y="-68" width="20" height="12" rx="3" fill="#8a5a35" stroke="{INK}" stroke-width="2.5"/>'
            f'<path d="M-16 -20 Q-14 -30 -6 -34" fill="none" stroke="#eaffdc" stroke-width="4" stroke-linecap="round" opacity="0.8"/>'
            '</g>')


def gem(x, y, size, light, dark):
    h = size
    return (f'<path d="M{x - h} {y} L{x - h * 0.5} {y - h * 0.6} L{x + h * 0.5} {y - h * 0.6} L{x + h} {y} L{x} {y + h} Z" '
            f'fill="{dark}" stroke="{INK}" stroke-width="2"/>'
            f'<path d="M{x - h * 0.5} {y - h * 0.6} L{x} {y} L{x + h * 0.5} {y - h * 0.6} Z" fill="{light}"/>'
            f'<path d="M{x - h} {y} L{x} {y} L{x} {y + h} Z" fill="{light}" opacity="0.55"/>')


def floor_coins(rng):
    parts = []
    for _ in range(9):
        x = 60 + rng.random() * 520
        if 150 < x < 490:
            continue
        parts.append(coin(x, FLOOR + 4 + rng.random() * 16, 10 + rng.random() * 3))
    return "".join(parts)


def treasury():
    rng = random.Random(SEED)
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">',
        defs(),
        f'<ellipse cx="320" cy="220" rx="320" ry="150" fill="url(#glow)"/>',
        f'<ellipse cx="320" cy="{FLOOR + 8}" rx="300" ry="34" fill="url(#shadow)"/>',
        sack(150, FLOOR - 18, 0.82, flip=True),
        chest(),
        heap(rng),
        gem(262, 262, 12, "#9fd4ff", "#2f6fb8"),
        gem(384, 248, 11, "#ff9fb4", "#a8243e"),
        gem(330, 290, 10, "#d4b0ff", "#6a3aa8"),
        stack(72, 6),
        stack(106, 4, 14),
        sack(548, FLOOR, 1.0),
        bottle(470, FLOOR + 2, 0.95),
        bottle(500, FLOOR + 6, 0.7),
        stack(602, 5, 14),
        floor_coins(rng),
        standing_coin(196, FLOOR - 6, 17),
        "</svg>",
    ]
    return "".join(parts) + "\n"


if __name__ == "__main__":
    write(PATH, treasury())
