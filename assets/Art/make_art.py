#!/usr/bin/env python3
"""Builds the game's SVG art and Items/shapes.json from one set of outlines, so the colliders
and the drawn outlines cannot drift apart. Run from anywhere: python3 assets/Art/make_art.py

World units, y up, 100 px per unit. Every sprite's pivot is the centre of its canvas.
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.abspath(__file__))
PPU = 100  # pixels per world unit

# Palette: soft pastels, one dark outline everywhere.
INK = "#2F3B57"
OUTLINE_W = 6  # px; drawn centred on the collider outline of shapes
COL = {
    "coral": ("#FF8E80", "#E8685C"),
    "sunny": ("#FFD36E", "#EDB342"),
    "mint": ("#86DDBB", "#5BBE98"),
    "sky": ("#86C9FA", "#5AA6DF"),
    "lilac": ("#BFAEF7", "#9884DE"),
    "peach": ("#FFB990", "#EE9366"),
    "pink": ("#F8A9CB", "#E07FA8"),
    "slate": ("#93A3BD", "#7486A3"),
    "wood": ("#EDBE7B", "#D39A52"),
    "steel": ("#AFC8DB", "#86A7C1"),
}


# ----------------------------------------------------------------------------- geometry

def area(pts):
    a = 0.0
    for i in range(len(pts)):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % len(pts)]
        a += x1 * y2 - x2 * y1
    return a / 2


def ccw(pts):
    return pts if area(pts) > 0 else list(reversed(pts))


def is_convex(pts):
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        cx, cy = pts[(i + 2) % n]
        if (bx - ax) * (cy - by) - (by - ay) * (cx - bx) < -1e-9:
            return False
    return True


def regular(n, r, rot=90.0):
    return [(r * math.cos(math.radians(rot + 360 * i / n)), r * math.sin(math.radians(rot + 360 * i / n)))
            for i in range(n)]


def star(n, r_out, r_in, rot=90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180 * i / n)
        pts.append((r * math.cos(a), r * math.sin(a)))
    return pts


def star_pieces(pts):
    # Tip i with its two inner neighbours and the centre: a convex quad per point.
    n = len(pts) // 2
    return [[(0.0, 0.0), pts[(2 * i - 1) % len(pts)], pts[2 * i], pts[2 * i + 1]] for i in range(n)]


def box(cx, cy, w, h):
    return [(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2), (cx + w / 2, cy + h / 2), (cx - w / 2, cy + h / 2)]


def fan_split(pts, max_v=8):
    """A convex polygon cut into convex pieces of at most max_v vertices sharing vertex 0."""
    if len(pts) <= max_v:
        return [pts]
    pieces, i = [], 1
    while i < len(pts) - 1:
        j = min(i + max_v - 2, len(pts) - 1)
        pieces.append([pts[0]] + pts[i:j + 1])
        i = j
    return pieces


def bbox(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def recentre(loops):
    x0, y0, x1, y1 = bbox([p for l in loops for p in l])
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return [[(x - cx, y - cy) for x, y in l] for l in loops], (cx, cy)


def r4(v):
    return round(v, 4) + 0.0  # + 0.0 turns -0.0 into 0.0


def pt(p):
    return [r4(p[0]), r4(p[1])]


# ----------------------------------------------------------------------------- svg helpers

class Canvas:
    """World-to-pixel mapping for one SVG whose centre is the world origin."""

    def __init__(self, w_units, h_units):
        self.w = int(round(w_units * PPU))
        self.h = int(round(h_units * PPU))

    def x(self, x):
        return self.w / 2 + x * PPU

    def y(self, y):
        return self.h / 2 - y * PPU

    def path(self, pts):
        return "M" + " L".join(f"{self.x(x):.2f} {self.y(y):.2f}" for x, y in pts) + " Z"


def svg_doc(w, h, body, desc, extra_attr=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{extra_attr}>\n'
            f'<desc>{desc}</desc>\n{body}\n</svg>\n')


WRITTEN = []


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    WRITTEN.append(rel)


HATCH = ('<pattern id="hatch" width="16" height="16" patternUnits="userSpaceOnUse" '
         'patternTransform="rotate(45)"><rect width="7" height="16" fill="#24324D" opacity="0.13"/></pattern>')


def shaded_shape(d, c, colour, static, deco="", gloss=True):
    """Fill with a darker lower-right rim, a soft gloss, optional hatch and the outline."""
    base, shade = COL[colour]
    x0, y0, x1, y1 = c.bounds
    w, h = x1 - x0, y1 - y0
    parts = [f'<defs><clipPath id="clip"><path d="{d}"/></clipPath>{HATCH if static else ""}</defs>',
             f'<path d="{d}" fill="{shade}"/>',
             '<g clip-path="url(#clip)">',
             f'<path d="{d}" fill="{base}" transform="translate(-4 -6)"/>']
    if deco:
        parts.append(deco)
    if static:
        parts.append(f'<rect x="0" y="0" width="{c.w}" height="{c.h}" fill="url(#hatch)"/>')
    if gloss:
        gx, gy = x0 + w * 0.32, y0 + h * 0.24
        parts.append(f'<ellipse cx="{gx:.1f}" cy="{gy:.1f}" rx="{max(w * 0.16, 5):.1f}" ry="{max(h * 0.07, 3):.1f}" '
                     f'transform="rotate(-30 {gx:.1f} {gy:.1f})" fill="#FFFFFF" opacity="0.5"/>')
    parts.append('</g>')
    parts.append(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{OUTLINE_W}" stroke-linejoin="round"/>')
    return "\n".join(parts)


PAD = 0.06  # units of canvas margin around a collider outline (half the outline plus room)

SHAPES = {}  # kind -> shapes.json entry


def polygon_item(kind, outline, colour, static, pieces=None, deco_fn=None, note=None):
    outline = ccw(outline)
    (outline,), _ = recentre([outline])
    if pieces is None:
        assert is_convex(outline), kind
        pieces = fan_split(outline)
    else:
        # pieces were given in the same frame as the outline before recentring
        pass
    x0, y0, x1, y1 = bbox(outline)
    c = Canvas(x1 - x0 + 2 * PAD, y1 - y0 + 2 * PAD)
    c.bounds = (c.x(x0), c.y(y1), c.x(x1), c.y(y0))
    d = c.path(outline)
    deco = deco_fn(c) if deco_fn else ""
    write(f"Items/{kind}.svg", svg_doc(c.w, c.h, shaded_shape(d, c, colour, static, deco),
                                       f"{kind}: pivot at the canvas centre; collider in Items/shapes.json"))
    entry = {"art": f"Art/Items/{kind}.svg", "body": "static" if static else "dynamic",
             "size": [r4(x1 - x0), r4(y1 - y0)], "spriteSize": [r4(c.w / PPU), r4(c.h / PPU)]}
    if not is_convex(outline) or len(pieces) > 1:
        entry["outline"] = [pt(p) for p in outline]
    entry["colliders"] = [{"polygon": [pt(p) for p in ccw(pc)]} for pc in pieces]
    if note:
        entry["note"] = note
    SHAPES[kind] = entry
    return outline


def centred_pieces(outline, pieces):
    """Recentre pieces by the outline's bounding box centre."""
    _, (cx, cy) = recentre([outline])
    return [[(x - cx, y - cy) for x, y in pc] for pc in pieces]


# ----------------------------------------------------------------------------- shapes

def ball(kind, r, colour, static):
    c = Canvas(2 * r + 2 * PAD, 2 * r + 2 * PAD)
    c.bounds = (c.x(-r), c.y(r), c.x(r), c.y(-r))
    cx, cy, rp = c.w / 2, c.h / 2, r * PPU
    base, shade = COL[colour]
    body = [f'<defs><clipPath id="clip"><circle cx="{cx}" cy="{cy}" r="{rp}"/></clipPath>{HATCH if static else ""}</defs>',
            f'<circle cx="{cx}" cy="{cy}" r="{rp}" fill="{shade}"/>',
            '<g clip-path="url(#clip)">',
            f'<circle cx="{cx - 4}" cy="{cy - 6}" r="{rp}" fill="{base}"/>']
    if static:
        body.append(f'<rect width="{c.w}" height="{c.h}" fill="url(#hatch)"/>')
    else:
        # a soft band so a rolling ball reads as turning
        body.append(f'<path d="M{cx - rp:.1f} {cy + rp * 0.15:.1f} Q{cx:.1f} {cy + rp * 0.55:.1f} {cx + rp:.1f} {cy + rp * 0.15:.1f}" '
                    f'fill="none" stroke="#FFFFFF" stroke-width="{max(rp * 0.12, 3):.1f}" opacity="0.35" stroke-linecap="round"/>')
    gx, gy = cx - rp * 0.38, cy - rp * 0.42
    body.append(f'<ellipse cx="{gx:.1f}" cy="{gy:.1f}" rx="{rp * 0.3:.1f}" ry="{rp * 0.16:.1f}" '
                f'transform="rotate(-35 {gx:.1f} {gy:.1f})" fill="#FFFFFF" opacity="0.55"/>')
    body.append('</g>')
    body.append(f'<circle cx="{cx}" cy="{cy}" r="{rp}" fill="none" stroke="{INK}" stroke-width="{OUTLINE_W}"/>')
    write(f"Items/{kind}.svg", svg_doc(c.w, c.h, "\n".join(body), f"{kind}: pivot at the centre"))
    SHAPES[kind] = {"art": f"Art/Items/{kind}.svg", "body": "static" if static else "dynamic",
                    "size": [2 * r, 2 * r], "spriteSize": [r4(c.w / PPU), r4(c.h / PPU)],
                    "colliders": [{"circle": {"center": [0, 0], "radius": r}}]}


