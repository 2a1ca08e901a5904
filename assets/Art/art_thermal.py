"""Art of the balloon and the spike, the hot and freezing items and the ice piece, called by
make_art.py with the make_art module itself, so these entries go into Items/shapes.json with
everything else and are checked the same way.

Balloon: a clear skin with a rubber rim; its collider is a ring of quads between the rim's inner
and outer radius (the "ring" entry), which holds the drops inside. Its own check (below) makes
sure the rim's outer edge is the drawn outline and the inside stays see-through.
Hot items glow from yellow to red; freezing boards are pale ice blue; both are static.
Ice: one frozen drop, drawn white so the water colour tints it.
"""
import math
import os
import subprocess
import sys
import tempfile

HOT = ("#FFC857", "#FF7A3D", "#D9412E")        # glow, body, rim
FREEZE = ("#E4F6FF", "#BFE6FB", "#8CC8EC")     # frost, body, shade
BALLOON = ("#FF8FA8", "#E2607F", "#8E3550")     # skin, rim, inner line
STEEL = ("#C9D6E3", "#8FA3B8")

BALLOON_RING = dict(inner=0.8, outer=0.9, segments=24)
KNOT_H = 0.14


def make(m):
    make_balloon(m)
    if "--verify" in sys.argv:
        verify_balloon(m)
    make_spike(m)
    make_hot(m)
    make_freeze(m)
    make_ice(m)


# ----------------------------------------------------------------------------- helpers

def shape_canvas(m, outline):
    x0, y0, x1, y1 = m.bbox(outline)
    c = m.Canvas(x1 - x0 + 2 * m.PAD, y1 - y0 + 2 * m.PAD)
    return c, (x0, y0, x1, y1)


def entry(m, kind, c, box, colliders, outline=None, note=None):
    x0, y0, x1, y1 = box
    e = {"art": f"Art/Items/{kind}.svg", "body": "static",
         "size": [m.r4(x1 - x0), m.r4(y1 - y0)], "spriteSize": [m.r4(c.w / m.PPU), m.r4(c.h / m.PPU)]}
    if outline is not None:
        e["outline"] = [m.pt(p) for p in outline]
    e["colliders"] = colliders
    if note:
        e["note"] = note
    m.SHAPES[kind] = e


def hot_body(m, c, shape, deco=""):
    """The glowing fill of a hot item inside `shape` (an SVG element without fill)."""
    glow, body, rim = HOT
    return "\n".join([
        f'<defs><clipPath id="clip">{shape}</clipPath>'
        f'<linearGradient id="heat" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="{glow}"/>'
        f'<stop offset="0.55" stop-color="{body}"/><stop offset="1" stop-color="{rim}"/></linearGradient></defs>',
        f'<g clip-path="url(#clip)"><rect width="{c.w}" height="{c.h}" fill="url(#heat)"/>{deco}',
        f'<rect width="{c.w}" height="{c.h}" fill="none" stroke="{glow}" stroke-width="14" opacity="0.45"/></g>',
        shape.replace("/>", f' fill="none" stroke="{m.INK}" stroke-width="{m.OUTLINE_W}" stroke-linejoin="round"/>'),
    ])


def heat_waves(c, x0, x1, y0, y1, n=3):
    """Wavy heat lines rising through the middle of a shape (pixel box)."""
    out = []
    w = x1 - x0
    for k in range(n):
        x = x0 + w * (k + 1) / (n + 1)
        h = (y1 - y0) * 0.5
        top = y0 + (y1 - y0) * 0.22
        out.append(f'<path d="M{x:.1f} {top + h:.1f} q-7 {-h / 4:.1f} 0 {-h / 2:.1f} t0 {-h / 2:.1f}" fill="none" '
                   f'stroke="#FFF3C4" stroke-width="4" stroke-linecap="round" opacity="0.75"/>')
    return "".join(out)


