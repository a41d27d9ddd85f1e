"""A tiny SVG builder for the room's flat vector pictures.

Only what the game's SVG reader draws is written: plain shapes, paths, groups with
transforms, inline fill/stroke/opacity attributes. No text, no <use>, no clipping, no
masks, no filters, no CSS. Glyphs (digits, letters, symbols, pictograms, marks) are
drawn as shapes and paths by the helpers at the bottom of this file.

    from svg import Svg
    s = Svg(900, 1100, sw=4)
    s.rect(10, 10, 200, 100, rx=12, fill=WOOD_MID, outline=True)
    with s.group(translate=(450, 550), rotate=30):
        s.circle(0, 0, 40, fill=BRASS, outline=True)
    s.save("out.svg")
"""

import math
import os
from contextlib import contextmanager

from palette import INK, WHITE, PLASTER, BRASS, BRASS_DARK, RED, BLUE, GREEN, YELLOW, BOMB_COLOURS


def num(v):
    """A number as short as it can be written (1 decimal)."""
    r = round(float(v), 1)
    if r == int(r):
        return str(int(r))
    return f"{r:.1f}"


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


class Svg:
    """A picture of width x height design pixels.

    `sw` is the outline width that `outline=True` uses: 4 in wall views, 6 in close-ups.
    """

    def __init__(self, width, height, sw=4):
        self.width = width
        self.height = height
        self.sw = sw
        self._stack = [[]]

    # -- attributes ---------------------------------------------------------------------
    def _style(self, fill=None, stroke=None, sw=None, outline=False, opacity=None,
               fill_opacity=None, stroke_opacity=None, join="round", cap=None,
               fill_rule=None, default_fill="none"):
        a = []
        if outline and stroke is None:
            stroke = INK
        if fill is None:
            fill = default_fill
        if fill is not None:
            a.append(f'fill="{fill}"')
        if fill_rule:
            a.append(f'fill-rule="{fill_rule}"')
        if fill_opacity is not None:
            a.append(f'fill-opacity="{num_op(fill_opacity)}"')
        if stroke is not None and stroke != "none":
            a.append(f'stroke="{stroke}"')
            a.append(f'stroke-width="{num(sw if sw is not None else self.sw)}"')
            if join:
                a.append(f'stroke-linejoin="{join}"')
            if cap:
                a.append(f'stroke-linecap="{cap}"')
            if stroke_opacity is not None:
                a.append(f'stroke-opacity="{num_op(stroke_opacity)}"')
        if opacity is not None:
            a.append(f'opacity="{num_op(opacity)}"')
        return " ".join(a)

    def _emit(self, s):
        self._stack[-1].append(s)

    def _shape(self, tag, geom, style):
        self._emit(f"<{tag} {geom} {style}/>" if style else f"<{tag} {geom}/>")

    # -- shapes -------------------------------------------------------------------------
    def rect(self, x, y, w, h, rx=0, **st):
        g = f'x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"'
        if rx:
            g += f' rx="{num(rx)}"'
        self._shape("rect", g, self._style(**st))

    def circle(self, cx, cy, r, **st):
        self._shape("circle", f'cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"', self._style(**st))

    def ellipse(self, cx, cy, rx, ry, **st):
        self._shape("ellipse", f'cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}"',
                    self._style(**st))

    def line(self, x1, y1, x2, y2, stroke=INK, cap="round", **st):
        self._shape("line", f'x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}"',
                    self._style(stroke=stroke, cap=cap, default_fill=None, **st))

    def polyline(self, points, stroke=INK, cap="round", **st):
        self._shape("polyline", f'points="{pts(points)}"', self._style(stroke=stroke, cap=cap, **st))

    def polygon(self, points, **st):
        self._shape("polygon", f'points="{pts(points)}"', self._style(**st))

    def path(self, d, cap="round", **st):
        self._shape("path", f'd="{d}"', self._style(cap=cap, **st))

    # -- groups -------------------------------------------------------------------------
    @contextmanager
    def group(self, translate=None, rotate=None, scale=None, matrix=None, **st):
        """A <g>. rotate is degrees (clockwise on screen) or (degrees, cx, cy); scale is a
        number or (sx, sy); matrix is (a, b, c, d, e, f). Order: translate, rotate, scale."""
        tr = []
        if translate is not None:
            tr.append(f"translate({num(translate[0])} {num(translate[1])})")
        if rotate is not None:
            if isinstance(rotate, (tuple, list)):
                tr.append(f"rotate({num(rotate[0])} {num(rotate[1])} {num(rotate[2])})")
            else:
                tr.append(f"rotate({num(rotate)})")
        if scale is not None:
            if isinstance(scale, (tuple, list)):
                tr.append(f"scale({fmt_scale(scale[0])} {fmt_scale(scale[1])})")
            else:
                tr.append(f"scale({fmt_scale(scale)})")
        if matrix is not None:
            tr.append("matrix(" + " ".join(fmt_scale(v) for v in matrix) + ")")
        attrs = []
        if tr:
            attrs.append(f'transform="{" ".join(tr)}"')
        style = self._style(default_fill=None, **st) if st else ""
        if style:
            attrs.append(style)
        self._stack.append([])
        try:
            yield self
        finally:
            children = self._stack.pop()
            head = "<g " + " ".join(attrs) + ">" if attrs else "<g>"
            self._emit(head + "".join(children) + "</g>")

    def box(self, x, y, w, h, ref_w, ref_h):
        """A group that maps a ref_w x ref_h drawing onto the box (x, y, w, h)."""
        return self.group(translate=(x, y), scale=(w / ref_w, h / ref_h))

    # -- output -------------------------------------------------------------------------
    def to_string(self):
        assert len(self._stack) == 1, "unclosed group"
        body = "\n".join(self._stack[0])
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(self.width)}" '
                f'height="{num(self.height)}" viewBox="0 0 {num(self.width)} {num(self.height)}">\n'
                f"{body}\n</svg>\n")

    def save(self, path):
        os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
        data = self.to_string()
        with open(path, "w", encoding="utf-8") as f:
            f.write(data)
        return len(data.encode("utf-8"))


