#!/usr/bin/env python3
"""Writes the free-spin screens' pictures as SVG, in design units (the build
renders them at 2x): the award panel with its two headlines, the six
prize-selection buttons with their dark covers and white frames, the count
labels, and the TOMIRA CHANCE panel (background, frame, the four jackpot
bars with their covers, ropes, standards, the stop button, the result
frame).

usage: freespin.py <art-tool> <out-folder> <font-folder>
Writes <out-folder>/freespin/<name>.svg and <out-folder>/list.txt."""

import math
import sys

import svgkit as k
from screen import BEBAS, CRIMSON, LACQUER, Out, defs_common, lettering

COUNTS = (1, 2, 3, 5, 7, 10)
# Bar colours: lacquer faces from plain to the richest.
BARS = (("non", "NO JACKPOT", ("#7d7f94", "#4a4c63", "#23243a")),
        ("mini", "MINI JACKPOT", ("#5fd08f", "#2e8b57", "#14502e")),
        ("big", "BIG JACKPOT", ("#ff6b5a", "#d7263d", "#7e0d1c")),
        ("giga", "GIGA JACKPOT", ("#ffe27a", "#f5c542", "#8a5a06")))


def award_panel(out):
    w, h = 820, 520
    defs = (defs_common() + k.linear("lac", [(0, CRIMSON[1]), (0.6, CRIMSON[2]), (1, "#2a0208")])
            + k.radial("sun", [(0, "#ffd36b", 0.55), (0.6, "#ff7a2a", 0.15), (1, "#ff7a2a", 0)], cy=0.3, r=0.7))
    b = [f'<rect x="8" y="8" width="{w - 16}" height="{h - 16}" rx="26" fill="url(#lac)" stroke="{k.INK}" '
         f'stroke-width="6" filter="url(#sh)"/>',
         f'<rect x="8" y="8" width="{w - 16}" height="{h - 16}" rx="26" fill="url(#sun)"/>',
         f'<rect x="20" y="20" width="{w - 40}" height="{h - 40}" rx="20" fill="none" stroke="url(#gold)" stroke-width="6"/>',
         f'<rect x="30" y="30" width="{w - 60}" height="{h - 60}" rx="16" fill="none" stroke="#fff6c2" '
         f'stroke-width="1.5" opacity="0.6"/>']
    # Wave crests along the foot, as on a festival coat.
    for i in range(11):
        cx = 50 + i * 72
        b.append(f'<path d="M {cx - 34} {h - 36} a 34 34 0 0 1 68 0" fill="none" stroke="#fff6c2" stroke-width="3" '
                 f'opacity="0.35"/>')
    # Lanterns at the upper corners.
    for cx in (64, w - 64):
        b.append(f'<ellipse cx="{cx}" cy="86" rx="24" ry="32" fill="#e34234" stroke="{k.INK}" stroke-width="3"/>')
        b.append(f'<rect x="{cx - 12}" y="50" width="24" height="8" fill="url(#gold)"/>')
        b.append(f'<rect x="{cx - 12}" y="114" width="24" height="8" fill="url(#gold)"/>')
        for dy in (-14, 0, 14):
            b.append(f'<path d="M {cx - 22} {86 + dy} H {cx + 22}" stroke="#7e0d1c" stroke-width="1.5"/>')
    out.put("freespin", "award_panel", k.doc(w, h, "\n".join(b), defs))


def headline(out, tp, font, name, text):
    size = 76
    _, tw = tp.path(font, size, text, 0, 0, "start", 3)
    w, h = tw + 70, 116
    t, _ = lettering(tp, font, text, size, w / 2, 86, spacing=3)
    out.put("freespin", name, k.doc(w, h, t, defs_common()))


def selection_buttons(out, tp, font):
    r = 52
    s = 2 * r + 16
    for n in COUNTS:
        defs = (defs_common() + k.radial("face", [(0, "#ff8a7a", 1), (0.7, CRIMSON[1], 1), (1, CRIMSON[2], 1)],
                                         cy=0.35))
        c = s / 2
        b = [f'<circle cx="{c}" cy="{c}" r="{r + 4}" fill="{k.INK}" filter="url(#sh)"/>',
             f'<circle cx="{c}" cy="{c}" r="{r}" fill="url(#gold)"/>',
             f'<circle cx="{c}" cy="{c}" r="{r - 7}" fill="url(#face)" stroke="{k.INK}" stroke-width="2"/>']
        # A small shrine roof above the figure.
        b.append(f'<path d="M {c - 26} {c - 20} L {c} {c - 36} L {c + 26} {c - 20} Z" fill="url(#gold)" '
                 f'stroke="{k.INK}" stroke-width="2" stroke-linejoin="round"/>')
        t, _ = lettering(tp, font, str(n), 54 if n < 10 else 46, c, c + 26, glow=False)
        b.append(t)
        out.put("freespin", f"select_button_{n}", k.doc(s, s, "\n".join(b), defs))
    c = s / 2
    out.put("freespin", "select_cover",
            k.doc(s, s, f'<circle cx="{c}" cy="{c}" r="{r}" fill="#0b0d26" opacity="0.68"/>'))
    ring = (f'<circle cx="{c}" cy="{c}" r="{r + 3}" fill="none" stroke="#ffffff" stroke-width="7" filter="url(#glow)"/>'
            f'<circle cx="{c}" cy="{c}" r="{r + 3}" fill="none" stroke="#ffffff" stroke-width="4"/>')
    out.put("freespin", "select_frame", k.doc(s, s, ring, k.glow_filter("glow", "#ffffff", blur=4, strength=1.8)))


