#!/usr/bin/env python3
"""Writes the game's marks as SVG: the heroes' talents, the fight's states, the realm's runes, the card
battle's and the HUD's abilities, the duel's stats, goods and abilities, the marks of bonuses, sieges and
the boss battles' pieces, the autochess hall's places and stats, the ratings, the clans' arena ranks,
logos, menu and profile, the chat's marks and the first run's achievements. Each is a dark plum medallion
in a thin rim with a drawn, ink-outlined picture on it: a talent's mark stands on a gold rim, a harmful
state on an iron rim and a helpful one on silver, a tier on bronze, silver or gold. Each picture is built
from the drawn parts below (a flame, a heart, a shield, an eye, a drop, a blade, ...) in its own colours;
the few glints and sparks are placed from a fixed seed, so the same files come out of every run. Run it
again after changing a picture below."""

import math
import os
import random
import sys

from art_files import write
from icons import EXTRA_GRADIENTS, INK, TIER_RIMS, crown, medallion, shaded, svg, tier_pips

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")
SEED = 6803
EXTRA_GRADIENTS.setdefault(
    "ember", '<linearGradient id="ember" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe27a"/>'
    '<stop offset="0.5" stop-color="#ff8a2a"/><stop offset="1" stop-color="#c2281a"/></linearGradient>')
EXTRA_GRADIENTS.setdefault(
    "ice", '<linearGradient id="ice" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f0fbff"/>'
    '<stop offset="1" stop-color="#5aaae0"/></linearGradient>')
EXTRA_GRADIENTS.setdefault(
    "blood", '<linearGradient id="blood" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff6a6a"/>'
    '<stop offset="1" stop-color="#7a0a14"/></linearGradient>')
EXTRA_GRADIENTS.setdefault(
    "venom", '<linearGradient id="venom" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#d8ff8a"/>'
    '<stop offset="1" stop-color="#3a8a2a"/></linearGradient>')
EXTRA_GRADIENTS.setdefault(
    "skin", '<linearGradient id="skin" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffd8b0"/>'
    '<stop offset="1" stop-color="#c07a4a"/></linearGradient>')


def glints(rng, count, x, y, spread, colour="#fffbe8"):
    out = ""
    for _ in range(count):
        cx = x + (rng.random() - 0.5) * spread
        cy = y + (rng.random() - 0.5) * spread
        out += f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{1.6 + rng.random() * 1.4:.1f}" fill="{colour}"/>'
    return out


def sparks(rng, count, colour):
    """Small four-pointed sparks strewn around the plate's edge."""
    out = ""
    for _ in range(count):
        angle = rng.random() * 6.283
        x = 64 + math.cos(angle) * 38
        y = 64 + math.sin(angle) * 38
        s = 3 + rng.random() * 3
        out += (f'<path d="M{x:.1f},{y - s:.1f} L{x + s * 0.3:.1f},{y:.1f} L{x:.1f},{y + s:.1f} L{x - s * 0.3:.1f},{y:.1f} Z '
                f'M{x - s:.1f},{y:.1f} L{x:.1f},{y - s * 0.3:.1f} L{x + s:.1f},{y:.1f} L{x:.1f},{y + s * 0.3:.1f} Z" fill="{colour}"/>')
    return out


# The drawn parts.

def flame(fill="url(#ember)", core="#fff2b0", scale=1.0, x=64, y=64):
    outer = "M64,20 Q74,40 86,50 Q98,66 90,86 Q82,104 64,106 Q46,104 38,86 Q30,66 42,52 Q46,64 54,66 Q50,44 64,20 Z"
    inner = "M64,58 Q72,70 76,80 Q78,96 64,98 Q50,96 52,82 Q54,72 64,58 Z"
    return (f'<g transform="translate({x} {y}) scale({scale}) translate(-64 -64)">' + shaded(outer, fill, 4)
            + f'<path d="{inner}" fill="{core}" stroke="#ff8a2a" stroke-width="2"/></g>')


HEART = "M64,104 Q28,80 24,58 Q20,36 40,32 Q56,30 64,48 Q72,30 88,32 Q108,36 104,58 Q100,80 64,104 Z"


def heart(fill="url(#blood)", scale=1.0, y=0):
    return (f'<g transform="translate(64 {64 + y}) scale({scale}) translate(-64 -64)">' + shaded(HEART, fill, 4)
            + '<path d="M34,54 Q34,40 46,40" fill="none" stroke="#ffd0c8" stroke-width="5" stroke-linecap="round"/></g>')


SHIELD = "M64,22 Q82,30 98,30 Q100,72 64,106 Q28,72 30,30 Q46,30 64,22 Z"


def shield(fill="url(#steel)", boss="url(#gold)"):
    return (shaded(SHIELD, fill, 4)
            + '<path d="M64,30 L64,98 M38,44 L90,44" stroke="#1a1020" stroke-width="2" stroke-opacity="0.5"/>'
            + shaded("M64,50 A10,10 0 1 1 63.9,50 Z", boss, 3))


def eye(iris="#4aa0f0", ring="#f0f4ff", pupil="#1a1020"):
    return (shaded("M20,64 Q64,20 108,64 Q64,108 20,64 Z", ring, 4)
            + f'<circle cx="64" cy="64" r="18" fill="{iris}" stroke="{INK}" stroke-width="3"/>'
            + f'<circle cx="64" cy="64" r="8" fill="{pupil}"/><circle cx="58" cy="58" r="4" fill="#fff"/>')


DROP = "M64,20 Q86,58 88,76 Q88,102 64,104 Q40,102 40,76 Q42,58 64,20 Z"


def drop(fill="url(#blood)"):
    return shaded(DROP, fill, 4) + '<path d="M52,70 Q52,84 60,92" fill="none" stroke="#ffd0c8" stroke-width="4" stroke-linecap="round"/>'


def dagger(angle=-40, blade="url(#steel)", hilt="url(#gold)"):
    return (f'<g transform="rotate({angle} 64 64)">'
            + shaded("M58,30 L64,12 L70,30 L70,76 L58,76 Z", blade, 3.5)
            + '<path d="M64,18 L64,74" stroke="#fff" stroke-opacity="0.7" stroke-width="2"/>'
            + shaded("M44,76 L84,76 L84,84 L44,84 Z", hilt, 3.5)
            + shaded("M59,84 L69,84 L69,104 L59,104 Z", "#6a4a2a", 3)
            + shaded("M64,104 A7,7 0 1 1 63.9,104 Z", hilt, 3) + '</g>')


def orb(fill="#8a5ae0", light="#e0c8ff"):
    return (shaded("M40,100 L88,100 L82,90 L46,90 Z", "url(#gold)", 3)
            + shaded("M64,22 A34,34 0 1 1 63.9,22 Z", fill, 4)
            + f'<path d="M44,48 Q50,34 64,32" fill="none" stroke="{light}" stroke-width="5" stroke-linecap="round"/>'
            + f'<path d="M52,64 Q64,52 76,64 Q64,76 52,64 Z" fill="{light}" fill-opacity="0.6"/>')


def feather():
    vane = "M88,18 Q104,40 84,70 Q66,94 40,104 Q44,76 60,54 Q72,32 88,18 Z"
    barbs = "".join(f'<path d="M{70 - i * 6},{44 + i * 10} L{84 - i * 4},{38 + i * 10}" stroke="#3a6a9a" stroke-width="2"/>' for i in range(5))
    return (shaded(vane, "url(#ice)", 4) + barbs
            + '<path d="M34,110 Q60,70 86,24" fill="none" stroke="#1a1020" stroke-width="4" stroke-linecap="round"/>'
            + '<path d="M36,108 Q60,70 84,28" fill="none" stroke="#f0f4ff" stroke-width="2"/>')


def rock(fill="url(#rock)", moss=None):
    body = "M26,92 L34,58 L54,38 L80,40 L100,62 L104,92 Z"
    out = (shaded(body, fill, 4) + '<path d="M54,38 L60,64 L34,58 M60,64 L80,40 M60,64 L74,92 M60,64 L100,62" fill="none" stroke="#1a1020" stroke-width="2" stroke-opacity="0.6"/>'
           + '<path d="M40,56 L54,42" stroke="#c8b8d0" stroke-width="3" stroke-linecap="round"/>')
    if moss:
        out += f'<path d="M26,92 Q40,82 54,90 Q70,80 84,90 Q96,84 104,92 Z" fill="{moss}" stroke="{INK}" stroke-width="2.5"/>'
    return out


def wall(fill="#c0704a"):
    out = ""
    for row in range(4):
        y = 32 + row * 17
        off = 0 if row % 2 == 0 else 12
        for col in range(-1, 4):
            x = 28 + off + col * 24
            x0, x1 = max(x, 26), min(x + 24, 102)
            if x1 - x0 < 6:
                continue
            out += f'<rect x="{x0}" y="{y}" width="{x1 - x0}" height="17" fill="{fill}" stroke="{INK}" stroke-width="3"/>'
    return out + '<rect x="26" y="32" width="76" height="68" fill="url(#shade)"/>'


def whirl(colour="#9ad8ff", dark="#3a6a9a"):
    out = ""
    for i, (w, y) in enumerate(((70, 32), (56, 48), (42, 64), (28, 80), (14, 96))):
        cx = 64 + (i % 2) * 6 - 3
        d = f"M{cx - w // 2},{y} Q{cx},{y + 8} {cx + w // 2},{y}"
        out += f'<path d="{d}" fill="none" stroke="{dark}" stroke-width="10" stroke-linecap="round"/>'
        out += f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="5" stroke-linecap="round"/>'
    return out


def blood_drops():
    return (f'<g transform="translate(-14 6) scale(0.8) translate(16 0)">{drop()}</g>'
            + f'<g transform="translate(62 56) scale(0.45)">{drop()}</g>'
            + f'<g transform="translate(78 22) scale(0.3)">{drop()}</g>')


def tower(fill="url(#iron)", roof="#8a2a2a"):
    body = "M40,104 L44,46 L84,46 L88,104 Z"
    teeth = "M38,46 L38,32 L48,32 L48,40 L58,40 L58,32 L70,32 L70,40 L80,40 L80,32 L90,32 L90,46 Z"
    return (shaded(body, fill, 4) + shaded(teeth, fill, 4)
            + '<path d="M58,104 L58,84 Q64,76 70,84 L70,104 Z" fill="#1a1020"/>'
            + '<rect x="60" y="56" width="8" height="12" rx="3" fill="#ffd27a" stroke="#1a1020" stroke-width="2"/>'
            + f'<path d="M64,32 L64,14 L80,20 L64,26" fill="{roof}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>')


def arm():
    """A flexed arm: the upper arm across, the forearm raised and the fist clenched above the biceps."""
    limb = ("M22,96 Q20,74 40,70 Q56,68 66,74 L74,46 Q70,34 78,28 L94,24 Q104,26 102,38 L100,52 Q98,58 92,58 "
            "L88,84 Q84,100 64,102 Q40,104 22,96 Z")
    return (shaded(limb, "url(#skin)", 4)
            + '<path d="M40,76 Q54,60 68,80" fill="none" stroke="#8a4a2a" stroke-width="3" stroke-linecap="round"/>'
            + '<path d="M80,34 L92,32 M82,42 L94,40" stroke="#8a4a2a" stroke-width="2.5" stroke-linecap="round"/>'
            + '<path d="M30,86 Q40,80 50,82" fill="none" stroke="#fff2e0" stroke-width="4" stroke-linecap="round"/>')


