"""The Mooncake event's pictures, for make_art.py (or run alone:
python3 assets/Art/art_mooncake.py).

Events/Mooncake_background.svg: the event's sky behind its levels, the 10 x 17.8 unit world
centred on the camera like Background.svg: dusk from violet to peach, a full moon with its
craters, a few stars and lanterns, and a low line of hills. It stays light at the bottom, where
the glasses stand, so the black ink reads over it.
Events/Mooncake_shine.svg: the glow behind a result star.
Events/Mooncake_confetti.svg: the burst of petals over a result star and the ribbon.
Events/Mooncake_prize.svg: the grand prize window's picture, a mooncake before the moon.
"""
import math
import os
import sys

SKY_TOP, SKY_MID, SKY_LOW = "#6E5BA8", "#B58BC4", "#F6DCC8"
MOON, MOON_SHADE = "#FFF4C9", "#EED99A"
LANTERN, LANTERN_DARK = "#F26B5B", "#B8423A"
CAKE, CAKE_DARK, CAKE_LIGHT = "#D99A4E", "#A8692C", "#F2C27E"
PETALS = ["#FF90DF", "#FFC44D", "#59CBFF", "#FFFFFF"]


def lantern(x, y, s, ink):
    return (f'<line x1="{x}" y1="{y - s * 1.4}" x2="{x}" y2="{y - s * 0.7}" stroke="{ink}" stroke-width="3" opacity="0.6"/>'
            f'<ellipse cx="{x}" cy="{y}" rx="{s * 0.75}" ry="{s * 0.7}" fill="{LANTERN}" stroke="{LANTERN_DARK}" stroke-width="4"/>'
            f'<rect x="{x - s * 0.35}" y="{y - s * 0.82}" width="{s * 0.7}" height="{s * 0.2}" fill="{LANTERN_DARK}"/>'
            f'<rect x="{x - s * 0.35}" y="{y + s * 0.62}" width="{s * 0.7}" height="{s * 0.2}" fill="{LANTERN_DARK}"/>'
            f'<ellipse cx="{x}" cy="{y}" rx="{s * 0.3}" ry="{s * 0.6}" fill="#FFB07A" opacity="0.55"/>'
            f'<line x1="{x}" y1="{y + s * 0.82}" x2="{x}" y2="{y + s * 1.3}" stroke="{LANTERN}" stroke-width="4"/>')


def star(cx, cy, r, fill, opacity=1.0):
    pts = []
    for i in range(10):
        a = math.radians(-90 + 36 * i)
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" opacity="{opacity}"/>'


def mooncake(cx, cy, r, ink):
    """A round cake with a scalloped rim and a flower pressed in its top."""
    rim = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        rim.append(f'<circle cx="{cx + r * math.cos(a):.1f}" cy="{cy + r * math.sin(a):.1f}" r="{r * 0.2:.1f}" fill="{CAKE}" stroke="{ink}" stroke-width="4"/>')
    petals = "".join(
        f'<ellipse cx="{cx + r * 0.38 * math.cos(2 * math.pi * i / 6):.1f}" cy="{cy + r * 0.38 * math.sin(2 * math.pi * i / 6):.1f}" '
        f'rx="{r * 0.2:.1f}" ry="{r * 0.12:.1f}" fill="none" stroke="{CAKE_DARK}" stroke-width="5" '
        f'transform="rotate({60 * i} {cx + r * 0.38 * math.cos(2 * math.pi * i / 6):.1f} {cy + r * 0.38 * math.sin(2 * math.pi * i / 6):.1f})"/>'
        for i in range(6))
    return ("".join(rim)
            + f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{CAKE}" stroke="{ink}" stroke-width="5"/>'
            + f'<circle cx="{cx}" cy="{cy}" r="{r * 0.78:.1f}" fill="{CAKE_LIGHT}" opacity="0.6"/>'
            + petals
            + f'<circle cx="{cx}" cy="{cy}" r="{r * 0.12:.1f}" fill="{CAKE_DARK}"/>')


