"""The close-ups of the group "south": the fireplace, the toy train, the board over the
mantel, the rusted safe, the bomb cabinet, the marble tower and the floor hatch, with
every overlay, dial and button their scene shows or hides.

Picture coordinates (view area, 900 x 1100) throughout; docs/room.md gives screen
rectangles, 120 px lower. Each overlay is drawn in its frame's coordinates and saved
cropped to its box, so the scene places it at the box's centre (see OVERLAYS).
"""

import math
import os
from contextlib import contextmanager

from palette import (INK, WOOD_DARK, WOOD_MID, WOOD_LIGHT, PLASTER, PLASTER_SHADE, BRASS, BRASS_DARK, NIGHT,
                     SKY, RED, ORANGE, YELLOW, GREEN, BLUE, WHITE, UI_DARK, SW_CLOSE, BOMB_COLOURS, shade)
from svg import (Svg, Rand, num, polar, planks, wedge_d, star_points, glyph, glyph_run, picto, mark, symbol,
                 rounded_rect_d, diamond_points, keyhole_d)
import parts
import walls

SW = SW_CLOSE
GROUP = "south"
OVERLAYS = []   # (file, w, h, screen centre)


def frame():
    return Svg(900, 1100, sw=SW)


def save(s, out, name):
    s.save(os.path.join(out, GROUP, name + ".svg"))


def overlay(out, name, x, y, w, h, draw):
    """Draws `draw(s)` in frame coordinates and saves only the box (x, y, w, h) as
    south/<name>.svg. Returns the screen centre."""
    s = Svg(w, h, sw=SW)
    with s.group(translate=(-x, -y)):
        draw(s)
    s.save(os.path.join(out, GROUP, name + ".svg"))
    centre = (x + w / 2, y + 120 + h / 2)
    OVERLAYS.append((f"{GROUP}/{name}.svg", w, h, centre))
    return centre


@contextmanager
def scaled(s, tx, ty, k):
    """Draws wall-size furniture from walls.py k times larger at (tx, ty), keeping the
    close-up's 6 px outlines (both the walls' and the parts' line widths)."""
    old = s.sw
    s.sw = SW / k
    with s.group(translate=(tx, ty), scale=k), walls.lines(SW / k):
        yield
    s.sw = old


def circle_ccw(cx, cy, r):
    """A circle as a path running counter-clockwise: a hole in a clockwise shape."""
    return (f"M{num(cx + r)},{num(cy)} A{num(r)},{num(r)} 0 1 0 {num(cx - r)},{num(cy)} "
            f"A{num(r)},{num(r)} 0 1 0 {num(cx + r)},{num(cy)} Z")


def bricks(s, x, y, w, h, bw=112, bh=52, seed=5, fill=WOOD_LIGHT):
    """Brickwork filling the box: staggered courses, a few darker and a few burnt bricks."""
    s.rect(x, y, w, h, fill=WOOD_MID)
    rnd = Rand(seed)
    row = 0
    yy = y
    while yy < y + h:
        off = bw / 2 if row % 2 else 0
        xx = x - off
        while xx < x + w:
            x0, x1 = max(xx, x), min(xx + bw, x + w)
            y1 = min(yy + bh, y + h)
            if x1 - x0 > 6 and y1 - yy > 6:
                v = rnd.next()
                c = fill if v < 0.72 else (WOOD_MID if v < 0.94 else ORANGE)
                s.rect(x0 + 3, yy + 3, x1 - x0 - 6, y1 - yy - 6, rx=4, fill=c)
            xx += bw
        yy += bh
        row += 1


def lamp_off(s, x, y, size=50):
    parts.lamp(s, x, y, size, size, "off")


# ======================================================================================
# Fireplace: the cold hearth and the lit one, with the nine tiles above the arch
# ======================================================================================

ARCH = (220, 410, 460, 550)          # the firebox opening (x, y, w, h); round top
TILES = (300, 50, 100)               # grid origin and tile pitch: (300, 50)-(600, 350)
SCORCHED = (0, 1, 4, 7, 8)           # the tiles the fire darkens, reading order


def chimney_close(s, x0=60, x1=840, seed=12, rail=600, floor_y=1030):
    """The wall behind a fireplace close-up: plaster and wainscot either side, the
    plastered chimney breast standing out in the middle, floorboards at the foot."""
    parts.wall(s, 0, 0, 900, floor_y, rail=rail, seed=seed, panels=4)
    parts.floorboards(s, 0, floor_y, 900, 1100 - floor_y, boards=8, seed=seed)
    s.rect(x1, 0, 28, floor_y, fill=INK, opacity=0.22)
    s.rect(x0, 0, x1 - x0, floor_y, fill=PLASTER)
    s.rect(x1 - 40, 0, 40, floor_y, fill=PLASTER_SHADE)
    s.line(x0, 0, x0, floor_y, stroke=INK, sw=SW)
    s.line(x1, 0, x1, floor_y, stroke=INK, sw=SW)


def tile_grid(s, scorched=()):
    """The 3 x 3 plain tiles in their wooden frame, with the flame badge at the top-left
    corner; `scorched` tiles are burnt dark."""
    gx, gy, p = TILES
    s.rect(gx - 22, gy - 22, 3 * p + 44, 3 * p + 44, rx=10, fill=INK, opacity=0.25)
    s.rect(gx - 18, gy - 18, 3 * p + 36, 3 * p + 36, rx=10, fill=WOOD_MID)
    s.rect(gx - 18, gy - 18, 3 * p + 36, 10, rx=5, fill=WOOD_LIGHT)
    s.rect(gx - 18, gy - 18, 3 * p + 36, 3 * p + 36, rx=10, stroke=INK, sw=SW)
    s.rect(gx - 4, gy - 4, 3 * p + 8, 3 * p + 8, fill=PLASTER_SHADE, stroke=INK, sw=SW * 0.6)
    rnd = Rand(17)
    for i in range(9):
        r, c = divmod(i, 3)
        x, y, w = gx + c * p + 5, gy + r * p + 5, p - 10
        if i in scorched:
            s.rect(x, y, w, w, rx=8, fill=INK)
            s.rect(x, y, w, w - 10, rx=8, fill=WOOD_DARK)
            # soot and a hairline crack
            s.path(f"M{num(x + w * 0.2)},{num(y + w)} C{num(x + w * 0.1)},{num(y + w * 0.5)} {num(x + w * 0.5)},"
                   f"{num(y + w * 0.6)} {num(x + w * 0.5)},{num(y + w * 0.2)} C{num(x + w * 0.7)},{num(y + w * 0.5)}"
                   f" {num(x + w * 0.9)},{num(y + w * 0.6)} {num(x + w * 0.8)},{num(y + w)} Z", fill=INK,
                   opacity=0.35)
            cx_ = x + w * (0.3 + rnd.next() * 0.4)
            s.polyline([(cx_, y + 12), (cx_ + 10, y + w * 0.4), (cx_ - 4, y + w * 0.6)], stroke=INK, sw=2.5,
                       opacity=0.6)
        else:
            s.rect(x, y, w, w, rx=8, fill=PLASTER_SHADE)
            s.rect(x, y, w, w - 10, rx=8, fill=PLASTER)
            s.line(x + 14, y + 14, x + 40, y + 14, stroke=WHITE, sw=5, opacity=0.9)
        s.rect(x, y, w, w, rx=8, stroke=INK, sw=SW * 0.6)
    # the flame badge marks the grid's top-left corner
    bx, by = gx - 10, gy - 8
    s.circle(bx, by + 3, 27, fill=BRASS_DARK)
    s.circle(bx, by, 27, fill=BRASS, stroke=INK, sw=SW * 0.75)
    picto(s, "flame", bx, by - 1, 34, colour=RED, hole=YELLOW)


def mantel_underside(s):
    """The mantel shelf at the top edge, seen from below, with its two corbels."""
    for bx in (112, 752):
        s.polygon([(bx, 14), (bx + 36, 14), (bx + 36, 84), (bx + 30, 84)], fill=WOOD_DARK, stroke=INK, sw=SW)
    s.rect(20, -30, 860, 44, rx=6, fill=WOOD_DARK)
    s.rect(20, -30, 860, 34, rx=6, fill=WOOD_MID)
    s.rect(20, -30, 860, 44, rx=6, stroke=INK, sw=SW)


def firebox_inside(s, lit):
    """The sooty inside of the arch: the firebrick back, the ash on its floor."""
    ox, oy, ow, oh = ARCH
    r = ow / 2
    back = (f"M{num(ox + 50)},{num(oy + oh)} V{num(oy + r + 30)} A{num(r - 50)},{num(r - 50)} 0 0 1 "
            f"{num(ox + ow - 50)},{num(oy + r + 30)} V{num(oy + oh)} Z")
    s.path(back, fill=UI_DARK)
    for row in range(8):
        yy = oy + r - 10 + row * 44
        off = 40 if row % 2 else 0
        for i in range(6):
            xx = ox + 60 + off + i * 80
            if xx + 70 < ox + ow - 54 and yy > oy + 170:
                s.rect(xx, yy, 70, 36, rx=4, fill=WOOD_DARK, opacity=0.45 if not lit else 0.7)
    # the side walls of the firebox, slanting in
    s.polygon([(ox, oy + r), (ox + 50, oy + r + 30), (ox + 50, oy + oh), (ox, oy + oh)], fill=INK)
    s.polygon([(ox + ow, oy + r), (ox + ow - 50, oy + r + 30), (ox + ow - 50, oy + oh), (ox + ow, oy + oh)],
              fill=INK)
    s.ellipse(ox + ow / 2, oy + oh - 16, ow * 0.42, 18, fill=PLASTER_SHADE, opacity=0.35)


def hearth_stone(s, y=950):
    s.rect(40, y, 820, 82, rx=6, fill=PLASTER_SHADE)
    s.rect(40, y, 820, 16, rx=6, fill=PLASTER)
    for lx in (300, 600):
        s.line(lx, y + 16, lx - 6, y + 80, stroke=WOOD_LIGHT, sw=4)
    s.rect(40, y, 820, 82, rx=6, stroke=INK, sw=SW)


def fireplace(out, lit):
    s = frame()
    chimney_close(s)
    ox, oy, ow, oh = ARCH
    with scaled(s, 0, 0, 2):
        walls.brick_surround(s, 55, 15, 340, 476, ox / 2, oy / 2, ow / 2, oh / 2)
    firebox_inside(s, lit)
    with scaled(s, 0, 0, 2):
        walls.logs(s, 225, 465, 150)
    hearth_stone(s)
    if lit:
        with scaled(s, 0, 0, 2):
            walls.fire(s, 225, 465, 150)
        # the front log again, the flames rising behind it, embers glowing in its cracks
        s.rect(300, 834, 300, 56, rx=28, fill=WOOD_MID, stroke=WOOD_DARK, sw=SW * 1.3)
        s.ellipse(580, 862, 20, 26, fill=WOOD_LIGHT, stroke=WOOD_DARK, sw=SW * 0.75)
        s.path("M330,876 C380,866 420,880 470,870 C500,864 530,872 556,866", stroke=ORANGE, sw=5)
        s.path("M340,850 C370,846 400,852 430,848", stroke=YELLOW, sw=4, opacity=0.8)
        # the fire's light over the bricks and the hearth
        s.ellipse(450, 720, 430, 360, fill=ORANGE, opacity=0.12)
        s.ellipse(450, 990, 380, 50, fill=YELLOW, opacity=0.2)
        rnd = Rand(8)
        for _ in range(6):   # sparks
            px, py = 330 + rnd.next() * 240, 470 + rnd.next() * 160
            s.polygon(star_points(px, py, 7, 2.5, n=4), fill=YELLOW)
    tile_grid(s, SCORCHED if lit else ())
    mantel_underside(s)
    save(s, out, "FireplaceLit" if lit else "Fireplace")


# ======================================================================================
# Train: the toy locomotive on the mantel, its wheels, skirt, battery hatch and lever
# ======================================================================================

WHEEL_X = (230, 450, 670)
WHEEL_Y = 740          # wheel centres (radius 100)
WINDOW_Y = 665         # the skirt's round windows (radius 30), over each wheel's top symbol
SKIRT = (90, 596, 720, 194)   # to y 790; brake blocks below it cover the wheels' bottoms
HATCH_T = (140, 400, 160, 120)
LEVER = (640, 380, 100, 140)
MANTEL_Y = 840