def ellipse_pts(rx, ry, n=24):
    return [(rx * math.cos(2 * math.pi * i / n), ry * math.sin(2 * math.pi * i / n)) for i in range(n)]


def egg_pts(rx, ry, n=24):
    # narrower at the top: the width shrinks as the point climbs
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n - math.pi / 2
        s = math.sin(t)
        pts.append((rx * math.cos(t) * (1 - 0.16 * s), ry * s))
    return pts


def egg_deco(style):
    def deco(c):
        x0, y0, x1, y1 = c.bounds
        w, h = x1 - x0, y1 - y0
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        white = 'fill="none" stroke="#FFFFFF" stroke-linecap="round" stroke-linejoin="round"'
        if style == 1:  # zigzag band
            pts = " ".join(f"{x0 + w * i / 8:.1f},{cy + (-9 if i % 2 else 9):.1f}" for i in range(9))
            return f'<polyline points="{pts}" {white} stroke-width="8" opacity="0.85"/>'
        if style == 2:  # dots
            dots = [(0.3, 0.35), (0.62, 0.3), (0.45, 0.55), (0.25, 0.7), (0.7, 0.65), (0.5, 0.82)]
            return "".join(f'<circle cx="{x0 + w * a:.1f}" cy="{y0 + h * b:.1f}" r="{w * 0.07:.1f}" fill="#FFFFFF" opacity="0.8"/>'
                           for a, b in dots)
        if style == 3:  # two waves
            out = []
            for k, yy in enumerate((cy - h * 0.12, cy + h * 0.16)):
                out.append(f'<path d="M{x0:.1f} {yy:.1f} q{w / 8:.1f} -12 {w / 4:.1f} 0 t{w / 4:.1f} 0 t{w / 4:.1f} 0 t{w / 4:.1f} 0" '
                           f'{white} stroke-width="6" opacity="0.8"/>')
            return "".join(out)
        if style == 4:  # two-tone: a darker bottom cap
            return (f'<rect x="0" y="{cy + h * 0.08:.1f}" width="{c.w}" height="{c.h}" fill="#FFFFFF" opacity="0.35"/>'
                    f'<line x1="0" y1="{cy + h * 0.08:.1f}" x2="{c.w}" y2="{cy + h * 0.08:.1f}" {white} stroke-width="5" opacity="0.9"/>')
        # 5: little hearts row
        out = []
        for a in (0.28, 0.5, 0.72):
            hx, hy, s = x0 + w * a, cy + 4, w * 0.07
            out.append(f'<path d="M{hx:.1f} {hy + s:.1f} C{hx - 2 * s:.1f} {hy - 0.2 * s:.1f} {hx - s:.1f} {hy - 1.6 * s:.1f} {hx:.1f} {hy - 0.6 * s:.1f} '
                       f'C{hx + s:.1f} {hy - 1.6 * s:.1f} {hx + 2 * s:.1f} {hy - 0.2 * s:.1f} {hx:.1f} {hy + s:.1f} Z" fill="#FFFFFF" opacity="0.85"/>')
        return "".join(out)
    return deco


def L_shape(w, h, t):
    outline = [(0, 0), (w, 0), (w, t), (t, t), (t, h), (0, h)]
    pieces = [[(0, 0), (w, 0), (w, t), (0, t)], [(0, t), (t, t), (t, h), (0, h)]]
    return outline, pieces


def chevron(w, h, t):
    # a boomerang "V" opening upwards
    hw = w / 2
    outline = [(0, h), (hw, 0), (w, h), (w - t * 1.2, h), (hw, t * 1.6), (t * 1.2, h)]
    pieces = [[(0, h), (hw, 0), (hw, t * 1.6), (t * 1.2, h)], [(hw, 0), (w, h), (w - t * 1.2, h), (hw, t * 1.6)]]
    return outline, pieces


def plus_shape(s, t):
    a, b = (s - t) / 2, (s + t) / 2
    outline = [(a, 0), (b, 0), (b, a), (s, a), (s, b), (b, b), (b, s), (a, s), (a, b), (0, b), (0, a), (a, a)]
    pieces = [[(0, a), (s, a), (s, b), (0, b)], [(a, 0), (b, 0), (b, a), (a, a)], [(a, b), (b, b), (b, s), (a, s)]]
    return outline, pieces


def stairs(w, h, n):
    # n steps climbing to the right; column k spans x in [k*sw, (k+1)*sw] at height (k+1)*sh
    sw, sh = w / n, h / n
    outline = [(0, 0), (w, 0), (w, h)]
    for k in range(n - 1, 0, -1):
        outline += [(k * sw, (k + 1) * sh), (k * sw, k * sh)]
    outline += [(0, sh)]
    pieces = [[(k * sw, 0), ((k + 1) * sw, 0), ((k + 1) * sw, (k + 1) * sh), (k * sw, (k + 1) * sh)] for k in range(n)]
    return outline, pieces


def cup(w, h, t):
    outline = [(0, 0), (w, 0), (w, h), (w - t, h), (w - t, t), (t, t), (t, h), (0, h)]
    pieces = [[(0, 0), (w, 0), (w, t), (0, t)], [(0, t), (t, t), (t, h), (0, h)], [(w - t, t), (w, t), (w, h), (w - t, h)]]
    return outline, pieces


def make_shapes():
    ball("Ball1", 0.5, "coral", False)
    ball("Ball2", 0.35, "sunny", False)
    ball("BallStatic1", 0.5, "slate", True)
    ball("BallStatic2", 0.35, "slate", True)
    ball("BallStatic3", 0.8, "slate", True)

    for kind, rx, ry, colour, static in (("Ellipse1", 0.7, 0.4, "mint", False), ("EllipseStatic1", 0.9, 0.45, "slate", True)):
        polygon_item(kind, ellipse_pts(rx, ry), colour, static,
                     note=f"ellipse rx {rx} ry {ry}; drawn and collided as this 24-gon")

    egg_cols = ["pink", "sky", "sunny", "mint", "lilac"]
    for i in range(1, 6):
        polygon_item(f"EasterEgg{i}", egg_pts(0.42, 0.55), egg_cols[i - 1], False, deco_fn=egg_deco(i),
                     note="egg 24-gon, narrower at the top")

    hex_sizes = [0.5, 0.35, 0.75]
    hex_cols = ["sky", "lilac", "mint"]
    for i, r in enumerate(hex_sizes, 1):
        polygon_item(f"Hexagon{i}", regular(6, r, 0), hex_cols[i - 1], False)
        polygon_item(f"HexagonStatic{i}", regular(6, r, 0), "slate", True)

    octa = [(0.55, 0.34), (0.4, 0.25), (0.8, 0.5)]
    octa_cols = ["peach", "pink", "sunny"]
    for i, (ro, ri) in enumerate(octa, 1):
        for kind, colour, static in ((f"Octastar{i}", octa_cols[i - 1], False), (f"OctastarStatic{i}", "slate", True)):
            pts = star(8, ro, ri)
            polygon_item(kind, pts, colour, static, pieces=centred_pieces(ccw(pts), star_pieces(pts)))

    for kind, ro, colour, static in (("Star1", 0.6, "sunny", False), ("Star2", 0.42, "coral", False),
                                     ("StarStatic1", 0.6, "slate", True), ("StarStatic2", 0.42, "slate", True)):
        pts = star(5, ro, ro * 0.48)
        polygon_item(kind, pts, colour, static, pieces=centred_pieces(ccw(pts), star_pieces(pts)))

    s = 1.1
    equi = [(0, 0), (s, 0), (s / 2, s * math.sqrt(3) / 2)]
    right = [(0, 0), (1.0, 0), (0, 1.0)]
    tall = [(0, 0), (0.8, 0), (0.4, 1.2)]
    ramp = [(0, 0), (2.4, 0), (2.4, 1.0)]
    wide = [(0, 0), (2.0, 0), (1.0, 0.8)]
    polygon_item("Triangle1", equi, "coral", False)
    polygon_item("Triangle3", right, "sky", False)
    polygon_item("Triangle4", tall, "lilac", False)
    polygon_item("TriangleStatic1", equi, "slate", True)
    polygon_item("TriangleStatic2", right, "slate", True)
    polygon_item("TriangleStatic3", ramp, "slate", True)
    polygon_item("TriangleStatic4", wide, "slate", True)

    free = {
        "Shape5": (L_shape(1.2, 1.2, 0.42), "mint", False, "L block"),
        "Shape6": (chevron(1.5, 0.9, 0.28), "peach", False, "boomerang, opening up"),
        "Shape7": (plus_shape(1.2, 0.42), "pink", False, "plus"),
        "ShapeStatic1": (stairs(1.8, 1.2, 3), "slate", True, "three steps climbing to the right"),
        "ShapeStatic2": (L_shape(2.0, 1.2, 0.3), "slate", True, "L ledge"),
        "ShapeStatic3": (([(0, 0), (2.0, 0), (1.5, 0.6), (0.5, 0.6)], None), "slate", True, "flat hill"),
        "ShapeStatic4": (cup(1.6, 1.0, 0.25), "slate", True, "open cup"),
    }
    for kind, ((outline, pieces), colour, static, note) in free.items():
        if pieces is not None:
            pieces = centred_pieces(ccw(outline), pieces)
        polygon_item(kind, outline, colour, static, pieces=pieces, note=note)


