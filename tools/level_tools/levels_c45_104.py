"""Classic levels 45 to 104, for make_levels.py: add_to(LEVELS) puts each at its own number
whatever other modules have added.

Played in the main sequence, classic 45 to 104 are main levels 45 to 98; classic 52, 64, 81, 85
and 94 are boss levels (played after main levels 5, 43, 13, 23 and 33) and 101 is a challenge
level (played from main level 40), so each of those is made for where it is played.

Chapters by main position:
  45-50  the power items finish their chapter: pinwheels, turbines and mooncakes in the way.
  51-60  loose things: boards, balls and shapes that fall when the stroke ends.
  61-70  heat and ice all over the floor: spilt water boils or freezes.
  71-80  belts and fish: what carries the water, and what swims in it.
  81-90  balloons and spikes: water that waits in the air.
  91-98  pins and lids: everything at once, in tight places.

Every glass stands on its board with a backstop on the side the water comes from, and every
hint keeps clear of the obstacles, so a hand's stroke wins as well as the exact one.
"""
import sys

from levels_flow import conveyor, fish
from levels_power import bulb, mooncake, pinwheel, turbine
from levels_thermal import balloon, freeze_board, hot, hot_board, spike

GLASS_DATA = '{"manualSmile":false,"manualExcited":false,"disableTheme":false}'


def pin_board(lv, x, y, w, h=0.3, angle=0, pivot=(0, 0)):
    data = '{"mass":1,"size":{"x":%s,"y":%s},"pivot":{"x":%s,"y":%s}}' % (w, h, pivot[0], pivot[1])
    return lv.add("PinBoard1", x, y, angle, data)


def pin_shape(lv, kind, x, y, angle=0):
    return lv.add(kind, x, y, angle, '{"mass":1,"pivot":{"x":0,"y":0}}')


def slope(lv, a, b, support="BallStatic2", inset=0.5, gap=0.25, hint=True):
    """A slope from a to b that falls onto two round pegs near its ends: they sit gap below the
    line, so a stroke drawn a little off or turned a degree still clears them."""
    (ax, ay), (bx, by) = a, b
    r = {"BallStatic1": 0.5, "BallStatic2": 0.35, "BallStatic3": 0.8}[support]
    sx = 1 if bx > ax else -1
    for x in (ax + sx * inset, bx - sx * inset):
        y = ay + (by - ay) * (x - ax) / (bx - ax)
        lv.static(support, x, y - gap - r)
    if hint:
        lv.hint(a, b)
    return lv


def cup(lv, x, floor, wall=0, wall_height=3.0, wall_at=0.92, board=1.9):
    """A glass on its board; a backstop, if any, stands against the glass so no water can sit
    in a slot between them."""
    return lv.glass(x, floor, board=board, wall=wall, wall_height=wall_height, wall_at=wall_at)


# ---------------------------------------------------------------------------------------------
# Main 45-50: the power items, in the way.

def pinwheel_under_pipe(lv):
    """The stream falls on a pinwheel that flings it away from the glass; catch it above."""
    lv.pipe(3.0, 4.8, 120)
    pinwheel(lv, 3.0, 0.6)
    bulb(lv, 0.6, 3.9)
    (cup(lv, -3.2, -4.4, wall=-1, wall_height=4.0)
     .slope((4.2, 2.9), (-1.4, 1.3)))


def turbine_floor(lv):
    """Two turbines along the floor throw away anything that misses; the glass sits between
    them, high on a post."""
    lv.pipe(-3.4, 4.8, 120)
    turbine(lv, -3.0, -3.6)
    turbine(lv, 3.2, -3.6)
    lv.board_static(0.4, -3.8, 0.4, 3.4)
    (cup(lv, 0.4, -1.9, wall=1, wall_height=3.2)
     .slope((-4.4, 2.6), (-1.3, 1.6)))


def two_cakes(lv):
    """Two mooncakes hang over the glass and drop in when the stroke ends: the water must come
    after them, round the rock."""
    lv.pipe(-3.0, 4.8, 130)
    mooncake(lv, 3.0, 3.2)
    mooncake(lv, 3.0, 1.9)
    lv.static("BallStatic1", 0.2, -1.6)
    (cup(lv, 3.0, -4.5, wall=1, wall_height=5.2)
     .slope((-4.2, 1.9), (1.2, 0.4)))


def pinwheel_pair(lv):
    """Two pinwheels side by side over the glass's way; the slope passes under both."""
    lv.pipe(-3.6, 4.8, 120)
    pinwheel(lv, -1.0, 3.2)
    pinwheel(lv, 1.4, 3.2)
    bulb(lv, 3.6, 3.9)
    lv.static("HexagonStatic3", 0.6, -2.6)
    (cup(lv, 3.3, -4.6, wall=1, wall_height=4.5)
     .slope((-4.4, 1.4), (1.8, -0.3)))


def turbine_shelter(lv):
    """A turbine sits over the glass's far side and throws back what lands on it; the slope must
    end short of it."""
    lv.pipe(3.4, 4.8, 120)
    turbine(lv, 0.6, -1.6)
    lv.static("BallStatic2", 3.9, 0.2)
    (cup(lv, -3.4, -4.5, wall=-1, wall_height=4.0)
     .slope((4.4, 2.4), (-1.8, 0.9)))


