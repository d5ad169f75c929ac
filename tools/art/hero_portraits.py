#!/usr/bin/env python3
"""Writes the heroes' portraits as SVG: a shaded bust on a backdrop, built from a few body shapes
varied by palette, headwear, gear and trim, and the frames of the animated portraits: the same bust
breathing under a pulsing glow, with a blink, and the standing figures of the heroes that play in the
scenes of the first run: the bust alone, without its backdrop; and the first run's own heroes, each with
features of its own. Run it again after changing a hero's line below."""

import math
import os
import sys

from art_files import write

# name, body (knight, mage, rogue, monk, ranger), skin, hair, main, trim, gear, backdrop, and for a
# hero that would read as another of its body recoloured, features of its own (see `features`).
HEROES = [
    ("The Delver, who bears the player's name", "ranger", "#e8b994", "#6b3b1f", "#4f6b3a", "#c9a15a", "pick", "#22323a"),
    ("Brother Moss", "monk", "#d9a47c", "#3a2a1a", "#6e5a2e", "#a8c060", "staff", "#241c10", ("cowl", "rope")),
    ("Tilda Lanternhand", "rogue", "#f0c8a8", "#c8642a", "#2c4a5e", "#f5cf6e", "lantern", "#2a2418",
     ("long_hair", "lips", "freckles")),
    ("Old Kettle", "monk", "#c89670", "#ecebe6", "#8a3e22", "#d89050", "ladle", "#2a1a10",
     ("apron", "beard", "bushy_brows", "toque")),
    ("Sable Fox", "rogue", "#e0b090", "#c05a20", "#a8401a", "#f2e2c8", "dagger", "#1e1620", ("fox_ears", "ruff")),
    ("Grimwald", "knight", "#c89a7a", "#2a2a2a", "#5a5a66", "#a8844a", "axe", "#1a1c24"),
    ("Ivy Thornmantle", "mage", "#f2d0b4", "#2e5a2a", "#2e4a2a", "#8ad05a", "staff", "#16261a"),
    ("Dusk Archer", "ranger", "#b98a6a", "#1a1a22", "#3a2e4a", "#b06af0", "bow", "#1a1426"),
    ("Captain Rook", "knight", "#d8a882", "#101010", "#2a3040", "#f0c978", "sword", "#141a26"),
    ("Mira Ashvale", "mage", "#f0c8a8", "#8a8a90", "#5a2a2a", "#e2574a", "orb", "#261414"),
    ("Bram Cinderfist", "monk", "#b07a58", "#a03a18", "#6a2a18", "#f5b040", "fist", "#2a1410"),
    ("Hollow Sister", "mage", "#d8d0d8", "#f0f0f0", "#2a2430", "#a8a8b0", "candle", "#16141c"),
    ("Quill the Scribe", "monk", "#e8c0a0", "#5a4028", "#3a3a5a", "#c9a15a", "quill", "#1c1c2a"),
    ("Orla Stormwake", "ranger", "#e8c4a4", "#e8e0d0", "#2a4a6a", "#4aa0f0", "spear", "#142232"),
    ("Vex Nightbloom", "rogue", "#e0c0d0", "#5a1a4a", "#2a1a30", "#ff5a7a", "dagger", "#1e1022"),
    ("Gorm Stonebelly", "knight", "#b88a6a", "#6a4a2a", "#6a5a48", "#b0a080", "hammer", "#221c16"),
    ("Pip Quickfingers", "rogue", "#f0c8a0", "#d8a030", "#4a3a20", "#6ad05a", "coin", "#1e1e14"),
    ("Seren Frostveil", "mage", "#f4dce0", "#d0e8f8", "#2a4a6a", "#9ad8ff", "orb", "#101c2a"),
    ("Warden Holt", "knight", "#c8987a", "#4a3a2a", "#3a4a3a", "#c9a15a", "shield", "#16201a"),
    ("Lady Marrow", "mage", "#e8d8d0", "#1a1a1a", "#3a1a2a", "#e8e0d0", "skull", "#1a1016"),
    ("Tobias Coalheart", "monk", "#a87050", "#1a1a1a", "#3a2a22", "#ff8a40", "hammer", "#221410"),
    ("Nessa Reedwhistle", "ranger", "#e8c8a0", "#7a5a30", "#4a6a4a", "#c0e080", "flute", "#16241a"),
    ("Haldor Runebrand", "knight", "#d0a080", "#c07a30", "#4a4a5a", "#7affd8", "axe", "#141e22"),
    ("The Lantern Knight", "knight", "#d8b090", "#303030", "#5a5040", "#f5cf6e", "lantern", "#1e1a12"),
    ("Morrow Gravecall", "mage", "#c8c0b8", "#3a3a3a", "#1e1e26", "#7affd8", "skull", "#0e1416"),
    ("Elka Brightforge", "knight", "#f0c8a8", "#e0a040", "#7a4a2a", "#f5b040", "hammer", "#241a10"),
    ("Fenwick Ironroot", "ranger", "#b08a68", "#4a3a1a", "#3a4a2a", "#a8844a", "staff", "#161e12"),
    ("Sister Candle", "monk", "#f0d0b8", "#f0e8d8", "#e8e0d0", "#f5cf6e", "candle", "#201c14"),
    ("Rurik Tidebreaker", "knight", "#c89878", "#3a5a6a", "#2a4a5a", "#4aa0f0", "spear", "#0e1a22"),
    ("Yara Duskweaver", "mage", "#b88868", "#2a1a3a", "#3a2a5a", "#b06af0", "orb", "#140e22"),
    ("Corvin Blackquill", "rogue", "#d8b898", "#0e0e14", "#16161e", "#a8a8b0", "quill", "#0e0e16"),
    ("Maeve Emberglow", "mage", "#f0c8a8", "#d0401a", "#5a1a10", "#ff8a40", "orb", "#220e0a"),
    ("Oskar Frostbite", "knight", "#e0c0b0", "#e8f0f8", "#4a6a8a", "#9ad8ff", "axe", "#101a26"),
    ("Lysa Deepwater", "ranger", "#d8c0b0", "#1a4a5a", "#1a3a4a", "#40d0c0", "spear", "#0a1a1e"),
    ("Hengist Bonecarver", "rogue", "#c8a080", "#8a8a80", "#4a3a30", "#e8e0d0", "dagger", "#1a1614"),
    ("Aldric Sunder", "knight", "#e0b090", "#a07030", "#8a6a30", "#ffe7a0", "sword", "#221c0e"),
    ("Zora Moonmaw", "rogue", "#a07860", "#e8e8f0", "#2a2a40", "#c0c8ff", "dagger", "#10101e"),
    ("Thane Gloomhelm", "knight", "#b89070", "#1a1a1a", "#2a2230", "#ff5a7a", "sword", "#140e14"),
    ("Nyx the Unlit", "mage", "#8a8098", "#0a0a12", "#0e0c16", "#6a5aff", "orb", "#08080e"),
    ("Eldra the Deep", "mage", "#a8c8c0", "#2a6a6a", "#143a3a", "#40d0c0", "staff", "#061414"),
]