def germ(fill="#8ac040"):
    out = ""
    for i in range(8):
        a = i * math.pi / 4
        x, y = 64 + math.cos(a) * 36, 64 + math.sin(a) * 36
        out += f'<path d="M64,64 L{x:.1f},{y:.1f}" stroke="#1a1020" stroke-width="7" stroke-linecap="round"/>'
        out += f'<path d="M64,64 L{x:.1f},{y:.1f}" stroke="{fill}" stroke-width="3.5" stroke-linecap="round"/>'
        out += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="6" fill="{fill}" stroke="{INK}" stroke-width="3"/>'
    return (out + shaded("M64,38 A26,26 0 1 1 63.9,38 Z", fill, 4)
            + '<circle cx="56" cy="58" r="6" fill="#4a6a1a"/><circle cx="72" cy="70" r="4" fill="#4a6a1a"/><circle cx="70" cy="54" r="3" fill="#4a6a1a"/>')


def small_skull(fill="#efe4c8", eyes="#1a1020"):
    return (shaded("M34,62 Q34,30 64,28 Q94,30 94,62 Q94,78 84,84 L82,98 L46,98 L44,84 Q34,78 34,62 Z", fill)
            + f'<path d="M44,60 Q46,50 56,52 Q62,56 58,66 Q54,72 46,70 Z" fill="{eyes}"/>'
            + f'<path d="M84,60 Q82,50 72,52 Q66,56 70,66 Q74,72 82,70 Z" fill="{eyes}"/>'
            + '<path d="M64,72 L59,81 L69,81 Z" fill="#1a1020"/>'
            + '<path d="M54,88 L54,97 M61,88 L61,98 M67,88 L67,98 M74,88 L74,97" stroke="#1a1020" stroke-width="3"/>')


def crossbones():
    bone = "M24,32 L104,100"
    out = ""
    for d in (bone, "M104,32 L24,100"):
        out += f'<path d="{d}" stroke="#1a1020" stroke-width="14" stroke-linecap="round"/><path d="{d}" stroke="#efe4c8" stroke-width="8" stroke-linecap="round"/>'
    return out


def face(fill, brows, mouth):
    return (shaded("M64,24 A40,40 0 1 1 63.9,24 Z", fill, 4) + brows
            + '<circle cx="50" cy="62" r="5" fill="#1a1020"/><circle cx="78" cy="62" r="5" fill="#1a1020"/>' + mouth)


def angry_face():
    brows = '<path d="M38,46 L58,54 M90,46 L70,54" stroke="#1a1020" stroke-width="5" stroke-linecap="round"/>'
    mouth = '<path d="M46,90 Q64,76 82,90" fill="none" stroke="#1a1020" stroke-width="5" stroke-linecap="round"/>'
    steam = '<path d="M20,30 q6,-6 0,-12 M108,30 q-6,-6 0,-12" fill="none" stroke="#ffd0c8" stroke-width="4" stroke-linecap="round"/>'
    return face("#e2473a", brows, mouth) + steam


def muted_mouth():
    lips = "M30,64 Q46,48 64,56 Q82,48 98,64 Q82,84 64,84 Q46,84 30,64 Z"
    return (shaded(lips, "#d04a6a", 4) + '<path d="M32,64 Q64,70 96,64" fill="none" stroke="#1a1020" stroke-width="3"/>'
            + '<path d="M30,30 L98,98" stroke="#1a1020" stroke-width="12" stroke-linecap="round"/>'
            + '<path d="M30,30 L98,98" stroke="#e8e8f0" stroke-width="6" stroke-linecap="round"/>')


def snowflake():
    out = ""
    for a in (0, 60, 120):
        arm_d = "M64,22 L64,106 M56,30 L64,38 L72,30 M56,98 L64,90 L72,98"
        out += f'<g transform="rotate({a} 64 64)"><path d="{arm_d}" fill="none" stroke="#1a1020" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/></g>'
    for a in (0, 60, 120):
        arm_d = "M64,22 L64,106 M56,30 L64,38 L72,30 M56,98 L64,90 L72,98"
        out += f'<g transform="rotate({a} 64 64)"><path d="{arm_d}" fill="none" stroke="#d8f4ff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/></g>'
    return out + '<circle cx="64" cy="64" r="7" fill="#9ad8ff" stroke="#1a1020" stroke-width="3"/>'


def star_path(x, y, r, points=5, inner=0.45):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = -math.pi / 2 + i * math.pi / points
        pts.append(f"{x + math.cos(a) * rr:.1f},{y + math.sin(a) * rr:.1f}")
    return "M" + " L".join(pts) + " Z"


def dizzy():
    ring = '<ellipse cx="64" cy="74" rx="38" ry="14" fill="none" stroke="#1a1020" stroke-width="8"/><ellipse cx="64" cy="74" rx="38" ry="14" fill="none" stroke="#ffe9a0" stroke-width="3.5" stroke-dasharray="10 6"/>'
    stars = "".join(shaded(star_path(x, y, r), "url(#gold)", 3) for x, y, r in ((30, 70, 13), (64, 46, 20), (98, 70, 13)))
    return ring + stars


def sleep_z():
    out = ""
    for x, y, s in ((44, 86, 0.85), (70, 60, 0.62), (88, 40, 0.45)):
        d = f"M{x - 16 * s:.1f},{y - 16 * s:.1f} L{x + 16 * s:.1f},{y - 16 * s:.1f} L{x - 16 * s:.1f},{y + 16 * s:.1f} L{x + 16 * s:.1f},{y + 16 * s:.1f}"
        out += f'<path d="{d}" fill="none" stroke="#1a1020" stroke-width="{14 * s:.1f}" stroke-linejoin="round" stroke-linecap="round"/>'
        out += f'<path d="{d}" fill="none" stroke="#b8c8ff" stroke-width="{7 * s:.1f}" stroke-linejoin="round" stroke-linecap="round"/>'
    return out


def chevrons(up, colour):
    out = ""
    for y in (46, 78):
        d = f"M34,{y + 14} L64,{y - 12} L94,{y + 14}" if up else f"M34,{y - 14} L64,{y + 12} L94,{y - 14}"
        out += f'<path d="{d}" fill="none" stroke="#1a1020" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>'
        out += f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>'
    return out


def evil_eye():
    return (shaded("M64,18 A46,46 0 1 1 63.9,18 Z", "#2a5ad0", 4)
            + '<circle cx="64" cy="64" r="32" fill="#f0f4ff" stroke="#1a1020" stroke-width="2"/>'
            + '<circle cx="64" cy="64" r="20" fill="#7ac0ff" stroke="#1a1020" stroke-width="2"/>'
            + '<circle cx="64" cy="64" r="10" fill="#1a1020"/><circle cx="58" cy="58" r="4" fill="#fff"/>')


def bolt(fill="url(#gold)"):
    return shaded("M72,14 L38,70 L60,70 L50,114 L92,52 L68,52 L82,14 Z", fill, 4)


def snake(fill="url(#venom)"):
    body = "M30,100 Q20,80 40,74 Q64,68 72,82 Q80,96 96,88 Q108,80 98,66 Q90,56 72,58"
    head = "M60,40 Q70,30 84,34 Q96,40 92,52 Q86,62 72,60 Q60,56 60,40 Z"
    return (f'<path d="{body}" fill="none" stroke="#1a1020" stroke-width="18" stroke-linecap="round"/>'
            f'<path d="{body}" fill="none" stroke="#6ac040" stroke-width="11" stroke-linecap="round"/>'
            f'<path d="{body}" fill="none" stroke="#d8ff8a" stroke-width="3" stroke-dasharray="4 8" stroke-linecap="round"/>'
            + shaded(head, fill, 4) + '<circle cx="80" cy="44" r="3.5" fill="#ffd24a" stroke="#1a1020" stroke-width="1.5"/>'
            + '<path d="M62,46 L50,48 L44,44 M50,48 L44,52" fill="none" stroke="#e2473a" stroke-width="2.5" stroke-linecap="round"/>')


def axe():
    return (f'<g transform="rotate(-30 64 64)">' + shaded("M60,20 L68,20 L68,110 L60,110 Z", "#8a5a2a", 3.5)
            + shaded("M68,26 Q98,20 104,40 Q106,60 96,70 Q88,54 68,58 Z", "url(#steel)", 4)
            + shaded("M60,30 Q42,28 38,44 Q50,44 60,50 Z", "url(#steel)", 3) + '</g>')


def bow():
    return ('<path d="M40,22 Q96,64 40,106" fill="none" stroke="#1a1020" stroke-width="12" stroke-linecap="round"/>'
            '<path d="M40,22 Q96,64 40,106" fill="none" stroke="#b07a3a" stroke-width="6" stroke-linecap="round"/>'
            '<path d="M40,22 L40,106" stroke="#f0f0f0" stroke-width="2"/>'
            '<path d="M30,64 L100,64" stroke="#1a1020" stroke-width="7"/><path d="M30,64 L100,64" stroke="#d8c090" stroke-width="3"/>'
            + shaded("M100,56 L116,64 L100,72 Z", "url(#steel)", 3)
            + '<path d="M24,56 L34,64 L24,72 M30,56 L40,64 L30,72" fill="none" stroke="#e2473a" stroke-width="3"/>')


def bomb():
    return (shaded("M60,36 A32,32 0 1 1 59.9,36 Z", "url(#iron)", 4)
            + shaded("M58,30 L72,30 L72,42 L58,42 Z", "#6a6a7a", 3)
            + '<path d="M66,30 Q70,16 84,18" fill="none" stroke="#8a5a2a" stroke-width="4"/>'
            + flame(scale=0.28, x=88, y=16) + '<path d="M42,58 Q46,48 56,46" fill="none" stroke="#c8c8d8" stroke-width="4" stroke-linecap="round"/>')


def hammer():
    return (f'<g transform="rotate(35 64 64)">' + shaded("M60,44 L68,44 L68,112 L60,112 Z", "#8a5a2a", 3.5)
            + shaded("M34,20 L94,20 L94,46 L34,46 Z", "url(#iron)", 4)
            + '<path d="M38,26 L90,26" stroke="#c8c8d8" stroke-width="3"/></g>')


def drum():
    return (shaded("M28,46 L100,46 L96,98 Q64,110 32,98 Z", "#c2402a", 4)
            + '<path d="M30,50 L50,96 L64,52 L78,98 L98,50" fill="none" stroke="#ffe9a0" stroke-width="3"/>'
            + '<ellipse cx="64" cy="46" rx="36" ry="12" fill="#f0e0c0" stroke="#1a1020" stroke-width="4"/>'
            + '<path d="M44,16 L60,42 M90,14 L70,42" stroke="#1a1020" stroke-width="7" stroke-linecap="round"/>'
            + '<path d="M44,16 L60,42 M90,14 L70,42" stroke="#d8b080" stroke-width="3" stroke-linecap="round"/>')


