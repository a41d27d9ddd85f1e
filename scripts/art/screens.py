"""The screens around the room: the loading screen, the title with its how-to and
information cards, and the ending at dawn. They use the room's palette, parts and manner
(walls.py is the reference): the night attic on the title, the dawn roof garden at the
end. The pictures go to assets/pictures/screens/ (beside the room's folder).

Words are never drawn here except the game's name on its signboard (the same in both
languages, like the room's "STOP"); every caption is a text label of the scene.
"""

import math
import os
import sys

from palette import (INK, WOOD_DARK, WOOD_MID, WOOD_LIGHT, PLASTER, PLASTER_SHADE, BRASS, BRASS_DARK, NIGHT,
                     SKY, RED, ORANGE, YELLOW, GREEN, CYAN, BLUE, PURPLE, WHITE, UI_DARK, SW_WALL, SW_CLOSE)
from svg import (Svg, Rand, num, polar, star_points, keyhole_d, picto, chevron, GLYPHS, rounded_rect_d,
                 check_mark)
import parts
import walls
import ui

W, H = 900, 1600
SW = SW_WALL

# The written files, checked at the end of build() as make.py checks the room's.
_written = []


def _save(s, out, name):
    path = os.path.join(out, name)
    s.save(path)
    _written.append(path)


# ======================================================================================
# The game's name: brass letters on a hanging signboard, with the hollow key
# ======================================================================================

# The letters the name needs beyond svg.GLYPHS, in the same 60 x 100 cell.
LETTERS = dict(GLYPHS)
LETTERS.update({
    "H": "M10,6 V94 M50,6 V94 M10,50 H50",
    "W": "M2,6 L15,94 L30,30 L45,94 L58,6",
    "K": "M10,6 V94 M52,6 L10,60 M25,42 L54,94",
    "Y": "M6,6 L30,48 L54,6 M30,48 V94",
})


def brass_letter(s, ch, cx, cy, height, weight):
    """One letter in raised brass: an ink outline, a dark lip below, the brass face."""
    k = height / 100.0
    d = LETTERS[ch]
    for dy, colour, extra in ((weight * 0.28, INK, weight * 0.55), (0, INK, weight * 0.55),
                              (weight * 0.14, BRASS_DARK, 0), (-weight * 0.06, BRASS, -weight * 0.22)):
        with s.group(translate=(cx - 30 * k, cy - 50 * k + dy), scale=k):
            s.path(d, stroke=colour, sw=(weight + extra) / k, cap="round")


def chain(s, x, y0, y1):
    """A brass chain hanging from y0 down to y1."""
    y = y0
    while y < y1:
        s.ellipse(x, y + 9, 6, 11, stroke=INK, sw=7)
        s.ellipse(x, y + 9, 6, 11, stroke=BRASS, sw=3)
        y += 16


def name_plate(s, cx, top, w, h, letter_h=None):
    """The signboard with HOLLOWKEY: planked wood, brass rivets, brass letters.
    Box = (cx - w/2, top, w, h)."""
    x = cx - w / 2
    s.rect(x + 10, top + 14, w, h, rx=22, fill=INK, opacity=0.35)            # cast shadow
    s.rect(x, top, w, h, rx=22, fill=WOOD_DARK)
    s.rect(x, top, w, h - 14, rx=22, fill=WOOD_MID)
    for i in range(1, 3):                                                    # plank seams
        s.line(x + 10, top + i * (h - 14) / 3, x + w - 10, top + i * (h - 14) / 3, stroke=WOOD_DARK, sw=3)
    s.rect(x + 16, top + 14, w - 32, 6, rx=3, fill=WOOD_LIGHT, opacity=0.7)
    s.rect(x, top, w, h, rx=22, stroke=INK, sw=5)
    s.rect(x + 14, top + 12, w - 28, h - 34, rx=14, stroke=BRASS_DARK, sw=3)
    for rx_, ry_ in ((x + 30, top + 30), (x + w - 30, top + 30), (x + 30, top + h - 42), (x + w - 30, top + h - 42)):
        s.circle(rx_, ry_ + 2, 8, fill=BRASS_DARK)
        s.circle(rx_, ry_, 8, fill=BRASS, stroke=INK, sw=2.5)
    text = "HOLLOWKEY"
    lh = letter_h or (h - 14) * 0.56
    adv = lh * 0.74
    x0 = cx - adv * (len(text) - 1) / 2
    for i, ch in enumerate(text):
        brass_letter(s, ch, x0 + i * adv, top + (h - 14) / 2 - 2, lh, lh * 0.17)


def hollow_key(s, x, y, length, angle=0, hole=NIGHT, sw=SW):
    """The hollow key: a ring bow with a keyhole cut through it, a tube shaft and a
    two-toothed bit. (x, y) is the centre of the bow; the key points along `angle`
    (degrees, clockwise on screen, 0 = to the right)."""
    r = length * 0.19
    t = length * 0.085            # the shaft's thickness
    with s.group(rotate=(angle, x, y)):
        sx0, sx1 = x + r * 0.8, x + length
        # bit
        bx = sx1 - t * 2.6
        s.path(f"M{num(bx)},{num(y)} h{num(t * 2.6)} v{num(t * 2.4)} h-{num(t * 0.9)} v-{num(t * 0.9)} "
               f"h-{num(t * 0.8)} v{num(t * 1.5)} h-{num(t * 0.9)} Z", fill=BRASS, stroke=INK, sw=sw)
        # shaft, with its darker underside
        s.rect(sx0, y - t / 2, sx1 - sx0, t, rx=t / 2, fill=BRASS_DARK)
        s.rect(sx0, y - t / 2, sx1 - sx0, t * 0.62, rx=t * 0.3, fill=BRASS)
        s.rect(sx0, y - t / 2, sx1 - sx0, t, rx=t / 2, stroke=INK, sw=sw)
        # collar
        s.rect(x + r * 1.15, y - t * 0.95, t * 0.9, t * 1.9, rx=t * 0.3, fill=BRASS, stroke=INK, sw=sw)
        # bow
        s.circle(x, y + r * 0.08, r, fill=BRASS_DARK)
        s.circle(x, y, r, fill=BRASS, stroke=INK, sw=sw)
        s.circle(x, y, r * 0.72, stroke=BRASS_DARK, sw=max(2, sw * 0.6))
        with s.group(rotate=(-angle - 0, x, y)):
            s.path(keyhole_d(x, y + r * 0.06, r * 1.05), fill=hole, stroke=INK, sw=max(1.5, sw * 0.5))
        s.path(f"M{num(x - r * 0.62)},{num(y - r * 0.3)} A{num(r * 0.7)},{num(r * 0.7)} 0 0 1 "
               f"{num(x - r * 0.1)},{num(y - r * 0.7)}", stroke=WHITE, sw=max(2, r * 0.1), opacity=0.7)


