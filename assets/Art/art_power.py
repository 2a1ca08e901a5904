"""Art of the power items and the mooncake, called by make_art.py with the make_art module itself,
so these entries go into Items/shapes.json with everything else and are checked the same way.

PinwheelPower1: six paddles on a hexagonal hub; the wheel turns about the canvas centre (the hinge)
and the badge, drawn over the hub, stays upright on the item.
LightBulb: the body, the three faces and the lit glass share one canvas; the glow is a larger
picture centred on the glass ball (glowCentre, in the body's frame).
Turbine1: eight teeth on an octagonal hub, turning about the canvas centre; the arrow, drawn over
the hub, points clockwise and is mirrored for a counter-clockwise turn.
Mooncake: a round cake, pivot at its centre.
"""
import math

GOLD, GOLD_DARK, GOLD_DEEP = "#F2B35E", "#D68D3A", "#B06A22"
GLASS_FILL, GLASS_SHADE = "#FFFBEA", "#F1E6C2"
LIT, LIT_WARM = "#FFE27A", "#FFC93D"


def make(m):
    make_pinwheel_power(m)
    make_light_bulb(m)
    make_turbine(m)
    make_mooncake(m)


# ----------------------------------------------------------------------------- shared geometry

def rot(p, deg):
    a = math.radians(deg)
    return (p[0] * math.cos(a) - p[1] * math.sin(a), p[0] * math.sin(a) + p[1] * math.cos(a))


def paddle_wheel(n, apothem, tip, tip_half):
    """A regular n-gon hub with one trapezoid paddle on each edge, the first pointing up. The
    paddles' bases are whole hub edges, so neighbours meet at the hub's corners and the pieces
    tile the outline exactly. Returns (outline, hub, paddles), counter-clockwise."""
    base_half = apothem * math.tan(math.pi / n)
    outline, paddles = [], []
    for k in range(n):
        # local +x is the paddle's radial axis, turned to point up for k = 0
        corners = [(apothem, -base_half), (tip, -tip_half), (tip, tip_half), (apothem, base_half)]
        corners = [rot(c, 90 + 360 * k / n) for c in corners]
        paddles.append(corners)
        outline += corners[1:]  # the base's first corner is the previous paddle's last
    hub = [rot((apothem, -base_half), 90 + 360 * k / n) for k in range(n)]
    return outline, hub, paddles


def outline_entry(m, kind, art, outline, pieces, size, c, body, note, **extra):
    e = {"art": art, "body": body, "size": [m.r4(size[0]), m.r4(size[1])],
         "spriteSize": [m.r4(c.w / m.PPU), m.r4(c.h / m.PPU)],
         "outline": [m.pt(p) for p in m.ccw(outline)],
         "colliders": [{"polygon": [m.pt(p) for p in m.ccw(pc)]} for pc in pieces], "note": note}
    e.update(extra)
    m.SHAPES[kind] = e


def stroke_path(m, c, pts):
    return f'<path d="{c.path(m.ccw(pts))}" fill="none" stroke="{m.INK}" stroke-width="{m.OUTLINE_W}" stroke-linejoin="round"/>'


# ----------------------------------------------------------------------------- pinwheel generator

