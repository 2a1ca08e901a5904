"""The last classic levels, 165 to 223, for make_levels.py: add_to(LEVELS) puts them at their own
numbers whatever other modules have added, so the order of the modules does not matter.

Classic 168, 172, 177, 181, 184 and 196 are challenge levels, played early (196 from main level
10, 168 and 172 from main 25 and 30, the others from main 70 to 80), so they are gentler than the
main levels around them. The rest are main levels 148 to 200, in chapters, each a twist on the
items met before:
  main 148-150  the close of chapter 15: bent slopes round hot and cold things
  main 151-160  pinned boards and shapes that will not move, and the free pinwheel that does
  main 161-170  balloons: the slope carries the balloon, not the water, to the spike that opens it
  main 171-180  belts that carry, fling and feed the stream, and a fish in a cup
  main 181-190  power: pinwheels that throw, turbines that carry, mooncakes that roll ahead
  main 191-200  the finale: two and three glasses, loose shapes, and every kind at once

Slopes rest on pegs set square under them with room to spare, so the stroke is never drawn close
to a piece; glasses stand on wide boards with their backstop close against the rim, so no water
runs between a glass and its wall. A level without a pipe must wet its glass within two seconds of
the stroke, or the timer ends it.
"""
import json
import math
import sys

from level_keys import with_key
from levels_flow import conveyor, fish
from levels_power import bulb, mooncake, pinwheel, turbine
from levels_thermal import balloon, freeze_board, hot, hot_board, spike

PEG_R = {"BallStatic1": 0.5, "BallStatic2": 0.35, "BallStatic3": 0.8}
GAP = 0.2  # from a slope's centre line down to the top of the peg it rests on
GLASS = '{"manualSmile":false,"manualExcited":false,"disableTheme":false}'


def glass(lv, x, floor, wall=0, wall_height=3.0, board=2.4):
    """A glass on a wide board; the backstop stands close against its rim."""
    return lv.glass(x, floor, board=board, wall=wall, wall_height=wall_height, wall_at=0.93)


def slope(lv, *points, support="BallStatic2", inset=0.45, pegs=None, stop=False):
    """The first hint through points, resting on a peg near each end of its first and last
    runs (or at the given x positions); stop puts a peg just past its low end, so the water's
    push cannot slide it down."""
    r = PEG_R[support]
    if stop:
        (cx, cy), (dx, dy) = points[-2], points[-1]
        length = math.hypot(dx - cx, dy - cy)
        reach = 0.08 + 0.35 + 0.15
        lv.static("BallStatic2", dx + (dx - cx) / length * reach, dy + (dy - cy) / length * reach)
    if pegs is None:
        (ax, ay), (bx, by) = points[0], points[1]
        (cx, cy), (dx, dy) = points[-2], points[-1]
        sa = inset if bx > ax else -inset
        sd = inset if cx > dx else -inset
        pegs = [ax + sa, dx + sd]
    for px in pegs:
        # Straight under the line, measured square to it, so steep runs keep the same room.
        (ax, ay), (bx, by) = run_at(points, px)
        length = math.hypot(bx - ax, by - ay)
        nx, ny = (by - ay) / length, -(bx - ax) / length
        if ny > 0:
            nx, ny = -nx, -ny
        y = ay + (by - ay) * (px - ax) / (bx - ax)
        lv.static(support, px + nx * (GAP + r), y + ny * (GAP + r))
    lv.hint(*points)
    return lv


def run_at(points, x):
    for a, b in zip(points, points[1:]):
        if min(a[0], b[0]) <= x <= max(a[0], b[0]) and a[0] != b[0]:
            return a, b
    raise ValueError(f"x {x} is off the line")


def pin_board(lv, x, y, w, h=0.3, angle=0, pivot=(0, 0)):
    data = {"mass": 1, "size": {"x": w, "y": h}, "pivot": {"x": pivot[0], "y": pivot[1]}}
    return lv.add("PinBoard1", x, y, angle, json.dumps(data, separators=(",", ":")))


def pin_shape(lv, n, x, y, angle=0, pivot=(0, 0)):
    data = {"mass": 1, "pivot": {"x": pivot[0], "y": pivot[1]}}
    return lv.add(f"PinShape{n}", x, y, angle, json.dumps(data, separators=(",", ":")))


def free_wheel(lv, x, y, angle=0):
    """The plain pinwheel: it turns about its hub when water or a line pushes it."""
    return lv.static("Pinwheel", x, y, angle)

def lip(lv, gx, floor, side):
    """A short slanted board over the rim away from the glass's backstop (side is the
    backstop's), so the splash of a burst thrown back off the wall still drops in."""
    (ax, ay), (bx, by) = (gx - side * 1.1, floor + 3.1), (gx - side * 0.55, floor + 2.2)
    lv.board_static((ax + bx) / 2, (ay + by) / 2, round(math.hypot(bx - ax, by - ay), 3), 0.3,
                    round(math.degrees(math.atan2(by - ay, bx - ax)), 2))


def mirrored(fn):
    """The layout fn, flipped left for right: turns, belts, side pipes and pivots follow."""
    def flipped(lv, **kw):
        fn(lv, **kw)
        items = []
        for kind, transform, data in lv.items:
            x, y, a, *scale = transform.split()
            if data.startswith("{"):
                d = json.loads(data)
                if kind == "Pipe" and d.get("direction") in (1, 3):
                    d["direction"] = 4 - d["direction"]
                if kind == "ConveyorStatic":
                    d["speed"] = -d["speed"]
                if "pivot" in d:
                    d["pivot"]["x"] = -d["pivot"]["x"]
                data = json.dumps(d, separators=(",", ":"))
            a = (-float(a)) % 360
            items.append((kind, " ".join([num(-float(x)), y, num(a)] + scale), data))
        lv.items = items
        lv.hints = [[(-px, py) for px, py in pts] for pts in lv.hints]
    flipped.__doc__ = fn.__doc__
    return flipped


def num(v):
    v = round(float(v), 4)
    return str(int(v)) if v == int(v) else repr(v)


# ---------------------------------------------------------------------------------------------
# Main 148-150: review, bent slopes round hot and cold things.

