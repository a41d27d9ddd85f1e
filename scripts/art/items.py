"""The 27 items: one 700 x 700 picture each, on a transparent background.

The same picture is shown large in the item view (on the plaster detail card) and
shrunk to 120 x 120 in an inventory slot (on the night-blue slot well). So every item is
a big, bold silhouette that fills the square, with a thick ink outline all round
(SW_ITEM: about 2 px in the slot) and only a few inner details (SW_IN, the close-up
width). Dark materials (iron) carry light rims so they still stand off the dark well.

Materials: brass BRASS/BRASS_DARK, steel SKY/BLUE with white glints, iron NIGHT/UI_DARK
(like the safe), wood WOOD_LIGHT/WOOD_MID, paper WHITE/PLASTER_SHADE.
"""

import math
import os

from palette import (INK, WOOD_DARK, WOOD_MID, WOOD_LIGHT, PLASTER_SHADE, BRASS, BRASS_DARK, NIGHT, SKY, RED,
                     ORANGE, YELLOW, BLUE, WHITE, UI_DARK, ITEM_SIZE, shade)
from svg import Svg, num, polar, star_points, heart_d, wedge_d, picto, glyph, glyph_run, rounded_rect_d, Rand
import parts

S = ITEM_SIZE          # 700
C = S / 2              # the picture's centre
SW_ITEM = 12           # the silhouette's outline
SW_IN = 6              # inner lines
LIP = 14               # the flat shadow lip under a solid piece

STEEL, STEEL_SHADE = SKY, BLUE
IRON, IRON_SHADE = NIGHT, UI_DARK


def canvas():
    return Svg(S, S, sw=SW_ITEM)


# ======================================================================================
# Helpers
# ======================================================================================

def solid(s, draw, fill, sh=None, lip=LIP, rotate=None, sw=SW_ITEM):
    """Draws a silhouette as one solid piece: an ink outline all round, a lip of the
    shadow tone along its lower edge (on screen, whatever the rotation) and the face.
    `draw(s, colour, ol)` paints the silhouette with filled shapes only; `ol` is the
    outline pass's stroke width (None in the fill passes), for parts drawn in a scaled
    group (see picto_part)."""
    sh = sh or shade(fill)
    for dy in ((0, lip) if lip else (0,)):
        with s.group(translate=(0, dy)):
            with s.group(rotate=rotate, stroke=INK, sw=2 * sw):
                draw(s, INK, 2 * sw)
    if lip:
        with s.group(translate=(0, lip)):
            with s.group(rotate=rotate):
                draw(s, sh, None)
    with s.group(rotate=rotate):
        draw(s, fill, None)


def picto_part(s, name, cx, cy, size, colour, ol, hole=None):
    """A pictogram as part of a silhouette: in the outline pass its stroke width is
    undone for the pictogram's own scale."""
    if ol:
        with s.group(stroke=INK, sw=ol / (size / 100.0)):
            picto(s, name, cx, cy, size, colour)
    else:
        picto(s, name, cx, cy, size, colour, hole=hole)


