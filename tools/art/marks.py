#!/usr/bin/env python3
"""Writes the small marks that stand beside a number, on a small button or in a row of marks, as SVG in
the game's style: a bright picture with a heavy ink outline and soft shading and no plate under it, so
that it still reads at twenty pixels. The heroes' stats (health, attack, defence, wisdom, agility), a
party's power, an attack held, points scored, players taking part, time left, a rating, a lock, the
infinity gem, a gilding, an autochess match's coin, the bin of a deletion, a reward, a defeat, a draw,
health coming back, a bomb, a mightier tap, a hero's tap and blade in each element, a hero's shards, a
hero away on a mission, abilities cast by themselves and the pen of an editable field, a phone, a
sparkle, a hero's rarity, a potion, something new to see, fire, more to read, a busy cog, a war horn, watching,
something not yet known, a hero's talent tree, a horseshoe, a closing cross, a tick of something done, a
pause, a play, an arrow calling back, an arrow going back, one going on, the chevrons that turn a page back and on, one moving up and one moving down, a plus and a minus that step a count, and attacks given back; and the settings
rows' pictures of each row's state or of what it opens. Nothing here is random. Run it again after
changing a picture below."""

import os
import sys

from art_files import write
from icons import EXTRA_GRADIENTS, INK, fist, shaded, svg

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")

MARKS = {}


def mark(path, comment):
    def register(draw):
        MARKS[path] = (comment, draw)
        return draw
    return register