def round_the_hot_rock(lv):
    """A hot rock sits in the middle of the way across: bend the slope over it."""
    lv.pipe(-3.4, 4.6, 120)
    hot(lv, "HotBallStatic1", -0.4, 0.9)
    hot_board(lv, 0.0, -6.6, 9.6)
    glass(lv, 3.3, -4.2, wall=1, wall_height=4.0)
    slope(lv, (-4.1, 2.5), (-0.4, 2.0), (2.4, -0.6), pegs=[-3.6, 1.9], stop=True)


def split_ridge(lv):
    """A ridge under the pipe splits the stream: one half pours home by itself, the other falls
    on a hot triangle. Save that half."""
    lv.pipe(0.4, 4.6, 190)
    lv.static("TriangleStatic4", 0.4, 2.0)
    glass(lv, 3.4, -4.2, wall=1, wall_height=5.0)
    hot(lv, "HotTriangleStatic1", -1.1, -1.0)
    glass(lv, -3.5, -4.6, wall=-1, wall_height=6.0)
    lv.board_static(2.1, 0.6, 1.6, 0.3, -30)
    slope(lv, (-0.3, 1.2), (-3.0, 0.4), pegs=[-0.9, -2.5])


def cold_shoulder(lv):
    """A freezing board waits under the obvious slope's foot: the ice grows up into the stream.
    Send the water over it in one long run."""
    lv.pipe(3.3, 4.6, 130)
    freeze_board(lv, -0.8, -1.6, 2.6, 0.4, -15)
    hot(lv, "HotLoveStatic1", 1.2, -3.2)
    glass(lv, -3.4, -4.6, wall=-1, wall_height=5.5)
    slope(lv, (4.1, 2.6), (-2.2, 0.3))


# ---------------------------------------------------------------------------------------------
# Challenge (played from main 25): a gentle one with two pegs and a pinned board.

def pinned_gutter(lv):
    """A pinned board throws the stream off to the right; a slope under it brings it back."""
    lv.pipe(-1.6, 4.6, 120)
    pin_board(lv, -1.2, 2.2, 2.2, 0.3, -25)
    glass(lv, -3.4, -4.2, wall=-1, wall_height=4.0)
    slope(lv, (1.6, 0.6), (-2.4, -0.8))


# ---------------------------------------------------------------------------------------------
# Main 151-160: pinned shapes and the free pinwheel that turns in the stream.

def wheel_under_the_pipe(lv):
    """A free pinwheel under the pipe flings the water both ways; a slope under it gathers it."""
    lv.pipe(-2.6, 4.6, 130)
    free_wheel(lv, -2.6, 2.4, 20)
    glass(lv, 3.2, -4.4, wall=1, wall_height=4.0)
    slope(lv, (-4.2, 0.6), (1.8, -1.0))


def pinned_star_gap(lv):
    """Pinned stars stand where a short slope would pour: the slope must bend and go the whole
    way across to the glass."""
    lv.pipe(3.0, 4.6, 130)
    pin_shape(lv, 3, 1.2, -0.6)
    pin_shape(lv, 7, -1.2, -1.6, 10)
    glass(lv, -3.4, -4.6, wall=-1, wall_height=4.5)
    slope(lv, (3.9, 2.2), (0.2, 1.1), (-2.6, 0.3), pegs=[3.4, -2.1])


def seesaw_shelf(lv):
    """A pinned L block under the pipe keeps the water in its corner; draw the spout that lets
    it out over the hot floor."""
    lv.pipe(-3.2, 4.6, 130)
    pin_shape(lv, 5, -3.4, 1.6)
    hot_board(lv, 0.0, -6.6, 9.6)
    hot(lv, "HotBallStatic1", 0.4, -2.0)
    glass(lv, 3.4, -4.0, wall=1, wall_height=4.0)
    slope(lv, (-2.6, 0.9), (2.3, -0.6))


def two_wheels(lv):
    """Two free pinwheels one over the other turn the stream into spray; catch it below both
    and carry it past a pinned hexagon."""
    lv.pipe(2.8, 4.6, 150)
    free_wheel(lv, 2.8, 2.6)
    free_wheel(lv, 1.2, 0.9, 45)
    pin_shape(lv, 2, -1.2, -2.4)
    glass(lv, -3.4, -4.4, wall=-1, wall_height=5.0)
    slope(lv, (4.3, -0.5), (-2.5, -1.6))


def pinned_cross(lv):
    """A pinned cross right under the pipe sends the water left and right; the slope has to take
    both splashes, under a no-draw band."""
    lv.pipe(-1.0, 4.6, 150)
    pin_shape(lv, 6, -1.0, 2.4, 15)
    lv.zone(0.0, 1.0, 9.0, 0.8)
    hot(lv, "HotBallStatic1", 1.0, -3.6)
    hot_board(lv, 0.0, -6.6, 9.6)
    glass(lv, 3.5, -4.6, wall=1, wall_height=4.5)
    slope(lv, (-4.0, 0.0), (2.6, -1.6))


def pinned_roof(lv):
    """A long pinned board roofs the glass; the water must come in under its low end."""
    lv.pipe(-3.0, 4.6, 130)
    pin_board(lv, 2.4, 0.9, 3.4, 0.3, 15)
    glass(lv, 3.4, -4.4, wall=1, wall_height=3.6)
    slope(lv, (-4.1, 1.0), (0.0, -0.2), (2.6, -0.9), pegs=[-3.65, 2.15])


def triangle_on_a_pin(lv):
    """A pinned triangle with a free pinwheel beside it: the stream off the triangle's side
    turns the wheel and is thrown away unless the slope is under the wheel."""
    lv.pipe(-0.8, 4.6, 140)
    pin_shape(lv, 1, -0.8, 2.6)
    free_wheel(lv, -2.6, 0.8)
    lv.static("StarStatic1", 1.4, -0.6)
    glass(lv, 3.5, -4.6, wall=1, wall_height=5.0)
    slope(lv, (-4.1, -0.9), (0.4, -1.8), (2.5, -2.2), pegs=[-3.6, 2.0])