def polygon_shape(m, kind, outline, pieces=None, note=None):
    outline = m.ccw(outline)
    (outline,), (cx, cy) = m.recentre([outline])
    if pieces is None:
        assert m.is_convex(outline), kind
        pieces = m.fan_split(outline)
        has_outline = len(pieces) > 1
    else:
        pieces = [[(x - cx, y - cy) for x, y in pc] for pc in pieces]
        has_outline = True
    c, box = shape_canvas(m, outline)
    return outline, pieces, c, box, has_outline


# ----------------------------------------------------------------------------- balloon

def make_balloon(m):
    ri, ro = BALLOON_RING["inner"], BALLOON_RING["outer"]
    c = m.Canvas(2 * ro + 2 * m.PAD, 2 * ro + 2 * m.PAD + 2 * KNOT_H)
    cx, cy = c.x(0), c.y(0)
    skin, rim, line = BALLOON
    R, r = ro * m.PPU, ri * m.PPU
    band = (R + r) / 2
    kx, ky = cx, cy + R  # the knot hangs from the bottom
    body = [
        # the knot and a curl of string, outside the rim
        f'<path d="M{kx - 11:.1f} {ky + 13:.1f} L{kx:.1f} {ky - 2:.1f} L{kx + 11:.1f} {ky + 13:.1f} Z" fill="{rim}" '
        f'stroke="{m.INK}" stroke-width="4" stroke-linejoin="round"/>',
        f'<path d="M{kx:.1f} {ky + 14:.1f} q-6 6 0 11" fill="none" stroke="{m.INK}" stroke-width="3" stroke-linecap="round"/>',
        # a faint film over the water inside
        f'<circle cx="{cx}" cy="{cy}" r="{r:.1f}" fill="{skin}" opacity="0.12"/>',
        # the rubber rim, where the collider is
        f'<circle cx="{cx}" cy="{cy}" r="{band:.1f}" fill="none" stroke="{skin}" stroke-width="{R - r:.1f}"/>',
        f'<path d="M{cx + band * math.cos(math.radians(200)):.1f} {cy - band * math.sin(math.radians(200)):.1f} '
        f'A{band:.1f} {band:.1f} 0 0 0 {cx + band * math.cos(math.radians(290)):.1f} {cy - band * math.sin(math.radians(290)):.1f}" '
        f'fill="none" stroke="{rim}" stroke-width="{(R - r) * 0.6:.1f}" stroke-linecap="round" opacity="0.8"/>',
        f'<circle cx="{cx}" cy="{cy}" r="{r:.1f}" fill="none" stroke="{line}" stroke-width="3"/>',
        # shine
        f'<path d="M{cx + band * math.cos(math.radians(112)):.1f} {cy - band * math.sin(math.radians(112)):.1f} '
        f'A{band:.1f} {band:.1f} 0 0 0 {cx + band * math.cos(math.radians(150)):.1f} {cy - band * math.sin(math.radians(150)):.1f}" '
        f'fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.85"/>',
        f'<ellipse cx="{cx - r * 0.45:.1f}" cy="{cy - r * 0.5:.1f}" rx="{r * 0.16:.1f}" ry="{r * 0.08:.1f}" '
        f'transform="rotate(-40 {cx - r * 0.45:.1f} {cy - r * 0.5:.1f})" fill="#FFFFFF" opacity="0.35"/>',
        f'<circle cx="{cx}" cy="{cy}" r="{R:.1f}" fill="none" stroke="{m.INK}" stroke-width="{m.OUTLINE_W}"/>',
    ]
    m.write("Items/Balloon.svg", m.svg_doc(c.w, c.h, "\n".join(body),
                                           "Balloon: pivot at the centre of the round skin; the knot hangs below it"))
    m.SHAPES["Balloon"] = {
        "art": "Art/Items/Balloon.svg", "body": "dynamic", "size": [2 * ro, 2 * ro],
        "spriteSize": [m.r4(c.w / m.PPU), m.r4(c.h / m.PPU)],
        "colliders": [{"ring": {"center": [0, 0], **BALLOON_RING}}],
        "note": "the ring is quads between inner and outer radius; drops start inside the inner radius",
    }


