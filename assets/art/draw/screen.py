#!/usr/bin/env python3
"""Writes the slot screen's pictures as SVG, in design units (the build
renders them at 2x): controls in every state, the money panel, pop-ups,
win titles, pay digits, coins, firework and spark textures, the tap
effect, the reel frame with its lamps and line numbers, the 30 pay lines
and the night-festival background.

usage: screen.py <art-tool> <out-folder> <font-folder> <machine-header>
Writes <out-folder>/<group>/<name>.svg and <out-folder>/list.txt (one
"atlas|loose <group>/<name> <zoom>" per picture)."""

import colorsys
import math
import os
import re
import sys

import svgkit as k

BEBAS = "bebas-neue/BebasNeue-Bold.otf"
RED = ("#ff6b5a", "#d7263d", "#7e0d1c")
CRIMSON = ("#ff4a6a", "#b3122e", "#5e0616")
GREY = ("#c8c8cc", "#8a8a92", "#4a4a52")
INDIGO = ("#3a4490", "#1d2466", "#0b0d26")
GREEN = ("#5fd08f", "#2e8b57", "#14502e")
LACQUER = ("#3a1a1a", "#1c0a0a", "#080202")


class Out:
    def __init__(self, root):
        self.root = root
        self.items = []
        self.changed = False

    def put(self, group, name, svg, zoom=2, packed=True):
        """packed pictures go into the atlas, the others (full-screen ones) stay files."""
        self.changed |= k.write(f"{self.root}/{group}/{name}.svg", svg)
        self.items.append(f"{'atlas' if packed else 'loose'} {group}/{name} {zoom}")


def defs_common():
    return (k.metal("gold", k.GOLD) + k.metal("silver", k.SILVER)
            + k.shadow_filter("sh", dy=3, blur=2.5, opacity=0.6)
            + k.glow_filter("glow", "#ffcf40", blur=6, strength=1.4)
            + k.halo_filter("halo", "#ffb020", blur=5, strength=1.3))


def lettering(tp, font, text, size, x, y, fill="url(#gold)", outline=k.INK, glow=True, spacing=1.0):
    d, w = tp.path(font, size, text, x, y, "middle", spacing)
    parts = []
    if glow:
        parts.append(f'<path d="{d}" fill="#ffb020" stroke="#ffb020" stroke-width="{size * 0.16}" '
                     f'stroke-linejoin="round" filter="url(#halo)"/>')
    parts.append(f'<path d="{d}" fill="none" stroke="{outline}" stroke-width="{size * 0.14}" stroke-linejoin="round"/>')
    parts.append(f'<path d="{d}" fill="none" stroke="#fff6c2" stroke-width="{size * 0.05}" stroke-linejoin="round"/>')
    parts.append(f'<path d="{d}" fill="{fill}"/>')
    return "\n".join(parts), w


# ---- controls -------------------------------------------------------------

def round_button(tp, font, size, face, label, state, icon="", label_size=None, ring="url(#gold)"):
    """A round lacquer button with a gold ring; states normal, pressed, disabled."""
    pad = 8
    r = size / 2
    c = r + pad
    tones = GREY if state == "disabled" else face
    dy = 3 if state == "pressed" else 0
    shade = 0.82 if state == "pressed" else 1.0
    defs = (defs_common()
            + k.radial("face", [(0, tones[0], 1), (0.55, tones[1], 1), (1, tones[2], 1)], 0.5, 0.45, 0.6, 0.4, 0.3)
            + k.linear("shine", [(0, "#ffffff"), (1, "#ffffff")]).replace(
                '<stop offset="1" stop-color="#ffffff"/>', '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/>')
            .replace('<stop offset="0" stop-color="#ffffff"/>', '<stop offset="0" stop-color="#ffffff" stop-opacity="0.75"/>'))
    ring = "url(#silver)" if state == "disabled" else ring
    b = []
    if state != "pressed":
        b.append(f'<circle cx="{c}" cy="{c + 4}" r="{r}" fill="#000" opacity="0.45"/>')
    b.append(f'<g transform="translate(0 {dy})">')
    b.append(f'<circle cx="{c}" cy="{c}" r="{r}" fill="{k.INK}"/>')
    b.append(f'<circle cx="{c}" cy="{c}" r="{r - 3}" fill="{ring}"/>')
    b.append(f'<circle cx="{c}" cy="{c}" r="{r - 3 - size * 0.07}" fill="url(#face)" stroke="{k.INK}" stroke-width="2"/>')
    b.append(f'<ellipse cx="{c}" cy="{c - r * 0.42}" rx="{r * 0.62}" ry="{r * 0.34}" fill="url(#shine)" opacity="{0.8 * shade}"/>')
    if icon:
        b.append(icon.replace("CX", str(c)).replace("CY", str(c)))
    if label:
        ls = label_size or size * 0.3
        ty = c + ls * 0.36 + (size * 0.16 if icon else 0)
        fill = "#e8e8ec" if state == "disabled" else "url(#gold)"
        t, _ = lettering(tp, font, label, ls, c, ty, fill=fill, glow=False)
        b.append(t)
    if state == "pressed":
        b.append(f'<circle cx="{c}" cy="{c}" r="{r - 3}" fill="#000" opacity="0.18"/>')
    b.append('</g>')
    if state == "disabled":
        b.append(f'<circle cx="{c}" cy="{c}" r="{r}" fill="#202028" opacity="0.35"/>')
    return k.doc(2 * c, 2 * c + 6, "\n".join(b), defs)


