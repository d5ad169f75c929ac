#!/usr/bin/env python3
"""Writes the world map's blocks, its fog and the joins between its blocks as SVG, and the pictures of a
cave's entrance and exit. A block's ground is painted in soft patches of its land's light and dark with
fine marks over them and the land's own things beside the road (pines and toadstools, gravestones and
bones, lava pools and glowing cracks, snowy pines and ice, kelp and sunken stones). The fog is soft
painted banks of haze with billows of cloud drifting on them, no outlines, each drawn again one tile
away on every side, so that tiles side by side and above each other meet without a seam; the fog's
edge and the castle's ground at the map's head draw the tile's own rows where they meet it, so that
the fog goes on across those joins too; the join drawn at the foot of a block is
the ground of the block below it fading upward, so that two lands (or two blocks of one land) pass into
each other instead of meeting in a straight line. The patches, marks, things and banks come from a
fixed seed, so every run writes the same files. Run it again after changing the numbers below."""

import math
import os
import random
import re
import sys

from art_files import write

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art", "ui", "world_map")
INK = "#1a1020"
WIDTH, HEIGHT = 640, 600   # a block of the map
# The wide screen draws a block about 2,000 of its units wide and its 600 high: there a block is drawn
# at that width, so that its pools and pines stand round rather than stretched three times across, with
# as many things again for the room and a broader road, which the wide screen draws at about two thirds
# of a pixel a unit.
WIDE_WIDTH = 2000
WIDE_ROAD = 1.45
CASTLE_HEIGHT = 960        # the castle's strip over the top block, on the map's scale (its view's castleHeight)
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


def grey(colour):
    """A colour as the map's desaturating tint draws it: its luma, in each channel."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    v = round(0.299 * r + 0.587 * g + 0.114 * b)
    return f"#{v:02x}{v:02x}{v:02x}"


# The fog's colours: the soft banks of haze and the billows of cloud drifting on them, lit from above.
HAZE_LIGHT, HAZE_MID, HAZE_DIM = "#b8aed0", "#8a80a8", "#6a6088"
BILLOW_TOP, BILLOW_MID, BILLOW_FOOT = "#e2daf0", "#a298c0", "#4e4670"


def fog_defs(greyed=False):
    """The fog's gradients and softening, in colour or (with `greyed`) as grey as the map's tint draws
    them, under ids of their own so that both can stand in one picture."""
    c, k = (grey, "Grey") if greyed else ((lambda colour: colour), "")
    return f'''<radialGradient id="bankLight{k}" cx="0.5" cy="0.45" r="0.5"><stop offset="0" stop-color="{c(HAZE_LIGHT)}" stop-opacity="0.75"/><stop offset="0.55" stop-color="{c(HAZE_MID)}" stop-opacity="0.4"/><stop offset="1" stop-color="{c(HAZE_MID)}" stop-opacity="0"/></radialGradient>
    <radialGradient id="bankDim{k}" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="{c(HAZE_DIM)}" stop-opacity="0.7"/><stop offset="1" stop-color="{c(HAZE_DIM)}" stop-opacity="0"/></radialGradient>
    <linearGradient id="billow{k}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{c(BILLOW_TOP)}" stop-opacity="0.95"/><stop offset="0.45" stop-color="{c(BILLOW_MID)}" stop-opacity="0.85"/><stop offset="1" stop-color="{c(BILLOW_FOOT)}" stop-opacity="0"/></linearGradient>
    <filter id="soft{k}" x="-10%" y="-30%" width="120%" height="160%"><feGaussianBlur stdDeviation="3.5"/></filter>'''


FOG_DEFS = fog_defs()


def billows(rng, count):
    """Cloud banks on the fog: each a row of round tops over a flat foot that thins into the fog, spread
    evenly down the tile at places of their own across it."""
    out = []
    for i in range(count):
        x, y = rng.random() * WIDTH, (i + rng.random()) * HEIGHT / count
        width = 130 + rng.random() * 150
        left, tops = -width / 2, []
        while left < width / 2 - 20:
            chord = min(24 + rng.random() * 46, width / 2 - left)
            tops.append((left, chord, chord * (0.55 + rng.random() * 0.35)))
            left += chord
        foot = 26 + rng.random() * 18
        path = f"M{-width / 2:.1f},{foot:.1f} L{-width / 2:.1f},0"
        for start, chord, rise in tops:
            path += f" Q{start:.1f},{-rise:.1f} {start + chord / 2:.1f},{-rise:.1f} Q{start + chord:.1f},{-rise:.1f} {start + chord:.1f},0"
        path += f" L{left:.1f},{foot:.1f} Z"
        reach = max(rise for _, _, rise in tops)
        out.append((x, y, width / 2, reach, foot, path))
    return out


def draw_billow(billow, k):
    x, y, half, reach, foot, path = billow
    parts = []
    for dx in (-WIDTH, 0, WIDTH):
        for dy in (-HEIGHT, 0, HEIGHT):
            cx, cy = x + dx, y + dy
            if cx + half + 12 < 0 or cx - half - 12 > WIDTH or cy + foot + 12 < 0 or cy - reach - 12 > HEIGHT:
                continue
            parts.append(f'<path transform="translate({cx:.1f},{cy:.1f})" d="{path}" fill="url(#billow{k})" filter="url(#soft{k})"/>')
    return "".join(parts)


def fog_body(greyed=False):
    """The fog's tile as drawn: its colour, soft banks of haze and billows of cloud on them, each with its
    copies a tile away on every side, so that whatever picture carries the fog on draws the very banks
    and billows the tile has at that edge. With `greyed`, in the grey of the map's tint."""
    k = "Grey" if greyed else ""
    rng = random.Random(SEED)
    haze = "".join(draw(b, True) for b in banks(rng, 26, (0, HEIGHT), (90, 190)))
    if greyed:
        haze = haze.replace("url(#bankLight)", "url(#bankLightGrey)").replace("url(#bankDim)", "url(#bankDimGrey)")
    clouds = "".join(draw_billow(b, k) for b in billows(random.Random(SEED + 7), 11))
    return f'<rect width="{WIDTH}" height="{HEIGHT}" fill="{grey(FOG) if greyed else FOG}"/>{haze}{clouds}'


