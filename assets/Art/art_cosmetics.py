"""Art of the cosmetics, called by make_art.py with the make_art module itself (or run alone:
python3 assets/Art/art_cosmetics.py). Names bind: they are the catalogue's resource names.

Cosmetics/Glasses/<resourcesName>.svg: a glass body on the shape of Items/Glass (same walls, so
the colliders still match), on a larger canvas centred on the glass origin that leaves room
for ears, horns and hats. "glass-01" is drawn white: the catalogue tints it with each glass's
colour. The others carry their own colours and are tinted white.
Cosmetics/Faces/<name>.svg: faces on the canvas of Items/Glass (162 x 192), centred on the glass
origin. Names end in -03 (sad), -02 (happy), -01 (excited), and -05 / -04 for the two eating
frames; the numbered sets are <set>_face_3 (sad), _2 (happy), _1 (excited).
Cosmetics/Pencils/<resourcesName>.svg: the frame of Drawing/Pencil.svg (tip at the centre).
Cosmetics/Waters/<id>.svg and Cosmetics/Inks/<id>.svg: swatches for the cosmetics screen.
"""
import colorsys
import hashlib
import os
import sys

# ----------------------------------------------------------------------------- the catalogue's names

# resourcesName -> (fill, accent, decoration); decorations are drawn by DECOS below.
GLASS_BODIES = {
    "glass-01": ("#FFFFFF", "#E6EEF5", "plain"),
    "glass_color-06": ("#FFD86B", "#B5722F", "giraffe"),
    "glass_color-07": ("#9ED8F7", "#4F86C6", "cap"),
    "glass_color-08": ("#FFFFFF", "#F7A8D8", "unicorn"),
    "glass_color-09": ("#FF9A3C", "#D9661E", "pumpkin"),
    "glass_color-10": ("#8FD36B", "#4E7F3A", "bolts"),
    "glass_color-11": ("#C98545", "#FFFFFF", "icing"),
    "glass_color-12": ("#7DD13B", "#4C8A22", "fur"),
    "glass_color-13": ("#FFFFFF", "#E84A3C", "scarf"),
    "glass_color-14": ("#E8453C", "#FFFFFF", "santa"),
    "glass_color-15": ("#B5763A", "#7A4A1E", "antlers"),
    "glass_color-16": ("#FFB3C8", "#FF5A7E", "hearts"),
    "glass_color-17": ("#FF9FC4", "#E0457E", "bow"),
    "glass_color-18": ("#8FC3FF", "#3F6FD1", "tie"),
    "glass_color-19": ("#FFE45C", "#FF8A1F", "comb"),
    "glass_color-20": ("#FFFFFF", "#FFB6CF", "bunny"),
    "glass_color-21": ("#4D4D4D", "#FFB6CF", "bunny"),
    "glass_color-32": ("#FFD54A", "#C99416", "crown"),
    "glass_color-35": ("#FFC9A8", "#E05A5A", "lantern"),
    "glass_color-36": ("#A8D8FF", "#3B6FC2", "lantern"),
    "glass_color-37": ("#FFD1F0", "#C776D8", "halo"),
    "glass_32": ("#D9CFC9", "#6E625D", "stitch"),
    "glass_33": ("#8A80FF", "#FFFFFF", "polka"),
    "glass_34": ("#9BE15D", "#5FB82C", "slime"),
    "glass_35": ("#FFB3E6", "#E0559F", "dots"),
    "glass_36": ("#E84040", "#8E1C1C", "horns"),
    "glass_37": ("#C9A3FF", "#7B47D1", "stars"),
    "glass_38": ("#E0A96A", "#8A5A2B", "cowboy"),
    "glass_39": ("#F0C890", "#A0682E", "dogears"),
    "glass_40": ("#FFFFFF", "#3E7BE0", "stripes"),
    "glass_41": ("#FF9F9F", "#E04C6B", "lips"),
    "glass_42": ("#A9E6FF", "#4FA9DB", "drops"),
    "glass_43": ("#FFE34D", "#F29A00", "flip"),
    "glass_44": ("#FFFFFF", "#3DB37A", "mirror"),
    "glass_45": ("#C7D3DD", "#5E6F80", "lines"),
}

