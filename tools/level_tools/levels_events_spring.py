"""The two spring events' level sets, for make_levels.py, which writes them into
assets/Levels/valentine2019 and assets/Levels/easter2019 (14 levels each, one a day).

Both are draw-a-line-and-fill levels judged by the main levels' glass fill rule. Valentine's
levels keep hot hearts where the water falls by itself: a drop that touches one boils away, so
the line has to carry the water over them. Easter's keep painted eggs in baskets off to the
side, out of the water's way; the eggs drop into their baskets when the first line ends.

Each layout takes a side s (1 as written, -1 mirrored left for right); a mirrored layout is
moved as well, so no two levels of a set are near-duplicates.
"""

def heart(lv, x, y, angle=0):
    return lv.add("HotLoveStatic1", x, y, angle, "")


def basket(lv, x, y, egg=1):
    """A basket (a static U) with an egg sitting in it."""
    lv.static("ShapeStatic4", x, y)
    lv.shape(f"EasterEgg{egg}", x, y + 0.33)
    return lv


def side_dir(s, direction):
    """A sideways pipe's direction for side s: 1 throws right, 3 left."""
    return direction if s > 0 else {1: 3, 3: 1}.get(direction, direction)


# ---------------------------------------------------------------------------------------------
# Valentine: hot hearts where the water would fall.

def first_love(lv, s=1, gx=2.8, floor=-4.0, wh=4.0):
    """One slope under the pipe; the heart below it boils whatever the slope misses."""
    (lv.pipe(-2.5 * s, 4.5, 100)
     .board_static(-3.6 * s, 1.0, 1.0)
     .board_static(0.8 * s, 0.05, 1.0)
     .glass(gx * s, floor, wall=s, wall_height=wh, wall_at=1.05)
     .hint((-3.6 * s, 1.45), (0.45 * s, 0.36)))
    heart(lv, -2.5 * s, -4.4)


def two_pegs(lv, s=1, gx=-1.8, floor=-3.8, wh=3.0):
    """Two round pegs hold the slope; hearts lie under the stream and by the glass."""
    (lv.pipe(2.6 * s, 4.5, 100)
     .static("BallStatic2", 3.3 * s, 1.3)
     .static("BallStatic2", 0.2 * s, 0.45)
     .glass(gx * s, floor, wall=-s, wall_height=wh, wall_at=1.05)
     .hint((3.8 * s, 1.88), (-0.3 * s, 0.76)))
    heart(lv, 2.6 * s, -3.9)
    heart(lv, 0.9 * s, -5.2, 15 * s)


def long_way(lv, s=1, gx=3.6, floor=-1.5):
    """The glass stands high and far across: a long gentle slope over three pegs."""
    (lv.pipe(-3.6 * s, 4.8, 110)
     .static("BallStatic2", -3.3 * s, 2.4)
     .static("BallStatic2", -0.3 * s, 1.6)
     .static("BallStatic2", 2.7 * s, 0.75)
     .glass(gx * s, floor, wall=s, wall_at=0.9)
     .hint((-3.9 * s, 3.1), (3.2 * s, 1.2)))
    heart(lv, -3.5 * s, -2.0)
    heart(lv, 0.2 * s, -4.2)


def under_the_roof(lv, s=1, gx=2.0, floor=-3.5):
    """A roof throws the water the wrong way, toward a heart; catch it below the roof's edge."""
    (lv.pipe(0.6 * s, 4.8, 110)
     .board_static(0.2 * s, 2.2, 3.0, 0.3, 20 * s)
     .static("BallStatic2", -2.6 * s, 0.2)
     .board_static(0.6 * s, -0.5, 0.8)
     .glass(gx * s, floor, wall=s, wall_at=0.9)
     .hint((-3.97 * s, 1.03), (0.35 * s, -0.2)))
    heart(lv, -3.4 * s, -3.6)


