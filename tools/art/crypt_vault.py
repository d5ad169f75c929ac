#!/usr/bin/env python3
"""Writes the bone crypt's upper gallery as SVG: the wall that rises over the far layer's arcade where a
tall screen looks higher than the arcade's candles. A string course of cut stone runs along its foot, over
the arcade's arches; above it stand the ossuary's niches, one a bay, their skulls stacked in the dark
behind a round arch on stone piers up into the arch, some lit by a candle; over them the vault's ribs spring from the
piers and meet in the dark, with a chain and its lantern hanging in a few bays. It repeats horizontally
at the arcade's width, its bays over the arcade's, and its foot fades out so that it stands on the arcade
without a seam. The skulls, lights and chains come from a fixed seed, so the same file comes out of every
run. Run it again after changing the numbers below."""

import os
import random
import sys

from art_files import write

WIDTH, HEIGHT = 2048, 1024  # pixels; repeats horizontally, as the far layer does
BAYS = 8                    # the far layer's arcade has eight arches across its width
SEED = 7321
INK = "#1a1020"
STONE = ["#3a2f41", "#362b3d", "#3e3246", "#33293a"]
STONE_LIGHT = "#4c3f55"
DARK = "#120d17"
BONE = "#cfc2a6"
BONE_SHADE = "#9c8f78"
COURSE_Y = 880              # the string course's top, over the arcade's arches
NICHE_TOP = 330             # the niches' arch tops
NICHE_FOOT = 840


def course(rng):
    """The string course: a row of cut stones with a lit upper edge."""
    parts = [f'<rect x="0" y="{COURSE_Y}" width="{WIDTH}" height="64" fill="{STONE[0]}"/>',
             f'<rect x="0" y="{COURSE_Y}" width="{WIDTH}" height="6" fill="{STONE_LIGHT}"/>']
    x = 0
    while x < WIDTH:
        w = 96 + rng.randrange(3) * 16
        w = min(w, WIDTH - x)
        parts.append(f'<rect x="{x}" y="{COURSE_Y + 6}" width="{w}" height="58" fill="{rng.choice(STONE)}" '
                     f'stroke="{INK}" stroke-width="3"/>')
        x += w
    return parts


def skull(x, y, r, rng):
    """A skull in three-quarter dark: its dome, its jaw and two sockets."""
    tilt = rng.uniform(-14, 14)
    tone = rng.choice([BONE, BONE_SHADE, "#b8ab90"])
    return (f'<g transform="rotate({tilt:.0f} {x:.1f} {y:.1f})">'
            f'<ellipse cx="{x:.1f}" cy="{y + r * 0.62:.1f}" rx="{r * 0.55:.1f}" ry="{r * 0.42:.1f}" fill="{tone}" stroke="{INK}" stroke-width="3"/>'
            f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="{tone}" stroke="{INK}" stroke-width="3"/>'
            f'<ellipse cx="{x - r * 0.38:.1f}" cy="{y + r * 0.12:.1f}" rx="{r * 0.24:.1f}" ry="{r * 0.28:.1f}" fill="{INK}"/>'
            f'<ellipse cx="{x + r * 0.38:.1f}" cy="{y + r * 0.12:.1f}" rx="{r * 0.24:.1f}" ry="{r * 0.28:.1f}" fill="{INK}"/>'
            f'<path d="M{x - r * 0.1:.1f} {y + r * 0.5:.1f} L{x:.1f} {y + r * 0.32:.1f} L{x + r * 0.1:.1f} {y + r * 0.5:.1f} Z" fill="{INK}"/>'
            '</g>')


