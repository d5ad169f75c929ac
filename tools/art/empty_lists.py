#!/usr/bin/env python3
"""Writes the pictures that stand in an empty list's frame over the line that says why it is empty, so
that the frame reads as a list with nothing in it yet rather than a broken one: the clan search that
finds no clan (a spyglass laid over a blank banner in the mist), the weekly ratings that nobody is rated
in yet (an empty podium of three steps with a laurel left on the highest) and the clan ratings of a
country where no clan stands (three bare flagpoles on a rampart), the army camp that no hero stands in
(an open tent, an empty weapon rack and a cold fire), the deck editors' list with no card left to add (an
open card case with nothing in it) and the chat's channels the player may not read (a clan's table with
empty stools under a bare standard, the leaders' barred door under their crown), the altar that nothing can be given up at yet (an empty
offerings bowl on a stone altar between two cold candles), the mailbox with no letter in it (a post box
on its pole, its lid open on nothing and its flag down, a cobweb across its mouth) and the blacklist that
blocks nobody (an open ledger of blank lines under a quill laid across it, its ink pot stoppered); the
inventory that holds nothing (a chest thrown open on a bare inside), the artifacts that no one owns yet (a
glass dome over an empty cushion), the crafting pot that nothing held can go into (a wicker basket tipped
over on nothing), the recipes not yet discovered (a parchment of blank lines beside a dry mortar), the
catalysts not yet crafted (a rack of empty vials), the autochess history with no finished match (a bare
chessboard beside its shut box of pieces), the league battles not yet fought (a blank war chronicle
between two crossed swords), the market's own lots with none on sale (a stall with a bare counter) and its
wishes with none made (a board of blank order tags), the chronicle of kings with no king yet (the throne
empty on its dais) the siege history of no siege yet (a shut gate, a siege ladder lying unused before it) and
the history of a lair where nothing has happened yet (its chronicle lying shut on the lectern), a side
of a stronghold where no party stands (a standard alone on a bare muster ground) and a search of the
market's stalls that finds no lot (the trader's scales level on a bare table, before shuttered stalls),
the boss sieges with no boss under siege (a war horn lying unblown before an empty ring of stakes) and the
lair sieges with no lair boss under siege (a lair's dark cave mouth over a cold fire and a cracked shield). Each is drawn in ink-outlined shapes
on a warm glow that fades into the panel; the motes of dust and the stars are placed from a fixed seed,
so every run writes the same files. Each has a tall form, the scene under what hangs or shines over it,
and wide forms, the scene between what stands beside it, for frames of those shapes. Run it again after changing a picture below."""

import math
import os
import random

from art_files import write

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art", "ui", "empty")
INK = "#1a1020"
SEED = 8117
SIZE = 512


def defs():
    return ('<defs>'
            '<radialGradient id="glow" cx="0.5" cy="0.55" r="0.5"><stop offset="0" stop-color="#f5cf6e" stop-opacity="0.30"/>'
            '<stop offset="0.6" stop-color="#b07a25" stop-opacity="0.10"/><stop offset="1" stop-color="#b07a25" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="shadow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#0e0b10" stop-opacity="0.8"/>'
            '<stop offset="1" stop-color="#0e0b10" stop-opacity="0"/></radialGradient>'
            '<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe69a"/>'
            '<stop offset="0.55" stop-color="#f5cf6e"/><stop offset="1" stop-color="#b07a25"/></linearGradient>'
            '<linearGradient id="brass" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#8a5a18"/>'
            '<stop offset="0.45" stop-color="#f0c978"/><stop offset="1" stop-color="#7a4a12"/></linearGradient>'
            '<linearGradient id="stone" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5a4e66"/>'
            '<stop offset="1" stop-color="#2e2638"/></linearGradient>'
            '<linearGradient id="stoneTop" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7a6c88"/>'
            '<stop offset="1" stop-color="#5a4e66"/></linearGradient>'
            '<linearGradient id="cloth" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#8a3a4a"/>'
            '<stop offset="1" stop-color="#4a1a28"/></linearGradient>'
            '<linearGradient id="wood" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#4d2f1a"/>'
            '<stop offset="0.5" stop-color="#8a5a35"/><stop offset="1" stop-color="#4d2f1a"/></linearGradient>'
            '<linearGradient id="leaf" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#b8e07a"/>'
            '<stop offset="1" stop-color="#4a7a2a"/></linearGradient>'
            '<radialGradient id="mist" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#c9b9e0" stop-opacity="0.24"/>'
            '<stop offset="1" stop-color="#c9b9e0" stop-opacity="0"/></radialGradient>'
            '</defs>')


def frame(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">'
            + defs() + '<circle cx="256" cy="270" r="250" fill="url(#glow)"/>'
            '<ellipse cx="256" cy="452" rx="210" ry="34" fill="url(#shadow)"/>' + body + '</svg>')


def motes(rng, count, box, colour="#fff4d0"):
    """Dust in the glow: small dots of light strewn over `box` (x, y, width, height)."""
    x0, y0, w, h = box
    out = ""
    for _ in range(count):
        x = x0 + rng.random() * w
        y = y0 + rng.random() * h
        out += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{1.2 + rng.random() * 2.0:.1f}" fill="{colour}" opacity="{0.35 + rng.random() * 0.5:.2f}"/>'
    return out


def spark(x, y, s, colour="#fff4d0"):
    return (f'<path d="M{x},{y - s} L{x + s * 0.25:.1f},{y} L{x},{y + s} L{x - s * 0.25:.1f},{y} Z '
            f'M{x - s},{y} L{x},{y - s * 0.25:.1f} L{x + s},{y} L{x},{y + s * 0.25:.1f} Z" fill="{colour}"/>')


def pole(x, top, bottom, width=12):
    """A wooden pole with a gold finial on its top."""
    return (f'<rect x="{x - width / 2}" y="{top}" width="{width}" height="{bottom - top}" rx="3" fill="url(#wood)" '
            f'stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="{x}" cy="{top - 8}" r="{width * 0.9:.1f}" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M{x},{top - 8 - width * 2.2:.1f} L{x + width * 0.5:.1f},{top - 8 - width * 0.8:.1f} '
            f'L{x - width * 0.5:.1f},{top - 8 - width * 0.8:.1f} Z" fill="url(#gold)" stroke="{INK}" stroke-width="3"/>')


def clan_search_none(rng):
    """A blank banner on its pole, no emblem on it, and a spyglass laid at its foot in the mist."""
    body = pole(200, 96, 440)
    # The banner: a bare cloth hanging from a crossbar, its tail cut in two points, no emblem on it.
    body += (f'<rect x="196" y="104" width="170" height="12" rx="4" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>'
             f'<path d="M214,116 L352,116 L352,318 L318,290 L283,326 L248,290 L214,318 Z" fill="url(#cloth)" '
             f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             '<path d="M228,128 L338,128 L338,286" fill="none" stroke="#c07a8a" stroke-width="4" opacity="0.45"/>'
             '<path d="M226,150 Q283,164 340,150" fill="none" stroke="#2a0e18" stroke-width="3" opacity="0.5"/>'
             # An empty round where an emblem would be sewn, stitched with a dashed thread.
             '<circle cx="283" cy="212" r="40" fill="#3a1420" opacity="0.75"/>'
             '<circle cx="283" cy="212" r="40" fill="none" stroke="#e8c07a" stroke-width="3" stroke-dasharray="8 7" opacity="0.8"/>')
    # The mist that the banner stands in.
    body += '<ellipse cx="256" cy="410" rx="230" ry="70" fill="url(#mist)"/>'
    for i in range(5):
        x = 70 + i * 90 + rng.random() * 20
        body += f'<ellipse cx="{x:.1f}" cy="{400 + rng.random() * 30:.1f}" rx="{70 + rng.random() * 30:.1f}" ry="14" fill="#c9b9e0" opacity="0.10"/>'
    # The spyglass: brass tubes of three widths, laid slanting on the ground before the pole.
    body += '<g transform="translate(318 398) rotate(-24)">'
    for x, w, h in ((-120, 86, 34), (-38, 70, 28), (30, 56, 22)):
        body += (f'<rect x="{x}" y="{-h / 2}" width="{w}" height="{h}" rx="5" fill="url(#brass)" stroke="{INK}" stroke-width="4"/>'
                 f'<rect x="{x + w - 10}" y="{-h / 2 - 3}" width="10" height="{h + 6}" rx="3" fill="url(#gold)" stroke="{INK}" stroke-width="3"/>')
    body += (f'<ellipse cx="-122" cy="0" rx="8" ry="19" fill="#9ad0f0" stroke="{INK}" stroke-width="4"/>'
             '<ellipse cx="-124" cy="-6" rx="3" ry="7" fill="#f0fbff" opacity="0.8"/></g>')
    body += motes(rng, 16, (70, 80, 372, 260))
    return frame(body)


def ratings_nobody(rng):
    """An empty podium of three stone steps, numbered, with a laurel wreath left on the highest."""
    body = ""
    steps = ((256, 250, 120, "1"), (146, 310, 110, "2"), (366, 340, 110, "3"))
    for x, top, w, mark in sorted(steps, key=lambda s: s[1], reverse=True):
        left = x - w / 2
        body += (f'<rect x="{left}" y="{top}" width="{w}" height="{446 - top}" fill="url(#stone)" stroke="{INK}" stroke-width="5"/>'
                 f'<rect x="{left - 6}" y="{top - 14}" width="{w + 12}" height="20" rx="4" fill="url(#stoneTop)" stroke="{INK}" stroke-width="5"/>'
                 f'<text x="{x}" y="{top + 74}" font-family="Noto Serif, serif" font-weight="bold" font-size="56" '
                 f'text-anchor="middle" fill="#2a2232" stroke="#8a7c98" stroke-width="2">{mark}</text>')
        # Cracks in the stone, placed by the seed.
        cx = left + 14 + rng.random() * (w - 28)
        body += (f'<path d="M{cx:.1f},{top + 96} l{rng.random() * 10 - 5:.1f},14 l{rng.random() * 12 - 6:.1f},12" '
                 'fill="none" stroke="#1e1826" stroke-width="3"/>')
    # The laurel wreath resting on the highest step: two curved branches of leaves and a ribbon.
    body += '<g transform="translate(256 206)">'
    for side in (-1, 1):
        for i in range(7):
            a = math.radians(200 - i * 22) if side < 0 else math.radians(-20 + i * 22)
            x = math.cos(a) * 44 * side * (1 if side > 0 else -1)
            y = math.sin(a) * 30
            x = -abs(x) if side < 0 else abs(x)
            rot = math.degrees(a) + (90 if side > 0 else -90)
            body += (f'<ellipse cx="{x:.1f}" cy="{-y:.1f}" rx="13" ry="6" transform="rotate({rot:.1f} {x:.1f} {-y:.1f})" '
                     f'fill="url(#leaf)" stroke="{INK}" stroke-width="2.5"/>')
    body += (f'<path d="M-12,30 L-22,46 L-8,42 Z M12,30 L22,46 L8,42 Z" fill="#c2281a" stroke="{INK}" stroke-width="2.5"/>'
             f'<circle cx="0" cy="30" r="7" fill="#e2574a" stroke="{INK}" stroke-width="2.5"/></g>')
    body += spark(200, 150, 14) + spark(322, 176, 10) + spark(250, 120, 8)
    body += motes(rng, 18, (80, 90, 352, 200))
    return frame(body)


