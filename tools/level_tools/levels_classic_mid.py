"""Classic levels 105 to 164, for make_levels.py: add_to(LEVELS) puts them at their own numbers
once the levels before them are in the list.

Main positions (the classic number less the boss and challenge levels before it) and chapters:
  105-106  main 99-100   the end of chapter 10: the long way round, then a recap
  108-117  main 101-110  chapter 11, shelters: glasses under roofs, behind walls and in pits
  119-130  main 111-120  chapter 12, heat and frost: hot things boil the spill, frost builds ice
  132-142  main 121-130  chapter 13, balloons: water that comes in a bag, and the spikes that open it
  144-156  main 131-140  chapter 14, wheels and cakes: pinwheels, turbines, bulbs and mooncakes
  157-164  main 141-147  chapter 15, loose things: fish, falling shapes, belts and lids together
The challenge levels among them (107, 118, 122, 129, 131, 139, 143, 148, 152, 154 and 163) are
played far earlier, from main level 5n for the n-th challenge, so each is made as hard as the
chapter it opens from, not the one its number sits in.
"""
import json
import math
import sys

from level_keys import with_key
from levels_flow import conveyor, fish
from levels_power import bulb, mooncake, pinwheel, turbine
from levels_thermal import balloon, freeze_board, hot, hot_board, spike


def pinned(lv, kind, x, y, mass=1, pivot=(0, 0), angle=0):
    """A shape held at a pin through its middle (or off it by pivot): it stays put but turns
    springily when hit."""
    return lv.add(kind, x, y, angle,
                  json.dumps({"mass": mass, "pivot": {"x": pivot[0], "y": pivot[1]}},
                             separators=(",", ":")))


def pin_board(lv, x, y, w, h=0.4, mass=1, angle=0):
    return lv.add("PinBoard1", x, y, angle,
                  json.dumps({"mass": mass, "size": {"x": w, "y": h}, "pivot": {"x": 0, "y": 0}},
                             separators=(",", ":")))


def bent(lv, a, b, c, support="BallStatic2"):
    """A stroke bent at b, resting on a peg near each end and one under the bend; each peg keeps
    0.16 from the line, square to it."""
    r = {"BallStatic1": 0.5, "BallStatic2": 0.35, "BallStatic3": 0.8}[support]
    for (px, py), (qx, qy) in ((a, b), (c, b)):
        length = math.dist((px, py), (qx, qy))
        ux, uy = (qx - px) / length, (qy - py) / length
        nx, ny = (uy, -ux) if -ux < 0 else (-uy, ux)  # the normal that points down
        mx, my = px + ux * 0.6, py + uy * 0.6
        lv.static(support, round(mx + nx * (r + 0.16), 3), round(my + ny * (r + 0.16), 3))
    lv.static(support, b[0], round(b[1] - 0.22 - r, 3))
    lv.hint(a, b, c)
    return lv

def aimed(lv, end, floor, wall_height=3.0, speed=3.0, board=1.9, reach=True):
    """A glass where the water leaving a slope's low end at `end` comes down (it leaves at about
    speed units a second across), with its backstop hard against its far side so that nothing
    runs down between them. Gives the glass's x."""
    (ex, ey), top = end, floor + 1.81
    side = 1 if lv.hints and lv.hints[0][-1][0] > lv.hints[0][0][0] else -1
    t = math.sqrt(max(0.05, 2 * (ey - top)) / 9.8)
    gx = round(ex + side * (speed * t - 0.15), 2)
    assert abs(gx) <= 3.95, f"the glass at {gx} leaves no room for its backstop"
    # The backstop reaches up to within 0.6 of the slope's end, so a throw a little too long
    # still ends in the glass.
    if reach:
        wall_height = round(max(wall_height, ey - 0.4 - floor), 2)
    lv.glass(gx, floor, board=board, wall=side, wall_height=wall_height, wall_at=0.92)
    return gx


# ---------------------------------------------------------------------------------------------
# The end of chapter 10.

def round_the_hexagon(lv):
    """A big hexagon sits where the water would run: the slope starts past the pipe, clears the
    hexagon's top and drops the water on the far side."""
    lv.pipe(2.9, 4.8, 130)
    lv.static("HexagonStatic3", 0.6, -0.6)
    lv.static("OctastarStatic2", 3.4, -2.4)
    lv.ramp((3.9, 2.2), (-0.6, 1.0))
    aimed(lv, (-0.6, 1.0), -5.0, wall_height=4.0)


def recap_two(lv):
    """Two pipes and two glasses: one stream pours home by itself, the other crosses over a rock
    to the far glass."""
    lv.pipe(3.4, 4.6, 70)
    lv.glass(3.4, -4.8)
    lv.pipe(-3.0, 4.6, 120)
    lv.static("BallStatic3", -2.4, -2.6)
    lv.static("TriangleStatic2", 0.2, 3.2)
    lv.ramp((-4.0, 1.6), (-0.9, 0.6))
    aimed(lv, (-0.9, 0.6), -3.4, wall_height=3.0)


