"""The room's reusable parts. Each draws into an Svg at a given box, so frames are
composed from them instead of drawn from scratch.

Outlines use `s.sw` (4 in wall views, 6 in close-ups), so the same part fits both.
Coordinates are in the picture's own pixels (a frame background is 900 x 1100).
"""

import math

from palette import (INK, WOOD_DARK, WOOD_MID, WOOD_LIGHT, PLASTER, PLASTER_SHADE, BRASS, BRASS_DARK,
                     NIGHT, SKY, RED, GREEN, BLUE, WHITE, UI_DARK, YELLOW, BOMB_COLOURS, shade)
from svg import (Rand, num, polar, rounded_rect_d, chevron, keyhole_d, glyph, symbol, picto, mark,
                 star_points, diamond_points)


# ======================================================================================
# Room structure
# ======================================================================================

def wall(s, x, y, w, h, rail=None, skirting=26, panels=None, seed=3, corners=True):
    """Plaster wall with a wooden wainscot. `rail` is the y of the chair rail (default:
    62 % down); the wainscot runs from there to the bottom of the box, with raised panels
    (`panels` of them, default by width) and a dark skirting board."""
    rail = y + h * 0.62 if rail is None else rail
    sw = s.sw
    s.rect(x, y, w, rail - y, fill=PLASTER)
    rnd = Rand(seed)
    # a few flat patches of wall shadow: worn plaster, never a texture
    for _ in range(4):
        px = x + rnd.next() * (w - 160)
        py = y + 60 + rnd.next() * max(rail - y - 200, 1)
        pw, ph = 50 + rnd.next() * 90, 16 + rnd.next() * 18
        s.path(f"M{num(px)},{num(py + ph)} C{num(px + pw * 0.2)},{num(py)} {num(px + pw * 0.7)},{num(py)} "
               f"{num(px + pw)},{num(py + ph * 0.6)} C{num(px + pw * 0.8)},{num(py + ph)} {num(px + pw * 0.3)},"
               f"{num(py + ph * 1.1)} {num(px)},{num(py + ph)} Z", fill=PLASTER_SHADE, opacity=0.55)
    if corners:
        s.rect(x, y, 26, rail - y, fill=PLASTER_SHADE)
        s.rect(x + w - 26, y, 26, rail - y, fill=PLASTER_SHADE)
    # wainscot
    wy, wh = rail, y + h - rail
    s.rect(x, wy, w, wh, fill=WOOD_MID)
    n = panels or max(1, round(w / 180))
    pad, top, bot = 18, 30, skirting + 22
    pw = (w - pad * (n + 1)) / n
    for i in range(n):
        px = x + pad + i * (pw + pad)
        ph = wh - top - bot
        if ph < 20:
            break
        s.rect(px, wy + top, pw, ph, rx=3, fill=WOOD_DARK)
        s.rect(px + 8, wy + top + 8, pw - 16, ph - 14, rx=2, fill=WOOD_MID)
        s.rect(px, wy + top, pw, ph, rx=3, stroke=INK, sw=sw * 0.75)
        s.line(px + 8, wy + top + 8, px + pw - 8, wy + top + 8, stroke=WOOD_LIGHT, sw=sw * 0.75)
    # chair rail
    s.rect(x - 2, wy - 6, w + 4, 22, fill=WOOD_LIGHT, stroke=INK, sw=sw)
    s.line(x, wy + 14, x + w, wy + 14, stroke=WOOD_DARK, sw=sw)
    # skirting
    if skirting:
        s.rect(x - 2, y + h - skirting, w + 4, skirting + 2, fill=WOOD_DARK, stroke=INK, sw=sw)