# ----------------------------------------------------------------------------- pinned shapes

PIN_SHAPES = {
    "PinShape1": ("triangle", [(0, 0), (1.1, 0), (0.55, 1.1 * math.sqrt(3) / 2)]),
    "PinShape2": ("hexagon", regular(6, 0.5, 0)),
    "PinShape3": ("star", star(5, 0.6, 0.29)),
    "PinShape4": ("ball", None),
    "PinShape5": ("L block", L_shape(1.2, 1.2, 0.42)),
    "PinShape6": ("plus", plus_shape(1.2, 0.42)),
    "PinShape7": ("eight-pointed star", star(8, 0.55, 0.34)),
}


def make_pinned():
    for kind, (what, geo) in PIN_SHAPES.items():
        if what == "ball":
            ball(kind, 0.5, "lilac", False)
        elif what in ("L block", "plus"):
            outline, pieces = geo
            polygon_item(kind, outline, "lilac", False, pieces=centred_pieces(ccw(outline), pieces))
        elif "star" in what:
            polygon_item(kind, geo, "lilac", False, pieces=centred_pieces(ccw(geo), star_pieces(geo)))
        else:
            polygon_item(kind, geo, "lilac", False)
        SHAPES[kind]["body"] = "pinned"
        SHAPES[kind]["note"] = (f"{what}; the sprite and body sit on the first child, offset by -pivot; "
                                "Items/Pin.svg is drawn on top at the item origin (the pin point)")

    # the pin head, drawn at the pin point
    c = Canvas(0.36, 0.36)
    cx = c.w / 2
    body = (f'<circle cx="{cx}" cy="{cx + 2}" r="13" fill="#C84B50"/>'
            f'<circle cx="{cx}" cy="{cx}" r="13" fill="#FF6F6B"/>'
            f'<ellipse cx="{cx - 4}" cy="{cx - 5}" rx="5" ry="3" fill="#FFFFFF" opacity="0.7" transform="rotate(-30 {cx - 4} {cx - 5})"/>'
            f'<circle cx="{cx}" cy="{cx}" r="13" fill="none" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="{cx}" cy="{cx}" r="3" fill="{INK}"/>')
    write("Items/Pin.svg", svg_doc(c.w, c.h, body, "Pin head: its centre is the pin point"))
    SHAPES["Pin"] = {"art": "Art/Items/Pin.svg", "body": "none", "size": [0.36, 0.36], "spriteSize": [0.36, 0.36],
                     "note": "decoration over pinned boards and shapes, centred on the pin point; no collider"}


# ----------------------------------------------------------------------------- sized items

def nine_slice_board(kind, w, h, fill, shade, radius, slice_px, deco, desc):
    """A rounded plank whose outline's outer edge is the canvas edge, so drawn size = collider size."""
    W, H = int(w * PPU), int(h * PPU)
    s2 = OUTLINE_W / 2
    rr = radius - s2
    body = [f'<defs><clipPath id="clip"><rect x="{s2}" y="{s2}" width="{W - OUTLINE_W}" height="{H - OUTLINE_W}" rx="{rr}"/></clipPath></defs>',
            f'<rect x="{s2}" y="{s2}" width="{W - OUTLINE_W}" height="{H - OUTLINE_W}" rx="{rr}" fill="{shade}"/>',
            '<g clip-path="url(#clip)">',
            f'<rect x="{s2}" y="{s2}" width="{W - OUTLINE_W}" height="{H - OUTLINE_W - 7}" rx="{rr}" fill="{fill}"/>',
            deco(W, H),
            f'<rect x="{radius}" y="{s2 + 4}" width="{W - 2 * radius}" height="4" rx="2" fill="#FFFFFF" opacity="0.45"/>',
            '</g>',
            f'<rect x="{s2}" y="{s2}" width="{W - OUTLINE_W}" height="{H - OUTLINE_W}" rx="{rr}" fill="none" stroke="{INK}" stroke-width="{OUTLINE_W}"/>']
    write(f"Items/{kind}.svg", svg_doc(W, H, "\n".join(body), desc, ' preserveAspectRatio="none"'))
    return {"art": f"Art/Items/{kind}.svg", "size": [w, h], "spriteSize": [w, h],
            "nineSlice": {"left": slice_px, "right": slice_px, "top": slice_px, "bottom": slice_px}}


def wood_grain(W, H):
    return (f'<path d="M16 {H * 0.42:.1f} H{W * 0.45:.1f} q8 -5 16 0 H{W - 16}" fill="none" stroke="#C0853F" stroke-width="2.5" opacity="0.7" stroke-linecap="round"/>'
            f'<path d="M24 {H * 0.66:.1f} H{W * 0.7:.1f} q6 4 12 0 H{W - 24}" fill="none" stroke="#C0853F" stroke-width="2.5" opacity="0.55" stroke-linecap="round"/>')


def bolts(W, H):
    # bolts sit inside the corner slices so stretching never distorts them
    r, m = 4, 12
    out = [f'<circle cx="{x}" cy="{y}" r="{r}" fill="#5E6F8C"/><circle cx="{x - 1}" cy="{y - 1}" r="1.5" fill="#FFFFFF" opacity="0.6"/>'
           for x, y in ((m, H / 2 - 1), (W - m, H / 2 - 1))]
    out.append(f'<line x1="24" y1="{H / 2 - 1}" x2="{W - 24}" y2="{H / 2 - 1}" stroke="#5E6F8C" stroke-width="2.5" opacity="0.6" stroke-linecap="round"/>')
    return "".join(out)