def make(m):
    ink = m.INK
    w, h = 1000, 1780
    sky = (f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
           f'<stop offset="0" stop-color="{SKY_TOP}"/><stop offset="0.45" stop-color="{SKY_MID}"/>'
           f'<stop offset="1" stop-color="{SKY_LOW}"/></linearGradient>'
           f'<radialGradient id="glow"><stop offset="0" stop-color="{MOON}" stop-opacity="0.7"/>'
           f'<stop offset="1" stop-color="{MOON}" stop-opacity="0"/></radialGradient></defs>'
           f'<rect width="{w}" height="{h}" fill="url(#sky)"/>')
    stars = "".join(star(x, y, r, "#FFFFFF", 0.8) for x, y, r in
                    ((120, 140, 14), (300, 80, 9), (460, 210, 11), (880, 420, 10), (90, 520, 8),
                     (620, 110, 8), (940, 130, 12), (260, 380, 7)))
    moon = (f'<circle cx="730" cy="300" r="300" fill="url(#glow)"/>'
            f'<circle cx="730" cy="300" r="170" fill="{MOON}"/>'
            f'<circle cx="670" cy="250" r="34" fill="{MOON_SHADE}"/>'
            f'<circle cx="790" cy="350" r="24" fill="{MOON_SHADE}"/>'
            f'<circle cx="760" cy="220" r="14" fill="{MOON_SHADE}"/>'
            f'<circle cx="680" cy="380" r="18" fill="{MOON_SHADE}"/>')
    clouds = (f'<g fill="#FFFFFF" opacity="0.35">'
              f'<ellipse cx="560" cy="470" rx="190" ry="34"/><ellipse cx="660" cy="440" rx="110" ry="34"/>'
              f'<ellipse cx="180" cy="690" rx="170" ry="30"/><ellipse cx="250" cy="665" rx="90" ry="28"/></g>')
    lanterns = (lantern(150, 300, 44, ink) + lantern(330, 220, 34, ink) + lantern(900, 700, 38, ink))
    hills = (f'<path d="M0 1600 Q200 1500 420 1580 Q640 1660 820 1560 Q920 1510 1000 1540 L1000 1780 L0 1780 Z" '
             f'fill="#E8C3B3" opacity="0.8"/>'
             f'<path d="M0 1690 Q260 1620 520 1690 Q760 1750 1000 1670 L1000 1780 L0 1780 Z" fill="#DDB2A6" opacity="0.8"/>')
    m.write("Events/Mooncake_background.svg",
            m.svg_doc(w, h, sky + stars + moon + clouds + lanterns + hills,
                      "The Mooncake event's sky: 10 x 17.8 units centred on the camera"))

    shine = (f'<defs><radialGradient id="g"><stop offset="0" stop-color="{MOON}" stop-opacity="0.95"/>'
             f'<stop offset="1" stop-color="{MOON}" stop-opacity="0"/></radialGradient></defs>'
             f'<circle cx="60" cy="60" r="58" fill="url(#g)"/>')
    m.write("Events/Mooncake_shine.svg", m.svg_doc(120, 120, shine, "The glow behind a result star"))

    petals = "".join(
        f'<ellipse cx="{20 + 40 * i}" cy="{14 + 10 * (i % 2)}" rx="9" ry="5" fill="{PETALS[i % len(PETALS)]}" '
        f'stroke="{ink}" stroke-width="1.5" transform="rotate({35 * i} {20 + 40 * i} {14 + 10 * (i % 2)})"/>'
        for i in range(6))
    m.write("Events/Mooncake_confetti.svg", m.svg_doc(240, 40, petals, "Petals thrown over a star"))

    prize = (f'<circle cx="100" cy="100" r="92" fill="{MOON}" stroke="{MOON_SHADE}" stroke-width="6"/>'
             + mooncake(100, 108, 56, ink)
             + star(40, 40, 12, "#FFC44D") + star(165, 50, 9, "#FF90DF"))
    m.write("Events/Mooncake_prize.svg", m.svg_doc(200, 200, prize, "The grand prize: a mooncake before the moon"))


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    make(__import__("make_art"))
