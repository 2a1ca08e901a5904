#!/usr/bin/env python3
"""Art of the classic home screen: its round buttons (level select, free spin, member, privacy,
rating), the red badge dot of a waiting reward or new item, the loading bar's frame and fill,
and the title plate behind the game's name.

Called by make_art.py with the make_art module itself; it can also run alone:
    python3 assets/Art/art_home.py
"""
import sys

SKY, SKY_DEEP = "#86C9FA", "#5AA6DF"
GOLD, GOLD_DEEP = "#FFD36E", "#EDB342"
MINT, MINT_DEEP = "#86DDBB", "#5BBE98"
ROSE, ROSE_DEEP = "#F7A3B5", "#E07890"
LILAC, LILAC_DEEP = "#C5B3F2", "#9F88DE"
RED, RED_DEEP = "#F06A6A", "#C94848"


def round_button(ink, base, shade, glyph):
    """A 128 px round button in the look of the other round buttons, glyph drawn in white."""
    return (f'<circle cx="64" cy="68" r="58" fill="#24324D" opacity="0.18"/>'
            f'<circle cx="64" cy="64" r="58" fill="{shade}"/>'
            f'<circle cx="64" cy="58" r="52" fill="{base}"/>'
            f'<ellipse cx="46" cy="30" rx="20" ry="9" fill="#FFFFFF" opacity="0.45" transform="rotate(-25 46 30)"/>'
            f'<g transform="translate(0 2)" opacity="0.25">{glyph.replace("#FFFFFF", ink)}</g>'
            f'{glyph}'
            f'<circle cx="64" cy="64" r="58" fill="none" stroke="{ink}" stroke-width="6"/>')


def make(m):
    ink = m.INK
    white = "#FFFFFF"
    # Level select: a grid of four tiles.
    grid = "".join(f'<rect x="{x}" y="{y}" width="24" height="24" rx="6" fill="{white}"/>'
                   for x in (36, 68) for y in (34, 66))
    m.write("UI/Button_levels.svg", m.svg_doc(128, 128, round_button(ink, MINT, MINT_DEEP, grid),
                                              "Round level select button"))
    # Free spin: a wrapped gift.
    gift = (f'<rect x="34" y="54" width="60" height="40" rx="6" fill="{white}"/>'
            f'<rect x="30" y="42" width="68" height="16" rx="5" fill="{white}"/>'
            f'<rect x="59" y="42" width="10" height="52" fill="{ROSE_DEEP}"/>'
            f'<path d="M64 42 C52 24 36 30 46 42 M64 42 C76 24 92 30 82 42" fill="none" stroke="{white}" stroke-width="7" stroke-linecap="round"/>')
    m.write("UI/Button_gift.svg", m.svg_doc(128, 128, round_button(ink, ROSE, ROSE_DEEP, gift),
                                            "Round free spin button: a gift"))
    # Member: a crown.
    crown = (f'<path d="M32 86 L28 42 L48 60 L64 34 L80 60 L100 42 L96 86 Z" fill="{white}" stroke="{white}" stroke-width="4" stroke-linejoin="round"/>'
             f'<rect x="32" y="88" width="64" height="10" rx="4" fill="{white}"/>')
    m.write("UI/Button_vip.svg", m.svg_doc(128, 128, round_button(ink, GOLD, GOLD_DEEP, crown),
                                           "Round member button: a crown"))
    # Privacy: a shield with a tick.
    shield = (f'<path d="M64 28 L94 40 V62 C94 82 80 94 64 100 C48 94 34 82 34 62 V40 Z" fill="{white}"/>'
              f'<path d="M50 64 L60 74 L78 54" fill="none" stroke="{LILAC_DEEP}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>')
    m.write("UI/Button_privacy.svg", m.svg_doc(128, 128, round_button(ink, LILAC, LILAC_DEEP, shield),
                                               "Round privacy button: a shield"))
    # Rating: a star.
    star = ('<path d="M64 28 L73 52 L99 53 L79 69 L86 94 L64 80 L42 94 L49 69 L29 53 L55 52 Z" '
            f'fill="{white}" stroke="{white}" stroke-width="4" stroke-linejoin="round"/>')
    m.write("UI/Button_rate.svg", m.svg_doc(128, 128, round_button(ink, SKY, SKY_DEEP, star),
                                            "Round rating button: a star"))
    # The red dot of a badge.
    dot = (f'<circle cx="16" cy="17" r="13" fill="{RED_DEEP}"/><circle cx="16" cy="15" r="12" fill="{RED}"/>'
           f'<circle cx="16" cy="16" r="13" fill="none" stroke="{ink}" stroke-width="3"/>')
    m.write("UI/Badge.svg", m.svg_doc(32, 32, dot, "Badge dot of a waiting reward or a new item"))
    # The loading bar: a rounded frame and its fill, both stretched to the bar.
    frame = (f'<rect x="3" y="3" width="394" height="34" rx="17" fill="#FFFFFF" fill-opacity="0.7" '
             f'stroke="{ink}" stroke-width="5"/>')
    m.write("UI/Loading_frame.svg", m.svg_doc(400, 40, frame, "Frame of the loading bar",
                                              ' preserveAspectRatio="none"'))
    fill = (f'<rect x="8" y="8" width="384" height="24" rx="12" fill="{SKY_DEEP}"/>'
            f'<rect x="14" y="10" width="372" height="8" rx="4" fill="{SKY}"/>')
    m.write("UI/Loading_fill.svg", m.svg_doc(400, 40, fill, "Fill of the loading bar",
                                             ' preserveAspectRatio="none"'))
    # The plate behind the game's name: a drop-shaped ribbon.
    plate = (f'<path d="M20 20 H380 L360 60 L380 100 H20 L40 60 Z" fill="{SKY}" stroke="{ink}" stroke-width="6" stroke-linejoin="round"/>'
             f'<path d="M40 30 H360" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.5"/>')
    m.write("UI/Home_title.svg", m.svg_doc(400, 120, plate, "The plate behind the game's name on the home screen"))


if __name__ == "__main__":
    import os
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import make_art
    make(make_art)
    print("\n".join(make_art.WRITTEN))