def clouds_tile():
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">
  <!-- The fog over the road not reached yet: soft banks of mist that join their copies on every side; written by tools/art/map_grounds.py. -->
  <defs>
    {FOG_DEFS}
  </defs>
  {fog_body()}
</svg>
'''


def clouds_edge():
    # The edge begins as the tile above it ends: the tile's own banks (the tile goes on at its top where it
    # ends at its foot), thinning toward the road, with loose wisps of its own drifting lower, each whole
    # within the edge so that none is cut by the edge's top.
    rng = random.Random(SEED + 1)
    wisps = "".join(draw(b, False) for b in banks(rng, 10, (110, 170), (50, 90)) if b[1] - b[3] > 60)
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="260" viewBox="0 0 {WIDTH} 260">
  <!-- The edge of the fog: the fog of the tile above carried on and thinning toward the road below, loose wisps drifting lower; written by tools/art/map_grounds.py. -->
  <defs>
    {FOG_DEFS}
    <linearGradient id="thin" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff"/><stop offset="0.3" stop-color="#fff"/><stop offset="0.85" stop-color="#fff" stop-opacity="0"/></linearGradient>
    <mask id="thinning"><rect width="{WIDTH}" height="260" fill="url(#thin)"/></mask>
    <linearGradient id="wispFade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff" stop-opacity="0.8"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>
    <mask id="wispThinning"><rect width="{WIDTH}" height="260" fill="url(#wispFade)"/></mask>
  </defs>
  <g mask="url(#thinning)">{fog_body()}</g>
  <g mask="url(#wispThinning)">{wisps}</g>
</svg>
'''