def wilted():
    return ('<path d="M64,110 Q62,80 70,60 Q78,44 66,36" fill="none" stroke="#1a1020" stroke-width="8" stroke-linecap="round"/>'
            '<path d="M64,110 Q62,80 70,60 Q78,44 66,36" fill="none" stroke="#6a7a3a" stroke-width="4" stroke-linecap="round"/>'
            + shaded("M66,36 Q50,28 44,40 Q36,56 52,62 Q60,64 66,56 Q74,62 70,48 Z", "#8a2a4a", 4)
            + shaded("M62,86 Q44,80 38,90 Q50,96 62,92 Z", "#6a7a3a", 3)
            + shaded("M46,102 Q40,106 44,112 Q50,108 46,102 Z", "#8a2a4a", 2))


def sunrise():
    rays = "".join(f'<path d="M64,78 L{64 + 52 * c:.1f},{78 - 52 * s:.1f}" stroke="#ffd27a" stroke-width="4" stroke-linecap="round"/>'
                   for c, s in ((1, 0), (0.87, 0.5), (0.5, 0.87), (0, 1), (-0.5, 0.87), (-0.87, 0.5), (-1, 0)))
    return (rays + shaded("M34,78 A30,30 0 0 1 94,78 Z", "url(#ember)", 4)
            + '<path d="M18,80 L110,80 L110,104 L18,104 Z" fill="#2a3a6a" stroke="#1a1020" stroke-width="4"/>'
            + '<path d="M40,90 L88,90 M50,98 L78,98" stroke="#ffd27a" stroke-width="3" stroke-linecap="round"/>')


def paw(fill="#8a5a3a"):
    toes = "".join(shaded(f"M{x},{y - 10} A10,12 0 1 1 {x - 0.1},{y - 10} Z", fill, 3) for x, y in ((36, 56), (54, 40), (74, 40), (92, 56)))
    return toes + shaded("M64,60 Q90,62 92,88 Q90,106 74,100 Q64,96 54,100 Q38,106 36,88 Q38,62 64,60 Z", fill, 4)


def wolf():
    head = "M64,106 L44,84 L30,40 L50,54 L64,46 L78,54 L98,40 L84,84 Z"
    return (shaded(head, "#8a90a0", 4) + '<path d="M64,106 L54,88 L74,88 Z" fill="#f0f0f8" stroke="#1a1020" stroke-width="2"/>'
            + '<path d="M50,70 L58,74 M78,70 L70,74" stroke="#ffd24a" stroke-width="5" stroke-linecap="round"/>'
            + '<path d="M60,96 L64,102 L68,96 Z" fill="#1a1020"/>')


def bear():
    return (shaded("M38,46 A12,12 0 1 1 37.9,46 Z", "#7a4a2a", 3.5) + shaded("M90,46 A12,12 0 1 1 89.9,46 Z", "#7a4a2a", 3.5)
            + shaded("M64,34 Q98,36 98,70 Q96,104 64,106 Q32,104 30,70 Q30,36 64,34 Z", "#8a5a32", 4)
            + shaded("M64,72 Q80,74 80,88 Q78,100 64,100 Q50,100 48,88 Q48,74 64,72 Z", "#d8b080", 3)
            + '<circle cx="50" cy="62" r="4.5" fill="#1a1020"/><circle cx="78" cy="62" r="4.5" fill="#1a1020"/>'
            + '<path d="M58,80 L70,80 L64,88 Z" fill="#1a1020"/>')


def fist(fill="url(#skin)"):
    return (shaded("M34,54 Q34,40 48,40 L86,40 Q98,42 98,56 L98,84 Q96,104 74,106 L54,106 Q34,104 34,84 Z", fill, 4)
            + '<path d="M52,40 L52,62 M68,40 L68,62 M84,40 L84,62" stroke="#8a4a2a" stroke-width="3"/>'
            + shaded("M30,66 Q28,54 40,56 L64,62 Q72,66 66,74 L40,78 Q30,76 30,66 Z", fill, 3.5))


def plus_badge(x, y, fill="#8fe070"):
    return shaded(f"M{x - 5},{y - 16} L{x + 5},{y - 16} L{x + 5},{y - 5} L{x + 16},{y - 5} L{x + 16},{y + 5} L{x + 5},{y + 5} L{x + 5},{y + 16} L{x - 5},{y + 16} L{x - 5},{y + 5} L{x - 16},{y + 5} L{x - 16},{y - 5} L{x - 5},{y - 5} Z", fill, 3)


def waves(colour="#ffd27a"):
    out = ""
    for r in (18, 32, 46):
        d = f"M{64 + r * 0.7:.1f},{64 - r * 0.7:.1f} A{r},{r} 0 0 1 {64 + r * 0.7:.1f},{64 + r * 0.7:.1f}"
        out += f'<path d="{d}" fill="none" stroke="#1a1020" stroke-width="10" stroke-linecap="round"/><path d="{d}" fill="none" stroke="{colour}" stroke-width="5" stroke-linecap="round"/>'
    return out


def lion():
    mane = star_path(56, 64, 44, 12, 0.78)
    return (shaded(mane, "#c2702a", 4) + shaded("M56,36 Q80,38 80,64 Q78,90 56,92 Q34,90 32,64 Q32,38 56,36 Z", "#f0b050", 4)
            + '<circle cx="46" cy="58" r="4" fill="#1a1020"/><circle cx="66" cy="58" r="4" fill="#1a1020"/>'
            + '<path d="M44,74 Q56,88 68,74 Z" fill="#8a1a1a" stroke="#1a1020" stroke-width="3"/>' + waves("#fff2b0").replace("M", "M", 0))


def ribcage():
    ribs = "".join(f'<path d="M64,{40 + i * 14} Q{40 - i * 2},{38 + i * 14} {36 + i * 2},{56 + i * 14} M64,{40 + i * 14} Q{88 + i * 2},{38 + i * 14} {92 - i * 2},{56 + i * 14}" fill="none" stroke="#1a1020" stroke-width="9" stroke-linecap="round"/>'
                   f'<path d="M64,{40 + i * 14} Q{40 - i * 2},{38 + i * 14} {36 + i * 2},{56 + i * 14} M64,{40 + i * 14} Q{88 + i * 2},{38 + i * 14} {92 - i * 2},{56 + i * 14}" fill="none" stroke="#d8e0f0" stroke-width="4.5" stroke-linecap="round"/>' for i in range(4))
    return ('<path d="M64,26 L64,106" stroke="#1a1020" stroke-width="10" stroke-linecap="round"/><path d="M64,26 L64,106" stroke="#d8e0f0" stroke-width="5" stroke-linecap="round"/>'
            + ribs + '<circle cx="64" cy="70" r="10" fill="#b06af0" stroke="#1a1020" stroke-width="3"/>')


def stone_head():
    return (shaded("M42,106 L40,40 Q42,22 64,20 Q86,22 88,40 L86,106 Z", "url(#rock)", 4)
            + '<path d="M46,46 L60,50 M82,46 L68,50" stroke="#1a1020" stroke-width="5" stroke-linecap="round"/>'
            + shaded("M60,52 L70,52 L74,76 L56,76 Z", "#5a4a60", 3)
            + '<path d="M52,88 L76,88" stroke="#1a1020" stroke-width="5" stroke-linecap="round"/>')


def moon(fill="#c8c0f0"):
    return shaded("M76,22 A42,42 0 1 0 104,82 A34,34 0 1 1 76,22 Z", fill, 4) + '<circle cx="46" cy="80" r="5" fill="#1a1020" fill-opacity="0.25"/>'


def comet():
    return ('<path d="M28,100 L78,50" stroke="#ff8a2a" stroke-width="22" stroke-linecap="round" stroke-opacity="0.6"/>'
            '<path d="M36,92 L78,50" stroke="#ffe27a" stroke-width="10" stroke-linecap="round"/>'
            + shaded("M84,26 A18,18 0 1 1 83.9,26 Z", "url(#rock)", 4) + '<circle cx="80" cy="40" r="4" fill="#1a1020" fill-opacity="0.4"/>')


def trumpet():
    return (shaded("M22,58 L70,52 L104,30 L104,98 L70,76 L22,70 Z", "url(#gold)", 4)
            + '<ellipse cx="104" cy="64" rx="8" ry="34" fill="#8a5a18" stroke="#1a1020" stroke-width="3"/>'
            + '<path d="M44,56 L44,72 M54,55 L54,73" stroke="#1a1020" stroke-width="3"/>')


def boot():
    return shaded("M44,20 L78,20 L78,76 Q104,80 108,96 L108,106 L40,106 L40,84 Z", "#8a4a2a", 4) + \
        '<path d="M44,30 L78,30" stroke="#ffd27a" stroke-width="4"/><path d="M40,98 L108,98" stroke="#1a1020" stroke-width="3"/>'


def beads():
    out = ""
    for i in range(12):
        a = i * math.pi / 6
        out += f'<circle cx="{64 + math.cos(a) * 32:.1f}" cy="{58 + math.sin(a) * 32:.1f}" r="7" fill="#b06af0" stroke="#1a1020" stroke-width="2.5"/>'
    return out + shaded("M56,92 L72,92 L70,114 L58,114 Z", "url(#gold)", 3)


def gem(fill="#4aa0f0"):
    return (shaded("M64,20 L100,52 L64,108 L28,52 Z", fill, 4)
            + '<path d="M28,52 L100,52 M64,20 L50,52 L64,108 L78,52 Z" fill="none" stroke="#1a1020" stroke-width="2" stroke-opacity="0.6"/>'
            + '<path d="M44,48 L58,30" stroke="#fff" stroke-width="3" stroke-linecap="round"/>')


def rune_stone(symbol, colour):
    """A grey slab cut with a rune, the rune's sign glowing in its colour on the stone's face."""
    return (shaded("M36,104 L30,40 Q32,22 64,20 Q96,22 98,40 L92,104 Z", "url(#rock)", 4)
            + '<path d="M40,30 L38,96" stroke="#c8b8d0" stroke-width="2" stroke-opacity="0.5"/>'
            + f'<circle cx="64" cy="62" r="30" fill="{colour}" fill-opacity="0.4"/>'
            + f'<g transform="translate(64 62) scale(0.62) translate(-64 -64)">{symbol}</g>')


def pointer(fill="url(#skin)"):
    """A hand with its forefinger pointing up, tapping."""
    return (shaded("M56,20 Q56,12 64,12 Q72,12 72,20 L72,56 L88,58 Q100,60 100,72 L98,96 Q94,112 76,112 L58,112 Q42,110 38,94 L34,72 Q32,62 42,64 L56,72 Z", fill, 4)
            + '<path d="M72,58 L72,72 M86,60 L86,74" stroke="#8a4a2a" stroke-width="3" stroke-linecap="round"/>'
            + '<path d="M40,30 Q30,20 22,24 M88,30 Q98,20 106,24" fill="none" stroke="#fff2b0" stroke-width="4" stroke-linecap="round"/>')


def target():
    rings = "".join(f'<circle cx="60" cy="68" r="{r}" fill="{c}" stroke="#1a1020" stroke-width="3"/>' for r, c in ((40, "#f0f0f8"), (30, "#e2473a"), (20, "#f0f0f8"), (10, "#e2473a")))
    return (rings + '<path d="M60,68 L104,24" stroke="#1a1020" stroke-width="8" stroke-linecap="round"/><path d="M60,68 L104,24" stroke="#b07a3a" stroke-width="4" stroke-linecap="round"/>'
            + '<path d="M96,20 L110,14 L104,30 Z M100,24 L112,24 L104,32" fill="#e2473a" stroke="#1a1020" stroke-width="2"/>')