def clip(poly, clip_poly):
    """A polygon cut to a convex polygon (both lists of points, clip_poly clockwise on
    screen), so stripes and bands stop at an edge without a clip path."""
    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def cross(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / d
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    out = list(poly)
    n = len(clip_poly)
    for i in range(n):
        a, b = clip_poly[i], clip_poly[(i + 1) % n]
        src, out = out, []
        if not src:
            break
        prev = src[-1]
        for cur in src:
            if inside(cur, a, b):
                if not inside(prev, a, b):
                    out.append(cross(prev, cur, a, b))
                out.append(cur)
            elif inside(prev, a, b):
                out.append(cross(prev, cur, a, b))
            prev = cur
    return out


def circle_poly(cx, cy, r, n=72):
    return [polar(cx, cy, r, i * 360 / n) for i in range(n)]


def rect_poly(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def glint(s, cx, cy, size):
    """A four-pointed white sparkle."""
    s.polygon(star_points(cx, cy, size, size * 0.3, n=4), fill=WHITE)


# ======================================================================================
# Keys: bow at the upper left, bit at the lower right
# ======================================================================================

def key(s, bow, metal, teeth, length=600, t=46, bow_size=230, angle=38, bit_w=None, bit_h=None,
        collar=True, details=None, sh=None, shaft_from=None):
    """A key lying diagonally across the picture. Drawn along x in its own frame (bow at
    the left, bit hanging below the tip) and turned by `angle` about the centre.
    `bow(s, colour, ol, cx, cy, size)` paints the bow's silhouette; `teeth` are the
    depths (0..1) of the bit's steps from the shaft outwards; `details(s, geo)` draws the
    inner lines in the key's frame. A bow with a hole sets `shaft_from` (how far right of
    the bow's centre the shaft starts) so the shaft does not fill the hole."""
    bit_w = bit_w or length * 0.24
    bit_h = bit_h or t * 2.2
    x0 = C - length / 2
    x1 = C + length / 2
    cy = C - bit_h * 0.35
    bx = x0 + bow_size / 2
    geo = dict(x0=x0, x1=x1, cy=cy, bx=bx, t=t, bow_size=bow_size, bit_w=bit_w, bit_h=bit_h)

    def bit_points():
        n = len(teeth)
        w = bit_w / n
        left = x1 - bit_w
        p = [(left, cy)]
        for i, d in enumerate(teeth):
            p += [(left + i * w, cy + t / 2 + bit_h * d), (left + (i + 1) * w, cy + t / 2 + bit_h * d)]
        p += [(x1, cy)]
        return p

    def draw(s, colour, ol):
        sx = bx + (shaft_from or 0)
        s.rect(sx, cy - t / 2, x1 - sx, t, rx=t * 0.3, fill=colour)
        s.polygon(bit_points(), fill=colour)
        if collar:
            s.rect(bx + bow_size * 0.5 + 6, cy - t * 0.85, t * 0.7, t * 1.7, rx=t * 0.25, fill=colour)
        bow(s, colour, ol, bx, cy, bow_size)

    solid(s, draw, metal, sh=sh, rotate=(angle, C, C))
    with s.group(rotate=(angle, C, C)):
        # the shaft's top glint and the bit's inner line
        s.line(bx + bow_size * 0.5 + t, cy - t * 0.18, x1 - t * 0.5, cy - t * 0.18, stroke=WHITE, sw=t * 0.18,
               opacity=0.7)
        if collar:
            s.rect(bx + bow_size * 0.5 + 6, cy - t * 0.85, t * 0.7, t * 1.7, rx=t * 0.25, stroke=INK, sw=SW_IN)
        s.line(x1 - bit_w, cy + t / 2, x1 - bit_w, cy + t / 2 + bit_h * max(teeth[0], 0.2), stroke=INK,
               sw=SW_IN * 0.8, opacity=0.5)
        if details:
            details(s, geo)


def key_d1(out):
    """Small brass key whose bow is the bird of drawer 1's plate."""
    s = canvas()
    ang = 36

    def bow(s, colour, ol, cx, cy, size):
        with s.group(rotate=(-ang, cx, cy)):
            picto_part(s, "bird", cx + size * 0.04, cy - size * 0.06, size, colour, ol, hole=BRASS_DARK)

    def details(s, g):
        with s.group(rotate=(-ang, g["bx"], g["cy"])):
            # the bird's eye and a highlight on its back
            s.circle(g["bx"] + g["bow_size"] * 0.26, g["cy"] - g["bow_size"] * 0.26, 10, fill=INK)
            s.path(f"M{num(g['bx'] - 40)},{num(g['cy'] - 40)} C{num(g['bx'] - 20)},{num(g['cy'] - 62)} "
                   f"{num(g['bx'] + 14)},{num(g['cy'] - 60)} {num(g['bx'] + 30)},{num(g['cy'] - 44)}",
                   stroke=WHITE, sw=10, opacity=0.75)

    key(s, bow, BRASS, [0.6, 1.0, 0.45, 0.85], length=580, bow_size=300, angle=ang, details=details)
    s.save(os.path.join(out, "items", "KeyD1.svg"))


def key_diary(out):
    """Brass key whose bow is a little red book with a brass strap: the diary's key."""
    s = canvas()
    ang = 36

    def bow(s, colour, ol, cx, cy, size):
        w, h = size * 0.78, size * 0.94
        with s.group(rotate=(-ang, cx, cy)):
            s.rect(cx - w / 2, cy - h / 2, w, h, rx=16, fill=colour)

    def details(s, g):
        cx, cy, size = g["bx"], g["cy"], g["bow_size"]
        w, h = size * 0.78, size * 0.94
        with s.group(rotate=(-ang, cx, cy)):
            # the cover, the pages' edge and the strap with its clasp
            s.rect(cx - w / 2 + 26, cy - h / 2 + 12, w - 40, h - 30, rx=10, fill=RED, stroke=INK, sw=SW_IN)
            s.rect(cx - w / 2 + 26, cy + h / 2 - 44, w - 40, 26, rx=6, fill=shade(RED), stroke=INK, sw=SW_IN)
            s.rect(cx + w / 2 - 18, cy - h / 2 + 20, 8, h - 44, fill=WHITE)
            s.rect(cx - w / 2 + 26, cy - 16, w - 22, 32, rx=6, fill=BRASS, stroke=INK, sw=SW_IN)
            s.rect(cx + w / 2 - 30, cy - 26, 36, 52, rx=8, fill=BRASS, stroke=INK, sw=SW_IN)
            s.circle(cx + w / 2 - 12, cy, 7, fill=INK)
            s.line(cx - w / 2 + 44, cy - h / 2 + 36, cx - w / 2 + 44, cy - 34, stroke=WHITE, sw=9, opacity=0.6)

    key(s, bow, BRASS, [0.9, 0.4, 1.0, 0.6], length=590, bow_size=240, angle=ang, details=details)
    s.save(os.path.join(out, "items", "KeyDiary.svg"))


def key_d2(out):
    """Steel key whose bow is the arrow of drawer 2's plate, pointing away from the
    shaft."""
    s = canvas()
    ang = 36

    def bow(s, colour, ol, cx, cy, size):
        with s.group(rotate=(180, cx, cy)):
            picto_part(s, "arrow", cx - size * 0.05, cy, size, colour, ol)

    def details(s, g):
        cx, cy, size = g["bx"], g["cy"], g["bow_size"]
        with s.group(rotate=(180, cx, cy)):
            k = size / 100
            # a hole through the arrow's tail for a ring, and a glint along its head
            s.circle(cx - size * 0.05 - 50 * k + 30 * k, cy, 11 * k, fill=INK)
            s.line(cx - size * 0.05 + 12 * k, cy - 24 * k, cx - size * 0.05 + 36 * k, cy - 6 * k, stroke=WHITE,
                   sw=10, opacity=0.8)

    key(s, bow, STEEL, [1.0, 0.5, 0.8, 0.3], length=600, bow_size=240, angle=ang, details=details)
    glint(s, 470, 300, 34)
    s.save(os.path.join(out, "items", "KeyD2.svg"))


def key_d3(out):
    """Brass key whose bow is the knight's helmet of drawer 3's plate, with its red
    plume."""
    s = canvas()
    ang = 36

    def bow(s, colour, ol, cx, cy, size):
        with s.group(rotate=(-ang, cx, cy)):
            picto_part(s, "helmet", cx, cy, size, colour, ol, hole=INK)

    def details(s, g):
        cx, cy, size = g["bx"], g["cy"], g["bow_size"]
        k = size / 100
        with s.group(rotate=(-ang, cx, cy)):
            ox, oy = cx - 50 * k, cy - 50 * k
            s.path(f"M{num(ox + 50 * k)},{num(oy + 8 * k)} C{num(ox + 56 * k)},{num(oy + 2 * k)} "
                   f"{num(ox + 66 * k)},{num(oy)} {num(ox + 74 * k)},{num(oy + 4 * k)}", stroke=INK, sw=16 * k + 10)
            s.path(f"M{num(ox + 50 * k)},{num(oy + 8 * k)} C{num(ox + 56 * k)},{num(oy + 2 * k)} "
                   f"{num(ox + 66 * k)},{num(oy)} {num(ox + 74 * k)},{num(oy + 4 * k)}", stroke=RED, sw=16 * k)
            s.path(f"M{num(ox + 28 * k)},{num(oy + 34 * k)} C{num(ox + 32 * k)},{num(oy + 22 * k)} "
                   f"{num(ox + 40 * k)},{num(oy + 16 * k)} {num(ox + 48 * k)},{num(oy + 14 * k)}", stroke=WHITE,
                   sw=9, opacity=0.75)

    key(s, bow, BRASS, [0.5, 0.9, 0.7, 1.0], length=590, bow_size=230, angle=ang, details=details)
    s.save(os.path.join(out, "items", "KeyD3.svg"))


def key_hacchi(out):
    """The hatch's iron key: a chunky square bow and big square teeth, a little rust."""
    s = canvas()
    ang = 36

    def bow(s, colour, ol, cx, cy, size):
        a = size * 0.86
        d = rounded_rect_d(cx - a / 2, cy - a / 2, a, a, 22)
        h = size * 0.4
        d += " " + rounded_rect_d(cx - h / 2, cy - h / 2, h, h, 8)
        s.path(d, fill=colour, fill_rule="evenodd")

    def details(s, g):
        cx, cy, size = g["bx"], g["cy"], g["bow_size"]
        a = size * 0.86
        # light rims along the top edges and round the hole (iron must read on the dark
        # slot well), then rust
        s.path(f"M{num(cx - a / 2 + 16)},{num(cy + a / 2 - 30)} V{num(cy - a / 2 + 30)} "
               f"Q{num(cx - a / 2 + 16)},{num(cy - a / 2 + 16)} {num(cx - a / 2 + 30)},{num(cy - a / 2 + 16)} "
               f"H{num(cx + a / 2 - 30)}", stroke=SKY, sw=14)
        hole = size * 0.4
        s.path(f"M{num(cx - hole / 2 - 2)},{num(cy + hole / 2 + 4)} H{num(cx + hole / 2 + 4)} "
               f"V{num(cy - hole / 2 - 2)}", stroke=SKY, sw=10, opacity=0.8)
        s.line(g["bx"] + size * 0.5 + g["t"], g["cy"] - g["t"] * 0.28, g["x1"] - 24, g["cy"] - g["t"] * 0.28,
               stroke=SKY, sw=12)
        rnd = Rand(27)
        for _ in range(5):
            px = cx - a / 2 + 20 + rnd.next() * (a - 40)
            py = cy + a / 2 - 18 - rnd.next() * 28
            s.ellipse(px, py, 10 + rnd.next() * 8, 6 + rnd.next() * 4, fill=ORANGE, opacity=0.85)
        s.ellipse(g["x1"] - g["bit_w"] * 0.5, g["cy"] + g["t"] * 0.9, 16, 9, fill=ORANGE, opacity=0.85)

    key(s, bow, IRON, [1.0, 0.45, 1.0], length=600, t=56, bow_size=240, angle=ang, bit_h=130, details=details,
        sh=IRON_SHADE, shaft_from=240 * 0.43 - 12)
    s.save(os.path.join(out, "items", "KeyHacchi.svg"))


def key_door(out):
    """The hollow key: a big brass key with a sun bow like the door's emblem and a hollow
    stem, open at the tip and pierced by a round hole."""
    s = canvas()
    ang = 38

    def bow(s, colour, ol, cx, cy, size):
        r = size * 0.36
        for i in range(12):
            a = i * 30 + 15
            s.polygon([polar(cx, cy, size * 0.5, a), polar(cx, cy, r * 0.9, a - 11), polar(cx, cy, r * 0.9, a + 11)],
                      fill=colour)
        d = (f"M{num(cx - r)},{num(cy)} A{num(r)},{num(r)} 0 1 0 {num(cx + r)},{num(cy)} "
             f"A{num(r)},{num(r)} 0 1 0 {num(cx - r)},{num(cy)} Z "
             f"M{num(cx - r * 0.45)},{num(cy)} A{num(r * 0.45)},{num(r * 0.45)} 0 1 0 {num(cx + r * 0.45)},{num(cy)} "
             f"A{num(r * 0.45)},{num(r * 0.45)} 0 1 0 {num(cx - r * 0.45)},{num(cy)} Z")
        s.path(d, fill=colour, fill_rule="evenodd")

    def details(s, g):
        cx, cy, size, t, x1 = g["bx"], g["cy"], g["bow_size"], g["t"], g["x1"]
        r = size * 0.36
        s.circle(cx, cy, r * 0.72, stroke=BRASS_DARK, sw=SW_IN)
        s.circle(cx, cy, r * 0.45, stroke=INK, sw=SW_IN)
        s.path(f"M{num(cx - r * 0.78)},{num(cy - r * 0.3)} A{num(r * 0.84)},{num(r * 0.84)} 0 0 1 "
               f"{num(cx - r * 0.2)},{num(cy - r * 0.8)}", stroke=WHITE, sw=10, opacity=0.8)
        # the second collar, the round hole through the stem and the open tip
        s.rect(cx + size * 0.5 + 6 + t * 1.2, cy - t * 0.7, t * 0.5, t * 1.4, rx=t * 0.2, fill=BRASS, stroke=INK,
               sw=SW_IN)
        hx = (cx + size * 0.5 + x1 - g["bit_w"]) / 2 + 20
        s.circle(hx, cy, t * 0.3, fill=INK)
        s.path(f"M{num(hx - t * 0.3)},{num(cy)} A{num(t * 0.3)},{num(t * 0.3)} 0 0 1 {num(hx + t * 0.3)},{num(cy)}",
               stroke=BRASS_DARK, sw=5)
        s.ellipse(x1 - 2, cy, t * 0.16, t * 0.3, fill=INK)

    key(s, bow, BRASS, [0.55, 1.0, 0.35, 1.0, 0.7], length=640, t=60, bow_size=270, angle=ang, bit_h=120,
        details=details, shaft_from=270 * 0.36 - 12)
    glint(s, 560, 560, 34)
    s.save(os.path.join(out, "items", "KeyDoor.svg"))


# ======================================================================================
# Gems, heart, balls
# ======================================================================================

def gems(out):
    for name, colour in (("GemRed", "red"), ("GemBlue", "blue"), ("GemGreen", "green")):
        s = canvas()
        r = 250
        s.circle(C, C + LIP, r + SW_ITEM / 2, fill=INK)
        s.circle(C, C + LIP, r, fill=shade(parts.GEM_COLOURS[colour]))
        parts.gem(s, C, C, r, colour)
        glint(s, C + r * 0.55, C - r * 0.62, 36)
        s.save(os.path.join(out, "items", name + ".svg"))


def heart(out):
    """The red clockwork heart: a gear on its face and a brass winding key."""
    s = canvas()
    hx, hy, hs = C - 10, C + 30, 500

    # winding key first, so the heart covers its stem
    def wind(s, colour, ol):
        s.rect(hx + 150, hy - 250, 44, 140, rx=10, fill=colour)
        s.ellipse(hx + 172 - 62, hy - 268, 62, 40, fill=colour)
        s.ellipse(hx + 172 + 62, hy - 268, 62, 40, fill=colour)
        s.circle(hx + 172, hy - 262, 30, fill=colour)

    solid(s, wind, BRASS, rotate=(24, hx + 172, hy - 130))

    def body(s, colour, ol):
        s.path(heart_d(hx, hy, hs), fill=colour)

    solid(s, body, RED, lip=18)
    # the seam of its two plates, rivets, a highlight
    s.path(f"M{num(hx)},{num(hy - hs * 0.3)} C{num(hx - 30)},{num(hy)} {num(hx + 30)},{num(hy + 100)} "
           f"{num(hx)},{num(hy + hs * 0.4)}", stroke=INK, sw=SW_IN, opacity=0.5)
    for a in range(5):
        px, py = hx + 130 + a * 16, hy - 120 + a * 60
        s.circle(px - a * a * 8, py, 9, fill=BRASS, stroke=INK, sw=3)
    s.path(f"M{num(hx - 190)},{num(hy - 70)} C{num(hx - 200)},{num(hy - 150)} {num(hx - 130)},{num(hy - 200)} "
           f"{num(hx - 70)},{num(hy - 180)}", stroke=WHITE, sw=18, opacity=0.75)

    def gear(s, colour, ol):
        picto_part(s, "gear", hx - 70, hy + 10, 210, colour, ol)

    solid(s, gear, BRASS, lip=8, sw=SW_IN * 1.4)
    s.circle(hx - 70, hy + 10, 30, fill=BRASS_DARK, stroke=INK, sw=SW_IN)
    s.circle(hx - 70, hy + 10, 10, fill=INK)
    s.save(os.path.join(out, "items", "Heart.svg"))


def ball(out):
    """The small red rubber ball, with a yellow band round it."""
    s = canvas()
    r = 240
    cx, cy = C, C - 4

    def body(s, colour, ol):
        s.circle(cx, cy, r, fill=colour)

    solid(s, body, RED, lip=0)
    # the shaded lower right of the sphere
    s.path(f"M{num(cx + r)},{num(cy)} A{num(r)},{num(r)} 0 0 1 {num(cx - r * 0.75)},{num(cy + r * 0.66)} "
           f"A{num(r * 1.08)},{num(r * 1.08)} 0 0 0 {num(cx + r)},{num(cy)} Z", fill=shade(RED))
    # a band round the ball, seen from a little above: two ellipse halves cut to the circle
    band = []
    b, w = r * 0.42, r * 0.34
    for i in range(41):
        a = math.pi * i / 40
        band.append((cx - r * math.cos(a), cy + b * math.sin(a) - w / 2))
    for i in range(41):
        a = math.pi * (40 - i) / 40
        band.append((cx - r * math.cos(a), cy + b * math.sin(a) + w / 2))
    with s.group(rotate=(-24, cx, cy)):
        pts = clip(band, circle_poly(cx, cy, r - 1))
        s.polygon(pts, fill=YELLOW)
        lower = [(cx - r * math.cos(math.pi * i / 40), cy + b * math.sin(math.pi * i / 40) + w / 2)
                 for i in range(41)]
        upper = [(cx - r * math.cos(math.pi * i / 40), cy + b * math.sin(math.pi * i / 40) - w / 2)
                 for i in range(41)]
        for edge in (upper, lower):
            inner = [p for p in edge if math.hypot(p[0] - cx, p[1] - cy) < r - 2]
            s.polyline(inner, stroke=INK, sw=SW_IN)
    s.circle(cx, cy, r, stroke=INK)
    s.ellipse(cx - r * 0.42, cy - r * 0.5, r * 0.2, r * 0.12, fill=WHITE, opacity=0.85)
    s.circle(cx - r * 0.16, cy - r * 0.66, r * 0.05, fill=WHITE, opacity=0.85)
    s.save(os.path.join(out, "items", "Ball.svg"))


def iron_ball(out):
    """The defused bomb: a black iron sphere, its fuse pulled, its little dial dark."""
    s = canvas()
    r = 230
    cx, cy = C, C + 40

    # the empty fuse collar on top
    def collar(s, colour, ol):
        s.rect(cx - 62, cy - r - 50, 124, 90, rx=14, fill=colour)

    solid(s, collar, BRASS_DARK, sh=WOOD_DARK, lip=0)
    s.rect(cx - 62, cy - r - 50, 124, 24, rx=12, fill=BRASS, stroke=INK, sw=SW_IN)
    s.ellipse(cx, cy - r - 40, 34, 10, fill=INK)

    def body(s, colour, ol):
        s.circle(cx, cy, r, fill=colour)

    solid(s, body, INK, lip=0)
    # the lit side in iron blue, a rim of reflected sky light, two white glints
    s.circle(cx - r * 0.12, cy - r * 0.12, r * 0.84, fill=NIGHT)
    s.path(f"M{num(cx + r * 0.94)},{num(cy + r * 0.2)} A{num(r * 0.95)},{num(r * 0.95)} 0 0 1 "
           f"{num(cx - r * 0.2)},{num(cy + r * 0.93)}", stroke=SKY, sw=12, opacity=0.8)
    s.circle(cx, cy, r, stroke=INK)
    s.ellipse(cx - r * 0.42, cy - r * 0.45, r * 0.24, r * 0.14, fill=WHITE, opacity=0.85)
    s.circle(cx - r * 0.12, cy - r * 0.64, r * 0.055, fill=WHITE, opacity=0.85)
    # the dark dial, with its brass bezel
    dx, dy = cx + r * 0.3, cy + r * 0.22
    s.circle(dx, dy + 5, 62, fill=WOOD_DARK)
    s.circle(dx, dy, 62, fill=BRASS_DARK, stroke=INK, sw=SW_IN)
    s.circle(dx, dy, 44, fill=UI_DARK, stroke=INK, sw=SW_IN * 0.6)
    for i in range(8):
        px, py = polar(dx, dy, 34, i * 45)
        s.circle(px, py, 3.5, fill=BRASS_DARK)
    s.line(dx - 16, dy - 20, dx - 6, dy - 28, stroke=SKY, sw=5, opacity=0.6)
    s.save(os.path.join(out, "items", "IronBall.svg"))


# ======================================================================================
# Tools and toys
# ======================================================================================

def match_box(out):
    """A small matchbox, its tray pushed out to show the red match heads, and a match
    beside it."""
    s = canvas()
    # box frame: front-left corner of the top face, length, depth and height
    ox, oy = 50, 310
    L, dx, dy, H = 320, 120, -150, 120

    # a loose match in front
    def match(s, colour, ol):
        s.rect(150, 540, 380, 26, rx=12, fill=colour)

    solid(s, match, WOOD_LIGHT, lip=8, rotate=(-8, 340, 553))
    with s.group(rotate=(-8, 340, 553)):
        s.ellipse(530, 553, 40, 30, fill=RED, stroke=INK)
        s.ellipse(520, 545, 12, 7, fill=WHITE, opacity=0.6)

    # the tray, pushed out past the right end
    tx = ox + L - 90
    tl = 250
    top_t = [(tx, oy + 16), (tx + tl, oy + 16), (tx + tl + dx, oy + 16 + dy), (tx + dx, oy + 16 + dy)]
    front_t = [(tx, oy + 16), (tx + tl, oy + 16), (tx + tl, oy + H), (tx, oy + H)]
    side_t = [(tx + tl, oy + 16), (tx + tl + dx, oy + 16 + dy), (tx + tl + dx, oy + H + dy), (tx + tl, oy + H)]

    def tray(s, colour, ol):
        s.polygon(top_t + [], fill=colour)
        s.polygon(front_t, fill=colour)
        s.polygon(side_t, fill=colour)

    solid(s, tray, PLASTER_SHADE, lip=0)
    s.polygon(top_t, fill=WOOD_LIGHT, stroke=INK, sw=SW_IN)
    inner = [(tx + 12, oy + 6), (tx + tl - 14, oy + 6), (tx + tl + dx - 22, oy + 24 + dy), (tx + dx, oy + 24 + dy)]
    s.polygon(inner, fill=WOOD_MID, stroke=INK, sw=SW_IN * 0.7)
    # match heads lying at the tray's far end, in rows
    for row in range(3):
        for col in range(3):
            f = 0.2 + row * 0.28
            hx = tx + tl - 50 + dx * f - col * 26
            hy = oy + 2 + dy * f
            s.rect(hx - 150, hy - 6, 140, 12, rx=5, fill=WOOD_LIGHT, stroke=INK, sw=3)
            s.ellipse(hx, hy, 22, 16, fill=RED, stroke=INK, sw=4)
    s.polygon(front_t, fill=PLASTER_SHADE, stroke=INK, sw=SW_IN)
    s.polygon(side_t, fill=WOOD_LIGHT, stroke=INK, sw=SW_IN)

    # the sleeve: top with its label, the long front with the striker
    top = [(ox, oy), (ox + L, oy), (ox + L + dx, oy + dy), (ox + dx, oy + dy)]
    front = [(ox, oy), (ox + L, oy), (ox + L, oy + H), (ox, oy + H)]
    side = [(ox + L, oy), (ox + L + dx, oy + dy), (ox + L + dx, oy + H + dy), (ox + L, oy + H)]

    def sleeve(s, colour, ol):
        s.polygon(top, fill=colour)
        s.polygon(front, fill=colour)
        s.polygon(side, fill=colour)

    solid(s, sleeve, YELLOW, lip=LIP)
    s.polygon(front, fill=ORANGE, stroke=INK, sw=SW_IN)
    s.polygon(side, fill=RED, stroke=INK, sw=SW_IN)
    # striker: a dark strip on the front, grainy with a few dots
    s.rect(ox + 16, oy + 26, L - 32, H - 52, rx=8, fill=WOOD_DARK, stroke=INK, sw=SW_IN * 0.7)
    rnd = Rand(5)
    for _ in range(22):
        s.circle(ox + 30 + rnd.next() * (L - 60), oy + 36 + rnd.next() * (H - 72), 3, fill=WOOD_MID)
    s.polygon(top, fill=YELLOW, stroke=INK, sw=SW_IN)
    # the label: a red border and a flame, drawn on the top face
    with s.group(matrix=(L / 100, 0, dx / 100, dy / 100, ox, oy)):
        s.rect(8, 8, 84, 84, fill=RED)
        s.rect(16, 16, 68, 68, fill=WHITE)
    # the flame stands upright in the label's middle
    picto(s, "flame", ox + L / 2 + dx / 2, oy + dy / 2, 96, ORANGE, hole=YELLOW)
    s.path(f"M{num(ox)},{num(oy)} L{num(ox + dx)},{num(oy + dy)} L{num(ox + L + dx)},{num(oy + dy)} "
           f"L{num(ox + L + dx)},{num(oy + H + dy)} L{num(ox + L)},{num(oy + H)} L{num(ox)},{num(oy + H)} Z",
           stroke=INK)
    s.save(os.path.join(out, "items", "Match.svg"))


def screwdriver(out):
    """A screwdriver: fluted red handle, brass ferrule, steel shaft and flat tip."""
    s = canvas()
    ang = -38
    y = C
    hx0, hx1 = 40, 290          # handle
    fx1 = 350                   # ferrule
    sx1 = 600                   # shaft
    tip = 660

    def draw(s, colour, ol):
        s.rect(hx0, y - 62, hx1 - hx0, 124, rx=54, fill=colour)
        s.rect(hx1 - 10, y - 40, fx1 - hx1 + 10, 80, rx=12, fill=colour)
        s.rect(fx1 - 4, y - 20, sx1 - fx1 + 4, 40, rx=8, fill=colour)
        s.polygon([(sx1 - 2, y - 20), (tip, y - 30), (tip, y + 30), (sx1 - 2, y + 20)], fill=colour)

    solid(s, draw, RED, rotate=(ang, C, C))
    with s.group(rotate=(ang, C, C)):
        # the ferrule and the steel, in their own colours over the red silhouette
        s.rect(hx1 - 10, y - 40, fx1 - hx1 + 10, 80, rx=12, fill=BRASS, stroke=INK, sw=SW_IN)
        s.rect(hx1 - 10, y + 16, fx1 - hx1 + 10, 24, rx=8, fill=BRASS_DARK)
        s.rect(hx1 - 10, y - 40, fx1 - hx1 + 10, 80, rx=12, stroke=INK, sw=SW_IN)
        s.line(hx1 + 24, y - 36, hx1 + 24, y + 36, stroke=INK, sw=SW_IN * 0.7)
        s.rect(fx1 - 4, y - 20, sx1 - fx1 + 4, 40, rx=8, fill=STEEL)
        s.polygon([(sx1 - 2, y - 20), (tip, y - 30), (tip, y + 30), (sx1 - 2, y + 20)], fill=STEEL)
        s.rect(fx1 - 4, y + 6, sx1 - fx1 + 4, 14, fill=STEEL_SHADE)
        s.polygon([(sx1 - 2, y + 6), (tip, y + 12), (tip, y + 30), (sx1 - 2, y + 20)], fill=STEEL_SHADE)
        s.line(fx1 + 14, y - 8, sx1 - 14, y - 8, stroke=WHITE, sw=7, opacity=0.85)
        s.rect(fx1 - 4, y - 20, sx1 - fx1 + 4, 40, rx=8, stroke=INK, sw=SW_IN)
        s.polygon([(sx1 - 2, y - 20), (tip, y - 30), (tip, y + 30), (sx1 - 2, y + 20)], stroke=INK, sw=SW_IN)
        # flutes of the handle and its highlight
        for fy in (-30, 0, 30):
            s.line(hx0 + 60, y + fy, hx1 - 40, y + fy, stroke=shade(RED), sw=12)
        s.line(hx0 + 50, y - 46, hx1 - 40, y - 46, stroke=WHITE, sw=9, opacity=0.6)
    s.save(os.path.join(out, "items", "ScrewDriver.svg"))


def battery(out):
    """A toy battery, standing a little tilted: blue with a brass cap and a lightning
    mark."""
    s = canvas()
    cx, top, bot, w = C, 110, 600, 230
    rot = (16, C, C)
    e = 40   # the top face's half height

    def draw(s, colour, ol):
        s.rect(cx - 34, top - 56, 68, 70, rx=12, fill=colour)
        s.rect(cx - w / 2, top, w, bot - top, rx=30, fill=colour)
        s.ellipse(cx, top + 10, w / 2, e, fill=colour)

    solid(s, draw, BLUE, rotate=rot)
    with s.group(rotate=rot):
        # the cap, the nub, the base ring
        s.path(f"M{num(cx - w / 2)},{num(top + 10)} V{num(top + 90)} A{num(w / 2)},{num(e)} 0 0 0 "
               f"{num(cx + w / 2)},{num(top + 90)} V{num(top + 10)} Z", fill=BRASS, stroke=INK, sw=SW_IN)
        s.ellipse(cx, top + 10, w / 2, e, fill=BRASS, stroke=INK, sw=SW_IN)
        s.rect(cx - 34, top - 56, 68, 70, rx=12, fill=BRASS, stroke=INK, sw=SW_IN)
        s.ellipse(cx, top - 50, 34, 12, fill=YELLOW, stroke=INK, sw=SW_IN * 0.7)
        s.path(f"M{num(cx - w / 2)},{num(bot - 50)} A{num(w / 2)},{num(e)} 0 0 0 {num(cx + w / 2)},{num(bot - 50)}",
               stroke=INK, sw=SW_IN)
        s.path(f"M{num(cx - w / 2 + 4)},{num(bot - 46)} A{num(w / 2)},{num(e)} 0 0 0 {num(cx + w / 2 - 4)},"
               f"{num(bot - 46)} V{num(bot - 30)} A{num(w / 2)},{num(e * 0.7)} 0 0 1 {num(cx - w / 2 + 4)},"
               f"{num(bot - 30)} Z", fill=BRASS_DARK)
        # the round side: a dark strip at the right, a light one at the left
        s.rect(cx + w / 2 - 50, top + 100, 34, bot - top - 170, rx=10, fill=NIGHT, opacity=0.6)
        s.rect(cx - w / 2 + 22, top + 104, 20, bot - top - 180, rx=10, fill=WHITE, opacity=0.55)
        # plus sign and lightning
        s.path(f"M{num(cx)},{num(top + 130)} V{num(top + 190)} M{num(cx - 30)},{num(top + 160)} H{num(cx + 30)}",
               stroke=WHITE, sw=16)
        s.polygon([(cx + 24, top + 220), (cx - 40, top + 320), (cx - 2, top + 320), (cx - 24, top + 410),
                   (cx + 44, top + 296), (cx + 6, top + 296)], fill=YELLOW, stroke=INK, sw=SW_IN)
    s.save(os.path.join(out, "items", "Battery.svg"))


def lens(out):
    """A round glass lens in a brass ring, turned a little so the ring's depth shows."""
    s = canvas()
    cx, cy, r = C - 14, C - 10, 250
    ox, oy = 34, 26

    def draw(s, colour, ol):
        s.circle(cx + ox, cy + oy, r, fill=colour)
        s.rect(cx, cy - r * 0.2, ox, r * 0.4, fill=colour)
        s.circle(cx, cy, r, fill=colour)

    solid(s, draw, BRASS_DARK, lip=0)
    # the ring's side (back ring), then the face of the ring
    s.circle(cx + ox, cy + oy, r, fill=BRASS_DARK)
    s.circle(cx, cy, r, fill=BRASS, stroke=INK, sw=SW_IN)
    for i in range(24):
        p, q = polar(cx, cy, r - 2, i * 15), polar(cx, cy, r - 18, i * 15)
        s.line(p[0], p[1], q[0], q[1], stroke=BRASS_DARK, sw=6)
    s.circle(cx, cy, r - 24, fill=BRASS, stroke=BRASS_DARK, sw=SW_IN)
    # the glass
    g = r - 62
    s.circle(cx, cy, g, fill=SKY, stroke=INK, sw=SW_IN)
    s.path(f"M{num(cx + g)},{num(cy)} A{num(g)},{num(g)} 0 0 1 {num(cx - g * 0.7)},{num(cy + g * 0.71)} "
           f"A{num(g * 1.15)},{num(g * 1.15)} 0 0 0 {num(cx + g)},{num(cy)} Z", fill=BLUE, opacity=0.55)
    s.path(f"M{num(cx - g * 0.7)},{num(cy - g * 0.05)} A{num(g * 0.72)},{num(g * 0.72)} 0 0 1 "
           f"{num(cx - g * 0.05)},{num(cy - g * 0.7)}", stroke=WHITE, sw=22, opacity=0.8)
    s.path(f"M{num(cx - g * 0.55)},{num(cy + g * 0.25)} A{num(g * 0.6)},{num(g * 0.6)} 0 0 1 "
           f"{num(cx - g * 0.6)},{num(cy + g * 0.05)}", stroke=WHITE, sw=12, opacity=0.7)
    # two little screws in the ring
    for a in (40, 220):
        px, py = polar(cx, cy, r - 40, a)
        parts.screw_head(s, px, py, 11, angle=a)
    glint(s, cx + g * 0.5, cy - g * 0.6, 28)
    s.save(os.path.join(out, "items", "Lens.svg"))


def card(out):
    """The lantern slide: a glass plate in a long wooden slider, a tiny dark picture
    in its round window."""
    s = canvas()
    rot = (-10, C, C)
    x, y, w, h = 60, 220, 580, 250

    def draw(s, colour, ol):
        s.rect(x, y, w, h, rx=22, fill=colour)

    solid(s, draw, WOOD_LIGHT, rotate=rot)
    with s.group(rotate=rot):
        # the grain, the finger pull, the window with its glass
        for gy in (y + 40, y + h - 44):
            s.line(x + 30, gy, x + 150, gy, stroke=WOOD_MID, sw=6)
            s.line(x + w - 150, gy, x + w - 30, gy, stroke=WOOD_MID, sw=6)
        s.rect(x + 26, y + h / 2 - 40, 30, 80, rx=14, fill=WOOD_MID, stroke=INK, sw=SW_IN * 0.7)
        wx, wy, r = x + w / 2, y + h / 2, 100
        s.circle(wx, wy, r + 14, fill=BRASS, stroke=INK, sw=SW_IN)
        s.circle(wx, wy, r, fill=SKY, stroke=INK, sw=SW_IN)
        # the tiny picture: a little closed book, painted dark on the glass
        s.rect(wx - 34, wy - 44, 64, 86, rx=6, fill=NIGHT, opacity=0.85)
        s.rect(wx - 34, wy - 6, 72, 14, rx=4, fill=INK, opacity=0.85)
        s.rect(wx + 26, wy - 44, 8, 86, fill=INK, opacity=0.6)
        s.path(f"M{num(wx - r * 0.7)},{num(wy - r * 0.25)} A{num(r * 0.75)},{num(r * 0.75)} 0 0 1 "
               f"{num(wx - r * 0.25)},{num(wy - r * 0.7)}", stroke=WHITE, sw=12, opacity=0.8)
        s.line(wx + r * 0.25, wy + r * 0.55, wx + r * 0.6, wy + r * 0.2, stroke=WHITE, sw=8, opacity=0.6)
        s.rect(x + w - 86, y + h / 2 - 40, 30, 80, rx=14, fill=WOOD_MID, stroke=INK, sw=SW_IN * 0.7)
    s.save(os.path.join(out, "items", "Card.svg"))


def opera(out):
    """The opera glasses seen from the front: two brass-and-pearl barrels with their
    lenses, the bridge with its focus wheel and a short handle."""
    s = canvas()
    cy, r = 330, 148
    cxs = (C - 152, C + 152)

    def draw(s, colour, ol):
        s.rect(C - 22, 370, 44, 290, rx=20, fill=colour)
        s.rect(C - 160, 152, 320, 60, rx=26, fill=colour)
        for cx in cxs:
            s.circle(cx, cy, r, fill=colour)
        s.rect(C - 44, 120, 88, 130, rx=22, fill=colour)

    solid(s, draw, BRASS)
    # handle
    s.rect(C - 22, 370, 44, 290, rx=20, fill=BRASS, stroke=INK, sw=SW_IN)
    s.rect(C - 22, 560, 44, 18, fill=BRASS_DARK)
    s.line(C - 8, 400, C - 8, 540, stroke=WHITE, sw=8, opacity=0.6)
    for cx in cxs:
        s.circle(cx, cy, r, fill=BRASS, stroke=INK, sw=SW_IN)
        s.circle(cx, cy, r - 20, fill=WHITE, stroke=INK, sw=SW_IN * 0.7)
        s.path(f"M{num(cx + r - 20)},{num(cy)} A{num(r - 20)},{num(r - 20)} 0 0 1 {num(cx - (r - 20))},{num(cy)} Z",
               fill=PLASTER_SHADE)
        s.circle(cx, cy, r - 20, stroke=INK, sw=SW_IN * 0.7)
        s.circle(cx, cy, r - 50, fill=BRASS, stroke=INK, sw=SW_IN)
        g = r - 72
        s.circle(cx, cy, g, fill=SKY, stroke=INK, sw=SW_IN)
        s.path(f"M{num(cx + g)},{num(cy)} A{num(g)},{num(g)} 0 0 1 {num(cx - g * 0.7)},{num(cy + g * 0.71)} "
               f"A{num(g * 1.15)},{num(g * 1.15)} 0 0 0 {num(cx + g)},{num(cy)} Z", fill=BLUE, opacity=0.55)
        s.path(f"M{num(cx - g * 0.66)},{num(cy - g * 0.1)} A{num(g * 0.7)},{num(g * 0.7)} 0 0 1 "
               f"{num(cx - g * 0.1)},{num(cy - g * 0.66)}", stroke=WHITE, sw=14, opacity=0.85)
    # the bridge and its focus wheel
    s.rect(C - 44, 120, 88, 130, rx=22, fill=BRASS, stroke=INK, sw=SW_IN)
    for i in range(5):
        fx = C - 28 + i * 14
        s.line(fx, 134, fx, 236, stroke=BRASS_DARK, sw=6)
    s.rect(C - 44, 120, 88, 130, rx=22, stroke=INK, sw=SW_IN)
    glint(s, cxs[1] + 40, cy - 58, 26)
    s.save(os.path.join(out, "items", "Opera.svg"))


def mirror(out):
    """The oval mirror glass, with the window's reflection as in the frame on the wall."""
    s = canvas()
    cx, cy, rx, ry = C, C - 6, 205, 290
    rot = (14, C, C)

    def draw(s, colour, ol):
        s.ellipse(cx, cy, rx, ry, fill=colour)

    solid(s, draw, SKY, lip=16, rotate=rot)
    with s.group(rotate=rot):
        s.ellipse(cx, cy, rx - 18, ry - 18, stroke=WHITE, sw=SW_IN, opacity=0.7)
        # the reflected window: dark panes in a wooden frame
        wx, wy, ww, wh = cx - 70, cy - 110, 150, 180
        s.rect(wx, wy, ww, wh, fill=NIGHT, stroke=WOOD_MID, sw=14)
        s.line(wx + ww / 2, wy, wx + ww / 2, wy + wh, stroke=WOOD_MID, sw=12)
        s.line(wx, wy + wh / 2, wx + ww, wy + wh / 2, stroke=WOOD_MID, sw=12)
        for sx, sy in ((wx + 30, wy + 30), (wx + 110, wy + 50), (wx + 50, wy + 120)):
            s.circle(sx, sy, 4, fill=WHITE)
        # glints across the glass
        s.line(cx - 120, cy + 170, cx + 40, cy - 240, stroke=WHITE, sw=22, opacity=0.6)
        s.line(cx - 60, cy + 210, cx + 90, cy - 170, stroke=WHITE, sw=10, opacity=0.5)
    s.save(os.path.join(out, "items", "Mirror.svg"))


def sword(out):
    """The knight's wooden toy sword: a wooden blade, a wooden guard and a brass grip."""
    s = canvas()
    rot = (45, C, C)
    y = C
    x0, gx, tip = C - 370, C - 150, C + 380    # pommel end, guard, point

    def draw(s, colour, ol):
        s.circle(x0 + 40, y, 46, fill=colour)
        s.rect(x0 + 40, y - 34, gx - x0 - 40, 68, rx=14, fill=colour)
        s.rect(gx - 26, y - 120, 52, 240, rx=24, fill=colour)
        s.path(f"M{num(gx)},{num(y - 48)} H{num(tip - 80)} Q{num(tip)},{num(y)} {num(tip - 80)},{num(y + 48)} "
               f"H{num(gx)} Z", fill=colour)

    solid(s, draw, WOOD_LIGHT, rotate=rot)
    with s.group(rotate=rot):
        # the blade's fuller and highlight
        s.line(gx + 50, y, tip - 110, y, stroke=WOOD_MID, sw=10)
        s.line(gx + 50, y - 28, tip - 120, y - 28, stroke=WHITE, sw=8, opacity=0.55)
        # grip with its brass wrapping, pommel
        s.rect(x0 + 40, y - 34, gx - x0 - 40, 68, rx=14, fill=BRASS, stroke=INK, sw=SW_IN)
        for i in range(5):
            wx = x0 + 80 + i * 32
            s.line(wx, y - 30, wx + 16, y + 30, stroke=BRASS_DARK, sw=7)
        s.rect(x0 + 40, y - 34, gx - x0 - 40, 68, rx=14, stroke=INK, sw=SW_IN)
        s.circle(x0 + 40, y, 46, fill=BRASS, stroke=INK, sw=SW_IN)
        s.circle(x0 + 30, y - 12, 12, fill=WHITE, opacity=0.7)
        s.rect(gx - 26, y - 120, 52, 240, rx=24, fill=WOOD_MID, stroke=INK, sw=SW_IN)
        s.line(gx - 10, y - 100, gx - 10, y + 100, stroke=WOOD_LIGHT, sw=8)
    s.save(os.path.join(out, "items", "Sword.svg"))


def hammer(out):
    """A small hammer: a steel head with a flat face and a peen, a wooden handle."""
    s = canvas()
    rot = (-32, C, C)
    hx, hy = C, 190          # centre of the head

    def draw(s, colour, ol):
        s.rect(hx - 34, hy, 68, 480, rx=30, fill=colour)
        s.rect(hx - 190, hy - 70, 330, 140, rx=20, fill=colour)
        s.rect(hx - 230, hy - 86, 64, 172, rx=16, fill=colour)
        s.polygon([(hx + 130, hy - 60), (hx + 230, hy - 26), (hx + 230, hy + 26), (hx + 130, hy + 60)], fill=colour)

    solid(s, draw, WOOD_LIGHT, rotate=rot)
    with s.group(rotate=rot):
        # handle grain and its end
        s.line(hx - 8, hy + 110, hx - 8, hy + 440, stroke=WOOD_MID, sw=8)
        s.line(hx + 14, hy + 200, hx + 14, hy + 300, stroke=WOOD_MID, sw=6)
        s.rect(hx - 34, hy + 420, 68, 60, rx=28, fill=WOOD_MID, stroke=INK, sw=SW_IN)
        # steel head: body, face, peen, the wedge of the handle on top
        s.rect(hx - 190, hy - 70, 330, 140, rx=20, fill=STEEL, stroke=INK, sw=SW_IN)
        s.rect(hx - 190, hy + 30, 330, 40, rx=16, fill=STEEL_SHADE)
        s.polygon([(hx + 130, hy - 60), (hx + 230, hy - 26), (hx + 230, hy + 26), (hx + 130, hy + 60)], fill=STEEL,
                  stroke=INK, sw=SW_IN)
        s.polygon([(hx + 130, hy + 30), (hx + 230, hy + 12), (hx + 230, hy + 26), (hx + 130, hy + 60)],
                  fill=STEEL_SHADE)
        s.rect(hx - 230, hy - 86, 64, 172, rx=16, fill=STEEL, stroke=INK, sw=SW_IN)
        s.rect(hx - 230, hy + 40, 64, 46, rx=14, fill=STEEL_SHADE)
        s.rect(hx - 230, hy - 86, 64, 172, rx=16, stroke=INK, sw=SW_IN)
        s.rect(hx - 190, hy - 70, 330, 140, rx=20, stroke=INK, sw=SW_IN)
        s.rect(hx - 24, hy - 70, 48, 30, rx=6, fill=WOOD_LIGHT, stroke=INK, sw=SW_IN * 0.7)
        s.line(hx - 150, hy - 40, hx + 110, hy - 40, stroke=WHITE, sw=10, opacity=0.8)
    s.save(os.path.join(out, "items", "Hammer.svg"))


def handle(out):
    """The brass cabinet pull: a bar on two posts, with the screw holes in its feet."""
    s = canvas()
    rot = (-16, C, C)
    y = C - 40
    xl, xr = 150, 550
    d = f"M{xl},{y + 130} V{y + 20} Q{xl},{y - 60} {xl + 80},{y - 60} H{xr - 80} Q{xr},{y - 60} {xr},{y + 20} V{y + 130}"

    with s.group(rotate=rot):
        # feet: round plates seen a little from above
        for fx in (xl, xr):
            s.ellipse(fx, y + 150 + LIP, 78, 40, fill=INK)
            s.ellipse(fx, y + 150 + LIP, 72, 34, fill=BRASS_DARK)
            s.ellipse(fx, y + 150, 72, 34, fill=BRASS, stroke=INK, sw=SW_ITEM)
        s.path(d, stroke=INK, sw=76 + 2 * SW_ITEM, cap="butt")
        s.path(d, stroke=BRASS_DARK, sw=76, cap="butt")
        with s.group(translate=(0, -10)):
            s.path(d, stroke=BRASS, sw=56, cap="butt")
        s.path(f"M{xl - 14},{y + 100} V{y + 20} Q{xl - 14},{y - 74} {xl + 80},{y - 74} H{xr - 90}",
               stroke=WHITE, sw=10, opacity=0.7)
        for fx in (xl, xr):
            s.ellipse(fx, y + 150, 72, 34, stroke=INK, sw=SW_IN)
            s.path(f"M{fx - 38},{y + 132} A38,16 0 0 0 {fx + 38},{y + 132}", stroke=INK, sw=SW_IN)
            # the screw hole at each foot's rim
            s.ellipse(fx + (-46 if fx == xl else 46), y + 156, 12, 8, fill=INK)
    s.save(os.path.join(out, "items", "Handle.svg"))


# ======================================================================================
# Paper
# ======================================================================================

def air_mail(out):
    """The air-mail envelope: a red and blue striped border, "AIR MAIL", a stamp with a
    paper plane and a few address strokes."""
    s = canvas()
    rot = (-7, C, C)
    x, y, w, h = 60, 160, 580, 380

    def draw(s, colour, ol):
        s.rect(x, y, w, h, rx=14, fill=colour)

    solid(s, draw, WHITE, rotate=rot)
    with s.group(rotate=rot):
        env = rect_poly(x, y, w, h)
        band = 34
        step = 44
        for i in range(-12, 24):
            c0 = x - h + i * step
            stripe = [(c0, y + h), (c0 + step * 0.5, y + h), (c0 + step * 0.5 + h, y), (c0 + h, y)]
            pts = clip(stripe, env)
            if len(pts) >= 3:
                s.polygon(pts, fill=RED if i % 2 == 0 else BLUE)
        s.rect(x + band, y + band, w - 2 * band, h - 2 * band, rx=6, fill=WHITE)
        s.rect(x, y, w, h, rx=14, stroke=INK)
        s.rect(x + band, y + band, w - 2 * band, h - 2 * band, rx=6, stroke=PLASTER_SHADE, sw=SW_IN * 0.6)
        # "AIR MAIL" (decoration), the address strokes
        glyph_run(s, "AIR MAIL", x + 190, y + 90, 46, colour=BLUE, weight=9)
        for i, lw in enumerate((300, 240, 270)):
            s.line(x + 150, y + 200 + i * 48, x + 150 + lw, y + 200 + i * 48, stroke=PLASTER_SHADE, sw=12)
        # the stamp, perforated, with a paper plane; a wavy postmark over it
        sx, sy, sw_, sh_ = x + w - 170, y + 58, 110, 130
        s.rect(sx, sy, sw_, sh_, fill=YELLOW, stroke=INK, sw=SW_IN * 0.7)
        for i in range(6):
            for px, py in ((sx + 9 + i * 18.4, sy), (sx + 9 + i * 18.4, sy + sh_)):
                s.circle(px, py, 6, fill=WHITE)
        for i in range(7):
            for px, py in ((sx, sy + 9 + i * 18.7), (sx + sw_, sy + 9 + i * 18.7)):
                s.circle(px, py, 6, fill=WHITE)
        s.rect(sx + 14, sy + 14, sw_ - 28, sh_ - 28, fill=SKY)
        s.polygon([(sx + 26, sy + 72), (sx + 90, sy + 38), (sx + 62, sy + 100)], fill=WHITE, stroke=INK, sw=4)
        s.line(sx + 90, sy + 38, sx + 54, sy + 80, stroke=INK, sw=4)
        for i in range(3):
            yy = sy + 60 + i * 22
            s.path(f"M{sx - 60},{yy} q15,-12 30,0 t30,0 t30,0", stroke=INK, sw=5, opacity=0.55)
    s.save(os.path.join(out, "items", "AirMail.svg"))


def pencil_arrow(s, pts, colour=RED, width=10):
    """A hand-drawn arrow along a polyline, with an open head."""
    s.polyline(pts, stroke=colour, sw=width)
    (x1, y1), (x2, y2) = pts[-2], pts[-1]
    a = math.atan2(y2 - y1, x2 - x1)
    for da in (2.6, -2.6):
        s.line(x2, y2, x2 + 36 * math.cos(a + da), y2 + 36 * math.sin(a + da), stroke=colour, sw=width)


def step_no(s, n, cx, cy):
    """A pencilled step number in a ring."""
    s.circle(cx, cy, 30, stroke=INK, sw=5, opacity=0.8)
    glyph(s, str(n), cx, cy, 36, colour=INK, weight=6)


def memo(out):
    """The memo, unfolded: a pencil sketch without words. The safe from the front left;
    its thin wavy left side struck by a hammer (impact star); a ball dropping into the
    hole; a key sliding out of the bottom tray."""
    s = canvas()
    rot = (-4, C, C)
    x, y, w, h = 56, 56, 588, 588

    def draw(s, colour, ol):
        s.polygon([(x, y), (x + w - 70, y), (x + w, y + 70), (x + w, y + h), (x, y + h)], fill=colour)

    solid(s, draw, WHITE, rotate=rot)
    with s.group(rotate=rot):
        # the folds of the note and its turned-down corner
        s.rect(x + w / 2, y + h / 2, w / 2, h / 2, fill=PLASTER_SHADE, opacity=0.35)
        s.line(x + w / 2, y + 8, x + w / 2, y + h - 8, stroke=PLASTER_SHADE, sw=5)
        s.line(x + 8, y + h / 2, x + w - 8, y + h / 2, stroke=PLASTER_SHADE, sw=5)
        s.polygon([(x + w - 70, y), (x + w - 70, y + 70), (x + w, y + 70)], fill=PLASTER_SHADE, stroke=INK,
                  sw=SW_IN)

        pen = dict(stroke=INK, sw=6, opacity=0.8)
        # the safe: front face (right) and the thin left side in perspective
        fx, fy, fw, fh = 330, 190, 210, 280
        sx0 = 210
        s.rect(fx, fy, fw, fh, rx=10, **pen)
        s.rect(fx + 18, fy + 18, fw - 36, fh - 86, rx=6, stroke=INK, sw=4, opacity=0.6)
        s.circle(fx + 90, fy + 90, 34, **pen)
        s.circle(fx + 90, fy + 90, 12, stroke=INK, sw=4, opacity=0.7)
        s.line(fx + 160, fy + 70, fx + 160, fy + 130, stroke=INK, sw=9, opacity=0.7)
        # the bottom tray
        s.rect(fx + 50, fy + fh - 52, 110, 30, rx=4, **pen)
        # the side: top and bottom edges, and the wavy thin sheet between
        s.polyline([(fx, fy), (sx0, fy + 34), (sx0, fy + fh - 30), (fx, fy + fh)], **pen)
        for i in range(1, 6):
            yy0 = fy + 34 + i * (fh - 64) / 6
            s.path(f"M{sx0 + 8},{num(yy0 + 4)} q14,-12 28,0 t28,0 t28,0 t28,-2", stroke=INK, sw=3.5, opacity=0.5)
        # the hole in the side, with the impact star round it
        hx, hy = 262, 330
        s.polygon(star_points(hx, hy, 78, 40, n=8), stroke=INK, sw=5, opacity=0.75)
        s.circle(hx, hy, 26, fill=INK, opacity=0.75)
        # 1: the hammer swinging in from the left, with motion strokes
        with s.group(rotate=(25, 150, 330)):
            s.rect(137, 330, 26, 180, rx=10, **pen)
            s.rect(92, 300, 116, 60, rx=8, fill=PLASTER_SHADE, **pen)
        for i in range(3):
            s.path(f"M{82 + i * 14},{246 + i * 8} q-22,30 -16,70", stroke=INK, sw=4, opacity=0.5)
        step_no(s, 1, 104, 180)
        # 2: the black iron ball (the defused "bomb", its collar on top) dropping into
        # the hole: heavy and dark, unlike the red rubber ball
        s.rect(176, 82, 28, 16, rx=4, fill=BRASS, stroke=INK, sw=4)
        s.circle(190, 128, 34, fill=INK, stroke=INK, sw=6)
        s.ellipse(176, 114, 9, 5, fill=WHITE, opacity=0.85)
        pencil_arrow(s, [(216, 150), (246, 200), (258, 276)])
        step_no(s, 2, 266, 100)
        # 3: the key sliding out of the tray
        pencil_arrow(s, [(fx + 105, fy + fh - 20), (fx + 112, fy + fh + 40), (fx + 170, fy + fh + 76)])
        with s.group(rotate=(14, fx + 230, fy + fh + 90)):
            s.circle(fx + 200, fy + fh + 90, 24, **pen)
            s.path(f"M{fx + 224},{fy + fh + 90} H{fx + 300} M{fx + 276},{fy + fh + 90} v24 M{fx + 294},"
                   f"{fy + fh + 90} v30", **pen)
        step_no(s, 3, fx + 20, fy + fh + 96)
        # a few loose pencil hatch strokes of shadow under the safe
        for i in range(6):
            s.line(fx - 40 + i * 40, fy + fh + 12, fx - 10 + i * 40, fy + fh + 4, stroke=INK, sw=3, opacity=0.4)
    s.save(os.path.join(out, "items", "Memo.svg"))


# ======================================================================================
# The three emblem pieces
# ======================================================================================

PIECES = (("Piece1", 0, "star"), ("Piece2", 240, "circle"), ("Piece3", 120, "wave"))


def piece(out, name, mid, notch):
    """A brass 120-degree sector of the door's sun emblem, turned as it sits there
    (centred on `mid` degrees), with its notch: star, circle or wave."""
    s = canvas()
    R, r_in = 330, 108
    a0, a1 = mid - 56, mid + 56
    # centre the sector's bounding box in the picture
    pts = [polar(0, 0, R, a0 + i * 112 / 32) for i in range(33)] + \
          [polar(0, 0, r_in, a0 + i * 112 / 32) for i in range(33)]
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    cx = C - (min(xs) + max(xs)) / 2
    cy = C - (min(ys) + max(ys)) / 2 - LIP / 2
    d = wedge_d(cx, cy, r_in, R, a0, a1)

    def draw(s, colour, ol):
        s.path(d, fill=colour)

    solid(s, draw, BRASS, lip=20)
    # an engraved line along the rim, a highlight
    s.path(wedge_d(cx, cy, r_in + 26, R - 26, a0 + 6, a1 - 6), stroke=BRASS_DARK, sw=SW_IN)
    hx0, hy0 = polar(cx, cy, R - 12, a0 + 14)
    hx1, hy1 = polar(cx, cy, R - 12, mid - 6)
    s.path(f"M{num(hx0)},{num(hy0)} A{R - 12},{R - 12} 0 0 1 {num(hx1)},{num(hy1)}", stroke=WHITE, sw=10,
           opacity=0.6)
    # the notch, sunk into the face
    mx, my = polar(cx, cy, (R + r_in) / 2 + 6, mid)
    nr = 62
    if notch == "star":
        p = star_points(mx, my, nr * 1.25, nr * 0.52)
        s.polygon(p, fill=INK)
        s.polygon([(px, py + 8) for px, py in p], fill=BRASS_DARK)
        s.polygon(p, stroke=INK, sw=SW_IN)
    elif notch == "circle":
        s.circle(mx, my, nr, fill=INK)
        s.circle(mx, my + 8, nr - 2, fill=BRASS_DARK)
        s.circle(mx, my, nr, stroke=INK, sw=SW_IN)
    else:
        wd = (f"M{num(mx - nr * 1.3)},{num(my)} C{num(mx - nr * 0.7)},{num(my - nr)} {num(mx - nr * 0.2)},"
              f"{num(my - nr)} {num(mx)},{num(my)} C{num(mx + nr * 0.2)},{num(my + nr)} {num(mx + nr * 0.7)},"
              f"{num(my + nr)} {num(mx + nr * 1.3)},{num(my)}")
        s.path(wd, stroke=INK, sw=nr * 0.5 + 2 * SW_IN)
        s.path(wd, stroke=BRASS_DARK, sw=nr * 0.5)
    s.save(os.path.join(out, "items", name + ".svg"))


def build(out):
    gems(out)
    key_d1(out)
    heart(out)
    match_box(out)
    screwdriver(out)
    battery(out)
    key_diary(out)
    lens(out)
    card(out)
    key_d2(out)
    opera(out)
    mirror(out)
    sword(out)
    key_d3(out)
    hammer(out)
    handle(out)
    memo(out)
    ball(out)
    iron_ball(out)
    key_hacchi(out)
    air_mail(out)
    for name, mid, notch in PIECES:
        piece(out, name, mid, notch)
    key_door(out)
