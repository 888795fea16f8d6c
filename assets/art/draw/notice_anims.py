#!/usr/bin/env python3
"""Writes the notices' animator controllers (the engine's JSON form) into
<out-folder>: the heroine (body and face layers), her drum, the shrine
frame's patterns, the three cut-ins, the crossing lion, the lion heads and
the blackout. Triggers and states carry the names the notice components
fire and check ("Yokoku_1", "PlaySensu", "NormalStay", "Bite", ...).

Paths in the curves are the scene objects below each animator (see the
notice objects in GameMainScene.json); rotations are degrees, y is up.

usage: notice_anims.py <out-folder>"""

import json
import math
import os
import sys

FACES = "notices/tomira_face_"


def trig(*names):
    return [{"name": n, "type": "trigger"} for n in names]


def any_to(state, trigger, duration=0.0):
    t = {"from": "Any", "to": state, "conditions": [{"parameter": trigger, "mode": "if"}]}
    if duration:
        t["duration"] = duration
    return t


def after(src, dst, at=1.0, duration=0.0):
    t = {"from": src, "to": dst, "conditions": [], "hasExitTime": True, "exitTime": at}
    if duration:
        t["duration"] = duration
    return t


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys}


def wave(path, prop, rest, amp, period, length, phase=0.0, steps=8):
    """A sine around `rest`, sampled `steps` times a period (eased keys)."""
    keys = []
    n = int(round(length / period * steps))
    for i in range(n + 1):
        t = length * i / n
        keys.append([round(t, 4), round(rest + amp * math.sin(2 * math.pi * (t / period) + phase), 3), "InOutSine"])
    return curve(path, prop, keys)


def clip(length, curves, loop=False, events=()):
    c = {"length": length, "loop": loop, "curves": curves}
    if events:
        c["events"] = [{"time": t, "function": f} for t, f in events]
    return c


def show(path, on):
    return curve(path, "active", [[0, 1 if on else 0, "step"]])


# ---- the heroine -------------------------------------------------------------
# "Tomira" holds the rig: body (hips) > torso, head, arm_r, arm_l > fan /
# bachi. The arms hang at 0; arm_l raises with positive angles, arm_r with
# negative ones.

BODY_Y = 188.0


def entrance(length):
    """She pops up in the first 0.35 s, growing from her feet: the height
    follows the scale so her feet never sink into the money panel below."""
    return [curve("body", "scale.x", [[0, 0.2], [0.22, 1.12, "OutQuad"], [0.35, 1.0, "InOutSine"]]),
            curve("body", "scale.y", [[0, 0.2], [0.22, 1.12, "OutQuad"], [0.35, 1.0, "InOutSine"]]),
            curve("body", "position.y", [[0, BODY_Y * 0.2], [0.22, BODY_Y * 1.12 + 12, "OutQuad"],
                                         [0.35, BODY_Y, "InOutSine"]])]


def tools(fan, sticks):
    return [show("body/arm_l/fan", fan), show("body/arm_r/bachi_r", sticks), show("body/arm_l/bachi_l", sticks)]


def dance_fan(length, wide):
    """Fan waves: arm_l swings the fan high, arm_r keeps time."""
    hi, lo = (165, 105) if wide else (120, 60)
    beat = 0.6 if wide else 0.5
    return ([wave("body/arm_l", "rotation.z", (hi + lo) / 2, (hi - lo) / 2, beat, length),
             wave("body/arm_r", "rotation.z", -45 if wide else -20, 25, beat * 2, length, math.pi / 2),
             wave("body", "position.y", BODY_Y + 6, 6, beat, length, math.pi / 2),
             wave("body", "position.x", 0, 16 if wide else 8, beat * 2, length),
             wave("body", "rotation.z", 0, 4, beat * 2, length),
             wave("body/head", "rotation.z", 0, 7, beat * 2, length, math.pi)] + tools(True, False))


