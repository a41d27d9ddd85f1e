"""The close-ups of the group "west" and the two escape views of the group "ed".

west: the toolbox with the clockwork turtle on its lid, the lid's tile lock, the open
toolbox, the projection screen (dark, blurred and sharp, with the film leader), the night
town through the opera glasses, and the wooden knight without and with his sword.
ed: the exit door open onto the stairway at dawn, and the roof garden at sunrise.

Drawn in the manner of walls.py: flat fills, ink outlines (6 px in close-ups), one
shadow tone per material and a few white highlights. All coordinates are picture
coordinates (view area, 900 x 1100); docs/room.md gives screen rectangles, which are
120 px lower.
"""

import math
import os

from palette import (INK, WOOD_DARK, WOOD_MID, WOOD_LIGHT, PLASTER, PLASTER_SHADE, BRASS, BRASS_DARK, NIGHT,
                     SKY, RED, ORANGE, YELLOW, GREEN, CYAN, BLUE, PURPLE, WHITE, UI_DARK, SW_CLOSE)
from svg import (Svg, Rand, num, polar, planks, wedge_d, star_points, heart_d, keyhole_d, glyph, picto,
                 rounded_rect_d)
import parts
import walls

SW = SW_CLOSE

OVERLAYS = []   # (file, w, h, screen centre) for the table in README.md


def overlay(out, group, name, x, y, w, h, draw, sw=SW):
    """The walls' overlay, with close-up lines, listed among this module's overlays."""
    return walls.overlay(out, group, name, x, y, w, h, draw, sw=sw, into=OVERLAYS)


def picture(out, group, name, w, h, draw, sw=SW):
    """A picture of its own (a sprite that is not cut out of a frame): `draw(s)` in the
    picture's coordinates."""
    s = Svg(w, h, sw=sw)
    draw(s)
    s.save(os.path.join(out, group, name + ".svg"))


def floor_shadow(s, cx, y, w, h=24):
    s.ellipse(cx, y, w / 2, h / 2, fill=INK, opacity=0.35)


def wall_and_floor(s, rail, floor_y, seed, panels=3, vp=None, skirting=40):
    """Plaster wall with its wainscot down to floor_y, and floorboards below."""
    parts.wall(s, 0, 0, 900, floor_y, rail=rail, seed=seed, panels=panels, skirting=skirting, corners=False)
    parts.floorboards(s, 0, floor_y, 900, 1100 - floor_y, boards=7, vp=vp or (450, floor_y - 1300), seed=seed + 4)


def night_glass(s, x, y, w, h, seed=41, signs=False):
    """A window pane at night: stars, far roofs and a few lit windows."""
    s.rect(x, y, w, h, fill=NIGHT)
    rnd = Rand(seed)
    for _ in range(int(w * h / 9000) + 3):
        px, py = x + 10 + rnd.next() * (w - 20), y + 10 + rnd.next() * h * 0.5
        s.polygon(star_points(px, py, 4 + rnd.next() * 4, 1.6, n=4), fill=WHITE, opacity=0.8)
    town = y + h * 0.62
    sil = [(x, y + h)]
    xx = x
    while xx < x + w:
        bw = 50 + rnd.next() * 50
        top = town - rnd.next() * 90
        sil += [(xx, top + 24), (xx + bw / 2, top), (xx + bw, top + 24)]
        xx += bw
    sil += [(x + w, y + h)]
    s.polygon([(min(max(px, x), x + w), py) for px, py in sil], fill=BLUE, opacity=0.55)
    for _ in range(5):
        px, py = x + 14 + rnd.next() * (w - 40), town + 40 + rnd.next() * (h * 0.3)
        if py < y + h - 20:
            s.rect(px, py, 12, 16, fill=YELLOW)


# ======================================================================================
# The clockwork turtle (facing right). k is its scale: the shell is about 96 k long.
# ======================================================================================

def turtle_geom(cx, by, k):
    cy = by - 30 * k
    return {
        "cy": cy,
        "heart": (cx - 2 * k, cy - 16 * k, 30 * k),
        "eye": (cx + 62 * k, cy - 3 * k),
        "box": (cx - 77 * k, cy - 36 * k, 154 * k, 30 * k + 36 * k + 8 * k),
    }


def turtle(s, cx, by, k, lit=False, sw=SW, shadow=True):
    """The clockwork turtle standing with its feet at y = by: a green shell on a brass
    rim, wooden head and legs, a winding key at the back and a heart-shaped hollow in
    the shell (with the clockwork heart in it when lit, and the eyes glowing)."""
    g = turtle_geom(cx, by, k)
    cy = g["cy"]
    if shadow:
        s.ellipse(cx, by, 56 * k, 7 * k, fill=INK, opacity=0.3)
    # the far legs, in the shadow tone
    for lx in (-24, 22):
        s.rect(cx + lx * k - 7 * k, cy + 4 * k, 14 * k, 26 * k, rx=6 * k, fill=WOOD_MID, stroke=INK, sw=sw * 0.75)
    # tail
    s.polygon([(cx - 46 * k, cy + 8 * k), (cx - 62 * k, cy + 16 * k), (cx - 44 * k, cy + 16 * k)], fill=WOOD_LIGHT,
              stroke=INK, sw=sw * 0.75)
    # head on its neck
    s.path(f"M{num(cx + 36 * k)},{num(cy + 4 * k)} C{num(cx + 44 * k)},{num(cy - 4 * k)} {num(cx + 48 * k)},"
           f"{num(cy - 2 * k)} {num(cx + 52 * k)},{num(cy + 2 * k)} L{num(cx + 50 * k)},{num(cy + 14 * k)} "
           f"L{num(cx + 36 * k)},{num(cy + 14 * k)} Z", fill=WOOD_LIGHT, stroke=INK, sw=sw * 0.75)
    s.ellipse(cx + 58 * k, cy, 16 * k, 13 * k, fill=WOOD_LIGHT, stroke=INK, sw=sw)
    s.path(f"M{num(cx + 50 * k)},{num(cy + 8 * k)} C{num(cx + 58 * k)},{num(cy + 12 * k)} {num(cx + 66 * k)},"
           f"{num(cy + 10 * k)} {num(cx + 72 * k)},{num(cy + 4 * k)}", stroke=INK, sw=sw * 0.5)
    ex, ey = g["eye"]
    if lit:
        s.circle(ex, ey, 7 * k, fill=YELLOW, opacity=0.45)
        s.circle(ex, ey, 3.6 * k, fill=YELLOW, stroke=INK, sw=sw * 0.4)
        s.circle(ex - 1 * k, ey - 1 * k, 1.2 * k, fill=WHITE)
    else:
        s.circle(ex, ey, 3.2 * k, fill=INK)
        s.circle(ex - 1 * k, ey - 1 * k, 1 * k, fill=WHITE)
    # the near legs
    for lx in (-32, 12):
        s.rect(cx + lx * k - 8 * k, cy + 6 * k, 16 * k, 24 * k, rx=7 * k, fill=WOOD_LIGHT, stroke=INK, sw=sw * 0.75)
        s.line(cx + lx * k - 5 * k, by - 4 * k, cx + lx * k + 5 * k, by - 4 * k, stroke=WOOD_MID, sw=sw * 0.5)
    # shell
    shell = (f"M{num(cx - 50 * k)},{num(cy + 10 * k)} C{num(cx - 50 * k)},{num(cy - 46 * k)} {num(cx + 46 * k)},"
             f"{num(cy - 46 * k)} {num(cx + 46 * k)},{num(cy + 10 * k)} Z")
    s.path(shell, fill=GREEN)
    s.path(f"M{num(cx + 10 * k)},{num(cy - 31 * k)} C{num(cx + 34 * k)},{num(cy - 26 * k)} {num(cx + 46 * k)},"
           f"{num(cy - 10 * k)} {num(cx + 46 * k)},{num(cy + 10 * k)} L{num(cx + 22 * k)},{num(cy + 10 * k)} Z",
           fill=NIGHT, opacity=0.35)
    # shell plates
    for a, b in (((-36, 8), (-26, -20)), ((-26, -20), (-8, -30)), ((8, -30), (24, -20)), ((24, -20), (34, 8))):
        s.line(cx + a[0] * k, cy + a[1] * k, cx + b[0] * k, cy + b[1] * k, stroke=NIGHT, sw=sw * 0.6)
    for a, b in (((-26, -20), (-22, 8)), ((24, -20), (20, 8))):
        s.line(cx + a[0] * k, cy + a[1] * k, cx + b[0] * k, cy + b[1] * k, stroke=NIGHT, sw=sw * 0.6)
    s.path(f"M{num(cx - 38 * k)},{num(cy - 14 * k)} C{num(cx - 30 * k)},{num(cy - 28 * k)} {num(cx - 16 * k)},"
           f"{num(cy - 33 * k)} {num(cx - 4 * k)},{num(cy - 34 * k)}", stroke=WHITE, sw=sw * 0.8, opacity=0.5)
    s.path(shell, stroke=INK, sw=sw)
    # the heart-shaped hollow, rimmed in brass
    hx, hy, hs = g["heart"]
    s.path(heart_d(hx, hy, hs * 1.25), fill=BRASS, stroke=INK, sw=sw * 0.6)
    if lit:
        s.path(heart_d(hx, hy, hs), fill=RED, stroke=INK, sw=sw * 0.6)
        picto(s, "gear", hx, hy - hs * 0.04, hs * 0.42, colour=BRASS, hole=RED)
        s.path(f"M{num(hx - hs * 0.3)},{num(hy - hs * 0.22)} a{num(hs * 0.16)},{num(hs * 0.16)} 0 0 1 "
               f"{num(hs * 0.16)},{num(-hs * 0.1)}", stroke=WHITE, sw=sw * 0.5, opacity=0.8)
    else:
        s.path(heart_d(hx, hy, hs), fill=INK)
    # brass rim with rivets
    s.rect(cx - 53 * k, cy + 6 * k, 102 * k, 10 * k, rx=5 * k, fill=BRASS, stroke=INK, sw=sw * 0.75)
    for i in range(6):
        s.circle(cx - 44 * k + i * 17 * k, cy + 11 * k, 1.6 * k, fill=BRASS_DARK)
    # winding key
    s.line(cx - 48 * k, cy - 8 * k, cx - 62 * k, cy - 14 * k, stroke=INK, sw=sw * 1.4)
    s.line(cx - 48 * k, cy - 8 * k, cx - 62 * k, cy - 14 * k, stroke=BRASS, sw=sw * 0.6)
    for dy in (-9, 9):
        s.ellipse(cx - 68 * k, cy - 16 * k + dy * k, 6 * k, 8 * k, fill=BRASS, stroke=INK, sw=sw * 0.6)
    s.circle(cx - 66 * k, cy - 16 * k, 2.4 * k, fill=BRASS_DARK, stroke=INK, sw=sw * 0.4)


