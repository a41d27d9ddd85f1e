"""The desktop build's house ads: the banner strip at the foot of the screen, the
pictures of the maker's other games (square, like app icons) that the banner and the
interstitials show, and the countdown ring of the rewarded video. The film itself is
this game's own pictures. The pictures go to assets/pictures/ads/ (beside the room's
folder). No words: the captions ("AD", the names) are text labels of the scene.
"""

import os

from palette import (INK, WOOD_DARK, WOOD_MID, WOOD_LIGHT, PLASTER, PLASTER_SHADE, BRASS, BRASS_DARK, NIGHT,
                     SKY, RED, ORANGE, YELLOW, GREEN, WHITE, UI_DARK, SW_WALL)
from svg import Svg, polar, star_points
import screens

SW = SW_WALL
ICON = 200
_written = []


def _save(s, out, name):
    path = os.path.join(out, name)
    s.save(path)
    _written.append(path)


def icon_frame(s, fill):
    """The rounded square every game picture sits in, with a brass rim."""
    s.rect(4, 8, ICON - 8, ICON - 10, rx=34, fill=INK, opacity=0.4)
    s.rect(4, 4, ICON - 8, ICON - 10, rx=34, fill=BRASS)
    s.rect(12, 12, ICON - 24, ICON - 26, rx=26, fill=fill)


def icon_rim(s):
    s.rect(4, 4, ICON - 8, ICON - 10, rx=34, stroke=INK, sw=SW)
    s.rect(12, 12, ICON - 24, ICON - 26, rx=26, stroke=INK, sw=3)


def bottom_band(s, top, fill):
    """The ground of a picture, from `top` down into the frame's rounded lower corners."""
    s.rect(12, top, ICON - 24, ICON - 14 - top, rx=26, fill=fill)
    s.rect(12, top, ICON - 24, 30, fill=fill)


def lighthouse(out):
    """The Lighthouse Keeper's Study: a striped tower on its rock under the night sky,
    its lamp sweeping a beam over the sea."""
    s = Svg(ICON, ICON, sw=SW)
    icon_frame(s, NIGHT)
    for x, y, r in ((40, 40, 5), (150, 34, 4), (122, 60, 3), (56, 78, 3)):
        s.polygon(star_points(x, y, r * 1.6, r * 0.6), fill=WHITE)
    s.polygon([(104, 70), (186, 40), (186, 96)], fill=YELLOW, opacity=0.45)
    bottom_band(s, 140, SKY)
    s.path("M12,152 C40,144 60,160 90,150 C120,140 150,158 188,148", stroke=WHITE, sw=4)
    s.path("M60,150 C64,136 136,136 140,150 Z", fill=WOOD_DARK, stroke=INK, sw=SW)
    s.polygon([(80, 140), (86, 82), (114, 82), (120, 140)], fill=WHITE, stroke=INK, sw=SW)
    for y0, y1 in ((94, 106), (118, 130)):
        k0, k1 = (y0 - 82) / 58 * 6, (y1 - 82) / 58 * 6
        s.polygon([(86 - k0, y0), (114 + k0, y0), (114 + k1, y1), (86 - k1, y1)], fill=RED)
    s.polygon([(80, 140), (86, 82), (114, 82), (120, 140)], stroke=INK, sw=SW)
    s.rect(86, 62, 28, 20, fill=YELLOW, stroke=INK, sw=SW)
    s.polygon([(82, 62), (100, 46), (118, 62)], fill=RED, stroke=INK, sw=SW)
    icon_rim(s)
    _save(s, out, "game_lighthouse.svg")


def cellar(out):
    """The Clockmaker's Cellar: a brass clock face on the cellar's brick wall, its
    gears showing."""
    s = Svg(ICON, ICON, sw=SW)
    icon_frame(s, WOOD_DARK)
    # bricks, kept clear of the frame's rounded corners
    for row in range(5):
        y = 28 + row * 28
        off = 0 if row % 2 == 0 else 22
        for col in range(-1, 5):
            x0, x1 = max(28, 6 + off + col * 44), min(172, 6 + off + col * 44 + 40)
            if x1 - x0 >= 10:
                s.rect(x0, y, x1 - x0, 24, rx=3, fill=WOOD_MID, opacity=0.7)
    cx, cy = 100, 104
    teeth = []
    for i in range(24):
        r = 74 if i % 2 == 0 else 62
        teeth.append(polar(cx, cy, r, i * 15))
    s.polygon(teeth, fill=BRASS_DARK, stroke=INK, sw=SW)
    s.circle(cx, cy, 56, fill=PLASTER, stroke=INK, sw=SW)
    for i in range(12):
        x0, y0 = polar(cx, cy, 46, i * 30)
        x1, y1 = polar(cx, cy, 52 if i % 3 else 40, i * 30)
        s.line(x0, y0, x1, y1, stroke=INK, sw=4 if i % 3 == 0 else 3)
    hx, hy = polar(cx, cy, 28, 300)
    mx, my = polar(cx, cy, 40, 60)
    s.line(cx, cy, hx, hy, stroke=INK, sw=7)
    s.line(cx, cy, mx, my, stroke=INK, sw=5)
    s.circle(cx, cy, 7, fill=BRASS, stroke=INK, sw=3)
    s.circle(150, 160, 18, fill=BRASS, stroke=INK, sw=SW)
    s.circle(150, 160, 6, fill=WOOD_DARK)
    icon_rim(s)
    _save(s, out, "game_cellar.svg")