def make_pinwheel_power(m):
    outline, hub, paddles = paddle_wheel(6, 0.225, 0.95, 0.22)
    x0, y0, x1, y1 = m.bbox(outline)
    c = m.Canvas(2 * max(x1, -x0) + 2 * m.PAD, 2 * max(y1, -y0) + 2 * m.PAD)
    d = c.path(m.ccw(outline))
    colours = ["coral", "sunny", "mint", "sky", "lilac", "pink"]
    parts = [f'<defs><clipPath id="clip"><path d="{d}"/></clipPath></defs>', '<g clip-path="url(#clip)">']
    for k, p in enumerate(paddles):
        base, shade = m.COL[colours[k]]
        parts.append(f'<path d="{c.path(p)}" fill="{shade}"/>')
        # the lighter leading half of the paddle, so the wheel reads as turning
        (bx0, by0), (tx0, ty0), (tx1, ty1), (bx1, by1) = p
        mid_b = ((bx0 + bx1) / 2, (by0 + by1) / 2)
        mid_t = ((tx0 + tx1) / 2, (ty0 + ty1) / 2)
        parts.append(f'<path d="{c.path([mid_b, mid_t, (tx1, ty1), (bx1, by1)])}" fill="{base}"/>')
        gl = [rot(q, 90 + 60 * k) for q in ((0.42, 0.06), (0.86, 0.1))]
        parts.append(f'<line x1="{c.x(gl[0][0]):.1f}" y1="{c.y(gl[0][1]):.1f}" x2="{c.x(gl[1][0]):.1f}" y2="{c.y(gl[1][1]):.1f}" '
                     f'stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.55"/>')
    parts.append(f'<path d="{c.path(hub)}" fill="#F2F5FA"/>')
    parts.append('</g>')
    parts.append(stroke_path(m, c, outline))
    parts.append(f'<circle cx="{c.x(0)}" cy="{c.y(0)}" r="{0.18 * m.PPU}" fill="#F2F5FA" stroke="{m.INK}" stroke-width="5"/>')
    m.write("Items/PinwheelPower1/wheel.svg", m.svg_doc(c.w, c.h, "\n".join(parts),
            "PinwheelPower1 wheel: turns about the canvas centre (the hinge); collider in Items/shapes.json"))

    # the badge: a yellow bolt on the hub, upright whatever the wheel does
    b = m.Canvas(0.3, 0.3)
    bolt = [(0.03, 0.11), (-0.06, -0.01), (-0.005, -0.01), (-0.03, -0.11), (0.06, 0.02), (0.005, 0.02)]
    badge = (f'<circle cx="{b.x(0)}" cy="{b.y(0)}" r="12.5" fill="{m.COL["sunny"][0]}" stroke="{m.INK}" stroke-width="3.5"/>'
             f'<path d="{b.path(bolt)}" fill="#FFFFFF" stroke="{m.INK}" stroke-width="2.5" stroke-linejoin="round"/>')
    m.write("Items/PinwheelPower1/badge.svg", m.svg_doc(b.w, b.h, badge,
            "PinwheelPower1 badge: drawn over the hub, centred on the item origin"))
    outline_entry(m, "PinwheelPower1", "Art/Items/PinwheelPower1/wheel.svg", outline, [hub] + paddles,
                  (x1 - x0, y1 - y0), c, "turning about its centre",
                  "six paddles on a hexagonal hub; the wheel is a child body hinged to the world at the "
                  "item origin; the badge stays upright over the hub",
                  layers={"badge": "Art/Items/PinwheelPower1/badge.svg"})


# ----------------------------------------------------------------------------- light bulb

BULB = dict(r=0.42, arc_from=-60, arc_to=240, neck=0.12, neck_half=0.17, base=0.22, cap=0.08, cap_half=0.08)


def bulb_geometry():
    g = BULB
    r = g["r"]
    n = 24
    arc = [(r * math.cos(math.radians(g["arc_from"] + (g["arc_to"] - g["arc_from"]) * i / n)),
            r * math.sin(math.radians(g["arc_from"] + (g["arc_to"] - g["arc_from"]) * i / n))) for i in range(n + 1)]
    (cx1, cy1), (cx0, _) = arc[0], arc[-1]
    yn = cy1 - g["neck"]
    yb = yn - g["base"]
    yt = yb - g["cap"]
    nh, ch = g["neck_half"], g["cap_half"]
    outline = arc + [(-nh, yn), (-nh, yb), (-ch, yt), (ch, yt), (nh, yb), (nh, yn)]
    neck = [(cx0, cy1), (-nh, yn), (nh, yn), (cx1, cy1)]
    base = [(-nh, yn), (-nh, yb), (nh, yb), (nh, yn)]
    cap = [(-nh, yb), (-ch, yt), (ch, yt), (nh, yb)]
    # centre the whole outline on its bounding box; the ball's centre moves with it
    x0, y0, x1, y1 = -r, yt, r, r
    dy = -(y0 + y1) / 2
    shift = lambda pts: [(x, y + dy) for x, y in pts]
    return shift(outline), shift(arc), [shift(neck), shift(base), shift(cap)], dy, (x1 - x0, y1 - y0), (yn + dy, yb + dy)


