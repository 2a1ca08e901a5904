"""The bonus levels (class "bonus"), for make_levels.py, which writes them into assets/Levels/bonus.
Nothing is drawn here: each level holds boards (or capsules) whose custom data is "1", parked on
racks of round pegs out of the water's way. The player drags each of them once onto the rack
where it belongs, and the water is let go when the last one is released; the pieces then fall
the last few hundredths onto their pegs and guide the stream into the glasses, or into basins
where fish wait for the water. One level per reward set of the gift (twenty).

Every piece keeps the turn the level gives it (a drag only moves it). The level's hints are the
drags, one per piece in the order of the text, from where it is parked to where it goes: the
level checker drags each piece by its hint and must win, and must lose with each piece nudged
where it is parked.
"""
import json
import math

LEVEL_CLASS = "bonus"

PEG = 0.35     # BallStatic2's radius
THICK = 0.3    # a piece's thickness
HOVER = 0.01   # between a rack's pegs and the piece held over them
INSET = 0.45   # from a piece's end to the peg under it


def _rack(lv, cx, cy, w, angle):
    """Two pegs under a piece of width w centred at (cx, cy), turned angle degrees."""
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    down = THICK / 2 + PEG + HOVER
    for t in (-(w / 2 - INSET), w / 2 - INSET):
        lv.static("BallStatic2", cx + t * c + s * down, cy + t * s - c * down)


def piece(lv, a, b, park, kind="Board"):
    """A draggable piece that, placed, runs from a to b, parked with its middle at park on a
    rack of its own; its place has a rack too. Gives the drag (park -> place)."""
    (ax, ay), (bx, by) = a, b
    w = math.dist(a, b)
    angle = math.degrees(math.atan2(by - ay, bx - ax))
    if angle > 90:  # a board is the same either way round: keep its rack below it
        angle -= 180
    elif angle < -90:
        angle += 180
    cx, cy = (ax + bx) / 2, (ay + by) / 2
    px, py = park
    if kind == "Board":
        lv.add("Board", px, py, angle,
               json.dumps({"size": {"x": round(w, 3), "y": THICK}, "customData": "1"},
                          separators=(",", ":")))
    else:  # a capsule 0.5 thick lies along its length when turned a quarter more
        lv.add("Capsule1", px, py, angle + 90,
               json.dumps({"length": round(w, 3), "customData": "1"}, separators=(",", ":")))
    extra = 0.1 if kind != "Board" else 0.0
    _rack(lv, px, py - extra, w, angle)
    _rack(lv, cx, cy - extra, w, angle)
    return ((px, py), (cx, cy))


def fish(lv, x, y):
    return lv.add("Fish", x, y, 0, "")


def basin(lv, x, floor, w, h=1.6):
    """A static cup that keeps the water: a floor and two walls."""
    lv.board_static(x, floor - 0.15, w + 0.6, 0.3)
    for side in (-1, 1):
        lv.board_static(x + side * (w / 2 + 0.15), floor + h / 2 - 0.15, h, 0.3, 90)
    return lv


def drags(lv, moves):
    for start, end in moves:
        lv.hint(start, end)
    lv.budget(0)


def m(s, x):
    return s * x


# ---------------------------------------------------------------------------------------------
# The ends of the slopes: each slope ends against a wall, so the water drops straight down
# beside it into what waits there.

def glass_end(lv, s, gx, floor):
    """A glass with a tall wall at its side s; the slope's end over it, just short of the wall."""
    lv.glass(gx, floor, wall=s, wall_at=0.9, wall_height=4.0)
    return (gx + 0.2 * s, floor + 3.0)


def pond_end(lv, s, bx, floor, w=2.2):
    """A basin with the fish on its floor, its wall at side s tall; the slope's end over it."""
    basin(lv, bx, floor, w)
    lv.board_static(bx + s * (w / 2 + 0.15), floor + 1.5, 3.0, 0.3, 90)
    fish(lv, bx, floor + 0.35)
    return (bx + s * (w / 2 - 0.5), floor + 2.6)