def train_backdrop(s):
    """The chimney breast behind the train, its right edge and the wall beyond, the
    mantel shelf with a toy track, the brick surround under it."""
    s.rect(0, 0, 900, 1100, fill=PLASTER)
    rnd = Rand(5)
    for _ in range(3):
        px, py = 40 + rnd.next() * 600, 40 + rnd.next() * 200
        s.ellipse(px, py, 60 + rnd.next() * 40, 14, fill=PLASTER_SHADE, opacity=0.5)
    s.rect(812, 0, 88, 1100, fill=PLASTER_SHADE)
    s.rect(770, 0, 42, 1100, fill=PLASTER_SHADE)
    s.line(812, 0, 812, 1100, stroke=INK, sw=SW)
    s.rect(812, 0, 40, 1100, fill=INK, opacity=0.2)
    # brick surround under the shelf, and the breast's plaster beside it
    bricks(s, 0, 900, 706, 200, bw=150, bh=64, seed=9)
    s.line(706, 900, 706, 1100, stroke=INK, sw=SW)
    s.rect(0, 900, 706, 200, stroke=INK, sw=SW)
    # shelf
    s.rect(0, MANTEL_Y - 6, 866, 72, rx=6, fill=WOOD_DARK)
    s.rect(0, MANTEL_Y - 6, 866, 58, rx=6, fill=WOOD_MID)
    s.rect(0, MANTEL_Y - 6, 866, 16, rx=6, fill=WOOD_LIGHT)
    s.rect(0, MANTEL_Y - 6, 866, 72, rx=6, stroke=INK, sw=SW)
    s.polygon([(800, 906), (846, 906), (846, 990)], fill=WOOD_DARK, stroke=INK, sw=SW)
    # the little track: sleepers and a brass rail
    for i in range(14):
        s.rect(6 + i * 64, MANTEL_Y - 2, 40, 12, rx=3, fill=WOOD_DARK)
    s.rect(0, MANTEL_Y - 4, 866, 7, fill=BRASS_DARK)
    # the train's cast shadow on the breast
    s.rect(120, 230, 720, 380, rx=60, fill=INK, opacity=0.12)


def locomotive(s):
    """The body of the locomotive facing left: boiler with its bands, smokebox, chimney
    and dome, the cab with its lit window, the lever plate and the engraved plaque."""
    # cowcatcher at the front
    s.polygon([(94, 604), (94, 836), (14, 836)], fill=BRASS_DARK, stroke=INK, sw=SW)
    for i in range(1, 4):
        s.line(94 - i * 18, 836 - i * 0, 94, 604 + i * 58, stroke=INK, sw=SW * 0.6)
    # chimney and dome
    s.rect(160, 176, 64, 170, fill=INK)
    s.rect(172, 186, 12, 150, fill=NIGHT)
    s.rect(138, 150, 108, 40, rx=10, fill=INK)
    s.rect(146, 156, 60, 8, rx=4, fill=NIGHT)
    s.path("M322,336 V300 C322,262 438,262 438,300 V336 Z", fill=BRASS_DARK, stroke=INK, sw=SW)
    s.path("M330,330 V302 C330,274 424,272 428,298 V330 Z", fill=BRASS)
    s.line(346, 296, 366, 280, stroke=WHITE, sw=6, opacity=0.8)
    # boiler
    s.rect(90, 330, 500, 276, rx=70, fill=WOOD_DARK)
    s.rect(90, 330, 500, 250, rx=70, fill=RED)
    s.line(150, 356, 540, 356, stroke=WHITE, sw=8, opacity=0.45)
    for bx in (228, 360, 500):
        s.rect(bx, 334, 18, 268, fill=BRASS_DARK)
        s.rect(bx, 334, 10, 250, fill=BRASS)
        s.line(bx, 334, bx, 602, stroke=INK, sw=SW * 0.5)
        s.line(bx + 18, 334, bx + 18, 602, stroke=INK, sw=SW * 0.5)
    s.rect(90, 330, 500, 276, rx=70, stroke=INK, sw=SW)
    # smokebox door at the front, with its headlamp
    s.ellipse(84, 470, 30, 132, fill=INK)
    s.ellipse(78, 470, 16, 110, fill=NIGHT)
    s.circle(84, 470, 9, fill=BRASS, stroke=INK, sw=3)
    s.rect(88, 286, 56, 46, rx=10, fill=BRASS_DARK, stroke=INK, sw=SW)
    s.circle(92, 309, 18, fill=YELLOW, stroke=INK, sw=4)
    s.polygon([(74, 296), (10, 270), (10, 350), (74, 322)], fill=YELLOW, opacity=0.3)
    # the battery hatch, shut
    x, y, w, h = HATCH_T
    battery_hatch(s, x, y, w, h)
    # cab
    s.rect(560, 196, 274, 410, rx=10, fill=NIGHT)
    s.rect(560, 196, 274, 386, rx=10, fill=GREEN)
    s.rect(560, 196, 274, 410, rx=10, stroke=INK, sw=SW)
    s.rect(598, 236, 200, 118, rx=14, fill=WOOD_DARK, stroke=INK, sw=SW)
    s.rect(610, 248, 176, 94, rx=8, fill=YELLOW)
    s.rect(610, 318, 176, 24, rx=6, fill=ORANGE, opacity=0.5)
    s.line(698, 248, 698, 342, stroke=WOOD_DARK, sw=10)
    s.rect(610, 248, 176, 94, rx=8, stroke=INK, sw=SW * 0.6)
    s.line(620, 262, 660, 262, stroke=WHITE, sw=6, opacity=0.8)
    s.rect(540, 164, 314, 46, rx=14, fill=WOOD_DARK)
    s.rect(540, 164, 314, 36, rx=14, fill=RED)
    s.rect(540, 164, 314, 46, rx=14, stroke=INK, sw=SW)
    for rx_ in (574, 820):
        for ry in (228, 560):
            s.circle(rx_, ry, 5, fill=BRASS, stroke=INK, sw=2)
    # the engraved locomotive, like the board's
    s.rect(752, 418, 66, 64, rx=12, fill=BRASS_DARK)
    s.rect(752, 418, 66, 58, rx=12, fill=BRASS)
    s.rect(752, 418, 66, 64, rx=12, stroke=INK, sw=SW * 0.75)
    picto(s, "locomotive", 785, 446, 48, colour=BRASS_DARK, hole=BRASS)
    lever(s, down=False)
    # coupling at the back
    s.rect(832, 540, 40, 30, rx=6, fill=INK)
    s.circle(868, 555, 12, stroke=INK, sw=6)


def battery_hatch(s, x, y, w, h):
    """The boiler's little brass door, with a battery engraved on it and its hinge."""
    s.rect(x + 6, y + 6, w - 12, h - 6, rx=14, fill=BRASS_DARK)
    s.rect(x + 6, y + 6, w - 12, h - 16, rx=14, fill=BRASS)
    s.rect(x + 6, y + 6, w - 12, h - 6, rx=14, stroke=INK, sw=SW)
    cx, cy = x + w / 2 + 6, y + h / 2 - 2
    s.rect(cx - 40, cy - 20, 74, 40, rx=8, stroke=BRASS_DARK, sw=7)
    s.rect(cx + 34, cy - 9, 10, 18, rx=3, fill=BRASS_DARK)
    s.path(f"M{num(cx - 22)},{num(cy)} H{num(cx - 2)} M{num(cx - 12)},{num(cy - 10)} V{num(cy + 10)}",
           stroke=BRASS_DARK, sw=6)
    for hy in (y + 22, y + h - 34):
        s.rect(x, hy, 16, 20, rx=4, fill=BRASS_DARK, stroke=INK, sw=3)
    s.circle(x + w - 22, y + h / 2 - 2, 7, fill=BRASS_DARK, stroke=INK, sw=3)


def battery_in(s):
    """The hatch swung open on its hinge, the blue battery lying in its bed."""
    x, y, w, h = HATCH_T
    s.rect(x + 6, y + 6, w - 12, h - 6, rx=14, fill=RED)
    s.rect(x + 14, y + 14, w - 28, h - 24, rx=10, fill=INK)
    bx, by, bw, bh = x + 30, y + 36, 100, 40
    s.rect(bx - 4, by + bh - 6, bw + 18, 10, rx=4, fill=INK, opacity=0.5)
    s.rect(bx, by, bw, bh, rx=12, fill=NIGHT)
    s.rect(bx, by, bw, bh - 8, rx=12, fill=BLUE)
    s.rect(bx + bw - 28, by, 28, bh, rx=8, fill=BRASS_DARK)
    s.rect(bx + bw - 28, by, 28, bh - 8, rx=8, fill=BRASS)
    s.rect(bx + bw, by + 12, 10, 16, rx=3, fill=BRASS, stroke=INK, sw=3)
    s.rect(bx, by, bw, bh, rx=12, stroke=INK, sw=SW * 0.75)
    s.polygon([(bx + 40, by + 6), (bx + 28, by + 22), (bx + 38, by + 22), (bx + 32, by + 34), (bx + 48, by + 16),
               (bx + 38, by + 16)], fill=YELLOW, stroke=INK, sw=2)
    s.line(bx + 8, by + 8, bx + 24, by + 8, stroke=WHITE, sw=4, opacity=0.7)
    s.rect(x + 6, y + 6, w - 12, h - 6, rx=14, stroke=INK, sw=SW)
    # the door, seen edge-on on its hinge
    s.polygon([(x + 2, y + 8), (x + 20, y - 4), (x + 20, y + h + 4), (x + 2, y + h - 2)], fill=BRASS,
              stroke=INK, sw=SW * 0.75)


def lever(s, down):
    """The switch lever in its slotted plate: up at rest, down once pushed."""
    x, y, w, h = LEVER
    cx = x + w / 2
    s.rect(x + 4, y + 4, w - 8, h - 4, rx=18, fill=BRASS_DARK)
    s.rect(x + 4, y + 4, w - 8, h - 12, rx=18, fill=BRASS)
    s.rect(x + 4, y + 4, w - 8, h - 4, rx=18, stroke=INK, sw=SW)
    s.rect(cx - 8, y + 24, 16, h - 48, rx=8, fill=INK)
    pivot = y + h / 2
    tip = y + 30 if not down else y + h - 30
    s.line(cx, pivot, cx, tip, stroke=INK, sw=18)
    s.line(cx, pivot, cx, tip, stroke=WOOD_LIGHT, sw=8)
    s.circle(cx, pivot, 12, fill=BRASS_DARK, stroke=INK, sw=3)
    s.circle(cx, tip, 20, fill=RED, stroke=INK, sw=SW * 0.75)
    s.circle(cx - 6, tip - 6, 6, fill=WHITE, opacity=0.7)