def make_light_bulb(m):
    outline, arc, lower, ball_y, size, (yn, yb) = bulb_geometry()
    c = m.Canvas(size[0] + 2 * m.PAD, size[1] + 2 * m.PAD)
    d = c.path(m.ccw(outline))
    r = BULB["r"]
    nh = BULB["neck_half"]
    steel, steel_dark = m.COL["steel"]
    threads = "".join(f'<line x1="{c.x(-nh - 0.02):.1f}" y1="{c.y(y + 0.03):.1f}" x2="{c.x(nh + 0.02):.1f}" y2="{c.y(y - 0.03):.1f}" '
                      f'stroke="{steel_dark}" stroke-width="5" stroke-linecap="round"/>'
                      for y in (yn - 0.06, yn - 0.13, yn - 0.2))
    gx, gy = c.x(-r * 0.42), c.y(ball_y + r * 0.45)
    body = [f'<defs><clipPath id="clip"><path d="{d}"/></clipPath></defs>',
            f'<path d="{d}" fill="{GLASS_SHADE}" fill-opacity="0.9"/>',
            '<g clip-path="url(#clip)">',
            f'<circle cx="{c.x(-0.04):.1f}" cy="{c.y(ball_y + 0.05):.1f}" r="{r * m.PPU * 0.93:.1f}" fill="{GLASS_FILL}" fill-opacity="0.85"/>',
            # the filament on its two wires
            f'<path d="M{c.x(-0.07):.1f} {c.y(yn + 0.02):.1f} L{c.x(-0.09):.1f} {c.y(ball_y - 0.27):.1f} '
            f'M{c.x(0.07):.1f} {c.y(yn + 0.02):.1f} L{c.x(0.09):.1f} {c.y(ball_y - 0.27):.1f}" stroke="#B9AE8C" stroke-width="3" fill="none"/>',
            f'<path d="M{c.x(-0.09):.1f} {c.y(ball_y - 0.27):.1f} q4.5 -7 9 0 t9 0" stroke="#B9AE8C" stroke-width="3" fill="none"/>',
            f'<rect x="0" y="{c.y(yn):.1f}" width="{c.w}" height="{c.h}" fill="{steel}"/>',
            f'<rect x="0" y="{c.y(yb):.1f}" width="{c.w}" height="{c.h}" fill="{m.INK}"/>',
            threads,
            f'<ellipse cx="{gx:.1f}" cy="{gy:.1f}" rx="11" ry="6" transform="rotate(-40 {gx:.1f} {gy:.1f})" fill="#FFFFFF" opacity="0.9"/>',
            '</g>',
            f'<line x1="{c.x(-nh):.1f}" y1="{c.y(yn):.1f}" x2="{c.x(nh):.1f}" y2="{c.y(yn):.1f}" stroke="{m.INK}" stroke-width="4"/>',
            stroke_path(m, c, outline)]
    m.write("Items/LightBulb/body.svg", m.svg_doc(c.w, c.h, "\n".join(body),
            "LightBulb: glass ball and screw base; pivot at the canvas centre; collider in Items/shapes.json"))

    # lit glass: warm light inside the ball, drawn over the body and under the face
    lit = (f'<defs><radialGradient id="lit" cx="0.5" cy="0.55" r="0.5"><stop offset="0" stop-color="{LIT}"/>'
           f'<stop offset="1" stop-color="{LIT_WARM}"/></radialGradient></defs>'
           f'<circle cx="{c.x(0)}" cy="{c.y(ball_y):.1f}" r="{(r - 0.035) * m.PPU:.1f}" fill="url(#lit)" opacity="0.8"/>')
    m.write("Items/LightBulb/lit.svg", m.svg_doc(c.w, c.h, lit, "LightBulb lit glass; same canvas as body.svg"))
    make_bulb_faces(m, c, ball_y)

    # the glow: soft light around the ball, drawn behind the bulb
    R = 1.1
    g = m.Canvas(2 * R, 2 * R)
    glow = (f'<defs><radialGradient id="glow"><stop offset="0" stop-color="{LIT}" stop-opacity="0.95"/>'
            f'<stop offset="0.35" stop-color="{LIT}" stop-opacity="0.6"/>'
            f'<stop offset="1" stop-color="{LIT_WARM}" stop-opacity="0"/></radialGradient></defs>'
            f'<circle cx="{g.x(0)}" cy="{g.y(0)}" r="{R * m.PPU}" fill="url(#glow)"/>'
            + "".join(f'<line x1="{g.x(0.62 * math.cos(a)):.1f}" y1="{g.y(0.62 * math.sin(a)):.1f}" '
                      f'x2="{g.x(0.86 * math.cos(a)):.1f}" y2="{g.y(0.86 * math.sin(a)):.1f}" '
                      f'stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" opacity="0.8"/>'
                      for a in (math.radians(90 + 45 * k) for k in range(-2, 3))))
    m.write("Items/LightBulb/glow.svg", m.svg_doc(g.w, g.h, glow, "LightBulb glow, centred on the glass ball"))

    outline_entry(m, "LightBulb", "Art/Items/LightBulb/body.svg", outline, m.fan_split(m.ccw(arc)) + lower,
                  size, c, "static",
                  "glass ball over a screw base; draw lit.svg and then a face over body.svg (one canvas); "
                  "glow.svg behind, centred at glowCentre",
                  faces={k: f"Art/Items/LightBulb/face_{k}.svg" for k in ("sad", "excited", "happy")},
                  layers={"lit": "Art/Items/LightBulb/lit.svg", "glow": "Art/Items/LightBulb/glow.svg"},
                  glowCentre=[0, m.r4(ball_y)])


