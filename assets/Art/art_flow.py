"""Art of the conveyor belt and the fish, called by make_art.py with the make_art module itself,
so these entries go into Items/shapes.json with everything else and are checked the same way.

Conveyor: the board is drawn at the item's size (nine-slice); a tile of the belt, one repeat
(0.255 x 0.165 units), is repeated along the top strip and scrolled; the outline frames the strip.
Fish: it faces -x. The body, the fins, the tail and the faces are separate layers of one model:
the body and the faces share one canvas, the fins sit behind the body, the tail wags about its
hinge (the tail canvas's centre).
"""
import math

TILE_W, BELT_H, RIM_H = 0.255, 0.165, 0.169
RUBBER, RUBBER_LIGHT, RUBBER_DARK, RIDGE = "#3A4660", "#56657F", "#2B3449", "#6D7FA3"

FISH = dict(rx=0.30, ry=0.20, hinge=(0.25, 0.0))
# The octagon sits across the drawn ellipse, half outside and half inside, so its edges never
# stray more than about a pixel from the drawn outline.
OCT_K = 2 / (1 + math.cos(math.radians(22.5)))


def make(m):
    make_conveyor(m)
    make_fish(m)


# ----------------------------------------------------------------------------- conveyor

def make_conveyor(m):
    w, h, s = 2.55, 0.5, 25

    def rollers(W, H):
        # roller hubs in the lower corner slices, so stretching never bends them
        out = []
        for x in (15, W - 15):
            out.append(f'<circle cx="{x}" cy="{H - 16}" r="7" fill="{m.COL["steel"][0]}" stroke="{m.INK}" stroke-width="2.5"/>'
                       f'<circle cx="{x}" cy="{H - 16}" r="2" fill="{m.INK}"/>')
        out.append(f'<line x1="28" y1="{H - 16}" x2="{W - 28}" y2="{H - 16}" stroke="#5E6F8C" stroke-width="2.5" '
                   f'opacity="0.5" stroke-linecap="round" stroke-dasharray="10 8"/>')
        return "".join(out)

    e = m.nine_slice_board("ConveyorStatic", w, h, m.COL["steel"][0], m.COL["steel"][1], 12, s, rollers,
                           "ConveyorStatic: the belt's frame, drawn at the item's size (nine-slice, 25 px margins); "
                           "the belt strip covers its top 0.165 units")
    # one repeat of the belt: rubber, the lit top edge, a slanted ridge, the shaded bottom edge
    tile = (f'<rect width="51" height="33" fill="{RUBBER}"/>'
            f'<rect width="51" height="6" fill="{RUBBER_LIGHT}"/>'
            f'<polygon points="15,6 25,6 36,29 26,29" fill="{RIDGE}"/>'
            f'<rect y="29" width="51" height="4" fill="{RUBBER_DARK}"/>')
    m.write("Items/ConveyorStatic_belt.svg",
            '<svg xmlns="http://www.w3.org/2000/svg" width="25.5" height="16.5" viewBox="0 0 51 33" preserveAspectRatio="none">\n'
            '<desc>One repeat of the conveyor belt, 0.255 x 0.165 units, tiled along the strip and scrolled</desc>\n'
            f'{tile}\n</svg>\n')
    rim = f'<rect x="1.5" y="1.5" width="252" height="14" rx="5" fill="none" stroke="{m.INK}" stroke-width="3"/>'
    m.write("Items/ConveyorStatic_outline.svg",
            m.svg_doc(255, 17, rim, "The belt strip's outline, drawn at (width, 0.169) over the strip (nine-slice, 8 px ends)",
                      ' preserveAspectRatio="none"'))
    e.update(body="static",
             belt={"art": "Art/Items/ConveyorStatic_belt.svg", "tileWidth": TILE_W, "height": BELT_H},
             beltOutline={"art": "Art/Items/ConveyorStatic_outline.svg", "height": RIM_H,
                          "nineSlice": {"left": 8, "right": 8, "top": 0, "bottom": 0}},
             colliders=[{"box": {"center": [0, -BELT_H / 2], "size": "data.size less the belt strip"}}],
             note="the collider leaves out the belt strip along the top; the strip's texture repeats every "
                  "0.255 units and scrolls at the belt's speed")
    m.SHAPES["ConveyorStatic"] = e


