#!/usr/bin/env python3
"""Writes the world map's cave markers as SVG: a pin in the colour of the cave's land with a gold ring,
and in it the cave's mouth, an arch of stones of that land around a dark way in where two eyes glow, with
the land's own touch (moss on the stones, a bone at the door, the forge's glow, icicles, kelp) or, for the
caves of a kind, what they give or the hourglass of their time. The stones' shades come from a fixed
seed, so every run writes the same files. Run it again after changing a cave's line below."""

import math
import os
import random
import sys

from art_files import write

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art", "ui", "world_map")
INK = "#1a1020"
SEED = 5113
PIN = "M64,8 C96,8 114,30 114,58 C114,86 80,104 64,118 C48,104 14,86 14,58 C14,30 32,8 64,8 Z"
RING = "M64,18 C90,18 104,36 104,58 C104,80 78,96 64,106 C50,96 24,80 24,58 C24,36 38,18 64,18 Z"

# file, what it is, pin colour, ring colour, stone light and dark, eye colour, touch
CAVES = [
    ("cave_moss", "a cave of the mossy forest", "#3f7a5c", "#f0c978", "#8a9a8a", "#5a6a5e", "#ffe070", "moss"),
    ("cave_crypt", "a cave of the bone crypt", "#6a4f8a", "#f0c978", "#9a8ea8", "#645878", "#c07aff", "bone"),
    ("cave_forge", "a cave of the lava forge", "#c2462a", "#f0c978", "#7a6460", "#4e3c3a", "#ffd060", "glow"),
    ("cave_frost", "a cave of the frozen hall", "#4a86c0", "#f0c978", "#b8cce0", "#7890b0", "#7ae0ff", "ice"),
    ("cave_temple", "a cave of the drowned temple", "#2f8a88", "#f0c978", "#7aa8a0", "#4a7470", "#9ff4e0", "kelp"),
    ("cave_timed", "a cave open for a time", "#8a5a25", "#f0c978", "#a89880", "#6e6050", None, "hourglass"),
    ("cave_gold", "a cave that gives gold", "#b07a25", "#fff0b0", "#b8a070", "#7a6440", None, "coin"),
    ("cave_bottles", "a cave that gives bottles", "#2f6a8a", "#bbffff", "#8aa8b8", "#5a7888", None, "bottle"),
]


