#!/usr/bin/env python3
"""Writes the game's sound effects and music: small synthesised tones, sweeps and tunes, ours alone.

Each clip lands under the path the game asks the clip loader for, in lower case:
  assets/audio/content/<clip name>.wav   (clip "Other/ButtonClick" -> assets/audio/content/other/buttonclick.wav)
Mono 16-bit PCM; sounds at 22050 Hz, music at 16000 Hz to keep the tree small.
Run from anywhere: python3 content/audio/generate.py. The output is the same on every run.
"""
import math
import os
import random
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "assets", "audio", "content")
SOUND_RATE = 22050
MUSIC_RATE = 16000


def note(name):
    """'A4' -> 440 Hz; sharps as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + (int(rest) - 4) * 12) / 12)


def wave_value(shape, phase):
    p = phase % 1.0
    if shape == "sine":
        return math.sin(2 * math.pi * p)
    if shape == "square":
        return 0.6 if p < 0.5 else -0.6
    if shape == "tri":
        return 4 * p - 1 if p < 0.5 else 3 - 4 * p
    if shape == "saw":
        return (2 * p - 1) * 0.7
    raise ValueError(shape)


def tone(rate, f0, dur, shape="sine", f1=None, vol=0.6, attack=0.005, release=None, vibrato=0.0):
    """One voice from f0 to f1 (a glide) with a short attack and an exponential-ish release."""
    f1 = f0 if f1 is None else f1
    n = int(dur * rate)
    release = dur * 0.6 if release is None else release
    out = []
    phase = 0.0
    for i in range(n):
        t = i / rate
        f = f0 + (f1 - f0) * (t / dur)
        if vibrato:
            f *= 1 + 0.006 * math.sin(2 * math.pi * vibrato * t)
        phase += f / rate
        env = min(1.0, t / attack) if attack > 0 else 1.0
        tail = dur - t
        if tail < release:
            env *= (tail / release) ** 2
        out.append(vol * env * wave_value(shape, phase))
    return out


def noise(rate, dur, vol=0.3, seed=1, decay=True):
    rnd = random.Random(seed)
    n = int(dur * rate)
    return [vol * (1 - i / n if decay else 1) ** 2 * (rnd.random() * 2 - 1) for i in range(n)]


def silence(rate, dur):
    return [0.0] * int(dur * rate)


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, v in enumerate(p):
            out[i] += v
    return out


def at(rate, offset, part):
    return silence(rate, offset) + part


def arpeggio(rate, names, step, shape="tri", vol=0.5, hold=None):
    hold = step * 1.8 if hold is None else hold
    return mix(*[at(rate, i * step, tone(rate, note(n), hold, shape, vol=vol)) for i, n in enumerate(names)])


def write(name, samples, rate):
    path = os.path.join(OUT, name.lower() + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.85 / peak if peak > 0.85 else 1.0
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)


def sounds():
    r = SOUND_RATE
    s = {}
    # Interface sounds: every value of the interface-sound list, as "Other/<name>".
    s["Other/BonusClick"] = tone(r, 880, 0.09, "tri", f1=1320)
    s["Other/BonusCancel"] = tone(r, 660, 0.16, "tri", f1=330)
    s["Other/ButtonClick"] = tone(r, 1400, 0.045, "tri", vol=0.5, release=0.04)
    s["Other/TutorialOpen"] = arpeggio(r, ["C6", "G6"], 0.08, "sine")
    s["Other/GoalFlying"] = tone(r, 400, 0.35, "sine", f1=1200, vol=0.4)
    s["Other/GoalInCenter"] = mix(tone(r, note("B5"), 0.35, "sine"), tone(r, note("B6"), 0.35, "sine", vol=0.2))
    s["Other/GoalCompleted"] = arpeggio(r, ["C5", "E5", "G5", "C6"], 0.07)
    s["Other/PreVictory"] = arpeggio(r, ["G4", "C5", "E5", "G5", "C6"], 0.09, "square", vol=0.3)
    s["Other/VictoryFlyGem"] = mix(tone(r, 700, 0.4, "sine", f1=1600, vol=0.35), noise(r, 0.4, 0.05, seed=2))
    s["Other/VictoryFlyStar"] = mix(tone(r, 900, 0.4, "tri", f1=1800, vol=0.3), noise(r, 0.4, 0.05, seed=3))
    s["Other/VictoryCollectStar"] = arpeggio(r, ["E6", "B6"], 0.06, "sine")
    s["Other/VictoryCollectGem"] = arpeggio(r, ["G5", "D6", "G6"], 0.05, "sine")
    s["Other/LoseHeart"] = arpeggio(r, ["E5", "C5", "A4"], 0.12, "square", vol=0.3)
    s["Other/ChestAviable"] = mix(*[at(r, i * 0.05, tone(r, note(n), 0.3, "sine", vol=0.3, vibrato=7))
                                   for i, n in enumerate(["C6", "E6", "G6", "C7"])])
    s["Other/ChestOpen"] = concat(noise(r, 0.08, 0.4, seed=4), arpeggio(r, ["C5", "G5", "C6"], 0.06))
    s["Other/ChestAwardFlying"] = tone(r, 500, 0.45, "sine", f1=1500, vol=0.35, vibrato=9)
    s["Other/MenuGemFlying"] = tone(r, 800, 0.3, "tri", f1=1400, vol=0.35)
    # Timer, tasks and goals.
    s["Other/end_time"] = concat(tone(r, 330, 0.25, "square", f1=220, vol=0.35), tone(r, 220, 0.45, "square", f1=110, vol=0.35))
    s["Other/red_time"] = concat(tone(r, 1000, 0.05, "sine"), silence(r, 0.2), tone(r, 750, 0.05, "sine"))
    s["Other/ClickTask"] = tone(r, 520, 0.07, "sine", f1=780, vol=0.5)
    s["Other/ErrorTask"] = concat(tone(r, 180, 0.09, "square", vol=0.35), silence(r, 0.04), tone(r, 150, 0.12, "square", vol=0.35))
    s["Goal/Updated"] = arpeggio(r, ["A5", "E6"], 0.06, "sine")
    s["Goal/Completed"] = arpeggio(r, ["C5", "E5", "G5", "C6", "E6"], 0.06, "tri")
    # Spells.
    s["Spells/AccelerationClick"] = tone(r, 300, 0.3, "saw", f1=1200, vol=0.3)
    s["Spells/AdditionalResourcesClick"] = arpeggio(r, ["D5", "F#5", "A5"], 0.06, "tri")
    s["Spells/AdditionalWorkerClick"] = arpeggio(r, ["G4", "D5", "G5"], 0.08, "square", vol=0.25)
    s["Spells/BonusResourcesClick"] = mix(arpeggio(r, ["E5", "G#5", "B5"], 0.05, "sine"), noise(r, 0.2, 0.04, seed=5))
    s["Spells/SpellReady"] = mix(tone(r, note("A5"), 0.5, "sine", vol=0.35, vibrato=6), tone(r, note("E6"), 0.5, "sine", vol=0.2))
    # Resource pickups.
    s["ResourcesItem/Food"] = tone(r, 600, 0.12, "sine", f1=900, vol=0.5)
    s["ResourcesItem/Wood"] = mix(tone(r, 220, 0.1, "tri", vol=0.5), noise(r, 0.05, 0.2, seed=6))
    s["ResourcesItem/Universal"] = arpeggio(r, ["E6", "A6"], 0.04, "sine")
    # The worker: two soft footsteps a loop while walking, a little cheer at the win.
    step = mix(noise(r, 0.06, 0.25, seed=7), tone(r, 120, 0.06, "sine", f1=80, vol=0.3))
    s["Worker/Moving"] = concat(step, silence(r, 0.2), noise(r, 0.06, 0.2, seed=8), silence(r, 0.2))
    s["Worker/Win"] = arpeggio(r, ["G5", "C6", "E6"], 0.07, "sine")
    return s


def tune(rate, bpm, chords, melody, bass_shape="tri", lead_shape="square", pad_vol=0.12, lead_vol=0.18):
    """A loop: one chord per bar (four beats), a bass note per beat and a melody of (note, beats)."""
    beat = 60.0 / bpm
    pad, bass = [], []
    for chord in chords:
        pad.extend(mix(*[tone(rate, note(n), beat * 4, "sine", vol=pad_vol, attack=0.05, release=0.3) for n in chord]))
        root = note(chord[0]) / 2
        for _ in range(4):
            bass.extend(tone(rate, root, beat, bass_shape, vol=0.25, release=beat * 0.5))
    lead = []
    for name, beats in melody:
        lead.extend(silence(rate, beat * beats) if name == "-" else
                    tone(rate, note(name), beat * beats, lead_shape, vol=lead_vol, release=beat * beats * 0.4))
    return mix(pad, bass, lead)


def music():
    r = MUSIC_RATE
    m = {}
    m["Music/Menu"] = tune(r, 96, [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]],
                           [("E5", 1), ("G5", 1), ("C6", 2), ("A5", 1), ("E5", 1), ("C5", 2),
                            ("F5", 1), ("A5", 1), ("C6", 2), ("B5", 1), ("G5", 1), ("D5", 2)], lead_shape="tri")
    m["Music/Comics"] = tune(r, 80, [["D4", "F4", "A4"], ["Bb3", "D4", "F4"], ["C4", "E4", "G4"], ["A3", "C#4", "E4"]],
                             [("A5", 2), ("F5", 2), ("D5", 2), ("F5", 2), ("E5", 2), ("G5", 2), ("E5", 3), ("-", 1)],
                             lead_shape="sine", lead_vol=0.22)
    m["Music/Gameplay1"] = tune(r, 120, [["G3", "B3", "D4"], ["E3", "G3", "B3"], ["C4", "E4", "G4"], ["D4", "F#4", "A4"]],
                                [("D5", 0.5), ("G5", 0.5), ("B5", 1), ("A5", 0.5), ("G5", 0.5), ("E5", 1), ("G5", 1),
                                 ("B4", 1), ("E5", 1), ("G5", 0.5), ("E5", 0.5), ("C5", 1), ("E5", 1), ("G5", 1),
                                 ("F#5", 1), ("A5", 1), ("D6", 2)])
    m["Music/Gameplay2"] = tune(r, 110, [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C4", "E4", "G4"], ["G3", "B3", "D4"]],
                                [("E5", 1), ("A5", 1), ("C6", 1), ("B5", 1), ("A5", 1), ("F5", 1), ("C5", 2),
                                 ("E5", 1), ("G5", 1), ("C6", 1), ("G5", 1), ("D5", 1), ("G5", 1), ("B5", 2)],
                                lead_shape="tri")
    m["Music/Victory"] = tune(r, 132, [["C4", "E4", "G4"], ["F4", "A4", "C5"]],
                              [("G5", 0.5), ("G5", 0.5), ("G5", 0.5), ("C6", 2.5), ("A5", 1), ("C6", 1), ("F6", 2)],
                              lead_vol=0.22)
    return m


def comics():
    """The comics panels' sound tracks: a short phrase over a soft chord, as long as the panel lasts."""
    r = MUSIC_RATE
    c = {}
    panels = {
        "Comics/Panel0_1": (["D4", "F4", "A4"], ["A5", "F5", "D5"], 3.0),
        "Comics/Panel0_2": (["Bb3", "D4", "F4"], ["D5", "C5", "Bb4", "A4"], 2.6),
        "Comics/Panel0_3": (["C4", "E4", "G4"], ["E5", "G5", "C6"], 3.2),
        "Comics/Panel0_4": (["F3", "A3", "C4"], ["C5", "F5", "A5", "C6"], 2.8),
        "Comics/Panel1_1": (["G3", "B3", "D4"], ["D5", "G5", "B5"], 3.0),
        "Comics/Panel1_2": (["E3", "G3", "B3"], ["B4", "E5", "G5", "E5"], 2.8),
        "Comics/Panel1_3": (["A3", "C#4", "E4"], ["E5", "A5", "C#6"], 3.4),
    }
    for name, (chord, phrase, dur) in panels.items():
        pad = mix(*[tone(r, note(n), dur, "sine", vol=0.12, attack=0.2, release=0.8) for n in chord])
        step = dur / (len(phrase) + 1)
        lead = mix(*[at(r, i * step, tone(r, note(n), step * 1.6, "tri", vol=0.2, release=step)) for i, n in enumerate(phrase)])
        c[name] = mix(pad, lead)[: int(dur * r)]
    return c


def main():
    for name, samples in sounds().items():
        write(name, samples, SOUND_RATE)
    for name, samples in music().items():
        write(name, samples, MUSIC_RATE)
    for name, samples in comics().items():
        write(name, samples, MUSIC_RATE)


if __name__ == "__main__":
    main()