def num_op(v):
    return f"{float(v):.2f}".rstrip("0").rstrip(".")


def fmt_scale(v):
    r = round(float(v), 4)
    return f"{r:.4f}".rstrip("0").rstrip(".") if r != int(r) else str(int(r))


# ======================================================================================
# Geometry
# ======================================================================================

def polar(cx, cy, r, deg):
    """A point at `deg` degrees clockwise from the top (12 o'clock), on screen."""
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def rounded_rect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{num(x + r)},{num(y)} H{num(x + w - r)} A{num(r)},{num(r)} 0 0 1 {num(x + w)},{num(y + r)} "
            f"V{num(y + h - r)} A{num(r)},{num(r)} 0 0 1 {num(x + w - r)},{num(y + h)} H{num(x + r)} "
            f"A{num(r)},{num(r)} 0 0 1 {num(x)},{num(y + h - r)} V{num(y + r)} "
            f"A{num(r)},{num(r)} 0 0 1 {num(x + r)},{num(y)} Z")


def wedge_d(cx, cy, r_in, r_out, a0, a1):
    """A ring sector (or a pie slice when r_in is 0) from angle a0 to a1, degrees
    clockwise from the top."""
    large = 1 if (a1 - a0) % 360 > 180 else 0
    x0, y0 = polar(cx, cy, r_out, a0)
    x1, y1 = polar(cx, cy, r_out, a1)
    d = f"M{num(x0)},{num(y0)} A{num(r_out)},{num(r_out)} 0 {large} 1 {num(x1)},{num(y1)} "
    if r_in > 0:
        x2, y2 = polar(cx, cy, r_in, a1)
        x3, y3 = polar(cx, cy, r_in, a0)
        d += f"L{num(x2)},{num(y2)} A{num(r_in)},{num(r_in)} 0 {large} 0 {num(x3)},{num(y3)} Z"
    else:
        d += f"L{num(cx)},{num(cy)} Z"
    return d


def star_points(cx, cy, r_out, r_in=None, n=5, rot=0):
    if r_in is None:
        r_in = r_out * 0.45
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        out.append(polar(cx, cy, r, rot + i * 180 / n))
    return out