def turtle_lights(s, cx, by, k, sw=SW):
    """Only what changes when the heart is set: the heart in the hollow, the eyes lit."""
    g = turtle_geom(cx, by, k)
    hx, hy, hs = g["heart"]
    s.path(heart_d(hx, hy, hs), fill=RED, stroke=INK, sw=sw * 0.6)
    picto(s, "gear", hx, hy - hs * 0.04, hs * 0.42, colour=BRASS, hole=RED)
    s.path(f"M{num(hx - hs * 0.3)},{num(hy - hs * 0.22)} a{num(hs * 0.16)},{num(hs * 0.16)} 0 0 1 "
           f"{num(hs * 0.16)},{num(-hs * 0.1)}", stroke=WHITE, sw=sw * 0.5, opacity=0.8)
    ex, ey = g["eye"]
    s.circle(ex, ey, 7 * k, fill=YELLOW, opacity=0.45)
    s.circle(ex, ey, 3.6 * k, fill=YELLOW, stroke=INK, sw=sw * 0.4)
    s.circle(ex - 1 * k, ey - 1 * k, 1.2 * k, fill=WHITE)


# ======================================================================================
# Toolbox: the box on the floor, its lid with the 3 x 3 tiles, the turtle on top
# ======================================================================================

TB_LID_BACK = (100, 580, 400)     # back edge of the lid: x0, x1, y
TB_LID_FRONT = (60, 620, 500)     # front edge
TB_BOT = 880                      # the box stands here
TURTLE_K = 2.5
TURTLE_LID = (446, 488)           # the turtle's feet on the lid (cx, by)
TURTLE_FLOOR = (720, 1010)        # where it stands once it has walked off
TURTLE_SPRITE = (380, 196, 186)   # its own picture: w, h, and where its feet are
TURTLE_FLOOR_K = 2.4
TB_FLOOR_Y = 700


def lid_point(u, t):
    """A point on the lid's top: u across (0 left, 1 right), t from the back (0) to the
    front edge (1)."""
    bx0, bx1, by = TB_LID_BACK
    fx0, fx1, fy = TB_LID_FRONT
    x0 = bx0 + (fx0 - bx0) * t
    x1 = bx1 + (fx1 - bx1) * t
    return x0 + (x1 - x0) * u, by + (fy - by) * t


def toolbox_lid_top(s):
    """The lid's top in perspective with its nine tiles and the flame mark."""
    bx0, bx1, by = TB_LID_BACK
    fx0, fx1, fy = TB_LID_FRONT
    s.polygon([(bx0, by), (bx1, by), (fx1, fy), (fx0, fy)], fill=WOOD_LIGHT, stroke=INK, sw=SW)
    s.polygon([(bx0 + 8, by + 6), (bx1 - 8, by + 6), (bx1 - 6, by + 12), (bx0 + 6, by + 12)], fill=WHITE, opacity=0.3)
    for r in range(3):
        for c in range(3):
            u0, u1 = 0.17 + c * 0.225, 0.17 + (c + 1) * 0.225 - 0.02
            t0, t1 = 0.14 + r * 0.26, 0.14 + (r + 1) * 0.26 - 0.05
            q = [lid_point(u0, t0), lid_point(u1, t0), lid_point(u1, t1), lid_point(u0, t1)]
            s.polygon(q, fill=PLASTER, stroke=WOOD_MID, sw=SW * 0.5)
            s.polygon([q[3], q[2], (q[2][0], q[2][1] - 3), (q[3][0], q[3][1] - 3)], fill=PLASTER_SHADE)
    fx, fy_ = lid_point(0.1, 0.1)
    picto(s, "flame", fx, fy_, 26, colour=RED, hole=ORANGE)


