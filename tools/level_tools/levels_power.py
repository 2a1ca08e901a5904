"""Main levels with the pinwheel generator, the light bulb, the turbine and the mooncake, for
make_levels.py: add_to(LEVELS) puts them at their own numbers (41 to 44).

They are glass-filling levels like the rest of the main sequence. A pinwheel turns about its hub
(the item origin) wherever water hits it and throws the water off its paddles; its data is its
share of a power bar, which only the Turn On mode reads, so a bulb stays sad here. The turbine
turns counter-clockwise by itself, a quarter turn a second: water landing on its left side is
carried down and away to the left, on its right side up and over. A mooncake rests until the stroke
ends, then falls and rolls like a ball (radius 0.38); the first glass it touches eats it.
"""
import json

WHEEL = 0.95      # the pinwheel's reach from its hub
TURBINE = 0.9     # the turbine's reach from its hub
MOONCAKE = 0.38


def pinwheel(lv, x, y, max_power=1000, angle=0):
    return lv.add("PinwheelPower1", x, y, angle, json.dumps({"maxPower": max_power}))


def bulb(lv, x, y, angle=0):
    return lv.add("LightBulb", x, y, angle, "")


def turbine(lv, x, y, angle=0):
    return lv.add("Turbine1", x, y, angle, "")


def mooncake(lv, x, y):
    return lv.add("Mooncake", x, y, 0, "")


def pinwheel_turbine(lv, gx=3.3, floor=-4.5):
    """The stream spins a pinwheel and falls on past a turbine that throws it away to the left;
    a slope under the pinwheel takes the water over the turbine to the glass."""
    lv.pipe(-3.1, 4.8, 170)
    pinwheel(lv, -2.9, 2.7)
    bulb(lv, -0.9, 3.9)
    turbine(lv, -1.0, -2.6)
    (lv.glass(gx, floor, wall=1, wall_height=4.0, wall_at=0.9)
     .ramp((-4.3, 1.0), (1.3, -0.5)))


def two_pinwheels(lv, gx=-3.5, floor=-4.5):
    """The stream spins one pinwheel, which throws it onto a second below it and against the
    wall; the turbine under them sends what lands on its right side back up. One slope under both
    brings the water to the glass on the far side."""
    lv.pipe(1.4, 4.8, 130)
    pinwheel(lv, 1.2, 3.0)
    pinwheel(lv, 2.7, 0.9, angle=30)
    lv.board_static(4.75, 1.2, 4.6, 0.3, 90)
    bulb(lv, -1.0, 3.4)
    bulb(lv, -1.6, 1.0)
    turbine(lv, 2.2, -3.1)
    (lv.glass(gx, floor, wall=-1, wall_height=4.0, wall_at=0.9)
     .ramp((4.5, -0.9), (-1.9, -2.1)))


def mooncake_slide(lv, gx=3.2, floor=-4.5):
    """A mooncake waits on a ledge over the glass's backstop: when the stroke ends it rolls off
    into the glass and is eaten; the water needs the slope."""
    lv.pipe(-3.2, 4.8, 120)
    lv.board_static(4.45, -1.55, 0.8, 0.3, 12)
    mooncake(lv, 4.5, -0.97)
    (lv.glass(gx, floor, wall=1, wall_height=2.6, wall_at=0.9)
     .ramp((-4.2, 1.4), (1.4, 0.0)))


def mooncake_on_the_line(lv, gx=-3.2, floor=-4.8):
    """The mooncake sits under the pipe: the stroke catches both, and the cake rolls ahead of the
    water into the glass."""
    lv.pipe(2.6, 4.8, 130)
    lv.static("BallStatic2", 2.6, 3.2)
    mooncake(lv, 2.6, 3.95)
    (lv.glass(gx, floor, wall=-1, wall_height=4.0, wall_at=0.9)
     .ramp((4.0, 1.4), (-1.6, -0.6)))


POWER_LEVELS = [(41, pinwheel_turbine), (42, two_pinwheels), (43, mooncake_slide),
                (44, mooncake_on_the_line)]


def add_to(levels):
    for number, fn in POWER_LEVELS:
        levels.insert(number - 1, fn)