def money_bag():
    return (shaded("M50,38 Q30,56 28,82 Q28,108 64,108 Q100,108 100,82 Q98,56 78,38 Z", "#b07a3a", 4)
            + shaded("M46,22 L82,22 L74,38 L54,38 Z", "#b07a3a", 4) + '<path d="M50,38 L78,38" stroke="#ffd27a" stroke-width="5" stroke-linecap="round"/>'
            + '<path d="M76,66 Q72,58 64,58 Q52,58 52,67 Q52,75 64,77 Q76,79 76,88 Q76,96 64,96 Q55,96 51,88 M64,52 L64,102" fill="none" stroke="#1a1020" stroke-width="9" stroke-linecap="round"/>'
            + '<path d="M76,66 Q72,58 64,58 Q52,58 52,67 Q52,75 64,77 Q76,79 76,88 Q76,96 64,96 Q55,96 51,88 M64,52 L64,102" fill="none" stroke="#ffe27a" stroke-width="4.5" stroke-linecap="round"/>')


def coin(x=64, y=64, r=38, mark_d="M64,44 L76,64 L64,84 L52,64 Z"):
    return (f'<circle cx="{x}" cy="{y + 4}" r="{r}" fill="#8a5a18" stroke="#1a1020" stroke-width="4"/>'
            + f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#gold)" stroke="#1a1020" stroke-width="4"/>'
            + f'<circle cx="{x}" cy="{y}" r="{r - 8}" fill="none" stroke="#8a5a18" stroke-width="2.5"/>'
            + f'<path d="{mark_d}" fill="#fff2b0" stroke="#8a5a18" stroke-width="2.5"/>')


def burst(fill="#ff7a3a", core="#ffe27a"):
    return shaded(star_path(64, 64, 46, 10, 0.55), fill, 4) + shaded(star_path(64, 64, 24, 8, 0.55), core, 3)


def hourglass():
    return (shaded("M40,26 L88,26 Q88,50 70,64 Q88,78 88,102 L40,102 Q40,78 58,64 Q40,50 40,26 Z", "#6a9ad0", 4)
            + '<path d="M48,40 L80,40 Q78,52 64,60 Q50,52 48,40 Z M46,98 Q64,80 82,98 Z" fill="#f5cf6e"/>'
            + shaded("M32,16 L96,16 L96,28 L32,28 Z", "url(#gold)", 4) + shaded("M32,100 L96,100 L96,112 L32,112 Z", "url(#gold)", 4))


def swirl(colour="#b06af0", light="#f0d8ff"):
    d = "M64,64 m-6,0 a6,6 0 1 1 12,0 a12,12 0 1 1 -24,0 a18,18 0 1 1 36,0 a24,24 0 1 1 -48,0 a30,30 0 1 1 60,0"
    return (f'<path d="{d}" fill="none" stroke="#1a1020" stroke-width="11" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="{light}" stroke-width="2" stroke-linecap="round"/>')


def padlock():
    return ('<path d="M44,60 L44,42 Q44,22 64,22 Q84,22 84,42 L84,60" fill="none" stroke="#1a1020" stroke-width="14"/>'
            '<path d="M44,60 L44,42 Q44,22 64,22 Q84,22 84,42 L84,60" fill="none" stroke="url(#steel)" stroke-width="8"/>'
            + shaded("M32,58 L96,58 L96,106 L32,106 Z", "url(#gold)", 4)
            + '<circle cx="64" cy="78" r="7" fill="#1a1020"/><path d="M61,80 L67,80 L68,96 L60,96 Z" fill="#1a1020"/>')


def tick(colour="#8fe070"):
    d = "M30,66 L54,90 L100,36"
    return f'<path d="{d}" fill="none" stroke="#1a1020" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/><path d="{d}" fill="none" stroke="{colour}" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>'


def ribbon_medal(fill="url(#gold)", star=True):
    out = (shaded("M42,14 L60,14 L70,56 L52,60 Z", "#2a5ad0", 3.5) + shaded("M86,14 L68,14 L58,56 L76,60 Z", "#e2473a", 3.5)
           + f'<circle cx="64" cy="82" r="28" fill="{fill}" stroke="#1a1020" stroke-width="4"/><circle cx="64" cy="82" r="20" fill="none" stroke="#8a5a18" stroke-width="2.5"/>')
    if star:
        out += shaded(star_path(64, 82, 14), "#fff2b0", 2.5)
    return out


def ballista():
    return (shaded("M24,88 L104,88 L98,100 L30,100 Z", "#8a5a2a", 4)
            + '<path d="M30,44 Q64,70 98,44" fill="none" stroke="#1a1020" stroke-width="12" stroke-linecap="round"/><path d="M30,44 Q64,70 98,44" fill="none" stroke="#b07a3a" stroke-width="6" stroke-linecap="round"/>'
            + '<path d="M64,88 L64,28" stroke="#1a1020" stroke-width="8"/><path d="M64,88 L64,28" stroke="#d8c090" stroke-width="4"/>'
            + shaded("M56,30 L64,14 L72,30 Z", "url(#steel)", 3) + '<path d="M30,44 L64,80 L98,44" fill="none" stroke="#f0f0f0" stroke-width="2"/>')


def cannon():
    return (shaded("M20,58 L88,40 L94,64 L26,82 Z", "url(#iron)", 4) + '<ellipse cx="91" cy="52" rx="6" ry="13" transform="rotate(-15 91 52)" fill="#1a1020"/>'
            + shaded("M38,96 A16,16 0 1 1 37.9,96 Z", "#8a5a2a", 4) + '<circle cx="38" cy="96" r="4" fill="#1a1020"/>'
            + f'<g transform="translate(104 38) scale(0.3) translate(-64 -64)">{burst()}</g>')


def pagoda(fill="#c2402a"):
    return (shaded("M30,54 L64,30 L98,54 Z", fill, 4) + shaded("M40,56 L88,56 L88,74 L40,74 Z", "#f0e0c0", 3.5)
            + shaded("M24,80 L64,60 L104,80 Z", fill, 4) + shaded("M36,82 L92,82 L92,108 L36,108 Z", "#f0e0c0", 3.5)
            + '<path d="M58,108 L58,92 L70,92 L70,108 Z" fill="#1a1020"/><path d="M64,30 L64,16" stroke="#1a1020" stroke-width="4"/>'
            + '<circle cx="64" cy="14" r="4" fill="url(#gold)" stroke="#1a1020" stroke-width="2"/>')


def dragon_head():
    return (shaded("M24,70 Q30,40 62,36 L96,30 Q110,34 106,48 L90,56 Q104,62 100,74 L70,78 Q60,100 36,100 Q22,92 24,70 Z", "#3a9a5a", 4)
            + shaded("M50,40 L40,16 L62,36 Z", "#efe0c0", 3) + shaded("M66,34 L66,12 L80,32 Z", "#efe0c0", 3)
            + '<circle cx="70" cy="48" r="5" fill="#ffd24a" stroke="#1a1020" stroke-width="2"/>'
            + '<path d="M90,58 L100,66 M78,62 L86,70" stroke="#f0f0f0" stroke-width="3"/>')


def handshake():
    return (shaded("M16,56 L44,44 L64,58 L48,72 Z", "#c07a4a", 4) + shaded("M112,56 L84,44 L60,56 L80,74 Z", "#e0a070", 4)
            + shaded("M40,66 Q52,54 64,60 L88,80 Q92,90 82,90 L70,84 Q72,96 60,94 Q50,96 48,86 Q38,86 40,76 Z", "url(#skin)", 4)
            + '<path d="M60,74 L72,86 M54,80 L62,90" stroke="#8a4a2a" stroke-width="2.5" stroke-linecap="round"/>')


def figure(fill="#4aa0f0"):
    return (shaded("M64,22 A16,16 0 1 1 63.9,22 Z", "url(#skin)", 4)
            + shaded("M30,108 Q30,66 64,62 Q98,66 98,108 Z", fill, 4))


def watchtower():
    return (shaded("M46,108 L52,50 L76,50 L82,108 Z", "#8a5a2a", 4) + '<path d="M50,70 L78,90 M78,70 L50,90" stroke="#1a1020" stroke-width="3"/>'
            + shaded("M38,36 L90,36 L90,52 L38,52 Z", "#b07a3a", 4) + shaded("M34,38 L64,14 L94,38 Z", "#c2402a", 4))


def trophy(fill="url(#gold)"):
    return (shaded("M38,22 L90,22 Q90,62 64,72 Q38,62 38,22 Z", fill, 4)
            + '<path d="M38,30 Q20,30 24,46 Q28,56 42,56 M90,30 Q108,30 104,46 Q100,56 86,56" fill="none" stroke="#1a1020" stroke-width="7"/>'
            + '<path d="M38,30 Q20,30 24,46 Q28,56 42,56 M90,30 Q108,30 104,46 Q100,56 86,56" fill="none" stroke="#f5cf6e" stroke-width="3"/>'
            + shaded("M58,72 L70,72 L72,90 L56,90 Z", fill, 3) + shaded("M40,90 L88,90 L92,106 L36,106 Z", "#5a3a22", 4)
            + '<path d="M48,30 Q48,50 58,60" fill="none" stroke="#fff6d8" stroke-width="4" stroke-linecap="round"/>')


def pawn_piece(fill="url(#gold)"):
    return (shaded("M30,108 Q30,94 44,92 L84,92 Q98,94 98,108 Z", "#5a3a22", 4)
            + shaded("M48,92 Q52,70 56,60 L72,60 Q76,70 80,92 Z", fill, 4)
            + shaded("M42,62 Q42,54 52,54 L76,54 Q86,54 86,62 Q86,66 82,66 L46,66 Q42,66 42,62 Z", fill, 4)
            + shaded("M64,18 A18,18 0 1 1 63.9,18 Z", fill, 4))


def banner(fill="#e2473a"):
    return ('<path d="M36,112 L36,16" stroke="#1a1020" stroke-width="8" stroke-linecap="round"/><path d="M36,112 L36,16" stroke="#b07a3a" stroke-width="4" stroke-linecap="round"/>'
            + shaded("M38,20 L100,20 L86,42 L100,64 L38,64 Z", fill, 4) + shaded(star_path(60, 42, 10), "url(#gold)", 2))


def cross_mark(colour="#e2473a"):
    d = "M36,36 L92,92 M92,36 L36,92"
    return f'<path d="{d}" stroke="#1a1020" stroke-width="22" stroke-linecap="round"/><path d="{d}" stroke="{colour}" stroke-width="12" stroke-linecap="round"/>'


def pickaxe():
    return (f'<g transform="rotate(-35 64 64)">' + shaded("M60,40 L68,40 L68,112 L60,112 Z", "#8a5a2a", 3.5)
            + shaded("M20,44 Q64,14 108,44 Q64,30 20,44 Z", "url(#steel)", 4) + '</g>')


