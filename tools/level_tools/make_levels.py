#!/usr/bin/env python3
"""Writes the main level texts, their "count" text and the two preset level lists from the
layouts below. Edit the layouts, not the texts, then run:

    python3 tools/level_tools/make_levels.py            # into assets/Levels/main
    python3 tools/level_tools/make_levels.py --out DIR  # somewhere else, to try things
    ./build/level_checker                               # every level must still pass

The world is 10 x 17.8 units centred on (0, 0), y up. The screen's buttons and ink gauge sit
above y = 6.3, so items stay below it. A glass stands on a slate board (`glass`); a hint is a
list of world points. A won level earns three stars while more than 66 % of the ink is left, two
while more than 33 %. Each main level's ink budget is data in INK_BUDGETS, tuned so the first
hint (a good player's line) uses 24 % of the ink in the first chapter, rising to 31 % in the
last: three stars with a little room to spare, and fewer for a line that wanders. A level with
no entry gets the same rule from its chapter; a budget under what the hint needs for three stars
with room (the hint over MAX_HINT_SHARE of it) is refused and nothing is written.

The texts keep their classic numbers; the order the game plays them in is "list_control",
written from the chapters (CHAPTERS) and the measured difficulty in difficulty.tsv (see
play_order and order_levels.py): after changing levels, measure them again so each chapter stays
easiest first. The chapter ideas are written beside the lists ("chapters"), where the level
checker's curve report finds them.
"""
import argparse
import json
import math
import os
import sys

import order_levels

# Share of the ink the first hint uses when a level's budget is left to the layout (the boss and
# challenge levels, and levels tried with LEVEL_MODULES).
HINT_SHARE = 0.30
# The most of its budget a main level's first hint may use: three stars need under 34 %, and a
# player's line a little longer than the hint should still earn them.
MAX_HINT_SHARE = 0.32
# The first hint's share of the ink in the first and the last chapter; in between it rises
# evenly, so three stars ask for a cleaner line as the game goes on.
FIRST_CHAPTER_SHARE = 0.24
LAST_CHAPTER_SHARE = 0.31


def num(v):
    """A number as the level text writes it: '.' decimals, no needless zeros."""
    v = round(float(v), 4)
    if v == int(v):
        return str(int(v))
    return repr(v)


class Level:
    def __init__(self, name=""):
        self.name = name
        self.items = []  # (kind, transform, data)
        self.hints = []
        self.ink = None

    def add(self, kind, x, y, angle=0, data=""):
        angle = angle % 360
        self.items.append((kind, f"{num(x)} {num(y)} {num(angle)} 1 1", data))
        return self

    # Water and glasses.
    def pipe(self, x, y, count, direction=2, velocity=1, radius=0.08, interval=0.03):
        data = json.dumps({"direction": direction, "velocity": velocity, "spawnRadius": radius,
                           "vevedInterval": interval, "vevedCount": count},
                          separators=(",", ":"))
        return self.add("Pipe", x, y, 0, data)

    def glass(self, x, floor, board=1.9, angle=0, wall=0, wall_height=3.0, wall_at=1.05):
        """A glass standing on a slate board whose top is at y = floor; wall -1 or 1 puts a
        backstop on that side, wall_at from the glass's middle, so water thrown past the glass
        drops into it."""
        self.board_static(x, floor - 0.2, board, 0.4)
        if wall:
            self.board_static(x + wall * wall_at, floor + wall_height / 2 - 0.2, wall_height, 0.3, 90)
        data = '{"manualSmile":false,"manualExcited":false,"disableTheme":false}'
        return self.add("Glass", x, floor + 0.91, angle, data)

    # Obstacles.
    def board_static(self, x, y, w, h=0.4, angle=0):
        return self.add("BoardStatic", x, y, angle, json.dumps({"size": {"x": w, "y": h}}, separators=(",", ":")))

    def board(self, x, y, w, h=0.4, angle=0):
        return self.add("Board", x, y, angle,
                        json.dumps({"size": {"x": w, "y": h}, "customData": ""}, separators=(",", ":")))

    def capsule_static(self, x, y, length, angle=0):
        return self.add("CapsuleStatic1", x, y, angle, json.dumps({"length": length}))

    def capsule(self, x, y, length, angle=0):
        return self.add("Capsule1", x, y, angle,
                        json.dumps({"length": length, "customData": ""}, separators=(",", ":")))

    def static(self, kind, x, y, angle=0):
        return self.add(kind, x, y, angle, "")

    def shape(self, kind, x, y, angle=0):
        """A dynamic shape: it rests until the first stroke ends, then falls."""
        return self.add(kind, x, y, angle, '{"customData":""}')

    def zone(self, x, y, w, h):
        return self.add("DisabledZone1", x, y, 0, json.dumps({"size": {"x": w, "y": h}}, separators=(",", ":")))

    def ramp(self, a, b, support="BallStatic2", inset=0.5, hint=True):
        """A slope from a to b resting on two round pegs set just under it, near its ends."""
        (ax, ay), (bx, by) = a, b
        r = {"BallStatic1": 0.5, "BallStatic2": 0.35, "BallStatic3": 0.8}[support]
        for t in (inset, -inset):
            x = (ax + t) if t > 0 else (bx + t) if bx > ax else (bx - t)
            if bx < ax:
                x = (ax - inset) if t > 0 else (bx + inset)
            y = ay + (by - ay) * (x - ax) / (bx - ax)
            self.static(support, x, y - 0.11 - r)
        if hint:
            self.hint(a, b)
        return self

    # The level's record.
    def hint(self, *points):
        self.hints.append([(float(px), float(py)) for px, py in points])
        return self

    def budget(self, ink):
        self.ink = ink
        return self

    def solids(self):
        """The static pieces a stroke may not cross, as (kind, x, y, angle, size or radius)."""
        radii = {"BallStatic1": 0.5, "BallStatic2": 0.35, "BallStatic3": 0.8}
        out = []
        for kind, transform, data in self.items:
            x, y, a = (float(t) for t in transform.split()[:3])
            if kind in ("BoardStatic", "Board"):
                size = json.loads(data)["size"]
                out.append(("box", x, y, a, (size["x"], size["y"])))
            elif kind in radii:
                out.append(("circle", x, y, a, radii[kind]))
        return out

    def crossings(self, margin=0.02):
        """Points of the first hint, as drawn or as the checker's hand draws it (shifted 0.03
        each way, turned 1.5 degrees each way about its middle), that lie inside (or within
        margin of) a static piece: a hand would be cut there."""
        pts = self.hints[0]
        mx, my = (pts[0][0] + pts[-1][0]) / 2, (pts[0][1] + pts[-1][1]) / 2
        bad = []
        for dx, dy, turn in ((0, 0, 0), (0, 0.03, 0), (0, -0.03, 0), (-0.03, 0, 0), (0.03, 0, 0),
                             (0, 0, 1.5), (0, 0, -1.5)):
            c, s_ = math.cos(math.radians(turn)), math.sin(math.radians(turn))
            moved = [(mx + (x - mx) * c - (y - my) * s_ + dx, my + (x - mx) * s_ + (y - my) * c + dy)
                     for x, y in pts]
            bad += self._crossings(moved, margin)
            if bad:
                break
        return bad

    def _crossings(self, pts, margin):
        bad = []
        for i in range(1, len(pts)):
            (ax, ay), (bx, by) = pts[i - 1], pts[i]
            n = max(1, int(math.dist(pts[i - 1], pts[i]) / 0.02))
            for k in range(n + 1):
                px, py = ax + (bx - ax) * k / n, ay + (by - ay) * k / n
                for kind, x, y, a, size in self.solids():
                    if kind == "circle":
                        hit = math.dist((px, py), (x, y)) < size + margin
                    else:
                        c, s_ = math.cos(math.radians(a)), math.sin(math.radians(a))
                        lx, ly = (px - x) * c + (py - y) * s_, -(px - x) * s_ + (py - y) * c
                        hit = abs(lx) < size[0] / 2 + margin and abs(ly) < size[1] / 2 + margin
                    if hit:
                        bad.append((round(px, 2), round(py, 2)))
                        break
        return bad

    def hint_length(self):
        first = self.hints[0]
        return sum(math.dist(first[i - 1], first[i]) for i in range(1, len(first)))

    def text(self):
        length = self.hint_length()
        ink = self.ink if self.ink is not None else math.ceil(length / HINT_SHARE * 2) / 2
        hints = []
        for pts in self.hints:
            ox, oy = pts[0]
            hints.append({"position": {"x": ox, "y": oy, "z": 0}, "rotation": 0,
                          "points": [{"x": round(px - ox, 4), "y": round(py - oy, 4)} for px, py in pts]})
        meta = json.dumps({"ink": ink, "hints": hints}, separators=(",", ":"))
        fields = []
        for kind, transform, data in self.items + [("Metadata", "0 0 0 1 1", meta)]:
            fields += [kind, transform, data]
        return "|".join(fields)


