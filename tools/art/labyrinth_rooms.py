#!/usr/bin/env python3
"""Writes the labyrinth's passages, the pictures of the three ways on that a floor offers, at the size
the room shows them: `passage`, a tall vaulted corridor of stone running down to an iron-bound door lit
from under it, a torch over its arch and steps before it, for the tall screen's narrow passages; and
`doorway`, the same door in a wide wall of stone between two torches, for the wide screen's; and the
labyrinth's gate, the world map's cave entrance drawn as large as the first room shows it; and `finished`,
the labyrinth's last hall gone through: its far door thrown open on the light beyond, in a wall of stone
between two torches, and the labyrinth's cup on a stone plinth before it, the way out; and `save_point`, a floor's save point where a floor is saved: the arch of
the stair down to the next floors between two torches, and the floor's violet crystal on a plinth
before it. The stones
are laid by a seeded generator, so a run writes the same pictures. Run it again after changing one."""

import os
import random
import sys

from art_files import write
from map_grounds import entrance

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art", "ui", "labyrinth")
INK = "#1a1020"

DEFS = """<linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2a2233"/><stop offset="0.55" stop-color="#3a2f45"/><stop offset="1" stop-color="#4a3a4e"/></linearGradient>
    <linearGradient id="rock" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7a6a84"/><stop offset="1" stop-color="#3a3044"/></linearGradient>
    <linearGradient id="wood" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8a5a32"/><stop offset="1" stop-color="#5a341a"/></linearGradient>
    <linearGradient id="step" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6a5a74"/><stop offset="1" stop-color="#3a3044"/></linearGradient>
    <radialGradient id="shade" cx="0.38" cy="0.3" r="0.85"><stop offset="0" stop-color="#ffffff" stop-opacity="0.3"/><stop offset="0.5" stop-color="#ffffff" stop-opacity="0"/><stop offset="1" stop-color="#000000" stop-opacity="0.35"/></radialGradient>
    <radialGradient id="torch" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffb050" stop-opacity="0.55"/><stop offset="1" stop-color="#ffb050" stop-opacity="0"/></radialGradient>
    <radialGradient id="under" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffc060" stop-opacity="0.45"/><stop offset="1" stop-color="#ffc060" stop-opacity="0"/></radialGradient>
    <radialGradient id="dark" cx="0.5" cy="0.55" r="0.75"><stop offset="0.55" stop-color="#000000" stop-opacity="0"/><stop offset="1" stop-color="#000000" stop-opacity="0.55"/></radialGradient>"""


def num(value):
    return f"{value:.1f}".rstrip("0").rstrip(".")


def stones(rng, left, top, right, bottom, row, length):
    """The wall's courses of stone: rows of blocks of uneven length, each row's joints set off from the
    row above, a few blocks a shade lighter or darker."""
    out = []
    y = top
    shift = 0.0
    while y < bottom:
        x = left - shift
        while x < right:
            width = length * rng.uniform(0.7, 1.3)
            tone = rng.choice(("#44384f", "#2e2538", None, None, None))
            if tone:
                out.append(f'<rect x="{num(x + 2)}" y="{num(y + 2)}" width="{num(width - 4)}" height="{num(row - 4)}" '
                           f'rx="3" fill="{tone}" opacity="0.8"/>')
            out.append(f'<rect x="{num(x)}" y="{num(y)}" width="{num(width)}" height="{num(row)}" rx="4" '
                       f'fill="none" stroke="#1e1826" stroke-width="3"/>')
            x += width
        y += row
        shift = length * rng.uniform(0.3, 0.7) if shift == 0 else 0.0
    return "".join(out)