# The first run's own heroes, which the miniature clicker lists: each drawn with features of its own
# (`extras`) so that no two of them read as one figure recoloured, and none as a hero of the game.
# file, then the hero's line as above, then its features.
FIRST_RUN = [
    ("ysolde", ("Ysolde the Lantern", "rogue", "#f2cfb0", "#c8742a", "#3e5a4a", "#f5cf6e", "lantern", "#1e2a22"),
     ("long_hair", "lips")),
    ("brannoc", ("Brannoc Ironjaw", "knight", "#c08a66", "#6a3a1a", "#5a4a3a", "#b0b4c0", "hammer", "#221a14"),
     ("iron_jaw", "scar")),
    ("seraphine", ("Seraphine of the Dawn", "monk", "#f6dcc4", "#f0c040", "#f0e8d8", "#ffd870", "orb", "#2a2010"),
     ("long_hair", "lips", "halo")),
    ("aurek", ("Thunderlord Aurek", "knight", "#d8b090", "#e8e8f0", "#2a3a5a", "#8ad8ff", "bolt", "#0e1626"),
     ("beard", "crown")),
    ("mirela", ("Mirela Ashbow", "ranger", "#f0d2b8", "#b8b4b0", "#4a4a58", "#c8c8d8", "bow", "#1c1e26"),
     ("long_hair", "lips")),
    ("odo", ("Odo the Gravekeeper", "monk", "#c8a890", "#d0ccc4", "#3a3430", "#8a8478", "spade", "#18161a"),
     ("beard", "scar")),
    ("sigrun", ("Sigrun Axehand", "knight", "#f2d0b0", "#f0d070", "#6a3a2a", "#d0a050", "axe", "#2a1812"),
     ("long_hair", "lips")),
    ("morwen", ("Father Morwen", "monk", "#e0b898", "#6a6a6a", "#2a2a3a", "#e8d890", "candle", "#14141e"),
     ("beard",)),
    ("hask", ("Hask the Hammer", "monk", "#b07a58", "#c0501a", "#6a2a18", "#f0a040", "hammer", "#24140c"),
     ("beard", "scar")),
    ("ilse", ("Ilse Nightblade", "rogue", "#ecd4dc", "#1a1020", "#2a1a3a", "#b06af0", "dagger", "#120c1a"),
     ("long_hair", "lips")),
    ("garrick", ("Garrick Stormcaller", "mage", "#d8b8a0", "#e8e8f0", "#1a3050", "#6ab0ff", "staff", "#0a1424"),
     ("beard",)),
    ("skitter", ("Skitter the Swift", "rogue", "#b8d890", "#4a6a2a", "#3a5a22", "#c0f070", "dagger", "#142012"),
     ("antennae", "lips")),
    ("xin", ("Xin of the Jade Gate", "knight", "#f0d0a8", "#1a1a1a", "#1a5a44", "#5ae0a0", "spear", "#08201a"),
     ("horns",)),
    ("naeva", ("Naeva the Coiled", "mage", "#a8d0c0", "#1a4a40", "#16403a", "#40d0a0", "orb", "#061812"),
     ("serpent", "lips")),
    ("hollow_king", ("The Hollow King", "knight", "#e4dccc", "#2a2a2a", "#2a2230", "#a870ff", "sword", "#0c0a12"),
     ("hollow_eyes", "crown")),
]