def ball_on_a_pin(lv):
    """A pinned board under the pipe pours onto a pinned ball that scatters the water; lay the
    slope over the ball."""
    lv.pipe(3.4, 4.6, 140)
    pin_board(lv, 3.4, 2.6, 1.6, 0.3, 20)
    pin_shape(lv, 4, 2.2, 0.2)
    glass(lv, -1.9, -4.6, wall=-1, wall_height=6.0)
    slope(lv, (2.9, 1.4), (-1.1, 0.25))


def wheel_in_the_gap(lv):
    """A free pinwheel turns in the only gap between two pinned boards; a slope over the upper
    board pours onto the wheel's near side so it turns toward the glass."""
    lv.pipe(-3.4, 4.6, 140)
    pin_board(lv, -2.8, 0.4, 3.2, 0.3, 8)
    pin_board(lv, 2.4, 0.4, 3.2, 0.3, -8)
    free_wheel(lv, 0.0, -0.6)
    glass(lv, 0.6, -4.6, wall=0)
    slope(lv, (-4.3, 2.6), (-0.6, 1.4))


def octastar_stair(lv):
    """Pinned eight-pointed stars make a broken stair; one slope over the top of them."""
    lv.pipe(3.6, 4.6, 140)
    pin_shape(lv, 7, 2.4, 0.6)
    pin_shape(lv, 7, 0.6, -0.6)
    pin_shape(lv, 7, -1.2, -1.8)
    hot_board(lv, 0.0, -6.6, 9.6)
    glass(lv, -3.4, -4.2, wall=-1, wall_height=5.0)
    slope(lv, (4.3, 2.7), (-2.5, 0.4))


# ---------------------------------------------------------------------------------------------
# Challenge (played from main 30): a balloon over a pinned spike.

def balloon_and_pin(lv):
    """A balloon falls onto a pinned board and stays there; a slope over the board rolls it
    into the spike on the wall over the glass."""
    balloon(lv, -2.1, 3.4, 60, 1.25)
    pin_board(lv, -1.8, 0.6, 2.6, 0.3, 12)
    lv.board_static(-3.2, 1.2, 1.0, 0.3, 90)  # the stop it rolls back against
    lv.board_static(3.45, 0.9, 3.0, 0.3, 90)  # tall, so the burst does not fly over it
    spike(lv, 3.05, 0.4, 90)
    glass(lv, 2.3, -4.0, wall=1, wall_height=3.0)
    lv.board_static(1.475, -1.35, 1.06, 0.3, -58.57)  # a lip: the splash thrown left still goes in
    slope(lv, (-3.0, 2.4), (1.0, 0.5))


# ---------------------------------------------------------------------------------------------
# Challenges played from main 70 to 80: one clear trick each.

def two_glasses_one_band(lv):
    """Two glasses, one pipe, and a no-draw band in the middle: one bent line serves both."""
    lv.pipe(-0.6, 4.6, 200)
    lv.zone(-0.6, -0.6, 3.0, 1.2)
    glass(lv, -3.5, -4.4, wall=-1, wall_height=6.0)
    glass(lv, 3.5, -4.4, wall=1, wall_height=6.0)
    lv.static("StarStatic1", -0.6, -2.6)
    slope(lv, (-2.6, 0.9), (-0.6, 1.5), (2.6, 0.5), pegs=[-2.1, 2.1])


def turbine_over_the_glass(lv):
    """A side pipe shoots over a turbine that would fling its water off the screen; a slope
    above the turbine's far side drops it into the glass beyond."""
    lv.pipe(-4.2, 2.4, 110, direction=1, velocity=4)
    turbine(lv, -0.4, -1.6)
    glass(lv, 3.2, -4.6, wall=1, wall_height=5.0)
    slope(lv, (-2.6, 1.2), (2.4, 0.0))


def glass_up_high(lv):
    """The glass stands on a tall post on the far side: one long slope, high all the way."""
    lv.pipe(3.4, 4.6, 160)
    glass(lv, -3.3, -1.2, wall=-1, wall_height=4.6)
    lv.board_static(-3.3, -4.0, 0.4, 5.2)
    slope(lv, (4.3, 2.5), (-2.7, 1.3), pegs=[3.8, -1.6])


# ---------------------------------------------------------------------------------------------
# Main 161-170: balloons, most without a pipe. A balloon rests until the stroke ends, then falls and
# rolls; a spike pops it and its water spills where it burst.

def burst_at_once(lv):
    """The balloon bursts on the spike under it the moment the stroke ends; the water splashes
    both ways over hot rocks. One slope under the spike takes it all."""
    balloon(lv, -1.0, 3.4, 60, 1.25)
    lv.board_static(-1.0, 1.5, 0.8, 0.3)
    spike(lv, -1.0, 1.9)
    hot(lv, "HotBallStatic1", -2.6, -1.4)
    hot(lv, "HotBallStatic1", 0.8, -2.6)
    hot_board(lv, 0.0, -6.6, 9.6)
    glass(lv, 3.4, -4.4, wall=1, wall_height=4.0)
    slope(lv, (-3.0, 0.6), (2.4, -0.9), pegs=[-2.5, 1.9])


def roll_over_the_hexagon(lv):
    """A hexagon stands between the balloon and the spike on the wall; the slope must carry the
    balloon over it."""
    balloon(lv, -3.0, 3.6, 60, 1.25)
    lv.board_static(-2.6, 0.2, 3.0, 0.3, -4)
    lv.static("HexagonStatic3", 0.4, -0.4)
    # The spike's wall comes down to the glass's backstop, and a lip stands over the near rim:
    # the burst's splash has no way out but into the glass.
    lv.board_static(3.45, 0.1, 4.2, 0.3, 90)
    spike(lv, 3.05, 0.4, 90)
    glass(lv, 2.52, -4.4, wall=1, wall_height=2.6)
    lip(lv, 2.52, -4.4, 1)
    slope(lv, (-4.2, 2.2), (-0.2, 1.0), (1.0, 0.5), pegs=[-3.7, 0.6])


