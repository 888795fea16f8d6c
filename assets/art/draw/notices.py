#!/usr/bin/env python3
"""Writes the notice pictures as SVG, in design units (the build renders
them at 2x): the heroine Tomira as a cut-out rig (hair, head, six faces,
torso, arms, fan, drumsticks) and her drum, the shrine frame's roof, fan,
drum and glow, the three cut-in backdrops and titles, the small crossing
lion, the two big lion heads and the blackout.

usage: notices.py <art-tool> <out-folder> <font-folder>
Writes <out-folder>/<group>/<name>.svg and <out-folder>/list.txt (one
"atlas|loose <group>/<name> <zoom>" per picture).

The rig's geometry (each part's box and pivot in the heroine's own frame)
is in RIG below; `notices.py --scene` prints the scene objects of the rig
built from it, so the scene places every part where it was drawn."""

import json
import math
import sys

import svgkit as k

BEBAS = "bebas-neue/BebasNeue-Bold.otf"

INK = "#2a1420"
SKIN = ("#fff0e4", "#ffdcc6", "#f0b89c")
HAIR = ("#a0603c", "#6e3a24", "#44200f")
COAT = ("#3a4ca0", "#1d2a78", "#0f164a")
RED = ("#ff6b6b", "#d7263d", "#8e0f1f")
GOLD = k.GOLD
EYE = ("#6a86ff", "#2a3a9a", "#121a50")

# The heroine's frame: 300 x 520 design units, feet at the bottom centre.
FRAME_W, FRAME_H = 300, 520


class Out:
    def __init__(self, root):
        self.root = root
        self.items = []
        self.changed = False

    def put(self, group, name, svg, packed=True):
        self.changed |= k.write(f"{self.root}/{group}/{name}.svg", svg)
        self.items.append(f"{'atlas' if packed else 'loose'} {group}/{name} 2")


def part(box, body, defs=""):
    """An SVG of the heroine-frame box (x0, y0, x1, y1)."""
    x0, y0, x1, y1 = box
    return k.doc(x1 - x0, y1 - y0, f'<g transform="translate({-x0} {-y0})">\n{body}\n</g>', defs)


def grad(gid, tones, vertical=True):
    hi, mid, lo = tones
    return k.linear(gid, [(0, hi), (0.55, mid), (1, lo)], 0, 0, 0 if vertical else 1, 1 if vertical else 0)


def line(d, fill, width=2.6, extra=""):
    return (f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" '
            f'stroke-linecap="round" {extra}/>')


def waves(x0, y0, w, rows, r=9, colour="#ffffff", opacity=0.9):
    """Seigaiha-like white wave arcs in a band."""
    out = []
    for row in range(rows):
        y = y0 + row * r * 0.9
        off = (row % 2) * r
        x = x0 - r + off
        while x < x0 + w + r:
            for rr in (r, r * 0.62, r * 0.28):
                out.append(f'<path d="M {x - rr:.1f} {y:.1f} A {rr:.1f} {rr:.1f} 0 0 1 {x + rr:.1f} {y:.1f}" '
                           f'fill="none" stroke="{colour}" stroke-width="1.3" opacity="{opacity}"/>')
            x += 2 * r
    return "\n".join(out)


# ---- the heroine ----------------------------------------------------------

RIG = {
    # name: box in the heroine frame, pivot of its joint (None: no joint)
    "hair_back": ((70, 34, 230, 232), None),
    "head": ((92, 52, 208, 190), (150, 182)),
    "hair_front": ((62, 6, 238, 150), None),
    "torso": ((80, 168, 220, 518), (150, 330)),
    "arm_r": ((62, 186, 132, 338), (112, 204)),
    "arm_l": ((168, 186, 238, 338), (188, 204)),
    "fan": ((96, 206, 328, 336), (212, 322)),
    "bachi_r": ((54, 250, 112, 336), (88, 322)),
    "bachi_l": ((188, 250, 246, 336), (212, 322)),
    "face": ((102, 96, 198, 170), None),
}
FACES = ("smile", "wink", "surprise", "pout", "shy", "cheer")


def hair_back():
    defs = grad("hair", HAIR)
    d = ("M 150 40 C 90 40 70 92 76 150 C 80 190 74 214 86 230 C 96 214 100 196 104 182 "
         "L 196 182 C 200 196 204 214 214 230 C 226 214 220 190 224 150 C 230 92 210 40 150 40 Z")
    return part(RIG["hair_back"][0], line(d, "url(#hair)"), defs)


def head():
    defs = grad("skin", SKIN) + k.radial("blush", [(0, "#ff8fa8", 0.55), (1, "#ff8fa8", 0)])
    b = []
    # neck under the chin
    b.append(line("M 136 150 L 136 186 Q 150 192 164 186 L 164 150 Z", SKIN[2], 2.2))
    # ears
    for s in (1, -1):
        x = 150 + s * 52
        b.append(line(f"M {x} 104 Q {x + s * 14} 104 {x + s * 12} 122 Q {x + s * 8} 136 {x - s * 2} 132 Z", SKIN[1], 2.2))
    face = "M 98 96 C 98 62 122 56 150 56 C 178 56 202 62 202 96 C 202 130 186 160 150 172 C 114 160 98 130 98 96 Z"
    b.append(line(face, "url(#skin)", 2.8))
    b.append('<ellipse cx="118" cy="136" rx="14" ry="8" fill="url(#blush)"/>')
    b.append('<ellipse cx="182" cy="136" rx="14" ry="8" fill="url(#blush)"/>')
    b.append('<path d="M 148 132 Q 150 135 152 132" fill="none" stroke="#c98a74" stroke-width="1.6" stroke-linecap="round"/>')
    return part(RIG["head"][0], "\n".join(b), defs)


