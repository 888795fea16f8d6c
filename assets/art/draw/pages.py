#!/usr/bin/env python3
"""Writes the pays screen's four pages (pays, pay lines, bonus, jackpot) in
Japanese and English, with the machine's real figures read from the game's
own header, and the help screen's page. Design units, rendered at 2x.

usage: pages.py <art-tool> <out-folder> <font-folder> <machine-header> <symbol-svg-folder>
Writes <out-folder>/Textures/{pays,help}/<name>.svg and <out-folder>/pages_list.txt."""

import re
import sys

import svgkit as k
from screen import read_machine, REEL_W, CELL_H, GAP

W, H = 1000, 560
BEBAS = "bebas-neue/BebasNeue-Bold.otf"
CJK = "noto/NotoSansCJK-Bold.ttc"

TEXT = {
    "jp": {
        "dividend": "配当表", "payline": "有効ライン", "bonus01": "ボーナス", "bonus02": "ジャックポット",
        "unit": "配当はライン BET に対する倍率です",
        "wild": "WILD は 7 と BAR の代わりになり配当 2 倍 (2 個で 4 倍)",
        "anybar": "BAR いずれか", "anyseven": "7 いずれか",
        "lines": "30 ライン: 左のリールから続けて揃うと配当",
        "bonus_rule": "BONUS が 5 個以上でフリースピン 7 回",
        "retrigger": "フリースピン中に再び 5 個以上で 5 回追加",
        "count": "BONUS の数", "pay": "配当",
        "shateki": "フリースピンの射的で賞品を狙おう",
        "roulette": "最後のジャックポットルーレットで大当たり",
        "jp_rule": "ジャックポット額 = ライン BET × 下の倍率",
        "help": "ヘルプ", "help_hint": "知りたいボタンや表示をタップしてください",
    },
    "en": {
        "dividend": "PAYTABLE", "payline": "PAY LINES", "bonus01": "BONUS", "bonus02": "JACKPOT",
        "unit": "Pays are multiples of the line bet",
        "wild": "WILD stands in for 7s and BARs and doubles the win (two: x4)",
        "anybar": "ANY BAR", "anyseven": "ANY 7",
        "lines": "30 lines: wins count from the leftmost reel",
        "bonus_rule": "5 or more BONUS symbols give 7 free spins",
        "retrigger": "5 or more again during free spins add 5 more",
        "count": "BONUS symbols", "pay": "Pays",
        "shateki": "Aim at the prizes in the free-spin shooting gallery",
        "roulette": "The jackpot roulette ends every free-spin series",
        "jp_rule": "Jackpot = line bet x the figure below",
        "help": "HELP", "help_hint": "Tap a button or a display to learn what it does",
    },
}


def embed(svg_text, prefix, x, y, w, h):
    """A symbol picture placed inside a page, its ids made unique."""
    inner = re.sub(r"^.*?<svg[^>]*>", "", svg_text, count=1, flags=re.S).rsplit("</svg>", 1)[0]
    inner = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', inner)
    inner = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", inner)
    vb = re.search(r'viewBox="([^"]+)"', svg_text).group(1)
    return f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="{vb}">{inner}</svg>'


class Page:
    def __init__(self, tp, fonts, lang):
        self.tp, self.fonts, self.lang = tp, fonts, lang
        self.body = []

    def text(self, s, size, x, y, anchor="middle", fill=k.INK, latin=False):
        font = f"{self.fonts}/{BEBAS if latin else CJK}"
        if self.lang == "en" and not latin:
            font = f"{self.fonts}/{CJK}"
        d, w = self.tp.path(font, size, s, x, y, anchor, 0.0 if not latin else size * 0.03)
        self.body.append(f'<path d="{d}" fill="{fill}"/>')
        return w

    def gold_title(self, s, size, x, y):
        font = f"{self.fonts}/{BEBAS if self.lang == 'en' else CJK}"
        d, _ = self.tp.path(font, size, s, x, y, "middle", 2 if self.lang == "en" else 0)
        self.body.append(f'<path d="{d}" fill="none" stroke="{k.INK}" stroke-width="{size * 0.14}" stroke-linejoin="round"/>')
        self.body.append(f'<path d="{d}" fill="url(#gold)"/>')

    def frame(self, title):
        defs = (k.metal("gold", k.GOLD) + k.linear("lac", [(0, "#2a0c10"), (1, "#080204")])
                + k.linear("paper", [(0, "#fff7e6"), (1, "#f1dcb8")]))
        self.defs = defs
        self.body[:0] = [
            f'<rect width="{W}" height="{H}" rx="24" fill="url(#lac)"/>',
            f'<rect x="8" y="8" width="{W - 16}" height="{H - 16}" rx="20" fill="none" stroke="url(#gold)" stroke-width="6"/>',
            f'<rect x="30" y="86" width="{W - 60}" height="{H - 116}" rx="14" fill="url(#paper)" stroke="#b8860b" stroke-width="3"/>']
        self.gold_title(title, 46, W / 2, 64)

    def svg(self):
        return k.doc(W, H, "\n".join(self.body), self.defs)


