#!/usr/bin/env python3
"""Writes the game's three short sound effects as 16-bit mono WAV files (standard library only).

Run from this folder after changing a sound; the WAVs are committed, so the build needs no
synthesiser.
"""
import math
import struct
import wave

RATE = 44100


def tone(name, parts, volume=0.5):
    """parts: list of (frequency in Hz, seconds); each part fades in quickly and decays."""
    samples = []
    for freq, seconds in parts:
        n = int(RATE * seconds)
        for i in range(n):
            t = i / RATE
            attack = min(1.0, i / (RATE * 0.004))
            decay = math.exp(-t * 6.0 / seconds)
            s = math.sin(2 * math.pi * freq * t) + 0.25 * math.sin(4 * math.pi * freq * t)
            samples.append(volume * attack * decay * s / 1.25)
    with wave.open(name, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


tone("click.wav", [(1200, 0.05)], 0.35)
tone("cell_touch.wav", [(660, 0.08)], 0.4)
tone("txt_touch.wav", [(880, 0.06), (1320, 0.08)], 0.4)