def make_sized():
    e = nine_slice_board("Board", 2.0, 0.4, COL["wood"][0], COL["wood"][1], 12, 18, wood_grain,
                         "Board: wooden plank, drawn at the item's size (nine-slice, 18 px margins); outline flush with the collider")
    e.update(body="dynamic", colliders=[{"box": {"center": [0, 0], "size": "data.size"}}])
    SHAPES["Board"] = e
    e = nine_slice_board("BoardStatic", 2.0, 0.4, COL["slate"][0], COL["slate"][1], 12, 18, bolts,
                         "BoardStatic: bolted fixed plank (nine-slice, 18 px margins)")
    e.update(body="static", colliders=[{"box": {"center": [0, 0], "size": "data.size"}}])
    SHAPES["BoardStatic"] = e
    e = nine_slice_board("PinBoard1", 2.0, 0.4, COL["wood"][0], COL["wood"][1], 12, 18, wood_grain,
                         "PinBoard1: plank drawn offset by -pivot; Items/Pin.svg marks the pin point")
    e.update(body="pinned", colliders=[{"box": {"center": [0, 0], "size": "data.size"}}],
             note="the board sprite sits at -pivot; draw Items/Pin.svg at the item origin")
    SHAPES["PinBoard1"] = e

    # capsules stand upright: drawn size (width, length); the round caps are the top and bottom slices
    for kind, colour, static in (("Capsule1", "sky", False), ("CapsuleStatic1", "slate", True)):
        base, shade = COL[colour]
        W, H = 50, 200
        s2 = OUTLINE_W / 2
        rr = W / 2 - s2
        deco = ""
        if static:
            deco = "".join(f'<circle cx="{W / 2}" cy="{y}" r="5" fill="#5E6F8C"/><circle cx="{W / 2 - 1.5}" cy="{y - 1.5}" r="1.8" fill="#FFFFFF" opacity="0.6"/>'
                           for y in (W / 2, H - W / 2))
        body = [f'<defs><clipPath id="clip"><rect x="{s2}" y="{s2}" width="{W - OUTLINE_W}" height="{H - OUTLINE_W}" rx="{rr}"/></clipPath></defs>',
                f'<rect x="{s2}" y="{s2}" width="{W - OUTLINE_W}" height="{H - OUTLINE_W}" rx="{rr}" fill="{shade}"/>',
                '<g clip-path="url(#clip)">',
                f'<rect x="{s2 - 6}" y="{s2 - 3}" width="{W - OUTLINE_W}" height="{H - OUTLINE_W}" rx="{rr}" fill="{base}"/>',
                f'<rect x="{W * 0.24:.1f}" y="{W / 2}" width="6" height="{H - W}" rx="3" fill="#FFFFFF" opacity="0.5"/>',
                deco, '</g>',
                f'<rect x="{s2}" y="{s2}" width="{W - OUTLINE_W}" height="{H - OUTLINE_W}" rx="{rr}" fill="none" stroke="{INK}" stroke-width="{OUTLINE_W}"/>']
        write(f"Items/{kind}.svg", svg_doc(W, H, "\n".join(body),
                                           f"{kind}: upright capsule, drawn at (0.5, length); top and bottom 25 px are the caps (nine-slice)",
                                           ' preserveAspectRatio="none"'))
        SHAPES[kind] = {"art": f"Art/Items/{kind}.svg", "body": "static" if static else "dynamic",
                        "size": [0.5, 2.0], "spriteSize": [0.5, 2.0],
                        "nineSlice": {"left": 0, "right": 0, "top": 25, "bottom": 25},
                        "colliders": [{"capsule": {"center": [0, 0], "size": [0.5, "data.length"], "direction": "vertical"}}],
                        "note": "caps of radius 0.25 at both ends; length is the full height including the caps"}

    # the no-drawing zone: translucent red with a firm border, and a seamless stripe tile for its inside
    W = H = 100
    body = (f'<rect x="3" y="3" width="94" height="94" rx="14" fill="#FF5A60" fill-opacity="0.18"/>'
            f'<rect x="3" y="3" width="94" height="94" rx="14" fill="none" stroke="#E2434B" stroke-width="6" stroke-opacity="0.85" stroke-dasharray="14 8"/>')
    write("Items/DisabledZone1.svg", svg_doc(W, H, body,
                                             "DisabledZone1: drawn at the item's size (nine-slice, 20 px margins); tile Items/DisabledZone1_stripes.svg inside",
                                             ' preserveAspectRatio="none"'))
    stripes = ('<defs><clipPath id="t"><rect width="50" height="50"/></clipPath></defs><g clip-path="url(#t)" fill="#FF5A60" fill-opacity="0.28">'
               + "".join(f'<polygon points="{x},50 {x + 12},50 {x + 62},0 {x + 50},0"/>' for x in (-75, -50, -25, 0, 25))
               + '</g>')
    write("Items/DisabledZone1_stripes.svg", svg_doc(50, 50, stripes, "Seamless 45-degree stripes, 0.5 units square, tiled over a disabled zone"))
    SHAPES["DisabledZone1"] = {"art": "Art/Items/DisabledZone1.svg", "tile": "Art/Items/DisabledZone1_stripes.svg",
                               "body": "static", "size": [1.0, 1.0], "spriteSize": [1.0, 1.0],
                               "nineSlice": {"left": 20, "right": 20, "top": 20, "bottom": 20},
                               "colliders": [{"box": {"center": [0, 0], "size": "data.size", "trigger": True}}]}


# ----------------------------------------------------------------------------- lid, pinwheel

def make_lid_pinwheel():
    plate = box(0, 0, 1.7, 0.16)
    knob = box(0, 0.08 + 0.07, 0.36, 0.14)
    outline = [(-0.85, -0.08), (0.85, -0.08), (0.85, 0.08), (0.18, 0.08), (0.18, 0.22), (-0.18, 0.22), (-0.18, 0.08), (-0.85, 0.08)]
    pieces = [plate, [(-0.18, 0.08), (0.18, 0.08), (0.18, 0.22), (-0.18, 0.22)]]
    pieces = centred_pieces(ccw(outline), pieces)
    polygon_item("LidStatic", outline, "steel", False, pieces=pieces,
                 note="fits the glass: 1.7 wide over its 1.5 rim; the plate's bottom face is 0.15 below the origin, so a lid resting on a glass sits 1.05 above the glass origin")
    SHAPES["LidStatic"]["body"] = "static"

    # pinwheel: two crossed paddles round a hub; pivot = hub centre = the turning point
    L, T = 2.0, 0.26
    a, b = -T / 2, T / 2
    h = L / 2
    outline = [(a, -h), (b, -h), (b, a), (h, a), (h, b), (b, b), (b, h), (a, h), (a, b), (-h, b), (-h, a), (a, a)]
    c = Canvas(L + 2 * PAD, L + 2 * PAD)
    d = c.path(ccw(outline))
    cols = ["#FF8E80", "#FFD36E", "#86DDBB", "#86C9FA"]
    blades = []
    for k in range(4):
        blades.append(f'<rect x="{c.w / 2}" y="{c.h / 2 - T * PPU / 2}" width="{h * PPU}" height="{T * PPU}" fill="{cols[k]}" '
                      f'transform="rotate({-90 * k} {c.w / 2} {c.h / 2})"/>'
                      f'<rect x="{c.w / 2 + 20}" y="{c.h / 2 - T * PPU / 2 + 4}" width="{h * PPU - 34}" height="5" rx="2.5" fill="#FFFFFF" opacity="0.5" '
                      f'transform="rotate({-90 * k} {c.w / 2} {c.h / 2})"/>')
    cx = c.w / 2
    body = (f'<defs><clipPath id="clip"><path d="{d}"/></clipPath></defs>'
            f'<g clip-path="url(#clip)">{"".join(blades)}</g>'
            f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{OUTLINE_W}" stroke-linejoin="round"/>'
            f'<circle cx="{cx}" cy="{cx}" r="{0.2 * PPU}" fill="#F2F5FA" stroke="{INK}" stroke-width="{OUTLINE_W}"/>'
            f'<circle cx="{cx}" cy="{cx}" r="7" fill="#FF6F6B" stroke="{INK}" stroke-width="3"/>')
    write("Items/Pinwheel.svg", svg_doc(c.w, c.h, body, "Pinwheel: turns about the canvas centre (the hub)"))
    SHAPES["Pinwheel"] = {"art": "Art/Items/Pinwheel.svg", "body": "turning about its centre", "size": [L, L],
                          "spriteSize": [r4(c.w / PPU), r4(c.h / PPU)], "outline": [pt(p) for p in ccw(outline)],
                          "colliders": [{"polygon": [pt(p) for p in box(0, 0, L, T)]},
                                        {"polygon": [pt(p) for p in box(0, 0, T, L)]},
                                        {"circle": {"center": [0, 0], "radius": 0.2}}]}


# ----------------------------------------------------------------------------- glass

GLASS = dict(h=1.8, top=1.5, bottom=1.2, wall=0.12, base=0.16)


def glass_geometry():
    g = GLASS
    y0, y1 = -g["h"] / 2, g["h"] / 2

    def outer_x(y):
        return g["bottom"] / 2 + (g["top"] - g["bottom"]) / 2 * (y - y0) / g["h"]

    yb = y0 + g["base"]
    ox0, ox1 = outer_x(y0), outer_x(y1)
    ix0, ix1 = ox0 - g["wall"], ox1 - g["wall"]
    ixb = outer_x(yb) - g["wall"]
    outline = [(-ox1, y1), (-ox0, y0), (ox0, y0), (ox1, y1), (ix1, y1), (ixb, yb), (-ixb, yb), (-ix1, y1)]
    inside = [(-ix1, y1), (-ixb, yb), (ixb, yb), (ix1, y1)]
    left = [(-ox1, y1), (-ox0, y0), (-ix0, y0), (-ix1, y1)]
    right = [(ox0, y0), (ox1, y1), (ix1, y1), (ix0, y0)]
    bottom = [(-ix0, y0), (ix0, y0), (ixb, yb), (-ixb, yb)]
    return outline, inside, [left, right, bottom], (ixb, yb, ix1, y1)