def heart_d(cx, cy, size):
    """A heart whose bounding box is about size x size, centred at (cx, cy)."""
    s = size / 100
    def p(x, y):
        return f"{num(cx + (x - 50) * s)},{num(cy + (y - 50) * s)}"
    return (f"M{p(50, 92)} C{p(30, 76)} {p(4, 58)} {p(4, 34)} C{p(4, 16)} {p(16, 6)} {p(29, 6)} "
            f"C{p(39, 6)} {p(46, 12)} {p(50, 20)} C{p(54, 12)} {p(61, 6)} {p(71, 6)} "
            f"C{p(84, 6)} {p(96, 16)} {p(96, 34)} C{p(96, 58)} {p(70, 76)} {p(50, 92)} Z")


def keyhole_d(cx, cy, size):
    """A keyhole (round top, flared slot) about size tall, centred at (cx, cy)."""
    s = size / 100
    r = 22 * s
    top = cy - 50 * s + r
    xl, xr = cx - 9 * s, cx + 9 * s
    bl, br = cx - 16 * s, cx + 16 * s
    bottom = cy + 50 * s
    # the slot joins the circle where |x - cx| = 9 s
    dy = math.sqrt(max(r * r - (9 * s) ** 2, 0))
    return (f"M{num(xl)},{num(top + dy)} A{num(r)},{num(r)} 0 1 1 {num(xr)},{num(top + dy)} "
            f"L{num(br)},{num(bottom)} L{num(bl)},{num(bottom)} Z")


def diamond_points(cx, cy, w, h=None):
    h = w if h is None else h
    return [(cx, cy - h / 2), (cx + w / 2, cy), (cx, cy + h / 2), (cx - w / 2, cy)]


def triangle_points(cx, cy, size):
    """An upward equilateral triangle fitting a size x size box (visually centred)."""
    h = size * 0.87
    return [(cx, cy - h * 0.58), (cx + size / 2, cy + h * 0.42), (cx - size / 2, cy + h * 0.42)]


def cross_points(cx, cy, size, t=None):
    t = size * 0.34 if t is None else t
    a, b = size / 2, t / 2
    return [(cx - b, cy - a), (cx + b, cy - a), (cx + b, cy - b), (cx + a, cy - b), (cx + a, cy + b),
            (cx + b, cy + b), (cx + b, cy + a), (cx - b, cy + a), (cx - b, cy + b), (cx - a, cy + b),
            (cx - a, cy - b), (cx - b, cy - b)]


# ======================================================================================
# Common shapes
# ======================================================================================

def rounded_panel(s, x, y, w, h, fill, shade=None, rx=12, lip=None, outline=True, sw=None):
    """A flat panel with a darker lower lip (its one shadow tone) and an ink outline."""
    from palette import shade as shade_of
    shade = shade or shade_of(fill)
    lip = lip if lip is not None else max(4, round(h * 0.08))
    s.rect(x, y, w, h, rx=rx, fill=shade)
    s.rect(x, y, w, h - lip, rx=rx, fill=fill)
    if outline:
        s.rect(x, y, w, h, rx=rx, stroke=INK, sw=sw)


def planks(s, x, y, w, h, n, fill, seam=INK, vertical=False, shade=None, joints=True,
           seed=1, sw=None, grain=None):
    """n planks filling the box, horizontal (or vertical), with seams, staggered end
    joints, the odd plank in the shadow tone and a few grain strokes."""
    rnd = _Rand(seed)
    s.rect(x, y, w, h, fill=fill)
    sw = sw if sw is not None else max(2, s.sw * 0.75)
    size = (w if vertical else h) / n
    length = h if vertical else w
    for i in range(n):
        a = (x if vertical else y) + i * size
        if shade and rnd.next() < 0.3:
            if vertical:
                s.rect(a, y, size, h, fill=shade)
            else:
                s.rect(x, a, w, size, fill=shade)
        if grain:
            for _ in range(2):
                t = a + size * (0.3 + 0.4 * rnd.next())
                g0 = rnd.next() * length * 0.7
                g1 = g0 + length * (0.1 + 0.2 * rnd.next())
                if vertical:
                    s.line(t, y + g0, t, y + g1, stroke=grain, sw=sw * 0.7)
                else:
                    s.line(x + g0, t, x + g1, t, stroke=grain, sw=sw * 0.7)
        if joints:
            off = length * (0.2 + 0.6 * rnd.next())
            for j in (off, off + length * 0.55):
                if j < length - 8:
                    if vertical:
                        s.line(a, y + j, a + size, y + j, stroke=seam, sw=sw)
                    else:
                        s.line(x + j, a, x + j, a + size, stroke=seam, sw=sw)
        if i > 0:
            if vertical:
                s.line(a, y, a, y + h, stroke=seam, sw=sw, cap="butt")
            else:
                s.line(x, a, x + w, a, stroke=seam, sw=sw, cap="butt")


