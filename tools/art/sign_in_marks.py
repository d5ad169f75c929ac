#!/usr/bin/env python3
"""Writes the marks of the link panel's sign-in buttons as SVG: one plain picture of our own for each
outside account a player may sign in with (a page for the social page, two speech balloons for the
chat network, two friends for the classmates' network, an envelope for the mail service, a headset for
the voice community, a plus, a leaf, a flower, a target, a gamepad, a cog) and a phone for a device.
None copies a service's own sign; the button's caption names the service. Each is an ink-outlined,
softly shaded picture on a round coloured plate; the few glints are placed from a fixed seed, so the
same files come out of every run. Run it again after changing a picture below."""

import os
import random
import sys

from art_files import write

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")
SEED = 9127
INK = "#1a1020"

DEFS = """<radialGradient id="shade" cx="0.38" cy="0.3" r="0.85"><stop offset="0" stop-color="#ffffff" stop-opacity="0.35"/><stop offset="0.5" stop-color="#ffffff" stop-opacity="0"/><stop offset="1" stop-color="#000000" stop-opacity="0.35"/></radialGradient>"""


def svg(comment, body):
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <!-- {comment}; written by tools/art/sign_in_marks.py. -->
  <defs>
    {DEFS}
  </defs>
  {body}
</svg>
'''


def shaded(d, fill, width=4):
    return (f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="url(#shade)"/>')


def circle(cx, cy, r):
    return f"M{cx - r},{cy} A{r},{r} 0 1 1 {cx + r},{cy} A{r},{r} 0 1 1 {cx - r},{cy} Z"


def plate(colour, rng):
    """The round plate in the service's colour, with a soft shadow and two glints on its upper left."""
    glints = ""
    for _ in range(2):
        x = 34 + rng.random() * 10
        y = 30 + rng.random() * 8
        glints += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{1.6 + rng.random() * 1.2:.1f}" fill="#ffffff" fill-opacity="0.7"/>'
    return (f'<circle cx="64" cy="68" r="58" fill="#000" fill-opacity="0.35"/>'
            + shaded(circle(64, 64, 56), colour, 5) + glints)


WHITE = "#f6f2ea"


def page(rng):
    """A page with three written lines and a folded corner."""
    return (plate("#3f63b0", rng)
            + shaded("M40,28 L78,28 L90,40 L90,100 L40,100 Z", WHITE, 4)
            + shaded("M78,28 L78,40 L90,40 Z", "#c8c0b4", 3)
            + "".join(f'<path d="M50,{y} L80,{y}" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
                      for y in (56, 70, 84)))


def balloons(rng):
    """Two speech balloons, one behind the other."""
    back = "M58,30 L98,30 Q106,30 106,38 L106,62 Q106,70 98,70 L92,70 L94,80 L82,70 L58,70 Q50,70 50,62 L50,38 Q50,30 58,30 Z"
    front = "M30,52 L72,52 Q80,52 80,60 L80,84 Q80,92 72,92 L48,92 L36,102 L38,92 L30,92 Q22,92 22,84 L22,60 Q22,52 30,52 Z"
    return plate("#3d86b8", rng) + shaded(back, "#cfe4f2", 4) + shaded(front, WHITE, 4)


def friends(rng):
    """Two friends side by side, heads and shoulders."""
    def person(x, fill):
        return (shaded(circle(x, 48, 13), fill, 4)
                + shaded(f"M{x - 22},96 Q{x - 22},66 {x},66 Q{x + 22},66 {x + 22},96 Z", fill, 4))
    return plate("#e0821e", rng) + person(80, "#ffe2b8") + person(48, WHITE)


def envelope(rng):
    """A closed envelope."""
    return (plate("#2f7fc4", rng)
            + shaded("M26,40 L102,40 L102,92 L26,92 Z", WHITE, 4)
            + f'<path d="M26,40 L64,70 L102,40" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            + f'<path d="M26,92 L54,64 M102,92 L74,64" fill="none" stroke="{INK}" stroke-width="3"/>')


def headset(rng):
    """A headset: the band and two ear pads."""
    band = "M30,72 Q30,28 64,28 Q98,28 98,72 L90,72 Q90,38 64,38 Q38,38 38,72 Z"
    return (plate("#6a5ad0", rng) + shaded(band, WHITE, 4)
            + shaded("M24,66 Q24,60 30,60 L40,60 L40,96 L30,96 Q24,96 24,90 Z", "#d8d2f6", 4)
            + shaded("M104,66 Q104,60 98,60 L88,60 L88,96 L98,96 Q104,96 104,90 Z", "#d8d2f6", 4))


def plus(rng):
    """A thick plus."""
    return plate("#c8463a", rng) + shaded("M54,28 L74,28 L74,54 L100,54 L100,74 L74,74 L74,100 L54,100 "
                                          "L54,74 L28,74 L28,54 L54,54 Z", WHITE, 4)


def leaf(rng):
    """A leaf on a short stem, with its middle vein."""
    return (plate("#6a6e7a", rng)
            + shaded("M64,104 Q26,86 32,50 Q40,26 92,24 Q98,70 64,104 Z", WHITE, 4)
            + f'<path d="M64,104 Q64,64 86,32" fill="none" stroke="{INK}" stroke-width="3"/>'
            + f'<path d="M64,104 L58,114" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')


def flower(rng):
    """A flower of five round petals about a gold heart."""
    petals = ""
    for index in range(5):
        petals += f'<g transform="rotate({index * 72} 64 64)">{shaded("M64,62 Q46,44 56,26 Q64,18 72,26 Q82,44 64,62 Z", WHITE, 3.5)}</g>'
    return plate("#c0303a", rng) + petals + shaded(circle(64, 64, 11), "#f2c24a", 3.5)


def target(rng):
    """A target of three rings."""
    return (plate("#3f9a5a", rng) + shaded(circle(64, 64, 38), WHITE, 4)
            + shaded(circle(64, 64, 25), "#f09a3a", 4) + shaded(circle(64, 64, 12), WHITE, 4))


def gamepad(rng):
    """A gamepad with its cross and two buttons."""
    body = "M34,46 L94,46 Q112,46 112,72 Q112,96 98,96 Q88,96 82,84 L46,84 Q40,96 30,96 Q16,96 16,72 Q16,46 34,46 Z"
    return (plate("#2f9a78", rng) + shaded(body, WHITE, 4)
            + f'<path d="M38,58 L38,76 M29,67 L47,67" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
            + shaded(circle(84, 62, 5), "#e05a4a", 3) + shaded(circle(94, 72, 5), "#4a8ae0", 3))


def cog(rng):
    """A cog of eight teeth about a hollow."""
    teeth = ""
    for index in range(8):
        teeth += f'<g transform="rotate({index * 45} 64 64)">{shaded("M56,20 L72,20 L74,36 L54,36 Z", WHITE, 3.5)}</g>'
    return (plate("#3a4a62", rng) + teeth + shaded(circle(64, 64, 30), WHITE, 4)
            + shaded(circle(64, 64, 12), "#3a4a62", 4))


def phone(rng):
    """A phone standing upright, its screen lit."""
    return (plate("#7a6a52", rng) + shaded("M44,22 Q44,16 50,16 L78,16 Q84,16 84,22 L84,106 Q84,112 78,112 "
                                           "L50,112 Q44,112 44,106 Z", "#3a3440", 4)
            + shaded("M50,28 L78,28 L78,96 L50,96 Z", "#bfe6f2", 3) + shaded(circle(64, 104, 4), WHITE, 2))


MARKS = {
    "ui/sign_in/social_page": ("The social page's sign-in mark: a written page", page),
    "ui/sign_in/chat_network": ("The chat network's sign-in mark: two speech balloons", balloons),
    "ui/sign_in/classmates": ("The classmates' network's sign-in mark: two friends", friends),
    "ui/sign_in/mail": ("The mail service's sign-in mark: an envelope", envelope),
    "ui/sign_in/community": ("The voice community's sign-in mark: a headset", headset),
    "ui/sign_in/plus": ("The search company's sign-in mark: a plus", plus),
    "ui/sign_in/leaf": ("The phone maker's account sign-in mark: a leaf", leaf),
    "ui/sign_in/flower": ("The other phone maker's sign-in mark: a flower", flower),
    "ui/sign_in/target": ("The game centre's sign-in mark: a target", target),
    "ui/sign_in/gamepad": ("The play store's games sign-in mark: a gamepad", gamepad),
    "ui/sign_in/cog": ("The game store's sign-in mark: a cog", cog),
    "ui/sign_in/device": ("A device's mark: a phone", phone),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else ROOT
    for index, (path, (comment, draw)) in enumerate(MARKS.items()):
        write(os.path.join(out, path + ".svg"), svg(comment, draw(random.Random(SEED + index))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
