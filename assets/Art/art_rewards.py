"""Art of the reward popups: the daily reward's day pictures, gift box and glow, and the prize
wheel with its pointer and hub. Run from the repository root:

    python3 assets/Art/art_rewards.py

Wheel geometry: the wheel turns counterclockwise by z, and the prize under the pointer (at the
top) is sector k when z lies in [k * 360/7, (k + 1) * 360/7). So the picture draws sector k
clockwise from the top, from k sevenths of a turn to k + 1. Each Wheel_N.svg is one prize
table's colours; the prize labels are laid over it by the scene at each sector's middle.
"""
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "UI", "Rewards")
INK = "#2E3A57"
GOLD, GOLD_DARK, GOLD_LIGHT = "#F6C445", "#D99A1E", "#FFE58A"
SECTORS = 7
WHEEL_COLOURS = [
    ["#FF8A80", "#FFD180", "#A7FFEB", "#82B1FF", "#EA80FC", "#B9F6CA", "#FFFF8D"],
    ["#80D8FF", "#FFAB91", "#CCFF90", "#B388FF", "#FFE57F", "#84FFFF", "#F48FB1"],
]


def svg(w, h, body, desc):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<desc>{desc}</desc>\n{body}\n</svg>\n')


def write(name, text):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write(text)


def point(cx, cy, r, clockwise_deg):
    # Clockwise from the top, in SVG space (y down).
    a = math.radians(clockwise_deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def coin(cx, cy, r):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.66:.1f}" fill="none" stroke="{GOLD_DARK}" stroke-width="3"/>'
            f'<path d="M{cx - r * 0.3:.1f},{cy - r * 0.35:.1f} Q{cx},{cy - r * 0.6:.1f} {cx + r * 0.3:.1f},{cy - r * 0.35:.1f}" '
            f'fill="none" stroke="{GOLD_LIGHT}" stroke-width="3" stroke-linecap="round"/>')


def coin_stack(w, h, n):
    body = []
    for i in range(n):
        y = h - 18 - i * 9
        body.append(f'<ellipse cx="{w / 2}" cy="{y}" rx="{w * 0.36:.1f}" ry="10" fill="{GOLD_DARK}" stroke="{INK}" stroke-width="3"/>')
        body.append(f'<ellipse cx="{w / 2}" cy="{y - 4}" rx="{w * 0.36:.1f}" ry="10" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>')
    body.append(coin(w * 0.68, h * 0.38, 15))
    return "".join(body)


def gift(w, h, ribbon="#E5484D", box="#6FC3FF", box_dark="#3F93D6"):
    m = w * 0.1
    lid_y, lid_h = h * 0.34, h * 0.16
    body_top = lid_y + lid_h
    parts = [
        # bow
        f'<path d="M{w / 2},{lid_y} C{w * 0.25},{h * 0.05} {w * 0.08},{h * 0.28} {w / 2},{lid_y} Z" fill="{ribbon}" stroke="{INK}" stroke-width="3"/>',
        f'<path d="M{w / 2},{lid_y} C{w * 0.75},{h * 0.05} {w * 0.92},{h * 0.28} {w / 2},{lid_y} Z" fill="{ribbon}" stroke="{INK}" stroke-width="3"/>',
        # body and lid
        f'<rect x="{m * 1.4:.1f}" y="{body_top:.1f}" width="{w - 2.8 * m:.1f}" height="{h - body_top - 4:.1f}" rx="6" fill="{box}" stroke="{INK}" stroke-width="3"/>',
        f'<rect x="{m * 1.4:.1f}" y="{body_top:.1f}" width="{(w - 2.8 * m) / 2:.1f}" height="{h - body_top - 4:.1f}" fill="{box_dark}" opacity="0.25"/>',
        f'<rect x="{m:.1f}" y="{lid_y:.1f}" width="{w - 2 * m:.1f}" height="{lid_h:.1f}" rx="6" fill="{box}" stroke="{INK}" stroke-width="3"/>',
        # ribbons
        f'<rect x="{w / 2 - w * 0.06:.1f}" y="{lid_y:.1f}" width="{w * 0.12:.1f}" height="{h - lid_y - 4:.1f}" fill="{ribbon}" stroke="{INK}" stroke-width="3"/>',
        f'<circle cx="{w / 2}" cy="{lid_y}" r="{w * 0.06:.1f}" fill="{ribbon}" stroke="{INK}" stroke-width="3"/>',
    ]
    return "".join(parts)