FACE_Y = -0.08  # the face sits a little below the middle of the glass


def glass_canvas():
    c = Canvas(GLASS["top"] + 2 * PAD, GLASS["h"] + 2 * PAD)
    return c


def make_glass():
    outline, inside, walls, (ixb, yb, ix1, y1) = glass_geometry()
    c = glass_canvas()
    d_out = c.path(ccw(outline))
    d_in = c.path(ccw(inside))
    # the inner rim caps and shine streaks
    rim = "".join(f'<rect x="{c.x(x) - 10:.1f}" y="{c.y(y1) - 4:.1f}" width="20" height="10" rx="5" fill="#F4FBFF" stroke="{INK}" stroke-width="4"/>'
                  for x in (-(ix1 + GLASS["wall"] / 2), ix1 + GLASS["wall"] / 2))
    shine = (f'<path d="M{c.x(-ix1 + 0.13):.1f} {c.y(y1 - 0.22):.1f} L{c.x(-ixb + 0.12):.1f} {c.y(yb + 0.5):.1f}" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" opacity="0.75"/>'
             f'<path d="M{c.x(-ixb + 0.09):.1f} {c.y(yb + 0.34):.1f} L{c.x(-ixb + 0.085):.1f} {c.y(yb + 0.26):.1f}" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" opacity="0.75"/>'
             f'<path d="M{c.x(ix1 - 0.12):.1f} {c.y(y1 - 0.3):.1f} L{c.x(ix1 - 0.15):.1f} {c.y(y1 - 0.55):.1f}" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.6"/>')
    body = (f'<path d="{d_out}" fill="#DDF1FF" fill-opacity="0.85"/>'
            f'<path d="M{c.x(-GLASS["bottom"] / 2 + 0.02):.1f} {c.y(yb - 0.045):.1f} H{c.x(GLASS["bottom"] / 2 - 0.02):.1f}" stroke="#B8DBF3" stroke-width="5" stroke-linecap="round"/>'
            f'{shine}'
            f'<path d="{d_out}" fill="none" stroke="{INK}" stroke-width="{OUTLINE_W}" stroke-linejoin="round"/>'
            f'{rim}')
    desc = "Glass front: walls, base, rim and shine; transparent inside so the water shows. Pivot at the canvas centre."
    write("Items/Glass/body.svg", svg_doc(c.w, c.h, body, desc))
    write("Items/Glass/rim.svg", svg_doc(c.w, c.h, rim, "Glass rim caps alone, same canvas as body.svg"))
    back = (f'<path d="{d_in}" fill="#EAF7FF" fill-opacity="0.55"/>'
            f'<path d="M{c.x(ix1 - 0.2):.1f} {c.y(y1 - 0.15):.1f} L{c.x(ixb - 0.2):.1f} {c.y(yb + 0.2):.1f}" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" opacity="0.35"/>')
    write("Items/Glass/back.svg", svg_doc(c.w, c.h, back, "Glass inside tint, drawn behind the water; same canvas as body.svg"))
    write("Items/Glass/mask.svg", svg_doc(c.w, c.h, f'<path d="{d_in}" fill="#FFFFFF"/>',
                                          "Glass inside as opaque white: where water may show; same canvas as body.svg"))

    # sensing circles: two columns, three rows, the top row a little below the rim
    sensors = []
    for fy in (0.1, 0.42, 0.72):
        y = yb + fy * (y1 - yb)
        half = ixb + (ix1 - ixb) * fy
        for sx in (-1, 1):
            sensors.append({"center": [r4(sx * half * 0.45), r4(y)], "radius": 0.14})
    SHAPES["Glass"] = {
        "art": "Art/Items/Glass/body.svg",
        "layers": {"back": "Art/Items/Glass/back.svg", "body": "Art/Items/Glass/body.svg",
                   "rim": "Art/Items/Glass/rim.svg", "mask": "Art/Items/Glass/mask.svg"},
        "faces": {k: f"Art/Items/Glass/face_{k}.svg" for k in ("sad", "excited", "happy", "eating1", "eating2", "eating3")},
        "body": "dynamic", "size": [GLASS["top"], GLASS["h"]], "spriteSize": [r4(c.w / PPU), r4(c.h / PPU)],
        "outline": [pt(p) for p in ccw(outline)],
        "inside": [pt(p) for p in ccw(inside)],
        "colliders": [{"polygon": [pt(p) for p in ccw(w)]} for w in walls],
        "sensors": [{"circle": s} for s in sensors],
        "mouth": [0, r4(y1)],
        "note": "draw back.svg behind the water, body.svg over it, the face over the body; "
                "every layer and face shares one canvas, so all sit at the glass origin",
    }
    make_faces(c)


def face_svg(c, parts, name):
    # features are laid out at a small size, then grown about the face centre
    fx, fy = c.w / 2, c.y(FACE_Y)
    body = f'<g transform="translate({fx} {fy:.1f}) scale(1.3) translate({-fx} {-fy:.1f})">' + "\n".join(parts) + "</g>"
    write(f"Items/Glass/face_{name}.svg", svg_doc(c.w, c.h, body,
                                                  f"Glass face ({name}); same canvas as Items/Glass/body.svg"))


def make_faces(c):
    fx, fy = c.w / 2, c.y(FACE_Y)
    ex, ey = 24, -14  # eye offset from the face centre
    my = 20  # mouth offset
    stroke = f'fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"'
    cheeks = "".join(f'<ellipse cx="{fx + s * 40}" cy="{fy + 8}" rx="11" ry="6" fill="#FF8FA8" opacity="0.55"/>' for s in (-1, 1))

    def eyes(r=8, shine=True):
        out = []
        for s in (-1, 1):
            out.append(f'<ellipse cx="{fx + s * ex}" cy="{fy + ey}" rx="{r * 0.85:.1f}" ry="{r}" fill="{INK}"/>')
            if shine:
                out.append(f'<circle cx="{fx + s * ex - 2.5}" cy="{fy + ey - 3}" r="{r * 0.33:.1f}" fill="#FFFFFF"/>')
        return "".join(out)

    def happy_eyes():
        return "".join(f'<path d="M{fx + s * ex - 9} {fy + ey + 3} Q{fx + s * ex} {fy + ey - 10} {fx + s * ex + 9} {fy + ey + 3}" {stroke}/>'
                       for s in (-1, 1))

    # sad: worried brows, small eyes, frown and a tear
    face_svg(c, [eyes(7),
                 "".join(f'<path d="M{fx + s * (ex - 9)} {fy + ey - 17} L{fx + s * (ex + 9)} {fy + ey - 9}" {stroke} stroke-width="5"/>'
                         .replace('stroke-width="6" ', '') for s in (-1, 1)),
                 f'<path d="M{fx - 14} {fy + my + 8} Q{fx} {fy + my - 6} {fx + 14} {fy + my + 8}" {stroke}/>',
                 f'<path d="M{fx + ex + 9} {fy + ey + 6} q-5 9 0 12 q5 -3 0 -12 Z" fill="#7CC6FE" stroke="{INK}" stroke-width="2.5"/>'],
             "sad")
    # excited: big eyes, raised brows, an open grin
    face_svg(c, [eyes(10),
                 "".join(f'<path d="M{fx + s * (ex - 8)} {fy + ey - 18} Q{fx + s * ex} {fy + ey - 24} {fx + s * (ex + 8)} {fy + ey - 19}" {stroke}/>'
                         .replace('stroke-width="6" ', 'stroke-width="5" ') for s in (-1, 1)),
                 f'<path d="M{fx - 16} {fy + my - 4} Q{fx} {fy + my + 2} {fx + 16} {fy + my - 4} Q{fx + 14} {fy + my + 20} {fx} {fy + my + 20} Q{fx - 14} {fy + my + 20} {fx - 16} {fy + my - 4} Z" '
                 f'fill="{INK}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
                 f'<ellipse cx="{fx}" cy="{fy + my + 14}" rx="8" ry="4.5" fill="#FF8FA8"/>'],
             "excited")
    # happy: closed smiling eyes, a wide smile and cheeks
    face_svg(c, [cheeks, happy_eyes(),
                 f'<path d="M{fx - 22} {fy + my - 6} Q{fx} {fy + my + 2} {fx + 22} {fy + my - 6} Q{fx + 18} {fy + my + 22} {fx} {fy + my + 22} Q{fx - 18} {fy + my + 22} {fx - 22} {fy + my - 6} Z" '
                 f'fill="{INK}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
                 f'<ellipse cx="{fx}" cy="{fy + my + 15}" rx="10" ry="5" fill="#FF8FA8"/>'],
             "happy")
    # eating: 1 mouth wide open, 2 closed and chewing with full cheeks, 3 half open
    face_svg(c, [cheeks, happy_eyes(),
                 f'<ellipse cx="{fx}" cy="{fy + my + 6}" rx="15" ry="15" fill="{INK}"/>',
                 f'<ellipse cx="{fx}" cy="{fy + my + 14}" rx="9" ry="5" fill="#FF8FA8"/>'],
             "eating1")
    face_svg(c, ["".join(f'<ellipse cx="{fx + s * 38}" cy="{fy + 12}" rx="14" ry="10" fill="#FF8FA8" opacity="0.6"/>' for s in (-1, 1)),
                 happy_eyes(),
                 f'<path d="M{fx - 16} {fy + my + 6} q8 -6 16 0 q8 6 16 0" {stroke}/>'],
             "eating2")
    face_svg(c, [cheeks, happy_eyes(),
                 f'<ellipse cx="{fx}" cy="{fy + my + 6}" rx="12" ry="7" fill="{INK}"/>'],
             "eating3")


