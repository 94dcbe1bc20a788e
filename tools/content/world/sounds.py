"""Music and sound effects, synthesised from notes with fixed seeds: the start
screen's tune, the in-game tune (both seamless loops) and the hero's laugh."""

import os
import random
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
LOOP_FADE = 0.02  # seconds faded at both ends, so the loop seam never clicks
MP3_FRAME = 1152


def freq(midi):
    """Frequency of a MIDI note number."""
    return 440.0 * 2 ** ((midi - 69) / 12)


def envelope(n, attack, release, sustain=1.0, decay=None):
    """Attack, optional exponential decay towards sustain, and release to zero."""
    t = np.arange(n) / RATE
    env = np.minimum(1.0, t / max(attack, 1e-4))
    if decay:
        env = env * (sustain + (1 - sustain) * np.exp(-np.maximum(0, t - attack) / decay))
    r = int(release * RATE)
    if r and n > r:
        env[-r:] *= np.linspace(1, 0, r)
    return env


def tone(midi, seconds, harmonics, attack=0.01, release=0.08, sustain=1.0, decay=None, vibrato=0.0):
    """One note as a sum of harmonics (amplitude list) under an envelope."""
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    f = freq(midi) * (1 + vibrato * np.sin(2 * np.pi * 5.5 * t))
    phase = 2 * np.pi * np.cumsum(f) / RATE
    wave_ = sum(a * np.sin(phase * (k + 1)) for k, a in enumerate(harmonics))
    return wave_ * envelope(n, attack, release, sustain, decay)


def drum(kind, rng):
    """Kick, snare or hat; rng is a NumPy generator for the noise."""
    n = int(0.25 * RATE)
    t = np.arange(n) / RATE
    if kind == "kick":
        phase = 2 * np.pi * np.cumsum(50 + 90 * np.exp(-t * 30)) / RATE
        return np.sin(phase) * np.exp(-t * 14)
    noise = rng.uniform(-1, 1, n)
    if kind == "hat":
        return np.diff(noise, prepend=0) * np.exp(-t * 60) * 0.5
    return (noise * 0.7 + np.sin(2 * np.pi * 190 * t) * 0.5) * np.exp(-t * 22)


class Song:
    """A loop of whole bars; notes and echoes that ring past the end wrap round to the start."""

    def __init__(self, bpm, bars):
        self.beat = 60.0 / bpm
        self.length = int(round(bars * 4 * self.beat * RATE))
        self.buf = np.zeros(self.length + 3 * RATE)

    def add(self, beat, sound, gain):
        start = int(round(beat * self.beat * RATE))
        self.buf[start:start + len(sound)] += sound * gain

    def loop(self):
        out = self.buf[:self.length].copy()
        tail = self.buf[self.length:]
        out[:len(tail)] += tail
        echo = int(0.375 * self.beat * RATE)
        out = out + 0.22 * np.roll(out, echo) + 0.08 * np.roll(out, 2 * echo)
        out = np.tanh(out / np.max(np.abs(out)) * 1.2) * 0.86
        k = int(LOOP_FADE * RATE)
        ramp = 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, k))
        out[:k] *= ramp
        out[-k:] *= ramp[::-1]
        return out


def chord_tones(root, third):
    """Pitch classes of a triad."""
    return {root % 12, (root + third) % 12, (root + 7) % 12}