ICONS = {
    "home": '<path d="M CX CY m -22 4 l 22 -20 l 22 20 v 20 h -14 v -12 h -16 v 12 h -14 z" fill="#fff6c2" '
            'stroke="#1a0f08" stroke-width="3" stroke-linejoin="round" transform="translate(0 -10)"/>',
    "minus": '<rect x="CX" y="CY" width="40" height="11" rx="4" transform="translate(-20 -5.5)" fill="#fff6c2" '
             'stroke="#1a0f08" stroke-width="3"/>',
    "plus": '<path d="M CX CY m -20 -5.5 h 14.5 v -14.5 h 11 v 14.5 h 14.5 v 11 h -14.5 v 14.5 h -11 v -14.5 h -14.5 z" '
            'fill="#fff6c2" stroke="#1a0f08" stroke-width="3" stroke-linejoin="round"/>',
    "share": '<g transform="translate(0 -10)" fill="#fff6c2" stroke="#1a0f08" stroke-width="2.5">'
             '<path d="M CX CY m -14 4 l 26 -14 M CX CY m -14 4 l 26 14" stroke="#fff6c2" stroke-width="5"/>'
             '<circle cx="CX" cy="CY" r="7" transform="translate(-14 4)"/>'
             '<circle cx="CX" cy="CY" r="7" transform="translate(13 -10)"/>'
             '<circle cx="CX" cy="CY" r="7" transform="translate(13 18)"/></g>',
    "time": '<g transform="translate(0 -10)"><circle cx="CX" cy="CY" r="18" fill="#fff6c2" stroke="#1a0f08" stroke-width="3"/>'
            '<path d="M CX CY v -12 M CX CY l 9 5" stroke="#1a0f08" stroke-width="3.5" stroke-linecap="round"/></g>',
    "medals": '<g transform="translate(0 -10)"><circle cx="CX" cy="CY" r="17" fill="url(#gold)" stroke="#1a0f08" stroke-width="3"/>'
              '<rect x="CX" y="CY" width="10" height="10" transform="translate(-5 -5)" fill="#7a4a08"/>'
              '<path d="M CX CY m 16 -18 h 12 m -6 -6 v 12" stroke="#fff6c2" stroke-width="4" stroke-linecap="round"/></g>',
    "pays": '<g transform="translate(0 -10)"><rect x="CX" y="CY" width="36" height="30" rx="3" transform="translate(-18 -15)" '
            'fill="#fbeed6" stroke="#1a0f08" stroke-width="3"/>'
            '<path d="M CX CY m -11 -6 h 22 m -22 7 h 22 m -22 7 h 14" stroke="#b3122e" stroke-width="3"/></g>',
}


def controls(out, tp, font):
    states = ("normal", "pressed", "disabled")
    for st in states + ("freespin",):
        face = CRIMSON if st == "freespin" else RED
        label = "FREE" if st == "freespin" else "SPIN"
        real = "normal" if st == "freespin" else st
        out.put("ui", f"spin_{st}", round_button(tp, font, 140, face, label, real, label_size=44))
    for st in states + ("running",):
        face = GREEN if st == "running" else INDIGO
        real = "normal" if st == "running" else st
        out.put("ui", f"auto_{st}", round_button(tp, font, 96, face, "STOP" if st == "running" else "AUTO", real,
                                                 label_size=30))
    small = [("skip", "SKIP", INDIGO, ""), ("help", "?", INDIGO, ""), ("pays", "PAYS", INDIGO, ICONS["pays"]),
             ("home", "HOME", INDIGO, ICONS["home"]), ("timebonus", "BONUS", CRIMSON, ICONS["time"]),
             ("getmedals", "MEDALS", GREEN, ICONS["medals"]), ("share", "SHARE", INDIGO, ICONS["share"]),
             ("bet_minus", "", RED, ICONS["minus"]), ("bet_plus", "", RED, ICONS["plus"])]
    for name, label, face, icon in small:
        for st in states:
            size = 88 if name.startswith("bet") else 92
            ls = 52 if label in ("-", "+", "?") else (20 if icon else 28)
            out.put("ui", f"{name}_{st}", round_button(tp, font, size, face, label, st, icon=icon, label_size=ls))
    # The auto menu: a panel, count buttons and speed toggles.
    out.put("ui", "auto_menu", panel(240, 420, "AUTO", tp, font))
    for n in (10, 20, 50, 100, 200):
        for st in ("normal", "pressed"):
            out.put("ui", f"auto_count_{n}_{st}", plate_button(tp, font, 180, 56, str(n), st, INDIGO))
    for sp in ("X1", "X2", "QUICK"):
        for on in ("on", "off"):
            out.put("ui", f"speed_{sp.lower()}_{on}", plate_button(tp, font, 100, 48, sp, "normal",
                                                                   RED if on == "on" else GREY))
    for name, label, face in (("ok", "OK", RED), ("cancel", "CANCEL", INDIGO), ("yes", "YES", RED), ("no", "NO", INDIGO),
                              ("close", "CLOSE", INDIGO), ("left", "<", INDIGO), ("right", ">", INDIGO)):
        for st in states:
            w = 96 if name in ("left", "right") else 200
            out.put("ui", f"button_{name}_{st}", plate_button(tp, font, w, 88, label, st, face))


