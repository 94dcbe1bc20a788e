"""Length and loudness of the game's sound files, read without a decoder where
the format allows it."""

import array
import shutil
import subprocess
import wave

_MPEG1_KBPS = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]
_MPEG2_KBPS = [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160]
_RATES = {3: (44100, 48000, 32000), 2: (22050, 24000, 16000), 0: (11025, 12000, 8000)}


def mp3_seconds(path):
    """Playing time of an MPEG layer III file from its frame headers; 0 if it has none."""
    with open(path, "rb") as f:
        data = f.read()
    pos = 0
    if data[:3] == b"ID3" and len(data) > 10:
        pos = 10 + ((data[6] & 0x7F) << 21 | (data[7] & 0x7F) << 14 | (data[8] & 0x7F) << 7 | data[9] & 0x7F)
    seconds = 0.0
    while pos + 4 <= len(data):
        b1, b2 = data[pos + 1], data[pos + 2]
        version, layer = (b1 >> 3) & 3, (b1 >> 1) & 3
        bitrate_i, rate_i = b2 >> 4, (b2 >> 2) & 3
        if data[pos] != 0xFF or (b1 & 0xE0) != 0xE0 or version == 1 or layer != 1 \
                or bitrate_i in (0, 15) or rate_i == 3:
            break
        rate = _RATES[version][rate_i]
        if version == 3:
            length, samples = 144000 * _MPEG1_KBPS[bitrate_i] // rate, 1152
        else:
            length, samples = 72000 * _MPEG2_KBPS[bitrate_i] // rate, 576
        pos += length + ((b2 >> 1) & 1)
        seconds += samples / rate
    return seconds


def wav_seconds(path):
    """Playing time of a WAV file."""
    with wave.open(path) as w:
        return w.getnframes() / w.getframerate()


def rms(path):
    """Root-mean-square level (0..1) measured by sox, or None where sox is missing."""
    if not shutil.which("sox"):
        return None
    out = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True).stderr
    for line in out.splitlines():
        if line.startswith("RMS     amplitude"):
            return float(line.split(":")[1])
    return None


def edge_peaks(path, seconds=0.005):
    """Largest sample (0..1) in the first and in the last few milliseconds, decoded by
    sox; None where sox is missing. A loop whose edges are not quiet clicks at its seam."""
    if not shutil.which("sox"):
        return None
    raw = subprocess.run(["sox", path, "-t", "raw", "-e", "float", "-b", "32", "-c", "1", "-r", "44100", "-"],
                         capture_output=True).stdout
    samples = array.array("f", raw[:len(raw) // 4 * 4])
    n = int(seconds * 44100)
    if len(samples) < 2 * n:
        return None
    return max(abs(v) for v in samples[:n]), max(abs(v) for v in samples[-n:])
