#!/usr/bin/env python3
"""The seasonal events' emblems, beside each event popup's progress and on its banner: a heart
(Valentine), a painted egg (Easter), a mooncake with its pressed pattern (Mooncake) and a
snowflake (Winter), each 128 x 128 with the house outline.

Called by make_art.py with the make_art module itself; it can also run alone:
    python3 assets/Art/art_event_popups.py
"""
import math
import sys

ROSE, ROSE_DEEP, ROSE_LIGHT = "#F7A3B5", "#E07890", "#FFD6DF"
EGG, EGG_BAND, EGG_DOT = "#BDE6A8", "#F7C96B", "#86C9FA"
CAKE, CAKE_DEEP, CAKE_LIGHT = "#E8B46A", "#C98A4B", "#F6D59C"
SNOW, SNOW_DEEP = "#DDF1FF", "#86C9FA"


def heart(ink):
    path = "M64 108 C30 84 14 64 14 44 C14 26 28 16 42 16 C52 16 60 22 64 30 C68 22 76 16 86 16 C100 16 114 26 114 44 C114 64 98 84 64 108 Z"
    return (f'<path d="{path}" fill="{ROSE}" stroke="{ink}" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="M32 34 C36 28 42 26 48 28" fill="none" stroke="{ROSE_LIGHT}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M64 98 C42 82 28 68 26 52" fill="none" stroke="{ROSE_DEEP}" stroke-width="5" stroke-linecap="round" opacity="0.5"/>')


def egg(ink):
    outline = "M64 12 C90 12 108 52 108 76 C108 102 88 116 64 116 C40 116 20 102 20 76 C20 52 38 12 64 12 Z"
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="{EGG_DOT}"/>' for x, y in ((46, 46), (64, 38), (82, 46)))
    return (f'<clipPath id="egg"><path d="{outline}"/></clipPath>'
            f'<path d="{outline}" fill="{EGG}"/>'
            f'<g clip-path="url(#egg)">'
            f'<path d="M10 70 L24 62 L38 70 L52 62 L66 70 L80 62 L94 70 L108 62 L122 70 V86 H10 Z" fill="{EGG_BAND}"/>'
            f'{dots}'
            f'<circle cx="50" cy="100" r="5" fill="{ROSE}"/><circle cx="78" cy="100" r="5" fill="{ROSE}"/>'
            f'</g>'
            f'<path d="{outline}" fill="none" stroke="{ink}" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="M40 34 C44 26 50 22 56 20" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.6"/>')


def mooncake(ink):
    # A scalloped rim around a pressed round face with a flower of four petals.
    rim = []
    for k in range(16):
        a = 2 * math.pi * k / 16
        rim.append(f'<circle cx="{64 + 44 * math.cos(a):.1f}" cy="{66 + 44 * math.sin(a):.1f}" r="12" fill="{CAKE}" stroke="{ink}" stroke-width="6"/>')
    petals = "".join(
        f'<ellipse cx="{64 + 13 * math.cos(math.radians(d)):.1f}" cy="{66 + 13 * math.sin(math.radians(d)):.1f}" '
        f'rx="11" ry="7" transform="rotate({d} {64 + 13 * math.cos(math.radians(d)):.1f} {66 + 13 * math.sin(math.radians(d)):.1f})" '
        f'fill="none" stroke="{CAKE_DEEP}" stroke-width="4"/>' for d in (0, 90, 180, 270))
    return ("".join(rim) +
            f'<circle cx="64" cy="66" r="44" fill="{CAKE}"/>'
            f'<circle cx="64" cy="66" r="34" fill="{CAKE_LIGHT}" stroke="{CAKE_DEEP}" stroke-width="4"/>'
            f'{petals}<circle cx="64" cy="66" r="5" fill="{CAKE_DEEP}"/>')


def snowflake(ink):
    arms = []
    for k in range(6):
        d = 60 * k
        arms.append(f'<g transform="rotate({d} 64 64)">'
                    f'<path d="M64 64 V16 M64 34 L52 24 M64 34 L76 24 M64 50 L54 42 M64 50 L74 42" '
                    f'fill="none" stroke="{ink}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>'
                    f'<path d="M64 64 V16 M64 34 L52 24 M64 34 L76 24 M64 50 L54 42 M64 50 L74 42" '
                    f'fill="none" stroke="{SNOW}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'
                    f'</g>')
    return ("".join(arms) +
            f'<circle cx="64" cy="64" r="12" fill="{SNOW_DEEP}" stroke="{ink}" stroke-width="5"/>')


def make(m):
    ink = m.INK
    for name, body, desc in (("valentine", heart(ink), "a heart"),
                             ("easter", egg(ink), "a painted egg"),
                             ("mooncake", mooncake(ink), "a mooncake"),
                             ("winter", snowflake(ink), "a snowflake")):
        m.write(f"UI/Event_{name}.svg",
                m.svg_doc(128, 128, body, f"The {name} event's emblem: {desc}"))


if __name__ == "__main__":
    import os
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import make_art
    make(make_art)
    print("\n".join(make_art.WRITTEN))