def beveled_frame(s, x, y, w, h, t, light, dark, fill=None, outline=True, sw=None):
    """A picture-frame border of thickness t: top and left in `light`, bottom and right in
    `dark`, optional `fill` inside. Returns the inner box."""
    ix, iy, iw, ih = x + t, y + t, w - 2 * t, h - 2 * t
    if fill:
        s.rect(ix, iy, iw, ih, fill=fill)
    s.polygon([(x, y), (x + w, y), (ix + iw, iy), (ix, iy), (ix, iy + ih), (x, y + h)], fill=light)
    s.polygon([(x + w, y), (x + w, y + h), (x, y + h), (ix, iy + ih), (ix + iw, iy + ih), (ix + iw, iy)],
              fill=dark)
    if outline:
        s.rect(x, y, w, h, stroke=INK, sw=sw)
        s.rect(ix, iy, iw, ih, stroke=INK, sw=sw)
    return ix, iy, iw, ih


def wedge(s, cx, cy, r_in, r_out, a0, a1, **st):
    s.path(wedge_d(cx, cy, r_in, r_out, a0, a1), **st)


def star(s, cx, cy, r, r_in=None, n=5, rot=0, **st):
    s.polygon(star_points(cx, cy, r, r_in, n, rot), **st)


def heart(s, cx, cy, size, **st):
    s.path(heart_d(cx, cy, size), **st)


def keyhole(s, cx, cy, size, fill=INK, **st):
    s.path(keyhole_d(cx, cy, size), fill=fill, **st)


def chevron(s, cx, cy, w, h, direction="down", fill=WHITE, stroke=INK, sw=None, thickness=None):
    """A thick rounded chevron (a V) pointing up/down/left/right, filling a w x h box.
    Drawn as a wide ink stroke under a narrower coloured one."""
    sw = s.sw if sw is None else sw
    t = thickness or min(w, h) * 0.34
    ax, ay = w / 2 - t / 2, h / 2 - t / 2
    if direction in ("down", "up"):
        k = 1 if direction == "down" else -1
        p = [(cx - ax, cy - k * ay), (cx, cy + k * ay), (cx + ax, cy - k * ay)]
    else:
        k = 1 if direction == "right" else -1
        p = [(cx - k * ax, cy - ay), (cx + k * ax, cy), (cx - k * ax, cy + ay)]
    if stroke:
        s.polyline(p, stroke=stroke, sw=t + 2 * sw)
    s.polyline(p, stroke=fill, sw=t)


def arrow(s, x1, y1, x2, y2, width=10, head=None, colour=INK, **st):
    """A straight stroked arrow from (x1, y1) to (x2, y2) with a filled head."""
    head = head or width * 3
    ang = math.atan2(y2 - y1, x2 - x1)
    bx, by = x2 - head * 0.8 * math.cos(ang), y2 - head * 0.8 * math.sin(ang)
    s.line(x1, y1, bx, by, stroke=colour, sw=width)
    nx, ny = -math.sin(ang), math.cos(ang)
    s.polygon([(x2, y2), (bx - head * 0.2 * math.cos(ang) + nx * head * 0.6, by - head * 0.2 * math.sin(ang) + ny * head * 0.6),
               (bx - head * 0.2 * math.cos(ang) - nx * head * 0.6, by - head * 0.2 * math.sin(ang) - ny * head * 0.6)],
              fill=colour, stroke=colour, sw=max(1, width * 0.3))