def niche(left, width, rng):
    """One bay's niche: a round-arched opening between piers, skulls stacked on its shelves."""
    parts = []
    pier = 34
    inner_l, inner_r = left + pier, left + width - pier
    cx = (inner_l + inner_r) / 2
    radius = (inner_r - inner_l) / 2
    spring = NICHE_TOP + radius
    opening = (f'M{inner_l:.1f} {NICHE_FOOT} L{inner_l:.1f} {spring:.1f} '
               f'A{radius:.1f} {radius:.1f} 0 0 1 {inner_r:.1f} {spring:.1f} L{inner_r:.1f} {NICHE_FOOT} Z')
    parts.append(f'<path d="{opening}" fill="{DARK}"/>')
    # The skulls, row on row from the niche's foot up into its arch, so that the niche is full of them
    # and no dark stands over its shelves; a lit niche has its candle on the shelf under the arch.
    r = 19
    step = 2 * r * 1.05
    rows = int((NICHE_FOOT - 30 - NICHE_TOP) / step)
    lit = rng.random() < 0.5
    candle_row = int((NICHE_FOOT - 30 - spring) / step)
    span = inner_r - inner_l - 2 * r - 8
    for row in range(rows):
        y = NICHE_FOOT - 30 - row * step
        count = 4 if row % 2 == 0 else 3
        for i in range(count):
            x = inner_l + r + 4 + span * (i if count == 4 else i + 0.5) / 3
            if y < spring and (x - cx) ** 2 + (y - spring) ** 2 > (radius - r - 4) ** 2:
                continue  # outside the arch
            if lit and row == candle_row and abs(x - cx) < 2 * r:
                continue  # the candle's place
            if rng.random() < 0.12:
                continue
            parts.append(skull(x, y, r * rng.uniform(0.88, 1.05), rng))
        shelf = y + r * 1.05
        if shelf > spring:
            parts.append(f'<rect x="{inner_l:.1f}" y="{shelf:.1f}" width="{inner_r - inner_l:.1f}" height="6" fill="{STONE[1]}" stroke="{INK}" stroke-width="2"/>')
    if lit:
        cy = NICHE_FOOT - 30 - candle_row * step + 8
        parts.append(f'<ellipse cx="{cx:.1f}" cy="{cy - 10:.1f}" rx="70" ry="80" fill="url(#candle)"/>')
        parts.append(f'<rect x="{cx - 5:.1f}" y="{cy - 12:.1f}" width="10" height="24" rx="2" fill="#efe3c4" stroke="{INK}" stroke-width="2"/>')
        parts.append(f'<path d="M{cx:.1f} {cy - 30:.1f} Q{cx + 6:.1f} {cy - 18:.1f} {cx:.1f} {cy - 12:.1f} Q{cx - 6:.1f} {cy - 18:.1f} {cx:.1f} {cy - 30:.1f} Z" fill="#ffc860"/>')
    # The arch's voussoirs and the niche's rim.
    parts.append(f'<path d="{opening}" fill="none" stroke="{STONE_LIGHT}" stroke-width="10"/>')
    parts.append(f'<path d="{opening}" fill="none" stroke="{INK}" stroke-width="3"/>')
    return parts


def piers_and_ribs():
    """The piers between the niches and the vault's ribs springing from them, meeting over each bay."""
    parts = []
    bay = WIDTH / BAYS
    for i in range(BAYS + 1):
        x = i * bay
        parts.append(f'<rect x="{x - 34:.1f}" y="{NICHE_TOP - 40}" width="68" height="{COURSE_Y - NICHE_TOP + 40}" fill="{STONE[2]}" stroke="{INK}" stroke-width="3"/>')
        parts.append(f'<rect x="{x - 44:.1f}" y="{NICHE_TOP - 64}" width="88" height="26" fill="{STONE[3]}" stroke="{INK}" stroke-width="3"/>')
    for i in range(BAYS):
        left, right = i * bay, (i + 1) * bay
        mid = (left + right) / 2
        # Two ribs from each pier's capital up to the bay's crown, and the crown's boss.
        rib = (f'M{left:.1f} {NICHE_TOP - 64} Q{left + bay * 0.1:.1f} {60} {mid:.1f} {30} '
               f'Q{right - bay * 0.1:.1f} {60} {right:.1f} {NICHE_TOP - 64}')
        parts.append(f'<path d="{rib}" fill="none" stroke="{INK}" stroke-width="26"/>')
        parts.append(f'<path d="{rib}" fill="none" stroke="{STONE[0]}" stroke-width="18"/>')
        parts.append(f'<path d="{rib}" fill="none" stroke="{STONE_LIGHT}" stroke-width="4" transform="translate(0 -5)"/>')
        parts.append(f'<circle cx="{mid:.1f}" cy="34" r="18" fill="{STONE[2]}" stroke="{INK}" stroke-width="3"/>')
    return parts