def shaded(d, fill, width):
    return (f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{num(width)}" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="url(#shade)"/>')


def arch(cx, half, top, bottom):
    """A round-headed arch `2 * half` wide standing from `bottom` up to `top`."""
    spring = top + half
    return (f"M{num(cx - half)},{num(bottom)} L{num(cx - half)},{num(spring)} "
            f"Q{num(cx - half)},{num(top)} {num(cx)},{num(top)} Q{num(cx + half)},{num(top)} {num(cx + half)},{num(spring)} "
            f"L{num(cx + half)},{num(bottom)} Z")


def door(cx, half, top, bottom):
    """The iron-bound door of planks in its stone arch, a ring on it and light under it."""
    s = half / 84.0
    frame = arch(cx, half, top, bottom)
    leaf_half = half - 18 * s
    leaf_top = top + 18 * s
    leaf = arch(cx, leaf_half, leaf_top, bottom)
    planks = "".join(f'<path d="M{num(cx + k * leaf_half / 2)},{num(leaf_top + 10 * s)} L{num(cx + k * leaf_half / 2)},{num(bottom)}" '
                     f'stroke="#3a200e" stroke-width="{num(4 * s)}"/>' for k in (-1, 0, 1))
    height = bottom - leaf_top
    bands = ""
    for y in (leaf_top + height * 0.3, leaf_top + height * 0.78):
        bands += (f'<path d="M{num(cx - leaf_half)},{num(y)} L{num(cx + leaf_half)},{num(y)}" stroke="{INK}" stroke-width="{num(13 * s)}"/>'
                  f'<path d="M{num(cx - leaf_half)},{num(y)} L{num(cx + leaf_half)},{num(y)}" stroke="#8a8aa0" stroke-width="{num(7 * s)}"/>')
        bands += "".join(f'<circle cx="{num(cx + k * leaf_half * 0.5)}" cy="{num(y)}" r="{num(3.2 * s)}" fill="#d0d4e0" stroke="{INK}" stroke-width="{num(1.5 * s)}"/>'
                         for k in (-1.5, -0.5, 0.5, 1.5))
    ring_x, ring_y = cx + leaf_half * 0.62, leaf_top + height * 0.55
    ring = (f'<circle cx="{num(ring_x)}" cy="{num(ring_y)}" r="{num(9 * s)}" fill="none" stroke="{INK}" stroke-width="{num(6 * s)}"/>'
            f'<circle cx="{num(ring_x)}" cy="{num(ring_y)}" r="{num(9 * s)}" fill="none" stroke="#f0c978" stroke-width="{num(3 * s)}"/>')
    keystone = shaded(f"M{num(cx - 12 * s)},{num(top - 6 * s)} L{num(cx + 12 * s)},{num(top - 6 * s)} "
                      f"L{num(cx + 8 * s)},{num(top + 20 * s)} L{num(cx - 8 * s)},{num(top + 20 * s)} Z", "#8a7a94", 3 * s)
    light = (f'<path d="M{num(cx - leaf_half + 4 * s)},{num(bottom - 3 * s)} L{num(cx + leaf_half - 4 * s)},{num(bottom - 3 * s)}" '
             f'stroke="#ffd27a" stroke-width="{num(6 * s)}" stroke-linecap="round"/>')
    return (shaded(frame, "url(#rock)", 6 * s) + shaded(leaf, "url(#wood)", 5 * s) + planks + bands + ring
            + keystone + light)


def torch(x, y, s):
    """A torch in an iron bracket on the wall, its light thrown round it."""
    return (f'<circle cx="{num(x)}" cy="{num(y)}" r="{num(70 * s)}" fill="url(#torch)"/>'
            f'<path d="M{num(x - 6 * s)},{num(y + 8 * s)} L{num(x + 6 * s)},{num(y + 8 * s)} L{num(x + 3 * s)},{num(y + 46 * s)} L{num(x - 3 * s)},{num(y + 46 * s)} Z" '
            f'fill="#6a4a2a" stroke="{INK}" stroke-width="{num(3 * s)}" stroke-linejoin="round"/>'
            f'<path d="M{num(x - 10 * s)},{num(y + 30 * s)} L{num(x + 10 * s)},{num(y + 30 * s)}" stroke="{INK}" stroke-width="{num(6 * s)}" stroke-linecap="round"/>'
            f'<path d="M{num(x)},{num(y - 26 * s)} Q{num(x - 14 * s)},{num(y - 4 * s)} {num(x - 7 * s)},{num(y + 8 * s)} L{num(x + 7 * s)},{num(y + 8 * s)} '
            f'Q{num(x + 14 * s)},{num(y - 4 * s)} {num(x)},{num(y - 26 * s)} Z" fill="#ff8a40" stroke="{INK}" stroke-width="{num(3 * s)}" stroke-linejoin="round"/>'
            f'<path d="M{num(x)},{num(y - 12 * s)} Q{num(x - 6 * s)},{num(y)} {num(x)},{num(y + 6 * s)} Q{num(x + 6 * s)},{num(y)} {num(x)},{num(y - 12 * s)} Z" fill="#ffe070"/>')


def steps(cx, half, bottom, s):
    """Two worn steps down to the door's threshold."""
    out = ""
    for k, (grow, high) in enumerate(((1.15, 14), (1.35, 16))):
        top = bottom - 30 * s + k * 14 * s
        out += shaded(f"M{num(cx - half * grow)},{num(top + high * s)} L{num(cx - half * (grow - 0.12))},{num(top)} "
                      f"L{num(cx + half * (grow - 0.12))},{num(top)} L{num(cx + half * grow)},{num(top + high * s)} Z", "url(#step)", 3 * s)
    return out


def picture(width, height, comment, body):
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">
  <!-- {comment}; written by tools/art/labyrinth_rooms.py. -->
  <defs>
    {DEFS}
  </defs>
  {body}
</svg>
'''


def passage():
    """The tall screen's passage: a vault of stone narrowing to the door at its end."""
    rng = random.Random(81)
    width, height = 224, 800
    vault = f"M4,796 L4,150 Q4,10 112,4 Q220,10 220,150 L220,796 Z"
    cx, half, top, bottom = 112, 84, 372, 762
    body = (f'<clipPath id="inside"><path d="{vault}"/></clipPath>'
            f'<path d="{vault}" fill="url(#wall)"/>'
            f'<g clip-path="url(#inside)">{stones(rng, 0, 0, width, bottom, 38, 60)}'
            # The ribs of the vault over the corridor, drawn in from the frame's top.
            f'<path d="M18,300 L18,160 Q18,34 112,24 Q206,34 206,160 L206,300" fill="none" stroke="{INK}" stroke-width="9"/>'
            f'<path d="M18,300 L18,160 Q18,34 112,24 Q206,34 206,160 L206,300" fill="none" stroke="#5a4a66" stroke-width="4"/>'
            f'<rect x="0" y="{bottom}" width="{width}" height="{height - bottom}" fill="#241c2c"/>'
            f'<ellipse cx="{cx}" cy="{bottom}" rx="{width * 0.62:g}" ry="240" fill="url(#under)"/>'
            f'{torch(112, 236, 1.0)}{door(cx, half, top, bottom)}{steps(cx, half, 798, 1.0)}'
            f'<path d="{vault}" fill="url(#dark)"/></g>'
            f'<path d="{vault}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    return picture(width, height, "A passage of the labyrinth on the tall screen: a vaulted corridor of stone running "
                   "down to an iron-bound door lit from under it, a torch over its arch and steps before it", body)


def doorway():
    """The wide screen's passage: the door in a wall of stone between two torches."""
    rng = random.Random(82)
    width, height = 560, 480
    wall = "M4,476 L4,24 Q4,4 24,4 L536,4 Q556,4 556,24 L556,476 Z"
    cx, half, top, bottom = 280, 112, 58, 446
    body = (f'<clipPath id="inside"><path d="{wall}"/></clipPath>'
            f'<path d="{wall}" fill="url(#wall)"/>'
            f'<g clip-path="url(#inside)">{stones(rng, 0, 0, width, bottom, 36, 72)}'
            f'<rect x="0" y="{bottom}" width="{width}" height="{height - bottom}" fill="#241c2c"/>'
            f'<ellipse cx="{cx}" cy="{bottom}" rx="230" ry="220" fill="url(#under)"/>'
            f'{torch(110, 210, 1.2)}{torch(450, 210, 1.2)}{door(cx, half, top, bottom)}{steps(cx, half, 478, 1.2)}'
            f'<path d="{wall}" fill="url(#dark)"/></g>'
            f'<path d="{wall}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    return picture(width, height, "A passage of the labyrinth on the wide screen: an iron-bound door lit from under it "
                   "in a wall of stone between two torches, steps before it", body)


def cup(cx, bottom, s):
    """The labyrinth's cup of gold on its stem and foot, two handles and a gem on its bowl."""
    top = bottom - 150 * s
    bowl = (f"M{num(cx - 50 * s)},{num(top)} L{num(cx + 50 * s)},{num(top)} Q{num(cx + 48 * s)},{num(top + 70 * s)} "
            f"{num(cx + 10 * s)},{num(top + 84 * s)} L{num(cx - 10 * s)},{num(top + 84 * s)} Q{num(cx - 48 * s)},{num(top + 70 * s)} "
            f"{num(cx - 50 * s)},{num(top)} Z")
    stem = (f"M{num(cx - 10 * s)},{num(top + 84 * s)} L{num(cx + 10 * s)},{num(top + 84 * s)} L{num(cx + 8 * s)},{num(top + 122 * s)} "
            f"L{num(cx - 8 * s)},{num(top + 122 * s)} Z")
    foot = (f"M{num(cx - 36 * s)},{num(bottom)} Q{num(cx - 30 * s)},{num(top + 124 * s)} {num(cx)},{num(top + 120 * s)} "
            f"Q{num(cx + 30 * s)},{num(top + 124 * s)} {num(cx + 36 * s)},{num(bottom)} Z")
    handles = "".join(
        f'<path d="M{num(cx + k * 48 * s)},{num(top + 14 * s)} Q{num(cx + k * 82 * s)},{num(top + 16 * s)} '
        f'{num(cx + k * 40 * s)},{num(top + 62 * s)}" fill="none" stroke="{INK}" stroke-width="{num(13 * s)}" stroke-linecap="round"/>'
        f'<path d="M{num(cx + k * 48 * s)},{num(top + 14 * s)} Q{num(cx + k * 82 * s)},{num(top + 16 * s)} '
        f'{num(cx + k * 40 * s)},{num(top + 62 * s)}" fill="none" stroke="#f0c978" stroke-width="{num(6 * s)}" stroke-linecap="round"/>'
        for k in (-1, 1))
    gem = (f'<path d="M{num(cx)},{num(top + 22 * s)} L{num(cx + 12 * s)},{num(top + 38 * s)} L{num(cx)},{num(top + 54 * s)} '
           f'L{num(cx - 12 * s)},{num(top + 38 * s)} Z" fill="#5ad0c0" stroke="{INK}" stroke-width="{num(3 * s)}" stroke-linejoin="round"/>')
    rim = (f'<ellipse cx="{num(cx)}" cy="{num(top)}" rx="{num(50 * s)}" ry="{num(9 * s)}" fill="#b07a25" stroke="{INK}" '
           f'stroke-width="{num(4 * s)}"/>')
    return (handles + shaded(foot, "#d8a840", 4 * s) + shaded(stem, "#e8b850", 4 * s) + shaded(bowl, "#f0c060", 5 * s)
            + rim + gem)


def finished():
    """The labyrinth gone through: its last hall's far door thrown open on the light beyond, in a wall of
    stone between two torches, and the labyrinth's cup on a plinth before the threshold."""
    rng = random.Random(83)
    width, height = 560, 480
    wall = "M4,476 L4,24 Q4,4 24,4 L536,4 Q556,4 556,24 L556,476 Z"
    cx, half, top, bottom = 280, 112, 58, 446
    frame = arch(cx, half, top, bottom)
    opening = arch(cx, half - 18, top + 18, bottom)
    rays = "".join(f'<path d="M{cx},{bottom - 60} L{num(cx + dx - 26)},{bottom + 40} L{num(cx + dx + 26)},{bottom + 40} Z" '
                   f'fill="#ffe6a0" opacity="0.16"/>' for dx in (-200, -100, 0, 100, 200))
    # The door's leaf stands swung back against the arch's side, seen edge on.
    leaf = (f"M{num(cx + half - 30)},{num(top + 60)} L{num(cx + half + 6)},{num(top + 40)} L{num(cx + half + 6)},{num(bottom + 6)} "
            f"L{num(cx + half - 30)},{num(bottom - 8)} Z")
    plinth = (shaded(f"M{cx - 64},{bottom + 2} L{cx - 52},{bottom - 96} L{cx + 52},{bottom - 96} L{cx + 64},{bottom + 2} Z",
                     "url(#step)", 5)
              + shaded(f"M{cx - 70},{bottom - 96} L{cx + 70},{bottom - 96} L{cx + 64},{bottom - 112} L{cx - 64},{bottom - 112} Z",
                       "url(#rock)", 4))
    body = (f'<radialGradient id="beyond" cx="0.5" cy="0.62" r="0.6"><stop offset="0" stop-color="#fff4c8"/>'
            f'<stop offset="0.6" stop-color="#ffd27a"/><stop offset="1" stop-color="#c08a3a"/></radialGradient>'
            f'<clipPath id="inside"><path d="{wall}"/></clipPath>'
            f'<path d="{wall}" fill="url(#wall)"/>'
            f'<g clip-path="url(#inside)">{stones(rng, 0, 0, width, bottom, 36, 72)}'
            f'<rect x="0" y="{bottom}" width="{width}" height="{height - bottom}" fill="#241c2c"/>'
            f'<ellipse cx="{cx}" cy="{bottom}" rx="260" ry="230" fill="url(#under)"/>'
            f'{torch(110, 210, 1.2)}{torch(450, 210, 1.2)}'
            + shaded(frame, "url(#rock)", 6)
            + f'<path d="{opening}" fill="url(#beyond)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M{cx - half + 30},{bottom - 70} Q{cx},{bottom - 120} {cx + half - 30},{bottom - 70}" fill="none" '
            f'stroke="#e8b860" stroke-width="4" opacity="0.6"/>'
            + shaded(leaf, "url(#wood)", 5) + rays + steps(cx, half, 478, 1.2)
            + plinth + cup(cx, bottom - 112, 0.95)
            + f'<path d="{wall}" fill="url(#dark)"/></g>'
            f'<path d="{wall}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    return picture(width, height, "The labyrinth gone through: its last hall's far door thrown open on the light beyond, "
                   "in a wall of stone between two torches, and the labyrinth's cup on a plinth before the threshold", body)


def crystal(cx, bottom, s):
    """The floor's crystal on its foot, violet and cut in facets, a light on its upper face."""
    top = bottom - 150 * s
    body = (f"M{num(cx)},{num(top)} L{num(cx + 40 * s)},{num(top + 50 * s)} L{num(cx + 28 * s)},{num(bottom)} "
            f"L{num(cx - 28 * s)},{num(bottom)} L{num(cx - 40 * s)},{num(top + 50 * s)} Z")
    return (f'<circle cx="{num(cx)}" cy="{num(top + 70 * s)}" r="{num(110 * s)}" fill="url(#violet)"/>'
            + shaded(body, "#9a5ae0", 5 * s)
            + f'<path d="M{num(cx - 40 * s)},{num(top + 50 * s)} L{num(cx + 40 * s)},{num(top + 50 * s)} M{num(cx)},{num(top)} '
            f'L{num(cx)},{num(bottom)}" stroke="{INK}" stroke-width="{num(4 * s)}"/>'
            f'<path d="M{num(cx - 8 * s)},{num(top + 14 * s)} L{num(cx - 26 * s)},{num(top + 44 * s)}" stroke="#f0e0ff" '
            f'stroke-width="{num(7 * s)}" stroke-linecap="round"/>')


def save_point():
    """A floor's save point: the arch of the stair that leads down to the next floors, dark beyond its
    steps, in a wall of stone between two torches, and the floor's crystal on a plinth before it, the
    mark that next week's labyrinth begins here."""
    rng = random.Random(84)
    width, height = 560, 480
    wall = "M4,476 L4,24 Q4,4 24,4 L536,4 Q556,4 556,24 L556,476 Z"
    cx, half, top, bottom = 280, 112, 58, 446
    frame = arch(cx, half, top, bottom)
    opening = arch(cx, half - 18, top + 18, bottom)
    # The stair going down beyond the arch, its steps narrowing into the dark.
    stair = "".join(
        f'<path d="M{num(cx - (half - 22) + k * 9)},{num(bottom - k * 26)} L{num(cx + (half - 22) - k * 9)},{num(bottom - k * 26)} '
        f'L{num(cx + (half - 22) - k * 9)},{num(bottom - k * 26 - 8)} L{num(cx - (half - 22) + k * 9)},{num(bottom - k * 26 - 8)} Z" '
        f'fill="#4a3a56" opacity="{num(1 - k * 0.16)}" stroke="{INK}" stroke-width="2"/>' for k in range(6))
    plinth = (shaded(f"M{cx - 64},{bottom + 2} L{cx - 52},{bottom - 96} L{cx + 52},{bottom - 96} L{cx + 64},{bottom + 2} Z",
                     "url(#step)", 5)
              + shaded(f"M{cx - 70},{bottom - 96} L{cx + 70},{bottom - 96} L{cx + 64},{bottom - 112} L{cx - 64},{bottom - 112} Z",
                       "url(#rock)", 4))
    body = (f'<radialGradient id="violet" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#c090ff" stop-opacity="0.5"/>'
            f'<stop offset="1" stop-color="#c090ff" stop-opacity="0"/></radialGradient>'
            f'<linearGradient id="depth" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="#3a2c48"/>'
            f'<stop offset="1" stop-color="#0e0a14"/></linearGradient>'
            f'<clipPath id="inside"><path d="{wall}"/></clipPath>'
            f'<path d="{wall}" fill="url(#wall)"/>'
            f'<g clip-path="url(#inside)">{stones(rng, 0, 0, width, bottom, 36, 72)}'
            f'<rect x="0" y="{bottom}" width="{width}" height="{height - bottom}" fill="#241c2c"/>'
            f'<ellipse cx="{cx}" cy="{bottom}" rx="260" ry="230" fill="url(#under)"/>'
            f'{torch(110, 210, 1.2)}{torch(450, 210, 1.2)}'
            + shaded(frame, "url(#rock)", 6)
            + f'<path d="{opening}" fill="url(#depth)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            + stair + steps(cx, half, 478, 1.2)
            + plinth + crystal(cx, bottom - 112, 0.95)
            + f'<path d="{wall}" fill="url(#dark)"/></g>'
            f'<path d="{wall}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    return picture(width, height, "A floor's save point in the labyrinth: the arch of the stair down to the next floors, "
                   "dark beyond its steps, between two torches, and the floor's crystal on a plinth before it", body)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else ROOT
    write(os.path.join(out, "passage.svg"), passage())
    write(os.path.join(out, "doorway.svg"), doorway())
    write(os.path.join(out, "finished.svg"), finished())
    write(os.path.join(out, "save_point.svg"), save_point())
    gate = entrance(False, size=640).replace("written by tools/art/map_grounds.py", "written by tools/art/labyrinth_rooms.py")
    write(os.path.join(out, "entrance.svg"), gate)
    return 0


if __name__ == "__main__":
    sys.exit(main())
