"""The shared pictures: the bars, buttons and arrows of the screen (ui/) and the parts
that many frames show as separate pictures (parts/): lamps, keys, dials, caps, screws,
gems, keyhole plates and the opera glasses' mask."""

import os

from palette import (INK, WOOD_DARK, WOOD_MID, WOOD_LIGHT, PLASTER, PLASTER_SHADE, BRASS, BRASS_DARK, NIGHT,
                     SKY, GREEN, RED, WHITE, UI_DARK, SLOT_X, SLOT_Y, SLOT_SIZE, SW_CLOSE, SW_WALL)
from svg import Svg, glyph, check_mark, picto, rounded_rect_d
import parts


def _save(s, out, *path):
    s.save(os.path.join(out, *path))


def card(s, x, y, w, h, rim=14, fill=PLASTER):
    """A plaster card with a brass rim (hint card, detail card, message card)."""
    r = 28
    s.rect(x + 4, y + 10, w - 8, h - 6, rx=r, fill=INK, opacity=0.45)  # drop shadow
    s.rect(x, y, w, h - 4, rx=r, fill=BRASS_DARK)
    s.rect(x, y, w, h - 10, rx=r, fill=BRASS)
    s.rect(x, y, w, h - 4, rx=r, stroke=INK, sw=4)
    s.rect(x + rim, y + rim, w - 2 * rim, h - 2 * rim - 4, rx=r - rim / 2, fill=fill, stroke=INK, sw=3)
    s.rect(x + rim + 10, y + rim + 10, w - 2 * rim - 20, h - 2 * rim - 24, rx=r - rim,
           stroke=PLASTER_SHADE, sw=3)


def ui_button(s, x, y, w, h, fill=NIGHT, rim=BRASS):
    """A UI button background: a flat panel with a brass rim and a darker lip."""
    r = min(w, h) * 0.24
    s.rect(x + 2, y + 2, w - 4, h - 4, rx=r, fill=BRASS_DARK)
    s.rect(x + 2, y + 2, w - 4, h - 10, rx=r, fill=rim)
    s.rect(x + 8, y + 8, w - 16, h - 22, rx=r - 6, fill=fill)
    s.rect(x + 2, y + 2, w - 4, h - 4, rx=r, stroke=INK, sw=4)


