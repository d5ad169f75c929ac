#!/usr/bin/env python3
"""Writes the scenes that stand under a short list in the height it leaves, each a drawing of the place
the screen is about rather than its icon drawn large: the clan's workshop under the clan science's trees
(an anvil on its stump with the forge's hammer against it, beside a lectern that holds the lore's open
book by a lit candle) and the writing desk under a short letter (the letter lying open with its seal
broken, a quill standing in its ink pot, a candle and the letter's torn envelope), and the autochess
board under the squad editor's heroes (a chequered board seen from its near edge, the squad's carved
pieces standing ready on its near rows and two more waiting at its side), and the hiring hall under a
short heroes list (a notice board of the heroes for hire, each a hooded figure sketched on a pinned
bill with a coin under it, beside a weapon rack holding a sword, a spear and a shield, and a bench
with a helmet left on it), the army camp under the camp's clan heroes and the heroes that may be lent
to it (two tents pitched under the clan's standard, a fire burning before them and a full weapon rack),
and the gilder's bench under the gilded heroes (a bust half gilded, a crucible of molten gold and the
book of gold leaf), and the siege's field under a boss's few attackers (a palisade of stakes, a
battering ram on its wheels, a siege ladder, the war banner and two torches burning), and the war table
under the list of bosses under siege (the campaign's map unrolled on a trestle table, a dagger pinning
it, red marks where bosses stand besieged, a war horn and a lit candle), and the league's arena under a short history of its battles (the ring's
sand under a curved wall of arches, the challenger's and the defender's banners facing each other
across it and two swords crossed in its middle), and a
delver's wall of trophies under his short profile (his shield hung on it, a medal on its ribbon, and a
shelf holding the cup he won, the scroll of his deeds and a helmet, by a lit candle), and the totems' shrine under
the infinity gem's totems (the gem's empty setting on an altar, its light rising, and five carved totems
round it), and the hall the clans a search finds are looked over in under its few clans (three
clans' banners hung along its stone wall, and a table with the clans' register open by a candle and a
spyglass). They are drawn as the
empty lists' pictures are, in ink-outlined shapes on a warm glow that fades into the panel, from a fixed
seed, so every run writes the same files. Run it again after changing a picture below."""

import math
import os
import random

from art_files import write
from empty_lists import INK, frame, motes, spark

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art", "ui", "under")
SEED = 5413


def candle(x, base, height, lit=True):
    """A candle on a brass dish, its flame lit and a little light about it."""
    top = base - height
    out = (f'<ellipse cx="{x}" cy="{base}" rx="26" ry="8" fill="url(#brass)" stroke="{INK}" stroke-width="3"/>'
           f'<rect x="{x - 10}" y="{top}" width="20" height="{height}" rx="3" fill="#efe3c0" stroke="{INK}" stroke-width="3"/>'
           f'<path d="M{x - 10},{top + 8} q5,6 0,14" fill="none" stroke="#d8c8a0" stroke-width="3"/>')
    if lit:
        out += (f'<circle cx="{x}" cy="{top - 14}" r="30" fill="#ffd27a" opacity="0.16"/>'
                f'<path d="M{x},{top - 2} q-10,-14 0,-32 q10,18 0,32 z" fill="#ffb347" stroke="#c0641a" stroke-width="2"/>'
                f'<path d="M{x},{top - 4} q-4,-7 0,-16 q4,9 0,16 z" fill="#fff4d0"/>')
    return out