def verify_balloon(m):
    svg = os.path.join(m.ROOT, "Items/Balloon.svg")
    with tempfile.NamedTemporaryFile(suffix=".png") as png:
        subprocess.run(["rsvg-convert", svg, "-o", png.name], check=True)
        size = subprocess.run(["identify", "-format", "%w %h", png.name], capture_output=True, text=True).stdout.split()
        W, H = int(size[0]), int(size[1])
        raw = subprocess.run(["convert", png.name, "-depth", "8", "rgba:-"], capture_output=True).stdout
    bad = check_balloon(m, raw, W, H)
    for x, y, dark, clear, inside in bad:
        print(f"  Balloon: rim at ({x:.2f}, {y:.2f}) on outline {dark}, clear outside {clear}, see-through inside {inside}")
    if bad:
        sys.exit("Balloon: the drawn rim and its ring of colliders disagree")
    print("balloon ring check: ok")


def check_balloon(m, raw, W, H):
    """The rim's outer edge is the drawn outline with nothing beyond it (but the knot), and the
    inside is see-through."""
    def px(x, y):
        i, j = int(round(W / 2 + x * m.PPU)), int(round(H / 2 - y * m.PPU))
        if not (0 <= i < W and 0 <= j < H):
            return (0, 0, 0, 0)
        k = 4 * (j * W + i)
        return tuple(raw[k:k + 4])

    bad = []
    ri, ro = BALLOON_RING["inner"], BALLOON_RING["outer"]
    for k in range(32):
        a = 2 * math.pi * k / 32
        if abs(math.degrees(a) - 270) < 20:
            continue  # the knot
        ux, uy = math.cos(a), math.sin(a)
        dark = any(sum(px(ro * ux + dx / m.PPU, ro * uy + dy / m.PPU)[:3]) < 330
                   and px(ro * ux + dx / m.PPU, ro * uy + dy / m.PPU)[3] > 200
                   for dx in (-1, 0, 1) for dy in (-1, 0, 1))
        clear = px((ro + 0.06) * ux, (ro + 0.06) * uy)[3] < 40
        inside = px((ri - 0.06) * ux, (ri - 0.06) * uy)[3] < 60
        if not (dark and clear and inside):
            bad.append((round(ro * ux, 2), round(ro * uy, 2), dark, clear, inside))
    return bad


# ----------------------------------------------------------------------------- spike

def make_spike(m):
    # a strip of three teeth on a plate 1 wide, with flat plate between and beside them
    w, plate, tooth_h, base = 1.0, 0.12, 0.38, 0.18
    teeth, tw = 3, 0.3
    outline = [(0, 0), (w, 0), (w, plate)]
    pieces = [[(0, 0), (w, 0), (w, plate), (0, plate)]]
    for k in range(teeth - 1, -1, -1):
        mid = w / 2 + (k - 1) * tw
        outline += [(mid + base / 2, plate), (mid, plate + tooth_h), (mid - base / 2, plate)]
    outline.append((0, plate))
    for k in range(teeth):
        mid = w / 2 + (k - 1) * tw
        pieces.append([(mid - base / 2, plate), (mid + base / 2, plate), (mid, plate + tooth_h)])
    outline, pieces, c, box, _ = polygon_shape(m, "Spike", outline, pieces)
    d = c.path(outline)
    light, dark = STEEL
    body = "\n".join([
        f'<defs><clipPath id="clip"><path d="{d}"/></clipPath>'
        f'<linearGradient id="steel" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#FFFFFF"/>'
        f'<stop offset="0.45" stop-color="{light}"/><stop offset="1" stop-color="{dark}"/></linearGradient></defs>',
        f'<path d="{d}" fill="url(#steel)"/>',
        f'<g clip-path="url(#clip)"><rect x="0" y="{c.y(box[1] + plate):.1f}" width="{c.w}" height="{plate * m.PPU:.1f}" '
        f'fill="#6F8197"/></g>',
        f'<path d="{d}" fill="none" stroke="{m.INK}" stroke-width="{m.OUTLINE_W}" stroke-linejoin="round"/>',
    ])
    m.write("Items/Spike.svg", m.svg_doc(c.w, c.h, body, "Spike: three steel teeth on a plate, pointing up; pivot at the centre"))
    entry(m, "Spike", c, box, [{"polygon": [m.pt(p) for p in m.ccw(pc)]} for pc in pieces], outline,
          note="pops any balloon that touches it")