def road_drawn(shift=0, width=WIDTH, broad=1.0):
    """The road as every block draws it: its shadow, its edges, its bed and its dashes; moved up by
    `shift` for a picture that begins that far down the block, across a block `width` wide, `broad`
    times as broad as the tall block's."""
    def wide(n):
        return f"{n * broad:g}"
    paths = "\n  ".join(
        f'<path d="{road(width)}" fill="none" {stroke}/>' for stroke in (
            f'stroke="#000" stroke-opacity="0.3" stroke-width="{wide(60)}" stroke-linecap="round"',
            f'stroke="#4d3d26" stroke-width="{wide(46)}" stroke-linecap="round"',
            f'stroke="#8a7450" stroke-width="{wide(32)}" stroke-linecap="round"',
            f'stroke="#ffffff" stroke-opacity="0.18" stroke-width="{wide(4)}" stroke-dasharray="{wide(14)} {wide(18)}"'))
    return f'<g transform="translate(0,{-shift})">\n  {paths}\n  </g>' if shift else paths


def transition(land, width=WIDTH, broad=1.0):
    top, fleck = LANDS[land]
    rng = random.Random(SEED + len(land) + (0 if width == WIDTH else 500))
    blots = "".join(
        f'<ellipse cx="{rng.random() * width:.1f}" cy="{70 + rng.random() * 40:.1f}" rx="{30 + rng.random() * 50:.1f}" '
        f'ry="{6 + rng.random() * 8:.1f}" fill="{fleck}" opacity="0.35"/>' for _ in range(round(7 * width / WIDTH)))
    # The join carries the foot of the road too, drawn as the block below draws it and fading with the
    # ground, so that where a block turns grey (not reached yet) its road passes from colour into grey
    # instead of being cut in a straight line; where both blocks are alike, it is the road they share.
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="120" viewBox="0 0 {width} 120">
  <!-- The join at the foot of a block over the {land} land: its ground and the road on it fading upward into the block; written by tools/art/map_grounds.py. -->
  <defs>
    <linearGradient id="fade" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="#fff"/><stop offset="0.35" stop-color="#fff" stop-opacity="0.75"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>
    <mask id="clear"><rect width="{width}" height="120" fill="url(#fade)"/></mask>
  </defs>
  <g mask="url(#clear)">
    <rect width="{width}" height="120" fill="{top}"/>
    {blots}
  {road_drawn(HEIGHT - 120, width, broad)}
  </g>
