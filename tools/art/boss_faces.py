#!/usr/bin/env python3
"""Writes the bosses that have no body of their own as SVG: each stands on one of the hand-drawn monster
or boss bodies, with that body's colour classes rewritten to the boss's own palette (as the art guide
describes), a glow of its colour behind it and, where it suits, headgear of its rank on its head. The
drawn bodies are read from content/art/monsters/, so a change to a body reaches its bosses the next time
this runs; nothing here is random. Run it again after changing a boss's line below."""

import os
import re
import sys

from art_files import write

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "..", "content", "art", "monsters")
INK = "#1a1020"

# Where headgear sits on each body, in the 512 grid: the centre of the head, the top of the skull and
# the width the headgear spans.
HEADS = {
    "goblin": (250, 98, 118),
    "golem": (256, 92, 104),
    "imp": (258, 112, 92),
    "skeleton": (258, 76, 150),
    "wolf": (206, 128, 84),
    "yeti": (258, 98, 140),
    "ghost": (258, 108, 128),
    "spider": (258, 142, 120),
    "slime": (256, 158, 112),
    "bat": (256, 172, 84),
    "mushroom": (256, 84, 120),
}

# name, what it is, body, palette (class -> colour), glow, headgear
BOSSES = [
    # The clicker's second boss of every setting.
    ("briar_queen", "the Briar Queen: a thorn-crowned fey of the bramble", "imp",
     {"skin": "#5a9a3a", "skin-dark": "#2e5a22", "skin-light": "#e8d8a0", "trim": "#d04a7a", "eye": "#ff8ab0"},
     "#d04a7a", "thorns"),
    ("ossuary", "the Ossuary: a bone lord crowned with spines of bone", "skeleton",
     {"skin": "#efe4c8", "skin-dark": "#9a8868", "skin-light": "#b8a0d8", "trim": "#8a5ad0", "eye": "#c07aff"},
     "#8a5ad0", "spikes"),
    ("molten_smith", "the Molten Smith: a soot-black brute of the forge, crowned with flame", "yeti",
     {"skin": "#4a3a3a", "skin-dark": "#e0602a", "skin-light": "#6a5050", "trim": "#ffb040", "eye": "#ffd060"},
     "#ff7a2a", "flames"),
    ("pale_warden", "the Pale Warden: a frozen shade under an iron helm", "ghost",
     {"skin": "#e8f4ff", "skin-dark": "#8ab8e0", "skin-light": "#ffffff", "trim": "#4aa0f0", "eye": "#4ad8ff"},
     "#7ac8ff", "helm"),
    ("sunken_idol", "the Sunken Idol: a crowned jade idol risen from the deep", "golem",
     {"skin": "#4a8a7a", "skin-dark": "#2a5a50", "skin-light": "#c8a040", "trim": "#f5cf6e", "eye": "#9ff4e0"},
     "#40d0c0", "crown"),
    # The royal hunt's lairs, each a card of its own.
    ("warren_wolves", "the Warren Wolves' leader: a scarred black wolf with blood-red eyes", "wolf",
     {"skin": "#4a3e3a", "skin-dark": "#2a2220", "skin-light": "#c8b8a0", "trim": "#8a2a1a", "eye": "#ff4a3a"},
     "#e2574a", "spikes"),
    ("tunnel_sentry", "the Tunnel Sentry: a slate-skinned goblin guard under an iron helm", "goblin",
     {"skin": "#7a8aa0", "skin-dark": "#4a5670", "skin-light": "#9a8a70", "trim": "#3a4a6a", "eye": "#ffcf4a"},
     "#8aa0c8", "helm"),
    ("warren_chief", "the Warren Chief: a crowned goblin of the warrens", "goblin",
     {"skin": "#5a7a2a", "skin-dark": "#34481a", "skin-light": "#a07040", "trim": "#6a2a5a", "eye": "#ff9a3a"},
     "#f0c978", "crown"),
    ("restless_bones", "the Restless Bones: a cursed, moss-green skeleton", "skeleton",
     {"skin": "#b8d0a0", "skin-dark": "#6a8050", "skin-light": "#a0a890", "trim": "#5a7a3a", "eye": "#ff4a3a"},
     "#6ad05a", None),
    ("ossuary_warden", "the Ossuary Warden: a construct of stacked bone with a violet heart", "golem",
     {"skin": "#e0d4b8", "skin-dark": "#a09070", "skin-light": "#8a7a9a", "trim": "#b06af0", "eye": "#d08aff"},
     "#b06af0", "spikes"),
    ("lord_of_the_ossuary", "the Lord of the Ossuary: a crimson-robed lich", "bosses/lich",
     {"skin": "#7a1a2a", "skin-dark": "#4a0e18", "skin-light": "#e8dcc0", "trim": "#f5b040", "eye": "#ff5a4a"},
     "#e2574a", None),
    # The week's boss sieges.
    ("tower_warden", "the Tower Warden: a grey stone giant under an iron helm", "yeti",
     {"skin": "#a8a8b0", "skin-dark": "#6a6a78", "skin-light": "#c8c8d0", "trim": "#f0c978", "eye": "#f5cf6e"},
     "#a8a8b0", "helm"),
    ("bone_colossus", "the Bone Colossus: a giant of yellowed bone and violet frost", "bosses/frost_giant",
     {"skin": "#e0d4b0", "skin-dark": "#a89868", "skin-light": "#8a6ae0", "trim": "#b06af0", "eye": "#c07aff"},
     "#b06af0", None),
    ("clan_bane", "the Clan Bane: a shadow wyrm with violet fire", "bosses/magma_wyrm",
     {"skin": "#4a2a6a", "skin-dark": "#24143a", "skin-light": "#c07aff", "trim": "#ff5a7a", "eye": "#ff5a7a"},
     "#b06af0", None),
    # The labyrinth's guards.
    ("catacomb_bones", "the Catacomb Bones: a crawler of bleached bone", "spider",
     {"skin": "#e0d4b8", "skin-dark": "#8a7a60", "skin-light": "#4a3a30", "trim": "#7affd8", "eye": "#7affd8"},
     "#7affd8", "spikes"),
    ("maze_hound", "the Maze Hound: a rust-red horned hound", "wolf",
     {"skin": "#b0582a", "skin-dark": "#6a2e16", "skin-light": "#f0d0a0", "trim": "#2a1a10", "eye": "#ffe870"},
     "#ff8a40", "horns"),
    ("keeper_of_the_deep", "the Keeper of the Deep: a pale sea-green kraken", "bosses/kraken",
     {"skin": "#3aa08a", "skin-dark": "#1a5a4a", "skin-light": "#c8f0e0", "trim": "#f5cf6e", "eye": "#fff6a0"},
     "#40d0c0", None),
    # The first run's own foes: the miniature clicker's boss, the figure atop the Tower and Pyramid and the
    # mind game's last opponent.
    ("cave_troll", "the Cave Troll: a moss-grey, horned brute of the first run's cave", "yeti",
     {"skin": "#7a8a5a", "skin-dark": "#4a5a34", "skin-light": "#c8b890", "trim": "#5a4a3a", "eye": "#ffd040"},
     "#8ab060", "horns"),
    ("tower_drow", "the Drow atop the towers: a violet-skinned dark elf under a silver circlet of spikes", "imp",
     {"skin": "#5a3a7a", "skin-dark": "#2e1a4a", "skin-light": "#e8e4f0", "trim": "#c0c8d8", "eye": "#ff5a7a"},
     "#b06af0", "spikes"),
    ("mind_wraith", "the mind game's last foe: a card-keeping wraith of deep violet with ember eyes", "ghost",
     {"skin": "#6a4aa0", "skin-dark": "#34205a", "skin-light": "#e0d0ff", "trim": "#f5b040", "eye": "#ffb040"},
     "#ff9a40", None),
    # The weekly rating bosses.
    ("mire_sovereign", "the Mire Sovereign: a crowned ooze of the marsh", "slime",
     {"skin": "#b0a030", "skin-dark": "#6a5a14", "skin-light": "#f0e890", "trim": "#ffffff", "eye": "#fff6d8"},
     "#f5cf6e", "crown"),
    ("duskwing_matriarch", "the Duskwing Matriarch: a crowned crimson bat", "bat",
     {"skin": "#9a2a3a", "skin-dark": "#5a1420", "skin-light": "#e07a7a", "trim": "#ffffff", "eye": "#ffe870"},
     "#e2574a", "crown"),
    ("elder_sporecap", "the Elder Sporecap: a violet toadstool with horns of root", "mushroom",
     {"skin": "#6a3aa0", "skin-dark": "#3a1a6a", "skin-light": "#e8e0c8", "trim": "#c0f080", "eye": "#fff6d8"},
     "#b06af0", "horns"),
    ("root_widow", "the Root Widow: a bark-brown spider under a crown of thorns", "spider",
     {"skin": "#6a4a2a", "skin-dark": "#3a2614", "skin-light": "#a0c060", "trim": "#6ad05a", "eye": "#a0ff5a"},
     "#6ad05a", "thorns"),
]