def dance_drum(length, strong):
    """Both arms strike the drum in front of her by turns."""
    beat = 0.4 if strong else 0.5
    keys_l, keys_r = [], []
    t = 0.0
    i = 0
    while t <= length + 1e-6:
        up, down = (150, 25) if strong else (120, 30)
        if i % 2 == 0:
            keys_l.append([round(t, 3), up, "InQuad"])
            keys_r.append([round(t, 3), -down, "OutQuad"])
        else:
            keys_l.append([round(t, 3), down, "OutQuad"])
            keys_r.append([round(t, 3), -up, "InQuad"])
        t += beat / 2
        i += 1
    jump = [wave("body", "position.y", BODY_Y + (10 if strong else 4), 10 if strong else 4, beat, length, -math.pi / 2)]
    return ([curve("body/arm_l", "rotation.z", keys_l), curve("body/arm_r", "rotation.z", keys_r),
             wave("body", "rotation.z", 0, 3, beat, length), wave("body/head", "rotation.z", 0, 5, beat * 2, length)]
            + jump + tools(False, True))


def dance_cheer(length):
    """A spin (the body flips across) and a jump with both arms up."""
    return [curve("body", "scale.x", [[0, 1], [0.25, -1, "InOutSine"], [0.5, 1, "InOutSine"], [length, 1]]),
            curve("body", "position.y", [[0, BODY_Y], [0.55, BODY_Y, "InQuad"], [0.75, BODY_Y + 60, "OutQuad"],
                                         [0.95, BODY_Y, "InQuad"], [1.0, BODY_Y - 6], [1.1, BODY_Y], [length, BODY_Y]]),
            curve("body/arm_l", "rotation.z", [[0, 30], [0.55, 40], [0.75, 165, "OutBack"], [1.0, 150], [length, 150]]),
            curve("body/arm_r", "rotation.z", [[0, -30], [0.55, -40], [0.75, -165, "OutBack"], [1.0, -150], [length, -150]]),
            wave("body/head", "rotation.z", 0, 6, 0.8, length)] + tools(False, False)


def heroine():
    pats = {
        "Yokoku_1": lambda L: dance_fan(L, False),
        "Yokoku_2": lambda L: dance_fan(L, True),
        "Yokoku_3": lambda L: dance_drum(L, False),
        "Yokoku_4": lambda L: dance_drum(L, True),
        "Yokoku_5": lambda L: dance_cheer(L),
        "Freespin": lambda L: dance_fan(L, False),
    }
    clips = {"Idle": clip(1.0, [show("body/arm_l/fan", True)], loop=True)}
    states = [{"name": "Idle", "clip": "Idle"}]
    transitions = []
    for name, make in pats.items():
        # The entry plays once, then the dance loops until she leaves.
        clips[name] = clip(1.2, entrance(1.2) + [c for c in make(1.2) if not c["property"].startswith(("scale", "position.y"))
                                                 or c["path"] != "body"])
        clips[name + "_Loop"] = clip(2.4, make(2.4), loop=True)
        states += [{"name": name, "clip": name}, {"name": name + "_Loop", "clip": name + "_Loop"}]
        transitions += [any_to(name, name, 0.1), after(name, name + "_Loop", 1.0, 0.15)]
    # The face layer: her expressions come and go with the dance.
    face_cycle = [("Smile", "smile", 1.6), ("Cheer", "cheer", 0.9), ("Wink", "wink", 0.6), ("Smile2", "smile", 1.2),
                  ("Surprise", "surprise", 0.5), ("Shy", "shy", 0.8)]
    face_states, face_trans = [], []
    for i, (state, pic, length) in enumerate(face_cycle):
        clips["Face_" + state] = clip(length, [{"path": "body/head/face", "property": "sprite", "keys": [[0, FACES + pic]]}])
        face_states.append({"name": state, "clip": "Face_" + state})
        face_trans.append(after(state, face_cycle[(i + 1) % len(face_cycle)][0]))
    return {"parameters": trig(*pats.keys()), "defaultState": "Idle", "states": states, "transitions": transitions,
            "layers": [{"name": "Face", "weight": 1, "defaultState": "Smile", "states": face_states,
                        "transitions": face_trans}],
            "clips": clips}