def floorboards(s, x, y, w, h, boards=9, vp=None, fill=WOOD_DARK, seed=5):
    """The floor seen from standing height: boards running away from the viewer towards
    a vanishing point `vp` (default: far above the box centre), with a few end joints."""
    vx, vy = vp if vp else (x + w / 2, y - 900)
    sw = s.sw
    s.rect(x, y, w, h, fill=fill)
    rnd = Rand(seed)
    step = w * 1.3 / boards
    x0 = x - w * 0.15
    for i in range(boards + 1):
        tx = vx + (x0 + i * step - vx) * 1.0
        # board line through the top edge point tx, extended to the bottom edge
        bx = vx + (tx - vx) * (y + h - vy) / (y - vy)
        if i % 3 == 1:
            nx = vx + (x0 + (i + 1) * step - vx)
            nbx = vx + (nx - vx) * (y + h - vy) / (y - vy)
            s.polygon([(tx, y), (nx, y), (nbx, y + h), (bx, y + h)], fill=WOOD_MID, opacity=0.35)
        s.line(tx, y, bx, y + h, stroke=INK, sw=sw * 0.75)
        # one end joint per board
        t = 0.25 + rnd.next() * 0.6
        nx = vx + (x0 + (i + 1) * step - vx)
        jy = y + t * h
        f = (jy - vy) / (y - vy)
        s.line(vx + (tx - vx) * f, jy, vx + (nx - vx) * f, jy, stroke=INK, sw=sw * 0.6)
    # the shadow along the wall
    s.rect(x, y, w, 10, fill=INK, opacity=0.35)


def beam(s, x, y, w, h, bolts=True, seed=7):
    """A dark ceiling beam across the box: front face, its underside shadow, grain and
    iron-brass bolts at the ends."""
    sw = s.sw
    under = max(8, h * 0.16)
    s.rect(x, y, w, h, fill=WOOD_DARK)
    s.rect(x, y + h - under, w, under, fill=INK)
    s.line(x, y + 6, x + w, y + 6, stroke=WOOD_MID, sw=sw)
    rnd = Rand(seed)
    for _ in range(max(2, int(w / 120))):
        gx = x + rnd.next() * (w - 140)
        gy = y + 16 + rnd.next() * (h - under - 30)
        gl = 60 + rnd.next() * 90
        s.path(f"M{num(gx)},{num(gy)} C{num(gx + gl * 0.3)},{num(gy - 5)} {num(gx + gl * 0.7)},{num(gy + 5)} "
               f"{num(gx + gl)},{num(gy)}", stroke=WOOD_MID, sw=sw * 0.75)
    s.rect(x, y, w, h, stroke=INK, sw=sw)
    if bolts:
        r = max(5, (h - under) * 0.12)
        for bx in (x + 40, x + w - 40):
            for by in (y + (h - under) * 0.35, y + (h - under) * 0.72):
                s.circle(bx, by, r, fill=BRASS_DARK, stroke=INK, sw=sw * 0.6)


def ceiling(s, x, y, w, h):
    """The sloping attic ceiling boards above a beam (dark, plain)."""
    s.rect(x, y, w, h, fill=WOOD_DARK)
    step = 70
    for i in range(int(w / step) + 2):
        s.line(x + i * step, y, x + i * step - 20, y + h, stroke=INK, sw=s.sw * 0.6)
    s.rect(x, y, w, h, fill=INK, opacity=0.35)


def drawer_front(s, x, y, w, h, fitting="knob", emblem=None, unlocked=False, fill=WOOD_MID):
    """A drawer front: a wooden board with a lighter top edge and a recessed panel, with a
    brass knob ("knob"), a keyhole plate ("plate"), a pull handle ("pull") or nothing."""
    sw = s.sw
    s.rect(x, y, w, h, rx=6, fill=shade(fill))
    s.rect(x, y, w, h - max(6, h * 0.08), rx=6, fill=fill)
    s.rect(x + 2, y + 2, w - 4, max(6, h * 0.09), rx=4, fill=WOOD_LIGHT)
    m = min(w, h) * 0.14
    s.rect(x + m, y + m, w - 2 * m, h - 2 * m - 4, rx=4, stroke=WOOD_DARK, sw=sw * 0.75)
    s.rect(x, y, w, h, rx=6, stroke=INK, sw=sw)
    cx, cy = x + w / 2, y + h / 2 - 2
    if fitting == "knob":
        r = min(w, h) * 0.1
        s.circle(cx, cy + r * 0.25, r, fill=BRASS_DARK)
        s.circle(cx, cy, r, fill=BRASS, stroke=INK, sw=sw)
        s.circle(cx - r * 0.3, cy - r * 0.3, r * 0.28, fill=WHITE, opacity=0.7)
    elif fitting == "pull":
        pw = w * 0.3
        s.path(f"M{num(cx - pw / 2)},{num(cy - 4)} C{num(cx - pw / 2)},{num(cy + h * 0.14)} "
               f"{num(cx + pw / 2)},{num(cy + h * 0.14)} {num(cx + pw / 2)},{num(cy - 4)}",
               stroke=INK, sw=sw * 2.6, cap="round")
        s.path(f"M{num(cx - pw / 2)},{num(cy - 4)} C{num(cx - pw / 2)},{num(cy + h * 0.14)} "
               f"{num(cx + pw / 2)},{num(cy + h * 0.14)} {num(cx + pw / 2)},{num(cy - 4)}",
               stroke=BRASS, sw=sw * 1.3, cap="round")
    elif fitting == "plate":
        ph = min(h * 0.7, w * 0.5)
        keyhole_plate(s, cx, cy, ph * 0.62, ph, unlocked=unlocked, emblem=emblem)