# ---------------------------------------------------------------------------------------------
# Chapter 11: shelters.

def under_the_eaves(lv):
    """A roof hangs over the glass: the water must come in low, under its edge."""
    lv.pipe(-3.0, 4.8, 130)
    lv.ramp((-4.0, 0.4), (0.6, -1.4))
    gx = aimed(lv, (0.6, -1.4), -5.2, wall_height=3.2)
    lv.board_static(gx + 0.6, -1.0, 2.4, 0.3, -8)


def the_pit(lv):
    """The glass stands in a pit between two tall blocks; the stream has to fall in between."""
    lv.pipe(-3.2, 4.8, 130)
    lv.static("EllipseStatic1", -3.0, -1.8)
    lv.ramp((-4.1, 2.2), (0.2, 0.9))
    gx = aimed(lv, (0.2, 0.9), -5.2, wall_height=3.6)
    lv.board_static(gx - 1.2, -4.0, 2.8, 0.4, 90)


def wall_in_the_middle(lv):
    """A tall wall splits the screen and the pipe is on the wrong side of it: a stroke bent at
    a peg, flat first and then steep, throws the water over the wall's top."""
    lv.pipe(3.0, 4.8, 130)
    lv.board_static(-0.3, -2.6, 5.6, 0.4, 90)
    lv.static("StarStatic1", 2.4, -2.0)
    bent(lv, (4.0, 2.6), (1.4, 2.1), (-0.9, 1.0))
    aimed(lv, (-0.9, 1.0), -5.2, wall_height=4.4)


def shelf_glass(lv):
    """The glass stands on a high shelf under a low ceiling: a short, flat slope feeds it."""
    lv.pipe(-2.4, 4.8, 130)
    lv.static("HexagonStatic1", -3.4, -2.5)
    lv.ramp((-3.3, 1.6), (0.8, 0.6))
    gx = aimed(lv, (0.8, 0.6), -2.2, wall_height=2.6, board=2.2)
    lv.board_static(gx + 0.3, 2.0, 2.4, 0.3)
    lv.board_static(gx, -5.0, 0.4, 4.8)


def roof_both_ways(lv):
    """A pointed roof stands over the middle; the glass hides under its right eave and the
    water must come in below it."""
    lv.pipe(3.4, 4.8, 140)
    lv.static("TriangleStatic3", 0.3, 0.2)
    lv.ramp((4.3, -0.6), (1.2, -1.6))
    aimed(lv, (1.2, -1.6), -5.6, wall_height=2.6)


def behind_the_post(lv):
    """A post and a capsule stand before the glass; the slope reaches over both."""
    lv.pipe(-3.4, 4.8, 130)
    lv.capsule_static(0.2, -2.4, 3.0)
    lv.capsule_static(-1.6, -3.6, 2.0, 40)
    lv.ramp((-4.3, 2.4), (1.1, 0.8))
    aimed(lv, (1.1, 0.8), -3.2, wall_height=3.0)


def low_door(lv):
    """A pipe on its side throws its stream across; the glass is in a room whose way in is low
    and narrow. Catch the arc and take it in under the roof."""
    lv.pipe(4.2, 3.0, 140, direction=3, velocity=4)
    lv.static("OctastarStatic1", 0.6, 2.2)
    lv.ramp((2.7, 0.2), (-0.8, -1.2))
    gx = aimed(lv, (-0.8, -1.2), -5.4, wall_height=3.4)
    lv.board_static(gx - 0.5, -1.7, 1.6, 0.3)  # the room's roof: the water comes in under it


def pit_and_roof(lv):
    """A pit under a half roof: come in from the open side."""
    lv.pipe(-3.2, 4.8, 140)
    lv.static("ShapeStatic4", -3.0, -3.2)
    lv.ramp((-4.1, 1.4), (0.2, 0.0))
    gx = aimed(lv, (0.2, 0.0), -5.6, wall_height=3.8)
    lv.board_static(gx + 1.0, -1.6, 2.0, 0.3, 10)
    lv.board_static(gx - 1.25, -4.6, 2.0, 0.4, 90)


def between_roofs(lv):
    """Two roofs leave a gap over the glass; the slope must throw the water through it."""
    lv.pipe(3.3, 4.8, 140)
    lv.static("BallStatic1", 2.6, -2.8)
    lv.ramp((4.2, 1.6), (0.4, 0.4))
    gx = aimed(lv, (0.4, 0.4), -5.4, wall_height=3.0)
    lv.board_static(gx - 1.7, -1.3, 1.8, 0.3, 15)
    lv.board_static(gx + 1.6, -1.3, 1.6, 0.3, -15)


