#!/usr/bin/env python3
"""Writes the reel symbols as SVG (design units; a cell is 150 x 110, the
bonus shrine spans three cells). Each picture is the symbol alone on a
transparent ground: the art tool lays it on the strip paper and makes the
flip-book kinds from it.

usage: symbols.py <art-tool> <out-folder> <font-folder>"""

import sys

import svgkit as k

W, H = 150, 110
BEBAS = "BebasNeue-Bold.otf"


def plaque_bar(n, lacquer, tp, font):
    hi, mid, lo = lacquer
    defs = (k.linear("lac", [(0, hi), (0.45, mid), (1, lo)])
            + k.metal("gold", k.GOLD)
            + k.shadow_filter("sh")
            + k.gloss_defs(46, W))
    body = ['<g filter="url(#sh)">']
    plaque = "M 24 14 H 126 Q 138 14 138 26 V 84 Q 138 96 126 96 H 24 Q 12 96 12 84 V 26 Q 12 14 24 14 Z"
    body.append(k.bevelled(plaque, "url(#lac)", "url(#gold)", outline_w=4, rim_w=2.6))
    body.append('<rect x="20" y="21" width="110" height="68" rx="8" fill="none" '
                'stroke="#f5c542" stroke-opacity="0.55" stroke-width="1.4"/>')
    bar_h = {1: 30, 2: 23, 3: 18}[n]
    gap = {1: 0, 2: 7, 3: 4}[n]
    total = n * bar_h + (n - 1) * gap
    y = 55 - total / 2
    for _ in range(n):
        r = bar_h * 0.28
        d = (f"M {30 + r} {y} H {120 - r} Q 120 {y} 120 {y + r} V {y + bar_h - r} "
             f"Q 120 {y + bar_h} {120 - r} {y + bar_h} H {30 + r} Q 30 {y + bar_h} 30 {y + bar_h - r} "
             f"V {y + r} Q 30 {y} {30 + r} {y} Z")
        body.append(k.bevelled(d, "url(#gold)", "#7a4a08", outline_w=3.2, rim_w=0.9, gloss=False))
        size = bar_h * 0.95
        td, _ = tp.path(font, size, "BAR", 75, y + bar_h / 2 + size * 0.35, "middle", size * 0.12)
        body.append(f'<path d="{td}" fill="{lo}" stroke="#fff6c2" stroke-width="0.6" '
                    f'stroke-opacity="0.7"/>')
        body.append(f'<rect x="34" y="{y + 2}" width="82" height="{bar_h * 0.22}" rx="2" '
                    f'fill="#ffffff" fill-opacity="0.45"/>')
        y += bar_h + gap
    body.append('</g>')
    # gloss over the plaque's upper part
    body.append(f'<path d="{plaque}" fill="url(#gloss)" clip-path="url(#glossclip)" opacity="0.5"/>')
    return k.doc(W, H, "\n".join(body), defs)


SEVEN = ("M 30 10 H 122 V 29 C 101 49 89 73 85 101 H 53 C 57 76 69 52 89 33 "
         "H 30 Z")


def seven(face, rim):
    hi, mid, lo = face
    defs = (k.linear("face", [(0, hi), (0.5, mid), (1, lo)])
            + k.metal("rim", rim)
            + k.shadow_filter("sh", dy=3, blur=2)
            + k.gloss_defs(40, W))
    body = ['<g filter="url(#sh)">']
    body.append(k.bevelled(SEVEN, "url(#face)", "url(#rim)", outline_w=5, rim_w=3.4))
    # inner bevel: a light edge on the upper left, a dark one on the lower right
    body.append('<path d="M 35 14 H 117" stroke="#ffffff" stroke-opacity="0.7" stroke-width="2.2" '
                'stroke-linecap="round"/>')
    body.append('<path d="M 81 97 C 84 75 95 52 116 31" fill="none" stroke="#000000" '
                'stroke-opacity="0.35" stroke-width="3" stroke-linecap="round"/>')
    body.append('</g>')
    body.append(f'<path d="{SEVEN}" fill="url(#gloss)" clip-path="url(#glossclip)" opacity="0.7"/>')
    # a small sparkle on the corner
    body.append('<path d="M 118 6 L 121 13 L 128 16 L 121 19 L 118 26 L 115 19 L 108 16 L 115 13 Z" '
                'fill="#ffffff" opacity="0.9"/>')
    return k.doc(W, H, "\n".join(body), defs)


