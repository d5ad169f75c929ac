#!/usr/bin/env python3
"""Writes the royal hunt's hall as SVG: the ground the hunt's dialogs stand on, a vaulted hall of three
bays under ribbed vaults with a ring of candles hanging from the middle one, the hunt's banners (a gold
stag's head on crimson and plum) hanging at the pillars, a tall window with the stag in its glass at the
far end, the heads the clans have taken mounted in the side bays, torches on the pillars and a floor of
flagstones with a runner up its middle. The picture is 4:3, its middle third a picture of its own, so
that the tall screen, which shows only that third, and the wide one, which shows nearly all of it, both
stand on the hall. And the hunt's chronicle, which stands under a lair's history in the room its rows
leave: an open book on a lectern, its pages written in lines, the stag stamped in red wax on a ribbon,
a quill in its inkwell beside it; and the hunt's crest, which stands under its rules: the stag on a
shield of crimson and plum between two crossed hunting spears, a hunting horn hung under it. The stones
and the lines are laid by a fixed seed, so every run
writes the same files. Run it again after changing the hall or the book below."""

import math
import os
import random

from art_files import write

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art", "ui", "royal_hunt")
INK = "#1a1020"
SEED = 7415
WIDTH, HEIGHT = 1600, 1200
SPRING = 520          # where the vault's ribs spring from the pillars' capitals
FLOOR = 1000          # the foot of the wall and of the pillars
PILLARS = (0, 533, 1067, 1600)
PILLAR = 92           # a pillar's width


def num(value):
    return f"{value:.1f}".rstrip("0").rstrip(".")


def defs():
    return ('<defs>'
            '<linearGradient id="vault" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1e1728"/>'
            '<stop offset="1" stop-color="#3a2e48"/></linearGradient>'
            '<linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3a2e46"/>'
            '<stop offset="1" stop-color="#2a2132"/></linearGradient>'
            '<linearGradient id="pillar" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#4a3c58"/>'
            '<stop offset="0.45" stop-color="#6a5a7a"/><stop offset="1" stop-color="#2e2538"/></linearGradient>'
            '<linearGradient id="floor" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2c2334"/>'
            '<stop offset="1" stop-color="#413448"/></linearGradient>'
            '<linearGradient id="runner" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5a1a26"/>'
            '<stop offset="1" stop-color="#8a2a36"/></linearGradient>'
            '<linearGradient id="glass" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3a4a8a"/>'
            '<stop offset="0.6" stop-color="#6a3a7a"/><stop offset="1" stop-color="#8a3a4a"/></linearGradient>'
            '<linearGradient id="crimson" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#6a1422"/>'
            '<stop offset="0.5" stop-color="#a82a3a"/><stop offset="1" stop-color="#5a101c"/></linearGradient>'
            '<linearGradient id="plum" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#3a1e52"/>'
            '<stop offset="0.5" stop-color="#6a3a8a"/><stop offset="1" stop-color="#2e1844"/></linearGradient>'
            '<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe69a"/>'
            '<stop offset="0.55" stop-color="#f0c978"/><stop offset="1" stop-color="#a8844a"/></linearGradient>'
            '<radialGradient id="torch" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffb050" stop-opacity="0.5"/>'
            '<stop offset="1" stop-color="#ffb050" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="window" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#8a7ad0" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="#8a7ad0" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="candles" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffd080" stop-opacity="0.4"/>'
            '<stop offset="1" stop-color="#ffd080" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="corners" cx="0.5" cy="0.5" r="0.72"><stop offset="0.6" stop-color="#000000" stop-opacity="0"/>'
            '<stop offset="1" stop-color="#000000" stop-opacity="0.5"/></radialGradient>'
            '</defs>')