def plate_button(tp, font, w, h, label, state, face):
    pad = 6
    tones = GREY if state == "disabled" else face
    dy = 3 if state == "pressed" else 0
    defs = defs_common() + k.linear("face", [(0, tones[0]), (0.5, tones[1]), (1, tones[2])])
    r = h * 0.3
    b = []
    if state != "pressed":
        b.append(f'<rect x="{pad}" y="{pad + 4}" width="{w}" height="{h}" rx="{r}" fill="#000" opacity="0.45"/>')
    b.append(f'<g transform="translate(0 {dy})">')
    b.append(f'<rect x="{pad}" y="{pad}" width="{w}" height="{h}" rx="{r}" fill="{k.INK}"/>')
    b.append(f'<rect x="{pad + 3}" y="{pad + 3}" width="{w - 6}" height="{h - 6}" rx="{r - 2}" fill="url(#gold)"/>')
    b.append(f'<rect x="{pad + 7}" y="{pad + 7}" width="{w - 14}" height="{h - 14}" rx="{r - 4}" fill="url(#face)" '
             f'stroke="{k.INK}" stroke-width="1.5"/>')
    b.append(f'<rect x="{pad + 12}" y="{pad + 10}" width="{w - 24}" height="{(h - 14) * 0.35}" rx="{r * 0.6}" '
             f'fill="#fff" opacity="0.3"/>')
    ls = min(h * 0.55, w * 0.9 / max(1, len(label)) * 1.6)
    t, _ = lettering(tp, font, label, ls, pad + w / 2, pad + h / 2 + ls * 0.36,
                     fill="#e8e8ec" if state == "disabled" else "url(#gold)", glow=False)
    b.append(t)
    if state == "pressed":
        b.append(f'<rect x="{pad}" y="{pad}" width="{w}" height="{h}" rx="{r}" fill="#000" opacity="0.18"/>')
    b.append('</g>')
    return k.doc(w + 2 * pad, h + 2 * pad + 4, "\n".join(b), defs)


def panel(w, h, title, tp, font, paper=True):
    """A lacquer panel with a gold frame and a paper inside."""
    defs = defs_common() + k.linear("lac", [(0, LACQUER[0]), (1, LACQUER[2])]) + k.linear(
        "paper", [(0, "#fff7e6"), (1, "#f1dcb8")])
    b = [f'<rect x="6" y="6" width="{w}" height="{h}" rx="18" fill="url(#lac)" stroke="{k.INK}" stroke-width="4" filter="url(#sh)"/>',
         f'<rect x="12" y="12" width="{w - 12}" height="{h - 12}" rx="14" fill="none" stroke="url(#gold)" stroke-width="5"/>']
    top = 22
    if title:
        t, _ = lettering(tp, font, title, 34, 6 + w / 2, 52, glow=False)
        b.append(t)
        top = 66
    if paper:
        b.append(f'<rect x="24" y="{top}" width="{w - 36}" height="{h - top - 12}" rx="10" fill="url(#paper)" '
                 f'stroke="#b8860b" stroke-width="2"/>')
    return k.doc(w + 12, h + 12, "\n".join(b), defs)


