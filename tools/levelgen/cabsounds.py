#!/usr/bin/env python3
"""Writes the truck's cab sounds that the level scene names: radio messages, wiper, lights switch,
brake and reverse. Mono 16-bit 22050 Hz, each starting and ending in silence."""
import math
import pathlib
import random
import struct
import wave

RATE = 22050
AUDIO = pathlib.Path(__file__).resolve().parents[2] / "content/audio"


def write(name, samples):
    fade = int(0.01 * RATE)
    n = len(samples)
    out = bytearray()
    for i, s in enumerate(samples):
        g = min(1.0, i / fade, (n - 1 - i) / fade)
        out += struct.pack("<h", int(max(-1.0, min(1.0, s * g)) * 30000))
    with wave.open(str(AUDIO / name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(out))


def radio(seed):
    """Squelch, a few bursts of band-limited noise shaped like speech, squelch."""
    rng = random.Random(seed)
    out, lp, hp = [], 0.0, 0.0
    beep = lambda secs, f: [0.3 * math.sin(2 * math.pi * f * i / RATE) for i in range(int(secs * RATE))]
    out += beep(0.08, 1400)
    for _ in range(4 + seed % 3):
        length = rng.uniform(0.15, 0.35)
        pitch = rng.uniform(3, 7)
        for i in range(int(length * RATE)):
            x = rng.uniform(-1, 1)
            lp += 0.25 * (x - lp)
            hp = lp - (hp * 0.95)
            env = 0.5 + 0.5 * math.sin(2 * math.pi * pitch * i / RATE)
            out.append(0.6 * lp * env)
        out += [0.0] * int(rng.uniform(0.04, 0.12) * RATE)
    out += beep(0.08, 1000)
    return out


def wiper():
    n = int(1.2 * RATE)
    rng = random.Random(7)
    lp, out = 0.0, []
    for i in range(n):
        lp += 0.08 * (rng.uniform(-1, 1) - lp)
        out.append(1.5 * lp * math.sin(math.pi * i / n) ** 2)
    return out


def switch():
    return [0.8 * math.exp(-i / 120) * math.sin(2 * math.pi * 2200 * i / RATE) for i in range(int(0.06 * RATE))]


def brake():
    rng = random.Random(3)
    n = int(0.6 * RATE)
    return [0.4 * rng.uniform(-1, 1) * math.exp(-3 * i / n) for i in range(n)]


def reverse():
    on, period = int(0.25 * RATE), int(0.5 * RATE)
    return [0.5 * math.sin(2 * math.pi * 1000 * i / RATE) if i % period < on else 0.0 for i in range(2 * period)]


def main():
    for k in range(1, 6):
        write(f"radio_{k}.wav", radio(k))
    write("wiper.wav", wiper())
    write("lights_switch.wav", switch())
    write("brake.wav", brake())
    write("reverse.wav", reverse())


if __name__ == "__main__":
    main()