def sweethearts(lv, s=1, gx=3.7, floor=-3.0, heart_y=-4.6):
    """Two glasses, one each side: water poured on the bridge's middle runs off both ends."""
    (lv.pipe(0.0, 4.8, 150)
     .board_static(-2.3, 0.6, 0.8)
     .board_static(2.3, 0.6, 0.8)
     .glass(-gx, floor, wall=-1, wall_at=0.9)
     .glass(gx, floor, wall=1, wall_at=0.9)
     .hint((-2.7, 1.0), (2.7, 1.0)))
    heart(lv, 0.0, heart_y)
    if s < 0:
        heart(lv, -1.4, heart_y - 0.4, 20)
        heart(lv, 1.4, heart_y - 0.4, -20)


def heart_rock(lv, s=1, gx=3.4, floor=-3.5, wh=5.5):
    """A big hot heart sits where the water falls; the slope starts above it."""
    (lv.pipe(-2.8 * s, 4.6, 110)
     .static("BallStatic2", -3.6 * s, 2.5)
     .board_static(1.2 * s, 1.0, 0.9)
     .glass(gx * s, floor, wall=s, wall_height=wh, wall_at=0.9)
     .hint((-4.43 * s, 3.19), (0.9 * s, 1.5)))
    heart(lv, -2.6 * s, 0.5)
    heart(lv, -1.0 * s, -4.4)


def heart_wall(lv, s=1, gx=2.6, floor=-5.0, wh=6.0):
    """A tall wall between the pipe and the glass, a heart at its foot: clear the wall's top."""
    (lv.pipe(-3.0 * s, 4.6, 110)
     .board_static(0.6 * s, -3.0, 5.0, 0.4, 90)
     .static("BallStatic2", -3.6 * s, 2.1)
     .board_static(1.4 * s, 0.5, 0.8)
     .glass(gx * s, floor, wall=s, wall_height=wh, wall_at=0.9)
     .hint((-4.0 * s, 2.7), (1.1 * s, 0.85)))
    heart(lv, -3.0 * s, -4.8)
    heart(lv, -1.3 * s, -2.2, -20 * s)


VALENTINE = [
    (first_love, {}),
    (first_love, {"s": -1, "gx": 2.4, "floor": -3.4}),
    (two_pegs, {}),
    (two_pegs, {"s": -1, "gx": -2.3, "floor": -4.4, "wh": 4.0}),
    (long_way, {}),
    (long_way, {"s": -1, "floor": -1.8}),
    (under_the_roof, {}),
    (under_the_roof, {"s": -1, "gx": 2.4, "floor": -4.2}),
    (sweethearts, {}),
    (sweethearts, {"s": -1, "gx": 3.7, "floor": -3.4}),
    (heart_rock, {}),
    (heart_rock, {"s": -1, "floor": -4.2}),
    (heart_wall, {}),
    (heart_wall, {"s": -1, "gx": 3.0}),
]


# ---------------------------------------------------------------------------------------------
# Easter: eggs in baskets, out of the water's way.

def arc_catch(lv, s=1, gx=3.2, floor=-4.5):
    """A pipe on its side throws the water in an arc short of the glass; catch the arc."""
    (lv.pipe(-4.2 * s, 2.5, 100, direction=side_dir(s, 1), velocity=4)
     .static("BallStatic2", -1.0 * s, -1.05)
     .static("BallStatic2", 1.6 * s, -1.75)
     .glass(gx * s, floor, wall=s, wall_at=0.9)
     .hint((-1.6 * s, -0.45), (2.0 * s, -1.42)))
    basket(lv, -3.6 * s, -5.0, 1)
    basket(lv, 2.6 * s, 3.4, 2)


def borrowed_water(lv, s=1, gx=1.3, floor=-3.5, wh=3.5):
    """The pipe over the glass has too little water; bring in the other one's."""
    (lv.pipe(1.0 * s, 4.4, 18)
     .pipe(-3.4 * s, 4.4, 90)
     .static("BallStatic2", -3.5 * s, 1.6)
     .static("BallStatic2", -0.6 * s, 0.75)
     .glass(gx * s, floor, wall=s, wall_height=wh, wall_at=0.9)
     .hint((-4.0 * s, 2.22), (-0.2 * s, 1.1)))
    basket(lv, 3.7 * s, 0.4, 3)
    basket(lv, -2.4 * s, -5.2, 4)