def labels(out, tp, font):
    for name, text in (("label_freespins", "FREE SPINS +"), ("label_selections", "SHOOTING GAMES"),
                       ("label_table", "PRIZE SELECTIONS")):
        size = 40
        _, tw = tp.path(font, size, text, 0, 0, "start", 2)
        w, h = tw + 40, 64
        t, _ = lettering(tp, font, text, size, w / 2, 48, glow=False, spacing=2)
        out.put("freespin", name, k.doc(w, h, t, defs_common()))


def rainbow(out):
    w, h = 720, 300
    colours = ("#e34234", "#ff9a1a", "#f5c542", "#5fd08f", "#3a8fd9", "#7a4ad9")
    b = []
    for i, c in enumerate(colours):
        rr = 340 - i * 16
        b.append(f'<path d="M {w / 2 - rr} {h} A {rr} {rr * 0.8} 0 0 1 {w / 2 + rr} {h}" fill="none" stroke="{c}" '
                 f'stroke-width="16" opacity="0.75"/>')
    out.put("freespin", "rainbow", k.doc(w, h, "\n".join(b)))


def chance_panel(out, tp, font):
    w, h = 1000, 600
    defs = (k.linear("night", [(0, "#2a0c3e"), (0.5, "#141a46"), (1, "#0b0d26")])
            + k.radial("beam", [(0, "#ffcf40", 0.45), (0.5, "#ff7a2a", 0.12), (1, "#ff7a2a", 0)], cy=0.45, r=0.6))
    b = [f'<rect x="0" y="0" width="{w}" height="{h}" rx="30" fill="url(#night)"/>',
         f'<rect x="0" y="0" width="{w}" height="{h}" rx="30" fill="url(#beam)"/>']
    for i in range(24):
        a = math.radians(i * 15)
        b.append(f'<path d="M {w / 2} {h * 0.45} L {w / 2 + math.cos(a) * 700:.1f} {h * 0.45 + math.sin(a) * 700:.1f}" '
                 f'stroke="#ffcf40" stroke-width="14" opacity="0.05"/>')
    out.put("freespin", "chance_bg", k.doc(w, h, "\n".join(b), defs))

    fw, fh = 760, 420
    defs = defs_common()
    b = [f'<rect x="10" y="10" width="{fw - 20}" height="{fh - 20}" rx="22" fill="none" stroke="{k.INK}" stroke-width="14"/>',
         f'<rect x="10" y="10" width="{fw - 20}" height="{fh - 20}" rx="22" fill="none" stroke="url(#gold)" stroke-width="8"/>',
         f'<rect x="22" y="22" width="{fw - 44}" height="{fh - 44}" rx="14" fill="none" stroke="#e34234" stroke-width="3"/>']
    for x, y in ((10, 10), (fw - 10, 10), (10, fh - 10), (fw - 10, fh - 10)):
        b.append(f'<circle cx="{x}" cy="{y}" r="14" fill="url(#gold)" stroke="{k.INK}" stroke-width="3"/>')
    out.put("freespin", "chance_frame", k.doc(fw, fh, "\n".join(b), defs))

    bw, bh = 600, 70
    for key, text, tones in BARS:
        defs = defs_common() + k.metal("face", tones)
        b = [f'<rect x="6" y="6" width="{bw - 12}" height="{bh - 12}" rx="{(bh - 12) / 2}" fill="{k.INK}" filter="url(#sh)"/>',
             f'<rect x="9" y="9" width="{bw - 18}" height="{bh - 18}" rx="{(bh - 18) / 2}" fill="url(#face)" '
             f'stroke="url(#gold)" stroke-width="4"/>']
        d, _ = tp.path(font, 36, text, 40, bh / 2 + 13, "start", 2)
        b.append(f'<path d="{d}" fill="none" stroke="{k.INK}" stroke-width="5" stroke-linejoin="round"/>')
        b.append(f'<path d="{d}" fill="#fffbe0"/>')
        out.put("freespin", f"bar_{key}", k.doc(bw, bh, "\n".join(b), defs))
    cover = (f'<rect x="9" y="9" width="{bw - 18}" height="{bh - 18}" rx="{(bh - 18) / 2}" fill="#05060f" '
             f'opacity="0.72"/>')
    out.put("freespin", "bar_cover", k.doc(bw, bh, cover))

    # The rope, twisted straw with tassels.
    rw, rh = 44, 440
    defs = k.linear("straw", [(0, "#fff1b8"), (0.5, "#e0b75a"), (1, "#8a6a1e")], x2=1, y2=0)
    b = [f'<rect x="12" y="0" width="20" height="{rh - 60}" rx="10" fill="url(#straw)" stroke="{k.INK}" stroke-width="2"/>']
    for y in range(8, rh - 64, 18):
        b.append(f'<path d="M 12 {y} L 32 {y + 12}" stroke="#8a6a1e" stroke-width="3"/>')
    b.append(f'<path d="M 8 {rh - 64} L 36 {rh - 64} L 30 {rh - 4} L 14 {rh - 4} Z" fill="#d7263d" stroke="{k.INK}" '
             f'stroke-width="2"/>')
    out.put("freespin", "nawa", k.doc(rw, rh, "\n".join(b), defs))

    # The standard: a pole with a crowned head and paper streamers.
    mw, mh = 110, 320
    defs = defs_common()
    b = [f'<rect x="{mw / 2 - 6}" y="90" width="12" height="{mh - 90}" fill="#5a3a1a" stroke="{k.INK}" stroke-width="2"/>',
         f'<circle cx="{mw / 2}" cy="40" r="30" fill="url(#gold)" stroke="{k.INK}" stroke-width="3"/>',
         f'<rect x="{mw / 2 - 34}" y="66" width="68" height="16" rx="4" fill="#d7263d" stroke="{k.INK}" stroke-width="2"/>']
    for i in range(7):
        x = 14 + i * 13.5
        b.append(f'<rect x="{x}" y="84" width="10" height="120" fill="#fbeed6" stroke="{k.INK}" stroke-width="1.5"/>')
    out.put("freespin", "matoi", k.doc(mw, mh, "\n".join(b), defs))

    # The stop button, a big round red press.
    for state, face, ring in (("normal", CRIMSON, "url(#gold)"), ("pressed", ("#d7263d", "#8e0e22", "#4a0410"), "url(#gold)")):
        s = 150
        c = s / 2
        defs = defs_common() + k.radial("face", [(0, face[0], 1), (0.7, face[1], 1), (1, face[2], 1)], cy=0.35)
        b = [f'<circle cx="{c}" cy="{c}" r="66" fill="{k.INK}" filter="url(#sh)"/>',
             f'<circle cx="{c}" cy="{c}" r="62" fill="{ring}"/>',
             f'<circle cx="{c}" cy="{c + (3 if state == "pressed" else 0)}" r="52" fill="url(#face)" stroke="{k.INK}" stroke-width="2"/>']
        t, _ = lettering(tp, font, "STOP", 46, c, c + 17 + (3 if state == "pressed" else 0), glow=False, spacing=2)
        b.append(t)
        out.put("freespin", f"stop_button_{state}", k.doc(s, s, "\n".join(b), defs))

    # The frame around the jackpot result.
    rw, rh = 640, 200
    defs = k.glow_filter("glow", "#ffcf40", blur=7, strength=1.6) + k.metal("gold", k.GOLD)
    b = [f'<rect x="16" y="16" width="{rw - 32}" height="{rh - 32}" rx="24" fill="#0b0d26" opacity="0.8"/>',
         f'<rect x="16" y="16" width="{rw - 32}" height="{rh - 32}" rx="24" fill="none" stroke="url(#gold)" '
         f'stroke-width="8" filter="url(#glow)"/>']
    out.put("freespin", "result_frame", k.doc(rw, rh, "\n".join(b), defs))

    # A burst for the decision and the result.
    s = 300
    defs = k.radial("burst", [(0, "#ffffff", 0.95), (0.3, "#ffe27a", 0.7), (1, "#ff9a1a", 0)])
    b = [f'<circle cx="{s / 2}" cy="{s / 2}" r="{s / 2}" fill="url(#burst)"/>']
    for i in range(12):
        a = math.radians(i * 30)
        b.append(f'<path d="M {s / 2} {s / 2} L {s / 2 + math.cos(a - 0.06) * s / 2:.1f} {s / 2 + math.sin(a - 0.06) * s / 2:.1f} '
                 f'L {s / 2 + math.cos(a + 0.06) * s / 2:.1f} {s / 2 + math.sin(a + 0.06) * s / 2:.1f} Z" '
                 f'fill="#fff6c2" opacity="0.5"/>')
    out.put("freespin", "burst", k.doc(s, s, "\n".join(b), defs))


def main():
    tool, out_dir, fonts = sys.argv[1:4]
    tp = k.TextPaths(tool)
    font = f"{fonts}/{BEBAS}"
    out = Out(out_dir)
    award_panel(out)
    headline(out, tp, font, "headline_first", "FREE SPINS GET!")
    headline(out, tp, font, "headline_retrigger", "MORE FREE SPINS!")
    selection_buttons(out, tp, font)
    labels(out, tp, font)
    rainbow(out)
    chance_panel(out, tp, font)
    k.write(f"{out_dir}/list.txt", "\n".join(out.items) + "\n", force=out.changed)


if __name__ == "__main__":
    main()
