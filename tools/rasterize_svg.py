#!/usr/bin/env python3
"""Rasterises the SVG art under a folder into PNG files for the sprite atlases.

    tools/rasterize_svg.py SOURCE OUTPUT [--scale 1.0]

Every SOURCE/**/name.svg becomes OUTPUT/**/name.png at its own size times the scale, drawn by
rsvg-convert (librsvg2-bin). A PNG newer than its SVG is kept. Each file is written beside its target
and renamed over it, so an interrupted run leaves whole files only.
"""
import argparse
import os
import subprocess
import sys
from pathlib import Path


def rasterize(svg: Path, png: Path, scale: float) -> None:
    png.parent.mkdir(parents=True, exist_ok=True)
    temporary = png.with_name(f"{png.name}.tmp-{os.getpid()}")
    # Arguments go to the program as a list: no shell reads the file names.
    try:
        subprocess.run(["rsvg-convert", "--zoom", str(scale), "--format", "png", "--output", str(temporary),
                        str(svg)], check=True)
        with open(temporary, "rb") as written:
            os.fsync(written.fileno())
        os.replace(temporary, png)
    finally:
        temporary.unlink(missing_ok=True)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source", type=Path)
    parser.add_argument("output", type=Path)
    parser.add_argument("--scale", type=float, default=1.0)
    args = parser.parse_args()
    if args.scale <= 0:
        parser.error("the scale must be above 0")
    count = 0
    for svg in sorted(args.source.rglob("*.svg")):
        png = args.output / svg.relative_to(args.source).with_suffix(".png")
        if png.exists() and png.stat().st_mtime >= svg.stat().st_mtime:
            continue
        try:
            rasterize(svg, png, args.scale)
        except subprocess.CalledProcessError:
            print(f"Can't rasterise '{svg}'", file=sys.stderr)
            return 1
        count += 1
    print(f"rasterised {count} file(s) into {args.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
