#!/usr/bin/env python3
"""Writes the realm's three outposts as SVG, each its own fort, so that the map and the overview tell
them apart from the Dark Castle and from one another: the West Outpost a slender watchtower with a
green roof on a hill, the East Outpost a gatehouse of two red-roofed towers over a gate, the South
Outpost a square keep with teal caps on a crag. Each is also written ruined, its roofs gone, its walls
broken and smoke rising. The stones' shades come from a fixed seed, so every run writes the same files.
Run it again after changing an outpost's line below."""

import os
import random

from art_files import write

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art", "ui", "castles")
INK = "#1a1020"
SEED = 7349

# file, roof light and dark, ground colour, form
OUTPOSTS = [
    ("outpost_west", "#5f9a52", "#2c4c2a", "#3a4a32", "watchtower"),
    ("outpost_east", "#b4493e", "#5a1f1c", "#4a3a34", "gatehouse"),
    ("outpost_south", "#3f8f8a", "#1d4644", "#3c3a46", "keep"),
]


def defs(light, dark):
    return ('<defs><linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5e5070"/>'
            '<stop offset="1" stop-color="#2a2033"/></linearGradient>'
            f'<linearGradient id="roof" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}"/>'
            f'<stop offset="1" stop-color="{dark}"/></linearGradient></defs>')


def stones(rng, x, y, w, h):
    """A few lighter and darker stones scattered over a wall, each placed by the seed."""
    parts = []
    for _ in range(max(2, int(w * h / 900))):
        sx = x + 6 + rng.random() * max(1, w - 22)
        sy = y + 6 + rng.random() * max(1, h - 16)
        shade = "#6e6080" if rng.random() < 0.5 else "#241b2c"
        parts.append(f'<rect x="{sx:.1f}" y="{sy:.1f}" width="{10 + rng.random() * 6:.1f}" height="6" rx="2" fill="{shade}" opacity="0.7"/>')
    return "".join(parts)


def window(x, y, lit=True):
    colour = "#f5cf6e" if lit else "#120e16"
    return f'<rect x="{x - 7}" y="{y}" width="14" height="20" rx="7" fill="{colour}" stroke="{INK}" stroke-width="2"/>'


def flag(x, y, colour):
    return (f'<path d="M{x} {y} v22" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M{x} {y} l20 6 l-20 6 Z" fill="{colour}" stroke="{INK}" stroke-width="2"/>')


def smoke():
    return ('<g fill="#8a8294" opacity="0.75"><circle cx="118" cy="60" r="14"/><circle cx="134" cy="42" r="18"/>'
            '<circle cx="150" cy="22" r="14"/></g>')


def broken_top(x, y, w):
    """The jagged edge of a wall whose top has fallen."""
    steps = [(x, y + 10), (x + w * 0.2, y), (x + w * 0.35, y + 14), (x + w * 0.55, y + 4), (x + w * 0.7, y + 18),
             (x + w * 0.85, y + 6), (x + w, y + 12)]
    return " ".join(f"L{px:.1f} {py:.1f}" for px, py in steps)


def wall(rng, x, y, w, h, ruined):
    """A wall of height `h` standing on y + h; a ruined one lower and broken along its top."""
    if ruined:
        top = y + h * 0.35
        d = f"M{x} {y + h} " + broken_top(x, top, w) + f" L{x + w} {y + h} Z"
        return f'<path d="{d}" fill="url(#wall)"/>' + stones(rng, x, top + 14, w, h * 0.65 - 14)
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="url(#wall)"/>' + stones(rng, x, y, w, h)