def headgear(kind, cx, top, w):
    """The headgear's shapes, each outlined in ink and shaded as the bodies are."""
    h = w / 2
    if kind == "crown":
        base = top + 0.12 * w
        pts = [(cx - h, base), (cx - h, base - 0.42 * w), (cx - 0.5 * h, base - 0.2 * w), (cx, base - 0.55 * w),
               (cx + 0.5 * h, base - 0.2 * w), (cx + h, base - 0.42 * w), (cx + h, base)]
        d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + " Z"
        return (f'<path d="{d}" fill="#f0c978" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
                f'<path d="{d}" fill="url(#shade)"/>'
                f'<rect x="{cx - h:.1f}" y="{base - 0.1 * w:.1f}" width="{w:.1f}" height="{0.12 * w:.1f}" rx="4" fill="#c9a15a" stroke="{INK}" stroke-width="5"/>'
                f'<circle cx="{cx:.1f}" cy="{base - 0.04 * w:.1f}" r="{0.06 * w:.1f}" fill="#e84a6a" stroke="{INK}" stroke-width="4"/>'
                f'<circle cx="{cx - h:.1f}" cy="{base - 0.42 * w:.1f}" r="{0.04 * w:.1f}" fill="#fff4c8" stroke="{INK}" stroke-width="3"/>'
                f'<circle cx="{cx + h:.1f}" cy="{base - 0.42 * w:.1f}" r="{0.04 * w:.1f}" fill="#fff4c8" stroke="{INK}" stroke-width="3"/>'
                f'<circle cx="{cx:.1f}" cy="{base - 0.55 * w:.1f}" r="{0.045 * w:.1f}" fill="#fff4c8" stroke="{INK}" stroke-width="3"/>')
    if kind == "spikes":
        base = top + 0.12 * w
        parts = []
        for i, (dx, tall) in enumerate(((-0.8, 0.3), (-0.4, 0.45), (0, 0.6), (0.4, 0.45), (0.8, 0.3))):
            x = cx + dx * h
            d = (f"M{x - 0.09 * w:.1f},{base:.1f} Q{x - 0.02 * w:.1f},{base - tall * w * 0.6:.1f} {x + dx * 0.05 * w:.1f},{base - tall * w:.1f} "
                 f"Q{x + 0.05 * w:.1f},{base - tall * w * 0.5:.1f} {x + 0.09 * w:.1f},{base:.1f} Z")
            parts.append(f'<path d="{d}" fill="#efe4c8" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/><path d="{d}" fill="url(#shade)"/>')
        parts.append(f'<rect x="{cx - h * 1.05:.1f}" y="{base - 0.06 * w:.1f}" width="{w * 1.05:.1f}" height="{0.13 * w:.1f}" rx="6" fill="#6a5a48" stroke="{INK}" stroke-width="5"/>')
        return "".join(parts)
    if kind == "thorns":
        base = top + 0.1 * w
        parts = [f'<path d="M{cx - h:.1f},{base:.1f} Q{cx:.1f},{base - 0.22 * w:.1f} {cx + h:.1f},{base:.1f}" fill="none" stroke="{INK}" stroke-width="{0.13 * w + 6:.1f}" stroke-linecap="round"/>',
                 f'<path d="M{cx - h:.1f},{base:.1f} Q{cx:.1f},{base - 0.22 * w:.1f} {cx + h:.1f},{base:.1f}" fill="none" stroke="#3a5a22" stroke-width="{0.13 * w:.1f}" stroke-linecap="round"/>']
        for i in range(7):
            t = i / 6
            x = (1 - t) ** 2 * (cx - h) + 2 * (1 - t) * t * cx + t ** 2 * (cx + h)
            y = (1 - t) ** 2 * base + 2 * (1 - t) * t * (base - 0.22 * w) + t ** 2 * base
            lean = (t - 0.5) * 0.3 * w
            parts.append(f'<path d="M{x - 0.05 * w:.1f},{y:.1f} L{x + lean:.1f},{y - 0.3 * w:.1f} L{x + 0.05 * w:.1f},{y:.1f} Z" fill="#2e4a1a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
        for t in (0.25, 0.75):
            x = (1 - t) ** 2 * (cx - h) + 2 * (1 - t) * t * cx + t ** 2 * (cx + h)
            y = (1 - t) ** 2 * base + 2 * (1 - t) * t * (base - 0.22 * w) + t ** 2 * base
            parts.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{0.08 * w:.1f}" fill="#d04a7a" stroke="{INK}" stroke-width="4"/>'
                         f'<circle cx="{x - 0.02 * w:.1f}" cy="{y - 0.02 * w:.1f}" r="{0.03 * w:.1f}" fill="#ffb0c8"/>')
        return "".join(parts)
    if kind == "flames":
        base = top + 0.15 * w
        parts = []
        for dx, tall in ((-0.7, 0.45), (0.7, 0.45), (-0.35, 0.65), (0.35, 0.65), (0, 0.85)):
            x = cx + dx * h
            d = (f"M{x - 0.14 * w:.1f},{base:.1f} C{x - 0.18 * w:.1f},{base - tall * w * 0.5:.1f} {x - 0.02 * w:.1f},{base - tall * w * 0.6:.1f} {x:.1f},{base - tall * w:.1f} "
                 f"C{x + 0.04 * w:.1f},{base - tall * w * 0.6:.1f} {x + 0.18 * w:.1f},{base - tall * w * 0.5:.1f} {x + 0.14 * w:.1f},{base:.1f} Z")
            parts.append(f'<path d="{d}" fill="#ff7a2a" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
            inner = (f"M{x - 0.07 * w:.1f},{base:.1f} C{x - 0.08 * w:.1f},{base - tall * w * 0.4:.1f} {x:.1f},{base - tall * w * 0.5:.1f} {x:.1f},{base - tall * w * 0.7:.1f} "
                     f"C{x + 0.02 * w:.1f},{base - tall * w * 0.45:.1f} {x + 0.08 * w:.1f},{base - tall * w * 0.4:.1f} {x + 0.07 * w:.1f},{base:.1f} Z")
            parts.append(f'<path d="{inner}" fill="#ffe070"/>')
        return "".join(parts)
    if kind == "helm":
        rim = top + 0.3 * w
        d = f"M{cx - h * 1.08:.1f},{rim:.1f} C{cx - h * 1.05:.1f},{top - 0.35 * w:.1f} {cx + h * 1.05:.1f},{top - 0.35 * w:.1f} {cx + h * 1.08:.1f},{rim:.1f} Z"
        return (f'<path d="{d}" fill="#8a8aa0" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/><path d="{d}" fill="url(#shade)"/>'
                f'<rect x="{cx - h * 1.15:.1f}" y="{rim - 0.08 * w:.1f}" width="{w * 1.15:.1f}" height="{0.12 * w:.1f}" rx="5" fill="#5a5a70" stroke="{INK}" stroke-width="5"/>'
                f'<path d="M{cx - 0.04 * w:.1f},{top - 0.12 * w:.1f} L{cx:.1f},{top - 0.34 * w:.1f} L{cx + 0.04 * w:.1f},{top - 0.12 * w:.1f} Z" fill="#c9a15a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
                f'<circle cx="{cx - h * 0.8:.1f}" cy="{rim - 0.02 * w:.1f}" r="{0.025 * w:.1f}" fill="#d8dce8"/><circle cx="{cx + h * 0.8:.1f}" cy="{rim - 0.02 * w:.1f}" r="{0.025 * w:.1f}" fill="#d8dce8"/>')
    if kind == "horns":
        parts = []
        for side in (-1, 1):
            x0 = cx + side * h * 0.55
            d = (f"M{x0 - side * 0.1 * w:.1f},{top + 0.18 * w:.1f} C{x0 + side * 0.35 * w:.1f},{top + 0.05 * w:.1f} {x0 + side * 0.5 * w:.1f},{top - 0.2 * w:.1f} {x0 + side * 0.42 * w:.1f},{top - 0.45 * w:.1f} "
                 f"C{x0 + side * 0.3 * w:.1f},{top - 0.2 * w:.1f} {x0 + side * 0.15 * w:.1f},{top - 0.05 * w:.1f} {x0 + side * 0.05 * w:.1f},{top + 0.02 * w:.1f} Z")
            parts.append(f'<path d="{d}" fill="#efe0c0" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/><path d="{d}" fill="url(#shade)"/>')
        return "".join(parts)
    return ""


def recolour(svg, palette):
    for cls, colour in palette.items():
        svg, fills = re.subn(rf"(\.{re.escape(cls)} \{{ fill: )#[0-9a-fA-F]+;", rf"\g<1>{colour};", svg)
        svg = re.sub(rf"(\.{re.escape(cls)}-line \{{ stroke: )#[0-9a-fA-F]+;", rf"\g<1>{colour};", svg)
        if fills != 1:
            raise ValueError(f"the body has no single colour class '{cls}'")
    return svg


def boss(name, what, body, palette, glow, gear):
    with open(os.path.join(ART, body + ".svg"), encoding="utf-8") as f:
        svg = f.read()
    svg = recolour(svg, palette)
    # Every boss is drawn at the bosses' size, on the same 512 grid as the body.
    svg = re.sub(r'<svg ([^>]*?)width="\d+" height="\d+"', r'<svg \1width="768" height="768"', svg, count=1)
    svg = re.sub(r"<!--.*?-->", f"<!-- Boss, {what}; written by tools/art/boss_faces.py over the {body.split('/')[-1].replace('_', ' ')}'s body. -->",
                 svg, count=1, flags=re.S)
    aura = (f'<defs><radialGradient id="aura" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="{glow}" stop-opacity="0.55"/>'
            f'<stop offset="0.6" stop-color="{glow}" stop-opacity="0.18"/><stop offset="1" stop-color="{glow}" stop-opacity="0"/></radialGradient></defs>\n'
            f'  <ellipse cx="256" cy="280" rx="250" ry="230" fill="url(#aura)"/>')
    svg = svg.replace("</defs>", "</defs>\n  " + aura, 1)
    if gear:
        cx, top, w = HEADS[body]
        # A helm covers the whole skull and a wreath rings it, so both span more than a crown.
        w *= {"helm": 1.25, "thorns": 1.3}.get(gear, 1)
        svg = svg.replace("</svg>", f'  <g id="headgear">{headgear(gear, cx, top, w)}</g>\n</svg>', 1)
    return svg


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ART, "bosses")
    os.makedirs(out, exist_ok=True)
    for line in BOSSES:
        write(os.path.join(out, line[0] + ".svg"), boss(*line))
    return 0


if __name__ == "__main__":
    sys.exit(main())
