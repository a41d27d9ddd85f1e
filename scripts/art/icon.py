"""The game's icon: the hollow key (the item KeyDoor, drawn by items.py) on a night-blue
tile in a brass frame, like the screens' cards. One SVG, assets/pictures/icon/hollowkey.svg;
the build renders its PNG sizes and the window shows it.

It is made after items.py, from the KeyDoor picture that items.py wrote, so the key in the
icon is always the key in the game.
"""

import os
import re

from palette import INK, BRASS, BRASS_DARK, NIGHT, UI_DARK, WHITE
from svg import Svg

SIZE = 512


def item_body(out, name):
    """The inner elements of an item picture (700 x 700) that items.py wrote."""
    with open(os.path.join(out, "items", name + ".svg"), encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"<svg[^>]*>(.*)</svg>", text, re.S)
    if not m:
        raise SystemExit(f"items/{name}.svg has no <svg> body")
    return m.group(1)


def build(out):
    s = Svg(SIZE, SIZE, sw=16)
    # The tile: a brass frame with its shadow lip, the night-blue face inside.
    s.rect(16, 24, 480, 480, rx=96, fill=BRASS_DARK)
    s.rect(16, 16, 480, 472, rx=96, fill=BRASS)
    s.rect(16, 16, 480, 488, rx=96, stroke=INK, sw=16)
    s.rect(52, 52, 408, 408, rx=66, fill=NIGHT, stroke=INK, sw=10)
    s.rect(52, 396, 408, 64, rx=30, fill=UI_DARK, opacity=0.5)
    # A few stars of the attic's night behind the key.
    for cx, cy, r in ((112, 356, 8), (392, 112, 8), (404, 330, 6)):
        s.circle(cx, cy, r, fill=WHITE, opacity=0.85)
    # The hollow key across the tile, as large as the frame lets it be.
    k = 400 / 700
    with s.group(translate=(256 - 350 * k, 250 - 350 * k), scale=k):
        s._emit(item_body(out, "KeyDoor"))
    path = os.path.join(os.path.dirname(out), "icon", "hollowkey.svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    s.save(path)