def money_panel(out, tp, font):
    for notation in ("teo", "credit"):
        w, h = 1136, 84
        defs = defs_common() + k.linear("lac", [(0, "#2a0c10"), (0.5, "#140406"), (1, "#050102")]) + k.linear(
            "well", [(0, "#050102"), (1, "#241016")])
        b = [f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#lac)"/>',
             f'<rect x="0" y="2" width="{w}" height="4" fill="url(#gold)"/>']
        unit = "TEO" if notation == "teo" else "CREDIT"
        fields = [("BET", 40, 170), ("TOTAL BET", 230, 210), ("WIN", 460, 220), ("BALANCE", 700, 300)]
        for label, x, fw in fields:
            b.append(f'<rect x="{x}" y="30" width="{fw}" height="44" rx="8" fill="url(#well)" stroke="url(#gold)" stroke-width="2.5"/>')
            d, _ = tp.path(f"{font}", 18, f"{label} ({unit})" if label == "BALANCE" else label, x + fw / 2, 24, "middle", 1)
            b.append(f'<path d="{d}" fill="#f5c542"/>')
        out.put("Textures/ui", f"money_panel_{notation}", k.doc(w, h, "\n".join(b), defs), packed=False)
    # The hint balloon, its tail pointing down at the panel.
    w, h = 320, 96
    b = [f'<path d="M 16 8 H {w - 16} Q {w - 4} 8 {w - 4} 20 V {h - 36} Q {w - 4} {h - 24} {w - 16} {h - 24} '
         f'H 180 L 160 {h - 4} L 150 {h - 24} H 16 Q 4 {h - 24} 4 {h - 36} V 20 Q 4 8 16 8 Z" fill="#fbeed6" '
         f'stroke="#1a0f08" stroke-width="4" stroke-linejoin="round"/>',
         f'<path d="M 20 14 H {w - 20}" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity="0.7"/>']
    out.put("ui", "balloon", k.doc(w, h, "\n".join(b)))
    out.put("ui", "popup_panel", panel(600, 340, "", tp, font))
    out.put("ui", "help_panel", panel(900, 180, "", tp, font))
    # The help screen's cursor around an explained control.
    b = ['<rect x="6" y="6" width="108" height="108" rx="20" fill="none" stroke="#1a0f08" stroke-width="9"/>',
         '<rect x="6" y="6" width="108" height="108" rx="20" fill="none" stroke="#ffffff" stroke-width="5" stroke-dasharray="18 8"/>']
    out.put("ui", "help_cursor", k.doc(120, 120, "\n".join(b)))


# ---- titles, digits, coins, effects ----------------------------------------

def titles(out, tp, font):
    for name, text, size in (("BigWin", "BIG WIN", 150), ("MegaWin", "MEGA WIN", 150), ("GigaWin", "GIGA WIN", 150),
                             ("SGigaWin", "SUPER GIGA WIN", 130), ("FreeSpin", "FREE SPIN", 140),
                             ("FreeSpinTotal", "FREE SPIN TOTAL", 120), ("TomiraChance", "TOMIRA CHANCE", 120)):
        _, w = tp.path(font, size, text, 0, 0, "start", size * 0.04)
        cw, ch = w + size * 0.7, size * 1.25
        defs = defs_common() + k.linear("face", [(0, "#fffbe0"), (0.35, "#f5c542"), (0.55, "#fff3b0"), (0.8, "#e0a526"),
                                                 (1, "#8a5a06")]) + k.glow_filter("big", "#ff9a1a", blur=10, strength=1.6)
        d, _ = tp.path(font, size, text, cw / 2, ch * 0.8, "middle", size * 0.04)
        fill = "url(#face)"
        b = [f'<path d="{d}" fill="#ff9a1a" stroke="#ff9a1a" stroke-width="{size * 0.2}" stroke-linejoin="round" '
             f'filter="url(#big)"/>',
             f'<path d="{d}" fill="none" stroke="{k.INK}" stroke-width="{size * 0.13}" stroke-linejoin="round"/>',
             f'<path d="{d}" fill="none" stroke="#b8260e" stroke-width="{size * 0.07}" stroke-linejoin="round"/>',
             f'<path d="{d}" fill="{fill}" stroke="#fff6c2" stroke-width="{size * 0.015}"/>',
             f'<clipPath id="top"><rect x="0" y="0" width="{cw}" height="{ch * 0.5}"/></clipPath>',
             f'<path d="{d}" fill="#ffffff" opacity="0.35" clip-path="url(#top)"/>']
        out.put("titles", name, k.doc(cw, ch, "\n".join(b), defs))


def digits(out, tp, font):
    for n in range(10):
        size = 100
        w, h = 64, 110
        defs = defs_common() + k.linear("face", [(0, "#fffbe0"), (0.4, "#f5c542"), (0.6, "#fff3b0"), (1, "#a06a08")])
        t, _ = lettering(tp, font, str(n), size, w / 2, h * 0.86, fill="url(#face)", glow=False)
        out.put("pay_num_texture", f"pay_num_{n}", k.doc(w, h, t, defs))