def two_balloons(lv):
    """Two small balloons, each with too little water: roll both into the one spike."""
    balloon(lv, -3.3, 3.6, 37)
    balloon(lv, -1.0, 4.6, 37)
    lv.board_static(3.45, 0.3, 3.8, 0.3, 90)  # down to the glass's backstop: no way out
    spike(lv, 3.05, 0.5, 90)
    glass(lv, 2.52, -4.0, wall=1, wall_height=2.6)
    lip(lv, 2.52, -4.0, 1)
    slope(lv, (-4.3, 2.6), (1.2, 0.5), pegs=[-3.8, 0.7])


def pipe_and_balloon(lv):
    """A weak pipe pours straight into the glass but has too little water; the balloon has the
    rest, if it is rolled across into the spike behind the glass."""
    lv.pipe(2.4, 4.6, 16)
    balloon(lv, -3.2, 3.6, 37)
    lv.board_static(-3.2, 0.8, 1.6, 0.3)
    lv.board_static(4.05, 0.6, 2.4, 0.3, 90)
    spike(lv, 3.65, 0.5, 90)
    glass(lv, 2.7, -4.4, wall=0)
    slope(lv, (-4.3, 2.4), (1.9, 0.7), pegs=[-3.8, 1.4])


def belt_to_the_spike(lv):
    """A belt carries the balloon and a thin stream to a spike at its end, over a hot floor; the
    water needs a slope from under the belt's end back to the glass."""
    balloon(lv, 0.4, 3.6, 60, 1.25)
    lv.pipe(-1.8, 4.6, 60, interval=0.05)
    conveyor(lv, 0.0, 2.0, 4.8, 4.0, angle=-4)
    lv.board_static(3.45, 2.5, 3.0, 0.3, 90)
    spike(lv, 3.05, 2.8, 90)
    hot_board(lv, 0.0, -6.6, 9.6)
    hot(lv, "HotTriangleStatic1", 2.6, -2.0)
    glass(lv, -3.3, -4.4, wall=-1, wall_height=4.5)
    slope(lv, (4.0, 0.8), (-2.9, -0.9), pegs=[3.9, -2.0])


def ice_below_the_burst(lv):
    """The balloon bursts on its spike at once, over a freezing board whose ice climbs back up;
    catch the water between them and take it over the hot things to the glass."""
    balloon(lv, 2.6, 3.6, 60, 1.25)
    lv.board_static(2.6, 1.7, 0.8, 0.3)
    spike(lv, 2.6, 2.1)
    freeze_board(lv, 2.4, -2.4, 2.4)
    hot(lv, "HotLoveStatic1", 0.0, -2.2)
    hot(lv, "HotBallStatic1", -1.4, -3.6)
    glass(lv, -3.4, -4.4, wall=-1, wall_height=5.0)
    # Its high end reaches past the burst, so the splash thrown right still lands on it.
    slope(lv, (4.75, 1.0), (-2.5, -0.9), pegs=[3.9, -2.0])


def wrong_spike(lv):
    """A spike waits right under the balloon, over the hot floor: catch the balloon above it and
    roll it on to the spike over the glass."""
    balloon(lv, -2.6, 3.8, 75, 1.4)  # not packed full: a full one spills on the way
    lv.board_static(-2.6, -0.6, 0.8, 0.3)
    spike(lv, -2.6, -0.2)
    hot_board(lv, 0.0, -6.6, 9.6)
    lv.board_static(3.45, 0.2, 2.0, 0.3, 90)
    spike(lv, 3.05, 0.2, 90)
    glass(lv, 2.2, -4.2, wall=1, wall_height=3.0)
    slope(lv, (-4.2, 2.3), (1.2, 0.3), pegs=[-3.7, 0.7])


def long_roll_left(lv):
    """A big balloon over a no-draw zone: catch it below the zone and roll it the whole way
    left to the spike over the glass."""
    balloon(lv, 2.8, 3.8, 85, 1.4)
    lv.zone(2.8, 1.9, 2.8, 1.2)
    hot_board(lv, 0.0, -6.6, 9.6)
    lv.board_static(-3.45, -0.7, 3.4, 0.3, 90)  # down to the glass's backstop: no way out
    spike(lv, -3.05, -0.7, 270)
    glass(lv, -2.52, -4.8, wall=-1, wall_height=2.6)
    lip(lv, -2.52, -4.8, -1)
    slope(lv, (4.3, 0.9), (-0.85, -0.5), pegs=[3.8, -0.35])


def one_bursts_one_rolls(lv):
    """Two glasses: the pipe fills one by itself; the balloon for the other has to be rolled
    across to its spike."""
    lv.pipe(-3.0, 4.6, 60)
    lv.static("BallStatic2", -1.9, 2.0)
    glass(lv, -3.0, -4.4, wall=-1, wall_height=3.0)
    balloon(lv, 0.4, 3.7, 60, 1.25)  # just over its rest on the pegs: it cannot roll on by itself
    lv.board_static(3.85, 1.8, 2.4, 0.3, 90)
    spike(lv, 3.45, 1.7, 90)
    glass(lv, 2.45, -4.4, wall=1, wall_height=3.0)
    slope(lv, (-1.0, 2.6), (1.4, 1.95), pegs=[-0.6, 1.0])


def star_corridor(lv):
    """Pinned stars above and below leave a corridor the balloon must roll through to reach its
    spike."""
    balloon(lv, -3.1, 4.0, 60, 1.25)
    pin_shape(lv, 3, 0.4, 4.3)
    pin_shape(lv, 3, 0.0, -0.6, 36)
    lv.board_static(-3.1, -1.0, 1.6, 0.3)
    lv.board_static(3.85, 0.7, 2.4, 0.3, 90)
    spike(lv, 3.45, 0.6, 90)
    glass(lv, 2.45, -4.6, wall=1, wall_height=3.0)
    slope(lv, (-4.4, 2.4), (1.4, 0.8), pegs=[-3.9, 0.9])


# ---------------------------------------------------------------------------------------------
# Challenge played from main 10: the first slope, with a no-draw zone in the easy place.

def first_challenge(lv):
    """The glass is off to the side; the obvious place for the slope is a no-draw zone."""
    lv.pipe(-2.6, 4.6, 110)
    lv.zone(-1.2, 2.6, 4.0, 1.0)
    glass(lv, 2.6, -4.2, wall=1, wall_height=4.0)
    slope(lv, (-3.4, 1.0), (1.6, -0.3))