def clan_ratings_empty(rng):
    """Three bare flagpoles on a rampart's battlement, their cords hanging loose with no flag on them."""
    body = ""
    # The battlement: a wall with merlons along its top.
    body += f'<rect x="70" y="360" width="372" height="86" fill="url(#stone)" stroke="{INK}" stroke-width="5"/>'
    for i in range(6):
        x = 70 + i * 66
        body += f'<rect x="{x}" y="330" width="42" height="36" fill="url(#stoneTop)" stroke="{INK}" stroke-width="5"/>'
    for row in range(2):
        for i in range(5):
            x = 84 + i * 74 + (37 if row else 0) + rng.random() * 6
            if x > 420:
                continue
            body += f'<path d="M{x:.1f},{380 + row * 30} h44" stroke="#241d2b" stroke-width="3"/>'
    # The poles, the middle one the highest, each with its cord hanging slack down its side.
    for x, top in ((150, 150), (256, 96), (362, 150)):
        body += pole(x, top, 340, 15)
        sway = 8 + rng.random() * 8
        body += (f'<path d="M{x + 7},{top + 6} Q{x + 7 + sway:.1f},{(top + 330) / 2:.1f} {x + 7},{330}" fill="none" '
                 'stroke="#d8c8a8" stroke-width="2.5"/>')
        body += f'<circle cx="{x + 7}" cy="{top + 6}" r="4" fill="url(#gold)" stroke="{INK}" stroke-width="2"/>'
    # A few stars in the sky over the rampart.
    for _ in range(7):
        x = 80 + rng.random() * 352
        y = 70 + rng.random() * 170
        body += spark(round(x, 1), round(y, 1), round(5 + rng.random() * 6, 1), "#fff4d0")
    body += motes(rng, 10, (90, 120, 332, 200))
    return frame(body)


def camp_empty(rng):
    """An army camp that no hero stands in: a tent with its flap tied open on an empty inside, a weapon
    rack beside it with no blade in it and a cold fire ringed by stones before them."""
    body = ""
    # The tent: a canvas cone on a pole, its flap tied back on the dark inside.
    body += (f'<path d="M256,92 L420,392 L92,392 Z" fill="url(#cloth)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             '<path d="M256,92 L256,392" stroke="#c07a8a" stroke-width="4" opacity="0.35"/>'
             f'<path d="M256,150 L318,392 L194,392 Z" fill="#1c1222" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M256,150 Q226,270 194,392 L168,392 Q214,262 256,150 Z" fill="#6a2a3a" stroke="{INK}" stroke-width="4"/>'
             f'<path d="M256,150 Q286,270 318,392 L344,392 Q298,262 256,150 Z" fill="#6a2a3a" stroke="{INK}" stroke-width="4"/>'
             f'<circle cx="202" cy="300" r="6" fill="url(#gold)" stroke="{INK}" stroke-width="3"/>'
             f'<circle cx="310" cy="300" r="6" fill="url(#gold)" stroke="{INK}" stroke-width="3"/>')
    body += pole(256, 70, 96, 10)
    # A pennant on the tent's pole, its cloth hanging limp.
    body += f'<path d="M262,58 L300,70 L262,84 Z" fill="#e8b860" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
    # The weapon rack on the right: two posts and two bars, its hooks empty.
    body += (f'<rect x="384" y="300" width="12" height="130" rx="3" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>'
             f'<rect x="462" y="300" width="12" height="130" rx="3" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>'
             f'<rect x="376" y="318" width="106" height="12" rx="3" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>'
             f'<rect x="376" y="372" width="106" height="12" rx="3" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>')
    for x in (410, 436):
        body += f'<path d="M{x},330 v12 q0,6 6,6" fill="none" stroke="#c9b9a0" stroke-width="3"/>'
    # The cold fire: logs crossed in a ring of stones, one thin curl of smoke.
    body += '<g transform="translate(128 418)">'
    for i in range(7):
        a = math.radians(180 + i * 30)
        x, y = math.cos(a) * 44, math.sin(a) * 10 + 8
        body += (f'<ellipse cx="{x:.1f}" cy="{-y:.1f}" rx="{11 + rng.random() * 4:.1f}" ry="8" fill="url(#stoneTop)" '
                 f'stroke="{INK}" stroke-width="3"/>')
    body += (f'<rect x="-36" y="-14" width="72" height="12" rx="5" fill="url(#wood)" stroke="{INK}" stroke-width="3" transform="rotate(-16)"/>'
             f'<rect x="-36" y="-14" width="72" height="12" rx="5" fill="url(#wood)" stroke="{INK}" stroke-width="3" transform="rotate(16)"/>'
             '<path d="M0,-24 q-12,-20 4,-38 q14,-16 -2,-36" fill="none" stroke="#c9b9e0" stroke-width="4" opacity="0.35"/></g>')
    body += '<ellipse cx="256" cy="410" rx="230" ry="50" fill="url(#mist)"/>'
    for _ in range(5):
        x = 70 + rng.random() * 372
        y = 70 + rng.random() * 130
        body += spark(round(x, 1), round(y, 1), round(5 + rng.random() * 5, 1), "#fff4d0")
    body += motes(rng, 12, (80, 120, 352, 220))
    return frame(body)