def the_cellar(lv):
    """The glass is deep down in a cellar behind a wall: one long slope over the wall's top."""
    lv.pipe(-3.3, 4.8, 150)
    lv.static("HexagonStatic2", -1.0, -1.0)
    lv.ramp((-4.4, 2.6), (0.5, 1.0))
    gx = aimed(lv, (0.5, 1.0), -5.6, wall_height=3.0)
    lv.board_static(gx - 1.35, -3.6, 5.0, 0.4, 90)


# ---------------------------------------------------------------------------------------------
# Challenge levels played early.

def first_challenge_steps(lv):
    """(Played from main level 20.) Two round steps lead the water the wrong way; one slope
    above them sends it right."""
    lv.pipe(-2.6, 4.8, 120)
    lv.static("BallStatic1", -2.3, 0.0)
    lv.static("BallStatic1", -3.6, -1.6)
    lv.ramp((-3.6, 2.2), (0.4, 1.0))
    aimed(lv, (0.4, 1.0), -4.4, wall_height=4.0)


def challenge_narrow_gate(lv):
    """(Played from main level 45.) A rock and a star leave a gate, a hot ball waits below: the
    stream must go through the gate, not round it."""
    lv.pipe(3.0, 4.8, 130)
    lv.static("BallStatic3", 0.9, -1.6)
    lv.static("OctastarStatic3", -3.6, -0.2)
    hot(lv, "HotBallStatic1", 0.8, -4.4)
    lv.ramp((4.0, 2.0), (-0.3, 0.9))
    aimed(lv, (-0.3, 0.9), -5.0, wall_height=4.4)


# ---------------------------------------------------------------------------------------------
# Chapter 12: heat and frost on the way. Hot things boil the drops that touch them and frost
# turns them to ice, so the stream has to keep to its lane.

def hot_floor_ledge(lv):
    """The floor is hot all over and a hot triangle waits under the pipe; the glass stands on a
    ledge halfway down."""
    lv.pipe(-3.0, 4.8, 130)
    hot(lv, "HotTriangleStatic1", -3.0, -0.8)
    hot_board(lv, 0.0, -6.6, 9.6)
    lv.ramp((-4.0, 2.4), (0.2, 1.2))
    gx = aimed(lv, (0.2, 1.2), -2.4, wall_height=3.0, board=2.2)
    lv.board_static(gx, -4.5, 0.4, 4.0)


def hot_gate(lv):
    """The pipe pours in the middle onto a hot ball; two hot balls leave a gate over the glass
    at the side. Catch the stream above the first and throw it through the gate."""
    lv.pipe(-0.4, 4.8, 130)
    hot(lv, "HotBallStatic1", -0.4, -0.6)
    lv.ramp((-1.5, 2.0), (1.2, 1.0))
    gx = aimed(lv, (1.2, 1.0), -3.8, wall_height=3.0)
    hot(lv, "HotBallStatic1", gx - 1.7, -1.6)
    hot(lv, "HotBallStatic1", gx + 0.2, 1.9)


def frost_under_the_pipe(lv):
    """A freezing board lies under the pipe; ice would grow back up to it. Catch the stream
    above the board and take it over a hot heart to the glass."""
    lv.pipe(-2.8, 4.8, 130)
    freeze_board(lv, -2.8, -0.6, 2.2)
    hot(lv, "HotLoveStatic1", 0.6, -3.4)
    lv.ramp((-3.8, 2.6), (0.0, 1.6))
    aimed(lv, (0.0, 1.6), -4.0, wall_height=3.4)


def hot_roof(lv):
    """A hot roof hangs over the glass: water that touches it boils away. Come in under it."""
    lv.pipe(2.9, 4.8, 140)
    lv.static("BallStatic1", 3.2, -2.2)
    lv.ramp((3.9, 0.0), (0.4, -1.4))
    gx = aimed(lv, (0.4, -1.4), -5.4, wall_height=2.8, speed=2.6, reach=False)
    hot_board(lv, gx - 1.2, -1.3, 1.4, 0.3, 8)


def hearts(lv):
    """A pipe on its side shoots its stream over hot hearts that lie above and below the way the
    water must fly."""
    lv.pipe(-4.2, 3.2, 140, direction=1, velocity=3.5)
    hot(lv, "HotLoveStatic1", 0.6, 3.2)
    hot(lv, "HotLoveStatic1", 0.4, -3.0)
    hot(lv, "HotLoveStatic1", -3.0, -1.8)
    lv.ramp((-2.6, 0.6), (0.8, -0.5))
    aimed(lv, (0.8, -0.5), -5.0, wall_height=3.6)


def frost_wall(lv):
    """A pipe on its side shoots the stream across; a freezing wall stands between the slope's
    end and the glass, and only a throw that clears its top keeps the water liquid."""
    lv.pipe(4.2, 2.6, 140, direction=3, velocity=3.5)
    lv.ramp((2.8, -0.2), (-0.2, -1.2))
    gx = aimed(lv, (-0.2, -1.2), -5.6, wall_height=3.4)
    freeze_board(lv, gx + 1.25, -4.4, 2.0, 0.3, 90)