def science_workshop(rng):
    """The clan's workshop where its sciences are worked at: an anvil on a stump with the forge's hammer
    leant against it and a glowing ingot on its face, beside a lectern that holds an open book of lore,
    a candle lit over its pages."""
    body = ""
    # The lectern behind, to the right: its post, its slanted desk and the open book on it.
    body += (f'<rect x="340" y="250" width="22" height="190" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>'
             f'<path d="M300,444 L402,444 L386,424 L316,424 Z" fill="#4d2f1a" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M272,262 L430,232 L436,256 L280,288 Z" fill="url(#wood)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M282,252 Q318,222 352,240 L356,264 Q322,250 288,276 Z" fill="#f3e6c4" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
             f'<path d="M352,240 Q388,214 424,226 L428,250 Q394,242 356,264 Z" fill="#efe0b8" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    for i in range(4):
        y = 250 + i * 6
        body += (f'<path d="M{296 + i * 2},{y + 4 - i * 0.5:.1f} Q318,{y - 10:.1f} {346 - i},{y - 2 + i * 2:.1f}" fill="none" stroke="#8a6a40" stroke-width="2"/>'
                 f'<path d="M{362 + i},{y - 6 + i * 2:.1f} Q390,{y - 20 + i * 2:.1f} {418 - i},{y - 12 + i * 2:.1f}" fill="none" stroke="#8a6a40" stroke-width="2"/>')
    body += f'<path d="M352,240 L356,264" stroke="#b08a50" stroke-width="3"/>'
    body += candle(416, 222, 40)
    # The stump and the anvil on it, to the left and before the lectern.
    body += (f'<path d="M96,446 L110,360 L238,360 L252,446 Z" fill="url(#wood)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             f'<ellipse cx="174" cy="360" rx="66" ry="14" fill="#a8784a" stroke="{INK}" stroke-width="5"/>'
             '<ellipse cx="174" cy="360" rx="40" ry="8" fill="none" stroke="#6a4428" stroke-width="3"/>'
             '<path d="M130,390 L126,440 M210,392 L216,440" stroke="#4d2f1a" stroke-width="4"/>')
    body += (f'<path d="M132,346 L216,346 L206,322 L142,322 Z" fill="#3a3448" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M58,276 Q92,300 120,298 L246,298 L246,272 L96,272 Q70,272 58,276 Z" fill="url(#stone)" stroke="{INK}" '
             'stroke-width="6" stroke-linejoin="round"/>'
             f'<rect x="120" y="298" width="108" height="26" fill="#3e3650" stroke="{INK}" stroke-width="5"/>'
             '<path d="M100,278 L240,278" stroke="#9a8cb0" stroke-width="4" opacity="0.7"/>')
    # The ingot on the anvil's face, still glowing, and the sparks off it.
    body += ('<circle cx="184" cy="262" r="34" fill="#ff9a3a" opacity="0.18"/>'
             f'<path d="M160,272 L166,256 L206,256 L212,272 Z" fill="#ffb347" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
             '<path d="M170,262 L204,262" stroke="#fff0b0" stroke-width="3"/>')
    for _ in range(5):
        body += spark(150 + rng.random() * 80, 200 + rng.random() * 44, 5 + rng.random() * 5, "#ffd27a")
    # The hammer leant against the stump, its head on the floor.
    body += (f'<path d="M262,442 L300,330" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
             '<path d="M262,442 L300,330" stroke="#8a5a35" stroke-width="8" stroke-linecap="round"/>'
             f'<path d="M278,314 L326,330 L316,358 L268,342 Z" fill="url(#stone)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    body += motes(rng, 12, (70, 80, 372, 200))
    return frame(body)


def letter_desk(rng):
    """A writing desk with a letter lying open on it: its wax seal broken in two, a few lines written on
    its page, a quill standing in the ink pot beside it, a candle lit and the letter's envelope torn open
    behind."""
    body = ""
    # The desk's top and its front.
    body += (f'<path d="M40,330 L472,330 L492,372 L20,372 Z" fill="url(#wood)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             f'<rect x="28" y="372" width="456" height="40" fill="#4d2f1a" stroke="{INK}" stroke-width="6"/>'
             f'<rect x="206" y="382" width="100" height="20" rx="4" fill="#6a4428" stroke="{INK}" stroke-width="3"/>'
             f'<circle cx="256" cy="392" r="5" fill="url(#gold)" stroke="{INK}" stroke-width="2"/>'
             f'<path d="M50,412 L50,452 M462,412 L462,452" stroke="{INK}" stroke-width="16"/>'
             '<path d="M50,412 L50,452 M462,412 L462,452" stroke="#4d2f1a" stroke-width="8"/>')
    # The envelope behind, torn open along its top.
    body += (f'<path d="M96,252 L236,232 L250,322 L110,342 Z" fill="#d8c8a8" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M96,252 L172,300 L236,232" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
             '<path d="M100,258 l10,-6 l8,5 l9,-7 l10,4 l9,-6 l10,5 l9,-6 l10,4 l9,-5 l10,5 l9,-6 l10,3 l9,-6 l8,4"'
             ' fill="none" stroke="#f3e6c4" stroke-width="3"/>')
    # The letter, open on the desk before it, its lines and the two halves of its seal.
    body += (f'<path d="M150,300 L346,284 L362,350 L160,366 Z" fill="#f6ead0" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M160,304 L154,294 L344,278 L350,290" fill="#eadcb8" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    for i in range(4):
        y = 310 + i * 11
        length = 150 - rng.random() * 50 if i < 3 else 80
        body += (f'<path d="M{172 + i * 1.5:.1f},{y + 1.5 - i * 0.2:.1f} l{length:.1f},{-length * 0.082:.1f}" '
                 'stroke="#6a5040" stroke-width="3" stroke-linecap="round"/>')
    body += (f'<path d="M290,340 a14,14 0 0 1 14,-16 l-4,10 l6,6 z" fill="#a02a3a" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
             f'<path d="M310,326 a14,14 0 0 1 6,24 l-8,-6 l4,-8 z" fill="#a02a3a" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    # The ink pot and its quill, to the right.
    body += (f'<path d="M380,334 L384,300 L420,300 L424,334 Z" fill="#2a2438" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<rect x="388" y="290" width="28" height="12" rx="3" fill="url(#brass)" stroke="{INK}" stroke-width="3"/>'
             '<path d="M390,310 L396,328" stroke="#6a6080" stroke-width="3" opacity="0.7"/>'
             f'<path d="M404,292 L452,150" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
             f'<path d="M452,150 Q476,168 462,206 Q446,244 420,262 Q432,214 452,150 Z" fill="#efe3d0" stroke="{INK}" '
             'stroke-width="4" stroke-linejoin="round"/>'
             f'<path d="M452,150 Q436,190 424,256" fill="none" stroke="#b8a890" stroke-width="2"/>')
    body += candle(78, 332, 64)
    body += motes(rng, 12, (60, 90, 392, 150))
    return frame(body)


def piece(x, y, scale, colour, crowned=False):
    """A carved piece of the autochess squad on its round foot: a body, a head, and a crown on one."""
    s = scale
    out = (f'<ellipse cx="{x}" cy="{y}" rx="{26 * s:.1f}" ry="{9 * s:.1f}" fill="#0e0b10" opacity="0.45"/>'
           f'<path d="M{x - 24 * s:.1f},{y} Q{x - 24 * s:.1f},{y - 12 * s:.1f} {x - 14 * s:.1f},{y - 14 * s:.1f} '
           f'L{x - 9 * s:.1f},{y - 50 * s:.1f} L{x + 9 * s:.1f},{y - 50 * s:.1f} L{x + 14 * s:.1f},{y - 14 * s:.1f} '
           f'Q{x + 24 * s:.1f},{y - 12 * s:.1f} {x + 24 * s:.1f},{y} Z" fill="{colour}" stroke="{INK}" '
           f'stroke-width="{4 * s:.1f}" stroke-linejoin="round"/>'
           f'<rect x="{x - 16 * s:.1f}" y="{y - 56 * s:.1f}" width="{32 * s:.1f}" height="{8 * s:.1f}" rx="{3 * s:.1f}" '
           f'fill="{colour}" stroke="{INK}" stroke-width="{3.5 * s:.1f}"/>'
           f'<circle cx="{x}" cy="{y - 70 * s:.1f}" r="{14 * s:.1f}" fill="{colour}" stroke="{INK}" stroke-width="{4 * s:.1f}"/>'
           f'<path d="M{x - 6 * s:.1f},{y - 44 * s:.1f} L{x - 10 * s:.1f},{y - 18 * s:.1f}" stroke="#ffffff" '
           f'stroke-width="{3 * s:.1f}" opacity="0.35"/>')
    if crowned:
        out += (f'<path d="M{x - 12 * s:.1f},{y - 80 * s:.1f} L{x - 14 * s:.1f},{y - 98 * s:.1f} L{x - 5 * s:.1f},{y - 88 * s:.1f} '
                f'L{x},{y - 102 * s:.1f} L{x + 5 * s:.1f},{y - 88 * s:.1f} L{x + 14 * s:.1f},{y - 98 * s:.1f} '
                f'L{x + 12 * s:.1f},{y - 80 * s:.1f} Z" fill="url(#gold)" stroke="{INK}" stroke-width="{3 * s:.1f}" '
                'stroke-linejoin="round"/>')
    return out


def squad_board(rng):
    """The autochess board that a squad is chosen for: a chequered board seen from its near edge on its
    wooden rim, the squad's carved pieces standing ready on the near rows, a crowned one among them,
    and two more waiting beside the board for their places."""
    top, bottom, rows, cols = 128, 408, 5, 5
    near, far = 214, 146  # half widths at the near and the far edge
    body = (f'<path d="M{256 - far - 14},{top - 10} L{256 + far + 14},{top - 10} L{256 + near + 22},{bottom + 14} '
            f'L{256 - near - 22},{bottom + 14} Z" fill="url(#wood)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="M{256 - near - 22},{bottom + 14} L{256 + near + 22},{bottom + 14} L{256 + near + 22},{bottom + 34} '
            f'L{256 - near - 22},{bottom + 34} Z" fill="#4d2f1a" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')

    def at(col, row):
        t = row / rows
        y = top + (bottom - top) * (t ** 1.15)
        half = far + (near - far) * (t ** 1.15)
        return 256 - half + 2 * half * col / cols, y

    for row in range(rows):
        for col in range(cols):
            a, b, c, d = at(col, row), at(col + 1, row), at(col + 1, row + 1), at(col, row + 1)
            dark = (row + col) % 2 == 1
            fill = "#3a3050" if dark else "#8a7aa0"
            body += (f'<path d="M{a[0]:.1f},{a[1]:.1f} L{b[0]:.1f},{b[1]:.1f} L{c[0]:.1f},{c[1]:.1f} L{d[0]:.1f},{d[1]:.1f} Z" '
                     f'fill="{fill}" stroke="{INK}" stroke-width="1.5"/>')
    body += (f'<path d="M{256 - far},{top} L{256 + far},{top} L{256 + near},{bottom} L{256 - near},{bottom} Z" '
             f'fill="none" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')

    def middle(col, row):
        a, c = at(col, row), at(col + 1, row + 1)
        b, d = at(col + 1, row), at(col, row + 1)
        return (a[0] + b[0] + c[0] + d[0]) / 4, (a[1] + c[1]) / 2 + 6

    colours = ("#c9b9e0", "#e8c07a", "#9ad0c0", "#e09a8a")
    placed = [(1, 3), (3, 3), (0, 4), (2, 4), (4, 4), (2, 2)]
    for i, (col, row) in enumerate(sorted(placed, key=lambda p: p[1])):
        x, y = middle(col, row)
        body += piece(round(x, 1), round(y, 1), 0.7 + 0.25 * row / rows + rng.random() * 0.02,
                      colours[i % len(colours)], crowned=(col, row) == (2, 4))
    # Two pieces waiting beside the board for their places, nearer and larger.
    body += piece(44, 470, 0.95, "#9ad0c0") + piece(470, 466, 0.92, "#e09a8a")
    body += motes(rng, 10, (80, 40, 352, 80))
    return frame(body)


def bill(x, y, rng):
    """A bill pinned to the board: a hooded figure sketched on it over a gold coin, its corner curling."""
    tilt = (rng.random() - 0.5) * 8
    return (f'<g transform="rotate({tilt:.1f} {x + 40} {y + 56})">'
            f'<path d="M{x},{y} L{x + 80},{y} L{x + 80},{y + 100} L{x + 12},{y + 112} L{x},{y + 100} Z" fill="#f3e6c4" '
            f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M{x},{y + 100} L{x + 12},{y + 100} L{x + 12},{y + 112}" fill="#d8c8a0" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M{x + 12},{y + 80} Q{x + 14},{y + 60} {x + 27},{y + 57} Q{x + 22},{y + 30} {x + 40},{y + 22} '
            f'Q{x + 58},{y + 30} {x + 53},{y + 57} Q{x + 66},{y + 60} {x + 68},{y + 80} Z" '
            'fill="#5a4e66" stroke="#3a3044" stroke-width="3"/>'
            f'<ellipse cx="{x + 40}" cy="{y + 46}" rx="9" ry="10" fill="#2a2234"/>'
            f'<circle cx="{x + 40}" cy="{y + 92}" r="7" fill="url(#gold)" stroke="{INK}" stroke-width="3"/>'
            f'<circle cx="{x + 40}" cy="{y + 4}" r="5" fill="#a02a3a" stroke="{INK}" stroke-width="2"/></g>')


def heroes_hall(rng):
    """The hall where heroes are hired: a notice board of bills, each a hooded figure for hire over a
    coin, beside a weapon rack with a sword, a spear and a shield, and a bench with a helmet on it."""
    body = ""
    # The notice board on its two legs, its frame and the bills on it.
    body += (f'<path d="M120,440 L128,210 M300,440 L292,210" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
             '<path d="M120,440 L128,210 M300,440 L292,210" stroke="#6a4428" stroke-width="8" stroke-linecap="round"/>'
             f'<rect x="84" y="118" width="252" height="196" rx="8" fill="url(#wood)" stroke="{INK}" stroke-width="6"/>'
             f'<rect x="98" y="132" width="224" height="168" rx="4" fill="#5a3a22" stroke="{INK}" stroke-width="3"/>'
             f'<path d="M76,118 L210,82 L344,118 Z" fill="#4d2f1a" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    body += bill(110, 150, rng) + bill(200, 144, rng)
    body += (f'<path d="M294,160 l22,4 l-2,30 l-24,-4 z" fill="#efe0b8" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
             '<path d="M298,172 l12,2 M297,180 l10,2" stroke="#8a6a40" stroke-width="2"/>')
    # The weapon rack to the right: its frame, a sword, a spear and a round shield hung on it.
    body += (f'<rect x="360" y="200" width="112" height="14" rx="4" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>'
             f'<rect x="360" y="380" width="112" height="14" rx="4" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>'
             f'<path d="M368,200 L368,446 M464,200 L464,446" stroke="{INK}" stroke-width="12"/>'
             '<path d="M368,200 L368,446 M464,200 L464,446" stroke="#6a4428" stroke-width="6"/>'
             # The spear, the sword.
             f'<path d="M392,160 L392,436" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>'
             '<path d="M392,160 L392,436" stroke="#8a5a35" stroke-width="4" stroke-linecap="round"/>'
             f'<path d="M392,128 L402,166 L392,176 L382,166 Z" fill="url(#stone)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
             f'<path d="M430,190 L438,190 L440,366 L434,380 L428,366 Z" fill="#b8b0c8" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
             f'<rect x="416" y="180" width="36" height="10" rx="3" fill="url(#brass)" stroke="{INK}" stroke-width="3"/>'
             f'<rect x="429" y="160" width="10" height="22" rx="3" fill="#4d2f1a" stroke="{INK}" stroke-width="3"/>'
             f'<circle cx="434" cy="156" r="7" fill="url(#gold)" stroke="{INK}" stroke-width="3"/>'
             # The shield, hung over the rack's foot.
             f'<circle cx="416" cy="340" r="40" fill="url(#cloth)" stroke="{INK}" stroke-width="5"/>'
             '<circle cx="416" cy="340" r="30" fill="none" stroke="#e8c07a" stroke-width="3" opacity="0.7"/>'
             f'<circle cx="416" cy="340" r="11" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>')
    # The bench before the board, a helmet left on it.
    body += (f'<rect x="40" y="396" width="220" height="18" rx="5" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>'
             f'<path d="M64,414 L60,456 M236,414 L240,456" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
             '<path d="M64,414 L60,456 M236,414 L240,456" stroke="#4d2f1a" stroke-width="6" stroke-linecap="round"/>'
             f'<path d="M90,396 Q90,346 126,342 Q162,346 162,396 Z" fill="url(#stone)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M126,342 L126,396" stroke="#e8c07a" stroke-width="5"/>'
             f'<path d="M100,380 L152,380" stroke="{INK}" stroke-width="4"/>')
    body += motes(rng, 12, (70, 60, 372, 120))
    return frame(body)


def flame(x, base, size):
    """A fire's flames over its logs: an outer tongue of orange about a pale heart, and light about it."""
    s = size
    return (f'<circle cx="{x}" cy="{base - 30 * s:.1f}" r="{70 * s:.1f}" fill="#ffb347" opacity="0.14"/>'
            f'<path d="M{x - 30 * s:.1f},{base} Q{x - 40 * s:.1f},{base - 40 * s:.1f} {x - 14 * s:.1f},{base - 70 * s:.1f} '
            f'Q{x - 12 * s:.1f},{base - 44 * s:.1f} {x},{base - 96 * s:.1f} Q{x + 16 * s:.1f},{base - 52 * s:.1f} '
            f'{x + 18 * s:.1f},{base - 74 * s:.1f} Q{x + 42 * s:.1f},{base - 38 * s:.1f} {x + 30 * s:.1f},{base} Z" '
            f'fill="#ff8a2a" stroke="#c0441a" stroke-width="{3 * s:.1f}" stroke-linejoin="round"/>'
            f'<path d="M{x - 14 * s:.1f},{base} Q{x - 18 * s:.1f},{base - 26 * s:.1f} {x},{base - 56 * s:.1f} '
            f'Q{x + 18 * s:.1f},{base - 26 * s:.1f} {x + 14 * s:.1f},{base} Z" fill="#ffe08a"/>')


def tent(x, base, half, height, cloth, flap):
    """A tent of canvas on its pole, its flap tied open on a lit inside, a pennant flying from its top."""
    top = base - height
    return (f'<path d="M{x},{top} L{x + half},{base} L{x - half},{base} Z" fill="{cloth}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="M{x},{top + height * 0.22:.1f} L{x + half * 0.36:.1f},{base} L{x - half * 0.36:.1f},{base} Z" fill="#5a3a22" '
            f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M{x},{top + height * 0.22:.1f} Q{x - half * 0.2:.1f},{base - height * 0.4:.1f} {x - half * 0.36:.1f},{base} '
            f'L{x - half * 0.52:.1f},{base} Q{x - half * 0.28:.1f},{base - height * 0.44:.1f} {x},{top + height * 0.22:.1f} Z" '
            f'fill="{flap}" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M{x},{top} L{x},{top - 26}" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M{x + 2},{top - 26} L{x + 34},{top - 18} L{x + 2},{top - 8} Z" fill="#e8b860" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')


def army_camp(rng):
    """The clan's army camp with heroes lent to it: two tents pitched with their flaps open on a lit
    inside, the clan's standard raised between them, a fire burning before them and a rack of weapons
    at their side with a sword, a spear and an axe in it and a shield leant against it."""
    body = ""
    body += tent(146, 372, 116, 230, "url(#cloth)", "#6a2a3a")
    body += tent(330, 360, 96, 196, "#3a4a6a", "#26324a")
    # The clan's standard on its pole between and behind the tents, its cloth flying.
    body += (f'<path d="M238,400 L238,84" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
             '<path d="M238,400 L238,84" stroke="#8a5a35" stroke-width="6" stroke-linecap="round"/>'
             f'<circle cx="238" cy="80" r="9" fill="url(#gold)" stroke="{INK}" stroke-width="3"/>'
             f'<path d="M244,98 Q290,90 320,104 Q300,130 324,160 Q288,148 244,158 Z" fill="#a02a3a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
             f'<path d="M270,116 l10,14 l10,-14 l-10,20 z" fill="#e8c07a" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')
    # The weapon rack at the right, full.
    body += (f'<rect x="404" y="262" width="12" height="170" rx="3" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>'
             f'<rect x="478" y="262" width="12" height="170" rx="3" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>'
             f'<rect x="396" y="300" width="102" height="12" rx="3" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>'
             f'<rect x="396" y="380" width="102" height="12" rx="3" fill="url(#wood)" stroke="{INK}" stroke-width="4"/>'
             f'<path d="M428,214 L428,430" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
             '<path d="M428,214 L428,430" stroke="#8a5a35" stroke-width="3" stroke-linecap="round"/>'
             f'<path d="M428,190 L436,222 L428,230 L420,222 Z" fill="url(#stone)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
             f'<path d="M452,240 L458,240 L460,392 L455,404 L450,392 Z" fill="#b8b0c8" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
             f'<rect x="442" y="232" width="26" height="8" rx="3" fill="url(#brass)" stroke="{INK}" stroke-width="2"/>'
             f'<path d="M474,250 L474,420" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
             '<path d="M474,250 L474,420" stroke="#8a5a35" stroke-width="3"/>'
             f'<path d="M474,252 Q496,256 498,282 Q486,276 474,280 Z" fill="url(#stone)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
             f'<circle cx="392" cy="412" r="34" fill="#3a4a6a" stroke="{INK}" stroke-width="5"/>'
             '<circle cx="392" cy="412" r="24" fill="none" stroke="#e8c07a" stroke-width="3" opacity="0.7"/>'
             f'<circle cx="392" cy="412" r="9" fill="url(#gold)" stroke="{INK}" stroke-width="3"/>')
    # The fire before the tents: logs crossed in a ring of stones, burning.
    body += '<g transform="translate(200 442)">'
    for i in range(7):
        a = math.radians(180 + i * 30)
        x, y = math.cos(a) * 48, math.sin(a) * 10 + 8
        body += (f'<ellipse cx="{x:.1f}" cy="{-y:.1f}" rx="{11 + rng.random() * 4:.1f}" ry="8" fill="url(#stoneTop)" '
                 f'stroke="{INK}" stroke-width="3"/>')
    body += (f'<rect x="-38" y="-14" width="76" height="12" rx="5" fill="url(#wood)" stroke="{INK}" stroke-width="3" transform="rotate(-16)"/>'
             f'<rect x="-38" y="-14" width="76" height="12" rx="5" fill="url(#wood)" stroke="{INK}" stroke-width="3" transform="rotate(16)"/>'
             + flame(0, -10, 0.8) + '</g>')
    for _ in range(6):
        body += spark(170 + rng.random() * 60, 300 + rng.random() * 50, 4 + rng.random() * 4, "#ffd27a")
    body += motes(rng, 12, (70, 60, 372, 140))
    return frame(body)


def gilding_bench(rng):
    """The gilder's bench where heroes are gilded: a hero's bust on a turntable, gold laid over its lower
    half and the leaf's edge climbing it, a crucible of molten gold over a small brazier, and the book of
    gold leaf lying open with a broad brush across it."""
    body = ""
    # The bench's top and its front.
    body += (f'<path d="M36,360 L476,360 L494,396 L18,396 Z" fill="url(#wood)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             f'<rect x="26" y="396" width="460" height="34" fill="#4d2f1a" stroke="{INK}" stroke-width="6"/>'
             f'<path d="M52,430 L52,462 M460,430 L460,462" stroke="{INK}" stroke-width="16"/>'
             '<path d="M52,430 L52,462 M460,430 L460,462" stroke="#4d2f1a" stroke-width="8"/>')
    # The turntable and the bust on it: its shoulders and its head, stone above and gold below.
    body += (f'<ellipse cx="196" cy="356" rx="92" ry="16" fill="#3a3448" stroke="{INK}" stroke-width="5"/>'
             f'<rect x="132" y="330" width="128" height="24" rx="4" fill="url(#stone)" stroke="{INK}" stroke-width="5"/>'
             '<clipPath id="bust"><path d="M112,332 Q116,256 166,244 L166,222 Q140,206 142,166 Q146,112 196,108 '
             'Q246,112 250,166 Q252,206 226,222 L226,244 Q276,256 280,332 Z"/></clipPath>'
             '<g clip-path="url(#bust)">'
             '<rect x="100" y="100" width="200" height="240" fill="url(#stoneTop)"/>'
             '<path d="M100,262 Q150,244 196,258 Q240,270 300,238 L300,340 L100,340 Z" fill="url(#gold)"/>'
             '<path d="M100,262 Q150,244 196,258 Q240,270 300,238" fill="none" stroke="#fff0b0" stroke-width="4"/>'
             '<path d="M124,320 Q160,292 190,300" fill="none" stroke="#fff4d0" stroke-width="5" opacity="0.7"/>'
             '</g>'
             f'<path d="M112,332 Q116,256 166,244 L166,222 Q140,206 142,166 Q146,112 196,108 '
             f'Q246,112 250,166 Q252,206 226,222 L226,244 Q276,256 280,332 Z" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             '<path d="M176,160 q8,-6 14,0 M204,160 q8,-6 14,0 M186,196 q10,6 20,0" fill="none" stroke="#3a3044" stroke-width="4" stroke-linecap="round"/>'
             '<path d="M196,168 l-4,18 l8,0" fill="none" stroke="#3a3044" stroke-width="3" stroke-linejoin="round"/>')
    # The crucible of molten gold on its brazier, to the right.
    body += (f'<path d="M330,356 L342,300 L426,300 L438,356 Z" fill="#2a2438" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             '<path d="M346,340 L422,340" stroke="#ff8a2a" stroke-width="6" opacity="0.8"/>'
             f'<circle cx="360" cy="322" r="5" fill="#ffb347"/><circle cx="384" cy="326" r="5" fill="#ffb347"/><circle cx="408" cy="322" r="5" fill="#ffb347"/>'
             f'<path d="M344,300 L348,236 L420,236 L424,300 Z" fill="#5a4e66" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<ellipse cx="384" cy="238" rx="38" ry="10" fill="#ffcc55" stroke="{INK}" stroke-width="4"/>'
             '<ellipse cx="380" cy="236" rx="20" ry="4" fill="#fff4c0"/>'
             '<circle cx="384" cy="226" r="46" fill="#ffb347" opacity="0.16"/>'
             f'<path d="M420,246 Q446,244 446,222" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>')
    # The book of gold leaf open before the bust, and the broad brush laid over it.
    body += (f'<path d="M60,384 L150,372 L152,388 L62,398 Z" fill="#f3e6c4" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
             f'<path d="M150,372 L246,380 L244,396 L152,388 Z" fill="#efe0b8" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
             f'<path d="M76,386 l28,-4 l2,8 l-28,4 z M112,380 l28,-4 l2,8 l-28,4 z" fill="url(#gold)" stroke="#b07a25" stroke-width="2"/>'
             f'<path d="M164,380 l28,2 l-1,8 l-28,-2 z M202,383 l28,2 l-1,8 l-28,-2 z" fill="url(#gold)" stroke="#b07a25" stroke-width="2"/>'
             f'<path d="M252,384 L318,352" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>'
             '<path d="M252,384 L318,352" stroke="#8a5a35" stroke-width="4" stroke-linecap="round"/>'
             f'<path d="M316,344 L334,340 L340,354 L322,362 Z" fill="url(#brass)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
             f'<path d="M334,340 Q352,338 360,348 Q350,360 340,354 Z" fill="#e8c07a" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    # The gold's glitter off the bust's gilded half, on either side of the head.
    for i in range(6):
        side = 96 + rng.random() * 40 if i % 2 == 0 else 256 + rng.random() * 40
        body += spark(round(side, 1), round(150 + rng.random() * 150, 1), 5 + rng.random() * 6, "#ffe69a")
    body += motes(rng, 12, (70, 60, 372, 120))
    return frame(body)


def siege_field(rng):
    """The field a boss is besieged on, ready for the first blow: a palisade of sharpened stakes across
    the back, a battering ram hung under its roof on four wheels before it, a siege ladder leant against
    the stakes, the war banner planted beside the ram and two torches burning at the field's edges."""
    body = ""
    # The palisade across the back: stakes of uneven height, bound by a rope.
    x = 40
    while x < 472:
        h = 150 + rng.random() * 40
        body += (f'<path d="M{x:.1f},330 L{x:.1f},{330 - h + 20:.1f} L{x + 14:.1f},{330 - h:.1f} L{x + 28:.1f},{330 - h + 20:.1f} '
                 f'L{x + 28:.1f},330 Z" fill="url(#wood)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
        x += 30
    body += '<path d="M40,250 Q256,262 470,250" fill="none" stroke="#c9a878" stroke-width="4"/>'
    # The siege ladder leant against the stakes at the left.
    body += (f'<path d="M70,430 L120,176 M122,436 L166,182" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
             '<path d="M70,430 L120,176 M122,436 L166,182" stroke="#8a5a35" stroke-width="6" stroke-linecap="round"/>')
    for i in range(6):
        t = 0.12 + i * 0.15
        body += (f'<path d="M{70 + 50 * t:.1f},{430 - 254 * t:.1f} L{122 + 44 * t:.1f},{436 - 254 * t:.1f}" '
                 f'stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
                 f'<path d="M{70 + 50 * t:.1f},{430 - 254 * t:.1f} L{122 + 44 * t:.1f},{436 - 254 * t:.1f}" '
                 'stroke="#a8784a" stroke-width="3" stroke-linecap="round"/>')
    # The ram under its peaked roof, on four wheels, its iron head to the right.
    body += (f'<path d="M176,300 L256,236 L336,300 Z" fill="#5a3a22" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             '<path d="M196,292 L256,246 L316,292" fill="none" stroke="#8a5a35" stroke-width="4"/>'
             f'<path d="M188,300 L188,392 M324,300 L324,392" stroke="{INK}" stroke-width="12"/>'
             '<path d="M188,300 L188,392 M324,300 L324,392" stroke="#6a4428" stroke-width="6"/>'
             f'<path d="M232,300 L232,336 M280,300 L280,336" stroke="{INK}" stroke-width="4"/>'
             f'<rect x="160" y="334" width="200" height="24" rx="10" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>'
             f'<path d="M360,330 L392,322 L400,346 L392,370 L360,362 Z" fill="url(#stone)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<rect x="176" y="388" width="160" height="14" rx="4" fill="#4d2f1a" stroke="{INK}" stroke-width="4"/>')
    for wx in (196, 316):
        body += (f'<circle cx="{wx}" cy="414" r="26" fill="#4d2f1a" stroke="{INK}" stroke-width="5"/>'
                 f'<circle cx="{wx}" cy="414" r="8" fill="url(#brass)" stroke="{INK}" stroke-width="3"/>'
                 f'<path d="M{wx - 24},414 L{wx + 24},414 M{wx},390 L{wx},438" stroke="#8a5a35" stroke-width="4"/>')
    # The war banner planted beside the ram.
    body += (f'<path d="M420,440 L420,150" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
             '<path d="M420,440 L420,150" stroke="#8a5a35" stroke-width="6" stroke-linecap="round"/>'
             f'<path d="M426,160 L486,168 L470,200 L488,232 L426,228 Z" fill="url(#cloth)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
             f'<path d="M446,184 l10,-10 l10,10 l-10,24 z" fill="#e8c07a" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')
    # Two torches at the field's edges, lit.
    for tx, top in ((30, 230), (494, 268)):
        body += (f'<path d="M{tx},{top + 210} L{tx},{top}" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
                 f'<path d="M{tx},{top + 210} L{tx},{top}" stroke="#6a4428" stroke-width="5" stroke-linecap="round"/>'
                 f'<path d="M{tx - 12},{top} L{tx + 12},{top} L{tx + 8},{top + 14} L{tx - 8},{top + 14} Z" fill="url(#brass)" stroke="{INK}" stroke-width="3"/>'
                 + flame(tx, top + 2, 0.5))
    for _ in range(5):
        body += spark(150 + rng.random() * 220, 120 + rng.random() * 80, 4 + rng.random() * 4, "#ffd27a")
    body += motes(rng, 12, (70, 60, 372, 100))
    return frame(body)


def war_table(rng):
    """The war table the sieges are chosen at: the campaign's map unrolled across a trestle table, its
    corners weighted by a dagger driven through it and a stone, red flags planted where bosses stand
    besieged, a war horn lying beside it and a candle lit over the map."""
    body = ""
    # The table: its top seen a little from above, on two trestles.
    body += (f'<path d="M52,430 L80,350 M460,430 L432,350 M86,430 L100,350 M426,430 L412,350" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
             '<path d="M52,430 L80,350 M460,430 L432,350 M86,430 L100,350 M426,430 L412,350" stroke="#6a4428" stroke-width="6" stroke-linecap="round"/>'
             f'<path d="M60,250 L452,250 L488,352 L24,352 Z" fill="url(#wood)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             f'<path d="M24,352 L488,352 L488,370 L24,370 Z" fill="#4d2f1a" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    # The map unrolled over it, its far edge still curled.
    body += (f'<path d="M104,266 L404,262 L432,338 L80,342 Z" fill="#f3e6c4" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M100,256 Q254,246 408,252 L404,268 Q254,262 104,272 Z" fill="#e4d2a4" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    # Its land: a river, a road and the hills drawn in ink.
    body += ('<path d="M120,330 Q180,300 230,312 Q290,326 330,290 Q360,270 400,276" fill="none" stroke="#5a8ab0" stroke-width="5"/>'
             '<path d="M150,280 Q210,300 260,288 Q320,276 380,322" fill="none" stroke="#8a6a40" stroke-width="3" stroke-dasharray="8 6"/>')
    for hx in (170, 300, 360):
        body += f'<path d="M{hx - 18},{300 - (hx % 7)} q18,-18 36,0" fill="none" stroke="#8a6a40" stroke-width="3"/>'
    # Red flags where the bosses stand besieged.
    for fx, fy in ((196, 304), (276, 296), (352, 310)):
        body += (f'<path d="M{fx},{fy} L{fx},{fy - 40}" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
                 f'<path d="M{fx + 2},{fy - 40} L{fx + 26},{fy - 33} L{fx + 2},{fy - 24} Z" fill="#c8342c" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
                 f'<ellipse cx="{fx}" cy="{fy}" rx="8" ry="3" fill="{INK}" opacity="0.5"/>')
    # The dagger driven through the map's near left corner, and a stone on its near right.
    body += (f'<path d="M112,330 L96,258" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
             '<path d="M112,330 L98,266" stroke="url(#stone)" stroke-width="5" stroke-linecap="round"/>'
             f'<path d="M80,262 L114,254" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
             '<path d="M80,262 L114,254" stroke="#e8c07a" stroke-width="5" stroke-linecap="round"/>'
             f'<path d="M96,258 L90,226" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
             '<path d="M96,258 L90,228" stroke="#6a4428" stroke-width="6" stroke-linecap="round"/>'
             f'<circle cx="89" cy="222" r="8" fill="url(#brass)" stroke="{INK}" stroke-width="3"/>'
             f'<path d="M398,326 Q404,306 426,310 Q442,318 434,336 Q414,342 398,326 Z" fill="url(#stone)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    # The war horn lying on the table's near edge.
    body += (f'<path d="M168,358 Q236,376 302,362 L312,326 Q244,350 170,350 Z" fill="#efe3c0" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<rect x="158" y="349" width="14" height="10" rx="3" fill="url(#brass)" stroke="{INK}" stroke-width="3"/>'
             f'<ellipse cx="308" cy="344" rx="10" ry="19" fill="url(#brass)" stroke="{INK}" stroke-width="4"/>'
             f'<ellipse cx="309" cy="344" rx="5" ry="12" fill="#4d2f1a"/>'
             f'<path d="M222,352 L224,368 M262,346 L264,366" stroke="url(#brass)" stroke-width="6"/>')
    body += candle(450, 262, 50)
    for _ in range(4):
        body += spark(140 + rng.random() * 240, 150 + rng.random() * 60, 4 + rng.random() * 4, "#ffd27a")
    body += motes(rng, 10, (70, 60, 372, 120))
    return frame(body)


def league_arena(rng):
    """The league's arena its battles are fought in: a stone wall curving round the back under three
    arches, the sand of the ring before it, two banners planted facing each other across the ring, the
    challenger's blue and the defender's red, a weapon rack by the wall and two torches lit at its ends."""
    body = ""
    # The arena's wall curving round the back, three dark arches in it and a ledge along its top.
    body += (f'<path d="M24,340 L24,190 Q256,150 488,190 L488,340 Z" fill="url(#stone)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             f'<path d="M18,192 Q256,150 494,192 L494,176 Q256,134 18,176 Z" fill="url(#stoneTop)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    for ax in (112, 256, 400):
        top = 222 if ax == 256 else 232
        body += (f'<path d="M{ax - 40},330 L{ax - 40},{top + 36} Q{ax},{top - 8} {ax + 40},{top + 36} L{ax + 40},330 Z" '
                 f'fill="#1a1420" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                 f'<path d="M{ax - 40},{top + 36} Q{ax},{top - 8} {ax + 40},{top + 36}" fill="none" stroke="#8a7c98" stroke-width="3"/>')
    for bx in range(40, 480, 56):
        body += f'<path d="M{bx},{206 - abs(bx - 256) * 0.06:.1f} L{bx},{226 - abs(bx - 256) * 0.06:.1f}" stroke="{INK}" stroke-width="3" opacity="0.6"/>'
    # The ring's sand before it, raked in curves.
    body += (f'<path d="M10,330 Q256,306 502,330 L490,446 Q256,470 22,446 Z" fill="#c9a36a" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             '<path d="M70,372 Q256,350 442,372 M100,410 Q256,392 412,410" fill="none" stroke="#a8844e" stroke-width="3"/>')
    # Two banners facing each other across the ring: the challenger's blue, the defender's red.
    for px, cloth, side in ((130, "#3a5a9a", 1), (382, "#9a2e34", -1)):
        tip = px + side * 66
        body += (f'<path d="M{px},420 L{px},190" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
                 f'<path d="M{px},420 L{px},190" stroke="#8a5a35" stroke-width="6" stroke-linecap="round"/>'
                 f'<circle cx="{px}" cy="186" r="8" fill="url(#brass)" stroke="{INK}" stroke-width="3"/>'
                 f'<path d="M{px + side * 6},200 L{tip},206 L{tip - side * 16},236 L{tip},268 L{px + side * 6},262 Z" '
                 f'fill="{cloth}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
                 f'<path d="M{px + side * 22},222 l{side * 12},12 l{-side * 12},12 l{-side * 0},0 z" fill="#e8c07a" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>'
                 f'<ellipse cx="{px}" cy="420" rx="22" ry="6" fill="{INK}" opacity="0.45"/>')
    # Two swords driven into the sand in the ring's middle, crossed.
    for x0, x1 in ((226, 290), (286, 222)):
        body += (f'<path d="M{x0},424 L{x1},300" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
                 f'<path d="M{x0},424 L{x1},300" stroke="#d8dce8" stroke-width="5" stroke-linecap="round"/>')
        gx, gy = x0 + (x1 - x0) * 0.78, 424 - 124 * 0.78
        body += (f'<path d="M{gx - 16:.1f},{gy + 2:.1f} L{gx + 16:.1f},{gy - 2:.1f}" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
                 f'<path d="M{gx - 16:.1f},{gy + 2:.1f} L{gx + 16:.1f},{gy - 2:.1f}" stroke="#e8c07a" stroke-width="5" stroke-linecap="round"/>'
                 f'<circle cx="{x1}" cy="300" r="7" fill="url(#brass)" stroke="{INK}" stroke-width="3"/>')
    body += '<ellipse cx="256" cy="426" rx="44" ry="8" fill="#0e0b10" opacity="0.35"/>'
    # Two torches at the wall's ends, lit.
    for tx, top in ((44, 214), (468, 214)):
        body += (f'<path d="M{tx},{top + 130} L{tx},{top}" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
                 f'<path d="M{tx},{top + 130} L{tx},{top}" stroke="#6a4428" stroke-width="5" stroke-linecap="round"/>'
                 f'<path d="M{tx - 12},{top} L{tx + 12},{top} L{tx + 8},{top + 14} L{tx - 8},{top + 14} Z" fill="url(#brass)" stroke="{INK}" stroke-width="3"/>'
                 + flame(tx, top + 2, 0.5))
    for _ in range(5):
        body += spark(150 + rng.random() * 220, 110 + rng.random() * 60, 4 + rng.random() * 4, "#ffd27a")
    body += motes(rng, 10, (70, 60, 372, 90))
    return frame(body)


def trophy_wall(rng):
    """The wall where a delver's deeds are kept: a shelf on two brackets holding the trophy cup he won,
    a rolled scroll of his deeds tied with a ribbon and a helmet, a medal hung on its ribbon from a peg
    over it, his shield on the wall beside it and a lit candle at the shelf's end."""
    body = ""
    # The wall's stones behind it all, a few laid in rows.
    body += f'<path d="M40,110 L472,110 L472,430 L40,430 Z" fill="url(#stone)" stroke="{INK}" stroke-width="6" stroke-linejoin="round" opacity="0.9"/>'
    for row, y in enumerate(range(150, 430, 40)):
        body += f'<path d="M42,{y} L470,{y}" stroke="{INK}" stroke-width="3" opacity="0.45"/>'
        for x in range(72 + (row % 2) * 40, 470, 80):
            body += f'<path d="M{x},{y - 40} L{x},{y}" stroke="{INK}" stroke-width="3" opacity="0.45"/>'
    # The shield hung on the wall at the left, quartered, a boss in its middle.
    body += (f'<path d="M70,150 L190,150 L190,230 Q190,290 130,318 Q70,290 70,230 Z" fill="#3a5a9a" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             '<path d="M130,150 L130,316 M70,220 L190,220" stroke="#e8c07a" stroke-width="8"/>'
             f'<circle cx="130" cy="220" r="16" fill="url(#brass)" stroke="{INK}" stroke-width="4"/>')
    # The medal on its ribbon, hung from a peg.
    body += (f'<circle cx="300" cy="130" r="7" fill="#6a4428" stroke="{INK}" stroke-width="3"/>'
             f'<path d="M300,134 L282,196 L300,206 L318,196 Z" fill="#9a2e34" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
             '<path d="M300,138 L300,204" stroke="#e8c07a" stroke-width="4"/>'
             f'<circle cx="300" cy="226" r="24" fill="url(#gold)" stroke="{INK}" stroke-width="5"/>'
             f'<path d="M300,212 l4,9 l10,1 l-8,7 l3,10 l-9,-5 l-9,5 l3,-10 l-8,-7 l10,-1 z" fill="#c98a2a" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')
    # The shelf on its two brackets.
    body += (f'<rect x="200" y="344" width="272" height="20" rx="4" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>'
             f'<path d="M226,364 L226,404 L262,364 Z M446,364 L446,404 L410,364 Z" fill="#4d2f1a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    # The trophy cup on the shelf's middle, handles at its sides.
    body += (f'<path d="M330,344 L390,344 L384,330 L336,330 Z" fill="#4d2f1a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
             f'<path d="M350,330 L370,330 L366,300 L354,300 Z" fill="url(#gold)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
             f'<path d="M322,236 L398,236 Q398,296 360,302 Q322,296 322,236 Z" fill="url(#gold)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M322,248 Q298,250 304,272 Q310,288 330,284 M398,248 Q422,250 416,272 Q410,288 390,284" fill="none" stroke="{INK}" stroke-width="9"/>'
             '<path d="M322,248 Q298,250 304,272 Q310,288 330,284 M398,248 Q422,250 416,272 Q410,288 390,284" fill="none" stroke="#e8c07a" stroke-width="4"/>'
             '<path d="M336,246 Q338,276 352,288" fill="none" stroke="#fff4d0" stroke-width="4" opacity="0.7"/>')
    # The rolled scroll of his deeds tied with a ribbon, and a helmet at the shelf's left end.
    body += (f'<rect x="232" y="316" width="80" height="28" rx="14" fill="#efe3c0" stroke="{INK}" stroke-width="4"/>'
             f'<ellipse cx="232" cy="330" rx="8" ry="14" fill="#d8c8a0" stroke="{INK}" stroke-width="3"/>'
             '<path d="M270,316 L270,344" stroke="#9a2e34" stroke-width="6"/>'
             f'<path d="M446,282 Q440,262 456,252" fill="none" stroke="#9a2e34" stroke-width="10" stroke-linecap="round"/>'
             f'<path d="M418,344 Q416,290 446,284 Q476,290 474,344 Z" fill="#b8bcc8" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
             f'<path d="M424,312 L468,312" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
             f'<path d="M446,312 L446,336" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
             '<path d="M430,300 Q436,292 446,290" fill="none" stroke="#eef0f6" stroke-width="3"/>')
    body += candle(120, 420, 54)
    for _ in range(4):
        body += spark(260 + rng.random() * 160, 120 + rng.random() * 120, 4 + rng.random() * 4, "#ffd27a")
    body += motes(rng, 10, (70, 60, 372, 60))
    return frame(body)


def totem_shrine(rng):
    """The shrine the totems fill the infinity gem at: a stone altar on its steps, the gem's empty silver
    setting on it waiting for a carrier, a violet light rising from it, and five carved totems standing
    round it in a half ring, each a post with a face cut in it and a stone on its top."""
    body = ""
    # The five totems in a half ring behind the altar, the outer ones nearer and taller.
    for tx, base, h, stone in ((70, 402, 210, "#7ab05a"), (150, 346, 180, "#e0703a"), (256, 322, 170, "#6ab0e0"),
                               (362, 346, 180, "#8a6ab0"), (442, 402, 210, "#e8dcc0")):
        top = base - h
        body += (f'<path d="M{tx - 22},{base} L{tx - 18},{top} L{tx + 18},{top} L{tx + 22},{base} Z" fill="url(#wood)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                 f'<path d="M{tx - 10},{top + 34} l7,-6 l3,6 M{tx + 10},{top + 34} l-7,-6 l-3,6" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
                 f'<path d="M{tx - 8},{top + 54} Q{tx},{top + 62} {tx + 8},{top + 54}" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
                 f'<path d="M{tx - 20},{top + 80} L{tx + 20},{top + 80} M{tx - 21},{top + 120} L{tx + 21},{top + 120}" stroke="#2e1c10" stroke-width="4"/>'
                 f'<path d="M{tx},{top - 30} L{tx + 16},{top - 10} L{tx},{top + 4} L{tx - 16},{top - 10} Z" fill="{stone}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
                 f'<circle cx="{tx}" cy="{top - 12}" r="22" fill="{stone}" opacity="0.18"/>')
    # The altar's steps and its block.
    body += (f'<path d="M120,440 L392,440 L380,414 L132,414 Z" fill="url(#stone)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M150,414 L362,414 L352,392 L160,392 Z" fill="url(#stoneTop)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M180,392 L332,392 L324,306 L188,306 Z" fill="url(#stone)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             f'<path d="M172,306 L340,306 L340,290 L172,290 Z" fill="url(#stoneTop)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             '<path d="M236,330 Q256,318 276,330 Q256,344 236,330 Q216,318 196,330" fill="none" stroke="#b07af0" stroke-width="4" opacity="0.8"/>'
             '<path d="M276,330 Q296,342 316,330" fill="none" stroke="#b07af0" stroke-width="4" opacity="0.8"/>')
    # The light rising from the empty setting, and the setting itself: a silver claw of four prongs.
    body += ('<path d="M222,286 L194,120 L318,120 L290,286 Z" fill="#b07af0" opacity="0.18"/>'
             '<path d="M238,286 L226,150 L286,150 L274,286 Z" fill="#d8b8ff" opacity="0.22"/>'
             f'<path d="M224,290 Q256,300 288,290 L280,276 Q256,284 232,276 Z" fill="#c8ccd8" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
             f'<path d="M234,278 L226,246 M252,282 L248,240 M262,282 L266,240 M278,278 L286,246" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
             '<path d="M234,278 L226,246 M252,282 L248,240 M262,282 L266,240 M278,278 L286,246" stroke="#e4e8f0" stroke-width="3" stroke-linecap="round"/>')
    for _ in range(6):
        body += spark(200 + rng.random() * 112, 140 + rng.random() * 90, 4 + rng.random() * 4, "#e8d4ff")
    body += motes(rng, 10, (70, 60, 372, 70), "#e8d4ff")
    return frame(body)


def banner(x, top, length, cloth, mark):
    """A clan's banner hung from the hall's rod: its cloth falling to a swallowtail, a border of gold
    along it and its mark in the middle, a roundel, a star or a crescent."""
    half = 38
    foot = top + length
    out = (f'<path d="M{x - half},{top} L{x + half},{top} L{x + half},{foot} L{x},{foot - 26} L{x - half},{foot} Z" '
           f'fill="{cloth}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
           f'<path d="M{x - half + 10},{top + 6} L{x - half + 10},{foot - 18} M{x + half - 10},{top + 6} L{x + half - 10},{foot - 18}" '
           'stroke="#f5cf6e" stroke-width="3" opacity="0.8"/>')
    cy = top + length * 0.42
    if mark == "roundel":
        out += (f'<circle cx="{x}" cy="{cy}" r="19" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>'
                f'<circle cx="{x}" cy="{cy}" r="8" fill="{cloth}" stroke="{INK}" stroke-width="3"/>')
    elif mark == "star":
        points = []
        for i in range(10):
            r = 21 if i % 2 == 0 else 9
            a = -math.pi / 2 + i * math.pi / 5
            points.append(f"{x + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
        out += f'<path d="M{" L".join(points)} Z" fill="url(#gold)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
    else:
        out += (f'<circle cx="{x}" cy="{cy}" r="19" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>'
                f'<circle cx="{x + 9}" cy="{cy - 5}" r="16" fill="{cloth}"/>')
    return out


def clans_hall(rng):
    """The hall where the clans found are looked over: three clans' banners hung from a rod along its
    stone wall, each of its own colour and mark, and under them a table with the clans' register lying
    open by a lit candle and a spyglass beside it."""
    body = ""
    # The wall's stones behind the banners.
    body += f'<path d="M40,120 L472,120 L472,370 L40,370 Z" fill="url(#stone)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    for row, y in enumerate(range(120, 370, 50)):
        body += f'<path d="M40,{y} L472,{y}" stroke="{INK}" stroke-width="3" opacity="0.45"/>'
        for bx in range(40 + (row % 2) * 45, 472, 90):
            body += f'<path d="M{bx},{y} L{bx},{min(y + 50, 370)}" stroke="{INK}" stroke-width="3" opacity="0.45"/>'
    # The rod with its brass ends, and the banners hung from it.
    body += (f'<path d="M70,138 L442,138" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
             '<path d="M70,138 L442,138" stroke="url(#wood)" stroke-width="7" stroke-linecap="round"/>'
             f'<circle cx="64" cy="138" r="11" fill="url(#brass)" stroke="{INK}" stroke-width="4"/>'
             f'<circle cx="448" cy="138" r="11" fill="url(#brass)" stroke="{INK}" stroke-width="4"/>')
    for x, cloth, mark, length in ((146, "#3a5a9a", "roundel", 176), (256, "#8a3a4a", "star", 196),
                                   (366, "#3a7a4a", "crescent", 170)):
        body += banner(x, 144, length, cloth, mark)
    # The table, its top seen a little from above, the register lying open on it.
    body += (f'<path d="M80,470 L92,396 M432,470 L420,396" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
             '<path d="M80,470 L92,396 M432,470 L420,396" stroke="#6a4428" stroke-width="6" stroke-linecap="round"/>'
             f'<path d="M70,372 L442,372 L462,404 L50,404 Z" fill="url(#wood)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             f'<path d="M180,380 Q218,364 256,378 Q294,364 332,380 L326,398 Q292,388 256,398 Q220,388 186,398 Z" '
             f'fill="#f3e6c4" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
             f'<path d="M256,378 L256,398" stroke="{INK}" stroke-width="3"/>')
    for ly in (382, 388):
        body += (f'<path d="M200,{ly + 2} Q226,{ly - 4} 246,{ly + 1}" fill="none" stroke="#8a6a40" stroke-width="2"/>'
                 f'<path d="M266,{ly + 1} Q288,{ly - 4} 312,{ly + 2}" fill="none" stroke="#8a6a40" stroke-width="2"/>')
    # The spyglass lying at the table's left, and the candle at its right.
    body += (f'<path d="M96,392 L166,380" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>'
             '<path d="M96,392 L166,380" stroke="url(#brass)" stroke-width="11" stroke-linecap="round"/>'
             f'<path d="M128,386 L130,396 M148,382 L150,392" stroke="{INK}" stroke-width="3"/>'
             f'<ellipse cx="168" cy="380" rx="5" ry="9" fill="#9ad0e8" stroke="{INK}" stroke-width="3"/>')
    body += candle(392, 390, 46)
    for _ in range(4):
        body += spark(120 + rng.random() * 270, 70 + rng.random() * 40, 4 + rng.random() * 4, "#ffd27a")
    body += motes(rng, 8, (70, 50, 372, 60))
    return frame(body)


def main():
    rng = random.Random(SEED)
    for name, draw in (("science_workshop", science_workshop), ("letter_desk", letter_desk),
                       ("squad_board", squad_board), ("heroes_hall", heroes_hall),
                       ("army_camp", army_camp), ("gilding_bench", gilding_bench),
                       ("siege_field", siege_field), ("war_table", war_table),
                       ("league_arena", league_arena), ("trophy_wall", trophy_wall),
                       ("totem_shrine", totem_shrine), ("clans_hall", clans_hall)):
        write(os.path.join(ROOT, name + ".svg"), draw(rng))


if __name__ == "__main__":
    main()
