#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/Sounds/ as 16-bit mono WAV (standard library only;
the same bytes every run).

  Tap, Click, BlockGone, Explosion, Clunk, Star, Tick, Win, Lose   short effects
  Music                                                           a loop of three phrases, over a minute

Every effect is normalised to the same peak, and the music to a lower one, so that the loudest
effects sounding together over the music stay below full scale: nothing clips in the mixer.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sounds")
EFFECT_PEAK = 0.4    # about -8 dBFS: two effects at once and the music still fit
MUSIC_PEAK = 0.3


def write(name, samples, peak=EFFECT_PEAK):
    top = max(1e-9, max(abs(s) for s in samples))
    k = peak / top
    os.makedirs(OUT, exist_ok=True)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s * k)) * 32767))) for s in samples))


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
    write("Tap", s)


def click():
    s = tone(1500, 0.05, decay=90, harmonics=(1.0, 0.2))
    write("Click", s)


def block_gone():
    s = silence(0.45)
    add(s, 0, tone(140, 0.3, decay=14, harmonics=(1.0, 0.5)))
    for k in range(5):
        add(s, 0.03 + k * 0.06, [v * (1 - k * 0.15) for v in noise(0.12, 30, 2500 - k * 350, 10 + k)])
    write("BlockGone", s)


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
    write("Explosion", s)


def win():
    s = silence(1.1)
    for k, n in enumerate(["C5", "E5", "G5", "C6"]):
        add(s, k * 0.1, tone(note(n), 0.8, decay=4.5, harmonics=(1.0, 0.35, 0.12)))
    write("Win", s)


def lose():
    # Dull: a muffled low thud, then a slow fall of soft low notes.
    s = silence(1.4)
    thud = []
    for i in range(int(0.35 * RATE)):
        t = i / RATE
        f = 70 * math.exp(-3 * t) + 45
        thud.append(math.sin(2 * math.pi * f * t) * math.exp(-9 * t))
    add(s, 0, thud)
    add(s, 0, [0.35 * v for v in noise(0.2, 25, 400, 7)])
    for k, n in enumerate(["Eb3", "C3", "Ab2"]):
        add(s, 0.18 + k * 0.26, [0.55 * v for v in tone(note(n), 0.7, decay=4.5, shape="triangle", harmonics=(1.0, 0.12))])
    write("Lose", s)


def clunk():
    # A strong block that holds: a short hollow knock.
    s = silence(0.3)
    add(s, 0, tone(190, 0.25, decay=28, harmonics=(1.0, 0.5, 0.25)))
    add(s, 0, tone(410, 0.12, decay=45, harmonics=(1.0,)))
    add(s, 0, [0.6 * v for v in noise(0.05, 90, 1200, 8)])
    write("Clunk", s)


def star():
    # The hero reaches the star: a bright rising sparkle.
    s = silence(0.7)
    for k, n in enumerate(["E6", "B6", "E7"]):
        add(s, k * 0.06, [0.8 ** k * v for v in tone(note(n), 0.5, decay=9, harmonics=(1.0, 0.25))])
    write("Star", s)


def star_pops():
    # The win popup's stars filling one by one: a soft pop and a bell, a step higher each.
    for k, n in enumerate(["G5", "B5", "D6"], start=1):
        s = silence(0.6)
        add(s, 0, [0.5 * v for v in noise(0.03, 120, 3000, 20 + k)])
        add(s, 0.01, tone(note(n), 0.55, decay=7, harmonics=(1.0, 0.4, 0.15)))
        add(s, 0.05, [0.3 * v for v in tone(note(n) * 2, 0.4, decay=11, harmonics=(1.0,))])
        write("StarPop%d" % k, s)


def tick():
    # A second of the countdown: a short wooden tick.
    s = tone(1250, 0.09, decay=70, harmonics=(1.0, 0.35, 0.1))
    add(s, 0, [0.4 * v for v in noise(0.015, 300, 5000, 9)])
    write("Tick", s)


def music():
    # Three phrases over shared harmony, each played as the loop comes round: A (calm), B (lifted,
    # a melody on top), A' (the melody an octave up, fuller), then a two-bar turn back to A.
    bpm = 96
    beat = 60 / bpm
    bar = 4 * beat
    a = [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C3", "E3", "G3"], ["G3", "B3", "D4"]]
    b = [["F3", "A3", "C4"], ["G3", "B3", "D4"], ["E3", "G3", "B3"], ["A3", "C4", "E4"],
         ["D3", "F3", "A3"], ["G3", "B3", "D4"], ["C3", "E3", "G3"], ["E3", "G#3", "B3"]]
    turn = [["F3", "A3", "C4"], ["E3", "G#3", "B3"]]
    sections = [("A", a * 2), ("B", b), ("A2", a * 2), ("T", turn)]
    bars = [(name, ch, nth) for name, chs in sections for nth, ch in enumerate(chs)]
    buf = silence(bar * len(bars))
    rnd = random.Random(21)
    scale = ["A", "C", "D", "E", "G"]
    for i, (section, ch, nth) in enumerate(bars):
        t0 = i * bar
        # A soft pad over the bar.
        for n in ch:
            f = note(n)
            pad = []
            for j in range(int(bar * RATE)):
                t = j / RATE
                env = min(1.0, t / 0.4) * min(1.0, (bar - t) / 0.5 + 0.15)
                pad.append(0.1 * env * (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(2 * math.pi * 2.003 * f * t)))
            add(buf, t0, pad, wrap=True)
        # A plucked arpeggio in eighths (sparse the first time round the calm phrase), and the bass
        # on the beats (walking up through the chord the second time).
        arp = [n[:-1] + str(int(n[-1]) + 1) for n in ch] + [ch[1][:-1] + str(int(ch[1][-1]) + 2)]
        for k in range(8):
            if section == "A" and nth < 4 and k % 2:
                continue
            n = arp[k % len(arp)]
            add(buf, t0 + k * beat / 2, [0.16 * v for v in tone(note(n), 0.5, decay=7, shape="triangle")], wrap=True)
        for k in range(4):
            root = ch[0][:-1] + str(int(ch[0][-1]) - 1)
            if section == "A" and nth >= 4:
                root = ch[k % 3][:-1] + str(int(ch[k % 3][-1]) - 1)
            add(buf, t0 + k * beat, [0.26 * v for v in tone(note(root), 0.45, decay=5, harmonics=(1.0, 0.4))], wrap=True)
        # The melody: notes of the scale near the chord, a phrase a bar.
        if section in ("B", "A2"):
            octave = 5 if section == "B" else 6
            steps = [0, 1, 2, 2.5, 3] if i % 2 == 0 else [0, 1.5, 2, 3]
            for k, at in enumerate(steps):
                n = ch[rnd.randrange(3)][:-1] if k == 0 else rnd.choice(scale)
                n = n.replace("#", "") + str(octave)
                length = beat * (1.5 if k == len(steps) - 1 else 0.9)
                add(buf, t0 + at * beat, [0.2 * v for v in tone(note(n), length, decay=3.2, harmonics=(1.0, 0.3, 0.08))],
                    wrap=True)
    write("Music", buf, MUSIC_PEAK)


if __name__ == "__main__":
    tap()
    click()
    block_gone()
    explosion()
    clunk()
    star()
    tick()
    star_pops()
    win()
    lose()
    music()
