"""The Mooncake event's thirty days (class "mooncake2019"), for make_levels.py, which writes them
into assets/Levels/mooncake2019. Each day holds one or two mooncakes besides the water: a day is
won when every glass smiles and every mooncake is in a glass; a mooncake that drops out of the
level loses it.

Three ways a cake reaches the glass, each with the water:
- ahead: the cake hangs over the slope, clear of the stream; when the stroke ends it falls on the
  slope and rolls down ahead of the water into the glass;
- shelf: the cake waits on a tilted shelf over the glass's rim and rolls in once the stroke ends;
  the water comes by the slope;
- hang: the cakes hang right over the glass and drop in; the water must be brought round.
Most budgets are the house default (the hint leaves three stars); a few days are tighter, so
their hint earns two and the player must find a shorter line for the third.
"""
import math

from levels_classic_mid import aimed
from levels_power import mooncake

LEVEL_CLASS = "mooncake2019"


def side(s, x):
    return s * x


def tutorial(lv, x=-0.7, y=3.5):
    return lv.add("TutorialMooncake1", x, y, 0, "")


def ahead(lv, s=1, px=3.0, slope=(4.3, 1.5, 0.2, 0.2), floor=-4.6, rock=None, wall_height=3.4,
          cake_at=0.3):
    """The cake hangs over the slope, clear of the stream, and drops on it when the stroke ends:
    it rolls down ahead of the water into the glass."""
    lv.pipe(side(s, px), 4.8, 140)
    if rock:
        kind, rx, ry = rock
        lv.static(kind, side(s, rx), ry)
    ax, ay, bx, by = slope
    cx = ax + (bx - ax) * cake_at
    mooncake(lv, side(s, round(cx, 2)), round(ay + (by - ay) * cake_at + 0.9, 2))
    lv.ramp((side(s, ax), ay), (side(s, bx), by))
    aimed(lv, (side(s, bx), by), floor, wall_height=wall_height)


def shelf(lv, s=1, px=3.2, slope=(4.2, 1.6, 0.8, 0.4), floor=-4.4, rock=None, wall_height=2.6):
    """The cake waits on a shelf above the glass's near rim and rolls in once the stroke ends."""
    lv.pipe(side(s, px), 4.8, 140)
    if rock:
        kind, rx, ry = rock
        lv.static(kind, side(s, rx), ry)
    ax, ay, bx, by = slope
    lv.ramp((side(s, ax), ay), (side(s, bx), by))
    gx = aimed(lv, (side(s, bx), by), floor, wall_height=wall_height)
    # The shelf leans toward the glass: its low end over the rim nearest the slope.
    near = 1 if gx < side(s, bx) else -1
    top = floor + 3.1
    lv.board_static(gx + near * 1.05, top, 0.9, 0.3, 14 * near)
    mooncake(lv, gx + near * 1.15, top + 0.55)


def hang(lv, s=1, px=-3.0, gx=3.0, floor=-4.5, cakes=(3.2, 1.9), rock=("BallStatic1", 0.2, -1.6),
         slope=(-4.2, 1.9, 1.2, 0.4), wall_height=5.2):
    """The cakes hang over the glass and drop in when the stroke ends; the water comes after."""
    lv.pipe(side(s, px), 4.8, 130)
    for y in cakes:
        mooncake(lv, side(s, gx), y)
    if rock:
        kind, rx, ry = rock
        lv.static(kind, side(s, rx), ry)
    lv.glass(side(s, gx), floor, board=1.9, wall=s, wall_height=wall_height, wall_at=0.92)
    ax, ay, bx, by = slope
    lv.ramp((side(s, ax), ay), (side(s, bx), by))


# A tight day's budget: its hint uses about half of it, which leaves two stars.
TIGHT = "tight"
HINT_USE = 0.5