def mountains():
    return (shaded("M14,100 L50,40 L86,100 Z", "#6a7a9a", 4) + shaded("M50,100 L82,30 L114,100 Z", "#7a8aaa", 4)
            + '<path d="M74,48 L82,30 L90,48 L84,44 L78,50 Z" fill="#f0f4ff" stroke="#1a1020" stroke-width="2"/>'
            + '<path d="M44,52 L50,40 L56,52 L50,48 Z" fill="#f0f4ff" stroke="#1a1020" stroke-width="2"/>')


def microscope():
    return (shaded("M30,104 L98,104 L98,112 L30,112 Z", "url(#iron)", 3.5) + shaded("M70,104 Q92,90 80,64 L72,68 Q82,88 60,96 Z", "url(#iron)", 3.5)
            + f'<g transform="rotate(-30 60 50)">' + shaded("M52,22 L68,22 L68,70 L52,70 Z", "url(#steel)", 4) + shaded("M48,16 L72,16 L72,24 L48,24 Z", "url(#gold)", 3) + '</g>'
            + shaded("M40,84 L80,84 L80,92 L40,92 Z", "url(#gold)", 3))


def wings_bird(fill="#8a5a32"):
    return (shaded("M64,44 Q40,20 12,30 Q30,40 34,52 Q20,54 18,64 Q40,62 56,70 Z", fill, 4)
            + shaded("M64,44 Q88,20 116,30 Q98,40 94,52 Q108,54 110,64 Q88,62 72,70 Z", fill, 4)
            + shaded("M64,36 Q76,40 74,58 L72,96 L64,108 L56,96 L54,58 Q52,40 64,36 Z", "#f0f0f0", 4)
            + shaded("M64,40 L76,46 L64,52 Z", "#f5cf6e", 2.5) + '<circle cx="60" cy="44" r="2.5" fill="#1a1020"/>')


def castle(fill="url(#iron)", flag="#e2473a"):
    return (shaded("M22,108 L22,56 L36,56 L36,64 L46,64 L46,56 L58,56 L58,64 L70,64 L70,56 L82,56 L82,64 L92,64 L92,56 L106,56 L106,108 Z", fill, 4)
            + shaded("M48,64 L48,32 L56,32 L56,38 L64,38 L64,32 L72,32 L72,38 L80,38 L80,32 L80,64 Z", fill, 4)
            + '<path d="M54,108 L54,88 Q64,76 74,88 L74,108 Z" fill="#1a1020"/>'
            + f'<path d="M64,32 L64,14 L80,20 L64,26" fill="{flag}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>')


def bubble(fill="#f0f4ff", dots="#4a6a9a", flip=False):
    body = "M20,56 Q20,26 64,26 Q108,26 108,56 Q108,86 64,86 L52,86 L30,104 L36,84 Q20,78 20,56 Z"
    tr = ' transform="translate(128 0) scale(-1 1)"' if flip else ""
    return (f'<g{tr}>' + shaded(body, fill, 4) + '</g>'
            + "".join(f'<circle cx="{x}" cy="56" r="6" fill="{dots}"/>' for x in (44, 64, 84)))


def globe():
    return (shaded("M64,20 A44,44 0 1 1 63.9,20 Z", "#3a8ad0", 4)
            + shaded("M40,36 Q54,30 60,40 Q56,52 44,54 Q36,64 42,76 Q30,70 28,56 Q30,44 40,36 Z", "url(#green)", 2.5)
            + shaded("M72,50 Q90,44 100,58 Q100,80 84,96 Q78,82 82,72 Q70,66 72,50 Z", "url(#green)", 2.5)
            + '<path d="M20,64 L108,64 M64,20 Q40,64 64,108 M64,20 Q88,64 64,108" fill="none" stroke="#f0f4ff" stroke-width="1.5" stroke-opacity="0.5"/>')


def envelope(fill="#f0e8d8", seal="#e2473a"):
    return (shaded("M20,36 L108,36 L108,96 L20,96 Z", fill, 4) + '<path d="M20,36 L64,72 L108,36 M20,96 L52,64 M108,96 L76,64" fill="none" stroke="#1a1020" stroke-width="3"/>'
            + f'<circle cx="64" cy="70" r="8" fill="{seal}" stroke="#1a1020" stroke-width="2.5"/>')


def gift():
    return (shaded("M26,58 L102,58 L102,108 L26,108 Z", "#e2473a", 4) + shaded("M20,44 L108,44 L108,60 L20,60 Z", "#ff6a5a", 4)
            + '<path d="M58,44 L58,108 L70,108 L70,44 Z" fill="url(#gold)" stroke="#1a1020" stroke-width="3"/>'
            + shaded("M64,44 Q44,20 38,34 Q36,44 64,44 Q92,44 90,34 Q84,20 64,44 Z", "url(#gold)", 3))


def cog(fill="url(#iron)"):
    teeth = "".join(f'<rect x="57" y="16" width="14" height="20" rx="3" fill="{fill}" stroke="#1a1020" stroke-width="3" transform="rotate({a} 64 64)"/>' for a in range(0, 360, 45))
    return teeth + shaded("M64,30 A34,34 0 1 1 63.9,30 Z", fill, 4) + '<circle cx="64" cy="64" r="12" fill="#2a2030" stroke="#1a1020" stroke-width="3"/>'


def magnifier():
    return ('<path d="M78,78 L106,106" stroke="#1a1020" stroke-width="18" stroke-linecap="round"/><path d="M78,78 L106,106" stroke="#8a5a2a" stroke-width="10" stroke-linecap="round"/>'
            + '<circle cx="56" cy="56" r="32" fill="#9ad8ff" fill-opacity="0.45" stroke="#1a1020" stroke-width="12"/><circle cx="56" cy="56" r="32" fill="none" stroke="url(#gold)" stroke-width="6"/>'
            + '<path d="M40,46 Q44,34 56,32" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round"/>')


def people(fill="#4aa0f0", other="#8fe070"):
    return (f'<g transform="translate(20 -4) scale(0.8)">{figure(other)}</g>' + f'<g transform="translate(-6 8) scale(0.85)">{figure(fill)}</g>')


def calendar():
    return (shaded("M24,30 L104,30 L104,106 L24,106 Z", "#f0f0f8", 4) + shaded("M24,30 L104,30 L104,50 L24,50 Z", "#e2473a", 4)
            + '<path d="M44,22 L44,38 M84,22 L84,38" stroke="#1a1020" stroke-width="6" stroke-linecap="round"/>'
            + "".join(f'<rect x="{36 + c * 20}" y="{58 + r * 16}" width="12" height="10" fill="#8a90a0"/>' for r in range(3) for c in range(3)))


def ghost():
    return (shaded("M30,110 L30,58 Q30,20 64,20 Q98,20 98,58 L98,110 L86,100 L75,110 L64,100 L53,110 L42,100 Z", "#e8f0ff", 4)
            + '<ellipse cx="52" cy="56" rx="6" ry="9" fill="#1a1020"/><ellipse cx="76" cy="56" rx="6" ry="9" fill="#1a1020"/><ellipse cx="64" cy="80" rx="7" ry="9" fill="#1a1020"/>')


def scroll():
    return (shaded("M34,28 L94,28 L94,100 L34,100 Z", "#f0dca8", 4)
            + shaded("M28,20 L100,20 Q106,28 100,36 L28,36 Q22,28 28,20 Z", "#d8b878", 3.5) + shaded("M28,92 L100,92 Q106,100 100,108 L28,108 Q22,100 28,92 Z", "#d8b878", 3.5)
            + "".join(f'<path d="M44,{48 + i * 11} L{84 - (i % 2) * 10},{48 + i * 11}" stroke="#8a5a2a" stroke-width="3"/>' for i in range(4)))


def no_entry():
    return ('<circle cx="64" cy="64" r="38" fill="none" stroke="#1a1020" stroke-width="18"/><circle cx="64" cy="64" r="38" fill="none" stroke="#e2473a" stroke-width="10"/>'
            '<path d="M38,38 L90,90" stroke="#1a1020" stroke-width="18"/><path d="M38,38 L90,90" stroke="#e2473a" stroke-width="10"/>')


def speaker(fill="url(#steel)"):
    return shaded("M24,50 L44,50 L70,26 L70,102 L44,78 L24,78 Z", fill, 4) + waves("#f0f4ff").replace("64,", "74,", 0)


def exclaim(colour="#ffb050"):
    return (shaded("M54,20 L74,20 L70,78 L58,78 Z", colour, 4) + shaded("M64,86 A10,10 0 1 1 63.9,86 Z", colour, 4))


def arrow_send(colour="#8fe070"):
    return shaded("M22,30 L108,64 L22,98 L36,64 Z", colour, 4)


def card(fill="#f0f0f8"):
    return (f'<g transform="rotate(-12 64 64)">' + shaded("M34,18 L94,18 Q100,18 100,24 L100,104 Q100,110 94,110 L34,110 Q28,110 28,104 L28,24 Q28,18 34,18 Z", fill, 4)
            + '<rect x="38" y="28" width="52" height="72" rx="4" fill="none" stroke="#e2473a" stroke-width="3"/>'
            + shaded(star_path(64, 64, 18), "#e2473a", 3) + '</g>')


MARKS = {}


def mark(path, comment, glow, rim="gold"):
    def register(draw):
        MARKS[path] = (comment, draw, glow, rim)
        return draw
    return register


# The heroes' talents, on gold rims.
mark("ui/talents/might", "The talent of might: a flexed arm", "#ffb050")(lambda rng: arm())
mark("ui/talents/vigour", "The talent of vigour: a burning heart", "#ff6a4a")(
    lambda rng: flame(scale=1.05, y=52) + heart(scale=0.72, y=10))
mark("ui/talents/guard", "The talent of guard: a steel shield with a gold boss", "#9ad8ff")(lambda rng: shield())
mark("ui/talents/insight", "The talent of insight: a violet crystal ball on a gold stand", "#b06af0")(
    lambda rng: orb() + glints(rng, 3, 64, 50, 30, "#f0e0ff"))
mark("ui/talents/swift", "The talent of swiftness: a pale blue feather", "#9ad8ff")(lambda rng: feather())
mark("ui/talents/fury", "The talent of fury: a roaring flame", "#ff8a40")(
    lambda rng: flame(scale=1.15, y=60) + sparks(rng, 4, "#ffe27a"))
mark("ui/talents/stone", "The talent of stone: a grey boulder", "#c8b8d0")(lambda rng: rock())
mark("ui/talents/mind", "The talent of the mind: a wide blue eye", "#7affd8")(lambda rng: eye("#3ac0a0"))
mark("ui/talents/edge", "The talent of the edge: a dagger pointing up", "#f0f2f8")(
    lambda rng: dagger(-35) + glints(rng, 2, 58, 40, 16, "#ffffff"))
mark("ui/talents/ward", "The talent of the ward: a wall of red bricks", "#ff9a6a")(lambda rng: wall())
mark("ui/talents/dodge", "The talent of dodging: a whirlwind", "#bfe8ff")(lambda rng: whirl())
mark("ui/talents/crown", "The talent of the crown: a jewelled gold crown", "#f5cf6e")(
    lambda rng: crown(64, 66, 1.25) + glints(rng, 3, 64, 52, 40))
mark("ui/talents/blood", "The talent of blood: three falling drops of blood", "#ff5a5a")(lambda rng: blood_drops())
mark("ui/talents/bulwark", "The talent of the bulwark: a battlemented keep", "#c8b8d0")(lambda rng: tower())

