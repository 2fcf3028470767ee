#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/Sounds/ as 16-bit mono WAV (standard library only;
the same bytes every run).

  Tap, BlockGone, Explosion, Win, Lose, Click   short effects
  Music                                          a calm loop of four chords that repeats seamlessly
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sounds")


def write(name, samples, peak=0.9):
    top = max(1e-9, max(abs(s) for s in samples))
    k = peak / top if top > peak else 1.0
    os.makedirs(OUT, exist_ok=True)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * k)) * 32767)) for s in samples))


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def add(buf, at, samples, wrap=False):
    i0 = int(at * RATE)
    for i, s in enumerate(samples):
        j = i0 + i
        if wrap:
            j %= len(buf)
        elif j >= len(buf):
            break
        buf[j] += s


def tone(freq, seconds, decay=8.0, attack=0.003, shape="sine", harmonics=(1.0,)):
    out = []
    n = int(seconds * RATE)
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        v = 0.0
        for h, amp in enumerate(harmonics, start=1):
            ph = 2 * math.pi * freq * h * t
            if shape == "sine":
                v += amp * math.sin(ph)
            else:  # triangle
                v += amp * (2 / math.pi) * math.asin(math.sin(ph))
        out.append(v * env)
    return out


def noise(seconds, decay, cutoff, seed):
    rnd = random.Random(seed)
    out, y = [], 0.0
    a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    for i in range(int(seconds * RATE)):
        t = i / RATE
        y += a * (rnd.uniform(-1, 1) - y)  # one-pole low-pass
        out.append(y * math.exp(-decay * t))
    return out


def note(name):
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    semis = names[name[0]] + (1 if "#" in name else -1 if "b" in name[1:] else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semis - 9 + (octave - 4) * 12) / 12)


def tap():
    s = tone(880, 0.08, decay=60, harmonics=(1.0, 0.3))
    add(s, 0, noise(0.01, 400, 6000, 1))
    write("Tap", s, 0.6)


def click():
    s = tone(1500, 0.05, decay=90, harmonics=(1.0, 0.2))
    write("Click", s, 0.5)


def block_gone():
    s = silence(0.45)
    add(s, 0, tone(140, 0.3, decay=14, harmonics=(1.0, 0.5)))
    for k in range(5):
        add(s, 0.03 + k * 0.06, [v * (1 - k * 0.15) for v in noise(0.12, 30, 2500 - k * 350, 10 + k)])
    write("BlockGone", s, 0.8)


def explosion():
    s = silence(1.2)
    add(s, 0, noise(1.2, 3.5, 900, 3))
    add(s, 0, [v * 0.6 for v in noise(0.25, 14, 5000, 4)])
    sweep = []
    for i in range(int(0.8 * RATE)):
        t = i / RATE
        f = 90 * math.exp(-2.5 * t) + 35
        sweep.append(math.sin(2 * math.pi * f * t) * math.exp(-4 * t))
    add(s, 0, [v * 0.9 for v in sweep])
    write("Explosion", s, 0.95)


def win():
    s = silence(1.1)
    for k, n in enumerate(["C5", "E5", "G5", "C6"]):
        add(s, k * 0.1, tone(note(n), 0.8, decay=4.5, harmonics=(1.0, 0.35, 0.12)))
    write("Win", s, 0.8)


def lose():
    s = silence(1.1)
    for k, n in enumerate(["G4", "Eb4", "C4"]):
        add(s, k * 0.22, tone(note(n), 0.6, decay=4.0, shape="triangle", harmonics=(1.0, 0.2)))
    write("Lose", s, 0.7)


def music():
    bpm = 96
    beat = 60 / bpm
    chords = [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C3", "E3", "G3"], ["G3", "B3", "D4"]]
    bass = ["A2", "F2", "C2", "G2"]
    bar = 4 * beat
    buf = silence(bar * len(chords))
    for i, ch in enumerate(chords):
        t0 = i * bar
        # A soft pad over the bar.
        for n in ch:
            f = note(n)
            pad = []
            for j in range(int(bar * RATE)):
                t = j / RATE
                env = min(1.0, t / 0.4) * min(1.0, (bar - t) / 0.5 + 0.15)
                pad.append(0.12 * env * (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(2 * math.pi * 2.003 * f * t)))
            add(buf, t0, pad, wrap=True)
        # A plucked arpeggio in eighths, and the bass on the beats.
        arp = ch + [ch[1].replace("3", "4").replace("4", "5", 1) if ch[1][-1] == "4" else ch[1][:-1] + "4"]
        for k in range(8):
            n = arp[k % len(arp)]
            add(buf, t0 + k * beat / 2, [0.22 * v for v in tone(note(n) * 2, 0.5, decay=7, shape="triangle")], wrap=True)
        for k in range(4):
            add(buf, t0 + k * beat, [0.3 * v for v in tone(note(bass[i]), 0.45, decay=5, harmonics=(1.0, 0.4))], wrap=True)
    write("Music", buf, 0.45)


if __name__ == "__main__":
    tap()
    click()
    block_gone()
    explosion()
    win()
    lose()
    music()