def deck_empty(rng):
    """A deck's case lying open with nothing in it: its velvet lining bare, the outlines of the cards that
    would lie there dashed in the nap, and one card back left face down before it."""
    body = ""
    # The case's lid, standing open behind.
    body += (f'<path d="M112,150 L400,150 L420,300 L92,300 Z" fill="url(#wood)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             f'<path d="M132,168 L380,168 L394,284 L118,284 Z" fill="#3a1420" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
             f'<circle cx="256" cy="160" r="8" fill="url(#gold)" stroke="{INK}" stroke-width="3"/>')
    # The case's body, its lining bare.
    body += (f'<path d="M86,300 L426,300 L446,420 L66,420 Z" fill="url(#wood)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             f'<path d="M108,314 L404,314 L418,404 L94,404 Z" fill="url(#cloth)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    # Where the cards would lie: three dashed outlines in the nap.
    for x in (150, 232, 314):
        body += (f'<rect x="{x}" y="324" width="60" height="70" rx="6" fill="none" stroke="#e8c07a" stroke-width="3" '
                 'stroke-dasharray="7 6" opacity="0.7"/>')
    # Brass corners on the case.
    for x, y in ((70, 404), (426, 404), (90, 306), (406, 306)):
        body += f'<rect x="{x - 8}" y="{y - 8}" width="16" height="16" rx="3" fill="url(#gold)" stroke="{INK}" stroke-width="3"/>'
    # One card back left face down before the case, slanting.
    body += (f'<g transform="translate(372 432) rotate(-14)">'
             f'<rect x="-34" y="-46" width="68" height="92" rx="8" fill="#2a5a9a" stroke="{INK}" stroke-width="5"/>'
             '<rect x="-24" y="-36" width="48" height="72" rx="5" fill="none" stroke="#9ad0f0" stroke-width="3" opacity="0.8"/>'
             '<path d="M0,-20 L14,0 L0,20 L-14,0 Z" fill="#9ad0f0" opacity="0.8"/></g>')
    for _ in range(5):
        x = 80 + rng.random() * 352
        y = 60 + rng.random() * 80
        body += spark(round(x, 1), round(y, 1), round(5 + rng.random() * 5, 1), "#fff4d0")
    body += motes(rng, 12, (80, 90, 352, 200))
    return frame(body)


def chat_clan_none(rng):
    """A clan's hall that the player has no seat in: a round table with empty stools about it and a bare
    grey standard with no emblem behind, a candle on the table not yet lit."""
    body = pole(256, 86, 300, 12)
    body += (f'<rect x="250" y="96" width="110" height="10" rx="4" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>'
             f'<path d="M262,106 L352,106 L352,220 L330,204 L307,226 L284,204 L262,220 Z" fill="#7a7482" '
             f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             '<path d="M272,118 L342,118" stroke="#b8b0c0" stroke-width="3" opacity="0.5"/>')
    # Stools behind the table, then the table, then the stools before it.
    def stool(x, y, w):
        return (f'<rect x="{x - w / 2}" y="{y}" width="{w}" height="{w * 0.3:.1f}" rx="5" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>'
                f'<rect x="{x - w * 0.35:.1f}" y="{y + w * 0.3:.1f}" width="8" height="{w * 0.6:.1f}" fill="#4d2f1a" stroke="{INK}" stroke-width="3"/>'
                f'<rect x="{x + w * 0.35 - 8:.1f}" y="{y + w * 0.3:.1f}" width="8" height="{w * 0.6:.1f}" fill="#4d2f1a" stroke="{INK}" stroke-width="3"/>')
    body += stool(150, 300, 56) + stool(362, 300, 56)
    body += (f'<ellipse cx="256" cy="352" rx="170" ry="44" fill="url(#wood)" stroke="{INK}" stroke-width="6"/>'
             '<ellipse cx="256" cy="346" rx="150" ry="32" fill="#8a5a35" opacity="0.5"/>'
             f'<path d="M120,370 L120,430 M392,370 L392,430 M256,396 L256,446" stroke="{INK}" stroke-width="12"/>'
             '<path d="M120,370 L120,430 M392,370 L392,430 M256,396 L256,446" stroke="#4d2f1a" stroke-width="6"/>')
    # The candle, unlit, a thin curl over its wick.
    body += (f'<rect x="306" y="312" width="20" height="38" rx="3" fill="#efe3c0" stroke="{INK}" stroke-width="3"/>'
             f'<path d="M316,312 v-8" stroke="{INK}" stroke-width="3"/>'
             '<path d="M316,300 q-8,-12 2,-22 q8,-10 -2,-20" fill="none" stroke="#c9b9e0" stroke-width="3" opacity="0.4"/>')
    body += stool(96, 408, 62) + stool(416, 408, 62)
    body += motes(rng, 14, (80, 80, 352, 220))
    return frame(body)


def chat_leaders_closed(rng):
    """The clan leaders' council behind a shut door: an arched door of planks barred across, the leaders'
    crown carved over it."""
    body = ""
    # The wall's stones round the door.
    body += f'<path d="M96,446 L96,210 Q96,92 256,92 Q416,92 416,210 L416,446 Z" fill="url(#stone)" stroke="{INK}" stroke-width="6"/>'
    for i in range(7):
        a = math.radians(180 - i * 30)
        x, y = 256 + math.cos(a) * 140, 212 - math.sin(a) * 102
        body += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="3" fill="#241d2b"/>'
    # The door: planks under an arch, iron bands and a bar across.
    body += f'<path d="M130,446 L130,222 Q130,128 256,128 Q382,128 382,222 L382,446 Z" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>'
    for x in (172, 214, 256, 298, 340):
        body += f'<path d="M{x},{140 if x == 256 else 150} L{x},446" stroke="#3a2414" stroke-width="3"/>'
    for y in (240, 380):
        body += f'<rect x="130" y="{y}" width="252" height="14" fill="#4a4452" stroke="{INK}" stroke-width="3"/>'
    body += (f'<rect x="104" y="300" width="304" height="24" rx="5" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>'
             f'<rect x="112" y="294" width="18" height="36" rx="3" fill="#4a4452" stroke="{INK}" stroke-width="3"/>'
             f'<rect x="382" y="294" width="18" height="36" rx="3" fill="#4a4452" stroke="{INK}" stroke-width="3"/>')
    # The crown carved over the door.
    body += (f'<path d="M206,84 L218,48 L238,72 L256,36 L274,72 L294,48 L306,84 Z" fill="url(#gold)" stroke="{INK}" '
             'stroke-width="5" stroke-linejoin="round"/>'
             f'<rect x="204" y="82" width="104" height="16" rx="4" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>'
             f'<circle cx="256" cy="90" r="5" fill="#c2281a" stroke="{INK}" stroke-width="2"/>')
    body += spark(172, 60, 10) + spark(344, 70, 8)
    body += motes(rng, 10, (90, 120, 332, 200))
    return frame(body)


def altar_empty(rng):
    """The altar that nothing can be given up at yet: a stone altar with an empty offering bowl on its top,
    the rune of the delve carved faint on its front and its two candles not yet lit."""
    body = ""
    # The steps the altar stands on.
    body += (f'<rect x="96" y="404" width="320" height="40" rx="6" fill="url(#stone)" stroke="{INK}" stroke-width="5"/>'
             f'<rect x="124" y="376" width="264" height="34" rx="5" fill="url(#stoneTop)" stroke="{INK}" stroke-width="5"/>')
    # The altar's block, wider at its top slab, with the carved rune on its front.
    body += (f'<rect x="150" y="236" width="212" height="144" fill="url(#stone)" stroke="{INK}" stroke-width="6"/>'
             f'<rect x="130" y="214" width="252" height="30" rx="6" fill="url(#stoneTop)" stroke="{INK}" stroke-width="6"/>'
             '<circle cx="256" cy="308" r="42" fill="#2a2034" stroke="#8a6ab0" stroke-width="4" opacity="0.9"/>'
             '<path d="M256,276 L256,340 M232,294 Q256,318 280,294 M236,326 L276,326" fill="none" stroke="#b79ae0" '
             'stroke-width="5" stroke-linecap="round" opacity="0.55"/>')
    for _ in range(3):
        x = 164 + rng.random() * 184
        body += (f'<path d="M{x:.1f},{250 + rng.random() * 10:.1f} l{rng.random() * 10 - 5:.1f},16 '
                 f'l{rng.random() * 12 - 6:.1f},14" fill="none" stroke="#1e1826" stroke-width="3"/>')
    # The empty offering bowl on the slab: a brass dish with nothing in it.
    body += (f'<path d="M196,176 Q256,236 316,176 Z" fill="url(#brass)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<ellipse cx="256" cy="176" rx="60" ry="12" fill="#3a2a18" stroke="{INK}" stroke-width="4"/>'
             f'<rect x="240" y="200" width="32" height="16" fill="url(#brass)" stroke="{INK}" stroke-width="4"/>')
    # The two candles at the slab's ends, cold, a thin curl over each wick.
    for x in (152, 360):
        body += (f'<rect x="{x - 11}" y="150" width="22" height="64" rx="3" fill="#efe3c0" stroke="{INK}" stroke-width="3"/>'
                 f'<path d="M{x},150 v-8" stroke="{INK}" stroke-width="3"/>'
                 f'<path d="M{x},138 q-8,-12 2,-22 q8,-10 -2,-20" fill="none" stroke="#c9b9e0" stroke-width="3" opacity="0.4"/>')
    body += spark(120, 110, 10) + spark(394, 96, 8)
    body += motes(rng, 14, (90, 70, 332, 140))
    return frame(body)


def mailbox_empty(rng):
    """The mailbox with no letter in it: a post box on its pole, its lid open on an empty inside, its flag
    down and a cobweb strung across its mouth."""
    body = ""
    # The pole and the ground it stands in.
    body += (f'<rect x="240" y="300" width="32" height="148" rx="4" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>'
             f'<ellipse cx="256" cy="446" rx="60" ry="10" fill="#2a2034" stroke="{INK}" stroke-width="4"/>')
    # The box: a rounded-topped body seen from the front and a little from its side, its mouth dark.
    body += (f'<path d="M120,304 L120,206 Q120,138 188,138 L324,138 Q392,138 392,206 L392,304 Z" fill="url(#cloth)" '
             f'stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             f'<path d="M150,292 L150,212 Q150,168 194,168 L318,168 Q362,168 362,212 L362,292 Z" fill="#140e18" '
             f'stroke="{INK}" stroke-width="5"/>'
             '<path d="M160,286 L160,214 Q160,178 196,178 L316,178 Q352,178 352,214 L352,286 Z" fill="none" '
             'stroke="#3a2a40" stroke-width="3"/>')
    # The lid, swung down open under the mouth.
    body += (f'<path d="M140,304 L372,304 L392,352 L120,352 Z" fill="url(#cloth)" stroke="{INK}" stroke-width="5" '
             'stroke-linejoin="round"/>'
             f'<rect x="238" y="318" width="36" height="14" rx="4" fill="url(#brass)" stroke="{INK}" stroke-width="3"/>')
    # The flag on the side, lowered: nothing waits in the box.
    body += (f'<rect x="392" y="236" width="14" height="64" rx="3" fill="url(#brass)" stroke="{INK}" stroke-width="4"/>'
             f'<path d="M406,286 L452,286 L452,308 L406,308 Z" fill="#c0392b" stroke="{INK}" stroke-width="4"/>'
             f'<circle cx="399" cy="292" r="6" fill="url(#gold)" stroke="{INK}" stroke-width="3"/>')
    # The cobweb across the mouth's upper corner.
    web = ""
    cx, cy = 160, 178
    for angle in (0, 22, 45, 68, 90):
        a = math.radians(angle)
        web += f'M{cx},{cy} L{cx + math.cos(a) * 86:.1f},{cy + math.sin(a) * 86:.1f} '
    for r in (26, 48, 70):
        points = [(cx + math.cos(math.radians(t)) * r, cy + math.sin(math.radians(t)) * r) for t in (0, 22, 45, 68, 90)]
        web += f'M{points[0][0]:.1f},{points[0][1]:.1f} '
        for x, y in points[1:]:
            web += f'Q{cx + (x - cx) * 0.8 + rng.random() * 4:.1f},{cy + (y - cy) * 0.8:.1f} {x:.1f},{y:.1f} '
    body += f'<path d="{web}" fill="none" stroke="#c9b9e0" stroke-width="2" opacity="0.55"/>'
    body += spark(96, 120, 10) + spark(420, 100, 8)
    body += motes(rng, 14, (90, 60, 332, 120))
    return frame(body)


def blacklist_empty(rng):
    """The blacklist that blocks nobody: an open ledger whose ruled lines hold no name, a quill laid across
    it and its ink pot stoppered beside it."""
    body = ""
    # The open ledger: two pages on a leather cover, a ribbon down the middle.
    body += (f'<path d="M70,396 L256,420 L442,396 L442,176 L256,200 L70,176 Z" fill="#4a2a1a" stroke="{INK}" '
             'stroke-width="6" stroke-linejoin="round"/>'
             f'<path d="M86,380 Q170,372 252,404 L252,196 Q170,164 86,172 Z" fill="#efe3c0" stroke="{INK}" '
             'stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M426,380 Q342,372 260,404 L260,196 Q342,164 426,172 Z" fill="#e6d8b0" stroke="{INK}" '
             'stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M256,200 L256,452 L266,440 L276,452 L276,404" fill="#8a3a4a" stroke="{INK}" stroke-width="3"/>')
    # The ruled lines, every one of them blank.
    for i in range(7):
        y = 206 + i * 26
        body += (f'<path d="M104,{y} Q176,{y - 6} 238,{y + 18}" fill="none" stroke="#b8a27a" stroke-width="2.5"/>'
                 f'<path d="M274,{y + 18} Q336,{y - 6} 408,{y}" fill="none" stroke="#b8a27a" stroke-width="2.5"/>')
    # The quill across the right page, its nib dry.
    body += (f'<path d="M300,352 Q380,250 458,120 Q420,230 312,356 Z" fill="#f4efe6" stroke="{INK}" stroke-width="4" '
             'stroke-linejoin="round"/>'
             '<path d="M306,352 Q390,236 452,130" fill="none" stroke="#b9ad98" stroke-width="2"/>'
             f'<path d="M300,352 L290,374 L312,356 Z" fill="#3a2a18" stroke="{INK}" stroke-width="3"/>')
    # The ink pot, stoppered, at the ledger's left corner.
    body += (f'<rect x="52" y="356" width="56" height="50" rx="10" fill="#2a2034" stroke="{INK}" stroke-width="5"/>'
             f'<rect x="66" y="338" width="28" height="22" rx="4" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>')
    body += spark(120, 110, 10) + spark(380, 90, 8)
    body += motes(rng, 14, (90, 60, 332, 100))
    return frame(body)


def inventory_empty(rng):
    """The inventory that holds nothing yet: a treasure chest with its lid thrown back on a bare inside,
    its iron bands and lock hanging open, a cobweb strung in its corner and a moth rising out of it."""
    body = ""
    # The lid, thrown back behind the chest, its curved top seen from inside.
    body += (f'<path d="M104,236 L112,124 Q256,70 400,124 L408,236 Z" fill="url(#wood)" stroke="{INK}" stroke-width="6" '
             'stroke-linejoin="round"/>'
             f'<path d="M128,226 L134,140 Q256,96 378,140 L384,226 Z" fill="#3a2414" stroke="{INK}" stroke-width="4" '
             'stroke-linejoin="round"/>'
             f'<path d="M176,232 L180,108 M336,232 L332,108" stroke="#4a4452" stroke-width="14"/>'
             f'<path d="M176,232 L180,108 M336,232 L332,108" stroke="{INK}" stroke-width="3" opacity="0.6"/>')
    # The chest's body and its dark, empty inside.
    body += (f'<path d="M92,236 L420,236 L420,420 L92,420 Z" fill="url(#wood)" stroke="{INK}" stroke-width="6" '
             'stroke-linejoin="round"/>'
             f'<path d="M112,244 L400,244 L388,300 L124,300 Z" fill="#120c14" stroke="{INK}" stroke-width="4" '
             'stroke-linejoin="round"/>'
             '<path d="M124,300 L388,300" stroke="#3a2a30" stroke-width="3"/>')
    for y in (326, 372):
        body += f'<path d="M96,{y} L416,{y}" stroke="#3a2414" stroke-width="3"/>'
    # The iron bands and the corners.
    for x in (170, 342):
        body += f'<rect x="{x - 8}" y="236" width="16" height="184" fill="#4a4452" stroke="{INK}" stroke-width="4"/>'
    for x, y in ((96, 240), (416, 240), (96, 416), (416, 416)):
        body += f'<rect x="{x - 10}" y="{y - 10}" width="20" height="20" rx="3" fill="url(#gold)" stroke="{INK}" stroke-width="3"/>'
    # The lock, its hasp hanging open on its hinge.
    body += (f'<rect x="234" y="304" width="44" height="50" rx="6" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>'
             f'<circle cx="256" cy="324" r="6" fill="{INK}"/><path d="M256,326 L256,342" stroke="{INK}" stroke-width="5"/>'
             f'<path d="M244,236 L244,262 Q256,276 268,262 L268,236" fill="none" stroke="url(#brass)" stroke-width="7"/>')
    # The cobweb in the inside's left corner.
    web = ""
    cx, cy = 116, 246
    for angle in (0, 25, 50, 75):
        a = math.radians(angle)
        web += f'M{cx},{cy} L{cx + math.cos(a) * 64:.1f},{cy + math.sin(a) * 52:.1f} '
    for r in (22, 40, 58):
        points = [(cx + math.cos(math.radians(t)) * r, cy + math.sin(math.radians(t)) * r * 0.8) for t in (0, 25, 50, 75)]
        web += f'M{points[0][0]:.1f},{points[0][1]:.1f} '
        for x, y in points[1:]:
            web += f'Q{cx + (x - cx) * 0.8 + rng.random() * 3:.1f},{cy + (y - cy) * 0.8:.1f} {x:.1f},{y:.1f} '
    body += f'<path d="{web}" fill="none" stroke="#c9b9e0" stroke-width="2" opacity="0.55"/>'
    # The moth, rising out of the empty chest.
    body += ('<g transform="translate(310 200) rotate(-12)">'
             f'<path d="M0,0 Q-26,-26 -34,-6 Q-28,10 0,0 Z M0,0 Q26,-26 34,-6 Q28,10 0,0 Z" fill="#b8a890" stroke="{INK}" stroke-width="3"/>'
             f'<ellipse cx="0" cy="2" rx="4" ry="10" fill="#6a5a48" stroke="{INK}" stroke-width="2"/>'
             '<path d="M-2,-8 q-6,-10 -12,-12 M2,-8 q6,-10 12,-12" fill="none" stroke="#1a1020" stroke-width="2"/></g>')
    body += spark(96, 96, 10) + spark(430, 84, 8)
    body += motes(rng, 12, (90, 60, 332, 90))
    return frame(body)


def artifacts_empty(rng):
    """The artifacts that no one owns yet: a glass dome on a carved stand over a velvet cushion with
    nothing on it, the dent of what will rest there ringed in faint light."""
    body = ""
    # The stand: a round base on two steps.
    body += (f'<rect x="120" y="398" width="272" height="40" rx="8" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>'
             f'<rect x="150" y="368" width="212" height="36" rx="8" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>'
             '<path d="M170,420 h172" stroke="#f0c978" stroke-width="3" opacity="0.4"/>')
    # The cushion, its four tassels, and the empty dent in its middle.
    body += (f'<path d="M160,370 Q150,318 204,312 L308,312 Q362,318 352,370 Z" fill="url(#cloth)" stroke="{INK}" '
             'stroke-width="5" stroke-linejoin="round"/>'
             '<ellipse cx="256" cy="330" rx="44" ry="10" fill="#2a0e18" opacity="0.75"/>'
             '<ellipse cx="256" cy="330" rx="52" ry="14" fill="none" stroke="#8ab8ff" stroke-width="3" '
             'stroke-dasharray="7 6" opacity="0.7"/>')
    for x in (162, 350):
        body += f'<path d="M{x},366 l-6,22 l12,0 Z" fill="url(#gold)" stroke="{INK}" stroke-width="2.5"/>'
    # The glass dome over it, its rim of brass and a glint down its side.
    body += (f'<path d="M150,372 L150,220 Q150,86 256,86 Q362,86 362,220 L362,372" fill="#9ad0f0" fill-opacity="0.10" '
             f'stroke="{INK}" stroke-width="6"/>'
             '<path d="M150,372 L150,220 Q150,86 256,86 Q362,86 362,220 L362,372" fill="none" stroke="#c8e8ff" '
             'stroke-width="2.5" opacity="0.6"/>'
             '<path d="M182,300 L182,214 Q184,130 236,114" fill="none" stroke="#f0fbff" stroke-width="8" '
             'stroke-linecap="round" opacity="0.35"/>'
             f'<rect x="142" y="360" width="228" height="16" rx="5" fill="url(#brass)" stroke="{INK}" stroke-width="4"/>'
             f'<circle cx="256" cy="80" r="12" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>')
    for _ in range(4):
        x = 70 + rng.random() * 60
        y = 100 + rng.random() * 200
        body += spark(round(x, 1), round(y, 1), round(5 + rng.random() * 5, 1), "#c8e0ff")
        body += spark(round(512 - x, 1), round(y + 20, 1), round(4 + rng.random() * 5, 1), "#c8e0ff")
    body += motes(rng, 12, (170, 140, 172, 160), "#c8e0ff")
    return frame(body)


def ingredients_empty(rng):
    """The crafting pot that nothing held can go into: a gatherer's wicker basket tipped on its side with
    nothing in it, a last dry leaf and a few crumbs spilled before its mouth."""
    body = ""
    # The basket's dark inside, seen through its round mouth, then its woven body lying on its side.
    body += (f'<path d="M150,170 L380,200 Q430,300 380,400 L150,430 Z" fill="url(#wood)" stroke="{INK}" stroke-width="6" '
             'stroke-linejoin="round"/>')
    for i in range(7):
        x = 170 + i * 32
        top = 172 + (x - 150) * 0.13
        bottom = 428 - (x - 150) * 0.13
        body += (f'<path d="M{x},{top:.1f} Q{x + 12},{(top + bottom) / 2:.1f} {x},{bottom:.1f}" fill="none" '
                 f'stroke="#3a2414" stroke-width="4"/>')
    for j in range(6):
        y = 205 + j * 38
        body += (f'<path d="M156,{y} Q260,{y + 6 + rng.random() * 4:.1f} 392,{300 + (y - 300) * 0.8:.1f}" fill="none" '
                 'stroke="#c08a55" stroke-width="5" opacity="0.55"/>')
    body += (f'<ellipse cx="150" cy="300" rx="62" ry="130" fill="#4d2f1a" stroke="{INK}" stroke-width="6"/>'
             f'<ellipse cx="150" cy="300" rx="46" ry="110" fill="#120c14" stroke="{INK}" stroke-width="3"/>'
             f'<ellipse cx="150" cy="300" rx="56" ry="122" fill="none" stroke="#c08a55" stroke-width="3" '
             'stroke-dasharray="10 6" opacity="0.6"/>')
    # The handle, arched over the basket's back.
    body += (f'<path d="M250,186 Q330,70 410,220" fill="none" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>'
             '<path d="M250,186 Q330,70 410,220" fill="none" stroke="#8a5a35" stroke-width="10" stroke-linecap="round"/>')
    # A dry leaf and a few crumbs spilled before the mouth.
    body += (f'<path d="M70,432 Q96,396 132,414 Q104,446 70,432 Z" fill="#8a7040" stroke="{INK}" stroke-width="3"/>'
             '<path d="M74,430 L126,416" stroke="#4a3a20" stroke-width="2"/>')
    for _ in range(6):
        x = 90 + rng.random() * 110
        y = 440 + rng.random() * 10
        body += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{2 + rng.random() * 2:.1f}" fill="#b08050" stroke="{INK}" stroke-width="1.5"/>'
    body += spark(96, 110, 10) + spark(440, 90, 8)
    body += motes(rng, 12, (100, 60, 312, 100))
    return frame(body)


def recipes_empty(rng):
    """The recipes not yet discovered: a parchment pinned to a board, its numbered lines all blank, a
    mortar and pestle standing dry beside it."""
    body = ""
    # The board and the parchment pinned to it.
    body += (f'<rect x="96" y="70" width="280" height="340" rx="8" fill="url(#wood)" stroke="{INK}" stroke-width="6"/>'
             f'<path d="M124,96 L348,92 L344,384 L128,388 Z" fill="#efe3c0" stroke="{INK}" stroke-width="5" '
             'stroke-linejoin="round"/>'
             f'<circle cx="236" cy="104" r="9" fill="#c2281a" stroke="{INK}" stroke-width="3"/>')
    for i in range(7):
        y = 150 + i * 32
        body += (f'<circle cx="150" cy="{y}" r="6" fill="none" stroke="#b8a27a" stroke-width="3"/>'
                 f'<path d="M168,{y + 4} Q244,{y - 2 + rng.random() * 4:.1f} 324,{y + 2}" fill="none" stroke="#c8b48a" '
                 'stroke-width="2.5"/>')
    # The mortar and pestle at the board's foot.
    body += (f'<path d="M318,360 Q316,440 384,440 Q452,440 450,360 Z" fill="url(#stone)" stroke="{INK}" stroke-width="5"/>'
             f'<ellipse cx="384" cy="360" rx="66" ry="14" fill="#2a2034" stroke="{INK}" stroke-width="4"/>'
             f'<path d="M392,356 L452,264" stroke="{INK}" stroke-width="20" stroke-linecap="round"/>'
             '<path d="M392,356 L452,264" stroke="#8a7c98" stroke-width="12" stroke-linecap="round"/>')
    body += spark(70, 110, 10) + spark(430, 100, 8) + spark(420, 200, 6)
    body += motes(rng, 12, (60, 60, 392, 120))
    return frame(body)


def catalysts_empty(rng):
    """The catalysts not yet crafted: a wooden rack of four vials standing empty and unstoppered, their
    corks laid in a row before it."""
    body = ""
    # The rack's back board and its shelf with holes.
    body += (f'<rect x="88" y="180" width="336" height="20" rx="5" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>'
             f'<rect x="88" y="340" width="336" height="30" rx="6" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>'
             f'<rect x="96" y="200" width="14" height="176" fill="#4d2f1a" stroke="{INK}" stroke-width="4"/>'
             f'<rect x="402" y="200" width="14" height="176" fill="#4d2f1a" stroke="{INK}" stroke-width="4"/>')
    # The vials: glass tubes through the top bar down to the shelf, each empty but a dry ring at its foot.
    for i, x in enumerate((156, 222, 290, 356)):
        body += (f'<path d="M{x - 20},150 L{x - 20},330 Q{x - 20},352 {x},352 Q{x + 20},352 {x + 20},330 L{x + 20},150" '
                 f'fill="#9ad0f0" fill-opacity="0.12" stroke="{INK}" stroke-width="5"/>'
                 f'<rect x="{x - 26}" y="140" width="52" height="14" rx="5" fill="#c8e8ff" fill-opacity="0.3" stroke="{INK}" stroke-width="4"/>'
                 f'<path d="M{x - 10},170 L{x - 10},310" stroke="#f0fbff" stroke-width="5" stroke-linecap="round" opacity="0.35"/>'
                 f'<ellipse cx="{x}" cy="{340 - rng.random() * 4:.1f}" rx="12" ry="4" fill="#6a5a78" opacity="0.6"/>')
    # The corks laid before the rack.
    for i, x in enumerate((150, 214, 300, 364)):
        body += (f'<rect x="{x - 16}" y="{404 + (i % 2) * 10}" width="32" height="22" rx="6" fill="#b08050" stroke="{INK}" '
                 f'stroke-width="3" transform="rotate({-20 + i * 14} {x} {414 + (i % 2) * 10})"/>')
    body += spark(120, 100, 10) + spark(400, 90, 8) + spark(256, 70, 7)
    body += motes(rng, 12, (100, 60, 312, 80))
    return frame(body)


def chess_history_empty(rng):
    """The autochess matches not yet played: a chequered board lying bare, its pieces still shut in their
    box beside it, and an hourglass whose sand has not begun to run."""
    body = ""
    # The board in perspective: a quadrilateral of 6 by 6 squares.
    top_y, bottom_y = 230, 420
    top_l, top_r, bot_l, bot_r = 150, 362, 70, 442
    body += (f'<path d="M{top_l - 10},{top_y - 10} L{top_r + 10},{top_y - 10} L{bot_r + 14},{bottom_y + 12} '
             f'L{bot_l - 14},{bottom_y + 12} Z" fill="url(#wood)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    n = 6
    for row in range(n):
        for col in range(n):
            def at(r, c):
                t = r / n
                y = top_y + (bottom_y - top_y) * t
                left = top_l + (bot_l - top_l) * t
                right = top_r + (bot_r - top_r) * t
                return left + (right - left) * c / n, y
            a, b, c, d = at(row, col), at(row, col + 1), at(row + 1, col + 1), at(row + 1, col)
            fill = "#e6d8b0" if (row + col) % 2 == 0 else "#5a3a22"
            body += (f'<path d="M{a[0]:.1f},{a[1]:.1f} L{b[0]:.1f},{b[1]:.1f} L{c[0]:.1f},{c[1]:.1f} '
                     f'L{d[0]:.1f},{d[1]:.1f} Z" fill="{fill}"/>')
    body += (f'<path d="M{top_l},{top_y} L{top_r},{top_y} L{bot_r},{bottom_y} L{bot_l},{bottom_y} Z" fill="none" '
             f'stroke="{INK}" stroke-width="4"/>')
    # The pieces' box, shut, on the board's far left, a pawn carved on its lid.
    body += (f'<rect x="70" y="132" width="130" height="74" rx="8" fill="url(#cloth)" stroke="{INK}" stroke-width="5"/>'
             f'<rect x="70" y="132" width="130" height="20" rx="6" fill="#6a2a3a" stroke="{INK}" stroke-width="4"/>'
             f'<circle cx="135" cy="168" r="9" fill="url(#gold)" stroke="{INK}" stroke-width="3"/>'
             f'<path d="M123,196 Q135,172 147,196 Z" fill="url(#gold)" stroke="{INK}" stroke-width="3"/>')
    # The hourglass on the right, all its sand still in its upper bulb.
    body += ('<g transform="translate(390 150)">'
             f'<rect x="-40" y="-70" width="80" height="12" rx="4" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>'
             f'<rect x="-40" y="58" width="80" height="12" rx="4" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>'
             f'<path d="M-30,-58 Q-30,-10 0,0 Q-30,10 -30,58 L30,58 Q30,10 0,0 Q30,-10 30,-58 Z" fill="#9ad0f0" '
             f'fill-opacity="0.18" stroke="{INK}" stroke-width="4"/>'
             '<path d="M-26,-46 L26,-46 Q22,-14 0,-2 Q-22,-14 -26,-46 Z" fill="#e8c07a"/>'
             f'<path d="M-36,-58 L-36,58 M36,-58 L36,58" stroke="#4d2f1a" stroke-width="6"/></g>')
    body += spark(256, 110, 12) + spark(300, 170, 7) + spark(216, 160, 6)
    body += motes(rng, 12, (90, 70, 332, 120))
    return frame(body)


def league_history_empty(rng):
    """The league battles not yet fought: a war chronicle's scroll unrolled and blank between two crossed
    swords, its seal not yet pressed."""
    body = ""
    # The two swords crossed behind the scroll.
    for angle in (-32, 32):
        body += (f'<g transform="translate(256 250) rotate({angle})">'
                 f'<path d="M-9,-200 L0,-222 L9,-200 L9,120 L-9,120 Z" fill="#d8dce8" stroke="{INK}" stroke-width="5" '
                 'stroke-linejoin="round"/>'
                 '<path d="M0,-210 L0,116" stroke="#8a8fa0" stroke-width="3"/>'
                 f'<rect x="-44" y="120" width="88" height="16" rx="5" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>'
                 f'<rect x="-8" y="136" width="16" height="50" rx="3" fill="url(#cloth)" stroke="{INK}" stroke-width="4"/>'
                 f'<circle cx="0" cy="194" r="12" fill="url(#gold)" stroke="{INK}" stroke-width="4"/></g>')
    # The scroll: a sheet between two rolled ends, blank but for its faint ruling.
    body += (f'<path d="M132,150 L380,150 L380,372 L132,372 Z" fill="#efe3c0" stroke="{INK}" stroke-width="5"/>'
             f'<rect x="112" y="130" width="288" height="30" rx="15" fill="#e0cfa0" stroke="{INK}" stroke-width="5"/>'
             f'<rect x="112" y="362" width="288" height="30" rx="15" fill="#e0cfa0" stroke="{INK}" stroke-width="5"/>'
             f'<circle cx="112" cy="145" r="9" fill="url(#wood)" stroke="{INK}" stroke-width="3"/>'
             f'<circle cx="400" cy="145" r="9" fill="url(#wood)" stroke="{INK}" stroke-width="3"/>'
             f'<circle cx="112" cy="377" r="9" fill="url(#wood)" stroke="{INK}" stroke-width="3"/>'
             f'<circle cx="400" cy="377" r="9" fill="url(#wood)" stroke="{INK}" stroke-width="3"/>')
    for i in range(6):
        y = 186 + i * 28
        body += f'<path d="M158,{y} L{354 - rng.random() * 30:.1f},{y}" stroke="#c8b48a" stroke-width="2.5"/>'
    # The seal's place at the foot, a dashed ring with no wax in it.
    body += ('<circle cx="322" cy="330" r="22" fill="none" stroke="#c2281a" stroke-width="3" stroke-dasharray="6 5" '
             'opacity="0.7"/>')
    body += spark(90, 110, 10) + spark(426, 110, 8)
    body += motes(rng, 12, (90, 60, 332, 80))
    return frame(body)


def market_lots_empty(rng):
    """The player's lots with nothing on sale: a market stall under its striped awning, its counter bare
    but for a price tag left blank, its scales standing empty."""
    body = ""
    # The two posts and the striped awning over them.
    for x in (108, 404):
        body += f'<rect x="{x - 9}" y="150" width="18" height="292" rx="4" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>'
    stripes = 6
    for i in range(stripes):
        x0 = 84 + i * (344 / stripes)
        fill = "#c2281a" if i % 2 == 0 else "#efe3c0"
        body += (f'<path d="M{x0:.1f},106 L{x0 + 344 / stripes:.1f},106 L{x0 + 344 / stripes:.1f},164 '
                 f'Q{x0 + 172 / stripes:.1f},188 {x0:.1f},164 Z" fill="{fill}" stroke="{INK}" stroke-width="4" '
                 'stroke-linejoin="round"/>')
    body += f'<path d="M72,108 L256,62 L440,108 Z" fill="#8a3a4a" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    # The counter: a plank top over a front of boards.
    body += (f'<rect x="84" y="318" width="344" height="24" rx="5" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>'
             f'<rect x="96" y="342" width="320" height="96" fill="#4d2f1a" stroke="{INK}" stroke-width="5"/>')
    for x in (160, 224, 288, 352):
        body += f'<path d="M{x},346 L{x},434" stroke="#2a1a10" stroke-width="3"/>'
    # The empty scales on the counter's left.
    body += (f'<path d="M176,316 L176,232" stroke="{INK}" stroke-width="7"/>'
             '<path d="M176,316 L176,232" stroke="#f0c978" stroke-width="3"/>'
             f'<path d="M128,240 L224,240" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
             '<path d="M128,240 L224,240" stroke="#f0c978" stroke-width="3" stroke-linecap="round"/>'
             f'<path d="M112,274 Q128,292 144,274 Z M208,274 Q224,292 240,274 Z" fill="url(#brass)" stroke="{INK}" stroke-width="4"/>'
             '<path d="M128,240 L112,274 M128,240 L144,274 M224,240 L208,274 M224,240 L240,274" stroke="#c9b9a0" stroke-width="2"/>'
             f'<rect x="160" y="306" width="32" height="12" rx="3" fill="url(#brass)" stroke="{INK}" stroke-width="3"/>')
    # The blank price tag hanging from a nail on the right post.
    body += (f'<path d="M404,200 L360,252" stroke="#c9b9a0" stroke-width="2.5"/>'
             f'<circle cx="404" cy="200" r="5" fill="#4a4452" stroke="{INK}" stroke-width="2"/>'
             f'<path d="M346,246 L384,246 L396,266 L384,286 L346,286 Z" fill="#efe3c0" stroke="{INK}" stroke-width="4" '
             'stroke-linejoin="round" transform="rotate(-14 370 266)"/>'
             f'<circle cx="384" cy="262" r="4" fill="{INK}" transform="rotate(-14 370 266)"/>')
    body += spark(60, 60, 9) + spark(460, 70, 8)
    body += motes(rng, 10, (200, 190, 200, 110))
    return frame(body)


def market_wishes_empty(rng):
    """The player's wishes with none made: a trader's board of hooks, each hung with an order tag left
    blank, a stub of chalk on its ledge."""
    body = ""
    # The board on its two legs.
    body += (f'<rect x="150" y="300" width="16" height="146" fill="#4d2f1a" stroke="{INK}" stroke-width="4"/>'
             f'<rect x="346" y="300" width="16" height="146" fill="#4d2f1a" stroke="{INK}" stroke-width="4"/>'
             f'<rect x="84" y="92" width="344" height="256" rx="10" fill="url(#wood)" stroke="{INK}" stroke-width="6"/>'
             f'<rect x="102" y="110" width="308" height="220" rx="6" fill="#3a2414" stroke="{INK}" stroke-width="4"/>'
             f'<rect x="96" y="340" width="320" height="14" rx="4" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>')
    # Six hooks in two rows, each with a blank tag swinging a little.
    for row, y in enumerate((136, 236)):
        for col, x in enumerate((156, 256, 356)):
            tilt = rng.random() * 16 - 8
            body += (f'<circle cx="{x}" cy="{y}" r="6" fill="url(#brass)" stroke="{INK}" stroke-width="3"/>'
                     f'<g transform="rotate({tilt:.1f} {x} {y})">'
                     f'<path d="M{x},{y + 4} L{x},{y + 14}" stroke="#c9b9a0" stroke-width="2.5"/>'
                     f'<path d="M{x - 26},{y + 22} L{x},{y + 12} L{x + 26},{y + 22} L{x + 26},{y + 76} L{x - 26},{y + 76} Z" '
                     f'fill="#efe3c0" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
                     f'<circle cx="{x}" cy="{y + 24}" r="3.5" fill="{INK}"/>'
                     f'<path d="M{x - 16},{y + 44} L{x + 16},{y + 44} M{x - 16},{y + 58} L{x + 8},{y + 58}" '
                     'stroke="#d8c8a0" stroke-width="2.5"/></g>')
    # The chalk on the ledge.
    body += f'<rect x="300" y="330" width="34" height="10" rx="4" fill="#f4efe6" stroke="{INK}" stroke-width="2.5"/>'
    body += spark(60, 80, 9) + spark(458, 96, 8)
    body += motes(rng, 10, (120, 60, 272, 40))
    return frame(body)


def chronicle_empty(rng):
    """The chronicle of kings with no king in it yet: the throne of the Dark Castle standing empty on its
    dais, its crown not yet set on the cushion before it."""
    body = ""
    # The dais: two steps of stone.
    body += (f'<rect x="88" y="402" width="336" height="40" rx="6" fill="url(#stone)" stroke="{INK}" stroke-width="5"/>'
             f'<rect x="128" y="370" width="256" height="36" rx="6" fill="url(#stoneTop)" stroke="{INK}" stroke-width="5"/>')
    # The throne: a tall pointed back, two arms and its seat, the velvet bare.
    body += (f'<path d="M160,370 L160,168 L206,104 L256,60 L306,104 L352,168 L352,370 Z" fill="url(#stone)" '
             f'stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             f'<path d="M188,300 L188,178 L222,130 L256,100 L290,130 L324,178 L324,300 Z" fill="url(#cloth)" '
             f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
             f'<rect x="170" y="296" width="172" height="34" rx="6" fill="#6a2a3a" stroke="{INK}" stroke-width="5"/>'
             f'<rect x="132" y="262" width="44" height="108" rx="8" fill="url(#stoneTop)" stroke="{INK}" stroke-width="5"/>'
             f'<rect x="336" y="262" width="44" height="108" rx="8" fill="url(#stoneTop)" stroke="{INK}" stroke-width="5"/>'
             f'<circle cx="256" cy="60" r="10" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>')
    # The cushion before the dais, and the dashed place where the crown would rest on it.
    body += (f'<path d="M196,436 Q190,404 226,400 L286,400 Q322,404 316,436 Z" fill="url(#cloth)" stroke="{INK}" '
             'stroke-width="4" stroke-linejoin="round"/>'
             '<path d="M226,400 L232,378 L244,392 L256,372 L268,392 L280,378 L286,400" fill="none" stroke="#f5cf6e" '
             'stroke-width="3" stroke-dasharray="6 5" opacity="0.8"/>')
    body += spark(100, 120, 10) + spark(420, 110, 8) + spark(256, 24, 6)
    body += motes(rng, 12, (80, 60, 352, 180))
    return frame(body)


def battles_history_empty(rng):
    """The siege history of a stronghold that no clan has fought at yet: its gate shut and unmarked
    between two towers, a siege ladder lying unused in the grass before it."""
    body = ""
    # The wall and its two towers with merlons.
    body += f'<rect x="120" y="200" width="272" height="230" fill="url(#stone)" stroke="{INK}" stroke-width="5"/>'
    for x in (72, 372):
        body += f'<rect x="{x}" y="140" width="68" height="290" fill="url(#stone)" stroke="{INK}" stroke-width="5"/>'
        for i in range(3):
            body += f'<rect x="{x - 4 + i * 26}" y="116" width="20" height="28" fill="url(#stoneTop)" stroke="{INK}" stroke-width="4"/>'
        body += f'<path d="M{x + 34},200 L{x + 34},236" stroke="#120c14" stroke-width="10" stroke-linecap="round"/>'
    for i in range(7):
        x = 130 + i * 38
        body += f'<rect x="{x}" y="180" width="22" height="24" fill="url(#stoneTop)" stroke="{INK}" stroke-width="4"/>'
    for row in range(3):
        for i in range(4):
            x = 132 + i * 66 + (33 if row % 2 else 0) + rng.random() * 4
            if x > 370:
                continue
            body += f'<path d="M{x:.1f},{236 + row * 34} h40" stroke="#241d2b" stroke-width="3"/>'
    # The gate, shut: planks under an arch, iron studs.
    body += (f'<path d="M196,430 L196,316 Q196,262 256,262 Q316,262 316,316 L316,430 Z" fill="url(#wood)" stroke="{INK}" '
             'stroke-width="5"/>')
    for x in (226, 256, 286):
        body += f'<path d="M{x},{270 if x == 256 else 276} L{x},430" stroke="#3a2414" stroke-width="3"/>'
    for y in (330, 390):
        body += f'<rect x="196" y="{y}" width="120" height="10" fill="#4a4452" stroke="{INK}" stroke-width="3"/>'
    # The ladder lying unused on the ground before the gate.
    body += '<g transform="translate(256 452) rotate(-6)">'
    body += (f'<rect x="-170" y="-22" width="340" height="10" rx="3" fill="url(#wood)" stroke="{INK}" stroke-width="3"/>'
             f'<rect x="-170" y="6" width="340" height="10" rx="3" fill="url(#wood)" stroke="{INK}" stroke-width="3"/>')
    for i in range(9):
        x = -150 + i * 37
        body += f'<rect x="{x}" y="-14" width="8" height="22" fill="#8a5a35" stroke="{INK}" stroke-width="2.5"/>'
    body += '</g>'
    body += spark(256, 100, 10) + spark(40, 80, 7) + spark(472, 90, 8)
    body += motes(rng, 10, (150, 60, 212, 100))
    return frame(body)


def lair_history_empty(rng):
    """The history of a lair where nothing has happened yet: its chronicle lying shut on the lectern, the
    clasp closed over pages not yet written, a quill laid dry beside an unlit candle."""
    body = ""
    # The lectern: a slanted top on a carved post and a wide foot.
    body += (f'<rect x="236" y="300" width="40" height="120" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>'
             f'<path d="M176,446 L336,446 L310,418 L202,418 Z" fill="url(#wood)" stroke="{INK}" stroke-width="5" '
             'stroke-linejoin="round"/>'
             f'<path d="M96,300 L416,300 L392,238 L120,238 Z" fill="url(#wood)" stroke="{INK}" stroke-width="6" '
             'stroke-linejoin="round"/>')
    # The book, shut, lying on the slanted top: its cover, the edge of its pages and the clasp.
    body += (f'<path d="M136,246 L376,246 L360,150 L152,150 Z" fill="url(#cloth)" stroke="{INK}" stroke-width="6" '
             'stroke-linejoin="round"/>'
             f'<path d="M140,246 L372,246 L374,258 L138,258 Z" fill="#efe3c0" stroke="{INK}" stroke-width="4"/>'
             '<path d="M150,252 L362,252" stroke="#c8b48a" stroke-width="2"/>'
             f'<path d="M170,166 L342,166 L352,232 L160,232 Z" fill="none" stroke="#e8c07a" stroke-width="3" opacity="0.7"/>'
             f'<circle cx="256" cy="198" r="22" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>'
             f'<path d="M244,194 L256,180 L268,194 L262,194 L262,212 L250,212 L250,194 Z" fill="#8a3a4a" stroke="{INK}" '
             'stroke-width="2"/>'
             f'<rect x="362" y="184" width="34" height="26" rx="5" fill="url(#brass)" stroke="{INK}" stroke-width="4"/>')
    # The quill laid dry and the unlit candle at the lectern's side.
    body += (f'<path d="M120,230 Q70,170 40,110 Q84,164 132,226 Z" fill="#f4efe6" stroke="{INK}" stroke-width="3.5" '
             'stroke-linejoin="round"/>'
             f'<rect x="416" y="150" width="22" height="70" rx="3" fill="#efe3c0" stroke="{INK}" stroke-width="3"/>'
             f'<path d="M427,150 v-8" stroke="{INK}" stroke-width="3"/>'
             f'<rect x="406" y="218" width="42" height="12" rx="4" fill="url(#brass)" stroke="{INK}" stroke-width="3"/>'
             '<path d="M427,138 q-8,-12 2,-22 q8,-10 -2,-20" fill="none" stroke="#c9b9e0" stroke-width="3" opacity="0.4"/>')
    body += spark(256, 90, 12) + spark(90, 70, 8) + spark(330, 110, 7)
    body += motes(rng, 12, (120, 50, 272, 90))
    return frame(body)


def parties_none(rng):
    """A side of a stronghold where no party stands: a muster ground of bare earth, a side's standard
    planted alone on it, its pennant hanging limp, the pegs of struck tents and a few hoof prints left."""
    body = ""
    # The bare ground, a wide low mound.
    body += (f'<ellipse cx="256" cy="392" rx="214" ry="60" fill="#3a2e26" stroke="{INK}" stroke-width="5"/>'
             '<ellipse cx="256" cy="380" rx="184" ry="40" fill="#4a3c30" opacity="0.7"/>')
    # The pegs of tents struck and gone, in two rows, their cords cut short.
    for i, (x, y) in enumerate(((130, 372), (176, 406), (338, 368), (384, 402), (112, 404), (400, 374))):
        lean = rng.random() * 12 - 6
        body += (f'<g transform="rotate({lean:.1f} {x} {y})">'
                 f'<rect x="{x - 4}" y="{y - 22}" width="8" height="26" rx="2" fill="#8a5a35" stroke="{INK}" stroke-width="2.5"/>'
                 f'<path d="M{x},{y - 18} q10,-4 16,4" fill="none" stroke="#d8c8a8" stroke-width="2"/></g>')
    # Hoof prints leading away.
    for i in range(5):
        x = 210 + i * 26 + rng.random() * 4
        y = 420 - i * 8
        body += f'<path d="M{x - 6:.1f},{y} a6,7 0 1,1 12,0" fill="none" stroke="#241a14" stroke-width="3"/>'
    # The standard in the middle, its pennant hanging limp.
    body += pole(256, 110, 384, 14)
    body += (f'<path d="M262,122 L332,132 Q318,180 328,236 Q300,214 262,226 Z" fill="url(#cloth)" stroke="{INK}" '
             'stroke-width="5" stroke-linejoin="round"/>'
             '<path d="M272,140 Q300,150 316,146" fill="none" stroke="#c07a8a" stroke-width="3" opacity="0.5"/>')
    body += spark(110, 120, 10) + spark(410, 110, 8) + spark(380, 200, 6)
    body += motes(rng, 12, (100, 80, 312, 140))
    return frame(body)


def market_search_none(rng):
    """A search of the stalls that finds no lot: the trader's great scales standing level on a bare
    table, both pans empty, before two stalls with their shutters down, and a spyglass laid by the scales."""
    body = ""
    # Two stalls behind, their shutters closed.
    for x0 in (40, 312):
        body += (f'<rect x="{x0}" y="150" width="160" height="170" rx="4" fill="#3a2a22" stroke="{INK}" stroke-width="5"/>'
                 f'<path d="M{x0 - 10},150 L{x0 + 80},112 L{x0 + 170},150 Z" fill="#5a2a34" stroke="{INK}" stroke-width="5" '
                 'stroke-linejoin="round"/>')
        for i in range(6):
            y = 164 + i * 25
            body += (f'<rect x="{x0 + 10}" y="{y}" width="140" height="20" rx="2" fill="url(#wood)" stroke="{INK}" '
                     'stroke-width="3"/>')
    # The table under the scales.
    body += (f'<rect x="96" y="364" width="320" height="22" rx="5" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>'
             f'<rect x="118" y="386" width="16" height="64" fill="#4d2f1a" stroke="{INK}" stroke-width="4"/>'
             f'<rect x="378" y="386" width="16" height="64" fill="#4d2f1a" stroke="{INK}" stroke-width="4"/>')
    # The great scales: a post on a stepped foot, the beam level over it and the two pans hanging empty.
    body += (f'<path d="M216,364 L296,364 L282,344 L230,344 Z" fill="url(#brass)" stroke="{INK}" stroke-width="4" '
             'stroke-linejoin="round"/>'
             f'<rect x="249" y="150" width="14" height="196" rx="4" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>'
             f'<circle cx="256" cy="146" r="14" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>'
             f'<rect x="132" y="158" width="248" height="12" rx="6" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>')
    for x in (150, 362):
        body += (f'<path d="M{x},170 L{x - 40},262 M{x},170 L{x + 40},262" stroke="#c9b9a0" stroke-width="2.5"/>'
                 f'<circle cx="{x}" cy="168" r="6" fill="url(#gold)" stroke="{INK}" stroke-width="3"/>'
                 f'<path d="M{x - 52},262 L{x + 52},262 Q{x + 40},300 {x},302 Q{x - 40},300 {x - 52},262 Z" '
                 f'fill="url(#brass)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                 f'<path d="M{x - 38},270 Q{x},284 {x + 38},270" fill="none" stroke="#fff0c0" stroke-width="2.5" opacity="0.6"/>')
    # The spyglass laid on the table by the scales' foot.
    body += '<g transform="translate(348 352) rotate(-8)">'
    for x, w, h in ((-46, 40, 18), (-8, 32, 14), (22, 26, 11)):
        body += (f'<rect x="{x}" y="{-h / 2}" width="{w}" height="{h}" rx="3" fill="url(#brass)" stroke="{INK}" stroke-width="3"/>')
    body += f'<ellipse cx="-47" cy="0" rx="4" ry="10" fill="#9ad0f0" stroke="{INK}" stroke-width="3"/></g>'
    body += spark(256, 92, 12) + spark(96, 96, 8) + spark(420, 100, 9)
    body += motes(rng, 12, (120, 80, 272, 140))
    return frame(body)


def boss_sieges_none(rng):
    """The boss sieges with no boss under siege: a war horn lying unblown on a flat stone before an empty
    ring of stakes, its banner furled on a spear planted beside it, no boss standing in the ring."""
    body = ""
    # The ring of stakes on the bare ground, the far ones smaller.
    body += (f'<ellipse cx="256" cy="368" rx="200" ry="64" fill="#3a2e26" stroke="{INK}" stroke-width="5"/>'
             '<ellipse cx="256" cy="360" rx="168" ry="44" fill="#4a3c30" opacity="0.7"/>')
    for i in range(11):
        a = math.pi * (1.05 + i * 0.09)
        x = 256 + 196 * math.cos(a)
        y = 362 + 60 * math.sin(a)
        h = 46 + 16 * (1 - abs(i - 5) / 5)
        body += (f'<path d="M{x - 7:.1f},{y:.1f} L{x - 7:.1f},{y - h:.1f} L{x:.1f},{y - h - 14:.1f} L{x + 7:.1f},{y - h:.1f} '
                 f'L{x + 7:.1f},{y:.1f} Z" fill="url(#wood)" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>')
    # The spear planted at the ring's side, its banner furled round the shaft.
    body += (f'<rect x="398" y="120" width="10" height="286" rx="3" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>'
             f'<path d="M403,84 L416,122 L390,122 Z" fill="#c9c2d0" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
             f'<path d="M408,132 Q432,150 412,172 Q434,190 410,214 L408,214 Z" fill="url(#cloth)" stroke="{INK}" '
             'stroke-width="4" stroke-linejoin="round"/>')
    # The flat stone and the horn lying on it, its mouth towards the ring, unblown.
    body += (f'<path d="M110,450 L150,410 L300,404 L340,446 Z" fill="url(#stone)" stroke="{INK}" stroke-width="5" '
             'stroke-linejoin="round"/>'
             f'<path d="M138,404 Q170,352 250,344 Q300,340 318,312 L340,324 Q336,388 250,398 Q190,404 160,420 Z" '
             f'fill="#e8dcc0" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<ellipse cx="329" cy="318" rx="14" ry="9" transform="rotate(28 329 318)" fill="#2a1a20" stroke="{INK}" stroke-width="4"/>')
    for x in (196, 236, 276):
        body += f'<path d="M{x},{350 + (x - 196) * -0.05:.1f} Q{x + 6},{374} {x},{402 - (x - 196) * 0.1:.1f}" fill="none" stroke="url(#brass)" stroke-width="8"/>'
    body += spark(256, 110, 12) + spark(96, 120, 8) + spark(340, 70, 7)
    body += motes(rng, 12, (110, 80, 260, 160))
    return frame(body)


def lair_sieges_none(rng):
    """The lair sieges with no lair boss under siege: a lair's cave mouth dark and still in its rock, no
    fire lit before it, a cracked shield and an old bone lying in the grass at its threshold."""
    body = ""
    # The rock the cave opens in, and the dark mouth.
    body += (f'<path d="M40,440 L70,250 Q110,130 210,104 Q300,86 372,126 Q452,176 472,300 L480,440 Z" '
             f'fill="url(#stone)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             f'<path d="M150,440 L160,330 Q176,226 256,214 Q338,226 352,330 L362,440 Z" fill="#120c14" stroke="{INK}" '
             'stroke-width="6" stroke-linejoin="round"/>'
             '<path d="M178,436 L186,340 Q200,252 256,244 Q312,252 326,340 L334,436 Z" fill="#1e1424" opacity="0.8"/>')
    for x, y, w in ((96, 230, 40), (380, 210, 46), (120, 330, 34), (404, 340, 30), (250, 150, 44)):
        body += f'<path d="M{x},{y} q{w / 2},-10 {w},0" fill="none" stroke="#241d2b" stroke-width="4"/>'
    # Two eyes of nothing: the mouth is empty; a few stalactites hang at its lip.
    for x in (196, 226, 282, 314):
        body += f'<path d="M{x - 8},{236 + abs(x - 256) * 0.3:.1f} L{x},{262 + abs(x - 256) * 0.2:.1f} L{x + 8},{236 + abs(x - 256) * 0.3:.1f} Z" fill="url(#stoneTop)" stroke="{INK}" stroke-width="3"/>'
    # The cold fire: stones in a ring round a few black sticks.
    for i in range(7):
        a = math.pi * 2 * i / 7
        body += f'<ellipse cx="{256 + 40 * math.cos(a):.1f}" cy="{452 + 12 * math.sin(a):.1f}" rx="11" ry="7" fill="url(#stoneTop)" stroke="{INK}" stroke-width="3"/>'
    body += (f'<path d="M230,452 L282,444 M236,442 L276,456" stroke="#2a2020" stroke-width="7" stroke-linecap="round"/>'
             '<path d="M256,430 q-8,-14 2,-26 q8,-10 -2,-22" fill="none" stroke="#c9b9e0" stroke-width="3" opacity="0.4"/>')
    # The cracked shield and the bone at the threshold.
    body += (f'<path d="M88,402 L152,402 Q152,456 120,472 Q88,456 88,402 Z" fill="url(#cloth)" stroke="{INK}" stroke-width="5" '
             'stroke-linejoin="round"/>'
             f'<path d="M118,404 L126,426 L114,442 L122,468" fill="none" stroke="{INK}" stroke-width="3"/>'
             f'<g transform="rotate(-12 400 452)"><rect x="366" y="446" width="68" height="12" rx="6" fill="#efe3c0" stroke="{INK}" stroke-width="3"/>'
             f'<circle cx="366" cy="446" r="8" fill="#efe3c0" stroke="{INK}" stroke-width="3"/><circle cx="366" cy="458" r="8" fill="#efe3c0" stroke="{INK}" stroke-width="3"/>'
             f'<circle cx="434" cy="446" r="8" fill="#efe3c0" stroke="{INK}" stroke-width="3"/><circle cx="434" cy="458" r="8" fill="#efe3c0" stroke="{INK}" stroke-width="3"/></g>')
    body += spark(256, 70, 10) + spark(60, 120, 8) + spark(460, 100, 8)
    body += motes(rng, 10, (120, 40, 272, 60))
    return frame(body)


TALL = 704
# How far down the tall picture draws the square one: the room over it holds what hangs over the scene.
DROP = TALL - SIZE
# The tall pictures' ornaments are placed from their own seed, so that the square pictures stay as drawn.
TALL_SEED = 8118


def sky(rng):
    """The night over a scene under the open sky: a crescent moon, a few thin clouds and stars."""
    out = ('<circle cx="386" cy="92" r="46" fill="#f6e7b8" stroke="' + INK + '" stroke-width="5"/>'
           '<circle cx="408" cy="78" r="40" fill="#1a1424"/>'
           '<circle cx="386" cy="92" r="70" fill="#f6e7b8" opacity="0.08"/>')
    for y, x, w in ((150, 120, 150), (196, 330, 170), (70, 150, 110)):
        out += (f'<path d="M{x},{y} q{w * 0.2:.1f},-16 {w * 0.45:.1f},-6 q{w * 0.25:.1f},-14 {w * 0.55:.1f},6 z" '
                'fill="#c9b9e0" opacity="0.12"/>')
    for _ in range(16):
        x, y = 24 + rng.random() * 464, 16 + rng.random() * 230
        if abs(x - 390) < 70 and y < 160:
            continue
        out += spark(round(x), round(y), round(4 + rng.random() * 7), "#fff4d0")
    return out


def window(rng):
    """A stone window arched over an indoor scene, the night and its stars behind the cross of its bars,
    a pale beam falling from it."""
    out = ('<path d="M196,250 L316,250 L420,500 L92,500 Z" fill="#f5e6b0" opacity="0.06"/>'
           f'<path d="M176,250 L176,110 A80,80 0 0 1 336,110 L336,250 Z" fill="url(#stone)" stroke="{INK}" stroke-width="6"/>'
           f'<path d="M196,236 L196,114 A60,60 0 0 1 316,114 L316,236 Z" fill="#1c2240" stroke="{INK}" stroke-width="4"/>'
           '<circle cx="284" cy="96" r="16" fill="#f6e7b8"/><circle cx="292" cy="90" r="14" fill="#1c2240"/>')
    for _ in range(7):
        x, y = 206 + rng.random() * 100, 84 + rng.random() * 140
        out += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{1.4 + rng.random() * 1.6:.1f}" fill="#fff4d0" opacity="0.8"/>'
    out += (f'<path d="M256,56 L256,236 M196,150 L316,150" stroke="{INK}" stroke-width="8"/>'
            '<path d="M256,56 L256,236 M196,150 L316,150" stroke="#5a4e66" stroke-width="3"/>'
            f'<rect x="160" y="244" width="192" height="20" rx="4" fill="url(#stoneTop)" stroke="{INK}" stroke-width="5"/>')
    return out


def lantern(rng):
    """A lantern hung on a chain over the scene, its small flame lit, its light falling on what is below."""
    out = '<circle cx="256" cy="170" r="120" fill="url(#glow)"/>'
    for y in range(0, 92, 14):
        out += f'<ellipse cx="256" cy="{y + 6}" rx="5" ry="8" fill="none" stroke="#8a7c98" stroke-width="3"/>'
    out += (f'<path d="M226,112 L286,112 L272,94 L240,94 Z" fill="url(#brass)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<circle cx="256" cy="92" r="8" fill="none" stroke="{INK}" stroke-width="4"/>'
            f'<rect x="228" y="112" width="56" height="76" rx="6" fill="#f5cf6e" fill-opacity="0.35" stroke="{INK}" stroke-width="5"/>'
            f'<path d="M256,176 q-12,-16 0,-40 q12,24 0,40 z" fill="#ffb347" stroke="#c0641a" stroke-width="2"/>'
            '<path d="M256,170 q-5,-8 0,-20 q5,12 0,20 z" fill="#fff4d0"/>'
            f'<path d="M242,112 L242,188 M270,112 L270,188" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M222,188 L290,188 L280,204 L232,204 Z" fill="url(#brass)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    out += motes(rng, 8, (150, 120, 212, 120))
    return out


def banner(rng, colour="url(#cloth)"):
    """A long cloth hung from a rod over the scene, no emblem sewn on it yet, and a pennant a side."""
    out = (f'<rect x="120" y="34" width="272" height="14" rx="6" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>'
           f'<circle cx="116" cy="41" r="12" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>'
           f'<circle cx="396" cy="41" r="12" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>'
           f'<path d="M196,48 L316,48 L316,224 L256,196 L196,224 Z" fill="{colour}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
           '<path d="M208,62 L304,62" stroke="#e8c07a" stroke-width="3" opacity="0.7"/>'
           '<circle cx="256" cy="124" r="30" fill="none" stroke="#e8c07a" stroke-width="3" stroke-dasharray="7 6" opacity="0.8"/>')
    for x, turn in ((150, -1), (362, 1)):
        sway = rng.random() * 8
        out += (f'<path d="M{x - 18},48 L{x + 18},48 L{x + 6 * turn + sway:.1f},128 Z" fill="#3a2a5a" stroke="{INK}" '
                'stroke-width="4" stroke-linejoin="round"/>')
    return out


def shelf(rng):
    """A wall shelf on two brackets over the scene: a few jars, a leaning stack of books and a cobweb in
    its corner, bunches of herbs drying under it."""
    out = '<g transform="translate(0 -50)">'
    out += (f'<rect x="70" y="166" width="372" height="18" rx="3" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>'
           f'<path d="M100,184 L100,222 L136,184 Z M412,184 L412,222 L376,184 Z" fill="#4d2f1a" stroke="{INK}" '
           'stroke-width="4" stroke-linejoin="round"/>')
    for x, w, h, tint in ((104, 40, 56, "#5a8a7a"), (152, 32, 40, "#8a5a9a"), (332, 44, 62, "#7a6a3a")):
        out += (f'<rect x="{x}" y="{166 - h}" width="{w}" height="{h}" rx="8" fill="{tint}" fill-opacity="0.55" stroke="{INK}" stroke-width="4"/>'
                f'<rect x="{x + w * 0.25:.1f}" y="{166 - h - 10}" width="{w * 0.5:.1f}" height="12" rx="2" fill="#8a5a35" stroke="{INK}" stroke-width="3"/>')
    for i, (colour, lean) in enumerate((("#8a3a4a", 0), ("#3a4a7a", 0), ("#4a6a3a", 14))):
        x = 226 + i * 26
        out += (f'<g transform="rotate({lean} {x + 11} 166)"><rect x="{x}" y="90" width="22" height="76" rx="3" '
                f'fill="{colour}" stroke="{INK}" stroke-width="4"/>'
                f'<path d="M{x + 4},104 L{x + 18},104 M{x + 4},150 L{x + 18},150" stroke="#e8c07a" stroke-width="2"/></g>')
    out += ('<path d="M442,184 L442,140 M442,184 L400,184 M442,150 Q424,170 410,184 M442,166 Q432,178 426,184 '
            'M430,184 Q436,170 442,170" fill="none" stroke="#d8d0e0" stroke-width="1.6" opacity="0.6"/>')
    for x in (170, 300):
        out += f'<path d="M{x},184 L{x},200" stroke="#c8b48a" stroke-width="2"/>'
        for i in range(5):
            a = -40 + i * 20 + rng.random() * 6
            out += (f'<path d="M{x},200 l{math.sin(math.radians(a)) * 34:.1f},{math.cos(math.radians(a)) * 34:.1f}" '
                    'stroke="#6a8a3a" stroke-width="5" stroke-linecap="round"/>')
    return out + "</g>"


def garland(rng):
    """Bunting strung over the scene, little flags of three colours on two sagging cords."""
    out = ""
    colours = ("#8a3a4a", "#e8c07a", "#3a4a7a")
    for y0, sag, count in ((34, 70, 11), (120, 50, 8)):
        left, right = (16, 496) if y0 < 100 else (70, 442)
        out += f'<path d="M{left},{y0} Q256,{y0 + 2 * sag} {right},{y0}" fill="none" stroke="#c8b48a" stroke-width="3"/>'
        for i in range(count):
            t = (i + 0.5) / count
            x = (1 - t) ** 2 * left + 2 * (1 - t) * t * 256 + t ** 2 * right
            y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * (y0 + 2 * sag) + t ** 2 * y0
            drop = 34 + rng.random() * 6
            out += (f'<path d="M{x - 14:.1f},{y:.1f} L{x + 14:.1f},{y:.1f} L{x:.1f},{y + drop:.1f} Z" '
                    f'fill="{colours[i % 3]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    return out


def tall(square, over):
    """The picture for a list's frame much taller than it is wide: the square picture at the foot of a
    taller one, and over it what hangs or shines above the scene, in one glow that fades into the panel."""
    start = square.index('</defs>') + len('</defs>')
    body = square[start:square.rindex('</svg>')]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{TALL}" viewBox="0 0 {SIZE} {TALL}">'
            + defs() + f'<ellipse cx="256" cy="{TALL / 2}" rx="256" ry="{TALL / 2 - 8}" fill="url(#glow)" opacity="0.7"/>'
            + over
            + f'<g transform="translate(0 {DROP})">' + body + '</g></svg>')


# What stands over each scene in its tall picture: the sky over those under the open sky, a window, a
# lantern, a banner, a shelf or bunting over those indoors, as suits what the list holds.
OVER = {"clan_search_none": sky, "ratings_nobody": banner, "clan_ratings_empty": sky, "camp_empty": sky,
        "deck_empty": lantern, "chat_clan_none": banner, "chat_leaders_closed": lantern, "altar_empty": window,
        "mailbox_empty": sky, "blacklist_empty": shelf, "inventory_empty": lantern, "artifacts_empty": window,
        "ingredients_empty": shelf, "recipes_empty": shelf, "catalysts_empty": shelf,
        "chess_history_empty": lantern, "league_history_empty": banner, "market_lots_empty": garland,
        "market_wishes_empty": garland, "chronicle_empty": banner, "battles_history_empty": sky,
        "lair_history_empty": window, "parties_none": sky, "market_search_none": garland,
        "boss_sieges_none": sky, "lair_sieges_none": sky}


# The wide pictures, by the suffix of their names: 7 by 4 for a frame much wider than tall, 5 by 2, 13 by
# 4 and 9 by 2 for frames wider still, each drawn where it fills the frame best; the square picture stands
# in their middle, and the room a side holds what stands beside it.
WIDE = (("_wide", 896), ("_wider", 1280), ("_band", 1664), ("_strip", 2304))
# The wide pictures' ornaments are placed from their own seed, so that the square and tall pictures stay
# as drawn.
WIDE_SEED = 8119


def torch(rng):
    """A torch burning in an iron bracket on a stone pillar, its light on the pillar's face."""
    lean = rng.random() * 4 - 2
    out = (f'<circle cx="96" cy="170" r="90" fill="url(#glow)"/>'
           f'<rect x="62" y="150" width="68" height="308" fill="url(#stone)" stroke="{INK}" stroke-width="5"/>'
           f'<rect x="52" y="136" width="88" height="22" rx="4" fill="url(#stoneTop)" stroke="{INK}" stroke-width="5"/>'
           f'<rect x="50" y="440" width="92" height="26" rx="4" fill="url(#stoneTop)" stroke="{INK}" stroke-width="5"/>')
    for y in range(200, 440, 56):
        shift = 12 if (y // 56) % 2 else 0
        out += f'<path d="M64,{y} L128,{y} M{86 + shift},{y} L{86 + shift},{y + 56}" stroke="#2e2638" stroke-width="3"/>'
    out += (f'<g transform="rotate({lean:.1f} 96 220)">'
            f'<path d="M84,222 L108,222 L102,262 L90,262 Z" fill="#4a3a2a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<rect x="80" y="214" width="32" height="10" rx="3" fill="#5a4e66" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M96,212 q-22,-24 -4,-58 q4,20 12,24 q10,-14 4,-32 q20,30 4,66 z" fill="#ffb347" stroke="#c0641a" stroke-width="3"/>'
            '<path d="M96,206 q-9,-12 0,-30 q9,16 0,30 z" fill="#fff4d0"/></g>')
    out += motes(rng, 6, (50, 90, 92, 80))
    return out


def tree(rng):
    """A dark pine at the scene's side under the night, tufts of grass at its foot and a firefly or two."""
    out = f'<rect x="88" y="330" width="18" height="124" rx="4" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>'
    for i, (y, w) in enumerate(((100, 46), (160, 62), (222, 78), (286, 92))):
        sway = rng.random() * 6 - 3
        out += (f'<path d="M{97 + sway:.1f},{y} L{97 + w},{y + 96} L{97 - w},{y + 96} Z" fill="#26402e" stroke="{INK}" '
                'stroke-width="4" stroke-linejoin="round"/>'
                f'<path d="M{97 + sway:.1f},{y + 8} L{97 + w * 0.55:.1f},{y + 84}" stroke="#3e6a48" stroke-width="3" opacity="0.6"/>')
    for _ in range(5):
        x = 24 + rng.random() * 150
        out += (f'<path d="M{x:.1f},458 l-6,-18 M{x:.1f},458 l0,-22 M{x:.1f},458 l6,-16" stroke="#4a7a2a" '
                'stroke-width="3" stroke-linecap="round"/>')
    out += motes(rng, 5, (20, 120, 150, 260), "#d8f0a0")
    return out


def barrels(rng):
    """A barrel on its side under an upright one and a crate, a sack slumped against them."""
    out = ""
    # The crate at the back.
    out += (f'<rect x="26" y="316" width="104" height="96" rx="4" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>'
            f'<path d="M26,316 L130,412 M130,316 L26,412" stroke="{INK}" stroke-width="4" opacity="0.7"/>')
    # The upright barrel before it.
    out += (f'<path d="M96,352 Q88,404 96,456 L168,456 Q176,404 168,352 Z" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>'
            f'<ellipse cx="132" cy="352" rx="36" ry="10" fill="#6a4428" stroke="{INK}" stroke-width="4"/>')
    for y in (372, 432):
        out += f'<path d="M94,{y} L170,{y}" stroke="#5a4e66" stroke-width="7"/>'
    # The sack, slumped at the foot.
    tilt = rng.random() * 6 - 3
    out += (f'<g transform="rotate({tilt:.1f} 48 440)"><path d="M18,458 Q10,420 34,404 Q30,392 44,390 Q58,392 56,404 '
            f'Q82,420 76,458 Z" fill="#a08a5a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M36,402 Q46,408 56,402" fill="none" stroke="#5a4428" stroke-width="3"/></g>')
    out += motes(rng, 5, (20, 220, 150, 120))
    return out


def candelabrum(rng):
    """A tall iron candlestand of three branches, its candles lit, on a foot of three claws."""
    out = '<circle cx="96" cy="160" r="86" fill="url(#glow)"/>'
    out += (f'<rect x="90" y="176" width="12" height="266" rx="3" fill="#3a3040" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M96,440 L52,462 M96,440 L140,462 M96,440 L96,464" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M96,440 L52,462 M96,440 L140,462" stroke="#5a4e66" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M44,176 Q44,222 96,222 Q148,222 148,176" fill="none" stroke="{INK}" stroke-width="10"/>'
            '<path d="M44,176 Q44,222 96,222 Q148,222 148,176" fill="none" stroke="#5a4e66" stroke-width="4"/>')
    for x, h in ((44, 44 + rng.random() * 10), (96, 60 + rng.random() * 8), (148, 40 + rng.random() * 12)):
        top = 176 - h if x != 96 else 176 - h
        out += (f'<rect x="{x - 18}" y="172" width="36" height="10" rx="3" fill="url(#brass)" stroke="{INK}" stroke-width="3"/>'
                f'<rect x="{x - 9}" y="{top:.1f}" width="18" height="{h:.1f}" rx="3" fill="#efe3c0" stroke="{INK}" stroke-width="3"/>'
                f'<path d="M{x},{top - 2:.1f} q-9,-12 0,-28 q9,16 0,28 z" fill="#ffb347" stroke="#c0641a" stroke-width="2"/>'
                f'<path d="M{x},{top - 4:.1f} q-4,-6 0,-14 q4,8 0,14 z" fill="#fff4d0"/>')
    out += motes(rng, 6, (40, 80, 112, 60))
    return out


def bookcase(rng):
    """A narrow bookcase of three shelves, its books leaning as they were left and a gap or two among them."""
    out = (f'<rect x="24" y="150" width="144" height="308" rx="4" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>'
           f'<rect x="38" y="166" width="116" height="278" fill="#2a1a14" stroke="{INK}" stroke-width="3"/>')
    colours = ("#8a3a4a", "#3a4a7a", "#4a6a3a", "#7a6a3a", "#5a3a6a")
    for shelf_y in (250, 346, 442):
        out += f'<rect x="32" y="{shelf_y - 4}" width="128" height="10" fill="url(#wood)" stroke="{INK}" stroke-width="3"/>'
        x = 42
        while x < 144:
            w = 10 + rng.random() * 8
            h = 52 + rng.random() * 26
            if rng.random() < 0.18:
                x += w + 6
                continue
            colour = colours[int(rng.random() * len(colours))]
            w = min(w, 150 - x)
            out += (f'<rect x="{x:.1f}" y="{shelf_y - 4 - h:.1f}" width="{w:.1f}" height="{h:.1f}" rx="2" fill="{colour}" '
                    f'stroke="{INK}" stroke-width="2.5"/>')
            x += w + 1
    out += f'<rect x="16" y="138" width="160" height="18" rx="4" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>'
    return out


def standard(rng):
    """A standard planted beside the scene, its long pennant hanging in the still air, a round shield
    leaning at its foot."""
    out = pole(96, 120, 456, 12)
    sway = rng.random() * 10
    out += (f'<path d="M102,132 L160,140 Q150,210 {162 + sway:.1f},300 Q130,270 102,284 Z" fill="#3a2a5a" stroke="{INK}" '
            'stroke-width="5" stroke-linejoin="round"/>'
            '<path d="M110,150 Q132,156 148,152" fill="none" stroke="#8a7ab0" stroke-width="3" opacity="0.6"/>'
            f'<circle cx="60" cy="420" r="38" fill="url(#cloth)" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="60" cy="420" r="12" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>'
            '<circle cx="60" cy="420" r="28" fill="none" stroke="#e8c07a" stroke-width="3" opacity="0.6"/>')
    out += motes(rng, 4, (30, 140, 140, 160))
    return out


def wide(square, side, width):
    """The picture for a list's frame much wider than it is tall: the square picture in the middle of a
    wider one, and a side what stands beside the scene, the right side a mirror of other drawings, in one
    glow that fades into the panel. Where the room a side holds more than one, the farther stand a little
    smaller, as if farther off."""
    start = square.index('</defs>') + len('</defs>')
    body = square[start:square.rindex('</svg>')]
    shift = (width - SIZE) // 2
    count = max(1, round(shift / 192))
    step = (shift - 12) / count
    seed = random.Random(WIDE_SEED + width)
    flank = ""
    for mirrored in (False, True):
        place = f'translate({width} 0) scale(-1 1)' if mirrored else ''
        flank += f'<g transform="{place}">'
        for i in range(count):
            scale = 0.88 ** i
            x = shift - step * (i + 1) + (step - 192 * scale) / 2
            drawn = side(random.Random(seed.random()))
            flank += f'<g transform="translate({x:.1f} {460 * (1 - scale):.1f}) scale({scale:.3f})">{drawn}</g>'
        flank += '</g>'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{SIZE}" viewBox="0 0 {width} {SIZE}">'
            + defs() + f'<ellipse cx="{width / 2}" cy="270" rx="{width / 2 - 8}" ry="246" fill="url(#glow)" opacity="0.7"/>'
            f'<ellipse cx="{width / 2}" cy="456" rx="{width / 2 - 24}" ry="34" fill="url(#shadow)" opacity="0.8"/>'
            + flank + f'<g transform="translate({shift} 0)">' + body + '</g></svg>')


# What stands beside each scene in its wide picture: a pine or a standard by those under the open sky, a
# torch on its pillar, a candlestand, a bookcase or barrels by those indoors, as suits what the list holds.
SIDE = {"clan_search_none": tree, "ratings_nobody": torch, "clan_ratings_empty": standard, "camp_empty": tree,
        "deck_empty": candelabrum, "chat_clan_none": torch, "chat_leaders_closed": torch, "altar_empty": candelabrum,
        "mailbox_empty": tree, "blacklist_empty": bookcase, "inventory_empty": barrels, "artifacts_empty": candelabrum,
        "ingredients_empty": barrels, "recipes_empty": bookcase, "catalysts_empty": bookcase,
        "chess_history_empty": candelabrum, "league_history_empty": standard, "market_lots_empty": barrels,
        "market_wishes_empty": barrels, "chronicle_empty": torch, "battles_history_empty": standard,
        "lair_history_empty": bookcase, "parties_none": standard, "market_search_none": barrels,
        "boss_sieges_none": standard, "lair_sieges_none": tree}


def main():
    rng = random.Random(SEED)
    over = random.Random(TALL_SEED)
    for name, draw in (("clan_search_none", clan_search_none), ("ratings_nobody", ratings_nobody),
                       ("clan_ratings_empty", clan_ratings_empty), ("camp_empty", camp_empty),
                       ("deck_empty", deck_empty), ("chat_clan_none", chat_clan_none),
                       ("chat_leaders_closed", chat_leaders_closed), ("altar_empty", altar_empty),
                       ("mailbox_empty", mailbox_empty), ("blacklist_empty", blacklist_empty),
                       ("inventory_empty", inventory_empty), ("artifacts_empty", artifacts_empty),
                       ("ingredients_empty", ingredients_empty), ("recipes_empty", recipes_empty),
                       ("catalysts_empty", catalysts_empty), ("chess_history_empty", chess_history_empty),
                       ("league_history_empty", league_history_empty),
                       ("market_lots_empty", market_lots_empty), ("market_wishes_empty", market_wishes_empty),
                       ("chronicle_empty", chronicle_empty), ("battles_history_empty", battles_history_empty),
                       ("lair_history_empty", lair_history_empty), ("parties_none", parties_none),
                       ("market_search_none", market_search_none),
                       ("boss_sieges_none", boss_sieges_none), ("lair_sieges_none", lair_sieges_none)):
        square = draw(rng)
        write(os.path.join(ROOT, name + ".svg"), square)
        write(os.path.join(ROOT, name + "_tall.svg"), tall(square, OVER[name](over)))
        for suffix, width in WIDE:
            write(os.path.join(ROOT, name + suffix + ".svg"), wide(square, SIDE[name], width))


if __name__ == "__main__":
    main()
