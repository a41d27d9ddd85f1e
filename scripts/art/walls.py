"""The five wall views of the group "walls": N, E, S, W and Floor, with their overlays.

These are the style reference for every other frame: the room shell (ceiling, beam,
plaster, wainscot, floor) comes from parts, furniture is built from big flat shapes with
an ink outline and one shadow tone, and a few white highlights.

All coordinates are picture coordinates (view area, 900 x 1100); docs/room.md gives
screen rectangles, which are 120 px lower.
"""

import math
import os
from contextlib import contextmanager

from palette import (shade, INK, WOOD_DARK, WOOD_MID, WOOD_LIGHT, PLASTER, PLASTER_SHADE, BRASS, BRASS_DARK, NIGHT,
                     SKY, RED, ORANGE, YELLOW, GREEN, CYAN, BLUE, PURPLE, WHITE, UI_DARK, SW_WALL, BOMB_COLOURS, vrect)
from svg import (Svg, Rand, num, polar, planks, wedge_d, star_points, heart_d, glyph, picto, turn_arrow,
                 diamond_points, rounded_rect_d)
import parts

FLOOR_Y = 985      # where the wall meets the floor
RAIL_Y = 700       # chair rail
BEAM_Y, BEAM_H = 14, 86
SW = SW_WALL


@contextmanager
def lines(width):
    """Draw the wall furniture with another outline width, e.g. in a close-up that
    scales a wall's drawing by k: `with s.group(scale=k), walls.lines(SW_CLOSE / k):`."""
    global SW
    old, SW = SW, width
    try:
        yield
    finally:
        SW = old


# ======================================================================================
# The room shell, shared by all four walls
# ======================================================================================

def shell(s, seed=1, rail=RAIL_Y, floor_y=FLOOR_Y, rafters=True):
    """Ceiling, beam, plaster wall with wainscot, floorboards: a whole wall view's
    backdrop. Furniture is drawn over it."""
    parts.wall(s, 0, BEAM_Y + BEAM_H - 4, 900, floor_y - BEAM_Y - BEAM_H + 4, rail=rail, seed=seed, panels=5)
    parts.floorboards(s, 0, floor_y, 900, 1100 - floor_y, boards=10, seed=seed + 4)
    parts.ceiling(s, 0, 0, 900, BEAM_Y + 4)
    if rafters:
        # the roof slopes down at both sides of the attic
        for side in (0, 1):
            x0 = 0 if side == 0 else 900
            k = 1 if side == 0 else -1
            s.polygon([(x0, BEAM_Y + BEAM_H), (x0 + k * 70, BEAM_Y + BEAM_H), (x0, BEAM_Y + BEAM_H + 150)],
                      fill=WOOD_DARK, stroke=INK, sw=SW)
            s.line(x0 + k * 30, BEAM_Y + BEAM_H + 4, x0 + k * 4, BEAM_Y + BEAM_H + 60, stroke=WOOD_MID, sw=3)
    parts.beam(s, -4, BEAM_Y, 908, BEAM_H, seed=seed + 2)
    # the night: a soft band of shadow under the beam
    s.rect(0, BEAM_Y + BEAM_H, 900, 40, fill=INK, opacity=0.12)


def floor_shadow(s, cx, y, w, h=18):
    """The flat cast shadow of a thing standing on the floor."""
    s.ellipse(cx, y, w / 2, h / 2, fill=INK, opacity=0.35)


def wall_shadow(s, x, y, w, h, dx=10, dy=10, rx=0):
    """The flat cast shadow of a thing hanging on the wall."""
    s.rect(x + dx, y + dy, w, h, rx=rx, fill=INK, opacity=0.22)


# ======================================================================================
# North wall: clock, exit door, dartboard with its cabinet
# ======================================================================================

