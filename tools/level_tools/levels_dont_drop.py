"""The tap-away challenge's levels (class "dont_drop"), for make_levels.py, which writes them into
assets/Levels/dont_drop. Nothing is drawn here: the water pours from the start, and the player taps
movable things away so that every glass falls onto a hot item while no drop ever touches one.

Every movable thing (a board, a capsule, a ball, the glasses themselves) can be tapped away. The
ones the player should tap carry their place in the tap order as their custom data ("1", "2", ...),
which the hint shows as labels and the level checker taps in that order; the others are traps or
scenery. Things rest until the first tap, then fall. A glass lands in a hot pit (a hot floor
between two walls, so a glass that topples stays on the heat); the water pours into basins of
static boards, or falls past everything. Parts: 1 to 10, 11 to 15, 16 to 20.
"""
import json

LEVEL_CLASS = "dont_drop"

PEG = 0.35          # BallStatic2's radius
SHELF_H = 0.3       # a shelf's thickness
GLASS_HALF = 0.91   # from a glass's foot to its middle
GLASS_CLEAR = "{\"manualSmile\":false,\"manualExcited\":false,\"disableTheme\":false}"


def _size(w, h):
    return {"x": w, "y": h}


def shelf(lv, x, top, w, label="", angle=0, pegs=True):
    """A movable board whose top is at `top`, on two round pegs under its ends."""
    lv.add("Board", x, top - SHELF_H / 2, angle,
           json.dumps({"size": _size(w, SHELF_H), "customData": label}, separators=(",", ":")))
    if pegs:
        for dx in (-(w / 2 - 0.35), w / 2 - 0.35):
            lv.static("BallStatic2", x + dx, top - SHELF_H - PEG + 0.02)
    return lv


def slant(lv, x, y, w, angle, label=""):
    """A movable board turned by angle degrees, each end on a peg."""
    import math
    lv.add("Board", x, y, angle,
           json.dumps({"size": _size(w, SHELF_H), "customData": label}, separators=(",", ":")))
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    for t in (-(w / 2 - 0.35), w / 2 - 0.35):
        px, py = x + t * c, y + t * s
        lv.static("BallStatic2", px + s * (SHELF_H / 2 + PEG - 0.02), py - c * (SHELF_H / 2 + PEG - 0.02))
    return lv


def capsule(lv, x, top, length, label=""):
    """A movable capsule (0.5 thick) lying on its side, its top at `top`, on two pegs."""
    lv.add("Capsule1", x, top - 0.25, 90,
           json.dumps({"length": length, "customData": label}, separators=(",", ":")))
    for dx in (-(length / 2 - 0.4), length / 2 - 0.4):
        lv.static("BallStatic2", x + dx, top - 0.5 - PEG + 0.02)
    return lv


def slide(lv, gx, y, angle, label=""):
    """A slanted board across a glass's way down, its pegs clear of the glass's path: a glass
    landing on it slides off the level's side."""
    import math
    return slant(lv, gx - 0.5 * math.sin(math.radians(angle)), y, 3.6, angle, label)


def glass(lv, x, foot):
    return lv.add("Glass", x, foot + GLASS_HALF, 0, GLASS_CLEAR)


def pit(lv, x, floor, w, wall=1.6, hot="board"):
    """A hot floor between two static walls; its top at `floor`."""
    lv.add("HotBoardStatic", x, floor - 0.15, 0,
           json.dumps({"size": _size(w, 0.3)}, separators=(",", ":")))
    for side in (-1, 1):
        lv.board_static(x + side * (w / 2 + 0.15), floor + wall / 2 - 0.3, wall, 0.3, 90)
    if hot == "ball":
        lv.static("HotBallStatic1", x, floor + 0.3)
    return lv


def basin(lv, x, floor, w, h=1.6):
    """A static cup that keeps the water: a floor and two walls."""
    lv.board_static(x, floor - 0.15, w + 0.6, 0.3)
    for side in (-1, 1):
        lv.board_static(x + side * (w / 2 + 0.15), floor + h / 2 - 0.15, h, 0.3, 90)
    return lv


