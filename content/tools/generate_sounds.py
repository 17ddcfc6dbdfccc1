#!/usr/bin/env python3
"""Synthesises the game's sound clips into content/sound/ as 16-bit mono WAV.

    python3 content/tools/generate_sounds.py

- Button: a soft, short click for every button press.
- Cut_Sound_1 .. Cut_Sound_5: woody chops of rising pitch, one of which plays
  for every cube the knife knocks away.
- success: a rising four-note chime when a model is finished.

Python 3 standard library only. The output is deterministic (fixed noise
seed), so running the script again changes no file unless a recipe changes.
"""

import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sound"))


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(buffer, sound, start_seconds=0.0, gain=1.0):
    start = int(start_seconds * RATE)
    needed = start + len(sound)
    if needed > len(buffer):
        buffer.extend([0.0] * (needed - len(buffer)))
    for i, sample in enumerate(sound):
        buffer[start + i] += sample * gain
    return buffer


def decaying_partials(partials, seconds, attack=0.002):
    """Sum of sine partials (frequency, amplitude, decay time constant in s),
    with a short linear attack so that no partial starts with a click."""
    out = []
    for n in range(int(seconds * RATE)):
        t = n / RATE
        envelope = min(1.0, t / attack) if attack > 0 else 1.0
        value = 0.0
        for frequency, amplitude, decay in partials:
            value += amplitude * math.exp(-t / decay) * math.sin(2.0 * math.pi * frequency * t)
        out.append(value * envelope)
    return out


def band_noise(seconds, centre, width, decay, rng):
    """A burst of noise through a two-pole resonator: the 'knock' of a hit."""
    r = math.exp(-math.pi * width / RATE)
    theta = 2.0 * math.pi * centre / RATE
    a1, a2 = 2.0 * r * math.cos(theta), -r * r
    y1 = y2 = 0.0
    out = []
    for n in range(int(seconds * RATE)):
        t = n / RATE
        x = rng.uniform(-1.0, 1.0) * math.exp(-t / decay) * min(1.0, t / 0.001)
        y = x * (1.0 - r) + a1 * y1 + a2 * y2
        y2, y1 = y1, y
        out.append(y)
    return out


def fade_out(sound, seconds):
    length = min(len(sound), int(seconds * RATE))
    for i in range(length):
        sound[len(sound) - length + i] *= 1.0 - i / length
    return sound


def normalise(sound, peak):
    loudest = max(abs(s) for s in sound) or 1.0
    return [s * peak / loudest for s in sound]


def click(rng):
    body = decaying_partials([(1850.0, 1.0, 0.012), (3100.0, 0.35, 0.006), (900.0, 0.3, 0.02)], 0.07, attack=0.0008)
    knock = band_noise(0.07, 2500.0, 1800.0, 0.004, rng)
    sound = mix_into(body, knock, gain=3.0)
    return fade_out(normalise(sound, 0.45), 0.02)


def chop(base, rng):
    # A struck wooden bar: strongly damped, slightly inharmonic partials, and a
    # noisy knock at the start that carries most of the 'chop'.
    seconds = 0.28
    body = decaying_partials([
        (base, 1.0, 0.055),
        (base * 2.76, 0.45, 0.025),
        (base * 5.40, 0.18, 0.012),
    ], seconds, attack=0.0015)
    knock = band_noise(seconds, base * 4.0, base * 3.0, 0.010, rng)
    thump = decaying_partials([(base * 0.5, 0.6, 0.03)], seconds, attack=0.002)
    sound = mix_into(body, knock, gain=6.0)
    sound = mix_into(sound, thump)
    return fade_out(normalise(sound, 0.7), 0.06)


def bell(frequency, seconds):
    return decaying_partials([
        (frequency, 1.0, 0.55),
        (frequency * 2.0, 0.35, 0.30),
        (frequency * 3.01, 0.15, 0.18),
        (frequency * 4.2, 0.06, 0.10),
    ], seconds, attack=0.004)


def chime():
    # C6, E6, G6, C7: a major arpeggio that climbs, the last note held.
    notes = [1046.5, 1318.5, 1568.0, 2093.0]
    sound = silence(1.4)
    for index, frequency in enumerate(notes):
        last = index == len(notes) - 1
        mix_into(sound, bell(frequency, 1.0 if last else 0.6), start_seconds=index * 0.11, gain=1.0 if last else 0.8)
    return fade_out(normalise(sound, 0.6), 0.25)


def write(name, sound):
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, name + ".wav")
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in sound)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    print("wrote %s (%.2f s)" % (os.path.relpath(path), len(sound) / RATE))


def main():
    rng = random.Random(20261223)
    write("Button", click(rng))
    # Five pitches a whole tone or so apart, low to high, so runs of cuts sound varied.
    for number, base in enumerate([196.0, 233.1, 261.6, 311.1, 349.2], start=1):
        write("Cut_Sound_%d" % number, chop(base, rng))
    write("success", chime())


if __name__ == "__main__":
    main()