def turn_arrow(s, cx, cy, r, clockwise=True, width=None, colour=INK, start=200, sweep=270):
    """A circular arrow: ↻ (clockwise) or ↺. The ring starts at `start` degrees (from the
    top, clockwise; mirrored for ↺) and runs `sweep` degrees; the head sits at its end."""
    width = width or r * 0.28
    sign = 1 if clockwise else -1
    a0 = sign * start
    a1 = a0 + sign * sweep
    x0, y0 = polar(cx, cy, r, a0)
    x1, y1 = polar(cx, cy, r, a1)
    large = 1 if sweep > 180 else 0
    s.path(f"M{num(x0)},{num(y0)} A{num(r)},{num(r)} 0 {large} {1 if clockwise else 0} {num(x1)},{num(y1)}",
           stroke=colour, sw=width, cap="round")
    t = math.radians(a1)
    tx, ty = sign * math.cos(t), sign * math.sin(t)   # direction of travel
    nx, ny = math.sin(t), -math.cos(t)                # outward
    hw, hl = width * 1.3, width * 2.0
    s.polygon([(x1 + tx * hl, y1 + ty * hl), (x1 + nx * hw, y1 + ny * hw), (x1 - nx * hw, y1 - ny * hw)],
              fill=colour, stroke=colour, sw=width * 0.3)


def check_mark(s, cx, cy, size, colour=INK, width=None):
    width = width or size * 0.16
    s.polyline([(cx - size * 0.38, cy + size * 0.02), (cx - size * 0.1, cy + size * 0.3),
                (cx + size * 0.4, cy - size * 0.3)], stroke=colour, sw=width)


# ======================================================================================
# Glyphs: digits and a few capitals as stroked paths in a 60 x 100 cell
# ======================================================================================

GLYPHS = {
    "0": "M30,6 C48,6 54,26 54,50 C54,74 48,94 30,94 C12,94 6,74 6,50 C6,26 12,6 30,6 Z",
    "1": "M14,24 L34,6 V94 M16,94 H50",
    "2": "M9,26 C9,13 18,6 30,6 C43,6 51,15 51,27 C51,45 34,58 8,94 H53",
    "3": "M10,15 C15,9 22,6 30,6 C43,6 51,14 51,26 C51,39 42,47 27,47 C44,47 54,57 54,71 "
         "C54,85 44,94 30,94 C20,94 12,90 7,84",
    "4": "M41,94 V6 L6,66 H56",
    "5": "M50,6 H15 L11,46 C17,40 23,38 30,38 C46,38 54,50 54,66 C54,84 44,94 28,94 C19,94 12,90 7,85",
    "6": "M48,12 C43,8 37,6 31,6 C15,6 8,28 8,58 C8,84 18,94 31,94 C45,94 54,84 54,68 "
         "C54,52 44,42 31,42 C20,42 12,48 8,58",
    "7": "M6,6 H54 L24,94",
    "8": "M30,47 C17,47 10,39 10,27 C10,14 18,6 30,6 C42,6 50,14 50,27 C50,39 43,47 30,47 "
         "C15,47 6,57 6,71 C6,86 16,94 30,94 C44,94 54,86 54,71 C54,57 45,47 30,47 Z",
    "9": "M12,88 C17,92 23,94 29,94 C45,94 52,72 52,42 C52,16 42,6 29,6 C15,6 6,16 6,32 "
         "C6,48 16,58 29,58 C40,58 48,52 52,42",
    "A": "M6,94 L30,6 L54,94 M14,64 H46",
    "E": "M52,6 H10 V94 H52 M10,50 H44",
    "I": "M30,6 V94 M16,6 H44 M16,94 H44",
    "L": "M10,6 V94 H52",
    "M": "M6,94 V6 L30,62 L54,6 V94",
    "N": "M8,94 V6 L52,94 V6",
    "O": "M30,6 C48,6 55,26 55,50 C55,74 48,94 30,94 C12,94 5,74 5,50 C5,26 12,6 30,6 Z",
    "P": "M10,94 V6 H32 C46,6 53,16 53,29 C53,42 46,52 32,52 H10",
    "R": "M10,94 V6 H32 C46,6 52,16 52,28 C52,40 46,50 32,50 H10 M30,50 L53,94",
    "S": "M51,17 C46,9 38,6 30,6 C18,6 9,13 9,26 C9,40 20,44 30,48 C42,52 52,58 52,72 "
         "C52,86 42,94 30,94 C20,94 12,90 7,83",
    "T": "M6,6 H54 M30,6 V94",
    "-": "M14,52 H46",
    ":": "M30,30 V31 M30,72 V73",
}