def make_bulb_faces(m, c, ball_y):
    fx, fy = c.x(0), c.y(ball_y + 0.05)
    ex, ey, my = 14, -6, 14
    ink = m.INK
    stroke = f'fill="none" stroke="{ink}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"'
    cheeks = "".join(f'<ellipse cx="{fx + s * 25}" cy="{fy + 6}" rx="7" ry="4" fill="#FF8FA8" opacity="0.6"/>' for s in (-1, 1))

    def eyes(r):
        return "".join(f'<ellipse cx="{fx + s * ex}" cy="{fy + ey}" rx="{r * 0.8:.1f}" ry="{r}" fill="{ink}"/>'
                       f'<circle cx="{fx + s * ex - 1.5}" cy="{fy + ey - 2}" r="{r * 0.35:.1f}" fill="#FFFFFF"/>' for s in (-1, 1))

    faces = {
        "sad": eyes(5) + "".join(f'<path d="M{fx + s * (ex - 6)} {fy + ey - 12} L{fx + s * (ex + 6)} {fy + ey - 7}" {stroke} stroke-width="4"/>'
                                 .replace('stroke-width="5" ', '') for s in (-1, 1))
               + f'<path d="M{fx - 9} {fy + my + 5} Q{fx} {fy + my - 4} {fx + 9} {fy + my + 5}" {stroke}/>',
        "excited": eyes(7) + "".join(f'<path d="M{fx + s * (ex - 6)} {fy + ey - 13} Q{fx + s * ex} {fy + ey - 18} {fx + s * (ex + 6)} {fy + ey - 13}" {stroke}/>'
                                     .replace('stroke-width="5" ', 'stroke-width="4" ') for s in (-1, 1))
                   + f'<ellipse cx="{fx}" cy="{fy + my + 2}" rx="6" ry="7" fill="{ink}"/>',
        "happy": "".join(f'<path d="M{fx + s * ex - 7} {fy + ey + 2} Q{fx + s * ex} {fy + ey - 8} {fx + s * ex + 7} {fy + ey + 2}" {stroke}/>'
                         for s in (-1, 1))
                 + cheeks
                 + f'<path d="M{fx - 13} {fy + my - 3} Q{fx} {fy + my - 1} {fx + 13} {fy + my - 3} Q{fx + 11} {fy + my + 13} {fx} {fy + my + 13} '
                   f'Q{fx - 11} {fy + my + 13} {fx - 13} {fy + my - 3} Z" fill="#D9485F" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>',
    }
    for name, body in faces.items():
        m.write(f"Items/LightBulb/face_{name}.svg", m.svg_doc(c.w, c.h, body,
                f"LightBulb face ({name}); same canvas as Items/LightBulb/body.svg"))