def swirl(cx, cy, r):
    return (f'<path d="M {cx} {cy} m {-r * 0.2} 0 a {r * 0.2} {r * 0.2} 0 1 1 {r * 0.4} 0 '
            f'a {r * 0.5} {r * 0.5} 0 1 1 {-r * 0.9} 0 a {r * 0.8} {r * 0.8} 0 1 1 {r * 1.5} {r * 0.2}" '
            f'fill="none" stroke="#ffffff" stroke-width="{max(2.0, r * 0.28)}" stroke-linecap="round"/>')


def wild(tp, font):
    defs = (k.linear("cloth", [(0, "#4fbf7f"), (0.5, "#2e8b57"), (1, "#1a5535")])
            + k.linear("head", [(0, "#ff6b5a"), (0.5, "#d7263d"), (1, "#8e0f1f")])
            + k.metal("gold", k.GOLD)
            + k.shadow_filter("sh", dy=2.5, blur=1.8)
            + k.gloss_defs(34, W))
    b = ['<g filter="url(#sh)">']
    cloth = "M 10 30 Q 75 4 140 30 L 146 80 Q 75 96 4 80 Z"
    b.append(f'<path d="{cloth}" fill="url(#cloth)" stroke="{k.INK}" stroke-width="4" stroke-linejoin="round"/>')
    for cx, cy, r in ((22, 50, 9), (128, 50, 9), (34, 74, 7), (116, 74, 7), (30, 30, 6), (120, 30, 6)):
        b.append(swirl(cx, cy, r))
    head = "M 38 22 Q 75 2 112 22 Q 124 46 110 70 Q 75 86 40 70 Q 26 46 38 22 Z"
    b.append(k.bevelled(head, "url(#head)", "url(#gold)", outline_w=4, rim_w=2.2, gloss=False))
    # gold ears, fierce brows slanting to the nose, eyes, nose
    for side in (1, -1):
        x = 75 + side * 40
        b.append(f'<path d="M {x} 24 q {side * 12} -10 {side * 5} -17 q {side * 2} 9 {-side * 10} 12 z" fill="url(#gold)" '
                 'stroke="#111" stroke-width="2"/>')
    b.append('<path d="M 42 22 Q 56 22 71 32 L 68 36 Q 54 30 42 30 Z" fill="#111"/>')
    b.append('<path d="M 108 22 Q 94 22 79 32 L 82 36 Q 96 30 108 30 Z" fill="#111"/>')
    for x in (57, 93):
        b.append(f'<circle cx="{x}" cy="39" r="10" fill="url(#gold)" stroke="#111" stroke-width="2.5"/>')
        b.append(f'<circle cx="{x + 1}" cy="40" r="4.6" fill="#111"/>')
        b.append(f'<circle cx="{x - 3}" cy="36" r="2.2" fill="#fff"/>')
    b.append('<path d="M 66 48 Q 75 42 84 48 Q 80 55 75 54 Q 70 55 66 48 Z" fill="#5b0a12"/>')
    # mouth with teeth
    b.append('<path d="M 46 58 Q 75 50 104 58 Q 100 74 75 76 Q 50 74 46 58 Z" fill="#3a050b" '
             'stroke="#111" stroke-width="2.5"/>')
    b.append('<path d="M 50 59 L 56 66 L 62 57 L 68 66 L 75 56 L 82 66 L 88 57 L 94 66 L 100 59 Z" '
             'fill="url(#gold)" stroke="#111" stroke-width="1"/>')
    # fangs from below
    b.append('<path d="M 54 74 L 58 64 L 62 74 Z M 88 74 L 92 64 L 96 74 Z" fill="#fff" stroke="#111" stroke-width="1"/>')
    b.append(f'<path d="{head}" fill="url(#gloss)" clip-path="url(#glossclip)" opacity="0.6"/>')
    # gold WILD plate
    plate = "M 36 78 H 114 Q 122 78 122 86 V 98 Q 122 106 114 106 H 36 Q 28 106 28 98 V 86 Q 28 78 36 78 Z"
    b.append(k.bevelled(plate, "url(#gold)", "#7a4a08", outline_w=3, rim_w=1.2, gloss=False))
    td, _ = tp.path(font, 26, "WILD", 75, 101.5, "middle", 2.5)
    b.append(f'<path d="{td}" fill="#8e0f1f" stroke="#fff6c2" stroke-width="0.8"/>')
    b.append('</g>')
    return k.doc(W, H, "\n".join(b), defs)