def skirt(s):
    """The side skirt over the wheels: a green panel on an ink running board, with a
    brass-rimmed round window over each wheel's top symbol. Below it the wheels' lower
    rims show either side of a brake block, which hides each wheel's bottom symbol."""
    x, y, w, h = SKIRT
    for wx in WHEEL_X:
        s.rect(wx - 30, y + h - 20, 60, MANTEL_Y - (y + h - 20) + 2, rx=6, fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
        s.rect(wx - 22, MANTEL_Y - 22, 44, 12, rx=4, fill=INK)
    holes = " ".join(circle_ccw(wx, WINDOW_Y, 30) for wx in WHEEL_X)
    s.path(rounded_rect_d(x, y, w, h, 14) + " " + holes, fill=GREEN)
    s.rect(x, y + h - 26, w, 26, rx=10, fill=NIGHT)
    s.rect(x + 8, y + h - 32, w - 16, 8, rx=4, fill=BRASS_DARK)
    s.line(x + 30, y + 42, x + w - 30, y + 42, stroke=WHITE, sw=5, opacity=0.25)
    for wx in WHEEL_X:
        s.circle(wx, WINDOW_Y, 36, stroke=BRASS, sw=12)
        s.circle(wx, WINDOW_Y, 42, stroke=INK, sw=SW * 0.75)
        s.circle(wx, WINDOW_Y, 30, stroke=INK, sw=SW * 0.75)
        s.path(f"M{num(wx - 32)},{num(WINDOW_Y - 16)} A36,36 0 0 1 {num(wx - 14)},{num(WINDOW_Y - 34)}",
               stroke=WHITE, sw=4, opacity=0.8)
    # the axle caps and the connecting rod between them
    s.rect(WHEEL_X[0], WHEEL_Y - 8, WHEEL_X[2] - WHEEL_X[0], 16, rx=8, fill=WOOD_LIGHT, stroke=INK, sw=SW * 0.6)
    for wx in WHEEL_X:
        s.circle(wx, WHEEL_Y, 18, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
        s.circle(wx, WHEEL_Y, 7, fill=INK)
    for i in range(16):
        rx_ = x + 24 + i * (w - 48) / 15
        if all(abs(rx_ - wx) > 56 for wx in WHEEL_X):
            s.circle(rx_, y + 30, 5, fill=BRASS, stroke=INK, sw=2)
    s.path(rounded_rect_d(x, y, w, h, 14), stroke=INK, sw=SW)
    s.rect(x - 10, y - 10, w + 20, 24, rx=8, fill=INK)
    s.rect(x - 4, y - 6, w + 8, 6, rx=3, fill=NIGHT)


def wheel(s, cx, cy, marks):
    """One wheel, radius 100: an ink tyre, a cream band with symbols painted radially
    (each upright when turned to the top), a red centre and a brass hub. `marks` are
    (angle clockwise from 12 o'clock, symbol name or "dash")."""
    s.circle(cx, cy, 100, fill=INK)
    s.circle(cx, cy, 93, fill=WHITE)
    s.circle(cx, cy, 42, fill=RED, stroke=INK, sw=4)
    for i in range(6):
        p = polar(cx, cy, 40, i * 60 + 30)
        s.line(cx, cy, p[0], p[1], stroke=WOOD_DARK, sw=5)
    s.circle(cx, cy, 16, fill=BRASS, stroke=INK, sw=3)
    for a, name in marks:
        px, py = polar(cx, cy, 75, a)
        with s.group(rotate=(a, px, py)):
            if name == "dash":
                s.rect(px - 16, py - 5, 32, 10, rx=5, fill=INK)
            else:
                symbol(s, name, px, py, 38, colour=INK, weight=5)


WHEELS = {
    "wheel1": [(0, "dash"), (180, "star")],
    "wheel2": [(0, "dash"), (90, "diamond"), (270, "diamond"), (180, "circle")],
    "wheel3": [(0, "dash"), (180, "triangle")],
}


def train(out):
    s = frame()
    train_backdrop(s)
    locomotive(s)
    # the wheels as the background shows them before their own pictures load over them
    save(s, out, "Train")

    for name, wx in zip(("wheel1", "wheel2", "wheel3"), WHEEL_X):
        overlay(out, "Train_" + name, wx - 100, WHEEL_Y - 100, 200, 200,
                lambda s, wx=wx, name=name: wheel(s, wx, WHEEL_Y, WHEELS[name]))
    x, y, w, h = SKIRT
    overlay(out, "Train_skirt", x - 10, y - 10, w + 20, MANTEL_Y + 4 - (y - 10), skirt)
    x, y, w, h = HATCH_T
    overlay(out, "Train_picBatteryIn", x, y - 8, w, h + 16, battery_in)
    x, y, w, h = LEVER
    overlay(out, "Train_picLeverDown", x, y, w, h, lambda s: lever(s, down=True))


# ======================================================================================
# The board over the mantel: screwed shut, its dials, and its open compartment
# ======================================================================================

BK = 2.667                        # S wall -> close-up scale below the board
BOARD_TX, BOARD_TY = 170 - 345 * BK, 870 - 330 * BK
SCREWS = ((230, 170), (670, 170), (230, 810), (670, 810))   # screw centres on the plate
PLATE = (170, 110, 560, 760)
BOX = (96, 160, 708, 720)          # the brass box of the dials (BoardPanel, BoardOpen)


def breast_close(s, seed=3):
    """The chimney breast above the mantel: the beam at the top, the breast's edges near
    the frame's sides, and the top of the toy train peeping up at the bottom."""
    parts.wall(s, 0, 0, 900, 1100, rail=2000, seed=seed, corners=False)
    s.rect(0, 0, 900, 1100, fill=PLASTER_SHADE, opacity=0.5)
    s.rect(877, 0, 23, 1100, fill=INK, opacity=0.25)
    s.rect(24, 0, 853, 1100, fill=PLASTER)
    rnd = Rand(seed)
    for _ in range(3):
        px, py = 80 + rnd.next() * 600, 200 + rnd.next() * 700
        s.ellipse(px, py, 50 + rnd.next() * 50, 12, fill=PLASTER_SHADE, opacity=0.45)
    s.rect(829, 0, 48, 1100, fill=PLASTER_SHADE)
    s.line(24, 0, 24, 1100, stroke=INK, sw=SW)
    s.line(877, 0, 877, 1100, stroke=INK, sw=SW)
    parts.beam(s, -10, -160, 920, 243, bolts=False, seed=seed)
    s.rect(0, 83, 900, 70, fill=INK, opacity=0.12)
    with scaled(s, BOARD_TX, BOARD_TY, BK):
        walls.toy_train(s, 462, 356, 154, 92, sw=SW / BK)


def board_screws(out):
    s = frame()
    breast_close(s)
    x, y, w, h = PLATE
    s.rect(x + 20, y + 22, w, h, rx=14, fill=INK, opacity=0.22)
    s.rect(x, y, w, h, rx=14, fill=WOOD_MID)
    planks(s, x + 6, y + 6, w - 12, h - 12, 5, WOOD_MID, seam=WOOD_DARK, shade=WOOD_LIGHT, seed=8, grain=WOOD_DARK,
           sw=4)
    s.rect(x, y + h - 22, w, 22, rx=8, fill=WOOD_DARK)
    s.rect(x + 8, y + 8, w - 16, 10, rx=5, fill=WOOD_LIGHT)
    s.rect(x, y, w, h, rx=14, stroke=INK, sw=SW)
    s.rect(x + 40, y + 40, w - 80, h - 90, rx=10, stroke=WOOD_DARK, sw=5)
    picto(s, "locomotive", 450, 480, 240, colour=WOOD_DARK, hole=WOOD_MID)
    for sx, sy in SCREWS:
        s.circle(sx, sy, 24, fill=WOOD_DARK, opacity=0.6)
        parts.screw_hole(s, sx, sy, 14)
    save(s, out, "BoardScrews")


def board_box(s):
    """The brass box the plate covered: a deep recess with the locomotive engraved at
    the top, the three dial slots and the lamp."""
    x, y, w, h = BOX
    s.rect(x + 18, y + 22, w, h, rx=18, fill=INK, opacity=0.25)
    s.rect(x, y, w, h, rx=18, fill=BRASS_DARK)
    s.rect(x, y, w, h - 16, rx=18, fill=BRASS)
    s.rect(x, y, w, h, rx=18, stroke=INK, sw=SW)
    ix, iy, iw, ih = x + 26, y + 26, w - 52, h - 62
    s.rect(ix, iy, iw, ih, rx=10, fill=WOOD_DARK, stroke=INK, sw=SW)
    s.rect(ix, iy, iw, 26, rx=10, fill=INK, opacity=0.45)
    for cx, cy in ((x + 16, y + 16), (x + w - 16, y + 16), (x + 16, y + h - 26), (x + w - 16, y + h - 26)):
        s.circle(cx, cy, 7, fill=BRASS_DARK, stroke=INK, sw=2.5)
    return ix, iy, iw, ih


def board_panel(out):
    s = frame()
    breast_close(s)
    board_box(s)
    # the engraving that ties the dials to the train
    s.rect(372, 202, 156, 84, rx=14, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    picto(s, "locomotive", 450, 243, 70, colour=BRASS, hole=BRASS_DARK)
    for dx in (130, 350, 570):
        s.rect(dx - 10, 312, 220, 378, rx=20, fill=INK, opacity=0.55)
    s.rect(410, 760, 80, 80, rx=14, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    lamp_off(s, 425, 780)
    save(s, out, "BoardPanel")


def board_open(out):
    s = frame()
    breast_close(s)
    ix, iy, iw, ih = board_box(s)
    # the compartment: back wall, side walls and floor in perspective
    s.rect(ix, iy, iw, ih, fill=INK)
    s.polygon([(ix, iy), (ix + iw, iy), (ix + iw - 60, iy + 50), (ix + 60, iy + 50)], fill=UI_DARK)
    s.rect(ix + 60, iy + 50, iw - 120, 520 - iy, fill=WOOD_DARK)
    s.polygon([(ix, iy), (ix + 60, iy + 50), (ix + 60, 570), (ix, ih + iy)], fill=WOOD_MID)
    s.polygon([(ix + iw, iy), (ix + iw - 60, iy + 50), (ix + iw - 60, 570), (ix + iw, ih + iy)], fill=WOOD_DARK)
    s.polygon([(ix + 60, 570), (ix + iw - 60, 570), (ix + iw, iy + ih), (ix, iy + ih)], fill=WOOD_MID)
    s.line(ix + 60, 570, ix + iw - 60, 570, stroke=INK, sw=SW * 0.6)
    for k in range(1, 4):
        yy = 570 + k * (iy + ih - 570) / 4
        s.line(ix + 60 - 60 * k / 4, yy, ix + iw - 60 + 60 * k / 4, yy, stroke=WOOD_DARK, sw=3)
    s.rect(ix + 60, iy + 50, iw - 120, 60, fill=INK, opacity=0.35)
    s.rect(ix, iy, iw, ih, rx=10, stroke=INK, sw=SW)
    # the dial plate, swung open towards us on its left hinge
    hx = ix - 4
    s.polygon([(hx, iy - 10), (hx, iy + ih + 10), (10, iy + ih + 80), (10, iy - 70)], fill=BRASS_DARK, stroke=INK,
              sw=SW)
    s.polygon([(hx - 10, iy), (hx - 10, iy + ih), (24, iy + ih + 62), (24, iy - 54)], fill=BRASS)
    for i, (fy, sym) in enumerate(zip((290, 500, 710), ("star", "diamond", "triangle"))):
        k = (fy - iy) / ih
        s.polygon([(hx - 18, fy - 90), (hx - 18, fy + 10), (34, fy + 20 + (k - 0.5) * 90),
                   (34, fy - 110 + (k - 0.5) * 50)], fill=WHITE, stroke=INK, sw=SW * 0.6)
        with s.group(translate=(70, fy - 40 + (k - 0.5) * 30), scale=(0.55, 1)):
            symbol(s, sym, 0, 0, 60, colour=INK, weight=7)
    for hy in (iy + 30, iy + ih - 60):
        s.rect(hx - 8, hy, 20, 40, rx=5, fill=BRASS_DARK, stroke=INK, sw=3)
    save(s, out, "BoardOpen")

    overlay(out, "BoardOpen_picKeyDiary", 260, 480, 180, 140,
            parts.pickup(key_diary_lying, (260, 480, 180, 140), r=22))
    overlay(out, "BoardOpen_picLens", 500, 480, 160, 160, parts.pickup(lens_standing, (500, 480, 160, 160), r=18))


def key_diary_lying(s):
    """The diary's key lying on the compartment floor: a little red book for a bow."""
    s.ellipse(352, 592, 76, 13, fill=INK, opacity=0.4)
    # shaft and bit
    s.rect(318, 534, 104, 22, rx=7, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    s.rect(318, 534, 104, 14, rx=7, fill=BRASS)
    s.polygon([(392, 552), (392, 584), (404, 584), (404, 572), (416, 572), (416, 552)], fill=BRASS_DARK, stroke=INK,
              sw=SW * 0.6)
    s.rect(326, 526, 12, 38, rx=4, fill=BRASS, stroke=INK, sw=SW * 0.6)
    s.line(344, 538, 412, 538, stroke=WHITE, sw=4, opacity=0.7)
    # the book bow with its strap
    s.rect(268, 500, 62, 84, rx=8, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    s.rect(276, 504, 48, 70, rx=6, fill=RED, stroke=INK, sw=SW * 0.5)
    s.rect(316, 508, 6, 62, fill=WHITE)
    s.rect(276, 532, 58, 14, rx=4, fill=BRASS, stroke=INK, sw=SW * 0.5)
    s.line(286, 512, 286, 526, stroke=WHITE, sw=4, opacity=0.6)


def lens_standing(s):
    """The lens standing on its edge, leaning on the back wall."""
    cx, cy, r = 580, 556, 66
    s.ellipse(cx + 8, 624, 66, 12, fill=INK, opacity=0.4)
    s.circle(cx + 8, cy + 4, r, fill=BRASS_DARK, stroke=INK, sw=SW)
    s.circle(cx, cy, r, fill=BRASS, stroke=INK, sw=SW)
    for i in range(16):
        p, q = polar(cx, cy, r - 2, i * 22.5), polar(cx, cy, r - 10, i * 22.5)
        s.line(p[0], p[1], q[0], q[1], stroke=BRASS_DARK, sw=3)
    g = r - 18
    s.circle(cx, cy, g, fill=SKY, stroke=INK, sw=SW * 0.6)
    s.path(f"M{num(cx + g)},{num(cy)} A{num(g)},{num(g)} 0 0 1 {num(cx - g * 0.7)},{num(cy + g * 0.71)} "
           f"A{num(g * 1.15)},{num(g * 1.15)} 0 0 0 {num(cx + g)},{num(cy)} Z", fill=BLUE, opacity=0.55)
    s.path(f"M{num(cx - g * 0.7)},{num(cy - g * 0.05)} A{num(g * 0.72)},{num(g * 0.72)} 0 0 1 "
           f"{num(cx - g * 0.05)},{num(cy - g * 0.7)}", stroke=WHITE, sw=8, opacity=0.8)
    s.polygon(star_points(cx + g * 0.45, cy - g * 0.5, 10, 3, n=4), fill=WHITE)


# ======================================================================================
# The safe: its front with the tray, its thin tin side, and the hole knocked in it
# ======================================================================================

FRONT = (170, 40, 690, 900)
SIDE = [(40, 104), (170, 40), (170, 940), (40, 900)]
TRAY = (340, 800, 220, 64)


def safe_room(s, floor_y=860):
    """Behind and under the safe: wainscot (the rail meets the safe's top) and the floor."""
    parts.wall(s, 0, -300, 900, floor_y + 300, rail=20, seed=21, panels=5)
    parts.floorboards(s, 0, floor_y, 900, 1100 - floor_y, boards=9, seed=21)


def rust(s, x, y, w, h, n, seed):
    rnd = Rand(seed)
    for _ in range(n):
        rx_, ry_ = x + rnd.next() * w, y + rnd.next() * h
        s.ellipse(rx_, ry_, 12 + rnd.next() * 22, 8 + rnd.next() * 12, fill=ORANGE if rnd.next() < 0.5 else WOOD_MID,
                  opacity=0.7)


def side_tin(s):
    """The side's thin tin in the shade: darker than the lit front, with rivets top and
    bottom."""
    s.polygon(SIDE, fill=NIGHT)
    s.polygon(SIDE, fill=INK, opacity=0.3)
    for i in range(3):
        y0 = 180 + i * 250
        s.path(f"M56,{y0} C90,{y0 + 40} 120,{y0 + 20} 158,{y0 + 60}", stroke=SKY, sw=3, opacity=0.2)
    for ry in (150, 830):
        s.circle(105, ry, 9, fill=SKY, stroke=INK, sw=2.5)


def dent(s, cx, cy, rx, ry):
    """A knock in thin tin: a shadowed hollow with a lit lower edge."""
    s.ellipse(cx, cy, rx, ry, fill=UI_DARK, opacity=0.3)
    s.path(f"M{num(cx - rx * 0.9)},{num(cy + ry * 0.3)} A{num(rx)},{num(ry)} 0 0 0 {num(cx + rx * 0.8)},"
           f"{num(cy + ry * 0.5)}", stroke=SKY, sw=3, opacity=0.6)


def side_intact(s):
    """The safe's thin left side in perspective: dented tin on its rivets."""
    side_tin(s)
    s.circle(105, 490, 9, fill=SKY, stroke=INK, sw=2.5)
    dent(s, 98, 330, 30, 56)
    dent(s, 110, 640, 36, 80)
    s.polygon(SIDE, stroke=INK, sw=SW)


def side_holed(s):
    """The same side knocked in: a ragged hole, its tin torn and bent inwards."""
    side_tin(s)
    cx, cy = 106, 490
    rnd = Rand(12)
    pts = []
    for i in range(16):
        a = math.radians(i * 360 / 16)
        rr = (0.95 if i % 2 == 0 else 0.7) + rnd.next() * 0.12
        pts.append((cx + 42 * rr * math.sin(a), cy - 118 * rr * math.cos(a)))
    s.polygon(pts, fill=NIGHT, stroke=INK, sw=SW * 0.75)
    s.ellipse(cx + 4, cy, 28, 84, fill=INK)
    for i in range(0, 16, 2):
        a = math.radians(i * 360 / 16)
        s.line(pts[i][0], pts[i][1], cx + 24 * math.sin(a), cy - 74 * math.cos(a), stroke=SKY, sw=3, opacity=0.7)
    dent(s, 110, 700, 30, 60)
    s.polygon(SIDE, stroke=INK, sw=SW)


def safe_front(s):
    x, y, w, h = FRONT
    s.ellipse(x + w / 2 - 40, y + h + 6, w / 2 + 110, 22, fill=INK, opacity=0.35)
    s.rect(x, y, w, h, rx=16, fill=UI_DARK)
    s.rect(x, y, w, h - 26, rx=16, fill=NIGHT)
    s.rect(x + 36, y + 36, w - 72, 640, rx=12, stroke=INK, sw=SW * 0.75)
    s.rect(x + 40, y + 42, w - 80, 12, rx=6, fill=SKY, opacity=0.35)
    s.line(x + 40, y + 690, x + w - 40, y + 690, stroke=SKY, sw=4, opacity=0.25)
    for i in range(9):
        for px, py in ((x + 18 + i * (w - 36) / 8, y + 18), (x + 18 + i * (w - 36) / 8, y + h - 44)):
            s.circle(px, py, 6, fill=NIGHT, stroke=INK, sw=2)
            s.circle(px - 2, py - 2, 2, fill=SKY)
    rust(s, x + 30, y + 30, w - 60, h - 120, 16, 31)
    # the lock under the dial, rusted shut: its keyhole choked, the plate eaten away, so
    # that nothing invites a key
    s.rect(380, 470, 120, 60, rx=10, fill=WOOD_MID, stroke=INK, sw=SW * 0.75)
    s.rect(384, 472, 112, 46, rx=8, fill=BRASS_DARK)
    s.path(keyhole_d(440, 494, 30), fill=WOOD_DARK)
    for ex, ey, er in ((440, 496, 17), (412, 486, 14), (472, 504, 15), (458, 480, 9), (420, 510, 10)):
        s.ellipse(ex, ey, er, er * 0.7, fill=ORANGE, opacity=0.85)
    # the rusted dial
    dx, dy = 440, 330
    s.circle(dx, dy + 8, 104, fill=UI_DARK)
    s.circle(dx, dy, 104, fill=BRASS_DARK, stroke=INK, sw=SW)
    for i in range(24):
        p, q = polar(dx, dy, 96, i * 15), polar(dx, dy, 84 if i % 2 else 78, i * 15)
        s.line(p[0], p[1], q[0], q[1], stroke=INK, sw=3)
    s.circle(dx, dy, 66, fill=WOOD_MID, stroke=INK, sw=SW * 0.75)
    s.circle(dx, dy, 34, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    s.polygon([(dx - 10, dy - 106), (dx + 10, dy - 106), (dx, dy - 86)], fill=INK)
    for ex, ey, er in ((dx + 30, dy + 22, 24), (dx - 38, dy - 30, 16), (dx + 52, dy - 44, 12), (dx - 10, dy + 60, 14),
                       (dx - 62, dy + 34, 20), (dx + 70, dy + 36, 16), (dx - 4, dy - 62, 18), (dx + 6, dy + 4, 22)):
        s.ellipse(ex, ey, er, er * 0.7, fill=ORANGE, opacity=0.85)
    # handle
    s.circle(690, 340, 40, fill=BRASS_DARK, stroke=INK, sw=SW)
    s.rect(676, 230, 28, 220, rx=14, fill=BRASS_DARK, stroke=INK, sw=SW)
    s.rect(680, 236, 10, 200, rx=5, fill=BRASS)
    s.circle(690, 340, 14, fill=INK)
    s.ellipse(690, 400, 10, 16, fill=ORANGE, opacity=0.8)
    # hinges on the right, feet under the front
    for hy in (110, 560):
        s.rect(x + w - 12, hy, 22, 110, rx=6, fill=UI_DARK, stroke=INK, sw=SW * 0.75)
    for fx in (x + 24, x + w - 104):
        s.rect(fx, y + h - 6, 80, 26, rx=4, fill=INK)
    # the narrow tray, shut
    tx, ty, tw, th = TRAY
    s.rect(tx - 10, ty - 10, tw + 20, th + 20, rx=10, fill=INK, opacity=0.5)
    s.rect(tx, ty, tw, th, rx=8, fill=UI_DARK, stroke=INK, sw=SW * 0.75)
    s.rect(tx + 8, ty + 8, tw - 16, 6, rx=3, fill=SKY, opacity=0.3)
    s.rect(tx + tw / 2 - 34, ty + 28, 68, 16, rx=6, fill=BRASS_DARK, stroke=INK, sw=3)
    s.rect(x, y, w, h, rx=16, stroke=INK, sw=SW)


def tray_open(s):
    """The tray slid out: its front further down, the red felt inside showing."""
    tx, ty, tw, th = TRAY
    s.rect(tx - 8, ty - 6, tw + 16, 18, rx=6, fill=INK)
    s.polygon([(tx, ty + 4), (tx + tw, ty + 4), (tx + tw + 10, ty + 56), (tx - 10, ty + 56)], fill=NIGHT,
              stroke=INK, sw=SW * 0.75)
    s.polygon([(tx + 10, ty + 10), (tx + tw - 10, ty + 10), (tx + tw - 2, ty + 52), (tx + 2, ty + 52)], fill=RED)
    s.polygon([(tx + 10, ty + 10), (tx + tw - 10, ty + 10), (tx + tw - 8, ty + 22), (tx + 8, ty + 22)],
              fill=WOOD_DARK)
    s.rect(tx - 12, ty + 54, tw + 24, 56, rx=8, fill=UI_DARK)
    s.rect(tx - 12, ty + 54, tw + 24, 46, rx=8, fill=NIGHT)
    s.rect(tx - 12, ty + 54, tw + 24, 56, rx=8, stroke=INK, sw=SW * 0.75)
    s.rect(tx + tw / 2 - 34, ty + 72, 68, 16, rx=6, fill=BRASS_DARK, stroke=INK, sw=3)
    s.line(tx, ty + 62, tx + 60, ty + 62, stroke=SKY, sw=4, opacity=0.4)


def key_hacchi_in_tray(s):
    """The hatch's iron key lying on the tray's red felt."""
    tx, ty = TRAY[0], TRAY[1]
    cy = ty + 32
    s.ellipse(tx + 112, cy + 12, 80, 7, fill=INK, opacity=0.4)
    bx = tx + 46
    s.rect(bx - 22, cy - 20, 44, 40, rx=8, fill=NIGHT, stroke=INK, sw=SW * 0.75)
    s.rect(bx - 8, cy - 7, 16, 14, rx=3, fill=RED, stroke=INK, sw=2)
    s.rect(bx + 22, cy - 7, 110, 14, rx=5, fill=NIGHT, stroke=INK, sw=SW * 0.6)
    s.polygon([(bx + 104, cy + 7), (bx + 104, cy + 19), (bx + 116, cy + 19), (bx + 116, cy + 12), (bx + 126, cy + 12),
               (bx + 126, cy + 19), (bx + 132, cy + 19), (bx + 132, cy + 7)], fill=NIGHT, stroke=INK, sw=SW * 0.5)
    s.line(bx - 16, cy - 14, bx + 14, cy - 14, stroke=SKY, sw=3)
    s.line(bx + 28, cy - 4, bx + 124, cy - 4, stroke=SKY, sw=2.5)
    s.ellipse(bx + 70, cy + 2, 6, 3, fill=ORANGE, opacity=0.9)


def safe_view(out):
    s = frame()
    safe_room(s)
    side_holed(s)
    safe_front(s)
    save(s, out, "Safe")
    overlay(out, "Safe_picSideDent", 34, 34, 142, 912, side_intact)
    tx, ty, tw, th = TRAY
    overlay(out, "Safe_picTrayOpen", tx - 16, ty - 10, tw + 32, 124, tray_open)
    overlay(out, "Safe_picKeyHacchiInTray", tx + 10, ty - 28, 186, 88,
            parts.pickup(key_hacchi_in_tray, (tx + 10, ty - 28, 186, 88), r=16))


TIN = (170, 90, 560, 840)


def tin_side(s, dents="all"):
    """The left side of the safe seen square on: the wall corner behind, the thin tin
    panel on its rivets in a heavy iron frame, the thick front edge at the right."""
    safe_room(s, floor_y=900)
    s.ellipse(470, 968, 440, 22, fill=INK, opacity=0.35)
    # the front's thick edge, seen from the side
    s.polygon([(790, 40), (880, 70), (880, 990), (790, 960)], fill=UI_DARK, stroke=INK, sw=SW)
    rust(s, 800, 200, 70, 700, 5, 44)
    s.rect(864, 220, 22, 110, rx=6, fill=UI_DARK, stroke=INK, sw=SW * 0.75)
    # iron frame and the tin panel in it
    s.rect(110, 40, 690, 920, rx=12, fill=UI_DARK)
    s.rect(110, 40, 690, 900, rx=12, fill=NIGHT)
    s.rect(110, 40, 690, 920, rx=12, stroke=INK, sw=SW)
    x, y, w, h = TIN
    s.rect(x, y, w, h, rx=6, fill=BLUE, opacity=0.35)
    s.rect(x, y, w, h, rx=6, stroke=INK, sw=SW * 0.75)
    s.line(x + 20, y + 16, x + w - 20, y + 16, stroke=SKY, sw=4, opacity=0.5)
    for i in range(8):
        for px, py in ((x + 30 + i * (w - 60) / 7, y - 22), (x + 30 + i * (w - 60) / 7, y + h + 22)):
            s.circle(px, py, 9, fill=NIGHT, stroke=INK, sw=2.5)
            s.circle(px - 3, py - 3, 3, fill=SKY)
    for i in range(9):
        for px, py in ((x - 26, y + 30 + i * (h - 60) / 8), (x + w + 26, y + 30 + i * (h - 60) / 8)):
            s.circle(px, py, 9, fill=NIGHT, stroke=INK, sw=2.5)
            s.circle(px - 3, py - 3, 3, fill=SKY)
    for i in range(3):
        y0 = y + 140 + i * 260
        s.path(f"M{x + 20},{y0} C{x + 160},{y0 - 40} {x + 300},{y0 + 60} {x + w - 20},{y0 - 10}", stroke=SKY, sw=6,
               opacity=0.18)
    rust(s, 120, 50, 670, 120, 4, 45)
    if dents:
        for cx, cy, rx_, ry in DENTS[dents]:
            s.ellipse(cx + 8, cy + 6, rx_, ry, fill=NIGHT, opacity=0.7)
            s.path(f"M{num(cx - rx_)},{num(cy)} A{num(rx_)},{num(ry)} 0 0 1 {num(cx + rx_ * 0.6)},{num(cy - ry * 0.8)}",
                   stroke=UI_DARK, sw=8, opacity=0.8)
            s.path(f"M{num(cx + rx_)},{num(cy)} A{num(rx_)},{num(ry)} 0 0 1 {num(cx - rx_ * 0.4)},{num(cy + ry * 0.9)}",
                   stroke=SKY, sw=5, opacity=0.6)


HOLE_C = (450, 430)
DENTS = {"all": ((360, 300, 90, 70), (560, 520, 120, 90), (330, 700, 70, 60)), "holed": ((330, 720, 70, 60),
                                                                                          (620, 780, 60, 48))}


def tin_hole(s):
    """The tin knocked in round the hole: torn petals of uneven length bent inwards,
    their edges catching the light, and the dark chute beyond."""
    cx, cy = HOLE_C
    rnd = Rand(77)
    s.circle(cx, cy, 160, fill=UI_DARK, opacity=0.45)
    s.circle(cx, cy, 116, fill=INK)
    n = 11
    for i in range(n):
        a0, a1 = i * 360 / n + rnd.next() * 6, (i + 1) * 360 / n - rnd.next() * 6
        am = (a0 + a1) / 2 + (rnd.next() - 0.5) * 10
        tip = 84 + rnd.next() * 34
        p = [polar(cx, cy, 152, a0), polar(cx, cy, 152, a1), polar(cx, cy, tip, am)]
        s.polygon(p, fill=BLUE if i % 2 else NIGHT)
        s.polygon(p, fill=INK, opacity=0.2)
        s.polygon(p, stroke=INK, sw=SW * 0.6)
        s.line(p[0][0], p[0][1], p[2][0], p[2][1], stroke=SKY, sw=3, opacity=0.75)
    s.circle(cx, cy, 152, stroke=INK, sw=SW * 0.75)


def hole_inner(s):
    """The dark inside of the hole: the chute slanting down into the lock, a rim of light."""
    cx, cy = HOLE_C
    r = 88
    s.circle(cx, cy, r, fill=INK)
    s.polygon([(cx - 80, cy - 26), (cx + 34, cy + 8), (cx + 26, cy + 82), (cx - 50, cy + 66)], fill=UI_DARK)
    s.polygon([(cx - 80, cy - 26), (cx + 34, cy + 8), (cx + 38, cy + 22), (cx - 76, cy - 10)], fill=NIGHT)
    s.circle(cx + 40, cy + 50, 15, fill=BRASS_DARK, opacity=0.6)
    s.path(f"M{num(cx - r * 0.92)},{num(cy - r * 0.25)} A{r},{r} 0 0 1 {num(cx + r * 0.1)},{num(cy - r)}", stroke=SKY,
           sw=6, opacity=0.75)
    s.circle(cx, cy, r, stroke=INK, sw=SW * 0.75)


def safe_side(out):
    s = frame()
    tin_side(s)
    save(s, out, "SafeSide")


def safe_hole(out):
    s = frame()
    tin_side(s, dents="holed")
    tin_hole(s)
    hole_inner(s)
    save(s, out, "SafeHole")
    cx, cy = HOLE_C
    overlay(out, "SafeHole_Hole", cx - 120, cy - 120, 240, 240, hole_inner)
    overlay(out, "SafeHole_picBallIn", cx - 90, cy - 30, 180, 130, ball_in_chute)


def ball_in_chute(s):
    """The iron ball dropped in, come to rest low in the chute on the old lock."""
    cx, cy = HOLE_C
    bx, by, r = cx + 6, cy + 40, 46
    s.circle(bx, by, r, fill=BLUE)
    s.circle(bx + r * 0.12, by + r * 0.1, r * 0.84, fill=NIGHT)
    s.path(f"M{num(bx + r * 0.94)},{num(by + r * 0.2)} A{num(r * 0.95)},{num(r * 0.95)} 0 0 1 "
           f"{num(bx - r * 0.2)},{num(by + r * 0.93)}", stroke=SKY, sw=5, opacity=0.8)
    s.circle(bx, by, r, stroke=INK, sw=SW * 0.75)
    s.ellipse(bx - r * 0.45, by - r * 0.4, r * 0.24, r * 0.14, fill=WHITE, opacity=0.9)
    # its collar, the fuse pulled: the "bomb" it was
    s.rect(bx - 18, by - r - 10, 36, 18, rx=5, fill=BRASS, stroke=INK, sw=3)


# ======================================================================================
# The bomb cabinet: shut with its screw holes, open on the bomb under its dome
# ======================================================================================

CK = 500 / 172                     # S wall -> close-up scale of the cabinet
CAB_TX, CAB_TY = 200 - 674 * CK, 180 - 784 * CK
DOOR = (200, 180, 500, 686)
BOMB = (450, 660, 200)             # sphere centre and radius
FACE_C = (450, 540)


def cabinet_room(s):
    """Wainscot behind the cabinet and the floor; the cabinet and the foot of the
    marble tower standing on it, drawn from the S wall's furniture."""
    fy = CAB_TY + 985 * CK
    parts.wall(s, 0, -400, 900, fy + 400, rail=-200, seed=31, panels=4)
    parts.floorboards(s, 0, fy, 900, 1100 - fy, boards=9, seed=31)
    with scaled(s, CAB_TX, CAB_TY, CK):
        walls.low_cabinet(s, *walls.CAB_S)
        walls.cabinet_holes(s)
        walls.marble_tower(s, *walls.TOWER_S)
    s.rect(424, 139, 26, 34, fill=WOOD_DARK)
    s.ellipse(436, 134, 9, 4, fill=INK)


def cabinet(out):
    s = frame()
    cabinet_room(s)
    save(s, out, "Cabinet")
    hx, hy = walls.HANDLE_S
    cx, cy = CAB_TX + hx * CK, CAB_TY + hy * CK

    def handle(s):
        with scaled(s, CAB_TX, CAB_TY, CK):
            walls.cabinet_handle(s)
    overlay(out, "Cabinet_picHandleOn", round(cx - 36), round(cy - 112), 72, 224, handle)
    tower_lit_overlays(out, "Cabinet")


def tower_lit_overlays(out, view):
    """The foot of the marble tower on the cabinet, as the S wall shows it once the ball
    has rolled down: the four lamps lit in the code's colours and the ball in the bottom
    cup (view_picTowerLit, view_picTowerBall)."""
    tx, ty, tw, th = walls.TOWER_S

    def lamps(s):
        with scaled(s, CAB_TX, CAB_TY, CK):
            walls.tower_lamps_small(s)

    def ball(s):
        with scaled(s, CAB_TX, CAB_TY, CK):
            walls.tower_ball_small(s)
    base_y = ty + th - 20
    x0, y0 = CAB_TX + (tx + 12) * CK, CAB_TY + (base_y - 2) * CK
    overlay(out, f"{view}_picTowerLit", round(x0), max(0, round(y0)), round((tw - 24) * CK),
            round(20 * CK) - max(0, -round(y0)) if y0 < 0 else round(20 * CK), lamps)
    bx, by = CAB_TX + (tx + tw - 42) * CK, CAB_TY + (base_y - 58) * CK
    if by + 14 * CK > 0:
        top = max(0, round(by - 14 * CK))
        overlay(out, f"{view}_picTowerBall", round(bx - 14 * CK), top, round(28 * CK), round(by + 14 * CK) - top, ball)


def cabinet_open(out):
    s = frame()
    cabinet_room(s)
    x, y, w, h = DOOR
    # the inside: back wall, side walls, floor, the hole where the string comes in
    s.rect(x, y, w, h, fill=WOOD_DARK)
    s.polygon([(x, y), (x + w, y), (x + w - 40, y + 36), (x + 40, y + 36)], fill=INK)
    s.polygon([(x, y), (x + 40, y + 36), (x + 40, y + h - 70), (x, y + h)], fill=WOOD_MID)
    s.polygon([(x + w, y), (x + w - 40, y + 36), (x + w - 40, y + h - 70), (x + w, y + h)], fill=INK, opacity=0.5)
    s.polygon([(x + 40, y + h - 70), (x + w - 40, y + h - 70), (x + w, y + h), (x, y + h)], fill=WOOD_MID)
    s.line(x + 40, y + h - 70, x + w - 40, y + h - 70, stroke=INK, sw=SW * 0.6)
    for i in range(1, 4):   # back boards
        s.line(x + 40 + i * (w - 80) / 4, y + 36, x + 40 + i * (w - 80) / 4, y + h - 70, stroke=INK, sw=3,
               opacity=0.4)
    s.rect(x + 40, y + 36, w - 80, 80, fill=INK, opacity=0.3)
    s.ellipse(440, y + 22, 14, 7, fill=UI_DARK, stroke=INK, sw=3)
    s.line(440, y + 22, 440, y + 96, stroke=WHITE, sw=3)
    s.path(f"M440,{y + 96} c0,10 -10,14 -14,6", stroke=BRASS, sw=4)
    s.rect(x, y, w, h, stroke=INK, sw=SW)
    # the little cushion the bomb sits on
    bx, by, br = BOMB
    s.ellipse(bx, by + br - 6, 130, 24, fill=RED, stroke=INK, sw=SW * 0.75)
    s.ellipse(bx, by + br + 2, 170, 16, fill=INK, opacity=0.35)
    # the door, swung open towards us on its left hinges
    s.polygon([(x - 6, y - 2), (x - 6, y + h + 2), (40, y + h + 70), (40, y - 60)], fill=WOOD_DARK, stroke=INK, sw=SW)
    s.polygon([(x - 20, y + 18), (x - 20, y + h - 18), (58, y + h + 38), (58, y - 26)], fill=WOOD_MID)
    s.polygon([(x - 44, y + 70), (x - 44, y + h - 70), (86, y + h - 14), (86, y + 34)], stroke=WOOD_DARK, sw=5)
    hx, hy = walls.HANDLE_S
    py = CAB_TY + hy * CK
    for dy in (-70, 70):   # the handle's screw tips through the door
        s.circle(66, py + dy * 1.1, 6, fill=BRASS_DARK, stroke=INK, sw=2)
    for hy_ in (y + 60, y + h - 110):
        s.rect(x - 14, hy_, 22, 56, rx=4, fill=BRASS, stroke=INK, sw=3)
    save(s, out, "CabinetOpen")

    tower_lit_overlays(out, "CabinetOpen")
    overlay(out, "CabinetOpen_picDome", 196, 190, 508, 694, dome)
    overlay(out, "CabinetOpen_picBombArmed", 240, 340, 420, 530, lambda s: bomb(s, armed=True))
    overlay(out, "CabinetOpen_picIronBall", 240, 420, 420, 450,
            lambda s: (bomb(s, armed=False), parts.pickup_glint(s, 612, 500, 26)))


def bomb(s, armed):
    """The round black cartoon bomb: its fuse lit and its little dial glowing when armed;
    defused, the fuse pulled and the dial dark: just an iron ball."""
    cx, cy, r = BOMB
    s.circle(cx, cy, r, fill=NIGHT)
    s.circle(cx + r * 0.1, cy + r * 0.08, r * 0.9, fill=INK)
    s.path(f"M{num(cx + r * 0.94)},{num(cy + r * 0.2)} A{num(r * 0.95)},{num(r * 0.95)} 0 0 1 "
           f"{num(cx - r * 0.2)},{num(cy + r * 0.93)}", stroke=SKY, sw=6, opacity=0.5)
    s.circle(cx, cy, r, stroke=INK, sw=SW)
    s.ellipse(cx - r * 0.48, cy - r * 0.4, r * 0.18, r * 0.1, fill=WHITE, opacity=0.85)
    s.circle(cx - r * 0.22, cy - r * 0.56, r * 0.04, fill=WHITE, opacity=0.85)
    # the fuse collar on top
    s.rect(cx - 40, cy - r - 22, 80, 44, rx=10, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    s.rect(cx - 40, cy - r - 22, 80, 14, rx=7, fill=BRASS)
    if armed:
        s.path(f"M{num(cx)},{num(cy - r - 20)} C{num(cx + 6)},{num(cy - r - 60)} {num(cx + 50)},"
               f"{num(cy - r - 50)} {num(cx + 60)},{num(cy - r - 78)}", stroke=INK, sw=12)
        s.path(f"M{num(cx)},{num(cy - r - 20)} C{num(cx + 6)},{num(cy - r - 60)} {num(cx + 50)},"
               f"{num(cy - r - 50)} {num(cx + 60)},{num(cy - r - 78)}", stroke=WOOD_LIGHT, sw=5)
        fx, fy = cx + 62, cy - r - 82
        s.polygon(star_points(fx, fy, 24, 9, n=8), fill=ORANGE)
        s.polygon(star_points(fx, fy, 14, 6, n=6), fill=YELLOW)
    else:
        s.ellipse(cx, cy - r - 20, 22, 7, fill=INK)
    # the little dial face
    fx, fy = FACE_C
    if armed:
        s.circle(fx, fy, 74, fill=YELLOW, opacity=0.25)
    s.circle(fx, fy + 5, 56, fill=WOOD_DARK)
    s.circle(fx, fy, 56, fill=BRASS, stroke=INK, sw=SW * 0.75)
    s.circle(fx, fy, 42, fill=YELLOW if armed else UI_DARK, stroke=INK, sw=SW * 0.5)
    if armed:
        s.rect(fx - 30, fy - 18, 60, 24, rx=4, fill=INK)
        for i, gx in enumerate((fx - 20, fx - 8, fx + 8, fx + 20)):
            s.line(gx - 4, fy - 6, gx + 4, fy - 6, stroke=RED, sw=4)
        s.circle(fx, fy - 6, 1.5, fill=RED)
        s.rect(fx - 14, fy + 14, 28, 12, rx=4, fill=RED, stroke=INK, sw=2)
    else:
        s.line(fx - 16, fy - 20, fx - 4, fy - 30, stroke=SKY, sw=4, opacity=0.6)


def dome(s):
    """The glass dome over the bomb, hung on the string from the cabinet roof."""
    x0, x1, top, base = 222, 678, 250, 856
    s.line(440, 206, 448, top + 60, stroke=WHITE, sw=3)
    d = (f"M{x0},{base} V{top + 200} C{x0},{top + 30} {x1},{top + 30} {x1},{top + 200} V{base} Z")
    s.path(d, fill=SKY, opacity=0.22)
    s.path(d, stroke=INK, sw=SW * 0.75)
    s.path(f"M{x0 + 40},{base - 40} V{top + 210} C{x0 + 40},{top + 140} {x0 + 90},{top + 110} {x0 + 150},{top + 96}",
           stroke=WHITE, sw=14, opacity=0.55)
    s.path(f"M{x1 - 40},{top + 260} V{base - 120}", stroke=WHITE, sw=8, opacity=0.4)
    s.rect(x0 - 12, base - 8, x1 - x0 + 24, 26, rx=8, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    s.rect(x0 - 12, base - 8, x1 - x0 + 24, 10, rx=5, fill=BRASS)
    s.circle(450, top + 72, 16, fill=BRASS, stroke=INK, sw=SW * 0.75)


# ======================================================================================
# The bomb's face: the timer window, four colour dials, the STOP button, the lamp
# ======================================================================================

FACE = (450, 530, 380)
STOP = (360, 760, 180, 110)


def bomb_panel(out):
    s = frame()
    cx, cy, r = FACE
    # the black bomb all round, its highlight, the fuse collar at the top
    s.rect(0, 0, 900, 1100, fill=INK)
    s.circle(450, 560, 700, fill=UI_DARK)
    s.path("M40,560 A640,640 0 0 1 300,60", stroke=NIGHT, sw=60, opacity=0.8)
    s.path("M70,380 A620,620 0 0 1 170,200", stroke=WHITE, sw=24, opacity=0.25)
    s.rect(370, -20, 160, 118, rx=16, fill=BRASS_DARK, stroke=INK, sw=SW)
    s.rect(370, -20, 160, 40, rx=12, fill=BRASS)
    # bezel and face plate
    s.circle(cx + 10, cy + 18, r, fill=INK, opacity=0.5)
    s.circle(cx, cy, r, fill=BRASS_DARK)
    s.circle(cx, cy - 6, r - 4, fill=BRASS)
    s.circle(cx, cy, r, stroke=INK, sw=SW)
    for i in range(16):
        px, py = polar(cx, cy, r - 18, i * 22.5 + 11.25)
        s.circle(px, py, 7, fill=BRASS_DARK, stroke=INK, sw=2.5)
    s.circle(cx, cy, r - 36, fill=NIGHT, stroke=INK, sw=SW)
    s.path(f"M{cx - 250},{cy - 120} A290,290 0 0 1 {cx - 60},{cy - 300}", stroke=SKY, sw=10, opacity=0.25)
    # the timer window
    s.rect(314, 194, 272, 132, rx=18, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    s.rect(330, 210, 240, 100, rx=10, fill=INK, stroke=INK, sw=SW * 0.5)
    s.rect(336, 216, 228, 10, rx=5, fill=RED, opacity=0.25)
    # the ball pictogram that points to the tower
    s.circle(690, 240, 40, fill=UI_DARK, stroke=BRASS_DARK, sw=5)
    picto(s, "ball", 690, 240, 52, colour=RED, hole=WHITE)
    # slots behind the four dials with their caps
    for dx in (165, 315, 465, 615):
        s.rect(dx - 8, 350, 136, 340, rx=18, fill=UI_DARK, stroke=INK, sw=SW * 0.5)
    # the STOP button's well
    x, y, w, h = STOP
    s.rect(x - 16, y - 14, w + 32, h + 28, rx=30, fill=INK)
    s.rect(x - 16, y - 14, w + 32, h + 28, rx=30, stroke=BRASS_DARK, sw=5)
    # the lamp on a tab under the rim
    s.rect(406, 880, 88, 90, rx=16, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    s.rect(406, 880, 88, 20, rx=8, fill=BRASS)
    lamp_off(s, 425, 900)
    save(s, out, "BombPanel")

    for pressed in (False, True):
        def btn(s, pressed=pressed):
            stop_button(s, pressed)
        overlay(out, "BombPanel_btnStop" + ("_on" if pressed else ""), x, y, w, h, btn)


def stop_button(s, pressed):
    """The red STOP button: raised at rest, pushed in (darker, no lip) when pressed."""
    x, y, w, h = STOP
    lip = 0 if pressed else 16
    s.rect(x + 3, y + 3, w - 6, h - 6, rx=26, fill=WOOD_DARK)
    s.rect(x + 3, y + 3 + (6 if pressed else 0), w - 6, h - 6 - lip - (6 if pressed else 0), rx=26,
           fill=shade(RED) if pressed else RED)
    if pressed:
        s.rect(x + 3, y + 9, w - 6, h - 12, rx=26, fill=RED, opacity=0.6)
    s.rect(x + 3, y + 3, w - 6, h - 6, rx=26, stroke=INK, sw=SW)
    ty = y + (h - lip) / 2 + (4 if pressed else 2)
    glyph_run(s, "STOP", x + w / 2, ty, 40, colour=WHITE, weight=7)
    if not pressed:
        s.line(x + 26, y + 18, x + 70, y + 18, stroke=WHITE, sw=6, opacity=0.6)


# ======================================================================================
# The marble tower, and its base plate with the four code lamps
# ======================================================================================

TOP_CUP = (450, 60)                # centre of the top cup's rim
BOTTOM_CUP = (600, 650)            # centre of the bottom cup's rim
HELIX = (450, 150, 215, 650, 5)    # centre x, radius, top y, bottom y, half turns


def tower_room(s):
    parts.wall(s, 0, 0, 900, 935, rail=848, seed=41, panels=4)
    # the cabinet's top it stands on, and the cabinet below
    s.rect(0, 935, 900, 165, fill=WOOD_DARK)
    s.rect(0, 935, 900, 50, fill=WOOD_MID)
    s.rect(0, 935, 900, 16, fill=WOOD_LIGHT)
    s.line(0, 985, 900, 985, stroke=INK, sw=SW)
    s.line(0, 935, 900, 935, stroke=INK, sw=SW)
    parts.drawer_front(s, 80, 1010, 740, 200, fitting=None)


def cup(s, cx, cy, rx, depth, inner=WOOD_MID):
    """A wooden funnel cup, its rim ellipse at (cx, cy)."""
    ry = rx * 0.26
    s.path(f"M{num(cx - rx)},{num(cy)} L{num(cx - rx * 0.45)},{num(cy + depth)} "
           f"A{num(rx * 0.45)},{num(ry * 0.45)} 0 0 0 {num(cx + rx * 0.45)},{num(cy + depth)} "
           f"L{num(cx + rx)},{num(cy)} Z", fill=WOOD_LIGHT, stroke=INK, sw=SW)
    s.path(f"M{num(cx - rx * 0.7)},{num(cy + depth * 0.4)} L{num(cx - rx * 0.5)},{num(cy + depth * 0.9)}",
           stroke=WHITE, sw=6, opacity=0.5)
    s.ellipse(cx, cy, rx, ry, fill=inner, stroke=INK, sw=SW)
    s.ellipse(cx, cy + ry * 0.2, rx * 0.45, ry * 0.45, fill=WOOD_DARK)


def cup_front(s, cx, cy, rx, depth):
    """The front of a cup (its body and the near half of its rim), drawn over what lies
    in it."""
    ry = rx * 0.26
    s.path(f"M{num(cx - rx)},{num(cy)} L{num(cx - rx * 0.45)},{num(cy + depth)} "
           f"A{num(rx * 0.45)},{num(ry * 0.45)} 0 0 0 {num(cx + rx * 0.45)},{num(cy + depth)} "
           f"L{num(cx + rx)},{num(cy)} A{num(rx)},{num(ry)} 0 0 1 {num(cx - rx)},{num(cy)} Z", fill=WOOD_LIGHT)
    s.path(f"M{num(cx - rx * 0.7)},{num(cy + depth * 0.4)} L{num(cx - rx * 0.5)},{num(cy + depth * 0.9)}",
           stroke=WHITE, sw=6, opacity=0.5)
    s.path(f"M{num(cx - rx)},{num(cy)} L{num(cx - rx * 0.45)},{num(cy + depth)} "
           f"A{num(rx * 0.45)},{num(ry * 0.45)} 0 0 0 {num(cx + rx * 0.45)},{num(cy + depth)} "
           f"L{num(cx + rx)},{num(cy)} A{num(rx)},{num(ry)} 0 0 1 {num(cx - rx)},{num(cy)}", stroke=INK, sw=SW)


def helix_points(t0, t1, n=20):
    cx, r, y0, y1, halves = HELIX
    pts = []
    for i in range(n + 1):
        t = t0 + (t1 - t0) * i / n
        th = math.pi * t
        pts.append((cx - r * math.cos(th), y0 + (y1 - y0) * t / halves + 34 * math.sin(th)))
    return pts


def tower(out):
    s = frame()
    tower_room(s)
    s.ellipse(460, 948, 260, 16, fill=INK, opacity=0.35)
    cx, r, y0, y1, halves = HELIX
    # back board, posts and the central pole
    s.rect(282, 120, 336, 650, fill=WOOD_DARK)
    for i in range(1, 4):
        s.line(282 + i * 84, 120, 282 + i * 84, 770, stroke=INK, sw=3, opacity=0.4)
    s.rect(282, 120, 336, 650, stroke=INK, sw=SW * 0.75)
    for px in (258, 618):
        s.rect(px, 110, 26, 660, rx=6, fill=WOOD_MID, stroke=INK, sw=SW)
        s.rect(px + 4, 114, 8, 650, rx=4, fill=WOOD_LIGHT)
    # the spiral track: the far halves behind the pole, the near halves in front
    for k in range(halves):
        if k % 2 == 1:
            p = helix_points(k, k + 1)
            s.polyline(p, stroke=INK, sw=30)
            s.polyline(p, stroke=WOOD_MID, sw=20)
    s.rect(438, 150, 24, 620, fill=WOOD_LIGHT, stroke=INK, sw=SW * 0.75)
    # the chute from the top cup to the track
    s.polyline([(cx, 150), (cx - r + 30, 200), helix_points(0, 0.05, 1)[1]], stroke=INK, sw=30)
    s.polyline([(cx, 150), (cx - r + 30, 200), helix_points(0, 0.05, 1)[1]], stroke=WOOD_LIGHT, sw=20)
    for k in range(halves):
        if k % 2 == 0:
            p = helix_points(k, k + 1)
            s.polyline(p, stroke=INK, sw=32)
            s.polyline(p, stroke=WOOD_LIGHT, sw=22)
            s.polyline([(x, y - 4) for x, y in p], stroke=WOOD_MID, sw=4)
    # the last bit of track into the bottom cup
    ex, ey = helix_points(halves, halves, 1)[0]
    bx, by = BOTTOM_CUP
    s.line(ex, ey, bx - 30, by, stroke=INK, sw=30)
    s.line(ex, ey, bx - 30, by, stroke=WOOD_LIGHT, sw=20)
    cup(s, bx, by, 52, 70)
    tx, ty = TOP_CUP
    cup(s, tx, ty, 86, 100)
    # the string from the bottom cup down behind the base
    s.line(bx + 6, by + 76, bx + 10, 770, stroke=WHITE, sw=3)
    # base plate: four little lamp windows under a bomb sign
    s.rect(250, 760, 400, 190, rx=12, fill=BRASS_DARK)
    s.rect(250, 760, 400, 176, rx=12, fill=BRASS)
    s.rect(250, 760, 400, 22, rx=10, fill=YELLOW, opacity=0.3)
    s.rect(250, 760, 400, 190, rx=12, stroke=INK, sw=SW)
    picto(s, "bomb", 450, 820, 46, colour=INK, hole=BRASS)
    for i in range(4):
        lx = 330 + i * 80
        s.circle(lx, 888, 22, fill=BRASS_DARK, stroke=INK, sw=SW * 0.6)
        s.circle(lx, 888, 14, fill=NIGHT)
        s.circle(lx - 5, 883, 4, fill=SKY, opacity=0.7)
    for px, py in ((268, 778), (632, 778), (268, 918), (632, 918)):
        s.circle(px, py, 6, fill=BRASS_DARK, stroke=INK, sw=2)
    save(s, out, "Tower")
    def ball_in_cup(s):
        red_ball(s, bx, by - 8, 30)
        cup_front(s, bx, by, 52, 70)
    overlay(out, "Tower_picBallInBottomCup", bx - 58, by - 50, 116, 140, ball_in_cup)
    overlay(out, "Tower_picLampsLit", 290, 848, 320, 80, tower_lamps_lit)


def tower_lamps_lit(s):
    """The base plate's four little lamps, lit in the code's colours with their marks,
    as the base's close-up shows them."""
    for k, i in enumerate(LIT):
        _, fill, mk, mc = BOMB_COLOURS[i]
        lx = 330 + k * 80
        s.circle(lx, 888, 30, fill=fill if fill != WHITE else YELLOW, opacity=0.3)
        s.circle(lx, 888, 22, fill=BRASS_DARK, stroke=INK, sw=SW * 0.6)
        s.circle(lx, 888, 16, fill=fill, stroke=INK, sw=2)
        mark(s, mk, lx, 888, 18, mc)


def red_ball(s, cx, cy, r):
    """The small red rubber ball with its yellow band."""
    s.ellipse(cx + 4, cy + r * 0.8, r * 0.9, r * 0.25, fill=INK, opacity=0.35)
    s.circle(cx, cy, r, fill=RED)
    s.path(f"M{num(cx + r)},{num(cy)} A{num(r)},{num(r)} 0 0 1 {num(cx - r * 0.75)},{num(cy + r * 0.66)} "
           f"A{num(r * 1.08)},{num(r * 1.08)} 0 0 0 {num(cx + r)},{num(cy)} Z", fill=shade(RED))
    with s.group(rotate=(-24, cx, cy)):
        s.path(f"M{num(cx - r * 0.98)},{num(cy - r * 0.1)} Q{num(cx)},{num(cy + r * 0.55)} {num(cx + r * 0.98)},"
               f"{num(cy - r * 0.1)}", stroke=YELLOW, sw=r * 0.3)
    s.circle(cx, cy, r, stroke=INK, sw=SW * 0.75)
    s.ellipse(cx - r * 0.4, cy - r * 0.45, r * 0.22, r * 0.13, fill=WHITE, opacity=0.85)


LAMPS_X = (240, 360, 480, 600)     # left edges of the four lamp windows (90 x 90)
LAMPS_Y = 520
LIT = (3, 0, 4, 1)                 # yellow star, red dot, white diamond, blue square
BASE_CUP = (560, 180)
SLACK = "M562,262 C620,290 650,318 604,344"


def tower_base(out):
    s = frame()
    parts.wall(s, 0, 0, 900, 790, rail=116, seed=43, panels=4)
    # the lowest turn of the track, the posts, the back board and the bottom cup
    s.rect(270, 0, 380, 352, fill=WOOD_DARK)
    s.line(460, 0, 460, 352, stroke=INK, sw=3, opacity=0.4)
    s.rect(270, 0, 380, 352, stroke=INK, sw=SW * 0.75)
    for px in (234, 648):
        s.rect(px, -10, 40, 366, rx=8, fill=WOOD_MID, stroke=INK, sw=SW)
        s.rect(px + 6, -6, 12, 356, rx=5, fill=WOOD_LIGHT)
    s.rect(438, -10, 30, 362, fill=WOOD_LIGHT, stroke=INK, sw=SW * 0.75)
    s.polyline([(250, 40), (470, 104), (520, 150)], stroke=INK, sw=40)
    s.polyline([(250, 40), (470, 104), (520, 150)], stroke=WOOD_LIGHT, sw=28)
    s.polyline([(250, 34), (470, 98), (520, 144)], stroke=WOOD_MID, sw=5)
    bx, by = BASE_CUP
    cup(s, bx, by, 76, 82)
    # the string from the cup, slack, down into the plate's eyelet
    s.path(SLACK, stroke=WHITE, sw=4)
    # cabinet top and front under the plate
    s.rect(0, 790, 900, 310, fill=WOOD_DARK)
    s.rect(0, 760, 900, 70, fill=WOOD_MID)
    s.rect(0, 760, 900, 22, fill=WOOD_LIGHT)
    s.line(0, 760, 900, 760, stroke=INK, sw=SW)
    s.line(0, 830, 900, 830, stroke=INK, sw=SW)
    parts.drawer_front(s, 90, 870, 720, 300, fitting=None)
    s.ellipse(470, 768, 330, 20, fill=INK, opacity=0.4)
    # the base plate
    x, y, w, h = 165, 350, 600, 410
    s.rect(x, y, w, h, rx=20, fill=BRASS_DARK)
    s.rect(x, y, w, h - 22, rx=20, fill=BRASS)
    s.rect(x + 14, y + 12, w - 28, 12, rx=6, fill=YELLOW, opacity=0.35)
    s.rect(x, y, w, h, rx=20, stroke=INK, sw=SW)
    s.rect(x + 34, y + 34, w - 68, h - 90, rx=14, stroke=BRASS_DARK, sw=5)
    for px, py in ((x + 30, y + 30), (x + w - 30, y + 30), (x + 30, y + h - 44), (x + w - 30, y + h - 44)):
        parts.screw_head(s, px, py, 13, angle=30)
    s.circle(604, 356, 12, fill=BRASS_DARK, stroke=INK, sw=3)
    s.circle(604, 356, 5, fill=INK)
    picto(s, "bomb", 465, 445, 90, colour=INK, hole=BRASS)
    for lx in LAMPS_X:
        cx, cy = lx + 45, LAMPS_Y + 45
        s.circle(cx, cy + 4, 50, fill=WOOD_DARK)
        s.circle(cx, cy, 50, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
        s.circle(cx, cy, 40, fill=NIGHT, stroke=INK, sw=SW * 0.6)
        s.path(f"M{num(cx - 26)},{num(cy - 12)} A30,30 0 0 1 {num(cx - 8)},{num(cy - 28)}", stroke=SKY, sw=5,
               opacity=0.6)
    s.path(f"M{x + 120},{y + 300} H{x + w - 120}", stroke=BRASS_DARK, sw=5)
    save(s, out, "TowerBase")

    overlay(out, "TowerBase_picLampsLit", 226, 506, 478, 118, lamps_lit)
    overlay(out, "TowerBase_picBallLanded", 476, 110, 176, 254, ball_landed)


def lamps_lit(s):
    """The four code lamps lit: each its bomb colour with its mark, and a halo."""
    for lx, i in zip(LAMPS_X, LIT):
        _, fill, mk, mc = BOMB_COLOURS[i]
        cx, cy = lx + 45, LAMPS_Y + 45
        s.circle(cx, cy, 58, fill=fill if fill not in (WHITE,) else YELLOW, opacity=0.3)
        s.circle(cx, cy, 50, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
        s.circle(cx, cy, 40, fill=fill, stroke=INK, sw=SW * 0.6)
        mark(s, mk, cx, cy, 46, mc)
        s.path(f"M{num(cx - 26)},{num(cy - 12)} A30,30 0 0 1 {num(cx - 8)},{num(cy - 28)}", stroke=WHITE, sw=5,
               opacity=0.7)


def ball_landed(s):
    """The ball resting in the bottom cup, the string pulled straight down."""
    bx, by = BASE_CUP
    s.path(SLACK, stroke=WOOD_DARK, sw=10)
    s.line(bx + 4, 262, 604, 350, stroke=WHITE, sw=4)
    red_ball(s, bx, by - 14, 40)
    cup_front(s, bx, by, 76, 82)


# ======================================================================================
# The floor hatch: shut with its keyhole, its inner lock plate, and open
# ======================================================================================

FK = 1.55                           # Floor view -> close-up scale
FLOOR_TX, FLOOR_TY = 110 - 230 * FK, 150 - 310 * FK
HATCH = (110, 150, 680, 720)


def floor_close(s):
    """The floorboards round the hatch and the edge of the rug, from the Floor view."""
    with scaled(s, FLOOR_TX, FLOOR_TY, FK):
        walls.floor_top(s)
        walls.rug(s)


def hatch_lid(s, x, y, w, h):
    """The hatch shut, as in the Floor view: five planks, two hinges, no fittings (the
    keyhole plate is the scene's own picture)."""
    s.rect(x - 20, y - 20, w + 40, h + 40, rx=6, fill=INK)
    n = 5
    for i in range(n):
        py = y + i * h / n
        s.rect(x, py, w, h / n, fill=WOOD_MID if i % 2 == 0 else WOOD_LIGHT)
        s.rect(x, py + h / n - 12, w, 12, fill=WOOD_DARK, opacity=0.5)
        s.line(x, py, x + w, py, stroke=INK, sw=SW * 0.75)
    rnd = Rand(61)
    for i in range(n):
        py = y + i * h / n
        for _ in range(2):
            gx = x + 60 + rnd.next() * (w - 260)
            gy = py + 24 + rnd.next() * (h / n - 60)
            s.line(gx, gy, gx + 80 + rnd.next() * 100, gy, stroke=WOOD_DARK, sw=3, opacity=0.6)
        for nx in (x + 34, x + w - 34):
            s.circle(nx, py + h / n / 2 - 6, 5, fill=INK)
    s.rect(x, y, w, h, stroke=INK, sw=SW)
    s.rect(x + 18, y + 18, w - 36, h - 36, stroke=WOOD_DARK, sw=5)
    for hx in (x + 110, x + w - 234):
        s.rect(hx, y - 30, 124, 52, rx=8, fill=BRASS_DARK, stroke=INK, sw=SW)
        for i in range(3):
            s.circle(hx + 24 + i * 38, y - 4, 6, fill=INK)


def hatch_view(out):
    s = frame()
    floor_close(s)
    hatch_lid(s, *HATCH)
    cx, cy = 450, 520
    s.ellipse(cx + 8, cy + 12, 66, 96, fill=INK, opacity=0.3)
    save(s, out, "Hatch")


def hatch_lock(out):
    s = frame()
    floor_close(s)
    hatch_lid(s, 40, 110, 820, 860)
    x, y, w, h = 85, 250, 730, 640
    s.rect(x + 14, y + 18, w, h, rx=22, fill=INK, opacity=0.35)
    s.rect(x, y, w, h, rx=22, fill=BRASS_DARK)
    s.rect(x, y, w, h - 20, rx=22, fill=BRASS)
    s.rect(x, y, w, h, rx=22, stroke=INK, sw=SW)
    for px, py in ((x + 30, y + 30), (x + w - 30, y + h - 50), (x + 30, y + h - 50)):
        parts.screw_head(s, px, py, 14, angle=50)
    # the engraved window that points to the street signs
    s.rect(400, 282, 100, 84, rx=12, fill=BRASS_DARK, stroke=INK, sw=SW * 0.6)
    picto(s, "window", 450, 324, 62, colour=BRASS, hole=BRASS_DARK)
    s.rect(106, 396, 688, 330, rx=18, fill=UI_DARK, stroke=INK, sw=SW * 0.75)
    s.rect(744, 284, 82, 82, rx=14, fill=BRASS_DARK, stroke=INK, sw=SW * 0.6)
    lamp_off(s, 760, 300)
    # the iron ring on its staple
    s.rect(420, 744, 60, 34, rx=10, fill=UI_DARK, stroke=INK, sw=SW * 0.75)
    s.circle(450, 812, 46, stroke=INK, sw=24)
    s.circle(450, 812, 46, stroke=NIGHT, sw=12)
    s.path("M414,796 A40,40 0 0 1 440,768", stroke=SKY, sw=4, opacity=0.6)
    s.rect(436, 752, 28, 40, rx=8, fill=UI_DARK, stroke=INK, sw=SW * 0.6)
    save(s, out, "HatchLock")


HACCHI_ANSWER = (3, 1, 0, 4, 2)   # the hatch's dials solved: moon, fish, cat, key, bird


def hatch_open(out):
    s = frame()
    floor_close(s)
    x, y, w, h = HATCH
    s.rect(x - 20, y - 20, w + 40, h + 40, rx=6, fill=INK)
    # the shallow box: four inner walls and its floor boards
    m = 70
    fx, fy, fw, fh = x + m, y + m, w - 2 * m, h - 2 * m
    s.polygon([(x, y), (x + w, y), (fx + fw, fy), (fx, fy)], fill=WOOD_DARK)
    s.polygon([(x, y), (fx, fy), (fx, fy + fh), (x, y + h)], fill=WOOD_MID)
    s.polygon([(x + w, y), (fx + fw, fy), (fx + fw, fy + fh), (x + w, y + h)], fill=WOOD_DARK)
    s.polygon([(x, y + h), (fx, fy + fh), (fx + fw, fy + fh), (x + w, y + h)], fill=WOOD_MID)
    planks(s, fx, fy, fw, fh, 6, WOOD_MID, seam=INK, vertical=True, shade=WOOD_LIGHT, seed=51, sw=4,
           grain=WOOD_DARK)
    s.polygon([(fx, fy), (fx + fw, fy), (fx + fw, fy + 80), (fx, fy + 40)], fill=INK, opacity=0.35)
    s.polygon([(fx, fy), (fx + 50, fy), (fx + 20, fy + fh), (fx, fy + fh)], fill=INK, opacity=0.25)
    for a, b in (((x, y), (fx, fy)), ((x + w, y), (fx + fw, fy)), ((x, y + h), (fx, fy + fh)),
                 ((x + w, y + h), (fx + fw, fy + fh))):
        s.line(a[0], a[1], b[0], b[1], stroke=INK, sw=SW * 0.6)
    s.rect(fx, fy, fw, fh, stroke=INK, sw=SW * 0.75)
    s.rect(x, y, w, h, stroke=INK, sw=SW)
    # the lid stood up on its hinges: its underside, with the lock plate and the ring
    s.polygon([(x - 10, y - 6), (x + w + 10, y - 6), (x + w - 40, -30), (x + 40, -30)], fill=WOOD_LIGHT, stroke=INK,
              sw=SW)
    for i in range(1, 4):
        ly = y - 6 - i * (y + 24) / 4
        t = i / 4
        s.line(x - 10 + 50 * t, ly, x + w + 10 - 50 * t, ly, stroke=WOOD_MID, sw=4)
    s.polygon([(176, 92), (724, 92), (716, 22), (184, 22)], fill=BRASS, stroke=INK, sw=SW * 0.75)
    # its five windows keep the pictures they were set to: moon, fish, cat, key, bird
    for i, p in enumerate(HACCHI_ANSWER):
        s.rect(206 + i * 104, 36, 70, 40, rx=6, fill=UI_DARK)
        picto(s, p, 241 + i * 104, 56, 34, colour=BRASS, hole=UI_DARK)
    s.rect(x - 10, y - 22, w + 20, 22, fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
    save(s, out, "HatchOpen")

    overlay(out, "HatchOpen_picAirMail", 220, 480, 260, 180,
            parts.pickup(air_mail_lying, (220, 480, 260, 180), r=22))
    overlay(out, "HatchOpen_picPiece1", 540, 500, 140, 140, parts.pickup(piece1_lying, (540, 500, 140, 140), r=18))


def air_mail_lying(s):
    """The air-mail envelope lying in the box: a striped red and blue border, "AIR MAIL",
    a yellow stamp with a paper plane."""
    x, y, w, h = 240, 508, 218, 128
    with s.group(rotate=(-6, x + w / 2, y + h / 2)):
        s.rect(x + 8, y + 10, w, h, rx=8, fill=INK, opacity=0.35)
        s.rect(x, y, w, h, rx=8, fill=WHITE)
        step = 22
        for i in range(-8, 18):
            c0 = x - h + i * step
            pts = [(c0, y + h), (c0 + step * 0.5, y + h), (c0 + step * 0.5 + h, y), (c0 + h, y)]
            pts = clip_box(pts, x, y, w, h)
            if len(pts) >= 3:
                s.polygon(pts, fill=RED if i % 2 == 0 else BLUE)
        s.rect(x + 14, y + 14, w - 28, h - 28, rx=4, fill=WHITE)
        s.rect(x, y, w, h, rx=8, stroke=INK, sw=SW * 0.75)
        glyph_run(s, "AIR MAIL", x + 78, y + 38, 18, colour=BLUE, weight=3.5)
        for i, lw in enumerate((110, 86, 98)):
            s.line(x + 50, y + 74 + i * 20, x + 50 + lw, y + 74 + i * 20, stroke=PLASTER_SHADE, sw=5)
        sx, sy = x + w - 64, y + 22
        s.rect(sx, sy, 44, 52, fill=YELLOW, stroke=INK, sw=2.5)
        s.rect(sx + 6, sy + 6, 32, 40, fill=SKY)
        s.polygon([(sx + 10, sy + 30), (sx + 36, sy + 14), (sx + 24, sy + 40)], fill=WHITE, stroke=INK, sw=2)


def clip_box(poly, x, y, w, h):
    """A polygon cut to an axis-aligned box (so stripes stop at the envelope's edge)."""
    def clip(pts, inside, cross):
        out = []
        for i in range(len(pts)):
            p, q = pts[i], pts[(i + 1) % len(pts)]
            if inside(p):
                out.append(p)
                if not inside(q):
                    out.append(cross(p, q))
            elif inside(q):
                out.append(cross(p, q))
        return out

    def at_x(p, q, xv):
        t = (xv - p[0]) / (q[0] - p[0])
        return (xv, p[1] + t * (q[1] - p[1]))

    def at_y(p, q, yv):
        t = (yv - p[1]) / (q[1] - p[1])
        return (p[0] + t * (q[0] - p[0]), yv)

    pts = clip(poly, lambda p: p[0] >= x, lambda p, q: at_x(p, q, x))
    pts = clip(pts, lambda p: p[0] <= x + w, lambda p, q: at_x(p, q, x + w)) if pts else pts
    pts = clip(pts, lambda p: p[1] >= y, lambda p, q: at_y(p, q, y)) if pts else pts
    pts = clip(pts, lambda p: p[1] <= y + h, lambda p, q: at_y(p, q, y + h)) if pts else pts
    return pts


def piece1_lying(s):
    """The first emblem piece lying in the box: a brass 120-degree sector with a star
    notch, turned a little."""
    R, r_in = 76, 26
    cx, cy = 607, 616
    with s.group(rotate=(-14, cx, cy - 48)):
        s.path(wedge_d(cx + 5, cy + 9, r_in, R, -56, 56), fill=INK, opacity=0.35)
        s.path(wedge_d(cx, cy + 6, r_in, R, -56, 56), fill=BRASS_DARK)
        s.path(wedge_d(cx, cy, r_in, R, -56, 56), fill=BRASS)
        s.path(wedge_d(cx, cy + 3, r_in, R, -56, 56), stroke=INK, sw=SW * 0.75)
        s.path(wedge_d(cx, cy, r_in + 8, R - 8, -50, 50), stroke=BRASS_DARK, sw=2.5)
        mx, my = polar(cx, cy, (R + r_in) / 2 + 2, 0)
        p = star_points(mx, my, 17, 7)
        s.polygon(p, fill=INK)
        s.polygon([(px, py + 2) for px, py in p], fill=BRASS_DARK)
        s.polygon(p, stroke=INK, sw=2)
        hx0, hy0 = polar(cx, cy, R - 5, -44)
        hx1, hy1 = polar(cx, cy, R - 5, -8)
        s.path(f"M{num(hx0)},{num(hy0)} A{R - 5},{R - 5} 0 0 1 {num(hx1)},{num(hy1)}", stroke=WHITE, sw=4,
               opacity=0.6)


def build(out):
    OVERLAYS.clear()
    fireplace(out, lit=False)
    fireplace(out, lit=True)
    train(out)
    board_screws(out)
    board_panel(out)
    board_open(out)
    safe_view(out)
    safe_side(out)
    safe_hole(out)
    cabinet(out)
    cabinet_open(out)
    bomb_panel(out)
    tower(out)
    tower_base(out)
    hatch_view(out)
    hatch_lock(out)
    hatch_open(out)