LEVELS = []  # layout functions in play order; each gives a Level


def layout(fn):
    LEVELS.append(fn)
    return fn


def build(fn, index, **overrides):
    lv = Level(f"level_{index}")
    fn(lv, **overrides)
    return lv


# ---------------------------------------------------------------------------------------------
# Chapter 1: one pipe, one glass, one line.

@layout
def lesson(lv, gx=2.8, floor=-4.0):
    """The first lesson: the glass stands off to the side; one short slope under the pipe."""
    (lv.pipe(-2.5, 4.5, 100)
     .board_static(-3.6, 1.0, 1.0)
     .board_static(0.8, 0.05, 1.0)
     .glass(gx, floor, wall=1, wall_height=4.0, wall_at=1.05)
     .hint((-3.6, 1.45), (0.45, 0.36)))


@layout
def pegs(lv, gx=-1.8, floor=-3.8):
    """The same the other way round, on two round pegs."""
    (lv.pipe(2.6, 4.5, 100)
     .static("BallStatic2", 3.3, 1.3)
     .static("BallStatic2", 0.2, 0.45)
     .glass(gx, floor, wall=-1, wall_height=4.0, wall_at=0.9)
     .hint((3.8, 1.88), (-0.3, 0.76)))


@layout
def far_across(lv, gx=3.6, floor=-1.5):
    """Far across: a long gentle slope over three pegs."""
    (lv.pipe(-3.6, 4.8, 110)
     .static("BallStatic2", -3.3, 2.4)
     .static("BallStatic2", -0.3, 1.6)
     .static("BallStatic2", 2.7, 0.75)
     .glass(gx, floor, wall=1, wall_at=0.9)
     .hint((-3.9, 3.1), (3.2, 1.2)))


@layout
def roof(lv, gx=2.0, floor=-3.5):
    """A roof over the glass throws the water the wrong way; catch it below the roof's edge."""
    (lv.pipe(0.6, 4.8, 110)
     .board_static(0.2, 2.2, 3.0, 0.3, 20)
     .static("BallStatic2", -2.6, 0.2)
     .board_static(0.6, -0.5, 0.8)
     .glass(gx, floor, wall=1, wall_at=0.9)
     .hint((-3.97, 1.03), (0.35, -0.2)))


@layout
def bridge(lv, gx=3.7, floor=-3.0):
    """Two glasses under a bridge: water poured on its middle runs off both ends."""
    (lv.pipe(0.0, 4.8, 150)
     .board_static(-2.3, 0.6, 0.8)
     .board_static(2.3, 0.6, 0.8)
     .glass(-gx, floor, wall=-1, wall_at=0.9)
     .glass(gx, floor, wall=1, wall_at=0.9)
     .hint((-2.7, 1.0), (2.7, 1.0)))