# (layout, its settings, TIGHT or None for the default budget)
DAYS = [
    (ahead, {}, None),
    (ahead, {"s": -1}, None),
    (shelf, {}, None),
    (hang, {}, None),
    (ahead, {"slope": (4.3, 1.9, 0.6, 0.9), "floor": -4.2}, None),
    (shelf, {"s": -1}, None),
    (hang, {"s": -1}, None),
    (ahead, {"s": -1, "px": 2.4, "slope": (3.7, 1.6, -0.4, 0.1),
             "rock": ("BallStatic1", 3.2, -2.2)}, None),
    (shelf, {"px": 2.4, "slope": (3.6, 2.2, 0.2, 0.9), "floor": -4.0}, None),
    (hang, {"gx": 2.6, "cakes": (3.4,), "rock": ("HexagonStatic1", -0.4, -2.2)}, None),
    (ahead, {"rock": ("HexagonStatic1", 3.4, -2.6)}, TIGHT),
    (shelf, {"s": -1, "rock": ("BallStatic1", 3.3, -1.6)}, None),
    (hang, {"s": -1, "gx": 2.5, "floor": -4.0, "slope": (-4.2, 2.3, 0.7, 1.0),
            "rock": ("HexagonStatic1", 0.0, -1.8)}, None),
    (ahead, {"s": -1, "slope": (4.3, 1.2, 0.8, -0.4), "floor": -4.9}, None),
    (shelf, {"px": 3.6, "slope": (4.5, 1.0, 1.2, -0.1), "floor": -4.8, "wall_height": 2.4,
             "rock": ("BallStatic1", 3.0, -2.4)}, None),
    (hang, {"px": -3.6, "cakes": (3.6, 2.3), "slope": (-4.5, 1.6, 1.3, 0.1),
            "rock": ("HexagonStatic1", -0.6, -2.0)}, None),
    (ahead, {"px": 3.5, "slope": (4.5, 2.0, 0.0, 0.5), "rock": ("BallStatic3", 2.4, -2.8)}, None),
    (shelf, {"s": -1, "px": 2.4, "slope": (3.6, 2.2, 0.2, 0.9), "floor": -4.0}, TIGHT),
    (hang, {"s": -1, "gx": 2.6, "cakes": (3.4,), "rock": ("HexagonStatic1", -0.4, -2.2)}, None),
    (ahead, {"s": -1, "px": 3.5, "slope": (4.5, 2.0, 0.0, 0.5),
             "rock": ("BallStatic3", 2.4, -2.8)}, None),
    (shelf, {"slope": (4.2, 2.1, 0.4, 1.0), "floor": -4.2, "rock": ("HexagonStatic1", 3.0, -1.8)},
     None),
    (hang, {"px": -2.4, "gx": 3.2, "cakes": (3.0, 1.7), "floor": -4.8,
            "slope": (-3.6, 2.0, 1.5, 0.2), "rock": ("BallStatic3", -0.8, -2.6)}, TIGHT),
    (ahead, {"px": 2.4, "slope": (3.7, 1.6, -0.4, 0.1), "floor": -4.0}, None),
    (shelf, {"s": -1, "px": 3.6, "slope": (4.5, 1.0, 1.2, -0.1), "floor": -4.8,
             "wall_height": 2.4, "rock": ("HexagonStatic1", 3.0, -2.4)}, None),
    (hang, {"s": -1, "px": -3.6, "cakes": (3.6, 2.3), "slope": (-4.5, 1.6, 1.3, 0.1),
            "rock": ("BallStatic2", -0.5, -1.4)}, None),
    (ahead, {"s": -1, "slope": (4.3, 1.9, 0.6, 0.9), "floor": -4.2,
             "rock": ("HexagonStatic1", -2.4, -2.4)}, None),
    (shelf, {"slope": (4.2, 1.2, 1.0, 0.0), "floor": -4.6, "rock": ("BallStatic3", -1.6, 2.6)},
     TIGHT),
    (hang, {"s": -1, "px": -2.4, "gx": 3.2, "cakes": (3.0, 1.7), "floor": -4.8,
            "slope": (-3.6, 2.0, 1.5, 0.2), "rock": ("BallStatic3", -0.8, -2.6)}, None),
    (ahead, {"slope": (4.3, 1.2, 0.8, -0.4), "floor": -4.9, "rock": ("BallStatic2", -2.8, 1.0)},
     None),
    (hang, {"gx": 2.8, "cakes": (3.5, 2.2, 0.9), "floor": -4.6, "wall_height": 6.0,
            "slope": (-4.2, 2.2, 1.0, 0.6)}, None),
]


def levels(Level):
    out = []
    for day, (fn, kw, ink) in enumerate(DAYS, start=1):
        lv = Level(f"level_{day}")
        fn(lv, **kw)
        if day == 1:
            tutorial(lv)
        if ink == TIGHT:
            first = lv.hints[0]
            length = sum(math.dist(first[i - 1], first[i]) for i in range(1, len(first)))
            lv.budget(round(length / HINT_USE, 1))
        out.append(lv)
    return out
