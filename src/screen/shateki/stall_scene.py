#!/usr/bin/env python3
"""Writes the shooting stall's objects into the slot scene file.

The stall is fifteen cats on three shelves, placed in 3D and seen by a
perspective camera of its own; the curtain and the small lion have a
fixed camera of their own in front of it; the texts, score numbers and
buttons sit on a canvas drawn in the stall camera's pass. Positions are
worked out here (the score numbers sit where each cat shows on screen
from the near camera point), so the layout stays consistent.

The stall, the root "ShatekiPack", goes to ShatekiPack.json beside this
script (the manager builds it when the scene wakes; the build copies it
into the bundle's prefabs/), which keeps the shared scene file small. In
the scene file only the root "ShatekiPackManager" is rewritten, the slot
cameras are gathered under "Camera_Objects" and the slot's canvases bound
to its UI camera; the rest of the file is left byte for byte as it is. The animator controllers go to
anim/ beside this script (the build copies them into the bundle).

    python3 src/screen/shateki/stall_scene.py src/screen/scenes/GameMainScene.json
"""
import json
import math
import os
import re
import sys

DESIGN_W, DESIGN_H = 1136, 640
ASPECT = DESIGN_W / DESIGN_H

STALL_LAYER = 9
CURTAIN_LAYER = 10
CAMERA_FAR = [0.0, 1.425, 3.65]
CAMERA_NEAR = [0.0, 1.425, 2.53]
STALL_FOV = 50.0
CURTAIN_FOV = 45.2
SISI_FROM = [-0.793, 1.25, 2.5]
SISI_TO = [2.75, 1.25, 2.5]

PRIZES = [1000, 80, 150, 500, 20, 300, 50, 200, 175, 70, 750, 30, 250, 125, 100]
CAT_Z = 1.0
CAT_W, CAT_H = 0.3, 0.34
ROW_BOTTOMS = [1.66, 1.25, 0.84]  # targets 0-4, 5-9, 10-14
COLUMN_X = [-0.9, -0.45, 0.0, 0.45, 0.9]
CAT_LOOKS = ["white", "calico", "black", "tabby", "grey"]
NUMBER_SCALE = 0.08  # n: the score numbers' normal scale

GUN_POS = [0.18, 1.26, 2.15]

CANVAS = "ShatekiPack/Canvas"
STALL_CAMERA = "ShatekiPack/ShatekiBase/ShatekiCamera"
MANAGER = "ShatekiPackManager"


def project(point, camera, fov):
    """Canvas position (design units, centre origin, y up) of a world point."""
    d = camera[2] - point[2]
    half_h = d * math.tan(math.radians(fov) / 2)
    return [round((point[0] - camera[0]) / (half_h * ASPECT) * DESIGN_W / 2, 1),
            round((point[1] - camera[1]) / half_h * DESIGN_H / 2, 1), 0]


def image(sprite, size, raycast=False, color=None, sorting=None):
    fields = {"sprite": sprite, "raycastTarget": raycast}
    if color is not None:
        fields["color"] = color
    if sorting is not None:
        fields["sortingOrder"] = sorting
    return {"type": "Image", "fields": fields}


def quad(name, sprite, position, size, layer=STALL_LAYER, rotation=None, sorting=None, **extra):
    node = {"name": name, "layer": layer, "position": position, "size": size,
            "components": [image(sprite, size, sorting=sorting)]}
    if rotation is not None:
        node["rotation"] = rotation
    node.update(extra)
    return node


def text(name, position, size, font_size, color, **fields):
    f = {"text": "", "fontSize": font_size, "color": color, "alignment": 1, "verticalAlignment": 1,
         "raycastTarget": False, "shrinkToFit": True, "minFontSize": 20}
    f.update(fields)
    return {"name": name, "position": position, "size": size, "components": [{"type": "Text", "fields": f}]}


def pay_count(name, position, scale, active=False):
    return {"name": name, "active": active, "position": position, "scale": [scale, scale, 1],
            "components": [{"type": "PayCount", "fields": {
                "numTemplate": CANVAS + "/Templates/Num", "tgtLocalScale": [scale, scale, 1]}}]}


def button(name, sprite, position, size, method, arg=None):
    call = {"target": MANAGER, "method": method}
    if arg is not None:
        call["arg"] = arg
    return {"name": name, "active": False, "position": position, "size": size,
            "components": [image(sprite, size, raycast=True),
                           {"type": "Button", "fields": {"onClick": [call]}}]}