def hair_front():
    defs = grad("hair", HAIR) + grad("ribbon", RED) + k.metal("gold", GOLD)
    b = []
    # two buns with red ribbons and a gold pin
    for s in (1, -1):
        cx = 150 + s * 58
        b.append(line(f"M {cx - 30} 44 A 30 30 0 1 1 {cx + 30} 44 A 30 30 0 1 1 {cx - 30} 44 Z", "url(#hair)"))
        b.append(f'<path d="M {cx - 18} 30 Q {cx} 20 {cx + 18} 30" fill="none" stroke="{HAIR[0]}" stroke-width="2.4" opacity="0.8"/>')
        # ribbon: two loops and tails under the bun
        rx, ry = cx - s * 6, 72
        b.append(line(f"M {rx} {ry} Q {rx - 26} {ry - 18} {rx - 28} {ry + 2} Q {rx - 22} {ry + 14} {rx} {ry} Z", "url(#ribbon)", 2.2))
        b.append(line(f"M {rx} {ry} Q {rx + 26} {ry - 18} {rx + 28} {ry + 2} Q {rx + 22} {ry + 14} {rx} {ry} Z", "url(#ribbon)", 2.2))
        b.append(line(f"M {rx - 3} {ry + 2} L {rx - 12} {ry + 30} L {rx - 4} {ry + 26} Z M {rx + 3} {ry + 2} L {rx + 12} {ry + 30} "
                      f"L {rx + 4} {ry + 26} Z", RED[1], 2))
        b.append(f'<circle cx="{rx}" cy="{ry}" r="5" fill="url(#gold)" stroke="{INK}" stroke-width="1.6"/>')
    # crown of the head and bangs
    crown = ("M 94 104 C 88 60 112 40 150 40 C 188 40 212 60 206 104 C 200 90 194 84 188 82 L 192 108 "
             "C 182 94 174 86 166 82 L 168 102 C 158 90 150 84 140 80 L 138 100 C 128 90 120 84 112 84 "
             "L 110 108 C 104 96 98 96 94 104 Z")
    b.append(line(crown, "url(#hair)", 2.8))
    b.append('<path d="M 118 52 Q 150 42 182 52" fill="none" stroke="#c88a5c" stroke-width="3" opacity="0.75" stroke-linecap="round"/>')
    # side locks in front of the ears
    for s in (1, -1):
        x = 150 + s * 52
        b.append(line(f"M {x} 84 Q {x + s * 10} 120 {x + s * 2} 148 Q {x - s * 6} 126 {x - s * 6} 96 Z", "url(#hair)", 2.4))
    return part(RIG["hair_front"][0], "\n".join(b), defs)