# The fight's states: harmful ones on an iron rim, helpful ones on silver.
mark("ui/states/burn", "The state of burning: a flame", "#ff6a2a", "iron")(lambda rng: flame(scale=1.1, y=62))
mark("ui/states/decay", "The state of decay: a green germ", "#8ac040", "iron")(lambda rng: germ())
mark("ui/states/bleed", "The state of bleeding: a drop of blood", "#ff4a4a", "iron")(lambda rng: drop())
mark("ui/states/poison", "The state of poison: a green skull over crossed bones", "#8ae040", "iron")(
    lambda rng: crossbones() + f'<g transform="translate(64 58) scale(0.7) translate(-64 -64)">{small_skull("url(#venom)")}</g>')
mark("ui/states/silent", "The state of silence: closed lips struck through", "#c8b8d0", "iron")(lambda rng: muted_mouth())
mark("ui/states/rage", "The state of rage: an angry red face", "#ff5a3a", "silver")(lambda rng: angry_face())
mark("ui/states/strong", "The state of strength: a gold-rimmed steel shield", "#f5cf6e", "silver")(
    lambda rng: shield("url(#gold)", "#e84a6a"))
mark("ui/states/immune", "The state of immunity: a blue evil eye", "#6ab0ff", "silver")(lambda rng: evil_eye())
mark("ui/states/chance_up", "A chance raised: two green chevrons pointing up", "#8fe070", "silver")(
    lambda rng: chevrons(True, "#8fe070"))
mark("ui/states/chance_down", "A chance lowered: two red chevrons pointing down", "#ff6a5a", "iron")(
    lambda rng: chevrons(False, "#ff6a5a"))
mark("ui/states/freeze", "The state of freezing: a pale snowflake", "#9ad8ff", "iron")(lambda rng: snowflake())
mark("ui/states/stun", "The state of stunning: gold stars circling", "#f5cf6e", "iron")(lambda rng: dizzy())
mark("ui/states/sleep", "The state of sleep: three rising letters Z", "#8a9aff", "iron")(lambda rng: sleep_z())


# The runes of the realm: each a slab of stone cut with its sign.
RUNES = {
    1: ("fire", flame(scale=1.1, y=64), "#ff8a2a"), 2: ("frost", snowflake(), "#9ad8ff"), 3: ("lightning", bolt(), "#ffe27a"),
    4: ("nature", '<path d="M64,108 L64,40" stroke="#1a1020" stroke-width="6"/>' + shaded("M64,20 Q100,40 90,76 Q70,90 64,70 Q58,90 38,76 Q28,40 64,20 Z", "url(#green)", 4), "#8fe070"),
    5: ("darkness", moon("#6a5a9a"), "#8a6ad0"), 6: ("the black heart", heart("#2a1a30"), "#b06af0"),
    7: ("silence", muted_mouth(), "#c8b8d0"), 8: ("stone", stone_head(), "#c8b8d0"), 9: ("the comet", comet(), "#ff8a2a"),
    10: ("the war horn", trumpet(), "#f5cf6e"), 11: ("death", small_skull(), "#efe4c8"), 12: ("the serpent", snake(), "#8ae040"),
}
for _n, (_what, _symbol, _colour) in RUNES.items():
    mark(f"ui/runes/rune_{_n}", f"The rune of {_what}: a stone slab cut with its sign", _colour, "iron")(
        lambda rng, s=_symbol, c=_colour: rune_stone(s, c))
for _key, (_what, _symbol, _colour) in {"guard1": ("the guard", shield(), "#9ad8ff"), "guard2": ("the blade", dagger(0), "#f0f2f8"),
                                        "guard3": ("the archer", bow(), "#d8b080"), "king": ("the king", crown(64, 66, 1.2), "#f5cf6e")}.items():
    mark(f"ui/runes/npc_{_key}", f"The rune of {_what} that a keeper of the runes holds: a stone slab cut with its sign", _colour, "gold")(
        lambda rng, s=_symbol, c=_colour: rune_stone(s, c))

# The card battle's abilities, on gold rims.
ABILITIES = {
    "bulwark": ("a tall steel shield", "#9ad8ff", lambda rng: shield("url(#steel)", "#4aa0f0")),
    "cleave": ("a broad axe", "#f0f2f8", lambda rng: axe()),
    "grave_chill": ("a skull in frost", "#9ad8ff", lambda rng: small_skull("url(#ice)") + sparks(rng, 4, "#f0fbff")),
    "volley": ("a drawn bow", "#d8b080", lambda rng: bow()),
    "venom": ("a green serpent", "#8ae040", lambda rng: snake()),
    "firebomb": ("a lit bomb", "#ff8a2a", lambda rng: bomb()),
    "blood_drinker": ("a drop of blood over a red goblet", "#ff4a4a",
                      lambda rng: shaded("M40,70 L88,70 Q86,96 64,98 Q42,96 40,70 Z", "url(#gold)", 4) + shaded("M60,98 L68,98 L70,112 L58,112 Z", "url(#gold)", 3)
                      + f'<g transform="translate(64 40) scale(0.5) translate(-64 -64)">{drop()}</g>'),
    "flame_lash": ("a whip of flame", "#ff6a2a", lambda rng: '<path d="M30,104 Q40,40 70,50 Q100,60 98,24" fill="none" stroke="#1a1020" stroke-width="14" stroke-linecap="round"/>'
                   '<path d="M30,104 Q40,40 70,50 Q100,60 98,24" fill="none" stroke="#ff8a2a" stroke-width="8" stroke-linecap="round"/>'
                   '<path d="M30,104 Q40,40 70,50 Q100,60 98,24" fill="none" stroke="#ffe27a" stroke-width="3" stroke-linecap="round"/>'
                   + flame(scale=0.4, x=98, y=26) + shaded("M22,96 L38,96 L36,116 L24,116 Z", "#6a4a2a", 3)),
    "hush": ("closed lips and a finger raised", "#c8b8d0", lambda rng: muted_mouth().split('<path d="M30,30')[0]
             + shaded("M58,20 L70,20 L70,96 L58,96 Z", "url(#skin)", 3.5)),
    "iron_skin": ("iron plates riveted together", "#c8c8d8", lambda rng: "".join(
        shaded(f"M{x},{y} L{x + 34},{y} L{x + 34},{y + 30} L{x},{y + 30} Z", "url(#iron)", 3.5) + f'<circle cx="{x + 5}" cy="{y + 5}" r="2.5" fill="#c8c8d8"/><circle cx="{x + 29}" cy="{y + 25}" r="2.5" fill="#c8c8d8"/>'
        for x, y in ((28, 30), (66, 30), (28, 66), (66, 66)))),
    "sunder": ("a war hammer striking", "#ff9a6a", lambda rng: hammer() + sparks(rng, 4, "#ffe27a")),
    "war_song": ("a war drum", "#ff6a4a", lambda rng: drum()),
    "fury": ("a steaming furious face", "#ff5a3a", lambda rng: angry_face().replace("#e2473a", "#c02a4a")),
    "weakness": ("a wilted flower", "#b06a8a", lambda rng: wilted()),
    "mending": ("a pink heart with a green cross", "#ff8ab0", lambda rng: heart("#ff6a9a") + plus_badge(90, 40)),
    "second_dawn": ("the sun rising", "#ffd27a", lambda rng: sunrise()),
    "undying": ("a skull with burning eyes", "#ff7a5a", lambda rng: small_skull("#efe4c8", "#ff5a3a")),
    "call_pack": ("a grey wolf's head", "#9aa0b0", lambda rng: wolf()),
    "bear_form": ("a bear's head", "#c08a5a", lambda rng: bear()),
    "dark_pact": ("a rib cage round a violet heart", "#b06af0", lambda rng: ribcage()),
    "stone_guard": ("a stone head", "#c8b8d0", lambda rng: stone_head()),
    "roar": ("a roaring lion", "#f0b050", lambda rng: lion()),
    "thunder_slam": ("a bolt of lightning", "#ffe27a", lambda rng: bolt() + sparks(rng, 5, "#fff2b0")),
    "boss_wrath": ("a clenched fist in flames", "#ff6a4a", lambda rng: flame(scale=1.1, y=56) + f'<g transform="translate(64 70) scale(0.75) translate(-64 -64)">{fist("#e2473a")}</g>'),
}
for _key, (_what, _glow, _draw) in ABILITIES.items():
    mark(f"ui/abilities/{_key}", f"The ability {_key.replace('_', ' ')}: {_what}", _glow)(_draw)

# The PvP duel's stats, goods and abilities.
for _key, (_what, _glow, _rim, _draw) in {
    "health": ("a red heart", "#ff4a4a", "silver", lambda rng: heart()),
    "mult": ("two crossed swords", "#f0f2f8", "silver", lambda rng: dagger(-40) + dagger(40)),
    "armor": ("a steel shield", "#9ad8ff", "silver", lambda rng: shield()),
    "dodge": ("a gust of wind", "#bfe8ff", "silver", lambda rng: whirl("#f0fbff", "#6a8aaa")),
    "item_1": ("a boxing glove", "#ff4a4a", "gold", lambda rng: fist("url(#blood)") + shaded("M40,100 L88,100 L86,116 L42,116 Z", "#f0f0f8", 3.5)),
    "item_2": ("a string of prayer beads", "#b06af0", "gold", lambda rng: beads()),
    "item_3": ("a dagger", "#f0f2f8", "gold", lambda rng: dagger(-35)),
    "item_4": ("a gold shield", "#f5cf6e", "gold", lambda rng: shield("url(#gold)", "#4aa0f0")),
    "item_5": ("a leather boot", "#d8b080", "gold", lambda rng: boot()),
    "ability_1": ("a raised fist", "#ffb050", "gold", lambda rng: fist()),
    "ability_2": ("a blue diamond", "#4aa0f0", "gold", lambda rng: gem()),
    "ability_3": ("crossed blades", "#f0f2f8", "gold", lambda rng: axe() + dagger(40)),
    "ability_6": ("a green heart", "#8fe070", "gold", lambda rng: heart("url(#green)") + plus_badge(92, 38, "#f0fbff")),
    "ability_7": ("a wall of bricks", "#ff9a6a", "gold", lambda rng: wall("#9a8a9a")),
    "ability_8": ("a gust of wind", "#bfe8ff", "gold", lambda rng: whirl()),
}.items():
    mark(f"ui/pvp/{_key}", f"The duel's {_key.replace('_', ' ')}: {_what}", _glow, _rim)(_draw)