def hasp_catch(s, x, y, w, h, sw=None):
    """A hasp hanging over its staple, held by a peg: a plain catch with no key hole, so
    that nobody looks for a key for it. The box (x, y, w, h) is the hasp's plate."""
    sw = sw or s.sw
    s.rect(x, y, w, h, rx=w * 0.1, fill=BRASS_DARK)
    s.rect(x, y, w, h * 0.9, rx=w * 0.1, fill=BRASS)
    s.rect(x, y, w, h, rx=w * 0.1, stroke=INK, sw=sw)
    cx, cy = x + w / 2, y + h * 0.62
    # the staple's loop standing through the hasp's slot
    s.rect(cx - w * 0.3, cy - h * 0.05, w * 0.6, h * 0.12, rx=h * 0.05, fill=INK)
    loop = (f"M{num(cx - w * 0.16)},{num(cy)} V{num(cy - h * 0.2)} A{num(w * 0.16)},{num(w * 0.16)} 0 0 1 "
            f"{num(cx + w * 0.16)},{num(cy - h * 0.2)} V{num(cy)}")
    s.path(loop, stroke=INK, sw=max(sw * 2.2, w * 0.13))
    s.path(loop, stroke=BRASS_DARK, sw=max(sw, w * 0.05))
    # the peg pushed through the loop, its head on the left
    s.rect(cx - w * 0.34, cy - h * 0.3, w * 0.68, h * 0.12, rx=h * 0.05, fill=BRASS_DARK, stroke=INK, sw=sw * 0.6)
    s.circle(cx - w * 0.34, cy - h * 0.24, h * 0.1, fill=BRASS, stroke=INK, sw=sw * 0.6)


def keyhole_plate(s, cx, cy, w, h, unlocked=False, emblem=None):
    """A brass escutcheon centred at (cx, cy), w x h, with two screws and a keyhole.
    Locked: the dark keyhole upright. Unlocked: the key cylinder turned a quarter, its
    slot lying flat in a brass ring. `emblem` is a picto() name (or a function
    f(s, cx, cy, size)) engraved above the keyhole."""
    sw = s.sw
    r = w * 0.5
    d = (f"M{num(cx - w / 2)},{num(cy - h / 2 + r)} A{num(r)},{num(r)} 0 0 1 {num(cx + w / 2)},{num(cy - h / 2 + r)} "
         f"V{num(cy + h / 2 - r * 0.5)} A{num(r)},{num(r * 0.5)} 0 0 1 {num(cx - w / 2)},{num(cy + h / 2 - r * 0.5)} Z")
    s.path(d, fill=BRASS_DARK)
    with s.group(translate=(0, -max(3, h * 0.04))):
        s.path(d, fill=BRASS)
    s.path(d, stroke=INK, sw=sw)
    # screws
    for sy in (cy - h / 2 + r * 0.45, cy + h / 2 - r * 0.45):
        s.circle(cx, sy, max(2.5, w * 0.06), fill=BRASS_DARK, stroke=INK, sw=sw * 0.5)
    ky = cy + h * 0.12
    ks = h * 0.36
    if emblem:
        es = min(w * 0.5, h * 0.2)
        ey = cy - h * 0.2
        if callable(emblem):
            emblem(s, cx, ey, es)
        else:
            picto(s, emblem, cx, ey, es, colour=BRASS_DARK, hole=BRASS)
    else:
        ky = cy + h * 0.02
        ks = h * 0.42
    if not unlocked:
        s.path(keyhole_d(cx, ky, ks), fill=INK)
    else:
        s.circle(cx, ky, ks * 0.42, fill=BRASS_DARK, stroke=INK, sw=sw * 0.6)
        with s.group(rotate=(90, cx, ky)):
            s.path(keyhole_d(cx, ky, ks * 0.7), fill=INK)