def below_the_zone(lv, s=1, gx=-2.6, floor=-4.5):
    """The easy place for the slope is a no-draw zone; draw it lower, on the pegs below."""
    (lv.pipe(2.6 * s, 4.6, 110)
     .zone(0.8 * s, 2.4, 5.0, 1.6)
     .static("BallStatic2", 3.4 * s, 0.4)
     .static("BallStatic2", -0.6 * s, -0.8)
     .glass(gx * s, floor, wall=-s, wall_at=0.9)
     .hint((3.9 * s, 1.0), (-1.0 * s, -0.42)))
    basket(lv, 3.5 * s, -5.0, 5)


def egg_posts(lv, s=1, gx=3.0, floor=-4.0):
    """Two posts of different heights hold the slope; baskets wait beside them."""
    (lv.pipe(-3.2 * s, 4.6, 110)
     .capsule_static(-3.0 * s, -1.0, 5.0)
     .capsule_static(0.8 * s, -2.0, 4.2)
     .glass(gx * s, floor, wall=s, wall_height=4, wall_at=0.9)
     .hint((-3.6 * s, 1.81), (1.2 * s, 0.42)))
    basket(lv, -1.1 * s, -5.2, 1)
    basket(lv, 3.4 * s, 3.0, 3)


def low_slope(lv, s=1, gx=3.2, floor=-4.5):
    """No drawing near the pipe: the slope has to wait lower down."""
    (lv.pipe(-2.6 * s, 4.6, 120)
     .zone(-2.0 * s, 2.4, 5.5, 2.4)
     .glass(gx * s, floor, wall=s, wall_at=0.9)
     .ramp((-3.4 * s, 0.6), (1.6 * s, -0.8)))
    basket(lv, -3.5 * s, -5.0, 2)
    basket(lv, 3.3 * s, 1.2, 4)


def short_throw(lv, s=1, gx=-3.0, floor=-4.5):
    """A pipe on its side throws its water short; catch the arc and send it across."""
    (lv.pipe(4.2 * s, 3.0, 100, direction=side_dir(s, 3), velocity=4)
     .glass(gx * s, floor, wall=-s, wall_at=0.9)
     .ramp((1.8 * s, 0.0), (-1.8 * s, -1.0)))
    basket(lv, 3.6 * s, -5.0, 5)
    basket(lv, -3.3 * s, 2.2, 1)


def over_the_fence(lv, s=1, gx=2.6, floor=-5.0, wh=6.0):
    """A tall fence stands between the pipe and the glass; the slope must clear its top."""
    (lv.pipe(-3.0 * s, 4.6, 110)
     .board_static(0.6 * s, -3.0, 5.0, 0.4, 90)
     .static("BallStatic2", -3.6 * s, 2.1)
     .board_static(1.4 * s, 0.5, 0.8)
     .glass(gx * s, floor, wall=s, wall_height=wh, wall_at=0.9)
     .hint((-4.0 * s, 2.7), (1.1 * s, 0.85)))
    basket(lv, -1.6 * s, -5.2, 2)


EASTER = [
    (arc_catch, {}),
    (arc_catch, {"s": -1, "gx": 3.5, "floor": -5.0}),
    (borrowed_water, {}),
    (borrowed_water, {"s": -1, "gx": 1.7, "floor": -4.2}),
    (below_the_zone, {}),
    (below_the_zone, {"s": -1, "gx": -3.1, "floor": -5.1}),
    (egg_posts, {}),
    (egg_posts, {"s": -1, "gx": 3.4, "floor": -4.6}),
    (low_slope, {}),
    (low_slope, {"s": -1, "gx": 3.6, "floor": -5.0}),
    (short_throw, {}),
    (short_throw, {"s": -1, "gx": -3.6, "floor": -5.1}),  # where the faster stream lands
    (over_the_fence, {}),
    (over_the_fence, {"s": -1, "gx": 3.1}),
]


def _build(Level, table):
    out = []
    for i, (fn, kw) in enumerate(table):
        lv = Level(f"level_{i + 1}")
        fn(lv, **kw)
        out.append(lv)
    return out


def mode_sets(Level):
    """Each set's class and its levels, in play order."""
    return [("valentine2019", _build(Level, VALENTINE)), ("easter2019", _build(Level, EASTER))]