# ----------------------------------------------------------------------------- turbine

def make_turbine(m):
    outline, hub, teeth = paddle_wheel(8, 0.42, 0.9, 0.12)
    x0, y0, x1, y1 = m.bbox(outline)
    c = m.Canvas(2 * max(x1, -x0) + 2 * m.PAD, 2 * max(y1, -y0) + 2 * m.PAD)
    d = c.path(m.ccw(outline))
    steel, steel_dark = m.COL["steel"]
    slate, slate_dark = m.COL["slate"]
    parts = [f'<defs><clipPath id="clip"><path d="{d}"/></clipPath></defs>',
             f'<path d="{d}" fill="{steel_dark}"/>',
             '<g clip-path="url(#clip)">',
             f'<path d="{d}" fill="{steel}" transform="translate({c.w / 2 * 0.04:.1f} {c.h / 2 * 0.04:.1f}) scale(0.96)"/>']
    for k, t in enumerate(teeth):
        (bx0, by0), (tx0, ty0), (tx1, ty1), (bx1, by1) = t
        parts.append(f'<path d="M{c.x(bx1):.1f} {c.y(by1):.1f} L{c.x(tx1):.1f} {c.y(ty1):.1f}" stroke="#FFFFFF" stroke-width="5" '
                     f'stroke-linecap="round" opacity="0.5"/>')
    parts.append(f'<circle cx="{c.x(0)}" cy="{c.y(0)}" r="{0.36 * m.PPU}" fill="{slate}"/>')
    parts.append(f'<circle cx="{c.x(0)}" cy="{c.y(0)}" r="{0.36 * m.PPU}" fill="none" stroke="{slate_dark}" stroke-width="6"/>')
    for k in range(8):
        p = rot((0.0, 0.3), 22.5 + 45 * k)
        parts.append(f'<circle cx="{c.x(p[0]):.1f}" cy="{c.y(p[1]):.1f}" r="3.5" fill="#5E6F8C"/>')
    parts.append('</g>')
    parts.append(stroke_path(m, c, outline))
    m.write("Items/Turbine1/wheel.svg", m.svg_doc(c.w, c.h, "\n".join(parts),
            "Turbine1 wheel: turns about the canvas centre; collider in Items/shapes.json"))

    # the arrow: three quarters of a circle turning clockwise, with its head at the end
    a = m.Canvas(0.64, 0.64)
    R = 0.18
    start, end = 120, -150  # degrees, clockwise from start to end
    p0 = (R * math.cos(math.radians(start)), R * math.sin(math.radians(start)))
    p1 = (R * math.cos(math.radians(end)), R * math.sin(math.radians(end)))
    arc = (f'M{a.x(p0[0]):.1f} {a.y(p0[1]):.1f} A{R * m.PPU} {R * m.PPU} 0 1 1 {a.x(p1[0]):.1f} {a.y(p1[1]):.1f}')
    tangent = math.radians(end - 90)  # clockwise travel
    tip = (p1[0] + 0.13 * math.cos(tangent), p1[1] + 0.13 * math.sin(tangent))
    side = (math.cos(tangent + math.pi / 2), math.sin(tangent + math.pi / 2))
    head = [tip, (p1[0] + 0.11 * side[0], p1[1] + 0.11 * side[1]), (p1[0] - 0.11 * side[0], p1[1] - 0.11 * side[1])]
    arrow = (f'<path d="{arc}" fill="none" stroke="{m.INK}" stroke-width="15" stroke-linecap="round"/>'
             f'<path d="{a.path(head)}" fill="{m.INK}" stroke="{m.INK}" stroke-width="6" stroke-linejoin="round"/>'
             f'<path d="{arc}" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"/>'
             f'<path d="{a.path(head)}" fill="#FFFFFF"/>')
    m.write("Items/Turbine1/arrow.svg", m.svg_doc(a.w, a.h, arrow,
            "Turbine1 arrow: shows a clockwise turn; mirrored in x for a counter-clockwise one; centred on the hub"))
    outline_entry(m, "Turbine1", "Art/Items/Turbine1/wheel.svg", outline, [hub] + teeth,
                  (x1 - x0, y1 - y0), c, "kinematic, turning by itself about its centre",
                  "eight teeth on an octagonal hub; the arrow over the hub stays upright",
                  layers={"arrow": "Art/Items/Turbine1/arrow.svg"})