def shade(color, factor):
    r, g, b = (int(color[i:i + 2], 16) for i in (1, 3, 5))
    f = lambda v: max(0, min(255, int(v * factor)))
    return f"#{f(r):02x}{f(g):02x}{f(b):02x}"


def gear(kind, trim, main):
    ink = "#1a1020"
    if kind in ("sword", "spear", "staff", "pick", "ladle", "quill", "flute"):
        tip = {
            "sword": f'<path d="M150 40 L158 52 L154 150 L146 150 L142 52 Z" fill="#d8dce8" stroke="{ink}" stroke-width="3"/>'
                     f'<rect x="134" y="148" width="32" height="8" rx="3" fill="{trim}" stroke="{ink}" stroke-width="3"/>',
            "spear": f'<rect x="147" y="50" width="6" height="150" fill="#6a4a2a" stroke="{ink}" stroke-width="2"/>'
                     f'<path d="M150 22 L162 54 L138 54 Z" fill="#d8dce8" stroke="{ink}" stroke-width="3"/>',
            "staff": f'<rect x="147" y="50" width="7" height="160" rx="3" fill="#5a3a1e" stroke="{ink}" stroke-width="2"/>'
                     f'<circle cx="150" cy="44" r="13" fill="{trim}" stroke="{ink}" stroke-width="3"/>'
                     f'<circle cx="146" cy="40" r="4" fill="#ffffff" opacity="0.7"/>',
            "pick": f'<rect x="147" y="60" width="6" height="140" fill="#6a4a2a" stroke="{ink}" stroke-width="2"/>'
                    f'<path d="M122 62 Q150 40 178 62 L174 68 Q150 52 126 68 Z" fill="#b8bcc8" stroke="{ink}" stroke-width="3"/>',
            "ladle": f'<rect x="148" y="60" width="5" height="120" fill="#8a8a90" stroke="{ink}" stroke-width="2"/>'
                     f'<ellipse cx="150" cy="56" rx="16" ry="11" fill="#a0a0a8" stroke="{ink}" stroke-width="3"/>',
            "quill": f'<path d="M158 30 Q136 80 146 150 L150 150 Q150 90 170 40 Z" fill="#f0ece0" stroke="{ink}" stroke-width="3"/>',
            "flute": f'<rect x="146" y="70" width="8" height="110" rx="3" fill="#b08a50" stroke="{ink}" stroke-width="2"/>'
                     f'<circle cx="150" cy="95" r="2" fill="{ink}"/><circle cx="150" cy="110" r="2" fill="{ink}"/>',
        }[kind]
        return tip
    if kind == "axe":
        return (f'<rect x="147" y="50" width="7" height="150" fill="#6a4a2a" stroke="{ink}" stroke-width="2"/>'
                f'<path d="M152 52 Q186 60 178 96 Q164 84 152 86 Z" fill="#c8ccd8" stroke="{ink}" stroke-width="3"/>')
    if kind == "hammer":
        return (f'<rect x="147" y="64" width="7" height="140" fill="#6a4a2a" stroke="{ink}" stroke-width="2"/>'
                f'<rect x="128" y="42" width="44" height="26" rx="4" fill="#8a8e9a" stroke="{ink}" stroke-width="3"/>')
    if kind == "bow":
        return (f'<path d="M160 30 Q120 110 160 200" fill="none" stroke="#7a5a2a" stroke-width="7"/>'
                f'<path d="M160 30 L160 200" stroke="#e8e0d0" stroke-width="1.5"/>')
    if kind == "dagger":
        return (f'<path d="M156 96 L164 104 L148 150 L142 146 Z" fill="#d8dce8" stroke="{ink}" stroke-width="3"/>'
                f'<rect x="134" y="144" width="18" height="7" rx="2" transform="rotate(20 143 147)" fill="{trim}" stroke="{ink}" stroke-width="2"/>')
    if kind == "lantern":
        return (f'<path d="M150 70 L150 92" stroke="{ink}" stroke-width="3"/>'
                f'<rect x="136" y="92" width="28" height="36" rx="6" fill="#f5cf6e" stroke="{ink}" stroke-width="3"/>'
                f'<circle cx="150" cy="110" r="22" fill="#f5cf6e" opacity="0.25"/>')
    if kind == "candle":
        return (f'<rect x="142" y="110" width="16" height="40" rx="3" fill="#f0e8d8" stroke="{ink}" stroke-width="3"/>'
                f'<path d="M150 90 Q158 102 150 110 Q142 102 150 90 Z" fill="#ffb040" stroke="{ink}" stroke-width="2"/>'
                f'<circle cx="150" cy="102" r="18" fill="#ffd070" opacity="0.25"/>')
    if kind == "orb":
        return (f'<circle cx="150" cy="130" r="20" fill="{trim}" stroke="{ink}" stroke-width="3" opacity="0.95"/>'
                f'<circle cx="144" cy="123" r="6" fill="#ffffff" opacity="0.6"/>'
                f'<circle cx="150" cy="130" r="30" fill="{trim}" opacity="0.2"/>')
    if kind == "skull":
        return (f'<circle cx="150" cy="128" r="16" fill="#e8e0d0" stroke="{ink}" stroke-width="3"/>'
                f'<circle cx="144" cy="126" r="4" fill="{ink}"/><circle cx="156" cy="126" r="4" fill="{ink}"/>')
    if kind == "shield":
        return (f'<path d="M128 96 L172 96 L170 150 Q150 176 130 150 Z" fill="{main}" stroke="{ink}" stroke-width="3"/>'
                f'<path d="M150 104 L150 160 M134 120 L166 120" stroke="{trim}" stroke-width="5"/>')
    if kind == "bolt":
        return (f'<path d="M160 30 L138 96 L154 96 L136 168 L174 82 L156 82 L172 30 Z" fill="{trim}" stroke="{ink}" stroke-width="3" stroke-linejoin="round"/>'
                f'<circle cx="154" cy="96" r="34" fill="{trim}" opacity="0.2"/>')
    if kind == "spade":
        return (f'<rect x="147" y="40" width="6" height="110" fill="#6a4a2a" stroke="{ink}" stroke-width="2"/>'
                f'<path d="M136 148 L164 148 L162 182 Q150 196 138 182 Z" fill="#a0a4b0" stroke="{ink}" stroke-width="3"/>')
    if kind == "fist":
        return f'<circle cx="150" cy="140" r="16" fill="{trim}" stroke="{ink}" stroke-width="3"/>'
    if kind == "coin":
        return (f'<circle cx="150" cy="132" r="14" fill="#f5cf6e" stroke="{ink}" stroke-width="3"/>'
                f'<path d="M150 124 L150 140" stroke="#b07a25" stroke-width="3"/>')
    return ""


