"""Checks of the world content: required files, level file, string table, tips,
picture geometry and sounds. run(resources) returns a list of error texts."""

import os
import re
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(os.path.dirname(HERE), "common")]

import audio_info  # noqa: E402
import hud_checks  # noqa: E402
import keys  # noqa: E402
import layout_checks  # noqa: E402
import maps  # noqa: E402
import required  # noqa: E402
import text_fit  # noqa: E402
import tutorial  # noqa: E402
from palette import shade  # noqa: E402
from themes import THEMES  # noqa: E402

from PIL import Image  # noqa: E402

MAX_LINE = 256
MIN_MUSIC_SECONDS = 30.0
MIN_SEAM_RMS = 0.1  # of the whole loop's RMS, in the 10 ms on each side of its join
MAX_RESOURCES_BYTES = 60 * 1000 * 1000
_NUMBER = re.compile(r"^-?\d+(\.\d+)?$")
_CONVERSION = re.compile(r"%[-+ #0]*\d*(?:\.\d+)?([a-zA-Z%])")
_LEVEL_TYPES = {"0", "1", "2", "3"}


def read_lines(path):
    """The lines of a game text file up to "End", as the game's reader splits them."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return lines[:lines.index("End")] if "End" in lines else lines


def check_files(res):
    """Every required file exists, opens, and pictures have their listed size."""
    errors = []
    for path, size in required.entries():
        full = os.path.join(res, path)
        if not os.path.isfile(full):
            errors.append("missing: %s" % path)
            continue
        try:
            if path.endswith((".png", ".jpg")):
                with Image.open(full) as im:
                    im.load()
                    if size and im.size != size:
                        errors.append("%s is %dx%d, the layout needs %dx%d" % ((path,) + im.size + size))
            elif path.endswith(".mp3"):
                if audio_info.mp3_seconds(full) < MIN_MUSIC_SECONDS:
                    errors.append("%s plays less than %g s" % (path, MIN_MUSIC_SECONDS))
                errors += loop_seam_errors(path, audio_info.mp3_samples(full))
            elif path.endswith(".wav"):
                if audio_info.wav_seconds(full) <= 0.1:
                    errors.append("%s is too short" % path)
            else:
                open(full, encoding="utf-8").read()
        except Exception as e:  # any unreadable file is one error, not a crash
            errors.append("unreadable: %s (%s)" % (path, e))
            continue
        level = audio_info.rms(full) if path.endswith((".mp3", ".wav")) else None
        if level is not None and level < 0.01:
            errors.append("%s is silent (RMS %.4f)" % (path, level))
    return errors


def loop_seam_errors(path, samples):
    """A music loop (its samples as the game decodes them, None when they cannot be had)
    must join seamlessly: no bigger step at the join than inside the music, no quiet gap."""
    if not samples:
        return []
    step, typical, edge, whole = audio_info.seam(samples)
    errors = []
    if step > typical:
        errors.append("%s clicks where its loop joins (a step of %.3f; the music's steps stay under %.3f)"
                      % (path, step, typical))
    if edge < MIN_SEAM_RMS * whole:
        errors.append("%s falls quiet where its loop joins (RMS %.3f there, %.3f overall)" % (path, edge, whole))
    return errors


def _chapter_errors(chapter, points):
    types = [p[2] for p in points]
    levels = [t for t in types if t != "0"]
    errors = []
    if not 12 <= len(levels) <= 20:
        errors.append("chapter %d has %d levels, not 12 to 20" % (chapter, len(levels)))
    if not 2 <= levels.count("2") <= 3:
        errors.append("chapter %d has %d coin levels, not 2 or 3" % (chapter, levels.count("2")))
    if not levels or levels[-1] != "3" or levels.count("3") != 1:
        errors.append("chapter %d does not end with its one boss level" % chapter)
    if types[0] != "0" or any(a != "0" and b != "0" for a, b in zip(types[1:], types[2:])):
        errors.append("chapter %d has two levels with no bend point between them" % chapter)
    return errors


def read_level_maps(res):
    """The chapter maps of the level file as lists of [x, y, type] tokens, and the
    grammar errors met on the way."""
    errors, maps_ = [], []
    for n, line in enumerate(read_lines(os.path.join(res, "data/level.txt")), 1):
        tokens = line.split(" ")
        if len(line) > MAX_LINE:
            errors.append("level.txt line %d is longer than %d characters" % (n, MAX_LINE))
        if tokens[0] == "level":
            maps_.append([])
        elif tokens[0] == "-1" or not maps_:
            continue
        elif len(tokens) != 3 or not _NUMBER.match(tokens[0]) or not _NUMBER.match(tokens[1]) \
                or tokens[2] not in _LEVEL_TYPES:
            errors.append("level.txt line %d is not \"x y type\": %r" % (n, line))
        elif not (0 <= float(tokens[0]) <= 1024 and 0 <= float(tokens[1]) <= 768):
            errors.append("level.txt line %d lies outside the 1024 x 768 frame" % n)
        else:
            maps_[-1].append(tokens)
    return maps_, errors


def check_levels(res, chapters=7):
    """The level file follows its grammar and every chapter ends with a boss level."""
    maps_, errors = read_level_maps(res)
    if len(maps_) != chapters:
        errors.append("level.txt has %d chapter maps, not %d" % (len(maps_), chapters))
    for c, points in enumerate(maps_, 1):
        errors += _chapter_errors(c, points) if points else ["chapter %d has no points" % c]
    return errors


def _near(color, target, tolerance):
    return sum((a - b) ** 2 for a, b in zip(color, target)) ** 0.5 <= tolerance


def check_map_roads(res, tolerance=48):
    """Every level point of the level file lies on a level pad of its chapter's map
    picture, so the character walks on the road the picture shows, and has its level
    number (white on a dark edge) painted beside it."""
    errors = []
    for c, points in enumerate(read_level_maps(res)[0], 1):
        path = os.path.join(res, "level/map/%d_iPad_alpha.jpg" % c)
        if c not in THEMES or not os.path.isfile(path):
            continue
        pad = shade(THEMES[c].road, 0.9)
        with Image.open(path) as im:
            rgb = im.convert("RGB")
            level = 0
            for x, y, kind in points:
                if kind == "0":
                    continue
                level += 1
                px, py = maps.to_pixels(float(x), float(y))
                got = rgb.getpixel((min(rgb.width - 1, int(px)), min(rgb.height - 1, int(py))))
                if not _near(got, pad, tolerance):
                    errors.append("level/map/%d_iPad_alpha.jpg shows no level pad under point %s %s" % (c, x, y))
                nx, ny = maps.number_pixels(float(x), float(y))
                box = rgb.crop((int(nx) - 12, int(ny) - 14, int(nx) + 12, int(ny) + 14)).getdata()
                if sum(_near(p, maps.WHITE, 40) for p in box) < 8 or sum(_near(p, maps.INK, 60) for p in box) < 8:
                    errors.append("level/map/%d_iPad_alpha.jpg shows no number beside level %d" % (c, level))
    return errors


def read_plist(path):
    """The key -> text dictionary of a property list, and its duplicate keys."""
    root = ET.parse(path).getroot()
    d = root.find("dict")
    if root.tag != "plist" or d is None:
        raise ValueError("no plist dict")
    table, dupes, children = {}, [], list(d)
    if len(children) % 2:
        raise ValueError("a key without its string")
    for k, v in zip(children[::2], children[1::2]):
        if k.tag != "key" or v.tag != "string":
            raise ValueError("key/string pairs expected near %r" % k.text)
        if k.text in table:
            dupes.append(k.text)
        table[k.text] = v.text or ""
    return table, dupes


def conversions(text):
    """The printf conversions of a text, "%%" left out."""
    return "".join(c for c in _CONVERSION.findall(text) if c != "%")


def check_strings(res):
    """Every key the game uses is there, non-empty, with exactly its placeholders."""
    try:
        table, dupes = read_plist(os.path.join(res, "Zh_CN.xml"))
    except Exception as e:  # a broken table is reported, the other checks go on
        return ["Zh_CN.xml does not parse: %s" % e]
    errors = ["Zh_CN.xml has key %s twice" % k for k in dupes]
    for key, want in sorted(keys.required_keys().items()):
        if key not in table:
            errors.append("Zh_CN.xml lacks key %s" % key)
        elif not table[key].strip():
            errors.append("Zh_CN.xml key %s is empty" % key)
        elif conversions(table[key]) != want:
            errors.append("Zh_CN.xml key %s has placeholders %r, its use needs %r"
                          % (key, conversions(table[key]), want))
        elif key.startswith("task_") and len((table[key].replace("%d", "999")).encode()) > 49:
            errors.append("Zh_CN.xml key %s is longer than the 49 bytes a task line holds" % key)
    return errors + text_fit.errors(table)


def check_tips(res, minimum=20):
    """At least twenty tips, none blank or too long."""
    tips = read_lines(os.path.join(res, "data/tips.txt"))
    errors = ["tips.txt line %d is blank" % (n + 1) for n, t in enumerate(tips) if not t.strip()]
    errors += ["tips.txt line %d is too long" % (n + 1) for n, t in enumerate(tips)
               if len(t.encode()) > MAX_LINE]
    if len(tips) < minimum:
        errors.append("tips.txt has %d tips, fewer than %d" % (len(tips), minimum))
    return errors + text_fit.tip_errors(tips)


def check_help_texts():
    """The help pages' texts are drawn into their pictures: checked as written."""
    return text_fit.help_errors(tutorial.texts(), required.size("tutorial/1.png")[0] - 2 * tutorial.SIDE)