def trap_basin(lv, x, floor, w, h=1.6):
    """A cup whose floor is a movable board boxed in by its walls: tapped away, its water
    falls."""
    shelf(lv, x, floor, w - 0.02)
    for side in (-1, 1):
        lv.board_static(x + side * (w / 2 + 0.15), floor + h / 2 - 0.5, h + 0.6, 0.3, 90)
    return lv


def pipe(lv, x, y, count):
    return lv.pipe(x, y, count, direction=2, velocity=1)


# ---------------------------------------------------------------------------------------------
# Part 1: one tap, then the order of a few.

def first_tap(lv):
    """One shelf holds the glass over the heat; the water fills a cup to the side."""
    pipe(lv, -3.0, 5.0, 50)
    basin(lv, -3.0, -1.5, 2.0)
    shelf(lv, 1.2, 0.5, 3.2, "1")
    glass(lv, 1.2, 0.5)
    pit(lv, 1.2, -4.5, 2.2)


def other_side(lv):
    """The same the other way round, the glass higher."""
    pipe(lv, 3.2, 5.0, 50)
    basin(lv, 3.2, -2.5, 2.0)
    shelf(lv, -1.4, 2.0, 3.2, "1")
    glass(lv, -1.4, 2.0)
    pit(lv, -1.4, -3.5, 2.2)


def two_shelves(lv):
    """Two shelves under the glass: both must go."""
    pipe(lv, -3.3, 5.0, 50)
    basin(lv, -3.3, -3.0, 2.0)
    shelf(lv, 1.0, 2.5, 3.2, "2")
    glass(lv, 1.0, 2.5)
    shelf(lv, 1.0, -0.5, 3.2, "1")
    pit(lv, 1.0, -5.0, 2.2)


def two_glasses(lv):
    """A glass over each pit, the water poured between them."""
    pipe(lv, 0.0, 5.0, 45)
    basin(lv, 0.0, -2.0, 1.6, 2.0)
    for x, n in ((-3.0, "1"), (3.0, "2")):
        shelf(lv, x, 1.0, 3.2, n)
        glass(lv, x, 1.0)
        pit(lv, x, -4.8, 2.2)


def slide_away(lv):
    """A slanted board under the glass would throw it out of the level: tap it first."""
    pipe(lv, 3.0, 5.0, 50)
    basin(lv, 3.0, -2.0, 2.0)
    shelf(lv, -1.8, 3.0, 3.2, "2")
    glass(lv, -1.8, 3.0)
    slide(lv, -1.8, 0.3, 30, "1")
    pit(lv, -1.8, -4.6, 2.2)


def wide_pit(lv):
    """The cup's floor can be tapped away too, over the same hot floor: leave it."""
    pipe(lv, -2.2, 5.0, 45)
    trap_basin(lv, -2.2, 0.5, 2.0)
    shelf(lv, 2.2, 1.5, 3.2, "1")
    glass(lv, 2.2, 1.5)
    pit(lv, 0.0, -4.5, 8.0)


def three_glasses(lv):
    """Three glasses in a row over one long hot floor; the cup sits above the middle one."""
    pipe(lv, 0.0, 5.6, 40)
    basin(lv, 0.0, 3.6, 2.0, 1.4)
    for x, top, n in ((-3.2, 0.2, "1"), (0.0, 1.6, "2"), (3.2, 0.2, "3")):
        shelf(lv, x, top, 3.2, n)
        glass(lv, x, top)
    pit(lv, 0.0, -5.0, 9.0)


def tall_stack(lv):
    """Three shelves stacked under one glass."""
    pipe(lv, 3.4, 5.0, 50)
    basin(lv, 3.4, -4.0, 1.8)
    shelf(lv, -0.6, 3.5, 3.2, "3")
    glass(lv, -0.6, 3.5)
    shelf(lv, -0.6, 1.0, 3.2, "2")
    shelf(lv, -0.6, -1.5, 3.2, "1")
    pit(lv, -0.6, -5.5, 2.2)