def headwear(body, hair, main, trim, masked=True):
    ink = "#1a1020"
    if body == "knight":
        return (f'<path d="M62 86 Q62 40 96 38 Q130 40 130 86 L130 100 L118 100 L118 80 L74 80 L74 100 L62 100 Z" '
                f'fill="{shade(main, 1.25)}" stroke="{ink}" stroke-width="3"/>'
                f'<path d="M96 38 L96 80" stroke="{trim}" stroke-width="4"/>'
                f'<path d="M70 52 Q96 44 122 52" stroke="#ffffff" stroke-opacity="0.35" stroke-width="3" fill="none"/>')
    if body == "mage":
        return (f'<path d="M48 140 Q50 34 96 26 Q142 34 144 140 L128 140 Q130 60 96 56 Q62 60 64 140 Z" '
                f'fill="{main}" stroke="{ink}" stroke-width="3"/>'
                f'<path d="M64 138 Q62 60 96 56 Q130 60 128 138" stroke="{trim}" stroke-width="3" fill="none"/>')
    if body == "rogue":
        return (f'<path d="M56 110 Q58 44 96 40 Q134 44 136 110 Q120 74 96 72 Q72 74 56 110 Z" '
                f'fill="{main}" stroke="{ink}" stroke-width="3"/>'
                + (f'<path d="M72 104 L120 104 L116 118 L76 118 Z" fill="{shade(main, 0.7)}" stroke="{ink}" stroke-width="2.5"/>'
                   if masked else ""))
    if body == "ranger":
        return (f'<path d="M66 74 Q70 48 96 46 Q124 48 128 76 Q112 62 96 62 Q80 62 66 74 Z" fill="{hair}" stroke="{ink}" stroke-width="3"/>'
                f'<path d="M58 70 Q96 40 136 70 L128 74 Q96 56 66 74 Z" fill="{main}" stroke="{ink}" stroke-width="3"/>'
                f'<path d="M126 64 Q146 40 140 28" stroke="{trim}" stroke-width="4" fill="none"/>')
    return (f'<path d="M70 70 Q72 52 96 50 Q120 52 122 70 Q108 60 96 60 Q84 60 70 70 Z" fill="{hair}" stroke="{ink}" stroke-width="3"/>'
            f'<path d="M66 84 Q62 100 70 110" stroke="{hair}" stroke-width="6" fill="none"/>')