# ----------------------------------------------------------------------------- fish

def fish_octagon():
    rx, ry = FISH["rx"] * OCT_K, FISH["ry"] * OCT_K
    return [(rx * math.cos(math.radians(45 * i)), ry * math.sin(math.radians(45 * i))) for i in range(8)]


def make_fish(m):
    rx, ry = FISH["rx"], FISH["ry"]
    base, shade = m.COL["coral"]
    c = m.Canvas(2 * (rx * OCT_K + m.PAD), 2 * (ry * OCT_K + m.PAD))
    X, Y = c.x, c.y
    cx, cy, RX, RY = X(0), Y(0), rx * m.PPU, ry * m.PPU
    ell = f'cx="{cx}" cy="{cy}" rx="{RX}" ry="{RY}"'
    scales = "".join(f'<path d="M{X(x):.1f} {Y(0.1):.1f} q7 {10} 0 {20} " fill="none" stroke="{shade}" stroke-width="3" stroke-linecap="round"/>'
                     for x in (0.08, 0.14, 0.2))
    body = (f'<defs><clipPath id="clip"><ellipse {ell}/></clipPath></defs>'
            f'<ellipse {ell} fill="{shade}"/>'
            '<g clip-path="url(#clip)">'
            f'<ellipse {ell} fill="{base}" transform="translate(-2 -4)"/>'
            f'<ellipse cx="{X(0.02)}" cy="{Y(-0.12)}" rx="{RX * 0.8}" ry="{RY * 0.35}" fill="#FFE1C8" opacity="0.8"/>'
            f'{scales}'
            f'<path d="M{X(-0.02):.1f} {Y(0.14):.1f} q-7 14 0 28" fill="none" stroke="{shade}" stroke-width="3.5" stroke-linecap="round"/>'
            f'<ellipse cx="{X(-0.12):.1f}" cy="{Y(0.12):.1f}" rx="8" ry="3" transform="rotate(-20 {X(-0.12):.1f} {Y(0.12):.1f})" fill="#FFFFFF" opacity="0.55"/>'
            '</g>'
            # the side fin, inside the outline
            f'<path d="M{X(0.0):.1f} {Y(-0.03):.1f} q10 -2 13 9 q-10 3 -13 -9 Z" fill="{shade}" stroke="{m.INK}" stroke-width="2.5" stroke-linejoin="round"/>'
            f'<ellipse {ell} fill="none" stroke="{m.INK}" stroke-width="{m.OUTLINE_W}"/>')
    desc = "Fish body, facing -x; pivot at the canvas centre, collider in Items/shapes.json; faces share this canvas"
    m.write("Items/Fish/body.svg", m.svg_doc(c.w, c.h, body, desc))

    # fins behind the body: the dorsal fin on top and a small one below
    f = m.Canvas(0.8, 0.8)
    fins = (f'<path d="M{f.x(-0.10):.1f} {f.y(0.15):.1f} Q{f.x(-0.02):.1f} {f.y(0.34):.1f} {f.x(0.14):.1f} {f.y(0.30):.1f} '
            f'Q{f.x(0.12):.1f} {f.y(0.2):.1f} {f.x(0.20):.1f} {f.y(0.12):.1f} Z" fill="{shade}" stroke="{m.INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M{f.x(0.0):.1f} {f.y(-0.16):.1f} Q{f.x(0.06):.1f} {f.y(-0.28):.1f} {f.x(0.15):.1f} {f.y(-0.26):.1f} '
            f'Q{f.x(0.14):.1f} {f.y(-0.18):.1f} {f.x(0.17):.1f} {f.y(-0.13):.1f} Z" fill="{shade}" stroke="{m.INK}" stroke-width="4" stroke-linejoin="round"/>')
    m.write("Items/Fish/fins.svg", m.svg_doc(f.w, f.h, fins, "Fish fins, drawn behind the body; pivot at the fish's origin"))

    # the tail: the canvas centre is its hinge, inside the back of the body
    t = m.Canvas(0.6, 0.44)
    tail = (f'<path d="M{t.x(-0.02):.1f} {t.y(0.05):.1f} L{t.x(0.24):.1f} {t.y(0.19):.1f} Q{t.x(0.17):.1f} {t.y(0.0):.1f} {t.x(0.24):.1f} {t.y(-0.19):.1f} '
            f'L{t.x(-0.02):.1f} {t.y(-0.05):.1f} Z" fill="{shade}" stroke="{m.INK}" stroke-width="4.5" stroke-linejoin="round"/>'
            f'<path d="M{t.x(0.07):.1f} {t.y(0.03):.1f} L{t.x(0.17):.1f} {t.y(0.1):.1f} M{t.x(0.07):.1f} {t.y(-0.03):.1f} L{t.x(0.17):.1f} {t.y(-0.1):.1f}" '
            f'stroke="{base}" stroke-width="3" stroke-linecap="round"/>')
    m.write("Items/Fish/tail.svg", m.svg_doc(t.w, t.h, tail, "Fish tail; the canvas centre is the hinge it wags about, at (0.25, 0) on the fish"))

    make_fish_faces(m, c)
    octagon = fish_octagon()
    m.SHAPES["Fish"] = {
        "art": "Art/Items/Fish/body.svg", "body": "dynamic",
        "size": [m.r4(2 * rx * OCT_K), m.r4(2 * ry * OCT_K)], "spriteSize": [m.r4(c.w / m.PPU), m.r4(c.h / m.PPU)],
        "layers": {"fins": "Art/Items/Fish/fins.svg", "tail": "Art/Items/Fish/tail.svg"},
        "tailHinge": [FISH["hinge"][0], FISH["hinge"][1]],
        "faces": {k: f"Art/Items/Fish/face_{k}.svg" for k in ("sad", "happy", "excited")},
        "colliders": [{"polygon": [m.pt(p) for p in m.ccw(octagon)]}],
        "note": "faces -x; the body is the collider, the fins and the tail do not collide; "
                "the model flips its x scale to face +x",
    }