# ---------------------------------------------------------------------------------------------
# Main 171-180: belts and the fish. A belt carries drops only slowly on the flat, faster when it
# leans against them; the fish rests until the stroke ends, then falls to the first water.

def belt_up_the_hill(lv):
    """The stream falls on a hot rock; a slope sends it onto the far end of a belt that climbs
    back toward the glass, and the belt carries it up and over."""
    lv.pipe(4.0, 4.6, 140)
    hot(lv, "HotBallStatic1", 4.0, 0.6)
    conveyor(lv, -0.5, -0.8, 5.0, -3.5, angle=-4)
    lv.board_static(2.2, -0.4, 1.0, 0.3, 90)
    glass(lv, -3.4, -4.6, wall=-1, wall_height=5.0)  # the belt's throw cleared a 4.0 one
    slope(lv, (4.4, 2.6), (1.2, 1.7), pegs=[4.0, 1.6])


def under_the_belt(lv):
    """The stream lands on a belt that carries it away from the glass, under a no-draw zone;
    catch it where it falls off the far end and bring it back under the belt."""
    lv.pipe(1.6, 4.6, 140)  # over the belt's far half: its splash cannot reach the glass
    conveyor(lv, 0.0, 1.0, 5.0, 3.0, angle=-6)
    lv.zone(0.0, 2.1, 5.4, 1.2)
    freeze_board(lv, 3.0, -4.0, 2.4)
    lv.board_static(4.65, 0.4, 3.2, 0.3, 90)
    glass(lv, -3.4, -4.6, wall=-1, wall_height=4.0)
    slope(lv, (4.2, 0.1), (-2.6, -1.6), pegs=[3.8, -2.1])


def two_belts(lv):
    """Two belts run opposite ways one over the other; the water must land on the upper one so
    both carry it, there and back, to the glass."""
    lv.pipe(-3.4, 4.6, 150)
    conveyor(lv, 0.4, 1.0, 4.4, 3.0, angle=-4)
    conveyor(lv, 1.0, -1.8, 4.4, -4.5, angle=6)
    lv.board_static(3.05, 0.25, 2.7, 0.3, 90)  # up past the upper belt: its throw stays in
    glass(lv, -2.0, -4.6, wall=-1, wall_height=3.0)
    slope(lv, (-4.4, 2.6), (-1.3, 1.9), pegs=[-4.1, -1.7])


def flung_off_the_belt(lv):
    """A fast belt flings the water off its end in a long arc over the glass to the hot rock
    beyond; a slope in the arc's way sends it back."""
    lv.pipe(-3.4, 4.6, 180)
    conveyor(lv, -2.6, 1.8, 3.0, 6.0, angle=-6)
    hot(lv, "HotBallStatic1", 3.2, -3.6)
    hot_board(lv, 0.0, -6.6, 9.6)
    glass(lv, 0.4, -4.6, wall=1, wall_height=4.55)  # its backstop holds the slope's foot
    lv.board_static(4.8, 0.6, 3.4, 0.3, 90)
    # Its foot ends near the backstop, so the run-off drops into the glass, not past it.
    slope(lv, (4.4, 0.6), (1.15, -0.1), pegs=[4.1])


def belt_to_the_fire(lv):
    """The stream lands on a belt that carries it straight to a hot rock; a slope above the belt
    takes it off the other way, to the glass beyond the belt's start."""
    lv.pipe(0.0, 4.6, 140)
    conveyor(lv, 1.0, -0.2, 5.0, 2.5)
    hot(lv, "HotBallStatic1", 3.9, 0.3)
    glass(lv, -3.4, -4.4, wall=-1, wall_height=5.0)
    slope(lv, (0.8, 1.6), (-2.4, 0.8), pegs=[0.35, -2.0])


def fish_in_the_cup(lv):
    """A fish swims in a cup under the pipe; the water spills over both rims, and one slope
    under the cup takes both spills to the glass."""
    lv.pipe(2.8, 4.6, 170)
    lv.static("ShapeStatic4", 2.8, 2.4)
    fish(lv, 2.8, 2.5)
    hot(lv, "HotBallStatic1", 3.9, -2.0)
    glass(lv, -3.3, -4.6, wall=-1, wall_height=5.0)
    slope(lv, (4.4, 1.3), (-2.5, -0.3), pegs=[3.9, -1.8])


def mooncake_off_the_belt(lv):
    """A belt drops a mooncake into the glass, where it is eaten; the water has to be brought
    over from the hot rock under the pipe."""
    conveyor(lv, -3.5, 2.4, 2.4, 2.0, angle=-8)
    mooncake(lv, -4.2, 3.1)
    lv.pipe(3.2, 4.6, 140)
    hot(lv, "HotBallStatic1", 3.2, 0.4)
    glass(lv, -1.6, -4.6, wall=-1, wall_height=6.0)  # high: the slope's throw clears a low one
    slope(lv, (4.3, 1.9), (-0.9, 1.2), pegs=[3.9, -0.4])


def steps_to_the_belt(lv):
    """Steps under the pipe spill the water back to the left; a slope under them brings it to a
    belt that throws it into the glass."""
    lv.pipe(-2.4, 4.6, 150)
    lv.static("ShapeStatic1", -2.2, 1.6)
    conveyor(lv, 1.5, -1.8, 2.6, 3.0)
    glass(lv, 3.5, -4.6, wall=1, wall_height=4.5)
    slope(lv, (-4.3, 0.4), (0.0, -0.8), pegs=[-3.9, -0.4])


def two_pipes_two_belts(lv):
    """One pipe's belt fills its glass by itself; the other pipe pours on a hot rock, and only a
    slope onto the second belt saves its water."""
    lv.pipe(-3.0, 4.6, 90)
    conveyor(lv, -2.4, 1.4, 2.4, -2.5, angle=4)
    glass(lv, -3.7, -4.6, wall=-1, wall_height=6.0)
    lv.pipe(2.0, 4.6, 110)
    hot_board(lv, 2.0, -0.6, 1.6)
    conveyor(lv, 2.4, -2.0, 2.2, 3.0, angle=-4)
    glass(lv, 3.7, -4.8, wall=1, wall_height=5.0)
    slope(lv, (2.0 - 1.6, 2.4), (1.4, 1.2), (2.2, 0.9), pegs=[0.8, 1.9])


