#!/usr/bin/env python3
"""A contact sheet for looking at pictures: renders SVGs with rsvg-convert and tiles them
with ImageMagick's montage (both only needed on the artist's machine).

    python3 scripts/art/sheet.py /tmp/sheet.png assets/pictures/room/ui/*.svg
    python3 scripts/art/sheet.py --bg '#777777' --tile 300 /tmp/x.png a.svg b.svg
"""

import argparse
import os
import subprocess
import tempfile


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("files", nargs="+")
    ap.add_argument("--tile", type=int, default=240, help="tile size in pixels")
    ap.add_argument("--bg", default="#808080")
    ap.add_argument("--cols", type=int, default=6)
    a = ap.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        pngs = []
        for i, f in enumerate(a.files):
            p = os.path.join(tmp, f"{i:04d}.png")
            subprocess.run(["rsvg-convert", "-b", a.bg, f, "-o", p], check=True)
            pngs.append(p)
        subprocess.run(["montage", *pngs, "-tile", f"{a.cols}x", "-geometry",
                        f"{a.tile}x{a.tile}+6+6", "-background", "#404040", a.out], check=True)


if __name__ == "__main__":
    main()