# ----------------------------------------------------------------------------- hot items

def heart_halves(width, arc_steps=10):
    """A heart as a square on its corner with a half circle on each upper side: its two halves
    (split at x = 0) are convex. Tip at (0, -a), cleft at (0, a). The chord into the cleft is
    long, so the outline there stays clear of the other lobe's."""
    a = width / (1 + math.sqrt(2))
    cx, cy, r = a / 2, a / 2, a / math.sqrt(2)
    angles = [-45 + 140 * i / arc_steps for i in range(arc_steps + 1)] + [135]
    arc = [(cx + r * math.cos(math.radians(t)), cy + r * math.sin(math.radians(t))) for t in angles]
    arc[0], arc[-1] = (a, 0.0), (0.0, a)
    right = [(0.0, -a)] + arc                      # counter-clockwise
    left = [(-x, y) for x, y in reversed(right)]   # mirrored, still counter-clockwise
    outline = right[:-1] + [(0.0, a)] + left[1:-1]
    return outline, right, left


def make_hot(m):
    # ball
    rad = 0.45
    c = m.Canvas(2 * rad + 2 * m.PAD, 2 * rad + 2 * m.PAD)
    cx, cy, rp = c.w / 2, c.h / 2, rad * m.PPU
    shape = f'<circle cx="{cx}" cy="{cy}" r="{rp}"/>'
    m.write("Items/HotBallStatic1.svg", m.svg_doc(c.w, c.h, hot_body(m, c, shape, heat_waves(c, cx - rp, cx + rp, cy - rp, cy + rp)),
                                                  "HotBallStatic1: a glowing hot ball; pivot at the centre"))
    entry(m, "HotBallStatic1", c, (-rad, -rad, rad, rad), [{"circle": {"center": [0, 0], "radius": rad}}])

    # triangle, pointing up
    tri = m.regular(3, 0.7)
    outline, pieces, c, box, has = polygon_shape(m, "HotTriangleStatic1", tri)
    d = c.path(outline)
    x0, y0, x1, y1 = c.x(box[0]), c.y(box[3]), c.x(box[2]), c.y(box[1])
    m.write("Items/HotTriangleStatic1.svg", m.svg_doc(c.w, c.h, hot_body(m, c, f'<path d="{d}"/>', heat_waves(c, x0 + 20, x1 - 20, y0 + 25, y1)),
                                                      "HotTriangleStatic1: a glowing hot triangle; pivot at the centre of its box"))
    entry(m, "HotTriangleStatic1", c, box, [{"polygon": [m.pt(p) for p in m.ccw(pc)]} for pc in pieces],
          outline if has else None)

    # heart
    outline, right, left = heart_halves(1.1)
    pieces = []
    for half in (right, left):
        assert m.is_convex(half) and m.area(half) > 0, "heart half not convex"
        pieces += m.fan_split(half)
    outline, pieces, c, box, _ = polygon_shape(m, "HotLoveStatic1", outline, pieces)
    d = c.path(outline)
    x0, y0, x1, y1 = c.x(box[0]), c.y(box[3]), c.x(box[2]), c.y(box[1])
    m.write("Items/HotLoveStatic1.svg", m.svg_doc(c.w, c.h, hot_body(m, c, f'<path d="{d}"/>', heat_waves(c, x0 + 15, x1 - 15, y0 + 10, y1 - 20)),
                                                  "HotLoveStatic1: a glowing hot heart; pivot at the centre of its box"))
    entry(m, "HotLoveStatic1", c, box, [{"polygon": [m.pt(p) for p in m.ccw(pc)]} for pc in pieces], outline)

    # board, drawn at the item's size
    def embers(W, H):
        glow = HOT[0]
        return (f'<rect x="0" y="{H * 0.55:.1f}" width="{W}" height="{H}" fill="{glow}" opacity="0.55"/>'
                + "".join(f'<circle cx="{x}" cy="{H * 0.62:.1f}" r="3.5" fill="#FFF3C4" opacity="0.9"/>' for x in (12, W - 12)))
    e = m.nine_slice_board("HotBoardStatic", 2.0, 0.4, HOT[1], HOT[2], 12, 18, embers,
                           "HotBoardStatic: a glowing hot plate, drawn at the item's size (nine-slice, 18 px margins)")
    e.update(body="static", colliders=[{"box": {"center": [0, 0], "size": "data.size"}}])
    m.SHAPES["HotBoardStatic"] = e


