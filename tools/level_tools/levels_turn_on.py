"""The light-up challenge's levels (class "turn_on"), for make_levels.py, which writes them into
assets/Levels/turn_on. The player draws one stroke; water poured onto a pinwheel turns it, the
degrees it turns fill a power bar, and the level is won when the bar is full (every bulb happy).

Left alone the stream misses every wheel. The hint is one slope, resting on two pegs, that throws
the water onto a wheel's paddles; a second wheel, where there is one, catches what the first
throws off. A wheel's data is its share of the bar; the shares are set from what the hint's play
turns (FULL: the share of the hint's turning that fills the bar), so the hint wins with room to
spare and a stroke that misses the wheels loses.
"""
import json

LEVEL_CLASS = "turn_on"

# Degrees of turning over a minute of the hint's play, per level (tools/level_checker --mode
# turn_on prints them while a level has no entry here); the bar is FULL of that, which the
# wheels reach within a few seconds of the stroke.
TURNED = {
    "first_light": 6158,
    "first_light_left": 6189,
    "low_wheel": 6290,
    "low_wheel_left": 5949,
    "far_wheel": 5254,
    "far_wheel_left": 5390,
    "near_pipe": 4301,
    "near_pipe_left": 4700,
    "two_wheels": 6941,
    "two_wheels_left": 5345,
    "wide_pair": 5114,
    "wide_pair_left": 4706,
    "walled": 6271,
    "walled_left": 6217,
    "walled_low": 5901,
    "roofed": 3331,
    "roofed_left": 3503,
    "deep_wheel": 1240,
    "deep_wheel_left": 1295,
    "high_wheel": 3605,
}
FULL = 0.1
UNMEASURED = 10000  # a bar no play fills (the most a level text allows), to measure with


def pinwheel(lv, x, y, share=1.0, angle=0):
    return lv.add("PinwheelPower1", x, y, angle, json.dumps({"maxPower": share}))


def bulb(lv, x, y):
    return lv.add("LightBulb", x, y, 0, "")


def side(sign, x):
    return sign * x


def one_wheel(lv, s=1, px=-3.0, wy=0.2, wx=0.6, slope=(-4.3, 2.9, -0.3, 1.8), bulbs=2):
    """The stream falls past the wheel; a slope under the pipe throws it onto the paddles."""
    lv.pipe(side(s, px), 4.6, 110)
    pinwheel(lv, side(s, wx), wy)
    for i in range(bulbs):
        bulb(lv, side(s, 1.2 + 1.4 * i), 3.6 - 0.3 * i)
    ax, ay, bx, by = slope
    lv.ramp((side(s, ax), ay), (side(s, bx), by))


def two_wheels(lv, s=1, px=-3.2, w1=(0.4, 0.8), w2=(1.6, -1.6), slope=(-4.4, 3.0, -0.5, 2.0)):
    """Two wheels one below the other: the first throws its water on to the second."""
    lv.pipe(side(s, px), 4.6, 130)
    pinwheel(lv, side(s, w1[0]), w1[1], 0.5)
    pinwheel(lv, side(s, w2[0]), w2[1], 0.5)
    bulb(lv, side(s, 2.4), 3.7)
    bulb(lv, side(s, -2.6), -3.6)
    bulb(lv, side(s, 3.6), 1.6)
    ax, ay, bx, by = slope
    lv.ramp((side(s, ax), ay), (side(s, bx), by))


def walled(lv, s=1, px=-2.6, wall_x=1.9, wheel=(0.9, -0.4), slope=(-4.0, 2.7, 0.0, 1.2)):
    """A wall stands beside the wheel; the water thrown off runs down it."""
    lv.pipe(side(s, px), 4.6, 110)
    pinwheel(lv, side(s, wheel[0]), wheel[1])
    lv.board_static(side(s, wall_x + 0.9), wheel[1] - 0.4, 3.0, 0.3, 90)
    bulb(lv, side(s, 3.4), 3.4)
    bulb(lv, side(s, -3.4), -3.0)
    ax, ay, bx, by = slope
    lv.ramp((side(s, ax), ay), (side(s, bx), by))