def cake_across(lv):
    """The cake sits on a peg under the pipe on the far side of the screen: the slope carries both
    it and the water a long way down to the glass."""
    lv.pipe(3.6, 4.8, 130)
    lv.static("BallStatic2", 3.6, 3.4)
    mooncake(lv, 3.6, 4.15)
    turbine(lv, 0.8, -3.4)
    (cup(lv, -3.3, -4.6, wall=-1, wall_height=4.0)
     .hint((4.5, 2.1), (0.6, 0.9), (-1.8, -0.4)))
    lv.static("BallStatic2", 4.0, 1.95 - 0.6)
    lv.static("BallStatic2", 0.6, 0.9 - 0.6)
    lv.static("BallStatic2", -1.3, -0.13 - 0.6)


# ---------------------------------------------------------------------------------------------
# Main 51-60 (and boss 52, played after main 5): loose things.

def loose_board(lv):
    """A loose board lies on two pegs under the pipe; it tips away from the glass when the water
    lands on it, so the slope goes above it."""
    lv.pipe(-3.2, 4.8, 120)
    lv.static("BallStatic2", -4.0, 0.2)
    lv.static("BallStatic2", -1.8, -0.8)
    lv.board(-3.0, 0.3, 2.6, 0.3, -20)
    (cup(lv, 3.0, -4.4, wall=1, wall_height=5.6)
     .slope((-4.4, 2.6), (1.2, 1.2)))


def boss_easy_wide(lv):
    """The first boss: a wide glass-shaped gap between two rocks; one slope."""
    lv.pipe(-2.6, 4.8, 120)
    lv.static("BallStatic3", 1.0, -0.3)
    lv.static("BallStatic3", 4.1, 2.0)
    (cup(lv, 2.9, -4.3, wall=1, wall_height=4.5)
     .slope((-4.4, 2.5), (1.1, 1.7)))


def capsule_lid(lv, gx=-0.8, floor=-4.0):
    """A loose capsule lies across the glass; a line dropped on its long end tips it off."""
    top = floor + 1.81
    lv.pipe(gx, 4.8, 120)
    lv.static("BallStatic3", 3.0, 1.2)
    cup(lv, gx, floor)
    lv.capsule(gx - 0.5, top + 0.26, 3.0, 90)
    lv.hint((gx - 0.8, top + 0.9), (gx - 3.3, top + 0.9))


def over_the_eggs(lv):
    """Eggs hang where the easy slope would go and drop onto it when the stroke ends: lay the
    slope above them, and they fall into their basket below."""
    lv.pipe(-3.4, 4.8, 120)
    for i, kind in enumerate(("EasterEgg1", "EasterEgg2", "EasterEgg3")):
        lv.shape(kind, -1.3 + i * 0.95, 1.6)
    lv.board_static(-0.35, -0.6, 3.4, 0.3)
    lv.board_static(-2.0, -0.25, 0.9, 0.25, 90)
    lv.board_static(1.3, -0.25, 0.9, 0.25, 90)
    (cup(lv, 3.3, -4.6, wall=1, wall_height=5.5)
     .slope((-4.3, 3.9), (1.6, 2.7)))


def under_the_stars(lv):
    """Stars hang in a row across the middle; the slope runs under their shelf."""
    lv.pipe(3.2, 4.8, 130)
    for i, kind in enumerate(("Star1", "Star2", "Octastar2", "Star1")):
        lv.shape(kind, -2.9 + i * 1.1, 2.8)
    lv.board_static(-1.25, 1.7, 4.8, 0.3)
    lv.board_static(3.2, 2.0, 0.8, 0.3)
    (cup(lv, -3.2, -4.6, wall=-1, wall_height=4.0)
     .slope((3.9, 0.9), (-1.5, -0.4)))


def falling_hex(lv):
    """A big hexagon hangs over the pipe's stream: when the stroke ends it falls into the bin
    the tap would fill, and the slope below it must already lead the water away."""
    lv.pipe(-2.2, 4.8, 120)
    lv.shape("Hexagon3", -4.0, 3.0)
    lv.shape("Ball2", -4.3, 4.4)
    lv.board_static(-4.0, -2.2, 1.6, 0.3)
    (cup(lv, 2.8, -4.4, wall=1, wall_height=4.2)
     .slope((-3.0, 1.6), (0.9, 0.4)))


def two_glasses_balls(lv):
    """Two glasses, one bridge; a hexagon hangs in the stream and drops onto the bridge's middle
    when the stroke ends, splitting the water both ways."""
    lv.pipe(0.0, 4.8, 260)
    lv.shape("Hexagon1", 0.0, 2.6)
    lv.board_static(-2.2, 0.7, 0.8)
    lv.board_static(2.2, 0.7, 0.8)
    cup(lv, -3.4, -3.6, wall=-1, wall_height=3.6)
    cup(lv, 3.4, -3.6, wall=1, wall_height=3.6)
    lv.hint((-2.6, 1.15), (2.6, 1.15))


def board_lid_rock(lv, gx=1.6, floor=-4.4):
    """A loose board lies over the glass under a rock's shelter: the line must fall on its far
    end beside the rock to tip it."""
    top = floor + 1.81
    lv.pipe(gx, 4.8, 120)
    lv.static("BallStatic3", -2.4, top + 2.6)
    lv.static("HexagonStatic1", 3.9, top + 3.6)
    cup(lv, gx, floor)
    lv.board(gx - 0.5, top + 0.16, 3.0, 0.3)
    lv.hint((gx - 0.9, top + 0.9), (gx - 3.6, top + 0.9))