def screw_head(s, cx, cy, r, angle=30, fill=BRASS):
    """A round-headed screw with a slot at `angle` degrees."""
    sw = s.sw
    s.circle(cx, cy + r * 0.12, r, fill=shade(fill))
    s.circle(cx, cy, r, fill=fill, stroke=INK, sw=sw * 0.75)
    a = math.radians(angle)
    dx, dy = math.cos(a) * r * 0.62, math.sin(a) * r * 0.62
    s.line(cx - dx, cy - dy, cx + dx, cy + dy, stroke=INK, sw=max(2, r * 0.26), cap="round")


def screw_hole(s, cx, cy, r):
    """An empty screw hole (where a screw or a fitting is missing)."""
    s.circle(cx, cy, r, fill=WOOD_DARK, stroke=INK, sw=s.sw * 0.6)
    s.circle(cx, cy + r * 0.15, r * 0.5, fill=INK)


GEM_COLOURS = {"red": RED, "green": GREEN, "blue": BLUE}


def gem(s, cx, cy, r, colour="red"):
    """A round cut gem: the stone, an octagonal table, a flat shadow and a sparkle.
    colour is "red", "green" or "blue" (or a hex colour)."""
    c = GEM_COLOURS.get(colour, colour)
    sw = s.sw
    s.circle(cx, cy, r, fill=c)
    # lower right in shadow
    s.path(f"M{num(cx + r)},{num(cy)} A{num(r)},{num(r)} 0 0 1 {num(cx - r * 0.7)},{num(cy + r * 0.71)} "
           f"A{num(r * 1.1)},{num(r * 1.1)} 0 0 0 {num(cx + r)},{num(cy)} Z", fill=INK, opacity=0.3)
    oct_ = [polar(cx, cy, r * 0.55, 22.5 + 45 * i) for i in range(8)]
    s.polygon(oct_, fill=WHITE, opacity=0.25)
    for i in range(8):
        p = oct_[i]
        q = polar(cx, cy, r, 22.5 + 45 * i)
        s.line(p[0], p[1], q[0], q[1], stroke=INK, sw=sw * 0.35, opacity=0.4)
    s.polygon(oct_, stroke=INK, sw=sw * 0.4, stroke_opacity=0.5)
    s.circle(cx, cy, r, stroke=INK, sw=sw)
    s.polygon(star_points(cx - r * 0.35, cy - r * 0.38, r * 0.22, r * 0.07, n=4), fill=WHITE)


# ======================================================================================
# Things that can be taken
# ======================================================================================

def pickup_shadow(s, cx, cy, w, h=None):
    """The flat cast shadow under a loose thing that can be taken."""
    s.ellipse(cx, cy, w / 2, (h or max(12, w * 0.16)) / 2, fill=INK, opacity=0.38)


def pickup(draw, rect, r=24, at=None):
    """A pickup's picture: `draw` and, at the upper right of its box `rect` (or at `at`),
    the glint that marks every thing one can take."""
    x, y, w, h = rect

    def drawn(s):
        draw(s)
        gx, gy = at or (x + w - r - 4, y + r + 4)
        pickup_glint(s, gx, gy, r)
    return drawn


def pickup_glint(s, cx, cy, r=22):
    """The sparkle beside every loose thing that can be taken (and beside nothing
    else): a white four-point star with a small twin, outlined so it reads on any
    ground. It is what tells a pickup from the room's furniture."""
    sw = max(2.0, r * 0.12)
    s.polygon(star_points(cx, cy, r, r * 0.3, n=4), fill=WHITE, stroke=INK, sw=sw)
    s.polygon(star_points(cx + r * 0.95, cy + r * 0.85, r * 0.42, r * 0.14, n=4), fill=WHITE, stroke=INK,
              sw=sw * 0.7)


# ======================================================================================
# Panel parts
# ======================================================================================

def brass_dial(s, x, y, w, h, window=WHITE):
    """A face button: a brass block with a lighter window where its face is shown.
    Returns the window box (x, y, w, h) for the face content."""
    sw = s.sw
    lip = max(5, h * 0.06)
    s.rect(x, y, w, h, rx=min(w, h) * 0.14, fill=BRASS_DARK)
    s.rect(x, y, w, h - lip, rx=min(w, h) * 0.14, fill=BRASS)
    s.rect(x, y, w, h, rx=min(w, h) * 0.14, stroke=INK, sw=sw)
    m = min(w, h) * 0.1
    bx, by, bw, bh = x + m, y + m, w - 2 * m, h - 2 * m - lip
    s.rect(bx, by, bw, bh, rx=min(bw, bh) * 0.1, fill=window, stroke=INK, sw=sw * 0.75)
    # rivets at the corners of the brass
    return bx, by, bw, bh