def arch(rng, light, dark):
    """Seven wedge stones around the mouth, each its own shade, and the dark way in under them."""
    cx, cy, inner, outer = 64, 80, 20, 32
    parts = [f'<path d="M{cx - outer},{cy} A{outer},{outer} 0 0 1 {cx + outer},{cy} Z" fill="{dark}" stroke="{INK}" stroke-width="4"/>']
    for i in range(7):
        a0, a1 = math.pi * (1 - i / 7), math.pi * (1 - (i + 1) / 7)
        pts = [(cx + math.cos(a) * r, cy - math.sin(a) * r) for a, r in ((a0, inner), (a0, outer), (a1, outer), (a1, inner))]
        d = f"M{pts[0][0]:.1f},{pts[0][1]:.1f} L{pts[1][0]:.1f},{pts[1][1]:.1f} A{outer},{outer} 0 0 1 {pts[2][0]:.1f},{pts[2][1]:.1f} L{pts[3][0]:.1f},{pts[3][1]:.1f} A{inner},{inner} 0 0 0 {pts[0][0]:.1f},{pts[0][1]:.1f} Z"
        fill = light if rng.random() < 0.6 else dark
        parts.append(f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>')
    parts.append(f'<path d="M{cx - inner},{cy} A{inner},{inner} 0 0 1 {cx + inner},{cy} Z" fill="url(#mouth)"/>')
    parts.append(f'<path d="M{cx - outer - 6},{cy} H{cx + outer + 6}" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>')
    parts.append(f'<path d="M{cx - outer - 4},{cy} H{cx + outer + 4}" stroke="{light}" stroke-width="2.5" stroke-linecap="round"/>')
    return "".join(parts)


def eyes(colour):
    return "".join(f'<ellipse cx="{x}" cy="70" rx="3.2" ry="2.4" fill="{colour}"/><circle cx="{x}" cy="70" r="6" fill="{colour}" opacity="0.25"/>'
                   for x in (58, 70))


def touch(kind):
    if kind == "moss":
        return ('<path d="M34,78 Q36,64 44,56 Q48,62 46,70 Z M90,74 Q92,62 86,54 Q80,60 82,70 Z M56,48 Q64,42 72,48 Q64,52 56,48 Z" '
                'fill="#5aa040" stroke="#1a1020" stroke-width="2"/>')
    if kind == "bone":
        return ('<g transform="rotate(-12 64 84)"><rect x="48" y="81" width="32" height="6" rx="3" fill="#efe4c8" stroke="#1a1020" stroke-width="2"/>'
                + "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="#efe4c8" stroke="#1a1020" stroke-width="2"/>' for x, y in ((48, 81), (48, 87), (80, 81), (80, 87)))
                + '</g>')
    if kind == "glow":
        return '<path d="M44,80 A20,20 0 0 1 84,80 Z" fill="url(#forge)"/>'
    if kind == "ice":
        return "".join(f'<path d="M{x - 3},{y} L{x},{y + h} L{x + 3},{y} Z" fill="#e8f8ff" stroke="#1a1020" stroke-width="1.5" stroke-linejoin="round"/>'
                       for x, y, h in ((50, 64, 8), (58, 60, 10), (70, 60, 9), (78, 64, 7)))
    if kind == "kelp":
        return ('<path d="M38,80 C32,70 42,64 36,52 M92,80 C98,70 88,64 94,54" fill="none" stroke="#1a1020" stroke-width="6" stroke-linecap="round"/>'
                '<path d="M38,80 C32,70 42,64 36,52 M92,80 C98,70 88,64 94,54" fill="none" stroke="#4ab070" stroke-width="3" stroke-linecap="round"/>')
    if kind == "hourglass":
        return '<path d="M56,60 H72 L64,69 L72,78 H56 L64,69 Z" fill="#f5cf6e" stroke="#1a1020" stroke-width="2.5" stroke-linejoin="round"/>'
    if kind == "coin":
        return ('<circle cx="64" cy="70" r="9" fill="#f5cf6e" stroke="#1a1020" stroke-width="2.5"/>'
                '<circle cx="64" cy="70" r="5" fill="none" stroke="#b07a25" stroke-width="2"/>')
    if kind == "bottle":
        return ('<path d="M61,58 H67 V63 Q73,66 73,72 Q73,79 64,79 Q55,79 55,72 Q55,66 61,63 Z" fill="#7affd8" stroke="#1a1020" stroke-width="2.5" stroke-linejoin="round"/>')
    return ""


def marker(rng, what, pin, ring, light, dark, eye, kind):
    inside = arch(rng, light, dark) + (eyes(eye) if eye else "") + touch(kind)
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <!-- The map's marker of {what}: its mouth in an arch of stones on a pin; written by tools/art/cave_markers.py. -->
  <defs>
    <radialGradient id="mouth" cx="0.5" cy="0.9" r="0.9"><stop offset="0" stop-color="#2a2030"/><stop offset="1" stop-color="#0a070c"/></radialGradient>
    <radialGradient id="forge" cx="0.5" cy="1" r="0.9"><stop offset="0" stop-color="#ffb040" stop-opacity="0.85"/><stop offset="1" stop-color="#ff5a2a" stop-opacity="0"/></radialGradient>
    <radialGradient id="shade" cx="0.38" cy="0.3" r="0.85"><stop offset="0" stop-color="#ffffff" stop-opacity="0.3"/><stop offset="0.5" stop-color="#ffffff" stop-opacity="0"/><stop offset="1" stop-color="#000000" stop-opacity="0.3"/></radialGradient>
  </defs>
  <ellipse cx="64" cy="114" rx="40" ry="9" fill="#000" opacity="0.35"/>
  <path d="{PIN}" fill="{pin}" stroke="{INK}" stroke-width="6"/>
  <path d="{PIN}" fill="url(#shade)"/>
  <path d="{RING}" fill="none" stroke="{ring}" stroke-width="4"/>
  {inside}
</svg>
'''


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else ROOT
    os.makedirs(out, exist_ok=True)
    rng = random.Random(SEED)
    for name, what, pin, ring, light, dark, eye, kind in CAVES:
        write(os.path.join(out, name + ".svg"), marker(rng, what, pin, ring, light, dark, eye, kind))
    return 0


if __name__ == "__main__":
    sys.exit(main())