def phrase(rng, scale, chords, first_bar):
    """Four bars of lead as (eighth from the phrase start, note, eighths held): a walk
    over the scale that lands on a chord tone on every beat and rests at the end."""
    notes, lead = [], scale[len(scale) // 2]
    for bar in range(4):
        tones = chord_tones(*chords[(first_bar + bar) % len(chords)])
        eighth = 0
        while eighth < (6 if bar == 3 else 8):
            idx = min(len(scale) - 1, max(0, scale.index(lead) + rng.choice((-2, -1, -1, 0, 1, 1, 2))))
            if eighth % 2 == 0:
                idx = min((i for i in range(len(scale)) if scale[i] % 12 in tones), key=lambda i: abs(i - idx))
            lead = scale[idx]
            hold = 2 if bar == 3 and eighth == 4 else rng.choice((1, 1, 2))
            notes.append((bar * 8 + eighth, lead, hold))
            eighth += hold
    return notes


def compose(bpm, bars, chords, scale, seed, drums=True):
    """Bass, chord pad, a lead in four-bar phrases (A B A C, then A again) and a beat.
    chords: (root, third) per bar, the third 4 for major and 3 for minor."""
    rng, noise = random.Random(seed), np.random.default_rng(seed)
    song = Song(bpm, bars)
    phrases = {name: phrase(rng, scale, chords, 0) for name in "ABC"}
    for bar in range(bars):
        root, third = chords[bar % len(chords)]
        b0 = bar * 4
        for k, interval in enumerate((0, third, 7)):
            song.add(b0, tone(root + 12 + interval, 4 * song.beat, [1, 0, 0.25], 0.12, 0.3), 0.10 - k * 0.01)
        for beat in (0, 2, 3.5):
            song.add(b0 + beat, tone(root - 12, 0.45, [1, 0.5, 0.2], 0.005, 0.1, 0.2, 0.12), 0.35)
        if drums:
            for beat in (0, 2):
                song.add(b0 + beat, drum("kick", noise), 0.5)
            for beat in (1, 3):
                song.add(b0 + beat, drum("snare", noise), 0.22)
            for eighth in range(8):
                song.add(b0 + eighth / 2, drum("hat", noise), 0.12)
    for start in range(0, bars, 4):
        for eighth, note, hold in phrases["ABAC"[(start // 4) % 4]]:
            if start * 8 + eighth < bars * 8:
                song.add(start * 4 + eighth / 2, tone(note, hold * song.beat / 2 * 0.95, [1, 0, 0.33, 0, 0.2],
                                                      0.01, 0.06, 0.6, 0.15, 0.004), 0.28)
    return song.loop()


def laugh():
    """"Ha ha ha ha ha": a falling, breathy voice with an open "a" vowel."""
    rng = np.random.default_rng(7)
    parts = []
    for k in range(5):
        n, h = int(0.15 * RATE), int(0.04 * RATE)
        t = np.arange(n) / RATE
        f0 = 330 - k * 14 - 60 * t
        phase = np.cumsum(f0) / RATE
        voice = (2 * (phase % 1.0) - 1) * np.minimum(1.0, t / 0.012)
        breath = rng.uniform(-1, 1, h + n) * 0.25
        sig = np.concatenate([np.zeros(h), voice]) + breath
        spec = np.fft.rfft(sig)
        f = np.fft.rfftfreq(len(sig), 1 / RATE)
        shape = sum(a * np.exp(-((f - c) / w) ** 2) for c, w, a in ((800, 140, 1.0), (1250, 180, 0.7), (2600, 300, 0.3)))
        sig = np.fft.irfft(spec * shape, len(sig))
        env = envelope(h + n, 0.05, 0.06, 0.5, 0.1)
        parts += [sig * env, np.zeros(int(0.05 * RATE))]
    out = np.concatenate(parts)
    return out / np.max(np.abs(out)) * 0.8


def write_wav(path, samples):
    """16-bit mono WAV."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes((np.clip(samples, -1, 1) * 32767).astype("<i2").tobytes())


def write_mp3(path, samples):
    """MP3 through lame, with a fixed encoder setting. Two frames of silence close the
    file, so a decoder that drops the last frame still ends the loop on silence."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "music.wav")
        write_wav(wav, np.concatenate([samples, np.zeros(2 * MP3_FRAME)]))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "96", "--noreplaygain", wav, path], check=True)


C_MAJOR = [60, 62, 64, 67, 69, 72, 74, 76, 79, 81]
F_MAJOR = [65, 67, 69, 72, 74, 77, 79, 81, 84]


def write(resources):
    """Writes the two music loops and the laugh."""
    write_mp3(resources + "/sound/bgm/start.mp3", compose(112, 16, [(48, 4), (43, 4), (45, 3), (41, 4)], C_MAJOR, 1, drums=False))
    write_mp3(resources + "/sound/bgm/theme1.mp3", compose(140, 18, [(53, 4), (48, 4), (50, 3), (46, 4)], F_MAJOR, 2))
    write_wav(resources + "/sound/effect/startLaugh.wav", laugh())