# The clicker's abilities on the HUD, on gold rims lit violet, their lock and the tap's damage mark.
for _key, (_what, _glow, _draw) in {
    "ability_1": ("a pointing hand tapping", "#ffb050", lambda rng: pointer()),
    "ability_2": ("two crossed swords", "#f0f2f8", lambda rng: dagger(-40) + dagger(40)),
    "ability_3": ("an arrow in a target's heart", "#ff6a5a", lambda rng: target()),
    "ability_4": ("a bag of gold", "#f5cf6e", lambda rng: money_bag()),
    "ability_5": ("a gold coin", "#f5cf6e", lambda rng: coin() + glints(rng, 2, 52, 50, 12)),
    "ability_6": ("a shining star", "#ffe27a", lambda rng: shaded(star_path(64, 66, 44), "url(#gold)", 4) + sparks(rng, 4, "#fff2b0")),
    "ability_7": ("a burst of a blow", "#ff7a3a", lambda rng: burst()),
    "ability_8": ("sparkles", "#b8c8ff", lambda rng: "".join(shaded(star_path(x, y, r, 4, 0.3), "#f0f4ff", 3) for x, y, r in ((54, 70, 32), (90, 38, 16), (92, 90, 12)))),
    "ability_9": ("an hourglass", "#9ad8ff", lambda rng: hourglass()),
    "ability_99": ("the violet swirl of ascension", "#b06af0", lambda rng: swirl()),
    "ability_lock": ("a gold padlock", "#c8b8d0", lambda rng: padlock()),
    "click_damage": ("a fist striking", "#ffb050", lambda rng: fist() + sparks(rng, 4, "#ffe27a")),
}.items():
    mark(f"ui/abilities/{_key}", f"The HUD's {_key.replace('_', ' ')}: {_what}", _glow)(_draw)

# The marks of the game's bonuses, sieges and the boss battles' pieces.
for _key, (_what, _glow, _rim, _draw) in {
    "bonus_damage": ("a bonus of damage: a sword on silver", "#f0f2f8", "silver", lambda rng: dagger(-35)),
    "bonus_gold": ("a bonus of gold: a coin on silver", "#f5cf6e", "silver", lambda rng: coin()),
    "bonus_idle": ("a bonus while away: letters Z on silver", "#8a9aff", "silver", lambda rng: sleep_z()),
    "bonus_speed": ("a bonus of speed: two chevrons forward", "#8fe070", "silver", lambda rng: f'<g transform="rotate(90 64 64)">{chevrons(True, "#8fe070")}</g>'),
    "bonus_warp": ("a warp of time: a swirl", "#6ab0ff", "silver", lambda rng: swirl("#4a8ae0", "#d8f0ff")),
    "bonus_bag": ("a bonus of a bag of gold", "#f5cf6e", "silver", lambda rng: money_bag()),
    "bonus_undead": ("the undead's bonus: a skull", "#8ae040", "gold", lambda rng: small_skull("#d8e0c0", "#8ae040")),
    "bonus_beast": ("the beasts' bonus: a paw", "#c08a5a", "gold", lambda rng: paw()),
    "bonus_mage": ("the mages' bonus: a crystal ball", "#b06af0", "gold", lambda rng: orb()),
    "bonus_alliance": ("the alliance's bonus: a handshake", "#f5cf6e", "gold", lambda rng: handshake()),
    "bonus_human": ("the humans' bonus: a figure", "#4aa0f0", "gold", lambda rng: figure()),
    "bonus_warrior": ("the warriors' bonus: an axe and a sword", "#f0f2f8", "gold", lambda rng: axe() + dagger(40)),
    "hab_blade": ("a hero's blade", "#f0f2f8", "gold", lambda rng: dagger(-35, "url(#steel)", "#8a5a2a")),
    "battler_shield": ("a battler's guard: a round shield", "#9ad8ff", "silver",
                       lambda rng: shaded("M64,22 A42,42 0 1 1 63.9,22 Z", "#8a5a2a", 4) + '<circle cx="64" cy="64" r="30" fill="none" stroke="url(#steel)" stroke-width="6"/>' + shaded("M64,52 A12,12 0 1 1 63.9,52 Z", "url(#steel)", 3)),
    "bb_ballista": ("the boss battle's ballista", "#d8b080", "iron", lambda rng: ballista()),
    "bb_cannon": ("the boss battle's cannon", "#ff7a3a", "iron", lambda rng: cannon()),
    "bb_watchtower": ("the boss battle's watchtower", "#d8b080", "iron", lambda rng: watchtower()),
    "bb_stone_tower": ("the boss battle's stone tower", "#c8b8d0", "iron", lambda rng: tower()),
    "siege": ("a siege: a red-roofed pagoda", "#ff7a5a", "gold", lambda rng: pagoda()),
    "siege_points": ("a siege's points: a burst", "#ff7a3a", "gold", lambda rng: burst("#ff5a3a")),
    "siege_castle": ("the sieges: a keep", "#c8b8d0", "gold", lambda rng: tower("url(#iron)", "#f5cf6e")),
    "lair_siege": ("a lair's siege: a dragon's head", "#8fe070", "gold", lambda rng: dragon_head()),
    "tab_marker": ("a tab's marker: a gold gem", "#f5cf6e", "gold", lambda rng: gem("url(#gold)")),
    "tab_marker_purple": ("a tab's marker: a violet gem", "#b06af0", "gold", lambda rng: gem("#9a5ae0")),
    "elite_done": ("an elite done: a green tick", "#8fe070", "gold", lambda rng: tick()),
    "elite_more": ("an elite's more: a green cross", "#8fe070", "gold", lambda rng: f'<g transform="translate(64 64) scale(2.4) translate(-64 -64)">{plus_badge(64, 64)}</g>'),
    "badge_gold": ("a gold medal", "#f5cf6e", "gold", lambda rng: ribbon_medal()),
    "badge_level": ("a level's medal", "#9ad8ff", "silver", lambda rng: ribbon_medal("url(#silver)", star=True)),
}.items():
    mark(f"ui/bonus_marks/{_key}", f"The mark of {_what}", _glow, _rim)(_draw)


# The first run's achievements in three tiers, each told by its rim (bronze, silver, gold), its pips and
# the picture growing with the tier; their gold earned and levels reached are the achievements' own.
def tiered(draw_tier):
    def draw(tier, rng):
        return f'<g transform="translate(64 58) scale({0.78 + tier * 0.06:.2f}) translate(-64 -64)">{draw_tier(tier, rng)}</g>' + tier_pips(tier)
    return draw


ACHIEVEMENTS = {
    "gold_total": ("gold earned in all: gold coins", "#f5cf6e", tiered(lambda t, rng: "".join(
        coin(x, y, 24) for x, y in {1: ((64, 62),), 2: ((50, 70), (78, 56)), 3: ((40, 74), (88, 74), (64, 50))}[t]))),
    "damage": ("damage a second: crossed swords", "#f0f2f8", tiered(lambda t, rng: dagger(-40) + dagger(40) + (shaded(star_path(64, 64, 14), "url(#gold)", 3) if t == 3 else "")
                                                                    + ("" if t == 1 else sparks(rng, t * 2, "#fff2b0")))),
    "taps": ("taps: a tapping hand", "#ffb050", tiered(lambda t, rng: "".join(f'<circle cx="64" cy="22" r="{8 + i * 8}" fill="none" stroke="#ffd27a" stroke-width="3" stroke-opacity="0.8"/>' for i in range(t)) + pointer())),
    "tap_speed": ("taps a second: a hand and a bolt", "#ffe27a", tiered(lambda t, rng: pointer() + f'<g transform="translate(92 40) scale({0.3 + t * 0.08:.2f}) translate(-64 -64)">{bolt()}</g>')),
    "crit_speed": ("crits a second: a burst of blows", "#ff7a3a", tiered(lambda t, rng: burst() + f'<g transform="translate(64 64) scale(0.5) translate(-64 -64)">{dagger(-40)}</g>')),
    "kills": ("monsters slain: a skull", "#ff7a5a", tiered(lambda t, rng: small_skull())),
}
# How many tiers each kind has in the first run.
ACHIEVEMENT_TIERS = {"crit_speed": 2, "kills": 1}
for _key, (_what, _glow, _draw) in ACHIEVEMENTS.items():
    for _tier in range(1, ACHIEVEMENT_TIERS.get(_key, 3) + 1):
        mark(f"ui/achievements/{_key}_{_tier}", f"The achievement of {_what}, tier {_tier} on a {TIER_RIMS[_tier - 1]} rim", _glow, TIER_RIMS[_tier - 1])(
            lambda rng, d=_draw, t=_tier: d(t, rng))


# The autochess hall's marks, the ratings' marks and the clan's arena ranks, logos, menu and profile.
_C = {
    "chess_season": ("the season: a gold pawn", "#f5cf6e", "gold", lambda rng: pawn_piece()),
    "chess_rank_1": ("the third place: a bronze trophy", "#f0b888", "bronze", lambda rng: trophy("url(#bronze)")),
    "chess_rank_2": ("the second place: a silver trophy", "#ffffff", "silver", lambda rng: trophy("url(#silver)")),
    "chess_rank_3": ("the first place: a gold trophy", "#f5cf6e", "gold", lambda rng: trophy() + sparks(rng, 4, "#fff2b0")),
    "chess_banner": ("the banner item: a red banner", "#e2473a", "gold", lambda rng: banner()),
    "chess_ready": ("a player ready: a green tick", "#8fe070", "silver", lambda rng: tick()),
    "chess_inactive": ("a player away: a red cross", "#e2473a", "iron", lambda rng: cross_mark()),
    "chess_whetstone": ("the whetstone item: a whetstone and a blade", "#c8b8d0", "gold", lambda rng: rock() + f'<g transform="translate(64 50) scale(0.6) translate(-64 -64)">{dagger(-60)}</g>'),
    "chess_top": ("the top places: a gold trophy", "#f5cf6e", "gold", lambda rng: trophy()),
    "chess_wins": ("the wins: crossed swords", "#f0f2f8", "gold", lambda rng: dagger(-40) + dagger(40)),
    "chess_games": ("the games: a silver pawn", "#c8c8d8", "silver", lambda rng: pawn_piece("url(#silver)")),
    "chess_top4": ("the top four: a medal", "#9ad8ff", "gold", lambda rng: ribbon_medal("url(#silver)")),
    "chess_place": ("the place: a gold medal", "#f5cf6e", "gold", lambda rng: ribbon_medal()),
    "chess_hero": ("a hero in the pool: a violet pawn", "#b06af0", "gold", lambda rng: pawn_piece("#9a5ae0")),
    "rating_delve": ("the delve's rating: a pickaxe", "#c8b8d0", "gold", lambda rng: pickaxe()),
    "rating_levels": ("the levels' rating: snowy mountains", "#9ad8ff", "gold", lambda rng: mountains()),
    "rating_science": ("the sciences' rating: a microscope", "#7affd8", "gold", lambda rng: microscope()),
    "rating_coin": ("the rating's medal", "#f5cf6e", "gold", lambda rng: ribbon_medal(star=True) + glints(rng, 2, 58, 78, 10)),
    "rating_event": ("the boss battles' event: a playing card", "#e2473a", "gold", lambda rng: card()),
}
for _tier in range(1, 23):
    _kind, _rim, _fill = (("bronze medal", "bronze", "url(#bronze)") if _tier <= 4 else ("silver medal", "silver", "url(#silver)") if _tier <= 8
                          else ("gold medal", "gold", "url(#gold)") if _tier <= 12 else ("shield", "gold", "url(#steel)") if _tier <= 16
                          else ("trophy", "gold", "url(#gold)") if _tier <= 19 else ("crown", "gold", "url(#gold)"))
    _step = {4: 4, 8: 4, 12: 4, 16: 4, 19: 3, 22: 3}
    _first = {1: 1, 2: 5, 3: 9, 4: 13, 5: 17, 6: 20}
    _group = 1 if _tier <= 4 else 2 if _tier <= 8 else 3 if _tier <= 12 else 4 if _tier <= 16 else 5 if _tier <= 19 else 6
    _pips = _tier - _first[_group] + 1

    def _arena(rng, kind=_kind, fill=_fill, pips=_pips):
        picture = {"shield": lambda: shield(fill, "url(#gold)"), "trophy": lambda: trophy(fill),
                   "crown": lambda: crown(64, 62, 1.25)}.get(kind, lambda: ribbon_medal(fill))()
        stars = "".join(shaded(star_path(64 + (i - (pips - 1) / 2) * 18, 110, 7), "#fff2b0", 2) for i in range(pips))
        return f'<g transform="translate(64 58) scale(0.82) translate(-64 -64)">{picture}</g>' + stars
    _C[f"clan_arena_{_tier:02d}"] = (f"the clan arena's rank {_tier}: a {_kind} with {_pips} stars", "#f5cf6e", _rim, _arena)
