#!/usr/bin/env python3
"""Writes the icons that stood in as emoji as SVG, in the game's style: a dark plum medallion in a thin
gold rim with a drawn, ink-outlined picture on it (the clan sciences, the daily tapping task), the
tutorial's pointer arrows, the pictures of the player avatars, and the doubloon with its
purse. Nothing here is random. Run it again after changing a picture below."""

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


def svg(size, comment, body, glow=None):
    glow_def = ""
    if glow:
        glow_def = (f'\n    <radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="{glow}" stop-opacity="0.7"/>'
                    f'<stop offset="1" stop-color="{glow}" stop-opacity="0"/></radialGradient>')
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 128 128">
  <!-- {comment}; written by tools/art/icons.py. -->
  <defs>
    {GRADIENTS}{glow_def}
  </defs>
  {body}
</svg>
'''


def medallion(glow):
    """The round plum plate in its gold rim that every icon of a list stands on, lit from behind."""
    return (f'<circle cx="64" cy="67" r="58" fill="#000" fill-opacity="0.35"/>'
            f'<circle cx="64" cy="64" r="58" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="64" cy="64" r="50" fill="url(#plum)" stroke="#8a5a18" stroke-width="2"/>'
            f'<circle cx="64" cy="64" r="44" fill="url(#glow)"/>')


def shaded(d, fill, width=4):
    return f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"/><path d="{d}" fill="url(#shade)"/>'


ICONS = {}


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


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else ROOT
    for path, (size, comment, draw, glow) in ICONS.items():
        write(os.path.join(out, path + ".svg"), svg(size, comment, draw(), glow))
    return 0


if __name__ == "__main__":
    sys.exit(main())