def octastar_column(lv):
    """Octastars hang in a column between the pipe and the glass; they fall when the stroke
    ends, so the slope bends down under the pipe and passes beneath their basket."""
    lv.pipe(-3.6, 4.8, 130)
    for kind, y in (("Octastar1", 3.5), ("Octastar3", 2.1)):
        lv.shape(kind, -0.6, y)
    lv.board_static(-0.6, 0.9, 2.0, 0.3)
    lv.board_static(-1.45, 1.7, 1.6, 0.25, 90)
    lv.board_static(0.25, 1.7, 1.6, 0.25, 90)
    lv.static("BallStatic2", -3.5, 0.65)
    lv.static("BallStatic2", 2.2, -1.6)
    (cup(lv, 3.3, -4.8, wall=1, wall_height=4.2)
     .hint((-4.2, 1.7), (-0.6, -0.6), (2.6, -1.0)))
    lv.static("BallStatic2", -0.6, -1.2)


def tumbling_triangles(lv):
    """Triangles hang over the glass's side: they fall first, down the side chute, and the water
    comes after along a long slope from the far pipe."""
    lv.pipe(3.6, 4.8, 130)
    lv.shape("Triangle1", -4.4, 3.6)
    lv.shape("Triangle3", -4.4, 2.4)
    lv.board_static(-3.85, -1.8, 4.6, 0.25, 90)
    lv.static("TriangleStatic2", 0.6, -2.8)
    (cup(lv, -2.6, -4.6, wall=-1, wall_at=1.05, wall_height=2.0)
     .slope((4.4, 2.1), (-0.8, 0.5)))


def ellipse_rain(lv):
    """Ellipses and capsules drop around the pipe when the stroke ends; a steep short slope
    under the pipe takes the water off before they land on it."""
    lv.pipe(0.2, 4.8, 130)
    lv.shape("Ellipse1", -1.6, 3.4)
    lv.shape("Ellipse1", -3.4, 2.2)
    lv.shape("Hexagon2", -3.4, 3.4)
    lv.shape("EasterEgg5", -4.3, 3.6)
    lv.capsule(-2.6, 3.6, 1.2)
    lv.board_static(-2.4, -1.6, 4.6, 0.3)
    (cup(lv, 3.2, -4.6, wall=1, wall_height=4.5)
     .slope((-0.6, 1.9), (1.9, 0.8)))


# ---------------------------------------------------------------------------------------------
# Main 61-70 (and boss 64, played after main 43): heat and ice where spilt water goes.

def hot_floor(lv):
    """The whole floor is hot: whatever the slope drops short boils away."""
    lv.pipe(-3.0, 4.8, 120)
    hot_board(lv, 0.0, -6.4, 9.6)
    hot(lv, "HotBallStatic1", -0.6, -2.6)
    (cup(lv, 3.2, -3.0, wall=1, wall_height=4.0)
     .slope((-3.9, 2.2), (1.5, 0.6)))


def boss_hot_steps(lv):
    """The fifth boss: two slopes' worth of way in one stroke, a bend round a hot rock, with a
    freezing board waiting under the bend."""
    lv.pipe(3.6, 4.8, 130)
    hot(lv, "HotBallStatic1", 1.2, 2.6)
    hot(lv, "HotTriangleStatic1", -3.2, 0.9)
    freeze_board(lv, 1.0, -2.6, 2.2)
    hot_board(lv, 0.0, -6.4, 9.6)
    (cup(lv, -3.3, -4.6, wall=-1, wall_height=3.6)
     .hint((4.4, 2.4), (2.4, 1.2), (0.6, 0.9), (-1.6, -0.6)))
    lv.static("BallStatic2", 3.9, 2.1 - 0.6)
    lv.static("BallStatic2", 1.4, 1.05 - 0.6)
    lv.static("BallStatic2", -1.2, -0.33 - 0.6)


def hot_hearts(lv):
    """Hot hearts lie along the easy way down; the slope lifts the water over them."""
    lv.pipe(2.8, 4.8, 120)
    hot(lv, "HotLoveStatic1", 1.6, 0.2)
    hot(lv, "HotLoveStatic1", -0.4, -0.9)
    hot(lv, "HotLoveStatic1", 3.4, -2.2)
    (cup(lv, -3.3, -4.5, wall=-1, wall_height=4.2)
     .slope((3.7, 2.6), (-1.5, 1.3)))


def ice_under_glass_ledge(lv):
    """A freezing board sits under the pipe; ice would grow up into the stream. The glass stands
    high on a ledge on the far side."""
    lv.pipe(-2.8, 4.8, 130)
    freeze_board(lv, -2.8, -2.0, 2.2)
    lv.board_static(3.4, -2.6, 0.4, 4.8)
    (cup(lv, 3.2, 0.0, wall=1, wall_height=2.6)
     .slope((-3.8, 3.6), (1.4, 2.4)))