def hot_under_the_lip(lv):
    """A hot ball sits just under the pipe's mouth: the slope must catch the stream between the
    two, in a short window."""
    lv.pipe(-2.6, 4.8, 140)
    hot(lv, "HotBallStatic1", -2.6, 1.6)
    hot(lv, "HotTriangleStatic1", 0.6, -4.2)
    lv.ramp((-3.7, 3.4), (0.6, 2.2))
    aimed(lv, (0.6, 2.2), -3.4, wall_height=3.6)


def two_over_the_stove(lv):
    """Two pipes, two glasses over a hot floor: one pours home, the other's water crosses the
    stove."""
    lv.pipe(4.0, 4.6, 70)
    lv.glass(4.0, -4.8)
    lv.pipe(-3.2, 4.6, 120)
    hot_board(lv, 0.0, -6.2, 4.0)
    hot(lv, "HotBallStatic1", -3.0, -1.4)
    lv.ramp((-4.1, 2.2), (-0.6, 1.1))
    aimed(lv, (-0.6, 1.1), -2.8, wall_height=2.6, board=2.2)


def frost_and_fire(lv):
    """Frost above the way and fire below it: a stroke bent at a peg keeps the stream in the one
    lane between them."""
    lv.pipe(-3.2, 4.8, 140)
    freeze_board(lv, 1.4, 2.6, 2.4, 0.3, -10)
    hot(lv, "HotTriangleStatic1", -1.6, -0.8)
    bent(lv, (-4.1, 2.2), (-1.8, 1.7), (0.0, 0.5))
    aimed(lv, (0.0, 0.5), -4.6, wall_height=3.4)


def the_furnace(lv):
    """The glass stands in a furnace of hot walls with a gap at the top: the end of the chapter."""
    lv.pipe(3.3, 4.8, 150)
    hot(lv, "HotLoveStatic1", 3.4, -0.6)
    lv.ramp((4.3, 2.0), (0.8, 1.0))
    gx = aimed(lv, (0.8, 1.0), -5.2, wall_height=3.2)
    hot_board(lv, gx + 1.3, -4.0, 2.6, 0.3, 90)
    hot_board(lv, gx - 1.6, -2.0, 1.6, 0.3, 20)


def challenge_hot_and_cold(lv):
    """(Played from main level 85.) The slope must start between a frost board over it and a hot
    ball under the pipe, and throw over a hot triangle."""
    lv.pipe(2.8, 4.8, 140)
    freeze_board(lv, 1.6, 3.6, 1.6, 0.3)
    hot(lv, "HotBallStatic1", 2.8, 0.6)
    hot(lv, "HotTriangleStatic1", -0.6, -1.8)
    lv.ramp((4.3, 2.65), (0.2, 1.6))
    aimed(lv, (0.2, 1.6), -4.4, wall_height=3.8)


def easy_warm(lv):
    """(Played from main level 15, before heat is met.) One slope over one rock, with no drawing
    in the air over the glass."""
    lv.pipe(-2.6, 4.8, 120)
    lv.static("BallStatic3", -2.4, -2.2)
    lv.ramp((-3.6, 1.4), (0.2, 0.4))
    gx = aimed(lv, (0.2, 0.4), -4.4, wall_height=3.0)
    lv.zone(gx, 1.8, 2.4, 1.6)


def easy_first(lv):
    """(Played from main level 5.) A short slope, a glass close by."""
    lv.pipe(2.4, 4.8, 110)
    lv.ramp((3.4, 1.2), (0.4, 0.3))
    aimed(lv, (0.4, 0.3), -3.6, wall_height=3.0)


# ---------------------------------------------------------------------------------------------
# Chapter 13: balloons. The water waits in a bag over a spike and falls once the stroke ends;
# the slope has to be under it by then.

def bag(lv, x, spike_y, count=60, scale=1.25, gap=1.6):
    """A balloon over a spike (teeth up): it drops onto it when the stroke ends."""
    balloon(lv, x, spike_y + gap + 0.35, count, scale)
    spike(lv, x, spike_y)
    return lv


def bag_and_rock(lv):
    """A balloon over a spike, a rock under the spike: the slope goes over the rock."""
    bag(lv, 2.6, 1.8, gap=1.2)
    lv.static("BallStatic3", 2.2, -2.4)
    lv.ramp((4.5, 0.78), (-0.4, -0.6))
    aimed(lv, (-0.4, -0.6), -4.8, wall_height=3.2)


def pipe_and_bag(lv):
    """The pipe alone has too little water; the balloon over the spike brings the rest, and one
    slope has to take both."""
    lv.pipe(-3.4, 4.8, 50)
    bag(lv, -1.4, 1.8, 37, 1.0, gap=1.4)
    lv.ramp((-4.3, 1.2), (0.8, -0.2))
    aimed(lv, (0.8, -0.2), -4.6, wall_height=3.2)


