#!/usr/bin/env python3
"""Art of the level select: its background, the frame behind a level picture, the built-in
picture of a level that has none saved yet, the padlock, the tick of a level with stars, the
closing entry of the chapter list and the round back button.

Called by make_art.py with the make_art module itself; it can also run alone:
    python3 assets/Art/art_levels.py
"""
import math
import sys

SKY, SKY_DEEP = "#86C9FA", "#5AA6DF"
WATER, WATER_DEEP = "#6FB0F5", "#4C8FE0"
GOLD, GOLD_DEEP = "#FFD36E", "#EDB342"
MINT, MINT_DEEP = "#86DDBB", "#5BBE98"


def make(m):
    ink = m.INK
    # A calmer take on the level background, with a wave of water along the bottom.
    W, H = 540, 960
    bubbles = []
    for j in range(9):
        for i in range(5):
            x = 50 + i * 115 + (57 if j % 2 else 0)
            y = 70 + j * 100
            r = 9 + (i * 7 + j * 3) % 8
            bubbles.append(f'<circle cx="{x}" cy="{y}" r="{r}"/>')
    wave = " ".join(f"L{x} {880 + 14 * math.sin(x / 45):.1f}" for x in range(0, W + 1, 20))
    body = ('<defs><linearGradient id="lv" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#EAF4FC"/><stop offset="0.6" stop-color="#F7F1E6"/>'
            '<stop offset="1" stop-color="#E2EFFA"/></linearGradient></defs>'
            f'<rect width="{W}" height="{H}" fill="url(#lv)"/>'
            f'<g fill="#FFFFFF" opacity="0.55">{"".join(bubbles)}</g>'
            f'<path d="M0 {H} {wave} L{W} {H} Z" fill="{WATER}" opacity="0.35"/>')
    m.write("UI/Levels_background.svg",
            m.svg_doc(W, H, body, "Level select background, drawn over the whole screen",
                      ' preserveAspectRatio="none"'))

    back = (f'<rect x="3" y="3" width="154" height="154" rx="22" fill="#DCEBF8" stroke="{ink}" stroke-width="5"/>'
            f'<rect x="10" y="10" width="140" height="22" rx="10" fill="#FFFFFF" opacity="0.6"/>')
    m.write("UI/Thumb_back.svg", m.svg_doc(160, 160, back, "The frame behind a level's picture"))

    # A level in miniature: a pipe pours into a glass over a drawn line.
    drops = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{WATER}"/>'
                    for x, y, r in ((46, 56, 6), (52, 72, 7), (60, 86, 6), (70, 97, 7), (84, 104, 6)))
    thumb = (f'<rect x="8" y="22" width="44" height="22" rx="6" fill="{MINT}" stroke="{ink}" stroke-width="4"/>'
             f'<rect x="40" y="18" width="14" height="30" rx="4" fill="{MINT_DEEP}" stroke="{ink}" stroke-width="4"/>'
             f'{drops}'
             f'<path d="M30 100 Q60 122 98 106" fill="none" stroke="{ink}" stroke-width="5" stroke-linecap="round"/>'
             f'<path d="M92 100 L98 146 H134 L140 100 Z" fill="#FFFFFF" fill-opacity="0.75" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>'
             f'<path d="M96 124 L98 146 H134 L137 124 Z" fill="{WATER}" opacity="0.8"/>'
             f'<circle cx="108" cy="116" r="3" fill="{ink}"/><circle cx="124" cy="116" r="3" fill="{ink}"/>'
             f'<path d="M110 126 Q116 131 122 126" fill="none" stroke="{ink}" stroke-width="3" stroke-linecap="round"/>')
    m.write("UI/Level_thumb.svg", m.svg_doc(148, 148, thumb, "A level's built-in picture, shown until the player has solved it"))

    lock = (f'<path d="M36 58 V42 A28 28 0 0 1 92 42 V58" fill="none" stroke="{ink}" stroke-width="12" stroke-linecap="round"/>'
            f'<path d="M36 58 V42 A28 28 0 0 1 92 42 V58" fill="none" stroke="#C3CDDE" stroke-width="5" stroke-linecap="round"/>'
            f'<rect x="22" y="56" width="84" height="62" rx="14" fill="{GOLD_DEEP}" stroke="{ink}" stroke-width="6"/>'
            f'<rect x="28" y="60" width="72" height="14" rx="7" fill="{GOLD}"/>'
            f'<circle cx="64" cy="84" r="8" fill="{ink}"/><rect x="60" y="86" width="8" height="18" rx="4" fill="{ink}"/>')
    m.write("UI/Lock.svg", m.svg_doc(128, 128, lock, "Padlock of a closed chapter or level"))

    check = (f'<circle cx="32" cy="34" r="27" fill="{MINT_DEEP}"/><circle cx="32" cy="31" r="26" fill="{MINT}"/>'
             f'<path d="M19 32 L28 42 L46 22" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>'
             f'<circle cx="32" cy="32" r="28" fill="none" stroke="{ink}" stroke-width="4.5"/>')
    m.write("UI/Check.svg", m.svg_doc(64, 64, check, "Tick of a level that has stars"))

    dots = "".join(f'<circle cx="{x}" cy="60" r="11" fill="{SKY_DEEP}" opacity="0.8"/>' for x in (200, 240, 280))
    soon = (f'<rect x="4" y="4" width="472" height="112" rx="30" fill="#FFFFFF" fill-opacity="0.5" '
            f'stroke="{SKY_DEEP}" stroke-width="5" stroke-dasharray="16 12"/>{dots}')
    m.write("UI/Coming_soon.svg", m.svg_doc(480, 120, soon, "The end of the chapter list: more levels to come",
                                            ' preserveAspectRatio="none"'))

    arrow = '<path d="M88 64 H40 M60 40 L36 64 L60 88" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>'
    base, shade = SKY, SKY_DEEP
    button = (f'<circle cx="64" cy="68" r="58" fill="#24324D" opacity="0.18"/>'
              f'<circle cx="64" cy="64" r="58" fill="{shade}"/>'
              f'<circle cx="64" cy="58" r="52" fill="{base}"/>'
              f'<ellipse cx="46" cy="30" rx="20" ry="9" fill="#FFFFFF" opacity="0.45" transform="rotate(-25 46 30)"/>'
              f'<g transform="translate(0 2)" opacity="0.25">{arrow.replace("#FFFFFF", ink)}</g>'
              f'{arrow}'
              f'<circle cx="64" cy="64" r="58" fill="none" stroke="{ink}" stroke-width="6"/>')
    m.write("UI/Button_back.svg", m.svg_doc(128, 128, button, "Round back button, 128 px; the press area is the circle"))


if __name__ == "__main__":
    import os
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import make_art
    make(make_art)
    print("\n".join(make_art.WRITTEN))
