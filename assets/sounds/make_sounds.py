#!/usr/bin/env python3
"""Writes the game's sound effects as 16-bit mono WAV files (standard library only).

Run from this folder after changing a sound; the WAVs are committed, so the build needs no
synthesiser. Every sound is modelled on a struck or plucked instrument (a few partials that die
away at their own rates), and the longer cues ring in a small room, so that they sound played
rather than beeped.

- click.wav: a soft wooden tap for every button;
- cell_touch.wav: a short marimba note for a tap on a board cell;
- txt_touch.wav: a two-note rising chime for a tap on a sequence.

The cues, at half the rate (their energy lies well below 5 kHz) to keep the download small:

- refused.wav: a muted low double knock with a reedy edge, after the tap of a refused answer;
- hint.wav: a rising run of four small bells over a breath of air, as a hint reveals a cell;
- coins.wav: three bright coin clinks, as coins arrive;
- level_done.wav: a marimba run up a major chord that lands on a bell, for a solved level;
- pack_done.wav: a longer run up two octaves that opens into a ringing chord, for a finished
  pack.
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


def write(name, samples, peak, rate=RATE):
    top = max(abs(s) for s in samples) or 1.0
    with wave.open(name, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(
            b"".join(struct.pack("<h", int(s / top * peak * 32767)) for s in samples))


MARIMBA = [(1.0, 1.0, 0.0), (3.93, 0.35, 30.0), (9.2, 0.08, 60.0)]
BELL = [(1.0, 1.0, 0.0), (2.0, 0.3, 8.0), (2.76, 0.18, 14.0), (5.4, 0.06, 30.0)]

write("click.wav", tap(), 0.45)
write("cell_touch.wav", note(523.25, 0.22, MARIMBA, 16.0), 0.5)
write("txt_touch.wav",
      mix((0.0, note(659.25, 0.2, BELL, 14.0)), (0.07, note(987.77, 0.3, BELL, 10.0))), 0.45)


# ---- The cues -------------------------------------------------------------------------------
# Made at CUE_RATE: the functions above take the rate from RATE, so it is switched here.
CUE_RATE = 22050
RATE = CUE_RATE


def lowpass(samples, cutoff):
    """One-pole low-pass: softens the edge of a tone."""
    k = 1.0 - math.exp(-2 * math.pi * cutoff / RATE)
    out = []
    y = 0.0
    for s in samples:
        y += k * (s - y)
        out.append(y)
    return out


def room(samples, wet=0.18, seconds=0.35):
    """A small, soft room: four combs in parallel, then two all-passes (a Schroeder reverb)."""
    tail = int(RATE * seconds)
    dry = samples + [0.0] * tail
    n = len(dry)
    wet_sum = [0.0] * n
    for delay_ms, feedback in ((29.7, 0.72), (37.1, 0.70), (41.1, 0.68), (43.7, 0.66)):
        d = int(RATE * delay_ms / 1000)
        buf = [0.0] * n
        damp = 0.0
        for i in range(n):
            back = buf[i - d] if i >= d else 0.0
            damp += 0.45 * (back - damp)  # the walls take the highs first
            buf[i] = dry[i] + feedback * damp
            wet_sum[i] += buf[i]
    for delay_ms, g in ((5.0, 0.7), (1.7, 0.7)):
        d = int(RATE * delay_ms / 1000)
        out = [0.0] * n
        for i in range(n):
            x_back = wet_sum[i - d] if i >= d else 0.0
            y_back = out[i - d] if i >= d else 0.0
            out[i] = -g * wet_sum[i] + x_back + g * y_back
        wet_sum = out
    mixed = [dry[i] + wet * 0.25 * wet_sum[i] for i in range(n)]
    # A short fade to silence at the very end.
    fade = int(RATE * 0.05)
    for i in range(fade):
        mixed[n - 1 - i] *= i / fade
    return mixed


def air(seconds, rise, centre, seed):
    """A breath of band-limited noise that swells and dies away."""
    rng = random.Random(seed)
    n = int(RATE * seconds)
    out = []
    low = band = 0.0
    f = 2 * math.sin(math.pi * centre / RATE)
    for i in range(n):
        t = i / RATE
        x = rng.uniform(-1.0, 1.0)
        low += f * band
        band += f * (x - low - 0.9 * band)  # a state-variable band-pass
        swell = min(1.0, t / rise) * math.exp(-max(0.0, t - rise) * 9.0)
        out.append(band * swell)
    return out


def reed(freq, seconds, decay_rate):
    """A muted reedy tone: odd partials that fade faster the higher they are."""
    partials = [(1.0, 1.0, 0.0), (3.0, 0.33, 18.0), (5.0, 0.16, 30.0), (7.0, 0.08, 45.0)]
    return lowpass(note(freq, seconds, partials, decay_rate, attack=0.006), 1800.0)


GLASS = [(1.0, 1.0, 0.0), (2.0, 0.22, 10.0), (3.01, 0.12, 18.0), (4.17, 0.05, 30.0)]
COIN = [(1.0, 1.0, 0.0), (2.32, 0.55, 12.0), (4.25, 0.3, 20.0), (6.63, 0.12, 30.0)]


def refused():
    knock = mix((0.0, tap(0.03)), (0.0, reed(196.0, 0.16, 22.0)))
    second = mix((0.0, tap(0.03)), (0.0, reed(174.6, 0.2, 18.0)))
    return room(mix((0.0, knock), (0.12, second)), wet=0.1, seconds=0.12)


def hint():
    bells = [(0.0, 1046.5), (0.06, 1318.5), (0.12, 1568.0), (0.18, 2093.0)]
    parts = [(at, [s * (0.7 + 0.1 * k) for s in note(f, 0.42, GLASS, 9.0)])
             for k, (at, f) in enumerate(bells)]
    parts.append((0.0, [s * 0.35 for s in air(0.5, 0.16, 3200.0, 11)]))
    return room(mix(*parts), wet=0.3, seconds=0.25)


def coins():
    clinks = [(0.0, 2349.3), (0.075, 2793.8), (0.15, 2637.0)]
    parts = [(at, [s * (1.0 - 0.15 * k) for s in note(f, 0.2, COIN, 22.0, attack=0.001)])
             for k, (at, f) in enumerate(clinks)]
    return room(mix(*parts), wet=0.16, seconds=0.18)


def level_done():
    run = [(0.0, 523.25), (0.09, 659.25), (0.18, 783.99)]
    parts = [(at, note(f, 0.3, MARIMBA, 10.0)) for at, f in run]
    parts += [(0.3, [s * 0.8 for s in note(1046.5, 0.5, BELL, 5.0)]),
              (0.3, [s * 0.45 for s in note(659.25, 0.5, MARIMBA, 6.0)]),
              (0.3, [s * 0.4 for s in note(783.99, 0.5, MARIMBA, 6.0)])]
    return room(mix(*parts), wet=0.25, seconds=0.25)


def pack_done():
    run = [523.25, 659.25, 783.99, 1046.5, 1318.5]
    parts = [(0.08 * k, note(f, 0.3, MARIMBA, 9.0)) for k, f in enumerate(run)]
    chord_at = 0.44
    for f, level in ((523.25, 0.5), (783.99, 0.45), (1046.5, 0.55), (1318.5, 0.5),
                     (1568.0, 0.35)):
        parts.append((chord_at, [s * level for s in note(f, 0.85, BELL, 3.2)]))
    for k, f in enumerate((2093.0, 2637.0, 3136.0)):
        parts.append((chord_at + 0.12 + 0.1 * k, [s * 0.25 for s in note(f, 0.3, GLASS, 12.0)]))
    parts.append((chord_at, [s * 0.25 for s in air(0.6, 0.05, 4200.0, 23)]))
    return room(mix(*parts), wet=0.3, seconds=0.35)


def trim(samples):
    """Drops the tail once it is 54 dB below the peak, with a 10 ms fade: bytes nobody hears."""
    top = max(abs(s) for s in samples) or 1.0
    end = len(samples)
    while end > 0 and abs(samples[end - 1]) < top * 0.002:
        end -= 1
    out = samples[:end]
    fade = min(len(out), int(RATE * 0.01))
    for i in range(fade):
        out[len(out) - 1 - i] *= i / fade
    return out


write("refused.wav", trim(refused()), 0.4, CUE_RATE)
write("hint.wav", trim(hint()), 0.4, CUE_RATE)
write("coins.wav", trim(coins()), 0.35, CUE_RATE)
write("level_done.wav", trim(level_done()), 0.45, CUE_RATE)
write("pack_done.wav", trim(pack_done()), 0.45, CUE_RATE)
