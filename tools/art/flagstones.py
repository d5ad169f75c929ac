"""The worn flagstones that the floors of the autochess hall and of the first-run games share: courses of
stones in running bond, each a slightly skewed quad with a lit far edge, some cracked and some mossy, so
that no two look alike. Each floor gives its own stones' colours, light and moss."""

import math


def jitter(rng, amount):
    return (rng.random() * 2 - 1) * amount


def flagstones(rng, width, height, stone, colours, ink, light=0.1, moss_chance=0.15, moss="#5a6b3c", margin=1):
    """The stones over `width` by `height` pixels, `margin` courses past the far and right edges, drawn from
    `rng`: a stone's corners, its colour, its crack and its moss, in that order."""
    parts = []
    for row in range(-1, height // stone + margin):
        offset = (stone // 2) if row % 2 else 0
        y0 = row * stone
        for column in range(-1, width // stone + margin):
            x0 = column * stone + offset
            gap = 4
            corners = [
                (x0 + gap + jitter(rng, 2), y0 + gap + jitter(rng, 2)),
                (x0 + stone - gap + jitter(rng, 2), y0 + gap + jitter(rng, 2)),
                (x0 + stone - gap + jitter(rng, 2), y0 + stone - gap + jitter(rng, 2)),
                (x0 + gap + jitter(rng, 2), y0 + stone - gap + jitter(rng, 2)),
            ]
            path = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in corners) + " Z"
            fill = colours[int(rng.random() * len(colours))]
            parts.append(f'<path d="{path}" fill="{fill}" stroke="{ink}" stroke-width="3" stroke-linejoin="round"/>')
            # The light falls from the far side: a pale line along each stone's upper edge.
            (ax, ay), (bx, by) = corners[0], corners[1]
            parts.append(f'<path d="M{ax + 3:.1f},{ay + 3:.1f} L{bx - 3:.1f},{by + 3:.1f}" '
                         f'stroke="#ffffff" stroke-opacity="{light:g}" stroke-width="3" stroke-linecap="round"/>')
            if rng.random() < 0.3:
                cx, cy = x0 + stone * (0.3 + 0.4 * rng.random()), y0 + stone * (0.3 + 0.4 * rng.random())
                pts = [(cx, cy)]
                angle = rng.random() * math.tau
                for _ in range(3):
                    angle += jitter(rng, 0.9)
                    step = 6 + rng.random() * 8
                    pts.append((pts[-1][0] + math.cos(angle) * step, pts[-1][1] + math.sin(angle) * step))
                crack = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts)
                parts.append(f'<path d="{crack}" fill="none" stroke="{ink}" stroke-opacity="0.7" stroke-width="1.6"/>')
            if rng.random() < moss_chance:
                # Moss in a worn corner.
                mx, my = corners[int(rng.random() * 4)]
                parts.append(f'<ellipse cx="{mx:.1f}" cy="{my:.1f}" rx="{7 + rng.random() * 6:.1f}" '
                             f'ry="{4 + rng.random() * 4:.1f}" fill="{moss}" opacity="0.35"/>')
    return parts