def build_ui(out):
    # top bar
    s = Svg(900, 120)
    s.rect(0, 0, 900, 120, fill=UI_DARK)
    s.rect(0, 112, 900, 8, fill=BRASS_DARK)
    s.rect(0, 110, 900, 3, fill=BRASS)
    # nothing between the two buttons: a line there would read as a progress bar
    _save(s, out, "ui", "topbar.svg")

    # inventory bar with its six slot wells
    s = Svg(900, 240)
    s.rect(0, 0, 900, 240, fill=UI_DARK)
    s.rect(0, 0, 900, 8, fill=BRASS_DARK)
    s.rect(0, 7, 900, 3, fill=BRASS)
    s.rect(8, 36, 884, 168, rx=22, fill=INK)
    s.rect(8, 36, 884, 168, rx=22, stroke=NIGHT, sw=3)
    y = SLOT_Y - 1220
    for x in SLOT_X:
        s.rect(x - 4, y - 4, SLOT_SIZE + 8, SLOT_SIZE + 8, rx=18, fill=UI_DARK)
        s.rect(x, y, SLOT_SIZE, SLOT_SIZE, rx=14, fill=NIGHT)
        s.rect(x, y, SLOT_SIZE, 16, rx=8, fill=UI_DARK, opacity=0.55)   # the well's inner shadow
        s.rect(x, y, SLOT_SIZE, SLOT_SIZE, rx=14, stroke=INK, sw=4)
    _save(s, out, "ui", "invbar.svg")

    # the plate behind the caption that answers a refused tap
    s = Svg(820, 110)
    s.rect(0, 0, 820, 110, rx=40, fill=UI_DARK, opacity=0.86)
    s.rect(3, 3, 814, 104, rx=37, stroke=BRASS_DARK, sw=3)
    _save(s, out, "ui", "caption_plate.svg")

    # slot selection frame: a 6 px brass border
    s = Svg(130, 130)
    s.rect(3, 3, 124, 124, rx=14, stroke=BRASS, sw=6)
    s.rect(7, 7, 116, 116, rx=11, stroke=BRASS_DARK, sw=2)
    _save(s, out, "ui", "slot_frame.svg")

    # magnifier button
    s = Svg(200, 100)
    ui_button(s, 0, 0, 200, 100)
    cx, cy = 92, 44
    s.line(cx + 20, cy + 20, cx + 44, cy + 40, stroke=INK, sw=16)
    s.line(cx + 20, cy + 20, cx + 44, cy + 40, stroke=WOOD_MID, sw=9)
    s.circle(cx, cy, 26, fill=SKY)
    s.path(f"M{cx - 16},{cy - 6} A18,18 0 0 1 {cx - 4},{cy - 17}", stroke=WHITE, sw=5)
    s.circle(cx, cy, 26, stroke=INK, sw=13)
    s.circle(cx, cy, 26, stroke=BRASS, sw=7)
    _save(s, out, "ui", "btn_mag.svg")

    # hint button background (its caption is a text label)
    s = Svg(200, 100)
    ui_button(s, 0, 0, 200, 100)
    _save(s, out, "ui", "btn_hint.svg")

    # navigation arrows, each with its pressed look ("_on")
    for name, fn, w, h in (("arrow_back", lambda s, p: parts.back_arrow(s, 0, 0, 150, 100, p), 150, 100),
                           ("arrow_down", lambda s, p: _down_arrow(s, p), 150, 100),
                           ("arrow_up", lambda s, p: parts.back_arrow(s, 0, 0, 150, 100, p, "up", double=True), 150, 100),
                           ("arrow_left", lambda s, p: parts.turn_arrow_l(s, 0, 0, 90, 140, p), 90, 140),
                           ("arrow_right", lambda s, p: parts.turn_arrow_r(s, 0, 0, 90, 140, p), 90, 140)):
        for pressed in (False, True):
            s = Svg(w, h, sw=4)
            fn(s, pressed)
            _save(s, out, "ui", name + ("_on" if pressed else "") + ".svg")

    # item detail: backdrop, card and the CLOSE button background
    s = Svg(900, 1100)
    s.rect(0, 0, 900, 1100, fill=INK, opacity=0.7)
    _save(s, out, "ui", "detail_backdrop.svg")
    s = Svg(760, 760)
    card(s, 0, 0, 760, 760, fill=PLASTER)
    _save(s, out, "ui", "detail_card.svg")
    s = Svg(300, 110)
    ui_button(s, 0, 0, 300, 110)
    _save(s, out, "ui", "btn_detail_close.svg")

    # hint overlay
    s = Svg(900, 1600)
    s.rect(0, 0, 900, 1600, fill=INK, opacity=0.7)
    _save(s, out, "ui", "hint_backdrop.svg")
    s = Svg(700, 500)
    card(s, 0, 0, 700, 500)
    _save(s, out, "ui", "hint_card.svg")
    s = Svg(240, 100)
    ui_button(s, 0, 0, 240, 100)
    _save(s, out, "ui", "btn_next.svg")
    s = Svg(240, 100)
    ui_button(s, 0, 0, 240, 100, fill=WOOD_DARK)
    _save(s, out, "ui", "btn_close.svg")

    # the video box: its card and YES / NO backgrounds
    s = Svg(700, 500)
    card(s, 0, 0, 700, 500)
    # a small film pictogram in the top corner, no words
    s.rect(44, 40, 64, 46, rx=8, fill=NIGHT)
    s.polygon([(66, 50), (66, 76), (88, 63)], fill=WHITE)
    _save(s, out, "ui", "video_card.svg")
    s = Svg(260, 110)
    ui_button(s, 0, 0, 260, 110, fill=GREEN)
    _save(s, out, "ui", "btn_yes.svg")
    s = Svg(260, 110)
    ui_button(s, 0, 0, 260, 110, fill=WOOD_DARK)
    _save(s, out, "ui", "btn_no.svg")

    # white-out
    s = Svg(900, 1600)
    s.rect(0, 0, 900, 1600, fill=WHITE)
    _save(s, out, "ui", "whiteout.svg")


