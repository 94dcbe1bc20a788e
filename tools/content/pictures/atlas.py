"""Scales pictures to their field sizes and packs them into atlas sheets."""

import math
from dataclasses import dataclass

from PIL import Image, ImageFilter

from .ink import FIELD_SCALE, MAX_LONG_UNITS, field_problem

SHEET_WIDTH = 2048
SHEET_MAX_HEIGHT = 2048
GAP = 2  # transparent pixels between neighbours, so filtering never bleeds

# Field cells are 25 units and pictures show at 0.8, so a side of up to
# 31.25 k pixels covers k cells. The long side's cell count is drawn from
# this mix (cells, weight) for a spread of sizes; within it the length is
# chosen so that both sides fill their cells closely and the field packs tight.
CELL_PIXELS = 31.25
LONG_SIDE_CELLS = [(2, 40), (3, 36), (4, 19), (5, 5)]
SHORTEST_LONG_SIDE = 40
LONGEST_LONG_SIDE = int(MAX_LONG_UNITS / FIELD_SCALE)
CLOSE_FIT = 0.03  # lengths whose fill is this close to the best are equally good


def scaled_size(width, height, long_side):
    """The size of art of that size scaled to long_side on its longer side."""
    factor = long_side / max(width, height)
    return max(1, round(width * factor)), max(1, round(height * factor))


def bucket(width, height):
    """The swap size class: both sides cut down to a multiple of 40."""
    return width // 40 * 40, height // 40 * 40


def _fill(width, height, long_side):
    w, h = scaled_size(width, height, long_side)
    cells = math.ceil(w / CELL_PIXELS) * math.ceil(h / CELL_PIXELS)
    return w * h / (cells * CELL_PIXELS * CELL_PIXELS)


def long_sides(art):
    """The range of long sides at which the art's ink is tappable on the field
    and not too large, or None for art too thin to be both."""
    for side in range(SHORTEST_LONG_SIDE, LONGEST_LONG_SIDE + 1):
        if field_problem(scale_to(art, side)) is None:
            return range(side, LONGEST_LONG_SIDE + 1)
    return None


def choose_long_side(art_size, rng, allowed):
    """A long side in pixels for art of that size, drawn from the size mix
    above, within the allowed range (the nearest lengths of it when the drawn
    cell count lies outside)."""
    cells = rng.choices([c for c, _ in LONG_SIDE_CELLS], [w for _, w in LONG_SIDE_CELLS])[0]
    low = max(allowed.start, int(CELL_PIXELS * (cells - 1)) + 1)
    high = min(allowed.stop - 1, int(CELL_PIXELS * cells))
    if low > high:
        low, high = (allowed.start, min(allowed.stop - 1, allowed.start + int(CELL_PIXELS))) if high < allowed.start else (max(allowed.start, allowed.stop - 1 - int(CELL_PIXELS)), allowed.stop - 1)
    fills = {side: _fill(*art_size, side) for side in range(low, high + 1)}
    best = max(fills.values())
    return rng.choice([side for side, fill in fills.items() if fill >= best - CLOSE_FIT])


def settle_lone_buckets(art_sizes, sides, allowed):
    """Changes the long side of any picture alone in its size class to the
    nearest allowed length that puts it beside others (a class of several if
    it can reach one), so a swap always finds a partner. Each change leaves
    fewer lone pictures; one that can reach no other class stays as it is."""
    sides = list(sides)
    while True:
        classes = {}
        for i, (size, side) in enumerate(zip(art_sizes, sides)):
            classes.setdefault(bucket(*scaled_size(*size, side)), []).append(i)
        lone = [members[0] for members in classes.values() if len(members) == 1]
        if not lone:
            return sides
        i = lone[0]

        def reaching(targets):
            return [s for s in allowed[i] if bucket(*scaled_size(*art_sizes[i], s)) in targets]

        others = {b for b, members in classes.items() if members != [i]}
        choices = reaching({b for b in others if len(classes[b]) > 1}) or reaching(others)
        if not choices:
            return sides
        sides[i] = min(choices, key=lambda s: abs(s - sides[i]))


def scale_to(art, long_side):
    """The art resized so its longer side is long_side pixels, kept crisp."""
    scaled = art.resize(scaled_size(*art.size, long_side), Image.LANCZOS)
    if long_side > 1.3 * max(art.size):
        scaled = scaled.filter(ImageFilter.UnsharpMask(radius=1.2, percent=60, threshold=2))
    return scaled


@dataclass
class Placement:
    """Where one image went: sheet number and top-left corner."""

    sheet: int
    x: int
    y: int


def pack(sizes, sheet_width=SHEET_WIDTH):
    """Shelf packing of (width, height) boxes, tallest first, into as many
    sheets as needed. Returns the placements in input order and each
    sheet's used height."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0]))
    placements = [None] * len(sizes)
    heights = [0]
    x = y = shelf = 0
    for i in order:
        w, h = sizes[i]
        if x + w > sheet_width:
            x, y, shelf = 0, y + shelf + GAP, 0
        if y + h > SHEET_MAX_HEIGHT:
            heights.append(0)
            x = y = shelf = 0
        placements[i] = Placement(len(heights) - 1, x, y)
        x += w + GAP
        shelf = max(shelf, h)
        heights[-1] = max(heights[-1], y + h)
    return placements, heights


def _round16(value):
    return -(-value // 16) * 16


def paste_sheets(images, placements, heights, sheet_width=SHEET_WIDTH):
    """The sheet images with every image pasted at its placement; each
    sheet's height is rounded up to a multiple of 16."""
    sheets = [Image.new("RGBA", (sheet_width, _round16(h)), (0, 0, 0, 0)) for h in heights]
    for image, place in zip(images, placements):
        sheets[place.sheet].paste(image, (place.x, place.y))
    return sheets


def narrow_width(sizes):
    """The narrowest sheet width (a multiple of 16) that fits the widest box."""
    return _round16(max(w for w, _ in sizes))
