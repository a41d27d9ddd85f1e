#!/usr/bin/env python3
"""Regenerates every picture of the room into assets/pictures/room/.

    python3 scripts/art/make.py            # everything
    python3 scripts/art/make.py walls ui   # only these modules

Each module here with a `build(out_dir)` function draws one share of the room: ui (the
bars, buttons, arrows and shared parts), walls, north, east, south, west, items, screens,
ads, icon (the game's icon in assets/pictures/icon/, from the item pictures). A module
that does not exist yet is skipped. After building, every written SVG is parsed and
checked for what the game's SVG reader cannot draw.
"""

import importlib
import os
import sys
import time
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets", "pictures", "room")
MODULES = ["ui", "walls", "north", "east", "south", "west", "items", "screens", "ads", "icon"]

ALLOWED = {"svg", "g", "rect", "circle", "ellipse", "line", "polyline", "polygon", "path",
           "defs", "linearGradient", "radialGradient", "stop"}
MAX_BYTES = 60 * 1024


def check(path):
    """Problems of one SVG file (an empty list when it is fine)."""
    problems = []
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        return [f"does not parse: {e}"]
    for el in root.iter():
        tag = el.tag.split("}")[-1]
        if tag not in ALLOWED:
            problems.append(f"<{tag}> is not drawn by the game")
        for a in ("class", "style", "clip-path", "mask", "filter"):
            if a in el.attrib:
                problems.append(f"attribute {a} on <{tag}>")
        for k, v in el.attrib.items():
            if "url(" in v and tag not in ("rect", "circle", "ellipse", "path", "polygon"):
                problems.append(f"reference {v} on <{tag}>")
            if k.endswith("href"):
                problems.append(f"external reference on <{tag}>")
    if not root.get("width") or not root.get("height") or not root.get("viewBox"):
        problems.append("svg root needs width, height and viewBox")
    size = os.path.getsize(path)
    if size > MAX_BYTES:
        problems.append(f"{size // 1024} KB: keep pictures under {MAX_BYTES // 1024} KB")
    return problems


def main(argv):
    sys.path.insert(0, HERE)
    wanted = argv or MODULES
    os.makedirs(OUT, exist_ok=True)
    started = time.time()
    built = []
    for name in wanted:
        if not os.path.exists(os.path.join(HERE, name + ".py")):
            if argv:
                print(f"no module {name}.py", file=sys.stderr)
                return 2
            continue
        mod = importlib.import_module(name)
        if not hasattr(mod, "build"):
            print(f"{name}.py has no build(out_dir)", file=sys.stderr)
            return 2
        t = time.time()
        mod.build(OUT)
        built.append(name)
        print(f"{name}: built in {time.time() - t:.2f} s")
    bad = 0
    count = 0
    for dirpath, _, files in os.walk(OUT):
        for f in sorted(files):
            if not f.endswith(".svg"):
                continue
            count += 1
            p = os.path.join(dirpath, f)
            for problem in check(p):
                bad += 1
                print(f"{os.path.relpath(p, ROOT)}: {problem}", file=sys.stderr)
    print(f"{count} pictures under {os.path.relpath(OUT, ROOT)} ({', '.join(built)})")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