def dividend(p, t, machine, symbols):
    pays = machine["payTable"]
    rows = [("red7", pays[4]), ("blue7", pays[5]), ("bar3", pays[3]), ("bar2", pays[2]), ("bar1", pays[1])]
    comp = machine["compoundPayTable"]
    y = 104
    for i, (sym, row) in enumerate(rows):
        col = 0 if i < 3 else 1
        yy = y + (i if i < 3 else i - 3) * 112
        x0 = 60 + col * 460
        p.body.append(embed(symbols[sym], f"s{i}", x0, yy, 120, 88))
        for j, n in enumerate((5, 4, 3)):
            p.text(f"x{n}", 26, x0 + 150, yy + 30 + j * 26, "start", "#8e0f1f", latin=True)
            p.text(str(row[n - 1]), 28, x0 + 290, yy + 30 + j * 26, "end", k.INK, latin=True)
    # Mixed wins and the wild, in the second column's last row.
    yy = y + 2 * 112
    x0 = 520
    p.text(t["anybar"], 22, x0, yy + 26, "start", "#1d2466")
    p.text(t["anyseven"], 22, x0 + 220, yy + 26, "start", "#1d2466")
    for j, n in enumerate((5, 4, 3)):
        p.text(f"x{n} {comp[0][n - 1]}", 24, x0, yy + 54 + j * 24, "start", k.INK, latin=True)
        p.text(f"x{n} {comp[1][n - 1]}", 24, x0 + 220, yy + 54 + j * 24, "start", k.INK, latin=True)
    p.body.append(embed(symbols["wild"], "w", 60, 440, 90, 66))
    p.text(t["wild"], 21, 165, 480, "start", "#2e8b57")
    p.text(t["unit"], 18, W - 60, 512, "end", "#5a4030")


