"""Main levels with balloons and spikes, hot and freezing items, for make_levels.py: add_to(LEVELS)
puts them at their own numbers (37 to 40) whatever other modules have added, so the order of the
import lines does not matter.

A balloon's data is its drop count; it holds 37 drops at scale 1 and more when the level
scales it up (the room inside grows with the square of the scale); it rests until the stroke
ends, then falls. A spike (1 wide, 0.5 tall, teeth up) pops any balloon that touches it. Hot items
boil every drop that touches them; a freezing board turns drops to ice that grows towards what
feeds it. The spike and the hot and freezing items are static and have no data but the boards'
size.
"""
import json

BALLOON_ROOM = {1.0: 37, 1.25: 61, 1.4: 85}


def balloon(lv, x, y, count, scale=1.0):
    assert count <= BALLOON_ROOM.get(scale, count), "the balloon cannot hold that many drops"
    lv.items.append(("Balloon", f"{x:g} {y:g} 0 {scale:g} {scale:g}", json.dumps({"count": count}, separators=(",", ":"))))
    return lv


def spike(lv, x, y, angle=0):
    return lv.add("Spike", x, y, angle, "")


def hot(lv, kind, x, y, angle=0):
    return lv.add(kind, x, y, angle, "")


def hot_board(lv, x, y, w, h=0.4, angle=0):
    return lv.add("HotBoardStatic", x, y, angle, json.dumps({"size": {"x": w, "y": h}}, separators=(",", ":")))


def freeze_board(lv, x, y, w, h=0.4, angle=0):
    return lv.add("FreezeBoardStatic", x, y, angle, json.dumps({"size": {"x": w, "y": h}}, separators=(",", ":")))


def balloon_on_the_spike(lv, gx=2.8, floor=-4.2):
    """A balloon full of water hangs over a spike: it pops as soon as the stroke ends, and the
    slope under the spike takes the water to the glass."""
    balloon(lv, -2.9, 3.4, 60, 1.25)
    spike(lv, -2.9, 1.45)
    (lv.glass(gx, floor, wall=1, wall_height=4.0, wall_at=0.9)
     .ramp((-4.5, 0.6), (1.6, -1.2)))


def roll_to_the_spike(lv, gx=1.3, floor=-2.4):
    """The balloon drops past the spike onto a floor where nothing pops it; a steep slope under
    it rolls it into the spike at once, and the water runs down the slope into the glass. The
    slope rests on a peg left of the balloon and a ledge under the spike; the level has no pipe,
    so the glass must start filling within two seconds."""
    balloon(lv, -1.0, 3.4, 60, 1.25)
    lv.board_static(-1.0, -0.6, 3.0, 0.4)  # the floor it would rest on
    lv.board_static(1.75, 1.9, 1.6, 0.3, 90)  # the spike's post
    spike(lv, 1.35, 1.9, 90)               # teeth to the left
    lv.board_static(0.85, 0.7, 0.6, 0.2)   # the ledge the slope's foot rests on
    lv.static("BallStatic2", -2.6, 2.36)
    (lv.glass(gx, floor, wall=1, wall_height=3.0, wall_at=0.9)
     .hint((-3.0, 3.1), (0.8, 0.9)))


def hot_under_the_pipe(lv, gx=2.7, floor=-4.0):
    """The stream falls onto a hot ball; hot and cold things wait wherever spilt water goes.
    Catch the stream above the ball."""
    lv.pipe(-2.8, 4.6, 120)
    hot(lv, "HotBallStatic1", -2.8, 0.9)
    hot(lv, "HotLoveStatic1", -0.6, -1.6)
    hot(lv, "HotTriangleStatic1", -2.8, -3.2)
    freeze_board(lv, -1.3, -4.6, 2.0)
    hot_board(lv, 0.0, -6.6, 9.6)
    (lv.glass(gx, floor, wall=1, wall_height=5.5, wall_at=0.9)
     .ramp((-4.1, 2.6), (1.4, 1.1)))


def ice_under_the_pipe(lv, gx=-2.7, floor=-4.0):
    """The stream falls onto a freezing board and the ice grows back up to the pipe; hot things
    lie below. Take the water over them to the glass."""
    lv.pipe(2.6, 4.6, 120)
    freeze_board(lv, 2.6, 1.0, 2.0)
    hot(lv, "HotTriangleStatic1", 2.6, -1.6)
    hot(lv, "HotLoveStatic1", 0.2, -2.9)
    hot(lv, "HotBallStatic1", 3.6, -3.6)
    hot_board(lv, 0.0, -6.6, 9.6)
    (lv.glass(gx, floor, wall=-1, wall_height=5.5, wall_at=0.9)
     .ramp((3.9, 2.7), (-1.6, 1.2)))


THERMAL_LEVELS = [(37, balloon_on_the_spike), (38, roll_to_the_spike), (39, hot_under_the_pipe),
                  (40, ice_under_the_pipe)]


def add_to(levels):
    for number, fn in THERMAL_LEVELS:
        levels.insert(number - 1, fn)