@layout
def over_the_ball(lv, gx=3.4, floor=-3.5, wh=5.5):
    """A round rock sits where the water falls; the slope starts above it."""
    (lv.pipe(-2.8, 4.6, 110)
     .static("BallStatic3", -2.6, 0.6)
     .static("BallStatic2", -3.6, 2.5)
     .board_static(1.2, 1.0, 0.9)
     .glass(gx, floor, wall=1, wall_height=wh, wall_at=0.9)
     .hint((-4.43, 3.19), (0.9, 1.5)))


@layout
def two_pipes(lv, gx=1.3, floor=-3.5):
    """Two pipes: the one over the glass has too little water; bring in the other one's."""
    (lv.pipe(1.0, 4.4, 18)
     .pipe(-3.4, 4.4, 90)
     .static("BallStatic2", -3.5, 1.6)
     .static("BallStatic2", -0.6, 0.75)
     .glass(gx, floor, wall=1, wall_height=4.0, wall_at=0.9)
     .hint((-4.0, 2.22), (-0.2, 1.1)))


@layout
def side_pipe(lv, gx=3.2, floor=-4.5):
    """A pipe on its side throws the water in an arc short of the glass; catch the arc."""
    (lv.pipe(-4.2, 2.5, 100, direction=1, velocity=4)
     .static("BallStatic2", -1.0, -1.05)
     .static("BallStatic2", 1.6, -1.75)
     .glass(gx, floor, wall=1, wall_at=0.9)
     .hint((-1.6, -0.45), (2.0, -1.42)))


@layout
def wall_between(lv, gx=2.6, floor=-5.0, wh=6.0):
    """A tall wall stands between the pipe and the glass; the slope must clear its top."""
    (lv.pipe(-3.0, 4.6, 110)
     .board_static(0.6, -3.0, 5.0, 0.4, 90)
     .static("BallStatic2", -3.6, 2.1)
     .board_static(1.4, 0.5, 0.8)
     .glass(gx, floor, wall=1, wall_height=wh, wall_at=0.9)
     .hint((-4.0, 2.7), (1.1, 0.85)))


@layout
def no_draw_zone(lv, gx=-2.6, floor=-4.5):
    """The easy place for the slope is a no-draw zone; draw it lower, on the pegs below."""
    (lv.pipe(2.6, 4.6, 110)
     .zone(0.8, 2.4, 5.0, 1.6)
     .static("BallStatic2", 3.4, 0.4)
     .static("BallStatic2", -0.6, -0.8)
     .glass(gx, floor, wall=-1, wall_at=0.9)
     .hint((3.9, 1.0), (-1.0, -0.42)))


@layout
def lid(lv, gx=0.6, floor=-4.0):
    """A loose board lies across the glass like a lid; a line dropped on its long end tips it off."""
    top = floor + 0.91 + 0.9
    (lv.pipe(gx, 4.6, 110)
     .glass(gx, floor)
     .board(gx + 0.5, top + 0.16, 3.0, 0.3)
     .hint((1.4, top + 0.9), (3.9, top + 0.9)))


@layout
def falling_block(lv, gx=2.4, floor=-3.5, wh=4.5, px=-2.4, hx=-3.0):
    """A block rests over the slope and falls onto it once the water runs. It lands near the
    slope's high end, left of the stream, so it comes down behind the water: a block that
    reaches the glass first sits on its sensors and keeps it from counting full."""
    (lv.pipe(px, 4.6, 110)
     .shape("Hexagon2", hx, 3.4)
     .static("BallStatic2", -2.8, 1.5)
     .static("BallStatic2", 0.6, 0.6)
     .glass(gx, floor, wall=1, wall_height=wh, wall_at=0.9)
     .hint((-3.3, 2.07), (1.0, 0.95)))


# ---------------------------------------------------------------------------------------------
# Chapter 2: more glasses, more water, things in the way.

@layout
def two_and_two(lv, gx=-3.0, floor=-3.5, wh=5.0):
    """Two pipes, two glasses: one pours home by itself; the other needs a slope."""
    (lv.pipe(3.0, 4.4, 60)
     .glass(3.0, -4.0)
     .pipe(-0.4, 4.4, 90)
     .glass(gx, floor, wall=-1, wall_height=wh, wall_at=0.9)
     .ramp((0.4, 1.6), (-2.0, 0.9)))


@layout
def posts(lv, gx=3.0, floor=-4.0):
    """Two posts of different heights hold the slope."""
    (lv.pipe(-3.2, 4.6, 110)
     .capsule_static(-3.0, -1.0, 5.0)
     .capsule_static(0.8, -2.0, 4.2)
     .glass(gx, floor, wall=1, wall_height=4, wall_at=0.9)
     .hint((-3.6, 1.81), (1.2, 0.42)))


@layout
def left_shooter(lv, gx=-3.0, floor=-4.5):
    """A pipe on its side at the right throws its water short; catch the arc and send it left."""
    (lv.pipe(4.2, 3.0, 100, direction=3, velocity=4)
     .glass(gx, floor, wall=-1, wall_at=0.9)
     .ramp((1.8, 0.0), (-1.8, -1.0)))


@layout
def zone_over_pipe(lv, gx=3.2, floor=-4.5):
    """No drawing near the pipe: the slope has to wait lower down."""
    (lv.pipe(-2.6, 4.6, 120)
     .zone(-2.0, 2.4, 5.5, 2.4)
     .glass(gx, floor, wall=1, wall_at=0.9)
     .ramp((-3.4, 0.6), (1.6, -0.8)))


@layout
def triangle_roof(lv, gx=3.8, floor=-3.5, wh=3.0):
    """A slate roof throws the stream back the way it came; bring it round under the roof."""
    (lv.pipe(1.2, 4.6, 120)
     .static("TriangleStatic3", 1.2, 1.6)
     .glass(gx, floor, wall=1, wall_height=wh, wall_at=0.9)
     .ramp((-1.6, 0.2), (3.0, -1.0), hint=False)
     .hint((-2.95, 0.55), (3.0, -1.0)))