def stones(rng, left, top, right, bottom, row, length):
    """A wall's courses of stone, each row's joints set off from the row above, a few blocks a shade
    lighter or darker."""
    out = []
    y = top
    odd = False
    while y < bottom:
        x = left - (length * 0.5 if odd else 0)
        while x < right:
            width = length * rng.uniform(0.75, 1.25)
            tone = rng.choice(("#45384f", "#2c2335", None, None, None))
            if tone:
                out.append(f'<rect x="{num(x + 2)}" y="{num(y + 2)}" width="{num(width - 4)}" '
                           f'height="{num(row - 4)}" rx="3" fill="{tone}" opacity="0.75"/>')
            out.append(f'<rect x="{num(x)}" y="{num(y)}" width="{num(width)}" height="{num(row)}" rx="4" '
                       f'fill="none" stroke="#1e1826" stroke-width="3"/>')
            x += width
        y += row
        odd = not odd
    return "".join(out)


def vault(rng, left, right):
    """One bay's ribbed vault: the webbing between the ribs, its courses of stone following the curve,
    the two diagonal ribs and the arch of the bay meeting at a gold boss."""
    mid = (left + right) / 2
    apex = 96
    out = []
    # The courses of the webbing, arcs that rise towards the boss.
    for i in range(1, 9):
        t = i / 9
        y0 = SPRING - (SPRING - apex) * t
        sag = 60 * (1 - t)
        out.append(f'<path d="M{num(left)} {num(y0 + sag)} Q{num(mid)} {num(y0 - 50 * (1 - t))} {num(right)} '
                   f'{num(y0 + sag)}" fill="none" stroke="#17111f" stroke-width="3" opacity="0.8"/>')
        for _ in range(3):
            x = rng.uniform(left + 40, right - 40)
            out.append(f'<path d="M{num(x)} {num(y0 - 6)} l{num(rng.uniform(-4, 4))} 26" stroke="#17111f" '
                       f'stroke-width="2.5" opacity="0.6"/>')
    # The bay's pointed arch and the diagonal ribs.
    arch = (f'M{num(left)} {SPRING} Q{num(left)} {num(apex + 80)} {num(mid)} {apex} '
            f'Q{num(right)} {num(apex + 80)} {num(right)} {SPRING}')
    ribs = (f'M{num(left)} {SPRING} Q{num(left + (mid - left) * 0.55)} {num(apex + 30)} {num(mid)} {num(apex + 6)} '
            f'M{num(right)} {SPRING} Q{num(right - (right - mid) * 0.55)} {num(apex + 30)} {num(mid)} {num(apex + 6)}')
    for d in (arch, ribs):
        out.append(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="26" stroke-linecap="round"/>')
        out.append(f'<path d="{d}" fill="none" stroke="#5a4a6a" stroke-width="18" stroke-linecap="round"/>')
        out.append(f'<path d="{d}" fill="none" stroke="#7a6a8a" stroke-width="5" stroke-linecap="round" '
                   'opacity="0.7"/>')
    out.append(f'<circle cx="{num(mid)}" cy="{apex + 6}" r="22" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>')
    out.append(f'<circle cx="{num(mid)}" cy="{apex + 6}" r="9" fill="#a8844a" stroke="{INK}" stroke-width="2"/>')
    return "".join(out)


def pillar(x):
    """A pillar between two bays, its capital where the ribs spring and its base on the floor."""
    left = x - PILLAR / 2
    return (f'<rect x="{num(left)}" y="{SPRING}" width="{PILLAR}" height="{FLOOR - SPRING}" fill="url(#pillar)" '
            f'stroke="{INK}" stroke-width="4"/>'
            f'<path d="M{num(left + 24)} {SPRING + 30} L{num(left + 24)} {FLOOR - 40}" stroke="#2a2132" stroke-width="4"/>'
            f'<path d="M{num(left + PILLAR - 24)} {SPRING + 30} L{num(left + PILLAR - 24)} {FLOOR - 40}" '
            'stroke="#2a2132" stroke-width="4"/>'
            f'<path d="M{num(left - 18)} {SPRING - 26} L{num(left + PILLAR + 18)} {SPRING - 26} '
            f'L{num(left + PILLAR)} {SPRING + 14} L{num(left)} {SPRING + 14} Z" fill="#5a4a6a" stroke="{INK}" '
            'stroke-width="4" stroke-linejoin="round"/>'
            f'<rect x="{num(left - 16)}" y="{FLOOR - 40}" width="{PILLAR + 32}" height="40" rx="4" fill="#4a3c58" '
            f'stroke="{INK}" stroke-width="4"/>')


def stag(cx, cy, size, fill, stroke=INK):
    """The hunt's sign: a stag's head seen from the front, its antlers spread over it."""
    s = size / 100
    def p(x, y):
        return f"{num(cx + x * s)} {num(cy + y * s)}"
    head = (f'M{p(-16, -18)} Q{p(-30, -22)} {p(-34, -34)} Q{p(-20, -30)} {p(-12, -26)} '
            f'Q{p(0, -32)} {p(12, -26)} Q{p(20, -30)} {p(34, -34)} Q{p(30, -22)} {p(16, -18)} '
            f'Q{p(14, 10)} {p(6, 34)} Q{p(0, 42)} {p(-6, 34)} Q{p(-14, 10)} {p(-16, -18)} Z')
    antler = (f'M{p(-10, -28)} Q{p(-22, -56)} {p(-40, -70)} M{p(-18, -48)} Q{p(-34, -52)} {p(-44, -46)} '
              f'M{p(-28, -60)} Q{p(-28, -76)} {p(-22, -86)} M{p(-36, -66)} Q{p(-52, -72)} {p(-58, -64)}')
    mirrored = (f'M{p(10, -28)} Q{p(22, -56)} {p(40, -70)} M{p(18, -48)} Q{p(34, -52)} {p(44, -46)} '
                f'M{p(28, -60)} Q{p(28, -76)} {p(22, -86)} M{p(36, -66)} Q{p(52, -72)} {p(58, -64)}')
    width = max(2.0, 9 * s)
    return (f'<path d="{antler}{mirrored}" fill="none" stroke="{stroke}" stroke-width="{num(width + 4 * s)}" '
            'stroke-linecap="round"/>'
            f'<path d="{antler}{mirrored}" fill="none" stroke="{fill}" stroke-width="{num(width)}" stroke-linecap="round"/>'
            f'<path d="{head}" fill="{fill}" stroke="{stroke}" stroke-width="{num(max(2.0, 4 * s))}" stroke-linejoin="round"/>'
            f'<circle cx="{p(-7, -4).split()[0]}" cy="{p(-7, -4).split()[1]}" r="{num(3.5 * s)}" fill="{stroke}"/>'
            f'<circle cx="{p(7, -4).split()[0]}" cy="{p(7, -4).split()[1]}" r="{num(3.5 * s)}" fill="{stroke}"/>')


def banner(x, top, length, cloth):
    """A hunt's banner hanging from its rod: a long swallow-tailed cloth with a gold hem and the stag."""
    half = 58
    bottom = top + length
    cloth_path = (f'M{num(x - half)} {top} L{num(x + half)} {top} L{num(x + half)} {bottom} '
                  f'L{num(x)} {num(bottom - 70)} L{num(x - half)} {bottom} Z')
    return (f'<rect x="{num(x - half - 22)}" y="{top - 14}" width="{2 * half + 44}" height="14" rx="7" '
            f'fill="url(#gold)" stroke="{INK}" stroke-width="3"/>'
            f'<path d="{cloth_path}" fill="url(#{cloth})" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M{num(x - half + 12)} {top + 8} L{num(x - half + 12)} {num(bottom - 22)} '
            f'M{num(x + half - 12)} {top + 8} L{num(x + half - 12)} {num(bottom - 22)}" stroke="#f0c978" '
            'stroke-width="4" opacity="0.85"/>'
            f'<path d="M{num(x - half + 12)} {num(bottom - 22)} L{num(x)} {num(bottom - 88)} '
            f'L{num(x + half - 12)} {num(bottom - 22)}" fill="none" stroke="#f0c978" stroke-width="4" opacity="0.85"/>'
            + stag(x, top + 150, 76, "url(#gold)"))


def window(cx):
    """The tall window at the far end of the middle bay, the stag in its glass and moonlight around it."""
    left, right, top, bottom = cx - 120, cx + 120, 300, 820
    d = (f'M{left} {bottom} L{left} {top + 130} Q{left} {top} {cx} {top - 40} Q{right} {top} {right} {top + 130} '
         f'L{right} {bottom} Z')
    lead = "".join(f'M{left} {y} L{right} {y} ' for y in range(top + 160, bottom, 110))
    return (f'<ellipse cx="{cx}" cy="{(top + bottom) / 2}" rx="300" ry="420" fill="url(#window)"/>'
            f'<path d="{d}" fill="url(#glass)" stroke="{INK}" stroke-width="8"/>'
            f'<path d="{lead}M{cx} {top - 30} L{cx} {bottom}" stroke="#1e1826" stroke-width="4" opacity="0.8"/>'
            + stag(cx, 560, 150, "#f0c978", "#3a2016")
            + f'<path d="{d}" fill="none" stroke="#5a4a6a" stroke-width="22"/>'
            f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="4"/>'
            f'<rect x="{left - 40}" y="{bottom}" width="{right - left + 80}" height="26" rx="4" fill="#4a3c58" '
            f'stroke="{INK}" stroke-width="4"/>')


def trophy(cx, cy):
    """A stag's head the hunt has taken, mounted on a shield of wood on the wall of a side bay."""
    return (f'<path d="M{cx - 64} {cy - 40} L{cx + 64} {cy - 40} L{cx + 64} {cy + 30} Q{cx + 64} {cy + 80} {cx} {cy + 104} '
            f'Q{cx - 64} {cy + 80} {cx - 64} {cy + 30} Z" fill="#5a3a22" stroke="{INK}" stroke-width="5"/>'
            f'<path d="M{cx - 50} {cy - 28} L{cx + 50} {cy - 28} L{cx + 50} {cy + 28} Q{cx + 50} {cy + 68} {cx} {cy + 88} '
            f'Q{cx - 50} {cy + 68} {cx - 50} {cy + 28} Z" fill="none" stroke="#a8844a" stroke-width="3"/>'
            + stag(cx, cy + 20, 120, "#a08870"))


def alcove(rng, cx):
    """A side bay's arched alcove with a trophy in it."""
    left, right, top, bottom = cx - 150, cx + 150, 470, 900
    d = f'M{left} {bottom} L{left} {top + 110} Q{left} {top} {cx} {top - 30} Q{right} {top} {right} {top + 110} L{right} {bottom} Z'
    return (f'<path d="{d}" fill="#1c1622" stroke="{INK}" stroke-width="6"/>'
            f'<path d="{d}" fill="none" stroke="#4a3c58" stroke-width="16"/>'
            + trophy(cx, 640)
            + f'<rect x="{left - 20}" y="{bottom}" width="{right - left + 40}" height="22" rx="4" fill="#4a3c58" '
            f'stroke="{INK}" stroke-width="4"/>')


def torch(x, y):
    """A torch in an iron bracket on a pillar's face, its flame and the light it throws."""
    return (f'<circle cx="{x}" cy="{y - 40}" r="150" fill="url(#torch)"/>'
            f'<path d="M{x - 16} {y} L{x + 16} {y} L{x + 8} {y + 54} L{x - 8} {y + 54} Z" fill="#3a2e3a" '
            f'stroke="{INK}" stroke-width="3"/>'
            f'<path d="M{x} {y - 62} Q{x + 22} {y - 26} {x + 12} {y - 4} Q{x} {y + 4} {x - 12} {y - 4} '
            f'Q{x - 22} {y - 26} {x} {y - 62} Z" fill="#ff9a3a" stroke="#a8441a" stroke-width="2"/>'
            f'<path d="M{x} {y - 38} Q{x + 10} {y - 18} {x + 5} {y - 6} Q{x} {y - 2} {x - 5} {y - 6} '
            f'Q{x - 10} {y - 18} {x} {y - 38} Z" fill="#ffe69a"/>')


def candle_ring(cx, top, y):
    """The ring of candles hanging on chains from the middle vault's boss."""
    out = [f'<ellipse cx="{cx}" cy="{y}" rx="260" ry="120" fill="url(#candles)"/>']
    for dx in (-90, 0, 90):
        out.append(f'<path d="M{cx} {top} L{cx + dx} {y}" stroke="#2a2132" stroke-width="4"/>')
    out.append(f'<ellipse cx="{cx}" cy="{y}" rx="110" ry="22" fill="none" stroke="{INK}" stroke-width="12"/>')
    out.append(f'<ellipse cx="{cx}" cy="{y}" rx="110" ry="22" fill="none" stroke="#6a5a4a" stroke-width="6"/>')
    for i in range(7):
        a = math.pi * (0.08 + 0.84 * i / 6)
        x = cx - 110 * math.cos(a)
        yy = y + 22 * math.sin(a) - 4
        out.append(f'<rect x="{num(x - 5)}" y="{num(yy - 24)}" width="10" height="24" rx="2" fill="#efe4c8" '
                   f'stroke="{INK}" stroke-width="2"/>')
        out.append(f'<path d="M{num(x)} {num(yy - 40)} Q{num(x + 6)} {num(yy - 30)} {num(x)} {num(yy - 24)} '
                   f'Q{num(x - 6)} {num(yy - 30)} {num(x)} {num(yy - 40)} Z" fill="#ffd070"/>')
    return "".join(out)


def floor(rng):
    """The flagstones running to the far wall, their joints converging on the window, and the runner up
    the middle of the hall."""
    vanish_x, vanish_y = 800, 640
    out = [f'<rect x="0" y="{FLOOR}" width="{WIDTH}" height="{HEIGHT - FLOOR}" fill="url(#floor)"/>']
    for i in range(-12, 13):
        x = 800 + i * 150
        top_x = vanish_x + (x - vanish_x) * (FLOOR - vanish_y) / (HEIGHT - vanish_y)
        out.append(f'<path d="M{num(top_x)} {FLOOR} L{num(x)} {HEIGHT}" stroke="#1e1826" stroke-width="3"/>')
    y = FLOOR
    step = 22
    while y < HEIGHT:
        out.append(f'<path d="M0 {num(y)} L{WIDTH} {num(y)}" stroke="#1e1826" stroke-width="3"/>')
        y += step
        step *= 1.35
    for _ in range(14):
        x = rng.uniform(40, WIDTH - 40)
        yy = rng.uniform(FLOOR + 30, HEIGHT - 20)
        out.append(f'<ellipse cx="{num(x)}" cy="{num(yy)}" rx="{num(rng.uniform(8, 18))}" ry="{num(rng.uniform(3, 6))}" '
                   'fill="#1e1826" opacity="0.6"/>')
    near, far = 210, 110
    out.append(f'<path d="M{800 - far} {FLOOR} L{800 + far} {FLOOR} L{800 + near} {HEIGHT} L{800 - near} {HEIGHT} Z" '
               f'fill="url(#runner)" stroke="{INK}" stroke-width="4"/>')
    out.append(f'<path d="M{800 - far + 16} {FLOOR} L{800 - near + 24} {HEIGHT} M{800 + far - 16} {FLOOR} '
               f'L{800 + near - 24} {HEIGHT}" stroke="#f0c978" stroke-width="4" opacity="0.8"/>')
    return "".join(out)


def hall():
    rng = random.Random(SEED)
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">',
        defs(),
        f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#vault)"/>',
        f'<rect x="0" y="{SPRING}" width="{WIDTH}" height="{FLOOR - SPRING}" fill="url(#wall)"/>',
        stones(rng, 0, SPRING, WIDTH, FLOOR, 54, 120),
    ]
    for left, right in zip(PILLARS, PILLARS[1:]):
        parts.append(vault(rng, left, right))
    parts.append(window(800))
    parts.append(alcove(rng, 266))
    parts.append(alcove(rng, 1334))
    parts.append(floor(rng))
    for x in PILLARS:
        parts.append(pillar(x))
    # The banners hang at the pillars' sides, two flanking the window in the middle bay, and the torches
    # burn on the pillars' faces under them.
    parts.append(banner(640, SPRING + 40, 380, "crimson"))
    parts.append(banner(960, SPRING + 40, 380, "plum"))
    parts.append(banner(110, SPRING + 40, 360, "plum"))
    parts.append(banner(1490, SPRING + 40, 360, "crimson"))
    for x in PILLARS[1:-1]:
        parts.append(torch(x, 700))
    parts.append(candle_ring(800, 102, 300))
    parts.append(f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#corners)"/>')
    parts.append("</svg>")
    return "".join(parts) + "\n"


BOOK = 512


def page_lines(rng, left, right, top, bottom, slant):
    """A page's written lines, of uneven length, the page's far edge slanting with its curve."""
    out = []
    y = top
    while y < bottom:
        end = right - rng.uniform(0, 50) if rng.random() < 0.8 else left + (right - left) * rng.uniform(0.3, 0.6)
        out.append(f'<path d="M{num(left)} {num(y)} L{num(end)} {num(y + slant * (end - left))}" stroke="#6a5040" '
                   'stroke-width="4" stroke-linecap="round" opacity="0.75"/>')
        y += 22
    return "".join(out)


def chronicle():
    rng = random.Random(SEED + 1)
    cx = BOOK / 2
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{BOOK}" height="{BOOK}" viewBox="0 0 {BOOK} {BOOK}">',
        '<defs>'
        '<radialGradient id="glow" cx="0.5" cy="0.45" r="0.5"><stop offset="0" stop-color="#f5cf6e" stop-opacity="0.35"/>'
        '<stop offset="1" stop-color="#f5cf6e" stop-opacity="0"/></radialGradient>'
        '<linearGradient id="page" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f4e6c4"/>'
        '<stop offset="1" stop-color="#d8c49a"/></linearGradient>'
        '<linearGradient id="wood" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7a4a2a"/>'
        '<stop offset="1" stop-color="#3e2414"/></linearGradient>'
        '<linearGradient id="cover" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8a2a36"/>'
        '<stop offset="1" stop-color="#4a1220"/></linearGradient>'
        '<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe69a"/>'
        '<stop offset="1" stop-color="#a8844a"/></linearGradient>'
        '</defs>',
        f'<ellipse cx="{cx}" cy="220" rx="250" ry="200" fill="url(#glow)"/>',
        # The lectern: its sloping desk, post and foot.
        f'<path d="M226 330 L286 330 L296 452 L216 452 Z" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>',
        f'<path d="M156 480 Q256 440 356 480 L348 496 L164 496 Z" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>',
        f'<path d="M60 320 L452 320 L420 352 L92 352 Z" fill="#5a341a" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>',
        # The book's cover under its pages, then the two pages curving up from the spine.
        f'<path d="M44 318 L80 136 Q170 116 256 146 Q342 116 432 136 L468 318 Q360 296 256 330 Q152 296 44 318 Z" '
        f'fill="url(#cover)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>',
        f'<path d="M66 300 L96 128 Q180 108 252 140 L252 318 Q160 284 66 300 Z" fill="url(#page)" stroke="{INK}" '
        'stroke-width="4" stroke-linejoin="round"/>',
        f'<path d="M446 300 L416 128 Q332 108 260 140 L260 318 Q352 284 446 300 Z" fill="url(#page)" stroke="{INK}" '
        'stroke-width="4" stroke-linejoin="round"/>',
        page_lines(rng, 112, 236, 162, 286, 0.04),
        page_lines(rng, 276, 400, 162, 286, -0.04),
        f'<path d="M252 140 L252 318 M260 140 L260 318" stroke="#a89070" stroke-width="3"/>',
        # The ribbon hanging from the spine with the stag in red wax on it.
        f'<path d="M248 318 L244 420 L256 404 L268 420 L264 318 Z" fill="#6a3a8a" stroke="{INK}" stroke-width="3"/>',
        f'<circle cx="256" cy="384" r="30" fill="#a82a2a" stroke="{INK}" stroke-width="4"/>',
        f'<circle cx="256" cy="384" r="22" fill="none" stroke="#701818" stroke-width="3"/>',
        stag(256, 392, 34, "#e05050", "#5a1010"),
        # The inkwell on the desk's corner with its quill.
        f'<path d="M392 300 L436 300 L444 330 L384 330 Z" fill="#2a2238" stroke="{INK}" stroke-width="4"/>',
        f'<rect x="400" y="288" width="28" height="14" rx="3" fill="#3a3048" stroke="{INK}" stroke-width="3"/>',
        f'<path d="M414 292 Q440 200 492 96 Q470 170 452 206 Q444 250 414 292 Z" fill="#efe4d8" stroke="{INK}" '
        'stroke-width="4" stroke-linejoin="round"/>',
        f'<path d="M414 292 Q452 196 488 108" fill="none" stroke="#a8a090" stroke-width="3"/>',
        "</svg>",
    ]
    return "".join(parts) + "\n"