# The heroes whose portraits move, and how many frames one breath takes.
ANIMATED = (20, 21, 22, 23)
# The heroes drawn as figures in a scene, over whatever lies behind them.
FIGURES = (20, 30)
FRAMES = 8
BLINK_FRAME = 5


def features(extras, hair, skin, trim, main):
    """What the first run's heroes wear over the common bust: (behind the face, over the face, over the
    headwear)."""
    ink = "#1a1020"
    behind, over, top = "", "", ""
    if "long_hair" in extras:
        behind += (f'<path d="M62 78 Q52 150 58 196 L82 190 Q70 150 72 108 Z M130 78 Q140 150 134 196 L110 190 Q122 150 120 108 Z" '
                   f'fill="{hair}" stroke="{ink}" stroke-width="3" stroke-linejoin="round"/>')
    if "lips" in extras:
        over += f'<path d="M89 116 Q96 122 103 116 Q96 119 89 116 Z" fill="#c0485a" stroke="#8a2a3a" stroke-width="1.5"/>'
    if "scar" in extras:
        over += f'<path d="M106 78 L116 102 M104 86 L112 84 M108 94 L116 92" stroke="#8a4a3a" stroke-width="2.5" stroke-linecap="round"/>'
    if "iron_jaw" in extras:
        over += (f'<path d="M68 106 Q70 136 96 142 Q122 136 124 106 L114 110 Q112 128 96 130 Q80 128 78 110 Z" '
                 f'fill="#9ea2b0" stroke="{ink}" stroke-width="3" stroke-linejoin="round"/>'
                 f'<path d="M80 120 Q96 134 112 120" fill="none" stroke="#e8ecf4" stroke-opacity="0.6" stroke-width="2"/>'
                 f'<circle cx="76" cy="114" r="2.5" fill="{ink}"/><circle cx="116" cy="114" r="2.5" fill="{ink}"/>'
                 f'<circle cx="96" cy="136" r="2.5" fill="{ink}"/>')
    if "beard" in extras:
        over += (f'<path d="M68 108 Q74 160 96 168 Q118 160 124 108 Q112 130 96 130 Q80 130 68 108 Z" '
                 f'fill="{hair}" stroke="{ink}" stroke-width="2.5" stroke-linejoin="round"/>'
                 f'<path d="M86 116 Q96 112 106 116" stroke="{hair}" stroke-width="6" stroke-linecap="round" fill="none"/>')
    if "antennae" in extras:
        top += (f'<path d="M84 56 Q70 24 54 14 M108 56 Q122 24 138 14" fill="none" stroke="{ink}" stroke-width="4" stroke-linecap="round"/>'
                f'<circle cx="54" cy="14" r="6" fill="{trim}" stroke="{ink}" stroke-width="2.5"/>'
                f'<circle cx="138" cy="14" r="6" fill="{trim}" stroke="{ink}" stroke-width="2.5"/>')
    if "horns" in extras:
        top += (f'<path d="M66 60 Q46 40 50 14 Q62 36 80 48 Z M126 60 Q146 40 142 14 Q130 36 112 48 Z" '
                f'fill="{trim}" stroke="{ink}" stroke-width="3" stroke-linejoin="round"/>')
    if "serpent" in extras:
        behind += (f'<path d="M40 150 Q20 110 50 80 Q70 60 96 60 Q122 60 142 80 Q172 110 152 150" fill="none" '
                   f'stroke="{trim}" stroke-width="16" stroke-linecap="round"/>'
                   f'<path d="M40 150 Q20 110 50 80 Q70 60 96 60 Q122 60 142 80 Q172 110 152 150" fill="none" '
                   f'stroke="{ink}" stroke-width="2" stroke-dasharray="4 10"/>')
        over += (f'<path d="M60 236 Q40 196 72 176 Q110 154 132 186 Q150 214 120 236" fill="none" stroke="{trim}" stroke-width="14" stroke-linecap="round"/>'
                 f'<ellipse cx="122" cy="236" rx="12" ry="9" fill="{trim}" stroke="{ink}" stroke-width="2.5"/>')
    if "hollow_eyes" in extras:
        over += (f'<ellipse cx="84" cy="96" rx="9" ry="10" fill="{ink}"/><ellipse cx="108" cy="96" rx="9" ry="10" fill="{ink}"/>'
                 f'<circle cx="84" cy="97" r="3.5" fill="{trim}"/><circle cx="108" cy="97" r="3.5" fill="{trim}"/>'
                 f'<path d="M84 118 L108 118 M88 114 L88 122 M96 114 L96 122 M104 114 L104 122" stroke="{ink}" stroke-width="2"/>')
    if "freckles" in extras:
        over += "".join(f'<circle cx="{x}" cy="{y}" r="1.6" fill="#b0603a" opacity="0.8"/>'
                        for x, y in ((74, 104), (79, 109), (70, 109), (118, 104), (113, 109), (122, 109)))
    if "bushy_brows" in extras:
        over += (f'<path d="M74 86 Q82 78 92 86 M100 86 Q110 78 118 86" stroke="{hair}" stroke-width="6" '
                 f'stroke-linecap="round" fill="none"/>'
                 f'<path d="M74 86 Q82 78 92 86 M100 86 Q110 78 118 86" stroke="{ink}" stroke-opacity="0.35" '
                 f'stroke-width="1.5" fill="none"/>')
    if "apron" in extras:
        over += (f'<path d="M70 162 L122 162 L134 240 L58 240 Z" fill="#efe8da" stroke="{ink}" stroke-width="3" stroke-linejoin="round"/>'
                 f'<path d="M70 162 Q62 150 66 142 M122 162 Q130 150 126 142" stroke="#efe8da" stroke-width="4" fill="none"/>'
                 f'<rect x="82" y="196" width="28" height="18" rx="3" fill="none" stroke="{trim}" stroke-width="3"/>')
    if "rope" in extras:
        over += (f'<path d="M40 200 Q96 214 152 200" stroke="#c8b078" stroke-width="6" fill="none"/>'
                 f'<path d="M112 206 L108 236 M120 204 L122 232" stroke="#c8b078" stroke-width="5" stroke-linecap="round"/>')
    if "ruff" in extras:
        over += (f'<path d="M54 162 Q62 140 76 146 Q86 134 96 144 Q106 134 116 146 Q130 140 138 162 '
                 f'Q120 178 96 172 Q72 178 54 162 Z" fill="{trim}" stroke="{ink}" stroke-width="3" stroke-linejoin="round"/>')
    if "cowl" in extras:
        top += (f'<path d="M50 156 Q42 44 96 38 Q150 44 142 156 L126 150 Q130 74 96 70 Q62 74 66 150 Z" '
                f'fill="{main}" stroke="{ink}" stroke-width="3" stroke-linejoin="round"/>'
                f'<path d="M66 150 Q62 74 96 70 Q130 74 126 150" stroke="{shade(trim, 0.6)}" stroke-width="3" fill="none"/>')
    if "toque" in extras:
        top += (f'<path d="M68 66 Q50 40 70 30 Q76 6 98 14 Q120 4 126 30 Q146 40 124 66 Z" fill="#f8f6f0" '
                f'stroke="{ink}" stroke-width="3" stroke-linejoin="round"/>'
                f'<path d="M84 30 Q88 48 86 62 M108 28 Q104 48 106 62" stroke="#c8c4b8" stroke-width="2" fill="none"/>'
                f'<rect x="66" y="58" width="60" height="14" rx="4" fill="#f8f6f0" stroke="{ink}" stroke-width="3"/>')
    if "fox_ears" in extras:
        top += (f'<path d="M60 72 L54 20 L90 46 Z M132 72 L138 20 L102 46 Z" fill="{main}" stroke="{ink}" '
                f'stroke-width="3" stroke-linejoin="round"/>'
                f'<path d="M64 60 L61 34 L80 48 Z M128 60 L131 34 L112 48 Z" fill="{trim}"/>')
    if "halo" in extras:
        top += (f'<ellipse cx="96" cy="40" rx="36" ry="10" fill="none" stroke="{trim}" stroke-width="5"/>'
                f'<ellipse cx="96" cy="40" rx="36" ry="10" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="1.5"/>')
    if "crown" in extras:
        top += (f'<path d="M64 52 L70 22 L82 42 L96 14 L110 42 L122 22 L128 52 Z" fill="#f5cf6e" stroke="{ink}" stroke-width="3" stroke-linejoin="round"/>'
                f'<circle cx="96" cy="40" r="5" fill="{trim}" stroke="{ink}" stroke-width="2"/>')
    return behind, over, top