def make_daily():
    write("DayCoins.svg", svg(70, 62, coin_stack(70, 62, 3), "A coin step of the daily reward"))
    write("DayGift.svg", svg(70, 62, gift(70, 62), "A gift step of the daily reward"))
    write("GiftBox.svg", svg(240, 240, gift(240, 240), "The daily reward's gift box, spun and shrunk as it opens"))
    rays = []
    cx = cy = 260
    for i in range(16):
        a0, a1 = i * 22.5 - 6, i * 22.5 + 6
        x0, y0 = point(cx, cy, 255, a0)
        x1, y1 = point(cx, cy, 255, a1)
        rays.append(f'<polygon points="{cx},{cy} {x0:.1f},{y0:.1f} {x1:.1f},{y1:.1f}" fill="url(#ray)"/>')
    glow = ('<defs><radialGradient id="ray" cx="260" cy="260" r="255" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#FFF6C8" stop-opacity="0.95"/>'
            '<stop offset="1" stop-color="#FFE27A" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="core" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#FFF3B0" stop-opacity="0"/></radialGradient></defs>'
            + "".join(rays) + f'<circle cx="{cx}" cy="{cy}" r="150" fill="url(#core)"/>')
    write("GiftLight.svg", svg(520, 520, glow, "The glow behind the gift box"))
    write("Plus.svg", svg(36, 36, f'<path d="M18,5 V31 M5,18 H31" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>',
                          "The plus between the items of a set"))
    drop = ('<path d="M43,6 C60,36 80,56 80,76 A37,37 0 0 1 6,76 C6,56 26,36 43,6 Z" fill="#FFFFFF" '
            f'stroke="{INK}" stroke-width="4"/>'
            '<path d="M26,70 A18,18 0 0 0 36,92" fill="none" stroke="#FFFFFF" stroke-width="6" '
            'stroke-linecap="round" opacity="0.6"/>')
    write("Drop.svg", svg(86, 116, drop, "A water drop drawn white, tinted with the water's colour"))
    pile = "".join(coin(x, y, 24) for x, y in [(45, 80), (105, 80), (75, 90), (60, 52), (95, 48), (78, 26)])
    write("CoinPile.svg", svg(150, 120, pile, "A pile of coins"))


def make_wheel(index, colours):
    size, cx, cy, r = 420, 210, 210, 200
    step = 360 / SECTORS
    parts = [f'<circle cx="{cx}" cy="{cy}" r="{r + 8}" fill="{INK}"/>']
    for k in range(SECTORS):
        x0, y0 = point(cx, cy, r, k * step)
        x1, y1 = point(cx, cy, r, (k + 1) * step)
        parts.append(f'<path id="sector{k}" d="M{cx},{cy} L{x0:.2f},{y0:.2f} A{r},{r} 0 0 1 {x1:.2f},{y1:.2f} Z" '
                     f'fill="{colours[k]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
        # a lighter band along the rim of each sector
        xa, ya = point(cx, cy, r - 16, k * step + 2)
        xb, yb = point(cx, cy, r - 16, (k + 1) * step - 2)
        parts.append(f'<path d="M{xa:.2f},{ya:.2f} A{r - 16},{r - 16} 0 0 1 {xb:.2f},{yb:.2f}" fill="none" '
                     f'stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.45"/>')
    for k in range(SECTORS * 2):
        x, y = point(cx, cy, r + 1, k * step / 2)
        parts.append(f'<circle cx="{x:.2f}" cy="{y:.2f}" r="5" fill="{GOLD_LIGHT}" stroke="{INK}" stroke-width="2"/>')
    write(f"Wheel_{index}.svg", svg(size, size, "".join(parts),
                                   f"Prize wheel of table {index}: sector k runs clockwise from the top, "
                                   "from k sevenths of a turn to k + 1"))


def make_wheel_parts():
    pointer = (f'<path d="M28,66 L6,16 A22,22 0 1 1 50,16 Z" fill="#E5484D" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
               f'<circle cx="28" cy="22" r="8" fill="#FFFFFF" stroke="{INK}" stroke-width="3"/>')
    write("WheelPointer.svg", svg(56, 70, pointer, "The wheel's pointer, its tip at the bottom"))
    hub = (f'<circle cx="40" cy="40" r="34" fill="{GOLD}" stroke="{INK}" stroke-width="4"/>'
           f'<circle cx="40" cy="40" r="20" fill="{GOLD_LIGHT}" stroke="{GOLD_DARK}" stroke-width="4"/>')
    write("WheelHub.svg", svg(80, 80, hub, "The wheel's hub"))


def main():
    make_daily()
    for i, colours in enumerate(WHEEL_COLOURS, start=1):
        make_wheel(i, colours)
    make_wheel_parts()


if __name__ == "__main__":
    main()