# ---- animator controllers (inline) ----

CAT_CONTROLLER = {
    "parameters": [{"name": "Speed", "type": "float", "default": 0}],
    "defaultState": "taoreru",
    "states": [{"name": "taoreru", "clip": "taoreru", "speedParameter": "Speed"}],
    "clips": {"taoreru": {"length": 0.6, "curves": [
        # Falls back about its bottom edge, bounces once on the shelf.
        {"path": "", "property": "rotation.x", "keys": [[0, 0, "InQuad"], [0.4, -84], [0.5, -76], [0.6, -84]]}]}},
}

GUN_CONTROLLER = {
    "parameters": [{"name": "Yure", "type": "trigger"}],
    "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Yure", "clip": "yure"}],
    "transitions": [{"from": "Any", "to": "Yure", "conditions": [{"parameter": "Yure", "mode": "if"}],
                     "duration": 0.2}],
    "clips": {
        "idle": {"length": 0.6, "curves": [
            {"path": "", "property": "position.y", "keys": [[0, round(GUN_POS[1] - 0.12, 4), "OutBack"], [0.6, GUN_POS[1]]]},
            {"path": "", "property": "rotation.x", "keys": [[0, 12, "OutQuad"], [0.6, 0]]}]},
        "yure": {"length": 2.4, "loop": True, "curves": [
            {"path": "", "property": "rotation.y", "keys": [[0, 0, "InOutSine"], [0.6, 6, "InOutSine"],
                                                            [1.8, -6, "InOutSine"], [2.4, 0]]},
            {"path": "", "property": "rotation.x", "keys": [[0, 0, "InOutSine"], [1.2, 2.5, "InOutSine"], [2.4, 0]]},
            {"path": "", "property": "position.y", "keys": [[0, GUN_POS[1], "InOutSine"], [1.2, round(GUN_POS[1] + 0.006, 4),
                                                                                          "InOutSine"],
                                                            [2.4, GUN_POS[1]]]}]},
    },
}

TOMIRA_Y = 1.05
TOMIRA_CONTROLLER = {
    "parameters": [{"name": "Turn", "type": "trigger"}],
    "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Turn", "clip": "turn"}],
    "transitions": [{"from": "Any", "to": "Turn", "conditions": [{"parameter": "Turn", "mode": "if"}]},
                    {"from": "Turn", "to": "Idle", "hasExitTime": True, "exitTime": 1}],
    "clips": {
        "idle": {"length": 2.0, "loop": True, "curves": [
            {"path": "", "property": "position.y", "keys": [[0, TOMIRA_Y, "InOutSine"], [1.0, round(TOMIRA_Y + 0.015, 4),
                                                                                        "InOutSine"],
                                                            [2.0, TOMIRA_Y]]}]},
        # A twirl on the spot with a little hop.
        "turn": {"length": 0.8, "curves": [
            {"path": "", "property": "scale.x", "keys": [[0, 1, "InOutSine"], [0.2, -1, "InOutSine"],
                                                         [0.4, 1, "InOutSine"], [0.6, -1, "InOutSine"],
                                                         [0.8, 1]]},
            {"path": "", "property": "position.y", "keys": [[0, TOMIRA_Y, "OutQuad"], [0.4, round(TOMIRA_Y + 0.08, 4),
                                                                                     "InQuad"],
                                                            [0.8, TOMIRA_Y]]}]},
    },
}

LION_CONTROLLER = {
    "defaultState": "Run",
    "states": [{"name": "Run", "clip": "run"}],
    "clips": {"run": {"length": 0.3, "loop": True, "curves": [
        {"path": "Body", "property": "position.y", "keys": [[0, 0, "OutQuad"], [0.15, 0.035, "InQuad"], [0.3, 0]]},
        {"path": "Body", "property": "rotation.z", "keys": [[0, -4], [0.15, 4], [0.3, -4]]},
        {"path": "Body", "property": "sprite", "keys": [[0, "shateki/minisisi_0"], [0.15, "shateki/minisisi_1"]]}]}},
}

