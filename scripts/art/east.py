"""The close-ups of the group "east": the desk with its three drawers and the boxes in
them, the diary, the mirror frame, the projector and the bookshelf with the egg and the
piggy bank; with their overlays and the pictures of their panel buttons.

All coordinates are picture coordinates (view area, 900 x 1100); docs/room.md gives
screen rectangles, which are 120 px lower: `P(x, y, w, h)` converts one. Things that
also stand in the east wall view keep the colours and shapes they have there.
"""

import math
import os

from palette import (INK, WOOD_DARK, WOOD_MID, WOOD_LIGHT, PLASTER, PLASTER_SHADE, BRASS, BRASS_DARK, NIGHT,
                     SKY, RED, ORANGE, YELLOW, GREEN, CYAN, BLUE, PURPLE, WHITE, SW_CLOSE, shade, vrect)
from svg import (Svg, Rand, num, polar, star_points, heart_d, picto, turn_arrow, check_mark, keyhole_d,
                 rounded_rect_d, wedge_d, diamond_points)
import parts
import walls

SW = SW_CLOSE
GROUP = "east"
P = vrect            # a screen rectangle of docs/room.md -> picture coordinates

OVERLAYS = []        # (file, w, h, screen centre), for the scene file


# ======================================================================================
# Output
# ======================================================================================

def _path(out, name):
    return os.path.join(out, GROUP, name + ".svg")


def frame(out, name, draw):
    """A 900 x 1100 background drawn by draw(s)."""
    s = Svg(900, 1100, sw=SW)
    draw(s)
    s.save(_path(out, name))


def overlay(out, name, x, y, w, h, draw):
    """draw(s) in frame coordinates, saved as only the box (x, y, w, h)."""
    s = Svg(w, h, sw=SW)
    with s.group(translate=(-x, -y)):
        draw(s)
    s.save(_path(out, name))
    OVERLAYS.append((f"{GROUP}/{name}.svg", w, h, (x + w / 2, y + 120 + h / 2)))


def picture(out, name, w, h, draw):
    """A button or part picture drawn in its own w x h box."""
    s = Svg(w, h, sw=SW)
    draw(s)
    s.save(_path(out, name))


# ======================================================================================
# Shared backdrops and materials
# ======================================================================================

def shadow(s, x, y, w, h, rx=0, opacity=0.3):
    s.rect(x, y, w, h, rx=rx, fill=INK, opacity=opacity)


def glint(s, x1, y1, x2, y2, w=8, opacity=0.6):
    s.line(x1, y1, x2, y2, stroke=WHITE, sw=w, opacity=opacity)


def desk_surface(s, y0=0, y1=1100, seed=31, light=(450, 520, 520, 420)):
    """The desk top seen from above: wide planks running left to right, warm lamp light."""
    s.rect(0, y0, 900, y1 - y0, fill=WOOD_MID)
    rnd = Rand(seed)
    n = max(1, round((y1 - y0) / 180))
    ph = (y1 - y0) / n
    for i in range(n):
        py = y0 + i * ph
        if i % 2:
            s.rect(0, py, 900, ph, fill=WOOD_LIGHT, opacity=0.35)
        s.line(0, py, 900, py, stroke=WOOD_DARK, sw=SW * 0.6)
        jx = 120 + rnd.next() * 660
        s.line(jx, py, jx, py + ph, stroke=WOOD_DARK, sw=SW * 0.5)
        for _ in range(3):
            gx = rnd.next() * 780
            gy = py + ph * (0.25 + 0.5 * rnd.next())
            gl = 80 + rnd.next() * 140
            s.path(f"M{num(gx)},{num(gy)} C{num(gx + gl * 0.3)},{num(gy - 6)} {num(gx + gl * 0.7)},{num(gy + 6)} "
                   f"{num(gx + gl)},{num(gy)}", stroke=WOOD_DARK, sw=SW * 0.4, opacity=0.6)
    walls.warm_light(s, *light, strength=0.09)


def plaster_wall(s, y0, y1, seed=7, patches=3):
    """Plain plaster with a few flat worn patches (a close-up's wall above the wainscot)."""
    s.rect(0, y0, 900, y1 - y0, fill=PLASTER)
    rnd = Rand(seed)
    for _ in range(patches):
        px = 40 + rnd.next() * 700
        py = y0 + 40 + rnd.next() * max(10, y1 - y0 - 140)
        pw, ph = 90 + rnd.next() * 140, 24 + rnd.next() * 26
        s.path(f"M{num(px)},{num(py + ph)} C{num(px + pw * 0.2)},{num(py)} {num(px + pw * 0.7)},{num(py)} "
               f"{num(px + pw)},{num(py + ph * 0.6)} C{num(px + pw * 0.8)},{num(py + ph)} {num(px + pw * 0.3)},"
               f"{num(py + ph * 1.1)} {num(px)},{num(py + ph)} Z", fill=PLASTER_SHADE, opacity=0.5)


def felt(s, x, y, w, h, colour, rx=10, seed=3):
    """A felt lining: flat colour, its shade along the top and left inner walls."""
    s.rect(x, y, w, h, rx=rx, fill=colour)
    s.path(f"M{num(x)},{num(y + h)} V{num(y + rx)} Q{num(x)},{num(y)} {num(x + rx)},{num(y)} H{num(x + w)} "
           f"V{num(y + 16)} H{num(x + 16)} V{num(y + h)} Z", fill=shade(colour), opacity=0.7)
    rnd = Rand(seed)
    for _ in range(6):
        fx, fy = x + 50 + rnd.next() * (w - 100), y + 50 + rnd.next() * (h - 100)
        s.line(fx, fy, fx + 16, fy + 4, stroke=shade(colour), sw=3, opacity=0.5)
    s.rect(x, y, w, h, rx=rx, stroke=INK, sw=SW * 0.75)


def brass_badge(s, cx, cy, r, emblem):
    """A round brass badge with an engraved pictogram (the lock side of a clue)."""
    s.circle(cx, cy + 4, r, fill=BRASS_DARK)
    s.circle(cx, cy, r, fill=BRASS, stroke=INK, sw=SW * 0.75)
    s.circle(cx, cy, r - 8, stroke=BRASS_DARK, sw=3)
    picto(s, emblem, cx, cy, r * 1.2, colour=BRASS_DARK, hole=BRASS)


def screw(s, cx, cy, r=7, angle=35):
    parts.screw_head(s, cx, cy, r, angle)


def emblem_plate(s, cx, cy, w, h, emblem, unlocked=False):
    """A brass keyhole plate with its emblem engraved large above the keyhole. Locked: the
    dark keyhole upright; unlocked: the cylinder turned a quarter (as parts.keyhole_plate)."""
    r = w / 2
    d = (f"M{num(cx - r)},{num(cy - h / 2 + r)} A{num(r)},{num(r)} 0 0 1 {num(cx + r)},{num(cy - h / 2 + r)} "
         f"V{num(cy + h / 2 - r * 0.5)} A{num(r)},{num(r * 0.5)} 0 0 1 {num(cx - r)},{num(cy + h / 2 - r * 0.5)} Z")
    s.path(d, fill=BRASS_DARK)
    with s.group(translate=(0, -4)):
        s.path(d, fill=BRASS)
    s.path(d, stroke=INK, sw=SW * 0.75)
    ey = cy - h * 0.2
    picto(s, emblem, cx, ey, w * 0.56, colour=BRASS_DARK, hole=BRASS)
    for sx in (cx - w * 0.3, cx + w * 0.3):
        s.circle(sx, cy + h * 0.36, max(2.5, w * 0.055), fill=BRASS_DARK, stroke=INK, sw=SW * 0.35)
    ky, ks = cy + h * 0.17, h * 0.34
    if not unlocked:
        s.path(keyhole_d(cx, ky, ks), fill=INK)
    else:
        s.circle(cx, ky, ks * 0.44, fill=BRASS_DARK, stroke=INK, sw=SW * 0.5)
        with s.group(rotate=(90, cx, ky)):
            s.path(keyhole_d(cx, ky, ks * 0.72), fill=INK)


# ======================================================================================
# The desk
# ======================================================================================

DRAWERS = [("bird", P(560, 520, 260, 160)), ("arrow", P(560, 720, 260, 160)), ("helmet", P(560, 920, 260, 160))]
DESK_TOP, DESK_FRONT = 352, 394          # the desk top's front edge and the foot of its face
PLATE_W, PLATE_H = 72, 120


def drawer_plate_centre(i):
    x, y, w, h = DRAWERS[i][1]
    return x + w / 2, y + h / 2 - 2


def desk_lamp_close(s, fx, fy, k=2.1):
    """The east wall's desk lamp, k times bigger, its foot at (fx, fy)."""
    with s.group(translate=(fx, fy), scale=k), walls.lines(SW / k):
        walls.desk_lamp(s, 0, 0)