def bag_high_glass(lv):
    """The glass stands high on a post next to the balloon: a short, flat slope reaches it."""
    bag(lv, -2.6, 2.4, gap=1.0)
    lv.static("HexagonStatic2", -3.4, -3.0)
    lv.ramp((-4.4, 1.3), (-0.6, 0.5))
    gx = aimed(lv, (-0.6, 0.5), -1.9, wall_height=2.6, board=2.2)
    lv.board_static(gx, -4.8, 0.4, 5.4)


def bag_in_the_zone(lv):
    """The room under the balloon is a no-draw zone: the slope must start below it."""
    bag(lv, 2.6, 2.6, count=61, gap=1.0)
    lv.zone(2.2, 1.0, 4.4, 1.6)
    lv.ramp((4.4, -0.5), (0.4, -1.5))
    aimed(lv, (0.4, -1.5), -5.6, wall_height=3.0)


def two_bags(lv):
    """Two balloons, two spikes, one glass: one slope under both spikes."""
    bag(lv, -3.4, 2.2, 37, 1.0, gap=1.3)
    bag(lv, -1.2, 2.8, 37, 1.0, gap=1.3)
    lv.ramp((-4.4, 1.2), (0.6, -0.1))
    aimed(lv, (0.6, -0.1), -4.8, wall_height=3.2)


def bag_over_the_stove(lv):
    """A balloon over a hot floor, its glass high on a post: every drop that misses boils."""
    bag(lv, -2.4, 2.4)
    hot_board(lv, 0.0, -6.6, 9.6)
    hot(lv, "HotTriangleStatic1", -3.4, -2.6)
    lv.ramp((-4.0, 1.3), (0.0, 0.3))
    gx = aimed(lv, (0.0, 0.3), -2.2, wall_height=2.6, board=2.2)
    lv.board_static(gx, -4.6, 0.4, 4.0)


def bag_under_the_roof(lv):
    """The balloon hangs by a roof that shelters the glass; the water must come in under it."""
    bag(lv, -2.6, 2.2, gap=1.0)
    lv.ramp((-4.2, 1.0), (0.0, -0.6))
    gx = aimed(lv, (0.0, -0.6), -5.2, wall_height=2.8)
    lv.board_static(gx + 0.8, -2.0, 2.0, 0.3, -12)


def bag_and_ice(lv):
    """A freezing board lies where the balloon's water would fall past the slope's end; a stroke
    bent at a peg drops it steeply into the glass instead."""
    bag(lv, 2.8, 2.2)
    # The high run reaches well past the spike, so the burst's splash thrown that way still
    # lands on it.
    bent(lv, (4.7, 1.25), (1.6, 0.7), (0.0, -0.6))
    gx = aimed(lv, (0.0, -0.6), -5.0, wall_height=3.2)
    freeze_board(lv, gx + 1.6, -4.6, 1.4)


def bag_far_glass(lv):
    """The glass is across the screen and low; a long slope from under the balloon."""
    bag(lv, -2.5, 2.8, 61, 1.25)
    lv.static("OctastarStatic1", -1.0, -2.6)
    lv.ramp((-4.5, 1.7), (1.4, 0.0))
    aimed(lv, (1.4, 0.0), -5.0, wall_height=3.4)


def bag_and_pipe_apart(lv):
    """A pipe at one side and a balloon at the other, both short of a full glass: the slope
    runs under both to the glass in the corner."""
    lv.pipe(3.6, 4.8, 50)
    bag(lv, 1.0, 2.2, 37, 1.0, gap=1.3)
    lv.static("TriangleStatic4", 2.6, -2.6)
    lv.ramp((4.4, 1.8), (-0.6, 0.2))
    aimed(lv, (-0.6, 0.2), -4.0, wall_height=3.4)


def challenge_bag(lv):
    """(Played from main level 50.) A balloon over a spike and a slope under it."""
    bag(lv, -2.6, 1.6)
    lv.ramp((-4.2, 0.5), (0.2, -0.7))
    aimed(lv, (0.2, -0.7), -4.6, wall_height=3.0)


def challenge_bag_and_pipe(lv):
    """(Played from main level 60.) A pipe and a balloon pour on one slope over a rock."""
    lv.pipe(3.4, 4.8, 50)
    bag(lv, 1.6, 2.0, 37, 1.0, gap=1.3)
    lv.static("BallStatic3", 1.8, -2.2)
    lv.ramp((4.3, 1.3), (-0.4, 0.0))
    aimed(lv, (-0.4, 0.0), -4.6, wall_height=3.2)


# ---------------------------------------------------------------------------------------------
# Chapter 14: wheels and cakes. Pinwheels spin where the water hits them and fling it off their
# paddles, turbines carry it round, bulbs hang in the way and mooncakes roll ahead of the water.