def make_fish_faces(m, c):
    X, Y, INK = c.x, c.y, m.INK
    ex, ey = X(-0.15), Y(0.02)  # the eye
    mx, my = X(-0.25), Y(-0.06)  # the mouth's corner
    stroke = f'fill="none" stroke="{INK}" stroke-linecap="round" stroke-linejoin="round"'

    def eye(r, shine=True):
        out = f'<ellipse cx="{ex:.1f}" cy="{ey:.1f}" rx="{r * 0.85:.1f}" ry="{r}" fill="{INK}"/>'
        if shine:
            out += f'<circle cx="{ex - r * 0.3:.1f}" cy="{ey - r * 0.35:.1f}" r="{r * 0.35:.1f}" fill="#FFFFFF"/>'
        return out

    cheek = f'<ellipse cx="{X(-0.1):.1f}" cy="{Y(-0.07):.1f}" rx="6" ry="3.5" fill="#FF5F7E" opacity="0.5"/>'
    faces = {
        # sad: small eye under a worried brow, a turned-down mouth
        "sad": [eye(4.5), f'<path d="M{ex - 6:.1f} {ey - 11:.1f} L{ex + 5:.1f} {ey - 8:.1f}" {stroke} stroke-width="3"/>',
                f'<path d="M{mx + 1:.1f} {my + 4:.1f} q5 -6 10 0" {stroke} stroke-width="3"/>'],
        # happy: a closed smiling eye, a smile and a cheek
        "happy": [f'<path d="M{ex - 5:.1f} {ey + 1:.1f} q5 -8 10 0" {stroke} stroke-width="3.5"/>',
                  f'<path d="M{mx + 2:.1f} {my:.1f} q5 7 10 0" {stroke} stroke-width="3.5"/>', cheek],
        # excited: a big round eye under a raised brow, the mouth open
        "excited": [eye(6.5), f'<path d="M{ex - 7:.1f} {ey - 11:.1f} q7 -5 13 0" {stroke} stroke-width="3"/>',
                    f'<ellipse cx="{mx + 5:.1f}" cy="{my + 1:.1f}" rx="4.5" ry="5.5" fill="{INK}"/>'],
    }
    for name, parts in faces.items():
        m.write(f"Items/Fish/face_{name}.svg",
                m.svg_doc(c.w, c.h, "".join(parts), f"Fish face ({name}); same canvas as Items/Fish/body.svg"))
