"""The key, the chest and the race's pictures, for make_art.py (or run alone:
python3 assets/Art/art_race.py).

Items/Key.svg: a golden key lying flat, pivot at its centre; its trigger is a circle of 0.32 units
(kept in simulation/items/key.cpp), so the picture is 0.8 x 0.8 units.
UI/Key_filled.svg, UI/Key_empty.svg: a slot of the key strip, full and empty.
UI/Chest.svg, UI/Chest_top.svg, UI/Chest_light.svg: the chest's body, its lid (drawn so that a
pivot moved up lifts it) and the rays behind it.
UI/Race_*.svg: the race's flag, lane, cars, the player's badge, place medals 1 to 5 (for the
result panels), markers 1 to 5 (for the strip, 1 the leader) and the floating button.
"""
import math
import os
import sys

GOLD, GOLD_DARK, GOLD_LIGHT = "#FFD36E", "#D9A43A", "#FFF1C4"
WOOD, WOOD_DARK = "#C98A4B", "#9C6431"
PLACE_COLOURS = ["#FFC93D", "#C7D3E0", "#E0A06A", "#86C9FA", "#BFAEF7"]


def key_shape(cx, cy, s, fill, stroke, ink, width):
    """A key lying left to right: a ring bow, a shaft and two teeth, s pixels across."""
    r = s * 0.2
    bx = cx - s * 0.28
    shaft_y0, shaft_y1 = cy - s * 0.055, cy + s * 0.055
    x1 = cx + s * 0.42
    teeth = (f'<rect x="{x1 - s * 0.12:.1f}" y="{shaft_y1:.1f}" width="{s * 0.07:.1f}" height="{s * 0.14:.1f}"/>'
             f'<rect x="{x1 - s * 0.26:.1f}" y="{shaft_y1:.1f}" width="{s * 0.07:.1f}" height="{s * 0.1:.1f}"/>')
    return (f'<g fill="{fill}" stroke="{ink}" stroke-width="{width}" stroke-linejoin="round">'
            f'<rect x="{bx:.1f}" y="{shaft_y0:.1f}" width="{x1 - bx:.1f}" height="{shaft_y1 - shaft_y0:.1f}" rx="{s * 0.03:.1f}"/>'
            f'{teeth}'
            f'<circle cx="{bx:.1f}" cy="{cy:.1f}" r="{r:.1f}"/>'
            f'</g>'
            f'<circle cx="{bx:.1f}" cy="{cy:.1f}" r="{r * 0.45:.1f}" fill="{stroke}" stroke="{ink}" stroke-width="{width * 0.7:.1f}"/>'
            f'<path d="M{bx - r * 0.55:.1f} {cy - r * 0.5:.1f} A{r * 0.7:.1f} {r * 0.7:.1f} 0 0 1 {bx + r * 0.1:.1f} {cy - r * 0.75:.1f}" '
            f'fill="none" stroke="{GOLD_LIGHT}" stroke-width="{width * 0.8:.1f}" stroke-linecap="round"/>')