def hot_gap(lv):
    """The glass stands in a pit between two hot triangles; the slope must end right over it."""
    lv.pipe(-3.4, 4.8, 120)
    hot(lv, "HotTriangleStatic1", -1.2, -3.6)
    hot(lv, "HotTriangleStatic1", 2.6, -3.6)
    hot_board(lv, 0.0, -6.4, 9.6)
    (cup(lv, 0.7, -4.7, wall=1, wall_height=4.6)
     .slope((-4.3, 1.6), (-1.1, 0.5)))


def freeze_roof(lv):
    """A freezing ledge waits where a short slope would drop the water, and ice that forms there
    grows back up the stream: the slope must reach all the way over it."""
    lv.pipe(3.4, 4.8, 120)
    freeze_board(lv, 0.9, -1.4, 2.0, angle=-10)
    hot(lv, "HotBallStatic1", 3.4, -3.4)
    (cup(lv, -3.2, -4.6, wall=-1, wall_height=6.2)
     .slope((4.3, 2.4), (-0.9, 0.8)))


def hot_shooter(lv):
    """A pipe on its side fires its water at a hot ball; turn the arc down before it."""
    lv.pipe(-4.2, 2.6, 110, direction=1, velocity=4)
    hot(lv, "HotBallStatic1", 1.9, 0.8)
    hot_board(lv, 0.0, -6.4, 9.6)
    (cup(lv, 3.2, -4.6, wall=1, wall_height=4.6)
     .slope((-1.8, 0.1), (2.0, -0.9)))


def ice_then_heat(lv):
    """The stream falls on ice that grows back up toward the pipe; under it a hot board. The slope
    must start above the ice and end past the heat."""
    lv.pipe(2.0, 4.8, 120)
    freeze_board(lv, 2.0, 0.2, 1.8)
    hot_board(lv, -0.6, -2.4, 2.4, angle=20)
    hot(lv, "HotTriangleStatic1", 3.6, -3.6)
    (cup(lv, -3.3, -4.6, wall=-1, wall_height=7.2)
     .slope((2.9, 3.2), (-1.8, 1.8)))


def two_glasses_hot(lv):
    """Two glasses on either side of a hot ridge; the bridge splits the stream over it."""
    lv.pipe(0.4, 4.8, 170)
    hot(lv, "HotTriangleStatic1", 0.4, -3.4)
    hot(lv, "HotBallStatic1", 0.4, -1.9)
    lv.board_static(-1.8, 1.2, 0.8)
    lv.board_static(2.6, 1.2, 0.8)
    cup(lv, -3.5, -4.0, wall=-1, wall_height=4.2)
    cup(lv, 3.6, -4.0, wall=1, wall_height=5.2)
    lv.hint((-2.2, 1.65), (3.0, 1.65))


def zone_over_heat(lv):
    """No drawing over the hot floor's middle: the slope starts high, under the pipe, and must
    carry the water all the way."""
    lv.pipe(-3.6, 4.8, 130)
    lv.zone(0.6, -1.6, 4.0, 3.4)
    hot_board(lv, 0.0, -6.4, 9.6)
    hot(lv, "HotLoveStatic1", -2.6, -2.4)
    (cup(lv, 3.3, -4.0, wall=1, wall_height=4.0)
     .slope((-4.4, 3.0), (1.6, 0.6), inset=0.6))


def ice_stairs(lv):
    """Three freezing ledges step down under the pipe; the water must skip them all."""
    lv.pipe(3.2, 4.8, 130)
    freeze_board(lv, 3.4, 1.2, 1.4)
    freeze_board(lv, 1.8, -0.6, 1.4)
    freeze_board(lv, 0.2, -2.4, 1.4)
    (cup(lv, -3.2, -4.6, wall=-1, wall_height=5.0)
     .slope((4.1, 3.2), (-1.6, 2.0)))


# ---------------------------------------------------------------------------------------------
# Main 71-80 (and boss 81, played after main 13): belts and fish.

def belt_uphill(lv):
    """The slope drops the water on the low end of a belt that leans away from the glass; the
    belt carries it back up and over its end to the glass, past a hot ball that boils what
    falls short."""
    lv.pipe(4.4, 4.8, 120)
    conveyor(lv, -0.4, -1.6, 5.2, 3.5, angle=3)
    lv.board_static(-3.15, -0.7, 2.6, 0.3, 90)
    hot(lv, "HotBallStatic1", 0.4, -3.8)
    (cup(lv, 3.2, -4.6, wall=1, wall_height=4.2)
     .slope((4.8, 2.7), (0.2, 1.3), inset=0.6))


def belt_runs_away(lv):
    """The belt under the pipe carries the stream off to a hot pit; a slope above the belt takes
    the water the other way."""
    lv.pipe(1.6, 4.8, 120)
    conveyor(lv, 2.4, -0.8, 4.4, 3.0)
    hot_board(lv, 3.4, -5.6, 3.0)
    (cup(lv, -3.2, -4.6, wall=-1, wall_height=5.4)
     .slope((2.6, 2.6), (-1.4, 1.4)))


def belt_relay(lv):
    """Two belts in a zigzag: the upper one carries the water right to its end, the lower one
    brings it back left to the glass. The slope only has to reach the first."""
    lv.pipe(-3.3, 4.8, 140)
    conveyor(lv, 0.6, 0.6, 4.4, 2.5)
    lv.board_static(3.3, 1.3, 1.6, 0.3, 90)
    conveyor(lv, 1.2, -1.6, 4.4, -2.5)
    lv.board_static(3.75, -1.0, 1.6, 0.3, 90)
    (cup(lv, -1.5, -4.6, wall=-1, wall_height=4.8)
     .slope((-4.6, 3.0), (-1.2, 1.9), inset=0.3))