def glyph(s, ch, cx, cy, height, colour=INK, weight=None):
    """One glyph (digit, capital or '-' ':') as strokes, centred at (cx, cy), `height`
    tall. `weight` is the stroke width in pixels (default height / 8)."""
    d = GLYPHS[ch]
    k = height / 100.0
    weight = weight if weight is not None else height / 8
    with s.group(translate=(cx - 30 * k, cy - 50 * k), scale=k):
        s.path(d, stroke=colour, sw=weight / k, cap="round")


def glyph_run(s, text, cx, cy, height, colour=INK, weight=None, spacing=0.72):
    """A row of glyphs centred at (cx, cy); spaces leave a gap. Decoration only (the
    pictures carry no words)."""
    adv = height * spacing
    n = len(text)
    x0 = cx - adv * (n - 1) / 2
    for i, ch in enumerate(text):
        if ch != " ":
            glyph(s, ch, x0 + i * adv, cy, height, colour, weight)


def digit(s, n, cx, cy, height, colour=INK, weight=None):
    glyph(s, str(n), cx, cy, height, colour, weight)


# ======================================================================================
# The six symbols ○ △ □ ☆ ♥ ◇ (Board faces 0..5)
# ======================================================================================

SYMBOLS = ["circle", "triangle", "square", "star", "heart", "diamond"]


def symbol(s, which, cx, cy, size, colour=INK, weight=None):
    """Symbol by index (0 ○, 1 △, 2 □, 3 ☆, 4 ♥, 5 ◇) or name, fitting size x size.
    Outlined symbols are drawn as thick strokes; the heart is filled."""
    name = SYMBOLS[which] if isinstance(which, int) else which
    w = weight if weight is not None else size * 0.12
    r = size / 2 - w / 2
    if name == "circle":
        s.circle(cx, cy, r * 0.92, stroke=colour, sw=w)
    elif name == "triangle":
        s.polygon(triangle_points(cx, cy + size * 0.04, size - w * 1.2), stroke=colour, sw=w)
    elif name == "square":
        a = (size - w) * 0.8
        s.rect(cx - a / 2, cy - a / 2, a, a, stroke=colour, sw=w)
    elif name == "star":
        s.polygon(star_points(cx, cy + size * 0.04, r * 1.04, r * 0.46), stroke=colour, sw=w)
    elif name == "heart":
        heart(s, cx, cy, size * 0.98, fill=colour)
    elif name == "diamond":
        s.polygon(diamond_points(cx, cy, (size - w) * 0.98), stroke=colour, sw=w)
    else:
        raise ValueError(name)


# ======================================================================================
# Pictograms: cat, fish, bird, moon, key, star (Hacchi faces 0..5)
# ======================================================================================

PICTOS = ["cat", "fish", "bird", "moon", "key", "star"]


