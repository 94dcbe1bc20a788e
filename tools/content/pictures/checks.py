"""Checks of the pictures part of Resources/: the catalogue, its atlases,
the special pictures, the swap buckets, the kinds file, the kinds' written
rules and traps, and the kinds distribution. The content checker calls run();
report() gives the figures."""

from collections import Counter
from pathlib import Path

from PIL import Image

from . import distribution, kind_traps
from .ink import field_problem
from .kind_rules import rule_of
from .catalogue import CATALOGUE, KINDS, SPECIAL_NAMES, SPECIAL_SET, read_catalogue, read_kinds

MAX_ATLAS_SIDE = 2048
MAX_DECODED_BYTES = 32 * 1024 * 1024
MIN_ORDINARY = 600
FRAME_RANGE = (4, 8)
MAX_LINE_BYTES = 255


def _atlas_sizes(resources, entries, errors):
    sizes = {}
    for image_file in sorted({e.image_file for e in entries}):
        try:
            with Image.open(resources / image_file) as image:
                image.load()
                sizes[image_file] = image.size
        except OSError as problem:
            errors.append(f"atlas {image_file} unreadable: {problem}")
            continue
        if max(sizes[image_file]) > MAX_ATLAS_SIDE:
            errors.append(f"atlas {image_file} is {sizes[image_file]}, larger than {MAX_ATLAS_SIDE}")
    return sizes


def _check_rectangles(entries, sizes, errors):
    seen = Counter(e.key for e in entries)
    errors += [f"picture {key} listed {n} times" for key, n in seen.items() if n > 1]
    for e in entries:
        if e.image_file not in sizes:
            continue
        aw, ah = sizes[e.image_file]
        right = e.x + e.width * e.frames
        if e.width <= 0 or e.height <= 0 or e.x < 0 or e.y < 0 or right > aw or e.y + e.height > ah:
            errors.append(f"picture {e.key} ({e.x},{e.y} {e.width}x{e.height} x{e.frames}) is outside {e.image_file} {aw}x{ah}")


def _check_ink(resources, entries, sizes, errors):
    """Every ordinary picture's ink is tappable on the field and not too large."""
    sheets = {}
    for e in entries:
        if e.set_name == SPECIAL_SET or e.image_file not in sizes:
            continue
        if e.image_file not in sheets:
            sheets[e.image_file] = Image.open(resources / e.image_file).convert("RGBA")
        problem = field_problem(sheets[e.image_file].crop((e.x, e.y, e.x + e.width, e.y + e.height)))
        if problem:
            errors.append(f"picture {e.key}: {problem}")


def _check_pictures(entries, errors):
    ordinary = [e for e in entries if e.set_name != SPECIAL_SET]
    specials = {e.name: e for e in entries if e.set_name == SPECIAL_SET}
    if len(ordinary) < MIN_ORDINARY:
        errors.append(f"only {len(ordinary)} ordinary pictures, at least {MIN_ORDINARY} wanted")
    buckets = Counter(e.bucket for e in ordinary)
    errors += [f"size bucket {b} holds a single picture, which could never be swapped" for b, n in sorted(buckets.items()) if n == 1]
    for name in SPECIAL_NAMES:
        special = specials.get(name)
        if special is None:
            errors.append(f"special picture {name} missing from set {SPECIAL_SET}")
            continue
        if not FRAME_RANGE[0] <= special.frames <= FRAME_RANGE[1]:
            errors.append(f"special picture {name} has {special.frames} frames, {FRAME_RANGE[0]} to {FRAME_RANGE[1]} wanted")
        if buckets[special.bucket] == 0:
            errors.append(f"special picture {name}: its size bucket {special.bucket} holds no ordinary picture")


def _check_kinds_file(path, entries, errors):
    lines = path.read_bytes().split(b"\n")
    if b"End" not in lines:
        errors.append(f"{KINDS} has no End line")
    ordinary = {e.key for e in entries if e.set_name != SPECIAL_SET}
    records = read_kinds(path)
    for number, raw in enumerate(lines[: lines.index(b"End")] if b"End" in lines else lines, 1):
        if len(raw) > MAX_LINE_BYTES:
            errors.append(f"{KINDS} line {number} is {len(raw)} bytes, longer than {MAX_LINE_BYTES}")
        tokens = raw.decode("utf-8").split(" ")
        record = records.get(tokens[0])
        if record is None or tokens[0] not in ordinary:
            errors.append(f"{KINDS} line {number}: {tokens[0]} is no ordinary catalogue picture or the line is not read")
            continue
        if len(tokens) != len(record.all()) + 3:
            errors.append(f"{KINDS} line {number}: {tokens[0]} does not read back as written")
        if set(record.sure) & set(record.unsure):
            errors.append(f"{KINDS} line {number}: {tokens[0]} lists a kind as sure and unsure")
        if not record.all():
            errors.append(f"{KINDS} line {number}: {tokens[0]} has no kind")
    errors += [f"picture {key} has no kinds line" for key in sorted(ordinary - set(records))]
    return records


def _check_kind_rules(entries, kinds):
    """Every kind has a written rule, and no trap of the reviews is back."""
    names = {e.key: e.name for e in entries if e.set_name != SPECIAL_SET}
    records = {names[key]: rec.all() for key, rec in kinds.items() if key in names}
    used = sorted({k for rec in records.values() for k in rec})
    errors = [f"kind {name} has no written rule in kind_rules" for name in used if rule_of(name) is None]
    return errors + kind_traps.errors(set(names.values()), records)


def run(resources_dir):
    """Every problem found in the pictures part of resources_dir, as texts."""
    resources = Path(resources_dir)
    errors = []
    try:
        entries = read_catalogue(resources / CATALOGUE)
    except (OSError, ValueError) as problem:
        return [f"{CATALOGUE} unreadable: {problem}"]
    sizes = _atlas_sizes(resources, entries, errors)
    decoded = sum(w * h * 4 for w, h in sizes.values())
    if decoded > MAX_DECODED_BYTES:
        errors.append(f"atlases decode to {decoded} bytes, more than {MAX_DECODED_BYTES}")
    _check_rectangles(entries, sizes, errors)
    _check_ink(resources, entries, sizes, errors)
    _check_pictures(entries, errors)
    try:
        kinds = _check_kinds_file(resources / KINDS, entries, errors)
    except (OSError, UnicodeDecodeError) as problem:
        return errors + [f"{KINDS} unreadable: {problem}"]
    return errors + _check_kind_rules(entries, kinds) + distribution.shortfalls(entries, kinds)


def report(resources_dir):
    """Lines with the pictures' budget figures and the kinds distribution."""
    resources = Path(resources_dir)
    entries = read_catalogue(resources / CATALOGUE)
    atlases = sorted({e.image_file for e in entries})
    decoded = 0
    lines = []
    for image_file in atlases:
        with Image.open(resources / image_file) as image:
            decoded += image.width * image.height * 4
            lines.append(f"atlas {image_file}: {image.width}x{image.height}, {(resources / image_file).stat().st_size} bytes on disk")
    ordinary = sum(1 for e in entries if e.set_name != SPECIAL_SET)
    lines.insert(0, f"pictures: {ordinary} ordinary, {len(entries) - ordinary} special; atlases decode to {decoded} bytes")
    return lines + distribution.report(entries, read_kinds(resources / KINDS))