@layout
def steps(lv, gx=-3.2, floor=-4.5, wh=6.0):
    """Steps lead the water away; a slope over them leads it back."""
    (lv.pipe(-1.0, 4.6, 120)
     .static("ShapeStatic1", 0.2, 0.4)
     .glass(gx, floor, wall=-1, wall_height=wh, wall_at=0.9)
     .ramp((-0.2, 2.0), (-2.4, 1.3)))


@layout
def falling_ball(lv, gx=3.0, floor=-4.0):
    """A ball waits over the slope: a line bent like a roof sends the water right, into the
    glass, and the ball left, away from it (a ball resting in the glass keeps it from filling)."""
    (lv.pipe(-0.8, 4.6, 130)
     .shape("Ball2", -2.8, 3.6)
     .static("BallStatic2", -3.1, 0.6)
     .static("BallStatic2", -1.6, 1.05)
     .static("BallStatic2", 1.1, -0.13)
     .glass(gx, floor, wall=1, wall_at=0.9)
     .hint((-3.6, 1.0), (-1.6, 1.6), (1.6, 0.2)))


@layout
def gap(lv, gx=1.2, floor=-5.0, ex=-0.2):
    """Two rocks leave a narrow gap over the glass; the slope must feed the gap."""
    (lv.pipe(-3.2, 4.6, 120)
     .static("BallStatic3", 0.2, -1.4)
     .static("BallStatic3", 2.4, -1.4)
     .glass(gx, floor)
     .ramp((-3.8, 1.6), (ex, 1.6 - (ex + 3.8) * 0.3)))


@layout
def capsules(lv, gx=3.5, floor=-4.5, wh=5.0):
    """Slanted bars break the stream into spray; go over them."""
    (lv.pipe(-2.8, 4.6, 120)
     .capsule_static(-2.0, -0.6, 2.0, 60)
     .capsule_static(0.4, -1.8, 2.0, -60)
     .glass(gx, floor, wall=1, wall_height=wh, wall_at=0.9)
     .ramp((-3.4, 1.7), (1.8, 0.3)))


@layout
def collector(lv, gx=3.4, floor=-4.0):
    """Two pipes, both pouring wide; one long slope gathers both."""
    (lv.pipe(-3.6, 4.6, 60)
     .pipe(-1.4, 4.6, 60)
     .glass(gx, floor, wall=1, wall_at=0.9)
     .ramp((-4.2, 2.0), (1.8, 0.4), inset=0.6))


@layout
def stars(lv, gx=-3.2, floor=-4.5):
    """A field of stars scatters the water; lay the slope above the field."""
    (lv.pipe(2.4, 4.6, 130)
     .static("StarStatic2", 2.6, -0.6)
     .static("StarStatic2", 0.6, -1.2)
     .static("StarStatic2", 1.6, -2.6)
     .static("StarStatic2", -0.6, -2.8)
     .glass(gx, floor, wall=-1, wall_height=5.0, wall_at=0.9)
     .ramp((3.4, 1.6), (-1.6, 0.3)))


@layout
def kinked(lv, gx=3.4, floor=-5.0, wh=5.0):
    """A long way down: a slope with a bend, over three pegs."""
    (lv.pipe(-3.6, 4.8, 130)
     .static("BallStatic2", -3.3, 2.3)
     .static("BallStatic2", -0.4, 1.55)
     .static("BallStatic2", 2.2, -0.6)
     .glass(gx, floor, wall=1, wall_height=wh, wall_at=0.9)
     .hint((-4.4, 3.2), (-0.4, 2.11), (2.6, 0.0)))


@layout
def high_and_low(lv, gx=3.4):
    """Two glasses at two heights under one bridge."""
    (lv.pipe(0.2, 4.8, 220)
     .board_static(-2.1, 0.8, 0.8)
     .board_static(2.5, 0.8, 0.8)
     .glass(-3.4, -2.5, wall=-1, wall_at=0.9)
     .glass(gx, -4.5, wall=1, wall_height=6.0, wall_at=0.9)
     .hint((-2.5, 1.2), (2.9, 1.2)))


@layout
def lid_far(lv, floor=-4.0):
    """The lid again, with the glass under a rock's shelter."""
    top = floor + 0.91 + 0.9
    (lv.pipe(-1.0, 4.6, 120)
     .static("BallStatic2", -3.6, top + 2.4)
     .glass(-1.0, floor)
     .board(-1.5, top + 0.16, 3.0, 0.3)
     .hint((-4.2, top + 0.9), (-1.9, top + 0.9)))


@layout
def three_pegs_back(lv, gx=-3.6, floor=-5.0, wh=7.5, px=3.6, bx=-2.0, wall_at=1.0):
    """Across the whole screen and back down on the far side."""
    low = (bx, round(2.4 - (4.2 - bx) * 1.7 / 6.2, 2))
    (lv.pipe(px, 4.8, 130)
     .static("HexagonStatic2", 0.0, -1.0)
     .glass(gx, floor, wall=-1, wall_height=wh, wall_at=wall_at)
     .ramp((4.2, 2.4), low, inset=0.6, hint=False)
     .hint((4.78, 2.56), low))


@layout
def last_two(lv, gx=3.2, floor=-3.5):
    """Two pipes, two glasses, a rock between: one slope, both glasses."""
    (lv.pipe(-3.6, 4.6, 60)
     .glass(-3.6, -5.0)
     .static("BallStatic3", -0.6, -1.5)
     .pipe(-1.4, 4.6, 90)
     .glass(gx, floor, wall=1, wall_height=4.0, wall_at=0.9)
     .ramp((-2.0, 1.8), (1.8, 0.7)))


@layout
def shelter(lv, gx=-3.0, floor=-4.0, wh=5.0):
    """The first glass is easy; the second hides behind a rock and needs the slope."""
    (lv.pipe(3.2, 4.6, 60)
     .glass(3.2, -5.0)
     .pipe(0.4, 4.6, 90)
     .static("BallStatic3", -2.6, 0.8)
     .glass(gx, floor, wall=-1, wall_height=wh, wall_at=0.9)
     .ramp((1.2, 0.2), (-1.6, -0.7)))