def payline(p, t, machine):
    lines = machine["lineTable"]
    cw, ch = 150, 78
    for i, rows in enumerate(lines):
        cx = 52 + (i % 6) * cw
        cy = 100 + (i // 6) * ch
        gw, gh = 100, 54
        gx, gy = cx + 34, cy + 6
        p.body.append(f'<rect x="{gx}" y="{gy}" width="{gw}" height="{gh}" fill="#fff" stroke="#8a6a4a" stroke-width="1.5"/>')
        for c in range(1, 5):
            p.body.append(f'<line x1="{gx + c * gw / 5}" y1="{gy}" x2="{gx + c * gw / 5}" y2="{gy + gh}" stroke="#d8c0a0"/>')
        for r in range(1, 3):
            p.body.append(f'<line x1="{gx}" y1="{gy + r * gh / 3}" x2="{gx + gw}" y2="{gy + r * gh / 3}" stroke="#d8c0a0"/>')
        pts = " L ".join(f"{gx + (c + 0.5) * gw / 5:.1f} {gy + (r + 0.5) * gh / 3:.1f}" for c, r in enumerate(rows))
        p.body.append(f'<path d="M {pts}" fill="none" stroke="#d7263d" stroke-width="4" stroke-linejoin="round"/>')
        p.text(str(i + 1), 26, cx + 26, cy + 42, "end", "#1d2466", latin=True)
    p.text(t["lines"], 22, W / 2, 512, "middle", "#5a4030")


def bonus01(p, t, machine, symbols):
    p.body.append(embed(symbols["bonus"], "b", 70, 104, 120, 264))
    p.text(t["bonus_rule"], 28, 230, 150, "start", "#b3122e")
    p.text(t["retrigger"], 22, 230, 190, "start", "#5a4030")
    pays = machine["bonusPayTable"]
    p.text(t["count"], 22, 330, 250, "middle", "#1d2466")
    p.text(t["pay"], 22, 640, 250, "middle", "#1d2466")
    for j, n in enumerate(range(5, 11)):
        y = 290 + j * 38
        p.body.append(f'<rect x="230" y="{y - 28}" width="520" height="34" rx="6" fill="{"#f7e2bd" if j % 2 else "#fbeed6"}"/>')
        p.text(str(n), 30, 330, y, "middle", k.INK, latin=True)
        p.text(str(pays[n]), 30, 640, y, "middle", "#8e0f1f", latin=True)
    p.text(t["unit"], 18, W - 60, 512, "end", "#5a4030")


def bonus02(p, t, machine):
    p.text(t["shateki"], 26, W / 2, 150, "middle", "#b3122e")
    p.text(t["roulette"], 26, W / 2, 195, "middle", "#1d2466")
    p.text(t["jp_rule"], 20, W / 2, 235, "middle", "#5a4030")
    jp = machine["jackpots"]
    for i, (name, colour) in enumerate((("MINI", "#2e8b57"), ("BIG", "#1f5fd6"), ("GIGA", "#d7263d"))):
        x = 200 + i * 300
        p.body.append(f'<rect x="{x - 120}" y="270" width="240" height="200" rx="18" fill="{colour}" stroke="{k.INK}" stroke-width="4"/>')
        p.body.append(f'<rect x="{x - 110}" y="280" width="220" height="180" rx="14" fill="none" stroke="url(#gold)" stroke-width="4"/>')
        d, _ = p.tp.path(f"{p.fonts}/{BEBAS}", 56, name, x, 350, "middle", 2)
        p.body.append(f'<path d="{d}" fill="url(#gold)" stroke="{k.INK}" stroke-width="2"/>')
        d, _ = p.tp.path(f"{p.fonts}/{BEBAS}", 60, f"x{int(jp[i + 1])}", x, 430, "middle", 1)
        p.body.append(f'<path d="{d}" fill="#ffffff" stroke="{k.INK}" stroke-width="2"/>')


def help_overlay(tp, fonts, lang, t):
    """The help screen's full-screen layer: the slot screen dimmed, a title
    and a hint at the top; the explained spots are buttons of their own."""
    w, h = 1136, 640
    p = Page(tp, fonts, lang)
    p.defs = k.metal("gold", k.GOLD)
    p.body.append(f'<rect width="{w}" height="{h}" fill="#05030c" opacity="0.62"/>')
    p.body.append(f'<rect x="318" y="14" width="500" height="92" rx="18" fill="#1c0608" stroke="url(#gold)" stroke-width="4"/>')
    p.gold_title(t["help"], 44, w / 2, 62)
    p.text(t["help_hint"], 20, w / 2, 94, "middle", "#fbeed6")
    return k.doc(w, h, "\n".join(p.body), p.defs)


def main():
    tool, out_dir, fonts, header, sym_dir = sys.argv[1:6]
    tp = k.TextPaths(tool)
    machine = read_machine(header)
    symbols = {n: open(f"{sym_dir}/{n}.svg", encoding="utf-8").read()
               for n in ("bar1", "bar2", "bar3", "red7", "blue7", "wild", "bonus")}
    items = []
    changed = False
    for lang in ("jp", "en"):
        t = TEXT[lang]
        for key, name, draw in (("dividend", "Dividend", lambda p: dividend(p, t, machine, symbols)),
                                ("payline", "Payline", lambda p: payline(p, t, machine)),
                                ("bonus01", "Bonus01", lambda p: bonus01(p, t, machine, symbols)),
                                ("bonus02", "Bonus02", lambda p: bonus02(p, t, machine))):
            p = Page(tp, fonts, lang)
            draw(p)
            p.frame(t[key])
            file = f"paysTable_{name}_{lang}"
            changed |= k.write(f"{out_dir}/Textures/pays/{file}.svg", p.svg())
            items.append(f"loose Textures/pays/{file} 2")
        changed |= k.write(f"{out_dir}/Textures/help/help_overlay_{lang}.svg", help_overlay(tp, fonts, lang, t))
        items.append(f"loose Textures/help/help_overlay_{lang} 2")
    k.write(f"{out_dir}/pages_list.txt", "\n".join(items) + "\n", force=changed)


if __name__ == "__main__":
    main()