def wheel_in_the_stream(lv):
    """The stream falls on a pinwheel that flings it both ways; a long slope under the wheel
    gathers what it throws."""
    lv.pipe(2.8, 4.8, 140)
    pinwheel(lv, 2.8, 2.6)
    bulb(lv, -3.2, 3.4)
    lv.zone(-2.9, 0.0, 3.4, 2.6)  # no bridge over to the glass: the slope must start under the wheel
    lv.ramp((4.5, 0.8), (-0.2, -0.6))
    aimed(lv, (-0.2, -0.6), -4.8, wall_height=3.2, reach=False)


def over_the_turbine(lv):
    """The pipe pours in the middle and a turbine turns under it: water that lands on it is
    carried off. Take the stream left, over it, to the glass."""
    lv.pipe(0.2, 4.8, 140)
    turbine(lv, 0.4, -1.6)
    lv.ramp((1.2, 2.4), (-1.2, 1.4))
    aimed(lv, (-1.2, 1.4), -3.6, wall_height=3.2)


def cake_ahead(lv):
    """A mooncake sits on a peg under the pipe: when the stroke ends it rolls down the slope
    ahead of the water and into the glass."""
    lv.pipe(3.0, 4.8, 140)
    lv.static("BallStatic2", 3.0, 3.1)
    mooncake(lv, 3.0, 3.85)
    lv.static("HexagonStatic1", 3.4, -2.6)
    lv.ramp((4.3, 1.5), (0.2, 0.2))
    aimed(lv, (0.2, 0.2), -4.6, wall_height=3.4)


def lamps(lv):
    """A pipe on its side shoots its stream over bulbs that hang over and under the way: catch
    the arc between them."""
    lv.pipe(-4.2, 3.4, 140, direction=1, velocity=3.5)
    bulb(lv, 0.6, 3.4)
    bulb(lv, 2.0, -1.4)
    bulb(lv, -2.6, -1.4)
    lv.ramp((-2.4, 0.9), (1.0, -0.2))
    aimed(lv, (1.0, -0.2), -5.0, wall_height=3.4)


def two_wheels_down(lv):
    """The stream spins one pinwheel onto another, and a wall stops what they fling; the slope
    under the second wheel takes what both throw under the wall to the glass."""
    lv.pipe(-3.0, 4.8, 150)
    pinwheel(lv, -3.0, 3.0)
    pinwheel(lv, -1.5, 1.6, angle=25)
    lv.board_static(0.0, 1.6, 4.2, 0.3, 70)  # turns back what the wheels fling; the slope runs under
    lv.ramp((-4.5, 0.0), (0.8, -1.2))
    aimed(lv, (0.8, -1.2), -5.4, wall_height=3.0)


def cake_on_the_shelf(lv):
    """A mooncake waits on a shelf above the glass's wall and rolls in once the stroke ends;
    the water comes by a slope past a pinwheel's reach."""
    lv.pipe(3.2, 4.8, 140)
    pinwheel(lv, 0.2, 3.0)
    lv.ramp((4.2, 1.6), (0.8, 0.4))
    gx = aimed(lv, (0.8, 0.4), -4.4, wall_height=2.6)
    lv.board_static(gx - 1.05, -1.5, 0.9, 0.3, -14)
    mooncake(lv, gx - 1.15, -0.95)


def turbine_floor(lv):
    """Two turbines turn below the glass's ledge: miss and the water is carried away."""
    lv.pipe(-3.3, 4.8, 140)
    turbine(lv, -2.4, -3.6)
    turbine(lv, 2.2, -5.0)
    lv.ramp((-4.3, 1.4), (-0.4, 0.4))
    gx = aimed(lv, (-0.4, 0.4), -2.6, wall_height=2.8, board=2.2)
    lv.board_static(gx + 0.3, -4.0, 0.4, 2.6)


def wheel_at_the_end(lv):
    """A pinwheel turns just past where a short slope would end; a stroke bent at a peg goes on
    over it and turns down beyond."""
    lv.pipe(3.3, 4.8, 140)
    pinwheel(lv, 0.6, -1.2)
    bent(lv, (4.3, 2.4), (0.8, 1.6), (-1.0, 0.4))
    aimed(lv, (-1.0, 0.4), -4.6, wall_height=3.8)


def wheel_turbine_bulb(lv):
    """A pinwheel over the pipe's stream, a turbine under the way and a bulb by the glass."""
    lv.pipe(-3.0, 4.8, 150)
    pinwheel(lv, -3.0, 2.8)
    turbine(lv, -0.6, -2.8)
    lv.ramp((-4.5, 1.0), (0.0, -0.2))
    gx = aimed(lv, (0.0, -0.2), -4.8, wall_height=3.2)
    bulb(lv, gx - 0.2, 2.4)