@layout
def fast_shooter(lv, gx=3.4, floor=-5.0, wh=5.0, sx=-1.4):
    """A fast pipe on its side: the arc reaches far; meet it with a slope that turns it down."""
    (lv.pipe(-4.2, 1.0, 110, direction=1, velocity=6)
     .glass(gx, floor, wall=1, wall_height=wh, wall_at=0.9)
     .ramp((sx, -0.9 - (sx + 1.2) * 0.3), (2.4, -1.9)))


@layout
def ledge_glass(lv, gx=-3.2, floor=0.5, wh=3.0):
    """The glass stands high on a ledge; the slope has to start high too."""
    (lv.pipe(2.4, 5.0, 110)
     .glass(gx, floor, wall=-1, wall_height=wh, wall_at=0.9)
     .board_static(-3.4, -3.0, 0.4, 6.6)
     .ramp((3.0, 4.0), (-1.8, 2.8)))


@layout
def zones_both(lv, gx=3.4, floor=-4.5, wh=5.0):
    """No-draw zones above and below leave one band for the slope."""
    (lv.pipe(-3.0, 4.6, 120)
     .zone(-1.5, 3.5, 7.0, 1.4)
     .zone(0.0, -1.8, 6.0, 1.4)
     .glass(gx, floor, wall=1, wall_height=wh, wall_at=0.9)
     .ramp((-3.6, 1.7), (1.8, 0.3)))


# Every levels_*.py module beside this one adds its layouts at their own numbers; they are
# taken in the order of their lowest number, so each lands where it says.
def _add_modules():
    import glob
    import importlib
    here = os.path.dirname(os.path.abspath(__file__))
    # LEVEL_MODULES=levels_flow,levels_power takes only those (to try some while others are
    # being written).
    wanted = [m for m in os.environ.get("LEVEL_MODULES", "").split(",") if m]
    mods = []
    for path in sorted(glob.glob(os.path.join(here, "levels_*.py"))):
        name = os.path.splitext(os.path.basename(path))[0]
        if wanted and name not in wanted:
            continue
        mod = importlib.import_module(name)
        if hasattr(mod, "add_to"):
            mods.append(mod)
    def lowest(mod):
        for attr in dir(mod):
            table = getattr(mod, attr)
            if attr.endswith("_LEVELS") and isinstance(table, list) and table:
                return min(n for n, _ in table)
        return 10 ** 9
    for mod in sorted(mods, key=lowest):
        mod.add_to(LEVELS)


# ---------------------------------------------------------------------------------------------
# The layout fingerprint: every item as its kind, its place on a half-unit grid, its size in
# half units and its turn in steps of 15 degrees. Two levels with the same kinds of items, each
# as often, most of which match one for one but for a grid step, are near-duplicates and are
# refused. (A glass on its board with its backstop is three items, so glasses alone would make
# many levels look alike; the same kinds keep a level with a new item apart.)
GRID = 0.5
ALIKE = 0.8  # the share of items that match for two levels to count as near-duplicates


def fingerprint(lv):
    out = []
    for kind, transform, data in lv.items:
        x, y, a = (float(t) for t in transform.split()[:3])
        size = 0.0
        try:
            d = json.loads(data) if data else {}
        except ValueError:
            d = {}
        if isinstance(d, dict):
            if isinstance(d.get("size"), dict):
                size = max(float(d["size"].get("x", 0)), float(d["size"].get("y", 0)))
            elif "length" in d:
                size = float(d["length"])
        out.append((kind, round(x / GRID), round(y / GRID), round(size / GRID),
                    round((a % 180) / 15)))
    return out


def likeness(fa, fb):
    """The share of the larger level's items that have a partner in the other: the same kind
    and size, at most one grid step away, and turned alike."""
    if not fa or not fb:
        return 0.0
    left = list(fb)
    matched = 0
    for kind, gx, gy, size, turn in fa:
        for i, (k, x, y, s, t) in enumerate(left):
            if k == kind and abs(x - gx) <= 1 and abs(y - gy) <= 1 and abs(s - size) <= 1 \
                    and (abs(t - turn) <= 1 or abs(t - turn) >= 11):
                matched += 1
                del left[i]
                break
    return matched / max(len(fa), len(fb))


def near_duplicates(levels, alike=ALIKE):
    """Pairs (a, b, share) of levels that are alike."""
    prints = [fingerprint(lv) for lv in levels]
    kinds = [sorted(k for k, *_ in p) for p in prints]
    out = []
    for i in range(len(levels)):
        for j in range(i + 1, len(levels)):
            if kinds[i] != kinds[j]:
                continue
            share = likeness(prints[i], prints[j])
            if share >= alike:
                out.append((levels[i].name, levels[j].name, share))
    return out


_add_modules()