LOGO_W, LOGO_H = 800, 230
LOADING_LOGO_Y = 330   # the signboard's centre on the loading screen (scene: Screen/logo)


def logo(out):
    s = Svg(LOGO_W, LOGO_H, sw=SW)
    name_plate(s, 400, 6, 780, 200)
    _save(s, out, "logo.svg")


# ======================================================================================
# The loading spinner: a brass cog with the keyhole at its hub
# ======================================================================================

def cog(s, cx, cy, r, teeth=10, sw=SW, hole=UI_DARK):
    pts = []
    for i in range(teeth):
        a = i * 360 / teeth
        step = 360 / teeth
        pts += [polar(cx, cy, r * 0.8, a - step * 0.5), polar(cx, cy, r * 0.8, a - step * 0.24),
                polar(cx, cy, r, a - step * 0.16), polar(cx, cy, r, a + step * 0.16),
                polar(cx, cy, r * 0.8, a + step * 0.24)]
    s.polygon([(x, y + r * 0.06) for x, y in pts], fill=BRASS_DARK)
    s.polygon(pts, fill=BRASS, stroke=INK, sw=sw)
    s.circle(cx, cy, r * 0.62, fill=BRASS_DARK, stroke=INK, sw=sw * 0.75)
    s.circle(cx, cy - r * 0.03, r * 0.54, fill=BRASS)
    for i in range(5):    # spokes' holes
        hx, hy = polar(cx, cy, r * 0.38, i * 72 + 36)
        s.circle(hx, hy, r * 0.1, fill=hole, stroke=INK, sw=sw * 0.5)
    s.circle(cx, cy, r * 0.2, fill=BRASS_DARK, stroke=INK, sw=sw * 0.6)
    s.path(keyhole_d(cx, cy, r * 0.28), fill=INK)
    s.path(f"M{num(cx - r * 0.44)},{num(cy - r * 0.22)} A{num(r * 0.5)},{num(r * 0.5)} 0 0 1 "
           f"{num(cx - r * 0.1)},{num(cy - r * 0.48)}", stroke=WHITE, sw=max(2, r * 0.05), opacity=0.7)


def spinner(out):
    s = Svg(180, 180, sw=SW)
    cog(s, 90, 88, 84)
    _save(s, out, "spinner.svg")
    # the plate behind the spinner and its label on the loading overlays
    s = Svg(440, 340, sw=SW)
    s.rect(10, 16, 424, 320, rx=40, fill=INK, opacity=0.4)
    ui.ui_button(s, 0, 0, 430, 330)
    _save(s, out, "loading_plate.svg")


# ======================================================================================
# The night town (loading) and the dawn town (ending)
# ======================================================================================

def stars(s, x, y, w, h, n, seed):
    rnd = Rand(seed)
    for _ in range(n):
        px, py = x + rnd.next() * w, y + rnd.next() * h
        size = 3 + rnd.next() * 5
        s.polygon(star_points(px, py, size, size * 0.35, n=4), fill=WHITE, opacity=0.5 + rnd.next() * 0.4)


def roofline(s, x0, x1, base, top_min, top_max, wmin, wmax, seed, fill, opacity=None):
    """A row of gabled roofs as one flat silhouette from `base` up."""
    rnd = Rand(seed)
    pts = [(x0, base)]
    x = x0
    while x < x1:
        w = wmin + rnd.next() * (wmax - wmin)
        tp = top_min + rnd.next() * (top_max - top_min)
        pts += [(x, tp + w * 0.22), (x + w / 2, tp), (x + w, tp + w * 0.22)]
        x += w
    pts += [(x1, base)]
    s.polygon([(min(max(px, x0), x1), py) for px, py in pts], fill=fill, opacity=opacity)
    return pts


def loading_bg(out):
    s = Svg(W, H, sw=SW)
    s.rect(0, 0, W, H, fill=NIGHT)
    for y, h, op in ((0, 300, 0.55), (300, 320, 0.35), (620, 300, 0.18)):   # the sky deepens upwards
        s.rect(0, y, W, h, fill=UI_DARK, opacity=op)
    s.rect(0, 1000, W, 200, fill=BLUE, opacity=0.15)                          # the town's glow
    stars(s, 20, 40, 860, 900, 46, seed=5)
    # the signboard (a picture of its own) hangs on chains from above
    for x in (450 - LOGO_W * 0.33, 450 + LOGO_W * 0.33):
        chain(s, x, -8, LOADING_LOGO_Y - LOGO_H / 2 + 20)
    # the moon, a crescent, low over the roofs
    s.path("M716,972 A62,62 0 1 0 760,1070 A50,50 0 1 1 716,972 Z", fill=WHITE)
    # far roofs, then the near row with lit windows
    roofline(s, 0, W, H, 1120, 1180, 60, 110, 11, BLUE, opacity=0.45)
    rnd = Rand(12)
    for _ in range(14):
        s.rect(20 + rnd.next() * 840, 1190 + rnd.next() * 80, 8, 10, fill=YELLOW, opacity=0.6)
    roofline(s, 0, W, H, 1250, 1320, 90, 150, 13, UI_DARK)
    # the toymaker's house in the middle, its attic window lit
    hx, hy = 360, 1230
    s.polygon([(hx - 20, hy + 20), (hx + 90, hy - 80), (hx + 200, hy + 20)], fill=UI_DARK)
    s.rect(hx, hy + 10, 180, 400, fill=UI_DARK)
    s.rect(hx + 120, hy - 70, 26, 60, fill=UI_DARK)
    s.rect(hx + 62, hy - 30, 56, 50, rx=4, fill=YELLOW)
    s.rect(hx + 62, hy - 30, 56, 50, rx=4, fill=ORANGE, opacity=0.35)
    s.line(hx + 90, hy - 30, hx + 90, hy + 20, stroke=UI_DARK, sw=5, cap="butt")
    s.line(hx + 62, hy - 6, hx + 118, hy - 6, stroke=UI_DARK, sw=5, cap="butt")
    rnd = Rand(14)
    for _ in range(16):
        px, py = rnd.next() * 880, 1360 + rnd.next() * 200
        if not (hx - 10 < px < hx + 190):
            s.rect(px, py, 9, 12, fill=YELLOW, opacity=0.8)
    _save(s, out, "loading_bg.svg")