def chains(rng):
    """A chain and its lantern hanging from the crown of a few bays, in front of the niches."""
    parts = []
    bay = WIDTH / BAYS
    for i in range(BAYS):
        if rng.random() < 0.55:
            continue
        x = i * bay + bay / 2 + rng.uniform(-20, 20)
        length = rng.uniform(150, 250)
        y = 50
        while y < 50 + length:
            parts.append(f'<ellipse cx="{x:.1f}" cy="{y + 9:.1f}" rx="5" ry="10" fill="none" stroke="#5a4d5e" stroke-width="3.5"/>')
            y += 16
        top = 50 + length
        parts.append(f'<ellipse cx="{x:.1f}" cy="{top + 34:.1f}" rx="80" ry="90" fill="url(#candle)"/>')
        parts.append(f'<path d="M{x - 18:.1f} {top + 8:.1f} L{x + 18:.1f} {top + 8:.1f} L{x + 24:.1f} {top + 56:.1f} L{x - 24:.1f} {top + 56:.1f} Z" fill="#2a2230" stroke="{INK}" stroke-width="3"/>')
        parts.append(f'<rect x="{x - 12:.1f}" y="{top + 18:.1f}" width="24" height="30" fill="#ffcf70" opacity="0.85"/>')
        parts.append(f'<path d="M{x - 26:.1f} {top + 8:.1f} L{x:.1f} {top - 6:.1f} L{x + 26:.1f} {top + 8:.1f} Z" fill="#3a3040" stroke="{INK}" stroke-width="3"/>')
    return parts


def vault():
    rng = random.Random(SEED)
    bay = WIDTH / BAYS
    body = []
    body += piers_and_ribs()
    for i in range(BAYS):
        body += niche(i * bay, bay, rng)
    body += course(rng)
    body += chains(rng)
    text = "\n  ".join(body)
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">
  <!-- bone_crypt vault: {WIDTH}x{HEIGHT}, repeats horizontally, stands over the far layer's arcade; written by tools/art/crypt_vault.py. -->
  <defs>
    <linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#0c0912"/><stop offset="0.55" stop-color="#221a2a"/><stop offset="1" stop-color="#2a1f33"/></linearGradient>
    <radialGradient id="candle"><stop offset="0" stop-color="#f0c98a" stop-opacity="0.45"/><stop offset="1" stop-color="#f0c98a" stop-opacity="0"/></radialGradient>
    <linearGradient id="dusk" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#0c0912" stop-opacity="0.85"/><stop offset="0.3" stop-color="#0c0912" stop-opacity="0.35"/><stop offset="0.6" stop-color="#0c0912" stop-opacity="0"/></linearGradient>
    <linearGradient id="footFade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff"/><stop offset="0.9" stop-color="#fff"/><stop offset="1" stop-color="#000"/></linearGradient>
    <mask id="foot"><rect width="{WIDTH}" height="{HEIGHT}" fill="url(#footFade)"/></mask>
  </defs>
  <g mask="url(#foot)">
  <rect width="{WIDTH}" height="{HEIGHT}" fill="url(#wall)"/>
  {text}
  <rect width="{WIDTH}" height="{HEIGHT}" fill="url(#dusk)"/>
  </g>
</svg>
'''


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "art", "backdrops", "bone_crypt")
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "vault.svg"), vault())
    return 0


if __name__ == "__main__":
    sys.exit(main())