_C.update({
    "clan_logo_0": ("a clan's logo: crossed swords on red", "#e2473a", "gold", lambda rng: dagger(-40, "url(#steel)", "#e2473a") + dagger(40, "url(#steel)", "#e2473a")),
    "clan_logo_1": ("a clan's logo: a green dragon", "#8fe070", "gold", lambda rng: dragon_head()),
    "clan_logo_2": ("a clan's logo: a skull", "#efe4c8", "gold", lambda rng: small_skull("#efe4c8", "#b06af0")),
    "clan_logo_3": ("a clan's logo: an eagle", "#d8b080", "gold", lambda rng: wings_bird()),
    "clan_logo_4": ("a clan's logo: a flame", "#ff8a2a", "gold", lambda rng: flame(scale=1.1, y=62)),
    "clan_logo_5": ("a clan's logo: a crown", "#f5cf6e", "gold", lambda rng: crown(64, 66, 1.25)),
    "clan_logo_6": ("a clan's logo: a wolf", "#9aa0b0", "gold", lambda rng: wolf()),
    "clan_logo_7": ("a clan's logo: a crescent moon", "#c8c0f0", "gold", lambda rng: moon() + sparks(rng, 3, "#fff2b0")),
    "clan_logo_none": ("no logo: a question in the dark", "#8a7a9a", "iron", lambda rng: '<path d="M46,46 Q46,24 64,24 Q84,24 84,44 Q84,58 68,62 L68,76" fill="none" stroke="#1a1020" stroke-width="16" stroke-linecap="round"/><path d="M46,46 Q46,24 64,24 Q84,24 84,44 Q84,58 68,62 L68,76" fill="none" stroke="#c8b8d0" stroke-width="8" stroke-linecap="round"/>' + shaded("M68,88 A8,8 0 1 1 67.9,88 Z", "#c8b8d0", 3)),
    "clan_special_castle": ("the clan's castle", "#c8b8d0", "gold", lambda rng: castle()),
    "clan_special_shield": ("the clan's guard: a shield", "#9ad8ff", "gold", lambda rng: shield("url(#steel)", "#e2473a")),
    "clan_special_pagoda": ("the clan's temple: a pagoda", "#ff7a5a", "gold", lambda rng: pagoda("#3a8a5a")),
    "clan_menu_fb": ("the clan's letters", "#f0e8d8", "gold", lambda rng: envelope()),
    "clan_menu_rating": ("the clans' rating: a trophy", "#f5cf6e", "gold", lambda rng: trophy()),
    "clan_menu_myclan": ("my clan: a castle with a blue flag", "#9ad8ff", "gold", lambda rng: castle("url(#steel)", "#4aa0f0")),
    "clan_menu_science": ("the clan's sciences: a scroll", "#f0dca8", "gold", lambda rng: scroll()),
    "clan_menu_arena": ("the clan arena: crossed swords", "#ff6a5a", "gold", lambda rng: axe() + dagger(40)),
    "clan_menu_mail": ("the clan's gifts: a gift", "#ff6a5a", "gold", lambda rng: gift()),
    "clan_menu_sharing": ("the clan's sharing: a handshake", "#f5cf6e", "gold", lambda rng: handshake()),
    "clan_menu_manage": ("the clan's management: a cog", "#c8c8d8", "gold", lambda rng: cog()),
    "clan_menu_titles": ("the clan's titles: a crown", "#f5cf6e", "gold", lambda rng: crown(64, 66, 1.2) + glints(rng, 2, 64, 56, 30)),
    "clan_menu_find": ("finding a clan: a magnifying glass", "#9ad8ff", "gold", lambda rng: magnifier()),
    "clan_menu_profile": ("the clan's profile: a figure", "#4aa0f0", "gold", lambda rng: figure("#e2473a")),
    "clan_menu_chat": ("the clan's chat: a speech bubble", "#9ad8ff", "gold", lambda rng: bubble()),
    "clan_rating_influence": ("the clan's influence: a medal", "#f5cf6e", "silver", lambda rng: ribbon_medal("url(#bronze)")),
    "clan_rating_science": ("the clan's sciences' rating: a scroll", "#f0dca8", "silver", lambda rng: scroll()),
    "clan_members": ("the clan's members", "#4aa0f0", "silver", lambda rng: people()),
    "clan_founded": ("the clan's founding: a calendar", "#f0f0f8", "silver", lambda rng: calendar()),
    "clan_bonus_dps": ("the clan's bonus of damage: crossed swords", "#ff6a5a", "silver", lambda rng: dagger(-40) + dagger(40) + plus_badge(98, 34)),
    "clan_bonus_gold": ("the clan's bonus of gold: a bag of gold", "#f5cf6e", "silver", lambda rng: money_bag() + plus_badge(98, 34)),
    "clan_bonus_souls": ("the clan's bonus of souls: a ghost", "#c8d8ff", "silver", lambda rng: ghost() + plus_badge(98, 34)),
    "chat_ignored": ("a player ignored: a no-entry sign", "#e2473a", "iron", lambda rng: no_entry()),
    "chat_not_ignored": ("a player heard: a speaker", "#8fe070", "silver", lambda rng: speaker()),
    "chat_common": ("the common chat: a globe", "#3a8ad0", "gold", lambda rng: globe()),
    "chat_local": ("the local chat: a speech bubble", "#8fe070", "gold", lambda rng: bubble("#e0f8d0", "#3a7a2a", True)),
    "chat_clan": ("the clan's chat: a shield", "#9ad8ff", "gold", lambda rng: shield()),
    "chat_leaders": ("the leaders' chat: a crown", "#f5cf6e", "gold", lambda rng: crown(64, 66, 1.2)),
    "chat_sending": ("a message sending: an hourglass", "#9ad8ff", "silver", lambda rng: hourglass()),
    "chat_delivered": ("a message delivered: a tick", "#8fe070", "silver", lambda rng: tick()),
    "chat_unsent": ("a message not sent: an exclamation", "#ffb050", "iron", lambda rng: exclaim()),
    "chat_send": ("send: a green arrow", "#8fe070", "gold", lambda rng: arrow_send()),
    "chat_profile": ("a player's profile: a figure", "#4aa0f0", "gold", lambda rng: figure()),
    "chat_letter": ("a letter to a player", "#f0e8d8", "gold", lambda rng: envelope("#f0e8d8", "#4aa0f0")),
    "chat_league": ("a league battle: crossed swords", "#ff6a5a", "gold", lambda rng: dagger(-40) + dagger(40)),
    "chat_training": ("a training battle: a target", "#ff6a5a", "gold", lambda rng: target()),
    "chat_online": ("players online", "#8fe070", "gold", lambda rng: people("#8fe070", "#4aa0f0")),
})
for _key, (_what, _glow, _rim, _draw) in _C.items():
    mark(f"ui/clan_marks/{_key}", f"The mark of {_what}", _glow, _rim)(_draw)

# A free place of a bonus list: the plate bare, sunk into its iron rim. Last of all, so that no other
# mark's seed moves.
mark("ui/bonus_marks/bonus_free", "The mark of a free place among the bonuses: a bare, sunken socket", "#4a3a5a", "iron")(
    lambda rng: '<circle cx="64" cy="64" r="32" fill="#140c1a" fill-opacity="0.6" stroke="#1a1020" stroke-width="3"/>'
    '<circle cx="64" cy="64" r="32" fill="none" stroke="#8a7a9a" stroke-opacity="0.5" stroke-width="3" stroke-dasharray="9 7"/>')

# A player in no clan: a bare grey standard on its pole, with no emblem on it. Last of all, so that no
# other mark's seed moves.
mark("ui/clan_marks/clan_none", "The mark of no clan: a bare grey standard with no emblem", "#6a5a7a", "iron")(
    lambda rng: '<path d="M40,112 L40,16" stroke="#1a1020" stroke-width="8" stroke-linecap="round"/>'
    '<path d="M40,112 L40,16" stroke="#8a6a4a" stroke-width="4" stroke-linecap="round"/>'
    + shaded("M42,22 L98,22 L86,44 L98,66 L42,66 Z", "#6a5e78", 4)
    + '<path d="M50,30 L84,30 M50,58 L84,58" stroke="#8a7e98" stroke-width="3" stroke-linecap="round" opacity="0.6"/>')


# The autochess places from the second to the eighth: a medal each with its place written on it in
# drawn strokes, so that each place has its own picture. They come after every other mark, so that no
# other mark's seed moves.
PLACE_DIGITS = {
    2: "M2,8 Q2,0 10,0 Q18,0 18,8 Q18,14 2,30 L18,30",
    3: "M2,3 Q10,-2 16,4 Q18,12 9,14 Q19,15 17,25 Q12,32 2,27",
    4: "M14,30 L14,0 L1,20 L19,20",
    5: "M17,1 L4,1 L3,13 Q10,10 16,15 Q20,22 15,28 Q9,32 2,28",
    6: "M16,2 Q6,0 3,12 Q1,28 10,30 Q18,30 18,21 Q17,13 9,14 Q4,15 3,20",
    7: "M2,1 L18,1 L7,30",
    8: "M10,14 Q2,12 3,7 Q4,0 10,0 Q16,0 17,7 Q18,12 10,14 Q1,16 2,23 Q3,30 10,30 Q17,30 18,23 Q19,16 10,14 Z",
}


def place_medal(place):
    digit = PLACE_DIGITS[place]
    fill = "url(#silver)" if place <= 4 else "url(#bronze)"
    return (ribbon_medal(fill, star=False)
            + f'<g transform="translate(54 67)"><path d="{digit}" fill="none" stroke="#1a1020" stroke-width="9" '
            'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{digit}" fill="none" stroke="#fff2d0" stroke-width="4.5" stroke-linecap="round" '
            'stroke-linejoin="round"/></g>')


for _place in range(2, 9):
    mark(f"ui/clan_marks/chess_place_{_place}", f"The autochess place {_place}: a medal with {_place} on it",
         "#f5cf6e", "gold")(lambda rng, p=_place: place_medal(p))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else ROOT
    for index, (path, (comment, draw, glow, rim)) in enumerate(MARKS.items()):
        body = medallion(glow, rim) + draw(random.Random(SEED + index))
        write(os.path.join(out, path + ".svg"), svg(128, comment, body, glow, "mark_icons.py"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