def star_points(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for k in range(2 * n):
        r = ro if k % 2 == 0 else ri
        a = math.radians(rot + 180 * k / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)

# Digits drawn as strokes in a unit box (y down), so no picture needs a font.
DIGITS = {
    1: "M0.3 0.2 L0.55 0 L0.55 1",
    2: "M0.15 0.25 Q0.15 0 0.5 0 Q0.85 0 0.85 0.3 Q0.85 0.5 0.15 1 L0.88 1",
    3: "M0.15 0.12 Q0.5 -0.06 0.8 0.15 Q0.92 0.45 0.45 0.5 Q0.95 0.55 0.85 0.85 Q0.5 1.08 0.13 0.9",
    4: "M0.65 1 L0.65 0 L0.1 0.7 L0.92 0.7",
    5: "M0.82 0 L0.22 0 L0.16 0.45 Q0.5 0.33 0.8 0.55 Q0.95 0.8 0.7 0.95 Q0.4 1.05 0.13 0.9",
}


def digit(n, cx, cy, h, colour, width):
    """Digit n centred at (cx, cy), h pixels tall, as a stroked path."""
    w = h * 0.62
    x0, y0 = cx - w / 2, cy - h / 2
    out, num = [], ""
    for ch in DIGITS[n] + " ":
        if ch in "-.0123456789":
            num += ch
            continue
        if num:
            out.append(num)
            num = ""
        if ch.strip():
            out.append(ch)
    coords, k, d = [], 0, []
    for tok in out:
        if tok.isalpha():
            d.append(tok)
            k = 0
            continue
        v = float(tok)
        d.append(f"{x0 + v * w:.1f}" if k % 2 == 0 else f"{y0 + v * h:.1f}")
        k += 1
    return (f'<path d="{" ".join(d)}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def make(m):
    ink = m.INK
    # The level's key: glowing disc behind it so it reads over any background.
    body = (f'<circle cx="40" cy="40" r="36" fill="{GOLD_LIGHT}" opacity="0.55"/>'
            + key_shape(40, 40, 66, GOLD, GOLD_DARK, ink, 4))
    m.write("Items/Key.svg", m.svg_doc(80, 80, body, "Key: pivot at the centre, trigger radius 0.32"))

    slot = f'<rect x="3" y="3" width="94" height="94" rx="22" fill="#FFFFFF" stroke="{ink}" stroke-width="5"/>'
    m.write("UI/Key_filled.svg", m.svg_doc(100, 100, slot + key_shape(50, 50, 80, GOLD, GOLD_DARK, ink, 5),
                                           "A full key slot"))
    empty = key_shape(50, 50, 80, "#D5DCE6", "#B8C2D0", "#93A3BD", 5)
    m.write("UI/Key_empty.svg", m.svg_doc(100, 100, slot.replace("#FFFFFF", "#F2F5F9") + empty,
                                          "An empty key slot"))

    # The chest: body 260 x 140, lid 270 x 100 whose lower edge meets the body's top.
    chest = (f'<rect x="5" y="5" width="250" height="130" rx="14" fill="{WOOD}" stroke="{ink}" stroke-width="6"/>'
             f'<rect x="5" y="5" width="250" height="26" fill="{WOOD_DARK}" stroke="{ink}" stroke-width="6"/>'
             f'<rect x="30" y="5" width="22" height="130" fill="{GOLD}" stroke="{ink}" stroke-width="5"/>'
             f'<rect x="208" y="5" width="22" height="130" fill="{GOLD}" stroke="{ink}" stroke-width="5"/>'
             f'<rect x="108" y="18" width="44" height="54" rx="8" fill="{GOLD}" stroke="{ink}" stroke-width="5"/>'
             f'<circle cx="130" cy="40" r="7" fill="{ink}"/><rect x="127" y="42" width="6" height="16" fill="{ink}"/>')
    m.write("UI/Chest.svg", m.svg_doc(260, 140, chest, "The chest's body"))
    lid = (f'<path d="M8 95 L8 45 Q8 8 135 8 Q262 8 262 45 L262 95 Z" fill="{WOOD}" stroke="{ink}" stroke-width="6" stroke-linejoin="round"/>'
           f'<path d="M35 95 L35 20 L57 15 L57 95 Z" fill="{GOLD}" stroke="{ink}" stroke-width="5"/>'
           f'<path d="M213 95 L213 15 L235 20 L235 95 Z" fill="{GOLD}" stroke="{ink}" stroke-width="5"/>'
           f'<path d="M30 40 Q135 18 240 40" fill="none" stroke="#E5AE73" stroke-width="6" stroke-linecap="round"/>')
    m.write("UI/Chest_top.svg", m.svg_doc(270, 100, lid, "The chest's lid"))
    rays = []
    for k in range(12):
        a0, a1 = math.radians(k * 30 - 6), math.radians(k * 30 + 6)
        rays.append(f'<path d="M230 230 L{230 + 225 * math.cos(a0):.1f} {230 + 225 * math.sin(a0):.1f} '
                    f'L{230 + 225 * math.cos(a1):.1f} {230 + 225 * math.sin(a1):.1f} Z"/>')
    light = (f'<defs><radialGradient id="glow"><stop offset="0" stop-color="#FFF6C8" stop-opacity="0.95"/>'
             f'<stop offset="1" stop-color="#FFE27A" stop-opacity="0"/></radialGradient></defs>'
             f'<g fill="#FFE9A0" opacity="0.55">{"".join(rays)}</g>'
             f'<circle cx="230" cy="230" r="200" fill="url(#glow)"/>')
    m.write("UI/Chest_light.svg", m.svg_doc(460, 460, light, "Light behind the chest"))

    # The race.
    squares = "".join(f'<rect x="{60 + 30 * (i % 6)}" y="{20 + 25 * (i // 6)}" width="30" height="25" '
                      f'fill="{ink if (i + i // 6) % 2 == 0 else "#FFFFFF"}"/>' for i in range(18))
    flag = (f'<rect x="50" y="12" width="8" height="106" rx="4" fill="{ink}"/>'
            f'<g>{squares}</g><rect x="60" y="20" width="180" height="75" fill="none" stroke="{ink}" stroke-width="5"/>')
    m.write("UI/Race_flag.svg", m.svg_doc(300, 120, flag, "The race's flag"))
    lane = (f'<rect x="2" y="2" width="356" height="10" rx="5" fill="#DCE4EE" stroke="#93A3BD" stroke-width="3"/>'
            + "".join(f'<rect x="{20 + 40 * i}" y="6" width="20" height="2" fill="#FFFFFF"/>' for i in range(9)))
    m.write("UI/Race_lane.svg", m.svg_doc(360, 14, lane, "A race lane", ' preserveAspectRatio="none"'))
    for n, colour in ((1, "#FF8E80"), (2, "#86C9FA")):
        car = (f'<path d="M6 30 L10 18 Q14 10 24 10 L40 10 Q48 10 52 18 L58 22 Q62 24 62 30 L62 32 L6 32 Z" '
               f'fill="{colour}" stroke="{ink}" stroke-width="3" stroke-linejoin="round"/>'
               f'<path d="M18 18 L22 13 L38 13 L44 18 Z" fill="#E9F4FF" stroke="{ink}" stroke-width="2"/>'
               f'<circle cx="18" cy="33" r="6" fill="{ink}"/><circle cx="50" cy="33" r="6" fill="{ink}"/>'
               f'<circle cx="18" cy="33" r="2.5" fill="#FFFFFF"/><circle cx="50" cy="33" r="2.5" fill="#FFFFFF"/>')
        m.write(f"UI/Race_car_{n}.svg", m.svg_doc(64, 40, car, "A race car"))
    you = (f'<circle cx="20" cy="20" r="17" fill="#86DDBB" stroke="{ink}" stroke-width="4"/>'
           f'<polygon points="{star_points(20, 21, 11, 5)}" fill="#FFFFFF"/>')
    m.write("UI/Race_you.svg", m.svg_doc(40, 40, you, "The player's badge"))
    for place, colour in enumerate(PLACE_COLOURS, start=1):
        medal = (f'<path d="M36 4 L50 50 L60 50 L50 4 Z" fill="#FF8E80" stroke="{ink}" stroke-width="3"/>'
                 f'<path d="M84 4 L70 50 L60 50 L70 4 Z" fill="#86C9FA" stroke="{ink}" stroke-width="3"/>'
                 f'<circle cx="60" cy="74" r="40" fill="{colour}" stroke="{ink}" stroke-width="6"/>'
                 f'<circle cx="60" cy="74" r="29" fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.7"/>'
                 + digit(place, 60, 74, 34, ink, 7))
        m.write(f"UI/Race_place_{place}.svg", m.svg_doc(120, 120, medal, f"Place {place}"))
        marker = (f'<circle cx="15" cy="15" r="12" fill="{colour}" stroke="{ink}" stroke-width="3"/>'
                  + digit(place, 15, 15, 11, ink, 2.6))
        m.write(f"UI/Race_marker_{place}.svg", m.svg_doc(30, 30, marker, f"Strip marker of place {place}"))
    button = (f'<circle cx="50" cy="50" r="45" fill="#FFD36E" stroke="{ink}" stroke-width="6"/>'
              f'<circle cx="50" cy="50" r="34" fill="#FFF1C4"/>')
    m.write("UI/Race_button.svg", m.svg_doc(100, 100, button, "The floating race button"))


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    make(__import__("make_art"))