def gradient(name, top, bottom, x2="0", y2="1"):
    return (f'<linearGradient id="{name}" x1="0" y1="0" x2="{x2}" y2="{y2}"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


# The marks' own colours, written only into the pictures that use them.
EXTRA_GRADIENTS.update({
    "red": gradient("red", "#ff8a7a", "#b01e2a"),
    "blue": gradient("blue", "#7ab8ff", "#2a4a9a"),
    "bolt": gradient("bolt", "#fffbe0", "#f5b030"),
    "spark": ('<radialGradient id="spark" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#7ac8ff" stop-opacity="0.6"/>'
              '<stop offset="1" stop-color="#7ac8ff" stop-opacity="0"/></radialGradient>'),
    "flame": gradient("flame", "#fff0a0", "#e8402a"),
    "frost": gradient("frost", "#f0fbff", "#5ab0e8"),
    "shard": gradient("shard", "#c8f0ff", "#2a78d8", "1", "1"),
    "orb": ('<radialGradient id="orb" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#f0d0ff"/>'
            '<stop offset="0.45" stop-color="#a060e8"/><stop offset="1" stop-color="#3a1a6a"/></radialGradient>'),
})


def gleam(d, width=6):
    """A short white stroke of light on the upper left of a shape."""
    return f'<path d="{d}" fill="none" stroke="#ffffff" stroke-opacity="0.75" stroke-width="{width}" stroke-linecap="round"/>'


@mark("ui/marks/health", "Health: a red heart with a gleam")
def health():
    heart = ("M64,116 C34,94 8,72 8,44 C8,24 22,10 40,10 C52,10 60,18 64,28 "
             "C68,18 76,10 88,10 C106,10 120,24 120,44 C120,72 94,94 64,116 Z")
    return (shaded(heart, "url(#red)", 7)
            + gleam("M24,40 Q26,26 40,24"))


def blade(width):
    return (shaded("M10,10 L30,12 L100,84 L86,98 L14,28 Z", "url(#steel)", width)
            + shaded("M74,92 L100,66 L112,78 L86,104 Z", "#d8a848", width - 1)
            + shaded("M96,96 L106,86 L120,100 L110,110 Z", "#7a4a2a", width - 1)
            + '<circle cx="118" cy="112" r="7" fill="#d8a848" stroke="#1a1020" stroke-width="4"/>'
            + '<path d="M20,18 L88,88" stroke="#ffffff" stroke-opacity="0.7" stroke-width="3"/>')


@mark("ui/marks/attack", "Attack: two crossed swords with gold guards")
def attack():
    one = blade(7)
    return one + f'<g transform="translate(128 0) scale(-1 1)">{one}</g>'


@mark("ui/marks/defence", "Defence: a blue kite shield in a gold rim, a boss at its heart")
def defence():
    outer = "M64,8 L112,22 Q114,80 64,120 Q14,80 16,22 Z"
    inner = "M64,22 L100,32 Q100,76 64,106 Q28,76 28,32 Z"
    return (shaded(outer, "url(#gold)", 7)
            + shaded(inner, "url(#blue)", 3)
            + '<path d="M64,26 L64,102 M32,50 L96,50" stroke="#f0c978" stroke-width="6"/>'
            + '<circle cx="64" cy="50" r="10" fill="url(#gold)" stroke="#1a1020" stroke-width="3"/>'
            + gleam("M36,38 Q36,64 52,84", 5))


@mark("ui/marks/wisdom", "Wisdom: a violet seeing orb on a gold stand, a spark in its depth")
def wisdom():
    return (shaded("M30,104 L98,104 L90,88 L38,88 Z", "url(#gold)", 6)
            + shaded("M22,104 L106,104 L106,118 L22,118 Z", "#8a5a25", 6)
            + f'<circle cx="64" cy="52" r="42" fill="url(#orb)" stroke="{INK}" stroke-width="7"/>'
            + '<path d="M64,36 L68,48 L80,52 L68,56 L64,68 L60,56 L48,52 L60,48 Z" fill="#fff6ff"/>'
            + gleam("M36,46 Q38,30 54,24", 5))


@mark("ui/marks/agility", "Agility: three swift gusts of wind curling back")
def agility():
    gusts = ("M12,40 L78,40 Q96,40 96,26 Q96,14 84,14 Q74,14 72,24",
             "M20,66 L100,66 Q118,66 118,82 Q118,96 104,96 Q92,96 90,86",
             "M12,92 L60,92")
    ink = "".join(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="18" stroke-linecap="round" stroke-linejoin="round"/>' for d in gusts)
    air = "".join(f'<path d="{d}" fill="none" stroke="#dff4ff" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>' for d in gusts)
    return ink + air + '<path d="M20,38 L60,38" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>'


@mark("ui/marks/power", "A party's power: a white-hot bolt crackling in a blue glow")
def power():
    bolt = "M76,6 L30,68 L58,68 L44,122 L98,52 L68,52 L86,6 Z"
    return ('<circle cx="64" cy="64" r="54" fill="url(#spark)"/>'
            + shaded(bolt, "url(#bolt)", 7)
            + '<path d="M72,18 L46,58" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>')


@mark("ui/marks/score", "Points scored: a gold star with two sparks beside it")
def score():
    star = "M60,14 L74,46 L110,48 L82,72 L92,108 L60,88 L28,108 L38,72 L10,48 L46,46 Z"
    spark = "M0,-12 L3,-3 L12,0 L3,3 L0,12 L-3,3 L-12,0 L-3,-3 Z"
    return (shaded(star, "url(#gold)", 7)
            + gleam("M58,32 L52,46", 5)
            + "".join(f'<g transform="translate({x} {y}) scale({k})"><path d="{spark}" fill="#fff6d0" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/></g>'
                      for x, y, k in ((108, 18, 1.0), (112, 100, 0.7))))


@mark("ui/marks/players", "Players taking part: two companions, the nearer in gold, the farther in blue")
def players():
    def person(x, y, fill, k=1.0):
        return (f'<g transform="translate({x} {y}) scale({k})">'
                + shaded("M-30,44 Q-30,10 0,10 Q30,10 30,44 Z", fill, 6)
                + f'<circle cx="0" cy="-10" r="17" fill="{fill}" stroke="{INK}" stroke-width="6"/><circle cx="0" cy="-10" r="17" fill="url(#shade)"/>'
                + '</g>')
    return person(82, 52, "url(#blue)", 0.9) + person(50, 68, "url(#gold)")


@mark("ui/marks/lock", "Locked: an iron padlock with a gold keyhole plate")
def lock():
    return ('<path d="M38,58 L38,40 Q38,14 64,14 Q90,14 90,40 L90,58" fill="none" stroke="#1a1020" stroke-width="20" stroke-linecap="round"/>'
            '<path d="M38,58 L38,40 Q38,14 64,14 Q90,14 90,40 L90,58" fill="none" stroke="url(#steel)" stroke-width="10" stroke-linecap="round"/>'
            + shaded("M22,58 Q22,52 28,52 L100,52 Q106,52 106,58 L106,112 Q106,118 100,118 L28,118 Q22,118 22,112 Z", "url(#iron)", 7)
            + shaded("M52,66 L76,66 L76,104 L52,104 Z", "url(#gold)", 4)
            + f'<circle cx="64" cy="80" r="6" fill="{INK}"/><path d="M61,82 L67,82 L69,96 L59,96 Z" fill="{INK}"/>'
            + gleam("M32,62 L32,100", 4))


@mark("ui/marks/match_coin", "An autochess match's coin: a bright gold coin struck with a pawn")
def match_coin():
    pawn = "M56,90 L72,90 L70,78 Q78,74 76,66 L70,64 Q76,58 74,50 Q70,40 64,40 Q58,40 54,50 Q52,58 58,64 L52,66 Q50,74 58,78 Z"
    return (f'<circle cx="64" cy="68" r="52" fill="#8a5a18" stroke="{INK}" stroke-width="7"/>'
            + f'<circle cx="64" cy="62" r="52" fill="url(#gold)" stroke="{INK}" stroke-width="7"/>'
            + '<circle cx="64" cy="62" r="40" fill="none" stroke="#b07a25" stroke-width="4"/>'
            + f'<path d="{pawn}" fill="#8a5a18" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            + '<path d="M44,90 L84,90" stroke="#8a5a18" stroke-width="6" stroke-linecap="round"/>'
            + gleam("M28,50 Q32,30 50,20", 5))


@mark("ui/marks/delete", "Delete: an iron bin with its lid lifted and red bands")
def delete():
    return (shaded("M28,40 L100,40 L92,120 L36,120 Z", "url(#iron)", 7)
            + '<path d="M48,52 L52,108 M64,52 L64,108 M80,52 L76,108" stroke="#1a1020" stroke-width="5" stroke-linecap="round"/>'
            + '<path d="M31,64 L97,64" stroke="#c83a3a" stroke-width="5"/>'
            + '<g transform="rotate(-12 64 30)">'
            + shaded("M18,24 L110,24 L110,36 L18,36 Z", "url(#steel)", 6)
            + shaded("M52,12 L76,12 L76,24 L52,24 Z", "url(#steel)", 5)
            + '</g>'
            + gleam("M38,48 L44,108", 4))


@mark("ui/marks/infinity_gem", "The infinity gem: a cut violet stone with a loop of light in its heart")
def infinity_gem():
    stone = "M64,10 L104,40 L88,112 L40,112 L24,40 Z"
    return (shaded(stone, "url(#orb)", 7)
            + f'<path d="M24,40 L104,40 M64,10 L50,40 L64,112 M64,10 L78,40 L64,112" fill="none" stroke="{INK}" stroke-width="2.5" stroke-opacity="0.6"/>'
            + '<path d="M64,72 C56,60 40,60 40,72 C40,84 56,84 64,72 C72,60 88,60 88,72 C88,84 72,84 64,72 Z" fill="none" stroke="#1a1020" stroke-width="8"/>'
            + '<path d="M64,72 C56,60 40,60 40,72 C40,84 56,84 64,72 C72,60 88,60 88,72 C88,84 72,84 64,72 Z" fill="none" stroke="#fff2b0" stroke-width="4"/>'
            + gleam("M40,44 L56,20", 4))


@mark("ui/marks/gild", "A gilding: a gold medal struck with a star, hung from a red ribbon")
def gild():
    return (shaded("M40,6 L60,6 L70,50 L50,50 Z", "#c83a3a", 5)
            + shaded("M88,6 L68,6 L58,50 L78,50 Z", "#e2574a", 5)
            + f'<circle cx="64" cy="80" r="40" fill="url(#gold)" stroke="{INK}" stroke-width="7"/>'
            + '<circle cx="64" cy="80" r="29" fill="none" stroke="#b07a25" stroke-width="4"/>'
            + '<path d="M64,60 L70,74 L85,75 L73,84 L77,99 L64,91 L51,99 L55,84 L43,75 L58,74 Z" fill="#fff6d0" stroke="#8a5a18" stroke-width="2.5" stroke-linejoin="round"/>'
            + gleam("M34,70 Q38,54 52,46", 4))


@mark("ui/marks/reward", "A reward: a red gift box tied with a gold ribbon and bow")
def reward():
    return (shaded("M20,54 L108,54 L108,70 L20,70 Z", "#e2574a", 6)
            + shaded("M26,70 L102,70 L102,118 L26,118 Z", "#b8323a", 6)
            + shaded("M56,54 L72,54 L72,118 L56,118 Z", "url(#gold)", 4)
            + shaded("M62,52 Q40,18 28,34 Q22,48 62,52 Z", "url(#gold)", 5)
            + shaded("M66,52 Q88,18 100,34 Q106,48 66,52 Z", "url(#gold)", 5)
            + f'<circle cx="64" cy="52" r="8" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>'
            + gleam("M32,78 L32,108", 4))


@mark("ui/marks/defeat", "A defeat: a bare skull, cracked over one eye")
def defeat():
    skull = "M20,62 Q20,14 64,12 Q108,14 108,62 Q108,84 92,92 L90,112 L38,112 L36,92 Q20,84 20,62 Z"
    return (shaded(skull, "#efe4c8", 7)
            + f'<path d="M34,60 Q34,46 48,46 Q58,48 56,62 Q54,72 44,72 Q34,70 34,60 Z" fill="{INK}"/>'
            + f'<path d="M94,60 Q94,46 80,46 Q70,48 72,62 Q74,72 84,72 Q94,70 94,60 Z" fill="{INK}"/>'
            + f'<path d="M64,76 L56,90 L72,90 Z" fill="{INK}"/>'
            + f'<path d="M50,100 L50,112 M64,100 L64,112 M78,100 L78,112" stroke="{INK}" stroke-width="4"/>'
            + f'<path d="M78,14 L72,28 L80,36" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
            + gleam("M32,42 Q36,26 52,20", 4))


@mark("ui/marks/draw", "A draw: a balance whose two gold pans hang level")
def draw():
    pan = "M{x0},80 Q{xm},104 {x1},80 Z"
    return (f'<path d="M64,18 L64,110" stroke="{INK}" stroke-width="12" stroke-linecap="round"/><path d="M64,20 L64,108" stroke="#8a5a30" stroke-width="6"/>'
            + shaded("M16,30 L112,30 L112,40 L16,40 Z", "url(#gold)", 5)
            + f'<path d="M26,40 L14,80 M26,40 L40,80 M102,40 L88,80 M102,40 L114,80" stroke="{INK}" stroke-width="3"/>'
            + shaded(pan.format(x0=8, xm=27, x1=46), "url(#gold)", 5)
            + shaded(pan.format(x0=82, xm=101, x1=120), "url(#gold)", 5)
            + shaded("M40,110 L88,110 L92,122 L36,122 Z", "url(#gold)", 5)
            + f'<circle cx="64" cy="22" r="8" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>')


@mark("ui/marks/regen", "Health coming back: a green heart with a white cross on it")
def regen():
    heart = ("M64,116 C34,94 8,72 8,44 C8,24 22,10 40,10 C52,10 60,18 64,28 "
             "C68,18 76,10 88,10 C106,10 120,24 120,44 C120,72 94,94 64,116 Z")
    return (shaded(heart, "url(#green)", 7)
            + '<path d="M64,40 L64,84 M42,62 L86,62" stroke="#1a1020" stroke-width="16" stroke-linecap="round"/>'
            + '<path d="M64,40 L64,84 M42,62 L86,62" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>'
            + gleam("M24,40 Q26,26 40,24"))


@mark("ui/marks/bomb", "A bomb: a round iron bomb with its fuse alight")
def bomb():
    return (f'<circle cx="56" cy="76" r="42" fill="url(#iron)" stroke="{INK}" stroke-width="7"/><circle cx="56" cy="76" r="42" fill="url(#shade)"/>'
            + shaded("M76,30 L92,46 L84,54 L68,38 Z", "#8a8aa0", 5)
            + f'<path d="M88,42 Q98,26 112,24" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>'
            + '<path d="M88,42 Q98,26 112,24" fill="none" stroke="#c9a15a" stroke-width="4" stroke-linecap="round"/>'
            + '<path d="M112,10 L116,20 L126,24 L116,28 L112,38 L108,28 L98,24 L108,20 Z" fill="#ffd27a" stroke="#e2574a" stroke-width="2.5" stroke-linejoin="round"/>'
            + gleam("M30,62 Q34,46 48,40", 6))


@mark("ui/marks/fist", "A mightier tap: an iron gauntlet clenched for the blow")
def gauntlet():
    return (f'<g transform="translate(-34 -6) scale(1.5)">{fist()}</g>'
            + '<path d="M8,50 L20,54 M4,70 L18,70 M8,90 L20,86" stroke="#ffe08a" stroke-width="5" stroke-linecap="round"/>')


FLAME = ("M64,122 Q18,114 20,76 Q22,54 38,38 Q38,58 50,62 Q44,32 66,6 Q70,34 88,46 Q92,34 90,22 "
         "Q114,50 108,84 Q102,116 64,122 Z")


def frost_burst():
    """Six ice spikes round the middle, drawn behind what they frame."""
    spikes = "".join(f'<g transform="rotate({a} 64 64)">' + shaded("M64,2 L74,40 L64,52 L54,40 Z", "url(#frost)", 5) + "</g>"
                     for a in range(0, 360, 60))
    return spikes


@mark("ui/marks/fire_fist", "A fiery tap: the iron gauntlet clenched in a tongue of flame")
def fire_fist():
    return (shaded(FLAME, "url(#flame)", 6)
            + f'<g transform="translate(-24 16) scale(1.3)">{bright_fist()}</g>')


@mark("ui/marks/ice_fist", "A frozen tap: the iron gauntlet clenched in a burst of ice spikes")
def ice_fist():
    return (frost_burst()
            + f'<g transform="translate(-24 3) scale(1.3)">{bright_fist()}</g>')


def dagger(steel="url(#steel)"):
    """A broad dagger laid corner to corner, its point to the upper right."""
    return ('<g transform="rotate(45 64 64)">'
            + shaded("M64,-10 L80,12 L80,90 L48,90 L48,12 Z", steel, 6)
            + '<path d="M64,-2 L64,84" stroke="#ffffff" stroke-opacity="0.7" stroke-width="4"/>'
            + shaded("M24,88 L104,88 Q110,95 104,102 L24,102 Q18,95 24,88 Z", "url(#gold)", 6)
            + shaded("M54,102 L74,102 L74,124 L54,124 Z", "#7a4a2a", 5)
            + f'<circle cx="64" cy="130" r="10" fill="url(#gold)" stroke="{INK}" stroke-width="5"/>'
            + '</g>')


def bright_fist():
    """The gauntlet in warm bronze and gold, bright enough to read at twenty pixels."""
    return fist().replace("url(#iron)", "url(#bronze)").replace("url(#steel)", "url(#gold)")


@mark("ui/marks/tap", "A hero's tap: a bronze gauntlet with gold knuckles clenched for the blow")
def tap():
    return f'<g transform="translate(-58 -20) scale(1.8)">{bright_fist()}</g>'


@mark("ui/marks/blade", "A hero's blade: a broad steel dagger with a gold guard, point to the upper right")
def blade_plain():
    return dagger()


@mark("ui/marks/fire_blade", "A fiery blade: the dagger drawn through a tongue of flame")
def fire_blade():
    return (shaded(FLAME, "url(#flame)", 6)
            + f'<g transform="translate(10 10) scale(0.84)">{dagger()}</g>')


@mark("ui/marks/ice_blade", "A frozen blade: the dagger's steel frosted blue in a burst of ice spikes")
def ice_blade():
    return (frost_burst()
            + f'<g transform="translate(10 10) scale(0.84)">{dagger("url(#frost)")}</g>')


@mark("ui/marks/shards", "A hero's shards: a blue four-sided crystal cut into facets, with a gleam")
def shards():
    outer = "M64,6 L116,64 L64,122 L12,64 Z"
    return (shaded(outer, "url(#shard)", 7)
            + '<path d="M64,30 L90,64 L64,98 L38,64 Z" fill="#e8faff" fill-opacity="0.55" stroke="#1a3a7a" stroke-width="3"/>'
            + '<path d="M64,6 L64,30 M116,64 L90,64 M64,122 L64,98 M12,64 L38,64" stroke="#1a3a7a" stroke-width="3"/>'
            + gleam("M30,56 L56,26", 5))


@mark("ui/marks/mission", "A hero away on a mission: a gold compass with its red needle pointing out")
def mission():
    return (f'<circle cx="64" cy="64" r="56" fill="url(#gold)" stroke="{INK}" stroke-width="7"/>'
            + f'<circle cx="64" cy="64" r="42" fill="#f5ecd8" stroke="{INK}" stroke-width="4"/>'
            + "".join(f'<path d="M64,{y1} L64,{y2}" transform="rotate({a} 64 64)" stroke="{INK}" stroke-width="4"/>'
                      for a in (0, 90, 180, 270) for y1, y2 in ((24, 32),))
            + '<g transform="rotate(40 64 64)">'
            + f'<path d="M64,26 L74,64 L54,64 Z" fill="#e2574a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            + f'<path d="M64,102 L74,64 L54,64 Z" fill="#8a90a0" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/></g>'
            + f'<circle cx="64" cy="64" r="7" fill="url(#gold)" stroke="{INK}" stroke-width="3"/>'
            + gleam("M22,52 Q28,28 50,16", 5))


@mark("ui/marks/autocast", "Abilities cast by themselves: two violet arrows chasing each other round a spark")
def autocast():
    arcs = ("M64,18 A46,46 0 0,1 110,64", "M64,110 A46,46 0 0,1 18,64")
    heads = ("M100,50 L112,70 L122,50 Z", "M28,78 L16,58 L6,78 Z")
    return ("".join(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>' for d in arcs)
            + "".join(f'<path d="{d}" fill="none" stroke="#b08aff" stroke-width="9" stroke-linecap="round"/>' for d in arcs)
            + "".join(shaded(d, "#b08aff", 5) for d in heads)
            + f'<circle cx="64" cy="64" r="20" fill="url(#orb)" stroke="{INK}" stroke-width="5"/>'
            + '<path d="M64,50 L68,60 L78,64 L68,68 L64,78 L60,68 L50,64 L60,60 Z" fill="#fff6ff"/>')


@mark("ui/marks/time", "Time left: a gold hourglass with its sand running")
def time_left():
    sand = "#f5cf6e"
    return ('<path d="M34,18 L94,18 Q94,52 70,64 Q94,76 94,110 L34,110 Q34,76 58,64 Q34,52 34,18 Z" '
            f'fill="#cfe8ff" fill-opacity="0.55" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
            + f'<path d="M44,34 L84,34 Q80,50 64,58 Q48,50 44,34 Z" fill="{sand}" stroke="{INK}" stroke-width="2"/>'
            + f'<path d="M64,62 L64,92" stroke="{sand}" stroke-width="4"/>'
            + f'<path d="M40,106 Q64,82 88,106 Z" fill="{sand}" stroke="{INK}" stroke-width="2"/>'
            + shaded("M22,8 L106,8 L106,22 L22,22 Z", "url(#gold)", 6)
            + shaded("M22,106 L106,106 L106,120 L22,120 Z", "url(#gold)", 6)
            + gleam("M42,26 Q42,44 54,54", 4))


@mark("ui/marks/rating", "A rating: a gold cup with two handles on a dark foot")
def rating():
    return (shaded("M24,22 Q6,22 8,42 Q12,62 36,64", "none", 9)
            + shaded("M104,22 Q122,22 120,42 Q116,62 92,64", "none", 9)
            + '<path d="M24,22 Q6,22 8,42 Q12,62 36,64 M104,22 Q122,22 120,42 Q116,62 92,64" fill="none" stroke="url(#gold)" stroke-width="4"/>'
            + shaded("M26,12 L102,12 Q102,70 64,80 Q26,70 26,12 Z", "url(#gold)", 7)
            + shaded("M56,78 L72,78 L76,96 L52,96 Z", "url(#gold)", 5)
            + shaded("M36,96 L92,96 L96,118 L32,118 Z", "#4a3048", 6)
            + '<path d="M48,104 L80,104" stroke="#f0c978" stroke-width="4" stroke-linecap="round"/>'
            + gleam("M40,22 Q40,50 54,62", 5))


@mark("ui/marks/edit", "An editable field: a yellow pen with a red cap and a sharpened point")
def edit():
    pen = "M30,82 L86,26 L104,44 L48,100 Z"
    return ('<g>'
            + shaded(pen, "#f5c04a", 6)
            + shaded("M86,26 L96,16 Q104,10 110,16 L114,20 Q118,26 112,32 L104,44 Z", "#e2574a", 6)
            + shaded("M30,82 L48,100 L16,114 Z", "#f0dcb0", 6)
            + f'<path d="M16,114 L22,98 L32,108 Z" fill="{INK}"/>'
            + '<path d="M38,84 L88,34" stroke="#ffffff" stroke-opacity="0.6" stroke-width="4" stroke-linecap="round"/>'
            + '</g>')


# The settings rows' pictures: each row's state or what it opens.

def speaker():
    return (shaded("M14,48 L38,48 L70,18 L70,110 L38,80 L14,80 Z", "url(#iron)", 7)
            + shaded("M14,48 L38,48 L38,80 L14,80 Z", "url(#gold)", 5)
            + gleam("M46,46 L64,30", 4))


@mark("ui/settings/sound_on", "Sounds on: an iron horn of a speaker sending out two gold waves")
def settings_sound_on():
    waves = "M84,44 Q96,64 84,84 M98,30 Q120,64 98,98"
    return (speaker()
            + f'<path d="{waves}" fill="none" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
            + f'<path d="{waves}" fill="none" stroke="#f5cf6e" stroke-width="7" stroke-linecap="round"/>')


def red_cross(x, y, half):
    d = f"M{x - half},{y - half} L{x + half},{y + half} M{x + half},{y - half} L{x - half},{y + half}"
    return (f'<path d="{d}" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>'
            f'<path d="{d}" stroke="#e2574a" stroke-width="9" stroke-linecap="round"/>')


@mark("ui/settings/sound_off", "Sounds off: the speaker struck through with a red cross")
def settings_sound_off():
    return speaker() + red_cross(98, 64, 16)


def bell():
    return (shaded("M64,12 Q30,14 30,56 L28,86 L14,100 L114,100 L100,86 L98,56 Q98,14 64,12 Z", "url(#gold)", 7)
            + shaded("M52,102 Q64,122 76,102 Z", "url(#iron)", 5)
            + '<circle cx="64" cy="12" r="7" fill="url(#gold)" stroke="#1a1020" stroke-width="4"/>'
            + gleam("M44,36 Q40,56 40,78", 5))


@mark("ui/settings/notifications_on", "Notifications on: a gold bell ringing")
def settings_notifications_on():
    rings = "M14,30 Q6,46 12,62 M114,30 Q122,46 116,62"
    return (bell()
            + f'<path d="{rings}" fill="none" stroke="{INK}" stroke-width="11" stroke-linecap="round"/>'
            + f'<path d="{rings}" fill="none" stroke="#fff4c0" stroke-width="5" stroke-linecap="round"/>')


@mark("ui/settings/notifications_off", "Notifications off: the gold bell struck through with a red bar")
def settings_notifications_off():
    bar = "M18,18 L110,110"
    return (bell()
            + f'<path d="{bar}" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>'
            + f'<path d="{bar}" stroke="#e2574a" stroke-width="9" stroke-linecap="round"/>')


@mark("ui/settings/notation_scientific", "Numbers with a power of ten: a wooden abacus with gold and red beads")
def settings_notation_scientific():
    frame = (shaded("M10,14 L118,14 L118,114 L10,114 Z", "#8a5a25", 7)
             + '<path d="M22,26 L106,26 L106,102 L22,102 Z" fill="#241d2b" stroke="#1a1020" stroke-width="3"/>')
    rows = ""
    for row, (y, beads, colour) in enumerate([(42, (30, 44, 80), "url(#gold)"), (64, (30, 66, 80, 94), "url(#red)"),
                                              (86, (30, 44, 58, 94), "url(#gold)")]):
        rows += f'<path d="M22,{y} L106,{y}" stroke="#c9a15a" stroke-width="3"/>'
        rows += "".join(f'<ellipse cx="{x}" cy="{y}" rx="8" ry="9" fill="{colour}" stroke="#1a1020" stroke-width="3"/>' for x in beads)
    return frame + rows


@mark("ui/settings/notation_letters", "Numbers with a letter for each thousand: a gold tablet struck with a K")
def settings_notation_letters():
    letter = "M46,30 L46,98 M46,66 L84,30 M56,56 L86,98"
    return (shaded("M18,14 L110,14 Q118,14 118,22 L118,106 Q118,114 110,114 L18,114 Q10,114 10,106 L10,22 Q10,14 18,14 Z",
                   "url(#gold)", 7)
            + '<path d="M24,24 L104,24 L104,104 L24,104 Z" fill="none" stroke="#8a5a18" stroke-width="3"/>'
            + f'<path d="{letter}" fill="none" stroke="{INK}" stroke-width="18" stroke-linecap="round" stroke-linejoin="round"/>'
            + f'<path d="{letter}" fill="none" stroke="#f0e0ff" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>')


def screen(x, y, w, h, r):
    outer = f"M{x + r},{y} L{x + w - r},{y} Q{x + w},{y} {x + w},{y + r} L{x + w},{y + h - r} Q{x + w},{y + h} {x + w - r},{y + h} L{x + r},{y + h} Q{x},{y + h} {x},{y + h - r} L{x},{y + r} Q{x},{y} {x + r},{y} Z"
    glass = f"M{x + 8},{y + 10} L{x + w - 8},{y + 10} L{x + w - 8},{y + h - 14} L{x + 8},{y + h - 14} Z"
    return (shaded(outer, "url(#iron)", 7) + shaded(glass, "url(#blue)", 3)
            + gleam(f"M{x + 16},{y + 22} L{x + 16},{y + 40}", 4))


@mark("ui/marks/phone", "A phone: an iron phone standing upright, its glass lit blue")
def phone():
    return screen(34, 6, 60, 116, 12) + '<circle cx="64" cy="113" r="4" fill="#f5cf6e"/>'


@mark("ui/settings/orientation_wide", "The wide layout: an iron screen lying on its side on a gold foot")
def settings_orientation_wide():
    return (shaded("M52,96 L76,96 L84,116 L44,116 Z", "url(#gold)", 5)
            + screen(6, 20, 116, 80, 10))


def bust(colour):
    return (shaded("M16,120 Q16,82 64,80 Q112,82 112,120 Z", colour, 7)
            + '<circle cx="64" cy="46" r="28" fill="#f0c8a0" stroke="#1a1020" stroke-width="7"/>'
            + '<circle cx="64" cy="46" r="28" fill="url(#shade)"/>'
            + '<path d="M36,40 Q40,14 64,16 Q88,14 92,40 Q80,28 64,30 Q48,28 36,40 Z" fill="#7a4a2a" stroke="#1a1020" stroke-width="4"/>')


@mark("ui/settings/portraits_shown", "Portraits shown: a hero's head and shoulders in a blue coat")
def settings_portraits_shown():
    return bust("url(#blue)")


@mark("ui/settings/portraits_hidden", "Portraits hidden: the hero's head and shoulders behind banks of grey mist")
def settings_portraits_hidden():
    mist = "".join(f'<path d="M{x0},{y} Q{x0 + 26},{y - 14} {x0 + 52},{y} Q{x0 + 78},{y + 14} {x0 + 104},{y}" fill="none" '
                   f'stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
                   f'<path d="M{x0},{y} Q{x0 + 26},{y - 14} {x0 + 52},{y} Q{x0 + 78},{y + 14} {x0 + 104},{y}" fill="none" '
                   f'stroke="#d8d4e0" stroke-width="9" stroke-linecap="round"/>' for x0, y in ((12, 40), (14, 70), (12, 100)))
    return f'<g opacity="0.55">{bust("url(#blue)")}</g>' + mist


def bubble(x, y, w, h, fill):
    d = (f"M{x + 14},{y} L{x + w - 14},{y} Q{x + w},{y} {x + w},{y + 14} L{x + w},{y + h - 14} Q{x + w},{y + h} {x + w - 14},{y + h} "
         f"L{x + 40},{y + h} L{x + 16},{y + h + 18} L{x + 22},{y + h} L{x + 14},{y + h} Q{x},{y + h} {x},{y + h - 14} L{x},{y + 14} Q{x},{y} {x + 14},{y} Z")
    return shaded(d, fill, 7)


def dots(x, y):
    return "".join(f'<circle cx="{x + i * 20}" cy="{y}" r="6" fill="{INK}"/>' for i in range(3))


@mark("ui/settings/chat_original", "Messages as written: one white speech bubble with three dots")
def settings_chat_original():
    return bubble(8, 16, 112, 70, "#f4eee0") + dots(44, 51) + gleam("M22,30 L40,28", 4)


@mark("ui/settings/chat_translated", "Messages translated: a gold speech bubble answering a white one")
def settings_chat_translated():
    back = bubble(4, 8, 82, 56, "#f4eee0") + dots(26, 36)
    front = (f'<g transform="translate(128 0) scale(-1 1)">{bubble(6, 52, 82, 50, "url(#gold)")}</g>'
             + dots(62, 77))
    return back + front


@mark("ui/settings/language", "The language: a blue globe with green lands in a gold ring")
def settings_language():
    return ('<circle cx="64" cy="64" r="52" fill="url(#blue)" stroke="#1a1020" stroke-width="7"/>'
            + '<path d="M30,36 Q44,28 54,38 Q58,54 44,58 Q40,72 30,70 Q18,56 30,36 Z M70,30 Q92,30 100,46 Q92,56 80,50 Q70,44 70,30 Z '
              'M66,70 Q84,64 96,76 Q92,98 74,104 Q66,90 66,70 Z" fill="url(#green)" stroke="#1a1020" stroke-width="3"/>'
            + '<circle cx="64" cy="64" r="52" fill="url(#shade)"/>'
            + '<ellipse cx="64" cy="64" rx="58" ry="16" fill="none" stroke="#1a1020" stroke-width="10" transform="rotate(-24 64 64)"/>'
            + '<ellipse cx="64" cy="64" rx="58" ry="16" fill="none" stroke="#f5cf6e" stroke-width="5" transform="rotate(-24 64 64)"/>')


def star4(x, y, r, fill):
    k = r * 0.28
    d = f"M{x},{y - r} Q{x + k},{y - k} {x + r},{y} Q{x + k},{y + k} {x},{y + r} Q{x - k},{y + k} {x - r},{y} Q{x - k},{y - k} {x},{y - r} Z"
    return shaded(d, fill, 5)


@mark("ui/marks/sparkle", "A sparkle: three gold glints, the largest bright at its heart")
def sparkle():
    return (star4(54, 68, 46, "url(#gold)") + '<circle cx="54" cy="68" r="7" fill="#ffffff"/>'
            + star4(100, 28, 20, "url(#gold)") + star4(102, 100, 14, "#fff4c0"))


@mark("ui/settings/resolution", "The screen's resolution: a landscape of hills under a sun in a gold frame")
def settings_resolution():
    return (shaded("M8,18 L120,18 L120,110 L8,110 Z", "url(#gold)", 7)
            + '<path d="M20,30 L108,30 L108,98 L20,98 Z" fill="#7ab8ff" stroke="#1a1020" stroke-width="4"/>'
            + '<circle cx="86" cy="48" r="10" fill="#fff4c0" stroke="#1a1020" stroke-width="3"/>'
            + '<path d="M20,98 L20,78 Q40,54 60,74 Q76,60 108,80 L108,98 Z" fill="url(#green)" stroke="#1a1020" stroke-width="4"/>')


@mark("ui/settings/realm", "The realm: a grey stone keep with a red pennant and a gold door")
def settings_realm():
    wall = ("M16,120 L16,50 L28,50 L28,40 L40,40 L40,50 L52,50 L52,40 L64,40 L64,50 L76,50 L76,40 L88,40 L88,50 "
            "L100,50 L100,40 L112,40 L112,120 Z")
    return (shaded("M58,40 L58,10", "none", 5)
            + shaded("M58,10 L86,18 L58,26 Z", "url(#red)", 4)
            + shaded(wall, "url(#rock)", 7)
            + shaded("M50,120 L50,92 Q64,76 78,92 L78,120 Z", "url(#gold)", 5)
            + '<path d="M30,66 L30,80 M98,66 L98,80" stroke="#1a1020" stroke-width="7" stroke-linecap="round"/>')


@mark("ui/settings/link", "A linked account: two gold chain links held together")
def settings_link():
    def ring(cx, cy):
        return (f'<rect x="{cx - 34}" y="{cy - 18}" width="68" height="36" rx="18" fill="none" stroke="{INK}" stroke-width="20" '
                f'transform="rotate(-40 {cx} {cy})"/>'
                f'<rect x="{cx - 34}" y="{cy - 18}" width="68" height="36" rx="18" fill="none" stroke="url(#gold)" stroke-width="10" '
                f'transform="rotate(-40 {cx} {cy})"/>')
    return ring(44, 84) + ring(84, 44)


@mark("ui/settings/blocked", "Blocked players: a red ring barred across, over a grey head")
def settings_blocked():
    return (shaded("M34,110 Q34,82 64,80 Q94,82 94,110 Z", "url(#iron)", 5)
            + '<circle cx="64" cy="56" r="18" fill="url(#iron)" stroke="#1a1020" stroke-width="5"/>'
            + '<circle cx="64" cy="64" r="50" fill="none" stroke="#1a1020" stroke-width="20"/>'
            + '<path d="M29,29 L99,99" stroke="#1a1020" stroke-width="20"/>'
            + '<circle cx="64" cy="64" r="50" fill="none" stroke="#e2574a" stroke-width="11"/>'
            + '<path d="M29,29 L99,99" stroke="#e2574a" stroke-width="11"/>')


@mark("ui/settings/support", "Support: a red and white lifebuoy")
def settings_support():
    quarters = "".join(f'<path d="M64,64 L{64 + 70 * dx},{64 + 70 * dy} L{64 + 70 * ex},{64 + 70 * ey} Z" fill="#e2574a"/>'
                       for (dx, dy), (ex, ey) in (((-0.38, -0.92), (0.38, -0.92)), ((-0.38, 0.92), (0.38, 0.92)),
                                                  ((-0.92, -0.38), (-0.92, 0.38)), ((0.92, -0.38), (0.92, 0.38))))
    return ('<clipPath id="buoy"><path d="M64,10 A54,54 0 1 1 63.9,10 Z M64,38 A26,26 0 1 0 64.1,38 Z" clip-rule="evenodd"/></clipPath>'
            + f'<g clip-path="url(#buoy)"><circle cx="64" cy="64" r="56" fill="#f4eee0"/>{quarters}</g>'
            + f'<circle cx="64" cy="64" r="54" fill="none" stroke="{INK}" stroke-width="7"/>'
            + f'<circle cx="64" cy="64" r="26" fill="none" stroke="{INK}" stroke-width="7"/>'
            + '<circle cx="64" cy="64" r="54" fill="url(#shade)"/>')


@mark("ui/settings/community", "The community: a pair of headphones with violet cushions on a gold band")
def settings_community():
    return (f'<path d="M20,76 L20,62 Q20,16 64,16 Q108,16 108,62 L108,76" fill="none" stroke="{INK}" stroke-width="18"/>'
            + '<path d="M20,76 L20,62 Q20,16 64,16 Q108,16 108,62 L108,76" fill="none" stroke="url(#gold)" stroke-width="9"/>'
            + shaded("M8,70 Q8,62 16,62 L36,62 L36,114 L16,114 Q8,114 8,106 Z", "url(#orb)", 6)
            + shaded("M120,70 Q120,62 112,62 L92,62 L92,114 L112,114 Q120,114 120,106 Z", "url(#orb)", 6))


@mark("ui/settings/social", "The social page: a blue hand raising its thumb")
def settings_social():
    hand = ("M30,58 L48,58 L64,20 Q76,14 80,26 L76,50 L106,50 Q118,52 114,66 Q120,74 112,82 Q116,92 106,96 "
            "Q110,108 98,110 L48,110 L30,110 Z")
    return (shaded(hand, "#f0c8a0", 7)
            + shaded("M8,54 L34,54 L34,114 L8,114 Z", "url(#blue)", 7)
            + '<path d="M80,66 L108,66 M80,82 L106,82 M80,96 L100,96" stroke="#1a1020" stroke-width="4" stroke-linecap="round"/>')



@mark("ui/marks/rarity", "A hero's rarity: a cut stone whose facets shine green, blue, violet and gold")
def rarity():
    return (shaded("M30,16 L98,16 L122,46 L64,118 L6,46 Z", "#b06af0", 7)
            + '<path d="M30,16 L46,46 L6,46 Z" fill="#6ad05a" stroke="#1a1020" stroke-width="3"/>'
            + '<path d="M46,46 L64,16 L82,46 Z" fill="#f5b040" stroke="#1a1020" stroke-width="3"/>'
            + '<path d="M98,16 L82,46 L122,46 Z" fill="#4aa0f0" stroke="#1a1020" stroke-width="3"/>'
            + '<path d="M6,46 L64,118 L46,46 Z" fill="#4aa0f0" stroke="#1a1020" stroke-width="3"/>'
            + '<path d="M122,46 L64,118 L82,46 Z" fill="#6ad05a" stroke="#1a1020" stroke-width="3"/>'
            + '<path d="M30,16 L98,16 L122,46 L64,118 L6,46 Z" fill="url(#shade)"/>'
            + gleam("M30,26 L40,40", 5))


@mark("ui/marks/potion", "A potion: a round glass flask of bubbling green brew with a cork, its bulb the "
                         "picture's whole width so that it stands as wide as tall beside a price")
def potion():
    return (shaded("M46,6 L82,6 L82,22 L46,22 Z", "#b07a45", 6)
            + shaded("M50,22 L78,22 L78,38 Q124,50 122,84 Q118,122 64,122 Q10,122 6,84 Q4,50 50,38 Z", "#d8e8f0", 8)
            + '<path d="M11,74 Q64,58 117,74 Q116,114 64,115 Q12,114 11,74 Z" fill="url(#green)"/>'
            + '<circle cx="42" cy="92" r="8" fill="#e0ffd0" opacity="0.85"/><circle cx="72" cy="80" r="6" fill="#e0ffd0" opacity="0.85"/>'
            + '<circle cx="88" cy="100" r="7" fill="#e0ffd0" opacity="0.85"/>'
            + gleam("M22,62 Q16,80 24,96", 7))


@mark("ui/marks/alert", "Something new to see: a gold exclamation mark on a red drop")
def alert():
    return (shaded("M64,6 Q112,62 112,84 Q112,122 64,122 Q16,122 16,84 Q16,62 64,6 Z", "url(#red)", 7)
            + shaded("M56,36 L72,36 L69,84 L59,84 Z", "url(#gold)", 4)
            + '<circle cx="64" cy="102" r="9" fill="url(#gold)" stroke="#1a1020" stroke-width="4"/>'
            + gleam("M34,70 Q34,56 44,44", 5))


@mark("ui/marks/fire", "Fire: a tall flame, red outside, gold within and white at its heart")
def fire():
    return (shaded("M64,6 Q78,36 98,50 Q122,72 110,98 Q100,122 64,122 Q28,122 18,98 Q8,72 34,52 Q36,70 48,74 Q40,38 64,6 Z",
                   "url(#red)", 7)
            + '<path d="M64,44 Q72,66 86,78 Q98,94 88,108 Q80,118 64,118 Q48,118 40,106 Q32,92 46,82 Q50,92 58,92 Q54,68 64,44 Z" '
              'fill="url(#bolt)"/>'
            + '<path d="M64,80 Q72,94 74,104 Q72,114 64,114 Q56,114 54,104 Q56,94 64,80 Z" fill="#ffffff" fill-opacity="0.85"/>')



@mark("ui/marks/info", "More to read: a white letter i on a blue coin in a gold rim")
def info():
    return ('<circle cx="64" cy="64" r="56" fill="url(#gold)" stroke="#1a1020" stroke-width="7"/>'
            + '<circle cx="64" cy="64" r="44" fill="url(#blue)" stroke="#1a1020" stroke-width="3"/>'
            + '<circle cx="64" cy="64" r="44" fill="url(#shade)"/>'
            + shaded("M54,54 L72,54 L72,92 L80,92 L80,100 L48,100 L48,92 L56,92 L56,62 L54,62 Z", "#f4eee0", 4)
            + '<circle cx="64" cy="38" r="9" fill="#f4eee0" stroke="#1a1020" stroke-width="4"/>')


def gear_outline(cx, cy, outer, inner, teeth):
    """A cog's rim: `teeth` flat-topped teeth standing from a ring, as one closed path."""
    import math
    points = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = i * step - math.pi / 2
        for angle, radius in ((a - step * 0.36, inner), (a - step * 0.2, outer), (a + step * 0.2, outer),
                              (a + step * 0.36, inner)):
            points.append(f"{cx + radius * math.cos(angle):.1f},{cy + radius * math.sin(angle):.1f}")
    return "M" + " L".join(points) + " Z"


@mark("ui/marks/gear", "Busy: an iron cog with eight teeth, a gold hub and a dark axle hole")
def gear():
    return (shaded(gear_outline(64, 64, 58, 44, 8), "url(#steel)", 6)
            + '<circle cx="64" cy="64" r="24" fill="url(#gold)" stroke="#1a1020" stroke-width="5"/>'
            + '<circle cx="64" cy="64" r="10" fill="#1a1020"/>'
            + gleam("M40,34 Q52,26 64,26", 5))


@mark("ui/marks/horn", "A war horn: a curved gold horn with an iron mouthpiece and a red cord")
def horn():
    return (shaded("M14,40 Q16,30 26,32 Q64,44 92,30 L112,10 Q122,8 120,22 L118,70 Q116,82 106,78 "
                   "Q72,60 28,58 Q14,56 14,40 Z", "url(#gold)", 6)
            + '<path d="M106,30 L106,66" stroke="#1a1020" stroke-width="4" stroke-linecap="round" fill="none"/>'
            + shaded("M8,36 L20,34 L22,58 L10,60 Z", "url(#iron)", 4)
            + '<path d="M38,58 Q48,92 70,100 Q88,104 94,76" stroke="#c0303a" stroke-width="6" fill="none" '
              'stroke-linecap="round"/>'
            + '<path d="M38,58 Q48,92 70,100 Q88,104 94,76" stroke="#1a1020" stroke-width="2" fill="none" '
              'stroke-opacity="0.5"/>')


@mark("ui/marks/watch", "Watching: an open eye, a blue iris with a dark pupil and a glint, under a gold lid")
def watch():
    lid = "M8,64 Q64,6 120,64 Q64,122 8,64 Z"
    return (f'<path d="{lid}" fill="#f4eee0" stroke="#1a1020" stroke-width="7" stroke-linejoin="round"/>'
            + '<circle cx="64" cy="64" r="28" fill="url(#blue)" stroke="#1a1020" stroke-width="4"/>'
            + '<circle cx="64" cy="64" r="12" fill="#1a1020"/>'
            + '<circle cx="54" cy="54" r="6" fill="#ffffff"/>'
            + '<path d="M8,64 Q64,6 120,64" fill="none" stroke="url(#gold)" stroke-width="8" stroke-linecap="round"/>'
            + '<path d="M8,64 Q64,6 120,64" fill="none" stroke="#1a1020" stroke-width="2" stroke-opacity="0.6"/>')


@mark("ui/marks/unknown", "Something not yet known: a gold question mark on a violet coin in a gold rim")
def unknown():
    return ('<circle cx="64" cy="64" r="56" fill="url(#gold)" stroke="#1a1020" stroke-width="7"/>'
            + '<circle cx="64" cy="64" r="44" fill="#4a2d6a" stroke="#1a1020" stroke-width="3"/>'
            + '<circle cx="64" cy="64" r="44" fill="url(#shade)"/>'
            + '<path d="M46,50 Q46,30 64,30 Q82,30 82,48 Q82,60 70,66 Q64,70 64,78" fill="none" stroke="#1a1020" '
              'stroke-width="18" stroke-linecap="round"/>'
            + '<path d="M46,50 Q46,30 64,30 Q82,30 82,48 Q82,60 70,66 Q64,70 64,78" fill="none" stroke="url(#bolt)" '
              'stroke-width="10" stroke-linecap="round"/>'
            + '<circle cx="64" cy="96" r="8" fill="url(#bolt)" stroke="#1a1020" stroke-width="4"/>')


@mark("ui/marks/talents", "A hero's talents: a leafy tree on a brown trunk, its crown lit by three gold buds")
def talents():
    crown = ("M64,14 C84,14 96,28 94,42 C110,44 118,58 112,72 C108,84 96,88 86,86 C80,94 48,94 42,86 "
             "C30,88 18,82 16,70 C12,56 22,44 34,42 C32,26 46,14 64,14 Z")
    return (shaded("M56,80 L72,80 L74,112 L88,118 L40,118 L54,112 Z", "#8a5a32", 5)
            + shaded(crown, "#4aa040", 6)
            + '<path d="M40,58 C48,50 56,52 60,44 M88,56 C80,50 74,52 70,44" fill="none" stroke="#2e6a28" '
              'stroke-width="4" stroke-linecap="round"/>'
            + gleam("M40,34 C46,26 54,22 62,22")
            + "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="url(#bolt)" stroke="#1a1020" stroke-width="3"/>'
                      for x, y in ((64, 36), (38, 66), (90, 66))))


@mark("ui/marks/horseshoe", "A horseshoe: a bright iron shoe, open end up, with its nail holes")
def horseshoe():
    shoe = ("M22,20 L46,20 L46,64 C46,78 54,86 64,86 C74,86 82,78 82,64 L82,20 L106,20 L106,66 "
            "C106,94 88,114 64,114 C40,114 22,94 22,66 Z")
    holes = "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="#1a1020"/>'
                    for x, y in ((34, 34), (34, 56), (40, 80), (94, 34), (94, 56), (88, 80)))
    return (shaded(shoe, "url(#steel)", 7) + holes
            + shaded("M18,14 L50,14 L50,26 L18,26 Z", "url(#iron)", 5)
            + shaded("M78,14 L110,14 L110,26 L78,26 Z", "url(#iron)", 5)
            + gleam("M30,70 C32,88 42,100 54,104"))


@mark("ui/marks/close", "Closing or taking away: an ivory cross of two thick bars, outlined, that reads on a dark "
      "button as on a red one and takes a tint where it marks something missing")
def close():
    cross = ("M30,14 L64,48 L98,14 L114,30 L80,64 L114,98 L98,114 L64,80 L30,114 L14,98 L48,64 L14,30 Z")
    return shaded(cross, "#f4eee0", 7) + gleam("M26,24 L52,50", 5)


@mark("ui/marks/done", "Done: a bright green tick, outlined, with a gleam along its long stroke")
def done():
    tick = "M10,66 L30,46 L52,68 L100,16 L120,36 L52,110 Z"
    return shaded(tick, "url(#green)", 7) + gleam("M58,60 L98,24", 5)


@mark("ui/marks/pause", "Pausing: two upright ivory bars, outlined, that read on a gold button as on a dark one")
def pause():
    return (shaded("M26,14 L54,14 L54,114 L26,114 Z", "#f4eee0", 7)
            + shaded("M74,14 L102,14 L102,114 L74,114 Z", "#f4eee0", 7)
            + gleam("M34,24 L34,60", 5) + gleam("M82,24 L82,60", 5))


@mark("ui/marks/play", "Playing on: an ivory triangle pointing right, outlined, that reads on a gold button as on a dark one")
def play():
    return shaded("M30,12 L112,64 L30,116 Z", "#f4eee0", 7) + gleam("M40,30 L40,70", 5)


@mark("ui/marks/recall", "Calling back: a white arrow curling back to the left, outlined")
def recall():
    arrow = ("M48,10 L48,32 L72,32 C100,32 118,52 118,76 C118,100 100,118 72,118 L34,118 L34,96 L72,96 "
             "C86,96 96,88 96,76 C96,64 86,54 72,54 L48,54 L48,76 L8,43 Z")
    return shaded(arrow, "#f4eee0", 7) + gleam("M78,42 C92,44 104,56 106,72", 5)


@mark("ui/marks/back", "Going back: an ivory arrow pointing left, outlined, that reads on a gold button as on a dark one")
def back():
    arrow = "M8,64 L56,16 L56,44 L118,44 L118,84 L56,84 L56,112 Z"
    return shaded(arrow, "#f4eee0", 7) + gleam("M22,62 L50,34", 5)


@mark("ui/marks/next", "Going on: an ivory arrow pointing right, outlined, the arrow going back turned round")
def next_arrow():
    arrow = "M120,64 L72,16 L72,44 L10,44 L10,84 L72,84 L72,112 Z"
    return shaded(arrow, "#f4eee0", 7) + gleam("M78,34 L106,62", 5)


@mark("ui/marks/page_back", "The page before: an ivory chevron pointing left, outlined, with no shaft, so that paging does not read as the arrow going back")
def page_back():
    chevron = "M86,10 L108,32 L76,64 L108,96 L86,118 L32,64 Z"
    return shaded(chevron, "#f4eee0", 7) + gleam("M44,62 L80,26", 5)


@mark("ui/marks/page_next", "The page after: an ivory chevron pointing right, outlined, the page before turned round")
def page_next():
    chevron = "M42,10 L20,32 L52,64 L20,96 L42,118 L96,64 Z"
    return shaded(chevron, "#f4eee0", 7) + gleam("M48,26 L84,62", 5)


@mark("ui/marks/up", "Moving up: an ivory arrow pointing up, outlined, the arrow going back turned upright")
def up_arrow():
    arrow = "M64,8 L112,56 L84,56 L84,118 L44,118 L44,56 L16,56 Z"
    return shaded(arrow, "#f4eee0", 7) + gleam("M30,50 L58,22", 5)


@mark("ui/marks/down", "Moving down: an ivory arrow pointing down, outlined, the arrow going up turned over")
def down_arrow():
    arrow = "M64,120 L112,72 L84,72 L84,10 L44,10 L44,72 L16,72 Z"
    return shaded(arrow, "#f4eee0", 7) + gleam("M52,22 L52,62", 5)


@mark("ui/marks/restore", "Attacks given back: the crossed swords of an attack with a green plus over their foot")
def restore():
    swords = f'<g transform="translate(6 4) scale(0.78)">{attack()}</g>'
    plus = "M84,62 L104,62 L104,82 L124,82 L124,102 L104,102 L104,122 L84,122 L84,102 L64,102 L64,82 L84,82 Z"
    return swords + shaded(plus, "url(#green)", 6) + gleam("M72,88 L80,88", 4)


@mark("ui/marks/plus", "One more: an ivory plus of two thick bars, outlined, that reads on a gold button as on a dark one")
def plus():
    bars = "M50,12 L78,12 L78,50 L116,50 L116,78 L78,78 L78,116 L50,116 L50,78 L12,78 L12,50 L50,50 Z"
    return shaded(bars, "#f4eee0", 7) + gleam("M58,22 L58,44", 5)


@mark("ui/marks/minus", "One fewer: an ivory bar, outlined, the plus's crossbar alone")
def minus():
    return shaded("M12,50 L116,50 L116,78 L12,78 Z", "#f4eee0", 7) + gleam("M22,58 L60,58", 5)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else ROOT
    for path, (comment, draw) in MARKS.items():
        write(os.path.join(out, path + ".svg"), svg(128, comment, draw(), script="marks.py"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