# ----------------------------------------------------------------------------- pipe

PIPE = dict(length=1.6, outer=0.7, wall=0.12, collar_len=0.32, collar=0.86)


def make_pipe():
    p = PIPE
    L, ho, hi, hc = p["length"], p["outer"] / 2, p["outer"] / 2 - p["wall"], p["collar"] / 2
    cl = p["collar_len"]
    # colliders in the horizontal look (mouth at the origin, water leaving along +x): two walls
    # and a closed back, leaving the bore open
    top = [(-L, hi), (-cl, hi), (-cl, ho), (-L, ho)]
    top_collar = [(-cl, hi), (0, hi), (0, hc), (-cl, hc)]
    bottom = [(x, -y) for x, y in reversed(top)]
    bottom_collar = [(x, -y) for x, y in reversed(top_collar)]
    back = [(-L, -hi), (-L + p["wall"], -hi), (-L + p["wall"], hi), (-L, hi)]
    cols_h = [top, top_collar, bottom, bottom_collar, back]

    def draw(vertical):
        ext = L + 0.1
        c = Canvas(0.96, 2 * ext) if vertical else Canvas(2 * ext, 0.96)

        def X(x, y):  # horizontal local -> canvas; the vertical look is the horizontal one mirrored
            # onto the diagonal, so it points down and keeps its light side up-left
            if vertical:
                return c.x(-y), c.y(-x)
            return c.x(x), c.y(y)

        def rect(x0, y0, x1, y1, **kw):
            ax, ay = X(x0, y0)
            bx, by = X(x1, y1)
            attrs = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in kw.items())
            return f'<rect x="{min(ax, bx):.1f}" y="{min(ay, by):.1f}" width="{abs(bx - ax):.1f}" height="{abs(by - ay):.1f}" {attrs}/>'

        base, shade = COL["steel"]
        s = []
        # tube: darker underside, lighter upper side, a shine line, then the outline
        s.append(rect(-L, -ho, -cl + 0.02, ho, fill=shade, rx=10))
        s.append(rect(-L, -ho + 0.1, -cl + 0.02, ho, fill=base, rx=10))
        s.append(rect(-L + 0.12, ho - 0.14, -cl - 0.06, ho - 0.09, fill="#FFFFFF", opacity="0.6", rx=2.5))
        s.append(rect(-L, -ho, -cl + 0.02, ho, fill="none", stroke=INK, stroke_width=OUTLINE_W, rx=10))
        # bands along the tube
        for bx in (-L + 0.45, -L + 0.85):
            s.append(rect(bx, -ho, bx + 0.1, ho, fill=shade, stroke=INK, stroke_width=3))
        # collar at the mouth
        s.append(rect(-cl, -hc, 0, hc, fill="#FFB990", stroke=INK, stroke_width=OUTLINE_W, rx=8))
        s.append(rect(-cl + 0.06, hc - 0.14, -0.06, hc - 0.09, fill="#FFFFFF", opacity="0.6", rx=2.5))
        # the dark bore at the mouth
        s.append(rect(-0.07, -hi, 0, hi, fill=INK, rx=3))
        return c, "\n".join(s)

    for name, vertical in (("horizontal", False), ("vertical", True)):
        c, body = draw(vertical)
        desc = ("Pipe, horizontal look: water leaves along +x; the canvas centre is the mouth (the drop spawn point)"
                if not vertical else "Pipe, vertical look: water leaves downwards (-y); the canvas centre is the mouth (the drop spawn point)")
        write(f"Items/Pipe/{name}.svg", svg_doc(c.w, c.h, body, desc))

    cols_v = [[(-y, -x) for x, y in poly] for poly in cols_h]  # horizontal turned -90 degrees (pointing down)
    SHAPES["Pipe"] = {
        "art": "Art/Items/Pipe/horizontal.svg",
        "looks": {"pipeHorizontal": "Art/Items/Pipe/horizontal.svg", "pipeVertical": "Art/Items/Pipe/vertical.svg"},
        "body": "static",
        "size": [L, PIPE["collar"]],
        "spriteSize": {"horizontal": [r4(2 * (L + 0.1)), 0.96], "vertical": [0.96, r4(2 * (L + 0.1))]},
        "colliders": {"horizontal": [{"polygon": [pt(q) for q in ccw(poly)]} for poly in cols_h],
                      "vertical": [{"polygon": [pt(q) for q in ccw(poly)]} for poly in cols_v]},
        "bore": {"halfWidth": r4(hi), "note": "keep spawnRadius below about 0.18 so drops start inside the open bore"},
        "note": "origin = mouth centre = drop spawn point; horizontal look pours along +x (Right; Left turns it 180), "
                "vertical look pours along -y (Bottom; Top turns it 180); the body lies behind the mouth",
    }


def make_drop():
    body = ('<defs><radialGradient id="g"><stop offset="0" stop-color="#FFFFFF"/><stop offset="0.6" stop-color="#FFFFFF" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient></defs>'
            '<circle cx="20" cy="20" r="20" fill="url(#g)"/>')
    write("Items/Drop.svg", svg_doc(40, 40, body, "Water drop splat for the water camera: white, soft edge, tinted by the water colour; 0.4 units across for a 0.1 radius drop"))
    SHAPES["Drop"] = {"art": "Art/Items/Drop.svg", "body": "dynamic", "size": [0.2, 0.2], "spriteSize": [0.4, 0.4],
                      "colliders": [{"circle": {"center": [0, 0], "radius": 0.1}}],
                      "note": "the splat is twice the collider so neighbouring drops merge into one surface"}


# ----------------------------------------------------------------------------- markers

def make_markers():
    # Metadata: a clipboard with an ink drop and a hint squiggle (level tools only)
    body = (f'<rect x="14" y="12" width="52" height="62" rx="9" fill="#FFF6E3" stroke="{INK}" stroke-width="5"/>'
            f'<rect x="28" y="6" width="24" height="12" rx="5" fill="#FFB990" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M40 26 q-9 12 0 16 q9 -4 0 -16 Z" fill="#5AA6DF" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M24 58 q6 -8 12 0 t12 0 t10 -2" fill="none" stroke="#9AA7BD" stroke-width="4" stroke-linecap="round" stroke-dasharray="1 7"/>')
    write("Items/Metadata.svg", svg_doc(80, 80, body, "Metadata marker, shown only in level tools"))
    # Label: a tag with two text lines
    body = (f'<path d="M10 22 H54 L72 40 L54 58 H10 Q4 58 4 52 V28 Q4 22 10 22 Z" fill="#FFF6E3" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            f'<circle cx="56" cy="40" r="4" fill="{INK}"/>'
            f'<path d="M14 34 H40 M14 46 H34" stroke="#9AA7BD" stroke-width="5" stroke-linecap="round"/>')
    write("Items/Label.svg", svg_doc(80, 80, body, "Label marker, shown only in level tools"))
    for k in ("Metadata", "Label"):
        SHAPES[k] = {"art": f"Art/Items/{k}.svg", "body": "none", "size": [0.8, 0.8], "spriteSize": [0.8, 0.8],
                     "note": "tool-only marker, no collider"}


# ----------------------------------------------------------------------------- drawing