# Face sets: the prefix of their three names and the look of their features.
FACE_SETS = {
    "emotions_2": dict(),
    "emotions_dog": dict(nose="#3A2A22", ears="#8A5A2B"),
    "emotions_pig": dict(snout="#FF9FB0", cheeks="#FF7F9A"),
    "emotions_panda": dict(patches="#2F3B57"),
    "emotions_cat_1": dict(whiskers=True, nose="#FF8FA8"),
    "emotions_cat_2": dict(whiskers=True, nose="#E0457E"),
    "emotions_unicorn": dict(lashes=True, cheeks="#F7A8D8"),
    "emotions_person_1": dict(brows=True),
    "emotions_person_2": dict(glasses=True),
    "emotions_person_3": dict(moustache=True),
    "emotions_squirrel": dict(teeth=True, cheeks="#E8A060"),
    "emotions_dracula": dict(fangs=True, brows=True),
    "emotions_frankenstein": dict(scar=True, brows=True),
    "emotions_pumpkin": dict(triangle=True, ink="#5A2A00"),
    "emotions_bird_1": dict(beak="#FF9A1F"),
    "emotions_bear_1": dict(nose="#5A3A22", snout="#F2D0A8"),
    "emotions_giraffe": dict(nose="#8A5A2B", cheeks="#FFB070"),
    "emotions_person_6": dict(freckles=True),
    "emotions_ginger": dict(icing=True),
    "emotions_grinch": dict(brows=True, ink="#2E4A12"),
    "emotions_rudolph": dict(nose="#E8302A", big_nose=True),
    "emotions_santa": dict(beard=True),
    "emotions_snowman": dict(carrot=True, coal=True),
    "emotions_cupid": dict(lashes=True, cheeks="#FF5A7E"),
    "emotions_boy_val": dict(cheeks="#FF7FA0", brows=True),
    "emotions_girl_val": dict(lashes=True, cheeks="#FF7FA0"),
    "emotions_rabbit_black_easter": dict(teeth=True, nose="#FFB6CF", eye_shine="#FFFFFF"),
    "emotions_rabbit_white_easter": dict(teeth=True, nose="#FFB6CF"),
    "emotions_chicken_easter": dict(beak="#FF8A1F"),
    "emotions_VVIP_1": dict(shades=True),
    "emotions_mid_autumn_boy": dict(cheeks="#FF8F8F", brows=True),
    "emotions_mid_autumn_girl": dict(lashes=True, cheeks="#FF8F8F"),
    "emotions_mid_autumn_goddess": dict(lashes=True, cheeks="#FFA8E0", dot="#E0457E"),
}
# The numbered sets: the set name and the look.
NUMBERED_FACE_SETS = {
    "stitch": dict(stitches=True), "polka": dict(cheeks="#FFFFFF"), "slimy": dict(drool=True),
    "dot": dict(dot_eyes=True), "devil": dict(fangs=True, brows=True), "violet": dict(lashes=True),
    "cowboy": dict(moustache=True), "dog": dict(nose="#3A2A22", tongue=True),
    "stripes": dict(glasses=True), "flirty": dict(wink=True, cheeks="#FF7F9A"),
    "crybaby": dict(tears=True), "upside": dict(upside=True), "doc": dict(glasses=True, brows=True),
    "straight": dict(straight=True),
}

PENCILS = ["pencil-%02d" % i for i in range(1, 27)] + ["pencil_%d" % i for i in range(32, 46)]


# ----------------------------------------------------------------------------- helpers