def portrait(index, hero, frame=None, figure=False, extras=(), uid=None):
    name, body, skin, hair, main, trim, kind, back = hero
    ink = "#1a1020"
    uid = uid or f"h{index}"
    behind, over, top = features(extras, hair, skin, trim, main)
    shoulders = {
        "knight": f'<path d="M26 240 L30 180 Q40 150 72 140 L120 140 Q152 150 162 180 L166 240 Z" fill="{shade(main, 1.1)}" stroke="{ink}" stroke-width="3"/>'
                  f'<path d="M34 176 Q50 150 76 146 L70 176 Z M158 176 Q142 150 116 146 L122 176 Z" fill="{shade(main, 1.35)}" stroke="{ink}" stroke-width="3"/>'
                  f'<path d="M96 146 L96 240" stroke="{trim}" stroke-width="5"/>',
        "mage": f'<path d="M20 240 Q30 170 66 146 L126 146 Q162 170 172 240 Z" fill="{main}" stroke="{ink}" stroke-width="3"/>'
                f'<path d="M66 146 L96 200 L126 146" fill="none" stroke="{trim}" stroke-width="4"/>',
        "rogue": f'<path d="M28 240 Q36 174 70 148 L122 148 Q156 174 164 240 Z" fill="{main}" stroke="{ink}" stroke-width="3"/>'
                 f'<path d="M60 170 L132 214" stroke="{shade(trim, 0.8)}" stroke-width="6"/>',
        "ranger": f'<path d="M26 240 Q34 172 70 148 L122 148 Q158 172 166 240 Z" fill="{main}" stroke="{ink}" stroke-width="3"/>'
                  f'<path d="M40 200 Q96 170 152 200" stroke="{trim}" stroke-width="4" fill="none"/>'
                  f'<circle cx="74" cy="166" r="6" fill="{trim}" stroke="{ink}" stroke-width="2"/>',
        "monk": f'<path d="M24 240 Q30 176 68 150 L124 150 Q162 176 168 240 Z" fill="{main}" stroke="{ink}" stroke-width="3"/>'
                f'<path d="M70 150 Q96 176 122 150" fill="{shade(main, 0.75)}" stroke="{ink}" stroke-width="3"/>'
                f'<path d="M60 196 L132 196" stroke="{trim}" stroke-width="5"/>',
    }[body]
    beard = ""
    if body in ("knight", "monk") and index % 3 == 0 and not extras:
        beard = f'<path d="M74 118 Q96 156 118 118 Q110 132 96 132 Q82 132 74 118 Z" fill="{hair}" stroke="{ink}" stroke-width="2.5"/>'
    blink = frame == BLINK_FRAME
    eyes = (f'<path d="M80 97 Q84 99 88 97 M104 97 Q108 99 112 97" stroke="{ink}" stroke-width="2.5" fill="none" stroke-linecap="round"/>'
            if blink else
            f'<ellipse cx="84" cy="96" rx="4" ry="5" fill="{ink}"/><ellipse cx="108" cy="96" rx="4" ry="5" fill="{ink}"/>'
            f'<circle cx="85" cy="94" r="1.5" fill="#ffffff"/><circle cx="109" cy="94" r="1.5" fill="#ffffff"/>')
    face = (f'<rect x="86" y="120" width="20" height="26" fill="{shade(skin, 0.85)}" stroke="{ink}" stroke-width="3"/>'
            f'<ellipse cx="96" cy="96" rx="30" ry="34" fill="url(#{uid}skin)" stroke="{ink}" stroke-width="3"/>'
            + eyes +
            f'<path d="M78 86 L90 88 M102 88 L114 86" stroke="{shade(hair, 0.8)}" stroke-width="3" stroke-linecap="round"/>'
            f'<path d="M88 116 Q96 121 104 116" stroke="{shade(skin, 0.55)}" stroke-width="2.5" fill="none" stroke-linecap="round"/>'
            f'<path d="M96 98 L93 108 L99 108" stroke="{shade(skin, 0.65)}" stroke-width="2" fill="none"/>')
    # A still portrait, or one frame of a breath: the bust rises from its base and the glow swells.
    phase = 0.0 if frame is None else math.sin(2 * math.pi * frame / FRAMES)
    glow = "0.08" if frame is None else f"{0.12 + 0.08 * phase:.3f}"
    lift = 1 + 0.025 * phase
    open_group = "" if frame is None else (
        f'<g transform="translate(96 240) scale({2 - lift:.4f} {lift:.4f}) translate(-96 -240)">')
    close_group = "" if frame is None else "</g>"
    # A figure keeps only the bust: no backdrop, glow or shading to show as a box around it.
    backdrop = "" if figure else (f'<rect width="192" height="240" fill="url(#{uid}back)"/>\n'
                                  f'  <circle cx="96" cy="90" r="70" fill="{trim}" opacity="{glow}"/>\n  ')
    shading = "" if figure else f'\n  <rect width="192" height="240" fill="url(#{uid}shade)"/>'
    svg = f'''<svg xmlns="http://www.w3.org/2000/svg" width="192" height="240" viewBox="0 0 192 240">
  <!-- {name}. -->
  <defs>
    <radialGradient id="{uid}back" cx="0.5" cy="0.35" r="0.8">
      <stop offset="0" stop-color="{shade(back, 2.2)}"/>
      <stop offset="1" stop-color="{back}"/>
    </radialGradient>
    <radialGradient id="{uid}skin" cx="0.4" cy="0.35" r="0.75">
      <stop offset="0" stop-color="{shade(skin, 1.1)}"/>
      <stop offset="1" stop-color="{shade(skin, 0.78)}"/>
    </radialGradient>
    <linearGradient id="{uid}shade" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0.55" stop-color="#000000" stop-opacity="0"/>
      <stop offset="1" stop-color="#000000" stop-opacity="0.45"/>
    </linearGradient>
  </defs>
  {backdrop}{open_group}{gear(kind, trim, main)}
  {behind}{shoulders}
  {face}{over}
  {beard}
  {headwear(body, hair, main, trim, "lips" not in extras)}{top}{close_group}{shading}
</svg>
'''
    return svg


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "art", "heroes")
    os.makedirs(os.path.join(out, "animated"), exist_ok=True)
    os.makedirs(os.path.join(out, "figures"), exist_ok=True)
    for i, line in enumerate(HEROES, start=1):
        hero, extras = line[:8], line[8] if len(line) > 8 else ()
        write(os.path.join(out, f"hero_{i}.svg"), portrait(i, hero, extras=extras))
        if i in ANIMATED:
            for frame in range(FRAMES):
                write(os.path.join(out, "animated", f"hero_{i}_anim_{frame}.svg"),
                      portrait(i, hero, frame, extras=extras))
        if i in FIGURES:
            write(os.path.join(out, "figures", f"hero_{i}.svg"), portrait(i, hero, figure=True, extras=extras))
    os.makedirs(os.path.join(out, "first_run"), exist_ok=True)
    for file, hero, extras in FIRST_RUN:
        write(os.path.join(out, "first_run", f"{file}.svg"), portrait(0, hero, extras=extras, uid=file))


if __name__ == "__main__":
    main()