def toolbox_body(s):
    fx0, fx1, fy = TB_LID_FRONT
    bot = TB_BOT
    floor_shadow(s, (fx0 + fx1) / 2 + 14, bot, fx1 - fx0 + 80, 40)
    bx0, bx1 = fx0 + 6, fx1 - 6
    top = fy + 40
    # front planks
    s.rect(bx0, top, bx1 - bx0, bot - top, fill=WOOD_MID)
    n = 3
    ph = (bot - top) / n
    for i in range(n):
        py = top + i * ph
        s.rect(bx0, py + ph - 12, bx1 - bx0, 12, fill=WOOD_DARK)
        if i:
            s.line(bx0, py, bx1, py, stroke=INK, sw=SW * 0.6)
    rnd = Rand(17)
    for i in range(n):
        for _ in range(3):
            gx = bx0 + 60 + rnd.next() * (bx1 - bx0 - 200)
            gy = top + i * ph + 24 + rnd.next() * (ph - 52)
            gl = 50 + rnd.next() * 90
            s.path(f"M{num(gx)},{num(gy)} C{num(gx + gl * 0.3)},{num(gy - 5)} {num(gx + gl * 0.7)},{num(gy + 5)} "
                   f"{num(gx + gl)},{num(gy)}", stroke=WOOD_DARK, sw=SW * 0.5)
    s.rect(bx0, top, bx1 - bx0, bot - top, stroke=INK, sw=SW)
    # brass corner straps and their rivets
    for cx_ in (bx0, bx1 - 40):
        s.rect(cx_, top, 40, bot - top, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
        s.rect(cx_ + 6, top + 4, 12, bot - top - 8, fill=BRASS)
        for ry in (top + 24, (top + bot) / 2, bot - 24):
            s.circle(cx_ + 20, ry, 5, fill=BRASS, stroke=INK, sw=SW * 0.4)
    # the lid's front edge
    s.rect(fx0, fy, fx1 - fx0, 42, rx=4, fill=WOOD_MID, stroke=INK, sw=SW)
    s.rect(fx0 + 4, fy + 4, fx1 - fx0 - 8, 8, fill=WOOD_LIGHT)
    s.rect(fx0, fy + 30, fx1 - fx0, 12, fill=WOOD_DARK, opacity=0.6)
    s.rect(fx0, fy, fx1 - fx0, 42, rx=4, stroke=INK, sw=SW)
    # the hasp hanging from the lid over its staple: a catch, not a lock
    cx = (fx0 + fx1) / 2
    parts.hasp_catch(s, cx - 40, fy + 16, 80, 74, SW)
    for sx_ in (cx - 26, cx + 26):
        s.circle(sx_, fy + 30, 4, fill=BRASS_DARK, stroke=INK, sw=SW * 0.4)
    # rope handles at the sides
    for hx, k in ((bx0, -1), (bx1, 1)):
        s.path(f"M{num(hx)},{num(top + 50)} C{num(hx + k * 34)},{num(top + 54)} {num(hx + k * 34)},{num(top + 104)} "
               f"{num(hx)},{num(top + 110)}", stroke=INK, sw=SW * 2.4)
        s.path(f"M{num(hx)},{num(top + 50)} C{num(hx + k * 34)},{num(top + 54)} {num(hx + k * 34)},{num(top + 104)} "
               f"{num(hx)},{num(top + 110)}", stroke=PLASTER_SHADE, sw=SW * 1.2)


def toolbox_room(s):
    wall_and_floor(s, rail=150, floor_y=TB_FLOOR_Y, seed=14, panels=3)
    # moonlight from the window falls on the floor at the right
    s.polygon([(760, TB_FLOOR_Y), (900, TB_FLOOR_Y), (900, 1100), (820, 1100)], fill=SKY, opacity=0.08)


def toolbox_scene(s, with_turtle=True):
    toolbox_room(s)
    toolbox_body(s)
    toolbox_lid_top(s)
    if with_turtle:
        turtle(s, *TURTLE_LID, TURTLE_K)


def lid_raised(s):
    """The solved toolbox seen from the Toolbox view: its lid stands up behind it and the
    dark inside of the box shows where the lid lay."""
    bx0, bx1, by = TB_LID_BACK
    fx0, fx1, fy = TB_LID_FRONT
    s.polygon([(bx0, by), (bx1, by), (fx1, fy), (fx0, fy)], fill=WOOD_DARK, stroke=INK, sw=SW)
    s.polygon([(bx0 + 24, by + 8), (bx1 - 24, by + 8), (fx1 - 34, fy - 8), (fx0 + 34, fy - 8)], fill=INK,
              opacity=0.6)
    cx = (bx0 + bx1) / 2
    s.line(cx, by + 6, cx, fy - 6, stroke=WOOD_LIGHT, sw=SW * 1.2)
    s.polygon([(bx0 + 10, by - 230), (bx1 - 10, by - 230), (bx1, by), (bx0, by)], fill=WOOD_MID, stroke=INK, sw=SW)
    for i in range(1, 4):
        t = i / 4
        s.line(bx0 + 10 + (bx1 - bx0 - 20) * t, by - 230, bx0 + (bx1 - bx0) * t, by, stroke=WOOD_DARK, sw=SW * 0.6)
    s.polygon([(bx0 + 10, by - 230), (bx1 - 10, by - 230), (bx1 - 8, by - 200), (bx0 + 8, by - 200)], fill=WOOD_DARK,
              opacity=0.5)


def screwdriver_in_box(s):
    bx0, bx1, by = TB_LID_BACK
    with s.group(translate=(bx0 + 40, by + 18), scale=0.5):
        screwdriver_lying(s)


def battery_in_box(s):
    bx0, bx1, by = TB_LID_BACK
    with s.group(translate=(bx1 - 150, by + 8), scale=0.42):
        battery_standing(s)


def toolbox(out):
    s = Svg(900, 1100, sw=SW)
    toolbox_scene(s)
    s.save(os.path.join(out, "west", "Toolbox.svg"))
    bx0, bx1, by = TB_LID_BACK
    fx0, fx1, fy = TB_LID_FRONT
    overlay(out, "west", "Toolbox_picLidUp", fx0 - 6, by - 240, fx1 - fx0 + 12, fy - by + 250, lid_raised)
    overlay(out, "west", "Toolbox_picScrewDriverIn", bx0 + 40, by + 18, 150, 70, screwdriver_in_box)
    overlay(out, "west", "Toolbox_picBatteryIn", bx1 - 150, by + 8, 52, 86, battery_in_box)
    cx, by = TURTLE_LID
    bx, bytop, bw, bh = turtle_geom(cx, by, TURTLE_K)["box"]
    x0, y0 = int(bx) - 6, int(bytop) - 6
    w, h = int(bw) + 14, int(bh) + 14
    # the heart set and the eyes lit, over the turtle on the lid
    overlay(out, "west", "Toolbox_picTurtleEyes", x0, y0, w, h, lambda s: turtle_lights(s, cx, by, TURTLE_K))
    # the free lid, opaque over the place where the turtle sat
    overlay(out, "west", "Toolbox_picTurtleAside", x0, y0, w, h, lambda s: toolbox_scene(s, with_turtle=False))
    # the turtle beside the box, lit, and its shadow (a separate picture: it follows the turtle)
    tk = TURTLE_FLOOR_K
    picture(out, "west", "Toolbox_turtle", TURTLE_SPRITE[0], TURTLE_SPRITE[1],
            lambda s: turtle(s, TURTLE_SPRITE[0] / 2, TURTLE_SPRITE[2], tk, lit=True, shadow=False))
    picture(out, "west", "Toolbox_turtleShadow", 300, 40,
            lambda s: s.ellipse(150, 20, 142, 17, fill=INK, opacity=0.35))


# ======================================================================================
# ToolboxLid: the lid face on, its nine tiles (the panel's buttons) and the lamps
# ======================================================================================

TILE_X0, TILE_Y0, TILE_STEP, TILE = 180, 210, 190, 180   # picture coordinates
LID_BOARD = (100, 110, 720, 830)
LAMP_LID = (425, 840, 50, 50)


def floor_from_above(s, seed=6):
    planks(s, 0, 0, 900, 1100, 8, WOOD_DARK, seam=INK, vertical=True, seed=seed, sw=4, grain=WOOD_MID)
    rnd = Rand(seed + 1)
    for i in range(8):
        if rnd.next() < 0.4:
            s.rect(i * 112.5, 0, 112.5, 1100, fill=WOOD_MID, opacity=0.3)


def toolbox_lid(out):
    s = Svg(900, 1100, sw=SW)
    floor_from_above(s)
    x, y, w, h = LID_BOARD
    s.rect(x + 18, y + 22, w, h, rx=18, fill=INK, opacity=0.4)
    # the box's sides show a little below the lid
    s.rect(x + 16, y + h - 10, w - 32, 40, rx=6, fill=WOOD_DARK, stroke=INK, sw=SW)
    # the lid: three planks inside a raised frame, brass corners
    s.rect(x, y, w, h, rx=16, fill=WOOD_MID)
    planks(s, x + 40, y + 40, w - 80, h - 80, 4, WOOD_MID, seam=WOOD_DARK, vertical=True, joints=False, seed=23,
           sw=4, grain=WOOD_DARK)
    ix, iy, iw, ih = x + 40, y + 40, w - 80, h - 80
    s.polygon([(x, y), (x + w, y), (ix + iw, iy), (ix, iy), (ix, iy + ih), (x, y + h)], fill=WOOD_LIGHT)
    s.polygon([(x + w, y), (x + w, y + h), (x, y + h), (ix, iy + ih), (ix + iw, iy + ih), (ix + iw, iy)],
              fill=WOOD_DARK)
    s.rect(ix, iy, iw, ih, stroke=INK, sw=SW * 0.75)
    s.rect(x, y, w, h, rx=16, stroke=INK, sw=SW)
    for cx_, cy_, a in ((x, y, 0), (x + w, y, 90), (x + w, y + h, 180), (x, y + h, 270)):
        with s.group(rotate=(a, cx_, cy_)):
            s.path(f"M{num(cx_ - 6)},{num(cy_ - 6)} H{num(cx_ + 86)} L{num(cx_ + 86)},{num(cy_ + 30)} "
                   f"L{num(cx_ + 30)},{num(cy_ + 30)} L{num(cx_ + 30)},{num(cy_ + 86)} L{num(cx_ - 6)},{num(cy_ + 86)} Z",
                   fill=BRASS, stroke=INK, sw=SW * 0.75)
            s.circle(cx_ + 14, cy_ + 14, 5, fill=BRASS_DARK, stroke=INK, sw=SW * 0.4)
    # a dark well under each tile
    for r in range(3):
        for c in range(3):
            tx, ty = TILE_X0 + c * TILE_STEP, TILE_Y0 + r * TILE_STEP
            s.rect(tx - 6, ty - 6, TILE + 12, TILE + 12, rx=14, fill=INK)
            s.rect(tx - 6, ty - 6, TILE + 12, TILE + 12, rx=14, stroke=WOOD_DARK, sw=SW * 0.5)
    # the flame mark at the grid's top-left corner, as on the chimney
    s.circle(150, 180, 30, fill=WOOD_DARK, stroke=INK, sw=SW * 0.6)
    picto(s, "flame", 150, 180, 40, colour=RED, hole=ORANGE)
    # the lamp's brass mount; the lamp itself is the panel's picture
    lx, ly, lw, lh = LAMP_LID
    s.rect(lx - 34, ly - 12, lw + 68, lh + 24, rx=20, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    s.rect(lx - 30, ly - 10, lw + 60, lh + 14, rx=18, fill=BRASS)
    for sx_ in (lx - 20, lx + lw + 20):
        s.circle(sx_, ly + lh / 2, 5, fill=BRASS_DARK, stroke=INK, sw=SW * 0.4)
    parts.lamp(s, lx, ly, lw, lh, "off")
    # the hasp at the front edge, over its staple
    cx = x + w / 2
    parts.hasp_catch(s, cx - 36, y + h - 14, 72, 60, SW * 0.75)
    s.save(os.path.join(out, "west", "ToolboxLid.svg"))
    # the two faces of a tile: 0 light, 1 scorched dark
    picture(out, "west", "ToolboxLid_tile0", TILE, TILE, lambda s: lid_tile(s, False))
    picture(out, "west", "ToolboxLid_tile1", TILE, TILE, lambda s: lid_tile(s, True))


def lid_tile(s, dark):
    t = TILE
    face, lip = (WOOD_DARK, INK) if dark else (PLASTER, PLASTER_SHADE)
    s.rect(3, 3, t - 6, t - 6, rx=14, fill=lip)
    s.rect(3, 3, t - 6, t - 20, rx=14, fill=face)
    if dark:
        rnd = Rand(31)
        for _ in range(5):
            px, py = 30 + rnd.next() * (t - 60), 30 + rnd.next() * (t - 70)
            r = 10 + rnd.next() * 16
            s.ellipse(px, py, r, r * 0.7, fill=INK, opacity=0.45)
        s.path(f"M30,{t - 40} C60,{t - 70} 110,{t - 60} {t - 30},{t - 96}", stroke=ORANGE, sw=3, opacity=0.35)
    else:
        s.rect(16, 14, t - 32, 10, rx=5, fill=WHITE, opacity=0.7)
        s.path(f"M24,{t - 44} C70,{t - 56} 110,{t - 40} {t - 24},{t - 52}", stroke=PLASTER_SHADE, sw=3)
    s.rect(3, 3, t - 6, t - 6, rx=14, stroke=INK, sw=SW)


# ======================================================================================
# ToolboxOpen: looking into the open box; the screwdriver and the battery
# ======================================================================================

SCREWDRIVER_O = (200, 480, 300, 140)
BATTERY_O = (560, 480, 120, 200)


def toolbox_open(out):
    s = Svg(900, 1100, sw=SW)
    wall_and_floor(s, rail=120, floor_y=560, seed=15, panels=3)
    # the raised lid behind the box, its underside towards us
    s.polygon([(150, 70), (750, 70), (800, 372), (100, 372)], fill=WOOD_MID, stroke=INK, sw=SW)
    for i in range(1, 4):
        t = i / 4
        s.line(150 + 600 * t, 70, 100 + 700 * t, 372, stroke=WOOD_DARK, sw=SW * 0.6)
    s.polygon([(150, 70), (750, 70), (758, 118), (142, 118)], fill=WOOD_DARK, opacity=0.5)
    s.polygon([(150, 70), (750, 70), (800, 372), (100, 372)], stroke=INK, sw=SW)
    # the maker's stencilled turtle on the lid's underside
    with s.group(translate=(450, 230), scale=(1.0, 0.82)):
        s.ellipse(0, 0, 92, 58, fill=WOOD_DARK)
        s.ellipse(104, -4, 26, 20, fill=WOOD_DARK)
        for lx, ly in ((-60, 50), (52, 50), (-60, -50), (52, -50)):
            s.ellipse(lx, ly, 20, 14, fill=WOOD_DARK)
        s.polygon([(-90, 0), (-118, -8), (-118, 8)], fill=WOOD_DARK)
        s.path(heart_d(-4, -2, 44), fill=WOOD_MID)
    for hx in (190, 650):
        s.rect(hx, 352, 60, 36, rx=6, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
        s.circle(hx + 16, 370, 4, fill=INK)
        s.circle(hx + 44, 370, 4, fill=INK)
    # the lid stay, from the lid's edge down to the box's side
    s.line(772, 230, 830, 470, stroke=INK, sw=12)
    s.line(772, 230, 830, 470, stroke=BRASS, sw=5)
    s.circle(772, 230, 7, fill=BRASS, stroke=INK, sw=SW * 0.4)
    # the box seen from above the front: the rim, then inside it the back wall, the
    # side walls and the bottom boards (the front wall's inside is hidden by the rim)
    rim_out = [(80, 380), (820, 380), (860, 900), (40, 900)]
    rim_in = [(100, 398), (800, 398), (836, 884), (64, 884)]
    back_bot = [(136, 476), (764, 476)]
    s.polygon(rim_out, fill=WOOD_LIGHT, stroke=INK, sw=SW)
    s.polygon(rim_in, fill=WOOD_DARK)
    s.polygon([rim_in[0], rim_in[1], back_bot[1], back_bot[0]], fill=WOOD_MID)          # back wall
    s.polygon([rim_in[0], back_bot[0], rim_in[3]], fill=WOOD_MID, opacity=0.6)          # left wall
    s.polygon([rim_in[1], rim_in[2], back_bot[1]], fill=INK, opacity=0.3)               # right wall
    s.line(back_bot[0][0], back_bot[0][1], back_bot[1][0], back_bot[1][1], stroke=INK, sw=SW * 0.5)
    s.line(rim_in[0][0], rim_in[0][1], back_bot[0][0], back_bot[0][1], stroke=INK, sw=SW * 0.4)
    s.line(rim_in[1][0], rim_in[1][1], back_bot[1][0], back_bot[1][1], stroke=INK, sw=SW * 0.4)
    s.line(back_bot[0][0], back_bot[0][1], rim_in[3][0], rim_in[3][1], stroke=INK, sw=SW * 0.4)
    s.line(back_bot[1][0], back_bot[1][1], rim_in[2][0], rim_in[2][1], stroke=INK, sw=SW * 0.4)
    for i in range(1, 5):
        t_ = i / 5
        y = 476 + (884 - 476) * t_
        s.line(136 + (64 - 136) * t_, y, 764 + (836 - 764) * t_, y, stroke=INK, sw=SW * 0.4, opacity=0.5)
    # the light from the room falls on the back wall
    s.polygon([rim_in[0], rim_in[1], (764, 420), (136, 420)], fill=INK, opacity=0.25)
    s.polygon(rim_in, stroke=INK, sw=SW * 0.75)
    # a partition between the two compartments
    s.polygon([(532, 398), (550, 398), (562, 476), (562, 884), (536, 884), (536, 476)], fill=WOOD_LIGHT,
              stroke=INK, sw=SW * 0.6)
    s.polygon([(550, 398), (562, 476), (562, 884), (574, 884), (574, 476)], fill=INK, opacity=0.25)
    # wood shavings in the corners
    rnd = Rand(52)
    for _ in range(7):
        px, py = 140 + rnd.next() * 360, 730 + rnd.next() * 90
        s.path(f"M{num(px)},{num(py)} c10,-12 26,-10 28,2 c2,10 -10,14 -16,6", stroke=WOOD_LIGHT, sw=3)
    for _ in range(4):
        px, py = 600 + rnd.next() * 160, 760 + rnd.next() * 60
        s.path(f"M{num(px)},{num(py)} c10,-12 26,-10 28,2 c2,10 -10,14 -16,6", stroke=WOOD_LIGHT, sw=3)
    # the front of the box below the rim, with its straps and hasp plate
    s.rect(40, 900, 820, 200, fill=WOOD_MID)
    s.rect(40, 900, 820, 16, fill=WOOD_LIGHT)
    s.line(40, 1010, 860, 1010, stroke=INK, sw=SW * 0.6)
    s.rect(40, 998, 820, 12, fill=WOOD_DARK)
    s.rect(40, 900, 820, 220, stroke=INK, sw=SW)
    for cx_ in (40, 800):
        s.rect(cx_, 900, 60, 200, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
        s.rect(cx_ + 8, 906, 16, 200, fill=BRASS)
        for ry in (930, 1050):
            s.circle(cx_ + 30, ry, 6, fill=BRASS, stroke=INK, sw=SW * 0.4)
    s.rect(414, 904, 72, 40, rx=6, fill=BRASS, stroke=INK, sw=SW * 0.75)
    s.rect(438, 916, 24, 14, rx=4, fill=INK)
    s.save(os.path.join(out, "west", "ToolboxOpen.svg"))
    x, y, w, h = SCREWDRIVER_O
    picture(out, "west", "ToolboxOpen_picScrewDriver", w, h,
            lambda s: (screwdriver_lying(s), parts.pickup_glint(s, w - 30, 30, 22)))
    x, y, w, h = BATTERY_O
    picture(out, "west", "ToolboxOpen_picBattery", w, h,
            lambda s: (battery_standing(s), parts.pickup_glint(s, w - 22, 24, 18)))


def screwdriver_lying(s):
    """The screwdriver lying in the box, handle to the left (300 x 140)."""
    with s.group(rotate=(-12, 150, 70)):
        s.ellipse(156, 98, 140, 14, fill=INK, opacity=0.35)
        # shaft and flat tip
        s.rect(118, 60, 150, 16, rx=4, fill=SKY, stroke=INK, sw=SW * 0.75)
        s.rect(122, 70, 146, 5, fill=BLUE)
        s.rect(122, 62, 146, 4, fill=WHITE, opacity=0.6)
        s.polygon([(266, 58), (292, 63), (292, 73), (266, 78)], fill=SKY, stroke=INK, sw=SW * 0.75)
        # ferrule
        s.rect(100, 52, 26, 32, rx=4, fill=BRASS, stroke=INK, sw=SW * 0.75)
        s.rect(104, 54, 8, 28, fill=WHITE, opacity=0.4)
        # handle
        s.path("M102,46 C80,40 40,40 22,48 C6,56 6,80 22,88 C40,96 80,96 102,90 Z", fill=RED)
        s.path("M102,76 C80,86 40,88 22,80 C14,78 10,74 9,68 C10,80 14,86 22,88 C40,96 80,96 102,90 Z",
               fill=WOOD_DARK, opacity=0.6)
        for gx in (40, 60, 80):
            s.line(gx, 48, gx, 88, stroke=WOOD_DARK, sw=3)
        s.path("M30,54 C50,48 70,48 92,52", stroke=WHITE, sw=4, opacity=0.6)
        s.path("M102,46 C80,40 40,40 22,48 C6,56 6,80 22,88 C40,96 80,96 102,90 Z", stroke=INK, sw=SW)


def battery_standing(s):
    """The battery standing upright in its corner (120 x 200), as it looks in the bar:
    blue, with a brass cap, a plus sign and a lightning bolt."""
    s.ellipse(62, 184, 50, 11, fill=INK, opacity=0.35)
    s.rect(18, 40, 84, 142, rx=12, fill=BLUE)
    s.rect(74, 76, 14, 88, rx=6, fill=NIGHT, opacity=0.6)
    s.rect(26, 78, 9, 84, rx=4, fill=WHITE, opacity=0.55)
    s.path("M18,172 A42,10 0 0 0 102,172 V176 A42,10 0 0 1 18,176 Z", fill=BRASS_DARK)
    s.rect(18, 40, 84, 142, rx=12, stroke=INK, sw=SW)
    # the brass cap and its nub
    s.path("M18,42 V68 A42,10 0 0 0 102,68 V42 Z", fill=BRASS, stroke=INK, sw=SW * 0.75)
    s.ellipse(60, 42, 42, 10, fill=BRASS, stroke=INK, sw=SW * 0.75)
    s.rect(48, 18, 24, 24, rx=5, fill=BRASS, stroke=INK, sw=SW * 0.6)
    s.ellipse(60, 20, 12, 4, fill=YELLOW, stroke=INK, sw=SW * 0.4)
    # plus sign and lightning
    s.path("M60,86 V106 M50,96 H70", stroke=WHITE, sw=6)
    s.polygon([(66, 114), (46, 144), (58, 144), (51, 170), (73, 136), (61, 136)], fill=YELLOW, stroke=INK, sw=3)


# ======================================================================================
# The projection screen: dark, blurred, sharp (with the slide and the film leader)
# ======================================================================================

CLOTH = (90, 140, 720, 740)          # the screen's cloth
PROJ_RECT = (150, 190, 600, 560)     # where the slide lands, sharp


def screen_room(s, lit):
    """The wall round the screen, the roller case, the cloth and its bar and pull."""
    s.rect(0, 0, 900, 1100, fill=PLASTER)
    rnd = Rand(61)
    for _ in range(3):
        px, py = rnd.next() * 700, 300 + rnd.next() * 700
        s.ellipse(px, py, 60 + rnd.next() * 60, 16, fill=PLASTER_SHADE, opacity=0.55)
    # the roof's rafter slopes down behind the screen at the left
    s.polygon([(0, 70), (130, 70), (0, 430)], fill=WOOD_DARK, stroke=INK, sw=SW)
    s.line(40, 90, 8, 180, stroke=WOOD_MID, sw=4)
    parts.beam(s, -6, -30, 912, 104, seed=63)
    s.rect(0, 74, 900, 40, fill=INK, opacity=0.12)
    x, y, w, h = CLOTH
    s.rect(x + 14, y + 14, w, h, fill=INK, opacity=0.22)
    s.rect(x, y, w, h, fill=PLASTER_SHADE)
    s.rect(x + 18, y + 10, w - 36, h - 20, fill=WHITE if lit else PLASTER)
    if not lit:
        s.rect(x, y, w, h, fill=INK, opacity=0.28)
    else:
        s.rect(x, y, w, h, fill=INK, opacity=0.08)
    # a gentle sag of the cloth
    s.path(f"M{num(x + 18)},{num(y + h * 0.3)} C{num(x + w * 0.3)},{num(y + h * 0.34)} {num(x + w * 0.7)},"
           f"{num(y + h * 0.26)} {num(x + w - 18)},{num(y + h * 0.32)}", stroke=PLASTER_SHADE, sw=4, opacity=0.5)
    s.rect(x, y, w, h, stroke=INK, sw=SW)
    # bottom bar, cord and ring
    s.rect(x - 12, y + h - 8, w + 24, 30, rx=12, fill=WOOD_DARK, stroke=INK, sw=SW)
    s.rect(x - 8, y + h - 4, w + 16, 8, rx=4, fill=WOOD_MID)
    s.line(450, y + h + 22, 450, y + h + 58, stroke=INK, sw=4)
    s.circle(450, y + h + 72, 14, stroke=INK, sw=12)
    s.circle(450, y + h + 72, 14, stroke=BRASS, sw=6)
    # roller case
    s.rect(60, 92, 780, 56, rx=28, fill=WOOD_DARK)
    s.rect(60, 92, 780, 30, rx=15, fill=WOOD_MID)
    s.rect(60, 92, 780, 56, rx=28, stroke=INK, sw=SW)
    for ex in (44, 826):
        s.rect(ex, 84, 30, 72, rx=8, fill=BRASS, stroke=INK, sw=SW * 0.75)
        s.circle(ex + 15, 120, 6, fill=BRASS_DARK)


def screen_dark(out):
    s = Svg(900, 1100, sw=SW)
    screen_room(s, lit=False)
    s.save(os.path.join(out, "west", "ScreenDark.svg"))


def screen_blur(out):
    """A bright smear of light: the slide far out of focus, nothing readable."""
    s = Svg(900, 1100, sw=SW)
    screen_room(s, lit=True)
    cx, cy = 450, 470
    for k, c, op in ((1.12, YELLOW, 0.12), (1.0, YELLOW, 0.18), (0.86, WHITE, 0.6), (0.74, YELLOW, 0.22)):
        w, h = 600 * k, 560 * k
        s.rect(cx - w / 2, cy - h / 2, w, h, rx=120 * k, fill=c, opacity=op)
    # the slide's colours, smeared: a red blur of the cover, a dark band, a brass glint
    s.ellipse(cx - 20, cy + 10, 210, 230, fill=RED, opacity=0.14)
    s.ellipse(cx - 20, cy + 10, 150, 170, fill=RED, opacity=0.14)
    s.ellipse(cx + 110, cy + 20, 34, 200, fill=WOOD_DARK, opacity=0.1)
    s.ellipse(cx + 112, cy, 40, 36, fill=BRASS, opacity=0.22)
    s.ellipse(cx - 60, cy - 40, 150, 44, fill=WHITE, opacity=0.22)
    s.save(os.path.join(out, "west", "ScreenBlur.svg"))


def screen_picture(out):
    s = Svg(900, 1100, sw=SW)
    screen_room(s, lit=True)
    x, y, w, h = PROJ_RECT
    s.rect(x - 16, y - 16, w + 32, h + 32, rx=20, fill=YELLOW, opacity=0.18)
    s.rect(x, y, w, h, rx=8, fill=WHITE)
    s.rect(x, y, w, h, rx=8, fill=YELLOW, opacity=0.16)
    s.save(os.path.join(out, "west", "ScreenPicture.svg"))
    picture(out, "west", "ScreenPicture_slideImage", w, h, slide_image)
    picture(out, "west", "ScreenPicture_leader3", w, h, lambda s: film_leader(s, 3))
    picture(out, "west", "ScreenPicture_leader2", w, h, lambda s: film_leader(s, 2))


def projected_frame(s, w, h):
    """The warm white of the lamp and the dark edge of the slide's mount."""
    s.rect(0, 0, w, h, rx=8, fill=WHITE)
    s.rect(0, 0, w, h, rx=8, fill=YELLOW, opacity=0.16)


def slide_mount_edge(s, w, h):
    outer = f"M0,0 H{w} V{h} H0 Z "
    inner = rounded_rect_d(16, 16, w - 32, h - 32, 30)
    # the inner shape runs the same way as the outer one: even-odd leaves the hole
    s.path(outer + inner, fill=INK, opacity=0.5, fill_rule="evenodd")


def slide_image(s):
    """The slide, sharp: the diary drawn with its red cover, strap and clasp, and the
    digits 3 8 1 6 across the cover."""
    w, h = PROJ_RECT[2], PROJ_RECT[3]
    projected_frame(s, w, h)
    bx, by, bw, bh = 110, 62, 380, 440
    s.rect(bx + 14, by + 16, bw, bh, rx=14, fill=INK, opacity=0.18)
    # page block showing at the right, then the cover
    s.rect(bx + bw - 30, by + 12, 40, bh - 24, rx=6, fill=PLASTER, stroke=INK, sw=4)
    for i in range(4):
        s.line(bx + bw - 22 + i * 8, by + 20, bx + bw - 22 + i * 8, by + bh - 20, stroke=PLASTER_SHADE, sw=2)
    s.rect(bx, by, bw - 10, bh, rx=14, fill=RED)
    s.rect(bx, by + bh - 26, bw - 10, 26, rx=10, fill=WOOD_DARK, opacity=0.35)
    s.rect(bx, by, 40, bh, rx=12, fill=WOOD_DARK)
    for sy in (by + 60, by + bh - 60):
        s.line(bx + 6, sy, bx + 36, sy, stroke=BRASS, sw=5)
    s.rect(bx + 54, by + 18, bw - 82, bh - 36, rx=8, stroke=BRASS, sw=4)
    s.rect(bx, by, bw - 10, bh, rx=14, stroke=INK, sw=5)
    # the strap and its clasp
    sx = bx + bw * 0.84
    s.rect(sx, by - 8, 30, bh + 16, rx=4, fill=WOOD_DARK, stroke=INK, sw=4)
    s.rect(sx - 10, by + bh * 0.45, 50, 46, rx=8, fill=BRASS, stroke=INK, sw=4)
    s.path(keyhole_d(sx + 15, by + bh * 0.45 + 23, 24), fill=INK)
    # the code across the cover
    for i, d in enumerate("3816"):
        dx = bx + 84 + i * 64
        glyph(s, d, dx + 3, by + bh * 0.36 + 4, 84, INK, weight=12)
        glyph(s, d, dx, by + bh * 0.36, 84, WHITE, weight=12)
    slide_mount_edge(s, w, h)


def film_leader(s, n):
    """A countdown frame of the film leader: rings, cross hairs, a swept sector, a big
    digit."""
    w, h = PROJ_RECT[2], PROJ_RECT[3]
    projected_frame(s, w, h)
    cx, cy = w / 2, h / 2
    s.path(wedge_d(cx, cy, 0, 300, 0, 360 * (n - 1) / 3 + 60), fill=PLASTER_SHADE, opacity=0.7)
    s.line(0, cy, w, cy, stroke=INK, sw=4, opacity=0.6)
    s.line(cx, 0, cx, h, stroke=INK, sw=4, opacity=0.6)
    s.circle(cx, cy, 230, stroke=INK, sw=8, opacity=0.75)
    s.circle(cx, cy, 190, stroke=INK, sw=4, opacity=0.6)
    s.circle(cx, cy, 120, fill=WHITE, opacity=0.6)
    glyph(s, str(n), cx, cy, 200, INK, weight=26)
    rnd = Rand(70 + n)
    for _ in range(5):
        px = rnd.next() * w
        s.line(px, rnd.next() * 80, px + 6, h - rnd.next() * 120, stroke=INK, sw=2, opacity=0.25)
    slide_mount_edge(s, w, h)


# ======================================================================================
# WindowZoom: the night town through the opera glasses; five shop signs
# ======================================================================================

SIGNS = ["moon", "fish", "cat", "key", "bird"]   # left to right


def window_zoom(out):
    s = Svg(900, 1100, sw=SW)
    s.rect(0, 0, 900, 1100, fill=NIGHT)
    rnd = Rand(81)
    for _ in range(26):
        px, py = rnd.next() * 900, 200 + rnd.next() * 200
        s.polygon(star_points(px, py, 4 + rnd.next() * 5, 1.8, n=4), fill=WHITE, opacity=0.85)
    # far roofs and a clock tower
    far = [(0, 470)]
    xx = 0
    while xx < 900:
        bw = 70 + rnd.next() * 60
        top = 360 + rnd.next() * 60
        far += [(xx, top + 30), (xx + bw / 2, top), (xx + bw, top + 30)]
        xx += bw
    far += [(900, 470)]
    s.polygon(far, fill=BLUE, opacity=0.45)
    s.rect(620, 270, 60, 160, fill=BLUE, opacity=0.55)
    s.polygon([(610, 272), (650, 220), (690, 272)], fill=BLUE, opacity=0.55)
    s.rect(632, 292, 36, 36, rx=4, fill=PLASTER_SHADE, opacity=0.8)
    s.line(650, 310, 650, 298, stroke=NIGHT, sw=3)
    s.line(650, 310, 660, 314, stroke=NIGHT, sw=3)
    # the street: a dark house at either end, five shops between them
    for x0, x1, top in ((-20, 100, 392), (800, 920, 384)):
        s.rect(x0, top, x1 - x0, 720 - top, fill=NIGHT, stroke=INK, sw=SW * 0.5)
        s.polygon([(x0 - 6, top + 4), ((x0 + x1) / 2, top - 40), (x1 + 6, top + 4)], fill=INK)
        s.rect((x0 + x1) / 2 - 14, top + 70, 28, 34, rx=3, fill=YELLOW, opacity=0.8)
        s.rect((x0 + x1) / 2 - 14, top + 170, 28, 34, rx=3, fill=UI_DARK)
    xs = [100 + 140 * i for i in range(6)]
    facade = [BLUE, WOOD_DARK, BLUE, PURPLE, WOOD_DARK]
    peaks = [356, 372, 344, 366, 352]
    for i in range(5):
        x0, x1 = xs[i], xs[i + 1]
        cx = (x0 + x1) / 2
        top = peaks[i]
        s.polygon([(x0 - 4, top + 44), (cx, top), (x1 + 4, top + 44)], fill=INK, stroke=INK, sw=SW * 0.5)
        s.rect(x0, top + 40, x1 - x0, 720 - top - 40, fill=facade[i])
        s.rect(x1 - 20, top + 40, 20, 720 - top - 40, fill=INK, opacity=0.35)
        s.rect(x0, top + 40, x1 - x0, 720 - top - 40, stroke=INK, sw=SW * 0.5)
        # upper windows, some lit
        for j, wx in enumerate((cx - 38, cx + 14)):
            lit = (i + j) % 3 != 0
            s.rect(wx, top + 50, 26, 30, rx=3, fill=YELLOW if lit else NIGHT, stroke=INK, sw=SW * 0.4)
            s.line(wx + 13, top + 50, wx + 13, top + 80, stroke=INK, sw=2)
        # the lit door
        s.rect(cx - 30, 612, 60, 108, rx=26, fill=YELLOW, opacity=0.3)
        s.rect(cx - 24, 620, 48, 100, rx=22, fill=ORANGE, stroke=INK, sw=SW * 0.5)
        s.rect(cx - 16, 632, 32, 40, rx=12, fill=YELLOW)
    # the street lamps' light on the cobbles
    s.rect(0, 720, 900, 380, fill=UI_DARK)
    for i in range(5):
        cx = (xs[i] + xs[i + 1]) / 2
        s.ellipse(cx, 740, 54, 12, fill=YELLOW, opacity=0.25)
    for i in range(12):
        s.line(i * 80 + 20, 760, i * 80 + 56, 760, stroke=WOOD_DARK, sw=4)
        s.line(i * 80 - 20, 790, i * 80 + 20, 790, stroke=WOOD_DARK, sw=4)
    # the signs, each on an iron arm, lit
    for i, name in enumerate(SIGNS):
        cx = (xs[i] + xs[i + 1]) / 2
        sy = 520
        s.line(cx - 54, 454, cx + 54, 454, stroke=INK, sw=8)
        for hx in (cx - 36, cx + 36):
            s.line(hx, 454, hx, sy - 50, stroke=INK, sw=4)
        s.rect(cx - 66, sy - 60, 132, 124, rx=20, fill=YELLOW, opacity=0.22)
        s.rect(cx - 56, sy - 50, 112, 104, rx=14, fill=WOOD_DARK)
        s.rect(cx - 50, sy - 46, 100, 92, rx=10, fill=YELLOW)
        s.rect(cx - 56, sy - 50, 112, 104, rx=14, stroke=INK, sw=SW * 0.75)
        picto(s, name, cx, sy, 74, colour=NIGHT, hole=YELLOW)
    parts.opera_mask(s)
    s.save(os.path.join(out, "west", "WindowZoom.svg"))


# ======================================================================================
# The wooden knight: his gauntlet raised and empty, the shield across his chest; then
# with the sword, the shield swung aside and the numbered studs on his chest
# ======================================================================================

KX = 470                  # the knight's middle
GAUNTLET = (630, 266)     # the raised gauntlet's centre (hsGauntlet)
STUD_COLS = (-86, 0, 86)
STUD_ROWS = (640, 786)
STUD_NUMBERS = (4, 1, 6, 2, 5, 3)   # top row, then bottom row


def knight_room(s):
    """The wall behind the knight: the window with the night at the left, the wainscot
    low down."""
    parts.wall(s, 0, 0, 900, 1100, rail=1030, seed=21, panels=3, skirting=0, corners=False)
    s.rect(0, 0, 900, 36, fill=WOOD_DARK)
    s.rect(0, 30, 900, 10, fill=INK)
    s.line(0, 40, 900, 40, stroke=INK, sw=SW)
    # window: frame, night glass, sashes, sill
    s.rect(-20 + 12, 120 + 12, 270, 860, fill=INK, opacity=0.22)
    s.rect(-20, 120, 270, 860, fill=WOOD_MID, stroke=INK, sw=SW)
    gx, gy, gw, gh = 0, 150, 214, 790
    night_glass(s, gx, gy, gw, gh, seed=42)
    s.line(gx, gy + gh * 0.46, gx + gw, gy + gh * 0.46, stroke=WOOD_MID, sw=22, cap="butt")
    for ys in (gy + gh * 0.46 - 11, gy + gh * 0.46 + 11):
        s.line(gx, ys, gx + gw, ys, stroke=INK, sw=3, cap="butt")
    s.line(gx + 30, gy + 200, gx + 110, gy + 60, stroke=SKY, sw=8, opacity=0.45)
    s.rect(gx, gy, gw, gh, stroke=INK, sw=SW)
    s.rect(-30, 960, 300, 36, rx=6, fill=WOOD_LIGHT, stroke=INK, sw=SW)
    s.rect(-30, 990, 300, 14, rx=4, fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
    # the knight's shadow on the wall
    s.path(f"M{num(KX - 110)},1100 L{num(KX - 140)},560 C{num(KX - 140)},480 {num(KX + 180)},480 "
           f"{num(KX + 190)},560 L{num(KX + 150)},1100 Z", fill=INK, opacity=0.12)


def knight_torso(s, studs):
    top, bot = 520, 1100
    s.path(f"M{num(KX - 136)},{top} H{num(KX + 136)} L{num(KX + 112)},{bot} H{num(KX - 112)} Z", fill=WOOD_LIGHT)
    s.path(f"M{num(KX + 100)},{top} H{num(KX + 136)} L{num(KX + 112)},{bot} H{num(KX + 84)} Z", fill=WOOD_MID)
    # grain
    for gx, gy, gl in ((KX - 90, 600, 120), (KX + 30, 700, 90), (KX - 60, 900, 140), (KX + 10, 980, 80)):
        s.path(f"M{num(gx)},{gy} C{num(gx + 6)},{gy + gl * 0.3} {num(gx - 6)},{gy + gl * 0.7} {num(gx)},{gy + gl}",
               stroke=WOOD_MID, sw=3)
    s.path(f"M{num(KX - 136)},{top} H{num(KX + 136)} L{num(KX + 112)},{bot} H{num(KX - 112)} Z", stroke=INK, sw=SW)
    # the belt
    s.rect(KX - 122, 944, 244, 44, rx=6, fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
    s.rect(KX - 24, 940, 48, 52, rx=6, fill=BRASS, stroke=INK, sw=SW * 0.75)
    s.rect(KX - 12, 952, 24, 28, rx=3, fill=WOOD_DARK)
    # the tasset below the belt, in three jointed plates
    s.path(f"M{num(KX - 118)},988 H{num(KX + 118)} L{num(KX + 126)},1100 H{num(KX - 126)} Z", fill=WOOD_MID,
           stroke=INK, sw=SW * 0.75)
    for dx in (-40, 40):
        s.line(KX + dx, 990, KX + dx * 1.08, 1100, stroke=INK, sw=SW * 0.5)
    s.line(KX - 114, 1000, KX + 114, 1000, stroke=WOOD_LIGHT, sw=4, opacity=0.7)
    if studs:
        # the chest: a helmet mark, then six brass studs, each with its number below
        s.path(f"M{num(KX - 122)},560 H{num(KX + 122)} L{num(KX + 114)},910 C{num(KX + 40)},934 {num(KX - 40)},934 "
               f"{num(KX - 114)},910 Z", fill=WOOD_LIGHT, stroke=WOOD_MID, sw=4)
        picto(s, "helmet", KX, 586, 46, colour=WOOD_DARK, hole=WOOD_LIGHT)
        for r, ry in enumerate(STUD_ROWS):
            for c, dx in enumerate(STUD_COLS):
                sx = KX + dx
                s.circle(sx + 3, ry + 5, 22, fill=INK, opacity=0.3)
                s.circle(sx, ry, 22, fill=BRASS, stroke=INK, sw=SW * 0.75)
                s.circle(sx - 7, ry - 7, 6, fill=WHITE, opacity=0.75)
                n = STUD_NUMBERS[r * 3 + c]
                glyph(s, str(n), sx, ry + 64, 56, INK, weight=8)


def knight_head(s):
    # neck and shoulders
    s.rect(KX - 30, 460, 60, 80, fill=WOOD_MID, stroke=INK, sw=SW * 0.75)
    # helmet
    hx0, hx1, ht, hb = KX - 80, KX + 80, 300, 490
    dome = (f"M{num(hx0)},{hb} V{ht + 90} C{num(hx0)},{ht - 10} {num(hx1)},{ht - 10} {num(hx1)},{ht + 90} "
            f"V{hb} Z")
    s.path(dome, fill=BRASS_DARK)
    s.path(f"M{num(hx0 + 14)},{hb - 8} V{ht + 92} C{num(hx0 + 14)},{ht + 16} {num(hx1 - 30)},{ht + 8} "
           f"{num(hx1 - 14)},{ht + 80} V{hb - 8} Z", fill=BRASS)
    s.path(dome, stroke=INK, sw=SW)
    s.rect(hx0 + 10, ht + 96, 140, 22, rx=8, fill=INK)
    for i in range(4):
        x = KX - 36 + i * 24
        s.line(x, ht + 140, x, ht + 176, stroke=INK, sw=6)
    s.line(KX, ht + 10, KX, hb - 4, stroke=BRASS_DARK, sw=6)
    s.path(f"M{num(hx0 + 30)},{ht + 50} C{num(hx0 + 44)},{ht + 28} {num(KX - 10)},{ht + 20} {num(KX + 10)},{ht + 22}",
           stroke=WHITE, sw=7, opacity=0.6)
    for rx_ in (hx0 + 16, hx1 - 16):
        s.circle(rx_, hb - 24, 6, fill=BRASS_DARK, stroke=INK, sw=SW * 0.4)
    # plume
    plume = (f"M{num(KX + 6)},{ht + 4} C{num(KX - 4)},{ht - 60} {num(KX - 70)},{ht - 80} {num(KX - 116)},{ht - 34}")
    s.path(plume, stroke=INK, sw=34)
    s.path(plume, stroke=RED, sw=22)
    s.path(f"M{num(KX - 10)},{ht - 34} C{num(KX - 30)},{ht - 58} {num(KX - 62)},{ht - 64} {num(KX - 90)},{ht - 50}",
           stroke=WHITE, sw=4, opacity=0.5)


def raised_arm(s):
    """His right arm (at our right) raised, ending in the brass gauntlet."""
    gx, gy = GAUNTLET
    pts = [(KX + 130, 560), (KX + 214, 430), (gx, gy + 40)]
    s.polyline(pts, stroke=INK, sw=64)
    s.polyline(pts, stroke=WOOD_LIGHT, sw=52)
    s.polyline([(KX + 150, 540), (KX + 220, 434)], stroke=WOOD_MID, sw=10, opacity=0.6)
    s.circle(KX + 214, 430, 30, fill=WOOD_MID, stroke=INK, sw=SW * 0.75)
    s.circle(KX + 136, 548, 50, fill=WOOD_MID, stroke=INK, sw=SW)
    s.circle(KX + 124, 534, 16, fill=WOOD_LIGHT, opacity=0.6)


def gauntlet(s, holding):
    gx, gy = GAUNTLET
    s.rect(gx - 44, gy - 40, 88, 86, rx=22, fill=BRASS_DARK)
    s.rect(gx - 44, gy - 40, 88, 78, rx=22, fill=BRASS)
    s.rect(gx - 44, gy - 40, 88, 86, rx=22, stroke=INK, sw=SW)
    for i in range(3):
        s.line(gx - 40, gy - 14 + i * 18, gx - 26, gy - 14 + i * 18, stroke=INK, sw=4)
    s.rect(gx - 48, gy + 30, 96, 26, rx=8, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    if not holding:
        # the empty grip: a hole through the fist, waiting for a hilt
        s.ellipse(gx + 6, gy - 2, 16, 28, fill=INK)
        s.ellipse(gx + 2, gy - 8, 5, 9, fill=WOOD_DARK)


def sword(s):
    """The wooden toy sword held up in the gauntlet."""
    gx, gy = GAUNTLET
    bx = gx + 6
    s.polygon([(bx - 18, gy - 40), (bx - 18, 40), (bx, 6), (bx + 18, 40), (bx + 18, gy - 40)], fill=WOOD_LIGHT,
              stroke=INK, sw=SW)
    s.polygon([(bx + 4, gy - 40), (bx + 4, 40), (bx + 18, 40), (bx + 18, gy - 40)], fill=WOOD_MID, opacity=0.6)
    s.line(bx, gy - 50, bx, 34, stroke=WOOD_MID, sw=4)
    s.rect(bx - 64, gy - 66, 128, 28, rx=14, fill=WOOD_MID, stroke=INK, sw=SW)
    s.rect(bx - 58, gy - 62, 116, 8, rx=4, fill=WOOD_LIGHT, opacity=0.7)
    s.line(bx - 10, 90, bx - 10, 180, stroke=WHITE, sw=5, opacity=0.6)


def shield(s, cx, cy, k=1.0):
    w, h = 150 * k, 200 * k
    outer = (f"M{num(cx - w)},{num(cy - h * 0.92)} H{num(cx + w)} V{num(cy - h * 0.1)} C{num(cx + w)},{num(cy + h * 0.6)} "
             f"{num(cx + w * 0.1)},{num(cy + h)} {num(cx)},{num(cy + h * 1.08)} C{num(cx - w * 0.1)},{num(cy + h)} "
             f"{num(cx - w)},{num(cy + h * 0.6)} {num(cx - w)},{num(cy - h * 0.1)} Z")
    s.path(outer, fill=BLUE)
    s.path(f"M{num(cx + w * 0.1)},{num(cy - h * 0.92)} H{num(cx + w)} V{num(cy - h * 0.1)} C{num(cx + w)},"
           f"{num(cy + h * 0.6)} {num(cx + w * 0.1)},{num(cy + h)} {num(cx)},{num(cy + h * 1.08)} Z",
           fill=NIGHT, opacity=0.3)
    s.rect(cx - 16 * k, cy - h * 0.88, 32 * k, h * 1.9, fill=BRASS)
    s.rect(cx - w * 0.86, cy - h * 0.36, w * 1.72, 30 * k, fill=BRASS)
    s.path(outer, stroke=BRASS, sw=14 * k)
    s.path(outer, stroke=INK, sw=SW)
    for px, py in ((cx - w * 0.72, cy - h * 0.74), (cx + w * 0.72, cy - h * 0.74), (cx, cy + h * 0.86)):
        s.circle(px, py, 7 * k, fill=BRASS_DARK, stroke=INK, sw=SW * 0.4)
    s.path(f"M{num(cx - w * 0.7)},{num(cy - h * 0.2)} C{num(cx - w * 0.7)},{num(cy + h * 0.2)} "
           f"{num(cx - w * 0.5)},{num(cy + h * 0.5)} {num(cx - w * 0.3)},{num(cy + h * 0.66)}",
           stroke=WHITE, sw=6, opacity=0.45)


def knight_frame(out, with_sword):
    s = Svg(900, 1100, sw=SW)
    knight_room(s)
    knight_torso(s, studs=with_sword)
    knight_head(s)
    if with_sword:
        sword(s)
    raised_arm(s)
    gauntlet(s, holding=with_sword)
    if with_sword:
        # the left arm swings the shield out to the side, over the window
        pts = [(KX - 130, 560), (KX - 230, 650), (KX - 290, 720)]
        s.polyline(pts, stroke=INK, sw=64)
        s.polyline(pts, stroke=WOOD_LIGHT, sw=52)
        s.circle(KX - 230, 650, 28, fill=WOOD_MID, stroke=INK, sw=SW * 0.75)
        s.circle(KX - 136, 548, 50, fill=WOOD_MID, stroke=INK, sw=SW)
        with s.group(rotate=(-12, 172, 770)):
            shield(s, 172, 770, 0.84)
    else:
        # the left arm holds the shield across the chest
        s.circle(KX - 136, 548, 50, fill=WOOD_MID, stroke=INK, sw=SW)
        shield(s, KX - 6, 760, 1.0)
    s.save(os.path.join(out, "west", "KnightSword.svg" if with_sword else "Knight.svg"))


# ======================================================================================
# ed: the door open onto the stairway at dawn; the roof garden at sunrise
# ======================================================================================

def ed1(out):
    s = Svg(900, 1100, sw=SW)
    parts.wall(s, 0, 0, 900, 1000, rail=760, seed=91, panels=3, corners=False)
    parts.floorboards(s, 0, 1000, 900, 100, boards=8, seed=92)
    parts.beam(s, -6, -20, 912, 90, seed=93)
    fx, fy, fw, fh = 210, 110, 480, 900      # the doorway
    s.rect(fx - 36, fy - 30, fw + 72, fh + 30, fill=WOOD_DARK, stroke=INK, sw=SW)
    s.rect(fx - 50, fy - 50, fw + 100, 34, rx=5, fill=WOOD_MID, stroke=INK, sw=SW)
    # through the doorway: the stairwell lit by the dawn
    s.rect(fx, fy, fw, fh, fill=PLASTER)
    s.rect(fx, fy, fw, fh, fill=YELLOW, opacity=0.3)
    vx, vy = fx + fw / 2, fy + 150
    # the sky at the top of the stairs
    tx0, tx1, ty0, ty1 = vx - 90, vx + 90, fy + 30, fy + 250
    s.rect(tx0, ty0, tx1 - tx0, ty1 - ty0, fill=SKY)
    s.rect(tx0, ty1 - 70, tx1 - tx0, 70, fill=YELLOW)
    s.rect(tx0, ty1 - 100, tx1 - tx0, 30, fill=ORANGE, opacity=0.6)
    s.circle(vx + 20, ty1 - 70, 34, fill=WHITE)
    s.circle(vx + 20, ty1 - 70, 46, fill=YELLOW, opacity=0.5)
    s.rect(tx0, ty1 - 40, tx1 - tx0, 40, fill=GREEN)
    s.rect(tx0, ty0, tx1 - tx0, ty1 - ty0, stroke=INK, sw=SW)
    # the side walls of the stairwell
    s.polygon([(fx, fy), (tx0, ty0), (tx0, ty1), (fx, fy + fh)], fill=PLASTER_SHADE)
    s.polygon([(fx + fw, fy), (tx1, ty0), (tx1, ty1), (fx + fw, fy + fh)], fill=PLASTER)
    s.polygon([(fx + fw, fy), (tx1, ty0), (tx1, ty1), (fx + fw, fy + fh)], fill=YELLOW, opacity=0.35)
    # the steps, rising towards the sky
    n = 9
    for i in range(n):
        t0 = (i / n) ** 1.25
        t1 = ((i + 1) / n) ** 1.25
        ya = fy + fh - (fy + fh - ty1) * t0
        yb = fy + fh - (fy + fh - ty1) * t1
        xa0, xa1 = fx + (tx0 - fx) * t0, fx + fw + (tx1 - fx - fw) * t0
        xb0, xb1 = fx + (tx0 - fx) * t1, fx + fw + (tx1 - fx - fw) * t1
        ym = ya - (ya - yb) * 0.45
        s.polygon([(xa0, ya), (xa1, ya), (xa1, ym), (xa0, ym)], fill=WOOD_MID)               # riser
        s.polygon([(xa0, ym), (xa1, ym), (xb1, yb), (xb0, yb)], fill=WOOD_LIGHT)              # tread
        s.line(xa0, ym, xa1, ym, stroke=INK, sw=SW * 0.5)
    s.polygon([(fx, fy + fh), (tx0, ty1), (tx1, ty1), (fx + fw, fy + fh)], stroke=INK, sw=SW * 0.5)
    # the dawn light falling down the stairs
    s.polygon([(vx - 60, ty1), (vx + 110, ty1), (fx + fw - 40, fy + fh), (fx + 120, fy + fh)], fill=YELLOW,
              opacity=0.25)
    # a hand rail on the right wall
    s.line(fx + fw - 30, fy + fh - 330, tx1 - 10, ty1 - 40, stroke=INK, sw=16)
    s.line(fx + fw - 30, fy + fh - 330, tx1 - 10, ty1 - 40, stroke=WOOD_MID, sw=8)
    s.rect(fx, fy, fw, fh, stroke=INK, sw=SW)
    # light spilling onto the attic floor
    s.polygon([(fx, fy + fh), (fx + fw, fy + fh), (fx + fw + 160, 1100), (fx - 160, 1100)], fill=YELLOW,
              opacity=0.22)
    s.rect(fx - 20, fy + fh - 8, fw + 40, 16, rx=4, fill=WOOD_MID, stroke=INK, sw=SW * 0.75)
    # the oak door, swung open into the attic on its left hinges
    leaf = [(fx - 4, fy + 6), (fx - 150, fy - 40), (fx - 150, fy + fh + 80), (fx - 4, fy + fh - 4)]
    s.polygon([(fx - 150, fy + fh + 80), (fx - 4, fy + fh - 4), (fx + 40, fy + fh + 60), (fx - 110, 1100)],
              fill=INK, opacity=0.25)
    s.polygon(leaf, fill=WOOD_MID)
    for i in range(1, 4):
        t = i / 4
        s.line(fx - 4 - 146 * t, fy + 6 - 46 * t, fx - 4 - 146 * t, fy + fh - 4 + 84 * t, stroke=INK, sw=SW * 0.5)
    for i in (1, 3):
        t0, t1 = (i - 1) / 4 + 0.02, i / 4 - 0.02
        s.polygon([(fx - 4 - 146 * t0, fy + 6 - 46 * t0), (fx - 4 - 146 * t1, fy + 6 - 46 * t1),
                   (fx - 4 - 146 * t1, fy + fh - 4 + 84 * t1), (fx - 4 - 146 * t0, fy + fh - 4 + 84 * t0)],
                  fill=WOOD_LIGHT, opacity=0.6)
    for by in (0.1, 0.84):
        y0 = fy + 6 + (fh - 10) * by
        y1 = fy - 40 + (fh + 120) * by
        s.polygon([(fx - 4, y0), (fx - 150, y1), (fx - 150, y1 + 26), (fx - 4, y0 + 20)], fill=WOOD_DARK,
                  stroke=INK, sw=SW * 0.6)
        for i in range(5):
            u = 0.12 + i * 0.19
            s.circle(fx - 4 - 146 * u, y0 + 11 + (y1 - y0 + 2) * u, 3.5 + 1.5 * u, fill=BRASS, stroke=INK, sw=1.5)
    # the sun emblem seen at a slant, its three pieces in place
    ex, ey = fx - 80, fy + 250
    for i in range(12):
        a = math.radians(i * 30 + 15)
        p1 = (ex + 56 * math.sin(a), ey - 104 * math.cos(a))
        p2 = (ex + 38 * math.sin(a - 0.16), ey - 74 * math.cos(a - 0.16))
        p3 = (ex + 38 * math.sin(a + 0.16), ey - 74 * math.cos(a + 0.16))
        s.polygon([p1, p2, p3], fill=BRASS, stroke=INK, sw=SW * 0.5)
    s.ellipse(fx - 80, fy + 250, 40, 78, fill=BRASS_DARK, stroke=INK, sw=SW * 0.75)
    s.ellipse(fx - 78, fy + 248, 32, 64, fill=BRASS)
    s.ellipse(fx - 78, fy + 248, 9, 18, fill=BRASS_DARK, stroke=INK, sw=SW * 0.4)
    # the lock plate and the ring handle near the free edge
    lx, ly = fx - 118, fy + 540
    s.path(f"M{num(lx - 16)},{num(ly - 50)} L{num(lx + 14)},{num(ly - 44)} L{num(lx + 14)},{num(ly + 44)} "
           f"L{num(lx - 16)},{num(ly + 52)} Z", fill=BRASS, stroke=INK, sw=SW * 0.6)
    s.path(keyhole_d(lx - 1, ly + 4, 40), fill=INK)
    s.ellipse(lx - 4, ly + 88, 12, 22, stroke=INK, sw=11)
    s.ellipse(lx - 4, ly + 88, 12, 22, stroke=BRASS, sw=5)
    s.polygon(leaf, stroke=INK, sw=SW)
    s.save(os.path.join(out, "ed", "Ed1.svg"))
    # the way out, shown a moment after the door opens: two chevrons up the stairs in a
    # warm glow (ed/Ed1_picWayOut, 240 x 260, centred on the stairs at screen (450, 780))
    g = Svg(240, 260, sw=SW)
    g.ellipse(120, 130, 116, 126, fill=YELLOW, opacity=0.35)
    g.ellipse(120, 130, 84, 96, fill=YELLOW, opacity=0.35)
    for cy in (96, 170):
        pts = [(42, cy + 34), (120, cy - 40), (198, cy + 34), (168, cy + 58), (120, cy + 12), (72, cy + 58)]
        g.polygon(pts, fill=WHITE, stroke=INK, sw=SW)
    g.save(os.path.join(out, "ed", "Ed1_picWayOut.svg"))


def ed2(out):
    s = Svg(900, 1100, sw=SW)
    # the sky in flat bands, warmest at the horizon
    s.rect(0, 0, 900, 1100, fill=SKY)
    for y, c, op in ((230, WHITE, 0.3), (330, YELLOW, 0.45), (400, ORANGE, 0.5), (450, ORANGE, 0.35)):
        s.rect(0, y, 900, 560 - y, fill=c, opacity=op)
    # the sun, half over the far roofs
    s.circle(560, 450, 130, fill=YELLOW, opacity=0.3)
    s.circle(560, 450, 92, fill=YELLOW)
    s.circle(560, 450, 66, fill=WHITE, opacity=0.55)
    for i in range(12):
        p1, p2 = polar(560, 450, 112, i * 30), polar(560, 450, 150, i * 30)
        s.line(p1[0], p1[1], p2[0], p2[1], stroke=YELLOW, sw=8)
    for cx_, cy_, w in ((170, 150, 170), (720, 220, 130), (430, 100, 100)):
        s.rect(cx_ - w / 2, cy_ - 14, w, 28, rx=14, fill=WHITE, opacity=0.9)
        s.rect(cx_ - w / 3, cy_ - 32, w * 0.5, 34, rx=17, fill=WHITE, opacity=0.9)
        s.rect(cx_ - w / 2 + 10, cy_ + 4, w - 20, 10, rx=5, fill=ORANGE, opacity=0.25)
    for bx, by in ((300, 250), (342, 226), (384, 262)):
        s.path(f"M{bx - 14},{by} q7,-9 14,0 q7,-9 14,0", stroke=INK, sw=3)
    # the far roofs, one flat tone
    rnd = Rand(97)
    far = [(0, 560)]
    x = 0
    while x < 900:
        w = 60 + rnd.next() * 50
        tp = 450 + rnd.next() * 40
        far += [(x, tp + 20), (x + w / 2, tp), (x + w, tp + 20)]
        x += w
    far += [(900, 560)]
    s.polygon(far, fill=SKY)
    s.polygon(far, fill=PURPLE, opacity=0.3)
    s.rect(150, 390, 40, 120, fill=SKY)
    s.polygon([(144, 392), (170, 350), (196, 392)], fill=SKY)
    s.rect(144, 350, 52, 160, fill=PURPLE, opacity=0.3)
    # bunting strung across the morning
    s.path("M0,300 Q450,400 900,296", stroke=INK, sw=3)
    cols = [RED, YELLOW, BLUE, GREEN, ORANGE, PURPLE]
    for i in range(15):
        t_ = (i + 0.5) / 15
        x0 = 2 * (1 - t_) * t_ * 450 + t_ ** 2 * 900      # on the string: a quadratic curve
        y0 = (1 - t_) ** 2 * 300 + 2 * (1 - t_) * t_ * 400 + t_ ** 2 * 296
        s.polygon([(x0 - 18, y0 - 2), (x0 + 18, y0 - 2), (x0, y0 + 34)], fill=cols[i % 6], stroke=INK, sw=2.5)
    # the toy town's roofs
    houses = [(110, 130, 520, BLUE), (240, 170, 556, ORANGE), (400, 140, 530, GREEN),
              (530, 150, 548, RED), (670, 130, 520, PURPLE), (790, 150, 540, BLUE)]
    for hx, hw, top, roof in houses:
        wall_top = top + 60
        s.rect(hx, wall_top, hw, 700 - wall_top, fill=PLASTER, stroke=INK, sw=SW * 0.6)
        s.rect(hx + hw - 22, wall_top, 22, 700 - wall_top, fill=PLASTER_SHADE)
        s.polygon([(hx - 10, wall_top + 4), (hx + hw / 2, top), (hx + hw + 10, wall_top + 4)], fill=roof, stroke=INK,
                  sw=SW * 0.6)
        s.polygon([(hx + hw / 2, top), (hx + hw + 10, wall_top + 4), (hx + hw / 2 + 10, wall_top + 4)],
                  fill=INK, opacity=0.2)
        s.rect(hx + hw * 0.62, top + 4, 18, 40, fill=WOOD_DARK, stroke=INK, sw=SW * 0.5)
        for wx in (hx + 24, hx + hw - 58):
            s.rect(wx, wall_top + 30, 28, 34, rx=4, fill=SKY, stroke=INK, sw=SW * 0.4)
            s.rect(wx, wall_top + 56, 28, 8, fill=YELLOW, opacity=0.7)
    # the stair housing we came up by, its door open
    s.rect(-10, 470, 150, 250, fill=PLASTER, stroke=INK, sw=SW)
    s.rect(110, 470, 30, 250, fill=PLASTER_SHADE)
    s.polygon([(-20, 476), (60, 410), (156, 476)], fill=RED, stroke=INK, sw=SW)
    s.rect(14, 540, 86, 180, rx=6, fill=WOOD_DARK, stroke=INK, sw=SW * 0.75)
    s.rect(20, 548, 74, 172, rx=4, fill=YELLOW, opacity=0.45)
    for i in range(4):
        s.rect(24, 690 - i * 34, 66, 10, fill=WOOD_LIGHT, opacity=0.8)
    s.polygon([(100, 540), (134, 528), (134, 732), (100, 720)], fill=WOOD_MID, stroke=INK, sw=SW * 0.75)
    # the roof garden: a plank deck with a railing, planters and a bench
    s.rect(0, 700, 900, 400, fill=WOOD_MID)
    for i in range(8):
        y = 720 + i * 50
        s.line(0, y, 900, y, stroke=WOOD_DARK, sw=4)
    rnd = Rand(98)
    for i in range(8):
        y = 720 + i * 50
        jx = 80 + rnd.next() * 700
        s.line(jx, y, jx, y + 50, stroke=WOOD_DARK, sw=3)
    s.rect(0, 700, 900, 16, fill=WOOD_DARK)
    s.rect(140, 628, 760, 20, rx=6, fill=WOOD_LIGHT, stroke=INK, sw=SW * 0.75)
    for i in range(10):
        px = 160 + i * 80
        s.rect(px, 640, 14, 64, fill=WOOD_LIGHT, stroke=INK, sw=SW * 0.5)
    s.line(140, 648, 900, 648, stroke=WOOD_DARK, sw=4)
    # planters of flowers
    for px, pw, col, seed in ((160, 170, RED, 3), (580, 176, YELLOW, 4)):
        r2 = Rand(seed)
        s.ellipse(px + pw / 2 + 10, 944, pw / 2 + 10, 12, fill=INK, opacity=0.25)
        s.polygon([(px, 820), (px + pw, 820), (px + pw - 16, 940), (px + 16, 940)], fill=ORANGE, stroke=INK, sw=SW)
        s.polygon([(px + pw - 40, 820), (px + pw, 820), (px + pw - 16, 940), (px + pw - 50, 940)], fill=RED,
                  opacity=0.35)
        s.rect(px - 6, 808, pw + 12, 20, rx=5, fill=RED, stroke=INK, sw=SW * 0.75)
        for j in range(6):
            fx_ = px + 18 + j * (pw - 36) / 5
            fh = 54 + r2.next() * 40
            s.path(f"M{num(fx_)},812 C{num(fx_ - 8)},{num(812 - fh * 0.4)} {num(fx_ + 8)},{num(812 - fh * 0.7)} "
                   f"{num(fx_)},{num(812 - fh)}", stroke=GREEN, sw=6)
            s.ellipse(fx_ - 12, 812 - fh * 0.45, 12, 6, fill=GREEN)
            s.circle(fx_, 812 - fh - 4, 14, fill=col, stroke=INK, sw=SW * 0.5)
            s.circle(fx_, 812 - fh - 4, 5, fill=WHITE if col == RED else ORANGE)
    # a garden bench
    s.ellipse(460, 930, 150, 14, fill=INK, opacity=0.25)
    for ry in (776, 800, 830):
        s.rect(360, ry, 210, 22 if ry != 830 else 26, rx=6, fill=WOOD_LIGHT, stroke=INK, sw=SW * 0.75)
    for lx in (374, 540):
        s.rect(lx, 856, 14, 62, fill=WOOD_DARK, stroke=INK, sw=SW * 0.5)
    # a potted sapling and a watering can
    s.ellipse(820, 1044, 50, 10, fill=INK, opacity=0.25)
    s.polygon([(780, 960), (860, 960), (850, 1040), (790, 1040)], fill=RED, stroke=INK, sw=SW * 0.75)
    s.path("M820,960 C818,900 826,860 822,820", stroke=WOOD_DARK, sw=8)
    for lx, ly in ((800, 850), (846, 830), (806, 810), (842, 880)):
        s.ellipse(lx, ly, 24, 12, fill=GREEN, stroke=INK, sw=SW * 0.4)
    s.ellipse(230, 1062, 60, 10, fill=INK, opacity=0.25)
    s.rect(180, 990, 90, 70, rx=14, fill=CYAN, stroke=INK, sw=SW * 0.75)
    s.path("M270,1010 L320,970", stroke=INK, sw=14)
    s.path("M270,1010 L320,970", stroke=CYAN, sw=6)
    s.path("M200,990 C200,960 250,960 250,990", stroke=INK, sw=6)
    s.line(196, 1004, 196, 1040, stroke=WHITE, sw=5, opacity=0.5)
    # warm morning light on everything
    s.rect(0, 0, 900, 1100, fill=YELLOW, opacity=0.06)
    s.save(os.path.join(out, "ed", "Ed2.svg"))


def build(out):
    OVERLAYS.clear()
    toolbox(out)
    toolbox_lid(out)
    toolbox_open(out)
    screen_dark(out)
    screen_blur(out)
    screen_picture(out)
    window_zoom(out)
    knight_frame(out, with_sword=False)
    knight_frame(out, with_sword=True)
    ed1(out)
    ed2(out)