def dial_cap(s, x, y, w, h, up=True, pressed=False):
    """An "up" or "down" cap of a face button: a small brass key with an ink triangle."""
    sw = s.sw
    fill = BRASS_DARK if pressed else BRASS
    lip = 0 if pressed else max(4, h * 0.1)
    r = min(w, h) * 0.22
    s.rect(x, y, w, h, rx=r, fill=BRASS_DARK)
    s.rect(x, y + (lip * 0.3 if pressed else 0), w, h - lip, rx=r, fill=fill)
    s.rect(x, y, w, h, rx=r, stroke=INK, sw=sw)
    cx, cy = x + w / 2, y + (h - lip) / 2
    tw, th = min(w * 0.42, h * 0.75), min(h * 0.42, w * 0.3)
    if up:
        p = [(cx, cy - th / 2), (cx + tw / 2, cy + th / 2), (cx - tw / 2, cy + th / 2)]
    else:
        p = [(cx - tw / 2, cy - th / 2), (cx + tw / 2, cy - th / 2), (cx, cy + th / 2)]
    s.polygon(p, fill=INK, stroke=INK, sw=sw * 0.5)


def lamp(s, x, y, w, h, state="ng"):
    """A panel lamp in a brass bezel: "ng" red, "ok" green, "off" dark glass."""
    sw = s.sw
    cx, cy = x + w / 2, y + h / 2
    r = min(w, h) / 2 - sw / 2
    s.circle(cx, cy, r, fill=BRASS, stroke=INK, sw=sw * 0.75)
    inner = {"ng": RED, "ok": GREEN, "off": WOOD_DARK}[state]
    s.circle(cx, cy, r * 0.68, fill=inner, stroke=INK, sw=sw * 0.5)
    if state != "off":
        s.circle(cx, cy, r * 0.4, fill=WHITE, opacity=0.25)
    s.circle(cx - r * 0.22, cy - r * 0.24, r * 0.16, fill=WHITE, opacity=0.85 if state != "off" else 0.35)


def key_cap(s, x, y, w, h, pressed=False):
    """A blank keypad key (its digit is a separate picture)."""
    sw = s.sw
    lip = 0 if pressed else max(5, h * 0.12)
    r = min(w, h) * 0.2
    s.rect(x, y, w, h, rx=r, fill=PLASTER_SHADE)
    s.rect(x, y + (2 if pressed else 0), w, h - lip, rx=r, fill=PLASTER_SHADE if pressed else WHITE)
    s.rect(x, y, w, h, rx=r, stroke=INK, sw=sw)


# ======================================================================================
# Navigation arrows and the opera glasses' view
# ======================================================================================

def _arrow_back(s, x, y, w, h):
    s.rect(x, y, w, h, rx=min(w, h) * 0.16, fill=UI_DARK, opacity=0.5)


def back_arrow(s, x, y, w, h, pressed=False, direction="down", double=False):
    """The back arrow of close-ups: a chevron (white, or brass when pressed) on a
    half-transparent dark pad. With direction "up"/"down" and double=True it is the
    way down to the floor and back up."""
    _arrow_back(s, x, y, w, h)
    fill = BRASS if pressed else WHITE
    cw, ch = w * 0.5, h * 0.42
    if double:
        k = 1 if direction == "down" else -1
        chevron(s, x + w / 2, y + h / 2 - k * h * 0.14, cw, ch * 0.8, direction, fill=fill)
        chevron(s, x + w / 2, y + h / 2 + k * h * 0.16, cw, ch * 0.8, direction, fill=fill)
    else:
        chevron(s, x + w / 2, y + h / 2, cw, ch, direction, fill=fill)


def turn_arrow_l(s, x, y, w, h, pressed=False):
    """The left turning arrow of wall views (white; brass when pressed)."""
    _arrow_back(s, x, y, w, h)
    chevron(s, x + w / 2, y + h / 2, w * 0.44, h * 0.5, "left", fill=BRASS if pressed else WHITE)


def turn_arrow_r(s, x, y, w, h, pressed=False):
    """The right turning arrow of wall views (white; brass when pressed)."""
    _arrow_back(s, x, y, w, h)
    chevron(s, x + w / 2, y + h / 2, w * 0.44, h * 0.5, "right", fill=BRASS if pressed else WHITE)