def roofed(lv, s=1, px=0.4):
    """A roof over the wheel: the slope must start under the pipe and pass below the roof's
    edge to reach the wheel from the side."""
    lv.pipe(side(s, px), 4.6, 120)
    lv.board_static(side(s, 3.0), 1.7, 2.6, 0.3, -15 * s)
    pinwheel(lv, side(s, 3.0), -0.6)
    bulb(lv, side(s, -3.2), 3.4)
    bulb(lv, side(s, -3.6), 0.4)
    lv.ramp((side(s, -0.6), 2.6), (side(s, 2.2), 0.9))


VARIANTS = [
    ("first_light", one_wheel, {}),
    ("first_light_left", one_wheel, {"s": -1}),
    ("low_wheel", one_wheel, {"wy": -0.75, "wx": 0.75, "slope": (-4.3, 2.6, -0.1, 0.8)}),
    ("low_wheel_left", one_wheel, {"s": -1, "wy": -0.75, "wx": 0.75,
                                   "slope": (-4.3, 2.6, -0.1, 0.8), "bulbs": 3}),
    ("far_wheel", one_wheel, {"wx": 2.2, "wy": -0.55, "slope": (-4.3, 3.0, 1.4, 0.9)}),
    ("far_wheel_left", one_wheel, {"s": -1, "wx": 2.2, "wy": -0.55,
                                   "slope": (-4.3, 3.0, 1.4, 0.9), "bulbs": 1}),
    ("near_pipe", one_wheel, {"px": -1.6, "wx": 1.6, "wy": 0.6, "slope": (-2.8, 2.8, 0.8, 1.9)}),
    ("near_pipe_left", one_wheel, {"s": -1, "px": -1.6, "wx": 1.6, "wy": 0.6,
                                   "slope": (-2.8, 2.8, 0.8, 1.9), "bulbs": 3}),
    ("two_wheels", two_wheels, {}),
    ("two_wheels_left", two_wheels, {"s": -1}),
    ("wide_pair", two_wheels, {"px": -2.0, "w1": (1.4, 0.2), "w2": (2.9, -2.6),
                               "slope": (-3.3, 3.2, 0.6, 1.3)}),
    # Its slope ends a little earlier and lower than its twin's: the stream off a longer one
    # flew over the first wheel with the particle pass.
    ("wide_pair_left", two_wheels, {"s": -1, "px": -2.0, "w1": (1.4, 0.2), "w2": (2.9, -2.6),
                                    "slope": (-3.3, 3.2, 0.5, 1.2)}),
    ("walled", walled, {}),
    ("walled_left", walled, {"s": -1}),
    ("walled_low", walled, {"px": -1.4, "wall_x": 2.5, "wheel": (1.85, -1.1),
                            "slope": (-2.8, 1.4, 1.0, 0.4)}),
    ("roofed", roofed, {}),
    ("roofed_left", roofed, {"s": -1}),
    ("deep_wheel", one_wheel, {"wy": -2.15, "wx": 1.25, "slope": (-4.2, 2.2, 0.4, -0.6)}),
    ("deep_wheel_left", one_wheel, {"s": -1, "wy": -2.15, "wx": 1.25,
                                    "slope": (-4.2, 2.2, 0.4, -0.6), "bulbs": 3}),
    ("high_wheel", one_wheel, {"wy": 1.4, "wx": 0.2, "slope": (-4.3, 3.4, -0.9, 2.6)}),
]


def levels(Level):
    out = []
    for i, (name, fn, kw) in enumerate(VARIANTS):
        lv = Level(f"level_{i + 1}")
        fn(lv, **kw)
        # The shares: the level's full bar split over its wheels as their data says.
        turned = TURNED.get(name)
        full = FULL * turned if turned else UNMEASURED
        wheels = [k for k, (kind, *_rest) in enumerate(lv.items) if kind == "PinwheelPower1"]
        shares = [json.loads(lv.items[k][2])["maxPower"] for k in wheels]
        for k, share in zip(wheels, shares):
            kind, transform, _ = lv.items[k]
            lv.items[k] = (kind, transform,
                           json.dumps({"maxPower": round(full * share / sum(shares))}))
        out.append(lv)
    return out