HIT_CONTROLLER = {
    "defaultState": "Pop",
    "states": [{"name": "Pop", "clip": "pop"}],
    "clips": {"pop": {"length": 0.45, "curves": [
        {"path": "", "property": "scale.x", "keys": [[0, 0.3, "OutBack"], [0.2, 1.2], [0.45, 1.5]]},
        {"path": "", "property": "scale.y", "keys": [[0, 0.3, "OutBack"], [0.2, 1.2], [0.45, 1.5]]},
        {"path": "", "property": "rotation.z", "keys": [[0, 0], [0.45, 40]]},
        {"path": "", "property": "alpha", "keys": [[0, 1], [0.25, 1], [0.45, 0]]}]}},
}

SCORE_EFFECT_CONTROLLER = {
    "defaultState": "Shine",
    "states": [{"name": "Shine", "clip": "shine"}],
    "clips": {"shine": {"length": 6, "loop": True, "curves": [
        {"path": "", "property": "rotation.z", "keys": [[0, 0], [6, -360]]},
        {"path": "", "property": "alpha", "keys": [[0, 0.9, "InOutSine"], [3, 0.55, "InOutSine"], [6, 0.9]]}]}},
}

BLINK_CONTROLLER = {
    "defaultState": "Blink",
    "states": [{"name": "Blink", "clip": "blink"}],
    "clips": {"blink": {"length": 1.2, "loop": True, "curves": [
        {"path": "", "property": "alpha", "keys": [[0, 1, "InOutSine"], [0.6, 0.35, "InOutSine"], [1.2, 1]]},
        {"path": "", "property": "scale.x", "keys": [[0, 1, "InOutSine"], [0.6, 1.05, "InOutSine"], [1.2, 1]]},
        {"path": "", "property": "scale.y", "keys": [[0, 1, "InOutSine"], [0.6, 1.05, "InOutSine"], [1.2, 1]]}]}},
}


CONTROLLERS = {}


def animator(controller, speed=1):
    """An animator whose controller is written to its own file beside the scene."""
    name = next(k for k, v in globals().items() if v is controller and k.endswith("_CONTROLLER"))
    file_name = name[:-len("_CONTROLLER")].lower() + ".json"
    CONTROLLERS[file_name] = controller
    return {"type": "Animator", "fields": {"controller": "anim/shateki/" + file_name, "speed": speed}}


def cat(i):
    row, col = divmod(i, 5)
    n = i + 1
    look = CAT_LOOKS[(i * 2 + row) % len(CAT_LOOKS)]
    return {"name": "shateki_cat_%02d" % n, "layer": STALL_LAYER,
            "position": [COLUMN_X[col], ROW_BOTTOMS[row], CAT_Z],
            "components": [animator(CAT_CONTROLLER)],
            # The figure hangs above the pivot, so a turn about x tips it over
            # its bottom edge.
            "children": [{"name": "cat", "layer": STALL_LAYER, "position": [0, CAT_H / 2, 0], "size": [CAT_W, CAT_H],
                          "components": [image("shateki/cat_" + look, [CAT_W, CAT_H])],
                          "children": [text("SmallScoreText", [0, -0.085, 0.002], [0.16, 0.06], 0.05,
                                            [0.35, 0.06, 0.04, 1], font="digits")]}]}


def set_layer(node, layer):
    node["layer"] = layer
    for child in node.get("children", []):
        set_layer(child, layer)


