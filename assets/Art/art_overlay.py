#!/usr/bin/env python3
"""Art of the overlay home screen: the round buttons of the level list, the member bonus and
the free spin, and the two markers a button carries (a reward waiting, a request running).

Called by make_art.py with the make_art module itself; it can also run alone:
    python3 assets/Art/art_overlay.py
"""
import math
import sys


def round_button(m, colour, icon):
    base, shade = m.COL[colour]
    ink = m.INK
    return (f'<circle cx="64" cy="68" r="58" fill="#24324D" opacity="0.18"/>'
            f'<circle cx="64" cy="64" r="58" fill="{shade}"/>'
            f'<circle cx="64" cy="58" r="52" fill="{base}"/>'
            f'<ellipse cx="46" cy="30" rx="20" ry="9" fill="#FFFFFF" opacity="0.45" transform="rotate(-25 46 30)"/>'
            f'<g transform="translate(0 2)" opacity="0.25">{icon.replace("#FFFFFF", ink)}</g>'
            f'{icon}'
            f'<circle cx="64" cy="64" r="58" fill="none" stroke="{ink}" stroke-width="6"/>')


def levels_icon():
    # A grid of four level tiles, the first with a star.
    tiles = []
    for i, (x, y) in enumerate([(34, 32), (68, 32), (34, 66), (68, 66)]):
        tiles.append(f'<rect x="{x}" y="{y}" width="26" height="26" rx="6" fill="#FFFFFF"/>')
    star = []
    for k in range(10):
        a = math.pi / 2 + k * math.pi / 5
        r = 9 if k % 2 == 0 else 4
        star.append(f"{47 + r * math.cos(a):.1f} {45 - r * math.sin(a):.1f}")
    return "".join(tiles) + f'<path d="M{" L".join(star)} Z" fill="#EDB342"/>'


def member_icon():
    # A crown over a band.
    return ('<path d="M34 82 L30 44 L48 60 L64 36 L80 60 L98 44 L94 82 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="5" stroke-linejoin="round"/>'
            '<rect x="34" y="86" width="60" height="10" rx="5" fill="#FFFFFF"/>'
            '<circle cx="64" cy="68" r="6" fill="#F8A9CB"/>')


def spin_icon():
    # A wheel of eight coloured slices in a white rim, the pointer on top.
    slices = []
    colours = ["#FF8E80", "#86DDBB", "#86C9FA", "#BFAEF7"]
    for k in range(8):
        a0 = 2 * math.pi * k / 8 - math.pi / 8
        a1 = a0 + 2 * math.pi / 8
        x0, y0 = 64 + 30 * math.cos(a0), 64 + 30 * math.sin(a0)
        x1, y1 = 64 + 30 * math.cos(a1), 64 + 30 * math.sin(a1)
        slices.append(f'<path d="M64 64 L{x0:.1f} {y0:.1f} A30 30 0 0 1 {x1:.1f} {y1:.1f} Z" fill="{colours[k % 4]}"/>')
    return ('<circle cx="64" cy="64" r="37" fill="#FFFFFF"/>' + "".join(slices) +
            '<path d="M55 20 H73 L64 36 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round"/>'
            '<circle cx="64" cy="64" r="7" fill="#FFFFFF"/>')


def make(m):
    ink = m.INK
    for name, colour, icon, what in [
            ("levels", "sky", levels_icon(), "level list"),
            ("member", "pink", member_icon(), "member bonus"),
            ("spin", "sunny", spin_icon(), "free spin")]:
        m.write(f"UI/Button_{name}.svg", m.svg_doc(128, 128, round_button(m, colour, icon),
                                                   f"Round {what} button, 128 px; the press area is the circle"))
    badge = (f'<circle cx="32" cy="32" r="26" fill="#E8685C" stroke="{ink}" stroke-width="5"/>'
             '<rect x="28" y="14" width="8" height="24" rx="4" fill="#FFFFFF"/>'
             '<circle cx="32" cy="47" r="5" fill="#FFFFFF"/>')
    m.write("UI/Badge_reward.svg", m.svg_doc(64, 64, badge, "Marker of a reward waiting to be claimed"))
    dots = "".join(f'<circle cx="{32 + 16 * math.cos(2 * math.pi * k / 8):.1f}" cy="{32 + 16 * math.sin(2 * math.pi * k / 8):.1f}" '
                   f'r="{2 + k * 0.6:.1f}" fill="#FFFFFF"/>' for k in range(8))
    loading = f'<circle cx="32" cy="32" r="28" fill="#7486A3" stroke="{ink}" stroke-width="5"/>' + dots
    m.write("UI/Badge_loading.svg", m.svg_doc(64, 64, loading, "Marker of a request still running"))


if __name__ == "__main__":
    import os
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import make_art
    make(make_art)
    print("\n".join(make_art.WRITTEN))