def dawn_sky(s, horizon, sun):
    """The morning sky in flat bands, warmest at the horizon, with the rising sun."""
    s.rect(0, 0, W, horizon + 40, fill=SKY)
    for dy, c, op in ((-270, WHITE, 0.3), (-200, YELLOW, 0.45), (-140, ORANGE, 0.5), (-100, ORANGE, 0.35)):
        s.rect(0, horizon + dy, W, -dy + 40, fill=c, opacity=op)
    sx, sy = sun
    s.circle(sx, sy, 150, fill=YELLOW, opacity=0.3)
    s.circle(sx, sy, 104, fill=YELLOW)
    s.circle(sx, sy, 74, fill=WHITE, opacity=0.55)
    for i in range(12):
        p1, p2 = polar(sx, sy, 126, i * 30), polar(sx, sy, 170, i * 30)
        s.line(p1[0], p1[1], p2[0], p2[1], stroke=YELLOW, sw=9)


def cloud(s, cx, cy, w):
    s.rect(cx - w / 2, cy - 15, w, 30, rx=15, fill=WHITE, opacity=0.9)
    s.rect(cx - w / 3, cy - 36, w * 0.5, 38, rx=19, fill=WHITE, opacity=0.9)
    s.rect(cx - w / 2 + 10, cy + 5, w - 20, 10, rx=5, fill=ORANGE, opacity=0.25)


def house(s, hx, hw, top, bottom, roof, sw=SW):
    """A toy-town house: plaster walls, a coloured gable, a chimney and two windows."""
    wall_top = top + hw * 0.42
    s.rect(hx, wall_top, hw, bottom - wall_top, fill=PLASTER, stroke=INK, sw=sw * 0.6)
    s.rect(hx + hw - 22, wall_top, 22, bottom - wall_top, fill=PLASTER_SHADE)
    s.polygon([(hx - 10, wall_top + 4), (hx + hw / 2, top), (hx + hw + 10, wall_top + 4)], fill=roof, stroke=INK,
              sw=sw * 0.6)
    s.polygon([(hx + hw / 2, top), (hx + hw + 10, wall_top + 4), (hx + hw / 2 + 10, wall_top + 4)],
              fill=INK, opacity=0.2)
    s.rect(hx + hw * 0.62, top + hw * 0.05, 18, hw * 0.26, fill=WOOD_DARK, stroke=INK, sw=sw * 0.5)
    for wx in (hx + hw * 0.18, hx + hw * 0.82 - 28):
        s.rect(wx, wall_top + 28, 28, 34, rx=4, fill=SKY, stroke=INK, sw=sw * 0.4)
        s.rect(wx, wall_top + 54, 28, 8, fill=YELLOW, opacity=0.7)


def bunting(s, x0, y0, x1, y1, sag, n, sw=SW):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2 + sag
    s.path(f"M{num(x0)},{num(y0)} Q{num(cx)},{num(cy)} {num(x1)},{num(y1)}", stroke=INK, sw=3)
    cols = [RED, YELLOW, BLUE, GREEN, ORANGE, PURPLE]
    for i in range(n):
        t = (i + 0.5) / n
        x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * cx + t ** 2 * x1
        y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * cy + t ** 2 * y1
        s.polygon([(x - 19, y - 2), (x + 19, y - 2), (x, y + 36)], fill=cols[i % 6], stroke=INK, sw=2.5)


def flower_planter(s, px, top, pw, colour, seed):
    r2 = Rand(seed)
    bottom = top + 130
    s.ellipse(px + pw / 2 + 10, bottom + 4, pw / 2 + 12, 12, fill=INK, opacity=0.25)
    s.polygon([(px, top), (px + pw, top), (px + pw - 16, bottom), (px + 16, bottom)], fill=ORANGE, stroke=INK, sw=SW)
    s.polygon([(px + pw - 40, top), (px + pw, top), (px + pw - 16, bottom), (px + pw - 50, bottom)], fill=RED,
              opacity=0.35)
    s.rect(px - 6, top - 12, pw + 12, 20, rx=5, fill=RED, stroke=INK, sw=SW * 0.75)
    for j in range(6):
        fx = px + 18 + j * (pw - 36) / 5
        fh = 54 + r2.next() * 44
        s.path(f"M{num(fx)},{num(top - 8)} C{num(fx - 8)},{num(top - 8 - fh * 0.4)} {num(fx + 8)},"
               f"{num(top - 8 - fh * 0.7)} {num(fx)},{num(top - 8 - fh)}", stroke=GREEN, sw=6)
        s.ellipse(fx - 12, top - 8 - fh * 0.45, 12, 6, fill=GREEN)
        s.circle(fx, top - 12 - fh, 14, fill=colour, stroke=INK, sw=SW * 0.5)
        s.circle(fx, top - 12 - fh, 5, fill=WHITE if colour == RED else ORANGE)