def stall_base():
    shelves = []
    for row, bottom in enumerate(ROW_BOTTOMS):
        shelves.append(quad("Shelf_%d" % (row + 1), "shateki/shelf", [0, round(bottom - 0.035, 4), CAT_Z + 0.09], [2.3, 0.09]))
    cats = {"name": "shateki_cat", "layer": STALL_LAYER, "children": [cat(i) for i in range(15)]}
    for c in cats["children"]:
        set_layer(c, STALL_LAYER)
    gun = {"name": "Gun", "layer": STALL_LAYER, "position": GUN_POS,
           "components": [animator(GUN_CONTROLLER)],
           "children": [
               # The barrel lies flat, reaching into the stall (local -Z).
               quad("Barrel", "shateki/gun_barrel", [0, 0.012, -0.16], [0.07, 0.34], rotation=[90, 0, 0]),
               quad("Stock", "shateki/gun_stock", [0, -0.035, 0.01], [0.16, 0.13])]}
    tomira = {"name": "ShatekiTomira", "layer": STALL_LAYER, "position": [-1.3, TOMIRA_Y, 1.6],
              "components": [animator(TOMIRA_CONTROLLER)],
              "children": [quad("Figure", "shateki/tomira_stand", [0, 0, 0], [0.56, 1.1])]}
    hit = {"name": "HitEffect", "layer": STALL_LAYER, "active": False, "size": [0.26, 0.26],
           "components": [image("shateki/hit_effect", [0.26, 0.26]), animator(HIT_CONTROLLER)]}
    return {"name": "ShatekiBase", "active": False, "children": [
        {"name": "ShatekiCamera", "position": CAMERA_FAR, "components": [{"type": "Camera", "fields": {
            "depth": 6, "fieldOfView": STALL_FOV, "nearClipPlane": 0.05, "farClipPlane": 40, "sortByDepth": True,
            "backgroundColor": [0.043, 0.051, 0.149, 1], "cullingMask": 1 << STALL_LAYER}}]},
        quad("Night", "shateki/night", [0, 1.5, -1.5], [9.0, 5.2]),
        quad("Backdrop", "shateki/backdrop", [0, 1.42, 0.6], [3.1, 2.0]),
        *shelves,
        cats,
        quad("Frame", "shateki/frame", [0, 1.42, 1.45], [3.4, 2.3]),
        quad("Counter", "shateki/counter", [0, 0.52, 1.9], [3.4, 0.7]),
        tomira,
        gun,
        hit,
    ]}


def curtain():
    lion = {"name": "Minisisi", "layer": CURTAIN_LAYER, "active": False, "position": SISI_FROM,
            "components": [animator(LION_CONTROLLER)],
            "children": [
                # The cloth trails behind the lion, its right edge on the rope.
                quad("Nuno", "shateki/curtain", [-0.98, round(CAMERA_FAR[1] - SISI_FROM[1], 4), -0.01], [1.86, 1.1],
                     layer=CURTAIN_LAYER),
                quad("Body", "shateki/minisisi_0", [0, 0, 0], [0.34, 0.28], layer=CURTAIN_LAYER)]}
    return {"name": "MakuBase", "active": False, "children": [
        {"name": "MakuCamera", "position": CAMERA_FAR, "components": [{"type": "Camera", "fields": {
            "depth": 10, "clearFlags": 2, "fieldOfView": CURTAIN_FOV, "nearClipPlane": 0.05, "farClipPlane": 10,
            "sortByDepth": True,
            "cullingMask": 1 << CURTAIN_LAYER}}]},
        lion]}


