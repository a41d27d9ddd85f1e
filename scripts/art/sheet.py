#!/usr/bin/env python3
"""A contact sheet for looking at pictures: renders SVGs with rsvg-convert and tiles them
with ImageMagick's montage (both only needed on the artist's machine).

    python3 scripts/art/sheet.py /tmp/sheet.png assets/pictures/room/ui/*.svg
    python3 scripts/art/sheet.py --bg '#777777' --tile 300 /tmp/x.png a.svg b.svg
    python3 scripts/art/sheet.py --compose /tmp/E.png walls/E.svg walls/E_picMirrorGlass.svg@480,400

With --compose the first file is a frame background and each further one an overlay
placed with its centre at the given screen point.
"""

import argparse
import os
import re
import subprocess
import tempfile


def compose(background, overlays, out):
    """Renders a frame background with overlays placed at their screen centres, as the
    game would: compose("walls/E.svg", [("walls/E_picMirrorGlass.svg", 480, 400)], "x.png")."""
    def body(path):
        t = open(path, encoding="utf-8").read()
        head = re.search(r"<svg[^>]*>", t)
        w = float(re.search(r'width="([0-9.]+)"', head.group(0)).group(1))
        h = float(re.search(r'height="([0-9.]+)"', head.group(0)).group(1))
        return t[head.end():t.rindex("</svg>")], w, h
    bg, bw, bh = body(background)
    parts = [bg]
    for path, cx, cy in overlays:
        b, w, h = body(path)
        parts.append(f'<g transform="translate({cx - w / 2} {cy - 120 - h / 2})">{b}</g>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{bw:g}" height="{bh:g}" '
           f'viewBox="0 0 {bw:g} {bh:g}">' + "".join(parts) + "</svg>")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", f.name, "-o", out], check=True)
    os.unlink(f.name)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("files", nargs="+")
    ap.add_argument("--tile", type=int, default=240, help="tile size in pixels")
    ap.add_argument("--bg", default="#808080")
    ap.add_argument("--cols", type=int, default=6)
    ap.add_argument("--compose", action="store_true")
    a = ap.parse_args()
    if a.compose:
        ovs = []
        for f in a.files[1:]:
            path, at = f.rsplit("@", 1)
            cx, cy = (float(v) for v in at.split(","))
            ovs.append((path, cx, cy))
        compose(a.files[0], ovs, a.out)
        return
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
