#!/usr/bin/env python3
"""Writes the main level texts, their "count" text and the two preset level lists from the
layouts below. Edit the layouts, not the texts, then run:

    python3 tools/level_tools/make_levels.py            # into assets/Levels/main
    python3 tools/level_tools/make_levels.py --out DIR  # somewhere else, to try things
    ./build/level_checker                               # every level must still pass

The world is 10 x 17.8 units centred on (0, 0), y up. The screen's buttons and ink gauge sit
above y = 6.3, so items stay below it. A glass stands on a slate board (`glass`); a hint is a
list of world points. The ink budget is worked out from the first hint: its own length leaves
70 % of the ink (three stars), a line twice as long two stars, longer ones one.

The texts keep their classic numbers; the order the game plays them in is "list_control",
written from the measured difficulty in difficulty.tsv (see play_order and order_levels.py):
after changing levels, measure them again so the sequence stays easiest first.
"""
import argparse
import json
import math
import os
import sys

import order_levels

# Share of the ink the first hint may use and still leave more than 66 % (three stars).
HINT_SHARE = 0.30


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

    def text(self):
        first = self.hints[0]
        length = sum(math.dist(first[i - 1], first[i]) for i in range(1, len(first)))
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
     .glass(gx, floor, wall=1, wall_at=1.05)
     .hint((-3.6, 1.45), (0.45, 0.36)))


@layout
def pegs(lv, gx=-1.8, floor=-3.8):
    """The same the other way round, on two round pegs."""
    (lv.pipe(2.6, 4.5, 100)
     .static("BallStatic2", 3.3, 1.3)
     .static("BallStatic2", 0.2, 0.45)
     .glass(gx, floor, wall=-1, wall_at=1.05)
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
     .glass(gx, floor, wall=1, wall_at=0.9)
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
def falling_block(lv, gx=2.4, floor=-3.5, wh=4.5, px=-2.4, hx=-2.6):
    """A block rests over the slope and falls onto it once the water runs."""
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
     .hint((-2.57, 0.45), (3.0, -1.0)))


@layout
def steps(lv, gx=-3.2, floor=-4.5, wh=5.0):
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
def gap(lv, gx=1.2, floor=-5.0, ex=0.0):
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
     .glass(gx, floor, wall=1, wall_at=0.9)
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
    names = play_order(levels)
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


# The main sequence grows harder chapter by chapter. Its order is the preset list the game
# plays ("list_control"), so the level texts keep their classic numbers (the boss and challenge
# levels are named by them). The first lesson opens the game; every other main level takes its
# place by its measured share of won random strokes (difficulty.tsv, see order_levels.py), the
# most forgiving first. The designers' order pulls too: a level gains up to ORDER_PULL points of
# share for standing early in LEVELS, so a new idea still comes before its harder variations,
# and levels measured alike keep the designers' order.
BOSS_LEVELS = (52, 64, 81, 85, 94)
CHALLENGE_LEVELS = (101, 107, 118, 122, 129, 131, 139, 143, 148, 152, 154, 163, 168, 172, 177,
                    181, 184, 196)
ORDER_PULL = 8.0


def play_order(levels):
    names = [lv.name for lv in levels]
    measures = order_levels.read_table()
    if not measures:
        return names
    pinned = {f"level_{n}" for n in BOSS_LEVELS + CHALLENGE_LEVELS}
    main = [lv for lv in levels[1:] if lv.name not in pinned]
    changed = [lv.name for lv in main if lv.name in measures
               and measures[lv.name][2] != order_levels.text_print(lv.text())]
    if changed:
        print(f"{len(changed)} levels changed since they were measured ({', '.join(changed[:5])}"
              f"{' ...' if len(changed) > 5 else ''}); they keep their old measure until "
              "order_levels.py reads a fresh checker run")

    def share(i):
        if main[i].name in measures:
            wins, tried, _ = measures[main[i].name]
            return 100.0 * wins / tried
        # Never measured: the mean of the measured levels around its place.
        near = [main[j].name for j in range(max(0, i - 5), min(len(main), i + 6))]
        known = [100.0 * measures[n][0] / measures[n][1] for n in near if n in measures]
        return sum(known) / len(known) if known else 0.0

    def key(i):
        return (-(share(i) + ORDER_PULL * (1 - i / max(1, len(main) - 1))), i)

    ordered = iter(main[i].name for i in sorted(range(len(main)), key=key))
    return [levels[0].name] + [n if n in pinned else next(ordered) for n in names[1:]]


def VARIANT_C(names):
    """The second preset order: the two-glass bridge comes after the first side pipe."""
    out = list(names)
    if len(out) >= 8:
        out[4], out[7] = out[7], out[4]
    return out


if __name__ == "__main__":
    sys.exit(main())