def main():
    ap = argparse.ArgumentParser()
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "Levels", "main"))
    ap.add_argument("--allow-alike", action="store_true",
                    help="write the levels even when some are near-duplicates (to try things)")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    levels = [build(fn, i + 1) for i, fn in enumerate(LEVELS)]
    short = set_budgets(levels)
    if short is None:
        print("wrote nothing: every main level must be in one chapter of ten")
        return 1
    for lv, need in short:
        print(f"{lv.name}: an ink budget of {num(lv.ink)} is under what the first hint needs for "
              f"three stars with room: at least {num(need)} (its {lv.hint_length():.2f} units may "
              f"use at most {MAX_HINT_SHARE:.0%} of it)")
    if short:
        print("wrote nothing: raise those budgets in INK_BUDGETS")
        return 1
    twins = near_duplicates(levels)
    for a, b, share in twins:
        print(f"{a} and {b} are near-duplicates: {share:.0%} of their items alike; "
              "move, resize or change items of one of them")
    if twins and not args.allow_alike:
        print("wrote nothing: no two levels may be alike")
        return 1
    for lv in levels:
        if lv.crossings():
            print(f"{lv.name}: the first hint crosses a static piece near {lv.crossings()[0]}")
        with open(os.path.join(args.out, lv.name), "w") as f:
            f.write(lv.text())
    with open(os.path.join(args.out, "count"), "w") as f:
        f.write(str(len(levels)))
    names, ideas = play_order(levels)
    if names is None:
        return 1
    with open(os.path.join(args.out, "chapters"), "w") as f:
        f.write("# main chapter, its idea (written by make_levels.py from CHAPTERS)\n")
        f.write("".join(f"{n}\t{idea}\n" for n, idea in enumerate(ideas, 1)))
    with open(os.path.join(args.out, "list_control"), "w") as f:
        f.write("\n".join(names) + "\n")
    with open(os.path.join(args.out, "list_variant_c"), "w") as f:
        f.write("\n".join(VARIANT_C(names)) + "\n")
    print(f"wrote {len(levels)} levels to {os.path.normpath(args.out)}")
    return write_mode_sets(os.path.dirname(os.path.normpath(args.out)))


def write_mode_sets(root):
    """The challenge modes' own sets: a module with LEVEL_CLASS and levels(Level) writes its
    levels and their count into root/LEVEL_CLASS, beside the main folder."""
    import glob
    import importlib
    here = os.path.dirname(os.path.abspath(__file__))
    for path in sorted(glob.glob(os.path.join(here, "levels_*.py"))):
        mod = importlib.import_module(os.path.splitext(os.path.basename(path))[0])
        # A module writes one set (LEVEL_CLASS and levels) or several (mode_sets).
        if hasattr(mod, "mode_sets"):
            sets = mod.mode_sets(Level)
        elif hasattr(mod, "LEVEL_CLASS"):
            sets = [(mod.LEVEL_CLASS, mod.levels(Level))]
        else:
            continue
        for level_class, levels in sets:
            if write_mode_set(root, level_class, levels):
                return 1
    return 0


def write_mode_set(root, level_class, levels):
    """One mode's set into root/level_class; 1 (nothing written) when two are near-duplicates."""
    twins = near_duplicates(levels)
    for a, b, share in twins:
        print(f"{level_class} {a} and {b} are near-duplicates: {share:.0%} alike")
    if twins:
        return 1
    out = os.path.join(root, level_class)
    os.makedirs(out, exist_ok=True)
    for lv in levels:
        with open(os.path.join(out, lv.name), "w") as f:
            f.write(lv.text())
    with open(os.path.join(out, "count"), "w") as f:
        f.write(str(len(levels)))
    print(f"wrote {len(levels)} {level_class} levels to {os.path.normpath(out)}")
    return 0


# The main sequence: twenty chapters of ten main levels, each with one idea. The game plays
# them in the order of the preset list "list_control", so the level texts keep their classic
# numbers (the boss and challenge levels are named by them, and keep their own slots). Each
# chapter lists its levels by classic number and the chapters whose ideas it builds on; the
# first lesson opens the game and the finale closes it, and the chapters between take their
# places by their measured share of won random strokes (difficulty.tsv, see order_levels.py),
# the most forgiving first, but never before a chapter they build on. Within a chapter the
# levels go easiest first. A new main level must be put in a chapter (one leaves, or a chapter
# is split), or make_levels.py writes nothing.
CHAPTERS = [
    # (name, idea, builds on, classic level numbers)
    ("slopes", "first slopes: one pipe, one glass, one line", (),
     [1, 2, 3, 6, 8, 15, 20, 24, 30, 108]),
    ("two", "two of a kind: two pipes or two glasses, one line for both", ("slopes",),
     [5, 7, 13, 22, 25, 28, 29, 106, 116, 214]),
    ("lids", "loose lids and blocks: what rests on the glass or the line moves once drawn",
     ("slopes",), [11, 12, 19, 26, 51, 53, 56, 58, 61, 100]),
    ("in the way", "in the way: posts, bars, steps and stars, and places not to draw",
     ("slopes",), [10, 14, 16, 18, 21, 23, 32, 105, 113, 114]),
    ("shelters", "shelters: glasses under roofs, behind walls, on ledges and in pits",
     ("slopes",), [4, 9, 17, 31, 109, 110, 111, 112, 115, 117]),
    ("falling", "falling shapes: stars, eggs and heaps drop into the stream once drawn",
     ("lids", "heat"), [54, 55, 57, 59, 60, 160, 215, 217, 218, 219]),
    ("heat", "heat: hot boards, balls and hearts boil every drop that touches them",
     ("two",), [62, 63, 66, 68, 70, 71, 119, 120, 126, 130]),
    ("frost", "frost: freezing boards turn the water to ice that grows back up the stream",
     ("heat",), [39, 40, 65, 67, 69, 72, 121, 125, 128, 167]),
    ("belts", "conveyor belts: they carry the water, or the glass, at their own speed",
     ("heat",), [33, 34, 73, 74, 75, 77, 79, 80, 83, 197]),
    ("belts and fish", "belts that relay and lift, and the fish that swims with the stream",
     ("belts", "lids"), [35, 36, 76, 157, 158, 162, 193, 194, 195, 201]),
    ("fire and frost", "fire and frost in new places: by the belts, in cups, side by side",
     ("frost", "belts and fish"), [78, 123, 124, 127, 165, 166, 198, 199, 202, 220]),
    ("balloons", "balloons and spikes: water that comes in a bag, opened on a spike",
     ("heat",), [37, 38, 84, 86, 87, 132, 133, 134, 136, 138]),
    ("pinwheels", "pinwheels and bulbs: the stream spins them and is flung off their paddles",
     ("belts and fish",), [45, 48, 82, 144, 147, 149, 153, 204, 207, 210]),
    ("turbines", "turbines: a wheel that turns by itself and carries the water away",
     ("pinwheels",), [41, 42, 46, 49, 145, 151, 155, 205, 208, 211]),
    ("mooncakes", "mooncakes: a cake that rolls ahead of the water and is eaten by the glass",
     ("turbines",), [43, 44, 47, 50, 146, 150, 156, 206, 209, 212]),
    ("bags in danger", "balloons over danger: heat, frost, belts, wheels and no-draw zones",
     ("balloons", "frost", "turbines"), [89, 90, 91, 93, 95, 135, 137, 140, 189, 190]),
    ("pins", "pinned pieces: boards and shapes on a pin stay put but give when hit",
     ("frost",), [96, 98, 99, 103, 159, 170, 175, 178, 180, 216]),
    ("free wheels", "free pinwheels and pins with everything: belts, heat and loose things",
     ("pins", "pinwheels"), [97, 102, 161, 164, 169, 171, 173, 174, 176, 179]),
    ("rolling bags", "rolling balloons: the line carries the bag, not the water, to its spike",
     ("bags in danger", "pins"), [88, 92, 141, 142, 182, 183, 185, 186, 191, 192]),
    ("finale", "the finale: every kind at once, three glasses, and the long way round",
     ("rolling bags", "free wheels", "mooncakes", "fire and frost", "shelters", "falling",
      "in the way", "two"), [27, 104, 187, 188, 200, 203, 213, 221, 222, 223]),
]
BOSS_LEVELS = (52, 64, 81, 85, 94)
CHALLENGE_LEVELS = (101, 107, 118, 122, 129, 131, 139, 143, 148, 152, 154, 163, 168, 172, 177,
                    181, 184, 196)
