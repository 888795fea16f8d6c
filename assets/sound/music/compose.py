#!/usr/bin/env python3
"""Writes the game's six music loops as General MIDI files.

Each score is one loop written twice in a row: the renderer plays both and
the bake keeps the second pass, whose start already carries the first pass's
ringing tails, so the loop joins without a seam.

usage: compose.py <out-folder>"""

import os
import random
import struct
import sys

TICKS = 480  # per beat

# GM programs (0-based) and drum keys.
SHAKUHACHI, FLUTE, SHAMISEN, KOTO, TUBULAR, BRASS, TRUMPET = 77, 73, 106, 107, 14, 61, 56
STRINGS, TAIKO, MARIMBA, PIZZ, CELESTA, MUSIC_BOX = 48, 116, 12, 45, 8, 10
KICK, SNARE, CLAP, TAMB, COWBELL, HAT, CRASH, HIGH_WOOD, LOW_WOOD, HIGH_TOM, LOW_TOM = (
    36, 38, 39, 54, 56, 42, 49, 76, 77, 50, 45)

# The festival scale (yo): D E G A B, as MIDI notes around D4.
YO = [62, 64, 67, 69, 71]


def yo(degree, octave=0):
    """Scale degree (may run past 4 or below 0) to a MIDI note."""
    o, d = divmod(degree, 5)
    return YO[d] + 12 * (o + octave)


class Track:
    def __init__(self, channel, program=None, volume=100, pan=64, reverb=60):
        self.channel = channel
        self.events = []  # (tick, order, bytes)
        if program is not None:
            self.events.append((0, 0, bytes([0xC0 | channel, program])))
        for cc, v in ((7, volume), (10, pan), (91, reverb)):
            self.events.append((0, 0, bytes([0xB0 | channel, cc, v])))

    def note(self, beat, length, key, vel=90):
        on = int(beat * TICKS)
        off = on + max(1, int(length * TICKS) - 8)
        self.events.append((on, 2, bytes([0x90 | self.channel, key, vel])))
        self.events.append((off, 1, bytes([0x80 | self.channel, key, 0])))

    def encode(self, tempo=None):
        data = bytearray()
        evs = sorted(self.events, key=lambda e: (e[0], e[1]))
        if tempo is not None:
            evs.insert(0, (0, 0, b"\xff\x51\x03" + struct.pack(">I", int(60_000_000 / tempo))[1:]))
        last = 0
        for tick, _, msg in evs:
            data += varlen(tick - last) + msg
            last = tick
        data += varlen(0) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def varlen(v):
    out = [v & 0x7F]
    v >>= 7
    while v:
        out.insert(0, (v & 0x7F) | 0x80)
        v >>= 7
    return bytes(out)


def write_midi(path, tempo, tracks):
    body = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS)
    body += b"".join(t.encode(tempo if i == 0 else None) for i, t in enumerate(tracks))
    with open(path, "wb") as f:
        f.write(body)


def melody(rng, bars, beats_per_bar, octave, busy):
    """A yo-scale line in two-bar phrases: a motif, its answer, a cadence on D."""
    notes = []  # (beat, length, key)
    motif = [rng.choice([0, 1, 2, 3, 4]) for _ in range(4)]
    degree = 2
    for bar in range(bars):
        beat = bar * beats_per_bar
        phrase_end = bar % 4 == 3
        t = 0.0
        i = 0
        while t < beats_per_bar - 0.01:
            length = rng.choice([0.5, 0.5, 1.0] if busy else [1.0, 1.0, 2.0])
            if phrase_end and t >= beats_per_bar - 2:
                length = beats_per_bar - t
                degree = 0 if bar % 8 == 7 else 2
            else:
                step = motif[(i + bar) % 4] - 2
                degree = max(-2, min(7, degree + (step if rng.random() < 0.7 else -step)))
            length = min(length, beats_per_bar - t)
            notes.append((beat + t, length, yo(degree, octave)))
            t += length
            i += 1
    return notes


def bass_roots(bars):
    # D, G, A, D: the festival's plain I-IV-V feel in the yo scale.
    roots = [50, 55, 57, 50]
    return [roots[b % 4] for b in range(bars)]


def song(name, tempo, bars, seed, parts):
    rng = random.Random(seed)
    beats = 4
    tracks = parts(rng, bars, beats)
    return name, tempo, tracks