def step_end(lv, s, x, y):
    """A wall beyond a slope's end at (x, y): the water drops from there onto what is below."""
    lv.board_static(x + 0.8 * s, y + 0.1, 2.2, 0.3, 90)
    return (x, y)


def from_pipe(px, s, end, deg):
    """The high end of a slope that starts under a pipe at px and falls deg degrees to end."""
    ax = px - 0.6 * s
    return (ax, end[1] + math.tan(math.radians(deg)) * abs(end[0] - ax))


def uphill(start_x, end, deg):
    return (start_x, end[1] + math.tan(math.radians(deg)) * abs(end[0] - start_x))


# ---------------------------------------------------------------------------------------------
# One piece: the pipe at one side, the glass (or the fish) at the other.

def bridge(lv, s=1, px=-3.0, gx=1.9, floor=-4.5, deg=14, park=(0.9, 3.0), pour=110,
           kind="Board"):
    lv.pipe(m(s, px), 4.6, pour)
    b = glass_end(lv, s, m(s, gx), floor)
    a = from_pipe(m(s, px), s, b, deg)
    drags(lv, [piece(lv, a, b, (m(s, park[0]), park[1]), kind)])


def over_the_wall(lv, s=1, px=-3.2, gx=2.6, floor=-5.2, wall_x=0.2, deg=10, park=(0.6, 3.2)):
    """A wall stands between the pipe and the glass; the slope passes over its top."""
    lv.pipe(m(s, px), 4.6, 110)
    b = glass_end(lv, s, m(s, gx), floor)
    lv.board_static(m(s, wall_x), -4.0, 4.6, 0.3, 90)
    a = from_pipe(m(s, px), s, b, deg)
    drags(lv, [piece(lv, a, b, (m(s, park[0]), park[1]))])


def fish_pond(lv, s=1, px=-3.0, bx=1.8, floor=-4.8, deg=15, park=(0.9, 3.2)):
    """No glass: the slope fills the basin where the fish lies."""
    lv.pipe(m(s, px), 4.6, 130)
    b = pond_end(lv, s, m(s, bx), floor)
    a = from_pipe(m(s, px), s, b, deg)
    drags(lv, [piece(lv, a, b, (m(s, park[0]), park[1]))])


# ---------------------------------------------------------------------------------------------
# Two pieces and more: steps down, or one for each of two pipes.

def zigzag(lv, s=1, px=0.4, x1=3.2, y1=0.6, gx=-2.4, floor=-5.6, deg=(12, 14),
           park=((-2.6, 3.4), (0.6, -7.0))):
    """The first slope carries the water across to a wall, the second brings it back over the
    glass."""
    lv.pipe(m(s, px), 4.6, 120)
    e1 = step_end(lv, s, m(s, x1), y1)
    a1 = from_pipe(m(s, px), s, e1, deg[0])
    b2 = glass_end(lv, -s, m(s, gx), floor)
    a2 = uphill(m(s, x1 + 1.0), b2, deg[1])  # on under the wall: a piece set a little off
    # still takes what runs down it
    drags(lv, [piece(lv, a1, e1, (m(s, park[0][0]), park[0][1])),
               piece(lv, a2, b2, (m(s, park[1][0]), park[1][1]))])


def two_pipes(lv, s=1, gx=(-2.6, 2.6), floor=(-5.0, -4.2), deg=(12, 12),
              park=((-2.0, 3.4), (0.6, -7.0))):
    """Two pipes near the middle; each glass needs its own slope."""
    lv.pipe(m(s, -0.9), 4.6, 100)
    lv.pipe(m(s, 0.9), 4.6, 100)
    bl = glass_end(lv, -s, m(s, gx[0]), floor[0])
    br = glass_end(lv, s, m(s, gx[1]), floor[1])
    al = uphill(m(s, -0.3), bl, deg[0])
    ar = uphill(m(s, 0.3), br, deg[1])
    drags(lv, [piece(lv, al, bl, (m(s, park[0][0]), park[0][1])),
               piece(lv, ar, br, (m(s, park[1][0]), park[1][1]))])