def taiko():
    """Her drum: pops in for the drum patterns, jumps on every strike.

    Only the "drum" child scales: the object's own scale is set in the scene,
    sized so the drum stays above the money panel."""
    clips = {"Idle": clip(1.0, [show("hit", False)])}
    states = [{"name": "Idle", "clip": "Idle"}]
    transitions = []
    for name, beat in (("Yokoku_3", 0.5), ("Yokoku_4", 0.4)):
        pop = [curve("drum", "scale.x", [[0, 0.0], [0.25, 1.1, "OutBack"], [0.35, 1.0]]),
               curve("drum", "scale.y", [[0, 0.0], [0.25, 1.1, "OutBack"], [0.35, 1.0]])]
        clips[name] = clip(1.2, pop + [show("hit", False)], events=[(0.35, "TaikoSoundPlay")])
        hits, flash, flash_size = [], [], []
        events = []
        t = 0.0
        while t < 2.4 - 1e-6:
            hits += [[round(t, 3), 1.0], [round(t + 0.05, 3), 1.08, "OutQuad"], [round(t + beat / 2 - 0.01, 3), 1.0]]
            # a flash on the drum's skin at every strike
            flash += [[round(t, 3), 0.9], [round(t + 0.14, 3), 0.0, "OutQuad"], [round(t + beat / 2 - 0.01, 3), 0.0]]
            flash_size += [[round(t, 3), 0.5], [round(t + 0.14, 3), 1.2, "OutQuad"], [round(t + beat / 2 - 0.01, 3), 1.2]]
            events.append((round(t, 3), "TaikoSoundPlay" if len(events) % 4 != 3 else "TaikoSoundPlayEcho"))
            t += beat / 2
        clips[name + "_Loop"] = clip(2.4, [curve("drum", "scale.x", hits), curve("drum", "scale.y", hits), show("hit", True),
                                           curve("hit", "alpha", flash), curve("hit", "scale.x", flash_size),
                                           curve("hit", "scale.y", flash_size)], loop=True, events=events)
        states += [{"name": name, "clip": name}, {"name": name + "_Loop", "clip": name + "_Loop"}]
        transitions += [any_to(name, name), after(name, name + "_Loop")]
    return {"parameters": trig("Freespin", "Yokoku_1", "Yokoku_2", "Yokoku_3", "Yokoku_4", "Yokoku_5"),
            "defaultState": "Idle", "states": states, "transitions": transitions, "clips": clips}


# ---- the shrine frame ------------------------------------------------------------
# Below "UI_waku_and_drum": waku (the frame), roof, fan_big, drum_big,
# wasshoi, glow, ef_mikosi (the petal back effect).

ROOF_Y = 228.0


def hidden_parts(*keep):
    return [show(p, p in keep) for p in ("roof", "fan_big", "drum_big", "wasshoi", "glow")]


def roof_drop():
    return [curve("roof", "position.y", [[0, ROOF_Y + 160], [0.35, ROOF_Y, "OutBounce"]])]


