"""Length, loudness and loop seam of the game's sound files, read without a decoder where
the format allows it."""

import array
import ctypes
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


def _mpg123():
    """The MPEG decoder library the game's mixer plays music with, or None."""
    try:
        lib = ctypes.CDLL("libmpg123.so.0")
    except OSError:
        return None
    lib.mpg123_new.restype = ctypes.c_void_p
    lib.mpg123_new.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
    for name in ("mpg123_open", "mpg123_read", "mpg123_getformat", "mpg123_close", "mpg123_delete"):
        getattr(lib, name).argtypes = {
            "mpg123_open": [ctypes.c_void_p, ctypes.c_char_p],
            "mpg123_read": [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t, ctypes.POINTER(ctypes.c_size_t)],
            "mpg123_getformat": [ctypes.c_void_p, ctypes.POINTER(ctypes.c_long), ctypes.POINTER(ctypes.c_int),
                                 ctypes.POINTER(ctypes.c_int)],
            "mpg123_close": [ctypes.c_void_p], "mpg123_delete": [ctypes.c_void_p]}[name]
    lib.mpg123_init()
    return lib


def mp3_samples(path):
    """The samples (mono, -1..1) an MP3 file plays, decoded gaplessly as the game's mixer does
    (the encoder's delay and padding dropped); None where the decoder library is missing."""
    lib = _mpg123()
    if lib is None:
        return None
    err = ctypes.c_int()
    handle = lib.mpg123_new(None, ctypes.byref(err))
    if not handle or lib.mpg123_open(handle, path.encode()) != 0:
        return None
    rate, channels, encoding = ctypes.c_long(), ctypes.c_int(), ctypes.c_int()
    lib.mpg123_getformat(handle, ctypes.byref(rate), ctypes.byref(channels), ctypes.byref(encoding))
    buf, done, out = ctypes.create_string_buffer(1 << 16), ctypes.c_size_t(), bytearray()
    while True:
        status = lib.mpg123_read(handle, buf, len(buf), ctypes.byref(done))
        out += buf.raw[:done.value]
        if status not in (0, -11):  # -11: a new format was read; anything else ends the stream
            break
    lib.mpg123_close(handle)
    lib.mpg123_delete(handle)
    samples = array.array("h", bytes(out[:len(out) // 2 * 2]))
    if not samples or channels.value < 1:
        return None
    return [sum(samples[i:i + channels.value]) / channels.value / 32768
            for i in range(0, len(samples) - channels.value + 1, channels.value)]


def seam(samples, window=441):
    """How a loop joins: (the step from its last sample to its first, the 99.9th percentile of
    the steps between neighbouring samples inside it, the RMS of the quieter of its first and
    last 10 ms, the RMS of the whole). A seamless loop steps no further at its join than
    inside it and sounds on at both sides of the join."""
    steps = sorted(abs(b - a) for a, b in zip(samples, samples[1:]))
    typical = steps[int(len(steps) * 0.999)] if steps else 0.0

    def rms_of(values):
        return (sum(v * v for v in values) / max(1, len(values))) ** 0.5
    edge = min(rms_of(samples[:window]), rms_of(samples[-window:]))
    return abs(samples[0] - samples[-1]), typical, edge, rms_of(samples)