def fish_splitter(lv):
    """A fish waits on a post right under the pipe and splits the stream; a belt under the
    splash carries it away, so the slope must catch the water above the fish and take it to the
    glass high on its pillar."""
    lv.pipe(-2.6, 4.8, 130)
    lv.board_static(-2.6, 0.6, 0.5, 0.3)
    lv.board_static(-2.6, -0.9, 0.25, 2.8)
    fish(lv, -2.6, 1.0)
    conveyor(lv, 0.2, -2.6, 4.4, -3.0)
    lv.board_static(3.4, -3.4, 0.5, 4.6)
    (cup(lv, 3.4, -1.1, wall=1, wall_height=3.4)
     .slope((-3.6, 3.3), (1.0, 2.2)))


def belt_shelf(lv):
    """A slow belt high on the left takes the water to the wall over the glass; the slope need
    only reach the belt, not the glass."""
    lv.pipe(3.4, 4.8, 130)
    conveyor(lv, -1.6, 1.2, 3.0, -1.2)
    lv.static("HexagonStatic3", 1.2, -2.4)
    (cup(lv, -3.3, -4.6, wall=-1, wall_height=6.4)
     .slope((4.3, 3.1), (0.7, 2.3)))


def belt_short(lv):
    """The belt under the pipe carries the water toward the glass but drops it on a hot ball:
    the slope takes over at the belt's end, resting on two hot balls."""
    lv.pipe(-3.4, 4.8, 130)
    conveyor(lv, -2.6, 1.6, 3.2, 2.5)
    lv.board_static(-4.35, 2.0, 1.0, 0.3, 90)
    hot(lv, "HotBallStatic1", -0.5, 0.0)
    hot_board(lv, 0.0, -6.4, 9.6)
    hot(lv, "HotBallStatic1", 1.1, -0.5)
    (cup(lv, 3.3, -4.6, wall=1, wall_height=6.0)
     .hint((-1.0, 0.85), (1.6, 0.05)))


def belt_under_zone(lv):
    """No drawing over the middle: a belt runs under the no-draw zone and carries the water
    across to the glass. The slope must reach the belt's near end."""
    lv.pipe(3.6, 4.8, 130)
    lv.zone(-0.4, 1.4, 4.4, 2.0)
    conveyor(lv, -0.9, -0.6, 3.4, -2.5)
    lv.board_static(0.95, -0.2, 1.0, 0.3, 90)
    (cup(lv, -3.4, -4.6, wall=-1, wall_height=5.0)
     .slope((4.4, 1.8), (2.2, 1.0), inset=0.35))


def belt_lift(lv):
    """A belt leans up toward the glass: water rolls down it unless it is carried, and the
    belt's slow top brings it up and over the lip."""
    lv.pipe(-3.4, 4.8, 140)
    conveyor(lv, 0.4, -1.6, 5.0, 3.0, angle=10)
    lv.board_static(-2.2, -1.7, 1.2, 0.3, 90)
    lv.static("StarStatic1", -0.6, 2.6)
    (cup(lv, 3.5, -4.6, wall=1, wall_height=5.4)
     .slope((-4.4, 2.4), (-1.2, 1.2)))


def boss_belt_home(lv):
    """The second boss (played early): a belt runs right under the slope's foot to the glass."""
    lv.pipe(-3.2, 4.8, 130)
    conveyor(lv, 0.6, -1.2, 3.6, 2.0)
    lv.board_static(-1.1, -0.8, 1.0, 0.3, 90)
    lv.static("HexagonStatic2", 0.6, 2.8)
    (cup(lv, 3.5, -4.6, wall=1, wall_height=5.0)
     .slope((-4.2, 2.0), (-0.2, 0.6)))


def fish_pinwheel(lv):
    """A fish sleeps on a ledge under a pinwheel; the stream through the pinwheel scatters, so the
    slope catches it over the wheel and takes it round to the glass, where the fish can follow."""
    lv.pipe(2.8, 4.8, 130)
    pinwheel(lv, 2.8, 0.2)
    lv.board_static(1.0, -2.2, 1.2, 0.3)
    fish(lv, 1.0, -1.8)
    conveyor(lv, 3.6, -3.2, 2.4, 2.5)
    (cup(lv, -3.3, -4.6, wall=-1, wall_height=6.0)
     .slope((3.8, 2.9), (-1.2, 1.6)))


def belts_two_glasses(lv):
    """Two glasses at the belts' far ends: the bridge splits the stream and the belts bring each
    half home."""
    lv.pipe(0.0, 4.8, 320)
    conveyor(lv, -2.4, -1.0, 2.6, -2.0)
    conveyor(lv, 2.4, -1.0, 2.6, 2.0)
    lv.board_static(-1.6, 0.2, 0.6)
    lv.board_static(1.6, 0.2, 0.6)
    cup(lv, -3.8, -4.4, wall=-1, wall_height=4.8)
    cup(lv, 3.8, -4.4, wall=1, wall_height=4.8)
    lv.hint((-2.0, 0.65), (2.0, 0.65))


# ---------------------------------------------------------------------------------------------
# Main 81-90 (and bosses 85 and 94, played after main 23 and 33): balloons and spikes.

