#!/usr/bin/env python3
"""Writes the icons that stood in as emoji as SVG, in the game's style: a dark plum medallion in a thin
gold rim with a drawn, ink-outlined picture on it (the clan sciences, the daily tasks, the labyrinth,
the achievements, whose tiers wear a bronze, silver or gold rim with as many pips), the tutorial's
pointer arrows, the pictures of the player avatars and the clan leader's crown, the doubloon with its
purse, the warp hourglass, the labyrinth's points and dust and the royal hunt's lairs. Nothing here is random. Run it again after
changing a picture below."""

import math
import os
import sys

from art_files import write

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")
INK = "#1a1020"

GRADIENTS = """<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe9a0"/><stop offset="1" stop-color="#b07a25"/></linearGradient>
    <linearGradient id="plum" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3a2d48"/><stop offset="1" stop-color="#17121d"/></linearGradient>
    <linearGradient id="steel" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#f0f2f8"/><stop offset="1" stop-color="#8a90a0"/></linearGradient>
    <linearGradient id="iron" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6a6a7a"/><stop offset="1" stop-color="#2e2e3a"/></linearGradient>
    <radialGradient id="shade" cx="0.38" cy="0.3" r="0.85"><stop offset="0" stop-color="#ffffff" stop-opacity="0.35"/><stop offset="0.5" stop-color="#ffffff" stop-opacity="0"/><stop offset="1" stop-color="#000000" stop-opacity="0.35"/></radialGradient>"""

# The tier rims, leaves and rock: written only into the pictures that use them.
EXTRA_GRADIENTS = {
    "bronze": '<linearGradient id="bronze" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f0b888"/><stop offset="1" stop-color="#8a4a22"/></linearGradient>',
    "silver": '<linearGradient id="silver" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#8890a8"/></linearGradient>',
    "green": '<linearGradient id="green" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9ad86a"/><stop offset="1" stop-color="#3a7a2a"/></linearGradient>',
    "rock": '<linearGradient id="rock" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6a5a70"/><stop offset="1" stop-color="#2a2030"/></linearGradient>',
}


def svg(size, comment, body, glow=None, script="icons.py"):
    glow_def = ""
    if glow:
        glow_def = (f'\n    <radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="{glow}" stop-opacity="0.7"/>'
                    f'<stop offset="1" stop-color="{glow}" stop-opacity="0"/></radialGradient>')
    extra = "".join(f"\n    {gradient}" for name, gradient in EXTRA_GRADIENTS.items() if f"url(#{name})" in body)
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 128 128">
  <!-- {comment}; written by tools/art/{script}. -->
  <defs>
    {GRADIENTS}{extra}{glow_def}
  </defs>
  {body}
