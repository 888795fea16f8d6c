#!/usr/bin/env python3
"""Writes the shooting stall's pictures as SVG (the build renders them and
packs the stall's atlas): the night behind the stall, its back cloth,
shelves, frame and counter, five cat figures that hold their prize plate,
the toy cork gun (barrel from above, stock from behind), the heroine at
the stall, the small lion and the red-and-white curtain it pulls, the
hit flash, the gathered prize's rays, the touch plate and the shrine icon
set inline in the texts.

usage: shateki.py <art-tool> <out-folder> <font-folder>
Writes <out-folder>/shateki/<name>.svg and <out-folder>/list.txt."""

import math
import random
import sys

import svgkit as k

BEBAS = "bebas-neue/BebasNeue-Bold.otf"
CJK = "noto/NotoSansCJK-Bold.ttc"
RED = "#d7263d"
VERMILION = "#e34234"
CREAM = k.CREAM
INK = k.INK
WOOD = ("#c98b4f", "#8a5a2b", "#4e3016")


class Out:
    def __init__(self, root):
        self.root = root
        self.items = []
        self.changed = False

    def put(self, name, svg, zoom=2):
        self.changed |= k.write(f"{self.root}/shateki/{name}.svg", svg)
        self.items.append(f"atlas shateki/{name} {zoom}")


def wood_defs(gid="wood", horizontal=True):
    hi, mid, lo = WOOD
    if horizontal:
        return k.linear(gid, [(0, hi), (0.45, mid), (1, lo)])
    return k.linear(gid, [(0, lo), (0.3, mid), (0.6, hi), (1, lo)], 0, 0, 1, 0)


def grain(x, y, w, h, lines, rnd, colour="#3a2210", opacity=0.35):
    out = []
    for i in range(lines):
        yy = y + h * (i + 0.5) / lines + rnd.uniform(-1, 1)
        wob = rnd.uniform(1, 3)
        out.append(f'<path d="M{x} {yy:.1f} C{x + w * 0.3:.1f} {yy - wob:.1f} {x + w * 0.6:.1f} {yy + wob:.1f} '
                   f'{x + w} {yy:.1f}" stroke="{colour}" stroke-opacity="{opacity}" stroke-width="0.8" fill="none"/>')
    return "\n".join(out)


def lantern(cx, cy, r, label_d=""):
    """A red paper lantern with black caps and ribs."""
    ribs = "".join(f'<ellipse cx="{cx}" cy="{cy}" rx="{r * s:.1f}" ry="{r * 1.15:.1f}" fill="none" '
                   f'stroke="#7e0d1c" stroke-width="{r * 0.05:.2f}"/>' for s in (0.35, 0.7))
    return (f'<line x1="{cx}" y1="{cy - r * 1.6}" x2="{cx}" y2="{cy - r * 1.15}" stroke="{INK}" stroke-width="{r * 0.08}"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{r}" ry="{r * 1.15}" fill="url(#lantern)" stroke="{INK}" '
            f'stroke-width="{r * 0.08}"/>{ribs}'
            f'<rect x="{cx - r * 0.45}" y="{cy - r * 1.3}" width="{r * 0.9}" height="{r * 0.28}" rx="{r * 0.06}" fill="#1b1b1b"/>'
            f'<rect x="{cx - r * 0.45}" y="{cy + r * 1.03}" width="{r * 0.9}" height="{r * 0.28}" rx="{r * 0.06}" fill="#1b1b1b"/>'
            f'{label_d}')


def lantern_defs():
    return k.radial("lantern", [(0, "#fff0b0", 1), (0.35, "#ff7a3c", 1), (1, "#b3122e", 1)], 0.5, 0.45, 0.6)


# ---- the stall ------------------------------------------------------------