def desk(s):
    # the wall behind, with the wainscot showing under the desk
    parts.wall(s, 0, 0, 900, 1000, rail=470, panels=3, skirting=40, seed=5, corners=False)
    s.rect(0, 0, 900, 60, fill=INK, opacity=0.12)
    walls.warm_light(s, 700, 150, 260, 110, strength=0.14)
    parts.floorboards(s, 0, 1000, 900, 100, boards=8, vp=(450, -1600), seed=13)
    # under the top: apron, the left leg, the stretcher and the pedestal
    s.rect(0, DESK_FRONT, 900, 60, fill=INK, opacity=0.3)
    s.rect(60, 880, 480, 26, fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
    s.rect(30, DESK_FRONT, 52, 646, fill=WOOD_MID)
    s.rect(30, DESK_FRONT, 16, 646, fill=WOOD_LIGHT)
    s.rect(66, DESK_FRONT, 16, 646, fill=WOOD_DARK)
    s.rect(30, DESK_FRONT, 52, 646, stroke=INK, sw=SW)
    walls.floor_shadow(s, 470, 1046, 900, 26)
    px, pw = 540, 300
    s.rect(px, DESK_FRONT - 4, pw, 640, fill=WOOD_DARK, stroke=INK, sw=SW)
    s.rect(px + 10, DESK_FRONT, 10, 620, fill=WOOD_MID)
    s.rect(px - 6, 1008, pw + 12, 30, rx=4, fill=WOOD_MID, stroke=INK, sw=SW)
    for i, (em, (x, y, w, h)) in enumerate(DRAWERS):
        s.rect(x + 2, y + 4, w - 4, h - 4, rx=6, fill=INK, opacity=0.45)
        parts.drawer_front(s, x + 5, y + 5, w - 10, h - 10, fitting=None)
        cx, cy = drawer_plate_centre(i)
        emblem_plate(s, cx, cy, PLATE_W, PLATE_H, em)
    # the apron between the leg and the pedestal
    s.rect(82, DESK_FRONT - 2, 458, 44, fill=WOOD_MID, stroke=INK, sw=SW)
    s.line(82, DESK_FRONT + 10, 540, DESK_FRONT + 10, stroke=WOOD_LIGHT, sw=4)
    # the top: its surface seen from above and its front face
    s.polygon([(46, 170), (854, 170), (890, DESK_TOP), (10, DESK_TOP)], fill=WOOD_MID)
    for i, t in enumerate((0.36, 0.68)):
        y = 170 + (DESK_TOP - 170) * t
        s.line(46 - 36 * t, y, 854 + 36 * t, y, stroke=WOOD_DARK, sw=SW * 0.5)
    s.polygon([(46, 170), (854, 170), (866, 230), (34, 230)], fill=WOOD_DARK, opacity=0.25)
    walls.warm_light(s, 560, 280, 360, 80, strength=0.22)
    s.polygon([(46, 170), (854, 170), (890, DESK_TOP), (10, DESK_TOP)], stroke=INK, sw=SW)
    s.rect(4, DESK_TOP, 892, DESK_FRONT - DESK_TOP, rx=5, fill=WOOD_DARK)
    s.rect(4, DESK_TOP, 892, DESK_FRONT - DESK_TOP - 8, rx=5, fill=WOOD_MID)
    s.rect(8, DESK_TOP + 4, 884, 8, rx=3, fill=WOOD_LIGHT)
    s.rect(4, DESK_TOP, 892, DESK_FRONT - DESK_TOP, rx=5, stroke=INK, sw=SW)
    # a few wood curls on the floor: it is a toymaker's bench
    for cx, cy, r in ((170, 1060, 14), (215, 1072, 10), (640, 1066, 12), (300, 1050, 9)):
        s.path(f"M{num(cx - r)},{num(cy)} a{num(r)},{num(r * 0.6)} 0 1 1 {num(r * 1.6)},{num(-r * 0.3)}",
               stroke=WOOD_LIGHT, sw=5)
    # on the top: a pot of brushes at the back, the lamp, Ezra Hollow's card, the diary
    brush_pot(s, 96, 292)
    desk_lamp_close(s, 800, 326, k=1.7)
    card_on_desk(s)
    diary_on_desk(s)


def brush_pot(s, cx, by):
    """A tin pot of paint brushes standing on the desk (decoration)."""
    for dx, h, c in ((-14, 120, RED), (6, 140, BLUE), (20, 110, GREEN)):
        s.line(cx + dx * 0.6, by - 60, cx + dx, by - h, stroke=INK, sw=10)
        s.line(cx + dx * 0.6, by - 60, cx + dx, by - h, stroke=WOOD_LIGHT, sw=5)
        s.path(f"M{num(cx + dx - 5)},{num(by - h + 4)} Q{num(cx + dx)},{num(by - h - 22)} {num(cx + dx + 5)},"
               f"{num(by - h + 4)} Z", fill=c, stroke=INK, sw=2.5)
    s.ellipse(cx + 4, by, 44, 9, fill=INK, opacity=0.3)
    s.rect(cx - 36, by - 80, 72, 80, rx=6, fill=NIGHT)
    s.rect(cx - 36, by - 80, 58, 74, rx=6, fill=BLUE)
    s.rect(cx - 36, by - 80, 72, 80, rx=6, stroke=INK, sw=SW * 0.75)
    s.ellipse(cx, by - 80, 36, 8, fill=INK, stroke=INK, sw=SW * 0.5)
    s.line(cx - 24, by - 66, cx - 24, by - 16, stroke=SKY, sw=5, opacity=0.7)


CARD = P(392, 298, 330, 174)     # the label lblCard lies on this card (moved clear of drawer 1)


def card_on_desk(s):
    x, y, w, h = CARD
    s.rect(x + 8, y + 10, w, h, rx=6, fill=INK, opacity=0.3)
    s.rect(x, y, w, h, rx=6, fill=WHITE, stroke=INK, sw=SW * 0.6)
    s.rect(x + 10, y + 10, w - 20, h - 20, rx=3, stroke=PLASTER_SHADE, sw=3)


DIARY_D = (88, 282, 296, 130)   # the closed diary on the desk: cover and front edge


def diary_on_desk(s):
    x, y, w, h = DIARY_D
    s.ellipse(x + w / 2 + 10, y + h - 4, w / 2 + 10, 12, fill=INK, opacity=0.3)
    walls.diary_closed(s, x, y, w, h, sw=SW)
    # a brass keyhole on the clasp, as in the diary's own close-up
    cx = x + w * 0.6 + 7
    s.rect(cx - 14, y + h * 0.44, 28, 24, rx=5, fill=BRASS, stroke=INK, sw=SW * 0.6)
    s.path(keyhole_d(cx, y + h * 0.44 + 12, 16), fill=INK)


def diary_clasp_small(unlocked):
    """The clasp of the diary on the desk, locked or turned open."""
    def draw(s):
        x, y, w, h = DIARY_D
        cx, cy = x + w * 0.6 + 7, y + h * 0.44 + 12
        s.rect(cx - 14, cy - 12, 28, 24, rx=5, fill=BRASS, stroke=INK, sw=SW * 0.6)
        if unlocked:
            s.circle(cx, cy, 6, fill=BRASS_DARK, stroke=INK, sw=2)
            s.rect(cx - 7, cy - 2, 14, 4, rx=2, fill=INK)
        else:
            s.path(keyhole_d(cx, cy, 16), fill=INK)
    return draw


def desk_plate(i, unlocked):
    def draw(s):
        cx, cy = drawer_plate_centre(i)
        emblem_plate(s, cx, cy, PLATE_W, PLATE_H, DRAWERS[i][0], unlocked)
    return draw


def build_desk(out):
    frame(out, "Desk", desk)
    x, y, w, h = DIARY_D
    cx, cy = x + w * 0.6 + 7, y + h * 0.44 + 12
    overlay(out, "Desk_picDiaryUnlocked", round(cx - 18), round(cy - 16), 36, 32, diary_clasp_small(True))
    for i in range(3):
        cx, cy = drawer_plate_centre(i)
        for look, unlocked in (("Locked", False), ("Unlocked", True)):
            overlay(out, f"Desk_pic{look}{i + 1}", round(cx - 40), round(cy - 66), 80, 128, desk_plate(i, unlocked))


# ======================================================================================
# Inside a pulled-out drawer (Drawer1..3 and their open boxes)
# ======================================================================================

DRAWER_IN = (70, 116, 760, 774)    # the drawer's floor: x, y, w, h


def drawer_inside(s, which, seed=41):
    """Looking down into drawer `which` (0..2), pulled out: its sides and back, the plank
    floor, and at the bottom its front board with the opened plate and emblem."""
    s.rect(0, 0, 900, 1100, fill=WOOD_DARK)
    s.rect(0, 0, 900, 70, fill=INK, opacity=0.55)
    x, y, w, h = DRAWER_IN
    # back board: its top edge and its inner face in shadow
    s.rect(30, 46, 840, 22, rx=4, fill=WOOD_LIGHT, stroke=INK, sw=SW * 0.75)
    s.polygon([(40, 68), (860, 68), (x + w, y), (x, y)], fill=WOOD_MID)
    s.polygon([(40, 68), (860, 68), (x + w, y), (x, y)], fill=INK, opacity=0.35)
    # floor planks running towards the back
    s.rect(x, y, w, h, fill=WOOD_LIGHT)
    rnd = Rand(seed)
    for i in range(1, 6):
        px = x + i * w / 6
        s.line(px, y, px, y + h, stroke=WOOD_MID, sw=SW * 0.6)
        gy = y + 60 + rnd.next() * (h - 200)
        s.line(px - w / 12 + 10, gy, px - w / 12 + 10, gy + 80 + rnd.next() * 90, stroke=WOOD_MID, sw=3,
               opacity=0.7)
    s.rect(x, y, w, 40, fill=INK, opacity=0.22)
    # sides: their inner faces and their top edges
    for k, x0 in ((1, 30), (-1, 870)):
        xi = x if k == 1 else x + w
        s.polygon([(x0 + k * 10, 68), (xi, y), (xi, y + h), (x0 + k * 10, y + h + 10)], fill=WOOD_MID)
        s.polygon([(x0 + k * 10, 68), (xi, y), (xi, y + h), (x0 + k * 10, y + h + 10)], fill=INK, opacity=0.25)
        s.rect(min(x0, x0 + k * 22), 46, 22, y + h - 30, rx=4, fill=WOOD_LIGHT, stroke=INK, sw=SW * 0.75)
    s.rect(x, y, w, h, stroke=INK, sw=SW * 0.75)
    # the front board seen from the front, with its plate turned open
    fy = y + h
    s.rect(14, fy - 6, 872, 120, rx=8, fill=WOOD_DARK)
    s.rect(14, fy - 6, 872, 110, rx=8, fill=WOOD_MID)
    s.rect(18, fy - 2, 864, 12, rx=5, fill=WOOD_LIGHT)
    s.rect(14, fy - 6, 872, 120, rx=8, stroke=INK, sw=SW)
    s.rect(50, fy + 18, 800, 78, rx=4, stroke=WOOD_DARK, sw=SW * 0.6)
    emblem_plate(s, 450, fy + 54, 56, 94, DRAWERS[which][0], unlocked=True)
    # under the drawer: the dark pedestal
    s.rect(0, fy + 114, 900, 1100 - fy - 114, fill=INK, opacity=0.5)


def box_shadow(s, x, y, w, h):
    s.rect(x + 14, y + 18, w, h, rx=10, fill=INK, opacity=0.35)


# -- Drawer 1: the xylophone box -------------------------------------------------------

BAR_COLOURS = [RED, ORANGE, YELLOW, GREEN, CYAN, BLUE, PURPLE]


def bar_rect(i):
    return P(160 + 88 * i, 450 + 15 * i, 70, 480 - 30 * i)


XYLO = (100, 210, 700, 660)   # the xylophone box seen from above (lid face and front side)
LAMP_D1 = P(720, 400, 50, 50)


def xylophone_box(s):
    x, y, w, h = XYLO
    box_shadow(s, x, y, w, h)
    s.rect(x, y, w, h, rx=12, fill=WOOD_MID)                  # front side
    s.rect(x, y, w, h - 34, rx=12, fill=WOOD_LIGHT)           # the lid
    s.rect(x + 20, y + 20, w - 40, h - 74, rx=8, stroke=WOOD_MID, sw=SW * 0.75)
    s.rect(x, y, w, h, rx=12, stroke=INK, sw=SW)
    s.line(x, y + h - 34, x + w, y + h - 34, stroke=INK, sw=SW * 0.75)
    for cx in (x + 40, x + w - 40):   # the front clasps
        s.rect(cx - 14, y + h - 40, 28, 36, rx=5, fill=BRASS, stroke=INK, sw=SW * 0.5)
    # the two felt rails the bars lie on
    for k in (1, -1):
        (x0, y0, _, h0), (x6, y6, _, h6) = bar_rect(0), bar_rect(6)
        a = (x0 - 26, y0 + 50 if k == 1 else y0 + h0 - 50)
        b = (x6 + 96, y6 + 50 + 15 * 1.3 if k == 1 else y6 + h6 - 50 - 15 * 1.3)
        s.line(a[0], a[1], b[0], b[1], stroke=INK, sw=34)
        s.line(a[0], a[1], b[0], b[1], stroke=RED, sw=24)
        s.line(a[0], a[1] + 6, b[0], b[1] + 6, stroke=WOOD_DARK, sw=6, opacity=0.6)
    brass_badge(s, 178, 278, 44, "bird")
    s.rect(LAMP_D1[0] - 12, LAMP_D1[1] - 12, 74, 74, rx=12, fill=BRASS_DARK, stroke=INK, sw=SW * 0.6)
    parts.lamp(s, *LAMP_D1, "off")


def bar(s, i, x, y, pressed=False):
    """Xylophone bar i (0 red .. 6 purple) at (x, y), with i + 1 white dots between its two
    pins. Pressed: the struck bar, darker and with a white ring."""
    _, _, w, h = bar_rect(i)
    c = BAR_COLOURS[i]
    s.rect(x + 3, y + 3, w - 6, h - 6, rx=14, fill=shade(c))
    s.rect(x + 3, y + 3, w - 20, h - 6, rx=14, fill=c)
    s.rect(x + 12, y + 14, 8, h - 28, rx=4, fill=WHITE, opacity=0.35)
    s.rect(x + 3, y + 3, w - 6, h - 6, rx=14, stroke=INK, sw=SW)
    for py in (y + 50, y + h - 50):
        s.circle(x + w / 2, py, 8, fill=BRASS, stroke=INK, sw=SW * 0.5)
    n = i + 1
    top, bot = y + 86, y + h - 86
    step = (bot - top) / max(n - 1, 1)
    for k in range(n):
        cy = (top + bot) / 2 if n == 1 else top + k * step
        s.circle(x + w / 2 - 3, cy, 10, fill=WHITE, stroke=INK, sw=3)
    if pressed:
        s.rect(x + 3, y + 3, w - 6, h - 6, rx=14, fill=INK, opacity=0.3)
        s.rect(x + 3, y + 3, w - 6, h - 6, rx=14, stroke=WHITE, sw=4, opacity=0.9)


def drawer1(s):
    drawer_inside(s, 0)
    xylophone_box(s)
    for i in range(7):
        x, y, w, h = bar_rect(i)
        bar(s, i, x, y)


# -- the open boxes --------------------------------------------------------------------

def open_box(s, x, y, w, h, body, rim, lining, lid_h=190, lid_fill=None, seed=5):
    """A box standing open, close up: its lid raised at the back (we see the underside), the
    rim, the lined inside and the front side. Returns the inside box (x, y, w, h)."""
    lid_fill = lid_fill or body
    # the raised lid, leaning back
    s.polygon([(x + 20, y), (x + w - 20, y), (x + w - 50, y - lid_h), (x + 50, y - lid_h)], fill=shade(lid_fill),
              stroke=INK, sw=SW)
    s.polygon([(x + 44, y - 16), (x + w - 44, y - 16), (x + w - 68, y - lid_h + 18), (x + 68, y - lid_h + 18)],
              fill=lid_fill, stroke=INK, sw=SW * 0.6)
    for hx in (x + 120, x + w - 160):
        s.rect(hx, y - 10, 40, 22, rx=4, fill=BRASS, stroke=INK, sw=SW * 0.5)
    box_shadow(s, x, y, w, h)
    s.rect(x, y, w, h, rx=12, fill=shade(body))
    s.rect(x, y, w, h - 50, rx=12, fill=body)
    s.rect(x, y, w, h - 50, rx=12, fill=rim)
    ix, iy, iw, ih = x + 30, y + 28, w - 60, h - 110
    felt(s, ix, iy, iw, ih, lining, seed=seed)
    s.rect(x, y, w, h, rx=12, stroke=INK, sw=SW)
    s.line(x, y + h - 50, x + w, y + h - 50, stroke=INK, sw=SW * 0.75)
    return ix, iy, iw, ih


def drawer_edges(s, which):
    """The drawer around a close-up of its box: the sides at the edges, the front board."""
    s.rect(0, 0, 900, 1100, fill=WOOD_LIGHT)
    rnd = Rand(which + 3)
    for i in range(1, 5):
        px = i * 180 + rnd.next() * 20
        s.line(px, 0, px, 1100, stroke=WOOD_MID, sw=SW * 0.6)
    for x0 in (0, 850):
        s.rect(x0, 0, 50, 1100, fill=WOOD_MID)
        s.rect(x0 + (36 if x0 == 0 else 0), 0, 14, 1100, fill=WOOD_DARK, opacity=0.6)
    s.line(50, 0, 50, 1100, stroke=INK, sw=SW * 0.75)
    s.line(850, 0, 850, 1100, stroke=INK, sw=SW * 0.75)
    s.rect(0, 960, 900, 140, fill=WOOD_MID)
    s.rect(0, 960, 900, 16, fill=WOOD_LIGHT)
    s.line(0, 960, 900, 960, stroke=INK, sw=SW)
    s.rect(0, 1040, 900, 60, fill=INK, opacity=0.4)


def drawer1_box(s):
    drawer_edges(s, 0)
    ix, iy, iw, ih = open_box(s, 170, 420, 560, 400, WOOD_MID, WOOD_LIGHT, GREEN, lid_h=230,
                              lid_fill=WOOD_LIGHT)
    # the bars ride on the raised lid, seen from below: their pins through the wood
    for i in range(7):
        px = 262 + i * 62
        s.circle(px, 250, 6, fill=BRASS_DARK)
        s.circle(px, 370, 6, fill=BRASS_DARK)
    # a felt divider between the heart and the matches
    s.rect(462, iy, 18, ih, fill=shade(GREEN), stroke=INK, sw=SW * 0.5)
    # the xylophone's two mallets, left lying in the drawer: in the drawer's own dull
    # tones, scenery and nothing to take
    for (x1, y1, x2, y2) in ((236, 906, 430, 884), (500, 918, 690, 900)):
        s.line(x1, y1, x2, y2, stroke=WOOD_DARK, sw=9)
        s.circle(x2 + 12, y2 - 1, 17, fill=shade(WOOD_LIGHT), stroke=WOOD_DARK, sw=3)


def heart_item(s, cx, cy, size):
    """The red clockwork heart: a gear on its face, rivets, a winding key on top (as the
    heart in the bar)."""
    s.ellipse(cx + 10, cy + size * 0.44, size * 0.4, size * 0.08, fill=INK, opacity=0.35)
    # the winding key behind the top right lobe
    kx, ky = cx + size * 0.3, cy - size * 0.42
    s.line(cx + size * 0.16, cy - size * 0.26, kx, ky, stroke=INK, sw=10)
    s.line(cx + size * 0.16, cy - size * 0.26, kx, ky, stroke=BRASS, sw=4)
    for a in (-1, 1):
        with s.group(rotate=(35, kx, ky)):
            s.ellipse(kx + a * size * 0.1, ky, size * 0.1, size * 0.06, fill=BRASS, stroke=INK, sw=3)
    s.path(heart_d(cx, cy, size), fill=shade(RED))
    with s.group(translate=(-size * 0.04, -size * 0.05)):
        s.path(heart_d(cx, cy, size * 0.94), fill=RED)
    s.path(heart_d(cx, cy, size), stroke=INK, sw=SW)
    s.path(f"M{num(cx - size * 0.36)},{num(cy - size * 0.14)} C{num(cx - size * 0.36)},{num(cy - size * 0.3)} "
           f"{num(cx - size * 0.26)},{num(cy - size * 0.36)} {num(cx - size * 0.16)},{num(cy - size * 0.32)}",
           stroke=WHITE, sw=7, opacity=0.6)
    s.path(f"M{num(cx + size * 0.02)},{num(cy - size * 0.28)} C{num(cx - size * 0.06)},{num(cy - size * 0.05)} "
           f"{num(cx + size * 0.08)},{num(cy + size * 0.14)} {num(cx)},{num(cy + size * 0.38)}", stroke=WOOD_DARK,
           sw=3, opacity=0.6)
    for k in range(5):
        s.circle(cx + size * (0.18 + 0.03 * k), cy - size * 0.12 + k * size * 0.1, size * 0.022, fill=BRASS,
                 stroke=INK, sw=1.5)
    gx, gy = cx - size * 0.14, cy + size * 0.04
    picto(s, "gear", gx, gy, size * 0.4, colour=BRASS, hole=RED)
    s.circle(gx, gy, size * 0.06, fill=BRASS_DARK, stroke=INK, sw=3)


def matchbox_item(s, x, y, w, h):
    """The small matchbox, its tray pushed half open with the red heads showing, one match
    lying beside it (as the matches in the bar)."""
    bh = h * 0.74
    s.rect(x + 8, y + 10, w - 6, bh, rx=6, fill=INK, opacity=0.35)
    # the tray, pulled out to the right
    tx = x + w * 0.5
    s.rect(tx, y + 6, w * 0.48, bh - 8, rx=4, fill=WOOD_LIGHT, stroke=INK, sw=SW * 0.75)
    for i in range(4):
        my = y + 16 + i * (bh - 28) / 3.2
        s.line(tx + 8, my, tx + w * 0.4, my, stroke=WOOD_MID, sw=6)
        s.ellipse(tx + w * 0.42, my, 7, 6, fill=RED, stroke=INK, sw=2)
    # the sleeve: red sides, a yellow-edged white label with a flame
    bw = w * 0.64
    s.rect(x, y, bw, bh, rx=5, fill=shade(RED))
    s.rect(x, y, bw, bh - 8, rx=5, fill=RED)
    s.rect(x + 6, y + 5, bw - 12, bh - 20, rx=4, fill=YELLOW)
    s.rect(x + 14, y + 11, bw - 28, bh - 32, rx=3, fill=WHITE)
    picto(s, "flame", x + bw / 2, y + bh / 2 - 5, bh * 0.42, colour=ORANGE, hole=YELLOW)
    s.rect(x, y, bw, bh, rx=5, stroke=INK, sw=SW * 0.75)
    # a loose match
    my = y + h - 10
    s.line(x + 16, my, x + w * 0.7, my - 8, stroke=INK, sw=10)
    s.line(x + 16, my, x + w * 0.7, my - 8, stroke=WOOD_LIGHT, sw=5)
    s.ellipse(x + w * 0.72, my - 8, 10, 8, fill=RED, stroke=INK, sw=2.5)


HEART_R = P(250, 620, 180, 180)
MATCH_R = P(500, 650, 160, 120)


def draw_heart(s):
    x, y, w, h = HEART_R
    heart_item(s, x + w / 2 - 6, y + h / 2 + 10, 132)


def draw_match(s):
    x, y, w, h = MATCH_R
    matchbox_item(s, x + 8, y + 10, w - 16, h - 18)


# -- Drawer 2: the opera glasses and the brass box with the knob ------------------------

BRASS_BOX = (450, 300, 370, 580)      # picture coordinates of (450, 420)-(820, 1000)
LID_TOP = 362                          # the lid's top face ends here; its front edge follows
LID_EDGE = 420
KNOB = (635, 580, 140)
KNOB_BTN = [P(470, 860, 110, 110), P(690, 860, 110, 110)]   # 0: anticlockwise, 1: clockwise
LAMP_D2 = P(610, 480, 50, 50)
OPERA_R = P(110, 800, 280, 180)


def turn_pair(s, cx, cy, r, colour):
    """A turning arrow with a head at each end: "turn it" either way (the lid's engraving)."""
    s.path(f"M{num(cx - r * 0.87)},{num(cy + r * 0.5)} A{num(r)},{num(r)} 0 1 1 {num(cx + r * 0.87)},{num(cy + r * 0.5)}",
           stroke=colour, sw=r * 0.3)
    for sx in (-1, 1):
        px, py = cx + sx * r * 0.87, cy + r * 0.5
        s.polygon([(px - r * 0.36, py - r * 0.1), (px + r * 0.36, py - r * 0.1), (px + sx * r * 0.05, py + r * 0.45)],
                  fill=colour)


def brass_box(s):
    x, y, w, h = BRASS_BOX
    box_shadow(s, x, y, w, h)
    # front face
    s.rect(x, LID_EDGE - 10, w, y + h - LID_EDGE + 10, rx=10, fill=BRASS_DARK)
    s.rect(x, LID_EDGE - 10, w, y + h - LID_EDGE - 4, rx=10, fill=BRASS)
    s.rect(x, LID_EDGE - 10, w, y + h - LID_EDGE + 10, rx=10, stroke=INK, sw=SW)
    for cx in (x + 22, x + w - 22):
        for cy in (LID_EDGE + 18, y + h - 30):
            s.circle(cx, cy, 6, fill=BRASS_DARK, stroke=INK, sw=2)
    # the knob's dial ring with eight ticks
    kx, ky, kr = KNOB
    s.circle(kx, ky + 6, kr + 20, fill=BRASS_DARK)
    s.circle(kx, ky, kr + 20, fill=BRASS, stroke=INK, sw=SW * 0.75)
    for i in range(8):
        a, b = polar(kx, ky, kr + 4, i * 45), polar(kx, ky, kr + 16, i * 45)
        s.line(a[0], a[1], b[0], b[1], stroke=INK, sw=5)
    s.circle(kx, ky, kr - 4, fill=INK, opacity=0.35)
    # the button sockets
    for bx, by, bw, bh in KNOB_BTN:
        s.circle(bx + bw / 2, by + bh / 2 + 4, bw / 2 + 6, fill=BRASS_DARK, stroke=INK, sw=SW * 0.6)
    brass_lid(s)
    lamp_mount_d2(s)


def brass_lid(s, solved=False):
    """The brass box's lid: top face with the engraved knob and five turns (filled in with
    the answer once solved), then its thick front edge."""
    x, y, w, h = BRASS_BOX
    s.rect(x - 6, y, w + 12, LID_EDGE - y, rx=10, fill=BRASS_DARK)
    s.rect(x - 6, y, w + 12, LID_TOP - y, rx=10, fill=BRASS)
    s.rect(x - 6, LID_TOP, w + 12, LID_EDGE - LID_TOP - 8, fill=BRASS)
    s.line(x, LID_TOP, x + w, LID_TOP, stroke=INK, sw=SW * 0.6)
    s.rect(x - 6, y, w + 12, LID_EDGE - y, rx=10, stroke=INK, sw=SW)
    s.line(x + 10, y + 8, x + w - 10, y + 8, stroke=WHITE, sw=4, opacity=0.5)
    ey = (y + LID_TOP) / 2 + 1
    picto(s, "knob", x + 44, ey, 44, colour=BRASS_DARK, hole=BRASS)
    for i in range(5):
        turn_pair(s, *lid_mark_centre(i), 17, BRASS_DARK)
    if solved:
        for i, b in enumerate(KNOB_ANSWER):
            turn_mark(s, *lid_mark_centre(i), clockwise=b == 1)


KNOB_ANSWER = (1, 1, 0, 1, 0)   # the knob's turns (button 1 clockwise, 0 anticlockwise)


def lid_mark_centre(i):
    """The centre of the lid's i-th turn mark (picture coordinates)."""
    x, y = BRASS_BOX[0], BRASS_BOX[1]
    return x + 112 + i * 54, (y + LID_TOP) / 2 + 5


def turn_mark(s, cx, cy, clockwise):
    """A turn mark filled in: the way the knob was turned, lit on a dark disc."""
    s.circle(cx, cy, 22, fill=BRASS_DARK, stroke=INK, sw=3)
    turn_arrow(s, cx, cy, 12, clockwise=clockwise, width=5, colour=YELLOW)


def lamp_mount_d2(s):
    s.rect(LAMP_D2[0] - 8, LAMP_D2[1] - 4, 66, 58, rx=10, fill=BRASS_DARK, stroke=INK, sw=SW * 0.5)
    parts.lamp(s, *LAMP_D2, "off")


def lid_lifted(s):
    """The solved knob box: its lid has sprung up on its hinges, a lit gap under it."""
    x, y, w, h = BRASS_BOX
    s.rect(x - 6, LID_EDGE - 26, w + 12, 34, fill=INK)
    s.rect(x + 14, LID_EDGE - 14, w - 28, 14, rx=6, fill=YELLOW, opacity=0.8)
    with s.group(translate=(0, -24)):
        brass_lid(s, solved=True)
    lamp_mount_d2(s)


def knob_pic(s, cx, cy, r):
    """The knob (tsumami): a ribbed brass grip with a pointer, plain all round so that it
    may turn to any angle."""
    s.polygon(star_points(cx, cy, r, r * 0.9, n=20), fill=BRASS_DARK, stroke=INK, sw=SW)
    s.circle(cx, cy, r * 0.8, fill=BRASS, stroke=INK, sw=SW * 0.75)
    s.circle(cx, cy, r * 0.62, stroke=BRASS_DARK, sw=6)
    s.circle(cx, cy, r * 0.2, fill=BRASS_DARK, stroke=INK, sw=4)
    s.polygon([(cx, cy - r * 0.96), (cx + r * 0.12, cy - r * 0.55), (cx + r * 0.06, cy - r * 0.24),
               (cx - r * 0.06, cy - r * 0.24), (cx - r * 0.12, cy - r * 0.55)], fill=RED, stroke=INK, sw=4)


def knob_button(s, x, y, w, h, clockwise, pressed=False):
    cx, cy, r = x + w / 2, y + h / 2, w / 2 - 4
    s.circle(cx, cy + (0 if pressed else 4), r, fill=BRASS_DARK)
    s.circle(cx, cy + (3 if pressed else 0), r - (0 if pressed else 2), fill=BRASS_DARK if pressed else BRASS)
    s.circle(cx, cy, r, stroke=INK, sw=SW)
    turn_arrow(s, cx, cy + (3 if pressed else 0), r * 0.5, clockwise=clockwise, width=r * 0.18, colour=INK)


def opera_glasses(s, x, y, w, h):
    """The opera glasses lying in the drawer: two pearl barrels with brass rims and big
    lenses, a brass bridge and the folding handle (as the opera glasses in the bar)."""
    cx, cy = x + w * 0.45, y + h * 0.42
    s.ellipse(cx + 20, y + h - 14, w * 0.46, 14, fill=INK, opacity=0.35)
    # the handle, folded down to the lower right
    s.line(cx, cy + 30, x + w - 18, y + h - 22, stroke=INK, sw=18)
    s.line(cx, cy + 30, x + w - 18, y + h - 22, stroke=BRASS, sw=9)
    s.circle(x + w - 18, y + h - 22, 9, fill=BRASS_DARK, stroke=INK, sw=3)
    r = h * 0.33
    for bx in (cx - r * 1.05, cx + r * 1.05):
        s.circle(bx, cy + 6, r, fill=PLASTER_SHADE)
        s.circle(bx, cy, r, fill=WHITE, stroke=INK, sw=SW * 0.75)
        s.circle(bx, cy, r * 0.8, fill=BRASS, stroke=INK, sw=SW * 0.6)
        s.circle(bx, cy, r * 0.62, fill=SKY, stroke=INK, sw=SW * 0.5)
        s.circle(bx + r * 0.12, cy + r * 0.14, r * 0.42, fill=BLUE, opacity=0.4)
        glint(s, bx - r * 0.3, cy + r * 0.1, bx - r * 0.1, cy - r * 0.3, w=6, opacity=0.8)
    s.rect(cx - 20, cy - r - 14, 40, 44, rx=8, fill=BRASS, stroke=INK, sw=SW * 0.6)
    for i in range(3):
        s.line(cx - 10 + i * 10, cy - r - 8, cx - 10 + i * 10, cy - r + 24, stroke=BRASS_DARK, sw=3)


def drawer2(s):
    drawer_inside(s, 1)
    brass_box(s)


def draw_opera(s):
    opera_glasses(s, *OPERA_R)


MIRROR_R = P(230, 560, 200, 260)
SWORD_R = P(470, 520, 180, 420)


def drawer2_box(s):
    drawer_edges(s, 1)
    open_box(s, 150, 330, 600, 600, BRASS, BRASS, PURPLE, lid_h=240, lid_fill=BRASS)
    # a little knob on the front, as on the box's lock
    knob_pic(s, 450, 904, 24)


def mirror_glass_item(s, cx, cy, rx, ry):
    """The oval mirror glass, slightly turned, reflecting the night window (as the mirror
    in the bar and in the frame)."""
    s.ellipse(cx + 8, cy + 10, rx, ry, fill=INK, opacity=0.35)
    with s.group(rotate=(-12, cx, cy)):
        s.ellipse(cx, cy, rx, ry, fill=BLUE)
        s.ellipse(cx - 4, cy - 5, rx - 8, ry - 10, fill=SKY)
        wx, wy, ww, wh = cx - rx * 0.3, cy - ry * 0.36, rx * 0.62, ry * 0.5
        s.rect(wx - 6, wy - 6, ww + 12, wh + 12, fill=WOOD_MID)
        s.rect(wx, wy, ww, wh, fill=NIGHT)
        s.line(wx + ww / 2, wy, wx + ww / 2, wy + wh, stroke=WOOD_MID, sw=5)
        s.line(wx, wy + wh / 2, wx + ww, wy + wh / 2, stroke=WOOD_MID, sw=5)
        for px, py in ((wx + 12, wy + 12), (wx + ww - 14, wy + wh - 16), (wx + ww - 18, wy + 14)):
            s.circle(px, py, 2.5, fill=WHITE)
        glint(s, cx - rx * 0.5, cy + ry * 0.5, cx + rx * 0.3, cy - ry * 0.7, w=10, opacity=0.5)
        s.ellipse(cx, cy, rx, ry, stroke=INK, sw=SW)


def sword_item(s, cx, top, length):
    """The wooden toy sword, point up (as it is raised by the knight on the west wall)."""
    k = length / 420
    bw = 52 * k
    blade_bot = top + 300 * k
    s.polygon([(cx + 14, top + 16), (cx + bw / 2 + 14, top + 66 * k + 16), (cx + bw / 2 + 14, blade_bot + 16),
               (cx - bw / 2 + 14, blade_bot + 16), (cx - bw / 2 + 14, top + 66 * k + 16)], fill=INK, opacity=0.3)
    s.polygon([(cx, top), (cx + bw / 2, top + 66 * k), (cx + bw / 2, blade_bot), (cx - bw / 2, blade_bot),
               (cx - bw / 2, top + 66 * k)], fill=WOOD_LIGHT, stroke=INK, sw=SW)
    s.polygon([(cx, top + 12), (cx + bw / 2 - 4, top + 68 * k), (cx + bw / 2 - 4, blade_bot - 4), (cx + 4, blade_bot - 4),
               (cx + 4, top + 40)], fill=WOOD_MID, opacity=0.5)
    s.line(cx, top + 40 * k, cx, blade_bot - 16, stroke=WOOD_MID, sw=5)
    gy = blade_bot
    s.rect(cx - 80 * k, gy, 160 * k, 30 * k, rx=12 * k, fill=WOOD_MID, stroke=INK, sw=SW)
    s.rect(cx - 70 * k, gy + 4, 60 * k, 8 * k, rx=4, fill=WOOD_LIGHT)
    s.rect(cx - 18 * k, gy + 30 * k, 36 * k, 60 * k, rx=8 * k, fill=BRASS, stroke=INK, sw=SW)
    for i in range(3):
        yy = gy + 30 * k + 14 * k + i * 16 * k
        s.line(cx - 16 * k, yy, cx + 16 * k, yy + 6 * k, stroke=BRASS_DARK, sw=4)
    s.circle(cx, gy + 100 * k, 18 * k, fill=BRASS, stroke=INK, sw=SW)


def draw_mirror_glass(s):
    x, y, w, h = MIRROR_R
    mirror_glass_item(s, x + w / 2 - 4, y + h / 2 - 4, w / 2 - 14, h / 2 - 14)


def draw_sword(s):
    x, y, w, h = SWORD_R
    sword_item(s, x + w / 2 - 6, y + 4, h - 14)


# -- Drawer 3: the box with six studs ---------------------------------------------------

STUD_BOX = (160, 282, 600, 600)
STUDS = [(300, 480), (450, 480), (600, 480), (300, 680), (450, 680), (600, 680)]   # picture centres
LAMP_D3 = P(680, 930, 50, 50)


def stud_box(s):
    x, y, w, h = STUD_BOX
    box_shadow(s, x, y, w, h)
    s.rect(x, y, w, h, rx=12, fill=WOOD_DARK)
    s.rect(x, y, w, h - 34, rx=12, fill=WOOD_MID)
    s.rect(x + 20, y + 20, w - 40, h - 74, rx=8, fill=WOOD_LIGHT, opacity=0.35)
    s.rect(x + 20, y + 20, w - 40, h - 74, rx=8, stroke=WOOD_DARK, sw=SW * 0.75)
    s.rect(x, y, w, h, rx=12, stroke=INK, sw=SW)
    s.line(x, y + h - 34, x + w, y + h - 34, stroke=INK, sw=SW * 0.75)
    for cx in (x + 40, x + w - 40):
        s.rect(cx - 14, y + h - 40, 28, 36, rx=5, fill=BRASS, stroke=INK, sw=SW * 0.5)
    brass_badge(s, 450, 366, 40, "helmet")
    for cx, cy in STUDS:
        s.circle(cx, cy, 58, fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
        s.circle(cx, cy + 6, 46, fill=INK, opacity=0.5)
    s.rect(LAMP_D3[0] - 10, LAMP_D3[1] - 10, 70, 70, rx=12, fill=BRASS_DARK, stroke=INK, sw=SW * 0.6)
    parts.lamp(s, *LAMP_D3, "off")


def stud(s, cx, cy, pressed=False):
    """A brass stud (a sequence button): a dome on its collar; pressed, pushed in."""
    r = 48
    s.circle(cx, cy + 6, r + 4, fill=INK, opacity=0.4)
    s.circle(cx, cy, r + 4, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    dy = 4 if pressed else 0
    rr = r - (10 if pressed else 6)
    s.circle(cx, cy + dy + 4, rr, fill=BRASS_DARK)
    s.circle(cx, cy + dy, rr, fill=BRASS_DARK if pressed else BRASS, stroke=INK, sw=SW * 0.75)
    s.ellipse(cx - rr * 0.32, cy + dy - rr * 0.36, rr * 0.3, rr * 0.2, fill=WHITE, opacity=0.4 if pressed else 0.75)


def drawer3(s):
    drawer_inside(s, 2)
    stud_box(s)


HAMMER_R = P(220, 560, 240, 300)
HANDLE_R = P(520, 620, 200, 140)


def drawer3_box(s):
    drawer_edges(s, 2)
    ix, iy, iw, ih = open_box(s, 160, 380, 600, 500, WOOD_MID, WOOD_LIGHT, WOOD_DARK, lid_h=230,
                              lid_fill=WOOD_MID)
    # wood wool in the box, for packing
    rnd = Rand(17)
    for _ in range(34):
        cx, cy = ix + 40 + rnd.next() * (iw - 80), iy + 40 + rnd.next() * (ih - 80)
        r = 14 + rnd.next() * 16
        s.path(f"M{num(cx - r)},{num(cy)} C{num(cx - r * 0.5)},{num(cy - r)} {num(cx + r * 0.5)},{num(cy + r)} "
               f"{num(cx + r)},{num(cy)}", stroke=WOOD_LIGHT if rnd.next() < 0.6 else YELLOW, sw=4, opacity=0.8)


def hammer_item(s, x, y, w, h):
    """A small hammer lying diagonally: a light wooden handle, a dark iron head."""
    x1, y1, x2, y2 = x + w * 0.18, y + h * 0.9, x + w * 0.66, y + h * 0.3
    s.line(x1 + 10, y1 + 12, x2 + 10, y2 + 12, stroke=INK, sw=36, opacity=0.3)
    s.line(x1, y1, x2, y2, stroke=INK, sw=36)
    s.line(x1, y1, x2, y2, stroke=WOOD_LIGHT, sw=24)
    s.line(x1 + 4, y1 - 6, x2 + 2, y2 - 2, stroke=WHITE, sw=5, opacity=0.35)
    ang = math.degrees(math.atan2(y2 - y1, x2 - x1))
    hx, hy = x2 + (x2 - x1) * 0.08, y2 + (y2 - y1) * 0.08
    with s.group(rotate=(ang + 90, hx, hy)):
        s.rect(hx - 78, hy - 30, 156, 60, rx=10, fill=shade(BLUE))
        s.rect(hx - 78, hy - 30, 156, 50, rx=10, fill=BLUE)
        s.rect(hx - 92, hy - 24, 20, 48, rx=6, fill=BLUE, stroke=INK, sw=SW * 0.75)
        s.rect(hx - 78, hy - 30, 156, 60, rx=10, stroke=INK, sw=SW)
        s.line(hx - 60, hy - 18, hx + 60, hy - 18, stroke=SKY, sw=5, opacity=0.6)
        s.rect(hx - 20, hy - 30, 40, 60, fill=INK, opacity=0.3)


def handle_item(s, x, y, w, h):
    """The brass cabinet pull lying in the box: a bar on two posts, a screw hole in each
    foot (it fits the holes of the cabinet door on the south wall)."""
    cy = y + h / 2
    s.rect(x + 14, cy + 18, w - 20, 26, rx=13, fill=INK, opacity=0.3)
    for fx in (x + 30, x + w - 30):
        s.ellipse(fx, cy + 14, 26, 16, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
        s.circle(fx, cy + 14, 5, fill=INK)
        s.rect(fx - 10, cy - 16, 20, 30, fill=BRASS_DARK, stroke=INK, sw=SW * 0.6)
    s.rect(x + 8, cy - 36, w - 16, 34, rx=17, fill=BRASS_DARK)
    s.rect(x + 8, cy - 36, w - 16, 26, rx=13, fill=BRASS)
    s.rect(x + 8, cy - 36, w - 16, 34, rx=17, stroke=INK, sw=SW)
    s.line(x + 30, cy - 28, x + w - 40, cy - 28, stroke=WHITE, sw=5, opacity=0.6)


def draw_hammer(s):
    x, y, w, h = HAMMER_R
    hammer_item(s, x - 4, y + 30, w - 40, h - 50)


def draw_handle(s):
    handle_item(s, *HANDLE_R)


def build_drawers(out):
    frame(out, "Drawer1", drawer1)
    for i in range(7):
        x, y, w, h = bar_rect(i)
        for suffix, pressed in (("", False), ("_on", True)):
            picture(out, f"Drawer1_bar{i}{suffix}", w, h, lambda s, i=i, p=pressed: bar(s, i, 0, 0, p))
    frame(out, "Drawer1Box", drawer1_box)
    overlay(out, "Drawer1Box_picHeart", *HEART_R, parts.pickup(draw_heart, HEART_R))
    overlay(out, "Drawer1Box_picMatch", *MATCH_R, parts.pickup(draw_match, MATCH_R, r=20))

    frame(out, "Drawer2", drawer2)
    kx, ky, kr = KNOB
    picture(out, "Drawer2_tsumami", 2 * kr, 2 * kr, lambda s: knob_pic(s, kr, kr, kr - 4))
    for i, (x, y, w, h) in enumerate(KNOB_BTN):
        for suffix, pressed in (("", False), ("_on", True)):
            picture(out, f"Drawer2_btn{i}{suffix}", w, h,
                    lambda s, w=w, h=h, i=i, p=pressed: knob_button(s, 0, 0, w, h, clockwise=(i == 1), pressed=p))
    overlay(out, "Drawer2_picOpera", *OPERA_R, parts.pickup(draw_opera, OPERA_R))
    bx, by, bw, bh = BRASS_BOX
    overlay(out, "Drawer2_picLidUp", bx - 10, by - 28, bw + 20, LID_EDGE - by + 40, lid_lifted)
    for b in (0, 1):
        picture(out, f"Drawer2_mark{b}", 48, 48, lambda s, b=b: turn_mark(s, 24, 24, clockwise=b == 1))
    frame(out, "Drawer2Box", drawer2_box)
    overlay(out, "Drawer2Box_picMirror", *MIRROR_R, parts.pickup(draw_mirror_glass, MIRROR_R))
    overlay(out, "Drawer2Box_picSword", *SWORD_R, parts.pickup(draw_sword, SWORD_R))

    frame(out, "Drawer3", drawer3)
    for suffix, pressed in (("", False), ("_on", True)):
        picture(out, f"Drawer3_stud{suffix}", 120, 120, lambda s, p=pressed: stud(s, 60, 60, p))
    frame(out, "Drawer3Box", drawer3_box)
    overlay(out, "Drawer3Box_picHammer", *HAMMER_R, parts.pickup(draw_hammer, HAMMER_R))
    overlay(out, "Drawer3Box_picHandle", *HANDLE_R, parts.pickup(draw_handle, HANDLE_R, r=20))


# ======================================================================================
# The diary: closed with its clasp, open with the dials of its hollow, the hollow open
# ======================================================================================

CLASP = P(560, 560, 140, 160)
CLASP_PLATE = (630, 518, 96, 148)


def leather_cover(s, x, y, w, h, spine_left=True):
    """A red leather cover seen from above: an embossed border, brass corners, the spine."""
    s.rect(x, y, w, h, rx=14, fill=shade(RED))
    s.rect(x, y, w, h - 12, rx=14, fill=RED)
    s.rect(x + 34, y + 34, w - 68, h - 80, rx=8, stroke=WOOD_DARK, sw=4, opacity=0.6)
    s.rect(x + 46, y + 46, w - 92, h - 104, rx=6, stroke=ORANGE, sw=2, opacity=0.5)
    if spine_left:
        s.rect(x, y, 70, h - 12, rx=14, fill=INK, opacity=0.22)
        for k in range(5):
            yy = y + 90 + k * (h - 180) / 4
            s.line(x + 8, yy, x + 62, yy, stroke=WOOD_DARK, sw=6)
            s.line(x + 8, yy - 6, x + 62, yy - 6, stroke=ORANGE, sw=2, opacity=0.6)
    for cx, cy, sx, sy in ((x + w, y, -1, 1), (x + w, y + h - 12, -1, -1)):
        s.polygon([(cx, cy), (cx + sx * 64, cy), (cx, cy + sy * 64)], fill=BRASS, stroke=INK, sw=SW * 0.6)
    s.rect(x, y, w, h, rx=14, stroke=INK, sw=SW)


def diary(s):
    desk_surface(s, light=(420, 500, 560, 460))
    x, y, w, h = 118, 96, 668, 820
    s.rect(x + 16, y + 22, w + 4, h + 40, rx=16, fill=INK, opacity=0.35)
    # the edge of the pages under the cover, then the cover
    s.rect(x + 22, y + h - 30, w - 44, 58, rx=6, fill=PLASTER, stroke=INK, sw=SW * 0.75)
    for k in range(1, 4):
        s.line(x + 30, y + h - 30 + k * 13, x + w - 30, y + h - 30 + k * 13, stroke=PLASTER_SHADE, sw=3)
    s.rect(x + 6, y + h + 20, w - 12, 14, rx=6, fill=shade(RED), stroke=INK, sw=SW * 0.6)
    leather_cover(s, x, y, w, h)
    s.ellipse(x + w / 2 + 20, y + h / 2 - 40, 150, 210, stroke=WOOD_DARK, sw=4, opacity=0.45)
    s.ellipse(x + w / 2 + 20, y + h / 2 - 40, 130, 190, stroke=ORANGE, sw=2, opacity=0.45)
    # the strap comes round the fore-edge from the back cover to the clasp
    cx, cy, pw, ph = CLASP_PLATE
    s.path(f"M{num(x + w + 26)},{num(cy - 32)} Q{num(x + w + 6)},{num(cy - 34)} {num(x + w - 10)},{num(cy - 30)} "
           f"H{num(cx + 20)} V{num(cy + 30)} H{num(x + w - 10)} Q{num(x + w + 6)},{num(cy + 34)} "
           f"{num(x + w + 26)},{num(cy + 32)} Z", fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
    for k in range(5):
        sx = cx + 60 + k * 22
        s.line(sx, cy - 22, sx + 10, cy - 22, stroke=WOOD_LIGHT, sw=3)
        s.line(sx, cy + 22, sx + 10, cy + 22, stroke=WOOD_LIGHT, sw=3)
    s.rect(cx - pw / 2 - 14, cy - ph / 2 + 10, pw + 28, ph - 10, rx=14, fill=BRASS_DARK, stroke=INK, sw=SW * 0.6)
    emblem_plate(s, cx, cy, pw, ph, "book")


def clasp_plate(unlocked):
    def draw(s):
        emblem_plate(s, *CLASP_PLATE, "book", unlocked)
    return draw


BOOK = (30, 52, 840, 884)            # the open diary: covers
LEFT_PAGE = (56, 72, 392, 842)
RIGHT_PAGE = (454, 72, 412, 842)
DIARY_LID = (470, 300, 382, 600)
DIARY_TAB = P(600, 390, 100, 60)
DIARY_DIALS = [P(490 + 90 * i, 560, 80, 120) for i in range(4)]
DIARY_OK = P(590, 800, 120, 80)
LAMP_DIARY = P(650, 940, 50, 50)
SLIDE_R = P(140, 760, 200, 140)


def open_book(s):
    desk_surface(s, light=(420, 480, 560, 460))
    x, y, w, h = BOOK
    s.rect(x + 16, y + 22, w, h, rx=18, fill=INK, opacity=0.35)
    s.rect(x, y, w, h, rx=18, fill=shade(RED))
    s.rect(x, y, w, h - 10, rx=18, fill=RED)
    s.rect(x, y, w, h, rx=18, stroke=INK, sw=SW)
    for px, py, pw, ph, side in (LEFT_PAGE + (-1,), RIGHT_PAGE + (1,)):
        # the page stack under the top page
        s.rect(px + (0 if side < 0 else 8), py + 8, pw - 8, ph, rx=8, fill=PLASTER_SHADE, stroke=INK, sw=SW * 0.6)
        s.rect(px, py, pw, ph, rx=8, fill=PLASTER)
        gx = px + pw if side < 0 else px
        s.rect(gx - (40 if side < 0 else 0), py, 40, ph, fill=PLASTER_SHADE, opacity=0.7)
        s.rect(px, py, pw, ph, rx=8, stroke=INK, sw=SW * 0.75)
    s.line(450, y + 14, 450, y + h - 14, stroke=INK, sw=SW)


def ruled_lines(s, x, y0, y1, w, step=46):
    yy = y0
    while yy < y1:
        s.line(x, yy, x + w, yy, stroke=PLASTER_SHADE, sw=3)
        yy += step


def projector_sketch(s, x, y):
    """A pencil sketch of the magic lantern throwing its beam onto a screen."""
    pen = dict(stroke=WOOD_MID, sw=4)
    s.rect(x, y + 40, 96, 70, rx=6, **pen)
    s.rect(x + 58, y + 6, 20, 34, **pen)
    s.rect(x + 52, y, 32, 8, rx=3, **pen)
    s.rect(x + 96, y + 58, 30, 34, **pen)
    s.ellipse(x + 128, y + 75, 6, 19, **pen)
    s.circle(x + 40, y + 76, 12, **pen)
    s.line(x + 10, y + 110, x + 4, y + 140, **pen)
    s.line(x + 86, y + 110, x + 92, y + 140, **pen)
    s.line(x + 132, y + 60, x + 262, y + 2, **pen)
    s.line(x + 132, y + 90, x + 262, y + 150, **pen)
    for k in range(4):
        s.line(x + 150 + k * 24, y + 62 - k * 8, x + 150 + k * 24, y + 88 + k * 8, stroke=WOOD_MID, sw=2,
               opacity=0.6)
    s.rect(x + 262, y - 6, 36, 164, rx=3, **pen)
    s.line(x + 280, y - 6, x + 280, y - 26, **pen)


def diary_left_page(s):
    x, y, w, h = LEFT_PAGE
    ruled_lines(s, x + 24, y + 70, y + 520, w - 64)
    projector_sketch(s, 96, 488)


def diary_dial_lid(s):
    """The lid over the hollow in the right page, with the recesses of its four dials, the
    OK button at rest, the lamp's socket and its pull tab."""
    x, y, w, h = DIARY_LID
    s.rect(x - 6, y - 6, w + 12, h + 12, rx=8, fill=INK, opacity=0.5)
    s.rect(x, y, w, h, rx=8, fill=WOOD_MID)
    s.rect(x, y, w, h - 12, rx=8, fill=WOOD_LIGHT)
    s.rect(x + 14, y + 14, w - 28, h - 40, rx=6, stroke=WOOD_MID, sw=4)
    s.rect(x, y, w, h, rx=8, stroke=INK, sw=SW)
    for dx, dy, dw, dh in DIARY_DIALS:
        s.rect(dx - 6, dy - 6, dw + 12, dh + 12, rx=12, fill=INK, opacity=0.45)
    bx, by, bw, bh = DIARY_OK
    ok_button(s, bx, by, bw, bh)
    lx, ly, lw, lh = LAMP_DIARY
    s.rect(lx - 8, ly - 8, lw + 16, lh + 16, rx=12, fill=BRASS_DARK, stroke=INK, sw=SW * 0.5)
    parts.lamp(s, *LAMP_DIARY, "off")
    pull_tab(s, *DIARY_TAB)


def pull_tab(s, x, y, w, h, flipped=False):
    """The lid's brass pull tab with a ring (the hollow's ButtonOpen)."""
    cx = x + w / 2
    s.rect(x + 14, y + 26, w - 28, h - 20, rx=6, fill=BRASS_DARK, stroke=INK, sw=SW * 0.6)
    s.circle(cx, y + 22, 20, stroke=INK, sw=14)
    s.circle(cx, y + 22, 20, stroke=BRASS, sw=7)
    s.rect(x + 14, y + 26, w - 28, 12, rx=5, fill=BRASS)


def ok_button(s, x, y, w, h, pressed=False):
    """The diary's OK button: a brass key with a check mark."""
    lip = 0 if pressed else 10
    s.rect(x, y, w, h, rx=16, fill=BRASS_DARK)
    s.rect(x, y + (6 if pressed else 0), w, h - lip - (6 if pressed else 0), rx=16,
           fill=BRASS_DARK if pressed else BRASS)
    s.rect(x, y, w, h, rx=16, stroke=INK, sw=SW)
    check_mark(s, x + w / 2, y + (h - lip) / 2 + (4 if pressed else 0), h * 0.56, colour=INK, width=9)


def diary_open(s):
    open_book(s)
    diary_left_page(s)
    diary_dial_lid(s)


def slide_item(s, x, y, w, h):
    """The glass slide tucked in the diary: a bright sky-blue pane in a brass frame with a
    tiny dark picture in it (as the slide in the bar), lying proud of the page on its
    own cast shadow, unlike the grey pencil lines round it."""
    parts.pickup_shadow(s, x + w / 2 + 6, y + h + 2, w * 0.96, 18)
    s.rect(x, y, w, h, rx=10, fill=BRASS_DARK)
    s.rect(x, y, w, h - 8, rx=10, fill=BRASS)
    s.rect(x, y, w, h, rx=10, stroke=INK, sw=SW)
    px, py, pw, ph = x + 22, y + 16, w - 44, h - 40
    s.rect(px, py, pw, ph, rx=6, fill=SKY, stroke=INK, sw=SW * 0.6)
    s.rect(px + pw * 0.3, py + ph * 0.22, pw * 0.4, ph * 0.56, rx=4, fill=NIGHT)
    s.line(px + pw * 0.38, py + ph * 0.5, px + pw * 0.62, py + ph * 0.5, stroke=SKY, sw=3)
    glint(s, px + 10, py + ph - 8, px + pw * 0.3, py + 8, w=6, opacity=0.8)
    for sx in (x + 11, x + w - 11):
        s.circle(sx, y + h / 2 - 4, 5, fill=BRASS_DARK, stroke=INK, sw=2)


def draw_slide(s):
    x, y, w, h = SLIDE_R
    slide_item(s, x + 8, y + 30, w - 48, h - 48)


KEYD2_R = P(560, 640, 200, 120)
HOLLOW = (536, 456, 256, 264)


def diary_hollow(s):
    open_book(s)
    x, y, w, h = LEFT_PAGE
    ruled_lines(s, x + 24, y + 70, 290, w - 64)
    # the lid, swung over onto the left page: we see its back, with the dials' axle nuts
    lx, ly, lw, lh = DIARY_LID
    fx = 900 - lx - lw
    s.rect(fx + 10, ly + 14, lw, lh, rx=8, fill=INK, opacity=0.3)
    s.rect(fx, ly, lw, lh, rx=8, fill=WOOD_MID)
    s.rect(fx, ly, lw, lh - 12, rx=8, fill=WOOD_LIGHT)
    for k, gx in enumerate((fx + 70, fx + 150, fx + 250, fx + 320)):
        s.path(f"M{num(gx)},{num(ly + 30)} C{num(gx + 14)},{num(ly + 200)} {num(gx - 14)},{num(ly + 380)} "
               f"{num(gx + 6 * (k % 2))},{num(ly + lh - 40)}", stroke=WOOD_MID, sw=4, opacity=0.7)
    s.rect(fx, ly, lw, lh, rx=8, stroke=INK, sw=SW)
    for dx, dy, dw, dh in DIARY_DIALS:
        mx = 900 - dx - dw / 2
        s.circle(mx, dy + dh / 2, 16, fill=BRASS, stroke=INK, sw=SW * 0.6)
        s.circle(mx, dy + dh / 2, 6, fill=BRASS_DARK)
    tx, ty, tw, th = DIARY_TAB
    pull_tab(s, 900 - tx - tw, ty, tw, th)
    for hy in (ly + 60, ly + lh - 100):
        s.rect(440, hy, 24, 44, rx=4, fill=BRASS, stroke=INK, sw=SW * 0.5)
    # the hollow cut into the pages of the right page
    hx, hy, hw, hh = HOLLOW
    s.rect(hx - 6, hy - 6, hw + 12, hh + 12, rx=6, fill=INK)
    s.rect(hx, hy, hw, hh, rx=4, fill=PLASTER_SHADE)
    s.polygon([(hx, hy), (hx + hw, hy), (hx + hw - 30, hy + 40), (hx + 30, hy + 40)], fill=PLASTER)
    s.polygon([(hx, hy), (hx + 30, hy + 40), (hx + 30, hy + hh - 30), (hx, hy + hh)], fill=PLASTER)
    for k in range(1, 4):
        s.line(hx + 6 + k * 6, hy + k * 10, hx + hw - 6 - k * 6, hy + k * 10, stroke=PLASTER_SHADE, sw=2)
        s.line(hx + k * 7, hy + 8 + k * 9, hx + k * 7, hy + hh - 8 - k * 7, stroke=PLASTER_SHADE, sw=2)
    s.rect(hx + 30, hy + 40, hw - 30, hh - 40, fill=INK, opacity=0.3)
    s.rect(hx, hy, hw, hh, rx=4, stroke=INK, sw=SW * 0.75)


def steel_key(s, x, y, w, h, bow="arrow", colour=SKY):
    """A small key lying flat, its bow on the left: an arrowhead (KeyD2), or shaped as a
    bird (KeyD1) or a helmet (KeyD3), as the keys in the bar."""
    cy = y + h / 2
    dark = shade(colour)
    r = h * 0.5
    size = r * 2.2
    bx = x + (h * 0.62 if bow == "arrow" else size * 0.7)
    s.rect(x + 10, cy + 2, w - 10, 30, rx=10, fill=INK, opacity=0.3)
    # shaft and bit
    s.rect(bx, cy - 10, x + w - 8 - bx, 20, rx=8, fill=dark, stroke=INK, sw=SW * 0.75)
    s.rect(bx, cy - 10, x + w - 8 - bx, 10, rx=5, fill=colour)
    s.rect(bx + 6, cy - 14, 12, 28, rx=4, fill=colour, stroke=INK, sw=SW * 0.5)
    kx = x + w - 50
    s.path(f"M{num(kx)},{num(cy + 8)} V{num(cy + 40)} H{num(kx + 14)} V{num(cy + 28)} H{num(kx + 26)} V{num(cy + 40)} "
           f"H{num(kx + 40)} V{num(cy + 8)} Z", fill=colour, stroke=INK, sw=SW * 0.75)
    # the bow
    if bow == "arrow":
        s.polygon([(x + 4, cy), (bx + 14, cy - r), (bx + 4, cy - r * 0.3), (bx + 14, cy - r * 0.3),
                   (bx + 14, cy + r * 0.3), (bx + 4, cy + r * 0.3), (bx + 14, cy + r)], fill=colour, stroke=INK,
                  sw=SW * 0.75)
        s.circle(x + r * 0.9, cy, r * 0.16, fill=INK)
    else:
        k = size / 100
        hx, hy = x + size * 0.46, cy - size * 0.02
        with s.group(stroke=INK, sw=SW * 0.75 / k):
            picto(s, bow, hx, hy, size, colour=colour)
        if bow == "helmet":
            s.rect(hx - size * 0.22, hy - size * 0.06, size * 0.44, size * 0.1, rx=3, fill=INK)
            s.path(f"M{num(hx)},{num(hy - size * 0.42)} C{num(hx + size * 0.1)},{num(hy - size * 0.56)} "
                   f"{num(hx + size * 0.26)},{num(hy - size * 0.54)} {num(hx + size * 0.32)},{num(hy - size * 0.42)}",
                   stroke=RED, sw=size * 0.1)
        else:
            s.circle(hx + size * 0.2, hy - size * 0.2, size * 0.04, fill=INK)
    glint(s, bx + 24, cy - 4, x + w - 70, cy - 4, w=3, opacity=0.6)


def draw_key_d2(s):
    x, y, w, h = KEYD2_R
    steel_key(s, x + 6, y + 20, w - 16, h - 50, "arrow")


def build_diary(out):
    frame(out, "Diary", diary)
    cx, cy, pw, ph = CLASP_PLATE
    for look, unlocked in (("Locked", False), ("Unlocked", True)):
        overlay(out, f"Diary_pic{look}", round(cx - pw / 2 - 6), round(cy - ph / 2 - 10), round(pw + 12),
                round(ph + 16), clasp_plate(unlocked))
    frame(out, "DiaryOpen", diary_open)
    picture(out, "DiaryOpen_btnOk_on", DIARY_OK[2], DIARY_OK[3],
            lambda s: ok_button(s, 0, 0, DIARY_OK[2], DIARY_OK[3], pressed=True))
    overlay(out, "DiaryOpen_picCard", *SLIDE_R, parts.pickup(draw_slide, SLIDE_R, r=20))
    frame(out, "DiaryHollow", diary_hollow)
    overlay(out, "DiaryHollow_picKeyD2", *KEYD2_R, parts.pickup(draw_key_d2, KEYD2_R, r=20))


# ======================================================================================
# The mirror frame above the desk, and its base drawer
# ======================================================================================

OVAL = (450, 450, 150, 292)     # centre and radii of the frame's opening
OVAL_RING = 42
MIRROR_DRAWER = (402, 818, 96, 40)


def mirror_wall(s):
    plaster_wall(s, 0, 960, seed=19)
    s.rect(0, 0, 900, 50, fill=INK, opacity=0.12)
    walls.warm_light(s, 450, 990, 520, 200, strength=0.18)
    # the back of the desk top at the bottom, the lamp's shade at the right
    s.rect(0, 960, 900, 140, fill=WOOD_MID)
    s.rect(0, 960, 900, 24, fill=WOOD_DARK, opacity=0.5)
    s.line(0, 960, 900, 960, stroke=INK, sw=SW)
    s.line(0, 1040, 900, 1040, stroke=WOOD_DARK, sw=SW * 0.5)


def mirror_frame_close(s, ajar=False):
    """The east wall's oval brass frame, close up: a ring of rivets, the crest, the little
    base with its drawer (ajar once the glass weighs on it)."""
    cx, cy, rx, ry = OVAL
    R, Ry = rx + OVAL_RING, ry + OVAL_RING
    # the hanging cord from its nail
    ny = cy - Ry - 92
    s.polyline([(cx - 70, cy - Ry + 40), (cx, ny), (cx + 70, cy - Ry + 40)], stroke=INK, sw=7)
    s.polyline([(cx - 70, cy - Ry + 40), (cx, ny), (cx + 70, cy - Ry + 40)], stroke=WOOD_MID, sw=3)
    s.circle(cx, ny, 9, fill=BRASS_DARK, stroke=INK, sw=3)
    s.ellipse(cx + 14, cy + 18, R, Ry, fill=INK, opacity=0.22)
    # crest
    s.polygon([(cx - 50, cy - Ry + 10), (cx, cy - Ry - 54), (cx + 50, cy - Ry + 10)], fill=BRASS, stroke=INK,
              sw=SW * 0.75)
    s.circle(cx, cy - Ry - 14, 9, fill=RED, stroke=INK, sw=3)
    s.ellipse(cx, cy + 6, R, Ry, fill=BRASS_DARK)
    s.ellipse(cx, cy, R, Ry, fill=BRASS, stroke=INK, sw=SW)
    s.ellipse(cx, cy, R - 12, Ry - 12, stroke=BRASS_DARK, sw=4)
    for i in range(20):
        a = i * math.pi / 10
        s.circle(cx + (rx + OVAL_RING * 0.52) * math.sin(a), cy - (ry + OVAL_RING * 0.52) * math.cos(a), 5.5,
                 fill=BRASS_DARK)
    s.path(f"M{num(cx - R + 10)},{num(cy - 40)} A{num(R - 10)},{num(Ry - 10)} 0 0 1 {num(cx + 20)},{num(cy - Ry + 10)}",
           stroke=WHITE, sw=6, opacity=0.5)
    # the base with its tiny drawer
    bx, by = cx - 120, cy + Ry + 6
    s.rect(bx + 10, by + 12, 240, 86, rx=8, fill=INK, opacity=0.25)
    s.rect(bx, by, 240, 86, rx=8, fill=WOOD_DARK)
    s.rect(bx, by, 240, 76, rx=8, fill=WOOD_MID)
    s.rect(bx - 8, by - 4, 256, 18, rx=6, fill=WOOD_LIGHT, stroke=INK, sw=SW * 0.75)
    s.rect(bx, by, 240, 86, rx=8, stroke=INK, sw=SW)
    dx, dy, dw, dh = MIRROR_DRAWER
    if ajar:
        s.rect(dx, dy, dw, dh, rx=4, fill=INK)
        dy += 10
        s.rect(dx - 6, dy + 2, dw + 12, dh + 4, rx=4, fill=WOOD_MID)
    s.rect(dx, dy, dw, dh, rx=4, fill=WOOD_LIGHT, stroke=INK, sw=SW * 0.6)
    s.circle(dx + dw / 2, dy + dh / 2, 6, fill=BRASS, stroke=INK, sw=2)


def mirror_opening(s):
    """The frame without its glass: a hole, the dark bare back board set deep behind the
    rim, the rim's shadow cast into it, and four brass clips turned open for a pane."""
    cx, cy, rx, ry = OVAL
    s.ellipse(cx, cy, rx, ry, fill=WOOD_DARK)
    for k in range(4):   # the back board's planks
        x = cx - rx + 40 + k * 74
        s.line(x, cy - ry, x, cy + ry, stroke=INK, sw=3, opacity=0.5)
    s.path(f"M{num(cx - rx)},{num(cy)} A{num(rx)},{num(ry)} 0 0 1 {num(cx + rx)},{num(cy)} "
           f"A{num(rx)},{num(ry * 0.84)} 0 0 0 {num(cx - rx)},{num(cy)} Z", fill=INK, opacity=0.55)
    s.ellipse(cx, cy, rx, ry, stroke=INK, sw=SW)
    s.ellipse(cx, cy, rx - 8, ry - 8, stroke=BRASS_DARK, sw=5)
    for a in (30, 150, 210, 330):
        px, py = cx + (rx - 6) * math.sin(math.radians(a)), cy - (ry - 6) * math.cos(math.radians(a))
        s.rect(px - 9, py - 16, 18, 32, rx=4, fill=BRASS, stroke=INK, sw=3)


def mirror_reflection(s, cx, cy, rx, ry, sw=SW):
    """The glass in the frame: sky-blue, reflecting the west wall's night window."""
    s.ellipse(cx, cy, rx, ry, fill=SKY)
    wx, wy, ww, wh = cx - rx * 0.5, cy - ry * 0.55, rx * 1.0, ry * 0.95
    s.rect(wx - 14, wy - 14, ww + 28, wh + 28, fill=WOOD_MID, opacity=0.8)
    s.rect(wx, wy, ww, wh, fill=NIGHT)
    rnd = Rand(5)
    for _ in range(7):
        px, py = wx + 10 + rnd.next() * (ww - 20), wy + 10 + rnd.next() * wh * 0.4
        s.polygon(star_points(px, py, 5, 2, n=4), fill=WHITE, opacity=0.8)
    s.path(f"M{num(wx)},{num(wy + wh * 0.75)} L{num(wx + ww * 0.2)},{num(wy + wh * 0.62)} "
           f"L{num(wx + ww * 0.35)},{num(wy + wh * 0.7)} L{num(wx + ww * 0.55)},{num(wy + wh * 0.55)} "
           f"L{num(wx + ww * 0.75)},{num(wy + wh * 0.66)} L{num(wx + ww)},{num(wy + wh * 0.58)} "
           f"V{num(wy + wh)} H{num(wx)} Z", fill=BLUE, opacity=0.8)
    s.line(wx + ww / 2, wy, wx + ww / 2, wy + wh, stroke=WOOD_MID, sw=9)
    s.line(wx, wy + wh * 0.46, wx + ww, wy + wh * 0.46, stroke=WOOD_MID, sw=9)
    s.rect(wx, wy, ww, wh, stroke=WOOD_MID, sw=10)
    s.ellipse(cx, cy, rx, ry, fill=SKY, opacity=0.25)
    glint(s, cx - rx * 0.7, cy + ry * 0.45, cx + rx * 0.05, cy - ry * 0.8, w=16, opacity=0.45)
    glint(s, cx - rx * 0.35, cy + ry * 0.72, cx + rx * 0.4, cy - ry * 0.5, w=7, opacity=0.4)
    s.ellipse(cx, cy, rx, ry, stroke=INK, sw=sw)


def mirror_frame_view(s):
    mirror_wall(s)
    mirror_frame_close(s)
    mirror_opening(s)


MIRROR_IN = (296, 150, 308, 728)   # the glass and the base drawer (picMirrorIn)


def draw_mirror_in(s):
    cx, cy, rx, ry = OVAL
    mirror_reflection(s, cx, cy, rx, ry)
    dx, dy, dw, dh = MIRROR_DRAWER
    # the drawer pushed ajar by the glass's weight: a dark gap, the drawer front forward
    s.rect(dx - 2, dy - 2, dw + 4, dh + 4, rx=4, fill=INK)
    s.rect(dx - 6, dy + 12, dw + 12, dh + 2, rx=4, fill=WOOD_MID)
    s.rect(dx, dy + 8, dw, dh, rx=4, fill=WOOD_LIGHT, stroke=INK, sw=SW * 0.6)
    s.circle(dx + dw / 2, dy + 8 + dh / 2, 6, fill=BRASS, stroke=INK, sw=2)


# -- the base, close up: its drawer open, with a key ------------------------------------

KEYD3_R = P(360, 600, 180, 120)


def mirror_base(s):
    plaster_wall(s, 0, 1000, seed=29)
    walls.warm_light(s, 450, 1060, 600, 260, strength=0.2)
    s.rect(0, 1000, 900, 100, fill=WOOD_MID)
    s.line(0, 1000, 900, 1000, stroke=INK, sw=SW)
    # the bottom of the brass ring, with the glass in it
    cx, cy, R = 450, -420, 560
    s.ellipse(cx + 16, cy + 22, R * 0.8, R, fill=INK, opacity=0.22)
    s.ellipse(cx, cy + 10, R * 0.8, R, fill=BRASS_DARK)
    s.ellipse(cx, cy, R * 0.8, R, fill=BRASS, stroke=INK, sw=SW)
    for i in range(-4, 5):
        a = math.radians(180 + i * 9)
        s.circle(cx + R * 0.8 * 0.93 * math.sin(a), cy - R * 0.93 * math.cos(a), 8, fill=BRASS_DARK)
    with s.group():
        s.ellipse(cx, cy, R * 0.8 - 70, R - 70, fill=SKY, stroke=INK, sw=SW)
        glint(s, 300, 20, 360, 90, w=14, opacity=0.45)
        glint(s, 520, 30, 560, 80, w=8, opacity=0.4)
    # the base block
    bx, by, bw, bh = 140, 230, 620, 520
    s.rect(bx + 16, by + 20, bw, bh, rx=14, fill=INK, opacity=0.25)
    s.rect(bx, by, bw, bh, rx=14, fill=WOOD_DARK)
    s.rect(bx, by, bw, bh - 20, rx=14, fill=WOOD_MID)
    s.rect(bx - 16, by - 12, bw + 32, 40, rx=10, fill=WOOD_LIGHT, stroke=INK, sw=SW)
    s.rect(bx + 30, by + 60, bw - 60, bh - 110, rx=8, stroke=WOOD_DARK, sw=SW * 0.6)
    s.rect(bx, by, bw, bh, rx=14, stroke=INK, sw=SW)
    # the drawer's opening, and the drawer pulled out of it
    ox, oy, ow, oh = 300, 380, 300, 150
    s.rect(ox, oy, ow, oh, rx=6, fill=INK)
    s.polygon([(ox + 6, oy + 10), (ox + ow - 6, oy + 10), (ox + ow + 30, 690), (ox - 30, 690)], fill=WOOD_MID,
              stroke=INK, sw=SW * 0.75)
    s.polygon([(ox + 24, oy + 24), (ox + ow - 24, oy + 24), (ox + ow + 6, 676), (ox - 6, 676)], fill=WOOD_DARK)
    s.polygon([(ox + 24, oy + 24), (ox + ow - 24, oy + 24), (ox + ow - 14, oy + 60), (ox + 14, oy + 60)],
              fill=INK, opacity=0.4)
    s.rect(ox - 40, 676, ow + 80, 110, rx=8, fill=WOOD_MID)
    s.rect(ox - 40, 676, ow + 80, 96, rx=8, fill=WOOD_LIGHT)
    s.rect(ox - 40, 676, ow + 80, 110, rx=8, stroke=INK, sw=SW)
    s.circle(450, 726, 16, fill=BRASS_DARK)
    s.circle(450, 722, 16, fill=BRASS, stroke=INK, sw=SW * 0.75)
    walls.floor_shadow(s, 450, 800, 420, 20)


def draw_key_d3(s):
    x, y, w, h = KEYD3_R
    steel_key(s, x + 4, y + 30, w - 10, h - 54, "helmet", colour=BRASS)


def build_mirror(out):
    frame(out, "MirrorFrame", mirror_frame_view)
    overlay(out, "MirrorFrame_picMirrorIn", *MIRROR_IN, draw_mirror_in)
    frame(out, "MirrorBase", mirror_base)
    overlay(out, "MirrorBase_picKeyD3", *KEYD3_R, parts.pickup(draw_key_d3, KEYD3_R, r=20))


# ======================================================================================
# The magic lantern, from the side
# ======================================================================================

LENS_R = P(90, 560, 240, 240)
GATE_R = P(420, 360, 260, 180)
LANTERN = (330, 380, 440, 400)      # the body: x, y, w, h
MOUNT_Y = 560                       # the lens tube's axis
RING_X = 150                        # the lens ring at the tube's front end
LAMP_WIN = (560, 590, 56)           # the lamp's round side window
LEVER_PIVOT = (648, 372)


def lantern_view(s, lever="up", card=False, lit=False):
    """The whole Projector view; the overlays of the gate are crops of it."""
    # the wall, the stool's top and legs
    parts.wall(s, 0, 0, 900, 1100, rail=660, panels=2, skirting=0, seed=8, corners=False)
    s.rect(0, 0, 900, 50, fill=INK, opacity=0.12)
    for lx, k in ((200, -1), (700, 1)):
        s.polygon([(lx - 22, 860), (lx + 22, 860), (lx + 22 + k * 40, 1100), (lx - 22 + k * 40, 1100)],
                  fill=WOOD_MID, stroke=INK, sw=SW)
        s.rect(lx - 22 + (8 if k < 0 else 22), 860, 12, 240, fill=WOOD_LIGHT, opacity=0.6)
    s.rect(430, 860, 40, 240, fill=WOOD_DARK, stroke=INK, sw=SW)
    s.rect(140, 790, 620, 28, rx=10, fill=INK, opacity=0.3)
    s.rect(120, 800, 660, 66, rx=16, fill=WOOD_MID)
    s.rect(120, 800, 660, 40, rx=16, fill=WOOD_LIGHT)
    s.rect(120, 800, 660, 66, rx=16, stroke=INK, sw=SW)
    x, y, w, h = LANTERN
    # feet, body, seams and rivets
    for fx in (x + 40, x + w - 80):
        s.rect(fx, y + h - 4, 40, 26, rx=4, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    s.rect(x + 14, y + h + 8, w, 20, rx=8, fill=INK, opacity=0.3)
    s.rect(x, y, w, h, rx=18, fill=NIGHT)
    s.rect(x, y, w, h - 36, rx=18, fill=BLUE)
    s.rect(x + 20, y + 20, w - 40, 16, rx=6, fill=SKY, opacity=0.5)
    s.line(x + w * 0.72, y + 30, x + w * 0.72, y + h - 10, stroke=NIGHT, sw=SW * 0.75)
    s.rect(x, y, w, h, rx=18, stroke=INK, sw=SW)
    for rx_ in (x + 24, x + w - 24, x + w * 0.72 - 18, x + w * 0.72 + 18):
        for ry in (y + 60, y + h - 60):
            s.circle(rx_, ry, 6, fill=BRASS, stroke=INK, sw=2)
    # the chimney with its vented cap
    cx0 = x + w * 0.72
    s.rect(cx0 - 44, y - 250, 88, 256, fill=BRASS_DARK, stroke=INK, sw=SW)
    s.rect(cx0 - 44, y - 250, 26, 256, fill=BRASS)
    s.rect(cx0 - 74, y - 300, 148, 54, rx=12, fill=BRASS, stroke=INK, sw=SW)
    for k in range(3):
        s.rect(cx0 - 30, y - 210 + k * 44, 60, 14, rx=5, fill=YELLOW if lit else INK)
    s.rect(cx0 - 60, y - 14, 120, 22, rx=6, fill=BRASS, stroke=INK, sw=SW * 0.75)
    # the lamp's round side window
    lx, ly, lr = LAMP_WIN
    s.circle(lx, ly + 4, lr + 14, fill=BRASS_DARK)
    s.circle(lx, ly, lr + 14, fill=BRASS, stroke=INK, sw=SW)
    s.circle(lx, ly, lr, fill=YELLOW if lit else INK, stroke=INK, sw=SW * 0.75)
    if lit:
        s.circle(lx, ly, lr * 0.6, fill=WHITE, opacity=0.7)
    else:
        s.path(f"M{num(lx - lr * 0.5)},{num(ly + lr * 0.2)} A{num(lr * 0.6)},{num(lr * 0.6)} 0 0 1 {num(lx + lr * 0.1)},"
               f"{num(ly - lr * 0.5)}", stroke=SKY, sw=6, opacity=0.5)
    # the lens tube and its empty brass ring at the front
    tx = RING_X
    s.rect(tx, MOUNT_Y - 70, x - tx + 10, 140, fill=BRASS_DARK, stroke=INK, sw=SW)
    s.rect(tx, MOUNT_Y - 70, x - tx + 10, 34, fill=BRASS)
    for bx in (tx + 60, tx + 120):
        s.rect(bx, MOUNT_Y - 74, 18, 148, rx=5, fill=BRASS, stroke=INK, sw=SW * 0.6)
    s.rect(x - 20, MOUNT_Y - 100, 34, 200, rx=8, fill=BRASS, stroke=INK, sw=SW)
    s.ellipse(tx, MOUNT_Y, 50, 106, fill=BRASS_DARK)
    s.ellipse(tx - 4, MOUNT_Y, 46, 102, fill=BRASS, stroke=INK, sw=SW)
    s.ellipse(tx - 4, MOUNT_Y, 28, 78, fill=INK)
    if lit:
        s.ellipse(tx - 4, MOUNT_Y, 20, 64, fill=YELLOW)
    # the slide gate on top: a brass frame with a slot, the lever on its right
    gx, gy = 440, 300
    if card:
        slide_upright(s, gx + 40, gy - 50)
    s.rect(gx, gy, 210, 84, rx=10, fill=BRASS_DARK, stroke=INK, sw=SW)
    s.rect(gx, gy, 210, 62, rx=10, fill=BRASS)
    s.rect(gx, gy, 210, 84, rx=10, stroke=INK, sw=SW)
    s.rect(gx + 24, gy + 16, 162, 18, rx=6, fill=INK)
    if card:
        s.rect(gx + 36, gy + 10, 138, 24, rx=4, fill=WOOD_LIGHT, stroke=INK, sw=3)
    s.rect(gx + 14, gy + 84, 182, 12, fill=NIGHT, stroke=INK, sw=SW * 0.6)
    px, py = LEVER_PIVOT
    end = (px + 24, py - 112) if lever == "up" else (px + 92, py + 34)
    s.line(px, py, end[0], end[1], stroke=INK, sw=22)
    s.line(px, py, end[0], end[1], stroke=BRASS, sw=11)
    s.circle(end[0], end[1], 19, fill=RED, stroke=INK, sw=SW * 0.75)
    s.circle(end[0] - 6, end[1] - 6, 5, fill=WHITE, opacity=0.7)
    s.circle(px, py, 18, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    s.circle(px, py, 6, fill=INK)


def slide_upright(s, x, y):
    """The glass slide standing in the gate, half pushed in."""
    s.rect(x, y, 130, 70, rx=6, fill=WOOD_MID)
    s.rect(x, y, 130, 62, rx=6, fill=WOOD_LIGHT)
    s.rect(x, y, 130, 70, rx=6, stroke=INK, sw=SW * 0.75)
    s.circle(x + 65, y + 40, 26, fill=BRASS, stroke=INK, sw=3)
    s.circle(x + 65, y + 40, 19, fill=SKY, stroke=INK, sw=2.5)
    s.rect(x + 57, y + 32, 16, 16, rx=2, fill=NIGHT)


def lens_in(s):
    """The lens fitted in the ring: a clear glass with its glints."""
    tx = RING_X
    s.ellipse(tx - 4, MOUNT_Y, 46, 102, fill=BRASS, stroke=INK, sw=SW)
    s.ellipse(tx - 4, MOUNT_Y, 30, 80, fill=BRASS_DARK, stroke=INK, sw=SW * 0.6)
    s.ellipse(tx - 8, MOUNT_Y, 26, 74, fill=SKY, stroke=INK, sw=SW * 0.6)
    s.ellipse(tx - 2, MOUNT_Y + 10, 16, 52, fill=BLUE, opacity=0.45)
    glint(s, tx - 16, MOUNT_Y + 20, tx - 10, MOUNT_Y - 40, w=6, opacity=0.8)


def lamp_glow(s):
    """The lamp lit: a warm halo round the window and the chimney, the beam from the lens."""
    lx, ly, lr = LAMP_WIN
    s.circle(lx, ly, lr + 70, fill=YELLOW, opacity=0.18)
    s.circle(lx, ly, lr, fill=YELLOW)
    s.circle(lx, ly, lr * 0.6, fill=WHITE, opacity=0.7)
    s.ellipse(LANTERN[0] + LANTERN[2] * 0.72, LANTERN[1] - 190, 110, 160, fill=YELLOW, opacity=0.16)
    s.polygon([(RING_X - 20, MOUNT_Y - 70), (0, MOUNT_Y - 190), (0, MOUNT_Y + 190), (RING_X - 20, MOUNT_Y + 70)],
              fill=YELLOW, opacity=0.3)
    s.polygon([(RING_X - 20, MOUNT_Y - 40), (0, MOUNT_Y - 110), (0, MOUNT_Y + 110), (RING_X - 20, MOUNT_Y + 40)],
              fill=YELLOW, opacity=0.3)


GATE_BOX = (420, 200, 300, 250)        # picCardLeverUp: the gate and its lever
GATE_LIT_BOX = (420, 150, 360, 520)    # picCardLeverDown: the gate, the lever and the lit window
GLOW_BOX = (0, 0, 900, 800)            # picLampGlow


def build_projector(out):
    frame(out, "Projector", lambda s: lantern_view(s))
    overlay(out, "Projector_picLensIn", RING_X - 56, MOUNT_Y - 110, 100, 220, lens_in)
    overlay(out, "Projector_picCardLeverUp", *GATE_BOX, lambda s: lantern_view(s, "up", card=True))
    overlay(out, "Projector_picCardLeverDown", *GATE_LIT_BOX, lambda s: lantern_view(s, "down", card=True, lit=True))
    overlay(out, "Projector_picLampGlow", *GLOW_BOX, lamp_glow)


# ======================================================================================
# The bookshelf, the jewelled egg and the piggy bank
# ======================================================================================

EGG = (450, 500, 220, 300)          # the egg in its own close-up: centre and radii
EGG_SLOTS = [P(390, 380, 120, 120), P(270, 640, 120, 120), P(510, 640, 120, 120)]   # top, lower left, lower right
EGG_CLASP = P(400, 590, 100, 60)
LAMP_EGG = P(425, 1000, 50, 50)
EGG_BIRDS = [(YELLOW, 3), (BLUE, 6), (RED, 1), (RED, 1), (GREEN, 4)]
KEYD1_R = P(380, 760, 160, 120)


def compartment(s, x, y, w, h):
    """The dark inside of a shelf compartment: its back boards in shadow."""
    s.rect(x, y, w, h, fill=WOOD_DARK)
    for k in range(1, 4):
        s.line(x + k * w / 4, y, x + k * w / 4, y + h, stroke=INK, sw=SW * 0.5, opacity=0.6)
    s.rect(x, y, w, h, fill=INK, opacity=0.45)
    s.rect(x, y, w, 40, fill=INK, opacity=0.3)


def shelf_board(s, x, w, back, front, edge=34):
    """A shelf board seen from a little above: its top from `back` to `front`, then its
    front edge."""
    s.rect(x, back, w, front - back, fill=WOOD_MID)
    s.rect(x, back, w, 16, fill=INK, opacity=0.35)
    s.rect(x, front, w, edge, fill=WOOD_LIGHT)
    s.rect(x, front + edge - 8, w, 8, fill=WOOD_MID)
    s.line(x, front, x + w, front, stroke=INK, sw=SW * 0.75)
    s.line(x, front + edge, x + w, front + edge, stroke=INK, sw=SW)


def book_row(s, x0, x1, bottom, top, seed=9):
    """A row of book spines standing on a shelf (seen cut off by the frame's edge)."""
    rnd = Rand(seed)
    cols = [RED, GREEN, BLUE, WOOD_LIGHT, PURPLE, BRASS, CYAN, ORANGE]
    x = x0
    while x < x1 - 30:
        bw = 40 + rnd.next() * 34
        bw = min(bw, x1 - x)
        bt = top + rnd.next() * 60
        c = cols[int(rnd.next() * len(cols))]
        s.rect(x, bt, bw - 4, bottom - bt, rx=4, fill=c)
        s.rect(x + bw - 16, bt, 12, bottom - bt, fill=shade(c), opacity=0.8)
        s.rect(x, bt, bw - 4, bottom - bt, rx=4, stroke=INK, sw=SW * 0.6)
        for k in (0.25, 0.75):
            yy = bt + (bottom - bt) * k * 0.5 + 20
            s.line(x + 6, yy, x + bw - 10, yy, stroke=WHITE, sw=4, opacity=0.5)
        x += bw


def egg_stand(s, cx, top, bottom, w, sw=SW, jewel=None):
    """The egg's brass stand: a cup under the egg, a neck, a round foot; jewel is the
    colour of the little stone in the foot (None: its empty socket)."""
    s.path(f"M{num(cx - w * 0.2)},{num(top)} L{num(cx - w * 0.1)},{num(top + (bottom - top) * 0.45)} "
           f"H{num(cx + w * 0.1)} L{num(cx + w * 0.2)},{num(top)} Z", fill=BRASS_DARK, stroke=INK, sw=sw * 0.75)
    fy = top + (bottom - top) * 0.4
    s.ellipse(cx, bottom - (bottom - fy) * 0.1, w / 2, (bottom - fy) * 0.3, fill=INK, opacity=0.3)
    s.path(f"M{num(cx - w * 0.12)},{num(fy)} C{num(cx - w * 0.2)},{num(bottom - 30 * sw / SW)} {num(cx - w / 2)},"
           f"{num(bottom - 40 * sw / SW)} {num(cx - w / 2)},{num(bottom - 10 * sw / SW)} H{num(cx + w / 2)} "
           f"C{num(cx + w / 2)},{num(bottom - 40 * sw / SW)} {num(cx + w * 0.2)},{num(bottom - 30 * sw / SW)} "
           f"{num(cx + w * 0.12)},{num(fy)} Z", fill=BRASS, stroke=INK, sw=sw)
    s.rect(cx - w / 2 - 4, bottom - 14 * sw / SW, w + 8, 14 * sw / SW, rx=5, fill=BRASS_DARK, stroke=INK,
           sw=sw * 0.75)
    jy = (fy + bottom) / 2 + 8 * sw / SW
    s.circle(cx, jy, 30 * sw / SW, fill=BRASS_DARK, stroke=INK, sw=sw * 0.6)
    s.circle(cx, jy, 20 * sw / SW, fill=jewel or WOOD_DARK, stroke=INK, sw=sw * 0.5)


def filigree(s, cx, cy, r, sw):
    """Brass scrolls round a setting."""
    for a in (40, 140, 220, 320):
        p0 = polar(cx, cy, r, a - 25)
        p1 = polar(cx, cy, r * 1.45, a)
        p2 = polar(cx, cy, r, a + 25)
        s.path(f"M{num(p0[0])},{num(p0[1])} Q{num(p1[0])},{num(p1[1])} {num(p2[0])},{num(p2[1])}", stroke=BRASS,
               sw=sw * 0.9)
        s.circle(p1[0] * 0.86 + cx * 0.14, p1[1] * 0.86 + cy * 0.14, sw * 0.9, fill=WHITE)


def egg_closed(s, sw=SW, jewel=None):
    """The jewelled egg on its stand, closed: three empty settings, the brass band with its
    clasp (drawn in the egg's close-up coordinates)."""
    cx, cy, rx, ry = EGG
    s.ellipse(cx + 18, cy + 20, rx, ry, fill=INK, opacity=0.3)
    egg_stand(s, cx, cy + ry - 22, cy + ry + 140, 300, sw, jewel)
    s.ellipse(cx, cy, rx, ry, fill=PURPLE)
    s.path(f"M{num(cx + rx * 0.2)},{num(cy - ry * 0.98)} A{num(rx)},{num(ry)} 0 0 1 {num(cx + rx * 0.98)},"
           f"{num(cy + ry * 0.2)} A{num(rx)},{num(ry)} 0 0 1 {num(cx + rx * 0.2)},{num(cy + ry * 0.98)} "
           f"C{num(cx + rx * 0.7)},{num(cy + ry * 0.4)} {num(cx + rx * 0.7)},{num(cy - ry * 0.4)} "
           f"{num(cx + rx * 0.2)},{num(cy - ry * 0.98)} Z", fill=NIGHT, opacity=0.35)
    for (sx, sy, sw_, sh_) in EGG_SLOTS:
        filigree(s, sx + sw_ / 2, sy + sh_ / 2, 64, sw)
    s.ellipse(cx, cy, rx, ry, stroke=INK, sw=sw)
    # the band across the middle, with pearls and the clasp
    band = f"M{num(cx - rx)},{num(cy - 24)} Q{num(cx)},{num(cy - 4)} {num(cx + rx)},{num(cy - 24)} " \
           f"V{num(cy + 16)} Q{num(cx)},{num(cy + 36)} {num(cx - rx)},{num(cy + 16)} Z"
    s.path(band, fill=BRASS, stroke=INK, sw=sw * 0.75)
    for k in range(-5, 6):
        if abs(k) < 2:
            continue
        px = cx + k * rx * 0.17
        py = cy + 6 - (k * 0.17) ** 2 * 18
        s.circle(px, py, 7 * sw / SW, fill=WHITE, stroke=INK, sw=sw * 0.3)
    x, y, w, h = EGG_CLASP
    s.rect(x + 8, y + 6, w - 16, h - 12, rx=10, fill=BRASS_DARK, stroke=INK, sw=sw * 0.75)
    s.rect(x + 8, y + 6, w - 16, h - 22, rx=10, fill=BRASS)
    s.rect(x + 8, y + 6, w - 16, h - 12, rx=10, stroke=INK, sw=sw * 0.75)
    s.circle(x + w / 2, y + h / 2 - 2, 8 * sw / SW, fill=INK)
    s.path(f"M{num(cx - rx * 0.55)},{num(cy - ry * 0.72)} A{num(rx * 0.85)},{num(ry * 0.85)} 0 0 1 {num(cx - rx * 0.1)},"
           f"{num(cy - ry * 0.92)}", stroke=WHITE, sw=sw * 1.4, opacity=0.6)
    for (sx, sy, sw_, sh_) in EGG_SLOTS:
        setting(s, sx + sw_ / 2, sy + sh_ / 2, None, sw)


def setting(s, cx, cy, gem, sw=SW):
    """A gem setting of the egg: a brass collar with four claws, empty or holding a gem."""
    s.circle(cx, cy + 5 * sw / SW, 54, fill=BRASS_DARK)
    s.circle(cx, cy, 54, fill=BRASS, stroke=INK, sw=sw * 0.75)
    s.circle(cx, cy, 40, fill=BRASS_DARK, stroke=INK, sw=sw * 0.5)
    if gem:
        parts.gem(s, cx, cy, 36, gem)
    else:
        s.circle(cx, cy, 30, fill=INK)
        s.circle(cx, cy + 6, 18, fill=NIGHT, opacity=0.6)
    for a in (45, 135, 225, 315):
        px, py = polar(cx, cy, 40, a)
        s.circle(px, py, 7 * sw / SW, fill=BRASS, stroke=INK, sw=sw * 0.4)


def egg_shelf(s):
    """The top shelf's compartment that holds the egg, closed or open."""
    compartment(s, 0, 0, 900, 980)
    shelf_board(s, 0, 900, 930, 980, edge=60)
    s.rect(0, 1040, 900, 60, fill=WOOD_DARK)
    s.rect(0, 1040, 900, 60, fill=INK, opacity=0.5)
    for x0 in (0, 840):
        s.rect(x0, 0, 60, 990, fill=WOOD_MID)
        s.rect(x0 + (0 if x0 else 44), 0, 16, 990, fill=WOOD_LIGHT if x0 else WOOD_DARK)
        s.rect(x0, -10, 60, 1000, stroke=INK, sw=SW)


def egg_view(s):
    egg_shelf(s)
    egg_closed(s)
    lx, ly, lw, lh = LAMP_EGG
    s.circle(lx + lw / 2, ly + lh / 2, 26, fill=BRASS_DARK, stroke=INK, sw=SW * 0.6)
    parts.lamp(s, *LAMP_EGG, "off")


BIRD_DOTS = {1: [(0, 0)], 3: [(-1, 1), (0, 0), (1, -1)], 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
             6: [(-1, -1), (0, -1), (1, -1), (-1, 1), (0, 1), (1, 1)]}


def painted_bird(s, bx, by, size, colour, dots, sw=SW):
    """One bird of the lid's painting: the bird pictogram outlined in ink, its eye, and its
    dots laid out like a die's on its breast, so they are easy to count."""
    k = size / 100
    with s.group(stroke=INK, sw=sw * 0.7 / k):
        picto(s, "bird", bx, by, size, colour=colour)
    s.circle(bx + 0.22 * size, by - 0.2 * size, 0.045 * size, fill=INK)
    ox, oy = bx + 0.02 * size, by + 0.08 * size
    for dx, dy in BIRD_DOTS[dots]:
        s.circle(ox + dx * 0.15 * size, oy + dy * 0.1 * size, 0.06 * size, fill=WHITE, stroke=INK, sw=2.5 * sw / SW)


def birds_painting(s, sw=SW, size=118):
    """The inside of the egg's lid: five little birds on a painted branch, each with its
    dots on the breast (yellow 3, blue 6, red 1, red 1, green 4)."""
    y = 290
    s.path("M150,352 C290,336 410,362 520,346 C600,336 680,352 752,338", stroke=WOOD_DARK, sw=16 * sw / SW)
    for lx, ly, a in ((250, 366, -30), (470, 374, 20), (640, 356, -20), (190, 364, 30), (720, 352, 25)):
        with s.group(rotate=(a, lx, ly)):
            s.ellipse(lx, ly + 16, 10, 20, fill=GREEN, stroke=INK, sw=sw * 0.4)
    for i, (c, n) in enumerate(EGG_BIRDS):
        painted_bird(s, 228 + i * 111, y, size, c, n, sw)


def egg_open_view(s, sw=SW, key_slot=True):
    """The egg opened like a locket: the lid raised, its painted inside towards us; the
    lower half lined with red velvet (drawn in the egg's close-up coordinates)."""
    cx = 450
    s.ellipse(cx + 18, 760, 230, 110, fill=INK, opacity=0.3)
    egg_stand(s, cx, 800, 940, 300, sw, GREEN)
    # the lid: its purple shell round the painted inside
    s.ellipse(cx, 296, 336, 250, fill=PURPLE, stroke=INK, sw=sw)
    s.ellipse(cx, 296, 336, 250, fill=NIGHT, opacity=0.2)
    s.ellipse(cx, 300, 308, 224, fill=PLASTER, stroke=INK, sw=sw * 0.75)
    s.circle(590, 168, 46, fill=YELLOW, opacity=0.55)
    for a in range(0, 360, 30):
        px, py = polar(450, 300, 290, a + 15)
        s.circle(px, 300 + (py - 300) * 214 / 290, 5 * sw / SW, fill=BRASS)
    birds_painting(s, sw)
    s.ellipse(cx, 296, 322, 237, stroke=BRASS, sw=8 * sw / SW)
    # the hinge at the back of the opening
    s.rect(cx - 40, 512, 80, 34, rx=8, fill=BRASS, stroke=INK, sw=sw * 0.75)
    # the lower half: purple shell, brass rim, velvet inside
    s.path(f"M{cx - 230},650 A230,200 0 0 0 {cx + 230},650 Z", fill=PURPLE, stroke=INK, sw=sw)
    s.path(f"M{cx + 60},840 A230,200 0 0 0 {cx + 228},680 L{cx + 140},660 Z", fill=NIGHT, opacity=0.35)
    for (sx, sy) in ((330, 740), (570, 740)):
        setting(s, sx, sy, "green" if sx < 450 else "red", sw)
    s.ellipse(cx, 650, 230, 118, fill=BRASS, stroke=INK, sw=sw)
    s.ellipse(cx, 652, 206, 100, fill=shade(RED), stroke=INK, sw=sw * 0.6)
    s.ellipse(cx + 6, 664, 190, 84, fill=RED)
    s.ellipse(cx - 60, 640, 90, 26, fill=WHITE, opacity=0.12)


def draw_key_d1(s):
    x, y, w, h = KEYD1_R
    steel_key(s, x + 4, y + 30, w - 10, h - 56, "bird", colour=BRASS)


def egg_unlatched(s):
    """The solved egg: its upper half has lifted well off the band, a wide lit gap
    shows all along under its brass rim and light spills out at both sides; the clasp
    stands open. It must read at phone size."""
    cx, cy, rx, ry = EGG
    lo, hi = cy - 24, cy - 84           # the band's top edge; the lifted half's rim
    gap = (f"M{num(cx - rx + 3)},{num(lo)} Q{num(cx)},{num(lo + 20)} {num(cx + rx - 3)},{num(lo)} "
           f"L{num(cx + rx - 14)},{num(hi)} Q{num(cx)},{num(hi + 22)} {num(cx - rx + 14)},{num(hi)} Z")
    s.path(gap, fill=INK)
    light = (f"M{num(cx - rx + 26)},{num(lo - 8)} Q{num(cx)},{num(lo + 10)} {num(cx + rx - 26)},{num(lo - 8)} "
             f"L{num(cx + rx - 32)},{num(hi + 16)} Q{num(cx)},{num(hi + 34)} {num(cx - rx + 32)},{num(hi + 16)} Z")
    s.path(light, fill=YELLOW)
    core = (f"M{num(cx - rx + 70)},{num(lo - 18)} Q{num(cx)},{num(lo - 2)} {num(cx + rx - 70)},{num(lo - 18)} "
            f"L{num(cx + rx - 76)},{num(lo - 28)} Q{num(cx)},{num(lo - 12)} {num(cx - rx + 76)},{num(lo - 28)} Z")
    s.path(core, fill=WHITE, opacity=0.8)
    # the lifted half's brass rim over the gap
    rim = (f"M{num(cx - rx + 12)},{num(hi)} Q{num(cx)},{num(hi + 22)} {num(cx + rx - 12)},{num(hi)} "
           f"L{num(cx + rx - 10)},{num(hi - 14)} Q{num(cx)},{num(hi + 8)} {num(cx - rx + 10)},{num(hi - 14)} Z")
    s.path(rim, fill=BRASS, stroke=INK, sw=SW * 0.75)
    # light spilling out at the sides
    for k in (-1, 1):
        for dy0, a, ln in ((-20, -24, 22), (0, 0, 30), (20, 24, 22)):
            ex, ey = cx + k * (rx + (14 if dy0 else 8)), (lo + hi) / 2 + dy0
            dx = k * math.cos(math.radians(a)) * ln
            dy = math.sin(math.radians(a)) * ln
            s.line(ex, ey, ex + dx, ey + dy, stroke=YELLOW, sw=7, cap="round")
    x, y, w, h = EGG_CLASP
    s.rect(x + 8, y - 56, w - 16, h - 12, rx=10, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    s.rect(x + 8, y - 56, w - 16, h - 22, rx=10, fill=BRASS)
    s.rect(x + 8, y - 56, w - 16, h - 12, rx=10, stroke=INK, sw=SW * 0.75)
    s.rect(x + 20, y + 8, w - 40, h - 20, rx=6, fill=BRASS_DARK, stroke=INK, sw=3)


def egg_open_frame(s):
    egg_shelf(s)
    egg_open_view(s)


def egg_face(s, gem):
    setting(s, 60, 60, gem)


# -- the piggy bank ---------------------------------------------------------------------

PIG = (440, 540, 1.0)        # the pig in its close-up: body centre and scale
PIG_BOARD = (560, 780)       # the shelf board under it: back and front of its top
MEMO_R = P(260, 640, 200, 160)
BALL_R = P(520, 660, 120, 120)


def pig(s, cx, cy, k, sw=SW):
    """The red ceramic piggy bank facing right, as on the east wall's shelf, at scale k
    (k = 1: the body 420 wide)."""
    def X(v):
        return cx + v * k

    def Y(v):
        return cy + v * k
    s.ellipse(X(10), Y(184), 230 * k, 26 * k, fill=INK, opacity=0.35)
    for lx in (-110, -40, 80, 150):
        far = lx in (-40, 150)
        s.rect(X(lx - 30), Y(90), 60 * k, 90 * k, rx=24 * k, fill=RED, stroke=INK, sw=sw * 0.75)
        if far:
            s.rect(X(lx - 30), Y(90), 60 * k, 90 * k, rx=24 * k, fill=INK, opacity=0.3)
        s.path(f"M{num(X(lx - 28))},{num(Y(160))} H{num(X(lx + 28))} V{num(Y(168))} Q{num(X(lx))},{num(Y(188))} "
               f"{num(X(lx - 28))},{num(Y(168))} Z", fill=WOOD_DARK, stroke=INK, sw=sw * 0.5)
    # the tail, the far ear, the body
    s.path(f"M{num(X(-206))},{num(Y(-10))} C{num(X(-250))},{num(Y(-20))} {num(X(-256))},{num(Y(-70))} "
           f"{num(X(-222))},{num(Y(-74))} C{num(X(-196))},{num(Y(-76))} {num(X(-206))},{num(Y(-40))} {num(X(-230))},"
           f"{num(Y(-42))}", stroke=INK, sw=16 * k)
    s.path(f"M{num(X(-206))},{num(Y(-10))} C{num(X(-250))},{num(Y(-20))} {num(X(-256))},{num(Y(-70))} "
           f"{num(X(-222))},{num(Y(-74))} C{num(X(-196))},{num(Y(-76))} {num(X(-206))},{num(Y(-40))} {num(X(-230))},"
           f"{num(Y(-42))}", stroke=RED, sw=7 * k)
    s.path(f"M{num(X(40))},{num(Y(-124))} Q{num(X(40))},{num(Y(-190))} {num(X(96))},{num(Y(-196))} "
           f"Q{num(X(112))},{num(Y(-150))} {num(X(104))},{num(Y(-112))} Z", fill=RED, stroke=INK, sw=sw * 0.75)
    s.path(f"M{num(X(40))},{num(Y(-124))} Q{num(X(40))},{num(Y(-190))} {num(X(96))},{num(Y(-196))} "
           f"Q{num(X(112))},{num(Y(-150))} {num(X(104))},{num(Y(-112))} Z", fill=INK, opacity=0.3)
    s.ellipse(X(0), Y(0), 214 * k, 150 * k, fill=RED)
    s.path(f"M{num(X(-214))},{num(Y(0))} A{num(214 * k)},{num(150 * k)} 0 0 0 {num(X(214))},{num(Y(0))} "
           f"A{num(214 * k)},{num(110 * k)} 0 0 1 {num(X(-214))},{num(Y(0))} Z", fill=INK, opacity=0.2)
    s.ellipse(X(0), Y(0), 214 * k, 150 * k, stroke=INK, sw=sw)
    # painted flowers on the flank
    for fx, fy, r in ((-90, 20, 26), (-30, 70, 18), (-130, 80, 14)):
        for a in range(0, 360, 72):
            px, py = polar(X(fx), Y(fy), r * k * 0.6, a)
            s.circle(px, py, r * k * 0.42, fill=WHITE, opacity=0.9)
        s.circle(X(fx), Y(fy), r * k * 0.35, fill=YELLOW)
    # the near ear, the snout, the eye, the coin slot
    s.path(f"M{num(X(78))},{num(Y(-118))} Q{num(X(84))},{num(Y(-196))} {num(X(150))},{num(Y(-200))} "
           f"Q{num(X(160))},{num(Y(-140))} {num(X(146))},{num(Y(-100))} Z", fill=RED, stroke=INK, sw=sw * 0.75)
    s.path(f"M{num(X(96))},{num(Y(-124))} Q{num(X(102))},{num(Y(-178))} {num(X(140))},{num(Y(-182))} "
           f"Q{num(X(144))},{num(Y(-140))} {num(X(134))},{num(Y(-112))} Z", fill=PLASTER_SHADE, opacity=0.6)
    s.ellipse(X(214), Y(14), 44 * k, 58 * k, fill=RED, stroke=INK, sw=sw)
    s.ellipse(X(222), Y(14), 30 * k, 44 * k, fill=shade(RED), opacity=0.4)
    s.ellipse(X(218), Y(-4), 7 * k, 11 * k, fill=INK)
    s.ellipse(X(218), Y(30), 7 * k, 11 * k, fill=INK)
    s.circle(X(128), Y(-42), 15 * k, fill=INK)
    s.circle(X(123), Y(-47), 5 * k, fill=WHITE)
    s.path(f"M{num(X(100))},{num(Y(-70))} Q{num(X(126))},{num(Y(-84))} {num(X(150))},{num(Y(-70))}", stroke=INK,
           sw=sw * 0.6)
    s.rect(X(-60), Y(-156), 120 * k, 22 * k, rx=10 * k, fill=INK)
    s.path(f"M{num(X(-150))},{num(Y(-70))} A{num(160 * k)},{num(110 * k)} 0 0 1 {num(X(-40))},{num(Y(-134))}",
           stroke=WHITE, sw=sw * 1.6, opacity=0.6)


def shards(s, cx, cy, k, sw=SW, seed=21):
    """The piggy bank broken on the shelf: red shards with their pale broken edges, the snout,
    an ear and a few coins."""
    rnd = Rand(seed)
    spots = [(-230, 40), (-160, 120), (-60, 150), (40, 130), (160, 150), (250, 90), (-250, 150), (200, 40),
             (-110, 60), (90, 60)]
    for i, (dx, dy) in enumerate(spots):
        px, py = cx + dx * k, cy + dy * k
        r = (36 + rnd.next() * 34) * k
        a = rnd.next() * 360
        pts = [polar(px, py, r * (0.6 + 0.5 * rnd.next()), a + j * 72 + rnd.next() * 30) for j in range(5)]
        s.polygon([(x + 6 * k, y + 10 * k) for x, y in pts], fill=INK, opacity=0.3)
        s.polygon(pts, fill=RED, stroke=INK, sw=sw * 0.6)
        s.polyline(pts[:3], stroke=PLASTER, sw=7 * k, opacity=0.9)
    # a few coins, flat and dull among the shards: scenery, nothing to take
    for dx, dy in ((-20, 170), (130, 110), (-190, 100)):
        s.ellipse(cx + dx * k, cy + dy * k, 24 * k, 10 * k, fill=shade(BRASS_DARK), stroke=INK, sw=sw * 0.3)
    # the snout and an ear, still recognisable
    sx, sy = cx + 280 * k, cy + 130 * k
    s.ellipse(sx, sy, 44 * k, 54 * k, fill=RED, stroke=INK, sw=sw * 0.75)
    s.ellipse(sx - 2 * k, sy - 16 * k, 7 * k, 11 * k, fill=INK)
    s.ellipse(sx - 2 * k, sy + 16 * k, 7 * k, 11 * k, fill=INK)
    s.polygon([(cx - 300 * k, cy + 100 * k), (cx - 250 * k, cy + 20 * k), (cx - 230 * k, cy + 120 * k)], fill=RED,
              stroke=INK, sw=sw * 0.75)


def pig_compartment(s):
    compartment(s, 0, 0, 900, PIG_BOARD[0] + 20)
    s.rect(0, 0, 900, 70, fill=WOOD_DARK)
    s.rect(0, 0, 900, 56, fill=WOOD_MID)
    s.line(0, 70, 900, 70, stroke=INK, sw=SW)
    shelf_board(s, 0, 900, PIG_BOARD[0], PIG_BOARD[1], edge=56)
    compartment(s, 0, PIG_BOARD[1] + 56, 900, 1100)
    book_row(s, 60, 840, 1110, PIG_BOARD[1] + 110, seed=14)
    for x0 in (0, 844):
        s.rect(x0, -10, 56, 1120, fill=WOOD_MID, stroke=INK, sw=SW)
        s.rect(x0 + (0 if x0 else 40), 0, 16, 1100, fill=WOOD_LIGHT if x0 else WOOD_DARK)


def piggy_bank(s):
    pig_compartment(s)
    pig(s, *PIG)


def piggy_broken(s):
    pig_compartment(s)
    cx, cy, k = PIG
    shards(s, cx, cy + 60, 1.0)


def memo_item(s, x, y, w, h):
    """The folded memo: a note folded in four, lying a little askew, one corner turned up."""
    with s.group(rotate=(-7, x + w / 2, y + h / 2)):
        s.rect(x + 10, y + 12, w, h, rx=3, fill=INK, opacity=0.3)
        s.polygon([(x, y), (x + w, y), (x + w, y + h - 34), (x + w - 34, y + h), (x, y + h)], fill=WHITE,
                  stroke=INK, sw=SW * 0.75)
        s.polygon([(x + w, y + h - 34), (x + w - 30, y + h - 30), (x + w - 34, y + h)], fill=PLASTER_SHADE,
                  stroke=INK, sw=SW * 0.5)
        s.line(x + w / 2, y + 4, x + w / 2, y + h - 4, stroke=PLASTER_SHADE, sw=5)
        s.line(x + 4, y + h / 2, x + w - 4, y + h / 2, stroke=PLASTER_SHADE, sw=5)
        s.rect(x + w / 2, y, w / 2, h / 2, fill=PLASTER_SHADE, opacity=0.35)


def ball_item(s, cx, cy, r):
    """The small red rubber ball, with a yellow stripe round it (as the ball in the bar)."""
    s.ellipse(cx + 6, cy + r * 0.9, r * 0.9, r * 0.22, fill=INK, opacity=0.35)
    s.circle(cx, cy, r, fill=shade(RED))
    s.circle(cx - 3, cy - 4, r - 6, fill=RED)
    s.path(f"M{num(cx - r + 4)},{num(cy + r * 0.1)} Q{num(cx)},{num(cy + r * 0.65)} {num(cx + r - 4)},{num(cy + r * 0.1)}",
           stroke=YELLOW, sw=r * 0.26, cap="butt")
    s.circle(cx - r * 0.35, cy - r * 0.4, r * 0.18, fill=WHITE, opacity=0.8)
    s.circle(cx, cy, r, stroke=INK, sw=SW)


def draw_memo(s):
    x, y, w, h = MEMO_R
    memo_item(s, x + 12, y + 20, w - 30, h - 44)


def draw_ball(s):
    x, y, w, h = BALL_R
    ball_item(s, x + w / 2 - 2, y + h / 2 - 2, 44)


# -- the bookshelf, with the egg and the piggy bank on it --------------------------------

SHELF_K_EGG = 0.4                     # the egg's close-up drawing, scaled onto the top shelf
SHELF_EGG_AT = (450 - 450 * SHELF_K_EGG, 80)
SHELF_PIG = (440, 722, 0.64)
SHELF_BOARDS = [(466, 500), (866, 900)]
EGG_OPEN_BOX = (270, 72, 360, 400)    # picEggOpen: opaque over the closed egg
PIG_BOX = (250, 540, 400, 340)        # picPiggyWhole, picPiggyShards


def shelf_view(s, egg_open=False):
    plaster_wall(s, 0, 1100, seed=33)
    s.rect(760, 0, 140, 1100, fill=PLASTER_SHADE)
    s.rect(0, 0, 900, 50, fill=INK, opacity=0.12)
    s.rect(186, 0, 560, 1100, fill=INK, opacity=0.25)
    x0, x1 = 200, 700
    compartment(s, x0, 0, x1 - x0, 1100)
    for (back, front) in SHELF_BOARDS:
        shelf_board(s, x0, x1 - x0, back, front, edge=34)
    book_row(s, x0 + 10, x1 - 10, 1110, 960, seed=22)
    # a small stack of books lying beside the piggy bank
    for k, c in enumerate((GREEN, BLUE, ORANGE)):
        s.rect(208 - k * 2, 842 - k * 30, 64 + k * 4, 30, rx=4, fill=c, stroke=INK, sw=SW * 0.6)
        s.line(214 - k * 2, 848 - k * 30, 214 - k * 2, 866 - k * 30, stroke=WHITE, sw=3, opacity=0.6)
    # the sides of the bookcase
    for sx in (170, 700):
        s.rect(sx, -10, 30, 1120, fill=WOOD_MID, stroke=INK, sw=SW)
        s.rect(sx + 4, 0, 8, 1100, fill=WOOD_LIGHT)
    k = SHELF_K_EGG
    with s.group(translate=SHELF_EGG_AT, scale=k):
        if egg_open:
            egg_open_view(s, sw=SW * 0.75 / k)
        else:
            egg_closed(s, sw=SW * 0.75 / k)


def in_shelf_egg(s, draw):
    """Draws a part of the egg's close-up where the egg stands on the shelf."""
    k = SHELF_K_EGG
    with s.group(translate=SHELF_EGG_AT, scale=k):
        draw(s)


def shelf_pig(s):
    cx, cy, k = SHELF_PIG
    pig(s, cx, cy, k)


def shelf_shards(s):
    cx, cy, k = SHELF_PIG
    shards(s, cx, cy + 20, k * 0.9)


def build_shelf(out):
    frame(out, "Shelf", shelf_view)
    overlay(out, "Shelf_picEggOpen", *EGG_OPEN_BOX, lambda s: shelf_view(s, egg_open=True))
    overlay(out, "Shelf_picPiggyWhole", *PIG_BOX, shelf_pig)
    overlay(out, "Shelf_picPiggyShards", *PIG_BOX, shelf_shards)
    frame(out, "Egg", egg_view)
    cx, cy, rx, ry = EGG
    ex, ey, ew, eh = EGG_CLASP
    overlay(out, "Egg_picUnlatched", cx - rx - 50, ey - 70, 2 * rx + 100, eh + 80, egg_unlatched)
    for i, gem in enumerate((None, "red", "blue", "green")):
        picture(out, f"Egg_face{i}", 120, 120, lambda s, g=gem: egg_face(s, g))
    frame(out, "EggOpen", egg_open_frame)
    overlay(out, "EggOpen_picKeyD1", *KEYD1_R, parts.pickup(draw_key_d1, KEYD1_R, r=20))
    # the key still in the open egg, as the shelf shows it
    k = SHELF_K_EGG
    kx, ky, kw, kh = KEYD1_R
    overlay(out, "Shelf_picKeyD1", math.floor(SHELF_EGG_AT[0] + kx * k), math.floor(SHELF_EGG_AT[1] + ky * k),
            math.ceil(kw * k) + 2, math.ceil(kh * k) + 2,
            lambda s: in_shelf_egg(s, draw_key_d1))
    frame(out, "PiggyBank", piggy_bank)
    frame(out, "PiggyBroken", piggy_broken)
    overlay(out, "PiggyBroken_picMemo", *MEMO_R, parts.pickup(draw_memo, MEMO_R, r=20))
    overlay(out, "PiggyBroken_picBall", *BALL_R, parts.pickup(draw_ball, BALL_R, r=16))


def build(out):
    OVERLAYS.clear()
    build_desk(out)
    build_drawers(out)
    build_diary(out)
    build_mirror(out)
    build_projector(out)
    build_shelf(out)