def balloon_middle(lv):
    """A balloon over a spike in the middle, over a hot floor; a short slope takes its water to
    the glass at the side."""
    balloon(lv, -0.4, 4.2, 85, 1.4)
    spike(lv, -0.4, 2.3)
    hot(lv, "HotBallStatic1", -3.2, -1.6)
    hot_board(lv, 0.0, -6.4, 9.6)
    (cup(lv, 3.3, -4.2, wall=1, wall_height=5.4)
     .slope((-2.8, 1.5), (1.6, 0.2), inset=0.8))


def boss_balloon_pipe(lv):
    """The third boss: a pipe and a balloon together fill the glass; the balloon hangs over a
    spike and the pipe's stream falls beside it: one slope must catch both."""
    lv.pipe(-1.2, 4.8, 60)
    balloon(lv, -3.4, 3.4, 36, 1.0)
    spike(lv, -3.4, 1.8)
    lv.static("BallStatic3", 1.4, -2.4)
    (cup(lv, 3.3, -4.6, wall=1, wall_height=5.6)
     .slope((-4.4, 0.9), (1.0, -0.3)))


def balloon_and_pipe(lv):
    """The pipe alone cannot fill the glass: the balloon beside it pops on its spike too, and
    one slope under both must catch the two."""
    lv.pipe(3.0, 4.8, 60)
    balloon(lv, 0.6, 3.8, 50, 1.25)
    spike(lv, 0.6, 1.9)
    lv.static("OctastarStatic1", 3.6, -2.6)
    (cup(lv, -3.4, -4.6, wall=-1, wall_height=5.4)
     .slope((3.8, 1.1), (-1.2, -0.3)))


def two_balloons(lv):
    """Two balloons over two spikes; one long slope under both spikes."""
    balloon(lv, -3.2, 3.8, 36, 1.0)
    balloon(lv, -0.6, 3.8, 36, 1.0)
    spike(lv, -3.2, 2.1)
    spike(lv, -0.6, 2.1)
    lv.static("TriangleStatic1", 1.4, -2.8)
    (cup(lv, 3.3, -4.6, wall=1, wall_height=5.6)
     .slope((-4.4, 1.3), (1.4, -0.3)))


def balloon_rolls_down(lv):
    """The balloon falls on the slope and rolls down it; a spike at the slope's foot pops it
    right over the glass. The spike stands a little past the slope's end, so the line, pushed
    down its pegs, leaves the water a way out under the spike's board; the backstop reaches up
    to that board, so the burst cannot throw water out through a slot between them."""
    balloon(lv, -3.0, 3.7, 85, 1.4)
    lv.board_static(1.95, 0.0, 1.6, 0.3, 90)
    spike(lv, 1.55, 0.0, 90)
    (cup(lv, 1.1, -4.6, wall=1, wall_height=4.0)
     .hint((-4.2, 2.0), (0.7, -0.6)))
    lv.static("BallStatic2", -3.6, 1.68 - 0.6)
    lv.static("BallStatic2", 0.2, -0.33 - 0.6)


def balloon_on_belt(lv):
    """The balloon pops on its spike over a belt that would carry the water away; the slope
    catches it between the spike and the belt, and starts far enough left to keep the burst's
    splash."""
    balloon(lv, -1.6, 4.0, 60, 1.25)
    spike(lv, -1.6, 2.1)
    conveyor(lv, -1.8, -1.6, 4.4, -2.5)
    hot_board(lv, -3.6, -5.8, 2.4)
    (cup(lv, 3.2, -4.6, wall=1, wall_height=5.6)
     .slope((-3.2, 1.25), (1.4, 0.0)))


def balloon_zone(lv):
    """A balloon over a spike, a no-draw zone right under it: the slope must start past the
    zone and reach back under it. Its high end stands well up, so the water runs down fast
    enough to clear the gap to the glass."""
    balloon(lv, 2.6, 4.2, 85, 1.4)
    spike(lv, 2.6, 2.1)
    lv.zone(2.6, 0.6, 2.2, 1.6)
    (cup(lv, -3.2, -4.6, wall=-1, wall_height=5.0)
     .slope((4.5, -0.3), (-1.2, -1.5), inset=0.3))


def balloon_frost(lv):
    """The balloon pops over a freezing board that would freeze its water in place; the slope
    sits between them and throws the water to the glass on its pillar between two frosts."""
    balloon(lv, -2.8, 3.8, 60, 1.25)
    spike(lv, -2.8, 1.9)
    freeze_board(lv, -2.6, -3.4, 2.4)
    freeze_board(lv, 3.4, -3.4, 2.0)
    lv.board_static(0.6, -4.6, 0.5, 4.0)
    (cup(lv, 0.6, -2.4, wall=1, wall_height=3.6)
     .slope((-4.5, 1.0), (-0.4, -0.1)))


def boss_two_balloons_glasses(lv):
    """The fourth boss: two balloons over two spikes, two glasses, one bridge between."""
    balloon(lv, -1.0, 4.0, 60, 1.25)
    balloon(lv, 1.0, 4.0, 60, 1.25)
    spike(lv, -1.0, 2.0)
    spike(lv, 1.0, 2.0)
    lv.board_static(-2.0, 0.6, 0.6)
    lv.board_static(2.0, 0.6, 0.6)
    cup(lv, -3.3, -3.8, wall=-1, wall_height=5.8)
    cup(lv, 3.3, -3.8, wall=1, wall_height=5.8)
    lv.hint((-2.6, 1.05), (2.6, 1.05))


