"""The close-ups of the north wall (group "north"): the dartboard and its cabinet, the
carving on the beam, the tall clock with its bird, its face and the compartment behind
it, and the exit door with the sun emblem and the final lock; with their overlays and
panel button pictures.

All coordinates are picture coordinates (view area, 900 x 1100); docs/room.md gives
screen rectangles, which are 120 px lower. The shapes the wall view N already shows
(dartboard, sun emblem, egg) come from walls.py, so close-up and wall view agree.
"""

import math
import os

from palette import (shade, INK, WOOD_DARK, WOOD_MID, WOOD_LIGHT, PLASTER, PLASTER_SHADE, BRASS, BRASS_DARK, NIGHT,
                     SKY, RED, ORANGE, YELLOW, GREEN, BLUE, WHITE, UI_DARK, SW_CLOSE)
from svg import (Svg, Rand, num, polar, wedge_d, star_points, glyph, glyph_run, picto, turn_arrow,
                 rounded_rect_d)
import parts
import walls

SW = SW_CLOSE
GROUP = "north"

OVERLAYS = []   # (file, w, h, screen centre): where the scene places each overlay


def save(s, out, name):
    s.save(os.path.join(out, GROUP, name + ".svg"))


def overlay(out, name, x, y, w, h, draw):
    """Draws `draw(s)` in the frame's own coordinates and saves only the box (x, y, w, h)
    as north/<name>.svg. Returns the screen centre, which is the object's position."""
    s = Svg(w, h, sw=SW)
    with s.group(translate=(-x, -y)):
        draw(s)
    save(s, out, name)
    centre = (x + w / 2, y + 120 + h / 2)
    OVERLAYS.append((f"{GROUP}/{name}.svg", w, h, centre))
    return centre


# ======================================================================================
# Shared surroundings
# ======================================================================================

def plaster(s, seed=1, patches=5):
    """The plaster wall seen close: flat, with a few large patches of its shadow tone."""
    s.rect(0, 0, 900, 1100, fill=PLASTER)
    rnd = Rand(seed)
    for _ in range(patches):
        px, py = rnd.next() * 760, 40 + rnd.next() * 960
        pw, ph = 120 + rnd.next() * 180, 34 + rnd.next() * 30
        s.path(f"M{num(px)},{num(py + ph)} C{num(px + pw * 0.2)},{num(py)} {num(px + pw * 0.7)},{num(py)} "
               f"{num(px + pw)},{num(py + ph * 0.6)} C{num(px + pw * 0.8)},{num(py + ph)} {num(px + pw * 0.3)},"
               f"{num(py + ph * 1.1)} {num(px)},{num(py + ph)} Z", fill=PLASTER_SHADE, opacity=0.5)


def door_jamb(s, x, w, side="left"):
    """A sliver of the exit door's heavy frame at the side of a view (the door stands
    between the clock and the dartboard)."""
    s.rect(x, -10, w, 1120, fill=WOOD_DARK)
    edge = x + w - 34 if side == "left" else x
    s.rect(edge, -10, 34, 1120, fill=WOOD_MID)
    s.rect(edge + (22 if side == "left" else 0), -10, 12, 1120, fill=WOOD_LIGHT)
    s.rect(x, -10, w, 1120, stroke=INK, sw=SW)
    s.line(edge + (0 if side == "left" else 34), -10, edge + (0 if side == "left" else 34), 1110, stroke=INK,
           sw=SW * 0.75)
    # its cast shadow on the wall
    if side == "left":
        s.rect(x + w, -10, 26, 1120, fill=INK, opacity=0.22)
    else:
        s.rect(x - 26, -10, 26, 1120, fill=INK, opacity=0.22)


def door_planks(s, x, y, w, h, n=4, seed=11, bands=()):
    """The oak planks of the exit door, seen close: alternating tones, dark edges, grain,
    and iron-dark bands with brass studs at the given y."""
    pw = w / n
    for i in range(n):
        s.rect(x + i * pw, y, pw, h, fill=WOOD_MID if i % 2 == 0 else WOOD_LIGHT)
        s.rect(x + i * pw, y, 14, h, fill=WOOD_DARK, opacity=0.35)
    rnd = Rand(seed)
    for i in range(n):
        for _ in range(4):
            gx = x + i * pw + 30 + rnd.next() * (pw - 60)
            gy = y + 40 + rnd.next() * (h - 200)
            gl = 80 + rnd.next() * 140
            s.path(f"M{num(gx)},{num(gy)} C{num(gx + 6)},{num(gy + gl * 0.3)} {num(gx - 6)},{num(gy + gl * 0.7)} "
                   f"{num(gx)},{num(gy + gl)}", stroke=WOOD_DARK, sw=4)
    for i in range(1, n):
        s.line(x + i * pw, y, x + i * pw, y + h, stroke=INK, sw=SW * 0.75, cap="butt")
    for by in bands:
        s.rect(x - 6, by, w + 12, 44, fill=WOOD_DARK, stroke=INK, sw=SW)
        s.rect(x - 6, by + 4, w + 12, 8, fill=WOOD_MID, opacity=0.6)
        for k in range(9):
            sx = x + 26 + k * (w - 52) / 8
            s.circle(sx, by + 24, 9, fill=BRASS_DARK)
            s.circle(sx, by + 22, 9, fill=BRASS, stroke=INK, sw=SW * 0.5)
    s.rect(x, y, w, h, stroke=INK, sw=SW)


def door_close(s, bands=(570, 1010)):
    """The exit door filling a view: the frame at both sides, the planks between."""
    s.rect(0, 0, 900, 1100, fill=WOOD_DARK)
    for fx in (0, 840):
        s.rect(fx, -10, 60, 1120, fill=WOOD_DARK, stroke=INK, sw=SW)
        s.rect(fx + (40 if fx == 0 else 0), -10, 20, 1120, fill=WOOD_MID, stroke=INK, sw=SW * 0.75)
    door_planks(s, 60, -10, 780, 1120, n=4, bands=bands)
    # the night on the wood: a flat shadow falling from the top
    s.rect(60, -10, 780, 70, fill=INK, opacity=0.18)


# ======================================================================================
# The dartboard and its cabinet
# ======================================================================================

BOARD = (450, 250, 210)           # centre and radius (screen (450, 370))
CAB_DOOR = (200, 480, 500, 490)   # screen (200, 600)-(700, 1090)
DART_FLIGHTS = ((7, RED), (2, BLUE), (9, GREEN), (4, YELLOW))


def dart_close(s, cx, cy, angle, r_tip, length, colour):
    """A dart stuck in the board at `r_tip` along the sector's middle, leaning outward
    so that all of it stays inside its sector: tip hole, brass barrel, ink shaft and a
    four-finned flight."""
    tx, ty = polar(cx, cy, r_tip, angle)
    ex, ey = polar(cx, cy, r_tip + length, angle + 4)
    dx, dy = (ex - tx) / length, (ey - ty) / length
    nx, ny = -dy, dx
    s.circle(tx, ty, 7, fill=INK)
    bx, by = tx + dx * length * 0.45, ty + dy * length * 0.45
    s.line(tx, ty, bx, by, stroke=INK, sw=20)
    s.line(tx, ty, bx, by, stroke=BRASS, sw=10)
    for k in (0.18, 0.3):
        px, py = tx + dx * length * k, ty + dy * length * k
        s.line(px - nx * 5, py - ny * 5, px + nx * 5, py + ny * 5, stroke=BRASS_DARK, sw=3)
    s.line(bx, by, ex, ey, stroke=INK, sw=8)
    # the flight: two fins seen flat, two edge-on
    fl = length * 0.5
    fx, fy = tx + dx * length * 0.55, ty + dy * length * 0.55
    for side in (1, -1):
        s.polygon([(fx, fy), (fx + dx * fl * 0.5 + nx * side * 24, fy + dy * fl * 0.5 + ny * side * 24),
                   (ex + nx * side * 24, ey + ny * side * 24), (ex, ey)], fill=colour, stroke=INK, sw=SW * 0.6)
    s.line(fx, fy, ex + dx * 4, ey + dy * 4, stroke=INK, sw=SW * 0.9)
    s.line(fx + nx * 6 + dx * 8, fy + ny * 6 + dy * 8, ex + nx * 12, ey + ny * 12, stroke=WHITE, sw=3,
           opacity=0.55)


def dartboard_close(s):
    """The toy dartboard on its backing plank, with the four darts of the clue."""
    cx, cy, r = BOARD
    walls.wall_shadow(s, 262, 30, 376, 440, 22, 24, rx=26)
    s.rect(262, 30, 376, 440, rx=26, fill=WOOD_DARK)
    for i in range(1, 4):
        s.line(262, 30 + i * 110, 638, 30 + i * 110, stroke=INK, sw=SW * 0.6)
    s.line(280, 60, 400, 60, stroke=WOOD_MID, sw=4)
    s.line(480, 420, 610, 420, stroke=WOOD_MID, sw=4)
    s.rect(262, 30, 376, 440, rx=26, stroke=INK, sw=SW)
    walls.dartboard(s, cx, cy, r, sw=SW, darts=False, digit_h=44)
    # the brass bracket that holds the board at the top
    s.rect(cx - 26, cy - r - 16, 52, 26, rx=8, fill=BRASS, stroke=INK, sw=SW * 0.75)
    s.circle(cx, cy - r - 3, 5, fill=INK)
    ri = r * 0.76
    for n, col in DART_FLIGHTS:
        i = walls.DART_NUMBERS.index(n)
        dart_close(s, cx, cy, i * 36, ri * 0.48, 72, col)


def cabinet_carcass(s):
    """The box of the little cabinet under the board, with its moulded top."""
    walls.wall_shadow(s, 184, 470, 532, 518, 24, 24, rx=10)
    s.rect(184, 470, 532, 518, rx=10, fill=WOOD_DARK, stroke=INK, sw=SW)
    s.rect(166, 462, 568, 26, rx=6, fill=WOOD_MID)
    s.rect(166, 462, 568, 10, rx=5, fill=WOOD_LIGHT)
    s.rect(166, 462, 568, 26, rx=6, stroke=INK, sw=SW)