def stair_housing(s, x, y, w, h, key_len=84):
    """The little house on the roof over the attic stairs, its oak door swung open
    towards us with the hollow key still in the lock. Box = its front wall."""
    s.rect(x, y, w, h, fill=PLASTER, stroke=INK, sw=SW)
    s.rect(x + w - 34, y, 34, h, fill=PLASTER_SHADE)
    s.polygon([(x - 20, y + 8), (x + w / 2 - 10, y - 110), (x + w + 26, y + 8)], fill=RED, stroke=INK, sw=SW)
    s.polygon([(x + w / 2 - 10, y - 110), (x + w + 26, y + 8), (x + w / 2 + 6, y + 8)], fill=INK, opacity=0.2)
    dx, dy, dw, dh = x + 44, y + 80, 130, h - 80
    s.rect(dx - 12, dy - 14, dw + 24, dh + 14, rx=6, fill=WOOD_MID, stroke=INK, sw=SW)
    s.rect(dx, dy, dw, dh, fill=WOOD_DARK)
    s.rect(dx + 6, dy + 8, dw - 12, dh - 8, fill=YELLOW, opacity=0.5)      # the stairwell lit by the dawn
    for i in range(5):
        s.rect(dx + 6, dy + dh - 40 - i * 50, dw - 12, 14, fill=WOOD_LIGHT, opacity=0.85)
    s.rect(dx, dy, dw, dh, stroke=INK, sw=SW)
    # the door leaf, seen nearly edge-on, with its bands and the key in its lock
    lx = dx + dw
    leaf = [(lx, dy + 4), (lx + 80, dy - 26), (lx + 80, dy + dh + 30), (lx, dy + dh)]
    s.polygon(leaf, fill=WOOD_MID)
    s.polygon([(lx + 40, dy - 10), (lx + 80, dy - 26), (lx + 80, dy + dh + 30), (lx + 40, dy + dh + 14)],
              fill=WOOD_LIGHT, opacity=0.5)
    for y0, y1 in ((dy + 40, dy + 96), (dy + dh - 96, dy + dh - 40)):
        s.polygon([(lx + 4, y0), (lx + 76, y0 - 24), (lx + 76, y1 - 10), (lx + 4, y1)], fill=WOOD_DARK, stroke=INK,
                  sw=SW * 0.6)
    s.polygon(leaf, stroke=INK, sw=SW)
    kx, ky = lx + 46, dy + dh * 0.48
    s.path(f"M{num(kx - 16)},{num(ky - 34)} L{num(kx + 14)},{num(ky - 42)} L{num(kx + 14)},{num(ky + 40)} "
           f"L{num(kx - 16)},{num(ky + 38)} Z", fill=BRASS, stroke=INK, sw=SW * 0.75)
    hollow_key(s, kx + key_len * 0.86, ky + 2, key_len, angle=180, hole=WOOD_MID, sw=3.5)
    return dx, dy, dw, dh


def ending_bg(out):
    """The escape at dawn: the roof garden, the stair housing we came up by with its door
    open and the hollow key still in the lock, the toy town and the sunrise."""
    s = Svg(W, H, sw=SW)
    horizon = 830
    dawn_sky(s, horizon, sun=(610, horizon - 100))
    for cx, cy, w in ((150, 560, 170), (780, 600, 120), (640, 110, 110), (230, 70, 90)):
        cloud(s, cx, cy, w)
    for bx, by in ((320, 640), (362, 616), (404, 650)):
        s.path(f"M{bx - 14},{by} q7,-9 14,0 q7,-9 14,0", stroke=INK, sw=3)
    rnd = Rand(97)
    far = [(0, horizon + 40)]
    x = 0
    while x < W:
        w = 60 + rnd.next() * 50
        tp = horizon - 90 + rnd.next() * 40
        far += [(x, tp + 20), (x + w / 2, tp), (x + w, tp + 20)]
        x += w
    far += [(W, horizon + 40)]
    s.polygon([(min(px, W), py) for px, py in far], fill=SKY)
    s.polygon([(min(px, W), py) for px, py in far], fill=PURPLE, opacity=0.3)
    s.rect(770, horizon - 140, 40, 180, fill=SKY)                      # the town's clock tower
    s.polygon([(764, horizon - 138), (790, horizon - 186), (816, horizon - 138)], fill=SKY)
    s.rect(764, horizon - 186, 52, 226, fill=PURPLE, opacity=0.3)
    s.circle(790, horizon - 110, 12, fill=WHITE, opacity=0.6)
    bunting(s, 250, 700, W + 10, 670, 90, 11)
    deck = 1040
    for hx, hw, top, roof in ((290, 140, 800, ORANGE), (440, 130, 784, GREEN), (570, 150, 808, RED),
                              (720, 130, 790, PURPLE), (850, 150, 804, BLUE)):
        house(s, hx, hw, top, deck, roof)
    # the railing of the roof garden, then its plank deck
    s.rect(250, deck - 96, 660, 20, rx=6, fill=WOOD_LIGHT, stroke=INK, sw=SW * 0.75)
    for i in range(9):
        s.rect(272 + i * 72, deck - 84, 14, 88, fill=WOOD_LIGHT, stroke=INK, sw=SW * 0.5)
    s.rect(0, deck, W, H - deck, fill=WOOD_MID)
    rnd = Rand(98)
    for i in range(12):
        y = deck + 26 + i * 48
        s.line(0, y, W, y, stroke=WOOD_DARK, sw=4)
        jx = 80 + rnd.next() * 700
        s.line(jx, y, jx, y + 48, stroke=WOOD_DARK, sw=3)
    s.rect(0, deck, W, 14, fill=WOOD_DARK)
    s.line(0, deck, W, deck, stroke=INK, sw=SW)
    dx, dy, dw, dh = stair_housing(s, -10, 700, 270, deck - 700)
    # a warm spill of stairwell light onto the deck
    s.polygon([(dx, deck), (dx + dw, deck), (dx + dw + 150, H), (dx - 60, H)], fill=YELLOW, opacity=0.18)
    # planters of flowers along the railing, a watering can and a sapling
    flower_planter(s, 380, 1000, 160, RED, 3)
    flower_planter(s, 660, 1006, 170, YELLOW, 4)
    s.rect(0, 0, W, H, fill=YELLOW, opacity=0.06)
    _save(s, out, "ending_bg.svg")


