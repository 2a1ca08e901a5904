#!/usr/bin/env python3
"""Art of the boss and challenge levels and the challenges menu: the hearts, the roulette's
sectors, the padlock card back, the pictures of the three challenge modes and the tab icons.

Called by make_art.py with the make_art module itself; it can also run alone:
    python3 assets/Art/art_challenges.py
"""
import math
import sys

CORAL, CORAL_DEEP = "#FF8A80", "#E0605A"
GOLD, GOLD_DEEP = "#FFD36E", "#EDB342"
WATER, WATER_DEEP = "#6FB0F5", "#4C8FE0"
MINT, MINT_DEEP = "#86DDBB", "#5BBE98"
LILAC, LILAC_DEEP = "#C7B4F2", "#9C86D8"
GREY, GREY_DEEP = "#D7DFEC", "#8D9AB3"


def heart_path(cx, cy, s):
    # Two lobes and a point, s the half width.
    return (f"M{cx} {cy + s * 0.95} "
            f"C{cx - s * 1.4} {cy + s * 0.05} {cx - s * 1.0} {cy - s * 1.05} {cx} {cy - s * 0.45} "
            f"C{cx + s * 1.0} {cy - s * 1.05} {cx + s * 1.4} {cy + s * 0.05} {cx} {cy + s * 0.95} Z")


def make(m):
    ink = m.INK
    full = (f'<path d="{heart_path(64, 66, 50)}" fill="{CORAL_DEEP}" stroke="{ink}" stroke-width="7" stroke-linejoin="round"/>'
            f'<path d="{heart_path(62, 60, 40)}" fill="{CORAL}"/>'
            '<ellipse cx="42" cy="42" rx="11" ry="6" fill="#FFFFFF" opacity="0.7" transform="rotate(-35 42 42)"/>'
            f'<path d="{heart_path(64, 66, 50)}" fill="none" stroke="{ink}" stroke-width="7" stroke-linejoin="round"/>')
    m.write("UI/Heart_full.svg", m.svg_doc(128, 128, full, "A heart left"))
    empty = (f'<path d="{heart_path(64, 66, 50)}" fill="{GREY}" stroke="{GREY_DEEP}" stroke-width="7" stroke-linejoin="round"/>'
             f'<path d="{heart_path(64, 70, 34)}" fill="#C3CDDE"/>')
    m.write("UI/Heart_empty.svg", m.svg_doc(128, 128, empty, "A heart spent"))

    # One roulette sector: a rounded tile the multiplier is written on; the dim overlay is a
    # plain panel over it.
    for name, (base, deep) in {"low": (WATER, WATER_DEEP), "mid": (MINT, MINT_DEEP),
                               "high": (GOLD, GOLD_DEEP)}.items():
        body = (f'<rect x="4" y="8" width="112" height="104" rx="18" fill="{deep}"/>'
                f'<rect x="4" y="4" width="112" height="100" rx="18" fill="{base}" stroke="{ink}" stroke-width="6"/>'
                '<rect x="16" y="14" width="88" height="10" rx="5" fill="#FFFFFF" opacity="0.6"/>')
        m.write(f"UI/Roulette_{name}.svg", m.svg_doc(120, 116, body, f"Roulette sector ({name} multiplier)"))

    # The pictures of the three challenge modes.
    glass = (f'<path d="M70 60 L80 190 Q82 200 92 200 L164 200 Q174 200 176 190 L186 60 Z" fill="#FFFFFF" stroke="{ink}" stroke-width="7" stroke-linejoin="round"/>')
    water = f'<path d="M76 120 L80 190 Q82 196 92 196 L164 196 Q174 196 176 190 L180 120 Z" fill="{WATER}"/>'
    drops = "".join(f'<circle cx="{x}" cy="{y}" r="9" fill="{WATER}" stroke="{ink}" stroke-width="3"/>'
                    for x, y in ((110, 30), (140, 44), (124, 14)))
    dont = (f'<rect width="256" height="220" rx="28" fill="#EAF4FC"/>{water}{glass}{drops}'
            f'<path d="M30 206 L226 206" stroke="{ink}" stroke-width="6" stroke-linecap="round"/>')
    m.write("UI/Challenge_dont_drop.svg", m.svg_doc(256, 220, dont, "Picture of the keep-it-in mode"))
    flip = (f'<rect width="256" height="220" rx="28" fill="#F3EEFC"/>'
            f'<g transform="rotate(-28 128 120)">{water}{glass}</g>'
            f'<path d="M40 60 A90 90 0 0 1 120 22" fill="none" stroke="{LILAC_DEEP}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M112 10 L126 24 L108 32" fill="none" stroke="{LILAC_DEEP}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>')
    m.write("UI/Challenge_flip.svg", m.svg_doc(256, 220, flip, "Picture of the flipping mode"))
    rings = "".join(f'<circle cx="128" cy="118" r="{r}" fill="none" stroke="{c}" stroke-width="12"/>'
                    for r, c in ((84, CORAL), (60, "#FFFFFF"), (36, CORAL)))
    precise = (f'<rect width="256" height="220" rx="28" fill="#FFF3EC"/>{rings}'
               f'<circle cx="128" cy="118" r="14" fill="{GOLD}" stroke="{ink}" stroke-width="5"/>'
               f'<circle cx="128" cy="118" r="90" fill="none" stroke="{ink}" stroke-width="6"/>')
    m.write("UI/Challenge_precise.svg", m.svg_doc(256, 220, precise, "Picture of the precise mode"))


if __name__ == "__main__":
    sys.path.insert(0, __import__("os").path.dirname(__file__))
    make(__import__("make_art"))