CHAPTER_LEVELS = 10
KEY_BY = 7  # the main level by which the first key lies


def chapter_order(measures, levels):
    """The chapters in play order and each one's levels easiest first, as (chapter, names); None
    with the reasons printed when the chapters do not hold every main level once."""
    pinned = {f"level_{n}" for n in BOSS_LEVELS + CHALLENGE_LEVELS}
    main = [lv.name for lv in levels if lv.name not in pinned]
    listed = [f"level_{n}" for c in CHAPTERS for n in c[3]]
    problems = [f"chapter \"{c[0]}\" has {len(c[3])} levels, not {CHAPTER_LEVELS}"
                for c in CHAPTERS if len(c[3]) != CHAPTER_LEVELS]
    problems += [f"{n} is in no chapter" for n in main if n not in listed]
    problems += [f"{n} is in more than one chapter" for n in sorted(set(listed))
                 if listed.count(n) > 1]
    problems += [f"{n} is in a chapter but is not a main level" for n in sorted(set(listed))
                 if n not in main]
    known = {c[0] for c in CHAPTERS}
    problems += [f"chapter \"{c[0]}\" builds on \"{d}\", which is no chapter"
                 for c in CHAPTERS for d in c[2] if d not in known]
    if problems:
        for p in problems:
            print(p)
        return None
    index = {name: i for i, name in enumerate(main)}

    def share(name):
        if name in measures:
            wins, tried, _ = measures[name]
            return 100.0 * wins / tried
        # Never measured: the mean of the measured main levels around it in the designers' order.
        i = index[name]
        near = [main[j] for j in range(max(0, i - 5), min(len(main), i + 6))]
        got = [100.0 * measures[n][0] / measures[n][1] for n in near if n in measures]
        return sum(got) / len(got) if got else 0.0

    keyed = {lv.name for lv in levels if any(kind == "Key" for kind, _, _ in lv.items)}

    def easiest_first(c):
        names = [f"level_{n}" for n in c[3]]
        names.sort(key=lambda n: (n != main[0], -share(n), int(n.split("_")[1])))
        # The overlay home's first run collects a key: one lies by main level KEY_BY.
        if c is CHAPTERS[0] and not keyed.intersection(names[:KEY_BY]):
            first_key = next((n for n in names if n in keyed), None)
            if first_key:
                names.remove(first_key)
                names.insert(KEY_BY - 1, first_key)
        return names

    mean = {c[0]: sum(share(f"level_{n}") for n in c[3]) / len(c[3]) for c in CHAPTERS}
    # A chapter that others build on is as urgent as the most forgiving of them, so an idea
    # that opens the way to easy chapters is met early.
    urgent = dict(mean)
    for _ in CHAPTERS:
        for c in CHAPTERS[1:-1]:
            for d in c[2]:
                urgent[d] = max(urgent[d], urgent[c[0]])
    first, last = CHAPTERS[0], CHAPTERS[-1]
    placed, left = [first], [c for c in CHAPTERS[1:-1]]
    while left:
        done = {c[0] for c in placed}
        ready = [c for c in left if all(d in done for d in c[2])] or left
        pick = max(ready, key=lambda c: (mean[c[0]], -CHAPTERS.index(c)))
        placed.append(pick)
        left.remove(pick)
    placed.append(last)
    return [(c, easiest_first(c)) for c in placed]


def suggested_budget(length, chapter):
    """The ink that lets a hint of this length use its chapter's share (chapter from 0)."""
    last = max(1, len(CHAPTERS) - 1)
    share = FIRST_CHAPTER_SHARE + (LAST_CHAPTER_SHARE - FIRST_CHAPTER_SHARE) * chapter / last
    return math.ceil(length / share * 10 - 1e-9) / 10


def set_budgets(levels):
    """Gives every main level its budget from INK_BUDGETS (or, without an entry, the rule of its
    chapter); the levels whose budget is too small for the hint to earn three stars with room,
    as (level, the least budget that would do). None when the chapters are wrong."""
    if os.environ.get("LEVEL_MODULES"):
        return []  # the numbers shift when only some modules are taken
    order = chapter_order(order_levels.read_table(), levels)
    if order is None:
        return None
    chapter_of = {name: ch for ch, (_, names) in enumerate(order) for name in names}
    short = []
    for number, lv in enumerate(levels, 1):
        if lv.name not in chapter_of or lv.ink is not None or not lv.hints:
            continue
        lv.ink = INK_BUDGETS.get(number, suggested_budget(lv.hint_length(), chapter_of[lv.name]))
        need = lv.hint_length() / MAX_HINT_SHARE
        if lv.ink < need - 1e-9:
            short.append((lv, math.ceil(need * 10) / 10))
    return short