def balloon_high_glass(lv):
    """A big balloon over a spike; the glass stands high on a pillar on the far side, so the
    slope must stay high all the way. The spike stands well in from the slope's high end, so
    the burst's splash stays on the slope."""
    balloon(lv, -2.8, 4.2, 85, 1.4)
    spike(lv, -2.8, 2.6)
    lv.board_static(3.4, -3.0, 0.5, 4.0)
    lv.static("EllipseStatic1", 0.2, -2.8)
    (cup(lv, 3.4, -0.8, wall=1, wall_height=3.4)
     .slope((-4.5, 2.3), (2.9, 1.3), inset=1.2))


def balloon_turbine(lv):
    """The glass stands low in the middle between two turbines that throw away whatever misses
    it; the balloon pops high on the right, and a short slope must drop its water in."""
    balloon(lv, 3.2, 4.0, 60, 1.25)
    spike(lv, 3.2, 2.1)
    turbine(lv, -3.0, -3.2)
    turbine(lv, 3.4, -2.8)
    (cup(lv, 0.0, -4.6, wall=-1, wall_height=4.6)
     .slope((4.4, 1.4), (1.4, 0.4)))


def balloon_pinwheel(lv):
    """The balloon pops over a pinwheel that would fling its water every way; the slope sits
    between the spike and the wheel. The spike stands well in from the slope's high end, which
    stands a little higher, so the burst's splash stays on the slope and runs off quickly."""
    balloon(lv, -1.6, 4.0, 60, 1.25)
    spike(lv, -1.6, 2.1)
    pinwheel(lv, -2.4, -2.4)
    bulb(lv, 0.2, -3.6)
    (cup(lv, 3.3, -4.6, wall=1, wall_height=5.8)
     .slope((-4.0, 1.45), (1.5, 0.0)))


# ---------------------------------------------------------------------------------------------
# Main 91-98 (and challenge 101, played from main 40): pins and lids, and a bit of everything.

def pinned_funnel(lv):
    """Pinned boards make a funnel that tips the stream away from the glass; the slope goes over
    the funnel's rim."""
    lv.pipe(-2.8, 4.8, 130)
    pin_board(lv, -3.6, 0.0, 2.0, angle=-35)
    pin_board(lv, -1.6, 0.0, 2.0, angle=35)
    pin_shape(lv, "PinShape4", 0.8, -2.6)
    lv.static("StarStatic2", 3.8, 3.4)
    (cup(lv, 3.3, -4.6, wall=1, wall_height=5.8)
     .slope((-3.8, 2.6), (1.2, 1.2)))


def free_pinwheel(lv):
    """A free pinwheel turns in the stream under the pipe and throws the water about; a slope
    above it takes the water round the wheel."""
    lv.pipe(3.0, 4.8, 130)
    lv.static("Pinwheel", 3.0, 0.4)
    pin_shape(lv, "PinShape1", -0.2, -2.0)
    lv.static("TriangleStatic3", -2.2, 4.2)
    (cup(lv, -3.3, -4.6, wall=-1, wall_height=6.4)
     .slope((4.0, 2.9), (-1.0, 1.6)))


def lid_shelf(lv):
    """A lid lies on its back under the pipe and splashes the stream away, and another hangs
    over the glass's far side: the slope ends between them."""
    lv.pipe(-3.0, 4.8, 130)
    lv.static("LidStatic", -3.0, -0.6)
    lv.static("LidStatic", 4.0, 0.6, 180)
    pin_shape(lv, "PinShape6", 0.6, -2.8)
    lv.static("ShapeStatic4", -1.2, -3.6)
    lv.static("OctastarStatic2", 2.0, 3.8)
    (cup(lv, 3.0, -4.6, wall=1, wall_height=4.4)
     .slope((-4.0, 2.6), (0.8, 1.4)))


def pin_field(lv):
    """A pipe on its side fires over a field of pinned shapes that would scatter the water; catch
    the arc above the field and turn it back to the glass."""
    lv.pipe(4.3, 2.6, 120, direction=3, velocity=4)
    for kind, x, y in (("PinShape2", 2.8, -1.6), ("PinShape3", 1.0, -2.6), ("PinShape5", 3.2, -3.6),
                       ("PinShape7", -0.6, -3.8)):
        pin_shape(lv, kind, x, y)
    (cup(lv, -3.2, -4.6, wall=-1, wall_height=5.0)
     .slope((2.6, 0.5), (-1.4, -0.7)))


def falling_things(lv):
    """Balls and shapes hang over the slope's easy place and drop into their basket when the
    stroke ends: the slope bends under the basket."""
    lv.pipe(-3.6, 4.8, 130)
    for kind, x in (("Ball1", -1.4), ("Shape5", -0.3), ("Shape6", 0.8)):
        lv.shape(kind, x, 3.2)
    for kind, x in (("Triangle4", -1.4), ("Shape7", -0.3), ("EasterEgg4", 0.8)):
        lv.shape(kind, x, 4.6)
    lv.board_static(-0.3, 1.5, 3.4, 0.3)
    lv.board_static(-1.85, 2.3, 1.6, 0.25, 90)
    lv.board_static(1.25, 2.3, 1.6, 0.25, 90)
    (cup(lv, 3.3, -4.8, wall=1, wall_height=5.0)
     .hint((-4.2, 1.9), (-1.4, 0.3), (2.0, -0.5)))
    lv.static("BallStatic2", -3.8, 1.67 - 0.6)
    lv.static("BallStatic2", -1.4, 0.3 - 0.6)
    lv.static("BallStatic2", 1.6, -0.41 - 0.6)