def picto(s, which, cx, cy, size, colour=INK, hole=None):
    """A filled silhouette by index (0 cat, 1 fish, 2 bird, 3 moon, 4 key, 5 star) or
    name, fitting size x size. `hole` is the colour of eyes and cut-outs (the background
    it stands on); None leaves them out."""
    name = PICTOS[which] if isinstance(which, int) else which
    k = size / 100.0
    with s.group(translate=(cx - 50 * k, cy - 50 * k), scale=k):
        f = dict(fill=colour)
        if name == "cat":
            s.path("M28,96 C22,74 28,58 40,52 L60,52 C72,58 78,74 72,96 Z", **f)
            s.circle(50, 36, 22, **f)
            s.polygon([(30, 30), (31, 6), (47, 18)], **f)
            s.polygon([(70, 30), (69, 6), (53, 18)], **f)
            s.path("M70,92 C90,92 96,76 86,62", stroke=colour, sw=8, cap="round")
            if hole:
                s.ellipse(42, 35, 3.5, 5, fill=hole)
                s.ellipse(58, 35, 3.5, 5, fill=hole)
        elif name == "fish":
            s.path("M8,50 C22,26 50,20 70,40 L92,22 L86,50 L92,78 L70,60 C50,80 22,74 8,50 Z", **f)
            s.polygon([(40, 30), (54, 18), (58, 34)], **f)
            if hole:
                s.circle(24, 46, 4.5, fill=hole)
                s.path("M46,36 C52,44 52,56 46,64", stroke=hole, sw=4, cap="round")
        elif name == "bird":
            s.path("M14,58 C14,40 30,32 46,38 C48,24 58,16 70,18 C80,20 84,28 84,34 L96,40 L84,44 "
                   "C84,64 70,80 48,80 C34,80 22,74 14,58 Z", **f)
            s.polygon([(16, 58), (2, 44), (4, 66)], **f)
            s.path("M42,86 V94 M56,86 V94", stroke=colour, sw=5, cap="round")
            if hole:
                s.circle(72, 30, 4, fill=hole)
                s.path("M30,54 C40,66 58,66 66,52", stroke=hole, sw=5, cap="round")
        elif name == "moon":
            s.path("M60,6 A44,44 0 1 0 94,70 A36,36 0 1 1 60,6 Z", **f)
        elif name == "key":
            s.circle(28, 50, 20, stroke=colour, sw=12)
            s.rect(44, 44, 52, 12, rx=3, **f)
            s.rect(72, 54, 10, 18, rx=2, **f)
            s.rect(86, 54, 10, 24, rx=2, **f)
        elif name == "star":
            s.polygon(star_points(50, 53, 48, 21), **f)
        # -- further pictograms that tie a clue to its lock --
        elif name == "helmet":
            s.path("M20,94 V50 C20,24 34,8 50,8 C66,8 80,24 80,50 V94 Z", **f)
            s.path("M50,8 C56,2 66,0 74,4", stroke=colour, sw=7, cap="round")
            if hole:
                s.rect(28, 44, 44, 10, rx=4, fill=hole)
                s.path("M50,62 V86 M38,66 V82 M62,66 V82", stroke=hole, sw=5, cap="round")
        elif name == "arrow":
            s.polygon([(6, 40), (56, 40), (56, 18), (94, 50), (56, 82), (56, 60), (6, 60)], **f)
        elif name == "sun":
            s.circle(50, 50, 23, **f)
            for i in range(12):
                a = i * 30
                p1, p2, p3 = polar(50, 50, 48, a), polar(50, 50, 30, a - 9), polar(50, 50, 30, a + 9)
                s.polygon([p1, p2, p3], **f)
        elif name == "window":
            s.rect(14, 8, 72, 80, rx=4, stroke=colour, sw=9)
            s.path("M50,8 V88 M14,46 H86", stroke=colour, sw=7)
            s.rect(6, 86, 88, 10, rx=3, **f)
        elif name == "locomotive":
            s.rect(10, 40, 52, 34, rx=6, **f)
            s.rect(58, 22, 34, 52, rx=4, **f)
            s.rect(20, 18, 12, 24, rx=2, **f)
            s.rect(16, 12, 20, 8, rx=3, **f)
            s.polygon([(10, 70), (2, 86), (14, 86)], **f)
            for x, r in ((24, 11), (50, 11), (76, 12)):
                s.circle(x, 84, r, **f)
            if hole:
                s.rect(65, 30, 20, 16, rx=3, fill=hole)
        elif name == "flame":
            s.path("M50,4 C60,24 82,36 82,62 C82,82 68,96 50,96 C32,96 18,82 18,62 C18,46 28,38 34,24 "
                   "C38,36 42,40 46,42 C48,30 48,16 50,4 Z", **f)
            if hole:
                s.path("M50,52 C56,62 64,68 64,78 C64,86 58,92 50,92 C42,92 36,86 36,78 C36,68 46,62 50,52 Z",
                       fill=hole)
        elif name == "envelope":
            s.rect(6, 20, 88, 60, rx=5, **f)
            if hole:
                s.polyline([(10, 26), (50, 56), (90, 26)], stroke=hole, sw=6)
        elif name == "ball":
            s.circle(50, 50, 44, **f)
            if hole:
                s.path("M26,30 C30,24 36,20 42,18", stroke=hole, sw=7, cap="round")
        elif name == "bomb":
            s.circle(46, 58, 38, **f)
            s.rect(36, 14, 20, 14, rx=3, **f)
            s.path("M46,16 C48,6 60,4 66,10", stroke=colour, sw=5, cap="round")
            s.polygon(star_points(74, 12, 12, 5, n=6), **f)
            if hole:
                s.circle(32, 46, 7, fill=hole)
        elif name == "knob":
            s.polygon(star_points(50, 50, 46, 40, n=12), **f)
            if hole:
                s.circle(50, 50, 26, fill=hole)
                s.rect(46, 12, 8, 30, rx=3, **f)
        elif name == "book":
            s.rect(12, 10, 70, 82, rx=6, **f)
            s.rect(82, 16, 8, 70, rx=2, **f)
            if hole:
                s.rect(22, 20, 50, 30, rx=3, fill=hole)
                s.rect(64, 44, 26, 16, rx=3, fill=hole)
        elif name == "gear":
            g = []
            for i in range(8):
                a = i * 45
                g += [polar(50, 50, 34, a - 17), polar(50, 50, 47, a - 10), polar(50, 50, 47, a + 10),
                      polar(50, 50, 34, a + 17)]
            s.polygon(g, **f)
            if hole:
                s.circle(50, 50, 13, fill=hole)
        elif name == "magnifier":
            s.circle(40, 40, 28, stroke=colour, sw=12)
            s.line(62, 62, 90, 90, stroke=colour, sw=16)
        elif name == "ring":
            s.circle(50, 50, 38, stroke=colour, sw=14)
        else:
            raise ValueError(name)