def wheels_finale(lv):
    """A cake, a pinwheel and a turbine together: the end of the chapter."""
    lv.pipe(3.4, 4.8, 150)
    lv.static("BallStatic2", 3.4, 3.1)
    mooncake(lv, 3.4, 3.85)
    pinwheel(lv, 0.2, 3.4)
    turbine(lv, 2.6, -2.6)
    lv.zone(-2.6, 2.6, 3.2, 2.0)  # no bridge straight over to the glass
    lv.ramp((4.5, 1.6), (0.2, 0.3))
    aimed(lv, (0.2, 0.3), -4.8, wall_height=3.4)


def challenge_two_pipes(lv):
    """(Played from main level 35.) Two pipes, two glasses: one pours home by itself, the other's
    stream must pass a star on its way to the far glass."""
    lv.pipe(-3.8, 4.6, 70)
    lv.glass(-3.8, -5.0)
    lv.pipe(-1.6, 4.8, 120)
    lv.static("StarStatic1", 2.5, 1.5)
    lv.ramp((-2.5, 1.8), (1.0, 0.7))
    aimed(lv, (1.0, 0.7), -4.4, wall_height=3.2)


def challenge_cake(lv):
    """(Played from main level 65.) A mooncake on the stroke's way and a turbine below."""
    lv.pipe(-3.0, 4.8, 140)
    lv.static("BallStatic2", -3.0, 3.1)
    mooncake(lv, -3.0, 3.85)
    turbine(lv, -1.6, -2.8)
    lv.ramp((-4.3, 1.5), (0.2, 0.4))
    aimed(lv, (0.2, 0.4), -4.6, wall_height=3.4)


def challenge_wheels(lv):
    """(Played from main level 90.) Two pinwheels in the stream fling it at a wall; a turbine
    and a bulb are in the way: a late, hard challenge. The slope passes under the wall."""
    lv.pipe(3.1, 4.8, 150)
    pinwheel(lv, 3.1, 3.0)
    pinwheel(lv, 1.6, 1.4, angle=30)
    turbine(lv, 1.0, -3.6)
    bulb(lv, -3.6, 0.4)
    lv.board_static(0.2, 1.7, 4.8, 0.3, 90)  # stops what the wheels fling
    lv.ramp((4.6, -0.2), (-0.2, -1.4))
    aimed(lv, (-0.2, -1.4), -5.6, wall_height=3.0)


# ---------------------------------------------------------------------------------------------
# Chapter 15: loose things and belts. Fish, pinned boards and shapes, loose shapes that drop when
# the stroke ends and belts that carry the water the last part of the way.

def onto_the_belt(lv):
    """The slope throws the stream onto a belt, and the belt carries it on to the glass past
    the belt's end."""
    lv.pipe(-3.3, 4.8, 140)
    conveyor(lv, 0.0, -0.9, 3.0, 3.0)
    lv.static("StarStatic2", -3.0, -2.6)
    lv.static("ShapeStatic1", -3.6, -5.4)
    lv.shape("Shape5", -3.6, -4.45)  # falls off its rock when the stroke ends
    lv.ramp((-4.3, 2.0), (-0.9, 1.0))
    aimed(lv, (1.5, -0.6), -5.0, wall_height=3.0)


def fish_on_the_shelf(lv):
    """A fish lies on a shelf under the pipe and splits the stream; the slope below the shelf
    gathers both halves."""
    lv.pipe(2.6, 4.8, 150)
    lv.board_static(2.6, 2.9, 0.6, 0.3)
    fish(lv, 2.6, 3.3)
    lv.static("OctastarStatic3", 3.5, -2.4)
    lv.shape("Ellipse1", 3.5, -1.15)
    lv.ramp((4.5, 1.4), (0.0, 0.1))
    aimed(lv, (0.0, 0.1), -4.6, wall_height=3.4)


def pinned_roof(lv):
    """A board pinned at its middle hangs over the glass like a roof that gives a little; the
    water comes in under it."""
    lv.pipe(-3.2, 4.8, 140)
    lv.static("ShapeStatic3", -3.0, -2.4)
    lv.ramp((-4.2, 0.8), (0.0, -0.6))
    gx = aimed(lv, (0.0, -0.6), -5.2, wall_height=3.0)
    pin_board(lv, gx + 0.9, -1.9, 2.0, 0.3)
    pinned(lv, "PinShape5", -3.6, 3.2)


def loose_blocks(lv):
    """Loose shapes rest on the pegs' side of the screen and fall away when the stroke ends;
    the slope must not lie under them."""
    lv.pipe(3.2, 4.8, 140)
    lv.static("TriangleStatic1", -0.2, 3.2)
    lv.shape("Hexagon1", -0.2, 3.95)
    lv.shape("Octastar2", 1.0, -0.3)
    lv.static("ShapeStatic2", 1.0, -1.2)
    lv.static("BallStatic2", 3.6, -3.6)
    lv.shape("EasterEgg2", 3.62, -2.7)
    lv.add("Capsule1", 2.4, -4.6, 90, '{"length":2,"customData":""}')
    lv.ramp((4.2, 2.0), (0.0, 1.2))
    aimed(lv, (0.0, 1.2), -4.8, wall_height=3.8)