def night(out):
    w, h = 900, 520
    rnd = random.Random(3)
    stars = "".join(f'<circle cx="{rnd.uniform(0, w):.0f}" cy="{rnd.uniform(0, h * 0.55):.0f}" '
                    f'r="{rnd.uniform(0.5, 1.6):.1f}" fill="#fff8dc" fill-opacity="{rnd.uniform(0.3, 0.9):.2f}"/>'
                    for _ in range(90))
    # Strings of lanterns sagging across the sky.
    strings = []
    for row, (y0, sag, r) in enumerate(((40, 26, 11), (92, 30, 9))):
        strings.append(f'<path d="M0 {y0} Q{w / 2} {y0 + sag * 2} {w} {y0}" stroke="#2a1a12" stroke-width="1.5" fill="none"/>')
        for i in range(14):
            x = (i + 0.5 + 0.5 * row) * w / 14
            t = x / w
            y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * (y0 + sag * 2) + t * t * y0
            strings.append(f'<circle cx="{x:.1f}" cy="{y + r * 1.6:.1f}" r="{r * 2.6:.1f}" fill="#ffb347" '
                           f'fill-opacity="0.18"/>' + lantern(round(x, 1), round(y + r * 1.6, 1), r))
    # Distant stalls and a crowd in silhouette.
    roofs = []
    for i in range(9):
        x = i * 105 - 20 + rnd.uniform(-10, 10)
        roofs.append(f'<path d="M{x:.0f} 420 L{x + 50:.0f} 385 L{x + 100:.0f} 420 Z" fill="#151238"/>'
                     f'<rect x="{x + 8:.0f}" y="420" width="84" height="100" fill="#120f30"/>'
                     f'<rect x="{x + 20:.0f}" y="432" width="60" height="26" fill="#ffb347" fill-opacity="0.35"/>')
    crowd = "".join(f'<circle cx="{x}" cy="{478 + rnd.uniform(-6, 6):.0f}" r="{rnd.uniform(9, 13):.0f}" fill="#0a0820"/>'
                    f'<rect x="{x - 12}" y="{486 + rnd.uniform(-4, 4):.0f}" width="24" height="40" rx="8" fill="#0a0820"/>'
                    for x in range(10, w, 26))
    defs = k.linear("sky", [(0, "#0b0d26"), (0.6, "#141a46"), (1, "#2b2060")]) + lantern_defs()
    body = (f'<rect width="{w}" height="{h}" fill="url(#sky)"/>{stars}{"".join(roofs)}{crowd}{"".join(strings)}')
    out.put("night", k.doc(w, h, body, defs), zoom=1)


def backdrop(out):
    w, h = 620, 400
    # A crimson cloth hung in folds, with a band of gold waves along the top.
    folds = "".join(f'<rect x="{x}" y="0" width="31" height="{h}" fill="url(#fold)"/>' for x in range(0, w, 31))
    waves = []
    for row in range(2):
        for i in range(-1, 22):
            cx = i * 30 + (15 if row else 0)
            cy = 40 + row * 12
            for rr in (14, 9, 4):
                waves.append(f'<path d="M{cx - rr} {cy} A{rr} {rr} 0 0 1 {cx + rr} {cy}" fill="none" '
                             f'stroke="#f5c542" stroke-opacity="0.55" stroke-width="1.6"/>')
    defs = (k.linear("fold", [(0, "#7e0d1c"), (0.5, "#b3122e"), (1, "#6a0a17")], 0, 0, 1, 0)
            + k.linear("shade", [(0, "#000000"), (1, "#000000")]))
    body = (f'<rect width="{w}" height="{h}" fill="#8e1024"/>{folds}'
            f'<rect width="{w}" height="62" fill="#2a0a10" fill-opacity="0.55"/>{"".join(waves)}'
            f'<rect y="60" width="{w}" height="4" fill="#f5c542"/>'
            f'<rect y="{h - 30}" width="{w}" height="30" fill="#000" fill-opacity="0.25"/>')
    out.put("backdrop", k.doc(w, h, body, defs))


def shelf(out):
    w, h = 460, 18
    rnd = random.Random(5)
    body = (f'<rect width="{w}" height="{h}" rx="2" fill="url(#wood)" stroke="{INK}" stroke-width="1.2"/>'
            f'{grain(2, 2, w - 4, h - 6, 3, rnd)}'
            f'<rect x="0" y="{h - 5}" width="{w}" height="5" fill="{RED}"/>'
            f'<rect x="0" y="{h - 5}" width="{w}" height="1.2" fill="#fff6c2" fill-opacity="0.7"/>')
    out.put("shelf", k.doc(w, h, body, wood_defs()))