# Names picto() also knows, beyond the six faces.
PICTO_EXTRAS = ["helmet", "arrow", "sun", "window", "locomotive", "flame", "envelope", "ball", "bomb",
                "knob", "book", "gear", "magnifier", "ring"]


# ======================================================================================
# Bomb colour marks ● ■ ▲ ★ ◆ ✚ (faces 0..5: red, blue, green, yellow, white, black)
# ======================================================================================

MARKS = ["dot", "square", "triangle", "star", "diamond", "cross"]


def mark(s, which, cx, cy, size, colour=WHITE):
    """A filled mark by index (0 ●, 1 ■, 2 ▲, 3 ★, 4 ◆, 5 ✚) or name, fitting size x size."""
    name = MARKS[which] if isinstance(which, int) else which
    if name == "dot":
        s.circle(cx, cy, size * 0.42, fill=colour)
    elif name == "square":
        a = size * 0.74
        s.rect(cx - a / 2, cy - a / 2, a, a, rx=size * 0.06, fill=colour)
    elif name == "triangle":
        s.polygon(triangle_points(cx, cy + size * 0.05, size * 0.95), fill=colour, stroke=colour,
                  sw=size * 0.06)
    elif name == "star":
        star(s, cx, cy + size * 0.04, size * 0.52, size * 0.23, fill=colour)
    elif name == "diamond":
        s.polygon(diamond_points(cx, cy, size * 0.78, size * 0.96), fill=colour)
    elif name == "cross":
        s.polygon(cross_points(cx, cy, size * 0.9), fill=colour)
    else:
        raise ValueError(name)


def bomb_colour(i):
    """(name, fill, mark name, mark colour) of bomb colour i (0..5)."""
    return BOMB_COLOURS[i]


class _Rand:
    """A small repeatable random source, so pictures come out the same on every run."""

    def __init__(self, seed):
        self.v = (seed * 2654435761) & 0xFFFFFFFF or 1

    def next(self):
        self.v ^= (self.v << 13) & 0xFFFFFFFF
        self.v ^= self.v >> 17
        self.v ^= (self.v << 5) & 0xFFFFFFFF
        return (self.v & 0xFFFFFF) / float(0x1000000)


Rand = _Rand
