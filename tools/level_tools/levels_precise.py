"""The Precise challenge's stages (class "precise"), for make_levels.py, which writes them into
assets/Levels/precise. Nothing is drawn: the player holds a press to pour and lets go to stop.
Each stage holds one pipe, one glass and hot items. The level's glass only marks where the
stage's own glass stands (the mode puts "Items/Challenges/PreciseGlass" + stage there, its foot
where this one's foot is), on a slate stand as wide as that glass's foot; hot boards lie beside
the stand, so a glass poured over the rim spills onto them and costs a life. Hot pieces near
the stream make a sloppy pour dangerous without ever being in the stream's way.
"""
import json

LEVEL_CLASS = "precise"

GLASS = json.dumps({"manualSmile": True, "manualExcited": False, "disableTheme": True},
                   separators=(",", ":"))

# The stage glasses' foot widths and heights (modes/flows/precise_glass.cpp).
FOOT = [1.2, 1.0, 1.5, 0.9, 1.0, 1.3, 1.7, 1.0, 0.9, 0.9]
HEIGHT = [1.8, 1.6, 1.4, 2.0, 1.6, 1.3, 1.2, 1.9, 2.0, 1.4]


def hot_board(lv, x, y, w, h=0.4, angle=0):
    return lv.add("HotBoardStatic", x, y, angle,
                  json.dumps({"size": {"x": w, "y": h}}, separators=(",", ":")))


def stage(n, x, floor, drop=1.2, interval=0.06, spill=1.6):
    """Stage n's glass at x standing on y = floor, the pipe `drop` units over its rim: the
    water still falling when the press ends is what a pour cannot take back."""
    lv = Level_(f"level_{n}")
    stand = FOOT[n - 1] + 0.2
    lv.board_static(x, floor - 0.2, stand, 0.4)
    for s in (-1, 1):
        hot_board(lv, x + s * (stand / 2 + 0.1 + spill / 2), floor - 0.35, spill, 0.3)
    lv.add("Glass", x, floor + 0.91, 0, GLASS)
    lv.pipe(x, floor + HEIGHT[n - 1] + drop, 900, interval=interval, radius=0.05)
    lv.hint((x - 1, 6), (x + 1, 6))  # nothing is drawn: it only keeps the level text's shape
    lv.budget(0)
    return lv


Level_ = None


def levels(Level):
    global Level_
    Level_ = Level
    out = []

    lv = stage(1, 0, -3.0)
    out.append(lv)

    lv = stage(2, -1.5, -2.5, drop=1.3)  # at 1.2 a splash reads full before the water is in
    lv.static("HotBallStatic1", 1.6, 0.2)
    out.append(lv)

    lv = stage(3, 1.5, -3.5, drop=1.5)
    lv.static("HotTriangleStatic1", -2.0, -1.0)
    out.append(lv)

    lv = stage(4, 0, -2.0, interval=0.055)
    for s in (-1, 1):
        lv.static("HotBallStatic1", s * 1.9, 1.4)
    out.append(lv)

    lv = stage(5, -1.0, -4.0, drop=1.6, interval=0.055)
    hot_board(lv, 2.0, 0.5, 2.0, 0.3, 20)
    out.append(lv)

    lv = stage(6, 2.0, -2.5, interval=0.05)
    lv.static("HotLoveStatic1", -1.2, 1.0)
    out.append(lv)

    lv = stage(7, 0, -3.0, drop=1.4, interval=0.05)
    lv.static("HotBallStatic1", 2.4, 0.6)
    lv.static("HotTriangleStatic1", -2.6, -0.4)
    out.append(lv)

    lv = stage(8, -2.0, -3.0, interval=0.05)
    lv.static("HotTriangleStatic1", 0.6, -1.6)
    lv.static("HotLoveStatic1", 1.8, 1.8)
    out.append(lv)

    lv = stage(9, 1.0, -2.0, drop=1.3, interval=0.05)
    for x in (-1.2, 3.2):
        lv.static("HotBallStatic1", x, 1.8)
    out.append(lv)

    lv = stage(10, 0, -3.5, drop=0.9, interval=0.05)
    lv.static("HotLoveStatic1", -1.8, -0.6)
    lv.static("HotBallStatic1", 1.8, -0.6)
    hot_board(lv, 0, 0.6, 3.0, 0.3)
    out.append(lv)
    return out
