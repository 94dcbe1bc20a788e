"""Music and sound effects, played on General MIDI instruments: the pieces are written
here as notes (fixed seeds), rendered by FluidSynth with the FluidR3 GM soundfont and
encoded by LAME. The start screen's tune and the in-game tune are seamless loops; the
hero's laugh is a short effect. Levels are set to fixed loudness targets."""

import os
import random
import shutil
import struct
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TICKS = 480  # MIDI ticks per beat
TAIL_SECONDS = 4.0  # rendered past a loop's end, then folded onto its start
LAUGH_SECONDS = 1.5
# Loudness targets, RMS in dB below full scale; the effect sits a little above the music so
# it is heard over it. Peaks are kept below PEAK_DB.
MUSIC_RMS_DB, EFFECT_RMS_DB, PEAK_DB = -18.0, -16.0, -1.0
DRUMS = 9  # the General MIDI percussion channel (0-based)

# General MIDI programs (0-based).
MARIMBA, XYLOPHONE, GLOCKENSPIEL, NYLON_GUITAR = 12, 13, 9, 24
ACOUSTIC_BASS, PIZZICATO, STRINGS, TUBA, FLUTE, VOICE_OOHS = 32, 45, 48, 58, 73, 53
KICK, SIDE_STICK, CLOSED_HAT, TAMBOURINE, SHAKER = 36, 37, 42, 54, 82


class Score:
    """Notes on channels, in beats; written out as a one-track MIDI file."""

    def __init__(self, bpm):
        self.bpm = bpm
        self.events = []  # (tick, order, bytes): note-offs sort before note-ons at one tick

    def program(self, channel, program, volume=100, reverb=40):
        self.events += [(0, 0, bytes([0xC0 | channel, program])),
                        (0, 0, bytes([0xB0 | channel, 7, volume])),
                        (0, 0, bytes([0xB0 | channel, 91, reverb]))]

    def note(self, channel, beat, beats, pitch, velocity):
        on, off = round(beat * TICKS), round((beat + beats) * TICKS)
        self.events += [(on, 1, bytes([0x90 | channel, pitch, velocity])),
                        (off, 0, bytes([0x80 | channel, pitch, 0]))]

    def bend(self, channel, beat, amount):
        """Pitch bend, amount -1..1 of the default two semitones."""
        value = max(0, min(16383, 8192 + round(amount * 8191)))
        self.events.append((round(beat * TICKS), 0, bytes([0xE0 | channel, value & 0x7F, value >> 7])))

    def midi(self, end_beat):
        """The standard MIDI file (format 0) of the score, ending at end_beat."""
        tempo = round(60_000_000 / self.bpm)
        track, last = bytearray(b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big")), 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            track += _varlen(tick - last) + data
            last = tick
        track += _varlen(max(0, round(end_beat * TICKS) - last)) + b"\xff\x2f\x00"
        return (b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS)
                + b"MTrk" + struct.pack(">I", len(track)) + bytes(track))


def _varlen(n):
    out = [n & 0x7F]
    while n > 0x7F:
        n >>= 7
        out.insert(0, (n & 0x7F) | 0x80)
    return bytes(out)


def render(score, seconds):
    """Stereo samples (n x 2, floats) of the score played for `seconds`."""
    if not shutil.which("fluidsynth") or not os.path.isfile(SOUNDFONT):
        raise SystemExit("sounds need fluidsynth and %s: apt-get install fluidsynth fluid-soundfont-gm"
                         % SOUNDFONT)
    with tempfile.TemporaryDirectory() as tmp:
        mid, wav = os.path.join(tmp, "score.mid"), os.path.join(tmp, "score.wav")
        with open(mid, "wb") as f:
            f.write(score.midi(seconds * score.bpm / 60))
        subprocess.run(["fluidsynth", "-ni", "-q", "-r", str(RATE), "-g", "0.5", "-o", "synth.chorus.active=0",
                        "-F", wav, "-T", "wav", SOUNDFONT, mid], check=True, stdout=subprocess.DEVNULL)
        with wave.open(wav) as w:
            data = np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(np.float64) / 32768
            samples = data.reshape(-1, w.getnchannels())
    n = int(round(seconds * RATE))
    out = np.zeros((n, 2))
    out[:min(n, len(samples))] = samples[:n]
    return out


def loop(score, bars):
    """A seamless loop of whole bars: the sound ringing on past the end (notes and reverb) is
    folded onto the start, so the end runs on into the start with nothing cut."""
    length = int(round(bars * 4 * 60 / score.bpm * RATE))
    full = render(score, length / RATE + TAIL_SECONDS)
    out, tail = full[:length].copy(), full[length:]
    out[:len(tail)] += tail
    return out


def level(samples, rms_db):
    """The samples scaled to an RMS of rms_db, peaks softly held below PEAK_DB."""
    rms = np.sqrt(np.mean(samples ** 2))
    out = samples * (10 ** (rms_db / 20) / rms)
    ceiling = 10 ** (PEAK_DB / 20)
    over = np.abs(out) > ceiling * 0.8
    knee = ceiling * 0.8
    out[over] = np.sign(out[over]) * (knee + (ceiling - knee) * np.tanh((np.abs(out[over]) - knee) / (ceiling - knee)))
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