def canvas():
    numbers = []
    for i in range(15):
        row, col = divmod(i, 5)
        at = project([COLUMN_X[col], ROW_BOTTOMS[row] + CAT_H + 0.07, CAT_Z], CAMERA_NEAR, STALL_FOV)
        numbers.append(pay_count("Text_%02d" % (i + 1), at, NUMBER_SCALE))
    gold = [0.96, 0.77, 0.26, 1]
    ink = [0.2, 0.08, 0.03, 1]
    white = [1, 1, 1, 1]
    outline = {"outlineWidth": 4, "outlineColor": [0.3, 0.08, 0.02, 1]}
    shrine = {"richText": True, "sprites": ["shateki/mikoshi_icon"]}
    setumei = [
        text("Shateki_Text_Setumei_0", [0, 40, 0], [1100, 120], 75, gold, font="digits", gradient=True,
             gradientBottom=[0.85, 0.45, 0.05, 1], **outline),
        text("Shateki_Text_Setumei_1", [-20, -160, 0], [800, 130], 45, ink, **shrine),
        text("Shateki_Text_Setumei_2", [-20, -160, 0], [800, 130], 45, ink, **shrine),
        text("Shateki_Text_Setumei_3", [-20, -160, 0], [800, 130], 45, ink, **shrine),
        text("Shateki_Text_Setumei_4", [0, 190, 0], [1000, 130], 100, gold, font="digits", gradient=True,
             gradientBottom=[0.85, 0.45, 0.05, 1], **outline),
        text("Shateki_Text_Setumei_5", [-20, -160, 0], [800, 130], 45, ink, **shrine),
        text("Shateki_Text_Setumei_6", [0, 170, 0], [900, 110], 80, gold, font="digits", **outline),
        text("Shateki_Text_Setumei_7", [-20, -165, 0], [800, 130], 110, [0.85, 0.1, 0.15, 1],
             outlineWidth=4, outlineColor=[1, 0.95, 0.85, 1]),
    ]
    fukidashi = {"name": "Shateki_Fukidashi", "active": False, "position": [-300, 120, 0], "size": [420, 200],
                 "components": [image("ui/balloon", [420, 200])],
                 "children": [text("FukidashiText_%d" % k, [0, 10, 0], [380, 160], 30, ink, **shrine)
                              for k in range(7)]}
    # The frame stops short of the next button on its right.
    waku = {"name": "Waku", "active": False, "position": [-20, -160, 0], "size": [860, 240],
            "components": [image("ui/popup_panel", [860, 240], color=[1, 1, 1, 0.95])]}
    return {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"sortingOrder": 40, "camera": STALL_CAMERA}}],
            "children": [
        {"name": "Templates", "active": False, "children": [
            {"name": "Num", "components": [{"type": "Image", "fields": {"raycastTarget": False}}]}]},
        {"name": "TapArea", "size": [DESIGN_W, DESIGN_H], "components": [
            {"type": "Image", "fields": {"raycastTarget": True, "color": [1, 1, 1, 0]}},
            {"type": "Button", "fields": {"onClick": [{"target": MANAGER, "method": "TouchToShoot"}]}}]},
        {"name": "ScoreTextBase", "children": numbers},
        {"name": "ScoreEffect", "active": False, "position": [0, 10, 0], "size": [620, 620],
         "components": [image("shateki/score_effect", [620, 620]), animator(SCORE_EFFECT_CONTROLLER)]},
        pay_count("ResetScoreText", [-420, 250, 0], 0.22),
        pay_count("BigScore", [0, 10, 0], 0.5),
        pay_count("TotalFreeSpinCount", [0, 20, 0], 0.9),
        dict(text("SelectText", [0, 40, 0], [760, 260], 100, white, **outline), active=False),
        {"name": "TextMessage", "active": False, "position": [0, -236, 0], "size": [460, 120],
         "components": [image("shateki/touch_message", [460, 120]), animator(BLINK_CONTROLLER)]},
        {"name": "ShatekiSetumei", "children": [waku, *setumei, fukidashi]},
        button("NextButton", "ui/button_right_normal", [478, -232, 0], [120, 116], "TouchNextButton"),
        button("SkipButton", "ui/skip_normal", [478, 238, 0], [116, 116], "TouchSkipButton"),
        {"name": "ShareButton", "active": False, "position": [-478, 238, 0], "size": [104, 110],
         "components": [image("ui/share_normal", [104, 110], raycast=True),
                        {"type": "Button", "fields": {"onClick": [{"target": CANVAS + "/ShareButton",
                                                                   "method": "OnTap"}]}},
                        {"type": "ShareButton"}]},
    ]}


def manager():
    # Everything the manager uses is found by its fixed path; voices and the
    # two paths have their defaults in code.
    return {"name": MANAGER, "components": [{"type": "ShatekiGameManager"}]}


def pack():
    return {"name": "ShatekiPack", "children": [curtain(), stall_base(), canvas()]}


# ---- splicing into the scene file ----

def top_level_objects(src):
    """(name, start, end) of every element of the top-level "objects" array."""
    dec = json.JSONDecoder()
    at = src.index('"objects"')
    at = src.index("[", at) + 1
    spans = []
    while True:
        while src[at] in " \t\r\n,":
            at += 1
        if src[at] == "]":
            return spans, at
        obj, end = dec.raw_decode(src, at)
        spans.append((obj.get("name"), at, end, obj))
        at = end


def compact(obj, indent):
    """JSON with two-space indents; whatever fits on a line of 200 stays on one."""
    flat = json.dumps(obj, ensure_ascii=False)
    if not isinstance(obj, (list, dict)) or not obj or len(flat) + indent <= 200:
        return flat
    pad = " " * (indent + 2)
    if isinstance(obj, list):
        items = [pad + compact(v, indent + 2) for v in obj]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k, ensure_ascii=False) + ": " + compact(v, indent + 2) for k, v in obj.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def dump(obj):
    return compact(obj, 4)