def crest():
    size = 512
    cx = size / 2
    shield = ('M136 120 L376 120 L376 250 Q376 380 256 448 Q136 380 136 250 Z')
    half = ('M256 120 L376 120 L376 250 Q376 380 256 448 Z')
    spear = lambda x0, y0, x1, y1: (
        f'<path d="M{x0} {y0} L{x1} {y1}" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
        f'<path d="M{x0} {y0} L{x1} {y1}" stroke="#8a5a32" stroke-width="9" stroke-linecap="round"/>')
    head = lambda x, y, a: (
        f'<g transform="translate({x} {y}) rotate({a})"><path d="M0 -44 Q14 -16 10 6 L-10 6 Q-14 -16 0 -44 Z" '
        f'fill="#c8c8d8" stroke="{INK}" stroke-width="4"/><rect x="-12" y="4" width="24" height="8" rx="2" '
        f'fill="url(#gold)" stroke="{INK}" stroke-width="3"/></g>')
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">',
        '<defs>'
        '<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#f5cf6e" stop-opacity="0.32"/>'
        '<stop offset="1" stop-color="#f5cf6e" stop-opacity="0"/></radialGradient>'
        '<linearGradient id="crimson" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#b83244"/>'
        '<stop offset="1" stop-color="#5a101c"/></linearGradient>'
        '<linearGradient id="plum" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7a4a9a"/>'
        '<stop offset="1" stop-color="#2e1844"/></linearGradient>'
        '<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe69a"/>'
        '<stop offset="0.55" stop-color="#f0c978"/><stop offset="1" stop-color="#a8844a"/></linearGradient>'
        '</defs>',
        f'<circle cx="{cx}" cy="270" r="240" fill="url(#glow)"/>',
        spear(96, 460, 400, 80), spear(416, 460, 112, 80),
        head(400, 80, 38.7), head(112, 80, -38.7),
        f'<path d="{shield}" fill="url(#crimson)"/>',
        f'<path d="{half}" fill="url(#plum)"/>',
        f'<path d="{shield}" fill="none" stroke="{INK}" stroke-width="14" stroke-linejoin="round"/>',
        f'<path d="{shield}" fill="none" stroke="url(#gold)" stroke-width="8" stroke-linejoin="round"/>',
        stag(cx, 290, 150, "url(#gold)"),
        # The hunting horn hung on a cord under the shield.
        f'<path d="M200 452 Q256 486 312 452" fill="none" stroke="#c9a15a" stroke-width="4"/>',
        f'<path d="M196 458 Q236 500 300 470 L312 486 Q232 520 184 466 Z" fill="url(#gold)" stroke="{INK}" '
        'stroke-width="4" stroke-linejoin="round"/>',
        f'<ellipse cx="306" cy="478" rx="10" ry="16" transform="rotate(-30 306 478)" fill="#6a4a2a" stroke="{INK}" stroke-width="3"/>',
        "</svg>",
    ]
    return "".join(parts) + "\n"


if __name__ == "__main__":
    write(os.path.join(FOLDER, "hall.svg"), hall())
    write(os.path.join(FOLDER, "chronicle.svg"), chronicle())
    write(os.path.join(FOLDER, "crest.svg"), crest())
