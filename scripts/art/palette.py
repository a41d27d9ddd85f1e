"""The room's palette: the only colours any picture may use.

Names follow docs/room.md section 2 (ink, woodDark, ...) in Python's constant style.
Depth comes from one flat shadow tone per material: see SHADE.
"""

INK = "#2B1D16"            # outlines, black bomb face, deep shadow
WOOD_DARK = "#5A3A29"      # beams, floor, furniture shadow, scorched tiles
WOOD_MID = "#8A5A3B"       # furniture, wainscot
WOOD_LIGHT = "#C48A58"     # furniture highlights, toys
PLASTER = "#E9D8B8"        # walls
PLASTER_SHADE = "#CDB894"  # wall shadow, paper
BRASS = "#D9A441"          # fittings, keys, dials, pressed arrows, selection frame
BRASS_DARK = "#A8782A"     # brass shadow
NIGHT = "#24344D"          # window sky, UI panels, opera mask edge
SKY = "#7FA7C9"            # glass, mirror, dawn sky
RED = "#C2412D"
ORANGE = "#E07B2E"
YELLOW = "#F2C84B"
GREEN = "#4E8A4A"
CYAN = "#49A9B8"
BLUE = "#3C6EB4"
PURPLE = "#7A4F9A"
WHITE = "#FAF6EE"          # highlights, arrows, card, white bomb colour
UI_DARK = "#1E1A18"        # top bar, inventory bar (50 % behind the arrows)

# The same colours under the names used in docs/room.md.
PALETTE = {
    "ink": INK, "woodDark": WOOD_DARK, "woodMid": WOOD_MID, "woodLight": WOOD_LIGHT,
    "plaster": PLASTER, "plasterShade": PLASTER_SHADE, "brass": BRASS,
    "brassDark": BRASS_DARK, "night": NIGHT, "sky": SKY, "red": RED, "orange": ORANGE,
    "yellow": YELLOW, "green": GREEN, "cyan": CYAN, "blue": BLUE, "purple": PURPLE,
    "white": WHITE, "uiDark": UI_DARK,
}

# One flat shadow tone per material (face colour -> its shadow).
SHADE = {
    PLASTER: PLASTER_SHADE,
    WHITE: PLASTER_SHADE,
    PLASTER_SHADE: WOOD_LIGHT,
    WOOD_LIGHT: WOOD_MID,
    WOOD_MID: WOOD_DARK,
    WOOD_DARK: INK,
    BRASS: BRASS_DARK,
    BRASS_DARK: WOOD_DARK,
    SKY: BLUE,
    BLUE: NIGHT,
    NIGHT: UI_DARK,
    YELLOW: ORANGE,
    ORANGE: RED,
    RED: WOOD_DARK,
    GREEN: NIGHT,
    CYAN: BLUE,
    PURPLE: NIGHT,
    INK: UI_DARK,
}


def shade(colour):
    """The flat shadow tone of a material colour."""
    return SHADE.get(colour, INK)


# Outline widths (ink, round joins).
SW_WALL = 4       # wall views (group "walls")
SW_CLOSE = 6      # close-ups and item pictures
SW_SLOT = 4       # 130 x 130 slot pictures
JOIN = "round"
CAP = "round"

# The six bomb colours in face order 0..5, each with its mark and the mark's colour.
BOMB_COLOURS = [
    ("red", RED, "dot", WHITE),
    ("blue", BLUE, "square", WHITE),
    ("green", GREEN, "triangle", WHITE),
    ("yellow", YELLOW, "star", INK),
    ("white", WHITE, "diamond", INK),
    ("black", INK, "cross", WHITE),
]

# Screen layout (design pixels). The view area is where every frame's picture goes;
# a frame background is 900 x 1100 and is drawn at screen (0, 120).
SCREEN_W, SCREEN_H = 900, 1600
VIEW_X, VIEW_Y, VIEW_W, VIEW_H = 0, 120, 900, 1100
SLOT_X = [20, 166, 312, 458, 604, 750]
SLOT_Y = 1275
SLOT_SIZE = 130
ITEM_SIZE = 700


def vy(screen_y):
    """Screen y -> y inside a view-area picture."""
    return screen_y - VIEW_Y


def vrect(x, y, w, h):
    """A screen rectangle (as given in docs/room.md) -> the same rectangle in view-area picture coordinates."""
    return (x, y - VIEW_Y, w, h)