def theatre(out):
    """The Puppeteer's Stage: a little puppet between red curtains on a lit stage."""
    s = Svg(ICON, ICON, sw=SW)
    icon_frame(s, INK)
    s.circle(100, 104, 60, fill=YELLOW, opacity=0.25)
    bottom_band(s, 148, WOOD_LIGHT)
    s.line(12, 148, 188, 148, stroke=INK, sw=SW)
    for side in (0, 1):
        x0, k = (12, 1) if side == 0 else (188, -1)
        x0 += k * 4
        s.path(f"M{x0},30 H{x0 + k * 54} C{x0 + k * 40},74 {x0 + k * 26},112 {x0 + k * 42},148 H{x0} Z",
               fill=RED, stroke=INK, sw=SW)
        s.path(f"M{x0 + k * 18},34 C{x0 + k * 14},82 {x0 + k * 12},120 {x0 + k * 16},146", stroke=INK, sw=2.5,
               opacity=0.5)
    s.rect(30, 16, ICON - 60, 16, rx=6, fill=BRASS, stroke=INK, sw=3)
    # the puppet on its strings
    for x in (86, 100, 114):
        s.line(x, 30, x, 84 if x == 100 else 100, stroke=PLASTER_SHADE, sw=2)
    s.path("M84,142 L90,116 H110 L116,142 Z", fill=GREEN, stroke=INK, sw=3.5)
    s.rect(88, 96, 24, 24, rx=6, fill=GREEN, stroke=INK, sw=3.5)
    s.line(88, 104, 80, 122, stroke=INK, sw=5)
    s.line(112, 104, 120, 122, stroke=INK, sw=5)
    s.circle(100, 84, 14, fill=PLASTER, stroke=INK, sw=3.5)
    s.polygon([(88, 74), (100, 56), (112, 74)], fill=ORANGE, stroke=INK, sw=3)
    s.circle(95, 84, 2.5, fill=INK)
    s.circle(105, 84, 2.5, fill=INK)
    icon_rim(s)
    _save(s, out, "game_theatre.svg")


def banner(out):
    """The strip at the foot of the screen: the icon's well at the left, the name and
    its line in the middle, the "AD" tag's plate at the right."""
    w, h = 900, 110
    s = Svg(w, h, sw=SW)
    s.rect(0, 0, w, h, fill=UI_DARK)
    s.rect(0, 0, w, 8, fill=BRASS_DARK)
    s.rect(0, 6, w, 3, fill=BRASS)
    s.rect(22, 16, 88, 86, rx=16, fill=INK)
    s.rect(806, 20, 72, 32, rx=8, fill=BRASS, stroke=INK, sw=3)
    s.rect(806, 62, 72, 32, rx=16, fill=GREEN, stroke=INK, sw=3)
    s.polygon([(836, 70), (836, 86), (850, 78)], fill=WHITE)
    _save(s, out, "banner.svg")


def countdown(out):
    """The ring that holds the rewarded video's seconds left."""
    s = Svg(140, 140, sw=SW)
    s.circle(70, 74, 62, fill=INK, opacity=0.4)
    s.circle(70, 70, 62, fill=BRASS, stroke=INK, sw=SW)
    s.circle(70, 70, 48, fill=NIGHT, stroke=INK, sw=3)
    _save(s, out, "countdown.svg")


def build(out):
    out = os.path.join(os.path.dirname(out), "ads")
    os.makedirs(out, exist_ok=True)
    _written.clear()
    lighthouse(out)
    cellar(out)
    theatre(out)
    banner(out)
    countdown(out)
    screens.check_all(_written, "ads")
    print(f"ads: {len(_written)} pictures under assets/pictures/ads")