def capsule_rest(lv):
    """The glass stands on a capsule; a hot ball waits in the pit."""
    pipe(lv, -3.4, 5.0, 50)
    basin(lv, -3.4, -1.0, 1.8)
    capsule(lv, 1.5, 1.0, 3.2, "1")
    glass(lv, 1.5, 1.0)
    pit(lv, 1.5, -4.0, 2.4, hot="ball")


def ramp_and_pair(lv):
    """Two glasses: one shelf is simple, the other glass has a slanted board to clear first."""
    pipe(lv, 0.2, 5.6, 40)
    basin(lv, 0.2, 2.6, 1.6, 1.4)
    shelf(lv, -3.0, 3.0, 3.2, "3")
    glass(lv, -3.0, 3.0)
    slide(lv, -3.0, 0.2, -30, "2")
    pit(lv, -3.0, -5.0, 2.2)
    shelf(lv, 3.0, 0.0, 3.2, "1")
    glass(lv, 3.0, 0.0)
    pit(lv, 3.0, -5.0, 2.2)


# ---------------------------------------------------------------------------------------------
# Part 2: traps that hold the water.

def held_back(lv):
    """A board holds the water over the heat; the glass goes down beside it."""
    pipe(lv, 2.6, 5.4, 45)
    trap_basin(lv, 2.6, 2.0, 1.8)
    shelf(lv, -2.0, 1.0, 3.2, "1")
    glass(lv, -2.0, 1.0)
    pit(lv, 0.3, -5.0, 8.6)


def down_the_slope(lv):
    """The glass drops onto a fixed slope that takes it down to the heat on the other side."""
    pipe(lv, -3.4, 5.4, 45)
    basin(lv, -3.4, 1.8, 1.8)
    shelf(lv, -0.8, 1.6, 3.2, "1")
    glass(lv, -0.8, 1.6)
    lv.board_static(0.2, -2.65, 4.7, 0.3, -32)
    pit(lv, 3.0, -6.0, 2.4, wall=1.8)


def two_cups(lv):
    """Two pipes, two cups, one glass far below between them."""
    pipe(lv, -3.3, 5.4, 35)
    pipe(lv, 3.3, 5.4, 35)
    basin(lv, -3.3, 2.0, 1.8)
    basin(lv, 3.3, 2.0, 1.8)
    shelf(lv, 0.0, 3.0, 3.2, "2")
    glass(lv, 0.0, 3.0)
    shelf(lv, 0.0, -0.5, 3.2, "1")
    pit(lv, 0.0, -5.2, 2.2)


def pair_under_cup(lv):
    """Two glasses on one long shelf under a cup with a movable floor."""
    pipe(lv, 0.0, 5.6, 40)
    trap_basin(lv, 0.0, 3.4, 1.8, 1.3)
    shelf(lv, 0.0, 0.0, 6.6, "1")
    glass(lv, -2.0, 0.0)
    glass(lv, 2.0, 0.0)
    pit(lv, 0.0, -4.8, 7.8)


def balls_in_the_way(lv):
    """A capsule under the glass carries a loose ball at its end, over the pit's wall."""
    pipe(lv, -3.5, 5.0, 45)
    basin(lv, -3.5, -0.5, 1.6)
    shelf(lv, 1.4, 3.0, 3.2, "2")
    glass(lv, 1.4, 3.0)
    capsule(lv, 1.4, -1.0, 3.4, "1")
    lv.add("Ball2", 3.3, -0.6, 0, '{"customData":""}')
    pit(lv, 1.4, -5.4, 2.4)


# ---------------------------------------------------------------------------------------------
# Part 3: longer orders.