def challenge_post(lv):
    """One trick: a post hangs where the easy slope would run; lay the slope lower, under it."""
    lv.pipe(-3.4, 4.8, 130)
    lv.capsule_static(0.6, 2.7, 2.4)
    lv.static("ShapeStatic2", -2.6, -2.8)
    (cup(lv, 3.2, -4.6, wall=1, wall_height=5.0)
     .slope((-4.2, 2.2), (1.8, 0.2)))


def pin_and_belt(lv):
    """A pinned board sits on a belt's end like a gate; the belt brings the water under it to
    the glass, and the slope must reach the belt past a hot ball."""
    lv.pipe(3.4, 4.8, 140)
    hot(lv, "HotBallStatic1", 3.4, 0.2)
    conveyor(lv, -0.6, -1.2, 4.0, -2.5)
    pin_board(lv, 1.6, 0.4, 1.6, angle=90)
    (cup(lv, -3.3, -4.6, wall=-1, wall_height=5.0)
     .slope((4.4, 2.6), (0.4, 1.4)))


def pinned_shapes_heat(lv):
    """Pinned stars and a hot triangle crowd the middle; the slope threads above them and over
    the freezing ledge by the glass."""
    lv.pipe(-3.2, 4.8, 130)
    pin_shape(lv, "PinShape7", -0.8, 0.0)
    pin_shape(lv, "PinShape3", 1.2, -1.4)
    hot(lv, "HotTriangleStatic1", -2.4, -3.4)
    freeze_board(lv, 0.0, -4.6, 1.6)
    lv.static("TriangleStatic4", 4.2, 2.6)
    lv.static("ShapeStatic1", 0.4, 3.8)
    lv.static("OctastarStatic3", -3.4, -0.8)
    (cup(lv, 3.2, -4.6, wall=1, wall_height=5.4)
     .slope((-4.2, 2.8), (1.4, 1.4)))


def everything(lv):
    """Everything at once: a turbine under the pipe, a belt, a balloon on its spike and the hot
    floor; one slope gathers the pipe's water and the balloon's and takes both home."""
    lv.pipe(-3.6, 4.8, 60)
    balloon(lv, -1.2, 4.0, 50, 1.25)
    spike(lv, -1.2, 2.1)
    turbine(lv, -3.6, -1.8)
    conveyor(lv, -2.4, -3.8, 3.4, -2.5)
    lv.static("ShapeStatic3", 0.4, -3.4)
    hot_board(lv, 0.0, -6.4, 9.6)
    (cup(lv, 3.4, -3.6, wall=1, wall_height=5.2)
     .slope((-4.4, 1.5), (1.6, 0.1), inset=0.6))


C45_LEVELS = [(45, pinwheel_under_pipe), (46, turbine_floor), (47, two_cakes),
    (48, pinwheel_pair), (49, turbine_shelter), (50, cake_across), (51, loose_board),
    (52, boss_easy_wide), (53, capsule_lid), (54, over_the_eggs), (55, under_the_stars),
    (56, falling_hex), (57, two_glasses_balls), (58, board_lid_rock), (59, octastar_column),
    (60, tumbling_triangles), (61, ellipse_rain), (62, hot_floor), (63, hot_hearts),
    (64, boss_hot_steps), (65, ice_under_glass_ledge), (66, hot_gap), (67, freeze_roof),
    (68, hot_shooter), (69, ice_then_heat), (70, two_glasses_hot), (71, zone_over_heat),
    (72, ice_stairs), (73, belt_uphill), (74, belt_runs_away), (75, belt_relay),
    (76, fish_splitter), (77, belt_shelf), (78, belt_short), (79, belt_under_zone),
    (80, belt_lift), (81, boss_belt_home), (82, fish_pinwheel), (83, belts_two_glasses),
    (84, balloon_middle), (85, boss_balloon_pipe), (86, balloon_and_pipe),
    (87, two_balloons), (88, balloon_rolls_down), (89, balloon_on_belt), (90, balloon_zone),
    (91, balloon_frost), (92, balloon_high_glass), (93, balloon_turbine),
    (94, boss_two_balloons_glasses), (95, balloon_pinwheel), (96, pinned_funnel),
    (97, free_pinwheel), (98, lid_shelf), (99, pin_field), (100, falling_things),
    (101, challenge_post), (102, pin_and_belt), (103, pinned_shapes_heat), (104, everything)]


def add_to(levels):
    # The layouts chain slope() like the Level's own helpers.
    for module in (sys.modules.get("__main__"), sys.modules.get("make_levels")):
        if module is not None and hasattr(module, "Level"):
            module.Level.slope = slope
    for number, fn in C45_LEVELS:
        if len(levels) < number - 1:
            print(f"levels_c45_104: level {number} waits for the levels before it",
                  file=sys.stderr)
            return
        levels.insert(number - 1, fn)