def coins(out):
    # A holed festival coin turning about its upright axis, 12 frames.
    for f in range(12):
        a = 2 * math.pi * f / 12
        sx = abs(math.cos(a))
        edge = "#8a5a06"
        face = "url(#gold)" if math.cos(a) >= 0 else "url(#back)"
        defs = k.metal("gold", k.GOLD) + k.metal("back", ("#f5d77a", "#c9962a", "#7a4a08"))
        w = 64
        rx = max(3.0, 28 * sx)
        b = [f'<ellipse cx="{w / 2 + 2}" cy="{w / 2}" rx="{rx}" ry="28" fill="{edge}" stroke="#1a0f08" stroke-width="2"/>',
             f'<ellipse cx="{w / 2}" cy="{w / 2}" rx="{rx}" ry="28" fill="{face}" stroke="#1a0f08" stroke-width="2"/>']
        if sx > 0.2:
            b.append(f'<ellipse cx="{w / 2}" cy="{w / 2}" rx="{rx * 0.78}" ry="22" fill="none" stroke="#b8860b" stroke-width="2"/>')
            b.append(f'<rect x="{w / 2 - 7 * sx}" y="{w / 2 - 7}" width="{14 * sx}" height="14" fill="#3a2406" stroke="#1a0f08" stroke-width="1.5"/>')
            b.append(f'<ellipse cx="{w / 2 - rx * 0.35}" cy="{w / 2 - 12}" rx="{rx * 0.25}" ry="6" fill="#fff" opacity="0.6"/>')
        out.put("effects/coin", f"coin_{f:04d}", k.doc(w + 4, w, "\n".join(b)))


def effects(out):
    # Soft spark, four-point star, sakura petal, lamp glow, the tap ring and
    # a peony burst in each firework colour.
    sp = k.radial("g", [(0, "#ffffff", 1), (0.25, "#fff6c2", 0.9), (1, "#ffcf40", 0)])
    out.put("effects", "spark", k.doc(32, 32, '<circle cx="16" cy="16" r="16" fill="url(#g)"/>', sp))
    out.put("effects", "star", k.doc(48, 48, '<path d="M 24 0 Q 27 21 48 24 Q 27 27 24 48 Q 21 27 0 24 Q 21 21 24 0 Z" '
                                             'fill="#ffffff"/><circle cx="24" cy="24" r="6" fill="#fff6c2"/>'))
    petal = k.linear("p", [(0, "#ffe0ec"), (1, "#f7a8c4")])
    out.put("effects", "petal", k.doc(40, 32, '<path d="M 4 16 Q 16 0 34 8 L 30 16 L 36 24 Q 16 32 4 16 Z" fill="url(#p)" '
                                              'stroke="#e07a9c" stroke-width="1.2"/>', petal))
    glow = k.radial("g", [(0, "#fff3b0", 0.95), (0.4, "#ffb040", 0.5), (1, "#ff7a20", 0)])
    out.put("effects", "lamp_glow", k.doc(128, 128, '<circle cx="64" cy="64" r="64" fill="url(#g)"/>', glow))
    ring = k.radial("g", [(0, "#ffffff", 0), (0.7, "#ffffff", 0), (0.82, "#fff6c2", 1), (0.9, "#ffcf40", 0.8), (1, "#ffcf40", 0)])
    out.put("effects", "tap_ring", k.doc(96, 96, '<circle cx="48" cy="48" r="48" fill="url(#g)"/>', ring))
    streak = k.linear("g", [(0, "#ffffff"), (1, "#ffcf40")]).replace('<stop offset="1" stop-color="#ffcf40"/>',
                                                                     '<stop offset="1" stop-color="#ffcf40" stop-opacity="0"/>')
    out.put("effects", "waterfall_streak", k.doc(12, 96, '<rect x="3" y="0" width="6" height="96" rx="3" fill="url(#g)"/>', streak))
    for name, colour in (("white", "#ffffff"), ("blue", "#5aa8ff"), ("green", "#5fe08f"), ("red", "#ff4a4a"),
                         ("purple", "#c070ff"), ("yellow", "#ffe040")):
        defs = k.radial("core", [(0, "#ffffff", 1), (0.3, colour, 0.8), (1, colour, 0)]) + k.glow_filter("gl", colour, 3, 1.5)
        b = ['<circle cx="128" cy="128" r="40" fill="url(#core)"/>', '<g filter="url(#gl)">']
        for i in range(36):
            a = 2 * math.pi * i / 36
            for rr, dot in ((60, 5), (88, 4.5), (112, 3.5)):
                x, y = 128 + rr * math.cos(a), 128 + rr * math.sin(a)
                b.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{dot}" fill="{colour}"/>')
            x2, y2 = 128 + 118 * math.cos(a), 128 + 118 * math.sin(a)
            b.append(f'<line x1="{128 + 44 * math.cos(a):.1f}" y1="{128 + 44 * math.sin(a):.1f}" x2="{x2:.1f}" y2="{y2:.1f}" '
                     f'stroke="{colour}" stroke-width="1.4" opacity="0.7"/>')
        b.append('</g>')
        out.put("effects", f"firework_{name}", k.doc(256, 256, "\n".join(b), defs))