def mikoshi():
    clips = {
        "NormalStay": clip(1.0, hidden_parts() + [curve("waku", "position.x", [[0, 0]])], loop=True),
        "PlaySensu": clip(3.2, hidden_parts("roof", "fan_big") + roof_drop() + [
            curve("fan_big", "scale.x", [[0, 0.0], [0.3, 0.0], [0.7, 1.05, "OutBack"], [0.8, 1.0], [2.8, 1.0], [3.2, 0.0, "InBack"]]),
            curve("fan_big", "scale.y", [[0, 0.0], [0.3, 0.0], [0.7, 1.05, "OutBack"], [0.8, 1.0], [2.8, 1.0], [3.2, 0.0, "InBack"]]),
            wave("fan_big", "rotation.z", 0, 6, 0.8, 3.2),
            curve("roof", "alpha", [[0, 1], [2.9, 1], [3.2, 0]])],
            events=[(0.0, "PlaySe"), (0.3, "ShowBackEffect"), (2.7, "HideBackEffect"), (3.1, "StopSe")]),
        "PlayTaiko": clip(3.2, hidden_parts("roof", "drum_big", "wasshoi") + roof_drop() + [
            curve("drum_big", "scale.x", [[0, 0.0], [0.3, 0.0], [0.55, 1.0, "OutBack"]] + [[0.8 + 0.4 * i + d, v] for i in range(6) for d, v in ((0, 1.0), (0.05, 1.15), (0.3, 1.0))]),
            curve("drum_big", "scale.y", [[0, 0.0], [0.3, 0.0], [0.55, 1.0, "OutBack"]] + [[0.8 + 0.4 * i + d, v] for i in range(6) for d, v in ((0, 1.0), (0.05, 1.15), (0.3, 1.0))]),
            curve("waku", "position.x", [[0.8 + 0.4 * i + d, v] for i in range(6) for d, v in ((0, 0), (0.03, 5), (0.06, -4), (0.1, 0))]),
            curve("wasshoi", "scale.x", [[0, 0], [0.8, 0], [1.0, 1.2, "OutBack"], [1.1, 1.0]]),
            curve("wasshoi", "scale.y", [[0, 0], [0.8, 0], [1.0, 1.2, "OutBack"], [1.1, 1.0]]),
            curve("roof", "alpha", [[0, 1], [2.9, 1], [3.2, 0]])],
            events=[(0.0, "PlaySe"), (0.5, "ShowBackEffect"), (2.7, "HideBackEffect"), (3.1, "StopSe")]),
        "PlayFreespin": clip(2.4, hidden_parts("roof", "glow") + roof_drop() + [
            wave("glow", "alpha", 0.65, 0.35, 0.8, 2.4), curve("roof", "alpha", [[0, 1], [2.1, 1], [2.4, 0]])],
            events=[(0.2, "ShowBackEffect"), (2.0, "HideBackEffect")]),
    }
    states = [{"name": n, "clip": n} for n in clips]
    transitions = []
    for n in ("PlaySensu", "PlayTaiko", "PlayFreespin"):
        transitions += [any_to(n, n), after(n, "NormalStay")]
    return {"parameters": trig("PlaySensu", "PlayTaiko", "PlayFreespin"), "defaultState": "NormalStay",
            "states": states, "transitions": transitions, "clips": clips}


# ---- cut-ins, lions, blackout ------------------------------------------------------

def cut_in():
    length = 2.2
    c = [curve("", "alpha", [[0, 0], [0.12, 1], [1.9, 1], [length, 0]]),
         curve("back", "scale.x", [[0, 1.25], [0.3, 1.0, "OutQuad"], [length, 1.04]]),
         curve("back", "scale.y", [[0, 1.25], [0.3, 1.0, "OutQuad"], [length, 1.04]]),
         curve("portrait", "position.x", [[0, -900], [0.12, -900], [0.42, -330, "OutBack"], [length, -310]]),
         curve("portrait", "rotation.z", [[0, 12], [0.42, 0, "OutQuad"]]),
         curve("title", "scale.x", [[0, 0], [0.35, 0], [0.55, 1.0, "OutBack"], [1.7, 1.05], [length, 1.12]]),
         curve("title", "scale.y", [[0, 0], [0.35, 0], [0.55, 1.0, "OutBack"], [1.7, 1.05], [length, 1.12]]),
         curve("title", "rotation.z", [[0, -8], [0.55, -4, "OutQuad"]])]
    return {"parameters": [], "defaultState": "Play", "states": [{"name": "Play", "clip": "Play"}], "transitions": [],
            "clips": {"Play": clip(length, c)}}