def belt_chain(lv):
    """The stream goes round three belts in turn, over hot rocks; the slope at the top decides
    whether it reaches the first."""
    lv.pipe(3.4, 4.6, 150)
    hot(lv, "HotBallStatic1", 3.4, 1.2)
    conveyor(lv, -0.2, 1.2, 3.6, -3.0, angle=4)
    conveyor(lv, -1.2, -1.0, 3.0, 3.0, angle=-4)
    lv.board_static(0.75, -0.3, 1.4, 0.3, 90)
    hot(lv, "HotLoveStatic1", 3.0, -3.0)
    glass(lv, 1.4, -4.8, wall=1, wall_height=4.5)
    lv.board_static(-2.45, 1.9, 1.4, 0.3, 90)
    lv.board_static(-2.95, -0.3, 1.6, 0.3, 90)  # keeps the first belt's drip on the second
    slope(lv, (4.3, 3.0), (1.9, 2.3), pegs=[3.9, 2.3])


# ---------------------------------------------------------------------------------------------
# Main 181-190: power. The power pinwheel turns about its hub where water hits it and throws
# the water off its paddles; the turbine turns by itself and carries what lands on it; a
# mooncake rests until the stroke ends, then rolls, and the first glass it touches eats it;
# light bulbs are lamps that stay dark in these levels, and solid.

def wheel_throws_back(lv):
    """The stream spins a pinwheel that throws its water off to the left, past a lamp; a slope
    on the throw side turns it back to the glass on the right."""
    lv.pipe(-1.4, 4.6, 140)
    pinwheel(lv, -1.2, 2.4)
    bulb(lv, -3.8, 2.6)
    bulb(lv, 3.4, 3.2)
    glass(lv, 3.4, -4.6, wall=1, wall_height=4.0)
    slope(lv, (-3.6, 0.6), (2.6, -1.0), pegs=[-3.2, 2.1])


def turbine_left_side(lv):
    """A turbine carries what lands on its left side down and away to the left, where the glass
    is; the stream lands on its right side. Move the stream over."""
    lv.pipe(1.0, 4.6, 150)
    turbine(lv, 0.2, -1.0)
    hot_board(lv, 0.0, -6.6, 9.6)
    glass(lv, -2.6, -4.6, wall=-1, wall_height=5.0)
    slope(lv, (2.2, 2.0), (-0.4, 1.2), pegs=[1.8, 0.0])


def mooncake_leads(lv):
    """A mooncake on a peg rolls down the slope ahead of the water, over the stars, into the
    glass, which eats it."""
    lv.pipe(-3.2, 4.6, 140)
    lv.static("BallStatic2", -2.4, 3.0)
    mooncake(lv, -2.4, 3.75)
    lv.static("StarStatic2", -1.4, -1.6)
    lv.static("StarStatic2", 0.4, -2.6)
    lv.static("StarStatic2", 1.6, -0.8)
    glass(lv, 3.4, -4.6, wall=1, wall_height=5.0)
    slope(lv, (-4.3, 1.8), (2.4, 0.0), pegs=[-3.8, 2.0])


def two_wheels_and_a_lamp(lv):
    """Two pinwheels in a row throw the water between them; a lamp sits where it lands. One long
    slope under both."""
    lv.pipe(-3.0, 4.6, 150)
    pinwheel(lv, -3.0, 2.6)
    pinwheel(lv, -0.6, 1.8, angle=20)
    bulb(lv, 1.6, 0.0)
    glass(lv, 3.5, -4.6, wall=1, wall_height=4.5)
    slope(lv, (-4.4, 0.6), (-0.2, -0.6), (2.6, -1.4), pegs=[-4.0, 2.2])


def turbine_under_the_glass_ledge(lv):
    """The glass stands on a ledge over a turbine that flings spilt water up and away; the slope
    must drop the stream into the glass from right above it."""
    lv.pipe(3.2, 4.6, 140)
    glass(lv, -1.2, -1.6, wall=-1, wall_height=3.6)
    turbine(lv, -1.0, -4.2)
    lv.static("OctastarStatic3", 1.8, -2.6)
    slope(lv, (4.2, 2.4), (-0.7, 1.0), pegs=[3.8, -0.2])


def mooncake_and_turbine(lv):
    """The mooncake rolls off its ledge onto the turbine, which carries it away unless the slope
    takes both it and the water over the turbine."""
    lv.pipe(-2.6, 4.6, 140)
    lv.board_static(-3.6, 2.2, 1.4, 0.3, -10)
    mooncake(lv, -4.0, 2.8)
    turbine(lv, -0.4, -1.2)
    glass(lv, 3.4, -4.6, wall=1, wall_height=5.0)
    slope(lv, (-4.0, 1.2), (2.4, -0.6), pegs=[-3.5, 2.0])


def lamps_in_the_way(lv):
    """Lamps hang where a straight slope would go; bend it under them."""
    lv.pipe(-3.4, 4.6, 150)
    bulb(lv, -1.2, 1.6)
    bulb(lv, 0.8, 1.3)
    bulb(lv, 2.2, -1.8)
    hot_board(lv, 0.0, -6.6, 9.6)
    glass(lv, 3.4, -4.6, wall=1, wall_height=5.0)
    slope(lv, (-4.3, 1.2), (-1.2, 0.2), (2.4, -0.6), pegs=[-3.9, -1.2, 2.0])


def wheel_onto_the_turbine(lv):
    """The pinwheel's throw lands on the turbine's right side, which carries it up and away;
    a slope under the wheel drops it on the turbine's left side, down to the glass."""
    lv.pipe(1.6, 4.6, 150)
    pinwheel(lv, 1.6, 2.6)
    turbine(lv, 0.6, -1.4)
    bulb(lv, 3.8, 0.6)
    glass(lv, -2.8, -4.6, wall=-1, wall_height=4.0)
    slope(lv, (3.2, 1.0), (-0.6, 0.0), pegs=[2.8, -0.2])