SHATEKI_ATLAS = "atlases/shateki/atlas.json"
UI_CAMERA = "Camera_Objects/UI Camera"
# The slot's screen canvases: drawn in the UI camera's pass, so they hide
# with the slot cameras while the stall shows and the curtain covers them.
# (The help, pays and pop-up canvases cannot be open during a series.)
SLOT_CANVASES = ["GameUI_Canvas_front", "ReelGawaObjects", "Money_Canvas", "GameUI_Canvas_buttons", "Skip_Canvas",
                 "Result_Canvas", "FreeSpinIn_Canvas", "TomiraBase"]


def gather_slot_cameras(out):
    """The slot's cameras under "Camera_Objects", with a camera for its canvases."""
    spans, _ = top_level_objects(out)
    cams = [sp for sp in spans if sp[0] in ("Main Camera", "Reel Camera")]
    group = next((sp for sp in spans if sp[0] == "Camera_Objects"), None)
    children = [sp[3] for sp in cams] + (group[3].get("children", []) if group else [])
    if not any(c.get("name") == "UI Camera" for c in children):
        children.insert(len(cams) if cams else 0, {"name": "UI Camera", "components": [{"type": "Camera", "fields": {
            "depth": 2, "clearFlags": 2, "orthographic": True, "orthographicSize": 320.0, "cullingMask": 0}}]})
    elif not cams:
        return out
    merged = dict(group[3]) if group else {"name": "Camera_Objects"}
    merged["children"] = children
    edits = [(sp[1], sp[2], "") for sp in cams]
    if group:
        edits.append((group[1], group[2], dump(merged)))
    for start, end, text in sorted(edits, reverse=True):
        if not text:
            while out[end] in " \t\r\n,":
                end += 1
        out = out[:start] + text + out[end:]
    if not group:
        spans, _ = top_level_objects(out)
        out = out[:spans[0][1]] + dump(merged) + ",\n    " + out[spans[0][1]:]
    return out


def bind_slot_canvases(out):
    spans, _ = top_level_objects(out)
    for name, start, end, obj in reversed(spans):
        if name not in SLOT_CANVASES:
            continue
        canvas = next((c for c in obj.get("components", []) if c.get("type") == "Canvas"), None)
        if canvas is None or "camera" in canvas.get("fields", {}):
            continue
        text = out[start:end]
        kind = re.search(r'"type":\s*"Canvas"', text)
        fields = re.compile(r'"fields":\s*\{').search(text, kind.end())
        at = fields.end()
        if text[at] == "\n":
            rest = text[at + 1:]
            indent = " " * (len(rest) - len(rest.lstrip(" ")))
            text = text[:at] + "\n" + indent + '"camera": "' + UI_CAMERA + '",' + text[at:]
        else:
            text = text[:at] + '"camera": "' + UI_CAMERA + '", ' + text[at:]
        out = out[:start] + text + out[end:]
    return out


def main(path):
    src = open(path, encoding="utf-8").read()
    spans, close = top_level_objects(src)
    names = [s[0] for s in spans]
    wanted = {MANAGER: manager()}
    out = src
    # Rewrite from the back so earlier offsets stay valid; the stall is a
    # part file of its own, so an old copy in the scene goes.
    for name, start, end, _ in reversed(spans):
        if name in wanted:
            out = out[:start] + dump(wanted.pop(name)) + out[end:]
        elif name == "ShatekiPack":
            cut = start
            while out[cut - 1] in " \t\r\n,":
                cut -= 1
            out = out[:cut] + out[end:]
    if wanted:
        spans, close = top_level_objects(out)
        tail = out[:spans[-1][2]]
        for obj in wanted.values():
            tail += ",\n    " + dump(obj)
        out = tail + out[spans[-1][2]:]
    out = gather_slot_cameras(out)
    out = bind_slot_canvases(out)
    if SHATEKI_ATLAS not in out[:out.index('"objects"')]:
        at = out.index("]", out.index('"atlases"'))
        last = out.rindex('"', 0, at) + 1
        out = out[:last] + ',\n    "' + SHATEKI_ATLAS + '"' + out[last:]
    json.loads(out)
    open(path, "w", encoding="utf-8").write(out)
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "ShatekiPack.json"), "w", encoding="utf-8") as f:
        f.write(compact(pack(), 0) + "\n")
    anim_dir = os.path.join(here, "anim")
    os.makedirs(anim_dir, exist_ok=True)
    for file_name, controller in CONTROLLERS.items():
        with open(os.path.join(anim_dir, file_name), "w", encoding="utf-8") as f:
            f.write(compact(controller, 0) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