</svg>
'''


def medallion(glow, rim="gold"):
    """The round plum plate in its rim (gold, or an achievement tier's bronze or silver) that every icon
    of a list stands on, lit from behind."""
    return (f'<circle cx="64" cy="67" r="58" fill="#000" fill-opacity="0.35"/>'
            f'<circle cx="64" cy="64" r="58" fill="url(#{rim})" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="64" cy="64" r="50" fill="url(#plum)" stroke="#8a5a18" stroke-width="2"/>'
            f'<circle cx="64" cy="64" r="44" fill="url(#glow)"/>')


def shaded(d, fill, width=4):
    return f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"/><path d="{d}" fill="url(#shade)"/>'


ICONS = {}


# The side of the large pictures that fill a labyrinth room, as the tall screen shows them.
ROOM = 640
# The side of the deck's picture, which stands under the deck editors' short lists of cards.
DECK = 384


def icon(path, comment, glow=None, size=128):
    def register(draw):
        ICONS[path] = (size, comment, draw, glow)
        return draw
    return register


@icon("ui/science/forge", "The clan science of the forge: an anvil under a raised hammer", "#ff8a40")
def forge():
    return (medallion("#ff8a40")
            + shaded("M30,74 L98,74 Q96,84 84,86 L78,86 L82,98 L46,98 L50,86 L44,86 Q32,84 30,74 Z", "url(#iron)")
            + shaded("M26,66 L102,66 L98,76 L30,76 Z", "#8a8aa0")
            + shaded("M58,22 L74,38 L50,62 L42,54 Z", "#6a4a2a", 3)
            + shaded("M66,16 L90,40 L80,50 L56,26 Z", "url(#steel)")
            + '<path d="M92,58 l6,-6 M96,66 l9,-2 M86,56 l2,-9" stroke="#ffd27a" stroke-width="4" stroke-linecap="round"/>')


@icon("ui/science/keen_edges", "The clan science of keener blades: a whetted sword with a gleam on its edge", "#9ad8ff")
def keen_edges():
    return (medallion("#9ad8ff")
            + shaded("M88,20 L98,30 L54,78 L44,68 Z", "url(#steel)")
            + shaded("M36,62 L58,84 L52,90 L30,68 Z", "#c9a15a", 3)
            + shaded("M38,82 L46,90 L34,102 L26,94 Z", "#6a4a2a", 3)
            + '<circle cx="26" cy="102" r="6" fill="#f0c978" stroke="#1a1020" stroke-width="3"/>'
            + '<path d="M80,32 L86,26 M74,38 L78,34" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>'
            + '<path d="M94,48 l0,-12 m-6,6 l12,0" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>')


@icon("ui/science/lore", "The clan science of old learning: an open tome with a glowing rune", "#7affd8")
def lore():
    return (medallion("#7affd8")
            + shaded("M20,44 Q42,36 64,46 L64,98 Q42,88 20,96 Z", "#efe4c8")
            + shaded("M108,44 Q86,36 64,46 L64,98 Q86,88 108,96 Z", "#e0d4b0")
            + '<path d="M18,96 Q42,88 64,100 Q86,88 110,96 L110,102 Q86,94 64,106 Q42,94 18,102 Z" fill="#7a2a3a" stroke="#1a1020" stroke-width="3" stroke-linejoin="round"/>'
            + '<path d="M30,56 L54,60 M30,66 L54,70 M30,76 L50,79" stroke="#8a7a60" stroke-width="3" stroke-linecap="round"/>'
            + '<path d="M86,54 L86,84 M76,62 L96,76 M96,62 L76,76" stroke="#2ab89a" stroke-width="4" stroke-linecap="round"/>')


@icon("ui/science/soul_lanterns", "The clan science of soul lanterns: an iron lantern holding a violet soul flame", "#b06af0")
def soul_lanterns():
    return (medallion("#b06af0")
            + '<path d="M64,18 Q48,18 50,32" fill="none" stroke="#1a1020" stroke-width="7"/><path d="M64,18 Q48,18 50,32" fill="none" stroke="#8a8aa0" stroke-width="3"/>'
            + shaded("M44,32 L84,32 L80,42 L48,42 Z", "url(#iron)")
            + shaded("M48,42 L80,42 L84,92 L44,92 Z", "#4a3a6a")
            + '<path d="M64,50 Q50,66 58,82 Q64,90 70,82 Q78,66 64,50 Z" fill="#b06af0"/><path d="M64,62 Q58,72 64,82 Q70,72 64,62 Z" fill="#f0dcff"/>'
            + '<path d="M56,42 L54,92 M72,42 L74,92" stroke="#1a1020" stroke-width="3"/>'
            + shaded("M38,92 L90,92 L86,104 L42,104 Z", "url(#iron)"))


@icon("ui/science/gilded_purses", "The clan science of gilded purses: a purse tied with gold cord, gold coins at its foot", "#f5cf6e")
def gilded_purses():
    coin = lambda x, y: (f'<ellipse cx="{x}" cy="{y}" rx="12" ry="6" fill="url(#gold)" stroke="#1a1020" stroke-width="3"/>')
    return (medallion("#f5cf6e")
            + shaded("M40,58 Q30,92 48,102 Q64,108 80,102 Q98,92 88,58 Q78,46 64,48 Q50,46 40,58 Z", "#8a5a30")
            + shaded("M50,48 Q44,32 52,26 Q58,34 64,30 Q70,34 76,26 Q84,32 78,48 Z", "#a06a38", 3)
            + '<path d="M48,50 Q64,58 80,50" fill="none" stroke="#1a1020" stroke-width="7" stroke-linecap="round"/><path d="M48,50 Q64,58 80,50" fill="none" stroke="#f0c978" stroke-width="3" stroke-linecap="round"/>'
            + '<circle cx="64" cy="78" r="11" fill="url(#gold)" stroke="#1a1020" stroke-width="3"/><path d="M64,71 L64,85" stroke="#8a5a18" stroke-width="3"/>'
            + coin(32, 100) + coin(36, 94) + coin(96, 100))


@icon("ui/science/vault_key", "The clan science of the vaults: a great gold key with a toothed bit", "#ffd27a")
def vault_key():
    return (medallion("#ffd27a")
            + '<circle cx="44" cy="50" r="18" fill="url(#gold)" stroke="#1a1020" stroke-width="4"/><circle cx="44" cy="50" r="7" fill="url(#plum)" stroke="#1a1020" stroke-width="3"/>'
            + shaded("M56,58 L94,96 L86,104 L48,66 Z", "url(#gold)")
            + shaded("M78,88 L88,78 L96,86 L86,96 Z", "url(#gold)", 3)
            + shaded("M68,78 L76,70 L82,76 L74,84 Z", "url(#gold)", 3)
            + '<path d="M34,40 Q40,34 48,36" fill="none" stroke="#fff" stroke-opacity="0.7" stroke-width="3" stroke-linecap="round"/>')


@icon("ui/science/steady_aim", "The clan science of steady aim: an arrow struck in the middle of a target", "#ff8a6a")
def steady_aim():
    return (medallion("#ff8a6a")
            + '<circle cx="58" cy="70" r="32" fill="#efe4c8" stroke="#1a1020" stroke-width="4"/>'
            + '<circle cx="58" cy="70" r="22" fill="#c83a3a" stroke="#1a1020" stroke-width="3"/>'
            + '<circle cx="58" cy="70" r="12" fill="#efe4c8" stroke="#1a1020" stroke-width="3"/>'
            + '<circle cx="58" cy="70" r="5" fill="#c83a3a"/>'
            + '<path d="M58,70 L100,28" stroke="#1a1020" stroke-width="7" stroke-linecap="round"/><path d="M58,70 L100,28" stroke="#c9a15a" stroke-width="3" stroke-linecap="round"/>'
            + shaded("M96,22 L108,20 L106,32 L100,28 Z", "#e8e0d0", 3))


@icon("ui/science/cruel_blows", "The clan science of cruel blows: a spiked iron mace with a burst where it strikes", "#ff5a3a")
def cruel_blows():
    spikes = "".join(f'<path d="M{74 + 20 * math.cos(a):.1f},{46 + 20 * math.sin(a):.1f} L{74 + 30 * math.cos(a):.1f},{46 + 30 * math.sin(a):.1f}" stroke="#1a1020" stroke-width="7" stroke-linecap="round"/>'
                     f'<path d="M{74 + 20 * math.cos(a):.1f},{46 + 20 * math.sin(a):.1f} L{74 + 29 * math.cos(a):.1f},{46 + 29 * math.sin(a):.1f}" stroke="#c0c4d0" stroke-width="3" stroke-linecap="round"/>'
                     for a in (i * math.pi / 4 for i in range(8)))
    return (medallion("#ff5a3a")
            + shaded("M30,104 L62,62 L70,70 L38,110 Z", "#6a4a2a", 3)
            + spikes
            + '<circle cx="74" cy="46" r="20" fill="url(#iron)" stroke="#1a1020" stroke-width="4"/><circle cx="74" cy="46" r="20" fill="url(#shade)"/>'
            + '<path d="M98,80 l10,6 M96,90 l6,10 M88,84 l2,12" stroke="#ffd27a" stroke-width="4" stroke-linecap="round"/>')


@icon("ui/science/patient_hunt", "The clan science of the patient hunt: a drawn hunting bow with its arrow nocked", "#9ad86a")
def patient_hunt():
    return (medallion("#9ad86a")
            + '<path d="M44,20 Q96,64 44,108" fill="none" stroke="#1a1020" stroke-width="10" stroke-linecap="round"/>'
            + '<path d="M44,20 Q96,64 44,108" fill="none" stroke="#8a5a30" stroke-width="6" stroke-linecap="round"/>'
            + '<path d="M44,20 L34,64 L44,108" fill="none" stroke="#efe4c8" stroke-width="2"/>'
            + '<path d="M34,64 L104,64" stroke="#1a1020" stroke-width="6" stroke-linecap="round"/><path d="M34,64 L104,64" stroke="#c9a15a" stroke-width="2.5" stroke-linecap="round"/>'
            + shaded("M100,56 L112,64 L100,72 Z", "url(#steel)", 3)
            + '<path d="M30,58 L38,64 L30,70" fill="none" stroke="#e84a4a" stroke-width="4" stroke-linejoin="round"/>')


@icon("ui/science/scholars_zeal", "The clan science of scholars' zeal: a quill over an unrolled scroll of notes", "#7affd8")
def scholars_zeal():
    return (medallion("#7affd8")
            + shaded("M26,52 L90,52 L90,100 L26,100 Z", "#efe4c8")
            + shaded("M22,46 Q22,56 30,56 L94,56 Q86,56 86,46 Z", "#d8c8a0", 3)
            + '<path d="M36,66 L78,66 M36,76 L78,76 M36,86 L66,86" stroke="#8a7a60" stroke-width="3" stroke-linecap="round"/>'
            + shaded("M104,16 Q112,36 86,66 L80,70 L82,62 Q92,32 104,16 Z", "#f0f2f8", 3)
            + '<path d="M81,69 L76,78" stroke="#1a1020" stroke-width="3" stroke-linecap="round"/>')


@icon("ui/science/masterwork_arms", "The clan science of masterwork arms: a sword and an axe crossed over a round shield", "#9ad8ff")
def masterwork_arms():
    return (medallion("#9ad8ff")
            + '<circle cx="64" cy="66" r="26" fill="#7a2a3a" stroke="#1a1020" stroke-width="4"/><circle cx="64" cy="66" r="26" fill="url(#shade)"/>'
            + '<circle cx="64" cy="66" r="8" fill="url(#gold)" stroke="#1a1020" stroke-width="3"/>'
            + shaded("M30,24 L38,20 L98,96 L92,102 Z", "url(#steel)", 3)
            + shaded("M94,96 L104,106 L98,112 L88,102 Z", "#6a4a2a", 3)
            + shaded("M98,26 L34,104 L40,108 L104,30 Z", "#8a5a30", 3)
            + shaded("M88,20 Q108,16 110,36 L98,40 Z", "url(#steel)", 3))


@icon("ui/science/royal_charter", "The clan science of the royal charter: a scroll under a red seal struck with a crown", "#ffd27a")
def royal_charter():
    return (medallion("#ffd27a")
            + shaded("M32,30 L96,30 L96,94 L32,94 Z", "#efe4c8")
            + shaded("M28,24 Q28,34 36,34 L100,34 Q92,34 92,24 Z", "#d8c8a0", 3)
            + '<path d="M42,46 L86,46 M42,56 L86,56 M42,66 L72,66" stroke="#8a7a60" stroke-width="3" stroke-linecap="round"/>'
            + '<path d="M70,88 L64,112 L74,104 L82,112 L80,88 Z" fill="#c83a3a" stroke="#1a1020" stroke-width="3" stroke-linejoin="round"/>'
            + '<circle cx="76" cy="84" r="15" fill="#c83a3a" stroke="#1a1020" stroke-width="3"/>'
            + '<path d="M67,88 L68,79 L72,83 L76,77 L80,83 L84,79 L85,88 Z" fill="url(#gold)" stroke="#1a1020" stroke-width="2" stroke-linejoin="round"/>')


@icon("ui/quests/tap", "The daily task of tapping: a gauntleted fist striking, with a burst where it lands", "#f5cf6e")
def tap():
    burst = "M64,70 L72,86 L90,80 L82,96 L100,104 L80,106 L84,118 L64,108 L44,118 L48,106 L28,104 L46,96 L38,80 L56,86 Z"
    knuckles = "".join(shaded(f"M{x},{46} Q{x},{40} {x + 6},{40} L{x + 12},{40} Q{x + 18},{40} {x + 18},{46} L{x + 18},{66} Q{x + 18},{72} {x + 12},{72} L{x + 6},{72} Q{x},{72} {x},{66} Z", "url(#steel)", 3)
                       for x in (36, 54, 72))
    return (medallion("#f5cf6e")
            + shaded(burst, "#ffd27a", 3)
            + shaded("M42,14 L86,14 L88,44 L40,44 Z", "url(#iron)")
            + '<rect x="38" y="12" width="52" height="9" rx="4" fill="#c9a15a" stroke="#1a1020" stroke-width="3"/>'
            + knuckles
            + shaded("M90,44 Q100,46 98,58 Q96,66 88,64 L84,56 Z", "url(#steel)", 3)
            + '<path d="M22,60 L32,62 M20,48 L30,52 M106,70 L96,70" stroke="#ffe08a" stroke-width="4" stroke-linecap="round"/>')


def arrow(rotation, comment):
    body = shaded("M10,64 L58,20 L58,44 L114,44 L114,84 L58,84 L58,108 Z", "url(#gold)", 6)
    body += '<path d="M26,62 L56,34 L56,50" fill="none" stroke="#fff6d0" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'
    return f'<g transform="rotate({rotation} 64 64)">{body}</g>'


@icon("ui/tutorial/pointer_left", "The tutorial's pointer: a gold arrow pointing left at what the hint names")
def pointer_left():
    return arrow(0, "")


@icon("ui/tutorial/pointer_down", "The tutorial's pointer: a gold arrow pointing down at what the hint names")
def pointer_down():
    return arrow(-90, "")


@icon("ui/tutorial/pointer_up", "The first run's guiding pointer: a gold arrow pointing up at what to tap")
def pointer_up():
    return arrow(90, "")


def portrait(backdrop, body):
    """An avatar: a rounded plum window with the picture on a lit backdrop."""
    return (f'<rect x="4" y="4" width="120" height="120" rx="18" fill="url(#plum)"/>'
            f'<circle cx="64" cy="58" r="52" fill="url(#glow)"/>' + body)


@icon("ui/avatars/skull", "A player avatar: a horned bone mask with glowing eyes", "#7affd8")
def skull():
    return portrait("#7affd8",
                    shaded("M30,40 Q18,20 22,8 Q36,22 42,34 Z", "#efe0c0", 3)
                    + shaded("M98,40 Q110,20 106,8 Q92,22 86,34 Z", "#efe0c0", 3)
                    + shaded("M28,62 Q28,26 64,24 Q100,26 100,62 Q100,84 86,90 L84,106 L44,106 L42,90 Q28,84 28,62 Z", "#efe4c8")
                    + '<path d="M40,58 Q40,48 52,48 Q60,50 58,62 Q56,70 46,70 Q40,68 40,58 Z" fill="#1a1020"/>'
                    + '<path d="M88,58 Q88,48 76,48 Q68,50 70,62 Q72,70 82,70 Q88,68 88,58 Z" fill="#1a1020"/>'
                    + '<circle cx="50" cy="59" r="4" fill="#7affd8"/><circle cx="78" cy="59" r="4" fill="#7affd8"/>'
                    + '<path d="M64,70 L58,82 L70,82 Z" fill="#1a1020"/>'
                    + '<path d="M50,96 L50,104 M58,96 L58,106 M66,96 L66,106 M74,96 L74,104" stroke="#1a1020" stroke-width="3"/>')


@icon("ui/avatars/lantern", "A player avatar: a delver's lantern burning in the dark", "#ffb050")
def lantern():
    return portrait("#ffb050",
                    '<path d="M64,10 Q44,10 48,28" fill="none" stroke="#1a1020" stroke-width="8"/><path d="M64,10 Q44,10 48,28" fill="none" stroke="#8a8aa0" stroke-width="4"/>'
                    + shaded("M40,30 L88,30 L84,40 L44,40 Z", "url(#iron)")
                    + shaded("M44,40 L84,40 L88,96 L40,96 Z", "#ffcf6a")
                    + '<path d="M64,52 Q54,66 60,80 Q64,86 68,80 Q74,66 64,52 Z" fill="#ff7a2a"/><path d="M64,64 Q60,72 64,80 Q68,72 64,64 Z" fill="#fff6d0"/>'
                    + '<path d="M52,40 L50,96 M76,40 L78,96" stroke="#1a1020" stroke-width="3"/>'
                    + shaded("M34,96 L94,96 L90,110 L38,110 Z", "url(#iron)"))


@icon("ui/avatars/moth", "A player avatar: a pale moth of the deep caves", "#b06af0")
def moth():
    wing = "M64,60 Q30,20 14,40 Q8,62 34,70 Q14,84 26,100 Q44,106 64,74 Z"
    return portrait("#b06af0",
                    shaded(wing, "#d8c8f0")
                    + f'<g transform="translate(128 0) scale(-1 1)">{shaded(wing, "#d8c8f0")}</g>'
                    + '<circle cx="34" cy="48" r="7" fill="#b06af0" stroke="#1a1020" stroke-width="3"/><circle cx="94" cy="48" r="7" fill="#b06af0" stroke="#1a1020" stroke-width="3"/>'
                    + shaded("M64,44 Q72,56 70,80 Q68,100 64,104 Q60,100 58,80 Q56,56 64,44 Z", "#6a5a7a")
                    + '<path d="M62,46 Q54,28 44,24 M66,46 Q74,28 84,24" stroke="#1a1020" stroke-width="3" fill="none" stroke-linecap="round"/>')


def doubloon_face():
    return ('<circle cx="64" cy="68" r="56" fill="#000" fill-opacity="0.35"/>'
            '<circle cx="64" cy="64" r="56" fill="#e8a030" stroke="#4a2c0c" stroke-width="4"/>'
            '<circle cx="64" cy="64" r="56" fill="url(#shade)"/>'
            '<circle cx="64" cy="64" r="44" fill="#c87a18" stroke="#7a4a10" stroke-width="3"/>'
            '<path d="M58,28 L70,28 L70,58 L100,58 L100,70 L70,70 L70,100 L58,100 L58,70 L28,70 L28,58 L58,58 Z" fill="#7a4a10"/>'
            '<path d="M58,25 L70,25 L70,55 L100,55 L100,67 L70,67 L70,97 L58,97 L58,67 L28,67 L28,55 L58,55 Z" fill="#ffd27a" stroke="#7a4a10" stroke-width="2"/>'
            '<circle cx="64" cy="61" r="7" fill="#e84a6a" stroke="#7a4a10" stroke-width="2"/>'
            + "".join(f'<circle cx="{64 + 50 * x:.1f}" cy="{64 + 50 * y:.1f}" r="2.6" fill="#7a4a10"/>'
                      for x, y in ((0.707, 0.707), (-0.707, 0.707), (0.707, -0.707), (-0.707, -0.707)))
            + '<path d="M24,44 A44,44 0 0 1 60,20" fill="none" stroke="#fff" stroke-opacity="0.7" stroke-width="6" stroke-linecap="round"/>')


@icon("ui/currency/doubloon", "The doubloon: an old red-gold coin struck with a cross and a ruby")
def doubloon():
    return doubloon_face()


@icon("ui/currency/doubloon_purse", "A purse of doubloons: a leather pouch tied with gold cord, coins spilling at its foot")
def doubloon_purse():
    return (shaded("M30,62 Q18,104 40,118 Q64,126 88,118 Q110,104 98,62 Q84,46 64,48 Q44,46 30,62 Z", "#8a5a30")
            + shaded("M44,46 Q36,28 46,20 Q56,30 64,24 Q72,30 82,20 Q92,28 84,46 Z", "#a06a38")
            + '<path d="M42,48 Q64,58 86,48" fill="none" stroke="#1a1020" stroke-width="8" stroke-linecap="round"/><path d="M42,48 Q64,58 86,48" fill="none" stroke="#f0c978" stroke-width="4" stroke-linecap="round"/>'
            + '<g transform="translate(40 70) scale(0.38)">' + doubloon_face() + '</g>'
            + '<g transform="translate(2 92) scale(0.26)">' + doubloon_face() + '</g>'
            + '<g transform="translate(92 96) scale(0.24)">' + doubloon_face() + '</g>')


# The achievements: one picture a kind, its tiers told apart by the rim (bronze, silver, gold) and by as
# many pips on it, and by the picture growing with the tier.
TIER_RIMS = ("bronze", "silver", "gold")


def tier_pips(tier):
    star = "M0,-10 L3,-3 L10,-3 L4,1.5 L7,10 L0,4.5 L-7,10 L-4,1.5 L-10,-3 L-3,-3 Z"
    xs = {1: (64,), 2: (52, 76), 3: (40, 64, 88)}[tier]
    return "".join(f'<g transform="translate({x} {116 - abs(x - 64) // 4})"><path d="{star}" fill="#fff2b0" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/></g>'
                   for x in xs)


def coin_stack(x, base, count):
    out = ""
    for i in range(count):
        y = base - i * 8
        out += (f'<ellipse cx="{x}" cy="{y + 4}" rx="16" ry="6" fill="#8a5a18" stroke="{INK}" stroke-width="2.5"/>'
                f'<ellipse cx="{x}" cy="{y}" rx="16" ry="6" fill="#ffd27a" stroke="{INK}" stroke-width="2.5"/>')
    return out


def gold_tier(tier):
    stacks = {1: ((64, 5),), 2: ((50, 4), (78, 6)), 3: ((40, 4), (64, 7), (88, 5))}[tier]
    body = "".join(coin_stack(x, 94, n) for x, n in stacks)
    if tier == 3:
        body += shaded("M64,18 L76,30 L64,44 L52,30 Z", "#e84a6a", 3)
    return medallion("#f5cf6e", TIER_RIMS[tier - 1]) + body + tier_pips(tier)


def peak(x, top, half, fill):
    return shaded(f"M{x - half},96 L{x},{top} L{x + half},96 Z", fill, 3) + \
        f'<path d="M{x - half * 0.3:.1f},{top + half * 0.45:.1f} L{x},{top} L{x + half * 0.3:.1f},{top + half * 0.45:.1f} L{x + 4},{top + half * 0.35:.1f} L{x - 4},{top + half * 0.4:.1f} Z" fill="#f0f4ff" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>'


def level_tier(tier):
    body = ""
    if tier >= 2:
        body += peak(40, 50, 26, "#6a7a9a")
    if tier >= 3:
        body += peak(90, 44, 26, "#5a6a8a")
    top = {1: 40, 2: 30, 3: 22}[tier]
    body += peak(64, top, 34, "#7a8aaa")
    body += (f'<path d="M64,{top} L64,{top - 16}" stroke="{INK}" stroke-width="3"/>'
             f'<path d="M64,{top - 16} L80,{top - 11} L64,{top - 6} Z" fill="#e2574a" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')
    return medallion("#9ad8ff", TIER_RIMS[tier - 1]) + body + tier_pips(tier)


for _tier in (1, 2, 3):
    icon(f"ui/achievements/gold_{_tier}", f"The achievement of gold earned, tier {_tier}: stacks of coins on a {TIER_RIMS[_tier - 1]} rim", "#f5cf6e")(
        lambda t=_tier: gold_tier(t))
    icon(f"ui/achievements/level_{_tier}", f"The achievement of levels reached, tier {_tier}: snowy peaks and a flag on a {TIER_RIMS[_tier - 1]} rim", "#9ad8ff")(
        lambda t=_tier: level_tier(t))


def fist():
    knuckles = "".join(shaded(f"M{x},{50} Q{x},{44} {x + 6},{44} L{x + 12},{44} Q{x + 18},{44} {x + 18},{50} L{x + 18},{70} Q{x + 18},{76} {x + 12},{76} L{x + 6},{76} Q{x},{76} {x},{70} Z", "url(#steel)", 3)
                       for x in (36, 54, 72))
    return (shaded("M42,18 L86,18 L88,48 L40,48 Z", "url(#iron)") + knuckles
            + shaded("M90,48 Q100,50 98,62 Q96,70 88,68 L84,60 Z", "url(#steel)", 3))


@icon("ui/achievements/clicks", "The achievement of taps: a gauntlet striking, with rings of the blow", "#ffb050")
def ach_clicks():
    return (medallion("#ffb050", "bronze")
            + '<circle cx="64" cy="88" r="22" fill="none" stroke="#ffd27a" stroke-width="4" stroke-opacity="0.8"/>'
            + '<circle cx="64" cy="88" r="12" fill="none" stroke="#fff2b0" stroke-width="3"/>'
            + fist() + tier_pips(1))


def horned_skull(y=0, eye="#ff5a3a"):
    return (f'<g transform="translate(0 {y})">'
            + shaded("M34,52 Q20,34 24,20 Q36,34 44,44 Z", "#efe0c0", 3)
            + shaded("M94,52 Q108,34 104,20 Q92,34 84,44 Z", "#efe0c0", 3)
            + shaded("M36,68 Q36,38 64,36 Q92,38 92,68 Q92,84 82,90 L80,102 L48,102 L46,90 Q36,84 36,68 Z", "#efe4c8")
            + '<path d="M46,66 Q46,56 56,56 Q62,58 60,68 Q58,74 50,74 Q46,72 46,66 Z" fill="#1a1020"/>'
            + '<path d="M82,66 Q82,56 72,56 Q66,58 68,68 Q70,74 78,74 Q82,72 82,66 Z" fill="#1a1020"/>'
            + f'<circle cx="54" cy="66" r="4" fill="{eye}"/><circle cx="74" cy="66" r="4" fill="{eye}"/>'
            + '<path d="M64,76 L59,85 L69,85 Z" fill="#1a1020"/>'
            + '<path d="M54,94 L54,101 M61,94 L61,102 M67,94 L67,102 M74,94 L74,101" stroke="#1a1020" stroke-width="3"/></g>')


def crown(x, y, scale):
    return (f'<g transform="translate({x} {y}) scale({scale})">'
            + shaded("M-30,14 L-34,-16 L-16,0 L0,-22 L16,0 L34,-16 L30,14 Z", "url(#gold)", 4)
            + '<circle cx="0" cy="2" r="5" fill="#e84a6a" stroke="#1a1020" stroke-width="2.5"/>'
            + '<circle cx="-17" cy="6" r="3.5" fill="#4aa0f0" stroke="#1a1020" stroke-width="2"/>'
            + '<circle cx="17" cy="6" r="3.5" fill="#4aa0f0" stroke="#1a1020" stroke-width="2"/></g>')


@icon("ui/achievements/boss", "The achievement of bosses beaten: a crowned horned skull", "#ff7a5a")
def ach_boss():
    return medallion("#ff7a5a", "bronze") + horned_skull(8) + crown(64, 30, 0.8) + tier_pips(1)


@icon("ui/achievements/heroes", "The achievement of heroes hired: a hero's shield before two crossed swords", "#9ad8ff")
def ach_heroes():
    blade = shaded("M30,22 L38,18 L98,92 L92,98 Z", "url(#steel)", 3)
    return (medallion("#9ad8ff", "bronze") + blade
            + f'<g transform="translate(128 0) scale(-1 1)">{blade}</g>'
            + shaded("M40,36 L88,36 Q90,74 64,100 Q38,74 40,36 Z", "#3a5ab0")
            + '<path d="M64,42 L64,92 M46,58 L82,58" stroke="#f0c978" stroke-width="5" stroke-linecap="round"/>'
            + '<path d="M40,36 L88,36 Q90,74 64,100 Q38,74 40,36 Z" fill="none" stroke="#f0c978" stroke-width="3"/>'
            + tier_pips(1))


# The daily tasks, each a picture of what it asks.
@icon("ui/quests/kill", "The daily task of slaying monsters: a bloodied dagger", "#ff6a5a")
def quest_kill():
    return (medallion("#ff6a5a")
            + shaded("M86,18 L98,30 L56,78 L46,68 Z", "url(#steel)")
            + '<path d="M90,26 L54,68" stroke="#ffffff" stroke-width="2" stroke-opacity="0.7"/>'
            + shaded("M34,62 L62,90 L56,96 L28,68 Z", "#c9a15a", 3)
            + shaded("M40,84 L48,92 L34,106 L26,98 Z", "#6a4a2a", 3)
            + shaded("M84,74 Q92,86 84,94 Q76,86 84,74 Z", "#e2574a", 3)
            + shaded("M98,88 Q103,96 98,101 Q93,96 98,88 Z", "#e2574a", 2))


@icon("ui/quests/boss", "The daily task of beating bosses: a horned skull with burning eyes", "#ff7a3a")
def quest_boss():
    return medallion("#ff7a3a") + horned_skull(-2)


@icon("ui/quests/upgrade", "The daily task of raising heroes: a hero's helm under rising gold chevrons", "#8fe070")
def quest_upgrade():
    chevron = lambda y: shaded(f"M40,{y + 14} L64,{y - 6} L88,{y + 14} L88,{y + 26} L64,{y + 6} L40,{y + 26} Z", "url(#green)", 3)
    return (medallion("#8fe070")
            + shaded("M36,96 Q36,62 64,60 Q92,62 92,96 L82,104 L46,104 Z", "url(#steel)")
            + '<path d="M48,86 L80,86 L80,92 L48,92 Z" fill="#1a1020"/>'
            + '<path d="M64,60 L64,104" stroke="#1a1020" stroke-width="3"/>'
            + chevron(32) + chevron(14))


@icon("ui/quests/daily", "The daily task of finishing the day's tasks: an unrolled scroll with its lines ticked", "#f5cf6e")
def quest_daily():
    ticks = "".join(f'<path d="M44,{y} l5,5 l9,-10" fill="none" stroke="#3a9a3a" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>'
                    f'<path d="M64,{y + 1} L84,{y + 1}" stroke="#8a7a60" stroke-width="3" stroke-linecap="round"/>' for y in (46, 64, 82))
    return (medallion("#f5cf6e")
            + shaded("M34,28 L94,28 L94,100 L34,100 Z", "#efe4c8")
            + shaded("M28,22 Q28,16 34,16 L98,16 Q104,16 104,22 Q104,30 96,30 L34,30 Q28,30 28,22 Z", "#d8c8a0", 3)
            + shaded("M24,104 Q24,98 30,98 L94,98 Q100,98 100,104 Q100,112 92,112 L30,112 Q24,112 24,104 Z", "#d8c8a0", 3)
            + ticks)


@icon("ui/quests/first_steps", "The newcomer's first steps: two boot prints climbing a winding path into the light", "#8fe070")
def quest_first_steps():
    path = "M40,116 Q30,92 54,80 Q80,68 70,46 Q64,30 80,14 L92,20 Q78,34 84,48 Q94,74 64,90 Q46,100 56,116 Z"

    def boot(x, y, angle):
        sole = "M0,-18 Q10,-18 10,-4 Q10,6 6,10 L-6,10 Q-10,6 -10,-4 Q-10,-18 0,-18 Z"
        heel = "M-7,14 L7,14 Q8,22 0,24 Q-8,22 -7,14 Z"
        return (f'<g transform="translate({x} {y}) rotate({angle})">'
                + shaded(sole, "#f4eee0", 3) + shaded(heel, "#f4eee0", 3) + "</g>")

    return (medallion("#8fe070")
            + f'<path d="{path}" fill="#7a5a34" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            + f'<path d="{path}" fill="url(#shade)"/>'
            + boot(48, 88, -20) + boot(78, 58, 15))


@icon("ui/quests/skill", "The daily task of casting abilities: a spell orb in a ring of sparks", "#b06af0")
def quest_skill():
    sparks = "".join(f'<g transform="rotate({a} 64 64)"><path d="M64,18 L68,28 L64,38 L60,28 Z" fill="#fff2b0" stroke="{INK}" stroke-width="2"/></g>'
                     for a in (0, 72, 144, 216, 288))
    return (medallion("#b06af0") + sparks
            + '<circle cx="64" cy="66" r="22" fill="#8a4ad0" stroke="#1a1020" stroke-width="4"/>'
            + '<circle cx="64" cy="66" r="22" fill="url(#shade)"/>'
            + '<path d="M56,58 Q64,50 72,58" fill="none" stroke="#e0c8ff" stroke-width="4" stroke-linecap="round"/>')


@icon("ui/quests/crit", "The daily task of critical blows: a blade through a red burst", "#ff5a3a")
def quest_crit():
    burst = "M64,18 L72,44 L98,34 L84,58 L110,70 L82,76 L90,104 L66,86 L48,108 L46,80 L18,82 L38,62 L20,40 L48,46 Z"
    return (medallion("#ff5a3a") + shaded(burst, "#ff7a3a", 3)
            + shaded("M58,40 Q64,34 70,40 Q72,60 64,80 Q56,60 58,40 Z", "#ffd27a", 3)
            + shaded("M92,22 L100,30 L46,96 L38,88 Z", "url(#steel)", 3))


# The labyrinth: its shortcut and its points.
MAZE = ("M64,28 L96,28 L96,100 L32,100 L32,40 L84,40 L84,88 L44,88 L44,52 L72,52 L72,76 L56,76 L56,64")


@icon("ui/labyrinth/labyrinth", "The labyrinth: a walled maze seen from above, its heart alight", "#7a9aff")
def labyrinth_icon():
    return (medallion("#7a9aff")
            + f'<path d="{MAZE}" fill="none" stroke="{INK}" stroke-width="10" stroke-linejoin="round" stroke-linecap="round"/>'
            + f'<path d="{MAZE}" fill="none" stroke="#b8c4e8" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"/>'
            + '<circle cx="64" cy="64" r="5" fill="#fff2b0" stroke="#1a1020" stroke-width="2"/>')


@icon("ui/labyrinth/points", "The labyrinth's points: a blue token struck with a maze")
def labyrinth_points():
    return ('<circle cx="64" cy="68" r="56" fill="#000" fill-opacity="0.35"/>'
            '<circle cx="64" cy="64" r="56" fill="#4a6ad0" stroke="#14204a" stroke-width="4"/>'
            '<circle cx="64" cy="64" r="56" fill="url(#shade)"/>'
            '<circle cx="64" cy="64" r="46" fill="#2a3a8a" stroke="#9ab0ff" stroke-width="3"/>'
            + f'<path d="{MAZE}" fill="none" stroke="#9ab0ff" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"/>'
            + '<path d="M24,44 A44,44 0 0 1 60,20" fill="none" stroke="#fff" stroke-opacity="0.6" stroke-width="6" stroke-linecap="round"/>')



@icon("ui/labyrinth/dust", "The labyrinth's dust: a tied leather pouch spilling a heap of glittering blue dust", "#7a9aff")
def labyrinth_dust():
    sparks = "".join(f'<path d="M{x},{y - r} L{x + r * 0.3:g},{y} L{x},{y + r} L{x - r * 0.3:g},{y} Z" fill="#f0f4ff"/>'
                     for x, y, r in ((34, 38, 7), (94, 30, 6), (104, 62, 5), (24, 70, 5)))
    return (medallion("#7a9aff")
            + shaded("M20,104 Q40,80 62,88 Q84,78 108,104 Z", "#6a8ae8", 3)
            + '<path d="M30,100 Q44,88 60,94" fill="none" stroke="#d8e2ff" stroke-width="3" stroke-linecap="round"/>'
            + shaded("M46,92 Q30,70 42,54 L50,46 L78,46 L86,54 Q98,70 82,92 Q64,100 46,92 Z", "#9a6a3a")
            + shaded("M44,40 L52,30 L76,30 L84,40 L78,48 L50,48 Z", "#b8844a", 3)
            + '<path d="M48,47 L80,47" stroke="#c03a3a" stroke-width="5" stroke-linecap="round"/>'
            + '<path d="M54,60 Q52,76 60,86" fill="none" stroke="#d8a868" stroke-width="3" stroke-linecap="round"/>'
            + sparks)


# The labyrinth's screen: its guard, what a floor ends in and the buttons of its bar; the rooms' large
# pictures are drawn at the size the room shows them. Its passages are written by labyrinth_rooms.py.
@icon("ui/labyrinth/guard", "The labyrinth's guard: a horned iron helm with eyes burning in its slit", "#ff5a3a", size=ROOM)
def labyrinth_guard():
    return (medallion("#ff5a3a")
            + shaded("M30,58 Q14,40 18,18 Q32,34 42,46 Z", "#efe0c0", 3)
            + shaded("M98,58 Q114,40 110,18 Q96,34 86,46 Z", "#efe0c0", 3)
            + shaded("M34,100 L34,62 Q34,32 64,30 Q94,32 94,62 L94,100 Q80,110 64,110 Q48,110 34,100 Z", "url(#iron)")
            + '<path d="M44,64 L84,64 L80,74 L48,74 Z" fill="#1a1020"/>'
            + '<circle cx="56" cy="69" r="4" fill="#ff7a3a"/><circle cx="72" cy="69" r="4" fill="#ff7a3a"/>'
            + '<path d="M64,32 L64,60 M50,84 L50,102 M64,84 L64,106 M78,84 L78,102" stroke="#1a1020" stroke-width="3"/>')


@icon("ui/labyrinth/trophy", "The labyrinth gone through: a gold cup on a stone foot", "#f5cf6e", size=ROOM)
def labyrinth_trophy():
    return (medallion("#f5cf6e")
            + "".join(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="11" stroke-linecap="round"/>'
                      f'<path d="{d}" fill="none" stroke="#e0a840" stroke-width="5" stroke-linecap="round"/>'
                      for d in ("M36,32 Q16,32 20,50 Q24,64 42,64", "M92,32 Q112,32 108,50 Q104,64 86,64"))
            + shaded("M34,22 L94,22 Q94,70 64,78 Q34,70 34,22 Z", "url(#gold)")
            + shaded("M58,78 L70,78 L72,92 L56,92 Z", "url(#gold)", 3)
            + shaded("M42,92 L86,92 L90,106 L38,106 Z", "#6a5a70", 4)
            + '<path d="M46,30 Q48,56 60,66" fill="none" stroke="#fff6d0" stroke-width="4" stroke-linecap="round"/>')


@icon("ui/labyrinth/saved", "A floor of the labyrinth saved: a violet crystal shining over the floor's flagstones", "#c080ff", size=ROOM)
def labyrinth_saved():
    return (medallion("#c080ff")
            + shaded("M22,96 L106,96 L100,108 L28,108 Z", "#5a4a68", 3)
            + shaded("M64,14 L88,46 L76,94 L52,94 L40,46 Z", "#9a5ae0")
            + '<path d="M64,14 L64,94 M40,46 L88,46" stroke="#1a1020" stroke-width="2.5"/>'
            + '<path d="M52,42 L62,22" stroke="#f0e0ff" stroke-width="4" stroke-linecap="round"/>')


# The deck stands under a short list of cards at about a card's size, larger than an icon's.
@icon("ui/labyrinth/deck", "A party's deck: three cards fanned out", size=DECK)
def labyrinth_deck():
    card = lambda angle, fill: (f'<g transform="rotate({angle} 64 110)">'
                                + shaded("M40,20 L88,20 Q94,20 94,26 L94,100 Q94,106 88,106 L40,106 Q34,106 34,100 L34,26 Q34,20 40,20 Z", fill, 4)
                                + '<path d="M48,34 L80,34 L80,74 L48,74 Z" fill="#1a1020" fill-opacity="0.35"/></g>')
    return card(-18, "#4aa0f0") + card(0, "#e2574a") + card(18, "url(#gold)")


@icon("ui/labyrinth/rules", "The rules: a rolled scroll tied with a red cord")
def labyrinth_rules():
    lines = "".join(f'<path d="M40,{y} L88,{y}" stroke="#8a7a60" stroke-width="4" stroke-linecap="round"/>' for y in (44, 58, 72, 86))
    return (shaded("M30,22 L98,22 L98,106 L30,106 Z", "#efe4c8")
            + shaded("M22,16 Q22,8 30,8 L106,8 Q112,8 112,16 Q112,26 104,26 L30,26 Q22,26 22,16 Z", "#d8c8a0", 4)
            + shaded("M16,112 Q16,102 24,102 L98,102 Q106,102 106,112 Q106,122 98,122 L24,122 Q16,122 16,112 Z", "#d8c8a0", 4)
            + lines + '<path d="M96,100 Q104,110 96,124 M102,100 Q112,112 108,124" fill="none" stroke="#c03a3a" stroke-width="4" stroke-linecap="round"/>')



# The HUD's buttons: the bank, the autochess match, the abilities and the world map.
@icon("ui/hud/bank", "The bank: a fat sack of gold tied at the neck, coins at its foot")
def hud_bank():
    return (shaded("M26,70 Q16,112 40,120 Q64,126 88,120 Q112,112 102,70 Q90,50 64,52 Q38,50 26,70 Z", "#c99a50")
            + shaded("M46,50 Q38,30 48,20 Q58,30 64,24 Q70,30 80,20 Q90,30 82,50 Z", "#d8aa60")
            + '<path d="M42,52 Q64,62 86,52" fill="none" stroke="#1a1020" stroke-width="8" stroke-linecap="round"/><path d="M42,52 Q64,62 86,52" fill="none" stroke="#e2574a" stroke-width="4" stroke-linecap="round"/>'
            + '<circle cx="64" cy="88" r="16" fill="#ffd27a" stroke="#1a1020" stroke-width="3"/><path d="M64,78 L64,98 M58,82 Q64,78 70,82 Q58,88 70,94 Q64,98 58,94" fill="none" stroke="#8a5a18" stroke-width="3" stroke-linecap="round"/>'
            + "".join(f'<ellipse cx="{x}" cy="{y}" rx="10" ry="4" fill="#ffd27a" stroke="#1a1020" stroke-width="2.5"/>' for x, y in ((18, 118), (110, 116), (100, 122))))


@icon("ui/hud/match", "The autochess match: a gold knight of the board on its round foot")
def hud_match():
    return (shaded("M40,104 L88,104 L94,120 L34,120 Z", "url(#gold)", 4)
            + shaded("M46,104 Q44,86 54,74 Q40,70 36,58 Q34,44 48,30 L52,14 L60,26 Q86,24 92,54 Q96,80 84,104 Z", "url(#gold)", 4)
            + '<circle cx="58" cy="42" r="4" fill="#1a1020"/>'
            + '<path d="M66,30 Q84,36 86,60" fill="none" stroke="#fff6d0" stroke-width="4" stroke-linecap="round"/>')


@icon("ui/hud/abilities", "The abilities: a bolt of gold lightning")
def hud_abilities():
    return (shaded("M74,6 L28,70 L58,70 L46,122 L100,50 L68,50 L84,6 Z", "url(#gold)", 5)
            + '<path d="M70,16 L44,58" stroke="#fff6d0" stroke-width="4" stroke-linecap="round"/>')


@icon("ui/hud/map", "The world map: a folded parchment with a dotted road and a red mark")
def hud_map():
    return (shaded("M10,30 L44,18 L84,30 L118,18 L118,98 L84,110 L44,98 L10,110 Z", "#efe4c8")
            + '<path d="M44,18 L44,98 M84,30 L84,110" stroke="#b8a880" stroke-width="3"/>'
            + '<path d="M22,92 Q40,70 60,78 Q84,86 96,52" fill="none" stroke="#8a5a30" stroke-width="4" stroke-dasharray="6 6" stroke-linecap="round"/>'
            + '<path d="M92,40 L106,54 M106,40 L92,54" stroke="#e2574a" stroke-width="6" stroke-linecap="round"/>'
            + '<path d="M20,40 L32,52 L22,60" fill="#4f7a3a" stroke="#1a1020" stroke-width="2"/>')



# The flag of a player who has chosen no land: the delvers' own banner, a swallow-tailed plum banner
# in a gold hem hung from a crossbar, bearing the gold eight-pointed star of the wanderer's compass, in
# place of a country's flag, so that it stands as the game's own banner among the lands' flags.
@icon("ui/flags/world", "The wanderer's banner: a plum swallow-tailed banner in a gold hem, a gold compass star on it")
def flag_world():
    cx, cy = 64, 60
    points = []
    for k in range(16):
        angle = math.pi / 8 * k - math.pi / 2
        radius = 30 if k % 4 == 0 else (19 if k % 2 == 0 else 9)
        points.append(f"{cx + radius * math.cos(angle):.1f},{cy + radius * math.sin(angle):.1f}")
    star = "M" + " L".join(points) + " Z"
    return (shaded("M14,10 L114,10 L114,18 L14,18 Z", "#8a5a30", 3)
            + '<circle cx="14" cy="14" r="6" fill="url(#gold)" stroke="#1a1020" stroke-width="3"/>'
            + '<circle cx="114" cy="14" r="6" fill="url(#gold)" stroke="#1a1020" stroke-width="3"/>'
            + shaded("M24,18 L104,18 L104,120 L64,100 L24,120 Z", "#4a2a5a", 5)
            + '<path d="M31,24 L97,24 L97,108 L64,92 L31,108 Z" fill="none" stroke="url(#gold)" stroke-width="4" stroke-linejoin="round"/>'
            + '<circle cx="64" cy="60" r="24" fill="none" stroke="#ffe9a0" stroke-opacity="0.45" stroke-width="2"/>'
            + shaded(star, "url(#gold)", 3)
            + '<circle cx="64" cy="60" r="4" fill="#4a2a5a" stroke="#1a1020" stroke-width="2"/>')


@icon("ui/hud/heroes", "The heroes: a hero's sword held point up, a gem in its guard")
def hud_heroes():
    return (shaded("M58,8 L70,8 L72,84 L56,84 Z", "url(#steel)", 4)
            + '<path d="M64,14 L64,80" stroke="#ffffff" stroke-width="2" stroke-opacity="0.7"/>'
            + shaded("M30,82 L98,82 L94,94 L34,94 Z", "url(#gold)", 4)
            + '<circle cx="64" cy="88" r="5" fill="#e84a6a" stroke="#1a1020" stroke-width="2"/>'
            + shaded("M58,94 L70,94 L70,114 L58,114 Z", "#6a4a2a", 3)
            + '<circle cx="64" cy="118" r="7" fill="#f0c978" stroke="#1a1020" stroke-width="3"/>')


@icon("ui/hud/artifacts", "The artifacts: a gold ring set with a great blue stone")
def hud_artifacts():
    return ('<circle cx="64" cy="78" r="36" fill="none" stroke="#1a1020" stroke-width="18"/>'
            '<circle cx="64" cy="78" r="36" fill="none" stroke="url(#gold)" stroke-width="11"/>'
            '<path d="M36,62 A36,36 0 0 1 60,42" fill="none" stroke="#fff6d0" stroke-width="4" stroke-linecap="round"/>'
            + shaded("M64,10 L86,30 L76,50 L52,50 L42,30 Z", "#4aa0f0", 4)
            + '<path d="M42,30 L86,30 M64,10 L58,30 L64,50 M64,10 L70,30 L64,50" fill="none" stroke="#1a1020" stroke-width="2"/>')


@icon("ui/hud/inventory", "The inventory: a leather pack with its flap buckled")
def hud_inventory():
    return (shaded("M28,40 Q28,24 44,22 L84,22 Q100,24 100,40 L104,112 Q104,120 96,120 L32,120 Q24,120 24,112 Z", "#a0603a")
            + '<path d="M48,22 Q48,8 64,8 Q80,8 80,22" fill="none" stroke="#1a1020" stroke-width="8"/><path d="M48,22 Q48,8 64,8 Q80,8 80,22" fill="none" stroke="#6a4a2a" stroke-width="4"/>'
            + shaded("M26,38 Q64,30 102,38 L98,74 Q64,82 30,74 Z", "#b8744a", 4)
            + shaded("M56,66 L72,66 L72,84 L56,84 Z", "url(#gold)", 3)
            + shaded("M36,92 L92,92 L92,112 L36,112 Z", "#8a5030", 3))


@icon("ui/hud/craft", "The craft: a smith's hammer crossed with a pick")
def hud_craft():
    handle = lambda rot: (f'<g transform="rotate({rot} 64 64)">' + shaded("M60,30 L68,30 L68,120 L60,120 Z", "#8a5a30", 3) + '</g>')
    return (handle(-35) + handle(35)
            + '<g transform="rotate(35 64 64)">' + shaded("M40,14 Q64,4 88,14 L86,26 Q64,18 42,26 Z", "url(#steel)", 4) + '</g>'
            + '<g transform="rotate(-35 64 64)">' + shaded("M46,14 L82,14 L82,38 L46,38 Z", "url(#iron)", 4) + '</g>')


@icon("ui/hud/achievements", "The achievements: a gold cup on a stone foot, a star on its bowl")
def hud_achievements():
    handle = '<path d="{d}" fill="none" stroke="#1a1020" stroke-width="12" stroke-linecap="round"/><path d="{d}" fill="none" stroke="url(#gold)" stroke-width="6" stroke-linecap="round"/>'
    return (handle.format(d="M30,26 Q10,28 14,48 Q18,64 38,66") + handle.format(d="M98,26 Q118,28 114,48 Q110,64 90,66")
            + shaded("M28,14 L100,14 Q100,72 64,82 Q28,72 28,14 Z", "url(#gold)", 5)
            + shaded("M56,80 L72,80 L76,98 L52,98 Z", "url(#gold)", 4)
            + shaded("M34,98 L94,98 L98,120 L30,120 Z", "url(#rock)", 4)
            + '<path d="M64,28 L69,40 L82,41 L72,49 L75,62 L64,55 L53,62 L56,49 L46,41 L59,40 Z" fill="#fff6d0" stroke="#8a5a18" stroke-width="2" stroke-linejoin="round"/>'
            + '<path d="M40,22 Q40,52 54,68" fill="none" stroke="#fff6d0" stroke-width="4" stroke-linecap="round"/>')


@icon("ui/hud/pvp", "The duels: two swords crossed over a round red shield")
def hud_pvp():
    blade = (shaded("M16,12 L32,14 L98,84 L86,96 L18,28 Z", "url(#steel)", 4)
             + shaded("M78,92 L100,70 L110,80 L88,102 Z", "url(#gold)", 4)
             + shaded("M96,98 L104,90 L118,104 L110,112 Z", "#6a4a2a", 3))
    return ('<circle cx="64" cy="66" r="34" fill="#b8323a" stroke="#1a1020" stroke-width="5"/><circle cx="64" cy="66" r="34" fill="url(#shade)"/>'
            '<circle cx="64" cy="66" r="24" fill="none" stroke="url(#gold)" stroke-width="5"/><circle cx="64" cy="66" r="8" fill="url(#gold)" stroke="#1a1020" stroke-width="3"/>'
            + blade + f'<g transform="translate(128 0) scale(-1 1)">{blade}</g>')


@icon("ui/hud/clans", "The clans: a clan's banner on a crossbar, a gold crescent on its plum cloth")
def hud_clans():
    return ('<path d="M64,6 L64,122" stroke="#1a1020" stroke-width="9" stroke-linecap="round"/><path d="M64,8 L64,120" stroke="#8a5a30" stroke-width="4"/>'
            + shaded("M24,18 L104,18 L104,28 L24,28 Z", "url(#gold)", 4)
            + shaded("M30,28 L98,28 L98,96 L64,112 L30,96 Z", "#5a2a6a", 4)
            + '<path d="M36,34 L36,92" stroke="#8a4a9a" stroke-width="3"/>'
            + '<path d="M76,48 A20,20 0 1 0 76,84 A15,15 0 1 1 76,48 Z" fill="url(#gold)" stroke="#1a1020" stroke-width="3" stroke-linejoin="round"/>'
            + '<circle cx="64" cy="8" r="6" fill="url(#gold)" stroke="#1a1020" stroke-width="3"/>')


@icon("ui/hud/mail", "The mail: a sealed letter, its flap held by a red wax seal")
def hud_mail():
    return (shaded("M10,30 L118,30 L118,104 L10,104 Z", "#efe4c8")
            + '<path d="M12,102 L52,66 M116,102 L76,66" stroke="#b8a880" stroke-width="4"/>'
            + shaded("M10,30 L64,74 L118,30 Z", "#e0d4b0")
            + '<circle cx="64" cy="72" r="14" fill="#c83a3a" stroke="#1a1020" stroke-width="4"/><circle cx="64" cy="72" r="14" fill="url(#shade)"/>'
            + '<path d="M58,68 L64,78 L70,68" fill="none" stroke="#7a1a1a" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>')


@icon("ui/hud/statistics", "The statistics: a ledger open at its columns of figures, a quill beside it")
def hud_statistics():
    lines = "".join(f'<path d="M{x},{y} L{x + 28},{y}" stroke="#8a7a60" stroke-width="3" stroke-linecap="round"/>'
                    for x in (22, 72) for y in (54, 66, 78, 90))
    return (shaded("M12,40 Q38,32 64,42 L64,112 Q38,102 12,110 Z", "#efe4c8")
            + shaded("M116,40 Q90,32 64,42 L64,112 Q90,102 116,110 Z", "#e0d4b0")
            + '<path d="M10,110 Q38,102 64,116 Q90,102 118,110 L118,116 Q90,108 64,122 Q38,108 10,116 Z" fill="#6a3a2a" stroke="#1a1020" stroke-width="3" stroke-linejoin="round"/>'
            + lines
            + shaded("M96,6 Q118,10 112,30 L84,70 L80,66 Z", "#f0f2f8", 3)
            + '<path d="M82,68 L76,80" stroke="#1a1020" stroke-width="4" stroke-linecap="round"/>')


@icon("ui/hud/settings", "The settings: an iron cogwheel with a gold hub")
def hud_settings():
    teeth = "".join(f'<g transform="rotate({a} 64 64)">' + shaded("M54,8 L74,8 L78,26 L50,26 Z", "url(#iron)", 4) + '</g>'
                    for a in range(0, 360, 45))
    return (teeth
            + '<circle cx="64" cy="64" r="42" fill="url(#iron)" stroke="#1a1020" stroke-width="5"/><circle cx="64" cy="64" r="42" fill="url(#shade)"/>'
            + '<circle cx="64" cy="64" r="18" fill="url(#gold)" stroke="#1a1020" stroke-width="5"/><circle cx="64" cy="64" r="7" fill="#2e2e3a" stroke="#1a1020" stroke-width="3"/>'
            + '<path d="M34,50 Q40,34 56,28" fill="none" stroke="#c0c0d0" stroke-width="4" stroke-linecap="round"/>')


@icon("ui/hud/bank_heroes", "The heroes for sale: a hero's horned helm on a heap of gold coins")
def hud_bank_heroes():
    coins = "".join(f'<ellipse cx="{x}" cy="{y}" rx="18" ry="7" fill="#ffd27a" stroke="#1a1020" stroke-width="3"/>'
                    for x, y in ((30, 114), (64, 118), (98, 114), (46, 106), (82, 106)))
    return (coins
            + '<path d="M30,40 Q14,30 12,10 Q26,20 40,28 Z" fill="#efe0c0" stroke="#1a1020" stroke-width="3" stroke-linejoin="round"/>'
            + '<path d="M98,40 Q114,30 116,10 Q102,20 88,28 Z" fill="#efe0c0" stroke="#1a1020" stroke-width="3" stroke-linejoin="round"/>'
            + shaded("M28,62 Q28,22 64,20 Q100,22 100,62 L100,96 L76,96 L76,70 L52,70 L52,96 L28,96 Z", "url(#steel)", 5)
            + shaded("M60,20 L68,20 L68,70 L60,70 Z", "url(#gold)", 3)
            + '<path d="M36,56 Q38,34 56,28" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-opacity="0.8"/>')


@icon("ui/avatars/crown", "The crown over a clan leader's portrait")
def leader_crown():
    return crown(64, 70, 1.6)


# The marks on a lair's place: its level's star, a battle there, parties on their way, and a portal.
@icon("ui/lairs/star", "A lair's level: a gold star")
def lair_star():
    star = "M64,10 L79,46 L118,48 L88,73 L98,112 L64,90 L30,112 L40,73 L10,48 L49,46 Z"
    return (shaded(star, "url(#gold)", 6)
            + '<path d="M64,28 L72,48" stroke="#fff6d0" stroke-width="6" stroke-linecap="round"/>')


@icon("ui/lairs/battle", "A battle at a lair: two crossed swords")
def lair_battle():
    blade = (shaded("M22,14 L32,10 L104,92 L96,100 Z", "url(#steel)", 5)
             + shaded("M84,86 L102,68 L110,76 L92,94 Z", "#c9a15a", 4)
             + shaded("M100,96 L108,88 L118,98 L110,106 Z", "#6a4a2a", 4))
    return blade + f'<g transform="translate(128 0) scale(-1 1)">{blade}</g>'


@icon("ui/lairs/marching", "Parties on their way to a lair: a red banner on its pole")
def lair_marching():
    return (shaded("M30,10 L40,10 L40,120 L30,120 Z", "#6a4a2a", 4)
            + shaded("M40,14 L108,24 L92,46 L108,68 L40,62 Z", "#e2574a", 5)
            + '<circle cx="35" cy="10" r="7" fill="#f0c978" stroke="#1a1020" stroke-width="3"/>')


@icon("ui/lairs/portal", "A portal at a lair: a violet gate of swirling light in a stone ring")
def lair_portal():
    return ('<circle cx="64" cy="64" r="56" fill="#6a5a70" stroke="#1a1020" stroke-width="5"/>'
            '<circle cx="64" cy="64" r="42" fill="#5a2a9a" stroke="#1a1020" stroke-width="4"/>'
            '<path d="M64,30 Q96,34 92,64 Q88,88 64,86 Q44,84 46,64 Q48,50 64,50 Q76,52 74,64" fill="none" stroke="#d8b8ff" stroke-width="6" stroke-linecap="round"/>'
            '<circle cx="64" cy="64" r="56" fill="url(#shade)"/>')


# The royal hunt's lairs: a rock mound with a dark mouth, and whoever keeps it.
def lair(glow, keeper, sky=""):
    return (f'<circle cx="64" cy="60" r="58" fill="url(#glow)"/>' + sky
            + shaded("M6,116 Q10,70 34,54 Q50,30 72,34 Q100,38 110,66 Q122,88 122,116 Z", "url(#rock)")
            + '<path d="M40,116 Q40,74 64,70 Q88,74 88,116 Z" fill="#0e0a12" stroke="#1a1020" stroke-width="4"/>'
            + '<path d="M20,84 L30,80 M98,80 L108,86 M54,46 L62,44" stroke="#8a7a90" stroke-width="3" stroke-linecap="round"/>'
            + keeper)


def torch(x):
    return (f'<path d="M{x},116 L{x},86" stroke="#6a4a2a" stroke-width="5"/>'
            f'<path d="M{x},88 Q{x - 8},76 {x},62 Q{x + 8},76 {x},88 Z" fill="#ff9a3a" stroke="#1a1020" stroke-width="2.5"/>'
            f'<path d="M{x},86 Q{x - 3},78 {x},70 Q{x + 3},78 {x},86 Z" fill="#fff2b0"/>')


@icon("ui/lairs/goblins", "The goblins' lair: a goblin peering out of a torch-lit cave", "#ff9a3a", 256)
def lair_goblins():
    face = (shaded("M40,92 Q20,78 14,62 Q34,70 46,80 Z", "url(#green)", 3)
            + shaded("M88,92 Q108,78 114,62 Q94,70 82,80 Z", "url(#green)", 3)
            + shaded("M44,96 Q44,74 64,72 Q84,74 84,96 Q84,112 64,114 Q44,112 44,96 Z", "url(#green)")
            + '<ellipse cx="56" cy="92" rx="5" ry="6" fill="#ffd27a" stroke="#1a1020" stroke-width="2"/><ellipse cx="72" cy="92" rx="5" ry="6" fill="#ffd27a" stroke="#1a1020" stroke-width="2"/>'
            + '<circle cx="57" cy="93" r="2.2" fill="#1a1020"/><circle cx="71" cy="93" r="2.2" fill="#1a1020"/>'
            + '<path d="M54,106 Q64,100 74,106 L70,104 L67,108 L64,103 L61,108 L58,104 Z" fill="#efe4c8" stroke="#1a1020" stroke-width="2"/>')
    return lair("#ff9a3a", face + torch(24) + torch(104))


@icon("ui/lairs/undead", "The undead's lair: a crypt mound with a skull-crowned gravestone in green light", "#7affd8", 256)
def lair_undead():
    stone = (shaded("M46,116 L46,80 Q46,62 64,62 Q82,62 82,80 L82,116 Z", "#8a8aa0")
             + '<path d="M58,72 L60,84 L56,96" fill="none" stroke="#1a1020" stroke-width="2.5"/>'
             + '<path d="M64,80 L64,104 M56,88 L72,88" stroke="#4a4a5e" stroke-width="4" stroke-linecap="round"/>')
    skull = '<g transform="translate(40 22) scale(0.38)">' + horned_skull(0, "#7affd8") + '</g>'
    wisps = ('<path d="M22,100 Q16,86 24,74 Q30,88 22,100 Z" fill="#7affd8" fill-opacity="0.7"/>'
             '<path d="M106,96 Q100,82 108,72 Q114,84 106,96 Z" fill="#7affd8" fill-opacity="0.7"/>')
    return lair("#7affd8", stone + skull + wisps)


@icon("ui/lairs/elves", "The elves' lair: a hollow hill crowned with leaves, a silver bow at its mouth", "#9af06a", 256)
def lair_elves():
    leaves = "".join(shaded(f"M{x},{y} Q{x + 10},{y - 14} {x + 22},{y - 4} Q{x + 12},{y + 10} {x},{y} Z", "url(#green)", 2.5)
                     for x, y in ((18, 56), (38, 40), (62, 30), (84, 42), (100, 58)))
    bow = ('<path d="M50,78 Q64,120 78,78" fill="none" stroke="#1a1020" stroke-width="7"/>'
           '<path d="M50,78 Q64,120 78,78" fill="none" stroke="#e0e4f0" stroke-width="3.5"/>'
           '<path d="M50,78 L78,78" stroke="#fff2b0" stroke-width="1.5"/>'
           '<path d="M64,76 L64,112" stroke="#c9a15a" stroke-width="3"/><path d="M58,80 L64,72 L70,80 Z" fill="#e0e4f0" stroke="#1a1020" stroke-width="1.5"/>')
    moon = '<circle cx="100" cy="20" r="10" fill="#f0f4ff" stroke="#1a1020" stroke-width="2.5"/>'
    return lair("#9af06a", leaves + bow, moon)


@icon("ui/lairs/darks", "The dark ones' lair: a black spire in the mound under a red moon, bats about it", "#ff4a6a", 256)
def lair_darks():
    bat = "M0,0 Q-6,-8 -16,-6 Q-12,-2 -12,2 Q-8,0 -4,4 L0,2 L4,4 Q8,0 12,2 Q12,-2 16,-6 Q6,-8 0,0 Z"
    bats = "".join(f'<g transform="translate({x} {y}) scale({k})"><path d="{bat}" fill="#2a1a30" stroke="#1a1020" stroke-width="1.5"/></g>'
                   for x, y, k in ((30, 30, 1.2), (96, 44, 1.0), (22, 58, 0.8)))
    spire = (shaded("M52,116 L54,60 L64,34 L74,60 L76,116 Z", "#3a2a48")
             + '<path d="M60,80 Q64,72 68,80 L68,92 L60,92 Z" fill="#ff4a6a" stroke="#1a1020" stroke-width="2"/>')
    moon = '<circle cx="86" cy="22" r="13" fill="#e2574a" stroke="#1a1020" stroke-width="2.5"/><circle cx="86" cy="22" r="13" fill="url(#shade)"/>'
    return lair("#ff4a6a", spire + bats, moon)


@icon("ui/marks/warp_hourglass", "The warp hourglass: a gold-capped hourglass whose upper glass holds a turning blue swirl of time, its sand running bright into the lower glass", glow="#6ab0ff")
def warp_hourglass():
    cap = lambda y: shaded(f"M26,{y} L102,{y} L98,{y + 12} L30,{y + 12} Z", "url(#gold)")
    glass = ("M38,24 L90,24 Q90,50 70,64 Q90,78 90,104 L38,104 Q38,78 58,64 Q38,50 38,24 Z")
    posts = "".join(f'<rect x="{x}" y="22" width="8" height="84" rx="3" fill="url(#gold)" stroke="{INK}" stroke-width="3"/>'
                    for x in (28, 92))
    swirl = ('<path d="M64,44 m-14,0 a14,10 0 1 1 28,0 a10,7 0 1 1 -20,0 a6,4 0 1 1 12,0" fill="none" '
             'stroke="#2a6ad0" stroke-width="5" stroke-linecap="round"/>'
             '<path d="M64,44 m-14,0 a14,10 0 1 1 28,0 a10,7 0 1 1 -20,0 a6,4 0 1 1 12,0" fill="none" '
             'stroke="#9ad8ff" stroke-width="2.5" stroke-linecap="round"/>')
    sand = ('<path d="M46,100 Q64,80 82,100 Z" fill="#f5cf6e" stroke="#8a5a18" stroke-width="2"/>'
            '<path d="M64,64 L64,92" stroke="#ffe9a0" stroke-width="3" stroke-linecap="round"/>')
    return ('<circle cx="64" cy="64" r="58" fill="url(#glow)"/>'
            + '<ellipse cx="64" cy="120" rx="44" ry="6" fill="#000" fill-opacity="0.35"/>'
            + f'<path d="{glass}" fill="#3a5a9a" fill-opacity="0.55" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            + swirl + sand
            + f'<path d="{glass}" fill="url(#shade)"/>'
            + '<path d="M44,30 Q46,46 56,56" fill="none" stroke="#fff" stroke-opacity="0.6" stroke-width="3" stroke-linecap="round"/>'
            + posts + cap(14) + cap(102))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else ROOT
    for path, (size, comment, draw, glow) in ICONS.items():
        write(os.path.join(out, path + ".svg"), svg(size, comment, draw(), glow))
    return 0


if __name__ == "__main__":
    sys.exit(main())