def _down_arrow(s, pressed):
    """The S wall's way down to the floor: a chevron over a short floor line."""
    parts.back_arrow(s, 0, 0, 150, 100, pressed, "down", double=True)


# sizes of the face buttons in the room's panels: (set, w, h, count, used by)
DIALS = [
    ("digit", 120, 160, 10, "DoorPanel KeyDoor"),
    ("digit", 80, 120, 10, "DiaryOpen Diary"),
    ("symbol", 200, 200, 6, "BoardPanel Board"),
    ("colour", 120, 150, 6, "BombPanel Bomb"),
    ("picto", 120, 160, 6, "HatchLock Hacchi"),
]
CAPS = [(120, 60), (80, 60), (200, 60)]


def build_parts(out):
    # lamps
    for size in (50, 60):
        for state in ("ng", "ok", "off"):
            s = Svg(size, size, sw=4)
            parts.lamp(s, 0, 0, size, size, state)
            _save(s, out, "parts", f"lamp_{state}.svg" if size == 50 else f"lamp_{state}_{size}.svg")

    # keypad key, blank, with its pressed look; its digits and the ok mark separately
    for pressed in (False, True):
        s = Svg(110, 78, sw=4)
        parts.key_cap(s, 0, 0, 110, 78, pressed)
        _save(s, out, "parts", "key_on.svg" if pressed else "key.svg")
    for i in range(10):
        s = Svg(110, 78, sw=4)
        glyph(s, str(i), 55, 35, 44, INK, weight=6)
        _save(s, out, "parts", f"key_digit_{i}.svg")
    s = Svg(110, 78, sw=4)
    check_mark(s, 55, 35, 44, GREEN, width=8)
    _save(s, out, "parts", "key_ok.svg")

    # face buttons: a blank dial per size, and every face of its set
    for kind, w, h, n, _ in DIALS:
        s = Svg(w, h, sw=SW_CLOSE)
        parts.brass_dial(s, 0, 0, w, h)
        _save(s, out, "parts", f"dial_{w}x{h}.svg")
        for i in range(n):
            s = Svg(w, h, sw=SW_CLOSE)
            parts.dial_face(s, kind, i, 0, 0, w, h)
            _save(s, out, "parts", f"dial_{kind}_{w}x{h}_{i}.svg")
    for w, h in CAPS:
        for up in (True, False):
            for pressed in (False, True):
                s = Svg(w, h, sw=SW_CLOSE)
                parts.dial_cap(s, 0, 0, w, h, up, pressed)
                _save(s, out, "parts", f"cap_{'up' if up else 'down'}_{w}x{h}{'_on' if pressed else ''}.svg")

    # screws, gems, keyhole plates
    s = Svg(80, 80, sw=SW_CLOSE)
    parts.screw_head(s, 40, 38, 30)
    _save(s, out, "parts", "screw.svg")
    s = Svg(80, 80, sw=SW_CLOSE)
    parts.screw_hole(s, 40, 40, 12)
    _save(s, out, "parts", "screw_hole.svg")
    for c in ("red", "green", "blue"):
        s = Svg(100, 100, sw=SW_CLOSE)
        parts.gem(s, 50, 50, 44, c)
        _save(s, out, "parts", f"gem_{c}.svg")
    for unlocked in (False, True):
        s = Svg(100, 150, sw=SW_CLOSE)
        parts.keyhole_plate(s, 50, 75, 90, 140, unlocked=unlocked)
        _save(s, out, "parts", "keyhole_unlocked.svg" if unlocked else "keyhole_locked.svg")

    # the opera glasses' view, over a whole frame
    s = Svg(900, 1100, sw=SW_CLOSE)
    parts.opera_mask(s)
    _save(s, out, "parts", "opera_mask.svg")


def build(out):
    build_ui(out)
    build_parts(out)
