#!/usr/bin/env python3
"""Ranks a folder of rendered screens by their largest empty region.

    tools/empty_regions.py FOLDER [--top N] [--jobs J] [--sheet OUT.png] [--boxes DIR]

An empty region is a box of one near-uniform colour with no text, picture or edge inside: a
panel's ground or the dim around a column, never the scene, which is busy everywhere. Each picture
is cut into cells of 8 by 8 pixels; ImageMagick gives each cell its mean colour and the mean of its
edge strength (a morphological gradient of the grey picture), read here as raw bytes. A cell is
flat where its edge strength is low; for each of the picture's commonest flat colours, the largest
rectangle of flat cells of that colour is found, and the largest of those is the picture's empty
region. Its kind is told from where it stands:

- `band`: it reaches a side of the picture and runs along over half of it: the field beside a
  column of the game, or the dark over a panel that stands low;
- `under-list`: something busy stands along its top edge and it lies in the lower half: the strip
  left under a list or a panel's rows;
- `middle`: anything else, mostly a panel's empty middle.

Prints one line a picture, largest share first: share of the picture, kind, box (x, y, w, h in
pixels), file. `--sheet` lays the top pictures out on a contact sheet with their boxes drawn;
`--boxes` writes each top picture with its box drawn into DIR. Needs ImageMagick (convert,
montage); plain Python otherwise.
"""

import argparse
import multiprocessing
import os
import subprocess
import sys
import tempfile

CELL = 8
# Mean gradient (0-255) of a cell above which it holds an edge, a letter or texture.
EDGE_LIMIT = 2.0
# Largest difference of a channel from the region's colour that still counts as the same ground.
COLOUR_TOLERANCE = 10
# How many of the commonest flat colours are tried as a region's ground.
CANDIDATE_COLOURS = 6
# Regions thinner than this many cells either way are a gap, not a room.
MIN_SIDE_CELLS = 4


def read_cells(path):
    """Returns (columns, rows, edge strength per cell, colour per cell) of one PNG."""
    size = subprocess.run(["identify", "-format", "%w %h", path + "[0]"],
                          capture_output=True, text=True, check=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    if sorted((width, height)) != [720, 1280]:
        return None
    columns, rows = width // CELL, height // CELL
    geometry = f"{columns}x{rows}!"
    raw = subprocess.run(
        ["convert", path + "[0]", "-alpha", "off", "-crop", f"{columns * CELL}x{rows * CELL}+0+0",
         "+repage",
         "(", "+clone", "-colorspace", "gray", "-morphology", "Edge", "Square:1",
         "-filter", "box", "-resize", geometry, ")",
         "(", "-clone", "0", "-filter", "box", "-resize", geometry, ")",
         "-delete", "0", "-depth", "8", "rgb:-"],
        capture_output=True, check=True).stdout
    count = columns * rows
    edges = [raw[3 * i] for i in range(count)]
    colours = [tuple(raw[3 * (count + i):3 * (count + i) + 3]) for i in range(count)]
    return columns, rows, edges, colours


def largest_rectangle(mask, columns, rows):
    """Largest all-true rectangle of a row-major mask: (area, x, y, w, h) in cells."""
    best = (0, 0, 0, 0, 0)
    heights = [0] * columns
    for y in range(rows):
        base = y * columns
        for x in range(columns):
            heights[x] = heights[x] + 1 if mask[base + x] else 0
        stack = []
        for x in range(columns + 1):
            h = heights[x] if x < columns else 0
            start = x
            while stack and stack[-1][1] >= h:
                start, top = stack.pop()
                w = x - start
                if top >= MIN_SIDE_CELLS and w >= MIN_SIDE_CELLS and top * w > best[0]:
                    best = (top * w, start, y - top + 1, w, top)
            stack.append((start, h))
    return best


def empty_region(path):
    cells = read_cells(path)
    if cells is None:
        return None
    columns, rows, edges, colours = cells
    flat = [e <= EDGE_LIMIT for e in edges]
    bins = {}
    for i, is_flat in enumerate(flat):
        if is_flat:
            r, g, b = colours[i]
            bins.setdefault((r >> 4, g >> 4, b >> 4), []).append(i)
    best = (0, 0, 0, 0, 0)
    for cells in sorted(bins.values(), key=len, reverse=True)[:CANDIDATE_COLOURS]:
        if len(cells) < MIN_SIDE_CELLS * MIN_SIDE_CELLS or len(cells) <= best[0]:
            continue
        ground = [sum(colours[i][c] for i in cells) / len(cells) for c in range(3)]
        mask = [flat[i] and all(abs(colours[i][c] - ground[c]) <= COLOUR_TOLERANCE for c in range(3))
                for i in range(columns * rows)]
        found = largest_rectangle(mask, columns, rows)
        if found[0] > best[0]:
            best = found
    area, x, y, w, h = best
    share = area / (columns * rows)
    return share, kind_of(x, y, w, h, columns, rows, edges), (x * CELL, y * CELL, w * CELL, h * CELL)


def kind_of(x, y, w, h, columns, rows, edges):
    if not w:
        return "none"
    if ((x == 0 or x + w == columns) and h * 2 > rows) or ((y == 0 or y + h == rows) and w * 2 > columns):
        return "band"
    if y > 0 and (y + h / 2) * 2 > rows:
        above = [edges[(y - 1) * columns + i] > EDGE_LIMIT for i in range(x, x + w)]
        if sum(above) * 5 >= len(above) * 2:
            return "under-list"
    return "middle"


def measure(path):
    try:
        found = empty_region(path)
        return (path,) + found if found else None
    except subprocess.CalledProcessError as error:
        print(f"{path}: {error.stderr.decode(errors='replace').strip()}", file=sys.stderr)
        return None


def draw_box(path, box, out):
    x, y, w, h = box
    subprocess.run(["convert", path + "[0]", "-fill", "none", "-stroke", "#ff2080", "-strokewidth", "4",
                    "-draw", f"rectangle {x},{y} {x + w - 1},{y + h - 1}", out], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("folder")
    parser.add_argument("--top", type=int, default=0, help="print only the first N pictures")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--sheet", help="contact sheet of the top pictures with their boxes")
    parser.add_argument("--boxes", help="folder to write the top pictures with their boxes into")
    args = parser.parse_args()

    files = sorted(os.path.join(args.folder, name) for name in os.listdir(args.folder)
                   if name.endswith(".png"))
    with multiprocessing.Pool(args.jobs) as pool:
        results = [r for r in pool.map(measure, files, chunksize=8) if r]
    results.sort(key=lambda r: r[1], reverse=True)
    shown = results[:args.top] if args.top else results
    for path, share, kind, box in shown:
        print(f"{share:.3f}\t{kind}\t{box[0]},{box[1]},{box[2]},{box[3]}\t{os.path.basename(path)}")

    if args.sheet or args.boxes:
        folder = args.boxes or tempfile.mkdtemp()
        os.makedirs(folder, exist_ok=True)
        drawn = []
        for rank, (path, share, kind, box) in enumerate(shown, 1):
            out = os.path.join(folder, f"{rank:03d}_{share:.2f}_{kind}.png")
            draw_box(path, box, out)
            drawn.append(out)
        if args.sheet and drawn:
            font = subprocess.run(["fc-match", "-f", "%{file}", "Noto Sans"], capture_output=True,
                                  text=True).stdout
            subprocess.run(["montage", "-font", font, "-geometry", "426x240+4+4>", "-tile", "6x", "-label", "%t",
                            "-pointsize", "11", *drawn, args.sheet], check=True)


if __name__ == "__main__":
    main()