# ======================================================================================
# The title: the attic at night, its door shut, the toys keeping watch
# ======================================================================================

FLOOR_T = 1060      # where the title's wall meets its floor
TITLE_LOGO_Y = 250  # the signboard's centre on the title (scene: Screen/logo)


def title_bg(out):
    s = Svg(W, H, sw=SW)
    bh = 86
    parts.wall(s, 0, bh - 4, W, FLOOR_T - bh + 4, rail=820, seed=21, panels=5)
    parts.floorboards(s, 0, FLOOR_T, W, H - FLOOR_T, boards=10, seed=22, vp=(450, FLOOR_T - 1400))
    # the roof slopes in at both sides
    for side in (0, 1):
        x0, k = (0, 1) if side == 0 else (W, -1)
        s.polygon([(x0, bh), (x0 + k * 110, bh), (x0, bh + 240)], fill=WOOD_DARK, stroke=INK, sw=SW)
        s.line(x0 + k * 46, bh + 4, x0 + k * 6, bh + 96, stroke=WOOD_MID, sw=3)
    parts.beam(s, -4, 0, W + 8, bh, seed=23)
    s.rect(0, bh, W, 50, fill=INK, opacity=0.12)
    # the chains of the signboard (the board itself is a picture of its own)
    for x in (450 - LOGO_W * 0.33, 450 + LOGO_W * 0.33):
        chain(s, x, bh - 10, TITLE_LOGO_Y - LOGO_H / 2 + 20)
    # the exit door, shut, in the middle of the wall
    k = 0.72
    with s.group(translate=(450 - 455 * k, FLOOR_T - 4 - 989 * k), scale=k), walls.lines(SW / k):
        walls.exit_door(s)
    # the case clock at the left, the knight at the right
    k = 0.64
    with s.group(translate=(30 - 110 * k, FLOOR_T - 6 - 1060 * k), scale=k), walls.lines(SW / k):
        walls.clock(s)
    k = 0.62
    x, y, w, h = walls.KNIGHT_W
    with s.group(translate=(770 - (x + w / 2) * k, FLOOR_T + 4 - (y + h) * k), scale=k), walls.lines(SW / k):
        walls.knight(s, x, y, w, h)
    # the dartboard and a little shelf with the egg between them
    walls.wall_shadow(s, 205, 560, 92, 106, rx=8)
    s.rect(205, 560, 92, 106, rx=8, fill=WOOD_DARK, stroke=INK, sw=SW)
    walls.dartboard(s, 251, 613, 40, digit_h=8)
    s.rect(598, 640, 110, 16, rx=3, fill=WOOD_LIGHT, stroke=INK, sw=SW)
    for bx in (610, 688):
        s.polygon([(bx, 656), (bx + 10, 656), (bx + 10, 690)], fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
    walls.jewelled_egg(s, 653, 596, 22, 31)
    # toys on the floor in front of the wall, and the lantern that lights them
    walls.warm_light(s, 610, FLOOR_T + 40, 330, 60, strength=0.22)
    walls.floor_shadow(s, 215, FLOOR_T + 36, 170, 14)
    walls.toy_train(s, 130, FLOOR_T - 60, 170, 102)
    walls.turtle(s, 470, FLOOR_T + 40, 80)
    lantern(s, 610, FLOOR_T + 42, 120)
    s.rect(0, 0, W, H, fill=INK, opacity=0.08)          # late at night
    # the banner's strip at the bottom stays plain floor
    _save(s, out, "title_bg.svg")


def lantern(s, cx, bottom, h):
    """A brass lantern standing on the floor, its candle lit. Box: h tall, h / 2 wide."""
    w = h * 0.5
    top = bottom - h
    walls.floor_shadow(s, cx + 6, bottom, w * 1.4, 10)
    s.circle(cx, bottom - h * 0.48, h * 0.55, fill=YELLOW, opacity=0.12)
    s.rect(cx - w / 2, bottom - h * 0.16, w, h * 0.16, rx=4, fill=BRASS_DARK, stroke=INK, sw=SW)
    gx, gy, gw, gh = cx - w * 0.4, top + h * 0.28, w * 0.8, h * 0.56
    s.rect(gx, gy, gw, gh, fill=YELLOW)
    s.rect(gx + gw * 0.62, gy, gw * 0.38, gh, fill=ORANGE, opacity=0.35)
    s.rect(cx - w * 0.1, gy + gh * 0.55, w * 0.2, gh * 0.45, fill=WHITE)
    s.path(f"M{num(cx)},{num(gy + gh * 0.18)} C{num(cx + w * 0.16)},{num(gy + gh * 0.4)} {num(cx + w * 0.1)},"
           f"{num(gy + gh * 0.55)} {num(cx)},{num(gy + gh * 0.55)} C{num(cx - w * 0.1)},{num(gy + gh * 0.55)} "
           f"{num(cx - w * 0.16)},{num(gy + gh * 0.4)} {num(cx)},{num(gy + gh * 0.18)} Z", fill=ORANGE)
    for x in (gx, gx + gw):
        s.line(x, gy, x, gy + gh, stroke=BRASS, sw=6)
        s.line(x, gy, x, gy + gh, stroke=INK, sw=2)
    s.rect(gx, gy, gw, gh, stroke=INK, sw=SW)
    s.polygon([(cx - w / 2, gy), (cx - w * 0.3, top + h * 0.12), (cx + w * 0.3, top + h * 0.12), (cx + w / 2, gy)],
              fill=BRASS, stroke=INK, sw=SW)
    s.circle(cx, top + h * 0.06, h * 0.07, stroke=INK, sw=7)
    s.circle(cx, top + h * 0.06, h * 0.07, stroke=BRASS, sw=3)


def subtitle_ribbon(out):
    """The paper ribbon under the signboard that carries the subtitle label."""
    s = Svg(660, 90, sw=SW)
    for k in (-1, 1):
        x0 = 330 + k * 300
        s.polygon([(x0, 18), (x0 + k * 30, 18), (x0 + k * 12, 45), (x0 + k * 30, 72), (x0, 72)], fill=PLASTER_SHADE,
                  stroke=INK, sw=SW)
    s.rect(40, 10, 580, 62, rx=6, fill=WOOD_LIGHT)
    s.rect(40, 10, 580, 56, rx=6, fill=PLASTER)
    s.rect(40, 10, 580, 62, rx=6, stroke=INK, sw=SW)
    _save(s, out, "ribbon.svg")


# ======================================================================================
# Buttons: the room's button (ui.ui_button) in the sizes the screens need, and icon
# buttons whose caption sits under their icon
# ======================================================================================

def button(out, name, w, h, fill=NIGHT):
    s = Svg(w, h, sw=SW)
    ui.ui_button(s, 0, 0, w, h, fill=fill)
    _save(s, out, name)


def arrow_button(out, name, direction):
    w, h = 100, 130
    s = Svg(w, h, sw=SW)
    ui.ui_button(s, 0, 0, w, h)
    chevron(s, 50, 58, 44, 64, direction=direction, fill=WHITE, stroke=INK, sw=4, thickness=14)
    _save(s, out, name)


ICON_W, ICON_H = 190, 160
ICON_Y = 62          # the icon's centre; the caption is a label in the lower band


def icon_button(out, name, draw, fill=NIGHT):
    s = Svg(ICON_W, ICON_H, sw=SW)
    ui.ui_button(s, 0, 0, ICON_W, ICON_H, fill=fill)
    draw(s, ICON_W / 2, ICON_Y)
    _save(s, out, name)


def icon_book(s, cx, cy):
    s.path(f"M{cx},{cy - 22} C{cx - 16},{cy - 34} {cx - 40},{cy - 34} {cx - 52},{cy - 26} V{cy + 30} "
           f"C{cx - 40},{cy + 22} {cx - 16},{cy + 22} {cx},{cy + 34} Z", fill=WHITE, stroke=INK, sw=4)
    s.path(f"M{cx},{cy - 22} C{cx + 16},{cy - 34} {cx + 40},{cy - 34} {cx + 52},{cy - 26} V{cy + 30} "
           f"C{cx + 40},{cy + 22} {cx + 16},{cy + 22} {cx},{cy + 34} Z", fill=PLASTER, stroke=INK, sw=4)
    for i in range(3):
        y = cy - 12 + i * 12
        s.line(cx - 40, y - 4, cx - 12, y, stroke=PLASTER_SHADE, sw=4)
        s.line(cx + 12, y, cx + 40, y - 4, stroke=PLASTER_SHADE, sw=4)
    s.rect(cx + 30, cy - 36, 10, 40, fill=RED)


def icon_info(s, cx, cy):
    s.circle(cx, cy, 34, fill=WHITE, stroke=INK, sw=4)
    s.circle(cx, cy - 16, 6, fill=NIGHT)
    s.rect(cx - 6, cy - 4, 12, 30, rx=4, fill=NIGHT)


def icon_share(s, cx, cy):
    a, b, c = (cx - 28, cy), (cx + 24, cy - 24), (cx + 24, cy + 24)
    for p, q in ((a, b), (a, c)):
        s.line(p[0], p[1], q[0], q[1], stroke=INK, sw=12)
        s.line(p[0], p[1], q[0], q[1], stroke=WHITE, sw=6)
    for p in (a, b, c):
        s.circle(p[0], p[1], 13, fill=WHITE, stroke=INK, sw=4)


def icon_apps(s, cx, cy):
    cols = [BRASS, RED, GREEN, SKY]
    for i in range(4):
        x = cx - 30 + (i % 2) * 32
        y = cy - 30 + (i // 2) * 32
        s.rect(x, y, 28, 28, rx=7, fill=cols[i], stroke=INK, sw=3.5)


def icon_review(s, cx, cy):
    s.polygon(star_points(cx, cy + 3, 38, 17), fill=YELLOW, stroke=INK, sw=4)
    s.polygon(star_points(cx - 5, cy - 2, 13, 6), fill=WHITE, opacity=0.6)


def icon_home(s, cx, cy):
    s.polygon([(cx - 36, cy - 2), (cx, cy - 34), (cx + 36, cy - 2)], fill=RED, stroke=INK, sw=4)
    s.rect(cx - 26, cy - 4, 52, 36, fill=PLASTER, stroke=INK, sw=4)
    s.rect(cx - 8, cy + 8, 16, 24, fill=WOOD_MID, stroke=INK, sw=3)


def buttons(out):
    button(out, "btn_main.svg", 520, 130)
    button(out, "btn_start.svg", 420, 120, fill=GREEN)
    button(out, "btn_back.svg", 200, 84, fill=WOOD_DARK)
    button(out, "btn_link.svg", 500, 96)
    button(out, "btn_title.svg", 520, 120, fill=WOOD_DARK)
    arrow_button(out, "btn_arrow_l.svg", "left")
    arrow_button(out, "btn_arrow_r.svg", "right")
    icon_button(out, "btn_howto.svg", icon_book)
    icon_button(out, "btn_info.svg", icon_info)
    icon_button(out, "btn_share.svg", icon_share)
    icon_button(out, "btn_apps.svg", icon_apps)
    icon_button(out, "btn_review.svg", icon_review)


# ======================================================================================
# The cards: how to play and information
# ======================================================================================

def cards(out):
    s = Svg(820, 1220, sw=SW)
    ui.card(s, 0, 0, 820, 1220)
    # the heading's rule
    s.line(60, 150, 760, 150, stroke=PLASTER_SHADE, sw=4)
    _save(s, out, "card_tall.svg")
    s = Svg(780, 320, sw=SW)
    ui.card(s, 0, 0, 780, 320)
    for x in (70, 710):
        s.polygon(star_points(x, 56, 14, 6), fill=BRASS, stroke=INK, sw=2.5)
    _save(s, out, "card_ending.svg")


TILE = 140


def tile(s):
    """The background of a how-to picture: a small framed plaster tile."""
    s.rect(4, 8, TILE - 8, TILE - 10, rx=18, fill=PLASTER_SHADE)
    s.rect(4, 4, TILE - 8, TILE - 14, rx=18, fill=WHITE)
    s.rect(4, 4, TILE - 8, TILE - 10, rx=18, stroke=INK, sw=4)


def mini_wall(s, x, y, w, h):
    s.rect(x, y, w, h, fill=PLASTER)
    s.rect(x, y + h * 0.62, w, h * 0.38, fill=WOOD_MID)
    s.line(x, y + h * 0.62, x + w, y + h * 0.62, stroke=INK, sw=3)
    s.rect(x, y, w, h, stroke=INK, sw=3)


def howto_look(s):
    mini_wall(s, 30, 26, 80, 84)
    s.rect(56, 44, 28, 48, fill=WOOD_DARK, stroke=INK, sw=2.5)
    s.circle(78, 70, 2.5, fill=BRASS)
    for x, d in ((20, "left"), (120, "right")):
        s.rect(x - 15, 46, 30, 48, rx=6, fill=UI_DARK, opacity=0.55)
        chevron(s, x, 70, 18, 30, direction=d, fill=WHITE, stroke=INK, sw=2.5, thickness=7)


def tap_mark(s, cx, cy):
    """A fingertip's tap: a dot with two rings."""
    s.circle(cx, cy, 22, stroke=RED, sw=3, opacity=0.5)
    s.circle(cx, cy, 13, stroke=RED, sw=3.5, opacity=0.8)
    s.circle(cx, cy, 5, fill=RED)


def slot(s, x, y, size, selected=False):
    s.rect(x, y, size, size, rx=9, fill=NIGHT, stroke=INK, sw=3)
    if selected:
        s.rect(x + 2, y + 2, size - 4, size - 4, rx=8, stroke=BRASS, sw=5)


def howto_pick(s):
    hollow_key(s, 48, 40, 52, angle=20, hole=WHITE, sw=2.5)
    tap_mark(s, 74, 50)
    s.path("M70,80 V98", stroke=INK, sw=5)
    s.polygon([(60, 94), (80, 94), (70, 106)], fill=INK)
    slot(s, 22, 106, 26)
    slot(s, 57, 106, 26)
    slot(s, 92, 106, 26)


def howto_select(s):
    slot(s, 18, 46, 50)
    slot(s, 72, 46, 50, selected=True)
    hollow_key(s, 84, 71, 30, angle=-35, hole=NIGHT, sw=2)
    s.polygon(star_points(30, 70, 14, 6), fill=YELLOW, stroke=INK, sw=2)
    tap_mark(s, 108, 96)


def howto_use(s):
    parts.keyhole_plate(s, 96, 70, 44, 76)
    hollow_key(s, 26, 64, 50, angle=0, hole=WHITE, sw=2.5)
    s.path("M38,100 C52,116 70,114 80,104", stroke=INK, sw=3.5)
    s.polygon([(84, 98), (84, 112), (72, 106)], fill=INK)


def howto_mag(s):
    s.polygon([(24, 28), (84, 22), (92, 106), (32, 112)], fill=PLASTER_SHADE, stroke=INK, sw=3)
    for i in range(3):
        s.line(36, 44 + i * 18, 76, 40 + i * 18, stroke=WOOD_LIGHT, sw=3)
    cx, cy = 72, 66
    s.line(cx + 20, cy + 20, cx + 42, cy + 42, stroke=INK, sw=15)
    s.line(cx + 20, cy + 20, cx + 42, cy + 42, stroke=WOOD_MID, sw=8)
    s.circle(cx, cy, 26, fill=SKY, opacity=0.85)
    s.path(f"M{cx - 16},{cy - 6} A18,18 0 0 1 {cx - 4},{cy - 17}", stroke=WHITE, sw=5)
    s.circle(cx, cy, 26, stroke=INK, sw=12)
    s.circle(cx, cy, 26, stroke=BRASS, sw=6)


def howto_hint(s):
    # a lit bulb over a small film frame: a hint opens after a short video
    cx, cy = 70, 52
    s.circle(cx, cy, 38, fill=YELLOW, opacity=0.3)
    s.path(f"M{cx - 20},{cy + 14} C{cx - 34},{cy} {cx - 30},{cy - 30} {cx},{cy - 30} C{cx + 30},{cy - 30} "
           f"{cx + 34},{cy} {cx + 20},{cy + 14} V{cy + 24} H{cx - 20} Z", fill=YELLOW, stroke=INK, sw=3.5)
    s.path(f"M{cx - 8},{cy + 20} V{cy + 2} L{cx},{cy - 6} L{cx + 8},{cy + 2} V{cy + 20}", stroke=ORANGE, sw=3)
    s.rect(cx - 16, cy + 24, 32, 16, rx=4, fill=BRASS, stroke=INK, sw=3)
    s.path(f"M{cx - 18},{cy - 14} A22,22 0 0 1 {cx - 6},{cy - 24}", stroke=WHITE, sw=4)
    s.rect(40, 100, 60, 30, rx=6, fill=NIGHT, stroke=INK, sw=3)
    s.polygon([(64, 106), (64, 124), (80, 115)], fill=WHITE)


HOWTO = [("look", howto_look), ("pick", howto_pick), ("select", howto_select), ("use", howto_use),
         ("mag", howto_mag), ("hint", howto_hint)]


def howto_tiles(out):
    for name, draw in HOWTO:
        s = Svg(TILE, TILE, sw=SW)
        tile(s)
        draw(s)
        _save(s, out, f"howto_{name}.svg")


# ======================================================================================
# Emblems of the information card: the maker (a moth) and the partner (a kestrel)
# ======================================================================================

def badge(s, cx, cy, r, ring=BRASS, fill=NIGHT):
    s.circle(cx, cy + 5, r, fill=BRASS_DARK)
    s.circle(cx, cy, r, fill=ring, stroke=INK, sw=5)
    s.circle(cx, cy, r * 0.84, fill=fill, stroke=INK, sw=4)


def emblem_moth(out):
    s = Svg(200, 200, sw=SW)
    cx, cy = 100, 100
    badge(s, cx, cy, 92)
    for px, py, r in ((cx - 52, cy + 46, 7), (cx + 54, cy + 40, 5), (cx + 40, cy + 62, 4)):   # night stars
        s.polygon(star_points(px, py, r, r * 0.4, n=4), fill=WHITE)
    for k in (-1, 1):
        s.path(f"M{cx},{cy - 6} C{cx + k * 20},{cy - 50} {cx + k * 62},{cy - 56} {cx + k * 64},{cy - 24} "
               f"C{cx + k * 66},{cy - 2} {cx + k * 36},{cy + 6} {cx},{cy + 4} Z", fill=PLASTER_SHADE, stroke=INK,
               sw=4)
        s.path(f"M{cx},{cy + 4} C{cx + k * 30},{cy + 6} {cx + k * 50},{cy + 26} {cx + k * 40},{cy + 46} "
               f"C{cx + k * 30},{cy + 60} {cx + k * 10},{cy + 40} {cx},{cy + 18} Z", fill=WOOD_LIGHT, stroke=INK,
               sw=4)
        s.circle(cx + k * 38, cy - 24, 9, fill=WOOD_MID, stroke=INK, sw=2.5)
        s.circle(cx + k * 38, cy - 24, 3.5, fill=INK)
        s.path(f"M{cx + k * 3},{cy - 30} C{cx + k * 8},{cy - 46} {cx + k * 18},{cy - 52} {cx + k * 26},{cy - 50}",
               stroke=INK, sw=3)
    s.ellipse(cx, cy + 4, 8, 32, fill=WOOD_DARK, stroke=INK, sw=3)
    s.circle(cx, cy - 28, 8, fill=WOOD_DARK, stroke=INK, sw=3)
    _save(s, out, "emblem_moth.svg")


def emblem_kestrel(out):
    s = Svg(200, 200, sw=SW)
    cx, cy = 100, 100
    badge(s, cx, cy, 92, fill=SKY)
    r = 92 * 0.84                                                          # the meadow it hunts over
    my = cy + 34
    half = math.sqrt(r * r - (my - cy) ** 2)
    s.path(f"M{num(cx - half)},{num(my)} H{num(cx + half)} A{num(r)},{num(r)} 0 0 1 {num(cx - half)},{num(my)} Z",
           fill=GREEN, opacity=0.7)
    s.circle(cx, cy, r, stroke=INK, sw=4)
    # a kestrel hovering, seen from below: long pointed wings, a fanned tail
    for k in (-1, 1):
        wing = (f"M{cx + k * 8},{cy - 14} C{cx + k * 30},{cy - 34} {cx + k * 56},{cy - 40} {cx + k * 80},{cy - 30} "
                f"C{cx + k * 60},{cy - 14} {cx + k * 36},{cy + 4} {cx + k * 10},{cy + 12} Z")
        s.path(wing, fill=ORANGE, stroke=INK, sw=4)
        s.path(f"M{cx + k * 58},{cy - 36} C{cx + k * 66},{cy - 36} {cx + k * 74},{cy - 34} {cx + k * 80},{cy - 30} "
               f"C{cx + k * 72},{cy - 24} {cx + k * 64},{cy - 18} {cx + k * 56},{cy - 12} Z", fill=WOOD_DARK)
        s.path(wing, stroke=INK, sw=4)
        for i in range(3):
            px, py = cx + k * (24 + i * 12), cy - 14 - i * 5
            s.circle(px, py + 10, 2.5, fill=WOOD_DARK)
    s.path(f"M{cx - 9},{cy + 26} L{cx - 22},{cy + 64} C{cx - 8},{cy + 70} {cx + 8},{cy + 70} {cx + 22},{cy + 64} "
           f"L{cx + 9},{cy + 26} Z", fill=ORANGE, stroke=INK, sw=4)
    s.path(f"M{cx - 20},{cy + 58} C{cx - 8},{cy + 64} {cx + 8},{cy + 64} {cx + 20},{cy + 58}", stroke=INK, sw=5)
    s.ellipse(cx, cy + 4, 15, 30, fill=WOOD_LIGHT, stroke=INK, sw=4)
    for px, py in ((cx - 5, cy - 2), (cx + 5, cy + 6), (cx - 4, cy + 14), (cx + 4, cy + 22)):
        s.circle(px, py, 2.5, fill=WOOD_DARK)
    s.circle(cx, cy - 30, 14, fill=WOOD_LIGHT, stroke=INK, sw=4)
    s.path(f"M{cx - 13},{cy - 34} A14,14 0 0 1 {cx + 13},{cy - 34} Z", fill=BLUE)
    s.path(f"M{cx - 13},{cy - 34} A14,14 0 0 1 {cx + 13},{cy - 34}", stroke=INK, sw=4)
    for k in (-1, 1):
        s.circle(cx + k * 6, cy - 30, 3, fill=INK)
        s.line(cx + k * 7, cy - 26, cx + k * 8, cy - 19, stroke=INK, sw=2.5)
    s.polygon([(cx - 4, cy - 24), (cx + 4, cy - 24), (cx, cy - 17)], fill=BRASS, stroke=INK, sw=1.5)
    _save(s, out, "emblem_kestrel.svg")


# ======================================================================================

def check_all(written=None, who="screens"):
    """Every picture written here (or in `written`), checked the way make.py checks the room's."""
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import make
    bad = 0
    for p in _written if written is None else written:
        for problem in make.check(p):
            bad += 1
            print(f"{os.path.relpath(p, make.ROOT)}: {problem}", file=sys.stderr)
    if bad:
        raise SystemExit(f"{who}: {bad} problem(s) in the pictures")


def build(out):
    out = os.path.join(os.path.dirname(out), "screens")
    _written.clear()
    logo(out)
    spinner(out)
    loading_bg(out)
    title_bg(out)
    subtitle_ribbon(out)
    ending_bg(out)
    buttons(out)
    cards(out)
    howto_tiles(out)
    emblem_moth(out)
    emblem_kestrel(out)
    check_all()
    print(f"screens: {len(_written)} pictures under assets/pictures/screens")