def disk_bytes(res):
    """Bytes of every file under the resource folder."""
    return sum(os.path.getsize(os.path.join(d, f)) for d, _, files in os.walk(res) for f in files)


def check_budget(res):
    """The whole resource folder stays within its budget on disk."""
    size = disk_bytes(res)
    return [] if size <= MAX_RESOURCES_BYTES else [
        "Resources/ takes %d bytes on disk, more than %d" % (size, MAX_RESOURCES_BYTES)]


def report(res):
    """Figures: the folder's size on disk and the music lengths."""
    lines = ["Resources/ on disk: %d bytes (budget %d)" % (disk_bytes(res), MAX_RESOURCES_BYTES)]
    for name in ("sound/bgm/start.mp3", "sound/bgm/theme1.mp3"):
        lines.append("%s plays %.1f s" % (name, audio_info.mp3_seconds(os.path.join(res, name))))
    return lines


def run(res):
    """All world checks; a check whose file is missing is reported by the file check."""
    errors = (check_files(res) + check_budget(res) + layout_checks.run(res) + hud_checks.run(res)
              + check_help_texts())
    for check, name in ((check_levels, "data/level.txt"), (check_map_roads, "data/level.txt"),
                        (check_strings, "Zh_CN.xml"), (check_tips, "data/tips.txt")):
        if os.path.isfile(os.path.join(res, name)):
            errors += check(res)
    return errors