def mini_shishi():
    length = 2.6
    steps = [[round(i * 0.15, 3), f"notices/mini_shishi_{i % 2}"] for i in range(int(length / 0.15) + 1)]
    c = [curve("", "position.x", [[0, -760], [length, 760]]),
         {"path": "", "property": "sprite", "keys": steps}]
    bob = []
    for i in range(int(length / 0.3) + 1):
        bob += [[round(i * 0.3, 3), -70, "OutQuad"], [round(i * 0.3 + 0.15, 3), -52, "InQuad"]]
    c.append(curve("", "position.y", bob))
    c.append(wave("", "rotation.z", 0, 4, 0.6, length))
    return {"parameters": [], "defaultState": "Cross", "states": [{"name": "Cross", "clip": "Cross"}], "transitions": [],
            "clips": {"Cross": clip(length, c)}}


def shishi_head():
    clack = clip(0.56, [curve("head/upper", "rotation.z", [[0, 0], [0.18, 16, "OutQuad"], [0.46, 0, "InQuad"], [0.56, 0]]),
                        show("head/flash", False)], loop=True)
    entry = clip(0.4, [curve("head", "position.x", [[0, -420], [0.4, 0, "OutBack"]]), show("head/flash", False)])
    bite = clip(0.9, [curve("head/upper", "rotation.z", [[0, 26, "InQuad"], [0.12, -2], [0.2, 0]]),
                      show("head/flash", True),
                      curve("head/flash", "scale.x", [[0, 0.2], [0.12, 0.2], [0.3, 2.2, "OutQuad"], [0.9, 2.6]]),
                      curve("head/flash", "scale.y", [[0, 0.2], [0.12, 0.2], [0.3, 2.2, "OutQuad"], [0.9, 2.6]]),
                      curve("head/flash", "alpha", [[0, 0], [0.12, 1], [0.9, 0]]),
                      curve("head", "position.x", [[0.12, 0], [0.16, 14], [0.2, -10], [0.26, 6], [0.32, 0]])])
    gase = clip(0.9, [curve("head/upper", "rotation.z", [[0, 10], [0.2, 30, "OutQuad"], [0.9, 22]]),
                      curve("head", "rotation.z", [[0, 0], [0.3, 0], [0.9, -10, "InOutSine"]]),
                      curve("head", "position.y", [[0, 0], [0.3, 0], [0.9, -24, "InQuad"]]),
                      show("head/flash", False)])
    return {"parameters": trig("Bite", "Gase"), "defaultState": "Enter",
            "states": [{"name": "Enter", "clip": "Enter"}, {"name": "Clack", "clip": "Clack"},
                       {"name": "Bite", "clip": "Bite"}, {"name": "Gase", "clip": "Gase"}],
            "transitions": [after("Enter", "Clack"), any_to("Bite", "Bite"), any_to("Gase", "Gase")],
            "clips": {"Enter": entry, "Clack": clack, "Bite": bite, "Gase": gase}}


def shoutou():
    c = [curve("", "alpha", [[0, 0], [0.3, 1, "OutQuad"], [2.6, 1], [3.0, 0, "InQuad"]])]
    return {"parameters": [], "defaultState": "Blackout", "states": [{"name": "Blackout", "clip": "Blackout"}],
            "transitions": [], "clips": {"Blackout": clip(3.0, c)}}


CONTROLLERS = {
    "tomira": heroine, "taiko": taiko, "mikoshi": mikoshi, "cutin": cut_in, "mini_shishi": mini_shishi,
    "shishi_head": shishi_head, "shoutou": shoutou,
}


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, make in CONTROLLERS.items():
        text = json.dumps(make(), indent=1) + "\n"
        path = os.path.join(out, f"{name}.json")
        try:
            with open(path, encoding="utf-8") as f:
                if f.read() == text:
                    continue
        except FileNotFoundError:
            pass
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
