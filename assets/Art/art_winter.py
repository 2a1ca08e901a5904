#!/usr/bin/env python3
"""Art of the Winter event screen: the snowflake that falls over its levels and bursts from
its result ribbon.

Called by make_art.py with the make_art module itself; it can also run alone:
    python3 assets/Art/art_winter.py
"""
import math
import sys

ICE, ICE_DEEP = "#E8F4FF", "#8CC3F0"


def flake_arms(cx, cy, r):
    # Six arms, each with two short twigs two thirds of the way out.
    parts = []
    for k in range(6):
        a = math.radians(60 * k - 90)
        ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
        parts.append(f"M{cx:.1f} {cy:.1f} L{ex:.1f} {ey:.1f}")
        bx, by = cx + r * 0.62 * math.cos(a), cy + r * 0.62 * math.sin(a)
        for side in (-1, 1):
            t = a + side * math.radians(40)
            tx, ty = bx + r * 0.3 * math.cos(t), by + r * 0.3 * math.sin(t)
            parts.append(f"M{bx:.1f} {by:.1f} L{tx:.1f} {ty:.1f}")
    return " ".join(parts)


def make(m):
    arms = flake_arms(64, 64, 52)
    body = (f'<path d="{arms}" fill="none" stroke="{ICE_DEEP}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="{arms}" fill="none" stroke="{ICE}" stroke-width="7" stroke-linecap="round"/>'
            f'<circle cx="64" cy="64" r="10" fill="{ICE}" stroke="{ICE_DEEP}" stroke-width="4"/>')
    m.write("Events/Winter/Snowflake.svg", m.svg_doc(128, 128, body, "A snowflake"))


if __name__ == "__main__":
    sys.path.insert(0, __import__("os").path.dirname(__file__))
    make(__import__("make_art"))