def battlements(x, y, w):
    teeth = []
    n = max(2, int(w // 18))
    step = w / (2 * n - 1)
    for i in range(0, 2 * n - 1, 2):
        teeth.append(f'<rect x="{x + i * step:.1f}" y="{y - 10}" width="{step:.1f}" height="12" fill="#4a3c55"/>')
    return "".join(teeth)


def watchtower(rng, roof, ground, ruined):
    body = [f'<path d="M40 230 Q128 170 216 230 Z" fill="{ground}" stroke="{INK}" stroke-width="5"/>']
    g = ['<g stroke="#1a1020" stroke-width="5" stroke-linejoin="round">', wall(rng, 104, 70, 48, 150, ruined)]
    if not ruined:
        g.append('<path d="M92 74 L128 14 L164 74 Z" fill="url(#roof)"/>')
        g.append('<rect x="96" y="70" width="64" height="14" fill="#4a3c55"/>')
    g.append('<path d="M114 222 v-26 a14 14 0 0 1 28 0 v26 Z" fill="#120e16"/></g>')
    body += g
    if not ruined:
        body += [window(128, 100), window(128, 146), flag(128, 0, roof)]
    else:
        body += [window(128, 160, False), smoke()]
    return "".join(body)


def gatehouse(rng, roof, ground, ruined):
    body = [f'<ellipse cx="128" cy="226" rx="104" ry="16" fill="{ground}" stroke="{INK}" stroke-width="4"/>']
    g = ['<g stroke="#1a1020" stroke-width="5" stroke-linejoin="round">', wall(rng, 92, 128, 72, 94, ruined)]
    for x in (44, 164):
        g.append(wall(rng, x, 84, 48, 138, ruined))
        if not ruined:
            g.append(f'<path d="M{x - 8} 88 L{x + 24} 34 L{x + 56} 88 Z" fill="url(#roof)"/>')
    if not ruined:
        g.append(battlements(92, 128, 72))
    g.append('<path d="M106 222 v-36 a22 22 0 0 1 44 0 v36 Z" fill="#120e16"/>')
    if not ruined:
        g.append('<path d="M110 190 h36 M110 202 h36 M118 168 v54 M128 164 v58 M138 168 v54" stroke="#7a6a50" stroke-width="3"/>')
    g.append("</g>")
    body += g
    if not ruined:
        body += [window(68, 118), window(188, 118), flag(68, 18, roof), flag(188, 18, roof)]
    else:
        body += [smoke()]
    return "".join(body)


def keep(rng, roof, ground, ruined):
    body = [f'<path d="M30 232 L62 178 L98 190 L128 166 L170 186 L204 172 L228 232 Z" fill="{ground}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>',
            '<path d="M70 200 L92 194 M150 190 L178 196" stroke="#5a5866" stroke-width="3"/>']
    g = ['<g stroke="#1a1020" stroke-width="5" stroke-linejoin="round">', wall(rng, 72, 86, 112, 100, ruined)]
    for x in (60, 172):
        g.append(wall(rng, x, 62, 24, 124, ruined))
        if not ruined:
            g.append(f'<path d="M{x - 4} 66 L{x + 12} 36 L{x + 28} 66 Z" fill="url(#roof)"/>')
    if not ruined:
        g.append(battlements(84, 86, 88))
    g.append('<path d="M114 186 v-26 a14 14 0 0 1 28 0 v26 Z" fill="#120e16"/></g>')
    body += g
    if not ruined:
        body += [window(104, 112), window(152, 112), window(128, 112), flag(128, 40, roof)]
    else:
        body += [window(104, 150, False), smoke()]
    return "".join(body)


FORMS = {"watchtower": watchtower, "gatehouse": gatehouse, "keep": keep}


def svg(name, light, dark, ground, form, ruined):
    rng = random.Random(f"{SEED}:{name}:{ruined}")
    inner = FORMS[form](rng, light, ground, ruined)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
            + defs(light, dark) + inner + "</svg>\n")


def main():
    for name, light, dark, ground, form in OUTPOSTS:
        for ruined in (False, True):
            path = os.path.join(ROOT, name + ("_ruined" if ruined else "") + ".svg")
            write(path, svg(name, light, dark, ground, form, ruined))
            print(path)


if __name__ == "__main__":
    main()