def eye(cx, cy, kind):
    """One eye; kind open, closed (happy arc), wide or half."""
    if kind == "closed":
        return f'<path d="M {cx - 11} {cy + 2} Q {cx} {cy - 9} {cx + 11} {cy + 2}" fill="none" stroke="{INK}" stroke-width="3.2" stroke-linecap="round"/>'
    ry = {"open": 12, "wide": 14, "half": 8}[kind]
    rx = 9 if kind != "wide" else 10
    out = [f'<ellipse cx="{cx}" cy="{cy}" rx="{rx + 1}" ry="{ry + 1}" fill="#ffffff" stroke="{INK}" stroke-width="1.6"/>',
           f'<ellipse cx="{cx}" cy="{cy + 1}" rx="{rx - 1}" ry="{ry - 1}" fill="url(#iris)"/>',
           f'<ellipse cx="{cx}" cy="{cy + 2}" rx="{rx * 0.42:.1f}" ry="{ry * 0.5:.1f}" fill="{EYE[2]}"/>',
           f'<circle cx="{cx - 3}" cy="{cy - ry * 0.4:.1f}" r="3.2" fill="#ffffff"/>',
           f'<circle cx="{cx + 3}" cy="{cy + ry * 0.35:.1f}" r="1.5" fill="#ffffff"/>',
           f'<path d="M {cx - rx - 3} {cy - ry + 2} Q {cx} {cy - ry - 6} {cx + rx + 3} {cy - ry + 1}" fill="none" '
           f'stroke="{INK}" stroke-width="3.6" stroke-linecap="round"/>']
    if kind == "half":
        out.append(f'<rect x="{cx - rx - 2}" y="{cy - ry - 2}" width="{2 * rx + 4}" height="{ry}" fill="{SKIN[1]}"/>')
        out.append(f'<path d="M {cx - rx - 2} {cy - 1} H {cx + rx + 2}" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    return "\n".join(out)


def face(kind):
    defs = k.linear("iris", [(0, EYE[2]), (0.5, EYE[1]), (1, EYE[0])])
    eyes = {"smile": ("open", "open"), "wink": ("open", "closed"), "surprise": ("wide", "wide"),
            "pout": ("half", "half"), "shy": ("closed", "closed"), "cheer": ("closed", "closed")}[kind]
    b = [eye(128, 112, eyes[0]), eye(172, 112, eyes[1])]
    brows = {"pout": ("M 116 92 L 138 97", "M 184 92 L 162 97"), "surprise": ("M 116 88 Q 128 82 140 88", "M 160 88 Q 172 82 184 88"),
             "shy": ("M 116 94 Q 128 90 140 96", "M 160 96 Q 172 90 184 94")}.get(kind)
    if brows:
        for d in brows:
            b.append(f'<path d="{d}" fill="none" stroke="{HAIR[2]}" stroke-width="2.6" stroke-linecap="round"/>')
    mouth = {
        "smile": f'<path d="M 140 146 Q 150 156 160 146" fill="none" stroke="{INK}" stroke-width="2.6" stroke-linecap="round"/>',
        "wink": f'<path d="M 139 144 Q 150 160 161 144 Z" fill="#c2304a" stroke="{INK}" stroke-width="2.2" stroke-linejoin="round"/>',
        "surprise": f'<ellipse cx="150" cy="150" rx="6" ry="8" fill="#a8203a" stroke="{INK}" stroke-width="2.2"/>',
        "pout": f'<path d="M 142 152 Q 150 146 158 152" fill="none" stroke="{INK}" stroke-width="2.6" stroke-linecap="round"/>',
        "shy": f'<path d="M 143 148 Q 147 151 150 148 Q 153 151 157 148" fill="none" stroke="{INK}" stroke-width="2.2" stroke-linecap="round"/>',
        "cheer": (f'<path d="M 136 142 Q 150 168 164 142 Z" fill="#c2304a" stroke="{INK}" stroke-width="2.4" stroke-linejoin="round"/>'
                  '<path d="M 142 154 Q 150 162 158 154 Q 150 150 142 154 Z" fill="#ff8fa0"/>'),
    }[kind]
    b.append(mouth)
    if kind in ("shy", "cheer", "wink"):
        for x in (114, 186):
            b.append(f'<path d="M {x - 8} 132 l 5 -5 M {x - 2} 133 l 5 -5 M {x + 4} 134 l 5 -5" stroke="#f06080" stroke-width="1.6" stroke-linecap="round"/>')
    if kind == "pout":
        b.append('<path d="M 186 82 q 6 -6 10 0 q -4 2 -10 0 Z M 190 78 v -6" fill="#6ab0ff" stroke="#2a5aa0" stroke-width="1.2"/>')
    return part(RIG["face"][0], "\n".join(b), defs)


def torso():
    defs = (grad("coat", COAT) + grad("skin", SKIN) + grad("obi", RED) + k.metal("gold", GOLD)
            + k.linear("skirt", [(0, "#ffffff"), (1, "#ffd6dc")]))
    b = []
    # legs, socks and sandals
    for s in (-1, 1):
        x = 150 + s * 20
        b.append(line(f"M {x - 11} 404 L {x - 9} 486 L {x + 9} 486 L {x + 11} 404 Z", "url(#skin)", 2.4))
        b.append(line(f"M {x - 10} 474 L {x - 11} 500 Q {x} 506 {x + 11} 500 L {x + 10} 474 Z", "#ffffff", 2.2))
        b.append(line(f"M {x - 18} 502 H {x + 18} V 510 H {x - 18} Z", "#8a5a2a", 2.2))
        b.append(f'<path d="M {x - 12} 510 V 516 M {x + 12} 510 V 516" stroke="{INK}" stroke-width="4"/>')
        b.append(f'<path d="M {x} 492 L {x - 6} 502 M {x} 492 L {x + 6} 502" stroke="{RED[1]}" stroke-width="2.2"/>')
    # pleated red-and-white skirt
    skirt = "M 104 350 L 86 414 Q 150 426 214 414 L 196 350 Z"
    b.append(line(skirt, RED[1], 2.6))
    for i in range(7):
        x0 = 106 + i * 13.4
        b.append(f'<path d="M {x0:.1f} 352 L {88 + i * 18.6:.1f} 414 L {95 + i * 18.6:.1f} 415 L {x0 + 5:.1f} 352 Z" fill="url(#skirt)" opacity="0.95"/>')
    b.append(f'<path d="{skirt}" fill="none" stroke="{INK}" stroke-width="2.6" stroke-linejoin="round"/>')
    # happi coat: body with white wave hem
    coat = "M 112 192 Q 150 206 188 192 L 206 244 L 200 360 Q 150 370 100 360 L 94 244 Z"
    b.append(line(coat, "url(#coat)", 2.8))
    b.append(f'<clipPath id="coatclip"><path d="{coat}"/></clipPath>')
    b.append(f'<g clip-path="url(#coatclip)">{waves(90, 336, 120, 3, 8)}</g>')
    # collar: white band with red trim crossing to the left
    b.append(line("M 130 194 L 150 262 L 170 194 L 162 192 L 150 236 L 138 192 Z", "#ffffff", 2.2))
    b.append(line("M 122 196 L 150 286 L 154 278 L 130 196 Z", RED[1], 1.6))
    b.append(line("M 178 196 L 150 286 L 146 278 L 170 196 Z", RED[1], 1.6))
    # obi sash and its knot
    b.append(line("M 98 292 Q 150 302 202 292 L 201 322 Q 150 332 99 322 Z", "url(#obi)", 2.6))
    b.append(line("M 140 300 Q 150 296 160 300 L 160 320 Q 150 324 140 320 Z", "url(#gold)", 2))
    b.append(f'<path d="M 104 306 Q 150 316 196 306" fill="none" stroke="{GOLD[1]}" stroke-width="2" opacity="0.8"/>')
    # neck shade under the head
    b.append('<path d="M 138 192 Q 150 200 162 192 L 150 214 Z" fill="#e8a890" opacity="0.8"/>')
    return part(RIG["torso"][0], "\n".join(b), defs)


def arm(side):
    """An arm hanging from its shoulder: the wide coat sleeve, the forearm and the hand."""
    name = "arm_r" if side < 0 else "arm_l"
    sx = 112 if side < 0 else 188
    defs = grad("coat", COAT) + grad("skin", SKIN)
    hx = sx + side * 6
    b = []
    b.append(line(f"M {sx - 8} 284 L {hx - 8} 318 L {hx + 8} 318 L {sx + 8} 284 Z", "url(#skin)", 2.4))
    b.append(line(f"M {hx - 10} 316 Q {hx - 12} 334 {hx} 336 Q {hx + 12} 334 {hx + 10} 316 Q {hx} 310 {hx - 10} 316 Z",
                  "url(#skin)", 2.2))
    sleeve = f"M {sx - 15} 200 Q {sx} 188 {sx + 15} 200 L {sx + 21} 288 Q {sx} 296 {sx - 21} 288 Z"
    b.append(line(sleeve, "url(#coat)", 2.6))
    b.append(f'<clipPath id="sl"><path d="{sleeve}"/></clipPath>')
    b.append(f'<g clip-path="url(#sl)">{waves(sx - 24, 282, 48, 2, 6)}</g>')
    b.append(f'<path d="M {sx - 20} 286 Q {sx} 294 {sx + 20} 286" fill="none" stroke="#ffffff" stroke-width="3"/>')
    return name, part(RIG[name][0], "\n".join(b), defs)


def fan():
    """An open folding fan spreading up and out from its rivet at the hand."""
    px, py = RIG["fan"][1]
    defs = grad("paper", RED) + k.metal("gold", GOLD)
    b = []
    r0, r1 = 18, 108
    a0, a1 = math.radians(-150), math.radians(-30)
    def pt(r, a):
        return px + r * math.cos(a), py + r * math.sin(a)
    x0, y0 = pt(r1, a0)
    x1, y1 = pt(r1, a1)
    ix0, iy0 = pt(r0, a0)
    ix1, iy1 = pt(r0, a1)
    d = (f"M {ix0:.1f} {iy0:.1f} L {x0:.1f} {y0:.1f} A {r1} {r1} 0 0 1 {x1:.1f} {y1:.1f} L {ix1:.1f} {iy1:.1f} "
         f"A {r0} {r0} 0 0 0 {ix0:.1f} {iy0:.1f} Z")
    b.append(line(d, "url(#paper)", 2.6))
    # a white wave and a gold sun on the paper
    cx, cy = pt(70, math.radians(-90))
    b.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="16" fill="url(#gold)" stroke="{INK}" stroke-width="1.6"/>')
    for i in range(1, 10):
        a = a0 + (a1 - a0) * i / 10
        xa, ya = pt(r0, a)
        xb, yb = pt(r1, a)
        b.append(f'<path d="M {xa:.1f} {ya:.1f} L {xb:.1f} {yb:.1f}" stroke="#7e0d1c" stroke-width="1" opacity="0.7"/>')
    b.append(f'<path d="M {pt(r1 - 10, a0)[0]:.1f} {pt(r1 - 10, a0)[1]:.1f} A {r1 - 10} {r1 - 10} 0 0 1 {pt(r1 - 10, a1)[0]:.1f} '
             f'{pt(r1 - 10, a1)[1]:.1f}" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.85"/>')
    # ribs to the rivet
    for a in (a0, a1):
        xb, yb = pt(r1, a)
        b.append(f'<path d="M {px} {py} L {xb:.1f} {yb:.1f}" stroke="#4a2a10" stroke-width="4" stroke-linecap="round"/>')
    b.append(f'<circle cx="{px}" cy="{py}" r="5" fill="url(#gold)" stroke="{INK}" stroke-width="1.6"/>')
    return part(RIG["fan"][0], "\n".join(b), defs)


def bachi(side):
    name = "bachi_r" if side < 0 else "bachi_l"
    px, py = RIG[name][1]
    tip_x, tip_y = px + side * -26, py - 66
    b = [f'<path d="M {px} {py} L {tip_x} {tip_y}" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>',
         f'<path d="M {px} {py} L {tip_x} {tip_y}" stroke="#e8c890" stroke-width="5" stroke-linecap="round"/>',
         f'<circle cx="{tip_x}" cy="{tip_y}" r="5" fill="#d7263d" stroke="{INK}" stroke-width="1.6"/>']
    return name, part(RIG[name][0], "\n".join(b))


def drum():
    """Her festival drum on its stand, with the three-comma crest."""
    defs = (k.linear("wood", [(0, "#7a3a18"), (0.3, "#c47a3a"), (0.5, "#e0a060"), (0.75, "#b0642a"), (1, "#5a2a10")], 0, 0, 1, 0)
            + k.radial("skin", [(0, "#fff8e8", 1), (0.8, "#f0dcb4", 1), (1, "#c8a878", 1)]) + k.metal("gold", GOLD))
    b = []
    b.append(f'<path d="M 40 236 L 70 150 M 200 236 L 170 150 M 60 200 H 180" stroke="{INK}" stroke-width="10" fill="none"/>')
    b.append('<path d="M 40 236 L 70 150 M 200 236 L 170 150 M 60 200 H 180" stroke="#7a4a20" stroke-width="6" fill="none"/>')
    b.append(line("M 44 60 Q 120 36 196 60 L 196 170 Q 120 194 44 170 Z", "url(#wood)", 3))
    for y in (64, 166):
        for i in range(9):
            x = 52 + i * 17
            yy = y + (0.0 if i in (0, 8) else -6 * math.sin(math.pi * i / 8)) * (1 if y < 100 else -1)
            b.append(f'<circle cx="{x}" cy="{yy:.1f}" r="3.2" fill="url(#gold)" stroke="{INK}" stroke-width="1"/>')
    b.append(line("M 120 44 m -62 0 a 62 20 0 1 0 124 0 a 62 20 0 1 0 -124 0", "url(#skin)", 2.4))
    # crest on the barrel
    cx, cy = 120, 116
    b.append(f'<circle cx="{cx}" cy="{cy}" r="30" fill="#fff4d8" stroke="{INK}" stroke-width="2"/>')
    for i in range(3):
        a = math.radians(i * 120)
        x, y = cx + 13 * math.cos(a), cy + 13 * math.sin(a)
        b.append(f'<path d="M {x:.1f} {y:.1f} m -9 0 a 9 9 0 1 0 18 0 q 0 -14 -16 -20 q 6 10 -2 20 Z" fill="{RED[1]}" '
                 f'transform="rotate({i * 120 + 30} {x:.1f} {y:.1f})"/>')
    return k.doc(240, 240, "\n".join(b), defs)


def heroine(out):
    out.put("notices", "tomira_hair_back", hair_back())
    out.put("notices", "tomira_head", head())
    out.put("notices", "tomira_hair_front", hair_front())
    for f in FACES:
        out.put("notices", f"tomira_face_{f}", face(f))
    out.put("notices", "tomira_torso", torso())
    for s in (-1, 1):
        name, svg = arm(s)
        out.put("notices", f"tomira_{name}", svg)
        name, svg = bachi(s)
        out.put("notices", f"tomira_{name}", svg)
    out.put("notices", "tomira_fan", fan())
    out.put("notices", "taiko", drum())


def rig_objects():
    """The heroine's scene objects: the root at her feet, joints where they
    were drawn (y up), each picture centred in its box."""
    def centre(box):
        x0, y0, x1, y1 = box
        return (x0 + x1) / 2, (y0 + y1) / 2

    def local(point, origin):
        return [round(point[0] - origin[0], 1), round(origin[1] - point[1], 1), 0]

    def image(name, sprite, box, origin, active=True):
        x0, y0, x1, y1 = box
        o = {"name": name, "position": local(centre(box), origin), "size": [x1 - x0, y1 - y0],
             "components": [{"type": "Image", "fields": {"sprite": f"notices/{sprite}", "raycastTarget": False}}]}
        if not active:
            o["active"] = False
        return o

    feet = (150, 518)
    hips = RIG["torso"][1]
    neck = RIG["head"][1]
    head_children = [image("hair_back", "tomira_hair_back", RIG["hair_back"][0], neck),
                     image("skin", "tomira_head", RIG["head"][0], neck),
                     image("face", "tomira_face_smile", RIG["face"][0], neck),
                     image("hair_front", "tomira_hair_front", RIG["hair_front"][0], neck)]

    def arm_obj(name, hand_parts):
        pivot = RIG[name][1]
        children = [image("sleeve", f"tomira_{name}", RIG[name][0], pivot)]
        for part_name, active in hand_parts:
            children.append(image(part_name, f"tomira_{part_name}", RIG[part_name][0], pivot, active))
        return {"name": name, "position": local(pivot, hips), "children": children}

    body = {"name": "body", "position": local(hips, feet), "children": [
        image("torso", "tomira_torso", RIG["torso"][0], hips),
        {"name": "head", "position": local(neck, hips), "children": head_children},
        arm_obj("arm_r", [("bachi_r", False)]),
        arm_obj("arm_l", [("fan", True), ("bachi_l", False)]),
    ]}
    return body


# ---- the shrine frame's patterns ------------------------------------------

def shrine_parts(out, tp, font):
    defs = (k.metal("gold", GOLD) + k.linear("roof", [(0, "#5a1a22"), (0.6, "#2a0a10"), (1, "#12040a")])
            + k.shadow_filter("sh", dy=3, blur=2))
    # the portable shrine's roof with its phoenix, over the reel frame:
    # curved black-lacquer eaves with gold ridges, hanging bells, the phoenix
    b = ['<g filter="url(#sh)">']
    eave = ("M 10 112 Q 60 108 110 88 Q 190 56 260 40 Q 330 56 410 88 Q 460 108 510 112 "
            "Q 500 124 470 122 Q 400 118 330 126 L 190 126 Q 120 118 50 122 Q 20 124 10 112 Z")
    b.append(line(eave, "url(#roof)", 3.4))
    b.append('<path d="M 24 112 Q 70 106 116 90 Q 192 60 260 46 Q 328 60 404 90 Q 450 106 496 112" fill="none" '
             'stroke="url(#gold)" stroke-width="6" stroke-linecap="round"/>')
    b.append('<path d="M 150 122 H 370" stroke="url(#gold)" stroke-width="5"/>')
    for x in (190, 230, 290, 330):
        b.append(f'<circle cx="{x}" cy="110" r="5" fill="url(#gold)" stroke="{INK}" stroke-width="1.2"/>')
    for x in (40, 480):
        b.append(f'<path d="M {x} 118 V 134" stroke="url(#gold)" stroke-width="3"/>')
        b.append(line(f"M {x - 8} 134 Q {x} 128 {x + 8} 134 L {x + 6} 146 H {x - 6} Z", "url(#gold)", 1.8))
    # the ridge box and the phoenix on it
    b.append(line("M 236 44 H 284 L 280 30 H 240 Z", "url(#gold)", 2))
    phoenix = ("M 260 6 Q 268 -2 276 2 Q 270 6 270 12 Q 290 -2 318 4 Q 298 14 284 24 Q 302 28 312 44 Q 290 36 274 38 "
               "L 260 46 L 246 38 Q 230 36 208 44 Q 218 28 236 24 Q 222 14 202 4 Q 230 -2 250 12 Q 250 6 244 2 Q 252 -2 260 6 Z")
    b.append(f'<g transform="translate(0 -12)">{line(phoenix, "url(#gold)", 2.4)}</g>')
    b.append('</g>')
    out.put("notices", "mikoshi_roof", k.doc(520, 160, f'<g transform="translate(0 10)">{"".join(b)}</g>', defs))
    # a giant fan that opens over the frame
    fdefs = k.linear("paper", [(0, "#fff6c2"), (0.5, "#f5c542"), (1, "#d7263d")], 0, 1, 0, 0) + k.metal("gold", GOLD)
    px, py, r0, r1 = 260, 250, 40, 240
    fb = []
    for i in range(12):
        a0 = math.radians(-165 + i * 12.5)
        a1 = math.radians(-165 + (i + 1) * 12.5)
        pts = [(px + r0 * math.cos(a0), py + r0 * math.sin(a0)), (px + r1 * math.cos(a0), py + r1 * math.sin(a0)),
               (px + r1 * math.cos(a1), py + r1 * math.sin(a1)), (px + r0 * math.cos(a1), py + r0 * math.sin(a1))]
        d = "M " + " L ".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"
        fb.append(line(d, "url(#paper)" if i % 2 == 0 else "#ffe9a0", 2.2))
    fb.append(f'<circle cx="{px}" cy="{py - 130}" r="34" fill="#d7263d" stroke="{INK}" stroke-width="2"/>')
    fb.append(f'<circle cx="{px}" cy="{py}" r="10" fill="url(#gold)" stroke="{INK}" stroke-width="2"/>')
    out.put("notices", "mikoshi_fan", k.doc(520, 262, "\n".join(fb), fdefs))
    # the big drum, seen from the front, for the drum pattern
    out.put("notices", "mikoshi_drum", drum())
    # the crimson-and-gold glow laid over the frame in free spins
    gdefs = k.glow_filter("g", "#ff3050", 10, 2.2)
    glow = (f'<rect x="24" y="24" width="{946 - 48}" height="{438 - 48}" rx="26" fill="none" stroke="#ffd040" stroke-width="10" '
            f'filter="url(#g)"/>')
    out.put("notices", "mikoshi_glow", k.doc(946, 438, glow, gdefs))
    # a plain square for tinted panels
    out.put("notices", "white", k.doc(8, 8, '<rect width="8" height="8" fill="#ffffff"/>'))
    # the "WASSHOI" banner of the drum pattern
    d, _ = tp.path(font, 64, "WASSHOI!", 200, 70, "middle", 4)
    bdefs = k.linear("t", [(0, "#ffffff"), (0.5, "#fff3b0"), (1, "#f5c542")]) + k.glow_filter("gl", "#d7263d", 4, 2)
    out.put("notices", "wasshoi", k.doc(400, 90, f'<path d="{d}" fill="url(#t)" stroke="{INK}" stroke-width="4" '
                                                  f'paint-order="stroke" filter="url(#gl)"/>', bdefs))


# ---- cut-ins ---------------------------------------------------------------

CUTINS = [
    ("CHANCE!", ("#9ad8ff", "#2a6ad8", "#0b1a5a"), "#ffffff"),
    ("HOT CHANCE!", ("#ffd27a", "#e34234", "#5e0616"), "#fff3b0"),
    ("FESTIVAL RUSH!", ("#fff6c2", "#f5c542", "#b3122e"), "#ffffff"),
]


def cutin_backdrop(i):
    _, (hi, mid, lo), _ = CUTINS[i]
    W, H = 1136, 640
    defs = k.radial("bg", [(0, hi, 1), (0.45, mid, 1), (1, lo, 1)], cx=0.32, cy=0.5, r=0.8)
    b = [f'<rect width="{W}" height="{H}" fill="url(#bg)"/>']
    # speed lines from the heroine's side
    cx, cy = 360, 320
    for n in range(72):
        a = 2 * math.pi * n / 72
        w = 0.018 if n % 3 else 0.03
        x1, y1 = cx + 1400 * math.cos(a - w), cy + 1400 * math.sin(a - w)
        x2, y2 = cx + 1400 * math.cos(a + w), cy + 1400 * math.sin(a + w)
        b.append(f'<path d="M {cx} {cy} L {x1:.0f} {y1:.0f} L {x2:.0f} {y2:.0f} Z" fill="#ffffff" opacity="{0.10 if n % 2 else 0.2}"/>')
    if i == 1:
        for n in range(14):
            x = 40 + n * 80
            b.append(f'<path d="M {x} 640 Q {x - 30} 560 {x + 10} 500 Q {x + 20} 560 {x + 40} 520 Q {x + 50} 590 {x + 30} 640 Z" '
                     f'fill="#ffb020" opacity="0.55"/>')
    if i == 2:
        for n, colour in enumerate(("#ff4a4a", "#ffb020", "#ffe040", "#5fe08f", "#5aa8ff", "#c070ff")):
            b.append(f'<path d="M 0 {560 - n * 14} Q 568 {420 - n * 14} 1136 {560 - n * 14}" fill="none" stroke="{colour}" '
                     f'stroke-width="14" opacity="0.6"/>')
    # lantern band along the top and bottom
    for y in (0, H - 36):
        b.append(f'<rect x="0" y="{y}" width="{W}" height="36" fill="#120a1c" opacity="0.85"/>')
        for n in range(19):
            b.append(f'<ellipse cx="{30 + n * 60}" cy="{y + 18}" rx="12" ry="14" fill="#ff5a3a" stroke="#ffd040" stroke-width="2"/>')
    return k.doc(W, H, "\n".join(b), defs)


def cutin_title(i, tp, font):
    text, (hi, mid, lo), fill = CUTINS[i]
    size = 120
    d, w = tp.path(font, size, text, 0, size * 0.8, "start", 6)
    W, H = int(w + 40), int(size + 20)
    d, _ = tp.path(font, size, text, W / 2, size * 0.82 + 10, "middle", 6)
    defs = k.linear("t", [(0, fill), (0.55, hi), (1, mid)]) + k.glow_filter("gl", lo, 6, 2.5)
    return k.doc(W, H, f'<g filter="url(#gl)"><path d="{d}" fill="url(#t)" stroke="{INK}" stroke-width="7" '
                       f'paint-order="stroke" stroke-linejoin="round"/></g>', defs), (W, H)


def cutins(out, tp, font):
    sizes = []
    for i in range(3):
        out.put("Textures/notices", f"cutin_back_{i + 1}", cutin_backdrop(i), packed=False)
        svg, size = cutin_title(i, tp, font)
        out.put("notices", f"cutin_title_{i + 1}", svg)
        sizes.append(size)
    return sizes


# ---- the lions ---------------------------------------------------------------

def swirl(cx, cy, r):
    return (f'<path d="M {cx - r} {cy} a {r} {r} 0 1 1 {r} {r} a {r * 0.6:.1f} {r * 0.6:.1f} 0 1 1 {-r * 0.6:.1f} {-r * 0.6:.1f}" '
            f'fill="none" stroke="#ffffff" stroke-width="2.4" stroke-linecap="round"/>')


def mini_shishi(step):
    """The small lion dancer from the side, walking right; two leg poses."""
    defs = (k.linear("cloth", [(0, "#4fbf7f"), (0.5, "#2e8b57"), (1, "#1a5535")])
            + k.linear("head", [(0, "#ff6b5a"), (0.5, "#d7263d"), (1, "#8e0f1f")]) + k.metal("gold", GOLD))
    b = []
    # four legs in white trousers, two dancers
    for j, x in enumerate((60, 96, 150, 186)):
        swing = (10 if (j % 2 == 0) == (step == 0) else -10)
        b.append(line(f"M {x} 120 L {x + swing} 160 L {x + swing + 14} 160 L {x + 12} 120 Z", "#f4f4f4", 2.4))
        b.append(line(f"M {x + swing - 2} 158 H {x + swing + 18} V 166 H {x + swing - 2} Z", "#3a2a1a", 2))
    # the cloth body with white swirls
    body = "M 20 70 Q 40 30 120 34 Q 190 36 214 60 L 214 126 Q 120 138 24 126 Q 10 100 20 70 Z"
    b.append(line(body, "url(#cloth)", 3))
    for cx, cy, r in ((56, 80, 10), (100, 64, 9), (140, 94, 11), (180, 72, 9), (84, 108, 8)):
        b.append(swirl(cx, cy, r))
    # the head at the front
    head = "M 196 40 Q 236 20 262 44 Q 276 70 262 98 Q 236 118 204 104 Q 188 74 196 40 Z"
    b.append(line(head, "url(#head)", 3))
    b.append(f'<path d="M 208 36 q 8 -16 18 -10 q -4 8 -12 12 Z" fill="url(#gold)" stroke="{INK}" stroke-width="1.6"/>')
    b.append(f'<circle cx="238" cy="56" r="9" fill="url(#gold)" stroke="{INK}" stroke-width="2"/>')
    b.append(f'<circle cx="240" cy="57" r="4" fill="{INK}"/>')
    b.append(f'<path d="M 222 44 L 250 40" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')
    b.append(line("M 214 84 Q 244 76 266 84 Q 262 102 238 104 Q 218 102 214 84 Z", "#3a050b", 2.2))
    b.append('<path d="M 220 86 L 226 94 L 232 85 L 238 94 L 244 85 L 250 94 L 258 86" fill="none" stroke="#ffffff" stroke-width="2.4"/>')
    return k.doc(280, 172, "\n".join(b), defs)


def lion_head(piece):
    """A big lion-dance head facing right, cut at the jaw: the upper head
    and the lower jaw, both in the same 320 x 300 box (the hinge at the
    back of the mouth, (96, 190))."""
    defs = (k.linear("head", [(0, "#ff7a6a"), (0.5, "#d7263d"), (1, "#7e0d1c")]) + k.metal("gold", GOLD)
            + k.linear("cloth", [(0, "#4fbf7f"), (1, "#1a5535")]))
    b = []
    if piece == "upper":
        b.append(line("M 10 60 Q 40 10 120 30 L 90 200 Q 30 210 6 170 Z", "url(#cloth)", 3))
        for cx, cy, r in ((40, 80, 12), (50, 140, 10)):
            b.append(swirl(cx, cy, r))
        head = "M 70 40 Q 160 0 250 40 Q 300 80 300 150 L 306 186 Q 200 200 96 196 Q 60 120 70 40 Z"
        b.append(line(head, "url(#head)", 3.6))
        for x, y in ((110, 20), (150, 8), (190, 14)):
            b.append(line(f"M {x} {y + 24} q 6 -30 22 -34 q -2 20 -10 36 Z", "url(#gold)", 2))
        # brows, eyes and nose
        b.append(f'<path d="M 150 70 Q 190 56 232 76" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>')
        b.append(f'<circle cx="200" cy="104" r="26" fill="url(#gold)" stroke="{INK}" stroke-width="3"/>')
        b.append(f'<circle cx="206" cy="106" r="11" fill="{INK}"/><circle cx="198" cy="98" r="5" fill="#ffffff"/>')
        b.append(line("M 262 110 Q 292 104 300 128 Q 290 146 266 140 Q 252 126 262 110 Z", "#5b0a12", 2.4))
        # upper teeth
        teeth = " ".join(f"L {120 + i * 22} {196 + (12 if i % 2 else 0)}" for i in range(9))
        b.append(line(f"M 110 190 {teeth} L 306 188 Z", "#ffffff", 2.2))
        b.append(line("M 270 186 L 280 214 L 290 186 Z", "#ffffff", 2))
    else:
        jaw = "M 96 196 Q 200 204 300 192 Q 296 250 236 274 Q 150 290 100 250 Q 84 224 96 196 Z"
        b.append(line(jaw, "url(#head)", 3.6))
        b.append(line("M 108 210 Q 200 230 290 204 Q 280 232 236 246 Q 160 256 116 236 Z", "#3a050b", 2))
        teeth = " ".join(f"L {124 + i * 22} {206 - (12 if i % 2 else 0)}" for i in range(8))
        b.append(line(f"M 112 212 {teeth} L 294 204 L 290 214 Q 200 226 112 218 Z", "#ffffff", 2))
        b.append(f'<path d="M 130 262 Q 200 282 270 258" fill="none" stroke="url(#gold)" stroke-width="6"/>')
    return k.doc(320, 300, "\n".join(b), defs)


def lions(out):
    for step in (0, 1):
        out.put("notices", f"mini_shishi_{step}", mini_shishi(step))
    for piece in ("upper", "jaw"):
        out.put("notices", f"shishi_{piece}", lion_head(piece))
    # the bite's flash
    fdefs = k.radial("f", [(0, "#ffffff", 1), (0.3, "#fff3b0", 0.9), (1, "#ffb040", 0)])
    out.put("notices", "bite_flash", k.doc(256, 256, '<circle cx="128" cy="128" r="128" fill="url(#f)"/>', fdefs))


def blackout(out):
    """Black over the screen with a soft, less dark window where the reels are."""
    W, H = 1136, 640
    defs = ('<radialGradient id="hole" cx="0.43" cy="0.45" r="0.5">'
            '<stop offset="0" stop-color="#000" stop-opacity="0.55"/><stop offset="0.7" stop-color="#000" stop-opacity="0.8"/>'
            '<stop offset="1" stop-color="#000" stop-opacity="0.97"/></radialGradient>')
    b = [f'<rect width="{W}" height="{H}" fill="url(#hole)"/>']
    # dim red lantern glows along the top edge
    for n in range(9):
        x = 70 + n * 125
        b.append(f'<ellipse cx="{x}" cy="16" rx="22" ry="12" fill="#a01020" opacity="0.35"/>')
    out.put("Textures/notices", "blackout", k.doc(W, H, "\n".join(b), defs), packed=False)


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--scene":
        print(json.dumps(rig_objects(), indent=1))
        return
    tool, out_dir, fonts = sys.argv[1:4]
    tp = k.TextPaths(tool)
    font = f"{fonts}/{BEBAS}"
    out = Out(out_dir)
    heroine(out)
    shrine_parts(out, tp, font)
    cutins(out, tp, font)
    lions(out)
    blackout(out)
    k.write(f"{out_dir}/list.txt", "\n".join(out.items) + "\n", force=out.changed)


if __name__ == "__main__":
    main()
