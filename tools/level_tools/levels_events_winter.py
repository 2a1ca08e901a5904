"""The Winter event's ten levels (class "winter2019"), for make_levels.py, which writes them into
assets/Levels/winter2019. Each is a draw-and-fill level: one stroke guides the stream into the
glass. Winter's look is its frost: freezing boards wait wherever the stream falls when nothing
catches it, and the ice they grow climbs back up the stream, so a missed stroke freezes the
water long before the glass sees it.

The hint is one slope resting on two pegs (Level.ramp), caught above the frost.
"""
import json

LEVEL_CLASS = "winter2019"


def frost(lv, x, y, w, h=0.4, angle=0):
    return lv.add("FreezeBoardStatic", x, y, angle,
                  json.dumps({"size": {"x": w, "y": h}}, separators=(",", ":")))


def side(s, x):
    return s * x


def first_frost(lv, s=1, px=-2.6, gx=2.7, floor=-4.0, slope=(-3.9, 2.7, 1.6, 1.2)):
    """The stream falls onto a freezing board under the pipe; a slope over it takes the water
    across to the glass."""
    lv.pipe(side(s, px), 4.6, 110)
    frost(lv, side(s, px), 0.6, 2.2)
    lv.glass(side(s, gx), floor, wall=s, wall_height=5.5, wall_at=0.9)
    ax, ay, bx, by = slope
    lv.ramp((side(s, ax), ay), (side(s, bx), by))


def frozen_floor(lv, s=1, px=-2.8, gx=2.6, floor=-2.2, slope=(-4.0, 2.6, 1.4, 0.5)):
    """The whole floor freezes; the glass stands on a shelf above it."""
    lv.pipe(side(s, px), 4.6, 120)
    frost(lv, 0.0, -5.6, 9.4)
    lv.glass(side(s, gx), floor, wall=s, wall_height=4.0, wall_at=0.9)
    ax, ay, bx, by = slope
    lv.ramp((side(s, ax), ay), (side(s, bx), by))


def icicle_shelf(lv, s=1, px=-0.6, gx=-2.8, floor=-3.8, slope=(0.6, 2.4, -1.8, 1.1)):
    """The pipe sits in the middle over a frozen ledge; the glass waits at the far side,
    behind the ledge's cold edge."""
    lv.pipe(side(s, px), 4.6, 110)
    frost(lv, side(s, 0.4), -0.4, 3.0)
    frost(lv, side(s, 2.6), -3.0, 2.4, angle=side(s, 20))
    lv.glass(side(s, gx), floor, wall=-s, wall_height=5.0, wall_at=0.9)
    ax, ay, bx, by = slope
    lv.ramp((side(s, ax), ay), (side(s, bx), by))


def cold_pegs(lv, s=1, px=-3.0, gx=3.0, floor=-4.4, slope=(-4.1, 2.4, 1.9, 0.4)):
    """Pegs stand where the stream would fall; a freezing board lies below them."""
    lv.pipe(side(s, px), 4.6, 120)
    lv.static("BallStatic1", side(s, -2.6), -0.6)
    lv.static("BallStatic1", side(s, -1.2), -2.0)
    frost(lv, side(s, -1.9), -4.3, 3.2)
    lv.glass(side(s, gx), floor, wall=s, wall_height=5.5, wall_at=0.9)
    ax, ay, bx, by = slope
    lv.ramp((side(s, ax), ay), (side(s, bx), by))


def snow_roof(lv, s=1, px=-2.4, gx=2.4, floor=-4.2, slope=(-3.8, 1.6, 1.2, -0.2)):
    """A freezing roof hangs over the glass: the water must come in under it, from the side."""
    lv.pipe(side(s, px), 4.6, 110)
    frost(lv, side(s, px), -1.6, 2.4)
    frost(lv, side(s, gx - 0.3), 0.9, 1.6)
    lv.glass(side(s, gx), floor, wall=s, wall_height=5.0, wall_at=0.9)
    ax, ay, bx, by = slope
    lv.ramp((side(s, ax), ay), (side(s, bx), by))


VARIANTS = [
    first_frost,
    (first_frost, {"s": -1, "px": -2.2, "gx": 3.0, "floor": -3.6, "slope": (-3.6, 2.9, 1.9, 1.1)}),
    frozen_floor,
    (frozen_floor, {"s": -1, "gx": 3.0, "floor": -1.6, "slope": (-4.0, 2.8, 1.8, 1.1)}),
    cold_pegs,
    snow_roof,
    icicle_shelf,
    (cold_pegs, {"s": -1, "px": -2.7, "gx": 2.7, "floor": -4.0, "slope": (-3.9, 2.6, 1.6, 0.7)}),
    (snow_roof, {"s": -1, "px": -2.8, "gx": 2.8, "floor": -4.6, "slope": (-4.1, 1.9, 1.4, -0.3)}),
    # Its slope ends 0.6 higher, a gentler run that brings the stream into the glass with the
    # particle pass too.
    (icicle_shelf, {"s": -1, "px": -0.2, "gx": -3.0, "floor": -4.2,
                    "slope": (1.0, 2.6, -2.4, 1.0)}),
]


def levels(Level):
    out = []
    for i, v in enumerate(VARIANTS):
        fn, kw = (v, {}) if callable(v) else v
        lv = Level(f"level_{i + 1}")
        fn(lv, **kw)
        out.append(lv)
    return out