def festival(rng, bars, beats, fast=False, bright=False):
    lead = Track(0, TRUMPET if bright else SHAKUHACHI, 96 if bright else 100, 64, 70)
    flute = Track(1, FLUTE, 70, 40, 80)
    sham = Track(2, SHAMISEN, 92, 88, 40)
    koto = Track(3, KOTO, 80, 30, 60)
    bass = Track(4, PIZZ, 90, 64, 30)
    taiko = Track(5, TAIKO, 110, 64, 50)
    drums = Track(9, None, 100, 64, 40)
    line = melody(rng, bars, beats, 1, busy=True)
    for b, l, k in line:
        lead.note(b, l, k, 96)
        if bright:
            flute.note(b, l, k + 12, 70)
    for bar, root in enumerate(bass_roots(bars)):
        o = bar * beats
        for q in range(beats):
            bass.note(o + q, 0.5, root if q % 2 == 0 else root + 7, 90)
            # shamisen: off-beat plucks on the chord
            sham.note(o + q + 0.5, 0.4, root + 12 + (7 if q % 2 else 0), 80)
        for s in range(8):
            koto.note(o + s * 0.5, 0.5, root + 24 + [0, 7, 12, 7, 14, 7, 12, 7][s], 55 + (10 if s == 0 else 0))
        # taiko: don . don don | . don . don (more on the fast songs)
        hits = [0, 1.5, 2, 3] if not fast else [0, 1, 1.5, 2, 3, 3.5]
        for h in hits:
            taiko.note(o + h, 0.5, 48 if h in (0, 2) else 52, 110 if h == 0 else 90)
        for q in range(beats * 2):
            drums.note(o + q * 0.5, 0.25, COWBELL if q % 2 else HIGH_WOOD, 70 if q % 2 else 55)
        drums.note(o + 1, 0.5, CLAP, 70)
        drums.note(o + 3, 0.5, CLAP, 70)
        if bar % 8 == 0:
            drums.note(o, 1, CRASH, 80)
    return [lead, flute, sham, koto, bass, taiko, drums]


def roulette(rng, bars, beats):
    brass = Track(0, BRASS, 100, 64, 60)
    taiko = Track(5, TAIKO, 115, 64, 50)
    drums = Track(9, None, 105, 64, 40)
    bells = Track(1, TUBULAR, 70, 80, 80)
    for bar in range(bars):
        o = bar * beats
        for s in range(16):
            vel = 70 + int(40 * (s / 16)) if bar % 2 else 60 + 20 * (s % 4 == 0)
            drums.note(o + s * 0.25, 0.25, SNARE, vel)
        taiko.note(o, 1, 45, 120)
        taiko.note(o + 2, 1, 45, 100)
        root = [50, 52, 55, 57][bar % 4]
        brass.note(o, 3.5, root + 12, 90)
        brass.note(o, 3.5, root + 19, 80)
        if bar % 2 == 1:
            bells.note(o + 3, 1, root + 24, 80)
    return [brass, bells, taiko, drums]


def calm(rng, bars, beats, bell=False):
    lead = Track(0, MUSIC_BOX if bell else SHAKUHACHI, 90, 64, 90)
    koto = Track(3, KOTO, 85, 40, 80)
    pad = Track(4, STRINGS, 60, 80, 100)
    chime = Track(1, CELESTA, 60, 90, 90)
    line = melody(rng, bars, beats, 1 if bell else 0, busy=False)
    for b, l, k in line:
        lead.note(b, l, k + (12 if bell else 0), 80)
    for bar, root in enumerate(bass_roots(bars)):
        o = bar * beats
        pad.note(o, beats, root, 60)
        pad.note(o, beats, root + 7, 55)
        pad.note(o, beats, root + 12, 50)
        for s, d in enumerate([0, 2, 4, 7, 9, 7, 4, 2]):
            koto.note(o + s * 0.5, 1.0, root + 12 + d, 60 + (12 if s == 0 else 0))
        if bar % 2 == 1:
            chime.note(o + 3, 1, root + 36, 50)
    return [lead, chime, koto, pad]


def collected(rng, bars, beats):
    tracks = festival(rng, bars, beats, fast=True, bright=True)
    fan = Track(6, BRASS, 90, 64, 60)
    for bar, root in enumerate(bass_roots(bars)):
        o = bar * beats
        for h in (0, 1.5, 3):
            fan.note(o + h, 0.4, root + 24, 90)
            fan.note(o + h, 0.4, root + 31, 80)
    return tracks + [fan]


SONGS = [
    ("BGM_NORMAL", 132, 16, 11, lambda r, b, q: festival(r, b, q)),
    ("BGM_FREESPIN", 152, 16, 23, lambda r, b, q: festival(r, b, q, fast=True, bright=True)),
    ("BGM_JP_PAY_ROULETTE", 140, 8, 37, roulette),
    ("BGM_TITLE", 84, 12, 41, lambda r, b, q: calm(r, b, q)),
    ("BGM_TOMIRA_COLLECTION_OPTION", 96, 12, 53, lambda r, b, q: calm(r, b, q, bell=True)),
    ("BGM_COLLECT_BNS", 138, 8, 67, collected),
]


def twice(tracks, bars, beats):
    """The loop written twice, back to back."""
    shift = bars * beats * TICKS
    for t in tracks:
        setup = [e for e in t.events if e[0] == 0 and e[1] == 0]
        notes = [e for e in t.events if not (e[0] == 0 and e[1] == 0)]
        t.events = setup + notes + [(tick + shift, order, msg) for tick, order, msg in notes]
    return tracks


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "loops.tsv"), "w") as f:
        for name, tempo, bars, seed, parts in SONGS:
            rng = random.Random(seed)
            tracks = twice(parts(rng, bars, 4), bars, 4)
            write_midi(os.path.join(out, name + ".mid"), tempo, tracks)
            # The tempo is stored in whole microseconds per beat: the loop's
            # length follows from that, not from the nominal tempo.
            beat = int(60_000_000 / tempo) / 1e6
            f.write(f"{name}\t{bars * 4 * beat:.6f}\n")


if __name__ == "__main__":
    main()