def lid_shelf(lv):
    """A lid-shaped shelf, a free pinwheel and a pinned star stand by the way; a stroke bent over
    the lid takes the water down to the glass."""
    lv.pipe(-3.0, 4.8, 140)
    lv.add("LidStatic", -1.2, 0.62, 0, "")  # the bend's peg stands on it
    pinned(lv, "PinShape3", 1.4, 3.2)
    lv.static("Pinwheel", -1.8, -3.4)  # turns freely when the spill hits it
    bent(lv, (-4.0, 2.4), (-1.2, 1.75), (0.6, 0.4))
    aimed(lv, (0.6, 0.4), -4.6, wall_height=3.4)


def belt_back_up(lv):
    """A belt running uphill takes the water up and drops it over a wall into the glass."""
    lv.pipe(3.2, 4.8, 150)
    lv.ramp((4.2, 1.8), (1.0, 0.8))
    conveyor(lv, -0.4, -0.4, 3.0, -3.5, angle=-12)
    lv.static("EllipseStatic1", 2.8, -2.8)
    aimed(lv, (-1.9, -0.1), -3.6, wall_height=2.8, speed=3.5)


def everything_loose(lv):
    """The end of the chapter: a fish on a shelf that drops into the stream when the stroke
    ends, a pinned board, a loose ball and a belt that takes the water the last part."""
    lv.pipe(-3.2, 4.8, 150)
    lv.board_static(-1.6, 3.4, 0.6, 0.3)
    fish(lv, -1.6, 3.8)
    lv.ramp((-4.3, 1.6), (-1.2, 0.7))
    conveyor(lv, 0.2, -0.4, 2.8, 3.0)
    pin_board(lv, 2.8, 2.4, 1.6, 0.3, angle=-20)
    lv.shape("Ball2", -3.8, -2.4)
    lv.static("TriangleStatic3", -3.6, -3.6)
    lv.board(-2.4, -5.2, 2.2, 0.3)
    lv.static("BallStatic2", -2.4, -5.75)
    lv.shape("Star1", -2.4, -4.5)
    aimed(lv, (1.6, -0.1), -4.6, wall_height=3.0, speed=2.4)


def challenge_belt(lv):
    """(Played from main level 55.) One slope onto a belt that carries the water to the glass."""
    lv.pipe(2.8, 4.8, 140)
    conveyor(lv, -0.4, -0.2, 3.0, -3.0)
    lv.ramp((3.8, 2.0), (0.9, 0.9))
    aimed(lv, (-1.9, 0.1), -4.0, wall_height=3.0, speed=2.4)


MID_LEVELS = [
    (105, round_the_hexagon), (106, recap_two), (107, first_challenge_steps),
    (108, with_key(under_the_eaves)), (109, the_pit), (110, wall_in_the_middle), (111, shelf_glass),
    (112, roof_both_ways), (113, with_key(behind_the_post)), (114, low_door), (115, pit_and_roof),
    (116, between_roofs), (117, the_cellar), (118, challenge_narrow_gate), (119, hot_floor_ledge),
    (120, hot_gate), (121, frost_under_the_pipe), (122, challenge_hot_and_cold), (123, hot_roof),
    (124, with_key(hearts)), (125, frost_wall), (126, hot_under_the_lip), (127, two_over_the_stove),
    (128, frost_and_fire), (129, easy_warm), (130, the_furnace), (131, easy_first),
    (132, bag_and_rock), (133, pipe_and_bag), (134, with_key(bag_high_glass)),
    (135, bag_in_the_zone), (136, two_bags), (137, bag_over_the_stove), (138, bag_under_the_roof),
    (139, challenge_bag), (140, bag_and_ice), (141, bag_far_glass), (142, bag_and_pipe_apart),
    (143, challenge_bag_and_pipe), (144, wheel_in_the_stream), (145, with_key(over_the_turbine)),
    (146, cake_ahead), (147, lamps), (148, challenge_cake), (149, two_wheels_down),
    (150, cake_on_the_shelf), (151, turbine_floor), (152, challenge_wheels),
    (153, wheel_at_the_end), (154, challenge_two_pipes), (155, wheel_turbine_bulb),
    (156, wheels_finale), (157, onto_the_belt), (158, with_key(fish_on_the_shelf)),
    (159, pinned_roof), (160, loose_blocks), (161, lid_shelf), (162, belt_back_up),
    (163, challenge_belt), (164, everything_loose),
]


def add_to(levels):
    for number, fn in MID_LEVELS:
        if len(levels) < number - 1:
            print(f"levels_classic_mid: level {number} waits for the levels before it",
                  file=sys.stderr)
            return
        levels.insert(number - 1, fn)