def slide_pair(lv):
    """Both glasses sit over slanted boards that would throw them out."""
    pipe(lv, 0.0, 5.6, 40)
    basin(lv, 0.0, 2.2, 1.6, 1.4)
    shelf(lv, -3.0, 3.4, 3.2, "2")
    glass(lv, -3.0, 3.4)
    slide(lv, -3.0, 0.6, 32, "1")
    shelf(lv, 3.0, 3.4, 3.2, "4")
    glass(lv, 3.0, 3.4)
    slide(lv, 3.0, 0.6, -32, "3")
    pit(lv, -3.0, -5.0, 2.2)
    pit(lv, 3.0, -5.0, 2.2)


def staircase(lv):
    """Three glasses on steps, a cup at the top of the stairs."""
    pipe(lv, 3.2, 5.6, 35)
    basin(lv, 3.2, 3.2, 1.6, 1.4)
    for x, top, n in ((-3.2, 2.6, "3"), (-0.1, 1.0, "2"), (3.0, -0.6, "1")):
        shelf(lv, x, top, 3.1, n)
        glass(lv, x, top)
    pit(lv, 0.0, -5.6, 9.2)


def trap_and_stack(lv):
    """A cup with a movable floor over the heat, and a stack of two shelves under the glass."""
    pipe(lv, -2.8, 5.6, 40)
    trap_basin(lv, -2.8, 3.0, 1.8, 1.3)
    shelf(lv, 1.8, 3.0, 3.2, "2")
    glass(lv, 1.8, 3.0)
    shelf(lv, 1.8, -0.2, 3.2, "1")
    pit(lv, 0.0, -5.0, 8.6)


def capsules_pair(lv):
    """Two glasses on capsules at two heights, the cup between them."""
    pipe(lv, 0.0, 5.6, 40)
    basin(lv, 0.0, 2.0, 1.6, 1.6)
    capsule(lv, -3.2, 1.0, 3.2, "1")
    glass(lv, -3.2, 1.0)
    capsule(lv, 3.2, 2.0, 3.2, "2")
    glass(lv, 3.2, 2.0)
    pit(lv, -3.2, -5.0, 2.2)
    pit(lv, 3.2, -5.0, 2.2, hot="ball")


def grand_finale(lv):
    """Three glasses, a slanted board to clear, a cup with a movable floor and a stack."""
    pipe(lv, 0.0, 5.8, 35)
    trap_basin(lv, 0.0, 3.8, 1.6, 1.2)
    shelf(lv, -3.2, 3.0, 3.2, "2")
    glass(lv, -3.2, 3.0)
    slide(lv, -3.2, 0.4, 32, "1")
    shelf(lv, 0.0, 1.0, 3.2, "4")
    glass(lv, 0.0, 1.0)
    shelf(lv, 0.0, -1.6, 3.2, "3")
    shelf(lv, 3.2, 0.0, 3.2, "5")
    glass(lv, 3.2, 0.0)
    pit(lv, 0.0, -5.6, 9.2)


LAYOUTS = [first_tap, other_side, two_shelves, two_glasses, slide_away, wide_pit, three_glasses,
           tall_stack, capsule_rest, ramp_and_pair,
           held_back, down_the_slope, two_cups, pair_under_cup, balls_in_the_way,
           slide_pair, staircase, trap_and_stack, capsules_pair, grand_finale]


def text(lv):
    """The level text: the items, then a record with no ink and no hint lines (nothing is drawn;
    the hint is the tap order)."""
    fields = []
    meta = json.dumps({"ink": 0, "hints": []}, separators=(",", ":"))
    for kind, transform, data in lv.items + [("Metadata", "0 0 0 1 1", meta)]:
        fields += [kind, transform, data]
    return "|".join(fields)


def levels(Level):
    out = []
    for i, fn in enumerate(LAYOUTS):
        lv = Level(f"level_{i + 1}")
        fn(lv)
        lv.text = (lambda lv=lv: text(lv))
        out.append(lv)
    return out