</svg>
'''


def entrance(exit_, size=256):
    """A cave's mouth in a rock face: lit by two torches going in, daylight and steps coming out, drawn
    `size` pixels square."""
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
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 128 128">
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


# The road through every block: it leaves at the top where the next block's road comes in at the bottom.
ROAD = "M192,600 C192,576.0 192,576.0 192,552 C192,516.0 422,516.0 422,480 C422,414.0 461,414.0 461,348 C461,300.0 230,300.0 230,252 C230,174.0 192,174.0 192,96 C192,48.0 192,48.0 192,0"

# Each land's ground: its middle colour (its edges are the land's top colour, so that its blocks join),
# the light and dark of the patches that paint it, and the fine marks over them.
GROUNDS = {
    "moss": ("#12261f", "#3a6a48", "#0a1a14", "#5a9a5a"),
    "crypt": ("#1a1326", "#4a3a5a", "#0e0a16", "#8a7a9a"),
    "forge": ("#22100c", "#6a2a14", "#120806", "#ff8a3a"),
    "frost": ("#111d2e", "#5a7aa0", "#0a1220", "#d8ecff"),
    "temple": ("#0a2224", "#1d5a5a", "#041416", "#7ad8c8"),
}


def road(width=WIDTH):
    """The road across a block `width` wide: the tall block's road drawn across, through the same share
    of the width, where the markers stand."""
    return re.sub(r"-?\d+(?:\.\d+)?,-?\d+(?:\.\d+)?",
                  lambda m: f"{float(m.group(0).split(',')[0]) * width / WIDTH:g},{m.group(0).split(',')[1]}", ROAD) \
        if width != WIDTH else ROAD


def road_points(width=WIDTH):
    """Points along the road, to keep what stands on the ground off it."""
    numbers = [float(n) for n in re.findall(r"-?\d+(?:\.\d+)?", road(width))]
    start, rest = (numbers[0], numbers[1]), numbers[2:]
    points, at = [], start
    for i in range(0, len(rest), 6):
        c1, c2, end = rest[i:i + 2], rest[i + 2:i + 4], rest[i + 4:i + 6]
        for k in range(12):
            t = k / 12
            points.append(tuple((1 - t) ** 3 * a + 3 * (1 - t) ** 2 * t * b + 3 * (1 - t) * t * t * c + t ** 3 * e
                                for a, b, c, e in zip(at, c1, c2, end)))
        at = end
    points.append(at)
    return points


def off_road(x, y, margin, road):
    return all((x - px) ** 2 + (y - py) ** 2 > margin * margin for px, py in road)


def wrapped(y, reach, draw):
    """Draws a thing again one block up or down when it crosses an edge, so blocks of one land join."""
    return "".join(draw(y + dy) for dy in (-HEIGHT, 0, HEIGHT) if -reach < y + dy < HEIGHT + reach)


def pine(x, y, k, fill, snow=None):
    cap = (f'<path d="M0,-62 L8,-46 L-8,-46 Z" fill="{snow}"/>' if snow else "")
    return (f'<g transform="translate({x:.0f},{y:.0f}) scale({k:.2f})"><ellipse cx="0" cy="14" rx="20" ry="6" fill="#000" opacity="0.3"/>'
            f'<rect x="-4" y="-6" width="8" height="22" fill="#2a1a10"/>'
            f'<path d="M0,-46 L24,-4 L-24,-4 Z" fill="{fill}" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M0,-62 L18,-28 L-18,-28 Z" fill="{fill}" stroke="{INK}" stroke-width="3"/>{cap}</g>')


def lava_pool(x, y, k):
    """A pool of lava of its own shape and size: an uneven rim of cooled crust about the molten lava, its
    bright heart off its middle, a crust floe or two drifting on it and now and then a bubble, drawn from
    the pool's own place, so that no two pools are one drawing and the land's seed is drawn as before."""
    own = random.Random(int(x) * 7919 + int(y))
    across = own.uniform(16, 36)
    deep = across * own.uniform(0.34, 0.5)
    points = []
    count = own.randint(8, 11)
    for i in range(count):
        a = 2 * math.pi * i / count
        r = own.uniform(0.78, 1.12)
        points.append((math.cos(a) * across * r, math.sin(a) * deep * r))

    def outline(scale):
        p = [(px * scale, py * scale) for px, py in points]
        d = f"M{(p[0][0] + p[-1][0]) / 2:.1f},{(p[0][1] + p[-1][1]) / 2:.1f}"
        for i, (px, py) in enumerate(p):
            nx, ny = p[(i + 1) % len(p)]
            d += f" Q{px:.1f},{py:.1f} {(px + nx) / 2:.1f},{(py + ny) / 2:.1f}"
        return d + " Z"

    hx, hy = own.uniform(-0.3, 0.3) * across, own.uniform(-0.2, 0.2) * deep
    out = (f'<g transform="translate({x:.0f},{y:.0f}) scale({k:.2f})">'
           f'<ellipse rx="{across * 1.35:.1f}" ry="{deep * 1.5:.1f}" fill="#ff6a2a" opacity="0.3"/>'
           f'<path d="{outline(1.12)}" fill="#3a2a2e" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
           f'<path d="{outline(0.9)}" fill="#f08a2a"/>'
           f'<ellipse cx="{hx:.1f}" cy="{hy:.1f}" rx="{across * own.uniform(0.3, 0.45):.1f}" ry="{deep * own.uniform(0.3, 0.45):.1f}" fill="#ffd070"/>')
    for _ in range(own.randint(0, 2)):
        fx, fy = own.uniform(-0.55, 0.55) * across, own.uniform(-0.4, 0.4) * deep
        out += (f'<path d="M{fx - 5:.1f},{fy:.1f} L{fx - 1:.1f},{fy - 3:.1f} L{fx + 5:.1f},{fy - 1:.1f} L{fx + 2:.1f},{fy + 3:.1f} Z" '
                f'fill="#5a3a30" stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"/>')
    if own.random() < 0.5:
        bx, by = own.uniform(-0.4, 0.4) * across, own.uniform(-0.3, 0.3) * deep
        out += f'<circle cx="{bx:.1f}" cy="{by:.1f}" r="{own.uniform(1.8, 3.2):.1f}" fill="none" stroke="#fff0b0" stroke-width="1.5"/>'
    return out + "</g>"


def feature(land, rng, x, y, k):
    if land == "moss":
        if rng.random() < 0.7:
            return pine(x, y, k, rng.choice(("#3f7a5c", "#356a50", "#4a8a62")))
        return (f'<g transform="translate({x:.0f},{y:.0f}) scale({k:.2f})"><rect x="-3" y="-4" width="6" height="12" fill="#efe4c8" stroke="{INK}" stroke-width="2"/>'
                f'<path d="M-14,-2 Q0,-22 14,-2 Z" fill="#d04a3a" stroke="{INK}" stroke-width="2.5"/><circle cx="-4" cy="-8" r="2.4" fill="#fff"/><circle cx="5" cy="-6" r="2" fill="#fff"/></g>')
    if land == "crypt":
        if rng.random() < 0.65:
            return (f'<g transform="translate({x:.0f},{y:.0f}) scale({k:.2f}) rotate({rng.uniform(-8, 8):.0f})"><ellipse cx="0" cy="11" rx="20" ry="5" fill="#000" opacity="0.3"/>'
                    f'<path d="M-14,10 L-14,-16 Q0,-32 14,-16 L14,10 Z" fill="#5a5068" stroke="{INK}" stroke-width="3"/>'
                    f'<path d="M0,-12 L0,4 M-6,-6 L6,-6" stroke="#2a2236" stroke-width="3"/></g>')
        return (f'<g transform="translate({x:.0f},{y:.0f}) scale({k:.2f}) rotate({rng.uniform(0, 180):.0f})">'
                f'<path d="M-14,0 L14,0" stroke="{INK}" stroke-width="8" stroke-linecap="round"/><path d="M-14,0 L14,0" stroke="#d8ccb8" stroke-width="4" stroke-linecap="round"/></g>')
    if land == "forge":
        # Pools of lava and glowing cracks among basalt boulders and spires of obsidian, so that the land
        # is not one pool drawn over and over.
        pick = rng.random()
        if pick < 0.22:
            lean = rng.uniform(-10, 10)
            return (f'<g transform="translate({x:.0f},{y:.0f}) scale({k:.2f})"><ellipse cx="0" cy="6" rx="30" ry="8" fill="#000" opacity="0.35"/>'
                    f'<path d="M-26,6 L-20,-14 L-6,-26 L10,-22 L24,-8 L28,6 Z" fill="#3a2a2e" stroke="{INK}" stroke-width="3" stroke-linejoin="round" transform="rotate({lean:.0f})"/>'
                    f'<path d="M-18,-12 L-6,-22 L8,-19" fill="none" stroke="#6a5058" stroke-width="3" stroke-linecap="round" transform="rotate({lean:.0f})"/>'
                    f'<path d="M-22,5 L26,5" stroke="#ff7a2a" stroke-width="3" stroke-linecap="round" opacity="0.8"/></g>')
        if pick < 0.36:
            return (f'<g transform="translate({x:.0f},{y:.0f}) scale({k:.2f})"><ellipse cx="0" cy="4" rx="22" ry="6" fill="#000" opacity="0.35"/>'
                    f'<path d="M-14,4 L-8,-30 L-2,4 Z M-4,4 L4,-46 L12,4 Z M8,4 L14,-22 L20,4 Z" fill="#2a1f36" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
                    f'<path d="M4,-40 L6,-10 M-8,-24 L-6,-6" stroke="#8a6ab0" stroke-width="2" stroke-linecap="round"/></g>')
        if pick < 0.6:
            return lava_pool(x, y, k)
        crack = " ".join(f"{i * 12 - 30},{rng.uniform(-6, 6):.0f}" for i in range(6))
        return (f'<g transform="translate({x:.0f},{y:.0f}) scale({k:.2f}) rotate({rng.uniform(-30, 30):.0f})">'
                f'<polyline points="{crack}" fill="none" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
                f'<polyline points="{crack}" fill="none" stroke="#ff9a3a" stroke-width="3" stroke-linejoin="round"/></g>')
    if land == "frost":
        if rng.random() < 0.5:
            return pine(x, y, k, "#2f5a78", "#e8f6ff")
        return (f'<g transform="translate({x:.0f},{y:.0f}) scale({k:.2f})"><ellipse cx="0" cy="2" rx="20" ry="6" fill="#000" opacity="0.25"/>'
                f'<path d="M0,-40 L12,0 L-12,0 Z M-16,0 L-8,-22 L0,0 Z" fill="#bfe2ff" stroke="{INK}" stroke-width="3"/>'
                f'<path d="M0,-34 L4,-8" stroke="#fff" stroke-width="2"/></g>')
    if rng.random() < 0.6:
        return (f'<g transform="translate({x:.0f},{y:.0f}) scale({k:.2f})"><path d="M0,10 Q-12,-10 0,-30 Q12,-50 0,-66" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
                f'<path d="M0,10 Q-12,-10 0,-30 Q12,-50 0,-66" fill="none" stroke="#3fa3a0" stroke-width="6" stroke-linecap="round"/><circle cx="10" cy="-40" r="4" fill="#bdf" opacity="0.6"/></g>')
    return (f'<g transform="translate({x:.0f},{y:.0f}) scale({k:.2f})"><ellipse cx="0" cy="10" rx="22" ry="6" fill="#000" opacity="0.3"/>'
            f'<path d="M-12,10 L-12,-24 L12,-24 L12,10 Z" fill="#4a8a88" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M-16,-24 L16,-24 L16,-30 L-16,-30 Z" fill="#5aa09a" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M-4,-20 L-4,6 M4,-20 L4,6" stroke="#2f6664" stroke-width="2"/></g>')


def block(land, width=WIDTH, broad=1.0):
    """A block of the road through a land, `width` wide: its ground painted in soft patches of light and
    dark with fine marks over them, things of the land beside the road, and the road itself, `broad`
    times as broad as the tall block's."""
    top = LANDS[land][0]
    middle, light, dark, mark = GROUNDS[land]
    across = width / WIDTH
    rng = random.Random(SEED + 100 + sorted(LANDS).index(land) + (0 if width == WIDTH else 700))
    way = road_points(width)
    patches = []
    count = round(46 * across)
    for i in range(count):
        x, y = rng.random() * width, (i + rng.random()) * HEIGHT / count
        rx = 40 + rng.random() * 90
        ry = rx * (0.35 + rng.random() * 0.3)
        shade = "url(#light)" if rng.random() < 0.5 else "url(#dark)"
        patches.append(wrapped(y, ry, lambda yy, x=x, rx=rx, ry=ry, shade=shade:
                               f'<ellipse cx="{x:.0f}" cy="{yy:.0f}" rx="{rx:.0f}" ry="{ry:.0f}" fill="{shade}"/>'))
    marks = []
    for _ in range(round(90 * across)):
        x, y = rng.random() * width, rng.random() * HEIGHT
        length, angle = 5 + rng.random() * 9, rng.uniform(-1.2, 1.2) - (math.pi / 2 if land in ("moss", "temple") else 0)
        dx, dy = length * math.cos(angle), length * math.sin(angle)
        marks.append(wrapped(y, 16, lambda yy, x=x, dx=dx, dy=dy:
                             f'<path d="M{x:.0f},{yy:.0f} l{dx:.1f},{dy:.1f}" stroke="{mark}" stroke-opacity="0.35" stroke-width="2" stroke-linecap="round"/>'))
    things = []
    tries = 0
    while len(things) < round(16 * across) and tries < round(400 * across):
        tries += 1
        # Below the top edge by a pine's height, so that nothing is cut where the block above begins.
        x, y = 24 + rng.random() * (width - 48), 80 + rng.random() * (HEIGHT - 100)
        if off_road(x, y, 64 * broad, way):
            things.append((y, feature(land, rng, x, y, (0.7 + rng.random() * 0.5) * broad ** 0.5)))
    things.sort(key=lambda t: t[0])
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{HEIGHT}" viewBox="0 0 {width} {HEIGHT}">
  <!-- A block of the world map: five levels of the road through the {land} land. The ground is soft
       patches of light and dark and fine marks, each drawn again a block away where it crosses an edge,
       thinning out toward the top edge, where the join of the block above fades down into plain
       ground, and as light at both edges, so that blocks join without a seam; written by
       tools/art/map_grounds.py. -->
  <defs>
    <linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/><stop offset="0.5" stop-color="{middle}"/><stop offset="1" stop-color="{top}"/></linearGradient>
    <radialGradient id="light" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="{light}" stop-opacity="0.55"/><stop offset="1" stop-color="{light}" stop-opacity="0"/></radialGradient>
    <radialGradient id="dark" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="{dark}" stop-opacity="0.6"/><stop offset="1" stop-color="{dark}" stop-opacity="0"/></radialGradient>
    <linearGradient id="edgeFade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff" stop-opacity="0"/><stop offset="0.16" stop-color="#fff"/></linearGradient>
    <mask id="edge"><rect width="{width}" height="{HEIGHT}" fill="url(#edgeFade)"/></mask>
  </defs>
  <rect width="{width}" height="{HEIGHT}" fill="url(#g)"/>
  <g mask="url(#edge)">
    {"".join(patches)}
    {"".join(marks)}
  </g>
  {road_drawn(0, width, broad)}
  {"".join(thing for _, thing in things)}
</svg>
'''