# ----------------------------------------------------------------------------- freezing items

def make_freeze(m):
    def frost(W, H):
        flake = []
        for x in (13, W - 13):
            y = H / 2 - 1
            for a in (0, 60, 120):
                dx, dy = 6 * math.cos(math.radians(a)), 6 * math.sin(math.radians(a))
                flake.append(f'<line x1="{x - dx:.1f}" y1="{y - dy:.1f}" x2="{x + dx:.1f}" y2="{y + dy:.1f}" '
                             f'stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round"/>')
        flake.append(f'<line x1="26" y1="{H * 0.7:.1f}" x2="{W - 26}" y2="{H * 0.7:.1f}" stroke="#FFFFFF" '
                     f'stroke-width="2.5" opacity="0.7" stroke-linecap="round" stroke-dasharray="3 9"/>')
        return "".join(flake)
    e = m.nine_slice_board("FreezeBoardStatic", 2.0, 0.4, FREEZE[1], FREEZE[2], 12, 18, frost,
                           "FreezeBoardStatic: a frosted ice plate, drawn at the item's size (nine-slice, 18 px margins)")
    e.update(body="static", colliders=[{"box": {"center": [0, 0], "size": "data.size"}}])
    m.SHAPES["FreezeBoardStatic"] = e


def make_ice(m):
    r = 0.1  # one frozen drop, the drop's own circle: ice made where a drop was overlaps nothing new
    c = m.Canvas(2 * r + 2 * m.PAD, 2 * r + 2 * m.PAD)
    cx, cy, R = c.w / 2, c.h / 2, r * m.PPU
    facet = " ".join(f"{cx + R * 0.78 * math.cos(math.radians(a)):.1f},{cy - R * 0.78 * math.sin(math.radians(a)):.1f}"
                     for a in (100, 160, 220, 280, 340, 40))
    body = "\n".join([
        f'<circle cx="{cx}" cy="{cy}" r="{R}" fill="#FFFFFF"/>',
        f'<polygon points="{facet}" fill="#D6E6F2"/>',
        f'<path d="M{cx - R * 0.45:.1f} {cy - R * 0.1:.1f} l{R * 0.35:.1f} {-R * 0.35:.1f}" stroke="#FFFFFF" '
        f'stroke-width="2.5" stroke-linecap="round"/>',
        f'<circle cx="{cx}" cy="{cy}" r="{R}" fill="none" stroke="{m.INK}" stroke-width="3"/>',
    ])
    m.write("Items/Ice.svg", m.svg_doc(c.w, c.h, body,
                                       "Ice: one frozen drop, white so the water colour tints it; pivot at the centre"))
    entry(m, "Ice", c, (-r, -r, r, r), [{"circle": {"center": [0, 0], "radius": r}}],
          note="a static body where the drop froze, at the drop's scale; tinted with the water colour at alpha 0.7")