def shrine(red, tp, font):
    """The portable shrine across three cells (150 x 330)."""
    h = 3 * H
    body_fill = ("#ff5a5a", "#b3122e", "#5e0616") if red else ("#fff3b0", "#e0a526", "#8a5a06")
    roof_fill = ("#4a1a22", "#2a0a10", "#12040a") if not red else ("#3a0a12", "#1e0408", "#0c0204")
    defs = (k.linear("body", [(0, body_fill[0]), (0.5, body_fill[1]), (1, body_fill[2])], 0, 0, 1, 0)
            + k.linear("roof", [(0, roof_fill[0]), (0.6, roof_fill[1]), (1, roof_fill[2])])
            + k.metal("gold", k.GOLD)
            + k.linear("wood", [(0, "#c48a4a"), (0.5, "#8a5a2a"), (1, "#4a2a10")])
            + k.radial("mirror", [(0, "#ffffff", 1), (0.4, "#fff3b0", 1), (1, "#b8860b", 1)], fx=0.35, fy=0.3)
            + k.shadow_filter("sh", dy=3, blur=2))
    b = ['<g filter="url(#sh)">']
    # phoenix on the roof (top cell)
    phoenix = ("M 75 18 Q 82 10 90 14 Q 84 18 84 24 Q 104 10 132 16 Q 112 26 98 36 Q 116 40 126 56 "
               "Q 104 48 88 50 Q 92 60 104 68 Q 84 66 75 58 Q 66 66 46 68 Q 58 60 62 50 Q 46 48 24 56 "
               "Q 34 40 52 36 Q 38 26 18 16 Q 46 10 66 24 Q 66 16 75 18 Z")
    b.append(k.bevelled(phoenix, "url(#gold)", "#7a4a08", outline_w=3.4, rim_w=1.0, gloss=False))
    b.append('<circle cx="80" cy="17" r="1.8" fill="#111"/>')
    b.append('<path d="M 75 30 Q 75 44 75 56" stroke="#b8860b" stroke-width="2" fill="none"/>')
    # sweeping roof (top into centre)
    roof = "M 4 126 Q 34 118 52 78 L 60 66 H 90 L 98 78 Q 116 118 146 126 Q 140 136 126 134 H 24 Q 10 136 4 126 Z"
    b.append(f'<path d="{roof}" fill="url(#roof)" stroke="{k.INK}" stroke-width="4" stroke-linejoin="round"/>')
    b.append('<path d="M 8 125 Q 36 118 54 80 M 142 125 Q 114 118 96 80" fill="none" stroke="url(#gold)" '
             'stroke-width="4" stroke-linecap="round"/>')
    b.append('<rect x="56" y="60" width="38" height="10" rx="3" fill="url(#gold)" stroke="#111" stroke-width="2"/>')
    for x in (30, 75, 120):
        b.append(f'<circle cx="{x}" cy="131" r="4" fill="url(#gold)" stroke="#111" stroke-width="1.5"/>')
    # body with pillars (centre cell)
    b.append(f'<rect x="22" y="136" width="106" height="92" rx="4" fill="url(#body)" stroke="{k.INK}" stroke-width="4"/>')
    for x in (22, 118):
        b.append(f'<rect x="{x}" y="136" width="10" height="92" fill="url(#gold)" stroke="#111" stroke-width="2"/>')
    b.append('<rect x="44" y="148" width="62" height="70" rx="3" fill="#000" fill-opacity="0.25" '
             'stroke="url(#gold)" stroke-width="3"/>')
    b.append('<line x1="75" y1="150" x2="75" y2="216" stroke="url(#gold)" stroke-width="2.5"/>')
    b.append(f'<circle cx="75" cy="176" r="17" fill="url(#mirror)" stroke="{k.INK}" stroke-width="3"/>')
    b.append('<circle cx="75" cy="176" r="11" fill="none" stroke="#b8860b" stroke-width="2"/>')
    for y in (156, 208):
        for x in (52, 98):
            b.append(f'<circle cx="{x}" cy="{y}" r="3.2" fill="url(#gold)" stroke="#111" stroke-width="1"/>')
    # balustrade and base (bottom cell)
    b.append(f'<rect x="12" y="228" width="126" height="14" rx="3" fill="url(#gold)" stroke="{k.INK}" stroke-width="3"/>')
    for x in range(20, 136, 14):
        b.append(f'<rect x="{x}" y="242" width="6" height="16" fill="url(#gold)" stroke="#111" stroke-width="1.5"/>')
    b.append(f'<rect x="8" y="256" width="134" height="12" rx="3" fill="url(#gold)" stroke="{k.INK}" stroke-width="3"/>')
    # carrying poles
    b.append(f'<rect x="0" y="270" width="150" height="11" rx="5" fill="url(#wood)" stroke="{k.INK}" stroke-width="3"/>')
    # BONUS plate
    plate = "M 26 286 H 124 Q 134 286 134 296 V 314 Q 134 324 124 324 H 26 Q 16 324 16 314 V 296 Q 16 286 26 286 Z"
    b.append(k.bevelled(plate, "#b3122e" if not red else "url(#gold)", "url(#gold)" if not red else "#7a4a08",
                        outline_w=3.5, rim_w=1.8, gloss=False))
    td, _ = tp.path(font, 32, "BONUS", 75, 317, "middle", 2.0)
    text_fill = "url(#gold)" if not red else "#b3122e"
    b.append(f'<path d="{td}" fill="{text_fill}" stroke="{k.INK}" stroke-width="1.6"/>')
    b.append('</g>')
    return k.doc(W, h, "\n".join(b), defs)


