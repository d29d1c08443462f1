#!/usr/bin/env python3
"""Writes the game's three short sound effects as 16-bit mono WAV files (standard library only).

Run from this folder after changing a sound; the WAVs are committed, so the build needs no
synthesiser.

- click.wav: a soft wooden tap for every button;
- cell_touch.wav: a short marimba note for a tap on a board cell;
- txt_touch.wav: a two-note rising chime for a tap on a sequence.
"""
import math
import random
import struct
import wave

RATE = 44100


def envelope(i, n, attack, decay_rate):
    """Quick rise, exponential decay, and a short fade to silence at the very end."""
    t = i / RATE
    rise = min(1.0, t / attack)
    tail = min(1.0, (n - i) / (RATE * 0.006))
    return rise * math.exp(-t * decay_rate) * tail


def note(freq, seconds, partials, decay_rate, attack=0.003):
    """A struck note: partials is a list of (frequency ratio, amplitude, extra decay)."""
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for ratio, amp, extra in partials:
            s += amp * math.exp(-t * extra) * math.sin(2 * math.pi * freq * ratio * t)
        out.append(s * envelope(i, n, attack, decay_rate))
    return out


def tap(seconds=0.045):
    """A low pitched knock over a breath of filtered noise."""
    rng = random.Random(7)
    n = int(RATE * seconds)
    out = []
    low = 0.0
    for i in range(n):
        t = i / RATE
        freq = 520.0 * (1.0 - 0.35 * t / seconds)
        knock = math.sin(2 * math.pi * freq * t)
        low += 0.18 * (rng.uniform(-1.0, 1.0) - low)
        out.append((0.8 * knock + 0.5 * low) * envelope(i, n, 0.0015, 90.0))
    return out


def mix(*parts):
    """Lays (offset in seconds, samples) parts over each other."""
    length = max(int(offset * RATE) + len(samples) for offset, samples in parts)
    out = [0.0] * length
    for offset, samples in parts:
        start = int(offset * RATE)
        for i, s in enumerate(samples):
            out[start + i] += s
    return out


def write(name, samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    with wave.open(name, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(
            b"".join(struct.pack("<h", int(s / top * peak * 32767)) for s in samples))


MARIMBA = [(1.0, 1.0, 0.0), (3.93, 0.35, 30.0), (9.2, 0.08, 60.0)]
BELL = [(1.0, 1.0, 0.0), (2.0, 0.3, 8.0), (2.76, 0.18, 14.0), (5.4, 0.06, 30.0)]

write("click.wav", tap(), 0.45)
write("cell_touch.wav", note(523.25, 0.22, MARIMBA, 16.0), 0.5)
write("txt_touch.wav",
      mix((0.0, note(659.25, 0.2, BELL, 14.0)), (0.07, note(987.77, 0.3, BELL, 10.0))), 0.45)