def two_mooncakes(lv):
    """A bridge for two glasses, with a mooncake waiting over each end: both cakes and the water
    must go home."""
    lv.pipe(0.0, 4.6, 220)
    lv.static("BallStatic2", -2.4, 3.2)
    mooncake(lv, -2.4, 3.95)
    lv.static("BallStatic2", 2.4, 3.2)
    mooncake(lv, 2.4, 3.95)
    glass(lv, -3.6, -4.0, wall=-1, wall_height=5.0)
    glass(lv, 3.6, -4.0, wall=1, wall_height=5.0)
    slope(lv, (-2.9, 1.2), (0.0, 1.9), (2.9, 1.2), pegs=[-2.4, 2.4])


def power_house(lv):
    """A pinwheel, a turbine, lamps and a mooncake, and one narrow band to draw in between two
    no-draw zones."""
    lv.pipe(-3.0, 4.6, 150)
    pinwheel(lv, -3.0, 3.0, angle=15)
    lv.zone(0.6, 2.9, 6.0, 1.0)
    lv.zone(-0.6, -1.6, 6.4, 1.0)
    bulb(lv, 3.6, 3.6)
    lv.static("BallStatic2", 4.0, 1.9)
    mooncake(lv, 4.0, 2.65)
    turbine(lv, 0.0, -3.6)
    glass(lv, 3.4, -4.6, wall=1, wall_height=4.0)
    slope(lv, (-4.4, 1.2), (2.4, -0.3), pegs=[-4.0, 2.0])


# ---------------------------------------------------------------------------------------------
# Main 191-200: the finale. Two and three glasses, loose shapes that fall when the stroke ends,
# and every kind met so far.

def three_glasses(lv):
    """Three glasses: the one under the small pipe fills by itself; a bridge under the big pipe
    serves the other two."""
    lv.pipe(-1.4, 4.6, 230)
    lv.pipe(3.4, 4.6, 70)
    glass(lv, 3.4, -4.6, wall=0)
    glass(lv, -3.6, -4.0, wall=-1, wall_height=5.0)
    glass(lv, 0.9, -2.0, wall=1, wall_height=3.0, board=1.8)
    lv.board_static(0.9, -4.3, 0.4, 4.2)
    slope(lv, (-3.0, 1.0), (-1.4, 1.5), (0.3, 1.0), pegs=[-2.5, -0.1])


def eggs_in_the_basket(lv):
    """Eggs rest over a basket under the pipe and drop into it when the stroke ends; the slope
    must stay clear of them and carry the water over them."""
    lv.pipe(3.2, 4.6, 150)
    lv.static("ShapeStatic4", 3.4, -3.2)
    lv.shape("EasterEgg1", 3.4, -2.0)
    lv.shape("EasterEgg2", 3.3, -0.8)
    lv.shape("EasterEgg3", 3.5, 0.4)
    glass(lv, -3.4, -4.6, wall=-1, wall_height=5.0)
    lv.static("OctastarStatic1", -0.4, -1.4)
    # Steep enough that the water does not pool against the stop peg.
    slope(lv, (4.3, 2.2), (-2.5, 0.3), pegs=[3.9, -2.0], stop=True)


def lid_ledges(lv):
    """Small ledges stand in the stream's way and split it; a slope under them gathers it into
    the one glass, high on its post."""
    lv.pipe(-2.0, 4.6, 160)
    lv.static("LidStatic", -2.0, 2.8, 8)
    lv.static("LidStatic", -0.6, 1.6, -8)
    lv.static("EllipseStatic1", 1.8, -2.4)
    glass(lv, 3.4, -1.8, wall=1, wall_height=3.5)
    lv.board_static(3.4, -4.6, 0.4, 5.2)
    slope(lv, (-4.2, 1.4), (2.5, 0.4), pegs=[-3.8, 2.0])


def plank_on_top(lv):
    """A loose plank on two posts under the pipe pours the stream onto a hot rock; the slope
    goes under the plank's end and over the rock."""
    lv.pipe(-2.6, 4.6, 150)
    lv.static("BallStatic1", -3.8, 2.6)
    lv.static("BallStatic1", -1.2, 2.0)
    lv.board(-2.5, 2.9, 3.2, 0.3, -12)
    lv.static("HotBallStatic1", -0.6, -0.2)
    lv.static("TriangleStatic2", -4.4, -2.0)
    lv.static("TriangleStatic3", 0.6, -3.0)
    glass(lv, 3.4, -4.6, wall=1, wall_height=5.5)
    slope(lv, (-1.6, 1.2), (2.4, 0.2), pegs=[-1.2, 1.9], stop=True)


def falling_shapes(lv):
    """Loose shapes rest on a shelf by the pipe and tumble into the stream when the stroke ends;
    a slope low enough to take their knocks carries the water under the stars."""
    lv.pipe(2.8, 4.6, 160)
    lv.board_static(1.4, 3.0, 1.6, 0.3)
    lv.shape("Star2", 1.0, 3.6)
    lv.shape("Triangle1", 1.8, 3.7)
    lv.shape("Octastar2", 1.4, 4.4)
    lv.static("OctastarStatic2", -1.0, -0.8)
    lv.static("StarStatic2", 0.8, -2.8)
    glass(lv, -3.4, -4.6, wall=-1, wall_height=5.0)
    slope(lv, (4.3, 1.0), (-2.4, -0.6), pegs=[3.9, -1.9])