# ---- the reel frame, lamps, line numbers and lines ------------------------

REEL_W, CELL_H, GAP, ROWS = 150, 110, 14, 3
WIN_W = 5 * REEL_W + 4 * GAP
WIN_H = ROWS * CELL_H


def line_plate(tp, font, n, x, y, lit):
    """A line number plate, 32 x 20, its top-left at (x, y)."""
    hue = ((n - 1) / 30.0) % 1.0
    r, g, bl = colorsys.hsv_to_rgb(hue, 0.75, 1.0)
    colour = f"#{int(r * 255):02x}{int(g * 255):02x}{int(bl * 255):02x}"
    d, _ = tp.path(font, 17, str(n), x + 16, y + 16.5, "middle", 0.5)
    return (f'<rect x="{x + 1}" y="{y + 1}" width="30" height="18" rx="5" fill="{colour if lit else "#1c0608"}" '
            f'stroke="#f5c542" stroke-width="1.6"/>'
            f'<path d="{d}" fill="{"#1a0f08" if lit else "#f5c542"}"/>')


def reel_frame(out, tp, font):
    side, top = 70, 64
    fw, fh = WIN_W + 2 * side, WIN_H + top + 44
    ox, oy = side, top
    defs = (defs_common() + k.linear("lac", [(0, "#c8243a"), (0.5, "#8e0f1f"), (1, "#3e0409")])
            + k.linear("inner", [(0, "#140406"), (1, "#2a0c10")])
            + '<pattern id="waves" width="24" height="12" patternUnits="userSpaceOnUse">'
              '<path d="M 0 12 a 12 12 0 0 1 24 0 M 4 12 a 8 8 0 0 1 16 0 M 8 12 a 4 4 0 0 1 8 0" '
              'fill="none" stroke="#ffd0a0" stroke-width="1" opacity="0.22"/></pattern>')
    b = [f'<mask id="win"><rect width="{fw}" height="{fh}" fill="#fff"/>'
         f'<rect x="{ox}" y="{oy}" width="{WIN_W}" height="{WIN_H}" rx="6" fill="#000"/></mask>',
         '<g mask="url(#win)">',
         f'<rect x="2" y="2" width="{fw - 4}" height="{fh - 4}" rx="26" fill="url(#lac)" stroke="{k.INK}" stroke-width="5"/>',
         f'<rect x="2" y="2" width="{fw - 4}" height="{fh - 4}" rx="26" fill="url(#waves)"/>',
         f'<rect x="12" y="12" width="{fw - 24}" height="{fh - 24}" rx="20" fill="none" stroke="url(#gold)" stroke-width="6"/>',
         f'<rect x="{ox - 12}" y="{oy - 12}" width="{WIN_W + 24}" height="{WIN_H + 24}" rx="12" fill="url(#inner)" '
         f'stroke="url(#gold)" stroke-width="5"/>']
    # Gold studs along the rim.
    for x in range(40, int(fw) - 20, 60):
        for y in (26, fh - 26):
            if y == 26 and abs(x - fw / 2) < 110:
                continue
            b.append(f'<circle cx="{x}" cy="{y}" r="6" fill="url(#gold)" stroke="{k.INK}" stroke-width="1.5"/>')
    # The crest: a gold fan over the centre of the top rail.
    cx = fw / 2
    b.append(f'<path d="M {cx - 90} 44 Q {cx} -22 {cx + 90} 44 Z" fill="url(#gold)" stroke="{k.INK}" stroke-width="3"/>')
    for i in range(-4, 5):
        a = math.radians(90 + i * 17)
        b.append(f'<line x1="{cx}" y1="44" x2="{cx + 64 * math.cos(a):.1f}" y2="{44 - 28 * math.sin(a):.1f}" '
                 f'stroke="#b8860b" stroke-width="2"/>')
    b.append(f'<circle cx="{cx}" cy="44" r="9" fill="#b3122e" stroke="{k.INK}" stroke-width="2"/>')
    b.append('</g>')
    # Separators between the reels (the lamp strips sit on them).
    for r in range(1, 5):
        x = ox + r * REEL_W + (r - 1) * GAP
        b.append(f'<rect x="{x}" y="{oy}" width="{GAP}" height="{WIN_H}" fill="url(#inner)"/>')
    # Line numbers 1-15 down the left edge, 16-30 down the right (unlit;
    # the lit plates are pictures of their own, drawn over these).
    for n in range(1, 31):
        x = 26 if n <= 15 else fw - 58
        y = oy + ((n - 1) % 15) * (WIN_H / 15) + 1
        b.append(line_plate(tp, font, n, x, y, False))
    out.put("Textures/reel", "reel_frame", k.doc(fw, fh, "\n".join(b), defs), packed=False)
    # Drum shading over each reel: darker at the top and bottom rows.
    stops = "".join(f'<stop offset="{o}" stop-color="#000" stop-opacity="{a}"/>' for o, a in
                    ((0, 0.55), (0.22, 0.0), (0.78, 0.0), (1, 0.55)))
    out.put("reel", "reel_shade", k.doc(REEL_W, WIN_H, f'<rect width="{REEL_W}" height="{WIN_H}" fill="url(#s)"/>',
                                         f'<linearGradient id="s" x1="0" y1="0" x2="0" y2="1">{stops}</linearGradient>'))
    # Lamp strips: whole, upper, centre and lower thirds lit.
    for part, (y0, y1) in (("full", (0, 3)), ("up", (0, 1)), ("ce", (1, 2)), ("un", (2, 3)), ("off", (0, 0))):
        defs = k.glow_filter("gl", "#ffcf40", 3, 1.6) + k.linear("lamp", [(0, "#fffbe0"), (0.5, "#ffd050"), (1, "#ff9a1a")], 0, 0, 1, 0)
        b = [f'<rect x="4" y="0" width="{GAP}" height="{WIN_H}" rx="4" fill="#2a1206" stroke="{k.INK}" stroke-width="1.5"/>']
        for i in range(11):
            y = 15 + i * (WIN_H - 30) / 10
            lit = y0 * CELL_H <= y < y1 * CELL_H
            if lit:
                b.append(f'<circle cx="{4 + GAP / 2}" cy="{y:.1f}" r="5.5" fill="url(#lamp)" filter="url(#gl)"/>')
            else:
                b.append(f'<circle cx="{4 + GAP / 2}" cy="{y:.1f}" r="5" fill="#5a3010" stroke="#1a0f08" stroke-width="1"/>')
        out.put("reel", f"reel_gawa_{part}", k.doc(GAP + 8, WIN_H, "\n".join(b), defs))
    # Line number plates, unlit and lit, matching the frame's.
    for n in range(1, 31):
        for lit in (False, True):
            out.put("reel", f"line_num_{n}{'_lit' if lit else ''}", k.doc(32, 20, line_plate(tp, font, n, 0, 0, lit)))


