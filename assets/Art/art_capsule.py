"""Art of the capsule machine and the shop, written as SVG under Art/Capsule/ and Art/Shop/.

Run it alone (it does not touch the items that make_art.py checks):

    python3 assets/Art/art_capsule.py

Capsule/Machine.svg: 320 x 420, drawn to be stretched over the machine's rectangle. The glass
dome is a circle centred 60 above the canvas centre with a radius of 135 (the balls rest inside
it), the chute's mouth sits 60 right of and 145 below the centre (the prize ball leaves there).
Capsule/Ball_1..5.svg: 64 x 64 capsules, a coloured top half over a white bottom half.
Shop/CoinPile.svg: a heap of coins. Shop/Crown.svg: the member crown.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
INK = "#2F3B57"
BALLS = [("#F2686B", "#C94A4E"), ("#5FB7F2", "#3D8CC4"), ("#7BD389", "#4FA860"),
         ("#FFCB5C", "#D9A23A"), ("#B48CF0", "#8C64C8")]


def write(rel, body, w, h, desc):
    path = os.path.join(HERE, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {w} {h}">\n<desc>{desc}</desc>\n{body}\n</svg>\n')


def machine():
    cx, cy, r = 160, 150, 135  # the dome in SVG coordinates (y down)
    parts = [
        # the dome's glass, its rim and the balls' shadow floor
        f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#DDF1FF" stroke="{INK}" stroke-width="6"/>',
        f'<ellipse cx="{cx}" cy="{cy + 100}" rx="{r - 30}" ry="18" fill="#BFDDF2"/>',
        # the stand's foot and the body
        f'<rect x="40" y="392" width="240" height="24" rx="10" fill="#B23C45" stroke="{INK}" stroke-width="5"/>',
        f'<path d="M30 250 h260 v130 q0 18 -18 18 h-224 q-18 0 -18 -18 Z" fill="#E8515B" stroke="{INK}" stroke-width="6"/>',
        '<rect x="44" y="262" width="232" height="14" rx="7" fill="#F5838A"/>',
        f'<rect x="20" y="236" width="280" height="26" rx="12" fill="#FFCB5C" stroke="{INK}" stroke-width="5"/>',
        # the cap on the dome
        f'<rect x="128" y="4" width="64" height="22" rx="9" fill="#E8515B" stroke="{INK}" stroke-width="5"/>',
        # the crank
        f'<circle cx="100" cy="330" r="34" fill="#FFCB5C" stroke="{INK}" stroke-width="5"/>',
        f'<rect x="93" y="300" width="14" height="60" rx="7" fill="#FFF3C4" stroke="{INK}" stroke-width="4"/>',
        # the chute: a dark mouth with a lip
        f'<rect x="180" y="320" width="80" height="62" rx="14" fill="#5A2630" stroke="{INK}" stroke-width="5"/>',
        '<rect x="188" y="360" width="64" height="10" rx="5" fill="#3E1A22"/>',
        f'<path d="M176 382 h88" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>',
    ]
    # the dome's glint goes on top in the scene's balls layer's stead: a light arc on the rim
    parts.append(f'<path d="M{cx - 95} {cy - 40} a{r - 20} {r - 20} 0 0 1 70 -75" fill="none" '
                 'stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" opacity="0.8"/>')
    write("Capsule/Machine.svg", "".join(parts), 320, 420, "Capsule machine")


def balls():
    for i, (top, shade) in enumerate(BALLS, 1):
        body = (f'<circle cx="32" cy="33" r="27" fill="#E4E9F2"/>'
                f'<path d="M5 32 a27 27 0 0 1 54 0 Z" fill="{top}"/>'
                f'<path d="M5 32 a27 27 0 0 1 10 -21 a27 27 0 0 0 -4 21 Z" fill="{shade}" opacity="0.6"/>'
                f'<rect x="4" y="29" width="56" height="6" fill="{shade}"/>'
                f'<ellipse cx="22" cy="17" rx="8" ry="4" fill="#FFFFFF" opacity="0.75" transform="rotate(-30 22 17)"/>'
                f'<circle cx="32" cy="32" r="27" fill="none" stroke="{INK}" stroke-width="4.5"/>')
        write(f"Capsule/Ball_{i}.svg", body, 64, 64, f"Capsule ball {i}")


def coin(x, y, r):
    return (f'<circle cx="{x}" cy="{y + 2}" r="{r}" fill="#D99A2B"/>'
            f'<circle cx="{x}" cy="{y}" r="{r - 2}" fill="#FFD36E"/>'
            f'<circle cx="{x}" cy="{y}" r="{r * 0.6:.1f}" fill="none" stroke="#EDB342" stroke-width="3"/>'
            f'<circle cx="{x}" cy="{y + 1}" r="{r}" fill="none" stroke="{INK}" stroke-width="4"/>')


def coin_pile():
    spots = [(40, 92, 24), (88, 96, 24), (136, 92, 24), (64, 70, 24), (112, 70, 24), (88, 46, 26)]
    body = '<ellipse cx="88" cy="118" rx="78" ry="10" fill="#2F3B57" opacity="0.18"/>'
    body += "".join(coin(x, y, r) for x, y, r in spots)
    body += '<path d="M150 22 l5 10 l10 5 l-10 5 l-5 10 l-5 -10 l-10 -5 l10 -5 Z" fill="#FFFFFF"/>'
    write("Shop/CoinPile.svg", body, 176, 130, "Coin pile")


def crown():
    body = (f'<path d="M14 96 L8 30 L44 58 L75 14 L106 58 L142 30 L136 96 Z" fill="#FFCB5C" '
            f'stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
            f'<rect x="12" y="92" width="126" height="20" rx="6" fill="#EDB342" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="75" cy="70" r="11" fill="#F2686B" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="40" cy="78" r="7" fill="#5FB7F2" stroke="{INK}" stroke-width="3.5"/>'
            f'<circle cx="110" cy="78" r="7" fill="#7BD389" stroke="{INK}" stroke-width="3.5"/>')
    write("Shop/Crown.svg", body, 150, 120, "Member crown")


if __name__ == "__main__":
    machine()
    balls()
    coin_pile()
    crown()