def shade(hex_colour, k):
    """The colour darkened (k < 1) or lightened (k > 1) in lightness."""
    r, g, b = (int(hex_colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    l = max(0.0, min(1.0, l * k if k < 1 else l + (1 - l) * (k - 1)))
    r, g, b = colorsys.hls_to_rgb(h, l, s)
    return "#%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255))


def seeded(name, n):
    """n numbers in 0..1 from a name, so every run draws the same."""
    d = b""
    while len(d) < n:
        d += hashlib.sha256((name + str(len(d))).encode()).digest()
    return [d[i] / 255 for i in range(n)]


# ----------------------------------------------------------------------------- glass bodies

BODY_MARGIN = 0.3  # units of room on every side of the glass canvas for ears and hats


def make_bodies(m):
    outline, inside, _, (ixb, yb, ix1, y1) = m.glass_geometry()
    gc = m.glass_canvas()
    c = m.Canvas(gc.w / m.PPU + 2 * BODY_MARGIN, gc.h / m.PPU + 2 * BODY_MARGIN)
    d_out = c.path(m.ccw(outline))
    top_w = m.GLASS["top"]
    for name, (fill, accent, deco) in GLASS_BODIES.items():
        clip_id = "walls"
        parts = [f'<defs><clipPath id="{clip_id}"><path d="{d_out}"/></clipPath></defs>']
        # Accessories behind the glass first (ears stand behind the rim).
        parts.append(DECOS_BEHIND.get(deco, lambda *a: "")(c, fill, accent, y1, top_w))
        parts.append(f'<path d="{d_out}" fill="{fill}" fill-opacity="0.9"/>')
        parts.append(f'<g clip-path="url(#{clip_id})">{PATTERNS.get(deco, lambda *a: "")(c, fill, accent, y1, top_w)}</g>')
        parts.append(f'<path d="M{c.x(-ix1 + 0.13):.1f} {c.y(y1 - 0.22):.1f} L{c.x(-ixb + 0.12):.1f} {c.y(yb + 0.5):.1f}" '
                     f'stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" opacity="0.7"/>')
        parts.append(f'<path d="{d_out}" fill="none" stroke="{m.INK}" stroke-width="{m.OUTLINE_W}" stroke-linejoin="round"/>')
        for x in (-(ix1 + m.GLASS["wall"] / 2), ix1 + m.GLASS["wall"] / 2):
            parts.append(f'<rect x="{c.x(x) - 10:.1f}" y="{c.y(y1) - 4:.1f}" width="20" height="10" rx="5" '
                         f'fill="{shade(fill, 1.3)}" stroke="{m.INK}" stroke-width="4"/>')
        parts.append(DECOS_FRONT.get(deco, lambda *a: "")(c, fill, accent, y1, top_w))
        m.write(f"Cosmetics/Glasses/{name}.svg",
                m.svg_doc(c.w, c.h, "".join(parts),
                          f"Glass body {name}: the walls of Items/Glass with {deco} dressing; "
                          f"pivot at the canvas centre, {BODY_MARGIN} units of room on every side"))


def _spots(c, n, colour, r, seed, opacity=1.0):
    vals = seeded(seed, 2 * n)
    return "".join(f'<circle cx="{c.x(-0.8 + 1.6 * vals[2 * i]):.1f}" cy="{c.y(-0.9 + 1.8 * vals[2 * i + 1]):.1f}" '
                   f'r="{r}" fill="{colour}" opacity="{opacity}"/>' for i in range(n))


def _bands(c, colour, ys, h):
    return "".join(f'<rect x="0" y="{c.y(y):.1f}" width="{c.w}" height="{h}" fill="{colour}"/>' for y in ys)


PATTERNS = {
    "giraffe": lambda c, f, a, y1, w: _spots(c, 14, a, 9, "giraffe"),
    "pumpkin": lambda c, f, a, y1, w: "".join(f'<rect x="{c.x(x) - 3:.1f}" y="0" width="6" height="{c.h}" fill="{a}"/>' for x in (-0.45, -0.15, 0.15, 0.45)),
    "bolts": lambda c, f, a, y1, w: _bands(c, a, (0.6,), 8),
    "icing": lambda c, f, a, y1, w: _bands(c, a, (0.7, -0.5), 7),
    "fur": lambda c, f, a, y1, w: _spots(c, 20, a, 5, "fur"),
    "scarf": lambda c, f, a, y1, w: _bands(c, a, (0.35,), 14),
    "santa": lambda c, f, a, y1, w: _bands(c, a, (0.85, -0.7), 14),
    "hearts": lambda c, f, a, y1, w: _spots(c, 10, a, 7, "hearts"),
    "comb": lambda c, f, a, y1, w: _bands(c, a, (-0.75,), 8),
    "crown": lambda c, f, a, y1, w: _bands(c, a, (0.8, -0.75), 6),
    "lantern": lambda c, f, a, y1, w: _bands(c, a, (0.8, 0.0, -0.75), 6),
    "halo": lambda c, f, a, y1, w: _spots(c, 12, "#FFFFFF", 5, "halo", 0.8),
    "stitch": lambda c, f, a, y1, w: "".join(f'<rect x="0" y="{c.y(y):.1f}" width="{c.w}" height="3" fill="{a}" stroke-dasharray="6 4"/>' for y in (0.5, -0.1, -0.6)),
    "polka": lambda c, f, a, y1, w: _spots(c, 18, a, 6, "polka"),
    "slime": lambda c, f, a, y1, w: _spots(c, 16, a, 8, "slime", 0.8),
    "dots": lambda c, f, a, y1, w: _spots(c, 24, a, 4, "dots"),
    "horns": lambda c, f, a, y1, w: _bands(c, a, (-0.75,), 10),
    "stars": lambda c, f, a, y1, w: _spots(c, 14, a, 5, "stars"),
    "cowboy": lambda c, f, a, y1, w: _bands(c, a, (0.2,), 10),
    "dogears": lambda c, f, a, y1, w: _spots(c, 6, a, 11, "dog"),
    "stripes": lambda c, f, a, y1, w: _bands(c, a, (0.75, 0.45, 0.15, -0.15, -0.45, -0.75), 10),
    "lips": lambda c, f, a, y1, w: _spots(c, 8, a, 7, "lips"),
    "drops": lambda c, f, a, y1, w: _spots(c, 12, a, 6, "drops"),
    "flip": lambda c, f, a, y1, w: _bands(c, a, (-0.2,), 20),
    "mirror": lambda c, f, a, y1, w: "".join(f'<rect x="{c.x(x) - 4:.1f}" y="0" width="8" height="{c.h}" fill="{a}"/>' for x in (-0.55, 0.55)),
    "lines": lambda c, f, a, y1, w: _bands(c, a, (0.6, 0.0, -0.6), 3),
    "unicorn": lambda c, f, a, y1, w: _bands(c, a, (0.7,), 10) + _bands(c, "#A8D8FF", (0.55,), 10),
    "cap": lambda c, f, a, y1, w: _bands(c, a, (-0.7,), 10),
    "bow": lambda c, f, a, y1, w: _spots(c, 8, "#FFFFFF", 5, "bow", 0.8),
    "tie": lambda c, f, a, y1, w: _bands(c, a, (0.75,), 8),
    "antlers": lambda c, f, a, y1, w: _spots(c, 8, shade(f, 1.3), 6, "antlers"),
    "bunny": lambda c, f, a, y1, w: _bands(c, shade(f, 0.85), (-0.75,), 10),
}


def _ears(c, y1, colour, inner, ink, dx=0.5, h=0.28, r=0.14):
    out = []
    for s in (-1, 1):
        cx, cy = c.x(s * dx), c.y(y1 + h * 0.5)
        out.append(f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{r * 100:.0f}" ry="{h * 100:.0f}" fill="{colour}" stroke="{ink}" stroke-width="5"/>')
        out.append(f'<ellipse cx="{cx:.1f}" cy="{cy + 4:.1f}" rx="{r * 50:.0f}" ry="{h * 60:.0f}" fill="{inner}"/>')
    return "".join(out)


def _spikes(c, y1, colour, ink, xs, h, w=0.1):
    return "".join(f'<path d="M{c.x(x - w):.1f} {c.y(y1):.1f} L{c.x(x):.1f} {c.y(y1 + h):.1f} L{c.x(x + w):.1f} {c.y(y1):.1f} Z" '
                   f'fill="{colour}" stroke="{ink}" stroke-width="5" stroke-linejoin="round"/>' for x in xs)


INK = "#2F3B57"
DECOS_BEHIND = {
    "bunny": lambda c, f, a, y1, w: _ears(c, y1, f, a, INK, 0.35, 0.28, 0.1),
    "dogears": lambda c, f, a, y1, w: _ears(c, y1 - 0.1, a, shade(a, 1.3), INK, 0.7, 0.2, 0.12),
    "giraffe": lambda c, f, a, y1, w: _spikes(c, y1, a, INK, (-0.4, 0.4), 0.22, 0.04),
    "horns": lambda c, f, a, y1, w: _spikes(c, y1, a, INK, (-0.5, 0.5), 0.25),
    "antlers": lambda c, f, a, y1, w: _spikes(c, y1, a, INK, (-0.55, -0.35, 0.35, 0.55), 0.24, 0.06),
    "unicorn": lambda c, f, a, y1, w: _spikes(c, y1, "#FFE27A", INK, (0.0,), 0.28, 0.08),
    "comb": lambda c, f, a, y1, w: _spikes(c, y1, "#E8453C", INK, (-0.12, 0.0, 0.12), 0.18, 0.07),
    "crown": lambda c, f, a, y1, w: _spikes(c, y1, a, INK, (-0.3, 0.0, 0.3), 0.24, 0.12),
    "fur": lambda c, f, a, y1, w: _spikes(c, y1, a, INK, (-0.6, -0.2, 0.2, 0.6), 0.12, 0.1),
}


def _hat(c, y1, colour, band, ink, w=0.9, h=0.22, brim=1.3):
    x0, x1 = c.x(-w / 2), c.x(w / 2)
    return (f'<rect x="{c.x(-brim / 2):.1f}" y="{c.y(y1 + 0.05):.1f}" width="{brim * 100:.0f}" height="8" rx="4" fill="{colour}" stroke="{ink}" stroke-width="4"/>'
            f'<rect x="{x0:.1f}" y="{c.y(y1 + 0.05 + h):.1f}" width="{x1 - x0:.1f}" height="{h * 100:.0f}" rx="6" fill="{colour}" stroke="{ink}" stroke-width="4"/>'
            f'<rect x="{x0:.1f}" y="{c.y(y1 + 0.12):.1f}" width="{x1 - x0:.1f}" height="6" fill="{band}"/>')


DECOS_FRONT = {
    "cowboy": lambda c, f, a, y1, w: _hat(c, y1, a, "#3A2A22", INK),
    "santa": lambda c, f, a, y1, w: (f'<path d="M{c.x(-0.45):.1f} {c.y(y1 + 0.05):.1f} Q{c.x(0.1):.1f} {c.y(y1 + 0.3):.1f} {c.x(0.55):.1f} {c.y(y1 + 0.18):.1f} '
                                    f'L{c.x(0.45):.1f} {c.y(y1 + 0.05):.1f} Z" fill="{f}" stroke="{INK}" stroke-width="4"/>'
                                    f'<circle cx="{c.x(0.58):.1f}" cy="{c.y(y1 + 0.18):.1f}" r="8" fill="#FFFFFF" stroke="{INK}" stroke-width="3"/>'),
    "cap": lambda c, f, a, y1, w: _hat(c, y1, a, "#FFFFFF", INK, 0.8, 0.14, 1.0),
    "halo": lambda c, f, a, y1, w: f'<ellipse cx="{c.x(0):.1f}" cy="{c.y(y1 + 0.18):.1f}" rx="40" ry="9" fill="none" stroke="#FFE27A" stroke-width="6"/>',
    "bow": lambda c, f, a, y1, w: (f'<path d="M{c.x(0.25):.1f} {c.y(y1 + 0.02):.1f} l-22 -14 v28 Z M{c.x(0.25):.1f} {c.y(y1 + 0.02):.1f} l22 -14 v28 Z" fill="{a}" stroke="{INK}" stroke-width="3"/>'),
    "tie": lambda c, f, a, y1, w: (f'<path d="M{c.x(-0.1):.1f} {c.y(-0.72):.1f} h20 l-4 -8 h-12 Z" fill="{a}" stroke="{INK}" stroke-width="3"/>'),
    "bolts": lambda c, f, a, y1, w: "".join(f'<rect x="{c.x(s * 0.82) - 8:.1f}" y="{c.y(0.1) - 6:.1f}" width="16" height="12" rx="3" fill="#B0B8C0" stroke="{INK}" stroke-width="3"/>' for s in (-1, 1)),
    "lantern": lambda c, f, a, y1, w: f'<circle cx="{c.x(0.62):.1f}" cy="{c.y(y1 + 0.12):.1f}" r="10" fill="{a}" stroke="{INK}" stroke-width="3"/>',
}


# ----------------------------------------------------------------------------- faces

def face_names():
    """(file name, set look, mood) for every face the catalogue names."""
    out = []
    for prefix, look in FACE_SETS.items():
        for suffix, mood in (("-03", "sad"), ("-02", "happy"), ("-01", "excited")):
            out.append((prefix + suffix, look, mood))
    out.append(("emotions_mid_autumn_goddess-05", FACE_SETS["emotions_mid_autumn_goddess"], "eating_open"))
    out.append(("emotions_mid_autumn_goddess-04", FACE_SETS["emotions_mid_autumn_goddess"], "eating_closed"))
    for name, look in NUMBERED_FACE_SETS.items():
        frame = "02" if name == "dog" else "01"
        for n, mood in ((3, "sad"), (2, "happy"), (1, "excited")):
            out.append((f"{name}_face_{n}-{frame}", look, mood))
    return out


def face_parts(c, m, look, mood):
    ink = look.get("ink", m.INK)
    fx, fy = c.w / 2, c.y(m.FACE_Y)
    ex, ey, my = 24, -14, 20
    stroke = f'fill="none" stroke="{ink}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"'
    p = []
    cheek = look.get("cheeks", "#FF8FA8")
    if look.get("patches"):
        p += [f'<ellipse cx="{fx + s * ex}" cy="{fy + ey}" rx="15" ry="12" fill="{look["patches"]}" opacity="0.9"/>' for s in (-1, 1)]
    if mood in ("happy", "eating_open", "eating_closed") or "cheeks" in look:
        p += [f'<ellipse cx="{fx + s * 40}" cy="{fy + 8}" rx="11" ry="6" fill="{cheek}" opacity="0.55"/>' for s in (-1, 1)]
    # eyes
    eye_fill = "#FFFFFF" if look.get("patches") else ink
    shine = look.get("eye_shine", "#FFFFFF" if not look.get("patches") else ink)
    closed = mood in ("happy", "eating_open", "eating_closed")
    for s in (-1, 1):
        x, y = fx + s * ex, fy + ey
        if look.get("shades"):
            continue
        if look.get("wink") and s == 1 and mood != "sad":
            p.append(f'<path d="M{x - 8} {y} H{x + 8}" {stroke}/>')
        elif closed:
            p.append(f'<path d="M{x - 9} {y + 3} Q{x} {y - 10} {x + 9} {y + 3}" {stroke}/>')
        elif look.get("dot_eyes"):
            p.append(f'<circle cx="{x}" cy="{y}" r="4" fill="{ink}"/>')
        elif look.get("straight"):
            p.append(f'<path d="M{x - 8} {y} H{x + 8}" {stroke}/>')
        else:
            r = 10 if mood == "excited" else 7
            p.append(f'<ellipse cx="{x}" cy="{y}" rx="{r * 0.85:.1f}" ry="{r}" fill="{eye_fill}"/>')
            p.append(f'<circle cx="{x - 2.5}" cy="{y - 3}" r="{r * 0.33:.1f}" fill="{shine}"/>')
        if look.get("lashes"):
            p.append(f'<path d="M{x + s * 7} {y - 7} l{s * 6} -6 M{x + s * 3} {y - 9} l{s * 3} -7" {stroke} stroke-width="3"/>'.replace('stroke-width="6" ', ''))
        if look.get("brows") or mood == "sad":
            # worried brows rise towards the middle; the others lie flat
            outer = y - 9 if mood == "sad" else y - 17
            p.append(f'<path d="M{x - s * 9} {y - 17} L{x + s * 9} {outer}" {stroke}/>'.replace('stroke-width="6" ', 'stroke-width="5" '))
    if look.get("shades"):
        p.append(f'<rect x="{fx - ex - 14}" y="{fy + ey - 9}" width="{2 * ex + 28}" height="18" rx="8" fill="{ink}"/>'
                 f'<rect x="{fx - ex - 8}" y="{fy + ey - 5}" width="10" height="4" rx="2" fill="#FFFFFF" opacity="0.7"/>')
    if look.get("glasses"):
        p += [f'<circle cx="{fx + s * ex}" cy="{fy + ey}" r="14" fill="none" stroke="{ink}" stroke-width="3.5"/>' for s in (-1, 1)]
        p.append(f'<path d="M{fx - ex + 14} {fy + ey} H{fx + ex - 14}" stroke="{ink}" stroke-width="3.5"/>')
    # nose and snout
    if look.get("snout"):
        p.append(f'<ellipse cx="{fx}" cy="{fy + 4}" rx="13" ry="9" fill="{look["snout"]}" stroke="{ink}" stroke-width="3"/>'
                 f'<circle cx="{fx - 4}" cy="{fy + 4}" r="2.2" fill="{ink}"/><circle cx="{fx + 4}" cy="{fy + 4}" r="2.2" fill="{ink}"/>')
    if look.get("nose"):
        r = 9 if look.get("big_nose") else 5
        p.append(f'<ellipse cx="{fx}" cy="{fy + 4}" rx="{r + 1}" ry="{r}" fill="{look["nose"]}"/>')
    if look.get("beak"):
        p.append(f'<path d="M{fx - 9} {fy + 2} L{fx + 9} {fy + 2} L{fx} {fy + 14} Z" fill="{look["beak"]}" stroke="{ink}" stroke-width="3" stroke-linejoin="round"/>')
    if look.get("carrot"):
        p.append(f'<path d="M{fx} {fy} L{fx + 24} {fy + 5} L{fx} {fy + 10} Z" fill="#FF8A1F" stroke="{ink}" stroke-width="2.5" stroke-linejoin="round"/>')
    if look.get("whiskers"):
        p += [f'<path d="M{fx + s * 12} {fy + 6 + k * 6} l{s * 22} {k * 4}" stroke="{ink}" stroke-width="2.5" stroke-linecap="round"/>' for s in (-1, 1) for k in (-1, 1)]
    if look.get("freckles"):
        p += [f'<circle cx="{fx + s * (36 + k * 6)}" cy="{fy + 2 + k * 3}" r="1.8" fill="#B5722F"/>' for s in (-1, 1) for k in (-1, 0, 1)]
    if look.get("scar"):
        p.append(f'<path d="M{fx - 30} {fy - 40} l20 6 M{fx - 26} {fy - 44} v10 M{fx - 18} {fy - 42} v10" stroke="{ink}" stroke-width="2.5"/>')
    if look.get("dot"):
        p.append(f'<circle cx="{fx}" cy="{fy - 38}" r="4" fill="{look["dot"]}"/>')
    if look.get("stitches"):
        p.append(f'<path d="M{fx - 40} {fy - 30} l80 0" stroke="{ink}" stroke-width="2.5" stroke-dasharray="5 5"/>')
    # mouth
    if look.get("upside") and mood != "sad":
        mood = "sad_mouth"
    if mood in ("sad", "sad_mouth"):
        p.append(f'<path d="M{fx - 14} {fy + my + 8} Q{fx} {fy + my - 6} {fx + 14} {fy + my + 8}" {stroke}/>')
        if mood == "sad" or look.get("tears"):
            p.append(f'<path d="M{fx + ex + 9} {fy + ey + 6} q-5 9 0 12 q5 -3 0 -12 Z" fill="#7CC6FE" stroke="{ink}" stroke-width="2.5"/>')
    elif look.get("straight"):
        p.append(f'<path d="M{fx - 14} {fy + my + 2} H{fx + 14}" {stroke}/>')
    elif mood == "excited":
        p.append(f'<path d="M{fx - 16} {fy + my - 4} Q{fx} {fy + my + 2} {fx + 16} {fy + my - 4} Q{fx + 14} {fy + my + 20} {fx} {fy + my + 20} '
                 f'Q{fx - 14} {fy + my + 20} {fx - 16} {fy + my - 4} Z" fill="{ink}" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>'
                 f'<ellipse cx="{fx}" cy="{fy + my + 14}" rx="8" ry="4.5" fill="#FF8FA8"/>')
    elif mood == "happy":
        p.append(f'<path d="M{fx - 22} {fy + my - 6} Q{fx} {fy + my + 2} {fx + 22} {fy + my - 6} Q{fx + 18} {fy + my + 22} {fx} {fy + my + 22} '
                 f'Q{fx - 18} {fy + my + 22} {fx - 22} {fy + my - 6} Z" fill="{ink}" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>'
                 f'<ellipse cx="{fx}" cy="{fy + my + 15}" rx="10" ry="5" fill="#FF8FA8"/>')
    elif mood == "eating_open":
        p.append(f'<ellipse cx="{fx}" cy="{fy + my + 6}" rx="15" ry="15" fill="{ink}"/>'
                 f'<ellipse cx="{fx}" cy="{fy + my + 14}" rx="9" ry="5" fill="#FF8FA8"/>')
    else:  # eating_closed
        p.append(f'<path d="M{fx - 16} {fy + my + 6} q8 -6 16 0 q8 6 16 0" {stroke}/>')
    if look.get("fangs") and mood in ("happy", "excited"):
        p += [f'<path d="M{fx + s * 8} {fy + my - 3} l{s * -3} 8 l{s * -3} -8 Z" fill="#FFFFFF"/>' for s in (-1, 1)]
    if look.get("teeth") and mood in ("happy", "excited"):
        p.append(f'<rect x="{fx - 7}" y="{fy + my - 3}" width="14" height="8" fill="#FFFFFF" stroke="{ink}" stroke-width="1.5"/>')
    if look.get("tongue") and mood in ("happy", "excited"):
        p.append(f'<ellipse cx="{fx + 6}" cy="{fy + my + 22}" rx="7" ry="9" fill="#FF7F9A" stroke="{ink}" stroke-width="2.5"/>')
    if look.get("drool") and mood != "sad":
        p.append(f'<path d="M{fx + 12} {fy + my + 10} q4 12 0 16 q-4 -4 0 -16 Z" fill="#9BE15D" stroke="{ink}" stroke-width="2"/>')
    if look.get("moustache"):
        p.append(f'<path d="M{fx} {fy + my - 6} q-12 -8 -24 4 q12 -2 24 -2 q12 0 24 2 q-12 -12 -24 -4 Z" fill="{ink}"/>')
    if look.get("beard"):
        p.append(f'<path d="M{fx - 34} {fy + my + 2} Q{fx} {fy + my + 52} {fx + 34} {fy + my + 2}" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>')
    if look.get("coal"):
        p += [f'<circle cx="{fx + k * 7}" cy="{fy + my + 24}" r="2.5" fill="{ink}"/>' for k in (-2, -1, 0, 1, 2)]
    if look.get("icing"):
        p.append(f'<path d="M{fx - 36} {fy - 34} q9 -6 18 0 t18 0 t18 0 t18 0" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>')
    if look.get("triangle") and mood != "sad":
        p.append(f'<path d="M{fx - 5} {fy + 2} L{fx + 5} {fy + 2} L{fx} {fy - 6} Z" fill="{ink}"/>')
    return p


def make_faces(m):
    c = m.glass_canvas()
    fx, fy = c.w / 2, c.y(m.FACE_Y)
    for name, look, mood in face_names():
        parts = face_parts(c, m, look, mood)
        if look.get("upside"):
            inner = f'<g transform="rotate(180 {fx} {fy:.1f})">' + "\n".join(parts) + "</g>"
            parts = [inner]
        body = f'<g transform="translate({fx} {fy:.1f}) scale(1.3) translate({-fx} {-fy:.1f})">' + "\n".join(parts) + "</g>"
        m.write(f"Cosmetics/Faces/{name}.svg",
                m.svg_doc(c.w, c.h, body, f"Glass face {name} ({mood}); the canvas of Items/Glass/body.svg"))


# ----------------------------------------------------------------------------- pencils

def make_pencils(m):
    s = 250
    for i, name in enumerate(PENCILS):
        if name == "pencil-01":
            body, stripe, dark, end = "#FFD36E", "#FFC24A", "#EDB342", "#F8A9CB"
        else:
            h, sat, light = seeded(name, 3)
            r, g, b = colorsys.hls_to_rgb((i * 0.137 + h * 0.1) % 1.0, 0.62 + 0.1 * light, 0.55 + 0.35 * sat)
            body = "#%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255))
            stripe, dark = shade(body, 1.25), shade(body, 0.8)
            end = shade(body, 0.6) if i % 3 else "#F8A9CB"
        pattern = ""
        if name.startswith("pencil_"):  # the reward pencils carry rings along the body
            pattern = "".join(f'<rect x="{x}" y="-15.0" width="6" height="30" fill="{dark}"/>' for x in (50, 70, 90))
        parts = [
            '<g transform="translate(125.0 125.0) rotate(-45)">',
            f'<path d="M34 -15.0 L0 0 L34 15.0 Z" fill="#F6D7A8" stroke="{m.INK}" stroke-width="5" stroke-linejoin="round"/>',
            f'<path d="M12 -5.4 L0 0 L12 5.4 Z" fill="{m.INK}" stroke="{m.INK}" stroke-width="3" stroke-linejoin="round"/>',
            f'<rect x="34" y="-15.0" width="80" height="30" fill="{body}"/>',
            f'<rect x="34" y="-5.0" width="80" height="10.0" fill="{stripe}"/>',
            f'<rect x="34" y="8.0" width="80" height="7" fill="{dark}"/>',
            pattern,
            '<rect x="40" y="-11.0" width="68" height="4" rx="2" fill="#FFFFFF" opacity="0.6"/>',
            f'<rect x="34" y="-15.0" width="80" height="30" fill="none" stroke="{m.INK}" stroke-width="5" stroke-linejoin="round"/>',
            f'<rect x="114" y="-16.0" width="14" height="32" fill="#C9D4E3" stroke="{m.INK}" stroke-width="5"/>',
            f'<path d="M128 -15.0 H142 Q150 -15.0 150 -7.0 V7.0 Q150 15.0 142 15.0 H128 Z" fill="{end}" stroke="{m.INK}" stroke-width="5" stroke-linejoin="round"/>',
            "</g>",
        ]
        m.write(f"Cosmetics/Pencils/{name}.svg",
                m.svg_doc(s, s, "\n".join(p for p in parts if p),
                          f"Pencil {name}: the writing tip is at the canvas centre; the body points up and to the right"))


# ----------------------------------------------------------------------------- swatches

def catalogue_rows(kind):
    """(id, colour, flags) of one kind, read from the catalogue's own table file."""
    import re
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "economy", "cosmetics", "catalog_tables.cpp")
    rows = []
    pat = {"W": r'W\("([^"]+)", \d+, (?:Rgb\(0x|HexToColor\("#)([0-9a-fA-F]{6})',
           "I": r'I\("([^"]+)", (?:Rgb\(0x|HexToColor\("#)([0-9a-fA-F]{6})[^,]*, (true|false), (true|false), (true|false)'}[kind]
    with open(src) as f:
        for line in f:
            mt = re.search(pat, line)
            if mt:
                rows.append(mt.groups())
    return rows


DROP = "M60 8 C60 8 22 52 22 76 A38 38 0 0 0 98 76 C98 52 60 8 60 8 Z"


def make_swatches(m):
    for wid, hexc, *_ in catalogue_rows("W"):
        col = "#" + hexc.upper()
        body = (f'<path d="{DROP}" fill="{col}" stroke="{m.INK}" stroke-width="6" stroke-linejoin="round"/>'
                f'<path d="M44 62 Q40 74 46 88" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" opacity="0.6"/>')
        m.write(f"Cosmetics/Waters/{wid}.svg", m.svg_doc(120, 120, body, f"Water {wid}: a drop in its colour"))
    for iid, hexc, _advert, shining, rainbow in catalogue_rows("I"):
        col = "#" + hexc.upper()
        defs, stroke = "", col
        if rainbow == "true":
            stops = "".join(f'<stop offset="{k / 5:.2f}" stop-color="{c}"/>' for k, c in
                            enumerate(("#FF4D4D", "#FFB23F", "#FFE94D", "#5CD65C", "#4DA6FF", "#B34DFF")))
            defs = f'<defs><linearGradient id="rainbow" x1="0" y1="0" x2="1" y2="0">{stops}</linearGradient></defs>'
            stroke = "url(#rainbow)"
        body = (defs + f'<path d="M16 84 C36 30 60 100 84 52 S104 30 106 36" fill="none" stroke="{m.INK}" stroke-width="22" stroke-linecap="round"/>'
                f'<path d="M16 84 C36 30 60 100 84 52 S104 30 106 36" fill="none" stroke="{stroke}" stroke-width="12" stroke-linecap="round"/>')
        if shining == "true":
            body += "".join(f'<path d="M{x} {y - 9} L{x + 3} {y - 3} L{x + 9} {y} L{x + 3} {y + 3} L{x} {y + 9} L{x - 3} {y + 3} L{x - 9} {y} L{x - 3} {y - 3} Z" '
                            f'fill="#FFFFFF" stroke="{m.INK}" stroke-width="2"/>' for x, y in ((30, 30), (70, 96), (100, 70)))
        m.write(f"Cosmetics/Inks/{iid}.svg", m.svg_doc(120, 120, body, f"Ink {iid}: a stroke in its colour"))


def make(m):
    make_bodies(m)
    make_faces(m)
    make_pencils(m)
    make_swatches(m)


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import make_art
    make(make_art)
    print(f"{len(make_art.WRITTEN)} svg files")
