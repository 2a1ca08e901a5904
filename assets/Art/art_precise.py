#!/usr/bin/env python3
"""The glasses of the Precise challenge, one a stage: Items/Challenges/PreciseGlass<N>/body.svg
(walls, base, shine and the gold fill line, transparent inside) and back.svg (the inside tint,
drawn behind the water), both on one canvas centred on the glass origin; and the press-and-hold
hint UI/Precise_hold.svg. The shapes are modes/flows/precise_glass.cpp's table (outer rim width,
foot width, height, fill line as a share of the inside height above the base): keep the two alike.

Runs on its own, with make_art.py's helpers:
    python3 assets/Art/art_precise.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_art as m  # noqa: E402

SHAPES = [
    (1.5, 1.2, 1.8, 0.62), (1.3, 1.0, 1.6, 0.64), (1.8, 1.5, 1.4, 0.62),
    (1.1, 0.9, 2.0, 0.66), (1.7, 1.0, 1.6, 0.66), (1.3, 1.3, 1.3, 0.68),
    (2.0, 1.7, 1.2, 0.66), (1.0, 1.0, 1.9, 0.70), (1.5, 0.9, 2.0, 0.70),
    (1.2, 0.9, 1.4, 0.72),
]
WALL, BASE = 0.12, 0.16
TINTS = ["#DDF1FF", "#E3F6EC", "#FFF1E0", "#EEE8FF", "#E0F4F8",
         "#FFE9EF", "#E8F2DC", "#F1ECE2", "#E2ECFF", "#FFF6D9"]
GOLD, GOLD_DEEP = "#FFC93C", "#D99A12"


def glass(n, top, bottom, h, line):
    y0, y1 = -h / 2, h / 2
    yb = y0 + BASE

    def outer(y):
        return bottom / 2 + (top - bottom) / 2 * (y - y0) / h

    ox0, ox1 = outer(y0), outer(y1)
    ix1, ixb = ox1 - WALL, outer(yb) - WALL
    outline = [(-ox1, y1), (-ox0, y0), (ox0, y0), (ox1, y1), (ix1, y1), (ixb, yb), (-ixb, yb), (-ix1, y1)]
    inside = [(-ix1, y1), (-ixb, yb), (ixb, yb), (ix1, y1)]
    c = m.Canvas(top + 2 * m.PAD, h + 2 * m.PAD)
    d_out, d_in = c.path(m.ccw(outline)), c.path(m.ccw(inside))

    ly = yb + line * (y1 - yb)
    lx = outer(ly) - WALL
    fill_line = (f'<path d="M{c.x(-lx) + 4:.1f} {c.y(ly):.1f} H{c.x(lx) - 4:.1f}" stroke="{GOLD_DEEP}" '
                 f'stroke-width="5" stroke-dasharray="10 7" stroke-linecap="round"/>')
    # A notch on each wall points at the line.
    notches = "".join(
        f'<path d="M{c.x(s * (lx + WALL / 2)):.1f} {c.y(ly) - 9:.1f} L{c.x(s * (lx - 0.1)):.1f} {c.y(ly):.1f} '
        f'L{c.x(s * (lx + WALL / 2)):.1f} {c.y(ly) + 9:.1f} Z" fill="{GOLD}" stroke="{m.INK}" stroke-width="3" '
        f'stroke-linejoin="round"/>' for s in (-1, 1))
    rim = "".join(f'<rect x="{c.x(x) - 9:.1f}" y="{c.y(y1) - 4:.1f}" width="18" height="10" rx="5" '
                  f'fill="#F4FBFF" stroke="{m.INK}" stroke-width="4"/>'
                  for x in (-(ix1 + WALL / 2), ix1 + WALL / 2))
    shine = (f'<path d="M{c.x(-ix1 + 0.12):.1f} {c.y(y1 - 0.2):.1f} L{c.x(-ixb + 0.11):.1f} {c.y(yb + 0.35):.1f}" '
             f'stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" opacity="0.75"/>')
    body = (f'<path d="{d_out}" fill="{TINTS[(n - 1) % len(TINTS)]}" fill-opacity="0.85"/>'
            f'{shine}{fill_line}'
            f'<path d="{d_out}" fill="none" stroke="{m.INK}" stroke-width="{m.OUTLINE_W}" stroke-linejoin="round"/>'
            f'{notches}{rim}')
    folder = f"Items/Challenges/PreciseGlass{n}"
    m.write(f"{folder}/body.svg", m.svg_doc(c.w, c.h, body,
            f"Precise glass of stage {n}: walls, base, shine and the fill line; transparent inside. "
            "Pivot at the canvas centre."))
    back = f'<path d="{d_in}" fill="#EAF7FF" fill-opacity="0.55"/>'
    m.write(f"{folder}/back.svg", m.svg_doc(c.w, c.h, back,
            f"Precise glass of stage {n}: inside tint behind the water; same canvas as body.svg"))


def hold_hint():
    ink = m.INK
    rings = "".join(f'<circle cx="64" cy="44" r="{r}" fill="none" stroke="{GOLD_DEEP}" stroke-width="5" '
                    f'opacity="{o}"/>' for r, o in ((30, 0.35), (20, 0.7)))
    finger = (f'<path d="M52 46 V92 Q52 112 72 116 Q96 118 100 96 V70 Q100 62 92 62 Q86 62 86 70 '
              f'Q86 60 78 60 Q72 60 72 68 V46 Q72 36 62 36 Q52 36 52 46 Z" fill="#FFE3C8" '
              f'stroke="{ink}" stroke-width="6" stroke-linejoin="round"/>')
    dot = f'<circle cx="62" cy="44" r="7" fill="{GOLD}" stroke="{ink}" stroke-width="3"/>'
    m.write("UI/Precise_hold.svg", m.svg_doc(128, 128, rings + finger + dot, "A finger pressed and held"))


def make():
    for n, (top, bottom, h, line) in enumerate(SHAPES, 1):
        glass(n, top, bottom, h, line)
    hold_hint()


if __name__ == "__main__":
    make()
    print("\n".join(m.WRITTEN))