def castle_ground():
    """The ground of the dark castle at the head of the map: a night sky with stars, far peaks, and the
    crag the castles stand on, rising to a knoll under the main castle, its foot sinking into the fog the
    road comes up from. The strip reaches down from under the title bar nearly to the castle's shortcuts,
    so that the castles stand on their crag rather than over a screen of fog. The castle's strip is
    `CASTLE_HEIGHT` tall on the map and a block `HEIGHT`, so the fog at the foot is the tile's own lower
    rows drawn at the strip's scale, and grey as the map tints the fog: the block under the strip goes on
    with the very banks that the strip's foot ends on."""
    rng = random.Random(SEED + 200)
    width, height = WIDTH, 790
    sky = 300   # the stars keep to the sky over the far peaks
    stars = "".join(f'<circle cx="{rng.random() * width:.0f}" cy="{rng.random() * sky:.0f}" r="{0.8 + rng.random() * 1.6:.1f}" '
                    f'fill="#f0e8ff" opacity="{0.4 + rng.random() * 0.5:.2f}"/>' for _ in range(90))
    def ridge(base, rise, step, jitter):
        points = " ".join(f"{x},{base - rise * abs(math.sin(x / 97 + i)) - rng.random() * jitter:.0f}"
                          for i, x in enumerate(range(0, width + step, step)))
        return f"M0,{height} L{points} L{width},{height} Z"
    patches = "".join(f'<ellipse cx="{rng.random() * width:.0f}" cy="{340 + rng.random() * 380:.0f}" rx="{40 + rng.random() * 80:.0f}" '
                      f'ry="{10 + rng.random() * 18:.0f}" fill="url(#{"light" if rng.random() < 0.5 else "dark"})"/>' for _ in range(40))
    # The fog of the road below rises into the crag's foot: the tile's rows that end where the strip ends.
    scale = height / CASTLE_HEIGHT
    fog = (f'<g transform="scale(1,{scale:.5f}) translate(0,{CASTLE_HEIGHT - HEIGHT})">{fog_body(greyed=True)}</g>')
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">
  <!-- The dark castle's ground at the head of the world map: a night sky with stars, far peaks and the
       crag the castles stand on, its foot sinking into the fog of the road below; written by tools/art/map_grounds.py. -->
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#0e0a18"/><stop offset="0.35" stop-color="#2a2040"/><stop offset="0.6" stop-color="#3a2a48"/></linearGradient>
    <radialGradient id="moonGlow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#d8c8ff" stop-opacity="0.5"/><stop offset="1" stop-color="#d8c8ff" stop-opacity="0"/></radialGradient>
    <linearGradient id="crag" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3e3248"/><stop offset="1" stop-color="#221a2a"/></linearGradient>
    <linearGradient id="foot" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1a1422" stop-opacity="0"/><stop offset="1" stop-color="#1a1422"/></linearGradient>
    <radialGradient id="light" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#5a4a68" stop-opacity="0.5"/><stop offset="1" stop-color="#5a4a68" stop-opacity="0"/></radialGradient>
    <radialGradient id="dark" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#0e0a12" stop-opacity="0.5"/><stop offset="1" stop-color="#0e0a12" stop-opacity="0"/></radialGradient>
    {fog_defs(greyed=True)}
    <linearGradient id="rise" x1="0" y1="0" x2="0" y2="1"><stop offset="0.84" stop-color="#fff" stop-opacity="0"/><stop offset="0.93" stop-color="#fff" stop-opacity="0.55"/><stop offset="0.99" stop-color="#fff"/></linearGradient>
    <mask id="rising"><rect width="{width}" height="{height}" fill="url(#rise)"/></mask>
  </defs>
  <rect width="{width}" height="{height}" fill="url(#sky)"/>
  {stars}
  <circle cx="540" cy="80" r="60" fill="url(#moonGlow)"/><circle cx="540" cy="80" r="22" fill="#e8e0ff" stroke="{INK}" stroke-width="3"/>
  <path d="{ridge(330, 110, 40, 24)}" fill="#241c34" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
  <path d="{ridge(380, 60, 32, 16)}" fill="#2e2440" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
  <path d="M0,{height} L0,400 Q90,372 180,358 Q245,345 268,292 Q320,236 372,292 Q395,345 460,358 Q560,372 640,396 L640,{height} Z" fill="url(#crag)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
  {patches}
  <rect y="{height - 160}" width="{width}" height="160" fill="url(#foot)"/>
  <g mask="url(#rising)">{fog}</g>
</svg>
'''


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else ROOT
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "clouds_tile.svg"), clouds_tile())
    write(os.path.join(out, "clouds_edge.svg"), clouds_edge())
    for land in LANDS:
        write(os.path.join(out, f"join_{land}.svg"), transition(land))
        write(os.path.join(out, f"block_{land}.svg"), block(land))
        write(os.path.join(out, f"join_{land}_wide.svg"), transition(land, WIDE_WIDTH, WIDE_ROAD))
        write(os.path.join(out, f"block_{land}_wide.svg"), block(land, WIDE_WIDTH, WIDE_ROAD))
    write(os.path.join(out, "castle_ground.svg"), castle_ground())
    write(os.path.join(out, "cave_entrance.svg"), entrance(False))
    write(os.path.join(out, "cave_exit.svg"), entrance(True))
    return 0


if __name__ == "__main__":
    sys.exit(main())