def opera_mask_lenses(w=900, h=1100, r=None, gap=None):
    """The two lens circles of the opera glasses' view: ((cx1, cy), (cx2, cy), r)."""
    r = r or w * 0.3
    gap = gap if gap is not None else r * 0.55
    cy = h * 0.47
    return (w / 2 - gap, cy), (w / 2 + gap, cy), r


def opera_mask(s, x=0, y=0, w=900, h=1100, r=None, gap=None):
    """The view through the opera glasses: ink everywhere outside two overlapping
    circles, with a night-blue rim. Draw it last, over the far view."""
    (c1x, cy), (c2x, _), r = opera_mask_lenses(w, h, r, gap)
    c1x += x
    c2x += x
    cy += y
    d2 = (c2x - c1x) / 2
    hy = math.sqrt(max(r * r - d2 * d2, 0))
    mx = (c1x + c2x) / 2
    top, bot = (mx, cy - hy), (mx, cy + hy)
    outline = (f"M{num(top[0])},{num(top[1])} A{num(r)},{num(r)} 0 1 0 {num(bot[0])},{num(bot[1])} "
               f"A{num(r)},{num(r)} 0 1 0 {num(top[0])},{num(top[1])} Z")
    # the outer rectangle clockwise, the lens outline the other way: a hole (nonzero)
    frame = f"M{num(x)},{num(y)} H{num(x + w)} V{num(y + h)} H{num(x)} Z "
    s.path(frame + outline, fill=INK, fill_rule="nonzero")
    s.path(outline, stroke=NIGHT, sw=26)
    s.path(outline, stroke=INK, sw=6)
    # the eyepiece hinge at the top
    s.rect(mx - 30, y + 12, 60, cy - hy - 30 - y, rx=14, fill=NIGHT)


# ======================================================================================
# Face sets (for face buttons and their ButtonSprites)
# ======================================================================================

def _face_bg(s, x, y, w, h, bg):
    if bg:
        s.rect(x, y, w, h, rx=min(w, h) * 0.1, fill=bg)


def symbol_set(s, i, x, y, w, h, colour=INK, bg=None):
    """Board face i (0 ○, 1 △, 2 □, 3 ☆, 4 ♥, 5 ◇) centred in the box."""
    _face_bg(s, x, y, w, h, bg)
    size = min(w, h) * 0.72
    symbol(s, i, x + w / 2, y + h / 2, size, RED if i == 4 else colour)


def digit_set(s, i, x, y, w, h, colour=INK, bg=None):
    """Digit face i (0..9) centred in the box."""
    _face_bg(s, x, y, w, h, bg)
    ht = min(h * 0.66, w * 1.05)
    glyph(s, str(i), x + w / 2, y + h / 2, ht, colour, weight=ht * 0.14)


def picto_set(s, i, x, y, w, h, colour=NIGHT, bg=None):
    """Hacchi face i (0 cat, 1 fish, 2 bird, 3 moon, 4 key, 5 star) centred in the box."""
    _face_bg(s, x, y, w, h, bg)
    picto(s, i, x + w / 2, y + h / 2, min(w, h) * 0.8, colour, hole=bg or WHITE)


def colour_set(s, i, x, y, w, h):
    """Bomb face i (0 red ●, 1 blue ■, 2 green ▲, 3 yellow ★, 4 white ◆, 5 black ✚):
    the box filled with the colour, its mark in the middle."""
    _, fill, mk, mc = BOMB_COLOURS[i]
    s.rect(x, y, w, h, rx=min(w, h) * 0.1, fill=fill)
    mark(s, mk, x + w / 2, y + h / 2, min(w, h) * 0.62, mc)


FACE_SETS = {"symbol": (symbol_set, 6), "digit": (digit_set, 10), "picto": (picto_set, 6),
             "colour": (colour_set, 6)}


def dial_face(s, kind, i, x, y, w, h):
    """A complete face button (brass dial) showing face i of a set: "symbol", "digit",
    "picto" or "colour"."""
    bx, by, bw, bh = brass_dial(s, x, y, w, h)
    fn = FACE_SETS[kind][0]
    fn(s, i, bx, by, bw, bh)
    if kind == "colour":
        s.rect(bx, by, bw, bh, rx=min(bw, bh) * 0.1, stroke=INK, sw=s.sw * 0.75)