def lead_line(score, rng, bars, chords, scale, channels):
    """The tune in four-bar phrases A B A C (then A again) on the lead channels."""
    phrases = {name: phrase(rng, scale, chords, 0) for name in "ABC"}
    for start in range(0, bars, 4):
        for eighth, note, hold in phrases["ABAC"[(start // 4) % 4]]:
            if start * 8 + eighth < bars * 8:
                for channel, shift, velocity in channels:
                    score.note(channel, start * 4 + eighth / 2, hold / 2 * 0.9, note + shift, velocity)


def menu_tune():
    """The start screen: an easy walk on marimba and flute over nylon guitar, bass and soft strings."""
    bpm, bars = 112, 16
    chords = [(48, 4), (43, 4), (45, 3), (41, 4)]
    s = Score(bpm)
    for ch, prog, vol in ((0, MARIMBA, 110), (1, FLUTE, 70), (2, NYLON_GUITAR, 90), (3, ACOUSTIC_BASS, 110),
                          (4, STRINGS, 55)):
        s.program(ch, prog, vol)
    for bar in range(bars):
        root, third = chords[bar % len(chords)]
        b0 = bar * 4
        triad = [root + 12, root + 12 + third, root + 19]
        for k, beat in enumerate((0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5)):
            s.note(2, b0 + beat, 0.5, triad[(0, 1, 2, 1)[k % 4]] + (12 if k % 4 == 2 else 0), 62)
        for beat, hold in ((0, 1.5), (2, 1), (3, 1)):
            s.note(3, b0 + beat, hold * 0.9, root - 12 if beat != 3 else root - 5, 90)
        for pitch in triad:
            s.note(4, b0, 3.95, pitch, 40)
    lead_line(s, random.Random(1), bars, chords, [60, 62, 64, 67, 69, 72, 74, 76, 79, 81],
              [(0, 0, 96), (1, 12, 52)])
    return loop(s, bars)


def game_tune():
    """The game: a busy tune on xylophone and pizzicato strings over tuba, with a light kit."""
    bpm, bars = 140, 18
    chords = [(53, 4), (48, 4), (50, 3), (46, 4)]
    s = Score(bpm)
    for ch, prog, vol in ((0, XYLOPHONE, 105), (1, PIZZICATO, 95), (2, TUBA, 100), (3, GLOCKENSPIEL, 60)):
        s.program(ch, prog, vol)
    s.program(DRUMS, 0, 85, 30)
    for bar in range(bars):
        root, third = chords[bar % len(chords)]
        b0 = bar * 4
        for beat in (0.5, 1.5, 2.5, 3.5):  # chords on the off-beats
            for pitch in (root + 12, root + 12 + third, root + 19):
                s.note(1, b0 + beat, 0.3, pitch, 70)
        for beat, pitch in ((0, root - 12), (1, root - 5), (2, root - 12), (3, root - 5)):
            s.note(2, b0 + beat, 0.45, pitch, 88)
        s.note(3, b0 + 3.5, 0.4, root + 31, 50)
        for beat in (0, 2):
            s.note(DRUMS, b0 + beat, 0.2, KICK, 90)
        for beat in (1, 3):
            s.note(DRUMS, b0 + beat, 0.2, SIDE_STICK, 70)
        for eighth in range(8):
            s.note(DRUMS, b0 + eighth / 2, 0.1, SHAKER if eighth % 2 else CLOSED_HAT, 50 + 12 * (eighth % 2 == 0))
        if bar % 4 == 3:
            s.note(DRUMS, b0 + 3.5, 0.2, TAMBOURINE, 70)
    lead_line(s, random.Random(2), bars, chords, [65, 67, 69, 72, 74, 77, 79, 81, 84], [(0, 12, 100)])
    return loop(s, bars)


def laugh():
    """"Ha ha ha ha ha": five short falling voice notes, each sliding down a little, over a
    pizzicato giggle."""
    s = Score(120)  # one beat is half a second
    s.program(0, VOICE_OOHS, 120, 30)
    s.program(1, PIZZICATO, 90, 30)
    for k, pitch in enumerate((76, 74, 72, 69, 67)):  # a quarter of a second apart
        beat = 0.02 + k * 0.48
        s.bend(0, beat, 0.0)
        s.note(0, beat, 0.36, pitch, 118 - 6 * k)
        s.bend(0, beat + 0.2, -0.35)
        s.note(1, beat, 0.2, pitch + 12, 80)
    s.bend(0, 2.9, 0.0)
    samples = render(s, LAUGH_SECONDS).mean(axis=1)
    fade = int(0.05 * RATE)
    samples[-fade:] *= np.linspace(1, 0, fade)
    return samples


def write_wav(path, samples):
    """16-bit WAV, mono for a one-dimensional array and stereo for two columns."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    channels = 1 if samples.ndim == 1 else samples.shape[1]
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes((np.clip(samples, -1, 1) * 32767).round().astype("<i2").tobytes())


def write_mp3(path, samples):
    """MP3 through LAME, with a fixed encoder setting. LAME records its delay and padding, so a
    gapless decoder (the game's) plays exactly the samples given and the loop closes on itself."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "music.wav")
        write_wav(wav, samples)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["lame", "--quiet", "-m", "j", "-b", "128", "--noreplaygain", wav, path], check=True)


def write(resources):
    """Writes the two music loops and the laugh."""
    write_mp3(resources + "/sound/bgm/start.mp3", level(menu_tune(), MUSIC_RMS_DB))
    write_mp3(resources + "/sound/bgm/theme1.mp3", level(game_tune(), MUSIC_RMS_DB))
    write_wav(resources + "/sound/effect/startLaugh.wav", level(laugh(), EFFECT_RMS_DB))