def play_order(levels):
    """The preset list's names and the chapter ideas in play order: the boss and challenge
    levels keep the slots of their classic numbers, the main levels fill the others chapter by
    chapter. (None, None) when the chapters are wrong; with only some modules (LEVEL_MODULES) the
    designers' order."""
    names = [lv.name for lv in levels]
    if os.environ.get("LEVEL_MODULES"):
        return names, []
    measures = order_levels.read_table()
    pinned = {f"level_{n}" for n in BOSS_LEVELS + CHALLENGE_LEVELS}
    changed = [lv.name for lv in levels if lv.name not in pinned and lv.name in measures
               and measures[lv.name][2] != order_levels.text_print(lv.text())]
    if changed:
        print(f"{len(changed)} levels changed since they were measured ({', '.join(changed[:5])}"
              f"{' ...' if len(changed) > 5 else ''}); they keep their old measure until "
              "order_levels.py reads a fresh checker run")
    order = chapter_order(measures, levels)
    if order is None:
        print("wrote nothing: every main level must be in one chapter of ten")
        return None, None
    ordered = iter(n for _, chapter in order for n in chapter)
    return [n if n in pinned else next(ordered) for n in names], [c[1] for c, _ in order]


# Each main level's ink budget, by classic number, tuned from its first hint's length and its
# chapter (see the top of this file); boss and challenge levels keep their layout's budget.
INK_BUDGETS = {
    1: 17.5, 2: 17.8, 3: 30.7, 4: 15.1, 5: 21.6, 6: 23.3, 7: 15.8, 8: 15.6, 9: 18.2, 10: 20.7,
    11: 10.3, 12: 18.3, 13: 10, 14: 20.3, 15: 15.6, 16: 21, 17: 19.3, 18: 9.4, 19: 23, 20: 16.6,
    21: 21.8, 22: 24.8, 23: 20.9, 24: 32.6, 25: 21.6, 26: 9.5, 27: 22.7, 28: 15.8, 29: 11.8,
    30: 16.5, 31: 16.6, 32: 22.6, 33: 25.8, 34: 13.1, 35: 15.4, 36: 11.2, 37: 21.6, 38: 14.9,
    39: 21.8, 40: 21.8, 41: 20.7, 42: 23.3, 43: 20.1, 44: 20.7, 45: 21.1, 46: 11.7, 47: 19.5,
    48: 23.3, 49: 22.8, 50: 23.7, 51: 23.7, 53: 10.3, 54: 23.3, 55: 21.5, 56: 16.8, 57: 20.2,
    58: 11.1, 59: 29.1, 60: 21.1, 61: 11.3, 62: 22.2, 63: 21.1, 65: 20.4, 66: 13.3, 67: 20.8,
    68: 15.5, 69: 18.8, 70: 20.5, 71: 25.4, 72: 22.3, 73: 17.9, 74: 15.5, 75: 13.3, 76: 17.4,
    77: 13.7, 78: 9.4, 79: 8.7, 80: 12.7, 82: 18.7, 83: 14.9, 84: 15.6, 86: 17.6, 87: 20.4,
    88: 18.2, 89: 15.1, 90: 19.1, 91: 14.1, 92: 24.4, 93: 10.5, 95: 18, 96: 19.6, 97: 18.2,
    98: 18.7, 99: 15.8, 100: 27.6, 102: 14.7, 103: 21.8, 104: 19.9, 105: 18.9, 106: 13, 108: 20.6,
    109: 15.1, 110: 17.4, 111: 14.2, 112: 10.9, 113: 22.8, 114: 15.3, 115: 15.2, 116: 15.9,
    117: 17.3, 119: 17.2, 120: 11.4, 121: 15, 123: 13, 124: 12.3, 125: 12.1, 126: 17.6, 127: 12.6,
    128: 17.3, 130: 14.3, 132: 16.2, 133: 18, 134: 13.2, 135: 13.7, 136: 17.5, 137: 13.7,
    138: 15.3, 140: 16.3, 141: 20.1, 142: 17.2, 144: 17.8, 145: 9.3, 146: 15, 147: 13, 149: 19.7,
    150: 12.6, 151: 14.4, 153: 20.8, 155: 16.7, 156: 15.7, 157: 13, 158: 17.2, 159: 16.7,
    160: 16.6, 161: 18.1, 162: 12.3, 164: 11.4, 165: 26, 166: 9.7, 167: 25.6, 169: 21.9, 170: 25.5,
    171: 18.1, 173: 24.3, 174: 23.9, 175: 26.3, 176: 23.7, 178: 15.7, 179: 13.7, 180: 27.1,
    182: 18.3, 183: 17.8, 185: 18.8, 186: 21, 187: 23, 188: 23.5, 189: 18.6, 190: 17.7, 191: 8.2,
    192: 19.7, 193: 12.2, 194: 25.7, 195: 11.7, 197: 12.9, 198: 11.4, 199: 24.3, 200: 17,
    201: 16.4, 202: 8.3, 203: 8.1, 204: 23.2, 205: 9.7, 206: 24.1, 207: 26.3, 208: 18.2, 209: 23.1,
    210: 25.1, 211: 14.1, 212: 20.8, 213: 22.5, 214: 13.8, 215: 27.1, 216: 25.5, 217: 16,
    218: 26.7, 219: 11.3, 220: 24.8, 221: 12.9, 222: 23.5, 223: 12.3,
}


def VARIANT_C(names):
    """The second preset order: main levels 5 and 8 change places."""
    out = list(names)
    if len(out) >= 8:
        out[4], out[7] = out[7], out[4]
    return out


if __name__ == "__main__":
    sys.exit(main())