def make_drawing():
    # pencil at 45 degrees, tip exactly at the canvas centre, body up and to the right
    S = 250
    cx = cy = S / 2
    L, Wd = 130, 30
    parts = [f'<g transform="translate({cx} {cy}) rotate(-45)">',
             # along +x from the tip: graphite 0-14, wood 0-34, body 34-112, ferrule 112-124, eraser 124-146
             f'<path d="M34 {-Wd / 2} L0 0 L34 {Wd / 2} Z" fill="#F6D7A8" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>',
             f'<path d="M12 {-Wd * 0.18:.1f} L0 0 L12 {Wd * 0.18:.1f} Z" fill="{INK}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>',
             f'<rect x="34" y="{-Wd / 2}" width="80" height="{Wd}" fill="#FFD36E"/>',
             f'<rect x="34" y="{-Wd / 2 + Wd / 3:.1f}" width="80" height="{Wd / 3:.1f}" fill="#FFC24A"/>',
             f'<rect x="34" y="{Wd / 2 - 7}" width="80" height="7" fill="#EDB342"/>',
             f'<rect x="40" y="{-Wd / 2 + 4}" width="68" height="4" rx="2" fill="#FFFFFF" opacity="0.6"/>',
             f'<rect x="34" y="{-Wd / 2}" width="80" height="{Wd}" fill="none" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>',
             f'<rect x="114" y="{-Wd / 2 - 1}" width="14" height="{Wd + 2}" fill="#C9D4E3" stroke="{INK}" stroke-width="5"/>',
             f'<path d="M128 {-Wd / 2} H142 Q150 {-Wd / 2} 150 {-Wd / 2 + 8} V{Wd / 2 - 8} Q150 {Wd / 2} 142 {Wd / 2} H128 Z" fill="#F8A9CB" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>',
             '</g>']
    write("Drawing/Pencil.svg", svg_doc(S, S, "\n".join(parts),
                                        "Pencil: the writing tip is at the canvas centre; the body points up and to the right"))
    write("Drawing/HintDot.svg", svg_doc(24, 24, '<circle cx="12" cy="12" r="9" fill="#FFFFFF" fill-opacity="0.75" stroke="#5A6B8C" stroke-opacity="0.55" stroke-width="3"/>',
                                         "Hint ghost-line dot, 0.24 units across; a hint line is a row of these"))
    write("Drawing/HintDash.svg", svg_doc(40, 16, '<rect x="2" y="2" width="36" height="12" rx="6" fill="#FFFFFF" fill-opacity="0.75" stroke="#5A6B8C" stroke-opacity="0.55" stroke-width="3"/>',
                                          "Hint ghost-line dash, laid along the line's direction (+x)"))
    write("Drawing/RefusedDash.svg", svg_doc(40, 16, '<rect x="2" y="2" width="36" height="12" rx="6" fill="#FF5A60" fill-opacity="0.55" stroke="#C7353D" stroke-opacity="0.8" stroke-width="3"/>',
                                             "Refused segment dash, laid along the refused segment (+x)"))
    write("Drawing/RefusedMark.svg", svg_doc(40, 40, f'<circle cx="20" cy="20" r="15" fill="#FF5A60" stroke="{INK}" stroke-width="4"/>'
                                                     '<path d="M14 14 L26 26 M26 14 L14 26" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>',
                                             "Refused mark, centred on the point where the stroke was stopped"))
    sparkle = ('<path d="M20 2 Q22 18 38 20 Q22 22 20 38 Q18 22 2 20 Q18 18 20 2 Z" fill="#FFFFFF" stroke="#FFD36E" stroke-width="2.5" stroke-linejoin="round"/>'
               '<circle cx="20" cy="20" r="4" fill="#FFF3C4"/>')
    write("Drawing/Shine.svg", svg_doc(40, 40, sparkle, "Shine sparkle particle, centred"))


# ----------------------------------------------------------------------------- ui

def star_path(cx, cy, ro, ri):
    pts = star(5, ro, ri)
    return "M" + " L".join(f"{cx + x:.1f} {cy - y:.1f}" for x, y in pts) + " Z"


ICONS = {
    "retry": lambda: ('<path d="M64 34 A30 30 0 1 0 93 58" fill="none" stroke="#FFFFFF" stroke-width="13" stroke-linecap="round"/>'
                      '<path d="M58 18 L80 34 L58 50 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>'),
    "home": lambda: ('<path d="M36 62 L64 36 L92 62" fill="none" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>'
                     '<path d="M44 60 V90 H84 V60" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>'
                     '<rect x="58" y="70" width="12" height="20" rx="3" fill="#86C9FA"/>'),
    "hint": lambda: ('<path d="M64 28 C46 28 38 42 40 54 C42 64 50 68 52 78 H76 C78 68 86 64 88 54 C90 42 82 28 64 28 Z" fill="#FFFFFF"/>'
                     '<rect x="52" y="82" width="24" height="8" rx="4" fill="#FFFFFF"/>'
                     '<rect x="56" y="93" width="16" height="7" rx="3.5" fill="#FFFFFF"/>'
                     '<path d="M58 54 Q64 44 70 54" fill="none" stroke="#FFD36E" stroke-width="5" stroke-linecap="round"/>'),
    "skip": lambda: ('<path d="M34 40 L60 64 L34 88 Z M60 40 L86 64 L60 88 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="7" stroke-linejoin="round"/>'
                     '<rect x="88" y="38" width="10" height="52" rx="5" fill="#FFFFFF"/>'),
    "next": lambda: ('<path d="M36 64 H88 M66 40 L90 64 L66 88" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>'),
    "play": lambda: ('<path d="M50 36 L92 64 L50 92 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="10" stroke-linejoin="round"/>'),
    "close": lambda: ('<path d="M42 42 L86 86 M86 42 L42 86" stroke="#FFFFFF" stroke-width="15" stroke-linecap="round"/>'),
    "settings": lambda: gear(64, 64),
}
BUTTON_COLOURS = {"retry": "peach", "home": "sky", "hint": "sunny", "skip": "lilac", "next": "mint",
                  "play": "mint", "close": "coral", "settings": "slate"}


def gear(cx, cy):
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = 34 if (i % 4) in (0, 1) else 26
        pts.append((cx + r * math.cos(a + 0.1), cy + r * math.sin(a + 0.1)))
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"
    return (f'<path d="{d}" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="3" stroke-linejoin="round"/>'
            f'<circle cx="{cx}" cy="{cy}" r="11" fill="#93A3BD"/>')


def make_ui():
    for name, icon in ICONS.items():
        base, shade = COL[BUTTON_COLOURS[name]]
        icon_svg = icon()
        body = (f'<circle cx="64" cy="68" r="58" fill="#24324D" opacity="0.18"/>'
                f'<circle cx="64" cy="64" r="58" fill="{shade}"/>'
                f'<circle cx="64" cy="58" r="52" fill="{base}"/>'
                f'<ellipse cx="46" cy="30" rx="20" ry="9" fill="#FFFFFF" opacity="0.45" transform="rotate(-25 46 30)"/>'
                f'<g transform="translate(0 2)" opacity="0.25" fill="{INK}" stroke="{INK}">{icon_svg.replace("#FFFFFF", INK)}</g>'
                f'{icon_svg}'
                f'<circle cx="64" cy="64" r="58" fill="none" stroke="{INK}" stroke-width="6"/>')
        write(f"UI/Button_{name}.svg", svg_doc(128, 128, body, f"Round {name} button, 128 px; the press area is the circle"))

    filled = (f'<path d="{star_path(64, 66, 56, 27)}" fill="#EDB342" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
              f'<path d="{star_path(62, 62, 48, 23)}" fill="#FFD36E"/>'
              f'<ellipse cx="50" cy="46" rx="10" ry="5" fill="#FFFFFF" opacity="0.7" transform="rotate(-30 50 46)"/>'
              f'<path d="{star_path(64, 66, 56, 27)}" fill="none" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>')
    write("UI/Star_filled.svg", svg_doc(128, 128, filled, "Earned star"))
    empty = (f'<path d="{star_path(64, 66, 56, 27)}" fill="#D7DFEC" stroke="#8D9AB3" stroke-width="7" stroke-linejoin="round"/>'
             f'<path d="{star_path(64, 70, 40, 19)}" fill="#C3CDDE"/>')
    write("UI/Star_empty.svg", svg_doc(128, 128, empty, "Star not earned yet"))
    coin = (f'<circle cx="32" cy="34" r="28" fill="#D99A2B"/>'
            f'<circle cx="32" cy="31" r="26" fill="#FFD36E"/>'
            f'<circle cx="32" cy="31" r="17" fill="none" stroke="#EDB342" stroke-width="4"/>'
            f'<path d="M32 19 q-10 13 0 19 q10 -6 0 -19 Z" fill="#FFF3C4" stroke="#D99A2B" stroke-width="3" stroke-linejoin="round"/>'
            f'<ellipse cx="22" cy="18" rx="7" ry="3.5" fill="#FFFFFF" opacity="0.7" transform="rotate(-30 22 18)"/>'
            f'<circle cx="32" cy="32" r="28" fill="none" stroke="{INK}" stroke-width="4.5"/>')
    write("UI/Coin.svg", svg_doc(64, 64, coin, "Coin"))
    frame = (f'<rect x="3" y="3" width="394" height="42" rx="21" fill="#FFFFFF" stroke="{INK}" stroke-width="6"/>'
             f'<rect x="11" y="11" width="378" height="26" rx="13" fill="#E4EAF3"/>'
             f'<rect x="11" y="11" width="378" height="8" rx="4" fill="#CBD5E4"/>')
    write("UI/InkBar_frame.svg", svg_doc(400, 48, frame, "Ink gauge frame and empty track; nine-slice, 24 px margins; the fill goes 11 px inside", ' preserveAspectRatio="none"'))
    fill = ('<rect x="0" y="0" width="378" height="26" rx="13" fill="#4C8FE0"/>'
            '<rect x="0" y="0" width="378" height="17" rx="8.5" fill="#6FB0F5"/>'
            '<rect x="10" y="5" width="358" height="5" rx="2.5" fill="#FFFFFF" opacity="0.55"/>')
    write("UI/InkBar_fill.svg", svg_doc(378, 26, fill, "Ink gauge fill; nine-slice, 13 px margins; sits 11 px inside the frame", ' preserveAspectRatio="none"'))
    panel = (f'<rect x="3" y="11" width="294" height="286" rx="36" fill="#24324D" opacity="0.16"/>'
             f'<rect x="3" y="3" width="294" height="286" rx="36" fill="#FFF8EC" stroke="{INK}" stroke-width="6"/>'
             f'<rect x="16" y="16" width="268" height="10" rx="5" fill="#FFFFFF" opacity="0.9"/>'
             f'<rect x="6" y="262" width="288" height="24" rx="12" fill="#F3E6CF" opacity="0.7"/>')
    write("UI/Panel.svg", svg_doc(300, 300, panel, "Panel background; nine-slice, 48 px margins", ' preserveAspectRatio="none"'))


