#!/usr/bin/env python3
"""Writes the pictures of the things a player carries as SVG, in the game's style: bright, ink-outlined
pictures lit from the upper left with soft shading, as the potion and the horseshoe are. A family with
many members is built from drawn parts (a heap, a lump of rock, a crystal cluster, a sprig, a bone,
...), each member with its own part and its own colours; the little scatter of flecks, pebbles and
bubbles on a part comes from a generator seeded by the member's name, so the output never changes from
one run to the next. Run it again after changing a picture below."""

import math
import os
import random
import sys
from functools import partial

from art_files import write
from icons import GRADIENTS, INK

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")


def gradient(name, top, bottom):
    return (f'<linearGradient id="{name}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


def svg(comment, body, colours, glow=None):
    """One 128-pixel picture; `colours` are the member's own (top, bottom) pairs, written as the
    gradients `c0`, `c1`, ..."""
    defs = [GRADIENTS] + [gradient(f"c{i}", top, bottom) for i, (top, bottom) in enumerate(colours)]
    if glow:
        defs.append(f'<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="{glow}" stop-opacity="0.65"/>'
                    f'<stop offset="1" stop-color="{glow}" stop-opacity="0"/></radialGradient>')
        body = '<circle cx="64" cy="64" r="62" fill="url(#glow)"/>' + body
    joined = "\n    ".join(defs)
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <!-- {comment}; written by tools/art/item_icons.py. -->
  <defs>
    {joined}
  </defs>
  {body}
</svg>
'''


def shaded(d, fill, width=5):
    return f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"/><path d="{d}" fill="url(#shade)"/>'


def gleam(d, width=5):
    return f'<path d="{d}" fill="none" stroke="#ffffff" stroke-opacity="0.75" stroke-width="{width}" stroke-linecap="round"/>'


def dots(rng, count, box, radius, fill, stroke=True):
    """A seeded scatter of little round things (pebbles, bubbles, flecks) inside `box` (x0, y0, x1, y1)."""
    x0, y0, x1, y1 = box
    out = []
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = radius * rng.uniform(0.7, 1.2)
        line = f' stroke="{INK}" stroke-width="2"' if stroke else ""
        out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="{fill}"{line}/>')
    return "".join(out)


def shadow():
    return '<ellipse cx="64" cy="116" rx="46" ry="7" fill="#000" fill-opacity="0.3"/>'


# The parts. Each takes the member's seeded generator and its extra options, and draws in the
# gradients c0 (the body), c1 (a second colour) where it has them.

def heap(rng, flecks="#fff", fleck_count=8, cubes=False, **_):
    """A heap of something poured out: powder, soil, sand or salt."""
    d = "M12,112 Q20,82 40,66 Q54,44 66,46 Q80,48 92,68 Q110,84 116,112 Z"
    body = shadow() + shaded(d, "url(#c0)")
    if cubes:
        for _ in range(6):
            x, y, s = rng.uniform(30, 92), rng.uniform(74, 100), rng.uniform(7, 11)
            body += shaded(f"M{x:.1f},{y:.1f} l{s:.1f},-{s/2:.1f} l{s:.1f},{s/2:.1f} l0,{s:.1f} l-{s:.1f},{s/2:.1f} l-{s:.1f},-{s/2:.1f} Z", "url(#c1)", 2)
    else:
        body += dots(rng, fleck_count, (28, 70, 100, 104), 3.5, flecks)
    return body + gleam("M40,72 Q52,56 62,52")


def rock(rng, veins=None, holes=False, flecks=None, **_):
    """A rough lump of rock, ore or slag: veins of a glowing colour, pocked with holes or set with flecks."""
    points = []
    for i in range(9):
        a = math.pi * 2 * i / 9 - math.pi / 2
        r = rng.uniform(40, 50)
        points.append((64 + r * math.cos(a), 66 + r * 0.9 * math.sin(a)))
    d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in points) + " Z"
    body = shadow() + shaded(d, "url(#c0)", 6)
    facet = f"M{points[0][0]:.1f},{points[0][1]:.1f} L58,60 L{points[6][0]:.1f},{points[6][1]:.1f} M58,60 L{points[3][0]:.1f},{points[3][1]:.1f}"
    body += f'<path d="{facet}" fill="none" stroke="{INK}" stroke-opacity="0.45" stroke-width="3"/>'
    if veins:
        for _ in range(3):
            x, y = rng.uniform(40, 80), rng.uniform(50, 86)
            body += (f'<path d="M{x:.1f},{y:.1f} q{rng.uniform(6, 14):.1f},{rng.uniform(-8, 8):.1f} {rng.uniform(14, 24):.1f},{rng.uniform(-4, 10):.1f}" '
                     f'fill="none" stroke="{veins}" stroke-width="4" stroke-linecap="round"/>')
    if holes:
        body += dots(rng, 7, (36, 44, 90, 92), 4, "#1a1020", False)
    if flecks:
        for _ in range(6):
            x, y, s = rng.uniform(38, 86), rng.uniform(46, 90), rng.uniform(4, 7)
            body += f'<path d="M{x:.1f},{y - s:.1f} L{x + s:.1f},{y:.1f} L{x:.1f},{y + s:.1f} L{x - s:.1f},{y:.1f} Z" fill="{flecks}" stroke="{INK}" stroke-width="1.5"/>'
    return body + gleam("M36,44 Q44,34 56,30", 4)


def cluster(rng, mark=None, **_):
    """A cluster of pointed crystals growing from a rock."""
    body = shadow() + shaded("M22,112 Q30,94 64,92 Q98,94 106,112 Z", "#6a5a70", 4)
    for x, h, w, lean in ((40, 50, 13, -12), (88, 46, 12, 12), (64, 78, 17, 0)):
        h += rng.uniform(-4, 4)
        tip = x + lean
        d = f"M{x - w},{104} L{x - w},{104 - h * 0.7:.1f} L{tip},{104 - h:.1f} L{x + w},{104 - h * 0.7:.1f} L{x + w},104 Z"
        body += shaded(d, "url(#c0)", 4)
        body += f'<path d="M{tip},{104 - h:.1f} L{x},{104 - h * 0.6:.1f} L{x},104" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="2.5"/>'
    if mark == "moon":
        body += '<path d="M76,16 A14,14 0 1 0 92,36 A11,11 0 1 1 76,16 Z" fill="#f0f4ff" stroke="#1a1020" stroke-width="2.5"/>'
    return body + gleam("M58,40 L58,60", 4)


def shard(rng, gleam_colour="#ffffff", **_):
    """One broken shard of glass or volcanic glass, flat facets catching the light."""
    d = "M50,10 L86,30 L104,84 L70,118 L30,102 L24,52 Z"
    return (shadow() + shaded(d, "url(#c0)", 6)
            + f'<path d="M50,10 L60,58 L24,52 M60,58 L104,84 M60,58 L70,118" fill="none" stroke="{INK}" stroke-opacity="0.5" stroke-width="3"/>'
            + f'<path d="M48,22 L54,50 M34,60 L50,62" stroke="{gleam_colour}" stroke-opacity="0.85" stroke-width="4" stroke-linecap="round"/>')


def nugget(rng, inside=None, **_):
    """A smooth, glossy drop of resin with something caught inside it."""
    d = "M64,14 Q100,30 104,70 Q104,110 64,112 Q24,110 24,70 Q28,30 64,14 Z"
    body = shadow() + shaded(d, "url(#c0)", 6)
    if inside == "bubbles":
        body += dots(rng, 5, (44, 56, 84, 96), 4, "#fff2c0", False)
        body += '<path d="M56,74 q8,-10 16,0 m-8,-4 l-6,-8 m6,8 l6,-8" fill="none" stroke="#5a2a0a" stroke-width="3" stroke-linecap="round"/>'
    return body + gleam("M42,44 Q48,30 60,26", 6)


def pearl(rng, shell=True, **_):
    """A round pearl, lying in an open shell."""
    body = shadow()
    if shell:
        body += shaded("M14,96 Q18,70 64,66 Q110,70 114,96 Q90,116 64,116 Q38,116 14,96 Z", "url(#c1)")
        body += "".join(f'<path d="M64,114 L{x},{76 + abs(64 - x) // 6}" stroke="{INK}" stroke-opacity="0.4" stroke-width="2.5"/>'
                        for x in (30, 46, 64, 82, 98))
    body += shaded("M64,30 A32,32 0 1 1 63.9,30 Z", "url(#c0)", 5)
    return body + '<circle cx="52" cy="48" r="8" fill="#ffffff" fill-opacity="0.85"/>'


def coal(rng, flame="#ff9a3a", core="#fff2b0", **_):
    """A glowing lump of coal with a tongue of flame rising from it."""
    return (shadow()
            + shaded("M64,20 Q92,44 88,70 Q84,88 64,88 Q44,88 40,70 Q38,50 54,36 Q56,52 64,54 Q60,40 64,20 Z", flame, 4)
            + f'<path d="M64,44 Q78,60 74,74 Q70,82 64,82 Q56,82 54,72 Q54,62 64,44 Z" fill="{core}"/>'
            + shaded("M20,104 Q24,80 46,76 Q64,70 84,76 Q106,82 108,104 Q86,116 64,116 Q40,116 20,104 Z", "url(#c0)", 5)
            + dots(rng, 5, (34, 86, 96, 106), 3.5, flame, False))


def mushroom(rng, **_):
    """A toadstool with a spotted cap, puffing spores."""
    return (shadow()
            + shaded("M52,70 Q50,96 46,112 L82,112 Q78,96 76,70 Z", "#efe4c8")
            + shaded("M12,72 Q16,24 64,20 Q112,24 116,72 Q88,80 64,78 Q40,80 12,72 Z", "url(#c0)")
            + dots(rng, 5, (26, 34, 100, 62), 6, "#fff6e0")
            + dots(rng, 6, (10, 4, 118, 20), 2.5, "#d8f0a0", False)
            + gleam("M28,50 Q36,34 52,28"))


def sprig(rng, kind="moss", **_):
    """Green growing things: a clump of moss, ribbons of kelp."""
    body = shadow()
    if kind == "moss":
        for x, y, r in ((38, 90, 24), (88, 90, 24), (64, 74, 30), (46, 66, 18), (84, 64, 18)):
            body += shaded(f"M{x - r},{y} A{r},{r} 0 1 1 {x + r},{y} Q{x},{y + r * 0.5} {x - r},{y} Z", "url(#c0)", 4)
        body += shaded("M14,112 Q64,96 114,112 Z", "url(#c0)", 4)
        body += dots(rng, 6, (30, 56, 98, 96), 2.5, "#d8f0a0", False)
        return body
    for x, bend, h in ((34, -16, 84), (64, 18, 100), (94, -12, 78)):
        d = f"M{x - 6},114 Q{x - 6 + bend},{114 - h / 2} {x - 2},{114 - h} Q{x + 10 + bend},{114 - h / 2} {x + 6},114 Z"
        body += shaded(d, "url(#c0)", 4)
        body += dots(rng, 2, (x - 2, 114 - h * 0.8, x + 4, 114 - h * 0.3), 3.5, "#c8b040")
    return body


def bark(rng, **_):
    """A curled slab of bark, grain lines along it."""
    body = (shadow() + shaded("M22,40 Q64,16 106,40 L104,98 Q64,76 24,100 Z", "url(#c0)", 6)
            + shaded("M22,40 Q64,16 106,40 Q64,30 22,40 Z", "url(#c1)", 4))
    for i in range(5):
        x = 34 + i * 15 + rng.uniform(-3, 3)
        body += f'<path d="M{x:.1f},{36 - i % 2 * 3} Q{x + rng.uniform(-6, 6):.1f},64 {x:.1f},{90 - abs(2 - i) * 3}" fill="none" stroke="{INK}" stroke-opacity="0.55" stroke-width="3"/>'
    return body


def thorn(rng, **_):
    """A thorny twig."""
    body = shadow() + shaded("M14,108 Q56,76 112,22 L118,30 Q66,84 22,114 Z", "url(#c0)", 5)
    for t, side in ((0.25, 1), (0.42, -1), (0.58, 1), (0.76, -1)):
        x, y = 18 + 96 * t, 110 - 84 * t
        nx, ny = (-18 if side > 0 else 18), (-14 if side > 0 else 16)
        body += shaded(f"M{x - 5:.1f},{y + 3:.1f} L{x + nx:.1f},{y + ny:.1f} L{x + 6:.1f},{y - 4:.1f} Z", "url(#c1)", 3)
    return body


def bone(rng, knuckle=False, **_):
    """A bone, or a wyrm's knobbled knuckle with its spur."""
    if knuckle:
        return (shadow()
                + shaded("M22,96 Q18,76 38,70 L70,44 Q72,24 92,22 Q112,26 108,46 Q106,64 86,64 L56,92 Q52,112 34,110 Q20,108 22,96 Z", "url(#c0)", 6)
                + shaded("M88,24 Q98,6 116,8 Q104,18 100,34 Z", "url(#c1)", 4)
                + '<path d="M48,84 Q56,78 62,70 M76,56 Q82,52 90,44" fill="none" stroke="#1a1020" stroke-opacity="0.4" stroke-width="3"/>'
                + gleam("M40,78 L66,54", 4))
    end = "a10,10 0 1 1 4,-18 a10,10 0 1 1 18,4"
    d = f"M28,86 L78,36 {end} L50,100 a10,10 0 1 1 -18,4 a10,10 0 1 1 -4,-18 Z"
    return shadow() + shaded(d, "url(#c0)", 5) + gleam("M38,84 L74,48", 4)


def skull(rng, **_):
    """A bare skull."""
    return (shadow()
            + shaded("M24,60 Q24,16 64,16 Q104,16 104,60 Q104,78 92,84 L92,102 L36,102 L36,84 Q24,78 24,60 Z", "url(#c0)")
            + '<path d="M38,58 Q40,46 54,50 Q58,64 48,70 Q38,70 38,58 Z M90,58 Q88,46 74,50 Q70,64 80,70 Q90,70 90,58 Z" fill="#1a1020"/>'
            + '<path d="M64,68 L58,80 L70,80 Z" fill="#1a1020"/>'
            + '<path d="M48,92 L48,102 M58,92 L58,102 M70,92 L70,102 M80,92 L80,102" stroke="#1a1020" stroke-width="3"/>'
            + gleam("M36,44 Q42,28 58,24"))


def candle(rng, **_):
    """A stub of wax with drips and a small flame."""
    return (shadow()
            + shaded("M38,50 L90,50 L90,110 Q64,118 38,110 Z", "url(#c0)")
            + shaded("M36,50 Q64,40 92,50 Q92,58 86,58 L86,72 Q80,76 78,66 L78,58 L58,58 L58,80 Q52,84 50,76 L50,58 Q36,60 36,50 Z", "url(#c1)", 4)
            + '<path d="M64,46 L64,36" stroke="#1a1020" stroke-width="3"/>'
            + shaded("M64,10 Q76,26 64,38 Q52,26 64,10 Z", "#ffb84a", 3)
            + '<path d="M64,20 Q69,28 64,34 Q59,28 64,20 Z" fill="#fff6d0"/>')


def flake(rng, **_):
    """A six-armed frost flake, white on icy blue."""
    arm = ('<path d="M64,64 L64,14 M64,30 L54,20 M64,30 L74,20 M64,46 L52,38 M64,46 L76,38" fill="none" stroke="#1a1020" stroke-width="11" stroke-linecap="round"/>'
           '<path d="M64,64 L64,14 M64,30 L54,20 M64,30 L74,20 M64,46 L52,38 M64,46 L76,38" fill="none" stroke="url(#c0)" stroke-width="5" stroke-linecap="round"/>')
    return shadow() + "".join(f'<g transform="rotate({a} 64 64)">{arm}</g>' for a in range(0, 360, 60)) + shaded("M64,54 L73,64 L64,74 L55,64 Z", "#ffffff", 3)


def fur(rng, **_):
    """A soft pelt of fur, tufts along its edge."""
    d = "M16,70 Q20,40 44,36 Q64,26 86,36 Q110,40 112,70 Q116,92 100,104 L92,96 L86,110 L76,100 L66,112 L58,100 L48,110 L42,98 L30,104 Q12,92 16,70 Z"
    body = shadow() + shaded(d, "url(#c0)", 5)
    for _ in range(7):
        x, y = rng.uniform(32, 96), rng.uniform(48, 90)
        body += f'<path d="M{x:.1f},{y:.1f} q4,-8 10,-10" fill="none" stroke="url(#c1)" stroke-width="3.5" stroke-linecap="round"/>'
    return body


def coral(rng, **_):
    """A branching piece of coral."""
    body = shadow()
    branches = ("M64,112 L64,70 Q60,46 44,30", "M64,82 Q80,66 88,40", "M62,66 Q40,60 28,44", "M86,54 Q98,46 104,30", "M46,36 Q44,22 48,14")
    for d in branches:
        body += f'<path d="{d}" fill="none" stroke="#1a1020" stroke-width="17" stroke-linecap="round"/>'
    for d in branches:
        body += f'<path d="{d}" fill="none" stroke="url(#c0)" stroke-width="9" stroke-linecap="round"/>'
    body += dots(rng, 6, (30, 20, 100, 90), 2.5, "#fff0f0", False)
    return body + shaded("M40,112 Q64,98 88,112 Z", "#6a5a70", 4)


def scale(rng, **_):
    """A dragon's scale: a broad ridged leaf of horn."""
    d = "M64,12 Q108,30 108,72 Q100,104 64,118 Q28,104 20,72 Q20,30 64,12 Z"
    return (shadow() + shaded(d, "url(#c0)", 6)
            + '<path d="M64,18 L64,110 M64,40 Q44,48 34,68 M64,40 Q84,48 94,68 M64,66 Q48,74 42,92 M64,66 Q80,74 86,92" fill="none" stroke="#1a1020" stroke-opacity="0.45" stroke-width="3"/>'
            + shaded("M64,12 Q108,30 108,72 Q104,40 64,26 Q24,40 20,72 Q20,30 64,12 Z", "url(#c1)", 3)
            + gleam("M38,46 Q44,32 56,26"))


# The crafting materials, one picture for a material's rough and fine grades alike:
# (file, what it shows, part, colours, options, glow).
MATERIALS = {
    "loot_mat_0": ("moss", "Moss: a soft green clump of it", sprig, [("#b8f07a", "#3a8a2a")], {"kind": "moss"}, None),
    "loot_mat_1": ("bark", "Bark: a curled slab of it, grained", bark, [("#b07a4a", "#4a2a14"), ("#e0c090", "#a07040")], {}, None),
    "loot_mat_2": ("spore", "Spores: a red toadstool puffing them", mushroom, [("#ff7a6a", "#a82a2a")], {}, None),
    "loot_mat_3": ("thorn", "Thorns: a thorny twig", thorn, [("#8a6a3a", "#3a2414"), ("#e8e0c8", "#8a7a60")], {}, None),
    "loot_mat_4": ("amber", "Amber: a glossy drop of it with a fly caught inside", nugget, [("#ffd070", "#d0681a")], {"inside": "bubbles"}, None),
    "loot_mat_5": ("bone", "Bone: one clean bone", bone, [("#fff8e8", "#c8b898")], {}, None),
    "loot_mat_6": ("ash", "Ash: a grey heap of it with sparks still in it", heap, [("#c8c4cc", "#6a6470")], {"flecks": "#ff9a3a", "fleck_count": 5}, None),
    "loot_mat_7": ("wax", "Wax: a dripping candle stub", candle, [("#fff4d8", "#d8c098"), ("#fffaf0", "#e8d8b8")], {}, None),
    "loot_mat_8": ("grave_soil", "Grave soil: a dark heap of it with pebbles", heap, [("#7a5a48", "#2e1e18")], {"flecks": "#9a9aa8", "fleck_count": 7}, None),
    "loot_mat_9": ("skull", "A skull", skull, [("#fff8e8", "#b8a888")], {}, None),
    "loot_mat_10": ("ember", "Embers: a glowing coal with its flame", coal, [("#ff6a3a", "#4a1a14")], {}, "#ff8a3a"),
    "loot_mat_11": ("slag", "Slag: a dark lump with molten veins", rock, [("#5a4a50", "#1e1820")], {"veins": "#ff8a2a"}, None),
    "loot_mat_12": ("cinder", "Cinder: a pocked red-black lump", rock, [("#a84a3a", "#3a1414")], {"holes": True}, None),
    "loot_mat_13": ("iron_ore", "Iron ore: a grey rock set with bright metal", rock, [("#8a8494", "#3e3a48")], {"flecks": "#e0e8f4"}, None),
    "loot_mat_14": ("obsidian", "Obsidian: a black shard of volcanic glass", shard, [("#4a3a60", "#0e0a16")], {"gleam_colour": "#c8a8ff"}, None),
    "loot_mat_15": ("frost_salt", "Frost salt: a white heap of icy cubes", heap, [("#f4fbff", "#a8c8e0"), ("#ffffff", "#b8e0ff")], {"cubes": True}, None),
    "loot_mat_16": ("rime", "Rime: a frost flake", flake, [("#ffffff", "#a8d8ff")], {}, "#a8d8ff"),
    "loot_mat_17": ("ice_crystal", "Ice crystals: a cluster of them on a rock", cluster, [("#e8fbff", "#4ab0e8")], {}, None),
    "loot_mat_18": ("fur", "Fur: a pelt of soft brown fur", fur, [("#d8a870", "#7a4a22"), ("#f4dcb0", "#c89a60")], {}, None),
    "loot_mat_19": ("glacier_glass", "Glacier glass: a sea-green shard of it", shard, [("#c8fff0", "#2a9a98")], {}, None),
    "loot_mat_20": ("silt", "Silt: a heap of wet sand with shells in it", heap, [("#e8d098", "#9a7a48")], {"flecks": "#ffe8f0", "fleck_count": 6}, None),
    "loot_mat_21": ("coral", "Coral: a branching pink piece of it", coral, [("#ffa8b8", "#e0486a")], {}, None),
    "loot_mat_22": ("pearl", "A white pearl in its shell", pearl, [("#ffffff", "#d8d0e8"), ("#f0c8b8", "#a87868")], {}, None),
    "loot_mat_23": ("kelp", "Kelp: three green ribbons of it", sprig, [("#8ad86a", "#2a6a3a")], {"kind": "kelp"}, None),
    "loot_mat_24": ("scale", "A dragon's scale, green and ridged", scale, [("#7ae08a", "#1a6a4a"), ("#d8ffc8", "#6ab07a")], {}, None),
    "loot_mat_rand_0": ("moonlit_shard", "Moonlit shard: pale violet crystals under a crescent moon", cluster, [("#f4eaff", "#9a7ae8")], {"mark": "moon"}, "#c8b0ff"),
    "loot_mat_rand_1": ("gloom_ember", "Gloom ember: a coal burning with a violet flame", coal, [("#6a3a8a", "#1a1020")], {"flame": "#b06af0", "core": "#f0d8ff"}, "#b06af0"),
    "loot_mat_rand_2": ("hollow_pearl", "Hollow pearl: a dark glowing pearl in its shell", pearl, [("#a88ad8", "#2a1a48"), ("#6a5a80", "#2a2038")], {}, "#b06af0"),
    "loot_mat_rand_3": ("wyrm_knuckle", "Wyrm knuckle: a knobbled yellowed bone with its spur", bone, [("#f0e0a8", "#a08848"), ("#fff8e0", "#c8b078")], {"knuckle": True}, "#f5b040"),
}


# The boosters a hero's fight spends, and that the craft makes.

def flask(rng, contents="swirl", **_):
    """A round glass flask with a cork, its brew in c0."""
    d = "M52,24 L76,24 L76,44 Q110,56 108,86 Q104,118 64,118 Q24,118 20,86 Q18,56 52,44 Z"
    body = (shadow() + shaded("M50,10 L78,10 L78,24 L50,24 Z", "#b07a45", 4)
            + f'<path d="{d}" fill="#d8e8f0" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
            + '<path d="M24,80 Q64,68 104,80 Q102,112 64,112 Q26,112 24,80 Z" fill="url(#c0)"/>')
    if contents == "clock":
        body += ('<circle cx="64" cy="92" r="14" fill="#fff6d8" stroke="#1a1020" stroke-width="3"/>'
                 '<path d="M64,92 L64,82 M64,92 L72,96" stroke="#1a1020" stroke-width="3" stroke-linecap="round"/>')
    body += dots(rng, 3, (36, 84, 92, 106), 3.5, "#ffffff", False)
    return body + f'<path d="{d}" fill="url(#shade)"/>' + gleam("M32,70 Q30,84 36,96")


def tall_bottle(rng, **_):
    """A tall bottle of tonic with a wax-sealed neck and a blade on its label."""
    d = "M54,26 L74,26 L74,46 Q94,54 94,76 L94,110 Q64,120 34,110 L34,76 Q34,54 54,46 Z"
    return (shadow() + shaded("M52,10 L76,10 L76,28 L52,28 Z", "url(#c1)", 4)
            + shaded(d, "url(#c0)", 6)
            + shaded("M40,72 L88,72 L88,100 L40,100 Z", "#efe4c8", 3)
            + '<path d="M52,94 L74,76 M56,80 L62,86 M50,96 L54,92" stroke="#6a6a7a" stroke-width="4" stroke-linecap="round"/>'
            + gleam("M42,60 Q40,80 42,104"))


def scroll(rng, **_):
    """A rolled-open scroll bearing a bolt of lightning."""
    return (shadow()
            + shaded("M26,22 L102,22 L102,106 L26,106 Z", "#efe4c8")
            + shaded("M18,14 Q18,6 26,6 L106,6 Q114,6 114,14 Q114,24 106,24 L26,24 Q18,24 18,14 Z", "url(#c1)", 4)
            + shaded("M14,104 Q14,96 22,96 L102,96 Q110,96 110,104 Q110,114 102,114 L22,114 Q14,114 14,104 Z", "url(#c1)", 4)
            + shaded("M70,30 L46,66 L62,66 L52,92 L84,52 L68,52 L80,30 Z", "url(#c0)", 4))


def hourglass(rng, sand="#ffd27a", swirl=False, **_):
    """An hourglass in a frame of c1, sand of its own colour running through it."""
    glass = "M38,22 L90,22 Q90,52 68,64 Q90,76 90,106 L38,106 Q38,76 60,64 Q38,52 38,22 Z"
    body = (shadow() + f'<path d="{glass}" fill="#d8e8f0" fill-opacity="0.8" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            + f'<path d="M44,40 L84,40 Q80,52 64,60 Q48,52 44,40 Z" fill="{sand}"/>'
            + f'<path d="M64,64 L64,92" stroke="{sand}" stroke-width="3"/>'
            + f'<path d="M42,104 Q46,86 64,84 Q82,86 86,104 Z" fill="{sand}" stroke="{INK}" stroke-width="2"/>')
    if swirl:
        body += '<path d="M52,90 Q64,78 76,90 Q70,98 62,94" fill="none" stroke="#f0d8ff" stroke-width="3" stroke-linecap="round"/>'
    for y in (14, 106):
        body += shaded(f"M26,{y} L102,{y} L102,{y + 10} L26,{y + 10} Z", "url(#c1)", 4)
    body += shaded("M30,24 L36,24 L36,106 L30,106 Z", "url(#c1)", 3) + shaded("M92,24 L98,24 L98,106 L92,106 Z", "url(#c1)", 3)
    return body + gleam("M46,28 Q46,40 54,48", 3)


def pouch(rng, **_):
    """A tied pouch, its powder bursting out in a star."""
    burst = "M64,8 L72,28 L92,18 L84,38 L106,40 L86,52 L64,46 L42,52 L22,40 L44,38 L36,18 L56,28 Z"
    return (shadow() + shaded(burst, "url(#c1)", 3)
            + shaded("M44,50 Q20,74 26,98 Q34,118 64,118 Q94,118 102,98 Q108,74 84,50 Z", "url(#c0)")
            + shaded("M40,48 Q64,40 88,48 L86,56 Q64,50 42,56 Z", "#6a4a2a", 3)
            + dots(rng, 6, (16, 6, 112, 36), 3, "#fff6d0", False)
            + gleam("M38,74 Q36,90 44,102"))


def amulet(rng, drop=False, **_):
    """A gold charm on its chain, a stone in c0 set in it: a six-sided plate, or a drop."""
    chain = "".join(f'<circle cx="{64 + 32 * math.cos(a):.1f}" cy="{58 - 40 * math.sin(a):.1f}" r="4" fill="none" stroke="url(#c1)" stroke-width="2.5"/>'
                    for a in [math.pi * k / 12 for k in range(0, 13)])
    return (shadow() + chain
            + (shaded("M64,40 Q100,76 94,96 Q88,118 64,118 Q40,118 34,96 Q28,76 64,40 Z", "url(#c1)", 5)
               + shaded("M64,62 Q84,84 80,98 Q76,110 64,110 Q52,110 48,98 Q44,84 64,62 Z", "url(#c0)", 4)
               + dots(rng, 3, (56, 90, 72, 104), 2.5, "#fff2c0", False)
               + '<circle cx="58" cy="86" r="4" fill="#ffffff" fill-opacity="0.85"/>'
               if drop else
               shaded("M64,46 L96,62 L92,96 L64,116 L36,96 L32,62 Z", "url(#c1)", 5)
               + shaded("M64,62 A18,18 0 1 1 63.9,62 Z", "url(#c0)", 4)
               + '<circle cx="64" cy="80" r="7" fill="#1a1020"/><circle cx="60" cy="76" r="3" fill="#ffffff"/>'))


def coin(rng, **_):
    """A lucky gold coin stamped with a four-leaf clover."""
    leaf = "M64,64 Q52,40 64,36 Q76,40 64,64 Z"
    clover = "".join(f'<g transform="rotate({a} 64 64)"><path d="{leaf}" fill="url(#c0)" stroke="{INK}" stroke-width="2.5"/></g>' for a in (0, 90, 180, 270))
    return (shadow() + shaded("M64,10 A54,54 0 1 1 63.9,10 Z", "url(#c1)", 6)
            + '<circle cx="64" cy="64" r="42" fill="none" stroke="#8a5a18" stroke-width="3"/>'
            + clover + '<path d="M64,64 Q70,82 80,88" fill="none" stroke="#1a1020" stroke-width="5" stroke-linecap="round"/>'
            + '<path d="M64,64 Q70,82 80,88" fill="none" stroke="#3a8a2a" stroke-width="2.5" stroke-linecap="round"/>'
            + gleam("M28,44 Q34,26 50,18"))


def feather(rng, **_):
    """A long glowing feather."""
    vane = "M28,112 Q30,70 58,40 Q82,16 112,12 Q108,44 86,70 Q60,98 28,112 Z"
    barbs = "".join(f'<path d="M{40 + 7 * k},{100 - 8 * k} l{10 + k % 2 * 4},{-2 - k % 3 * 3}" stroke="#1a1020" stroke-opacity="0.35" stroke-width="2.5"/>' for k in range(9))
    return (shadow() + shaded(vane, "url(#c0)", 5) + barbs
            + '<path d="M20,120 Q56,76 108,16" fill="none" stroke="#1a1020" stroke-width="6" stroke-linecap="round"/>'
            + '<path d="M20,120 Q56,76 108,16" fill="none" stroke="#fff6e0" stroke-width="3" stroke-linecap="round"/>')


BOOSTERS = {
    "loot_11": ("time_flask", "The time flask: a round flask of blue brew with a clock in it", flask, [("#8ad8ff", "#2a6ab0")], {"contents": "clock"}, None),
    "loot_12": ("storm_scroll", "The storm scroll: a scroll bearing a bolt of lightning", scroll, [("#ffe870", "#e0a020"), ("#b07a45", "#5a3a1a")], {}, None),
    "loot_13": ("cooldown_sand", "The cooldown sand: an hourglass of frosty blue sand in silver", hourglass, [("#000", "#000"), ("#ffffff", "#8890a8")], {"sand": "#9ad8ff"}, None),
    "loot_14": ("gold_charm", "The gold charm: a gold amulet on its chain with a blue eye stone", amulet, [("#8ad8ff", "#2a5ab0"), ("#ffe9a0", "#b07a25")], {}, None),
    "loot_15": ("damage_tonic", "The damage tonic: a tall red bottle with a blade on its label", tall_bottle, [("#ff6a5a", "#8a1f18"), ("#c84a3a", "#6a1a14")], {}, None),
    "loot_16": ("crit_powder", "The crit powder: a red pouch, its powder bursting out in a gold star", pouch, [("#e2574a", "#7a2418"), ("#ffe870", "#f08a20")], {}, None),
    "loot_18": ("lucky_coin", "The lucky coin: a gold coin stamped with a four-leaf clover", coin, [("#9ad86a", "#3a8a2a"), ("#ffe9a0", "#c08a30")], {}, None),
    "loot_19": ("revive_feather", "The revive feather: a long feather glowing with warm light", feather, [("#fff2b0", "#f5a040")], {}, "#ffd27a"),
}

# The recipes whose result is a booster show the booster itself (the warp hourglass is one of the marks).
RECIPES_OF_BOOSTERS = {"recipe_26": "ui/boosters/gold_charm", "recipe_27": "ui/boosters/time_flask",
                       "recipe_28": "ui/boosters/storm_scroll", "recipe_29": "ui/marks/warp_hourglass",
                       "recipe_30": "ui/boosters/lucky_coin"}


# The craft's recipes: each the thing it makes, in the colours of the material it is made of (c0), with
# a second colour (c1) for its fittings.

def arrow(rng, **_):
    return (shadow() + '<path d="M24,104 L98,30" stroke="#1a1020" stroke-width="10" stroke-linecap="round"/>'
            + '<path d="M24,104 L98,30" stroke="url(#c1)" stroke-width="5" stroke-linecap="round"/>'
            + shaded("M112,16 L104,44 L96,36 L88,28 L84,24 Z", "url(#c0)", 4)
            + shaded("M18,92 L30,90 L38,98 L36,110 L24,108 Z M14,100 L10,118 L28,114 Z", "#e2574a", 3))


def bomb(rng, **_):
    return (shadow() + shaded("M60,40 A38,38 0 1 1 59.9,40 Z", "url(#c0)", 6)
            + shaded("M52,32 L76,32 L76,44 L52,44 Z", "url(#iron)", 4)
            + '<path d="M64,32 Q66,18 80,14" fill="none" stroke="#6a4a2a" stroke-width="4"/>'
            + shaded("M82,4 L86,12 L94,10 L90,18 L96,24 L86,22 L80,28 L80,18 L74,14 L82,12 Z", "#ffd27a", 2)
            + dots(rng, 4, (40, 60, 88, 100), 4, "url(#c1)") + gleam("M40,64 Q44,52 54,48"))


def shield(rng, **_):
    d = "M64,10 L108,24 Q108,84 64,118 Q20,84 20,24 Z"
    return (shadow() + shaded(d, "url(#c0)", 6)
            + "".join(f'<path d="M{x},20 Q{x + 2},70 {x},104" fill="none" stroke="#1a1020" stroke-opacity="0.45" stroke-width="3"/>' for x in (42, 64, 86))
            + shaded("M64,46 A14,14 0 1 1 63.9,46 Z", "url(#c1)", 4) + gleam("M30,30 L30,60"))


def flute(rng, **_):
    body = (shadow() + '<path d="M20,108 L108,20" stroke="#1a1020" stroke-width="22" stroke-linecap="round"/>'
            + '<path d="M20,108 L108,20" stroke="url(#c0)" stroke-width="14" stroke-linecap="round"/>')
    for k in range(5):
        x = 44 + k * 12
        body += f'<circle cx="{x}" cy="{128 - x}" r="3.5" fill="#1a1020"/>'
    return body + '<path d="M30,90 L90,30" stroke="#ffffff" stroke-opacity="0.6" stroke-width="3" stroke-linecap="round"/>' + \
        '<path d="M100,8 q6,-4 10,2 M112,18 q6,-2 8,4" fill="none" stroke="#ffe08a" stroke-width="3" stroke-linecap="round"/>'


def seal(rng, **_):
    blob = "M64,22 Q80,16 88,28 Q104,30 102,46 Q114,58 102,72 Q106,90 88,94 Q80,108 64,102 Q48,108 40,94 Q22,90 26,72 Q14,58 26,46 Q24,30 40,28 Q48,16 64,22 Z"
    return (shadow() + shaded("M40,96 L30,122 L46,114 L54,124 L60,100 Z M88,96 L98,122 L82,114 L74,124 L68,100 Z", "#e0c090", 3)
            + shaded(blob, "url(#c0)", 5)
            + '<circle cx="64" cy="60" r="24" fill="none" stroke="#1a1020" stroke-opacity="0.5" stroke-width="3"/>'
            + '<path d="M52,66 L64,48 L76,66 Z" fill="none" stroke="#1a1020" stroke-opacity="0.6" stroke-width="4" stroke-linejoin="round"/>')


def lamp(rng, **_):
    return (shadow() + '<path d="M64,6 L64,20" stroke="#1a1020" stroke-width="4"/><circle cx="64" cy="8" r="5" fill="none" stroke="#1a1020" stroke-width="3"/>'
            + shaded("M40,30 L88,30 L80,20 L48,20 Z", "url(#c1)", 4)
            + '<path d="M42,30 L86,30 L90,96 L38,96 Z" fill="url(#c0)" stroke="#1a1020" stroke-width="5" stroke-linejoin="round"/>'
            + '<path d="M64,44 Q76,62 64,80 Q52,62 64,44 Z" fill="#9affc8"/><path d="M64,54 Q69,64 64,74 Q59,64 64,54 Z" fill="#f0fff4"/>'
            + '<path d="M50,30 L48,96 M78,30 L80,96" stroke="#1a1020" stroke-width="3"/>'
            + shaded("M32,96 L96,96 L90,112 L38,112 Z", "url(#c1)", 4))


def cup(rng, **_):
    return (shadow() + shaded("M40,90 L88,90 L96,114 L32,114 Z", "url(#c1)", 4)
            + shaded("M58,70 L70,70 L70,92 L58,92 Z", "url(#c1)", 3)
            + shaded("M22,34 Q22,80 64,80 Q106,80 106,34 Z", "url(#c0)", 5)
            + '<ellipse cx="64" cy="34" rx="42" ry="9" fill="#8a1f18" stroke="#1a1020" stroke-width="4"/>'
            + '<path d="M42,50 Q44,42 54,46 Q56,56 48,58 Z M86,50 Q84,42 74,46 Q72,56 80,58 Z" fill="#1a1020"/>'
            + '<path d="M64,58 L60,66 L68,66 Z" fill="#1a1020"/>')


def sword(rng, **_):
    return (shadow() + shaded("M96,12 L116,12 L116,32 L52,96 L32,76 Z", "url(#c0)", 5)
            + '<path d="M106,22 L50,78" stroke="#ffffff" stroke-opacity="0.6" stroke-width="3" stroke-linecap="round"/>'
            + shaded("M24,64 L64,104 L56,112 L16,72 Z", "url(#c1)", 4)
            + shaded("M28,92 L36,100 L20,116 L12,108 Z", "#6a4a2a", 4)
            + '<circle cx="12" cy="116" r="7" fill="url(#c1)" stroke="#1a1020" stroke-width="3"/>')


def hammer(rng, **_):
    return (shadow() + shaded("M58,50 L70,50 L74,120 L54,120 Z", "#6a4a2a", 4)
            + shaded("M20,20 L108,20 L108,58 L20,58 Z", "url(#c0)", 6)
            + '<path d="M30,30 Q40,26 48,32 M80,44 q10,-4 16,2" fill="none" stroke="#ff8a2a" stroke-width="3" stroke-linecap="round"/>'
            + shaded("M52,14 L76,14 L76,64 L52,64 Z", "url(#c1)", 4))


def pot(rng, **_):
    return (shadow() + shaded("M34,34 L94,34 Q116,60 104,96 Q94,118 64,118 Q34,118 24,96 Q12,60 34,34 Z", "url(#c0)", 6)
            + shaded("M28,26 L100,26 L96,40 L32,40 Z", "url(#c1)", 4)
            + dots(rng, 5, (36, 56, 92, 102), 4, "#1a1020", False)
            + '<path d="M52,20 q-4,-10 4,-16 M72,20 q4,-10 -2,-16" fill="none" stroke="#c8c4cc" stroke-width="4" stroke-linecap="round"/>')


def helm(rng, **_):
    return (shadow() + shaded("M20,96 L20,60 Q20,14 64,14 Q108,14 108,60 L108,96 L84,110 L84,68 L44,68 L44,110 Z", "url(#c0)", 6)
            + shaded("M60,10 L68,10 L68,68 L60,68 Z", "url(#c1)", 3)
            + '<path d="M44,68 L84,68" stroke="#1a1020" stroke-width="4"/>' + gleam("M30,56 Q32,32 50,24"))


def cloak(rng, **_):
    return (shadow() + shaded("M46,20 Q64,30 82,20 L112,112 Q64,122 16,112 Z", "url(#c0)", 5)
            + '<path d="M52,40 L38,110 M64,42 L64,116 M76,40 L90,110" fill="none" stroke="#1a1020" stroke-opacity="0.35" stroke-width="3"/>'
            + shaded("M40,16 Q64,32 88,16 L92,26 Q64,44 36,26 Z", "url(#c1)", 4)
            + '<circle cx="64" cy="32" r="7" fill="url(#gold)" stroke="#1a1020" stroke-width="3"/>'
            + dots(rng, 5, (28, 60, 100, 108), 2.5, "#ffffff", False))


def lens(rng, **_):
    return (shadow() + '<path d="M80,80 L114,114" stroke="#1a1020" stroke-width="18" stroke-linecap="round"/>'
            + '<path d="M80,80 L114,114" stroke="url(#c1)" stroke-width="10" stroke-linecap="round"/>'
            + shaded("M52,12 A40,40 0 1 1 51.9,12 Z", "url(#c1)", 5)
            + '<circle cx="52" cy="52" r="31" fill="url(#c0)" stroke="#1a1020" stroke-width="3"/>'
            + gleam("M34,44 Q38,32 50,28"))


def boots(rng, **_):
    one = shaded("M30,20 L60,20 L60,80 Q92,82 98,100 L98,112 L24,112 L24,80 Z", "url(#c0)", 5)
    return (shadow() + one + shaded("M26,16 L64,16 L64,34 L26,34 Z", "url(#c1)", 4)
            + "".join(f'<path d="M{28 + 6 * k},{16} l-2,-6" stroke="#1a1020" stroke-width="3"/>' for k in range(6))
            + '<path d="M24,104 L98,104" stroke="#1a1020" stroke-width="4"/>')


def bell(rng, **_):
    return (shadow() + '<circle cx="64" cy="14" r="8" fill="none" stroke="#1a1020" stroke-width="5"/>'
            + shaded("M64,20 Q32,22 32,60 L30,88 L16,100 L112,100 L98,88 L96,60 Q96,22 64,20 Z", "url(#c0)", 5)
            + shaded("M56,100 A8,8 0 1 0 72,100 Z", "url(#c1)", 4) + gleam("M44,38 Q40,56 40,80"))


def brick(rng, **_):
    top = "M16,52 L76,32 L112,50 L52,70 Z"
    return (shadow() + shaded(top, "url(#c1)", 5) + shaded("M16,52 L52,70 L52,110 L16,92 Z", "url(#c0)", 5)
            + shaded("M52,70 L112,50 L112,90 L52,110 Z", "url(#c0)", 5)
            + dots(rng, 5, (58, 62, 106, 98), 2.5, "#ffe8f0", False))


def ring(rng, **_):
    return (shadow() + '<circle cx="64" cy="74" r="34" fill="none" stroke="#1a1020" stroke-width="18"/>'
            + '<circle cx="64" cy="74" r="34" fill="none" stroke="url(#c1)" stroke-width="10"/>'
            + shaded("M64,12 L86,26 L80,46 L48,46 L42,26 Z", "url(#c0)", 4)
            + '<path d="M54,22 L60,36" stroke="#ffffff" stroke-opacity="0.8" stroke-width="3" stroke-linecap="round"/>')


def pearl_eye(rng, **_):
    return (shadow() + shaded("M8,64 Q64,8 120,64 Q64,120 8,64 Z", "url(#c1)", 5)
            + shaded("M64,36 A28,28 0 1 1 63.9,36 Z", "url(#c0)", 4)
            + '<circle cx="64" cy="64" r="11" fill="#2a1a48"/><circle cx="56" cy="54" r="6" fill="#ffffff" fill-opacity="0.9"/>')


def rope(rng, **_):
    body = shadow() + '<circle cx="64" cy="68" r="38" fill="none" stroke="#1a1020" stroke-width="22"/><circle cx="64" cy="68" r="38" fill="none" stroke="url(#c0)" stroke-width="14"/>'
    body += '<circle cx="64" cy="68" r="20" fill="none" stroke="#1a1020" stroke-width="16"/><circle cx="64" cy="68" r="20" fill="none" stroke="url(#c0)" stroke-width="9"/>'
    body += "".join(f'<path d="M{64 + 38 * math.cos(a):.1f},{68 + 38 * math.sin(a):.1f} l4,-6" stroke="#1a1020" stroke-opacity="0.5" stroke-width="2.5"/>' for a in [k * math.pi / 8 for k in range(16)])
    return body + shaded("M96,90 Q112,104 116,120 L106,122 Q100,108 88,98 Z", "url(#c0)", 4)


def mail(rng, **_):
    d = "M36,18 L56,26 Q64,30 72,26 L92,18 L116,40 L100,58 L94,52 L94,112 L34,112 L34,52 L28,58 L12,40 Z"
    body = shadow() + shaded(d, "url(#c0)", 6)
    for row in range(5):
        for col in range(4 + row % 2):
            x, y = 42 + col * 13 - (row % 2) * 6, 46 + row * 13
            if 36 < x < 92:
                body += f'<path d="M{x},{y} q6.5,10 13,0" fill="none" stroke="#1a1020" stroke-opacity="0.5" stroke-width="2.5"/>'
    return body + shaded("M50,24 Q64,36 78,24 L78,30 Q64,42 50,30 Z", "url(#c1)", 3)


def poultice(rng, **_):
    return (shadow() + shaded("M18,60 Q20,40 44,38 L84,38 Q108,40 110,60 L110,88 Q108,106 84,106 L44,106 Q20,106 18,88 Z", "#efe4c8", 5)
            + shaded("M30,52 L98,52 L98,92 L30,92 Z", "url(#c0)", 4)
            + '<path d="M64,38 L64,106 M18,72 L110,72" stroke="#c8b898" stroke-width="6"/>'
            + '<path d="M56,28 Q64,38 72,28 Q64,20 56,28 Z" fill="#c8b898" stroke="#1a1020" stroke-width="3"/>')


def _m(name):
    return MATERIALS[name][3]


# (file, what it shows, part, colours); the colours are the material's own, its fittings after them.
RECIPES = {
    "recipe_1": ("moss_poultice", "Moss poultice: a bandage pad of green moss", poultice, [_m("loot_mat_0")[0]]),
    "recipe_2": ("thorn_arrow", "Thorn arrow: an arrow tipped with a pale thorn", arrow, [("#e8e0c8", "#8a7a60"), ("#b07a4a", "#4a2a14")]),
    "recipe_3": ("spore_bomb", "Spore bomb: a red, spotted bomb with its fuse lit", bomb, [("#ff7a6a", "#a82a2a"), ("#fff6e0", "#e0d0b0")]),
    "recipe_4": ("amber_charm", "Amber charm: a gold drop of a charm set with amber", partial(amulet, drop=True), [("#ffd070", "#d0681a"), ("#ffe9a0", "#b07a25")]),
    "recipe_5": ("bark_shield", "Bark shield: a shield of bark planks with a gold boss", shield, [("#b07a4a", "#4a2a14"), ("#ffe9a0", "#b07a25")]),
    "recipe_6": ("bone_flute", "Bone flute: a flute of white bone, a tune rising from it", flute, [("#fff8e8", "#c8b898")]),
    "recipe_7": ("ash_candle", "Ash candle: a grey candle with its flame", candle, [("#d8d4dc", "#8a8490"), ("#eeeaf0", "#a8a4b0")]),
    "recipe_8": ("wax_seal", "Wax seal: a red wax seal on its ribbons", seal, [("#e2574a", "#8a1f18")]),
    "recipe_9": ("grave_lamp", "Grave lamp: an iron lantern with a pale green flame", lamp, [("#4a3a40", "#1e161c"), ("#7a6a70", "#3a2e34")]),
    "recipe_10": ("skull_cup", "Skull cup: a goblet made of a skull, brimming red", cup, [("#fff8e8", "#b8a888"), ("#ffe9a0", "#b07a25")]),
    "recipe_11": ("ember_blade", "Ember blade: a sword with a glowing red-hot blade", sword, [("#ffb070", "#e2402a"), ("#4a4050", "#1e1820")]),
    "recipe_12": ("slag_hammer", "Slag hammer: a hammer with a head of dark slag", hammer, [("#5a4a50", "#1e1820"), ("#8a8a9a", "#4a4a58")]),
    "recipe_13": ("cinder_pot", "Cinder pot: a smoking pot of red-black cinder", pot, [("#a84a3a", "#3a1414"), ("#5a4a50", "#2a2028")]),
    "recipe_14": ("iron_helm", "Iron helm: a grey helm with a gold crest", helm, [("#b8b4c4", "#4e4a58"), ("#ffe9a0", "#b07a25")]),
    "recipe_15": ("obsidian_edge", "Obsidian edge: a sword with a black glass blade", sword, [("#6a5a80", "#0e0a16"), ("#c9a15a", "#6a4a2a")]),
    "recipe_16": ("frost_tonic", "Frost tonic: a round flask of icy white brew", flask, [("#f4fbff", "#8ac8f0")]),
    "recipe_17": ("rime_cloak", "Rime cloak: a pale blue cloak flecked with frost", cloak, [("#c8e8ff", "#4a7ab0"), ("#ffffff", "#a8c8e0")]),
    "recipe_18": ("ice_lens", "Ice lens: a magnifying glass of blue ice", lens, [("#e8fbff", "#6ac0f0"), ("#ffffff", "#8890a8")]),
    "recipe_19": ("fur_boots", "Fur boots: a boot of brown leather with a fur cuff", boots, [("#a86a3a", "#4a2a14"), ("#f4dcb0", "#c89a60")]),
    "recipe_20": ("glass_bell", "Glass bell: a sea-green glass bell", bell, [("#c8fff0", "#2a9a98"), ("#ffe9a0", "#b07a25")]),
    "recipe_21": ("silt_brick", "Silt brick: a sandy brick with shells in it", brick, [("#d8b878", "#8a6a38"), ("#f0dca8", "#c0a068")]),
    "recipe_22": ("coral_ring", "Coral ring: a gold ring set with pink coral", ring, [("#ffa8b8", "#e0486a"), ("#ffe9a0", "#b07a25")]),
    "recipe_23": ("pearl_eye", "Pearl eye: a pearl staring from an eye of shell", pearl_eye, [("#ffffff", "#c8c0e0"), ("#f0c8b8", "#a87868")]),
    "recipe_24": ("kelp_rope", "Kelp rope: a coil of green kelp rope", rope, [("#8ad86a", "#2a6a3a")]),
    "recipe_25": ("scale_mail", "Scale mail: a shirt of green dragon scales", mail, [("#7ae08a", "#1a6a4a"), ("#ffe9a0", "#b07a25")]),
}


# The loot chests: one chest drawn from its parts (a planked body in c0, a domed lid, bands and corners in
# c1, a lock plate) and dressed after the land it comes from.

def chest(rng, dressing, **_):
    body = (shadow()
            + shaded("M16,60 L112,60 L108,114 L20,114 Z", "url(#c0)", 6)
            + shaded("M16,60 Q16,22 64,20 Q112,22 112,60 Z", "url(#c0)", 6)
            + '<path d="M20,78 L108,78 M22,96 L106,96 M24,40 Q64,30 104,40" fill="none" stroke="#1a1020" stroke-opacity="0.4" stroke-width="3"/>')
    for x in (34, 94):
        body += shaded(f"M{x - 7},21 L{x + 7},21 L{x + 7},114 L{x - 7},114 Z", "url(#c1)", 3)
    body += shaded("M14,56 L114,56 L114,66 L14,66 Z", "url(#c1)", 4)
    body += shaded("M52,54 L76,54 L76,82 L64,90 L52,82 Z", "url(#gold)", 4)
    body += '<circle cx="64" cy="68" r="4" fill="#1a1020"/><path d="M64,70 L64,78" stroke="#1a1020" stroke-width="3"/>'
    if dressing == "moss":
        for x, y in ((22, 58), (44, 24), (92, 30), (106, 60), (26, 112)):
            body += f'<path d="M{x - 10},{y} q5,-12 10,-4 q5,-10 10,4 Z" fill="#7ad04a" stroke="#1a1020" stroke-width="2.5"/>'
    elif dressing == "bone":
        for x, y in ((18, 112), (110, 112), (18, 62), (110, 62)):
            body += f'<circle cx="{x}" cy="{y}" r="7" fill="#fff8e8" stroke="#1a1020" stroke-width="3"/>'
        body += '<path d="M58,62 Q58,56 64,56 Q70,56 70,62 Q70,66 66,67 L62,67 Q58,66 58,62 Z" fill="#fff8e8" stroke="#1a1020" stroke-width="2"/>'
    elif dressing == "forge":
        body += dots(rng, 8, (22, 66, 106, 110), 3, "#ff9a3a")
        body += shaded("M44,40 Q40,30 46,24 Q50,32 54,30 Q54,38 50,42 Z M80,38 Q78,30 84,26 Q86,34 90,34 Q88,42 84,42 Z", "#ff9a3a", 2)
    elif dressing == "frost":
        body += '<path d="M22,40 Q30,24 64,22 Q98,24 106,40 Q94,34 84,38 Q74,30 64,36 Q52,30 42,38 Q32,34 22,40 Z" fill="#ffffff" stroke="#1a1020" stroke-width="3" stroke-linejoin="round"/>'
        for x in (24, 44, 80, 100):
            body += f'<path d="M{x - 5},66 L{x + 5},66 L{x},{80 + (x * 7) % 9} Z" fill="#d8f4ff" stroke="#1a1020" stroke-width="2"/>'
    elif dressing == "drowned":
        body += dots(rng, 7, (20, 70, 108, 110), 3.5, "#e8e0c8")
        body += ('<path d="M104,114 Q98,90 110,74 Q106,94 116,112 Z M22,114 Q18,96 26,86 Q26,100 32,112 Z" fill="#4aa060" stroke="#1a1020" stroke-width="2.5"/>')
    elif dressing == "golden":
        # Gems set along the lid's band and at the corners, a glint on the lid.
        for x, y, gem in ((30, 44, "#4aa0f0"), (64, 36, "#e84a6a"), (98, 44, "#6ad05a"), (22, 104, "#e84a6a"),
                          (106, 104, "#4aa0f0")):
            body += f'<circle cx="{x}" cy="{y}" r="5" fill="{gem}" stroke="#1a1020" stroke-width="2.5"/>'
        body += '<path d="M40,30 Q52,24 60,26" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>'
    elif dressing == "champion":
        # A gold crown on the lid, a ruby in each of its points' feet, and the arena's crossed swords
        # cut into the lock plate's face.
        body += shaded("M40,30 L46,8 L56,22 L64,4 L72,22 L82,8 L88,30 Z", "url(#gold)", 4)
        for x in (48, 64, 80):
            body += f'<circle cx="{x}" cy="26" r="3.5" fill="#e84a6a" stroke="#1a1020" stroke-width="2"/>'
        body += ('<path d="M56,60 L72,76 M72,60 L56,76" stroke="#1a1020" stroke-width="3" stroke-linecap="round"/>'
                 '<path d="M57,61 L71,75 M71,61 L57,75" stroke="#fff4d0" stroke-width="1.5" stroke-linecap="round"/>')
    return body


CHESTS = {
    "chest_0": ("mossy", "The mossy chest: a wooden chest in iron bands, moss growing on it", "moss", [("#b07a4a", "#5a3416"), ("#8a8a9a", "#4a4a58")], None),
    "chest_1": ("bone", "The bone chest: a pale wooden chest with green-stained bands and bone studs, a skull on its lock", "bone", [("#c8a878", "#6a5030"), ("#8ad86a", "#2a6a2a")], None),
    "chest_2": ("forge", "The forge chest: a dark iron chest in blue-hot bands, embers on it", "forge", [("#5a4a50", "#1e1820"), ("#8ac8ff", "#2a5ab0")], "#4aa0f0"),
    "chest_3": ("frost", "The frost chest: an icy chest in violet bands, snow and icicles on its lid", "frost", [("#b8d8f0", "#4a6a98"), ("#d8a8ff", "#7a3ab0")], "#b06af0"),
    "chest_4": ("drowned", "The drowned chest: a sea-green chest in gold bands, barnacles and weed on it", "drowned", [("#4a9a90", "#1a4a48"), ("#ffe9a0", "#c08a20")], "#f5b040"),
    "arena_chest_golden": ("golden", "The golden chest of the clan arena: a chest plated in gold in dark iron bands, set with gems", "golden", [("#ffe9a0", "#b07a25"), ("#5a4a50", "#1e1820")], "#f5cf6e"),
    "arena_chest_champion": ("champion", "The Champion's Chest of the clan arena: a crimson chest in gold bands, crowned, crossed swords on its lock", "champion", [("#c8384a", "#5a1020"), ("#ffe9a0", "#b07a25")], "#ffd27a"),
}


# The daily gifts: a wrapped box in its day's paper (c0) and ribbon (c1), as many gold pips on its tag as
# the days in a row; the seventh day's treasure is the box crowned with a great gem.

def gift(rng, day, **_):
    body = (shadow() + shaded("M20,56 L108,56 L104,114 L24,114 Z", "url(#c0)", 6)
            + shaded("M14,40 L114,40 L114,60 L14,60 Z", "url(#c0)", 5)
            + shaded("M56,40 L72,40 L72,114 L56,114 Z", "url(#c1)", 4)
            + shaded("M64,40 Q40,10 30,24 Q26,36 64,40 Z M64,40 Q88,10 98,24 Q102,36 64,40 Z", "url(#c1)", 4))
    body += dots(rng, 6, (28, 68, 50, 106), 3, "#ffffff", False)
    if day == 7:
        body += (shaded("M64,2 L84,18 L64,44 L44,18 Z", "#e84a6a", 4)
                 + '<path d="M44,18 L84,18 M64,2 L56,18 L64,44 M64,2 L72,18" fill="none" stroke="#1a1020" stroke-opacity="0.5" stroke-width="2"/>'
                 + '<path d="M56,10 L52,16" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>')
        return body
    body += shaded("M78,72 L104,72 L104,100 L78,100 Z", "#efe4c8", 3)
    for k in range(day):
        x, y = 84 + (k % 3) * 7, 80 + (k // 3) * 12
        body += f'<circle cx="{x}" cy="{y}" r="3" fill="url(#gold)" stroke="#1a1020" stroke-width="1.5"/>'
    return body


GIFTS = {
    1: ([("#6ad05a", "#2a7a2a"), ("#ffe9a0", "#c08a20")], None),
    2: ([("#4aa0f0", "#1a4a98"), ("#ffffff", "#a8b0c8")], None),
    3: ([("#e2574a", "#8a1f18"), ("#ffe9a0", "#c08a20")], None),
    4: ([("#f5cf6e", "#b07a25"), ("#e2574a", "#8a1f18")], None),
    5: ([("#b06af0", "#5a2a9a"), ("#ffe9a0", "#c08a20")], None),
    6: ([("#3ad0c0", "#1a6a68"), ("#ff9ab0", "#c04a6a")], None),
    7: ([("#ffe9a0", "#c08a20"), ("#e84a6a", "#8a1a38")], "#f5b040"),
}
DAYS = {1: "first", 2: "second", 3: "third", 4: "fourth", 5: "fifth", 6: "sixth", 7: "seventh"}


# The titles a clan gives its members: each its emblem on the plum medallion in a thin gold rim.

def medallion(glow):
    return (f'<circle cx="64" cy="67" r="58" fill="#000" fill-opacity="0.35"/>'
            f'<circle cx="64" cy="64" r="58" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="64" cy="64" r="50" fill="url(#plum)" stroke="#8a5a18" stroke-width="2"/>'
            f'<circle cx="64" cy="64" r="44" fill="url(#glow)"/>')


def dagger(x, y, angle, fill="url(#steel)"):
    return (f'<g transform="rotate({angle} {x} {y})">'
            + shaded(f"M{x - 6},{y} L{x},{y - 50} L{x + 6},{y} Z", fill, 4)
            + shaded(f"M{x - 16},{y} L{x + 16},{y} L{x + 16},{y + 7} L{x - 16},{y + 7} Z", "url(#gold)", 3)
            + shaded(f"M{x - 4},{y + 7} L{x + 4},{y + 7} L{x + 4},{y + 24} L{x - 4},{y + 24} Z", "#6a4a2a", 3) + "</g>")


TITLES = {
    "title_usurper": ("usurper", "The usurper: a gold crown knocked askew", "#f5b040",
                      '<g transform="rotate(-14 64 70)">' + shaded("M26,86 L22,42 L44,62 L64,34 L84,62 L106,42 L102,86 Z", "url(#gold)", 5)
                      + '<circle cx="64" cy="70" r="7" fill="#e84a6a" stroke="#1a1020" stroke-width="3"/></g>'),
    "title_warden": ("warden", "The warden: a blue shield with a silver keep on it", "#4aa0f0",
                     shaded("M64,22 L98,32 Q98,80 64,106 Q30,80 30,32 Z", "url(#c0)", 5)
                     + shaded("M50,80 L50,52 L56,52 L56,58 L62,58 L62,52 L66,52 L66,58 L72,58 L72,52 L78,52 L78,80 Z", "url(#steel)", 3)),
    "title_herald": ("herald", "The herald: a gold horn with a red banner hung from it", "#ff9a3a",
                     shaded("M48,70 L78,68 L76,104 L62,96 L50,104 Z", "#e2574a", 4)
                     + shaded("M24,54 Q60,58 92,30 Q104,54 100,82 Q62,62 24,64 Z", "url(#gold)", 5)
                     + '<ellipse cx="96" cy="56" rx="6" ry="26" fill="#8a5a18" stroke="#1a1020" stroke-width="3"/>'
                     + shaded("M16,54 L24,52 L24,66 L16,64 Z", "url(#gold)", 3)),
    "title_treasurer": ("treasurer", "The treasurer: a stack of gold coins beside a key", "#f5cf6e",
                        "".join(f'<ellipse cx="52" cy="{y}" rx="22" ry="8" fill="url(#gold)" stroke="#1a1020" stroke-width="3"/>' for y in (98, 88, 78, 68, 58))
                        + '<circle cx="88" cy="44" r="10" fill="none" stroke="#1a1020" stroke-width="8"/><circle cx="88" cy="44" r="10" fill="none" stroke="#ffd27a" stroke-width="4"/>'
                        + shaded("M86,54 L92,54 L92,100 L86,100 Z M92,88 L100,88 L100,94 L92,94 Z", "url(#gold)", 3)),
    "title_marshal": ("marshal", "The marshal: two crossed swords under a star", "#e2574a",
                      dagger(50, 84, -30) + dagger(78, 84, 30) + shaded("M64,18 L69,30 L82,30 L72,38 L76,50 L64,43 L52,50 L56,38 L46,30 L59,30 Z", "url(#gold)", 3)),
    "title_jester": ("jester", "The jester: a red and green fool's cap with gold bells", "#6ad05a",
                     shaded("M30,92 Q28,50 48,40 Q34,30 20,40 Q34,18 58,34 L64,30 L70,34 Q94,18 108,40 Q94,30 80,40 Q100,50 98,92 Z", "url(#c0)", 5)
                     + shaded("M64,30 L80,40 Q100,50 98,92 L64,92 Z", "#e2574a", 4)
                     + '<path d="M30,92 L98,92" stroke="#1a1020" stroke-width="8" stroke-linecap="round"/><path d="M30,92 L98,92" stroke="#f0c978" stroke-width="4" stroke-linecap="round"/>'
                     + "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="url(#gold)" stroke="#1a1020" stroke-width="2.5"/>' for x, y in ((20, 40), (108, 40), (64, 26)))),
    "title_traitor": ("traitor", "The traitor: a dagger dripping red, in the dark", "#b06af0",
                      dagger(64, 76, 35) + '<path d="M84,44 Q88,52 84,56 Q80,52 84,44 Z M92,58 Q95,64 92,67 Q89,64 92,58 Z" fill="#e2574a" stroke="#1a1020" stroke-width="1.5"/>'),
    "title_exile": ("exile", "The exile: a wilted rose on a bent stem", "#8a8aa0",
                    '<path d="M64,106 Q60,76 70,60 Q78,48 72,40" fill="none" stroke="#1a1020" stroke-width="8" stroke-linecap="round"/>'
                    + '<path d="M64,106 Q60,76 70,60 Q78,48 72,40" fill="none" stroke="#4a7a3a" stroke-width="4" stroke-linecap="round"/>'
                    + shaded("M62,80 Q44,74 42,62 Q56,64 64,76 Z", "#4a7a3a", 3)
                    + '<g transform="rotate(150 72 40)">' + shaded("M72,40 Q56,38 58,24 Q64,14 72,22 Q80,14 86,24 Q88,38 72,40 Z", "#8a2a4a", 4) + "</g>"
                    + shaded("M40,100 Q46,94 50,100 Q46,104 40,100 Z", "#8a2a4a", 2)),
}
TITLE_COLOURS = {"title_warden": [("#4aa0f0", "#1a4a98")], "title_jester": [("#6ad05a", "#2a7a2a")]}


# Small drawn pieces the artifacts, the carried things and the mail share.

def star_path(cx, cy, r, inner=0.45, points=5):
    pts = []
    for k in range(points * 2):
        a = -math.pi / 2 + math.pi * k / points
        rr = r if k % 2 == 0 else r * inner
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def heart_path(cx, cy, s):
    return (f"M{cx},{cy + 38 * s:.1f} Q{cx - 46 * s:.1f},{cy + 6 * s:.1f} {cx - 40 * s:.1f},{cy - 16 * s:.1f} "
            f"Q{cx - 32 * s:.1f},{cy - 40 * s:.1f} {cx},{cy - 22 * s:.1f} Q{cx + 32 * s:.1f},{cy - 40 * s:.1f} {cx + 40 * s:.1f},{cy - 16 * s:.1f} "
            f"Q{cx + 46 * s:.1f},{cy + 6 * s:.1f} {cx},{cy + 38 * s:.1f} Z")


def stroke2(d, colour, width):
    """A line drawn in ink with a coloured line inside it."""
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{width + 6}" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>')


def flame(x, y, s, outer="#ff9a3a", inner="#fff2b0"):
    return (shaded(f"M{x},{y - 30 * s:.1f} Q{x + 20 * s:.1f},{y - 6 * s:.1f} {x + 12 * s:.1f},{y + 8 * s:.1f} Q{x},{y + 16 * s:.1f} {x - 12 * s:.1f},{y + 8 * s:.1f} Q{x - 20 * s:.1f},{y - 6 * s:.1f} {x},{y - 30 * s:.1f} Z", outer, 3)
            + f'<path d="M{x},{y - 12 * s:.1f} Q{x + 8 * s:.1f},{y} {x},{y + 8 * s:.1f} Q{x - 8 * s:.1f},{y} {x},{y - 12 * s:.1f} Z" fill="{inner}"/>')


def gem(x, y, r, fill="url(#c0)"):
    return (shaded(f"M{x},{y - r} L{x + r},{y} L{x},{y + r} L{x - r},{y} Z", fill, 3)
            + f'<path d="M{x - r * 0.4:.1f},{y - r * 0.3:.1f} L{x - r * 0.1:.1f},{y - r * 0.6:.1f}" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round"/>')


def zzz(x, y, colour="#d8e8ff"):
    return "".join(f'<path d="M{x + 12 * k},{y - 14 * k} l{8 - k},0 l-{8 - k},{8 - k} l{8 - k},0" fill="none" stroke="{colour}" stroke-width="{4 - k * 0.5}" stroke-linejoin="round" stroke-linecap="round"/>' for k in range(3))


# The artifacts: each what its name says, in its own colours.

def crown(rng, cracked=False, deep=False, **_):
    d = "M20,96 L16,42 L42,66 L64,30 L86,66 L112,42 L108,96 Z"
    body = shadow() + shaded(d, "url(#c0)", 6) + shaded("M18,92 L110,92 L110,108 L18,108 Z", "url(#c0)", 5)
    if deep:
        body += dots(rng, 5, (28, 96, 100, 104), 4, "#fff8f0")
        body += "".join(shaded(f"M{x},{y} q-6,-14 0,-22 q6,8 0,22 Z", "#ff8aa0", 2) for x, y in ((30, 60), (98, 60)))
        body += gem(64, 70, 12, "url(#c1)")
    else:
        body += gem(64, 72, 11, "url(#c1)") + '<circle cx="38" cy="100" r="4" fill="#e84a6a" stroke="#1a1020" stroke-width="2"/><circle cx="90" cy="100" r="4" fill="#4aa0f0" stroke="#1a1020" stroke-width="2"/>'
    for x, y in ((16, 42), (64, 30), (112, 42)):
        body += f'<circle cx="{x}" cy="{y - 4}" r="6" fill="url(#c1)" stroke="#1a1020" stroke-width="3"/>'
    if cracked:
        body += '<path d="M70,34 L60,56 L72,70 L58,92 L66,108" fill="none" stroke="#1a1020" stroke-width="4" stroke-linejoin="round"/>'
    return body + gleam("M28,58 L30,86", 4)


def soul_lantern(rng, **_):
    return (shadow() + '<path d="M50,18 Q64,0 78,18" fill="none" stroke="#1a1020" stroke-width="5"/>'
            + shaded("M36,34 L92,34 L80,18 L48,18 Z", "url(#c1)", 4)
            + '<path d="M38,34 L90,34 L94,98 L34,98 Z" fill="#1e2a40" stroke="#1a1020" stroke-width="5" stroke-linejoin="round"/>'
            + '<path d="M64,44 Q84,56 78,76 Q74,88 64,88 Q54,88 50,76 Q46,66 56,60 Q56,70 62,70 Q58,56 64,44 Z" fill="url(#c0)"/>'
            + '<circle cx="59" cy="72" r="3" fill="#1a1020"/><circle cx="70" cy="72" r="3" fill="#1a1020"/>'
            + '<path d="M52,34 L50,98 M76,34 L78,98" stroke="url(#c1)" stroke-width="4"/>'
            + shaded("M28,98 L100,98 L92,114 L36,114 Z", "url(#c1)", 4) + gleam("M42,44 L40,86", 3))


def totem(rng, **_):
    body = shadow() + shaded("M38,16 L90,16 L90,114 L38,114 Z", "url(#c0)", 6)
    body += shaded("M18,40 L38,34 L38,52 L14,56 Z M110,40 L90,34 L90,52 L114,56 Z", "url(#c1)", 4)
    for y, mouth in ((36, "M52,50 L76,50"), (72, "M50,88 Q64,98 78,88")):
        body += f'<path d="M46,{y - 6} L82,{y - 6}" stroke="#1a1020" stroke-width="4"/>'
        body += f'<circle cx="54" cy="{y + 2}" r="6" fill="#fff6e0" stroke="#1a1020" stroke-width="3"/><circle cx="74" cy="{y + 2}" r="6" fill="#fff6e0" stroke="#1a1020" stroke-width="3"/>'
        body += f'<path d="{mouth}" fill="none" stroke="#1a1020" stroke-width="4" stroke-linecap="round"/>'
    body += '<path d="M38,60 L90,60 M38,100 L90,100" stroke="#1a1020" stroke-width="4"/>'
    return body + shaded("M54,8 L64,0 L74,8 L74,16 L54,16 Z", "#e2574a", 3)


def idol(rng, frost=False, **_):
    body = shadow() + shaded("M34,114 L40,96 L88,96 L94,114 Z", "#6a5a70", 4)
    body += shaded("M46,96 Q40,70 48,56 Q40,44 48,34 Q64,26 80,34 Q88,44 80,56 Q88,70 82,96 Z", "url(#c0)", 5)
    body += '<circle cx="56" cy="44" r="4" fill="#1a1020"/><circle cx="72" cy="44" r="4" fill="#1a1020"/><path d="M58,52 Q64,56 70,52" fill="none" stroke="#1a1020" stroke-width="3"/>'
    body += '<path d="M50,70 Q64,78 78,70 M54,84 L74,84" fill="none" stroke="#1a1020" stroke-opacity="0.5" stroke-width="3"/>'
    if frost:
        for x, h in ((48, 18), (64, 28), (80, 18)):
            body += shaded(f"M{x - 7},34 L{x},{34 - h} L{x + 7},34 Z", "url(#c1)", 3)
    else:
        body += flame(64, 22, 0.8)
    return body + gleam("M50,62 Q48,72 50,86", 3)


def monocle(rng, **_):
    return (shadow() + '<path d="M90,86 Q104,104 96,118 Q84,124 80,112" fill="none" stroke="#1a1020" stroke-width="8"/>'
            + '<path d="M90,86 Q104,104 96,118 Q84,124 80,112" fill="none" stroke="url(#c1)" stroke-width="4" stroke-dasharray="5 3"/>'
            + '<circle cx="56" cy="56" r="40" fill="url(#c1)" stroke="#1a1020" stroke-width="6"/>'
            + '<circle cx="56" cy="56" r="31" fill="url(#c0)" stroke="#1a1020" stroke-width="3"/>'
            + '<path d="M38,44 Q44,32 58,30" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" stroke-opacity="0.85"/>'
            + shaded("M84,82 L94,78 L98,90 L88,92 Z", "url(#c1)", 3))


def sand_pouch(rng, **_):
    return (shadow() + shaded("M14,112 Q30,86 64,84 Q98,86 114,112 Z", "url(#c1)", 4)
            + dots(rng, 10, (24, 92, 104, 108), 2.5, "#fff6c0", False)
            + shaded("M40,46 Q18,70 26,90 Q34,104 64,104 Q94,104 102,90 Q110,70 88,46 Z", "url(#c0)", 5)
            + shaded("M42,44 Q64,36 86,44 L84,52 Q64,46 44,52 Z", "#6a4a2a", 3)
            + shaded("M52,40 Q64,18 76,40 Z", "url(#c0)", 4)
            + '<path d="M52,66 L76,66 L66,78 L76,90 L52,90 L62,78 Z" fill="none" stroke="#6a4a2a" stroke-width="3" stroke-linejoin="round"/>'
            + '<path d="M64,40 Q70,62 84,80" fill="none" stroke="#fff6c0" stroke-width="3" stroke-dasharray="2 4"/>')


def gauntlet(rng, **_):
    body = shadow() + shaded("M36,116 L36,84 L92,84 L92,116 Z", "url(#c1)", 5)
    body += shaded("M34,86 L30,52 Q30,44 38,44 L40,44 L40,30 Q40,22 48,22 Q56,22 56,30 L56,26 Q56,18 64,18 Q72,18 72,26 L72,30 Q72,22 80,22 Q88,22 88,30 L88,52 L100,48 Q108,50 104,60 L94,86 Z", "url(#c0)", 5)
    body += '<path d="M40,44 L40,60 M56,30 L56,58 M72,30 L72,58 M38,62 L90,62 M36,74 L92,74" fill="none" stroke="#1a1020" stroke-opacity="0.5" stroke-width="3"/>'
    body += "".join(f'<circle cx="{x}" cy="100" r="3.5" fill="url(#gold)" stroke="#1a1020" stroke-width="1.5"/>' for x in (46, 64, 82))
    return body + gleam("M46,30 L46,40", 3)


def cat(rng, **_):
    body = shadow() + shaded("M16,104 Q14,64 50,60 Q84,56 104,76 Q118,92 110,108 Q64,118 16,104 Z", "url(#c0)", 5)
    body += shaded("M86,70 L90,44 L100,60 L108,46 L112,74 Q104,92 86,86 Q78,80 86,70 Z", "url(#c0)", 5)
    body += '<path d="M92,72 q4,3 8,0 M102,72 q4,3 8,0" fill="none" stroke="#1a1020" stroke-width="3" stroke-linecap="round"/>'
    body += '<path d="M16,104 Q4,90 14,78 Q24,70 30,84" fill="none" stroke="#1a1020" stroke-width="12" stroke-linecap="round"/>'
    body += '<path d="M16,104 Q4,90 14,78 Q24,70 30,84" fill="none" stroke="url(#c0)" stroke-width="6" stroke-linecap="round"/>'
    body += '<path d="M40,74 q6,8 2,18 M56,68 q6,8 2,20" fill="none" stroke="url(#c1)" stroke-width="5" stroke-linecap="round"/>'
    return body + zzz(70, 36)


def purse(rng, miser=False, **_):
    body = shadow() + shaded("M38,42 Q10,72 18,98 Q26,118 64,118 Q102,118 110,98 Q118,72 90,42 Z", "url(#c0)", 6)
    body += shaded("M34,40 Q64,30 94,40 L90,50 Q64,42 38,50 Z", "url(#c1)", 4)
    body += shaded("M46,38 Q40,18 52,12 Q64,24 64,34 Q64,24 76,12 Q88,18 82,38 Z", "url(#c0)", 4)
    if miser:
        body += '<path d="M38,40 Q30,30 40,26 M90,40 Q98,30 88,26" fill="none" stroke="#1a1020" stroke-width="4"/>'
        body += ('<path d="M54,70 L54,60 Q54,50 64,50 Q74,50 74,60 L74,70" fill="none" stroke="#1a1020" stroke-width="9"/>'
                 '<path d="M54,70 L54,60 Q54,50 64,50 Q74,50 74,60 L74,70" fill="none" stroke="#c8ccd8" stroke-width="4"/>'
                 + shaded("M46,68 L82,68 L82,98 L46,98 Z", "url(#gold)", 4)
                 + '<circle cx="64" cy="80" r="4" fill="#1a1020"/><path d="M64,82 L64,90" stroke="#1a1020" stroke-width="3"/>')
    else:
        for x, y in ((46, 36), (64, 30), (82, 36)):
            body += f'<ellipse cx="{x}" cy="{y}" rx="12" ry="6" fill="url(#gold)" stroke="#1a1020" stroke-width="3"/>'
        body += '<path d="M64,66 l0,34 M56,72 q8,-6 16,0 q-16,10 0,18 q8,6 -16,6" fill="none" stroke="url(#gold)" stroke-width="5" stroke-linecap="round"/>'
    return body + gleam("M30,80 Q30,96 40,106")


def compass(rng, **_):
    return (shadow() + shaded("M64,12 A52,52 0 1 1 63.9,12 Z", "url(#c1)", 6)
            + '<circle cx="64" cy="64" r="42" fill="#fff6e0" stroke="#1a1020" stroke-width="3"/>'
            + "".join(f'<path d="M64,26 L64,32" stroke="#1a1020" stroke-width="3" transform="rotate({a} 64 64)"/>' for a in range(0, 360, 45))
            + shaded("M64,30 L74,64 L64,98 L54,64 Z", "#8a8494", 3)
            + shaded("M64,30 L74,64 L54,64 Z", "url(#c0)", 3)
            + '<circle cx="64" cy="64" r="5" fill="url(#gold)" stroke="#1a1020" stroke-width="2"/>'
            + shaded("M80,92 L100,92 L98,106 L82,106 Z", "#b07a4a", 3)
            + shaded("M76,84 L104,84 L104,92 L76,92 Z", "#b07a4a", 3)
            + '<circle cx="90" cy="98" r="2.5" fill="url(#gold)"/>'
            + gleam("M32,44 Q38,30 52,24"))


def treasure_map(rng, **_):
    d = "M14,30 L44,20 L84,30 L114,20 L114,100 L84,110 L44,100 L14,110 Z"
    return (shadow() + shaded(d, "url(#c0)", 6)
            + '<path d="M44,20 L44,100 M84,30 L84,110" stroke="#1a1020" stroke-opacity="0.35" stroke-width="3"/>'
            + '<path d="M26,90 Q40,70 56,78 Q72,86 80,60" fill="none" stroke="#8a1f18" stroke-width="4" stroke-dasharray="6 5" stroke-linecap="round"/>'
            + '<path d="M86,44 L100,58 M100,44 L86,58" stroke="#1a1020" stroke-width="10" stroke-linecap="round"/>'
            + '<path d="M86,44 L100,58 M100,44 L86,58" stroke="#e2574a" stroke-width="5" stroke-linecap="round"/>'
            + '<path d="M24,40 q8,-8 16,0 q-8,8 -16,0 M60,46 q6,-4 10,2" fill="none" stroke="#3a8a2a" stroke-width="3"/>')


def brush(rng, **_):
    return (shadow() + shaded("M28,112 L76,52 L86,60 L38,120 Z", "url(#c1)", 5)
            + shaded("M72,48 L90,62 L84,70 L66,56 Z", "url(#steel)", 3)
            + shaded("M78,42 Q96,20 118,10 Q110,34 96,56 Z", "url(#c0)", 4)
            + dots(rng, 4, (40, 14, 100, 40), 3.5, "#ffe9a0")
            + shaded(star_path(32, 36, 12), "url(#gold)", 2))


def hood(rng, **_):
    return (shadow() + shaded("M64,10 Q104,14 108,62 Q110,98 98,116 L30,116 Q18,98 20,62 Q24,14 64,10 Z", "url(#c0)", 6)
            + shaded("M38,46 Q64,36 90,46 L86,64 Q64,70 42,64 Z", "#1a1020", 3)
            + '<path d="M46,52 L58,56 M82,52 L70,56" stroke="url(#c1)" stroke-width="6" stroke-linecap="round"/>'
            + '<path d="M40,84 Q64,96 88,84" fill="none" stroke="#1a1020" stroke-opacity="0.5" stroke-width="3"/>'
            + gleam("M34,40 Q40,24 54,18"))


def turtle_shell(rng, **_):
    d = "M14,88 Q14,30 64,24 Q114,30 114,88 Q64,104 14,88 Z"
    body = shadow() + shaded("M10,88 Q64,112 118,88 L114,100 Q64,122 14,100 Z", "url(#c1)", 4) + shaded(d, "url(#c0)", 6)
    body += '<path d="M64,38 L80,50 L76,70 L52,70 L48,50 Z M48,50 L26,52 M80,50 L102,52 M52,70 L40,90 M76,70 L88,90 M64,38 L64,26" fill="none" stroke="#1a1020" stroke-opacity="0.55" stroke-width="4" stroke-linejoin="round"/>'
    return body + gleam("M30,60 Q36,42 52,34")


def drum(rng, **_):
    body = (shadow() + shaded("M22,44 L106,44 L100,104 Q64,116 28,104 Z", "url(#c0)", 6)
            + shaded("M22,44 Q64,28 106,44 Q64,60 22,44 Z", "#f0e4c8", 5))
    body += '<path d="M24,50 L44,104 L64,52 L84,108 L104,50" fill="none" stroke="url(#c1)" stroke-width="4"/>'
    body += shaded("M22,96 Q64,112 104,96 L102,104 Q64,120 26,104 Z", "url(#c1)", 3)
    body += stroke2("M78,24 L112,6", "#c89a60", 4) + '<circle cx="76" cy="26" r="6" fill="#fff6e0" stroke="#1a1020" stroke-width="3"/>'
    return body


def stone_skin(rng, **_):
    d = "M64,14 L104,28 Q104,84 64,114 Q24,84 24,28 Z"
    body = shadow() + shaded(d, "url(#c0)", 6)
    for _ in range(5):
        x, y = rng.uniform(38, 88), rng.uniform(34, 90)
        body += f'<path d="M{x:.1f},{y:.1f} l{rng.uniform(-10, 10):.1f},{rng.uniform(6, 12):.1f} l{rng.uniform(4, 10):.1f},{rng.uniform(2, 8):.1f}" fill="none" stroke="#1a1020" stroke-opacity="0.45" stroke-width="3"/>'
    body += dots(rng, 6, (34, 30, 94, 96), 3, "#a8a0b0", False)
    body += '<path d="M50,58 L78,58 M64,44 L64,86 M52,74 L76,74" stroke="url(#c1)" stroke-width="6" stroke-linecap="round"/>'
    return body + gleam("M36,36 L36,56", 4)


def balance(rng, **_):
    body = shadow() + shaded("M44,108 L84,108 L76,96 L52,96 Z", "url(#c0)", 4)
    body += stroke2("M64,96 L64,22", "#ffe9a0", 5) + stroke2("M20,34 L108,34", "#ffe9a0", 5)
    body += '<circle cx="64" cy="20" r="7" fill="url(#c0)" stroke="#1a1020" stroke-width="3"/>'
    for x, y in ((26, 72), (102, 64)):
        body += f'<path d="M{x},{36} L{x - 16},{y} M{x},36 L{x + 16},{y}" stroke="#1a1020" stroke-width="2.5"/>'
        body += shaded(f"M{x - 20},{y} L{x + 20},{y} Q{x},{y + 20} {x - 20},{y} Z", "url(#c0)", 4)
    body += '<ellipse cx="26" cy="68" rx="10" ry="4" fill="url(#gold)" stroke="#1a1020" stroke-width="2"/><ellipse cx="26" cy="62" rx="10" ry="4" fill="url(#gold)" stroke="#1a1020" stroke-width="2"/>'
    return body + gem(102, 56, 9, "url(#c1)")


def horseshoe(rng, **_):
    d = "M22,18 L46,18 L46,64 Q46,86 64,86 Q82,86 82,64 L82,18 L106,18 L106,66 Q106,110 64,110 Q22,110 22,66 Z"
    body = shadow() + shaded(d, "url(#c0)", 6)
    body += "".join(f'<circle cx="{x}" cy="{y}" r="3.5" fill="#1a1020"/>' for x, y in ((34, 32), (34, 56), (38, 80), (94, 32), (94, 56), (90, 80)))
    body += shaded("M14,10 L54,10 L54,20 L14,20 Z M74,10 L114,10 L114,20 L74,20 Z", "url(#c1)", 3)
    return body + gleam("M30,60 Q32,88 50,98", 4) + shaded(star_path(64, 40, 12), "#9ad86a", 2)


def phoenix_ash(rng, **_):
    body = shadow() + shaded("M12,112 Q22,84 42,74 Q64,64 86,74 Q106,84 116,112 Z", "#8a8490", 5)
    body += dots(rng, 6, (26, 84, 100, 106), 3, "#ff9a3a", False)
    wing = "M64,70 Q40,60 22,30 Q44,38 52,30 Q56,44 64,44 Q72,44 76,30 Q84,38 106,30 Q88,60 64,70 Z"
    body += shaded(wing, "url(#c0)", 4)
    body += shaded("M56,82 Q52,100 40,108 Q60,100 64,90 Q68,100 88,108 Q76,100 72,82 Z", "url(#c1)", 3)
    body += "".join(shaded(f"M{x},{26} Q{x - 4},{14} {x + d},{6} Q{x + 4},{16} {x + 2},{26} Z", "url(#c1)", 2) for x, d in ((58, -4), (64, 0), (70, 4)))
    body += shaded("M64,24 A12,12 0 1 1 63.9,24 Z", "url(#c0)", 4)
    body += shaded("M74,36 L88,40 L74,44 Z", "#ffb84a", 2.5)
    return body + '<circle cx="68" cy="34" r="3" fill="#1a1020"/>'


def ledger(rng, **_):
    body = (shadow() + shaded("M22,22 L98,16 L106,100 L30,108 Z", "url(#c0)", 6)
            + shaded("M30,108 L106,100 L108,112 L32,120 Z", "#efe4c8", 4)
            + shaded("M22,22 L30,108 L24,112 L14,26 Z", "url(#c1)", 4))
    body += shaded("M44,36 L88,32 L90,58 L46,62 Z", "#efe4c8", 3)
    body += '<path d="M52,44 L82,41 M54,52 L76,50" stroke="#1a1020" stroke-width="3"/>'
    body += "".join(f'<ellipse cx="{x}" cy="{y}" rx="9" ry="4" fill="url(#gold)" stroke="#1a1020" stroke-width="2"/>' for x, y in ((68, 88), (68, 82), (70, 76)))
    return body


def hook(rng, **_):
    return (shadow() + shaded("M54,118 L68,118 L66,64 L56,64 Z", "url(#c1)", 4)
            + shaded("M52,66 L70,66 L72,54 L50,54 Z", "url(#gold)", 3)
            + stroke2("M61,54 L61,40 Q61,12 88,12 Q114,14 112,42 Q110,62 88,66", "url(#c0)", 10)
            + shaded("M80,58 L98,76 L94,54 Z", "url(#c0)", 3)
            + '<path d="M68,40 Q70,22 86,20" fill="none" stroke="#ffffff" stroke-width="3" stroke-opacity="0.8" stroke-linecap="round"/>')


def tap_hammer(rng, **_):
    return (shadow() + shaded("M28,112 L78,52 L88,60 L38,120 Z", "#6a4a2a", 4)
            + '<g transform="rotate(40 80 44)">' + shaded("M50,24 L110,24 L110,62 L50,62 Z", "url(#c0)", 6)
            + shaded("M44,20 L56,20 L56,66 L44,66 Z M104,20 L116,20 L116,66 L104,66 Z", "url(#c1)", 4) + "</g>"
            + '<path d="M10,40 L24,46 M16,24 L28,36 M30,14 L36,28" stroke="#ffe870" stroke-width="5" stroke-linecap="round"/>')


def rod(rng, **_):
    return (shadow() + stroke2("M30,116 L82,42", "#b07a4a", 6)
            + shaded("M76,50 L90,40 L96,48 L82,58 Z", "url(#gold)", 3)
            + '<circle cx="94" cy="32" r="20" fill="url(#c0)" stroke="#1a1020" stroke-width="5"/>'
            + '<circle cx="88" cy="26" r="5" fill="#ffffff" fill-opacity="0.85"/>'
            + '<path d="M94,8 L98,20 M118,32 L106,34 M112,10 L104,18 M70,14 L80,20" stroke="url(#c1)" stroke-width="4" stroke-linecap="round"/>')


def forge_heart(rng, **_):
    body = shadow() + shaded(heart_path(64, 62, 1.2), "url(#c0)", 6)
    body += '<path d="M44,44 L58,60 L50,72 L66,88 M76,40 L70,58 L84,70" fill="none" stroke="#ffb84a" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'
    body += '<path d="M44,44 L58,60 L50,72 L66,88 M76,40 L70,58 L84,70" fill="none" stroke="#fff2b0" stroke-width="2" stroke-linecap="round"/>'
    body += shaded("M48,108 L80,108 L86,118 L42,118 Z", "url(#c1)", 3)
    return body + gleam("M30,46 Q32,34 42,30", 4)


def sealed_scroll(rng, **_):
    body = (shadow() + shaded("M24,26 L104,26 L104,96 L24,96 Z", "#efe4c8", 5)
            + shaded("M16,20 Q16,12 24,12 L104,12 Q112,12 112,20 Q112,30 104,30 L24,30 Q16,30 16,20 Z", "url(#c1)", 4)
            + '<path d="M36,44 L92,44 M36,56 L88,56 M36,68 L72,68" stroke="#1a1020" stroke-opacity="0.45" stroke-width="3"/>')
    body += shaded("M58,90 L52,122 L64,114 L76,122 L70,90 Z", "#e0c090", 3)
    body += shaded("M64,70 A20,20 0 1 1 63.9,70 Z", "url(#c0)", 4)
    return body + shaded(star_path(64, 90, 10), "#ffd0c8", 2)


# (file, what it shows, part, colours, options, glow)
ARTIFACTS = {
    "art_0": ("hourglass_of_dread", "The Hourglass of Dread: a black iron hourglass running with blood-red sand", hourglass, [("#000", "#000"), ("#6a6a7a", "#1e1820")], {"sand": "#e2402a"}, "#e2402a"),
    "art_1": ("cracked_crown", "The Cracked Crown: a gold crown split down its middle", crown, [("#ffe9a0", "#b07a25"), ("#ff6a8a", "#a81a3a")], {"cracked": True}, None),
    "art_2": ("soul_lantern", "The Soul Lantern: a dark lantern with a pale blue soul flickering inside", soul_lantern, [("#d8f4ff", "#4ab0e8"), ("#c9a15a", "#6a4a2a")], {}, "#8ad8ff"),
    "art_3": ("primal_totem", "The Primal Totem: a carved wooden totem of two faces with wings", totem, [("#c88a4a", "#6a3a1a"), ("#6ad05a", "#2a7a2a")], {}, None),
    "art_4": ("flame_idol", "The Flame Idol: a red stone idol crowned with fire", idol, [("#e2574a", "#6a1a14")], {}, "#ff8a3a"),
    "art_5": ("keen_monocle", "The Keen Monocle: a gold-rimmed monocle on its chain", monocle, [("#e8fbff", "#8ac8f0"), ("#ffe9a0", "#b07a25")], {}, None),
    "art_6": ("sand_of_ages", "The Sand of Ages: a sack of golden sand, an hourglass mark on it, spilling", sand_pouch, [("#d8b878", "#8a6a38"), ("#ffe08a", "#c0902a")], {}, None),
    "art_7": ("iron_gauntlet", "The Iron Gauntlet: a clenched iron fist with a studded cuff", gauntlet, [("#c8ccd8", "#5a5e6e"), ("#6a6a7a", "#2e2e3a")], {}, None),
    "art_8": ("everburning_wick", "The Everburning Wick: a tall white candle whose flame never goes out", candle, [("#fffaf0", "#d8c8a8"), ("#ffffff", "#e8dcc0")], {}, "#ffb84a"),
    "art_9": ("sleeping_cat", "The Sleeping Cat: a striped ginger cat curled asleep", cat, [("#ffb870", "#c8641a"), ("#a8501a", "#6a2a0a")], {}, None),
    "art_10": ("misers_purse", "The Miser's Purse: a tight-lipped leather purse locked with a gold padlock", partial(purse, miser=True), [("#8a5a3a", "#3a2414"), ("#c9a15a", "#6a4a2a")], {}, None),
    "art_11": ("chest_compass", "The Chest Compass: a brass compass pointing at a little chest", compass, [("#e2574a", "#8a1f18"), ("#ffe9a0", "#b07a25")], {}, None),
    "art_12": ("treasure_map", "The Treasure Map: a folded map with a dotted path to a red cross", treasure_map, [("#f4e4b8", "#c8a870")], {}, None),
    "art_13": ("gilders_brush", "The Gilder's Brush: a brush dipped in gold with a gold star beside it", brush, [("#ffe870", "#e0a020"), ("#8a5a3a", "#3a2414")], {}, "#ffd27a"),
    "art_14": ("pathfinder_boots", "The Pathfinder Boots: green travelling boots with a fur cuff", boots, [("#6aa84a", "#2a5a22"), ("#f4dcb0", "#c89a60")], {}, None),
    "art_15": ("executioner_mask", "The Executioner Mask: a black hood with red-lit eye slits", hood, [("#4a3a4a", "#14101a"), ("#ff5a3a", "#ff5a3a")], {}, None),
    "art_16": ("bulwark_shell", "The Bulwark Shell: a great green turtle shell", turtle_shell, [("#6ab05a", "#1e5a2a"), ("#e0c890", "#8a7040")], {}, None),
    "art_17": ("war_drum", "The War Drum: a red war drum laced in gold, a beater at it", drum, [("#e2574a", "#6a1a14"), ("#ffe9a0", "#b07a25")], {}, None),
    "art_18": ("stone_skin", "The Stone Skin: a grey stone ward, cracked, with a glowing rune on it", stone_skin, [("#a8a0b0", "#4a4450"), ("#8ae0ff", "#2a8ab0")], {}, None),
    "art_19": ("hagglers_scale", "The Haggler's Scale: a brass balance weighing coins against a gem", balance, [("#ffe9a0", "#b07a25"), ("#6ad0ff", "#2a6ab0")], {}, None),
    "art_20": ("lucky_horseshoe", "The Lucky Horseshoe: a silver horseshoe with a green star", horseshoe, [("#ffffff", "#8890a8"), ("#c9a15a", "#6a4a2a")], {}, None),
    "art_21": ("phoenix_ash", "The Phoenix Ash: a fiery bird rising from a heap of grey ash", phoenix_ash, [("#ffd060", "#e2402a"), ("#fff2b0", "#ff9a3a")], {}, "#ff8a3a"),
    "art_22": ("tax_ledger", "The Tax Ledger: a thick blue ledger with coins stacked on it", ledger, [("#4a7ab0", "#1a3a6a"), ("#ffe9a0", "#b07a25")], {}, None),
    "art_23": ("culling_hook", "The Culling Hook: a barbed steel hook on a dark haft", hook, [("#f0f2f8", "#6a7080"), ("#4a3a40", "#1e161c")], {}, None),
    "art_24": ("hammer_of_taps", "The Hammer of Taps: a gold-headed hammer striking sparks", tap_hammer, [("#ffe9a0", "#c08a20"), ("#8a8a9a", "#4a4a58")], {}, None),
    "art_25": ("channeling_rod", "The Channeling Rod: a wooden rod topped with a crackling violet orb", rod, [("#e0b8ff", "#7a3ab0"), ("#e8d0ff", "#b06af0")], {}, "#b06af0"),
    "art_26": ("frost_idol", "The Frost Idol: a pale ice idol crowned with icicles", partial(idol, frost=True), [("#e8fbff", "#6ab0e0"), ("#ffffff", "#a8d8ff")], {}, "#a8d8ff"),
    "art_27": ("forge_heart", "The Forge Heart: an iron heart glowing through its cracks", forge_heart, [("#6a5a60", "#1e1820"), ("#8a8a9a", "#4a4a58")], {}, "#ff8a3a"),
    "art_28": ("quest_seal", "The Quest Seal: a written scroll closed with a red wax seal", sealed_scroll, [("#e2574a", "#8a1f18"), ("#b07a45", "#5a3a1a")], {}, None),
    "art_29": ("crown_of_the_deep", "The Crown of the Deep: a sea-green crown of coral and pearls", partial(crown, deep=True), [("#6ae0d0", "#1a7a78"), ("#ffffff", "#c8d0f0")], {}, "#4ad0c0"),
}


# The other things a player carries: shards, hearts, tickets, keys, horns, elixirs, the pick, the banner.

def shards(rng, **_):
    body = shadow()
    for x, y, a, s in ((40, 104, -24, 0.8), (88, 106, 22, 0.75), (64, 108, 0, 1.0)):
        d = f"M{x},{y} L{x - 12 * s:.1f},{y - 40 * s:.1f} L{x},{y - 78 * s:.1f} L{x + 12 * s:.1f},{y - 40 * s:.1f} Z"
        body += f'<g transform="rotate({a} {x} {y})">' + shaded(d, "url(#c0)", 4)
        body += f'<path d="M{x},{y} L{x},{y - 78 * s:.1f}" stroke="#ffffff" stroke-opacity="0.5" stroke-width="2.5"/></g>'
    return body + dots(rng, 5, (20, 14, 108, 60), 2.5, "#ffffff", False)


def void_shards(rng, **_):
    """Void shards: three broad crystals, heavily inked, the middle one holding the void's dark eye, so
    that the cluster still reads as shards at the size of a price's capitals."""
    body = shadow()
    for d in ("M34,114 L10,78 L20,34 L46,70 Z", "M94,114 L118,78 L108,34 L82,70 Z"):
        body += shaded(d, "url(#c1)", 7)
    middle = "M64,120 L36,88 L40,30 L64,6 L88,30 L92,88 Z"
    body += shaded(middle, "url(#c0)", 7)
    body += f'<path d="M40,30 L64,44 L88,30 M64,44 L64,58" fill="none" stroke="{INK}" stroke-opacity="0.45" stroke-width="4"/>'
    body += f'<ellipse cx="64" cy="80" rx="15" ry="19" fill="#2a0c4a" stroke="{INK}" stroke-width="5"/>'
    body += '<path d="M57,78 Q60,68 68,72 Q74,78 68,86 Q62,90 60,84" fill="none" stroke="#f0dcff" stroke-width="4.5" stroke-linecap="round"/>'
    return body + gleam("M48,34 L46,72", 6) + gleam("M20,46 L22,62", 4)


def medal(rng, mark="star", **_):
    body = (shadow() + shaded("M40,8 L58,8 L70,52 L52,52 Z", "#e2574a", 4) + shaded("M88,8 L70,8 L58,52 L76,52 Z", "#4aa0f0", 4)
            + shaded("M64,40 A36,36 0 1 1 63.9,40 Z", "url(#c0)", 6)
            + '<circle cx="64" cy="76" r="27" fill="none" stroke="#1a1020" stroke-opacity="0.45" stroke-width="3"/>')
    if mark == "star":
        body += shaded(star_path(64, 77, 18), "url(#c1)", 3)
    else:
        body += shaded("M22,64 Q64,40 106,64 L100,100 Q64,82 28,100 Z", "url(#c1)", 4)
        body += '<path d="M56,66 Q56,56 64,56 Q72,56 72,64 Q72,70 64,74 L64,80 M64,88 L64,90" fill="none" stroke="#fff6e0" stroke-width="5" stroke-linecap="round"/>'
    return body + gleam("M40,66 Q44,52 56,46", 4)


def heart(rng, **_):
    return (shadow() + shaded(heart_path(64, 60, 1.3), "url(#c0)", 6)
            + '<path d="M34,44 Q38,30 52,32" fill="none" stroke="#ffffff" stroke-opacity="0.85" stroke-width="7" stroke-linecap="round"/>')


def screen(rng, **_):
    return (shadow() + shaded("M44,100 L84,100 L92,114 L36,114 Z", "url(#c1)", 4)
            + '<path d="M48,10 L64,24 L80,10" fill="none" stroke="#1a1020" stroke-width="4" stroke-linecap="round"/>'
            + shaded("M12,24 L116,24 L116,100 L12,100 Z", "url(#c1)", 6)
            + '<path d="M22,34 L106,34 L106,90 L22,90 Z" fill="url(#c0)" stroke="#1a1020" stroke-width="3"/>'
            + shaded("M54,44 L82,62 L54,80 Z", "#ffffff", 4) + gleam("M28,42 L28,60", 3))


def mystery_gem(rng, **_):
    d = "M32,30 L96,30 L116,54 L64,116 L12,54 Z"
    return (shadow() + shaded(d, "url(#c0)", 6)
            + '<path d="M12,54 L116,54 M32,30 L48,54 L64,116 L80,54 L96,30 M48,54 L64,30 L80,54" fill="none" stroke="#1a1020" stroke-opacity="0.4" stroke-width="3"/>'
            + '<path d="M52,62 Q52,48 64,48 Q76,48 76,60 Q76,68 66,72 L66,80" fill="none" stroke="#1a1020" stroke-width="11" stroke-linecap="round"/>'
            + '<path d="M52,62 Q52,48 64,48 Q76,48 76,60 Q76,68 66,72 L66,80" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>'
            + '<circle cx="66" cy="94" r="6" fill="#ffffff" stroke="#1a1020" stroke-width="3"/>')


def ghost(rng, sleeping=False, **_):
    d = "M30,110 L30,56 Q30,16 64,16 Q98,16 98,56 L98,110 L86,100 L76,112 L64,100 L52,112 L42,100 Z"
    body = shadow() + shaded(d, "url(#c0)", 6)
    if sleeping:
        body += '<path d="M44,56 q6,6 12,0 M72,56 q6,6 12,0" fill="none" stroke="#1a1020" stroke-width="4" stroke-linecap="round"/>'
        body += '<ellipse cx="64" cy="76" rx="5" ry="4" fill="#1a1020"/>' + zzz(88, 40, "url(#c1)")
    return body + gleam("M40,40 Q44,28 54,24", 4)


def tomato(rng, **_):
    return (shadow() + shaded("M64,30 Q110,28 112,72 Q110,114 64,114 Q18,114 16,72 Q18,28 64,30 Z", "url(#c0)", 6)
            + shaded("M64,36 L50,20 L60,28 L64,12 L68,28 L78,20 Z", "url(#c1)", 3)
            + '<path d="M44,40 Q60,46 70,40" fill="none" stroke="#1a1020" stroke-opacity="0.3" stroke-width="3"/>'
            + '<ellipse cx="40" cy="56" rx="8" ry="12" fill="#ffffff" fill-opacity="0.7" transform="rotate(30 40 56)"/>')


def gold_bars(rng, **_):
    body = shadow()
    for x, y in ((20, 84), (66, 84), (43, 56), (43, 28) ):
        body += shaded(f"M{x + 6},{y} L{x + 36},{y} L{x + 42},{y + 26} L{x},{y + 26} Z", "url(#c0)", 4)
        body += f'<path d="M{x + 10},{y + 6} L{x + 30},{y + 6}" stroke="#ffffff" stroke-opacity="0.8" stroke-width="3" stroke-linecap="round"/>'
    return body + shaded("M96,10 L106,28 L96,22 L86,28 Z", "url(#c1)", 3) + stroke2("M96,26 L96,54", "#6ad05a", 4)


def dust(rng, **_):
    body = shadow() + shaded("M12,112 Q22,82 44,72 Q64,62 84,72 Q106,82 116,112 Z", "url(#c0)", 5)
    body += dots(rng, 10, (22, 80, 106, 108), 2.5, "#ffffff", False)
    body += '<path d="M52,32 L64,20 L76,32 L64,60 Z M64,20 L64,60" fill="none" stroke="#1a1020" stroke-width="9" stroke-linejoin="round"/>'
    body += '<path d="M52,32 L64,20 L76,32 L64,60 Z M64,20 L64,60" fill="none" stroke="url(#c1)" stroke-width="4" stroke-linejoin="round"/>'
    return body + "".join(shaded(star_path(x, y, 7, 0.35, 4), "#ffffff", 1.5) for x, y in ((30, 48), (98, 40), (86, 12)))


def ticket(rng, emblem, **_):
    d = "M10,38 L118,38 L118,56 Q108,64 118,72 L118,92 L10,92 L10,72 Q20,64 10,56 Z"
    body = shadow() + '<g transform="rotate(-10 64 64)">' + shaded(d, "url(#c0)", 5)
    body += '<path d="M86,42 L86,88" stroke="#1a1020" stroke-width="3" stroke-dasharray="5 4"/>'
    body += '<path d="M20,46 L78,46 L78,84 L20,84 Z" fill="none" stroke="url(#c1)" stroke-width="3"/>'
    body += emblem + dots(rng, 2, (92, 52, 110, 78), 4, "url(#c1)") + "</g>"
    return body


PAWN = shaded("M49,42 A9,9 0 1 1 48.9,42 Z", "#1a1020", 2) + shaded("M42,78 Q44,60 49,56 Q54,60 56,78 Z", "#1a1020", 2)
KING = (shaded("M36,80 L38,62 L44,70 L49,56 L54,70 L60,62 L62,80 Z", "url(#gold)", 3) + '<path d="M49,44 L49,54 M44,49 L54,49" stroke="#1a1020" stroke-width="3"/>')
MAZE = ('<path d="M28,52 L70,52 L70,78 L36,78 L36,60 L62,60 L62,70 L46,70" fill="none" stroke="#1a1020" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>'
        '<circle cx="46" cy="70" r="3" fill="#e2574a"/>')
COIN_OFF = ('<circle cx="49" cy="65" r="15" fill="url(#gold)" stroke="#1a1020" stroke-width="3"/>'
            '<path d="M42,72 L56,58 M42,60 L44,60 M54,70 L56,70" stroke="#1a1020" stroke-width="3.5" stroke-linecap="round"/>')


def fort_key(rng, **_):
    body = shadow() + '<g transform="rotate(-40 64 64)">'
    body += shaded("M36,38 L36,22 L44,22 L44,30 L52,30 L52,22 L60,22 L60,30 L68,30 L68,22 L76,22 L76,38 L72,40 L72,72 L40,72 L40,40 Z", "url(#c0)", 5)
    body += '<path d="M52,72 L52,58 Q56,50 60,58 L60,72 Z" fill="#1a1020"/>'
    body += shaded("M52,72 L60,72 L60,120 L52,120 Z", "url(#c0)", 4)
    body += shaded("M60,100 L74,100 L74,108 L60,108 Z M60,112 L70,112 L70,118 L60,118 Z", "url(#c0)", 3) + "</g>"
    return body + gleam("M30,60 L44,44", 3)


def horn(rng, big=False, labyrinth=False, **_):
    body = shadow()
    if labyrinth:
        body += shaded("M24,96 Q12,60 40,34 Q70,10 104,30 Q120,54 100,80 Q82,104 50,106 Z", "url(#c0)", 6)
        body += '<path d="M72,60 m-8,0 a8,8 0 1 1 8,8 a16,16 0 1 1 -16,-16 a26,26 0 1 1 26,26" fill="none" stroke="#1a1020" stroke-opacity="0.6" stroke-width="4"/>'
        body += shaded("M18,100 L34,92 L44,108 L26,116 Z", "url(#c1)", 4)
        return body + dots(rng, 4, (40, 30, 100, 90), 3, "#fff0f0", False)
    if big:
        body += shaded("M14,60 Q54,70 88,26 Q118,60 108,106 Q60,84 14,80 Z", "url(#c0)", 6)
        body += '<ellipse cx="100" cy="64" rx="9" ry="40" fill="url(#c1)" stroke="#1a1020" stroke-width="4" transform="rotate(-12 100 64)"/>'
        body += shaded("M6,60 L16,58 L16,82 L6,80 Z", "url(#c1)", 3)
        body += '<path d="M40,68 L44,82 M62,60 L68,80" stroke="#1a1020" stroke-opacity="0.4" stroke-width="3"/>'
        return body + stroke2("M30,84 Q40,104 60,100", "#e2574a", 4)
    body += shaded("M20,98 Q30,60 70,48 Q96,40 104,18 Q118,44 106,70 Q90,92 50,100 Z", "url(#c0)", 6)
    body += '<path d="M26,96 L54,102 M36,74 L62,88 M62,54 L78,76" stroke="#1a1020" stroke-opacity="0.45" stroke-width="3"/>'
    body += shaded("M14,92 L26,88 L30,108 L18,110 Z", "url(#c1)", 4)
    body += '<ellipse cx="108" cy="40" rx="6" ry="22" fill="#6a4a2a" stroke="#1a1020" stroke-width="4" transform="rotate(28 108 40)"/>'
    body += shaded("M40,70 L48,94 L56,92 L48,66 Z", "url(#c1)", 3)
    return body + gleam("M44,66 Q60,54 78,50", 4)


def elixir(rng, emblem, **_):
    d = "M54,30 L74,30 L74,48 Q102,60 100,88 Q98,116 64,116 Q30,116 28,88 Q26,60 54,48 Z"
    body = (shadow() + shaded("M50,12 L78,12 L78,30 L50,30 Z", "url(#c1)", 4)
            + f'<path d="{d}" fill="url(#c0)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
            + '<path d="M34,70 Q64,62 94,70" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="3"/>')
    body += emblem
    return body + f'<path d="{d}" fill="url(#shade)"/>' + gleam("M38,68 Q36,84 42,98")


def oil(rng, **_):
    return (shadow() + '<ellipse cx="64" cy="18" rx="26" ry="7" fill="none" stroke="#1a1020" stroke-width="8"/><ellipse cx="64" cy="18" rx="26" ry="7" fill="none" stroke="#ffe870" stroke-width="4"/>'
            + shaded("M44,40 Q30,48 30,72 Q28,112 64,114 Q100,112 98,72 Q98,48 84,40 Z", "url(#c0)", 6)
            + shaded("M52,28 L76,28 L78,42 L50,42 Z", "url(#c1)", 4)
            + '<path d="M64,62 Q76,78 70,90 Q64,96 58,90 Q52,78 64,62 Z" fill="#fff8d0" stroke="#1a1020" stroke-width="3"/>'
            + gleam("M38,64 Q36,82 42,96"))


def pick(rng, **_):
    return (shadow() + shaded("M26,114 L84,38 L94,46 L36,122 Z", "#8a5a3a", 4)
            + shaded("M20,40 Q54,6 112,18 Q80,20 94,44 Q70,30 40,50 Q34,42 20,40 Z", "url(#c0)", 6)
            + shaded("M78,30 L96,44 L90,52 L72,38 Z", "url(#c1)", 3)
            + gleam("M36,34 Q56,18 84,16", 3))


def banner(rng, **_):
    return (shadow() + stroke2("M30,118 L30,12", "#b07a4a", 5)
            + '<circle cx="30" cy="10" r="6" fill="url(#gold)" stroke="#1a1020" stroke-width="3"/>'
            + shaded("M34,18 L108,18 L96,42 L108,66 L34,66 Z", "url(#c0)", 5)
            + '<path d="M50,56 L50,34 L56,34 L56,40 L62,40 L62,34 L68,34 L68,40 L74,40 L74,34 L80,34 L80,56 Z" fill="url(#c1)" stroke="#1a1020" stroke-width="2.5"/>'
            + shaded("M18,112 L42,112 L42,120 L18,120 Z", "#6a5a70", 3))


def clasp_purse(rng, **_):
    return (shadow() + shaded("M14,64 L114,64 Q116,118 64,118 Q12,118 14,64 Z", "url(#c0)", 6)
            + '<path d="M24,64 Q24,38 64,38 Q104,38 104,64" fill="none" stroke="#1a1020" stroke-width="11"/>'
            + '<path d="M24,64 Q24,38 64,38 Q104,38 104,64" fill="none" stroke="url(#c1)" stroke-width="6"/>'
            + '<circle cx="56" cy="34" r="7" fill="url(#c1)" stroke="#1a1020" stroke-width="3"/><circle cx="72" cy="34" r="7" fill="url(#c1)" stroke="#1a1020" stroke-width="3"/>'
            + shaded("M12,60 L116,60 L116,70 L12,70 Z", "url(#c1)", 4)
            + dots(rng, 5, (30, 80, 98, 106), 3, "#ffe9a0")
            + gleam("M26,82 Q28,98 40,106"))


# (file, what it shows, part, colours, options, glow)
LOOT = {
    "loot_31": ("green_shards", "Green shards: three bright green crystal shards", shards, [("#b8ffb0", "#2a9a4a")], {}, "#6ad05a"),
    "loot_33": ("hearts", "Hearts: a glossy red heart", heart, [("#ff7a8a", "#c01a3a")], {}, None),
    "loot_34": ("clasp_purse", "A little blue clasp purse with a gold frame", clasp_purse, [("#6a9ae0", "#1a3a80"), ("#ffe9a0", "#b07a25")], {}, None),
    "loot_35": ("advertisement", "An advertisement: a little screen showing a play mark", screen, [("#6ad0ff", "#2a5ab0"), ("#8a8494", "#3e3a48")], {}, None),
    "loot_36": ("hidden_gild", "Hidden gild: the gild's medal veiled under violet cloth, a question on it", partial(medal, mark="hidden"), [("#ffe9a0", "#c08a20"), ("#b06af0", "#4a1a7a")], {}, None),
    "loot_45": ("hidden_rarity", "Hidden rarity: a cut gem with a white question mark in it", mystery_gem, [("#ff9ae8", "#8a2ab0")], {}, "#e08aff"),
    "loot_37": ("void_shards", "Void shards: three broad pale violet crystals, heavily inked, the middle one holding a dark swirl of the void, bright enough to stand out on a violet button and to read at a price's size", void_shards, [("#f8ecff", "#a868f0"), ("#e8c8ff", "#9050e0")], {}, None),
    "loot_38": ("dormant_souls", "Dormant souls: a pale grey soul asleep", partial(ghost, sleeping=True), [("#e8e8f0", "#8a8aa0"), ("#d8e8ff", "#a8b8d8")], {}, None),
    "loot_40": ("tomatoes", "Tomatoes: a ripe red tomato with its green stalk", tomato, [("#ff6a4a", "#b81a14"), ("#8ad86a", "#2a6a2a")], {}, None),
    "loot_41": ("levelled_gold", "Levelled gold: a stack of gold bars with a green arrow up", gold_bars, [("#ffe9a0", "#c08a20"), ("#9ae87a", "#2a8a2a")], {}, None),
    "loot_50": ("rune_dust", "Rune dust: a heap of glittering blue dust under a glowing rune", dust, [("#8ad8ff", "#2a5ab0"), ("#d8f4ff", "#6ac0f0")], {}, "#6ac0f0"),
    "loot_51": ("chess_play_ticket", "A chess play ticket: a green ticket with a pawn on it", partial(ticket, emblem=PAWN), [("#b8f0a0", "#4a9a3a"), ("#2a5a22", "#2a5a22")], {}, None),
    "loot_52": ("chess_access_ticket", "A chess access ticket: a violet ticket with a king's crown on it", partial(ticket, emblem=KING), [("#e0b8ff", "#7a3ab0"), ("#ffe9a0", "#b07a25")], {}, None),
    "loot_53": ("labyrinth_ticket", "A labyrinth ticket: a stone-grey ticket with a maze on it", partial(ticket, emblem=MAZE), [("#e0dce8", "#8a8494"), ("#4a4450", "#4a4450")], {}, None),
    "loot_95": ("offer_ticket", "An offer ticket: a red ticket with a gold coin struck with a price cut", partial(ticket, emblem=COIN_OFF), [("#ff9a8a", "#c02a2a"), ("#ffe9a0", "#b07a25")], {}, None),
    "loot_54": ("fort_key", "The fort key: an iron key whose bow is a battlement", fort_key, [("#c8ccd8", "#5a5e6e")], {}, None),
    "loot_55": ("small_horn", "A small horn: a short curved horn banded in brass", horn, [("#f4e4c0", "#a8885a"), ("#ffe9a0", "#b07a25")], {}, None),
    "loot_56": ("big_horn", "A big horn: a great brass war horn with a red cord", partial(horn, big=True), [("#ffe9a0", "#c08a20"), ("#c9a15a", "#6a4a2a")], {}, None),
    "loot_58": ("labyrinth_horn", "The labyrinth horn: a spiral shell horn", partial(horn, labyrinth=True), [("#ffd8c8", "#c8786a"), ("#ffe9a0", "#b07a25")], {}, None),
    "loot_60": ("coin_purse", "A coin purse: a fat leather purse brimming with gold coins", purse, [("#c88a4a", "#6a3a1a"), ("#8a5a3a", "#3a2414")], {}, None),
    "loot_65": ("star_elixir", "The star elixir: a golden elixir with a bright star in it", partial(elixir, emblem=shaded(star_path(64, 88, 18), "#ffffff", 3)), [("#ffe870", "#e08a20"), ("#b07a45", "#5a3a1a")], {}, "#ffd27a"),
    "loot_67": ("valor_elixir", "The valor elixir: a red elixir with a sword in it", partial(elixir, emblem=stroke2("M64,64 L64,104", "#f0f2f8", 5) + stroke2("M52,74 L76,74", "#ffe9a0", 4)), [("#ff7a6a", "#a81a2a"), ("#b07a45", "#5a3a1a")], {}, None),
    "loot_66": ("blessing_oil", "Blessing oil: a jar of holy oil under a gold halo", oil, [("#fff0b0", "#d8a040"), ("#ffffff", "#c8c0b0")], {}, "#fff0b0"),
    "loot_76": ("mine_pick", "The mine pick: an iron pickaxe on a wooden haft", pick, [("#c8ccd8", "#5a5e6e"), ("#8a8a9a", "#4a4a58")], {}, None),
    "loot_77": ("outpost_banner", "The outpost banner: a blue banner with a gold tower on it", banner, [("#6aa0f0", "#1a3a98"), ("#ffe9a0", "#b07a25")], {}, None),
}


# The offers' pictures: what each offer gives, drawn larger than a mark.

def flaming_sword(rng, **_):
    return (shadow() + flame(78, 40, 1.5, "#ff8a3a", "#fff2b0") + flame(46, 56, 1.0, "#ff6a3a", "#ffd870")
            + '<g transform="rotate(40 64 64)">' + shaded("M58,12 L70,12 L72,84 L56,84 Z", "url(#c0)", 5)
            + '<path d="M64,16 L64,80" stroke="#ffffff" stroke-opacity="0.6" stroke-width="2.5"/>'
            + shaded("M38,84 L90,84 L90,94 L38,94 Z", "url(#gold)", 4)
            + shaded("M58,94 L70,94 L70,116 L58,116 Z", "#6a4a2a", 3) + '<circle cx="64" cy="120" r="6" fill="url(#gold)" stroke="#1a1020" stroke-width="3"/></g>')


def clover(rng, **_):
    leaf = "M64,62 Q40,56 40,36 Q42,20 56,24 Q64,28 64,40 Q64,28 72,24 Q86,20 88,36 Q88,56 64,62 Z"
    body = shadow() + "".join(f'<ellipse cx="{x}" cy="{y}" rx="14" ry="6" fill="url(#gold)" stroke="#1a1020" stroke-width="3"/>' for x, y in ((28, 110), (100, 108), (36, 102)))
    body += stroke2("M64,64 Q70,94 86,112", "#3a8a2a", 5)
    body += "".join(f'<g transform="rotate({a} 64 62)">' + shaded(leaf, "url(#c0)", 4) + "</g>" for a in (0, 90, 180, 270))
    return body + '<circle cx="64" cy="62" r="5" fill="#d8f0a0" stroke="#1a1020" stroke-width="2"/>'


def night(rng, **_):
    body = shadow() + shaded("M72,14 A46,46 0 1 0 114,74 A36,36 0 1 1 72,14 Z", "url(#c0)", 6)
    body += "".join(shaded(star_path(x, y, r, 0.4, 4), "#fff6d0", 2) for x, y, r in ((92, 24, 9), (104, 48, 6), (24, 20, 6)))
    return body + zzz(78, 70, "#d8e8ff") + gleam("M30,52 Q32,34 46,24", 4)


def winged_hourglass(rng, **_):
    wing = "M36,50 Q14,40 4,20 Q22,26 30,22 Q28,34 40,38 Z"
    body = shadow() + shaded(wing, "#ffffff", 3) + f'<g transform="translate(128 0) scale(-1 1)">{shaded(wing, "#ffffff", 3)}</g>'
    return body + hourglass(rng, sand="#ffd27a")


def gust(rng, **_):
    body = shadow()
    for d, w in (("M14,44 L76,44 Q96,44 96,28 Q96,14 82,14 Q70,14 70,26", 7), ("M10,68 L98,68 Q116,68 116,84 Q116,100 100,100 Q88,100 88,88", 7), ("M24,92 Q44,86 62,92", 6)):
        body += stroke2(d, "url(#c0)", w)
    return body + dots(rng, 5, (20, 20, 60, 110), 3, "#ffffff", False)


def gold_sack(rng, **_):
    body = shadow() + shaded("M40,40 Q8,70 16,98 Q24,118 64,118 Q104,118 112,98 Q120,70 88,40 Z", "url(#c0)", 6)
    body += shaded("M38,38 Q64,28 90,38 L86,48 Q64,40 42,48 Z", "#8a1f18", 4)
    for x, y in ((48, 28), (64, 20), (80, 28), (58, 10), (74, 12)):
        body += f'<ellipse cx="{x}" cy="{y}" rx="12" ry="6" fill="url(#gold)" stroke="#1a1020" stroke-width="3"/>'
    body += '<path d="M64,64 l0,38 M54,72 q10,-8 20,0 q-20,12 0,20 q10,8 -20,8" fill="none" stroke="url(#gold)" stroke-width="6" stroke-linecap="round"/>'
    body += "".join(f'<ellipse cx="{x}" cy="{y}" rx="11" ry="5" fill="url(#gold)" stroke="#1a1020" stroke-width="3"/>' for x, y in ((18, 114), (110, 114), (100, 106)))
    return body + gleam("M28,80 Q28,96 38,106")


OFFERS = {
    "offer_2": ("battle_fervour", "Battle fervour: a sword wreathed in flame", flaming_sword, [("#ffffff", "#8a90a0")], {}, "#ff8a3a"),
    "offer_3": ("lucky_streak", "Lucky streak: a four-leaf clover among gold coins", clover, [("#9ae87a", "#2a8a2a")], {}, "#9ae87a"),
    "offer_4": ("night_watch", "Night watch: a crescent moon and stars over a sleeper's breath", night, [("#fff6c0", "#e0b040")], {}, "#6a8ae0"),
    "offer_30": ("hourglass", "The hourglass: a winged hourglass of gold sand, time flying by", winged_hourglass, [("#000", "#000"), ("#ffe9a0", "#b07a25")], {}, "#ffd27a"),
    "offer_60": ("second_wind", "Second wind: a fresh gust of wind curling away", gust, [("#e8fbff", "#6ac0f0")], {}, "#a8e0ff"),
    "offer_110": ("sack_of_gold", "A sack of gold: a fat sack brimming with gold coins", gold_sack, [("#e0b878", "#8a5a2a")], {}, "#f5b040"),
}


# The marks and small pictures of the HUD, the mail and the lists.

def monster_face(rng, horns="#fff6e0", tusks=True, **_):
    body = (shadow() + shaded("M30,30 Q22,6 12,4 Q16,30 26,46 Z M98,30 Q106,6 116,4 Q112,30 102,46 Z", horns, 4)
            + shaded("M64,18 Q110,20 112,66 Q110,112 64,114 Q18,112 16,66 Q18,20 64,18 Z", "url(#c0)", 6)
            + shaded("M34,50 L58,58 L54,68 L36,64 Z M94,50 L70,58 L74,68 L92,64 Z", "#ffe870", 3)
            + '<circle cx="48" cy="62" r="3.5" fill="#1a1020"/><circle cx="80" cy="62" r="3.5" fill="#1a1020"/>'
            + '<path d="M34,46 L58,54 M94,46 L70,54" stroke="#1a1020" stroke-width="5" stroke-linecap="round"/>'
            + shaded("M36,84 Q64,106 92,84 Q64,96 36,84 Z", "#1a1020", 3))
    if tusks:
        body += shaded("M42,88 L46,72 L52,92 Z M86,88 L82,72 L76,92 Z", "#fff6e0", 2.5)
    else:
        body += '<path d="M50,92 L54,98 L58,93 L64,99 L70,93 L74,98 L78,92" fill="#fff6e0" stroke="#1a1020" stroke-width="2"/>'
    return body + gleam("M30,56 Q32,36 48,28", 4)


def bow(rng, **_):
    return (shadow() + '<path d="M34,14 Q104,24 104,64 Q104,104 34,114" fill="none" stroke="#1a1020" stroke-width="13" stroke-linecap="round"/>'
            + '<path d="M34,14 Q104,24 104,64 Q104,104 34,114" fill="none" stroke="url(#c0)" stroke-width="7" stroke-linecap="round"/>'
            + '<path d="M34,14 L34,114" stroke="#fff6e0" stroke-width="2.5"/>'
            + stroke2("M12,64 L110,64", "#c89a60", 3)
            + shaded("M118,64 L102,56 L104,64 L102,72 Z", "url(#steel)", 3)
            + shaded("M12,64 L4,56 L18,58 L24,64 L18,70 L4,72 Z", "#e2574a", 2.5)
            + shaded("M96,56 L106,56 L106,72 L96,72 Z", "url(#gold)", 3))


def demon_horn(rng, **_):
    d = "M30,114 Q24,70 50,44 Q74,20 104,12 Q84,32 80,52 Q74,80 62,114 Z"
    body = shadow() + shaded(d, "url(#c0)", 6)
    for k in range(4):
        y = 100 - k * 16
        body += f'<path d="M{32 + k * 6},{y} Q{48 + k * 4},{y - 6} {62 + k * 2},{y + 2}" fill="none" stroke="#1a1020" stroke-opacity="0.45" stroke-width="3"/>'
    return body + gleam("M40,92 Q42,66 60,48", 4) + flame(96, 28, 0.5, "#b06af0", "#f0d8ff")


def tombstone(rng, **_):
    return (shadow() + shaded("M16,114 Q30,100 64,100 Q98,100 112,114 Z", "#6a5a3a", 4)
            + shaded("M30,108 L30,44 Q30,14 64,14 Q98,14 98,44 L98,108 Z", "url(#c0)", 6)
            + stroke2("M64,34 L64,74 M50,48 L78,48", "#4a4450", 3)
            + shaded("M24,108 Q30,96 40,104 Q44,96 52,104 Z M104,108 Q98,96 90,104 Q86,98 80,106 Z", "#6ad05a", 2.5)
            + dots(rng, 3, (40, 80, 90, 96), 3, "#8a8494", False) + gleam("M40,50 Q42,30 56,24", 4))


def recycle(rng, **_):
    body = shadow()
    for k in range(3):
        a0, a1 = math.radians(-80 + 120 * k), math.radians(-80 + 120 * k + 84)
        x0, y0 = 64 + 40 * math.cos(a0), 66 + 40 * math.sin(a0)
        x1, y1 = 64 + 40 * math.cos(a1), 66 + 40 * math.sin(a1)
        body += stroke2(f"M{x0:.1f},{y0:.1f} A40,40 0 0 1 {x1:.1f},{y1:.1f}", "url(#c0)", 9)
        # The head points along the circle, past the arc's end.
        tx, ty = -math.sin(a1), math.cos(a1)
        nx, ny = math.cos(a1), math.sin(a1)
        tip = (x1 + 16 * tx, y1 + 16 * ty)
        left, right = (x1 + 13 * nx, y1 + 13 * ny), (x1 - 13 * nx, y1 - 13 * ny)
        body += shaded(f"M{tip[0]:.1f},{tip[1]:.1f} L{left[0]:.1f},{left[1]:.1f} L{right[0]:.1f},{right[1]:.1f} Z", "url(#c0)", 3)
    return body + '<g transform="rotate(-30 64 66)">' + shaded("M60,38 L68,38 L69,80 L59,80 Z", "url(#steel)", 3) + shaded("M50,80 L78,80 L78,87 L50,87 Z", "url(#gold)", 3) + shaded("M60,87 L68,87 L68,98 L60,98 Z", "#6a4a2a", 3) + "</g>"


def shopping_bag(rng, **_):
    return (shadow() + '<path d="M44,46 L44,30 Q44,12 64,12 Q84,12 84,30 L84,46" fill="none" stroke="#1a1020" stroke-width="11"/>'
            + '<path d="M44,46 L44,30 Q44,12 64,12 Q84,12 84,30 L84,46" fill="none" stroke="url(#c1)" stroke-width="5"/>'
            + shaded("M22,38 L106,38 L114,116 L14,116 Z", "url(#c0)", 6)
            + shaded("M22,38 L106,38 L106,50 L22,50 Z", "url(#c1)", 3)
            + shaded(star_path(64, 82, 20), "url(#gold)", 3)
            + '<circle cx="44" cy="50" r="4" fill="#1a1020"/><circle cx="84" cy="50" r="4" fill="#1a1020"/>')


def card_pack(rng, **_):
    return (shadow() + '<g transform="rotate(12 84 60)">' + shaded("M66,10 L112,10 L112,80 L66,80 Z", "#fff6e0", 4)
            + shaded(star_path(89, 40, 13), "#e2574a", 2) + "</g>"
            + shaded("M18,28 L90,28 L90,118 L18,118 Z", "url(#c0)", 6)
            + '<path d="M18,28 L26,20 L34,28 L42,20 L50,28 L58,20 L66,28 L74,20 L82,28 L90,20 L90,28 Z" fill="url(#c1)" stroke="#1a1020" stroke-width="3" stroke-linejoin="round"/>'
            + '<circle cx="54" cy="72" r="20" fill="url(#c1)" stroke="#1a1020" stroke-width="4"/>'
            + shaded(star_path(54, 73, 13), "#e2574a", 2.5)
            + gleam("M26,40 L26,100", 4))


def pumpkin(rng, **_):
    body = shadow() + stroke2("M64,30 Q62,14 72,8", "#4a7a3a", 5)
    for x, w in ((40, 28), (88, 28), (64, 30)):
        body += shaded(f"M{x},30 Q{x + w},32 {x + w},74 Q{x + w},112 {x},114 Q{x - w},112 {x - w},74 Q{x - w},32 {x},30 Z", "url(#c0)", 5)
    body += '<path d="M42,64 L54,56 L54,70 Z M86,64 L74,56 L74,70 Z M40,86 L50,94 L58,86 L64,94 L70,86 L78,94 L88,86 Q64,108 40,86 Z" fill="#ffe870" stroke="#1a1020" stroke-width="3" stroke-linejoin="round"/>'
    return body


def fir(rng, **_):
    body = shadow() + shaded("M56,100 L72,100 L72,116 L56,116 Z", "#6a4a2a", 4)
    for y, w in ((100, 48), (74, 38), (50, 28)):
        body += shaded(f"M{64 - w},{y} L64,{y - 36} L{64 + w},{y} Z", "url(#c0)", 5)
    body += dots(rng, 6, (34, 36, 94, 96), 4, "#e2574a") + dots(rng, 4, (38, 40, 90, 92), 3.5, "#4aa0f0")
    return body + shaded(star_path(64, 18, 13), "url(#gold)", 3)


def deck_marker(rng, **_):
    return (shaded("M64,8 L116,64 L64,120 L12,64 Z", "url(#c0)", 7)
            + '<path d="M64,8 L64,120 M12,64 L116,64" stroke="#1a1020" stroke-opacity="0.35" stroke-width="3"/>'
            + shaded("M64,34 L94,64 L64,94 L34,64 Z", "url(#c1)", 3)
            + '<path d="M40,46 L58,26" stroke="#ffffff" stroke-width="6" stroke-linecap="round" stroke-opacity="0.85"/>')


def envelope(rng, mark="", **_):
    return (shadow() + shaded("M10,32 L118,32 L118,108 L10,108 Z", "url(#c0)", 6)
            + '<path d="M10,108 L52,70 M118,108 L76,70" fill="none" stroke="#1a1020" stroke-opacity="0.4" stroke-width="3"/>'
            + shaded("M10,32 L64,78 L118,32 Z", "url(#c0)", 4) + mark)


def scroll_letter(rng, **_):
    return (shadow() + shaded("M26,24 L102,24 L102,104 L26,104 Z", "url(#c0)", 5)
            + shaded("M18,16 Q18,8 26,8 L106,8 Q114,8 114,16 Q114,26 106,26 L26,26 Q18,26 18,16 Z", "url(#c1)", 4)
            + shaded("M14,104 Q14,96 22,96 L102,96 Q110,96 110,104 Q110,114 102,114 L22,114 Q14,114 14,104 Z", "url(#c1)", 4)
            + '<path d="M38,42 L90,42 M38,56 L90,56 M38,70 L78,70" stroke="#1a1020" stroke-opacity="0.45" stroke-width="4" stroke-linecap="round"/>'
            + shaded("M84,70 A12,12 0 1 1 83.9,70 Z", "#e2574a", 3))


def big_star(rng, **_):
    return shadow() + shaded(star_path(64, 66, 54, 0.46), "url(#c0)", 6) + gleam("M44,50 L56,34", 5)


def dot(rng, **_):
    return shaded("M64,16 A48,48 0 1 1 63.9,16 Z", "url(#c0)", 6) + '<circle cx="48" cy="46" r="12" fill="#ffffff" fill-opacity="0.8"/>'


def thread(rng, **_):
    return (shadow() + '<g transform="rotate(-8 50 50)">' + shaded("M14,24 L82,24 L82,70 L14,70 Z", "#d8c8a8", 5)
            + shaded("M14,24 L48,50 L82,24 Z", "#d8c8a8", 3) + "</g>"
            + shaded("M40,50 L114,50 L114,104 L40,104 Z", "url(#c0)", 6)
            + shaded("M40,50 L77,80 L114,50 Z", "url(#c0)", 4)
            + shaded("M100,86 A10,10 0 1 1 99.9,86 Z", "url(#c1)", 3))


# The bank's lots of bottles, one picture for each size: a flask, a crate of them, a cellar's rack.

def small_bottle(x, y, k=1.0):
    """One green bottle standing with its foot at (x, y), `k` its size."""
    w, h, n = 11 * k, 30 * k, 5 * k
    d = (f"M{x - w},{y} L{x - w},{y - h * 0.55} Q{x - w},{y - h * 0.75} {x - n},{y - h * 0.8} "
         f"L{x - n},{y - h} L{x + n},{y - h} L{x + n},{y - h * 0.8} Q{x + w},{y - h * 0.75} {x + w},{y - h * 0.55} "
         f"L{x + w},{y} Z")
    cork = f"M{x - n - 1},{y - h - 6 * k} L{x + n + 1},{y - h - 6 * k} L{x + n + 1},{y - h} L{x - n - 1},{y - h} Z"
    return (shaded(cork, "#b07a45", 2.5) + shaded(d, "url(#c0)", 3.5)
            + f'<path d="M{x - w * 0.5},{y - h * 0.15} L{x - w * 0.5},{y - h * 0.5}" stroke="#ffffff" stroke-opacity="0.7" stroke-width="{2.5 * k:.1f}" stroke-linecap="round"/>')


def bottle_crate(rng, **_):
    """A wooden crate, its front planked, with five bottles standing in it."""
    bottles = "".join(small_bottle(x, 66, 1.15) for x in (30, 47, 64, 81, 98))
    front = shaded("M14,60 L114,60 L110,114 L18,114 Z", "url(#c1)", 5)
    planks = '<path d="M16,78 L112,78 M17,96 L111,96" stroke="#1a1020" stroke-opacity="0.45" stroke-width="3"/>'
    nails = dots(rng, 4, (22, 64, 106, 110), 2, "#3a2a1a", False)
    return shadow() + bottles + front + planks + nails


def bottle_cellar(rng, **_):
    """A cellar's arched rack of stone, its three shelves full of bottles."""
    arch = shaded("M10,116 L10,48 Q10,8 64,8 Q118,8 118,48 L118,116 Z", "url(#c1)", 5)
    inside = '<path d="M20,112 L20,50 Q20,18 64,18 Q108,18 108,50 L108,112 Z" fill="#2a1e24"/>'
    shelves = ""
    for y, xs in ((52, (46, 64, 82)), (80, (32, 48, 64, 80, 96)), (108, (32, 48, 64, 80, 96))):
        shelves += "".join(small_bottle(x, y, 0.78) for x in xs)
        shelves += f'<path d="M20,{y} L108,{y}" stroke="#7a5a3a" stroke-width="4"/>'
    stones = dots(rng, 6, (12, 20, 116, 112), 2.5, "#8a8090", False)
    return shadow() + arch + inside + shelves + stones


def doom_sword(rng, **_):
    """A great black sword laid corner to corner across the picture, its broad blade cracked with red
    fire, its guard of horned iron and its pommel a red stone, embers rising round it."""
    blade = "M51,50 L77,50 L75,114 L64,138 L53,114 Z"
    edge = '<path d="M64,54 L64,130" fill="none" stroke="#0e0a14" stroke-opacity="0.55" stroke-width="2.5"/>'
    cracks = ('<path d="M58,58 L66,70 L59,82 L69,96 L61,108 L66,120" fill="none" stroke="#ff4a3a" stroke-width="3.5" '
              'stroke-linejoin="round" stroke-linecap="round"/>'
              '<path d="M66,70 L72,76 M59,82 L55,88 M69,96 L73,102" fill="none" stroke="#ff8a3a" stroke-width="2" '
              'stroke-linecap="round"/>')
    guard = shaded("M24,26 Q30,44 50,40 L78,40 Q98,44 104,26 Q106,52 82,54 L46,54 Q22,52 24,26 Z", "url(#c1)", 4.5)
    studs = '<circle cx="52" cy="47" r="2.6" fill="#e2574a"/><circle cx="76" cy="47" r="2.6" fill="#e2574a"/>'
    grip = shaded("M58,10 L70,10 L70,40 L58,40 Z", "#3a2430", 4)
    wraps = '<path d="M58,18 L70,22 M58,26 L70,30 M58,34 L70,38" stroke="#1a1020" stroke-width="2.5"/>'
    pommel = shaded("M64,-8 L74,3 L64,14 L54,3 Z", "#e2574a", 3.5)
    sword = (shaded(blade, "url(#c0)", 5) + edge + cracks + gleam("M57,58 L57,110", 3.5) + guard + studs
             + grip + wraps + pommel + gleam("M61,-1 L64,-4", 2.5))
    embers = dots(rng, 7, (18, 24, 110, 108), 2.4, "#ff8a3a", False)
    return shadow() + embers + f'<g transform="rotate(45 64 64)">{sword}</g>'


HEART_MARK = shaded(heart_path(64, 84, 0.42), "#e2405a", 3)
SENT_MARK = (shaded("M78,88 L102,88 L102,76 L122,98 L102,120 L102,108 L78,108 Z", "#6ad05a", 3))
TRACK_MARK = ""

# (file, what it shows, part, colours, options, glow)
MARKS = {
    "UI_MobIcon": ("ui/marks/monster", "A monster: a green horned goblin's face with its tusks", monster_face, [("#9ae06a", "#3a7a2a")], {}, None),
    "mail_icon_daily_boss": ("ui/mail/daily_boss", "The daily boss: a red ogre's mask, horned and grinning", partial(monster_face, horns="#2a2030", tusks=False), [("#ff6a5a", "#a81a1a")], {}, "#ff8a3a"),
    "mail_icon_royal_hunt": ("ui/mail/royal_hunt", "The royal hunt: a hunting bow with an arrow nocked", bow, [("#d8a060", "#6a3a1a")], {}, None),
    "UI_demon_horn": ("ui/marks/demon_horn", "A demon's horn: a ridged red-black horn with a violet flame at its tip", demon_horn, [("#c83a3a", "#2a0a14")], {}, "#b06af0"),
    "UI_dead_clan_reward": ("ui/marks/tombstone", "A fallen clan's reward: a grey tombstone in the grass", tombstone, [("#c8c4d0", "#6a6474")], {}, None),
    "UI_Hero_Recycling": ("ui/marks/recycle", "Recycling a hero: three green arrows circling a sword", recycle, [("#9ae87a", "#2a8a2a")], {}, None),
    "bank_bottles_flask": ("ui/bank/bottles_flask", "A flask of bottles: one round green flask with its cork", flask, [("#b8f08a", "#3a9a3a")], {}, None),
    "bank_bottles_crate": ("ui/bank/bottles_crate", "A crate of bottles: five green bottles standing in a wooden crate", bottle_crate, [("#b8f08a", "#3a9a3a"), ("#d8a060", "#7a4a22")], {}, None),
    "bank_bottles_cellar": ("ui/bank/bottles_cellar", "A cellar of bottles: an arched stone rack with three shelves full of green bottles", bottle_cellar, [("#b8f08a", "#3a9a3a"), ("#a8a0b0", "#4a4454")], {}, "#9ae06a"),
    "bank_sword_of_doom": ("ui/bank/sword_of_doom", "The Sword of Doom: a great black sword cracked with red, its guard of horned iron", doom_sword, [("#6a6478", "#1a1424"), ("#8a8498", "#2a2434")], {}, "#ff5a3a"),
    "offer_midwinter_chest": ("ui/offers/midwinter_chest", "The Midwinter Chest: a red wooden chest in gold bands, snow and icicles on its lid", chest, [("#e2574a", "#7a1a1a"), ("#ffe9a0", "#b07a25")], {"dressing": "frost"}, "#8ad0ff"),
    "offers_btn": ("ui/offers/offers", "The offers: a red shopping bag with a gold star on it", shopping_bag, [("#ff6a6a", "#a81a2a"), ("#ffe9a0", "#b07a25")], {}, None),
    "currency_pack": ("ui/currency/pack", "A pack of hero cards: a sealed blue pack stamped with a star, a card peeking out", card_pack, [("#6aa0f0", "#1a3a98"), ("#ffe9a0", "#b07a25")], {}, None),
    "currency_rating_halloween": ("ui/currency/pumpkin", "The harvest rating: a grinning pumpkin", pumpkin, [("#ffa040", "#c04a10")], {}, "#ff9a3a"),
    "currency_rating_ny": ("ui/currency/fir", "The new year's rating: a fir tree hung with baubles and a star", fir, [("#6ad05a", "#1a5a2a")], {}, None),
    "deck_point": ("ui/marks/deck_point", "A point on the siege deck: a blue diamond", deck_marker, [("#8ad0ff", "#1a5ab0"), ("#d8f4ff", "#6ac0f0")], {}, None),
    "deck_point_marked": ("ui/marks/deck_point_marked", "A marked point on the siege deck: an orange diamond", deck_marker, [("#ffc870", "#d0681a"), ("#fff2c0", "#ffb040")], {}, "#ffb040"),
    "mail_tab_game": ("ui/mail/tab_game", "The game's letters: a scroll sealed in red", scroll_letter, [("#f4e8c8", "#d8c090"), ("#b07a45", "#5a3a1a")], {}, None),
    "mail_tab_private": ("ui/mail/tab_private", "Private letters: an envelope closed with a heart", partial(envelope, mark=HEART_MARK), [("#fff6e8", "#d8c8b0")], {}, None),
    "mail_tab_sent": ("ui/mail/tab_sent", "Sent letters: an envelope with a green arrow going out", partial(envelope, mark=SENT_MARK), [("#e8f0ff", "#a8b8d8")], {}, None),
    "mail_favourite": ("ui/mail/favourite", "A favourite letter: a gold star", big_star, [("#ffe870", "#e0a020")], {}, None),
    "mail_unread_mark": ("ui/mail/unread", "An unread letter: a glossy blue dot", dot, [("#8ad0ff", "#1a5ab0")], {}, None),
    "mail_thread": ("ui/mail/thread", "A thread of letters: two letters, one over the other", thread, [("#fff6e8", "#d8c8b0"), ("#4aa0f0", "#1a4a98")], {}, None),
}
for _name, (_file, _comment, _part, _colours, _options, _glow) in OFFERS.items():
    MARKS[_name] = (f"ui/offers/{_file}", _comment, _part, _colours, _options, _glow)

# A white disc that a round picture is cut out by.
MASK_ROUND = '''<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
  <!-- The round mask: a white disc; written by tools/art/item_icons.py. -->
  <circle cx="48" cy="48" r="48" fill="#ffffff"/>
</svg>
'''

# Sprites that show a picture drawn already, where they are the same thing: the name, the picture.
SHOWN_AS = {
    "UI_BossIcon": "ui/quests/boss", "UI_TimerIcon": "ui/marks/time", "Error": "ui/marks/unknown",
    "Icon_boss_siege": "ui/bonus_marks/siege_castle", "Icon_clickdamage_pvp": "ui/marks/attack",
    "offers_ticket": "ui/loot/offer_ticket", "mission_mine": "ui/loot/mine_pick", "quest_hero": "heroes/hero_1",
    "opened_pack": "ui/marks/reward", "mail_loot_mark": "ui/marks/reward", "lantern": "ui/avatars/lantern",
    "skull": "ui/avatars/skull", "set_zombies": "ui/bonus_marks/bonus_undead", "void_shards": "ui/loot/void_shards",
    "mail_delete": "ui/marks/delete", "mail_icon_defeat": "ui/marks/defeat", "mail_icon_victory": "ui/labyrinth/trophy",
    "mail_icon_labyrinth": "ui/labyrinth/labyrinth", "mail_icon_clan_info": "ui/marks/horn",
    "mail_icon_tracked": "ui/marks/watch", "mail_icon_unknown": "ui/clan_marks/chat_letter",
    "mail_icon_artifact": "ui/hud/artifacts", "mail_icon_chess": "ui/hud/match", "mail_icon_clan_cave": "ui/castles/clan_mine",
    "mail_icon_trade": "ui/artifacts/hagglers_scale",
    "currency_heart": "ui/loot/hearts", "currency_horseshoe": "ui/loot/mine_pick", "currency_soul_inactive": "ui/loot/dormant_souls",
    "currency_horn": "ui/loot/big_horn", "currency_horn_small": "ui/loot/small_horn", "currency_star_elixir": "ui/loot/star_elixir",
    "currency_valor_elixir": "ui/loot/valor_elixir", "currency_siege_gun": "ui/bonus_marks/bb_cannon",
    "currency_tomato": "ui/loot/tomatoes", "currency_ads": "ui/loot/advertisement",
    "currency_bottle_landscape": "ui/marks/potion", "loot_10_landscape": "ui/marks/potion", "loot_0_landscape": "ui/currency/coin",
    "loot_56_landscape": "ui/loot/big_horn",
    "UI_hero03": "heroes/hero_3", "UI_hero04": "heroes/hero_4", "UI_hero20": "heroes/hero_20", "UI_hero25": "heroes/hero_25",
    "UI_hero_king": "heroes/hero_36", "UI_hero81": "heroes/hero_7", "UI_hero05_damned": "heroes/hero_33",
    "UI_hero_space_01_marine": "heroes/hero_9", "UI_hero_event_hero_03": "heroes/hero_12",
}


# The fine grade of a material: the rough grade's picture in a warm golden light, three glints of
# four points sparkling on it, so that the two grades of one material are told apart at a glance.
FINE_GLOW = "#ffe9a0"
FINE_GLINTS = ((24, 28, 15), (104, 22, 11), (106, 86, 9))


def fine_grade(body):
    glints = "".join(shaded(star_path(x, y, r, inner=0.28, points=4), "#fff8d8", 2) for x, y, r in FINE_GLINTS)
    return body + glints


def pictures():
    """Every picture this script writes: its name, its path under the art and its text."""
    for name, (file, comment, part, colours, options, glow) in MATERIALS.items():
        rng = random.Random(name)
        yield name, f"ui/materials/{file}", svg(comment, part(rng, **options), colours, glow)
        if name.startswith("loot_mat_") and not name.startswith("loot_mat_rand_"):
            rng = random.Random(name)
            yield (f"{name}_fine", f"ui/materials/{file}_fine",
                   svg(f"{comment}, of the fine grade: golden light and glints on it",
                       fine_grade(part(rng, **options)), colours, FINE_GLOW))
    for name, (file, comment, part, colours, options, glow) in BOOSTERS.items():
        rng = random.Random(name)
        yield name, f"ui/boosters/{file}", svg(comment, part(rng, **options), colours, glow)
    for name, (file, comment, part, colours) in RECIPES.items():
        rng = random.Random(name)
        yield name, f"ui/recipes/{file}", svg(comment, part(rng), colours)
    for name, (file, comment, dressing, colours, glow) in CHESTS.items():
        yield name, f"ui/chests/{file}", svg(comment, chest(random.Random(name), dressing), colours, glow)
    for day, (colours, glow) in GIFTS.items():
        what = "a golden gift crowned with a great red gem" if day == 7 else f"a wrapped gift with {day} gold pip{'s' if day > 1 else ''} on its tag"
        yield (f"daily_{day}", f"ui/daily/day_{day}",
               svg(f"The {DAYS[day]} day's gift: {what}", gift(random.Random(f"daily_{day}"), day), colours, glow))
    for name, (file, comment, glow, picture) in TITLES.items():
        yield name, f"ui/titles/{file}", svg(comment, medallion(glow) + picture, TITLE_COLOURS.get(name, []), glow)
    for name, (file, comment, part, colours, options, glow) in ARTIFACTS.items():
        yield name, f"ui/artifacts/{file}", svg(comment, part(random.Random(name), **options), colours, glow)
    for name, (file, comment, part, colours, options, glow) in LOOT.items():
        yield name, f"ui/loot/{file}", svg(comment, part(random.Random(name), **options), colours, glow)
    for name, (file, comment, part, colours, options, glow) in MARKS.items():
        yield name, file, svg(comment, part(random.Random(name), **options), colours, glow)
    yield "mask_round", "ui/masks/round", MASK_ROUND


def shown_by(name):
    """The path of the picture a sprite shows, where it shows another sprite's picture."""
    return RECIPES_OF_BOOSTERS[name]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else ROOT
    for _, path, text in pictures():
        write(os.path.join(out, path + ".svg"), text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