# ----------------------------------------------------------------------------- mooncake

def make_mooncake(m):
    r = 0.38
    c = m.Canvas(2 * r + 2 * m.PAD, 2 * r + 2 * m.PAD)
    cx, cy, rp = c.w / 2, c.h / 2, r * m.PPU
    # a scalloped rim pressed into the top, and a flower in the middle
    lobes = 12
    ring = []
    for i in range(lobes * 8):
        t = 2 * math.pi * i / (lobes * 8)
        rr = rp * (0.74 + 0.06 * abs(math.cos(lobes * t / 2)))
        ring.append((cx + rr * math.cos(t), cy + rr * math.sin(t)))
    ring_d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in ring) + " Z"
    petals = "".join(f'<ellipse cx="{cx:.1f}" cy="{cy - rp * 0.26:.1f}" rx="{rp * 0.13:.1f}" ry="{rp * 0.24:.1f}" '
                     f'transform="rotate({60 * k} {cx:.1f} {cy:.1f})" fill="none" stroke="{GOLD_DEEP}" stroke-width="4"/>'
                     for k in range(6))
    body = [f'<defs><clipPath id="clip"><circle cx="{cx}" cy="{cy}" r="{rp}"/></clipPath></defs>',
            f'<circle cx="{cx}" cy="{cy}" r="{rp}" fill="{GOLD_DARK}"/>',
            '<g clip-path="url(#clip)">',
            f'<circle cx="{cx - 3}" cy="{cy - 4}" r="{rp - 2}" fill="{GOLD}"/>',
            f'<path d="{ring_d}" fill="none" stroke="{GOLD_DEEP}" stroke-width="5" stroke-linejoin="round"/>',
            petals,
            f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{rp * 0.09:.1f}" fill="{GOLD_DEEP}"/>',
            f'<ellipse cx="{cx - rp * 0.4:.1f}" cy="{cy - rp * 0.5:.1f}" rx="{rp * 0.22:.1f}" ry="{rp * 0.1:.1f}" '
            f'transform="rotate(-35 {cx - rp * 0.4:.1f} {cy - rp * 0.5:.1f})" fill="#FFFFFF" opacity="0.45"/>',
            '</g>',
            f'<circle cx="{cx}" cy="{cy}" r="{rp}" fill="none" stroke="{m.INK}" stroke-width="{m.OUTLINE_W}"/>']
    m.write("Items/Mooncake.svg", m.svg_doc(c.w, c.h, "\n".join(body), "Mooncake: pivot at the centre"))
    m.SHAPES["Mooncake"] = {"art": "Art/Items/Mooncake.svg", "body": "dynamic", "size": [2 * r, 2 * r],
                            "spriteSize": [m.r4(c.w / m.PPU), m.r4(c.h / m.PPU)],
                            "colliders": [{"circle": {"center": [0, 0], "radius": r}}],
                            "note": "rests until the first stroke ends; a glass that it touches eats it"}