def pay_lines(out, machine):
    lines = machine["lineTable"]
    for i, rows in enumerate(lines):
        hue = (i / 30.0) % 1.0
        r, g, bl = colorsys.hsv_to_rgb(hue, 0.8, 1.0)
        colour = f"#{int(r * 255):02x}{int(g * 255):02x}{int(bl * 255):02x}"
        pts = []
        for reel, row in enumerate(rows):
            x = reel * (REEL_W + GAP) + REEL_W / 2
            y = row * CELL_H + CELL_H / 2
            if reel == 0:
                pts.append((0, y))
            pts.append((x, y))
            if reel == 4:
                pts.append((WIN_W, y))
        d = "M " + " L ".join(f"{x:.1f} {y:.1f}" for x, y in pts)
        defs = k.glow_filter("gl", colour, 4, 1.8)
        b = [f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="14" stroke-linejoin="round" filter="url(#gl)" opacity="0.6"/>',
             f'<path d="{d}" fill="none" stroke="#1a0f08" stroke-width="9" stroke-linejoin="round"/>',
             f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="6" stroke-linejoin="round"/>',
             f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="1.6" stroke-linejoin="round" opacity="0.8"/>']
        # Lines are glowing strokes over the reels: drawn at the design size.
        out.put("lines", f"line_{i + 1:02d}", k.doc(WIN_W, WIN_H, "\n".join(b), defs), zoom=1)


# ---- background ------------------------------------------------------------

def background(out):
    import random
    rng = random.Random(7)
    w, h = 1136, 640
    defs = (k.linear("sky", [(0, "#0b0d26"), (0.55, "#141a46"), (1, "#3a1a50")])
            + k.radial("moon", [(0, "#fffbe8", 1), (0.6, "#fff3c0", 0.9), (1, "#fff3c0", 0)])
            + k.radial("haze", [(0, "#ff9a40", 0.45), (1, "#ff9a40", 0)])
            + k.linear("torii", [(0, "#e34234"), (1, "#8e0f1f")])
            + k.radial("lantern", [(0, "#fff0b0", 1), (0.5, "#ff7a30", 1), (1, "#c81e28", 1)], 0.5, 0.45, 0.6)
            + k.glow_filter("gl", "#ffa040", 6, 1.2))
    b = [f'<rect width="{w}" height="{h}" fill="url(#sky)"/>']
    for _ in range(140):
        x, y, r = rng.uniform(0, w), rng.uniform(0, h * 0.6), rng.choice([0.6, 0.8, 1.0, 1.4])
        b.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="#ffffff" opacity="{rng.uniform(0.3, 0.9):.2f}"/>')
    b.append('<circle cx="930" cy="90" r="60" fill="url(#moon)"/>')
    b.append(f'<ellipse cx="{w / 2}" cy="{h * 0.86}" rx="{w * 0.7}" ry="{h * 0.35}" fill="url(#haze)"/>')
    # The shrine gate, far behind the reels.
    b.append('<g opacity="0.9">'
             '<path d="M 318 96 Q 568 70 818 96 L 822 120 Q 568 96 314 120 Z" fill="url(#torii)" stroke="#1a0f08" stroke-width="3"/>'
             '<rect x="350" y="132" width="436" height="18" fill="url(#torii)" stroke="#1a0f08" stroke-width="3"/>'
             '<rect x="388" y="110" width="30" height="470" fill="url(#torii)" stroke="#1a0f08" stroke-width="3"/>'
             '<rect x="718" y="110" width="30" height="470" fill="url(#torii)" stroke="#1a0f08" stroke-width="3"/>'
             '<rect x="546" y="120" width="44" height="40" fill="#1a0f08"/></g>')
    # Strings of lanterns across the top.
    for row, (y0, sag, n, s) in enumerate(((30, 40, 14, 1.0), (70, 30, 18, 0.7))):
        pts = [(x, y0 + sag * math.sin(math.pi * x / w)) for x in range(0, w + 1, 8)]
        b.append('<path d="M ' + " L ".join(f"{x} {y:.1f}" for x, y in pts) + '" stroke="#2a1206" stroke-width="2" fill="none"/>')
        for i in range(n):
            x = (i + 0.5) * w / n
            y = y0 + sag * math.sin(math.pi * x / w)
            b.append(f'<g transform="translate({x:.1f} {y + 4:.1f}) scale({s})" filter="url(#gl)">'
                     '<rect x="-4" y="-4" width="8" height="6" fill="#2a1206"/>'
                     '<ellipse cx="0" cy="16" rx="13" ry="16" fill="url(#lantern)" stroke="#5e0616" stroke-width="1.5"/>'
                     '<path d="M -12 10 H 12 M -13 18 H 13 M -11 25 H 11" stroke="#8e0f1f" stroke-width="1" opacity="0.7"/>'
                     '<rect x="-5" y="31" width="10" height="4" fill="#2a1206"/></g>')
    # Stalls and the crowd in silhouette.
    for x in range(-20, w, 160):
        b.append(f'<path d="M {x} 560 L {x + 20} 500 H {x + 140} L {x + 160} 560 Z" fill="#1a0a18"/>')
        b.append(f'<rect x="{x + 10}" y="560" width="140" height="80" fill="#140814"/>')
        b.append(f'<rect x="{x + 30}" y="572" width="100" height="14" fill="#ff9a40" opacity="0.35"/>')
    for _ in range(70):
        x = rng.uniform(0, w)
        hh = rng.uniform(40, 70)
        b.append(f'<g fill="#07040c"><circle cx="{x:.1f}" cy="{640 - hh:.1f}" r="{hh * 0.16:.1f}"/>'
                 f'<rect x="{x - hh * 0.2:.1f}" y="{640 - hh * 0.85:.1f}" width="{hh * 0.4:.1f}" height="{hh:.1f}" rx="6"/></g>')
    out.put("Textures/background", "slot_background", k.doc(w, h, "\n".join(b), defs), packed=False)


# ---- the machine's tables, read from the game's own header ----------------

def read_machine(header):
    text = open(header, encoding="utf-8").read()

    def rows(name):
        m = re.search(name + r"\{\{(.*?)\}\};", text, re.S)
        return [[int(v) for v in re.findall(r"-?\d+", row)] for row in re.findall(r"\{([^{}]*)\}", m.group(1))]

    def flat(name):
        m = re.search(name + r"\{([^{}]*)\};", text, re.S)
        return [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", m.group(1))]

    return {"lineTable": rows("lineTable"), "payTable": [r for r in rows("payTable")],
            "compoundPayTable": rows("compoundPayTable"), "bonusPayTable": [int(v) for v in flat("bonusPayTable")],
            "jackpots": flat("JACK_POT_BASES")}


def main():
    tool, out_dir, fonts, header = sys.argv[1:5]
    tp = k.TextPaths(tool)
    font = f"{fonts}/{BEBAS}"
    out = Out(out_dir)
    machine = read_machine(header)
    controls(out, tp, font)
    money_panel(out, tp, font)
    titles(out, tp, font)
    digits(out, tp, font)
    coins(out)
    effects(out)
    reel_frame(out, tp, font)
    pay_lines(out, machine)
    background(out)
    # The list is the render step's input: rewritten whenever a picture changed.
    k.write(f"{out_dir}/list.txt", "\n".join(out.items) + "\n", force=out.changed)


if __name__ == "__main__":
    main()