CELL_X = [240, 350, 460, 570]
CELL_COLOURS = [RED, BLUE, GREEN, YELLOW]
KEY_COLS = [270, 390, 510]
KEY_ROWS = [617, 705, 793, 881]   # key tops; 78 tall on an 88 pitch (screen centres 776 ... 1040)


def cabinet_door_closed(s):
    """The cabinet door with its keypad: four display cells framed red, blue, green and
    yellow, the key plate (the keys are separate pictures) and the lamp's bezel."""
    x, y, w, h = CAB_DOOR
    s.rect(x, y, w, h, rx=8, fill=WOOD_DARK)
    s.rect(x, y, w, h - 14, rx=8, fill=WOOD_MID)
    s.rect(x + 4, y + 4, w - 8, 12, rx=5, fill=WOOD_LIGHT)
    s.rect(x, y, w, h, rx=8, stroke=INK, sw=SW)
    # display strip
    s.rect(224, 488, 452, 124, rx=12, fill=BRASS_DARK)
    s.rect(224, 488, 452, 118, rx=12, fill=BRASS)
    s.rect(224, 488, 452, 124, rx=12, stroke=INK, sw=SW)
    for cx_, col in zip(CELL_X, CELL_COLOURS):
        s.rect(cx_, 500, 90, 100, rx=10, fill=NIGHT)
        s.rect(cx_ + 6, 506, 78, 14, rx=5, fill=SKY, opacity=0.18)
        s.rect(cx_ + 4, 504, 82, 92, rx=8, stroke=col, sw=9)
        s.rect(cx_, 500, 90, 100, rx=10, stroke=INK, sw=SW * 0.75)
    # key plate
    s.rect(252, 604, 386, 360, rx=16, fill=INK)
    s.rect(256, 608, 378, 352, rx=14, fill=NIGHT)
    s.rect(252, 604, 386, 360, rx=16, stroke=INK, sw=SW)
    for c, kx in enumerate(KEY_COLS):
        for r, ky in enumerate(KEY_ROWS):
            if r == 3 and c == 0:
                continue   # the last row holds only "0" and "ok"
            s.rect(kx + 2, ky + 6, 106, 72, rx=14, fill=UI_DARK)
    for sx in (290, 350):
        parts.screw_head(s, sx, 920, 9, angle=40)
    # the lamp's brass mount (the lamps are pictures over it)
    s.rect(636, 616, 58, 58, rx=12, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    parts.lamp(s, 640, 620, 50, 50, "off")
    # hinges on the left, a brass finger pull on the right
    for hy in (520, 900):
        s.rect(188, hy, 22, 44, rx=5, fill=BRASS, stroke=INK, sw=SW * 0.6)
        s.line(199, hy + 4, 199, hy + 40, stroke=BRASS_DARK, sw=3)
    s.rect(664, 720, 20, 90, rx=9, fill=BRASS_DARK, stroke=INK, sw=SW * 0.6)
    s.rect(664, 720, 11, 86, rx=5, fill=BRASS)


def door_ajar(s):
    """The solved cabinet: its door has sprung open a hand's breadth at its free edge,
    showing the lamp-lit inside and the edge of the door standing out."""
    x, y, w, h = CAB_DOOR
    ex = x + w
    s.polygon([(ex - 8, y + 4), (ex + 44, y - 8), (ex + 44, y + h + 8), (ex - 8, y + h - 4)], fill=INK)
    s.polygon([(ex + 6, y + 20), (ex + 34, y + 12), (ex + 34, y + h - 12), (ex + 6, y + h - 20)], fill=YELLOW,
              opacity=0.8)
    s.polygon([(ex - 18, y), (ex + 2, y + 4), (ex + 2, y + h - 4), (ex - 18, y + h)], fill=WOOD_LIGHT,
              stroke=INK, sw=SW * 0.6)


def darts(out):
    s = Svg(900, 1100, sw=SW)
    plaster(s, seed=24)
    door_jamb(s, -10, 120, "left")
    dartboard_close(s)
    cabinet_carcass(s)
    cabinet_door_closed(s)
    save(s, out, "Darts")
    x, y, w, h = CAB_DOOR
    overlay(out, "Darts_picAjar", x + w - 22, y - 12, 70, h + 24, door_ajar)


# -- the open cabinet ------------------------------------------------------------------

def door_pt(u, v):
    """A point on the inside of the cabinet door standing open to the left: u from the
    hinge (0) to the free edge (1), v from the top (0) to the bottom (1)."""
    hx, ht, hb = 200, 480, 970      # hinge edge
    fx, ft, fb = 26, 452, 998       # free edge, nearer to the viewer
    x = hx + (fx - hx) * u
    top = ht + (ft - ht) * u
    bot = hb + (fb - hb) * u
    return x, top + (bot - top) * v


def egg_painting(s):
    """The painting on the inside of the door: the jewelled egg with its settings filled,
    blue at the top, green lower left and red lower right."""
    corners = [door_pt(0.86, 0.14), door_pt(0.12, 0.14), door_pt(0.12, 0.66), door_pt(0.86, 0.66)]
    inner = [door_pt(0.79, 0.165), door_pt(0.19, 0.165), door_pt(0.19, 0.635), door_pt(0.79, 0.635)]
    s.polygon([(x + 10, y + 10) for x, y in corners], fill=INK, opacity=0.3)
    s.polygon(corners, fill=BRASS, stroke=INK, sw=SW)
    s.polygon(inner, fill=NIGHT, stroke=INK, sw=SW * 0.6)
    # the egg, drawn flat and pressed into the door's angle
    cx, cy = door_pt(0.49, 0.38)
    with s.group(translate=(cx, cy), scale=(0.84, 1.0)):
        walls.jewelled_egg(s, 0, -8, 66, 92, sw=SW * 0.9)
        for (px, py), col in (((0, -8 - 92 * 0.55), "blue"), ((-33, -8 + 92 * 0.45), "green"),
                              ((33, -8 + 92 * 0.45), "red")):
            parts.gem(s, px, py, 19, col)
    # a few stars painted round it
    for u, v in ((0.27, 0.2), (0.72, 0.24), (0.24, 0.58), (0.74, 0.6)):
        px, py = door_pt(u, v)
        s.polygon(star_points(px, py, 8, 3, n=4), fill=YELLOW)


def open_cabinet_door(s):
    """The cabinet door swung open to the left, its inside towards us."""
    p = [door_pt(0, 0), door_pt(1, 0), door_pt(1, 1), door_pt(0, 1)]
    s.polygon([(x + 16, y + 14) for x, y in p], fill=INK, opacity=0.25)
    s.polygon(p, fill=WOOD_MID, stroke=INK, sw=SW)
    # its thickness at the free edge
    a, b = door_pt(1, 0), door_pt(1, 1)
    s.polygon([a, (a[0] - 16, a[1] + 6), (b[0] - 16, b[1] - 6), b], fill=WOOD_DARK, stroke=INK, sw=SW)
    # a framing moulding on the inside
    q = [door_pt(0.08, 0.05), door_pt(0.92, 0.05), door_pt(0.92, 0.95), door_pt(0.08, 0.95)]
    s.polygon(q, stroke=WOOD_DARK, sw=SW * 0.75)
    egg_painting(s)
    # the inside of the keypad: a brass cover plate lower down
    r = [door_pt(0.8, 0.74), door_pt(0.2, 0.74), door_pt(0.2, 0.9), door_pt(0.8, 0.9)]
    s.polygon(r, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    for u in (0.3, 0.7):
        for v in (0.77, 0.87):
            px, py = door_pt(u, v)
            s.circle(px, py, 4, fill=INK)


def cabinet_inside(s):
    """The open cabinet: its walls in perspective, two shelves (the gems lie on the
    lower one) and a little box on the upper one."""
    x, y, w, h = CAB_DOOR
    bx0, by0, bx1, by1 = 236, 508, 664, 944      # back wall
    s.rect(x, y, w, h, fill=INK)
    s.rect(bx0, by0, bx1 - bx0, by1 - by0, fill=WOOD_DARK)
    s.polygon([(x, y), (bx0, by0), (bx0, by1), (x, y + h)], fill=WOOD_MID)                 # left wall, lit
    s.polygon([(x + w, y), (bx1, by0), (bx1, by1), (x + w, y + h)], fill=INK, opacity=0.7)  # right wall
    s.polygon([(x, y), (x + w, y), (bx1, by0), (bx0, by0)], fill=INK, opacity=0.85)        # ceiling
    for sy in (690, 870):
        s.polygon([(x + 8, sy + 6), (x + w - 8, sy + 6), (bx1, sy - 16), (bx0, sy - 16)], fill=WOOD_LIGHT,
                  stroke=INK, sw=SW * 0.6)
        s.rect(x + 8, sy + 6, w - 16, 22, fill=WOOD_MID, stroke=INK, sw=SW * 0.75)
        s.rect(x + 8, sy + 28, w - 16, 10, fill=INK, opacity=0.35)
    # the bottom compartment below the lower shelf
    s.polygon([(x, y + h), (x + w, y + h), (bx1, by1), (bx0, by1)], fill=WOOD_MID)
    # on the upper shelf, in the cabinet's own dull tones (scenery, nothing to take): a
    # spare chalk box and a rolled-up cloth
    s.rect(300, 616, 130, 70, rx=6, fill=shade(WOOD_MID), stroke=INK, sw=SW * 0.5)
    s.rect(300, 636, 130, 8, fill=WOOD_DARK)
    s.rect(490, 646, 130, 42, rx=21, fill=shade(WOOD_LIGHT), stroke=INK, sw=SW * 0.5)
    s.ellipse(602, 667, 12, 19, fill=WOOD_DARK)
    # frame of the opening, and the hinges on the left
    s.rect(x, y, w, h, stroke=INK, sw=SW)
    for hy in (520, 900):
        s.rect(188, hy, 22, 44, rx=5, fill=BRASS, stroke=INK, sw=SW * 0.6)


GEMS_AT = (("Red", "red", 350), ("Blue", "blue", 450), ("Green", "green", 550))   # on the lower shelf
GEM_Y = 830


def gem_on_shelf(s, cx, colour):
    parts.pickup_shadow(s, cx, GEM_Y + 32, 62, 14)
    parts.gem(s, cx, GEM_Y - 2, 32, colour)
    parts.pickup_glint(s, cx + 30, GEM_Y - 30, 13)


def darts_open(out):
    s = Svg(900, 1100, sw=SW)
    plaster(s, seed=24)
    door_jamb(s, -10, 120, "left")
    dartboard_close(s)
    cabinet_carcass(s)
    cabinet_inside(s)
    open_cabinet_door(s)
    save(s, out, "DartsOpen")
    for name, colour, cx in GEMS_AT:
        overlay(out, f"DartsOpen_picGem{name}", cx - 50, GEM_Y - 50, 100, 100,
                lambda s, cx=cx, colour=colour: gem_on_shelf(s, cx, colour))


# ======================================================================================
# The carving on the beam, through the opera glasses
# ======================================================================================

KNOB_TURNS = (True, True, False, True, False)   # ↻ ↻ ↺ ↻ ↺ (True: clockwise)


def carved_turn(s, cx, cy, r, clockwise):
    """A turning arrow inlaid in a brass disc, drawn like the knob box's own ↺ and ↻
    buttons so that the two are matched at a glance: a heavy ring and a big head."""
    s.circle(cx + 4, cy + 6, r * 1.5, fill=INK, opacity=0.35)
    s.circle(cx, cy, r * 1.5, fill=BRASS, stroke=INK, sw=SW)
    turn_arrow(s, cx, cy, r, clockwise=clockwise, width=r * 0.36, colour=INK)


def beam_zoom(out):
    s = Svg(900, 1100, sw=SW)
    parts.ceiling(s, 0, 0, 900, 215)
    # the beam's face, its grain and its dark underside; plaster below
    s.rect(0, 215, 900, 485, fill=WOOD_DARK)
    s.line(0, 229, 900, 229, stroke=WOOD_MID, sw=8)
    for gx, gy, gl in ((40, 300, 300), (520, 330, 260), (250, 352, 200), (90, 680, 260), (560, 668, 280),
                       (700, 300, 160)):
        s.path(f"M{num(gx)},{num(gy)} C{num(gx + gl * 0.3)},{num(gy - 12)} {num(gx + gl * 0.7)},{num(gy + 12)} "
               f"{num(gx + gl)},{num(gy)}", stroke=WOOD_MID, sw=6)
    s.ellipse(820, 360, 22, 12, stroke=WOOD_MID, sw=5)
    s.rect(0, 700, 900, 64, fill=INK)
    s.rect(0, 764, 900, 340, fill=PLASTER)
    s.rect(0, 764, 900, 44, fill=INK, opacity=0.2)
    s.line(-10, 215, 910, 215, stroke=INK, sw=SW)
    s.line(-10, 700, 910, 700, stroke=INK, sw=SW)
    # the carved plaque: a knob, then the five turns, each as big as a thumb on the screen
    px, py, pw, ph = 40, 372, 820, 276
    s.rect(px + 10, py + 12, pw, ph, rx=34, fill=INK, opacity=0.35)
    s.rect(px, py, pw, ph, rx=34, fill=WOOD_MID)
    s.rect(px + 14, py + 14, pw - 28, ph - 28, rx=24, fill=WOOD_LIGHT, opacity=0.35)
    s.rect(px + 14, py + 14, pw - 28, ph - 28, rx=24, stroke=WOOD_DARK, sw=4)
    s.rect(px, py, pw, ph, rx=34, stroke=INK, sw=SW)
    with s.group(translate=(2, 3)):
        picto(s, "knob", 112, 510, 76, colour=WOOD_LIGHT)
    picto(s, "knob", 112, 510, 76, colour=BRASS, hole=WOOD_MID)
    s.circle(112, 510, 38, stroke=INK, sw=3)
    s.line(164, 420, 164, 600, stroke=WOOD_DARK, sw=4)
    for i, cw in enumerate(KNOB_TURNS):
        carved_turn(s, 250 + i * 136, 510, 40, cw)
    parts.opera_mask(s)
    save(s, out, "BeamZoom")


# ======================================================================================
# The tall clock: its hood, face, bird and pendulum
# ======================================================================================

FACE = (450, 480, 220)     # the face in the Clock view (screen centre (450, 600))
PIVOT = (450, 790)         # the pendulum's pivot (screen (450, 910))
BOB_Y, BOB_R = 905, 40
RED_BTN = (745, 485)       # screen (745, 605)


def mail_slot(s, x, y, w=120, h=64):
    """The brass mail slot with its envelope sign."""
    s.rect(x, y + 4, w, h, rx=12, fill=BRASS_DARK)
    s.rect(x, y, w, h, rx=12, fill=BRASS, stroke=INK, sw=SW * 0.75)
    picto(s, "envelope", x + w / 2, y + 20, 30, colour=BRASS_DARK, hole=BRASS)
    s.rect(x + 14, y + 38, w - 28, 14, rx=6, fill=INK)
    s.rect(x + 14, y + 38, w - 28, 4, rx=2, fill=UI_DARK)
    for sx in (x + 8, x + w - 8):
        s.circle(sx, y + h / 2, 3, fill=BRASS_DARK)


def clock_column(s, x, top, bottom, w=30):
    s.rect(x, top, w, bottom - top, rx=w / 2.5, fill=WOOD_LIGHT, stroke=INK, sw=SW * 0.75)
    s.rect(x + w * 0.6, top + 8, w * 0.22, bottom - top - 16, rx=3, fill=WOOD_MID)
    for y in (top - 6, bottom - 10):
        s.rect(x - 5, y, w + 10, 16, rx=4, fill=BRASS, stroke=INK, sw=SW * 0.6)


def clock_numbers(s, cx, cy, r, height, colour=INK):
    for h in range(1, 13):
        px, py = polar(cx, cy, r, h * 30)
        if h >= 10:
            glyph_run(s, str(h), px, py, height * 0.92, colour, weight=height * 0.13, spacing=0.6)
        else:
            glyph(s, str(h), px, py, height, colour, weight=height * 0.13)


def clock_dial(s, cx, cy, r, numbers=True, sockets=None, minute_len=None):
    """A clock face: brass bezel, white dial, minute ticks, the numbers (or the sockets of
    the number buttons) and the minute hand standing at 12. There is no hour hand."""
    s.circle(cx, cy + r * 0.03, r, fill=BRASS_DARK)
    s.circle(cx, cy, r, fill=BRASS, stroke=INK, sw=SW)
    s.circle(cx, cy, r * 0.93, stroke=BRASS_DARK, sw=SW * 0.75)
    rd = r * 0.85
    s.circle(cx, cy, rd, fill=WHITE, stroke=INK, sw=SW)
    for i in range(60):
        a = i * 6
        big = i % 5 == 0
        p1, p2 = polar(cx, cy, rd - (r * 0.09 if big else r * 0.05), a), polar(cx, cy, rd - r * 0.015, a)
        s.line(p1[0], p1[1], p2[0], p2[1], stroke=INK, sw=SW * (0.9 if big else 0.45))
    if numbers:
        clock_numbers(s, cx, cy, rd * 0.76, rd * 0.21)
    if sockets:
        rs, size = sockets
        for h in range(12):
            px, py = polar(cx, cy, rs, h * 30)
            s.circle(px, py, size / 2 + 4, fill=PLASTER_SHADE)
            s.circle(px, py, size / 2 + 4, stroke=BRASS_DARK, sw=SW * 0.6)
    ml = minute_len or (rd * 0.58 if numbers else rd * 0.8)
    minute_hand(s, cx, cy, ml, r * 0.04)
    s.circle(cx, cy, r * 0.075, fill=BRASS, stroke=INK, sw=SW * 0.75)
    s.circle(cx, cy, r * 0.025, fill=INK)



def minute_hand(s, cx, cy, length, w):
    """The long minute hand, pointing straight up at 12."""
    tip = cy - length
    s.path(f"M{num(cx - w)},{num(cy + length * 0.12)} L{num(cx - w * 0.7)},{num(tip + w * 3)} L{num(cx)},{num(tip)} "
           f"L{num(cx + w * 0.7)},{num(tip + w * 3)} L{num(cx + w)},{num(cy + length * 0.12)} Z", fill=INK)


def clock_hood(s, x0, x1, top, bottom):
    """The front of the clock's hood between two little columns."""
    walls.wall_shadow(s, x0, top, x1 - x0, bottom - top, 22, 20, rx=10)
    s.rect(x0, top, x1 - x0, bottom - top, rx=10, fill=WOOD_DARK)
    s.rect(x0, top, x1 - x0, bottom - top - 18, rx=10, fill=WOOD_MID)
    s.rect(x0 + 6, top + 6, x1 - x0 - 12, 12, rx=5, fill=WOOD_LIGHT, opacity=0.7)
    s.rect(x0, top, x1 - x0, bottom - top, rx=10, stroke=INK, sw=SW)
    clock_column(s, x0 + 16, top + 40, bottom - 30)
    clock_column(s, x1 - 46, top + 40, bottom - 30)


def clock_crown(s, x0, x1, base, apex):
    """The arched crown over the hood, with its finial."""
    cx = (x0 + x1) / 2
    s.path(f"M{num(x0)},{num(base)} L{num(x0)},{num(base - 40)} C{num(x0 + 120)},{num(base - 40)} "
           f"{num(cx - 110)},{num(apex)} {num(cx)},{num(apex)} C{num(cx + 110)},{num(apex)} {num(x1 - 120)},"
           f"{num(base - 40)} {num(x1)},{num(base - 40)} L{num(x1)},{num(base)} Z", fill=WOOD_MID, stroke=INK, sw=SW)
    s.path(f"M{num(x0 + 30)},{num(base - 20)} C{num(x0 + 140)},{num(base - 22)} {num(cx - 100)},{num(apex + 26)} "
           f"{num(cx)},{num(apex + 26)} C{num(cx + 100)},{num(apex + 26)} {num(x1 - 140)},{num(base - 22)} "
           f"{num(x1 - 30)},{num(base - 20)}", stroke=WOOD_DARK, sw=5)
    s.circle(cx, apex - 4, 16, fill=BRASS_DARK)
    s.circle(cx, apex - 8, 16, fill=BRASS, stroke=INK, sw=SW * 0.75)


def bird_door(s, cx, top, w, h, open_=False):
    """The little arched door the bird comes out of; open, its leaf stands to the right."""
    x0 = cx - w / 2
    d = (f"M{num(x0)},{num(top + h)} V{num(top + w / 2)} A{num(w / 2)},{num(w / 2)} 0 0 1 {num(x0 + w)},"
         f"{num(top + w / 2)} V{num(top + h)} Z")
    s.path(d, fill=WOOD_LIGHT)
    with s.group(translate=(cx, top + h), scale=(0.82, 0.86)):
        with s.group(translate=(-cx, -(top + h))):
            s.path(d, fill=INK if open_ else WOOD_DARK, stroke=INK, sw=SW * 0.75)
    s.path(d, stroke=INK, sw=SW)
    if open_:
        # the leaf swung out, seen nearly edge-on
        s.polygon([(x0 + w, top + 30), (x0 + w + 44, top + 18), (x0 + w + 44, top + h + 12), (x0 + w, top + h)],
                  fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
        s.circle(x0 + w + 30, top + h * 0.6, 5, fill=BRASS)
    else:
        s.circle(cx + w * 0.24, top + h * 0.62, 6, fill=BRASS, stroke=INK, sw=2)


def red_button(s, pressed=False):
    """The red push button on the right side of the case (rest or pressed look)."""
    cx, cy = RED_BTN
    s.rect(cx - 36, cy - 40, 22, 80, rx=6, fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
    s.circle(cx, cy + 3, 40, fill=BRASS_DARK)
    s.circle(cx, cy, 40, fill=BRASS, stroke=INK, sw=SW * 0.75)
    if pressed:
        s.circle(cx, cy + 2, 28, fill=RED, stroke=INK, sw=SW * 0.75)
        s.circle(cx, cy + 2, 28, fill=INK, opacity=0.3)
        s.circle(cx - 8, cy - 6, 5, fill=WHITE, opacity=0.35)
    else:
        s.circle(cx, cy + 6, 31, fill=WOOD_DARK)
        s.circle(cx, cy, 31, fill=RED, stroke=INK, sw=SW * 0.75)
        s.circle(cx - 10, cy - 11, 8, fill=WHITE, opacity=0.8)


def pendulum(s):
    """The pendulum's rod and bob, hanging straight down from the pivot."""
    px, py = PIVOT
    s.line(px, py, px, BOB_Y, stroke=INK, sw=14)
    s.line(px, py, px, BOB_Y, stroke=BRASS_DARK, sw=6)
    s.circle(px, BOB_Y + 4, BOB_R, fill=BRASS_DARK)
    s.circle(px, BOB_Y, BOB_R, fill=BRASS, stroke=INK, sw=SW * 0.75)
    s.circle(px, BOB_Y, BOB_R * 0.55, stroke=BRASS_DARK, sw=4)
    s.circle(px - 13, BOB_Y - 13, 8, fill=WHITE, opacity=0.8)


def pend_shadow(s):
    s.ellipse(PIVOT[0], 958, 44, 8, fill=INK, opacity=0.4)


def clock_waist(s):
    """Below the hood: the waist with the glass pendulum case and its floor."""
    s.rect(250, 750, 400, 380, fill=WOOD_MID, stroke=INK, sw=SW)
    s.rect(262, 750, 16, 380, fill=WOOD_LIGHT)
    d = rounded_rect_d(300, 778, 300, 204, 44)
    s.path(d, fill=WOOD_DARK)
    # the floor of the case, and the bracket the pendulum hangs from
    s.rect(300, 950, 300, 32, fill=WOOD_MID)
    s.rect(300, 950, 300, 8, fill=WOOD_LIGHT)
    s.line(300, 950, 600, 950, stroke=INK, sw=SW * 0.6)
    px, py = PIVOT
    s.rect(px - 26, 778, 52, 18, rx=4, fill=BRASS_DARK, stroke=INK, sw=SW * 0.6)
    s.circle(px, py, 8, fill=BRASS, stroke=INK, sw=3)
    s.path(d, fill=SKY, opacity=0.22)
    s.path(d, stroke=INK, sw=SW)
    s.line(322, 900, 366, 812, stroke=WHITE, sw=8, opacity=0.55)
    s.line(334, 940, 392, 824, stroke=WHITE, sw=4, opacity=0.45)
    # the trunk door's top edge below
    s.line(250, 1010, 650, 1010, stroke=INK, sw=SW * 0.75)
    s.rect(440, 1030, 20, 34, rx=6, fill=BRASS, stroke=INK, sw=2)


def corner_rosette(s, cx, cy, r):
    """A round brass boss in a corner of the face's frame: flat brass with a dark
    centre, so that it never reads as the white glint of a pickup."""
    s.circle(cx, cy + r * 0.15, r, fill=BRASS_DARK)
    s.circle(cx, cy, r, fill=BRASS, stroke=INK, sw=SW * 0.5)
    s.circle(cx, cy, r * 0.4, fill=BRASS_DARK)


def clock_view(s):
    plaster(s, seed=33, patches=4)
    door_jamb(s, 808, 110, "right")
    s.rect(166, 728, 568, 32, rx=5, fill=WOOD_LIGHT, stroke=INK, sw=SW)   # hood's lower moulding
    clock_waist(s)
    clock_hood(s, 180, 720, 150, 740)
    s.rect(166, 728, 568, 32, rx=5, fill=WOOD_LIGHT, stroke=INK, sw=SW)
    s.rect(166, 752, 568, 8, fill=WOOD_MID)
    clock_crown(s, 170, 730, 168, 18)
    bird_door(s, 450, 40, 112, 114)
    s.rect(156, 148, 588, 28, rx=6, fill=WOOD_LIGHT, stroke=INK, sw=SW)
    s.rect(156, 166, 588, 10, fill=WOOD_MID)
    s.rect(156, 148, 588, 28, rx=6, stroke=INK, sw=SW)
    mail_slot(s, 390, 178)
    cx, cy, r = FACE
    # the face's surround: a carved square frame behind the round bezel
    s.rect(cx - r - 14, cy - r - 14, 2 * r + 28, 2 * r + 28, rx=24, fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
    for qx in (cx - r + 6, cx + r - 6):
        for qy in (cy - r + 6, cy + r - 6):
            corner_rosette(s, qx, qy, 11)
    clock_dial(s, cx, cy, r)
    red_button(s)


def letter_in_slot(s):
    """The end of the posted envelope sticking out of the mail slot."""
    with s.group(rotate=(-5, 450, 216)):
        s.rect(414, 186, 72, 40, rx=3, fill=WHITE, stroke=INK, sw=SW * 0.6)
        for i in range(5):
            x = 418 + i * 14
            s.polygon([(x, 186), (x + 7, 186), (x + 1, 196), (x - 6, 196)], fill=RED if i % 2 == 0 else BLUE)
        s.rect(414, 186, 72, 40, rx=3, stroke=INK, sw=SW * 0.6)


def clock(out):
    s = Svg(900, 1100, sw=SW)
    clock_view(s)
    save(s, out, "Clock")
    overlay(out, "Clock_picLetterInSlot", 400, 172, 100, 64, letter_in_slot)
    overlay(out, "Clock_picRedPressed", 700, 440, 90, 90, lambda s: red_button(s, pressed=True))
    px, py = PIVOT
    overlay(out, "Clock_pendBob", px - 50, py - 160, 100, 320, pendulum)   # centred on the pivot
    overlay(out, "Clock_pendShadow", px - 50, 946, 100, 24, pend_shadow)


# -- the bird comes out --------------------------------------------------------------------

def piece_d(cx, cy, r_out, r_in, a_mid):
    """The outline of a brass piece: a 120° ring sector around (cx, cy) centred on a_mid."""
    return wedge_d(cx, cy, r_in, r_out, a_mid - 56, a_mid + 56)


def piece_notch(s, kind, x, y, size, colour):
    """The mark of a piece and of its recess: 0 star, 1 circle, 2 wave."""
    if kind == 0:
        s.polygon(star_points(x, y, size * 1.2, size * 0.5), fill=colour)
    elif kind == 1:
        s.circle(x, y, size, fill=colour)
    else:
        n = size
        s.path(f"M{num(x - n * 1.3)},{num(y)} C{num(x - n * 0.7)},{num(y - n)} {num(x - n * 0.2)},{num(y - n)} "
               f"{num(x)},{num(y)} C{num(x + n * 0.2)},{num(y + n)} {num(x + n * 0.7)},{num(y + n)} "
               f"{num(x + n * 1.3)},{num(y)}", stroke=colour, sw=max(3, n * 0.5))


def piece(s, kind, cx, cy, r_out, a_mid=180, r_in=None, lip=7):
    """One of the three brass pieces of the emblem, as a thick brass sector with its
    mark embossed; (cx, cy) is the centre of the circle it is cut from."""
    r_in = r_in if r_in is not None else r_out * 0.3
    d = piece_d(cx, cy, r_out, r_in, a_mid)
    with s.group(translate=(0, lip)):
        s.path(d, fill=BRASS_DARK, stroke=INK, sw=SW)
    s.path(d, fill=BRASS, stroke=INK, sw=SW)
    a0, a1 = a_mid - 46, a_mid - 14
    p, q = polar(cx, cy, r_out * 0.86, a0), polar(cx, cy, r_out * 0.86, a1)
    s.path(f"M{num(p[0])},{num(p[1])} A{num(r_out * 0.86)},{num(r_out * 0.86)} 0 0 1 {num(q[0])},{num(q[1])}",
           stroke=WHITE, sw=max(3, r_out * 0.05), opacity=0.6)
    mx, my = polar(cx, cy, (r_out + r_in) / 2, a_mid)
    piece_notch(s, kind, mx, my, (r_out - r_in) * 0.2, BRASS_DARK)


def bird_platform(s):
    """The little platform the bird rides out of its doorway on."""
    s.polygon([(404, 196), (496, 196), (566, 318), (364, 318)], fill=WOOD_LIGHT, stroke=INK, sw=SW)
    s.rect(364, 318, 202, 18, rx=4, fill=WOOD_MID, stroke=INK, sw=SW)


def cuckoo_bird(s, letter=False):
    """The carved bird out on its little platform, facing left. With the letter its beak
    is shut on the letter's edge; without it the beak is open."""
    # tail
    s.polygon([(548, 250), (660, 150), (676, 178), (574, 270)], fill=WOOD_MID, stroke=INK, sw=SW)
    s.polygon([(552, 262), (672, 200), (680, 230), (566, 282)], fill=WOOD_DARK, stroke=INK, sw=SW)
    # body, breast and wing
    s.ellipse(478, 256, 104, 62, fill=WOOD_LIGHT, stroke=INK, sw=SW)
    s.path("M392,262 C402,300 450,318 500,314 C452,300 420,286 392,262 Z", fill=PLASTER_SHADE)
    s.path("M440,228 C480,204 560,210 584,244 C556,268 500,284 452,270 C440,260 436,240 440,228 Z",
           fill=WOOD_MID, stroke=INK, sw=SW * 0.8)
    for k in range(3):
        s.path(f"M{470 + k * 32},{236 + k * 4} C{488 + k * 32},{252 + k * 4} {500 + k * 30},{262} {512 + k * 28},{266}",
               stroke=WOOD_DARK, sw=4)
    s.line(430, 318, 424, 334, stroke=INK, sw=6)
    s.line(500, 318, 506, 334, stroke=INK, sw=6)
    # head, eye, cheek
    s.circle(376, 222, 52, fill=WOOD_LIGHT, stroke=INK, sw=SW)
    s.path("M356,170 C372,150 404,152 418,172", stroke=WOOD_MID, sw=10)
    s.circle(362, 208, 11, fill=INK)
    s.circle(358, 204, 4, fill=WHITE)
    s.circle(384, 240, 10, fill=RED, opacity=0.5)
    # beak
    if letter:
        s.polygon([(330, 220), (292, 262), (314, 272), (336, 242)], fill=BRASS, stroke=INK, sw=SW * 0.8)
        s.line(300, 266, 334, 236, stroke=BRASS_DARK, sw=4)
    else:
        s.polygon([(330, 216), (282, 226), (334, 234)], fill=BRASS, stroke=INK, sw=SW * 0.8)
        s.polygon([(332, 240), (292, 262), (338, 252)], fill=BRASS_DARK, stroke=INK, sw=SW * 0.8)


AIR_STRIPES = (RED, BLUE)
STAMP_HOURS = (3, 7, 10, 1)
STAMP_COLOURS = (SKY, YELLOW, GREEN, ORANGE)
LETTER = (60, 262, 520, 340)


def stamp(s, x, y, w, h, colour, hour):
    """A stamp with perforated edges, showing a clock face with only an hour hand."""
    s.rect(x + 5, y + 6, w, h, fill=INK, opacity=0.25)
    s.rect(x, y, w, h, fill=WHITE, stroke=INK, sw=SW * 0.5)
    s.rect(x + 8, y + 8, w - 16, h - 16, fill=colour)
    for i in range(6):        # the perforation
        s.circle(x + (i + 0.5) * w / 6, y, 4, fill=WHITE)
        s.circle(x + (i + 0.5) * w / 6, y + h, 4, fill=WHITE)
        s.circle(x, y + (i + 0.5) * h / 6, 4, fill=WHITE)
        s.circle(x + w, y + (i + 0.5) * h / 6, 4, fill=WHITE)
    cx, cy, r = x + w / 2, y + h / 2 - 2, w * 0.36
    s.circle(cx, cy, r, fill=WHITE, stroke=INK, sw=SW * 0.6)
    for i in range(12):
        p1, p2 = polar(cx, cy, r * (0.7 if i % 3 == 0 else 0.8), i * 30), polar(cx, cy, r * 0.92, i * 30)
        s.line(p1[0], p1[1], p2[0], p2[1], stroke=INK, sw=4 if i == 0 else 2.5)
    # the hand: a bold arrow from a brass hub, so that its tip reads at a glance
    hx, hy = polar(cx, cy, r * 0.5, hour * 30)
    s.line(cx, cy, hx, hy, stroke=INK, sw=8)
    bl, br = polar(cx, cy, r * 0.42, hour * 30 - 26), polar(cx, cy, r * 0.42, hour * 30 + 26)
    s.polygon([polar(cx, cy, r * 0.84, hour * 30), bl, br], fill=INK)
    s.circle(cx, cy, 9, fill=BRASS, stroke=INK, sw=3)


def air_letter(s):
    """The letter unfolded: a red-and-blue envelope border, "AIR MAIL", four stamps."""
    x, y, w, h = LETTER
    s.rect(x + 12, y + 14, w, h, fill=INK, opacity=0.3)
    s.rect(x, y, w, h, rx=4, fill=WHITE)
    # the striped border, as slanted blocks along each edge
    t, step = 18, 30
    for i in range(int(w / step) + 1):
        c = AIR_STRIPES[i % 2]
        bx = x + i * step
        for ey in (y, y + h - t):
            s.polygon([(max(x, bx), ey), (min(x + w, bx + step * 0.6), ey), (min(x + w, bx + step * 0.6 - 8), ey + t),
                       (max(x, bx - 8), ey + t)], fill=c)
    for i in range(int(h / step) + 1):
        c = AIR_STRIPES[(i + 1) % 2]
        by = y + i * step
        for ex in (x, x + w - t):
            s.polygon([(ex, max(y + t, by)), (ex + t, max(y + t, by - 8)), (ex + t, min(y + h - t, by + step * 0.6 - 8)),
                       (ex, min(y + h - t, by + step * 0.6))], fill=c)
    s.rect(x, y, w, h, rx=4, stroke=INK, sw=SW * 0.75)
    s.line(x + t + 6, y + 172, x + w - t - 6, y + 172, stroke=PLASTER_SHADE, sw=3)   # the old fold
    glyph_run(s, "AIR MAIL", x + 160, y + 66, 40, BLUE, weight=7)
    # a few lines of handwriting: squiggles, no words
    for k, (lx, lw) in enumerate(((x + 60, 150), (x + 60, 130), (x + 240, 120))):
        ly = y + 112 + k * 22
        s.path(f"M{lx},{ly} c12,-10 20,10 32,0 s20,10 32,0 s20,10 32,0 s20,10 {lw - 96},0", stroke=NIGHT, sw=3)
    for i, (col, hr) in enumerate(zip(STAMP_COLOURS, STAMP_HOURS)):
        stamp(s, x + 40 + i * 114, y + 184, 100, 124, col, hr)


def ribbon(s):
    """The ribbon round the bird's neck, hanging down right of the letter."""
    d = "M402,266 C470,300 560,292 630,340 C668,370 672,430 670,520 L670,712"
    s.path(d, stroke=INK, sw=16)
    s.path(d, stroke=RED, sw=8)
    s.path("M396,258 C388,276 400,290 412,282", stroke=INK, sw=14)
    s.path("M396,258 C388,276 400,290 412,282", stroke=RED, sw=7)


PIECE2_AT = (670, 712)   # where the piece hangs from its ribbon


def hanging_piece2(s):
    """Piece2 (circle mark) hanging from the ribbon by a little ring."""
    rx, ry = PIECE2_AT
    s.circle(rx, ry + 10, 11, stroke=INK, sw=9)
    s.circle(rx, ry + 10, 11, stroke=BRASS, sw=4)
    piece(s, 1, rx, ry + 6, 80, a_mid=180, r_in=28, lip=6)


def cuckoo_view(s):
    """The clock's crown seen close: the open bird door, the hood below with its mail
    slot, the top of the face at the bottom edge."""
    plaster(s, seed=35, patches=4)
    door_jamb(s, 830, 90, "right")
    clock_hood(s, 70, 830, 190, 1160)
    fx, fy, fr = 450, 1250, 330
    s.rect(fx - fr - 18, fy - fr - 18, 2 * fr + 36, 500, rx=24, fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
    clock_dial(s, fx, fy, fr)
    s.rect(170, 380, 560, 420, rx=14, stroke=WOOD_DARK, sw=6)    # a carved panel on the hood
    carved_vine(s, 450, 590)
    mail_slot(s, 390, 800)
    clock_crown(s, 60, 840, 196, 26)
    bird_door(s, 450, 54, 120, 140, open_=True)
    s.rect(40, 176, 820, 30, rx=6, fill=WOOD_LIGHT)
    s.rect(40, 196, 820, 10, fill=WOOD_MID)
    s.rect(40, 176, 820, 30, rx=6, stroke=INK, sw=SW)


def carved_vine(s, cx, cy):
    """A carved vine of leaves filling the hood's panel, cut in the wood's dark tone."""
    for k in (1, -1):
        d = (f"M{cx},{cy + 150} C{cx + k * 40},{cy + 60} {cx + k * 200},{cy + 120} {cx + k * 220},{cy + 10} "
             f"C{cx + k * 236},{cy - 80} {cx + k * 120},{cy - 150} {cx + k * 40},{cy - 110}")
        s.path(d, stroke=WOOD_DARK, sw=8)
        for lx, ly, a in ((cx + k * 120, cy + 102, 20), (cx + k * 212, cy + 60, -30), (cx + k * 200, cy - 86, 60),
                          (cx + k * 96, cy - 140, 100)):
            with s.group(rotate=(a * k, lx, ly)):
                s.path(f"M{lx - 30},{ly} C{lx - 14},{ly - 20} {lx + 14},{ly - 20} {lx + 30},{ly} "
                       f"C{lx + 14},{ly + 20} {lx - 14},{ly + 20} {lx - 30},{ly} Z", fill=WOOD_DARK)
                s.line(lx - 22, ly, lx + 22, ly, stroke=WOOD_MID, sw=3)
    s.circle(cx, cy - 20, 34, fill=WOOD_DARK)
    s.circle(cx, cy - 20, 18, fill=WOOD_MID)
    s.polygon(star_points(cx, cy - 20, 14, 6, n=6), fill=WOOD_DARK)


def feather(s, cx, cy, a):
    with s.group(rotate=(a, cx, cy)):
        s.path(f"M{cx - 26},{cy} C{cx - 10},{cy - 12} {cx + 16},{cy - 10} {cx + 26},{cy} C{cx + 12},{cy + 10} "
               f"{cx - 10},{cy + 10} {cx - 26},{cy} Z", fill=WOOD_LIGHT, stroke=INK, sw=SW * 0.5)
        s.line(cx - 32, cy + 2, cx + 20, cy, stroke=WOOD_DARK, sw=2.5)


def puff(s, cx, cy):
    """A small puff of dust where the empty beak snapped."""
    for dx, dy, r in ((0, 0, 26), (-30, 12, 18), (-18, -20, 16), (20, -16, 14), (-44, -8, 11)):
        s.circle(cx + dx, cy + dy, r, fill=WHITE, stroke=INK, sw=SW * 0.5)
    for dx, dy, r in ((0, 0, 26), (-30, 12, 18), (-18, -20, 16), (20, -16, 14)):
        s.circle(cx + dx + 3, cy + dy + 4, r * 0.7, fill=PLASTER_SHADE, opacity=0.6)
    for a in (230, 270, 310):
        p, q = polar(cx - 10, cy, 46, a), polar(cx - 10, cy, 66, a)
        s.line(p[0], p[1], q[0], q[1], stroke=INK, sw=4)


def cuckoo_letter(out):
    s = Svg(900, 1100, sw=SW)
    cuckoo_view(s)
    bird_platform(s)
    air_letter(s)
    cuckoo_bird(s, letter=True)
    ribbon(s)
    save(s, out, "CuckooLetter")
    overlay(out, "CuckooLetter_picPiece2", 600, 700, 140, 140,
            lambda s: (hanging_piece2(s), parts.pickup_glint(s, 712, 730, 16)))


def cuckoo_empty(out):
    s = Svg(900, 1100, sw=SW)
    cuckoo_view(s)
    bird_platform(s)
    cuckoo_bird(s, letter=False)
    puff(s, 250, 246)
    feather(s, 230, 380, -20)
    feather(s, 300, 450, 25)
    save(s, out, "CuckooEmpty")


# -- the face close up, its number buttons and hour hands ---------------------------------

BIG_FACE = (450, 540, 380)   # screen centre (450, 660)
BUTTON_R, BUTTON_SIZE = 300, 110
HAND_LEN = 190


def hood_around_face(s):
    """The clock's hood round a face that fills the view: columns at the sides, the
    mail slot above, the lower moulding and the top of the waist below."""
    plaster(s, seed=37, patches=2)
    s.rect(0, 0, 900, 1100, fill=WOOD_MID)
    s.rect(0, 0, 900, 24, fill=WOOD_DARK)
    clock_column(s, 10, 40, 930, w=40)
    clock_column(s, 850, 40, 930, w=40)
    cx, cy, r = BIG_FACE
    s.rect(cx - r - 12, cy - r - 12, 2 * r + 24, 2 * r + 24, rx=40, fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
    for qx in (cx - r + 16, cx + r - 16):
        for qy in (cy - r + 16, cy + r - 16):
            corner_rosette(s, qx, qy, 16)
    s.rect(-10, 946, 920, 40, rx=6, fill=WOOD_LIGHT, stroke=INK, sw=SW)
    s.rect(-10, 972, 920, 14, fill=WOOD_MID)
    s.rect(-10, 946, 920, 40, rx=6, stroke=INK, sw=SW)
    s.rect(200, 986, 500, 130, fill=WOOD_MID, stroke=INK, sw=SW)
    s.path(rounded_rect_d(250, 1010, 400, 200, 60), fill=WOOD_DARK, stroke=INK, sw=SW)
    s.path(rounded_rect_d(250, 1010, 400, 200, 60), fill=SKY, opacity=0.2)


def clock_face(out):
    s = Svg(900, 1100, sw=SW)
    hood_around_face(s)
    cx, cy, r = BIG_FACE
    clock_dial(s, cx, cy, r, numbers=False, sockets=(BUTTON_R, BUTTON_SIZE), minute_len=236)
    save(s, out, "ClockFace")
    for h in range(12):
        b = Svg(BUTTON_SIZE, BUTTON_SIZE, sw=SW)
        number_button(b, 12 if h == 0 else h)
        save(b, out, f"ClockFace_b{h}")
    b = Svg(BUTTON_SIZE, BUTTON_SIZE, sw=SW)
    c = BUTTON_SIZE / 2
    b.circle(c, c + 2, 46, fill=INK, opacity=0.3)
    b.circle(c, c + 2, 46, stroke=BRASS_DARK, sw=6)
    save(b, out, "ClockFace_pressed")
    hand = Svg(80, 2 * HAND_LEN + 20, sw=SW)
    hour_hand(hand, 40, HAND_LEN + 10, HAND_LEN)
    save(hand, out, "ClockFace_hourHand")


def number_button(s, n):
    """A number button of the clock face: a brass stud with an enamel top and its hour."""
    c = BUTTON_SIZE / 2
    s.circle(c, c + 4, 50, fill=BRASS_DARK)
    s.circle(c, c, 50, fill=BRASS, stroke=INK, sw=SW * 0.75)
    s.circle(c, c, 40, fill=WHITE, stroke=INK, sw=SW * 0.6)
    s.path(f"M{num(c - 28)},{num(c - 16)} A32,32 0 0 1 {num(c - 8)},{num(c - 31)}", stroke=SKY, sw=4, opacity=0.5)
    if n >= 10:
        glyph_run(s, str(n), c, c + 1, 40, INK, weight=6, spacing=0.58)
    else:
        glyph(s, str(n), c, c + 1, 46, INK, weight=6.5)


def hour_hand(s, px, py, length):
    """The short, broad hour hand, pointing up from its pivot at (px, py)."""
    tip = py - length
    s.path(f"M{num(px - 7)},{num(py + 26)} L{num(px - 7)},{num(tip + 58)} C{num(px - 30)},{num(tip + 44)} "
           f"{num(px - 22)},{num(tip + 18)} {num(px)},{num(tip)} C{num(px + 22)},{num(tip + 18)} "
           f"{num(px + 30)},{num(tip + 44)} {num(px + 7)},{num(tip + 58)} L{num(px + 7)},{num(py + 26)} Z",
           fill=INK, stroke=INK, sw=2)
    s.path(f"M{num(px)},{num(tip + 16)} C{num(px + 12)},{num(tip + 28)} {num(px + 12)},{num(tip + 40)} "
           f"{num(px)},{num(tip + 46)} C{num(px - 12)},{num(tip + 40)} {num(px - 12)},{num(tip + 28)} "
           f"{num(px)},{num(tip + 16)} Z", fill=BRASS)
    s.circle(px, py + 30, 10, fill=INK)
    s.circle(px, py, 22, fill=BRASS, stroke=INK, sw=SW * 0.75)
    s.circle(px, py, 7, fill=INK)


# -- the face swung open ----------------------------------------------------------------

KEY_AT = (410, 570)      # screen (410, 690)
PIECE3_AT = (630, 590)   # screen (630, 710)
SHELF_Y = 632


def clockwork(s, cx, cy, r):
    """The clockwork at the back of the cavity: gears, a spring and the back plate."""
    s.circle(cx, cy, r, fill=WOOD_DARK)
    picto(s, "gear", 330, 360, 300, colour=BRASS_DARK, hole=WOOD_DARK)
    picto(s, "gear", 560, 300, 190, colour=BRASS, hole=WOOD_DARK)
    picto(s, "gear", 640, 470, 130, colour=BRASS_DARK, hole=WOOD_DARK)
    for gx, gy, gr in ((330, 360, 22), (560, 300, 16), (640, 470, 12)):
        s.circle(gx, gy, gr, fill=BRASS, stroke=INK, sw=SW * 0.6)
    d = "M470,460 "
    for k in range(1, 9):
        a = k * 90
        rr = 8 + k * 7
        x, y = polar(470, 460, rr, a)
        d += f"A{rr},{rr} 0 0 1 {num(x)},{num(y)} "
    s.path(d, stroke=BRASS, sw=5)
    s.circle(cx, cy, r, fill=INK, opacity=0.25)
    s.path(wedge_d(cx, cy, r * 0.55, r, 110, 250), fill=INK, opacity=0.3)


def hollow_key(s, x0, cy, length):
    """The big brass key, bow at the left: a sun-rayed bow, a thick hollow stem whose
    open end shows its round hole, and the bit."""
    sw = SW
    bx = x0 + 44
    s.ellipse(x0 + length * 0.52, cy + 44, length * 0.5, 10, fill=INK, opacity=0.3)
    for i in range(10):
        a = i * 36
        p1, p2, p3 = polar(bx, cy, 50, a), polar(bx, cy, 36, a - 12), polar(bx, cy, 36, a + 12)
        s.polygon([p1, p2, p3], fill=BRASS, stroke=INK, sw=sw * 0.5)
    s.circle(bx, cy, 38, fill=BRASS, stroke=INK, sw=sw)
    s.circle(bx, cy, 18, fill=INK)
    s.circle(bx - 12, cy - 14, 6, fill=WHITE, opacity=0.7)
    sx0, sx1 = bx + 36, x0 + length - 8
    s.rect(sx0 - 6, cy - 16, 16, 32, rx=4, fill=BRASS_DARK, stroke=INK, sw=sw * 0.75)
    s.rect(sx0 + 8, cy - 13, sx1 - sx0 - 8, 26, fill=BRASS)
    s.rect(sx0 + 8, cy + 4, sx1 - sx0 - 8, 9, fill=BRASS_DARK)
    s.rect(sx0 + 8, cy - 13, sx1 - sx0 - 8, 26, stroke=INK, sw=sw * 0.75)
    s.line(sx0 + 14, cy - 6, sx1 - 20, cy - 6, stroke=WHITE, sw=4, opacity=0.6)
    # the bit hangs below the stem near its end
    s.path(f"M{num(sx1 - 58)},{num(cy + 12)} V{num(cy + 44)} H{num(sx1 - 46)} V{num(cy + 34)} H{num(sx1 - 34)} "
           f"V{num(cy + 44)} H{num(sx1 - 14)} V{num(cy + 12)} Z", fill=BRASS, stroke=INK, sw=sw * 0.75)
    # the hollow end of the stem
    s.ellipse(sx1, cy, 9, 15, fill=BRASS_DARK, stroke=INK, sw=sw * 0.75)
    s.ellipse(sx1, cy, 4.5, 8, fill=INK)


def key_on_shelf(s):
    kx, ky = KEY_AT
    hollow_key(s, kx - 106, ky + 4, 212)


def piece3_on_shelf(s):
    px, py = PIECE3_AT
    with s.group(rotate=(-12, px, py)):
        piece(s, 2, px, py - 24, 82, a_mid=180, r_in=30, lip=7)


def face_cavity(s):
    """Where the face was: the round brass-lined opening, the clockwork at its back and
    the shelf across it."""
    cx, cy, r = BIG_FACE
    s.circle(cx, cy, r - 8, fill=BRASS_DARK, stroke=INK, sw=SW)
    s.circle(cx, cy, r - 30, fill=INK)
    clockwork(s, cx, cy, r - 44)
    s.circle(cx, cy, r - 30, stroke=INK, sw=SW)
    hw = math.sqrt((r - 36) ** 2 - (SHELF_Y - cy + 20) ** 2)
    s.polygon([(cx - hw + 24, SHELF_Y - 20), (cx + hw - 24, SHELF_Y - 20), (cx + hw, SHELF_Y + 14),
               (cx - hw, SHELF_Y + 14)], fill=WOOD_LIGHT, stroke=INK, sw=SW * 0.75)
    s.rect(cx - hw, SHELF_Y + 14, 2 * hw, 24, fill=WOOD_MID, stroke=INK, sw=SW * 0.75)
    s.rect(cx - hw, SHELF_Y + 38, 2 * hw, 14, fill=INK, opacity=0.4)


def swung_face(s):
    """The face itself, swung open on its hinge at the left: we see its brass back."""
    cx, cy, r = BIG_FACE
    s.ellipse(58, cy + 6, 56, r, fill=INK, opacity=0.35)
    s.ellipse(44, cy, 52, r - 6, fill=BRASS_DARK, stroke=INK, sw=SW)
    s.ellipse(50, cy, 40, r - 40, fill=BRASS, stroke=INK, sw=SW * 0.75)
    for k in range(6):
        s.circle(50, cy - r + 90 + k * (2 * r - 180) / 5, 5, fill=BRASS_DARK)
    for hy in (cy - 220, cy + 220):
        s.rect(70, hy - 16, 40, 32, rx=6, fill=BRASS, stroke=INK, sw=SW * 0.75)
        s.circle(90, hy, 6, fill=INK)


def in_clock_view(s, draw):
    """Draws a part of the open face's close-up where the face sits in the Clock view."""
    k = FACE[2] / BIG_FACE[2]
    with s.group(translate=(FACE[0] - BIG_FACE[0] * k, FACE[1] - BIG_FACE[1] * k), scale=k):
        draw(s)


def clock_view_box(x, y, w, h):
    """A box of the open face's close-up as a whole-pixel box of the Clock view."""
    k = FACE[2] / BIG_FACE[2]
    x0, y0 = FACE[0] + (x - BIG_FACE[0]) * k, FACE[1] + (y - BIG_FACE[1]) * k
    return math.floor(x0), math.floor(y0), math.ceil(w * k) + 2, math.ceil(h * k) + 2


def clock_open(out):
    s = Svg(900, 1100, sw=SW)
    hood_around_face(s)
    face_cavity(s)
    swung_face(s)
    save(s, out, "ClockOpen")
    kx, ky = KEY_AT
    overlay(out, "ClockOpen_picKeyDoor", kx - 110, ky - 70, 220, 140,
            lambda s: (key_on_shelf(s), parts.pickup_glint(s, kx + 84, ky - 46, 18)))
    px, py = PIECE3_AT
    overlay(out, "ClockOpen_picPiece3", px - 70, py - 70, 140, 140,
            lambda s: (parts.pickup_shadow(s, px, py + 52, 110, 16), piece3_on_shelf(s),
                       parts.pickup_glint(s, px + 48, py - 46, 16)))
    # the solved face seen from the Clock view: open, with what still lies in it
    cx, cy, r = FACE
    overlay(out, "Clock_picFaceOpen", cx - r - 30, cy - r - 10, 2 * r + 40, 2 * r + 20,
            lambda s: in_clock_view(s, lambda s: (face_cavity(s), swung_face(s))))
    for name, (bx, by), half, draw in (("Clock_picKeyDoor", KEY_AT, (120, 76), key_on_shelf),
                                       ("Clock_picPiece3", PIECE3_AT, (76, 76), piece3_on_shelf)):
        x, y, w, h = clock_view_box(bx - half[0], by - half[1], 2 * half[0], 2 * half[1])
        overlay(out, name, x, y, w, h, lambda s, draw=draw: in_clock_view(s, draw))


# ======================================================================================
# The exit door: the sun emblem with its three recesses, the lock, the final dials
# ======================================================================================

EMBLEM = (450, 280, 200)      # screen centre (450, 400)
RECESSES = ((-60, 60), (180, 300), (60, 180))   # top (star), lower left (circle), lower right (wave)
LOCK = (450, 750, 140, 220)   # screen (380, 760, 140, 220)
RING = (652, 760)


def sun_rays(s, cx, cy, r, n=12):
    for i in range(n):
        a = i * 360 / n + 180 / n
        p1, p2, p3 = polar(cx, cy, r * 1.28, a), polar(cx, cy, r * 0.96, a - 9), polar(cx, cy, r * 0.96, a + 9)
        s.polygon([p1, p2, p3], fill=BRASS, stroke=INK, sw=SW * 0.75)
        s.polygon([p1, polar(cx, cy, r * 0.96, a), p3], fill=BRASS_DARK)
        s.polygon([p1, p2, p3], stroke=INK, sw=SW * 0.75)


def emblem(s, cx, cy, r, pieces=(False, False, False), hub=True):
    """The sun emblem of the exit door, close up: rays, a brass disc with an engraved
    rim, three 120° recesses with their marks (or the pieces in them) and the hub."""
    s.circle(cx + 14, cy + 18, r * 1.02, fill=INK, opacity=0.3)
    sun_rays(s, cx, cy, r)
    s.circle(cx, cy + r * 0.04, r, fill=BRASS_DARK)
    s.circle(cx, cy, r, fill=BRASS, stroke=INK, sw=SW)
    s.circle(cx, cy, r * 0.92, stroke=BRASS_DARK, sw=SW * 0.75)
    for i in range(24):
        px, py = polar(cx, cy, r * 0.96, i * 15)
        s.circle(px, py, max(2.5, r * 0.014), fill=BRASS_DARK)
    r_in, r_out = r * 0.27, r * 0.84
    for k, (a0, a1) in enumerate(RECESSES):
        amid = (a0 + a1) / 2
        if pieces[k]:
            piece_in_place(s, k, cx, cy, r)
        else:
            s.path(piece_d(cx, cy, r_out, r_in, amid), fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
            s.path(wedge_d(cx, cy, r_out - r * 0.06, r_out, amid - 56, amid + 56), fill=INK, opacity=0.45)
            mx, my = polar(cx, cy, (r_out + r_in) / 2, amid)
            piece_notch(s, k, mx, my, (r_out - r_in) * 0.2, INK)
    if hub:
        hr = r * 0.2
        s.circle(cx, cy + 4, hr, fill=BRASS_DARK)
        s.circle(cx, cy, hr, fill=BRASS, stroke=INK, sw=SW * 0.75)
        for a in range(0, 360, 60):
            p, q = polar(cx, cy, hr * 0.3, a), polar(cx, cy, hr * 0.85, a)
            s.line(p[0], p[1], q[0], q[1], stroke=BRASS_DARK, sw=3)
        s.circle(cx - hr * 0.35, cy - hr * 0.35, hr * 0.22, fill=WHITE, opacity=0.7)


def piece_in_place(s, k, cx, cy, r):
    amid = sum(RECESSES[k]) / 2
    piece(s, k, cx, cy, r * 0.84 - 2, a_mid=amid, r_in=r * 0.27 + 2, lip=4)


def sector_box(cx, cy, r_in, r_out, a0, a1, pad=10):
    """The whole-pixel box round a ring sector (angles clockwise from the top)."""
    pts = [polar(cx, cy, rr, a0 + (a1 - a0) * i / 24) for rr in (r_in, r_out) for i in range(25)]
    x0 = math.floor(min(p[0] for p in pts) - pad)
    y0 = math.floor(min(p[1] for p in pts) - pad)
    x1 = math.ceil(max(p[0] for p in pts) + pad)
    y1 = math.ceil(max(p[1] for p in pts) + pad)
    w, h = x1 - x0, y1 - y0
    return x0, y0, w + w % 2, h + h % 2   # even sizes keep the centre on whole pixels


def ready_arc(s, k, cx, cy, r):
    """The third of the light ring round the hub that piece k lights when it is set:
    with all three in, the whole ring glows and the centre is ready to open."""
    a0, a1 = RECESSES[k]
    rr = r * 0.2 + 8
    p, q = polar(cx, cy, rr, a0 + 6), polar(cx, cy, rr, a1 - 6)
    s.path(f"M{num(p[0])},{num(p[1])} A{num(rr)},{num(rr)} 0 0 1 {num(q[0])},{num(q[1])}", stroke=YELLOW, sw=9)


def lock_plate(s, unlocked=False):
    cx, cy, w, h = LOCK
    parts.keyhole_plate(s, cx, cy, w - 12, h - 8, unlocked=unlocked, emblem="sun")


def door_ring(s):
    x, y = RING
    s.rect(x - 20, y - 70, 40, 44, rx=10, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    s.circle(x, y - 48, 8, fill=INK)
    s.ellipse(x + 6, y + 8, 50, 54, stroke=INK, sw=26, opacity=0.25)
    s.circle(x, y, 50, stroke=INK, sw=26)
    s.circle(x, y, 50, stroke=BRASS, sw=14)
    s.path(f"M{x - 40},{y - 20} A44,44 0 0 1 {x - 10},{y - 46}", stroke=WHITE, sw=4, opacity=0.7)


def door(out):
    s = Svg(900, 1100, sw=SW)
    door_close(s)
    cx, cy, r = EMBLEM
    emblem(s, cx, cy, r)
    # the lock sits on a hinged flap of the door, framed by a thin seam
    s.rect(300, 628, 300, 300, rx=10, stroke=INK, sw=SW * 0.6)
    s.rect(304, 632, 292, 8, fill=WOOD_DARK, opacity=0.5)
    for hx in (340, 560):
        s.rect(hx - 16, 918, 32, 18, rx=4, fill=BRASS_DARK, stroke=INK, sw=SW * 0.5)
    lx, ly, lw, lh = LOCK
    s.rect(lx - lw / 2 + 8, ly - lh / 2 + 12, lw, lh, rx=lw / 2, fill=INK, opacity=0.3)
    door_ring(s)
    save(s, out, "Door")
    r_in, r_out = r * 0.27, r * 0.84
    for k, (a0, a1) in enumerate(RECESSES):
        x, y, w, h = sector_box(cx, cy, r_in, r_out, a0 + 4, a1 - 4, pad=12)
        overlay(out, f"Door_picPiece{k + 1}In", x, y, w, h + 6,
                lambda s, k=k: (piece_in_place(s, k, cx, cy, r), ready_arc(s, k, cx, cy, r)))
    lx, ly, lw, lh = LOCK
    # the emblem made whole: its centre opens like a flower over the pieces and shows the
    # door's code, here at once (the close-up EmblemOpen shows it large)
    overlay(out, "Door_picCentreOpen", cx - 150, cy - 150, 300, 300, lambda s: open_centre(s, cx, cy, r))
    overlay(out, "Door_picLockLocked", lx - lw / 2, ly - lh / 2, lw, lh, lock_plate)
    overlay(out, "Door_picLockUnlocked", lx - lw / 2, ly - lh / 2, lw, lh, lambda s: lock_plate(s, True))


DIAL_X = [120, 255, 390, 525, 660]   # the five dials, 120 x 160 at screen y 600


def door_panel(out):
    """The lock's flap folded down: the brass box of five digit dials behind it."""
    s = Svg(900, 1100, sw=SW)
    door_close(s, bands=(40, 1010))
    s.rect(94, 176, 740, 600, rx=26, fill=INK, opacity=0.35)
    s.rect(80, 160, 740, 600, rx=26, fill=BRASS_DARK)
    s.rect(80, 160, 740, 588, rx=26, fill=BRASS)
    s.rect(80, 160, 740, 600, rx=26, stroke=INK, sw=SW)
    s.rect(108, 188, 684, 540, rx=16, fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
    s.rect(108, 188, 684, 22, rx=10, fill=INK, opacity=0.4)
    for cx_ in (128, 772):
        for cy_ in (206, 710):
            parts.screw_head(s, cx_, cy_, 9, angle=30)
    # the sun that ties the dials to the emblem, and the lamp's mount
    s.circle(300, 300, 56, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    picto(s, "sun", 300, 300, 92, colour=BRASS, hole=BRASS_DARK)
    s.circle(600, 300, 56, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    picto(s, "sun", 600, 300, 92, colour=BRASS, hole=BRASS_DARK)
    s.circle(450, 330, 40, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    parts.lamp(s, 420, 300, 60, 60, "off")
    for x in DIAL_X:
        s.rect(x - 8, 402, 136, 316, rx=16, fill=INK)
        s.rect(x - 8, 402, 136, 316, rx=16, stroke=BRASS_DARK, sw=3)
    # hinges, and the flap hanging below with the unlocked plate upside down on it
    s.polygon([(262, 760), (638, 760), (690, 1000), (210, 1000)], fill=INK, opacity=0.3)
    s.polygon([(270, 752), (630, 752), (680, 990), (220, 990)], fill=WOOD_MID, stroke=INK, sw=SW)
    for k in range(1, 3):
        xa, xb = 270 + k * 120, 220 + k * 153
        s.line(xa, 752, xb, 990, stroke=INK, sw=SW * 0.6)
    s.polygon([(270, 752), (630, 752), (634, 770), (266, 770)], fill=WOOD_LIGHT)
    with s.group(rotate=(180, 450, 872)):
        parts.keyhole_plate(s, 450, 872, 92, 160, unlocked=True, emblem="sun")
    for hx in (330, 570):
        s.rect(hx - 22, 740, 44, 24, rx=5, fill=BRASS, stroke=INK, sw=SW * 0.6)
        s.line(hx - 18, 752, hx + 18, 752, stroke=BRASS_DARK, sw=3)
    save(s, out, "DoorPanel")


def open_centre(s, cx, cy, r):
    """The emblem's centre opened like a flower: brass petals folded back over the pieces
    and, inside, an engraved strip of five digits read left to right, 4 0 9 2 5, with an
    arrow under it that points the way to read."""
    ro = r * 0.45
    for k in range(6):
        a = k * 60 + 30    # between the pieces' marks, which stay in sight
        tip = polar(cx, cy, ro * 1.5, a)
        l, rr = polar(cx, cy, ro * 0.92, a - 24), polar(cx, cy, ro * 0.92, a + 24)
        ml, mr = polar(cx, cy, ro * 1.32, a - 17), polar(cx, cy, ro * 1.32, a + 17)
        s.path(f"M{num(l[0])},{num(l[1])} Q{num(ml[0])},{num(ml[1])} {num(tip[0])},{num(tip[1])} "
               f"Q{num(mr[0])},{num(mr[1])} {num(rr[0])},{num(rr[1])} Z", fill=BRASS, stroke=INK, sw=SW * 0.75)
        c0, c1 = polar(cx, cy, ro * 1.0, a), polar(cx, cy, ro * 1.36, a)
        s.line(c0[0], c0[1], c1[0], c1[1], stroke=BRASS_DARK, sw=4)
    s.circle(cx, cy, ro + 4, fill=BRASS_DARK, stroke=INK, sw=SW)
    s.circle(cx, cy, ro - 14, fill=NIGHT, stroke=INK, sw=SW * 0.75)
    # the digit strip across the middle, and the reading arrow under it
    sw_, sh = ro * 1.5, ro * 0.56
    s.rect(cx - sw_ / 2, cy - sh / 2 - 14, sw_, sh, rx=12, fill=UI_DARK, stroke=BRASS_DARK, sw=4)
    step = sw_ / 5
    for i, d in enumerate("40925"):
        px = cx - sw_ / 2 + step * (i + 0.5)
        glyph(s, d, px + 2, cy - 11, sh * 0.72, INK, weight=ro * 0.06)
        glyph(s, d, px, cy - 14, sh * 0.72, BRASS, weight=ro * 0.055)
    ay = cy + sh / 2 + 18
    s.line(cx - sw_ * 0.36, ay, cx + sw_ * 0.3, ay, stroke=YELLOW, sw=8)
    s.polygon([(cx + sw_ * 0.42, ay), (cx + sw_ * 0.28, ay - 14), (cx + sw_ * 0.28, ay + 14)], fill=YELLOW,
              stroke=YELLOW, sw=3)


def emblem_open(out):
    s = Svg(900, 1100, sw=SW)
    door_close(s, bands=(1010,))
    cx, cy, r = 450, 520, 380
    emblem(s, cx, cy, r, pieces=(True, True, True), hub=False)
    open_centre(s, cx, cy, r)
    save(s, out, "EmblemOpen")


def build(out):
    OVERLAYS.clear()
    darts(out)
    darts_open(out)
    beam_zoom(out)
    clock(out)
    cuckoo_letter(out)
    cuckoo_empty(out)
    clock_face(out)
    clock_open(out)
    door(out)
    door_panel(out)
    emblem_open(out)
