"""Small helpers for writing the game's SVG pictures.

Pictures are drawn in design units; the build renders them at 2x. Text is
never written as <text>: titles and labels come in as outline paths from
the art tool (see text_path)."""

import os
import subprocess

GOLD = ("#fff6c2", "#f5c542", "#b8860b")
SILVER = ("#ffffff", "#c9d1dc", "#6f7a8a")
INK = "#1a0f08"
CREAM = "#fbeed6"


def doc(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n<defs>\n{defs}\n</defs>\n{body}\n</svg>\n')


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>\n')


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    fx = cx if fx is None else fx
    fy = cy if fy is None else fy
    s = "".join(
        f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return (f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}" fx="{fx}" fy="{fy}">{s}'
            f'</radialGradient>\n')


def metal(gid, tones):
    """A vertical metal gradient with a bright band: light, mid, shade."""
    hi, mid, lo = tones
    return linear(gid, [(0, hi), (0.35, mid), (0.55, hi), (0.8, mid), (1, lo)])


def shadow_filter(fid, dy=2.0, blur=1.6, opacity=0.55):
    return (f'<filter id="{fid}" x="-20%" y="-20%" width="140%" height="150%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{blur}"/>'
            f'<feOffset dy="{dy}" result="b"/>'
            f'<feComponentTransfer><feFuncA type="linear" slope="{opacity}"/></feComponentTransfer>'
            f'<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>\n')


def glow_filter(fid, colour, blur=4.0, strength=1.6):
    return (f'<filter id="{fid}" x="-30%" y="-30%" width="160%" height="160%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{blur}" result="g"/>'
            f'<feFlood flood-color="{colour}"/><feComposite in2="g" operator="in"/>'
            f'<feComponentTransfer><feFuncA type="linear" slope="{strength}"/></feComponentTransfer>'
            f'<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>\n')


def halo_filter(fid, colour, blur=8.0, strength=1.2):
    """Only the soft glow of a shape, without the shape itself."""
    return (f'<filter id="{fid}" x="-30%" y="-40%" width="160%" height="180%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{blur}" result="g"/>'
            f'<feFlood flood-color="{colour}"/><feComposite in2="g" operator="in"/>'
            f'<feComponentTransfer><feFuncA type="linear" slope="{strength}"/></feComponentTransfer></filter>\n')


def bevelled(d, fill, rim, outline=INK, outline_w=5.0, rim_w=3.0, gloss=True, extra=""):
    """A shape with a dark outline, a metal rim and a gloss on its upper part."""
    out = (f'<path d="{d}" fill="none" stroke="{outline}" stroke-width="{outline_w + 2 * rim_w}" '
           f'stroke-linejoin="round"/>\n'
           f'<path d="{d}" fill="none" stroke="{rim}" stroke-width="{2 * rim_w}" stroke-linejoin="round"/>\n'
           f'<path d="{d}" fill="{fill}" stroke="{outline}" stroke-width="1.2" stroke-linejoin="round" {extra}/>\n')
    if gloss:
        out += (f'<path d="{d}" fill="url(#gloss)" stroke="none" '
                f'clip-path="url(#glossclip)"/>\n')
    return out


def gloss_defs(clip_y, width):
    """White fading gloss clipped to the upper part of a picture."""
    return (linear("gloss", [(0, "#ffffff"), (1, "#ffffff")]).replace(
        '<stop offset="1" stop-color="#ffffff"/>',
        '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/>').replace(
        '<stop offset="0" stop-color="#ffffff"/>',
        '<stop offset="0" stop-color="#ffffff" stop-opacity="0.6"/>')
        + f'<clipPath id="glossclip"><rect x="0" y="0" width="{width}" height="{clip_y}"/></clipPath>\n')


class TextPaths:
    """Outlines of a string from a font, through the art tool's textpath command."""

    def __init__(self, tool):
        self.tool = tool

    def path(self, font, size, text, x=0.0, y=0.0, anchor="middle", spacing=0.0):
        """(d, width): the outline of `text` with its baseline at y. anchor
        is start, middle or end."""
        res = subprocess.run(
            [self.tool, "textpath", font, str(size), str(x), str(y), anchor, str(spacing), text],
            check=True, capture_output=True, text=True)
        width_line, d = res.stdout.split("\n", 1)
        return d.strip(), float(width_line)


def write(path, text, force=False):
    """Writes only when the text changed (so the renders after it are not
    redone for nothing); True when it wrote."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text and not force:
                return False
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return True