def blank():
    defs = k.linear("paper", [(0, "#fff7e6"), (0.5, k.CREAM), (1, "#f1dcb8")], 0, 0, 1, 0)
    body = [f'<rect width="{W}" height="{H}" fill="url(#paper)"/>']
    # faint paper fibres
    for i, y in enumerate((12, 31, 47, 66, 83, 99)):
        body.append(f'<path d="M {4 + i * 7} {y} q 30 {-2 + i % 3} 60 0 t 60 1" stroke="#e8cfa6" '
                    f'stroke-width="0.6" fill="none" opacity="0.6"/>')
    return k.doc(W, H, "\n".join(body), defs)


def main():
    tool, out, fonts = sys.argv[1], sys.argv[2], sys.argv[3]
    tp = k.TextPaths(tool)
    font = f"{fonts}/{BEBAS}"
    k.write(f"{out}/bar1.svg", plaque_bar(1, ("#6fb0ff", "#1f5fd6", "#0b2a78"), tp, font))
    k.write(f"{out}/bar2.svg", plaque_bar(2, ("#6fe0a0", "#2e8b57", "#0f4a2a"), tp, font))
    k.write(f"{out}/bar3.svg", plaque_bar(3, ("#ff7a7a", "#d7263d", "#6e0a18"), tp, font))
    k.write(f"{out}/red7.svg", seven(("#ff7a6a", "#e34234", "#8e0f1f"), k.GOLD))
    k.write(f"{out}/blue7.svg", seven(("#7ac0ff", "#1f5fd6", "#0b2060"), k.SILVER))
    k.write(f"{out}/wild.svg", wild(tp, font))
    k.write(f"{out}/bonus.svg", shrine(False, tp, font))
    k.write(f"{out}/bonus_red.svg", shrine(True, tp, font))
    k.write(f"{out}/blank.svg", blank())


if __name__ == "__main__":
    main()