def fish_and_glass(lv, s=1, gx=-2.6, bx=2.3, floor=(-4.6, -5.0), deg=(12, 12),
                   park=((-2.0, 3.4), (0.4, -7.0)), pour=(140, 130)):
    """A pipe for the glass and one for the fish's basin."""
    lv.pipe(m(s, -0.9), 4.6, pour[0])
    lv.pipe(m(s, 0.9), 4.6, pour[1])
    bl = glass_end(lv, -s, m(s, gx), floor[0])
    br = pond_end(lv, s, m(s, bx), floor[1])
    al = uphill(m(s, -0.3), bl, deg[0])
    ar = uphill(m(s, 0.3), br, deg[1])
    drags(lv, [piece(lv, al, bl, (m(s, park[0][0]), park[0][1])),
               piece(lv, ar, br, (m(s, park[1][0]), park[1][1]))])


def three_steps(lv, s=1, px=-3.6, floor=-6.0, gx=2.8, deg=(12, 12, 12), pour=120):
    """Three short slopes, each ending at a wall over the next."""
    lv.pipe(m(s, px), 4.6, pour)
    e1 = step_end(lv, s, m(s, -1.2), 2.0)
    e2 = step_end(lv, s, m(s, 1.0), -0.4)
    b3 = glass_end(lv, s, m(s, gx), floor)
    moves = [
        piece(lv, from_pipe(m(s, px), s, e1, deg[0]), e1, (m(s, 1.8), 3.6)),
        piece(lv, uphill(m(s, -1.6), e2, deg[1]), e2, (m(s, -1.4), -6.8)),
        piece(lv, uphill(m(s, 0.6), b3, deg[2]), b3, (m(s, 2.2), 1.2)),
    ]
    drags(lv, moves)


VARIANTS = [
    (bridge, {}),
    (bridge, {"s": -1, "gx": 2.2, "floor": -4.0, "deg": 16, "park": (0.8, 3.2)}),
    (fish_pond, {}),
    (bridge, {"kind": "Capsule1", "px": -2.6, "gx": 2.4, "floor": -5.0, "park": (1.1, 3.4)}),
    (over_the_wall, {}),
    (zigzag, {}),
    (fish_pond, {"s": -1, "px": -3.4, "bx": 2.2, "floor": -4.2, "deg": 12}),
    (two_pipes, {}),
    (bridge, {"px": -3.4, "gx": 1.2, "floor": -3.0, "deg": 18, "park": (0.6, -6.6)}),
    (fish_and_glass, {"pour": (170, 130)}),  # the rack it leaves splashes some away
    (over_the_wall, {"s": -1, "px": -2.8, "gx": 2.9, "floor": -4.6, "wall_x": 0.8,
                     "park": (0.2, 3.0)}),
    (zigzag, {"s": -1, "px": 0.0, "x1": 3.0, "y1": 1.2, "gx": -2.0, "floor": -5.0}),
    (bridge, {"s": -1, "kind": "Capsule1", "px": -3.2, "gx": 1.6, "floor": -5.4, "deg": 12,
              "park": (0.8, -7.0)}),
    (three_steps, {}),
    (two_pipes, {"s": -1, "gx": (-2.9, 2.3), "floor": (-4.0, -5.4),
                 "park": ((-1.6, 3.2), (1.0, -7.0))}),
    (fish_pond, {"px": -2.4, "bx": 2.4, "floor": -3.6, "deg": 18, "park": (0.2, -6.6)}),
    (fish_and_glass, {"s": -1, "gx": -2.9, "bx": 2.0, "floor": (-5.2, -4.4),
                      "park": ((-1.4, 3.0), (0.8, -6.8))}),
    (bridge, {"px": -2.0, "gx": 2.9, "floor": -5.8, "deg": 10, "park": (-0.4, 3.4)}),
    (three_steps, {"s": -1, "floor": -5.6, "gx": 3.0, "pour": 130}),
    (over_the_wall, {"px": -3.6, "gx": 1.9, "floor": -3.8, "wall_x": -0.6, "deg": 14,
                     "park": (0.9, 3.3)}),
]


def levels(Level):
    out = []
    for i, (fn, kw) in enumerate(VARIANTS):
        lv = Level(f"level_{i + 1}")
        fn(lv, **kw)
        out.append(lv)
    return out