def shape_pit(lv):
    """A heap of loose shapes hangs over a pit beside the pipe and drops into it when the stroke
    ends; the slope has to be laid where none of them can strike it."""
    lv.board_static(-4.85, -3.0, 6.0, 0.3, 90)
    lv.board_static(-1.15, -3.0, 6.0, 0.3, 90)
    lv.board_static(-3.0, -6.1, 4.0, 0.3)
    lv.static("TriangleStatic1", -3.9, -5.45)
    lv.static("HexagonStatic1", -2.1, -5.5)
    heap = ["Ball1", "Ball2", "Hexagon1", "Hexagon2", "Star1", "Triangle3", "Triangle4",
            "Shape5", "Shape6", "Shape7", "Capsule1", "Ellipse1", "Octastar1", "EasterEgg4",
            "EasterEgg5", "Hexagon3"]
    for i, kind in enumerate(heap):
        x, y = -3.9 + (i % 3) * 0.9, -3.4 + (i // 3) * 1.3
        if kind == "Capsule1":
            lv.capsule(x, y, 1.0)
        else:
            lv.shape(kind, x, y)
    lv.shape("Octastar3", -2.5, 4.5)
    lv.pipe(0.6, 4.6, 150)
    lv.static("HexagonStatic2", 0.6, -1.2)
    glass(lv, 3.4, -4.6, wall=1, wall_height=5.0)
    slope(lv, (-0.3, 1.4), (2.5, 0.6), pegs=[0.1, 2.1], stop=True)


def frost_and_fire(lv):
    """A ridge splits the stream over a freezing board and a hot one; a roof under the ridge
    sends each half past them to its glass."""
    lv.pipe(0.0, 4.6, 230)
    lv.static("TriangleStatic4", 0.0, 2.6)
    freeze_board(lv, -1.65, -1.2, 2.9)
    hot_board(lv, 1.65, -1.2, 2.9)
    glass(lv, -3.8, -4.4, wall=-1, wall_height=5.5)
    glass(lv, 3.8, -4.4, wall=1, wall_height=5.5)
    slope(lv, (-3.5, 0.6), (0.0, 1.5), (3.5, 0.6), pegs=[-3.0, 3.0])


def wheel_and_belt(lv):
    """The pinwheel throws half the stream onto a belt that takes it home; the other half is
    thrown the other way, past a lamp, and needs the slope."""
    lv.pipe(-0.4, 4.6, 240)
    pinwheel(lv, -0.4, 2.6)
    conveyor(lv, -2.8, 0.6, 2.6, -2.5, angle=4)
    glass(lv, -3.6, -4.0, wall=-1, wall_height=6.0)
    bulb(lv, 3.8, 3.4)
    hot(lv, "HotBallStatic1", 1.0, -2.6)
    hot(lv, "HotLoveStatic1", 2.2, -1.6)
    glass(lv, 3.5, -4.6, wall=1, wall_height=4.5)
    slope(lv, (-0.6, 1.2), (3.2, 0.0), pegs=[-0.2, 2.7])


def the_long_way(lv):
    """All the way down the screen past ledges, a hill and posts: one slope with a bend."""
    lv.pipe(3.6, 4.6, 160)
    lv.static("ShapeStatic2", 3.4, 1.2)
    lv.capsule_static(1.0, -0.8, 2.4)
    lv.static("ShapeStatic3", -0.6, -3.4)
    lv.static("BallStatic3", 2.4, -3.2)
    lv.static("HexagonStatic2", -2.2, 2.4)
    glass(lv, -3.4, -4.6, wall=-1, wall_height=6.0)  # high: the splash off the stop stays in
    slope(lv, (4.3, 3.2), (0.2, 2.0), (-2.6, 0.9), pegs=[3.9, 0.2, -2.2], stop=True)


def grand_finale(lv):
    """Three glasses: a small pipe fills one by itself; a bridge under the big pipe must fill the
    other two, while a mooncake rolls down one side and a lamp looks on."""
    lv.pipe(3.8, 4.6, 80)
    glass(lv, 3.8, -1.4, wall=0, board=1.8)
    lv.board_static(3.8, -4.0, 0.4, 5.0)
    lv.pipe(-1.2, 4.6, 230)
    lv.static("BallStatic2", -3.0, 3.0)
    mooncake(lv, -3.0, 3.75)
    bulb(lv, -4.0, 5.2)
    hot_board(lv, 0.0, -6.6, 9.6)
    glass(lv, -3.6, -4.2, wall=-1, wall_height=5.5)
    glass(lv, 1.3, -4.4, wall=1, wall_height=6.0)
    slope(lv, (-3.0, 1.2), (-1.2, 1.8), (0.6, 1.2), pegs=[-2.5, 0.1])


FINALE_LEVELS = [
    (165, round_the_hot_rock), (166, with_key(split_ridge)), (167, cold_shoulder),
    (168, pinned_gutter), (169, wheel_under_the_pipe), (170, pinned_star_gap),
    (171, with_key(seesaw_shelf)), (172, balloon_and_pin), (173, two_wheels), (174, pinned_cross),
    (175, pinned_roof), (176, triangle_on_a_pin), (177, two_glasses_one_band), (178, ball_on_a_pin),
    (179, with_key(wheel_in_the_gap)), (180, octastar_stair), (181, turbine_over_the_glass),
    (182, burst_at_once), (183, roll_over_the_hexagon), (184, glass_up_high),
    (185, mirrored(two_balloons)), (186, with_key(pipe_and_balloon)), (187, belt_to_the_spike),
    (188, ice_below_the_burst), (189, wrong_spike), (190, long_roll_left),
    (191, one_bursts_one_rolls), (192, star_corridor), (193, with_key(belt_up_the_hill)),
    (194, under_the_belt), (195, two_belts), (196, mirrored(first_challenge)),
    (197, flung_off_the_belt), (198, belt_to_the_fire), (199, fish_in_the_cup),
    (200, mooncake_off_the_belt), (201, steps_to_the_belt), (202, two_pipes_two_belts),
    (203, belt_chain), (204, wheel_throws_back), (205, with_key(turbine_left_side)),
    (206, mooncake_leads), (207, two_wheels_and_a_lamp), (208, turbine_under_the_glass_ledge),
    (209, mooncake_and_turbine), (210, lamps_in_the_way), (211, wheel_onto_the_turbine),
    (212, two_mooncakes), (213, power_house), (214, three_glasses), (215, eggs_in_the_basket),
    (216, lid_ledges), (217, with_key(plank_on_top)), (218, falling_shapes), (219, shape_pit),
    (220, frost_and_fire), (221, wheel_and_belt), (222, the_long_way), (223, grand_finale),
]


def add_to(levels):
    # Only onto an unbroken run: a level must not slide down to a number that is not its own.
    for number, fn in sorted(FINALE_LEVELS, key=lambda e: e[0]):
        if len(levels) < number - 1:
            print(f"levels_finale: level {number} waits for the levels before it",
                  file=sys.stderr)
            return
        levels.insert(number - 1, fn)