def clock(s, x=110, y=140, w=180, h=920):
    """The tall case clock, standing on the floor. Box = hotspot hsClock."""
    cx = x + w / 2
    bot = y + h - 4
    floor_shadow(s, cx + 8, bot, w + 20)
    # base
    s.rect(x + 8, y + 740, w - 16, h - 760, rx=4, fill=WOOD_DARK)
    s.rect(x + 8, y + 740, w - 16, h - 772, rx=4, fill=WOOD_MID)
    s.rect(x + 28, y + 770, w - 56, h - 830, rx=3, stroke=WOOD_DARK, sw=SW * 0.75)
    s.rect(x + 8, y + 740, w - 16, h - 760, rx=4, stroke=INK, sw=SW)
    s.rect(x, bot - 24, w, 22, rx=4, fill=WOOD_DARK, stroke=INK, sw=SW)
    s.rect(x + 2, y + 730, w - 4, 18, rx=3, fill=WOOD_LIGHT, stroke=INK, sw=SW)
    # waist with the pendulum behind glass
    wx, ww = x + 26, w - 52
    s.rect(wx, y + 280, ww, 452, fill=WOOD_MID, stroke=INK, sw=SW)
    s.rect(wx + 8, y + 280, 10, 452, fill=WOOD_LIGHT)
    gx, gy, gw, gh = wx + 22, y + 302, ww - 44, 406
    s.path(rounded_rect_d(gx, gy, gw, gh, 40), fill=WOOD_DARK)
    s.line(cx, gy + 10, cx, gy + 300, stroke=BRASS_DARK, sw=5)
    s.circle(cx, gy + 318, 24, fill=BRASS_DARK)
    s.circle(cx, gy + 314, 24, fill=BRASS, stroke=INK, sw=SW)
    s.circle(cx - 7, gy + 306, 6, fill=WHITE, opacity=0.8)
    s.path(rounded_rect_d(gx, gy, gw, gh, 40), fill=SKY, opacity=0.25)
    s.line(gx + 16, gy + 120, gx + 50, gy + 60, stroke=WHITE, sw=6, opacity=0.6)
    s.line(gx + 18, gy + 170, gx + 66, gy + 86, stroke=WHITE, sw=3, opacity=0.5)
    s.path(rounded_rect_d(gx, gy, gw, gh, 40), stroke=INK, sw=SW)
    # hood
    hx, hw = x + 6, w - 12
    s.rect(hx, y + 60, hw, 226, rx=6, fill=WOOD_DARK)
    s.rect(hx, y + 60, hw, 214, rx=6, fill=WOOD_MID)
    s.rect(hx, y + 60, hw, 226, rx=6, stroke=INK, sw=SW)
    for px in (hx + 10, hx + hw - 22):   # little columns
        s.rect(px, y + 100, 12, 176, rx=4, fill=WOOD_LIGHT, stroke=INK, sw=SW * 0.75)
    # crown with the bird door
    s.path(f"M{num(x)},{num(y + 64)} L{num(x)},{num(y + 40)} C{num(x + 40)},{num(y + 40)} {num(cx - 30)},{num(y)} "
           f"{num(cx)},{num(y)} C{num(cx + 30)},{num(y)} {num(x + w - 40)},{num(y + 40)} {num(x + w)},{num(y + 40)} "
           f"L{num(x + w)},{num(y + 64)} Z", fill=WOOD_MID, stroke=INK, sw=SW)
    s.rect(x - 4, y + 56, w + 8, 14, rx=4, fill=WOOD_LIGHT, stroke=INK, sw=SW)
    s.circle(cx, y - 4, 8, fill=BRASS, stroke=INK, sw=SW * 0.75)
    s.path(f"M{num(cx - 18)},{num(y + 56)} V{num(y + 32)} A18,18 0 0 1 {num(cx + 18)},{num(y + 32)} V{num(y + 56)} Z",
           fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
    s.circle(cx + 10, y + 44, 3, fill=BRASS)
    # mail slot under the crown, with its envelope sign
    s.rect(cx - 30, y + 80, 60, 20, rx=4, fill=BRASS, stroke=INK, sw=SW * 0.75)
    s.rect(cx - 20, y + 88, 40, 5, rx=2, fill=INK)
    # face
    fy = y + 186
    s.circle(cx, fy, 66, fill=BRASS_DARK)
    s.circle(cx, fy - 2, 66, fill=BRASS, stroke=INK, sw=SW)
    s.circle(cx, fy - 2, 54, fill=WHITE, stroke=INK, sw=SW * 0.75)
    for i in range(12):
        px, py = polar(cx, fy - 2, 45, i * 30)
        if i % 3 == 0:
            s.rect(px - 3, py - 3, 6, 6, fill=INK)
        else:
            s.circle(px, py, 2.4, fill=INK)
    s.line(cx, fy - 2, cx, fy - 40, stroke=INK, sw=5)   # the minute hand at 12: no hour hand
    s.circle(cx, fy - 2, 6, fill=BRASS, stroke=INK, sw=2)
    # red push button on the right side of the case
    s.rect(x + w - 6, fy + 18, 10, 24, rx=2, fill=WOOD_DARK, stroke=INK, sw=2.5)
    s.circle(x + w + 8, fy + 30, 10, fill=RED, stroke=INK, sw=SW * 0.75)
    s.circle(x + w + 5, fy + 26, 3, fill=WHITE, opacity=0.8)


def sun_emblem(s, cx, cy, r, sw=SW, pieces=(False, False, False), open_centre=False):
    """The round sun emblem of the exit door: brass rays, three empty 120° recesses with
    their notches (top: star, lower left: circle, lower right: wave) and a hub.
    `pieces` draws the three brass pieces in place."""
    for i in range(12):
        a = i * 30 + 15
        p1, p2, p3 = polar(cx, cy, r * 1.28, a), polar(cx, cy, r * 0.96, a - 9), polar(cx, cy, r * 0.96, a + 9)
        s.polygon([p1, p2, p3], fill=BRASS, stroke=INK, sw=sw * 0.75)
    s.circle(cx, cy + r * 0.05, r, fill=BRASS_DARK)
    s.circle(cx, cy, r, fill=BRASS, stroke=INK, sw=sw)
    for k in range(3):
        emblem_recess(s, cx, cy, r, k, sw, filled=pieces[k])
    hub = r * 0.2
    s.circle(cx, cy, hub, fill=INK if open_centre else BRASS, stroke=INK, sw=sw * 0.75)
    if not open_centre:
        s.circle(cx - hub * 0.3, cy - hub * 0.3, hub * 0.3, fill=WHITE, opacity=0.7)


EMBLEM_RECESSES = ((-60, 60), (180, 300), (60, 180))   # top (star), lower left (circle), lower right (wave)


def emblem_recess(s, cx, cy, r, k, sw=SW, filled=False):
    """Recess k of the sun emblem with its notch: empty, or with its brass piece in."""
    a0, a1 = EMBLEM_RECESSES[k]
    d = wedge_d(cx, cy, r * 0.2 * 1.35, r * 0.84, a0 + 4, a1 - 4)
    if filled:
        s.path(d, fill=BRASS, stroke=INK, sw=sw * 0.75)
        s.path(d, fill=WHITE, opacity=0.15)
    else:
        s.path(d, fill=WOOD_DARK, stroke=INK, sw=sw * 0.75)
    mx, my = polar(cx, cy, r * 0.58, (a0 + a1) / 2)
    nr = r * 0.14
    col = BRASS_DARK if filled else INK
    if k == 0:
        s.polygon(star_points(mx, my, nr * 1.2, nr * 0.5), fill=col)
    elif k == 1:
        s.circle(mx, my, nr, fill=col)
    else:
        s.path(f"M{num(mx - nr * 1.3)},{num(my)} C{num(mx - nr * 0.7)},{num(my - nr)} {num(mx - nr * 0.2)},"
               f"{num(my - nr)} {num(mx)},{num(my)} C{num(mx + nr * 0.2)},{num(my + nr)} {num(mx + nr * 0.7)},"
               f"{num(my + nr)} {num(mx + nr * 1.3)},{num(my)}", stroke=col, sw=max(2, nr * 0.45))


def exit_door(s, x=310, y=180, w=290, h=805):
    """The heavy oak exit door in its frame, from the floor up. Box = the frame."""
    cx = x + w / 2
    s.rect(x + 10, y + 12, w, h - 12, fill=INK, opacity=0.2)
    s.rect(x, y, w, h, fill=WOOD_DARK, stroke=INK, sw=SW)
    s.rect(x - 10, y - 16, w + 20, 26, rx=4, fill=WOOD_MID, stroke=INK, sw=SW)
    dx, dy, dw, dh = x + 24, y + 22, w - 48, h - 22
    n = 4
    pw = dw / n
    for i in range(n):
        s.rect(dx + i * pw, dy, pw, dh, fill=WOOD_MID if i % 2 == 0 else WOOD_LIGHT)
        s.rect(dx + i * pw, dy, 6, dh, fill=WOOD_DARK, opacity=0.35)
    for i in range(1, n):
        s.line(dx + i * pw, dy, dx + i * pw, dy + dh, stroke=INK, sw=SW * 0.75, cap="butt")
    # planks' grain
    rnd = Rand(11)
    for i in range(n):
        for _ in range(3):
            gx = dx + i * pw + 14 + rnd.next() * (pw - 28)
            gy = dy + 40 + rnd.next() * (dh - 140)
            s.line(gx, gy, gx, gy + 40 + rnd.next() * 60, stroke=WOOD_DARK, sw=2.5)
    # iron-dark bands with brass studs
    for by in (dy + 70, dy + dh - 110):
        s.rect(dx - 4, by, dw + 8, 22, fill=WOOD_DARK, stroke=INK, sw=SW)
        for i in range(7):
            s.circle(dx + 12 + i * (dw - 24) / 6, by + 11, 4.5, fill=BRASS, stroke=INK, sw=1.5)
    s.rect(dx, dy, dw, dh, stroke=INK, sw=SW)
    # the sun emblem, the lock plate and the ring handle
    sun_emblem(s, cx, y + 262, 66)
    parts.keyhole_plate(s, cx, y + 500, 56, 96)
    s.circle(cx + 64, y + 500, 20, stroke=INK, sw=12)
    s.circle(cx + 64, y + 500, 20, stroke=BRASS, sw=6)
    s.rect(cx + 56, y + 470, 16, 18, rx=4, fill=BRASS, stroke=INK, sw=2.5)
    # threshold
    s.rect(x - 8, y + h - 10, w + 16, 14, rx=3, fill=WOOD_MID, stroke=INK, sw=SW)


DART_NUMBERS = [3, 7, 0, 5, 2, 8, 4, 1, 9, 6]   # clockwise from the top


def dartboard(s, cx, cy, r, sw=SW, numbers=True, darts=True, digit_h=None):
    """The toy dartboard: ten sectors numbered 3 7 0 5 2 8 4 1 9 6 clockwise from the top
    on an ink number ring, and four darts (red in 7, blue in 2, green in 9, yellow in 4)."""
    s.circle(cx + r * 0.06, cy + r * 0.08, r * 1.02, fill=INK, opacity=0.25)
    s.circle(cx, cy, r, fill=INK, stroke=INK, sw=sw)
    ri = r * 0.76
    for i in range(10):
        a0, a1 = i * 36 - 18, i * 36 + 18
        s.path(wedge_d(cx, cy, 0, ri, a0, a1), fill=PLASTER if i % 2 == 0 else WOOD_LIGHT)
        s.path(wedge_d(cx, cy, ri * 0.62, ri * 0.74, a0, a1), fill=RED if i % 2 == 0 else GREEN)
    for i in range(10):
        a = i * 36 - 18
        p = polar(cx, cy, ri, a)
        s.line(cx, cy, p[0], p[1], stroke=INK, sw=sw * 0.4)
    s.circle(cx, cy, ri, stroke=INK, sw=sw * 0.6)
    s.circle(cx, cy, ri * 0.16, fill=GREEN, stroke=INK, sw=sw * 0.5)
    s.circle(cx, cy, ri * 0.07, fill=RED)
    if numbers:
        dh = digit_h or r * 0.17
        for i, n in enumerate(DART_NUMBERS):
            px, py = polar(cx, cy, (r + ri) / 2, i * 36)
            glyph(s, str(n), px, py, dh, WHITE, weight=max(1.6, dh * 0.16))
    if darts:
        for n, col in ((7, RED), (2, BLUE), (9, GREEN), (4, YELLOW)):
            i = DART_NUMBERS.index(n)
            hx, hy = polar(cx, cy, ri * 0.42, i * 36)
            dart(s, hx, hy, r * 0.42, col, sw)


def dart(s, x, y, length, colour, sw=SW):
    """A dart stuck at (x, y), its shaft pointing down-right out of the board."""
    ex, ey = x + length * 0.55, y + length * 0.75
    s.line(x, y, ex, ey, stroke=INK, sw=sw * 1.6)
    s.line(x, y, ex, ey, stroke=BRASS, sw=sw * 0.6)
    fx, fy = ex + length * 0.12, ey + length * 0.16
    s.polygon([(ex - length * 0.05, ey - length * 0.08), (fx + length * 0.14, fy - length * 0.16),
               (fx + length * 0.05, fy + length * 0.04), (fx - length * 0.16, fy + length * 0.12)],
              fill=colour, stroke=INK, sw=sw * 0.6)


def dart_cabinet(s, x, y, w, h):
    """The small cabinet under the dartboard, door shut, with its keypad and four cells."""
    wall_shadow(s, x, y, w, h, rx=6)
    s.rect(x, y, w, h, rx=6, fill=WOOD_DARK)
    s.rect(x, y, w, h - 8, rx=6, fill=WOOD_MID)
    s.rect(x, y, w, h, rx=6, stroke=INK, sw=SW)
    s.rect(x - 6, y - 8, w + 12, 14, rx=3, fill=WOOD_LIGHT, stroke=INK, sw=SW)
    ix, iy, iw = x + 14, y + 18, w - 28
    cells = [RED, BLUE, GREEN, YELLOW]
    cw = iw / 4
    for i, c in enumerate(cells):
        s.rect(ix + i * cw + 2, iy, cw - 4, 26, rx=3, fill=NIGHT, stroke=c, sw=3)
    ky = iy + 40
    kw, kh = (iw - 40) / 3, 18
    for r_ in range(4):
        for c_ in range(3):
            if r_ == 3 and c_ == 0:
                continue
            s.rect(ix + c_ * (kw + 6), ky + r_ * (kh + 6), kw, kh, rx=3, fill=WHITE if not (r_ == 3 and c_ == 2)
                   else PLASTER_SHADE, stroke=INK, sw=2)
    s.circle(ix + iw - 8, ky + 8, 7, fill=BRASS, stroke=INK, sw=2)
    s.circle(ix + iw - 8, ky + 8, 3.5, fill=RED)
    # hinges
    for hy in (y + 20, y + h - 34):
        s.rect(x - 4, hy, 8, 16, rx=2, fill=BRASS, stroke=INK, sw=1.5)


def beam_carving(s, cx, cy):
    """The tiny carving on the beam above the door: a plaque with marks too small to read."""
    s.rect(cx - 40, cy - 20, 80, 40, rx=6, fill=WOOD_MID, stroke=INK, sw=SW * 0.75)
    for i in range(5):
        x = cx - 28 + i * 14
        s.path(f"M{num(x - 4)},{num(cy + 2)} a5,5 0 1 1 5,5", stroke=INK, sw=2)
    s.circle(cx - 32, cy - 11, 2, fill=INK)


DART_CAB_N = (640, 420, 130, 190)
CLOCK_N = (110, 140, 180, 920)
CLOCK_FACE_N = (200, 324, 66)        # centre and radius of the clock's face in N
EMBLEM_N = (455, 442, 66)            # the exit door's sun emblem in N
DOOR_LOCK_N = (455, 680)


def dart_cabinet_open(s):
    """The solved dart cabinet, small: its door swung open to the left (the egg painted
    inside it), the two shelves and the dull chalk box; the gems are overlays."""
    x, y, w, h = DART_CAB_N
    ix, iy, iw, ih = x + 8, y + 8, w - 16, h - 16
    s.rect(ix, iy, iw, ih, fill=INK)
    s.rect(ix + 12, iy + 10, iw - 24, ih - 20, fill=WOOD_DARK)
    for sy in (y + 84, y + 150):
        s.rect(ix + 2, sy, iw - 4, 9, fill=WOOD_LIGHT, stroke=INK, sw=SW * 0.5)
    s.rect(ix + 22, y + 60, 40, 24, rx=3, fill=shade(WOOD_MID), stroke=INK, sw=1.5)
    door = [(x, y + 2), (x - 46, y - 10), (x - 46, y + h + 10), (x, y + h - 2)]
    s.polygon([(px + 6, py + 6) for px, py in door], fill=INK, opacity=0.25)
    s.polygon(door, fill=WOOD_MID, stroke=INK, sw=SW)
    s.polygon([(x - 8, y + 26), (x - 38, y + 20), (x - 38, y + 120), (x - 8, y + 116)], fill=NIGHT,
              stroke=BRASS, sw=2.5)
    s.ellipse(x - 23, y + 70, 9, 14, fill=PURPLE, stroke=INK, sw=1.5)
    for (gx, gy, c) in ((-23, 60, BLUE), (-27, 76, GREEN), (-19, 76, RED)):
        s.circle(x + gx, y + gy, 2.6, fill=c)


def dart_gem_small(s, k):
    x, y, w, h = DART_CAB_N
    gx = x + 40 + k * 25
    s.circle(gx, y + 140, 9, fill=(RED, BLUE, GREEN)[k], stroke=INK, sw=2)
    s.circle(gx - 3, y + 137, 2.5, fill=WHITE)


def clock_face_open(s):
    """The clock's face swung open on its left hinge: the dark cavity with its works."""
    cx, cy, r = CLOCK_FACE_N
    s.circle(cx, cy, r, fill=BRASS_DARK, stroke=INK, sw=SW)
    s.circle(cx, cy, r - 10, fill=INK)
    for gx, gy, gr in ((-18, -22, 16), (20, -26, 11), (26, 4, 8)):
        s.circle(cx + gx, cy + gy, gr, fill=BRASS_DARK)
        s.circle(cx + gx, cy + gy, gr * 0.35, fill=INK)
    s.rect(cx - 44, cy + 20, 88, 8, fill=WOOD_LIGHT, stroke=INK, sw=1.5)
    s.ellipse(cx - r - 2, cy, 12, r - 4, fill=BRASS, stroke=INK, sw=SW)
    s.ellipse(cx - r - 2, cy, 6, r - 18, fill=WHITE, stroke=INK, sw=1.5)


def clock_key_small(s):
    cx, cy, r = CLOCK_FACE_N
    s.circle(cx - 26, cy + 12, 8, fill=BRASS, stroke=INK, sw=2)
    s.rect(cx - 18, cy + 9, 34, 6, fill=BRASS, stroke=INK, sw=1.5)


def clock_piece_small(s):
    cx, cy, r = CLOCK_FACE_N
    s.path(wedge_d(cx + 32, cy + 30, 6, 20, -60, 0), fill=BRASS, stroke=INK, sw=1.5)


def letter_in_slot_small(s):
    cx = CLOCK_N[0] + CLOCK_N[2] / 2
    y = CLOCK_N[1] + 80
    s.rect(cx - 18, y - 8, 36, 16, rx=2, fill=WHITE, stroke=INK, sw=2)
    for i in range(4):
        s.rect(cx - 16 + i * 9, y - 7, 4, 4, fill=RED if i % 2 == 0 else BLUE)


def emblem_piece_small(s, k):
    """Piece k in the emblem of N, with its third of the light ring round the hub."""
    cx, cy, r = EMBLEM_N
    emblem_recess(s, cx, cy, r, k, filled=True)
    a0, a1 = EMBLEM_RECESSES[k]
    rr = r * 0.2 + 4
    p, q = polar(cx, cy, rr, a0 + 8), polar(cx, cy, rr, a1 - 8)
    s.path(f"M{num(p[0])},{num(p[1])} A{num(rr)},{num(rr)} 0 0 1 {num(q[0])},{num(q[1])}", stroke=YELLOW, sw=4)


def emblem_open_small(s):
    """The emblem of N made whole, its centre opened like a flower over a dark strip."""
    cx, cy, r = EMBLEM_N
    hub = r * 0.2
    for k in range(6):
        a = k * 60 + 30
        tip = polar(cx, cy, hub * 2.2, a)
        l, rr = polar(cx, cy, hub * 1.1, a - 26), polar(cx, cy, hub * 1.1, a + 26)
        s.polygon([l, tip, rr], fill=BRASS, stroke=INK, sw=SW * 0.5)
    s.circle(cx, cy, hub * 1.25, fill=NIGHT, stroke=INK, sw=SW * 0.75)
    s.rect(cx - hub * 0.95, cy - hub * 0.3, hub * 1.9, hub * 0.6, rx=2, fill=YELLOW)


def north(out):
    s = Svg(900, 1100, sw=SW)
    shell(s, seed=1)
    beam_carving(s, 450, BEAM_Y + 40)
    exit_door(s)
    # dartboard on a little backing plank and the cabinet under it
    wall_shadow(s, 640, 222, 130, 150, rx=10)
    s.rect(640, 222, 130, 150, rx=10, fill=WOOD_DARK, stroke=INK, sw=SW)
    dartboard(s, 705, 297, 70)
    dart_cabinet(s, *DART_CAB_N)
    clock(s, *CLOCK_N)
    s.save(os.path.join(out, "walls", "N.svg"))

    x, y, w, h = DART_CAB_N
    overlay(out, "walls", "N_picDartsOpen", x - 56, y - 16, w + 64, h + 32, dart_cabinet_open)
    for k, name in enumerate(("Red", "Blue", "Green")):
        overlay(out, "walls", f"N_picGem{name}", x + 28 + k * 25, y + 128, 24, 24,
                lambda s, k=k: dart_gem_small(s, k))
    cx, cy, r = CLOCK_FACE_N
    overlay(out, "walls", "N_picClockOpen", cx - r - 20, cy - r - 6, 2 * r + 26, 2 * r + 12, clock_face_open)
    overlay(out, "walls", "N_picClockKey", cx - 36, cy + 2, 56, 22, clock_key_small)
    overlay(out, "walls", "N_picClockPiece", cx + 22, cy + 4, 34, 30, clock_piece_small)
    lx, ly = CLOCK_N[0] + CLOCK_N[2] / 2, CLOCK_N[1] + 80
    overlay(out, "walls", "N_picLetterInSlot", lx - 20, ly - 10, 40, 20, letter_in_slot_small)
    ex, ey, er = EMBLEM_N
    for k in range(3):
        overlay(out, "walls", f"N_picPiece{k + 1}", ex - er, ey - er, 2 * er, 2 * er,
                lambda s, k=k: emblem_piece_small(s, k))
    hub = er * 0.2
    overlay(out, "walls", "N_picEmblemOpen", round(ex - hub * 2.4), round(ey - hub * 2.4), round(hub * 4.8),
            round(hub * 4.8), emblem_open_small)
    dx, dy = DOOR_LOCK_N
    overlay(out, "walls", "N_picDoorUnlocked", dx - 32, dy - 52, 64, 104,
            lambda s: parts.keyhole_plate(s, dx, dy, 56, 96, unlocked=True))


# ======================================================================================
# Overlays: drawn in frame coordinates, saved cropped to their box
# ======================================================================================

OVERLAYS = []   # (file, w, h, screen centre) for the table in README.md


def overlay(out, group, name, x, y, w, h, draw, sw=SW, into=None):
    """Draws `draw(s)` in the frame's own coordinates and saves only the box (x, y, w, h)
    (picture coordinates) as <group>/<name>.svg. Returns the screen centre; the picture
    is listed in `into` (this module's OVERLAYS unless another list is given)."""
    s = Svg(w, h, sw=sw)
    with s.group(translate=(-x, -y)):
        draw(s)
    s.save(os.path.join(out, group, name + ".svg"))
    centre = (x + w / 2, y + 120 + h / 2)
    (OVERLAYS if into is None else into).append((f"{group}/{name}.svg", w, h, centre))
    return centre


# ======================================================================================
# East wall: projector on a stool, the desk, the mirror frame, the narrow bookshelf
# ======================================================================================

def stool(s, cx, top, bot, w=140):
    floor_shadow(s, cx + 6, bot, w + 20)
    for lx, k in ((cx - w * 0.38, -1), (cx + w * 0.38, 1)):
        s.polygon([(lx - 7, top + 10), (lx + 7, top + 10), (lx + 7 + k * 14, bot), (lx - 7 + k * 14, bot)],
                  fill=WOOD_MID, stroke=INK, sw=SW)
    s.rect(cx - 8, top + 10, 16, bot - top - 30, fill=WOOD_DARK, stroke=INK, sw=SW)
    s.rect(cx - w * 0.42, bot - 110, w * 0.84, 12, rx=4, fill=WOOD_LIGHT, stroke=INK, sw=SW * 0.75)
    s.rect(cx - w / 2, top, w, 22, rx=8, fill=WOOD_MID)
    s.rect(cx - w / 2, top, w, 14, rx=7, fill=WOOD_LIGHT)
    s.rect(cx - w / 2, top, w, 22, rx=8, stroke=INK, sw=SW)


def projector_lantern(s, x, y, w, h):
    """The magic lantern seen from the front-left, lens mount pointing left. Box = body."""
    # chimney
    s.rect(x + w * 0.5, y - 70, 34, 74, fill=BRASS_DARK, stroke=INK, sw=SW)
    s.rect(x + w * 0.5 - 8, y - 86, 50, 18, rx=4, fill=BRASS, stroke=INK, sw=SW)
    for i in range(3):
        s.line(x + w * 0.5 + 6, y - 52 + i * 16, x + w * 0.5 + 28, y - 52 + i * 16, stroke=INK, sw=2.5)
    # body
    s.rect(x, y, w, h, rx=8, fill=NIGHT)
    s.rect(x, y, w, h - 12, rx=8, fill=BLUE)
    s.rect(x, y, w, h, rx=8, stroke=INK, sw=SW)
    s.rect(x + 8, y + 8, w - 16, 10, rx=4, fill=SKY, opacity=0.6)
    s.circle(x + w * 0.62, y + h * 0.55, 16, fill=INK, stroke=BRASS, sw=5)   # the lamp's little window
    for rx_ in (x + 14, x + w - 14):
        for ry in (y + 24, y + h - 24):
            s.circle(rx_, ry, 3.5, fill=BRASS)
    # slide gate on top with its lever
    s.rect(x + 10, y - 16, 46, 18, rx=3, fill=BRASS, stroke=INK, sw=SW * 0.75)
    s.rect(x + 16, y - 10, 34, 5, rx=2, fill=INK)
    s.line(x + 52, y - 12, x + 70, y - 40, stroke=INK, sw=7)
    s.line(x + 52, y - 12, x + 70, y - 40, stroke=BRASS, sw=3)
    s.circle(x + 71, y - 42, 6, fill=RED, stroke=INK, sw=2)
    # lens mount: an empty brass ring on a tube
    ly = y + h * 0.45
    s.rect(x - 34, ly - 26, 38, 52, fill=BRASS_DARK, stroke=INK, sw=SW)
    s.ellipse(x - 36, ly, 14, 32, fill=BRASS, stroke=INK, sw=SW)
    s.ellipse(x - 36, ly, 7, 20, fill=INK)


def projector_lens_small(s, x, ly):
    """The lens fitted in the lantern's ring, at wall size."""
    s.ellipse(x - 36, ly, 14, 32, fill=BRASS, stroke=INK, sw=SW)
    s.ellipse(x - 37, ly, 9, 24, fill=SKY, stroke=INK, sw=2)
    s.line(x - 40, ly + 10, x - 36, ly - 12, stroke=WHITE, sw=2.5)


def projector_card_small(s, x, y):
    """The glass slide standing in the lantern's gate, at wall size."""
    s.rect(x + 16, y - 34, 34, 26, rx=3, fill=BRASS, stroke=INK, sw=2.5)
    s.rect(x + 23, y - 29, 20, 14, rx=2, fill=SKY, stroke=INK, sw=1.5)


def projector_glow(s, x, y, w, h):
    """The lamp lit: light from the lens and the little window."""
    ly = y + h * 0.45
    s.polygon([(x - 40, ly - 20), (x - 210, ly - 100), (x - 210, ly + 100), (x - 40, ly + 20)], fill=YELLOW,
              opacity=0.35)
    s.ellipse(x - 36, ly, 7, 20, fill=YELLOW)
    s.circle(x + w * 0.62, y + h * 0.55, 11, fill=YELLOW)
    s.circle(x + w * 0.62, y + h * 0.55, 24, fill=YELLOW, opacity=0.3)


PROJ = (140, 640, 110, 120)   # projector body box in E


def drawer_emblem(s, name, cx, cy, size):
    picto(s, name, cx, cy, size, colour=BRASS_DARK, hole=BRASS)


def desk(s, x, y, w, h):
    """The workbench desk: top, a left leg frame and a right pedestal of three drawers,
    each with a brass keyhole plate (bird, arrow, helmet). Box = hsDesk."""
    top_y = y + 40
    bot = y + h - 4
    floor_shadow(s, x + w / 2 + 10, bot, w + 30, 22)
    # left legs and rail
    for lx in (x + 14, x + 150):
        s.rect(lx, top_y + 30, 22, bot - top_y - 30, fill=WOOD_MID, stroke=INK, sw=SW)
        s.rect(lx, top_y + 30, 7, bot - top_y - 30, fill=WOOD_LIGHT)
        s.rect(lx, top_y + 30, 22, bot - top_y - 30, stroke=INK, sw=SW)
    s.rect(x + 20, bot - 120, 150, 16, fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
    s.rect(x + 14, top_y + 30, w - 28, 34, fill=WOOD_MID, stroke=INK, sw=SW)   # apron
    # pedestal
    px, pw = x + w - 170, 156
    s.rect(px, top_y + 30, pw, bot - top_y - 30, fill=WOOD_DARK, stroke=INK, sw=SW)
    dh = (bot - top_y - 50) / 3
    for i, em in enumerate(("bird", "arrow", "helmet")):
        dy = top_y + 40 + i * dh
        parts.drawer_front(s, px + 10, dy + 4, pw - 20, dh - 10, fitting=None)
        parts.keyhole_plate(s, px + pw / 2, dy + dh / 2, 40, 70,
                            emblem=lambda s_, cx, cy, sz, em=em: drawer_emblem(s_, em, cx, cy, sz * 1.2))
    # top
    s.rect(x - 10, top_y, w + 20, 34, rx=4, fill=WOOD_MID)
    s.rect(x - 10, top_y, w + 20, 14, rx=4, fill=WOOD_LIGHT)
    s.rect(x - 10, top_y, w + 20, 34, rx=4, stroke=INK, sw=SW)


DESK_E = (270, 580, 420, 480)


def desk_plate_centre(i):
    """Where drawer i's keyhole plate sits on the desk of E."""
    x, y, w, h = DESK_E
    top_y, bot = y + 40, y + h - 4
    dh = (bot - top_y - 50) / 3
    return x + w - 170 + 78, top_y + 40 + i * dh + dh / 2


def desk_plate_unlocked(i):
    """Drawer i's keyhole plate with its key turned, at wall size."""
    def draw(s):
        em = ("bird", "arrow", "helmet")[i]
        cx, cy = desk_plate_centre(i)
        parts.keyhole_plate(s, cx, cy, 40, 70, unlocked=True,
                            emblem=lambda s_, ex, ey, sz: drawer_emblem(s_, em, ex, ey, sz * 1.2))
    return draw


def diary_closed(s, x, y, w, h, sw=SW):
    """The closed diary lying on the desk, seen from the front: red leather, a strap and a
    brass clasp. Box = the book's front edge and cover."""
    s.polygon([(x + 14, y), (x + w, y), (x + w - 8, y + h * 0.5), (x, y + h * 0.5)], fill=RED, stroke=INK, sw=sw)
    s.rect(x, y + h * 0.5, w - 8, h * 0.5, rx=3, fill=WOOD_DARK, stroke=INK, sw=sw)
    s.rect(x + 6, y + h * 0.5 + 4, w - 20, h * 0.5 - 8, fill=PLASTER)
    for i in range(3):
        s.line(x + 8, y + h * 0.62 + i * h * 0.12, x + w - 14, y + h * 0.62 + i * h * 0.12, stroke=PLASTER_SHADE,
               sw=2)
    s.rect(x + w * 0.6, y + h * 0.08, 14, h * 0.9, fill=WOOD_DARK, stroke=INK, sw=sw * 0.6)
    s.rect(x + w * 0.6 - 3, y + h * 0.46, 20, 14, rx=3, fill=BRASS, stroke=INK, sw=sw * 0.6)


def desk_lamp(s, x, y):
    """The desk lamp standing at (x, y) (its foot), shade to the left, lit."""
    s.ellipse(x, y - 6, 34, 10, fill=BRASS_DARK, stroke=INK, sw=SW)
    s.polyline([(x, y - 10), (x + 10, y - 90), (x - 40, y - 150)], stroke=INK, sw=11)
    s.polyline([(x, y - 10), (x + 10, y - 90), (x - 40, y - 150)], stroke=BRASS, sw=5)
    s.circle(x + 10, y - 90, 7, fill=BRASS, stroke=INK, sw=2.5)
    with s.group(rotate=(-28, x - 40, y - 150)):
        s.path(f"M{num(x - 80)},{num(y - 110)} L{num(x - 64)},{num(y - 170)} H{num(x - 16)} L{num(x)},{num(y - 110)} Z",
               fill=GREEN, stroke=INK, sw=SW)
        s.ellipse(x - 40, y - 110, 40, 9, fill=YELLOW, stroke=INK, sw=SW * 0.75)


def warm_light(s, cx, cy, rx, ry, strength=0.16):
    """A pool of warm lamp light: two flat yellow ellipses, no gradient."""
    s.ellipse(cx, cy, rx, ry, fill=YELLOW, opacity=strength * 0.6)
    s.ellipse(cx, cy, rx * 0.6, ry * 0.6, fill=YELLOW, opacity=strength)


MIRROR = (480, 280, 92, 138)   # centre and radii of the mirror's oval opening in E


def mirror_frame(s, cx, cy, rx, ry, sw=SW):
    """The empty oval mirror frame on the wall, with its little base and tiny drawer."""
    s.ellipse(cx + 10, cy + 12, rx + 22, ry + 22, fill=INK, opacity=0.22)
    s.ellipse(cx, cy, rx + 22, ry + 22, fill=BRASS_DARK, stroke=INK, sw=sw)
    s.ellipse(cx, cy - 3, rx + 20, ry + 19, fill=BRASS)
    for i in range(16):
        px, py = cx + (rx + 11) * math.sin(i * math.pi / 8), cy - (ry + 11) * math.cos(i * math.pi / 8)
        s.circle(px, py, 3.5, fill=BRASS_DARK)
    # no glass: a hole onto the dark back board, the rim's shadow cast into it
    s.ellipse(cx, cy, rx, ry, fill=WOOD_DARK)
    s.path(f"M{num(cx - rx)},{num(cy)} A{num(rx)},{num(ry)} 0 0 1 {num(cx + rx)},{num(cy)} "
           f"A{num(rx)},{num(ry * 0.84)} 0 0 0 {num(cx - rx)},{num(cy)} Z", fill=INK, opacity=0.55)
    s.ellipse(cx, cy, rx, ry, stroke=INK, sw=sw)
    # crest and base with the tiny drawer
    s.polygon([(cx - 26, cy - ry - 18), (cx, cy - ry - 46), (cx + 26, cy - ry - 18)], fill=BRASS, stroke=INK,
              sw=sw * 0.75)
    by = cy + ry + 12
    s.rect(cx - 56, by, 112, 34, rx=5, fill=WOOD_MID, stroke=INK, sw=sw)
    s.rect(cx - 30, by + 8, 60, 18, rx=3, fill=WOOD_LIGHT, stroke=INK, sw=sw * 0.6)
    s.circle(cx, by + 17, 3.5, fill=BRASS)


def mirror_glass(s, cx, cy, rx, ry, sw=SW):
    """The mirror glass in the frame, reflecting the window."""
    s.ellipse(cx, cy, rx, ry, fill=SKY)
    s.rect(cx - rx * 0.45, cy - ry * 0.5, rx * 0.9, ry * 0.9, fill=NIGHT, opacity=0.85)
    s.line(cx, cy - ry * 0.5, cx, cy + ry * 0.4, stroke=WOOD_MID, sw=5)
    s.line(cx - rx * 0.45, cy - ry * 0.05, cx + rx * 0.45, cy - ry * 0.05, stroke=WOOD_MID, sw=5)
    s.rect(cx - rx * 0.45, cy - ry * 0.5, rx * 0.9, ry * 0.9, stroke=WOOD_MID, sw=6)
    s.line(cx - rx * 0.6, cy + ry * 0.5, cx + rx * 0.1, cy - ry * 0.75, stroke=WHITE, sw=8, opacity=0.55)
    s.line(cx - rx * 0.3, cy + ry * 0.72, cx + rx * 0.4, cy - ry * 0.5, stroke=WHITE, sw=4, opacity=0.45)
    s.ellipse(cx, cy, rx, ry, stroke=INK, sw=sw)


def bookshelf(s, x, y, w, h, shelves, seed=9, skip=()):
    """A narrow bookshelf. `shelves` are the y of the boards; the compartments whose
    index is in `skip` are left empty for things drawn on them."""
    bot = y + h
    floor_shadow(s, x + w / 2 + 8, bot, w + 30)
    s.rect(x, y, w, h, fill=WOOD_DARK, stroke=INK, sw=SW)
    s.rect(x + 10, y + 18, w - 20, h - 36, fill=INK, opacity=0.55)
    rnd = Rand(seed)
    cols = [RED, GREEN, BLUE, WOOD_LIGHT, PURPLE, BRASS, CYAN, ORANGE]
    prev = y + 18
    for k, sy in enumerate(list(shelves) + [bot - 18]):
        if k not in skip:
            bx = x + 12
            while bx < x + w - 22:
                bw = 10 + rnd.next() * 10
                bh = (sy - prev) * (0.62 + rnd.next() * 0.3)
                c = cols[int(rnd.next() * len(cols))]
                if rnd.next() < 0.15 and bx + bh * 0.6 < x + w - 12:
                    pass
                s.rect(bx, sy - bh, bw, bh, rx=2, fill=c, stroke=INK, sw=2.5)
                s.line(bx + 3, sy - bh + 8, bx + bw - 3, sy - bh + 8, stroke=WHITE, sw=2, opacity=0.6)
                bx += bw + 1
        prev = sy + 12
    for sy in shelves:
        s.rect(x + 6, sy, w - 12, 12, fill=WOOD_LIGHT, stroke=INK, sw=SW * 0.75)
    s.rect(x - 6, y - 10, w + 12, 18, rx=3, fill=WOOD_MID, stroke=INK, sw=SW)
    s.rect(x, bot - 18, w, 18, fill=WOOD_MID, stroke=INK, sw=SW)


def jewelled_egg(s, cx, cy, rx, ry, sw=SW, open_=False):
    """The jewelled egg on its stand: three empty settings, a brass band with its clasp.
    open_: opened like a locket (the lid swung up, a little key inside)."""
    # stand
    s.polygon([(cx - rx * 0.55, cy + ry + 14), (cx + rx * 0.55, cy + ry + 14), (cx + rx * 0.25, cy + ry * 0.8),
               (cx - rx * 0.25, cy + ry * 0.8)], fill=BRASS, stroke=INK, sw=sw * 0.75)
    s.circle(cx, cy + ry + 6, 3, fill=RED)
    if open_:
        # lower half, hollow, and the lid hinged up behind it
        s.ellipse(cx + rx * 0.2, cy - ry * 0.85, rx * 0.95, ry * 0.62, fill=PURPLE, stroke=INK, sw=sw)
        s.ellipse(cx + rx * 0.2, cy - ry * 0.85, rx * 0.7, ry * 0.44, fill=PLASTER)
        for i, c in enumerate((YELLOW, BLUE, RED, RED, GREEN)):
            s.circle(cx + rx * 0.2 + (i - 2) * rx * 0.3, cy - ry * 0.85, rx * 0.1, fill=c)
        s.path(f"M{num(cx - rx)},{num(cy)} A{num(rx)},{num(ry)} 0 0 0 {num(cx + rx)},{num(cy)} Z", fill=PURPLE,
               stroke=INK, sw=sw)
        s.ellipse(cx, cy, rx, ry * 0.2, fill=INK, stroke=INK, sw=sw * 0.75)
        s.rect(cx - rx * 0.35, cy - ry * 0.12, rx * 0.7, ry * 0.14, rx=2, fill=BRASS)
        return
    s.ellipse(cx, cy, rx, ry, fill=PURPLE, stroke=INK, sw=sw)
    s.path(f"M{num(cx + rx * 0.2)},{num(cy - ry * 0.96)} A{num(rx)},{num(ry)} 0 0 1 {num(cx + rx * 0.95)},"
           f"{num(cy + ry * 0.2)} L{num(cx + rx * 0.6)},{num(cy + ry * 0.1)} Z", fill=NIGHT, opacity=0.35)
    s.rect(cx - rx, cy - ry * 0.06, rx * 2, ry * 0.16, fill=BRASS, stroke=INK, sw=sw * 0.75)
    for px, py in ((cx, cy - ry * 0.55), (cx - rx * 0.5, cy + ry * 0.45), (cx + rx * 0.5, cy + ry * 0.45)):
        s.circle(px, py, rx * 0.2, fill=BRASS, stroke=INK, sw=sw * 0.6)
        s.circle(px, py, rx * 0.1, fill=INK)
    s.path(f"M{num(cx - rx * 0.5)},{num(cy - ry * 0.7)} A{num(rx * 0.8)},{num(ry * 0.8)} 0 0 1 {num(cx - rx * 0.1)},"
           f"{num(cy - ry * 0.9)}", stroke=WHITE, sw=sw, opacity=0.7)


def piggy(s, cx, cy, size, sw=SW):
    """The ceramic piggy bank, standing; (cx, cy) is its body centre."""
    k = size / 100
    floor_shadow(s, cx, cy + 36 * k, 90 * k, 10 * k)
    for lx in (-28, -10, 12, 28):
        s.rect(cx + lx * k - 6 * k, cy + 14 * k, 12 * k, 22 * k, rx=3 * k, fill=RED, stroke=INK, sw=sw * 0.75)
    s.ellipse(cx, cy, 46 * k, 32 * k, fill=RED, stroke=INK, sw=sw)
    s.polygon([(cx - 6 * k, cy - 26 * k), (cx - 20 * k, cy - 46 * k), (cx - 22 * k, cy - 22 * k)], fill=RED,
              stroke=INK, sw=sw * 0.75)
    s.ellipse(cx + 46 * k, cy + 2 * k, 9 * k, 12 * k, fill=RED, stroke=INK, sw=sw * 0.75)
    s.circle(cx + 46 * k, cy - 1 * k, 2 * k, fill=INK)
    s.circle(cx + 46 * k, cy + 6 * k, 2 * k, fill=INK)
    s.circle(cx + 26 * k, cy - 10 * k, 3.5 * k, fill=INK)
    s.rect(cx - 12 * k, cy - 32 * k, 24 * k, 5 * k, rx=2 * k, fill=INK)
    s.path(f"M{num(cx - 46 * k)},{num(cy - 6 * k)} c-10,-4 -12,-14 -4,-16", stroke=INK, sw=sw * 0.75)
    s.path(f"M{num(cx - 24 * k)},{num(cy - 16 * k)} a30,20 0 0 1 20,-10", stroke=WHITE, sw=sw, opacity=0.7)


def piggy_shards(s, cx, cy, size, sw=SW):
    """The broken piggy bank: shards on the shelf."""
    k = size / 100
    rnd = Rand(21)
    for i in range(7):
        px = cx + (i - 3) * 14 * k + rnd.next() * 6 * k
        py = cy + 22 * k + rnd.next() * 10 * k
        r = (8 + rnd.next() * 8) * k
        s.polygon([(px - r, py + r * 0.5), (px - r * 0.2, py - r * 0.8), (px + r, py + r * 0.2),
                   (px + r * 0.4, py + r * 0.7)], fill=RED, stroke=INK, sw=sw * 0.6)
    s.ellipse(cx + 34 * k, cy + 20 * k, 9 * k, 12 * k, fill=RED, stroke=INK, sw=sw * 0.75)
    s.circle(cx + 34 * k, cy + 17 * k, 2 * k, fill=INK)
    s.circle(cx + 34 * k, cy + 24 * k, 2 * k, fill=INK)


SHELF_E = (700, 110, 90, 946)
EGG_E = (745, 238, 28, 40)
PIGGY_E = (745, 514, 74)


def east(out):
    s = Svg(900, 1100, sw=SW)
    shell(s, seed=2)
    warm_light(s, 470, 690, 260, 140)
    mirror_frame(s, *MIRROR)
    bx, by, bw, bh = SHELF_E
    bookshelf(s, bx, by, bw, bh, shelves=(300, 540, 760, 930), skip=(0, 1))
    jewelled_egg(s, *EGG_E)
    stool(s, 185, 796, 1056)
    projector_lantern(s, *PROJ)
    desk(s, *DESK_E)
    diary_closed(s, 300, 572, 130, 48)
    # Ezra Hollow's card, leaning on the lamp
    s.polygon([(470, 618), (520, 612), (524, 592), (474, 598)], fill=WHITE, stroke=INK, sw=2.5)
    desk_lamp(s, 620, 622)
    s.save(os.path.join(out, "walls", "E.svg"))

    cx, cy, rx, ry = MIRROR
    overlay(out, "walls", "E_picMirrorGlass", cx - rx - 2, cy - ry - 2, 2 * rx + 4, 2 * ry + 4,
            lambda s: mirror_glass(s, *MIRROR))
    x, y, w, h = PROJ
    overlay(out, "walls", "E_picProjectorGlow", x - 214, y - 110, 300, 260, lambda s: projector_glow(s, *PROJ))
    ly = y + h * 0.45
    overlay(out, "walls", "E_picProjectorLens", x - 54, round(ly - 36), 36, 72, lambda s: projector_lens_small(s, x, ly))
    overlay(out, "walls", "E_picProjectorCard", x + 12, y - 40, 42, 30, lambda s: projector_card_small(s, x, y))
    ex, ey, erx, ery = EGG_E
    overlay(out, "walls", "E_picEggOpenSmall", ex - 44, ey - 84, 88, 142,
            lambda s: (s.rect(ex - 44, ey - 84, 88, 142, fill=INK, opacity=0.55 * 0) or
                       jewelled_egg(s, *EGG_E, open_=True)))
    for i in range(3):
        cx, cy = desk_plate_centre(i)
        overlay(out, "walls", f"E_picDrawer{i + 1}Unlocked", round(cx - 24), round(cy - 40), 48, 80,
                desk_plate_unlocked(i))
    px, py, ps = PIGGY_E
    overlay(out, "walls", "E_picPiggyWhole", px - 44, py - 40, 88, 76, lambda s: piggy(s, px, py, ps * 0.9))
    overlay(out, "walls", "E_picPiggyShards", px - 44, py - 10, 88, 46, lambda s: piggy_shards(s, px, py, ps * 0.9))


# ======================================================================================
# South wall: the safe, the fireplace with the train and the board, the cabinet and tower
# ======================================================================================

def chimney_breast(s, x, y, w, h):
    """The chimney breast standing out of the wall, plastered, with its shadowed side."""
    s.rect(x + w, y, 16, h, fill=INK, opacity=0.22)
    s.rect(x, y, w, h, fill=PLASTER)
    s.rect(x + w - 18, y, 18, h, fill=PLASTER_SHADE)
    s.line(x, y, x, y + h, stroke=INK, sw=SW)
    s.line(x + w, y, x + w, y + h, stroke=INK, sw=SW)


def brick_surround(s, x, y, w, h, ox, oy, ow, oh, seed=4):
    """The fireplace's brick surround (box x, y, w, h) around the opening (ox, oy, ow, oh),
    whose top is a round arch."""
    s.rect(x, y, w, h, fill=WOOD_LIGHT)
    rnd = Rand(seed)
    bh, bw = 26, 56
    row = 0
    yy = y
    while yy < y + h - 2:
        off = (bw / 2) if row % 2 else 0
        xx = x - off
        while xx < x + w:
            x0, x1 = max(xx, x), min(xx + bw, x + w)
            if x1 - x0 > 4:
                v = rnd.next()
                c = WOOD_LIGHT if v < 0.7 else (WOOD_MID if v < 0.93 else ORANGE)
                s.rect(x0 + 1.5, yy + 1.5, x1 - x0 - 3, bh - 3, rx=2, fill=c)
            xx += bw
        yy += bh
        row += 1
    for i in range(1, int(h / bh) + 1):
        s.line(x, y + i * bh, x + w, y + i * bh, stroke=WOOD_MID, sw=2, cap="butt")
    r = ow / 2
    arch = (f"M{num(ox)},{num(oy + oh)} V{num(oy + r)} A{num(r)},{num(r)} 0 0 1 {num(ox + ow)},{num(oy + r)} "
            f"V{num(oy + oh)} Z")
    s.path(arch, fill=INK)
    # the arch's stones
    for i in range(9):
        a = -90 + i * 22.5
        p1 = (ox + r + r * math.cos(math.radians(a + 180)), oy + r + r * math.sin(math.radians(a + 180)))
        del p1
    s.path(f"M{num(ox - 14)},{num(oy + r)} A{num(r + 14)},{num(r + 14)} 0 0 1 {num(ox + ow + 14)},{num(oy + r)}",
           stroke=WOOD_MID, sw=22, cap="butt")
    s.path(f"M{num(ox - 14)},{num(oy + r)} A{num(r + 14)},{num(r + 14)} 0 0 1 {num(ox + ow + 14)},{num(oy + r)}",
           stroke=INK, sw=2, cap="butt")
    s.path(arch, stroke=INK, sw=SW)
    s.rect(x, y, w, h, stroke=INK, sw=SW)


def logs(s, cx, y, w):
    """Stacked logs on iron dogs, bottom at y."""
    for k in (-1, 1):
        s.rect(cx + k * w * 0.36 - 8, y - 36, 16, 36, rx=3, fill=INK, stroke=WOOD_DARK, sw=3)
    for i, (dx, dy, lw) in enumerate(((0, -34, 1.0), (-0.08, -62, 0.8), (0.1, -88, 0.62))):
        lx, ly, ll = cx + dx * w - w * lw / 2, y + dy, w * lw
        s.rect(lx, ly - 14, ll, 28, rx=14, fill=WOOD_MID, stroke=WOOD_DARK, sw=SW)
        s.ellipse(lx + ll - 10, ly, 10, 13, fill=WOOD_LIGHT, stroke=WOOD_DARK, sw=3)
        s.circle(lx + ll - 10, ly, 4, stroke=WOOD_MID, sw=2)


def fire(s, cx, y, w):
    """Flames over the logs (bottom at y) and the glow on the hearth."""
    s.ellipse(cx, y + 30, w * 0.75, 30, fill=ORANGE, opacity=0.3)
    s.ellipse(cx, y - 80, w * 0.55, 110, fill=ORANGE, opacity=0.25)

    def flame(fx, fh, fw, col):
        s.path(f"M{num(fx - fw)},{num(y - 30)} C{num(fx - fw)},{num(y - 30 - fh * 0.5)} {num(fx - fw * 0.2)},"
               f"{num(y - 30 - fh * 0.6)} {num(fx)},{num(y - 30 - fh)} C{num(fx + fw * 0.3)},{num(y - 30 - fh * 0.6)} "
               f"{num(fx + fw)},{num(y - 30 - fh * 0.5)} {num(fx + fw)},{num(y - 30)} Z", fill=col)
    for fx, fh, fw in ((-0.22, 150, 40), (0.02, 210, 52), (0.24, 140, 38)):
        flame(cx + fx * w, fh, fw, RED)
    for fx, fh, fw in ((-0.2, 110, 28), (0.02, 160, 38), (0.22, 100, 26)):
        flame(cx + fx * w, fh, fw, ORANGE)
    for fx, fh, fw in ((-0.16, 60, 16), (0.03, 96, 22), (0.2, 56, 14)):
        flame(cx + fx * w, fh, fw, YELLOW)


FIRE_OPEN = (350, 590, 200, 370)   # fireplace opening in S (x, y, w, h)


def toy_train(s, x, y, w, h, sw=SW):
    """The toy locomotive seen from the side, facing left. Box = its outline."""
    k = w / 160
    # cab at the right, boiler at the left
    s.rect(x + 96 * k, y + 18 * k, 56 * k, 58 * k, rx=4 * k, fill=GREEN, stroke=INK, sw=sw)
    s.rect(x + 90 * k, y + 10 * k, 68 * k, 12 * k, rx=3 * k, fill=RED, stroke=INK, sw=sw * 0.75)
    s.rect(x + 106 * k, y + 28 * k, 30 * k, 22 * k, rx=3 * k, fill=YELLOW, stroke=INK, sw=sw * 0.6)
    s.rect(x + 14 * k, y + 38 * k, 86 * k, 38 * k, rx=12 * k, fill=RED, stroke=INK, sw=sw)
    s.rect(x + 30 * k, y + 14 * k, 16 * k, 26 * k, fill=INK)
    s.rect(x + 25 * k, y + 8 * k, 26 * k, 10 * k, rx=3 * k, fill=INK)
    s.circle(x + 70 * k, y + 36 * k, 8 * k, fill=BRASS, stroke=INK, sw=sw * 0.6)
    s.rect(x + 6 * k, y + 70 * k, 150 * k, 10 * k, rx=3 * k, fill=INK)
    s.polygon([(x + 14 * k, y + 70 * k), (x, y + 92 * k), (x + 18 * k, y + 92 * k)], fill=BRASS_DARK, stroke=INK,
              sw=sw * 0.6)
    for wx, r in ((34, 12), (68, 12), (122, 16)):
        s.circle(x + wx * k, y + (96 - r) * k + 4 * k, r * k, fill=WOOD_DARK, stroke=INK, sw=sw * 0.75)
        s.circle(x + wx * k, y + (96 - r) * k + 4 * k, 4 * k, fill=BRASS)


def safe(s, x, y, w, h, side=34):
    """The rusted iron safe on the floor, its thin left side seen in perspective.
    Box = front face; the side is drawn left of x."""
    floor_shadow(s, x + w / 2, y + h + 4, w + side + 30)
    # the thin tin side, in perspective
    s.polygon([(x - side, y + 20), (x, y), (x, y + h), (x - side, y + h - 14)], fill=NIGHT, stroke=INK, sw=SW)
    for ry in (y + 40, y + h / 2, y + h - 40):
        s.circle(x - side / 2, ry, 3.5, fill=SKY, opacity=0.6)
    # front
    s.rect(x, y, w, h, rx=8, fill=UI_DARK)
    s.rect(x, y, w, h - 12, rx=8, fill=NIGHT)
    s.rect(x, y, w, h, rx=8, stroke=INK, sw=SW)
    s.rect(x + 16, y + 16, w - 32, h - 80, rx=6, stroke=INK, sw=SW * 0.75)
    s.rect(x + 18, y + 18, w - 36, 6, fill=SKY, opacity=0.35)
    rnd = Rand(31)
    for _ in range(9):   # rust
        rx_, ry_ = x + 16 + rnd.next() * (w - 40), y + 20 + rnd.next() * (h - 60)
        s.ellipse(rx_, ry_, 6 + rnd.next() * 10, 4 + rnd.next() * 6, fill=ORANGE if rnd.next() < 0.5 else WOOD_MID,
                  opacity=0.7)
    # rusted dial and handle
    dx, dy = x + w * 0.42, y + h * 0.36
    s.circle(dx, dy, 30, fill=BRASS_DARK, stroke=INK, sw=SW)
    s.circle(dx, dy, 18, fill=WOOD_MID, stroke=INK, sw=SW * 0.75)
    for i in range(12):
        px, py = polar(dx, dy, 25, i * 30)
        s.circle(px, py, 1.8, fill=INK)
    s.ellipse(dx + 10, dy + 8, 9, 6, fill=ORANGE, opacity=0.8)
    s.rect(x + w * 0.72, y + h * 0.3, 14, 60, rx=6, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    for hy in (y + 40, y + h - 110):
        s.rect(x + w - 8, hy, 12, 36, rx=3, fill=UI_DARK, stroke=INK, sw=SW * 0.75)
    # the narrow tray at the bottom
    s.rect(x + w * 0.2, y + h - 54, w * 0.6, 30, rx=4, fill=UI_DARK, stroke=INK, sw=SW * 0.75)
    s.rect(x + w * 0.42, y + h - 44, w * 0.16, 8, rx=3, fill=BRASS_DARK)
    for fx in (x + 10, x + w - 30):
        s.rect(fx, y + h - 4, 20, 10, rx=2, fill=INK)


SAFE_S = (72, 700, 170, 346)


def low_cabinet(s, x, y, w, h):
    """The low cabinet with one door shut; two screw holes where its handle belongs."""
    floor_shadow(s, x + w / 2 + 6, y + h, w + 24)
    s.rect(x, y, w, h, rx=4, fill=WOOD_DARK, stroke=INK, sw=SW)
    s.rect(x - 8, y - 4, w + 16, 24, rx=4, fill=WOOD_MID)
    s.rect(x - 8, y - 4, w + 16, 10, rx=4, fill=WOOD_LIGHT)
    s.rect(x - 8, y - 4, w + 16, 24, rx=4, stroke=INK, sw=SW)
    parts.drawer_front(s, x + 14, y + 34, w - 28, h - 70, fitting=None)
    for hy in (y + 60, y + h - 80):
        s.rect(x + 10, hy, 10, 26, rx=2, fill=BRASS, stroke=INK, sw=2)
    s.rect(x + 6, y + h - 16, 22, 16, fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
    s.rect(x + w - 28, y + h - 16, 22, 16, fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)


CAB_S = (660, 750, 200, 306)
HANDLE_S = (CAB_S[0] + CAB_S[2] - 48, CAB_S[1] + CAB_S[3] / 2 - 6)   # centre of the two screw holes


def cabinet_holes(s):
    hx, hy = HANDLE_S
    for dy in (-24, 24):
        parts.screw_hole(s, hx, hy + dy, 5)


def cabinet_handle(s):
    hx, hy = HANDLE_S
    s.rect(hx - 8, hy - 34, 16, 68, rx=8, fill=BRASS_DARK, stroke=INK, sw=SW)
    s.rect(hx - 8, hy - 34, 10, 64, rx=5, fill=BRASS)
    s.rect(hx - 8, hy - 34, 16, 68, rx=8, stroke=INK, sw=SW)
    for dy in (-24, 24):
        s.circle(hx, hy + dy, 3, fill=INK)


def marble_tower(s, x, y, w, h):
    """The marble tower: a wooden frame with a zig-zag track from the top cup to the
    bottom cup, on a brass base plate. Box = from the top cup to the base plate."""
    cx = x + w / 2
    base_y = y + h - 20
    s.rect(x + 4, base_y, w - 8, 20, rx=4, fill=BRASS_DARK)
    s.rect(x + 4, base_y, w - 8, 14, rx=4, fill=BRASS)
    s.rect(x + 4, base_y, w - 8, 20, rx=4, stroke=INK, sw=SW)
    for i in range(4):
        s.circle(x + 26 + i * (w - 52) / 3, base_y + 8, 4, fill=INK)
    # back board and two posts
    s.rect(x + 14, y + 60, w - 28, base_y - y - 60, fill=WOOD_DARK, opacity=0.5)
    for px in (x + 6, x + w - 18):
        s.rect(px, y + 40, 12, base_y - y - 40, rx=3, fill=WOOD_MID, stroke=INK, sw=SW * 0.75)
    # the track: ramps falling left and right, each a channel with a rail
    n = 6
    top, bottom = y + 96, base_y - 70
    step = (bottom - top) / (n - 1)
    for i in range(n):
        ty = top + i * step
        drop = step * 0.42
        if i % 2 == 0:
            a, b = (x + 18, ty), (x + w - 18, ty + drop)
        else:
            a, b = (x + w - 18, ty), (x + 18, ty + drop)
        s.polygon([(a[0], a[1] - 7), (b[0], b[1] - 7), (b[0], b[1] + 7), (a[0], a[1] + 7)], fill=WOOD_LIGHT,
                  stroke=INK, sw=SW * 0.75)
        s.line(a[0], a[1] - 2, b[0], b[1] - 2, stroke=WOOD_MID, sw=3)
        # the drop to the next ramp
        if i < n - 1:
            s.rect(b[0] - 6, b[1] + 6, 12, step - drop - 12, fill=WOOD_MID, stroke=INK, sw=2)
    # top cup and bottom cup
    s.path(f"M{num(x + 8)},{num(y + 30)} h56 l-8,40 h-40 Z", fill=WOOD_LIGHT, stroke=INK, sw=SW)
    s.path(f"M{num(x + w - 70)},{num(base_y - 46)} h60 l-8,40 h-44 Z", fill=WOOD_LIGHT, stroke=INK, sw=SW)
    # the string down into the cabinet roof
    s.path(f"M{num(x + w - 40)},{num(base_y - 8)} C{num(x + w - 30)},{num(base_y + 10)} {num(x + w - 26)},"
           f"{num(base_y + 24)} {num(x + w - 24)},{num(base_y + 40)}", stroke=WHITE, sw=2.5)


TOWER_S = (680, 300, 100, 456)


def tower_lamps_small(s):
    """The tower's four base lamps lit in the code's colours, at wall size."""
    x, y, w, h = TOWER_S
    base_y = y + h - 20
    for k, i in enumerate((3, 0, 4, 1)):
        fill = BOMB_COLOURS[i][1]
        s.circle(x + 26 + k * (w - 52) / 3, base_y + 8, 6.5, fill=fill, stroke=INK, sw=2)


def tower_ball_small(s):
    """The red ball come to rest in the tower's bottom cup, at wall size."""
    x, y, w, h = TOWER_S
    base_y = y + h - 20
    s.circle(x + w - 42, base_y - 58, 11, fill=RED, stroke=INK, sw=2.5)
    s.circle(x + w - 45, base_y - 61, 3, fill=WHITE)
BOARD_S = (345, 110, 210, 220)     # the wooden plate on the chimney breast


def board_recess(s, x, y, w, h):
    """Behind the plate: the three symbol dials in their brass box."""
    s.rect(x, y, w, h, rx=6, fill=BRASS_DARK, stroke=INK, sw=SW)
    s.rect(x + 10, y + 10, w - 20, h - 20, rx=4, fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
    dw = (w - 60) / 3
    for i in range(3):
        dx = x + 20 + i * (dw + 10)
        parts.dial_cap(s, dx + 6, y + 40, dw - 12, 18, up=True)
        parts.brass_dial(s, dx, y + 66, dw, dw)
        parts.dial_cap(s, dx + 6, y + 72 + dw, dw - 12, 18, up=False)
    picto(s, "locomotive", x + w / 2, y + 24, 26, colour=BRASS, hole=WOOD_DARK)


def board_plate(s, x, y, w, h):
    """The wooden plate screwed over the recess, a locomotive engraved in the middle."""
    wall_shadow(s, x, y, w, h, 8, 8, rx=6)
    s.rect(x, y, w, h, rx=6, fill=WOOD_MID)
    s.rect(x, y + h - 10, w, 10, rx=4, fill=WOOD_DARK)
    for i in range(1, 4):
        s.line(x + 4, y + i * h / 4, x + w - 4, y + i * h / 4, stroke=WOOD_DARK, sw=2.5)
    s.rect(x, y, w, h, rx=6, stroke=INK, sw=SW)
    picto(s, "locomotive", x + w / 2, y + h / 2, 70, colour=WOOD_DARK, hole=WOOD_MID)
    for sx, sy in ((x + 20, y + 20), (x + w - 20, y + 20), (x + 20, y + h - 22), (x + w - 20, y + h - 22)):
        parts.screw_head(s, sx, sy, 9, angle=35)


def board_key_small(s):
    """The diary's key lying in the open board's compartment, at wall size."""
    x, y = BOARD_S[0] + 40, BOARD_S[1] + 130
    s.circle(x + 12, y, 10, fill=BRASS, stroke=INK, sw=2.5)
    s.rect(x + 20, y - 3, 38, 7, rx=2, fill=BRASS, stroke=INK, sw=2)
    s.rect(x + 48, y + 3, 6, 8, fill=BRASS, stroke=INK, sw=1.5)


def board_lens_small(s):
    """The lens standing in the open board's compartment, at wall size."""
    cx, cy = BOARD_S[0] + 154, BOARD_S[1] + 126
    s.circle(cx, cy, 20, fill=BRASS, stroke=INK, sw=2.5)
    s.circle(cx, cy, 13, fill=SKY, stroke=INK, sw=2)
    s.line(cx - 6, cy - 6, cx - 1, cy - 10, stroke=WHITE, sw=2.5)


def board_open(s, x, y, w, h):
    """The dials swung aside like a door: a dark compartment."""
    s.rect(x, y, w, h, rx=6, fill=BRASS_DARK, stroke=INK, sw=SW)
    s.rect(x + 10, y + 10, w - 20, h - 20, rx=4, fill=INK)
    s.rect(x + 10, y + 10, w - 20, 16, fill=UI_DARK)
    # the dial plate standing open on the left hinge, seen edge-on
    s.polygon([(x - 30, y + 14), (x + 10, y + 4), (x + 10, y + h - 4), (x - 30, y + h - 14)], fill=BRASS,
              stroke=INK, sw=SW)
    for i in range(3):
        s.rect(x - 22, y + 40 + i * 56, 22, 36, rx=3, fill=WHITE, stroke=INK, sw=2)


def south(out):
    s = Svg(900, 1100, sw=SW)
    shell(s, seed=3)
    chimney_breast(s, 290, 100, 320, 885)
    board_recess(s, *BOARD_S)
    # mantel and surround
    brick_surround(s, 310, 474, 280, 500, *FIRE_OPEN)
    logs(s, 450, 950, 170)
    s.rect(276, 966, 348, 26, rx=4, fill=PLASTER_SHADE, stroke=INK, sw=SW)   # hearth stone
    s.rect(276, 966, 348, 8, rx=3, fill=PLASTER)
    s.rect(276, 966, 348, 26, rx=4, stroke=INK, sw=SW)
    s.rect(272, 448, 356, 28, rx=4, fill=WOOD_MID)
    s.rect(272, 448, 356, 12, rx=4, fill=WOOD_LIGHT)
    s.rect(272, 448, 356, 28, rx=4, stroke=INK, sw=SW)
    for bx in (290, 596):
        s.polygon([(bx, 476), (bx + 14, 476), (bx + 14, 510)], fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
    toy_train(s, 462, 356, 154, 92)
    safe(s, *SAFE_S)
    low_cabinet(s, *CAB_S)
    cabinet_holes(s)
    marble_tower(s, *TOWER_S)
    s.save(os.path.join(out, "walls", "S.svg"))

    ox, oy, ow, oh = FIRE_OPEN
    overlay(out, "walls", "S_picFire", ox - 40, oy - 20, ow + 80, oh + 90, lambda s: fire(s, 450, 950, 170))
    tx, ty, tw, th = TOWER_S
    overlay(out, "walls", "S_picTowerLit", tx + 12, ty + th - 30, tw - 24, 24, tower_lamps_small)
    overlay(out, "walls", "S_picTowerBall", tx + tw - 62, ty + th - 96, 40, 34, tower_ball_small)
    bx, by, bw, bh = BOARD_S
    overlay(out, "walls", "S_picBoardPlate", bx - 6, by - 6, bw + 24, bh + 24, lambda s: board_plate(s, *BOARD_S))
    overlay(out, "walls", "S_picBoardOpen", bx - 34, by - 2, bw + 38, bh + 4, lambda s: board_open(s, *BOARD_S))
    overlay(out, "walls", "S_picBoardKey", bx + 30, by + 110, 80, 40, board_key_small)
    overlay(out, "walls", "S_picBoardLens", bx + 124, by + 96, 60, 60, board_lens_small)
    hx, hy = HANDLE_S
    overlay(out, "walls", "S_picCabinetHandle", hx - 14, hy - 40, 28, 80, cabinet_handle)
    sx, sy, sw_, sh = SAFE_S
    overlay(out, "walls", "S_picSafeHoleSmall", sx - 34, sy + sh / 2 - 50, 34, 90, lambda s: safe_hole_small(s))


def safe_hole_small(s):
    sx, sy, sw_, sh = SAFE_S
    cx, cy = sx - 17, sy + sh / 2 - 5
    s.polygon([(cx - 14, cy - 34), (cx + 14, cy - 40), (cx + 14, cy + 36), (cx - 14, cy + 32)], fill=INK,
              stroke=SKY, sw=3)
    s.polygon([(cx - 10, cy - 26), (cx + 10, cy - 30), (cx + 10, cy - 18), (cx - 10, cy - 14)], fill=NIGHT)


# ======================================================================================
# West wall: the projection screen over the toolbox (turtle on its lid), the window,
# the wooden knight
# ======================================================================================

SCREEN_W = (40, 96, 290, 344)   # roller case to bottom bar


def projection_screen(s, x, y, w, h):
    sx, sy, sw_, sh = x + 14, y + 24, w - 28, h - 44
    wall_shadow(s, sx, sy, sw_, sh, 8, 8)
    s.rect(sx, sy, sw_, sh, fill=PLASTER_SHADE, stroke=INK, sw=SW)
    s.rect(sx + 10, sy + 6, sw_ - 20, sh - 12, fill=PLASTER)
    s.rect(sx, sy, sw_, sh, fill=INK, opacity=0.12)
    s.rect(sx, sy, sw_, sh, stroke=INK, sw=SW)
    s.rect(x + 6, y + h - 22, w - 12, 16, rx=6, fill=WOOD_DARK, stroke=INK, sw=SW)
    s.line(x + w / 2, y + h - 6, x + w / 2, y + h + 26, stroke=INK, sw=2.5)
    s.circle(x + w / 2, y + h + 32, 7, stroke=BRASS, sw=4)
    s.rect(x, y, w, 28, rx=14, fill=WOOD_DARK)
    s.rect(x, y, w, 14, rx=7, fill=WOOD_MID)
    s.rect(x, y, w, 28, rx=14, stroke=INK, sw=SW)
    for ex in (x - 6, x + w - 8):
        s.rect(ex, y - 2, 14, 32, rx=4, fill=BRASS, stroke=INK, sw=SW * 0.75)
    return sx + 10, sy + 6, sw_ - 20, sh - 12


def screen_area():
    x, y, w, h = SCREEN_W
    return x + 24, y + 30, w - 48, h - 56


def screen_blur_small(s):
    x, y, w, h = screen_area()
    cx, cy = x + w / 2, y + h / 2
    s.rect(x, y, w, h, fill=WHITE, opacity=0.6)
    for i, (k, op) in enumerate(((0.9, 0.3), (0.72, 0.35), (0.54, 0.5))):
        s.rect(cx - w * k / 2, cy - h * k / 2, w * k, h * k, rx=40 * k, fill=YELLOW, opacity=op)


def screen_pic_small(s):
    """The slide projected sharp, small: the diary with 3 8 1 6 on its cover."""
    x, y, w, h = screen_area()
    s.rect(x, y, w, h, fill=WHITE)
    s.rect(x, y, w, h, fill=YELLOW, opacity=0.25)
    bx, by, bw, bh = x + w * 0.2, y + h * 0.12, w * 0.6, h * 0.76
    s.rect(bx, by, bw, bh, rx=8, fill=WOOD_DARK, stroke=INK, sw=3)
    s.rect(bx + 6, by + 4, bw - 8, bh - 8, rx=6, fill=RED)
    s.rect(bx + bw * 0.78, by + 4, 12, bh - 8, fill=WOOD_DARK)
    s.rect(bx + bw * 0.75, by + bh * 0.45, 20, 18, rx=3, fill=BRASS, stroke=INK, sw=2)
    # the digits well inside the red cover, clear of its edge and its strap
    x0, x1 = bx + 14, bx + bw * 0.74
    pitch = (x1 - x0) / 4
    for i, d in enumerate("3816"):
        glyph(s, d, x0 + pitch * (i + 0.5), by + bh * 0.45, bh * 0.18, WHITE, weight=3.2)


def toolbox(s, x, y, w, h):
    """The wooden toolbox on the floor; its lid seen from a little above, the 3 x 3 tiles
    on it faintly visible. Box = hsToolbox."""
    bot = y + h - 6
    lid_y = y + 90
    front_y = lid_y + 52
    floor_shadow(s, x + w / 2 + 8, bot, w + 30)
    # lid top surface
    s.polygon([(x + 22, lid_y), (x + w - 22, lid_y), (x + w - 4, front_y), (x + 4, front_y)], fill=WOOD_LIGHT,
              stroke=INK, sw=SW)
    for r in range(3):
        for c in range(3):
            t0 = r / 3
            t1 = (r + 1) / 3
            def at(u, t):
                ly = lid_y + t * (front_y - lid_y)
                lx0 = x + 22 - 18 * t
                lx1 = x + w - 22 + 18 * t
                return (lx0 + (lx1 - lx0) * (0.2 + 0.6 * u), ly)
            a, b = at(c / 3 + 0.01, t0 + 0.04), at((c + 1) / 3 - 0.01, t0 + 0.04)
            cc, d = at((c + 1) / 3 - 0.01, t1 - 0.04), at(c / 3 + 0.01, t1 - 0.04)
            s.polygon([a, b, cc, d], fill=PLASTER_SHADE, stroke=WOOD_MID, sw=1.5)
    picto(s, "flame", x + w * 0.2 - 8, lid_y + 8, 12, colour=RED)
    # front
    s.rect(x + 4, front_y, w - 8, bot - front_y, fill=WOOD_MID)
    s.rect(x + 4, front_y, w - 8, 14, fill=WOOD_DARK)
    s.rect(x + 4, bot - 16, w - 8, 16, fill=WOOD_DARK)
    for i in range(1, 3):
        s.line(x + 4, front_y + i * (bot - front_y) / 3, x + w - 4, front_y + i * (bot - front_y) / 3,
               stroke=WOOD_DARK, sw=3)
    s.rect(x + 4, front_y, w - 8, bot - front_y, stroke=INK, sw=SW)
    for cx_ in (x + 4, x + w - 28):
        s.rect(cx_, front_y, 24, bot - front_y, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
        for ry in (front_y + 14, bot - 14):
            s.circle(cx_ + 12, ry, 3, fill=BRASS)
    parts.hasp_catch(s, x + w / 2 - 20, front_y + 14, 40, 36, SW * 0.75)


def toolbox_open_small(s):
    """The solved toolbox at wall size: its lid stands up behind it, the inside dark."""
    x, y, w, h = TOOLBOX_W
    lid_y = y + 90
    front_y = lid_y + 52
    s.polygon([(x + 22, lid_y), (x + w - 22, lid_y), (x + w - 4, front_y), (x + 4, front_y)], fill=INK,
              stroke=INK, sw=SW)
    s.polygon([(x + 28, lid_y), (x + w - 28, lid_y), (x + w - 32, lid_y - 96), (x + 32, lid_y - 96)],
              fill=WOOD_MID, stroke=INK, sw=SW)
    s.line(x + w / 2, lid_y - 96, x + w / 2, lid_y, stroke=WOOD_DARK, sw=3)


TOOLBOX_W = (40, 740, 290, 320)


def toolbox_driver_small(s):
    """The screwdriver still in the open toolbox, at wall size."""
    x, y = TOOLBOX_W[0] + 70, TOOLBOX_W[1] + 120
    s.rect(x, y - 7, 40, 14, rx=5, fill=RED, stroke=INK, sw=2.5)
    s.rect(x + 40, y - 3, 48, 6, rx=2, fill=SKY, stroke=INK, sw=2)


def toolbox_battery_small(s):
    """The battery still in the open toolbox, at wall size."""
    x, y = TOOLBOX_W[0] + 200, TOOLBOX_W[1] + 100
    s.rect(x, y, 20, 34, rx=4, fill=YELLOW, stroke=INK, sw=2.5)
    s.rect(x + 6, y - 5, 8, 6, rx=2, fill=BRASS, stroke=INK, sw=1.5)
    s.rect(x, y + 22, 20, 12, rx=3, fill=INK)


def turtle(s, cx, by, size, eyes=False, sw=SW):
    """The clockwork turtle facing right, standing with its feet at y = by. Its shell has
    a heart-shaped hollow (with the heart in place when eyes=True)."""
    k = size / 100
    cy = by - 30 * k
    s.ellipse(cx, by, 52 * k, 8 * k, fill=INK, opacity=0.3)
    for lx in (-30, -8, 14, 32):
        s.rect(cx + lx * k - 7 * k, cy + 6 * k, 14 * k, 24 * k, rx=6 * k, fill=WOOD_LIGHT, stroke=INK, sw=sw * 0.75)
    s.ellipse(cx + 52 * k, cy + 2 * k, 17 * k, 13 * k, fill=WOOD_LIGHT, stroke=INK, sw=sw)
    s.circle(cx + 58 * k, cy - 2 * k, 3.2 * k, fill=YELLOW if eyes else INK)
    if eyes:
        s.circle(cx + 58 * k, cy - 2 * k, 7 * k, fill=YELLOW, opacity=0.4)
    s.path(f"M{num(cx - 50 * k)},{num(cy + 12 * k)} C{num(cx - 50 * k)},{num(cy - 40 * k)} {num(cx + 46 * k)},"
           f"{num(cy - 40 * k)} {num(cx + 46 * k)},{num(cy + 12 * k)} Z", fill=GREEN, stroke=INK, sw=sw)
    s.rect(cx - 52 * k, cy + 8 * k, 100 * k, 10 * k, rx=5 * k, fill=BRASS, stroke=INK, sw=sw * 0.75)
    s.path(f"M{num(cx - 34 * k)},{num(cy)} L{num(cx - 20 * k)},{num(cy - 20 * k)} M{num(cx + 30 * k)},{num(cy)} "
           f"L{num(cx + 16 * k)},{num(cy - 20 * k)}", stroke=NIGHT, sw=sw * 0.6)
    s.path(heart_d(cx - 2 * k, cy - 8 * k, 26 * k), fill=RED if eyes else INK, stroke=INK, sw=sw * 0.6)
    # winding key
    s.line(cx - 50 * k, cy - 2 * k, cx - 62 * k, cy - 8 * k, stroke=INK, sw=sw)
    s.ellipse(cx - 66 * k, cy - 10 * k, 6 * k, 11 * k, fill=BRASS, stroke=INK, sw=sw * 0.6)


TURTLE_LID = (185, 836, 110)
TURTLE_ASIDE = (392, 1056, 90)


def window(s, x, y, w, h):
    """The window onto the night town: frame, sashes, stars, roofs with lit windows and
    five tiny shop signs on a far street. Box = the outer frame, sill at the bottom."""
    wall_shadow(s, x, y, w, h, 10, 10)
    s.rect(x, y, w, h - 30, fill=WOOD_MID, stroke=INK, sw=SW)
    gx, gy, gw, gh = x + 22, y + 22, w - 44, h - 74
    s.rect(gx, gy, gw, gh, fill=NIGHT)
    rnd = Rand(41)
    for _ in range(14):
        px, py = gx + 10 + rnd.next() * (gw - 20), gy + 10 + rnd.next() * gh * 0.45
        s.polygon(star_points(px, py, 3 + rnd.next() * 3, 1.3, n=4), fill=WHITE, opacity=0.8)
    town_y = gy + gh * 0.6
    # far roofs, then the near ones
    sil = [(gx, town_y + 20)]
    xx = gx
    while xx < gx + gw:
        bw = 26 + rnd.next() * 30
        top = town_y - 10 - rnd.next() * 50
        sil += [(xx, top + 14), (xx + bw / 2, top), (xx + bw, top + 14)]
        xx += bw
    sil += [(gx + gw, gy + gh), (gx, gy + gh)]
    s.polygon([(min(max(px, gx), gx + gw), py) for px, py in sil], fill=BLUE, opacity=0.55)
    for i in range(5):   # the five little shop signs, too far to read
        s.rect(gx + 16 + i * (gw - 32) / 5, town_y + 22, (gw - 32) / 5 - 8, 12, rx=2, fill=YELLOW, opacity=0.9)
    near = [(gx, gy + gh)]
    xx = gx
    while xx < gx + gw:
        bw = 40 + rnd.next() * 30
        top = town_y + 40 + rnd.next() * 40
        near += [(xx, top + 20), (xx + bw / 2, top), (xx + bw, top + 20)]
        xx += bw
    near += [(gx + gw, gy + gh)]
    s.polygon([(min(max(px, gx), gx + gw), py) for px, py in near], fill=UI_DARK)
    for _ in range(6):
        px, py = gx + 10 + rnd.next() * (gw - 30), town_y + 80 + rnd.next() * (gh * 0.4 - 90)
        if py < gy + gh - 14:
            s.rect(px, py, 8, 10, fill=YELLOW)
    # sashes
    s.line(gx + gw / 2, gy, gx + gw / 2, gy + gh, stroke=WOOD_MID, sw=14, cap="butt")
    s.line(gx, gy + gh * 0.46, gx + gw, gy + gh * 0.46, stroke=WOOD_MID, sw=14, cap="butt")
    for xs in (gx + gw / 2 - 7, gx + gw / 2 + 7):
        s.line(xs, gy, xs, gy + gh, stroke=INK, sw=2.5, cap="butt")
    for ys in (gy + gh * 0.46 - 7, gy + gh * 0.46 + 7):
        s.line(gx, ys, gx + gw, ys, stroke=INK, sw=2.5, cap="butt")
    s.line(gx + 14, gy + gh * 0.3, gx + 50, gy + 20, stroke=SKY, sw=5, opacity=0.5)
    s.rect(gx, gy, gw, gh, stroke=INK, sw=SW)
    s.rect(x + 8, y + 8, w - 16, 8, fill=WOOD_LIGHT)
    # sill
    s.rect(x - 16, y + h - 34, w + 32, 26, rx=4, fill=WOOD_LIGHT, stroke=INK, sw=SW)
    s.rect(x - 16, y + h - 12, w + 32, 10, rx=3, fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)


WINDOW_W = (380, 150, 230, 530)


def knight(s, x, y, w, h, sword=False):
    """The wooden knight, as tall as a child, on a plinth: his right gauntlet raised and
    empty, the shield across his chest. Box = hsKnight."""
    cx = x + w / 2 - 10
    bot = y + h - 6
    floor_shadow(s, cx + 10, bot, w + 10)
    # plinth
    s.rect(cx - 62, bot - 44, 124, 44, rx=4, fill=WOOD_DARK)
    s.rect(cx - 62, bot - 44, 124, 30, rx=4, fill=WOOD_MID)
    s.rect(cx - 62, bot - 44, 124, 44, rx=4, stroke=INK, sw=SW)
    # legs
    for lx in (cx - 40, cx + 6):
        s.rect(lx, y + 520, 34, bot - 44 - y - 520, rx=10, fill=WOOD_LIGHT, stroke=INK, sw=SW)
        s.rect(lx + 4, y + 700, 26, 110, rx=8, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
        s.rect(lx + 4, y + 700, 10, 106, rx=5, fill=BRASS)
        s.circle(lx + 17, y + 668, 18, fill=WOOD_MID, stroke=INK, sw=SW * 0.75)
        s.rect(lx - 8, bot - 84, 48, 40, rx=10, fill=WOOD_MID, stroke=INK, sw=SW)
    # torso and belt
    s.path(f"M{num(cx - 52)},{num(y + 200)} H{num(cx + 52)} L{num(cx + 44)},{num(y + 530)} H{num(cx - 44)} Z",
           fill=WOOD_LIGHT, stroke=INK, sw=SW)
    s.rect(cx - 48, y + 470, 96, 22, rx=4, fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
    s.rect(cx - 10, y + 472, 20, 18, rx=3, fill=BRASS, stroke=INK, sw=2)
    # raised right arm (on our right) with the empty gauntlet
    s.polyline([(cx + 48, y + 218), (cx + 82, y + 150), (cx + 74, y + 80)], stroke=INK, sw=30)
    s.polyline([(cx + 48, y + 218), (cx + 82, y + 150), (cx + 74, y + 80)], stroke=WOOD_LIGHT, sw=22)
    s.circle(cx + 82, y + 150, 13, fill=WOOD_MID, stroke=INK, sw=SW * 0.75)
    s.circle(cx + 50, y + 212, 22, fill=WOOD_MID, stroke=INK, sw=SW)
    gx, gy = cx + 72, y + 62
    s.rect(gx - 20, gy - 22, 40, 40, rx=12, fill=BRASS, stroke=INK, sw=SW)
    s.ellipse(gx, gy - 4, 8, 12, fill=INK)    # the empty grip
    # head and helmet
    s.rect(cx - 12, y + 170, 24, 34, fill=WOOD_MID, stroke=INK, sw=SW * 0.75)
    s.path(f"M{num(cx - 36)},{num(y + 180)} V{num(y + 120)} C{num(cx - 36)},{num(y + 80)} {num(cx + 36)},{num(y + 80)}"
           f" {num(cx + 36)},{num(y + 120)} V{num(y + 180)} Z", fill=BRASS_DARK, stroke=INK, sw=SW)
    s.path(f"M{num(cx - 30)},{num(y + 176)} V{num(y + 120)} C{num(cx - 30)},{num(y + 90)} {num(cx + 20)},{num(y + 86)}"
           f" {num(cx + 28)},{num(y + 116)} V{num(y + 176)} Z", fill=BRASS)
    s.rect(cx - 28, y + 126, 56, 10, rx=4, fill=INK)
    for i in range(3):
        s.line(cx - 12 + i * 12, y + 146, cx - 12 + i * 12, y + 168, stroke=INK, sw=3)
    s.path(f"M{num(cx)},{num(y + 88)} C{num(cx + 10)},{num(y + 60)} {num(cx + 30)},{num(y + 56)} {num(cx + 40)},"
           f"{num(y + 70)}", stroke=INK, sw=14)
    s.path(f"M{num(cx)},{num(y + 88)} C{num(cx + 10)},{num(y + 60)} {num(cx + 30)},{num(y + 56)} {num(cx + 40)},"
           f"{num(y + 70)}", stroke=RED, sw=8)
    # left arm holding the shield across the chest
    s.circle(cx - 50, y + 212, 22, fill=WOOD_MID, stroke=INK, sw=SW)
    sx, sy = cx - 4, y + 330
    s.path(f"M{num(sx - 58)},{num(sy - 92)} H{num(sx + 58)} V{num(sy - 10)} C{num(sx + 58)},{num(sy + 60)} "
           f"{num(sx + 10)},{num(sy + 100)} {num(sx)},{num(sy + 108)} C{num(sx - 10)},{num(sy + 100)} "
           f"{num(sx - 58)},{num(sy + 60)} {num(sx - 58)},{num(sy - 10)} Z", fill=BLUE, stroke=INK, sw=SW)
    s.path(f"M{num(sx - 46)},{num(sy - 80)} H{num(sx + 46)} V{num(sy - 14)} C{num(sx + 46)},{num(sy + 48)} "
           f"{num(sx + 8)},{num(sy + 84)} {num(sx)},{num(sy + 92)} C{num(sx - 8)},{num(sy + 84)} "
           f"{num(sx - 46)},{num(sy + 48)} {num(sx - 46)},{num(sy - 14)} Z", stroke=BRASS, sw=6)
    s.rect(sx - 8, sy - 80, 16, 170, fill=BRASS)
    s.rect(sx - 46, sy - 30, 92, 16, fill=BRASS)


KNIGHT_W = (620, 160, 170, 900)


def knight_sword(s):
    x, y, w, h = KNIGHT_W
    cx = x + w / 2 - 10
    gx, gy = cx + 72, y + 62
    s.polygon([(gx - 7, gy - 22), (gx - 7, gy - 130), (gx, gy - 148), (gx + 7, gy - 130), (gx + 7, gy - 22)],
              fill=WOOD_LIGHT, stroke=INK, sw=SW)
    s.line(gx, gy - 30, gx, gy - 132, stroke=WOOD_MID, sw=2.5)
    s.rect(gx - 26, gy - 30, 52, 12, rx=5, fill=WOOD_MID, stroke=INK, sw=SW)
    s.rect(gx - 20, gy - 22, 40, 40, rx=12, fill=BRASS, stroke=INK, sw=SW)
    s.rect(gx - 14, gy - 18, 28, 8, rx=3, fill=BRASS_DARK)


def west(out):
    s = Svg(900, 1100, sw=SW)
    shell(s, seed=4)
    projection_screen(s, *SCREEN_W)
    window(s, *WINDOW_W)
    # moonlight through the window onto the floor
    s.polygon([(400, 985), (590, 985), (640, 1100), (340, 1100)], fill=SKY, opacity=0.08)
    toolbox(s, *TOOLBOX_W)
    knight(s, *KNIGHT_W)
    s.save(os.path.join(out, "walls", "W.svg"))

    tx, ty, ts = TURTLE_LID
    overlay(out, "walls", "W_picTurtleOnLid", tx - 80, ty - 70, 150, 80, lambda s: turtle(s, tx, ty, ts))
    ax, ay, as_ = TURTLE_ASIDE
    overlay(out, "walls", "W_picTurtleAside", ax - 64, ay - 60, 130, 70, lambda s: turtle(s, ax, ay, as_, eyes=True))
    x, y, w, h = KNIGHT_W
    gx, gy = x + w / 2 - 10 + 72, y + 62
    overlay(out, "walls", "W_picKnightSword", gx - 30, gy - 152, 60, 174, knight_sword)
    ax_, ay_, aw, ah = screen_area()
    overlay(out, "walls", "W_picScreenPicSmall", ax_, ay_, aw, ah, screen_pic_small)
    overlay(out, "walls", "W_picScreenBlurSmall", ax_, ay_, aw, ah, screen_blur_small)
    x, y, w, h = TOOLBOX_W
    overlay(out, "walls", "W_picToolboxOpen", x, y - 10, w, 160, toolbox_open_small)
    overlay(out, "walls", "W_picToolboxDriver", x + 60, y + 100, 110, 40, toolbox_driver_small)
    overlay(out, "walls", "W_picToolboxBattery", x + 190, y + 92, 40, 50, toolbox_battery_small)


# ======================================================================================
# Floor: looking down in front of the fireplace: the rug pushed aside, the hatch
# ======================================================================================

HATCH_F = (230, 310, 440, 460)


def floor_top(s, seed=6):
    """Floorboards seen from above, running away from the viewer."""
    planks(s, 0, 0, 900, 1100, 9, WOOD_DARK, seam=INK, vertical=True, shade=None, seed=seed, sw=4,
                 grain=WOOD_MID)
    rnd = Rand(seed + 1)
    for i in range(9):
        if rnd.next() < 0.4:
            s.rect(i * 100, 0, 100, 1100, fill=WOOD_MID, opacity=0.3)
    for i in range(14):   # nail heads
        s.circle(50 + (i % 9) * 100 + (-30 if i % 2 else 30), 160 + (i * 277) % 900, 3.5, fill=INK)


def hearth_edge(s):
    """The top edge: the foot of the brick surround with the cold firebox, and the hearth
    stone in front of it."""
    s.rect(0, 0, 900, 70, fill=WOOD_LIGHT)
    for row in range(3):
        for i in range(-1, 17):
            x = i * 60 + (30 if row % 2 else 0)
            s.rect(x + 2, row * 24 + 2, 56, 20, rx=2, fill=WOOD_MID if (i + row) % 4 == 0 else WOOD_LIGHT)
    s.rect(300, 0, 300, 60, fill=INK)
    for i in range(7):
        s.ellipse(330 + i * 40, 40 + (i % 2) * 8, 16, 5, fill=PLASTER_SHADE, opacity=0.5)
    s.rect(0, 0, 900, 72, stroke=INK, sw=SW)
    # the hearth stone: three flags
    s.rect(150, 60, 600, 96, rx=4, fill=PLASTER_SHADE)
    s.rect(150, 60, 600, 14, fill=INK, opacity=0.3)
    s.polyline([(350, 74), (356, 156)], stroke=WOOD_LIGHT, sw=3)
    s.polyline([(560, 74), (552, 156)], stroke=WOOD_LIGHT, sw=3)
    s.rect(150, 144, 600, 12, rx=3, fill=WOOD_LIGHT, opacity=0.7)
    s.rect(150, 60, 600, 96, rx=4, stroke=INK, sw=SW)


def rug(s):
    """The round rug, pushed aside to the lower left, its edge folded back."""
    cx, cy, r = 40, 1010, 250
    s.circle(cx + 8, cy + 10, r, fill=INK, opacity=0.3)
    for rr, c in ((r, RED), (r - 24, ORANGE), (r - 40, RED), (r - 90, YELLOW), (r - 112, RED), (r - 170, ORANGE)):
        s.circle(cx, cy, rr, fill=c)
    for i in range(16):
        px, py = polar(cx, cy, r - 65, i * 22.5)
        s.polygon(diamond_points(px, py, 16, 22), fill=YELLOW)
    s.circle(cx, cy, r, stroke=INK, sw=SW)
    # a ruck where it was shoved aside
    for i, k in enumerate((0, 1)):
        a0, a1 = 25 + i * 16, 52 + i * 16
        p0, p1 = polar(cx, cy, r - 10, a0), polar(cx, cy, r - 150, a1)
        s.path(f"M{num(p0[0])},{num(p0[1])} Q{num((p0[0] + p1[0]) / 2 + 40)},{num((p0[1] + p1[1]) / 2 + 10)} "
               f"{num(p1[0])},{num(p1[1])}", stroke=INK, sw=14, opacity=0.3)
        s.path(f"M{num(p0[0] - 6)},{num(p0[1] - 6)} Q{num((p0[0] + p1[0]) / 2 + 34)},{num((p0[1] + p1[1]) / 2 + 4)} "
               f"{num(p1[0] - 6)},{num(p1[1] - 6)}", stroke=YELLOW, sw=4, opacity=0.6)
    for i in range(14):   # fringe
        px, py = polar(cx, cy, r, 4 + i * 7)
        qx, qy = polar(cx, cy, r + 16, 4 + i * 7)
        s.line(px, py, qx, qy, stroke=PLASTER_SHADE, sw=3)


def hatch(s, x, y, w, h):
    """The square hatch in the floor, shut, with its hinges and brass keyhole plate."""
    s.rect(x - 14, y - 14, w + 28, h + 28, rx=4, fill=INK)
    s.rect(x, y, w, h, fill=WOOD_MID)
    n = 5
    for i in range(n):
        py = y + i * h / n
        s.rect(x, py, w, h / n, fill=WOOD_MID if i % 2 == 0 else WOOD_LIGHT)
        s.rect(x, py + h / n - 8, w, 8, fill=WOOD_DARK, opacity=0.5)
        s.line(x, py, x + w, py, stroke=INK, sw=SW * 0.75)
    s.rect(x, y, w, h, stroke=INK, sw=SW)
    s.rect(x + 12, y + 12, w - 24, h - 24, stroke=WOOD_DARK, sw=3)
    for hx in (x + 70, x + w - 150):   # hinges at the top
        s.rect(hx, y - 20, 80, 34, rx=6, fill=BRASS_DARK, stroke=INK, sw=SW)
        for i in range(3):
            s.circle(hx + 16 + i * 24, y - 3, 4, fill=INK)
    cx, cy = x + w / 2, y + h / 2 + 10
    parts.keyhole_plate(s, cx, cy, 74, 120)


def hatch_plate_unlocked(s):
    x, y, w, h = HATCH_F
    parts.keyhole_plate(s, x + w / 2, y + h / 2 + 10, 74, 120, unlocked=True)


def hatch_open(s):
    """The hatch open: its lid swung up towards the hearth, the shallow box below."""
    x, y, w, h = HATCH_F
    s.rect(x - 14, y - 14, w + 28, h + 28, rx=4, fill=INK)
    s.rect(x + 10, y + 10, w - 20, h - 20, fill=WOOD_DARK)
    s.polygon([(x + 10, y + 10), (x + w - 10, y + 10), (x + w - 40, y + 40), (x + 40, y + 40)], fill=INK,
              opacity=0.6)
    s.polygon([(x + 10, y + 10), (x + 40, y + 40), (x + 40, y + h - 40), (x + 10, y + h - 10)], fill=WOOD_MID)
    s.rect(x + 40, y + 40, w - 80, h - 80, fill=WOOD_MID, opacity=0.5)
    s.rect(x + 40, y + 40, w - 80, h - 80, stroke=INK, sw=SW * 0.75)
    s.rect(x + 10, y + 10, w - 20, h - 20, stroke=INK, sw=SW)
    # the lid, standing up on its hinges: seen from above, short and wide
    s.polygon([(x - 6, y - 4), (x + w + 6, y - 4), (x + w - 20, y - 130), (x + 20, y - 130)], fill=WOOD_LIGHT,
              stroke=INK, sw=SW)
    for i in range(1, 4):
        ly = y - 4 - i * 126 / 4
        s.line(x - 6 + i * 6.5, ly, x + w + 6 - i * 6.5, ly, stroke=WOOD_MID, sw=3)
    s.rect(x - 6, y - 16, w + 12, 14, fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)


def floor(out):
    s = Svg(900, 1100, sw=SW)
    floor_top(s)
    hearth_edge(s)
    s.rect(0, 156, 900, 20, fill=INK, opacity=0.25)
    rug(s)
    hatch(s, *HATCH_F)
    s.save(os.path.join(out, "walls", "Floor.svg"))
    x, y, w, h = HATCH_F
    overlay(out, "walls", "Floor_picHatchUnlocked", x + w / 2 - 44, y + h / 2 + 10 - 68, 88, 136,
            hatch_plate_unlocked)
    overlay(out, "walls", "Floor_picHatchOpen", x - 20, y - 136, w + 40, h + 156, hatch_open)


def build(out):
    OVERLAYS.clear()
    north(out)
    east(out)
    south(out)
    west(out)
    floor(out)