def make_background():
    W, H = 1000, 1780
    dots = []
    for j in range(0, 12):
        for i in range(0, 7):
            x = 70 + i * 145 + (72 if j % 2 else 0)
            y = 60 + j * 150
            dots.append(f'<rect x="{x - 18}" y="{y - 18}" width="36" height="36" rx="10" transform="rotate(20 {x} {y})"/>')
    body = ('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#FDF4E6"/><stop offset="0.55" stop-color="#EEF5FB"/><stop offset="1" stop-color="#DDEEFA"/>'
            '</linearGradient></defs>'
            f'<rect width="{W}" height="{H}" fill="url(#sky)"/>'
            f'<g fill="#FFFFFF" opacity="0.45">{"".join(dots)}</g>')
    write("Background.svg", svg_doc(W, H, body, "Level background: 10 x 17.8 world units, centred on the camera"))


# ----------------------------------------------------------------------------- checks

def check():
    for kind, e in SHAPES.items():
        cols = e.get("colliders")
        if not isinstance(cols, list):
            continue
        polys = [c["polygon"] for c in cols if "polygon" in c]
        for p in polys:
            assert len(p) <= 8, (kind, "more than 8 vertices")
            assert area(p) > 0, (kind, "piece not counter-clockwise")
            assert is_convex(p), (kind, "piece not convex")
        if "outline" in e and kind not in ("Glass", "Pinwheel"):
            a_out = area(e["outline"])
            a_sum = sum(area(p) for p in polys)
            assert abs(a_out - a_sum) < 1e-3, (kind, a_out, a_sum)
            assert area(e["outline"]) > 0, kind
        if polys and "outline" not in e and kind not in ("Pipe",):
            x0, y0, x1, y1 = bbox([q for p in polys for q in p])
            assert abs((x1 - x0) - e["size"][0]) < 1e-3 and abs((y1 - y0) - e["size"][1]) < 1e-3, kind
            assert abs(x0 + x1) < 1e-3 and abs(y0 + y1) < 1e-3, (kind, "not centred")


def verify_pixels():
    """Rasterises each item and checks that its collider edge runs along the drawn outline and
    that nothing is drawn well outside it. Needs rsvg-convert and ImageMagick's convert."""
    import subprocess
    import tempfile
    bad = 0
    for kind, e in SHAPES.items():
        cols = e.get("colliders")
        if not isinstance(cols, list) or "nineSlice" in e or kind == "Drop":
            continue
        loops = [e["outline"]] if "outline" in e else [c["polygon"] for c in cols if "polygon" in c]
        circles = [c["circle"] for c in cols if "circle" in c]
        if kind == "Pinwheel":
            circles = []
        svg = os.path.join(ROOT, e["art"][len("Art/"):])
        with tempfile.NamedTemporaryFile(suffix=".png") as png:
            subprocess.run(["rsvg-convert", svg, "-o", png.name], check=True)
            size = subprocess.run(["identify", "-format", "%w %h", png.name], capture_output=True, text=True).stdout.split()
            W, H = int(size[0]), int(size[1])
            raw = subprocess.run(["convert", png.name, "-depth", "8", "rgba:-"], capture_output=True).stdout

        def px(x, y):
            i, j = int(round(W / 2 + x * PPU)), int(round(H / 2 - y * PPU))
            if not (0 <= i < W and 0 <= j < H):
                return (0, 0, 0, 0)
            k = 4 * (j * W + i)
            return tuple(raw[k:k + 4])

        def dark(x, y):
            return any(sum(px(x + dx / PPU, y + dy / PPU)[:3]) < 330 and px(x + dx / PPU, y + dy / PPU)[3] > 200
                       for dx in (-1, 0, 1) for dy in (-1, 0, 1))

        samples = []
        for loop in loops:
            for i in range(len(loop)):
                (x1, y1), (x2, y2) = loop[i], loop[(i + 1) % len(loop)]
                L = math.hypot(x2 - x1, y2 - y1)
                nx, ny = (y2 - y1) / L, -(x2 - x1) / L  # outward for counter-clockwise loops
                if kind == "Glass" and abs(y1 - y2) < 1e-6 and y1 > 0:
                    continue  # the rim caps sit over the top of the walls
                for t in (0.25, 0.5, 0.75):
                    samples.append((x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, nx, ny))
        for c in circles:
            for k in range(16):
                a = 2 * math.pi * k / 16
                samples.append((c["center"][0] + c["radius"] * math.cos(a), c["center"][1] + c["radius"] * math.sin(a),
                                math.cos(a), math.sin(a)))
        for x, y, nx, ny in samples:
            on = dark(x, y)
            off = px(x + nx * 0.06, y + ny * 0.06)[3] < 40
            if not (on and off):
                bad += 1
                print(f"  {kind}: edge at ({x:.2f}, {y:.2f}) on outline {on}, clear outside {off}")
    print("pixel check:", "ok" if bad == 0 else f"{bad} samples off")
    return bad == 0


def main():
    make_shapes()
    make_pinned()
    make_sized()
    make_lid_pinwheel()
    make_glass()
    make_pipe()
    make_drop()
    make_markers()
    make_drawing()
    make_ui()
    make_background()
    __import__("art_flow").make(sys.modules[__name__])
    __import__("art_thermal").make(sys.modules[__name__])
    __import__("art_power").make(sys.modules[__name__])
    __import__("art_cosmetics").make(sys.modules[__name__])
    __import__("art_levels").make(sys.modules[__name__])
    __import__("art_race").make(sys.modules[__name__])
    __import__("art_challenges").make(sys.modules[__name__])
    __import__("art_home").make(sys.modules[__name__])
    __import__("art_event_popups").make(sys.modules[__name__])
    __import__("art_winter").make(sys.modules[__name__])
    __import__("art_mooncake").make(sys.modules[__name__])
    check()
    doc = {
        "pixelsPerUnit": PPU,
        "conventions": [
            "World units, y up; polygons counter-clockwise, relative to the item's origin.",
            "Every sprite is drawn centred on its object's origin at spriteSize (its SVG width and height / 100).",
            "size is the collider's extent; spriteSize adds a margin for the outline, which is drawn centred on the collider edge (0.03 units either side).",
            "Sized items (boards, capsules, disabled zone) are drawn at their data size; their outline lies just inside the collider and nineSlice gives the pixel margins that must not stretch.",
            "outline is the whole concave shape; colliders are its convex pieces (at most 8 vertices each) and tile it exactly.",
            "\"data.size\" / \"data.length\" mean the value from the item's Data record.",
        ],
        "items": SHAPES,
    }
    with open(os.path.join(ROOT, "Items/shapes.json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print(f"{len(WRITTEN)} svg files, {len(SHAPES)} shape entries")
    if "--verify" in sys.argv and not verify_pixels():
        sys.exit(1)


if __name__ == "__main__":
    main()