def frame(out, tp, fonts):
    w, h = 680, 460
    rnd = random.Random(7)
    post = 42
    parts = []
    # Posts.
    for x in (0, w - post):
        parts.append(f'<rect x="{x}" y="60" width="{post}" height="{h - 60}" fill="url(#post)" stroke="{INK}" stroke-width="2"/>')
        parts.append(grain(x + 4, 70, post - 8, h - 80, 0, rnd))
    # Awning: red and white stripes ending in scallops.
    stripe = 34
    for i in range(w // stripe + 1):
        colour = RED if i % 2 == 0 else "#fbf3ea"
        x = i * stripe
        parts.append(f'<path d="M{x} 30 L{x + stripe} 30 L{x + stripe} 92 Q{x + stripe / 2} 110 {x} 92 Z" '
                     f'fill="{colour}" stroke="#5e0616" stroke-width="1"/>')
    parts.append(f'<rect x="0" y="0" width="{w}" height="34" fill="url(#beam)" stroke="{INK}" stroke-width="2"/>')
    parts.append(f'<rect x="0" y="30" width="{w}" height="6" fill="#f5c542"/>')
    # The sign board with the stall's name.
    # (Left of the middle, where the game's title comes to rest.)
    sw, sh = 150, 64
    sx, sy = 56, 6
    d, _ = tp.path(f"{fonts}/{CJK}", 44, "射的", sx + sw / 2, sy + 50, "middle", 4)
    parts.append(f'<rect x="{sx}" y="{sy}" width="{sw}" height="{sh}" rx="6" fill="{CREAM}" stroke="{INK}" stroke-width="3"/>'
                 f'<rect x="{sx + 5}" y="{sy + 5}" width="{sw - 10}" height="{sh - 10}" rx="4" fill="none" '
                 f'stroke="{RED}" stroke-width="2"/>'
                 f'<path d="{d}" fill="{INK}"/>')
    # Lanterns at the corners.
    for x in (80, w - 80):
        parts.append(f'<circle cx="{x}" cy="150" r="42" fill="#ffb347" fill-opacity="0.2"/>' + lantern(x, 150, 24))
    defs = (wood_defs("post", horizontal=False) + k.linear("beam", [(0, "#5a3518"), (1, "#2e1a0b")]) + lantern_defs())
    out.put("frame", k.doc(w, h, "\n".join(parts), defs))


def counter(out):
    w, h = 680, 140
    rnd = random.Random(9)
    parts = [f'<rect x="0" y="0" width="{w}" height="22" rx="3" fill="url(#wood)" stroke="{INK}" stroke-width="2"/>',
             grain(4, 3, w - 8, 16, 3, rnd)]
    stripe = 40
    for i in range(w // stripe + 1):
        colour = RED if i % 2 == 0 else "#fbf3ea"
        parts.append(f'<rect x="{i * stripe}" y="22" width="{stripe}" height="{h - 22}" fill="{colour}"/>')
    for i in range(w // 20):
        parts.append(f'<rect x="{i * 20}" y="22" width="20" height="{h - 22}" fill="url(#pleat)"/>')
    parts.append(f'<rect x="0" y="22" width="{w}" height="5" fill="#f5c542"/>')
    defs = wood_defs() + k.linear("pleat", [(0, "#000"), (0.5, "#fff"), (1, "#000")], 0, 0, 1, 0).replace(
        'stop-color="#000"', 'stop-color="#000" stop-opacity="0.18"').replace(
        'stop-color="#fff"', 'stop-color="#fff" stop-opacity="0.08"')
    out.put("counter", k.doc(w, h, "\n".join(parts), defs))


# ---- the targets ----------------------------------------------------------

CAT_LOOKS = {
    "white": ("#fffaf2", "#e6dccd", None),
    "calico": ("#fffaf2", "#e6dccd", ("#e08a2e", "#2b2320")),
    "black": ("#3a3a44", "#24242c", None),
    "tabby": ("#e9a957", "#b97a32", ("#9a5a1e",)),
    "grey": ("#b9bec8", "#8d93a0", ("#6f7583",)),
}


def cat(out, look):
    w, h = 150, 170
    fur, shade, marks = CAT_LOOKS[look]
    dark = look == "black"
    line = "#1a0f08" if not dark else "#0c0c10"
    face = "#ffffff" if dark else INK
    cx = w / 2
    parts = []
    # Body (a sitting beckoning cat), head, ears.
    parts.append(f'<ellipse cx="{cx}" cy="128" rx="52" ry="40" fill="{fur}" stroke="{line}" stroke-width="3"/>')
    parts.append(f'<path d="M{cx - 46} 24 L{cx - 40} 2 L{cx - 18} 18 Z" fill="{fur}" stroke="{line}" stroke-width="3" '
                 f'stroke-linejoin="round"/><path d="M{cx + 46} 24 L{cx + 40} 2 L{cx + 18} 18 Z" fill="{fur}" '
                 f'stroke="{line}" stroke-width="3" stroke-linejoin="round"/>'
                 f'<path d="M{cx - 40} 20 L{cx - 38} 9 L{cx - 27} 17 Z" fill="#f7a8c4"/>'
                 f'<path d="M{cx + 40} 20 L{cx + 38} 9 L{cx + 27} 17 Z" fill="#f7a8c4"/>')
    parts.append(f'<ellipse cx="{cx}" cy="48" rx="50" ry="38" fill="{fur}" stroke="{line}" stroke-width="3"/>')
    if marks:
        if look == "calico":
            parts.append(f'<path d="M{cx - 48} 40 Q{cx - 40} 14 {cx - 14} 14 Q{cx - 22} 36 {cx - 44} 58 Z" fill="{marks[0]}"/>'
                         f'<path d="M{cx + 20} 12 Q{cx + 44} 18 {cx + 49} 44 Q{cx + 34} 34 {cx + 18} 22 Z" fill="{marks[1]}"/>'
                         f'<ellipse cx="{cx + 30}" cy="140" rx="18" ry="14" fill="{marks[0]}"/>')
        else:
            for dx in (-14, 0, 14):
                parts.append(f'<path d="M{cx + dx} 12 L{cx + dx * 0.8} 26" stroke="{marks[0]}" stroke-width="4" '
                             f'stroke-linecap="round"/>')
            for side in (-1, 1):
                for yy in (40, 52):
                    parts.append(f'<path d="M{cx + side * 49} {yy} L{cx + side * 38} {yy + 2}" stroke="{marks[0]}" '
                                 f'stroke-width="4" stroke-linecap="round"/>')
    # Face: shut happy eyes, nose, mouth, whiskers, cheeks.
    parts.append(f'<path d="M{cx - 28} 46 Q{cx - 20} 38 {cx - 12} 46" stroke="{face}" stroke-width="3.5" fill="none" '
                 f'stroke-linecap="round"/><path d="M{cx + 12} 46 Q{cx + 20} 38 {cx + 28} 46" stroke="{face}" '
                 f'stroke-width="3.5" fill="none" stroke-linecap="round"/>'
                 f'<path d="M{cx - 4} 54 L{cx + 4} 54 L{cx} 59 Z" fill="#e86a8a"/>'
                 f'<path d="M{cx} 59 Q{cx - 6} 66 {cx - 11} 61 M{cx} 59 Q{cx + 6} 66 {cx + 11} 61" stroke="{face}" '
                 f'stroke-width="2.4" fill="none" stroke-linecap="round"/>'
                 f'<ellipse cx="{cx - 32}" cy="58" rx="7" ry="4" fill="#f7a8c4" fill-opacity="0.7"/>'
                 f'<ellipse cx="{cx + 32}" cy="58" rx="7" ry="4" fill="#f7a8c4" fill-opacity="0.7"/>')
    for side in (-1, 1):
        for dy in (-3, 4):
            parts.append(f'<path d="M{cx + side * 18} {57 + dy * 0.4} L{cx + side * 44} {55 + dy}" stroke="{face}" '
                         f'stroke-width="1.4" stroke-opacity="0.8"/>')
    # Collar with a gold bell.
    parts.append(f'<path d="M{cx - 38} 80 Q{cx} 94 {cx + 38} 80 L{cx + 36} 88 Q{cx} 102 {cx - 36} 88 Z" fill="{RED}" '
                 f'stroke="{line}" stroke-width="2"/>'
                 f'<circle cx="{cx}" cy="96" r="7" fill="url(#bell)" stroke="{line}" stroke-width="1.6"/>'
                 f'<line x1="{cx - 4}" y1="98" x2="{cx + 4}" y2="98" stroke="{line}" stroke-width="1.2"/>')
    # Raised beckoning paw.
    parts.append(f'<ellipse cx="{cx + 46}" cy="82" rx="14" ry="20" fill="{fur}" stroke="{line}" stroke-width="3"/>'
                 f'<path d="M{cx + 40} 70 L{cx + 40} 76 M{cx + 46} 68 L{cx + 46} 75 M{cx + 52} 70 L{cx + 52} 76" '
                 f'stroke="{line}" stroke-width="1.6"/>')
    # Soft shading on the body's right side.
    parts.append(f'<ellipse cx="{cx + 22}" cy="130" rx="26" ry="34" fill="{shade}" fill-opacity="0.35"/>')
    # The prize plate it holds (the value is written over it).
    parts.append(f'<rect x="{cx - 42}" y="111" width="84" height="33" rx="6" fill="{CREAM}" stroke="#b8860b" stroke-width="3"/>'
                 f'<rect x="{cx - 38}" y="115" width="76" height="25" rx="4" fill="none" stroke="{RED}" stroke-width="1.4"/>')
    parts.append(f'<ellipse cx="{cx - 30}" cy="150" rx="14" ry="9" fill="{fur}" stroke="{line}" stroke-width="2.4"/>')
    defs = k.radial("bell", [(0, "#fff6c2", 1), (0.6, "#f5c542", 1), (1, "#b8860b", 1)], 0.4, 0.35, 0.6)
    out.put("cat_" + look, k.doc(w, h, "\n".join(parts), defs))


# ---- the gun --------------------------------------------------------------

def gun(out):
    # The barrel from above: the stock end nearest the player at the top,
    # the muzzle with its cork at the bottom.
    w, h = 35, 170
    body = (f'<path d="M6 0 L29 0 L27 56 L8 56 Z" fill="url(#stockwood)" stroke="{INK}" stroke-width="2"/>'
            f'<rect x="11" y="52" width="13" height="108" rx="3" fill="url(#steel)" stroke="{INK}" stroke-width="2"/>'
            f'<rect x="9" y="150" width="17" height="10" rx="2" fill="#3a3f48" stroke="{INK}" stroke-width="1.6"/>'
            f'<rect x="12" y="158" width="11" height="11" rx="3" fill="#c8a070" stroke="{INK}" stroke-width="1.4"/>'
            f'<line x1="17.5" y1="60" x2="17.5" y2="148" stroke="#ffffff" stroke-opacity="0.45" stroke-width="2"/>')
    defs = (k.linear("stockwood", [(0, WOOD[2]), (0.5, WOOD[0]), (1, WOOD[2])], 0, 0, 1, 0)
            + k.linear("steel", [(0, "#2a2e36"), (0.45, "#9aa4b4"), (1, "#2a2e36")], 0, 0, 1, 0))
    out.put("gun_barrel", k.doc(w, h, body, defs))
    # The stock from behind: a rounded butt with the rear sight above.
    w, h = 80, 65
    body = (f'<path d="M14 22 Q40 12 66 22 L70 58 Q40 66 10 58 Z" fill="url(#butt)" stroke="{INK}" stroke-width="2.5"/>'
            f'<path d="M22 30 Q40 24 58 30" stroke="#ffd9a0" stroke-opacity="0.5" stroke-width="2" fill="none"/>'
            f'<rect x="33" y="4" width="14" height="16" rx="2" fill="#3a3f48" stroke="{INK}" stroke-width="2"/>'
            f'<path d="M36 4 L40 10 L44 4" fill="none" stroke="#c9d1dc" stroke-width="1.6"/>'
            f'<rect x="28" y="44" width="24" height="8" rx="3" fill="{RED}" stroke="{INK}" stroke-width="1.2"/>')
    defs = k.radial("butt", [(0, WOOD[0], 1), (0.7, WOOD[1], 1), (1, WOOD[2], 1)], 0.45, 0.35, 0.7)
    out.put("gun_stock", k.doc(w, h, body, defs))


# ---- the curtain and the small lion ----------------------------------------

def curtain(out):
    w, h = 744, 440
    stripe = 62
    parts = []
    for i in range(w // stripe + 1):
        colour = RED if i % 2 == 0 else "#fbf3ea"
        parts.append(f'<rect x="{i * stripe}" y="0" width="{stripe}" height="{h}" fill="{colour}"/>')
    for i in range(w // 31 + 1):
        parts.append(f'<rect x="{i * 31}" y="0" width="31" height="{h}" fill="url(#cfold)"/>')
    # A thick rope along the top, braided, with gold tassels.
    parts.append(f'<rect x="0" y="6" width="{w}" height="22" rx="11" fill="#f5c542" stroke="#7a4d0a" stroke-width="2"/>')
    for x in range(0, w, 14):
        parts.append(f'<path d="M{x} 8 L{x + 10} 26" stroke="#b8860b" stroke-width="3"/>')
    for x in (90, w / 2, w - 90):
        parts.append(f'<path d="M{x} 24 L{x} 60" stroke="#f5c542" stroke-width="5"/>'
                     f'<path d="M{x - 12} 60 L{x + 12} 60 L{x + 9} 100 L{x - 9} 100 Z" fill="#f5c542" stroke="#7a4d0a" '
                     f'stroke-width="2"/>')
    parts.append(f'<rect x="0" y="{h - 16}" width="{w}" height="16" fill="#000" fill-opacity="0.2"/>')
    defs = k.linear("cfold", [(0, "#000"), (0.55, "#fff"), (1, "#000")], 0, 0, 1, 0).replace(
        'stop-color="#000"', 'stop-color="#000" stop-opacity="0.22"').replace(
        'stop-color="#fff"', 'stop-color="#fff" stop-opacity="0.12"')
    out.put("curtain", k.doc(w, h, "\n".join(parts), defs))


def minisisi(out):
    w, h = 170, 140
    for frame_no in range(2):
        spread = 10 if frame_no == 0 else -6
        parts = []
        # The rope it pulls, running off to the curtain on the left.
        parts.append(f'<path d="M0 62 Q40 70 118 58" stroke="#b8860b" stroke-width="5" fill="none"/>')
        # Legs (two dancers under the cloth), then the green cloth body.
        for lx, ph in ((52, 1), (74, -1), (96, 1), (118, -1)):
            dx = spread * ph
            parts.append(f'<path d="M{lx} 104 L{lx + dx} 128" stroke="#1a1a1a" stroke-width="9" stroke-linecap="round"/>'
                         f'<ellipse cx="{lx + dx + 3}" cy="130" rx="8" ry="4" fill="#fbf3ea" stroke="{INK}" stroke-width="1.5"/>')
        parts.append(f'<path d="M30 70 Q40 40 90 44 Q130 46 132 80 L128 108 Q80 118 36 106 Z" fill="#2e8b57" '
                     f'stroke="{INK}" stroke-width="3"/>')
        for sx, sy in ((55, 70), (80, 62), (100, 86), (62, 94)):
            parts.append(f'<path d="M{sx} {sy} a8 8 0 1 1 8 8 a4 4 0 1 1 -4 -4" fill="none" stroke="#ffffff" '
                         f'stroke-width="2.4" stroke-linecap="round"/>')
        # The lion head: red, gold eyes and brows, white teeth, green mane.
        parts.append(f'<ellipse cx="136" cy="58" rx="30" ry="28" fill="#7ac26a" stroke="{INK}" stroke-width="2"/>'
                     f'<path d="M112 40 Q138 24 164 42 L166 70 Q140 88 112 72 Z" fill="{VERMILION}" stroke="{INK}" stroke-width="3"/>'
                     f'<circle cx="130" cy="50" r="7" fill="#f5c542" stroke="{INK}" stroke-width="2"/>'
                     f'<circle cx="152" cy="50" r="7" fill="#f5c542" stroke="{INK}" stroke-width="2"/>'
                     f'<circle cx="131" cy="51" r="2.6" fill="{INK}"/><circle cx="153" cy="51" r="2.6" fill="{INK}"/>'
                     f'<path d="M120 40 Q130 34 138 42 M144 42 Q152 34 162 40" stroke="#1a1a1a" stroke-width="4" fill="none"/>'
                     f'<path d="M120 66 L160 66 L158 76 Q140 82 122 76 Z" fill="#fbf3ea" stroke="{INK}" stroke-width="2"/>'
                     f'<path d="M126 66 L126 74 M134 66 L134 76 M142 66 L142 76 M150 66 L150 75" stroke="{INK}" stroke-width="1.2"/>'
                     f'<circle cx="116" cy="36" r="6" fill="#f5c542" stroke="{INK}" stroke-width="1.6"/>'
                     f'<circle cx="160" cy="34" r="6" fill="#f5c542" stroke="{INK}" stroke-width="1.6"/>')
        out.put(f"minisisi_{frame_no}", k.doc(w, h, "\n".join(parts)))


# ---- the heroine at the stall ----------------------------------------------

def tomira(out):
    w, h = 280, 550
    cx = w / 2
    hair = "#2a1d3a"
    skin = "#ffe3cf"
    coat = "#1d2466"
    parts = []
    # Legs and geta sandals.
    parts.append(f'<rect x="{cx - 30}" y="410" width="22" height="110" rx="9" fill="{skin}" stroke="{INK}" stroke-width="3"/>'
                 f'<rect x="{cx + 8}" y="410" width="22" height="110" rx="9" fill="{skin}" stroke="{INK}" stroke-width="3"/>'
                 f'<rect x="{cx - 38}" y="518" width="36" height="12" rx="3" fill="#8a5a2b" stroke="{INK}" stroke-width="2.5"/>'
                 f'<rect x="{cx + 2}" y="518" width="36" height="12" rx="3" fill="#8a5a2b" stroke="{INK}" stroke-width="2.5"/>'
                 f'<path d="M{cx - 20} 518 L{cx - 20} 508 M{cx + 20} 518 L{cx + 20} 508" stroke="{RED}" stroke-width="3"/>')
    # Shorts (red and white) under the coat.
    parts.append(f'<path d="M{cx - 46} 370 L{cx + 46} 370 L{cx + 42} 420 L{cx - 42} 420 Z" fill="{RED}" stroke="{INK}" stroke-width="3"/>'
                 f'<rect x="{cx - 44}" y="404" width="86" height="10" fill="#fbf3ea"/>')
    # Festival coat: indigo with white waves, red and white collar band.
    parts.append(f'<path d="M{cx - 62} 218 Q{cx} 200 {cx + 62} 218 L{cx + 74} 390 L{cx - 74} 390 Z" fill="{coat}" '
                 f'stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>')
    parts.append(f'<clipPath id="coatclip"><path d="M{cx - 62} 218 Q{cx} 200 {cx + 62} 218 L{cx + 74} 390 '
                 f'L{cx - 74} 390 Z"/></clipPath><g clip-path="url(#coatclip)">')
    for row in range(4):
        y = 290 + row * 24
        for i in range(6):
            x = cx - 66 + i * 26 + (13 if row % 2 else 0)
            parts.append(f'<path d="M{x - 11} {y} A11 11 0 0 1 {x + 11} {y} M{x - 6} {y} A6 6 0 0 1 {x + 6} {y}" '
                         f'fill="none" stroke="#ffffff" stroke-width="2.2" stroke-opacity="0.9"/>')
    parts.append('</g>')
    parts.append(f'<path d="M{cx - 20} 210 L{cx} 300 L{cx + 20} 210" fill="none" stroke="{RED}" stroke-width="12"/>'
                 f'<path d="M{cx - 20} 210 L{cx} 300 L{cx + 20} 210" fill="none" stroke="#fbf3ea" stroke-width="4"/>'
                 f'<rect x="{cx - 66}" y="318" width="132" height="20" fill="{RED}" stroke="{INK}" stroke-width="2.5"/>'
                 f'<rect x="{cx - 66}" y="326" width="132" height="4" fill="#f5c542"/>')
    # Arms: the left on the hip, the right holding a folding fan up.
    parts.append(f'<path d="M{cx - 60} 226 Q{cx - 92} 290 {cx - 60} 330" stroke="{coat}" stroke-width="30" fill="none" '
                 f'stroke-linecap="round"/><circle cx="{cx - 60}" cy="332" r="13" fill="{skin}" stroke="{INK}" stroke-width="3"/>'
                 f'<path d="M{cx + 58} 228 Q{cx + 96} 200 {cx + 98} 150" stroke="{coat}" stroke-width="30" fill="none" '
                 f'stroke-linecap="round"/><circle cx="{cx + 98}" cy="140" r="13" fill="{skin}" stroke="{INK}" stroke-width="3"/>')
    fan = []
    for i in range(9):
        a = math.radians(-160 + i * 15)
        fan.append(f"{cx + 98 + 70 * math.cos(a):.1f},{140 + 70 * math.sin(a):.1f}")
    parts.append(f'<path d="M{cx + 98} 140 L{" L".join(fan)} Z" fill="{RED}" stroke="{INK}" stroke-width="3" '
                 f'stroke-linejoin="round"/>'
                 f'<circle cx="{cx + 98}" cy="108" r="16" fill="#fbf3ea"/>')
    # Head, fringe, two buns with red ribbons, face.
    parts.append(f'<circle cx="{cx - 58}" cy="58" r="30" fill="{hair}" stroke="{INK}" stroke-width="3"/>'
                 f'<circle cx="{cx + 58}" cy="58" r="30" fill="{hair}" stroke="{INK}" stroke-width="3"/>'
                 f'<path d="M{cx - 82} 70 L{cx - 100} 96 L{cx - 72} 86 Z M{cx + 82} 70 L{cx + 100} 96 L{cx + 72} 86 Z" '
                 f'fill="{RED}" stroke="{INK}" stroke-width="2.5"/>'
                 f'<ellipse cx="{cx}" cy="130" rx="66" ry="74" fill="{hair}" stroke="{INK}" stroke-width="3.5"/>'
                 f'<ellipse cx="{cx}" cy="144" rx="54" ry="58" fill="{skin}" stroke="{INK}" stroke-width="3"/>'
                 f'<path d="M{cx - 58} 120 Q{cx - 30} 78 {cx} 96 Q{cx + 30} 76 {cx + 58} 120 Q{cx + 40} 100 {cx + 22} 108 '
                 f'Q{cx} 94 {cx - 22} 108 Q{cx - 40} 100 {cx - 58} 120 Z" fill="{hair}"/>'
                 f'<ellipse cx="{cx - 22}" cy="146" rx="10" ry="13" fill="#4a2a6a" stroke="{INK}" stroke-width="2"/>'
                 f'<ellipse cx="{cx + 22}" cy="146" rx="10" ry="13" fill="#4a2a6a" stroke="{INK}" stroke-width="2"/>'
                 f'<circle cx="{cx - 19}" cy="141" r="3.5" fill="#ffffff"/><circle cx="{cx + 25}" cy="141" r="3.5" fill="#ffffff"/>'
                 f'<path d="M{cx - 12} 174 Q{cx} 186 {cx + 12} 174" stroke="{INK}" stroke-width="3" fill="#e86a6a"/>'
                 f'<ellipse cx="{cx - 36}" cy="166" rx="9" ry="5" fill="#f7a8c4" fill-opacity="0.8"/>'
                 f'<ellipse cx="{cx + 36}" cy="166" rx="9" ry="5" fill="#f7a8c4" fill-opacity="0.8"/>'
                 f'<path d="M{cx - 34} 124 L{cx - 12} 128 M{cx + 12} 128 L{cx + 34} 124" stroke="{INK}" stroke-width="2.4"/>'
                 f'<rect x="{cx - 70}" y="96" width="140" height="10" rx="5" fill="{RED}" stroke="{INK}" stroke-width="2"/>')
    out.put("tomira_stand", k.doc(w, h, "\n".join(parts)))


# ---- effects and plates ----------------------------------------------------

def effects(out, tp, fonts):
    # The hit: a white-hot burst in a ring of sparks.
    w = 130
    c = w / 2
    pts = []
    for i in range(24):
        r = 60 if i % 2 == 0 else 26
        a = math.radians(i * 15)
        pts.append(f"{c + r * math.cos(a):.1f},{c + r * math.sin(a):.1f}")
    body = (f'<circle cx="{c}" cy="{c}" r="{c - 2}" fill="url(#burst)"/>'
            f'<polygon points="{" ".join(pts)}" fill="#ffe27a" stroke="#ff8a1c" stroke-width="3" stroke-linejoin="round"/>'
            f'<circle cx="{c}" cy="{c}" r="18" fill="#ffffff"/>')
    defs = k.radial("burst", [(0, "#ffffff", 0.9), (0.5, "#ffd24a", 0.6), (1, "#ff7a1c", 0)])
    out.put("hit_effect", k.doc(w, w, body, defs))
    # The gathered prize: soft golden rays.
    w = 620
    c = w / 2
    rays = []
    for i in range(16):
        a0 = math.radians(i * 22.5 - 5)
        a1 = math.radians(i * 22.5 + 5)
        rays.append(f'<path d="M{c} {c} L{c + c * math.cos(a0):.1f} {c + c * math.sin(a0):.1f} '
                    f'L{c + c * math.cos(a1):.1f} {c + c * math.sin(a1):.1f} Z" fill="url(#ray)"/>')
    body = f'<circle cx="{c}" cy="{c}" r="{c * 0.55}" fill="url(#core)"/>{"".join(rays)}'
    defs = (k.radial("ray", [(0, "#fff6c2", 0.95), (0.6, "#f5c542", 0.45), (1, "#f5c542", 0)], 0.5, 0.5, 0.5)
            .replace('<radialGradient id="ray"', '<radialGradient id="ray" gradientUnits="userSpaceOnUse" '
                     f'cx="{c}" cy="{c}" r="{c}"').replace(' cx="0.5" cy="0.5" r="0.5" fx="0.5" fy="0.5"', "")
            + k.radial("core", [(0, "#fffbe0", 0.9), (1, "#f5c542", 0)]))
    out.put("score_effect", k.doc(w, w, body, defs), zoom=1)
    # "TOUCH!" on a red plate, with a pointing finger.
    w, h = 460, 120
    d, tw = tp.path(f"{fonts}/{BEBAS}", 88, "TOUCH!", w / 2 + 30, 92, "middle", 4)
    body = (f'<rect x="4" y="6" width="{w - 8}" height="{h - 12}" rx="{(h - 12) / 2}" fill="url(#plate)" '
            f'stroke="{INK}" stroke-width="5"/>'
            f'<rect x="12" y="14" width="{w - 24}" height="{h - 28}" rx="{(h - 28) / 2}" fill="none" stroke="#f5c542" '
            f'stroke-width="3"/>'
            f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="url(#gold)"/>'
            f'<path d="M70 88 L70 44 Q70 34 79 34 Q88 34 88 44 L88 64 L104 64 Q116 64 116 78 L116 92 Q116 106 100 106 '
            f'L82 106 Q70 106 70 88 Z" fill="#ffe3cf" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    defs = k.linear("plate", [(0, "#ff6b5a"), (0.5, RED), (1, "#7e0d1c")]) + k.metal("gold", k.GOLD)
    out.put("touch_message", k.doc(w, h, body, defs))
    # The shrine symbol set inside the texts.
    w = 64
    body = (f'<path d="M6 24 L32 6 L58 24 Z" fill="url(#gold)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            f'<rect x="14" y="24" width="36" height="26" fill="{RED}" stroke="{INK}" stroke-width="3"/>'
            f'<rect x="22" y="30" width="20" height="14" fill="url(#gold)" stroke="{INK}" stroke-width="2"/>'
            f'<rect x="6" y="50" width="52" height="8" rx="2" fill="url(#gold)" stroke="{INK}" stroke-width="2.5"/>'
            f'<circle cx="32" cy="5" r="4" fill="#f5c542" stroke="{INK}" stroke-width="2"/>')
    out.put("mikoshi_icon", k.doc(w, w, body, k.metal("gold", k.GOLD)))


def main():
    tool, out_dir, fonts = sys.argv[1:4]
    tp = k.TextPaths(tool)
    out = Out(out_dir)
    night(out)
    backdrop(out)
    shelf(out)
    frame(out, tp, fonts)
    counter(out)
    for look in CAT_LOOKS:
        cat(out, look)
    gun(out)
    curtain(out)
    minisisi(out)
    tomira(out)
    effects(out, tp, fonts)
    k.write(f"{out_dir}/list.txt", "\n".join(out.items) + "\n", force=out.changed)


if __name__ == "__main__":
    main()
