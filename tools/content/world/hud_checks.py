"""Checks that the HUD's pictures fit round the labels the game writes over them, in the
normal and in the versus layout, with the widest kind name of the kinds file in every
slot: the first slot block, the pause button and the chapter tag stand partly beyond
the screen's edges, the slots' names run across the next slot's block and over the tag's
left part, and the countdown is written where the clock picture's right part lies.

Positions are the game's, in design units, y up; a layout's top is its height."""

import os
from collections import namedtuple

from PIL import Image, ImageFont

from text_fit import FONT

Layout = namedtuple("Layout", "name height block_scale block_left block_top name_font name_x count_x "
                              "tag_left tag_top pause_top clock_x clock_scale countdown_x")
# The slot rows' label boxes are bottom-aligned and centred 13 units below the top.
NAME_BOX_BELOW_TOP = 13
TAG_SCALE, PAUSE_SCALE, PAUSE_PICTURE = 0.6, 0.6, 64
LAYOUTS = (
    Layout("normal", 480, 0.5, (-7, 215, 437), 480, 24, (145, 365, 585), (42, 265, 488),
           636, 485, 470 + PAUSE_SCALE * PAUSE_PICTURE / 2, 680, 0.6, 735),
    Layout("versus", 330, 0.4, (-5.48, 105, 215.48), 327.6, 20, (100, 210, 320), (35, 145, 255),
           316, 335, 320 + PAUSE_SCALE * PAUSE_PICTURE / 2, 380, 0.4, 415),
)
BLOCK, TAG, PAUSE, CLOCK = "level/game/block%d.png", "level/game/stage%d.png", "UI/pauseBtn.png", "mapEditor/path.png"
CHAPTERS = range(1, 8)
BLOCK_HALF = 128  # each look of a block is one half of its picture


def kind_names(res):
    """The kind names of the kinds file."""
    names = set()
    path = os.path.join(res, "data/info.txt")
    if not os.path.isfile(path):
        return names
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if words == ["End"]:
                break
            for word in words[1:]:
                if word == "|":
                    break
                names.add(word)
    return names


def name_ink(layout, name):
    """The widest name's ink as (left, bottom, right, top) in a slot whose text starts at x 0."""
    font = ImageFont.truetype(FONT, layout.name_font)
    ascent, descent = font.getmetrics()
    box_bottom = layout.height - NAME_BOX_BELOW_TOP - layout.name_font
    baseline = box_bottom + descent
    left, top, right, bottom = font.getbbox(name, anchor="ls")
    return left, baseline - bottom, right, baseline - top


def _alpha(res, path):
    full = os.path.join(res, path)
    if not os.path.isfile(full):
        return None
    with Image.open(full) as im:
        return im.convert("RGBA").getchannel("A").point(lambda a: 255 * (a > 128))


def _inked(alpha, box):
    """Whether the alpha mask has ink in box (left, top, right, bottom), clipped to it."""
    left, top, right, bottom = (max(0, round(box[0])), max(0, round(box[1])),
                                min(alpha.width, round(box[2])), min(alpha.height, round(box[3])))
    return right > left and bottom > top and alpha.crop((left, top, right, bottom)).getbbox() is not None


def _chapter_pictures(res, pattern):
    """(path, ink mask) of every chapter's picture of a family that is present."""
    for chapter in CHAPTERS:
        alpha = _alpha(res, pattern % chapter)
        if alpha is not None:
            yield pattern % chapter, alpha


def check_blocks(res, widest):
    """Each look of every block: its ink starts right of the screen's left edge and stays above
    the slot row's text, which runs across the whole block in the versus layout."""
    errors = []
    for path, alpha in _chapter_pictures(res, BLOCK):
        for lay in LAYOUTS:
            cut = -lay.block_left[0] / lay.block_scale
            clear = (lay.block_top - name_ink(lay, widest)[3]) / lay.block_scale
            for half in (0, BLOCK_HALF):
                if _inked(alpha, (half, 0, half + cut, alpha.height)):
                    errors.append("%s is cut by the left edge in the %s layout (its first %.0f columns)"
                                  % (path, lay.name, cut))
                if _inked(alpha, (half, clear, half + BLOCK_HALF, alpha.height)):
                    errors.append("%s lies under the slot names in the %s layout (ink below row %.0f)"
                                  % (path, lay.name, clear))
    return errors


def check_tags(res, widest):
    """Every chapter tag: nothing in its rows above the screen, nothing under the third slot's name."""
    errors = []
    for path, alpha in _chapter_pictures(res, TAG):
        for lay in LAYOUTS:
            above = (lay.tag_top - lay.height) / TAG_SCALE
            if _inked(alpha, (0, 0, alpha.width, above)):
                errors.append("%s is cut by the top edge in the %s layout (its first %.0f rows)"
                              % (path, lay.name, above))
            left, bottom, right, top = name_ink(lay, widest)
            x0 = lay.name_x[2]
            box = ((x0 + left - lay.tag_left) / TAG_SCALE, (lay.tag_top - top) / TAG_SCALE,
                   (x0 + right - lay.tag_left) / TAG_SCALE, (lay.tag_top - bottom) / TAG_SCALE)
            if _inked(alpha, box):
                errors.append("%s lies under the third slot's name %r in the %s layout"
                              % (path, widest, lay.name))
    return errors


def check_pause_and_clock(res):
    """The pause button stays below the top edge; the clock ends left of the countdown."""
    errors = []
    pause, clock = _alpha(res, PAUSE), _alpha(res, CLOCK)
    for lay in LAYOUTS:
        above = (lay.pause_top - lay.height) / PAUSE_SCALE
        if pause is not None and _inked(pause, (0, 0, pause.width, above)):
            errors.append("%s is cut by the top edge in the %s layout (its first %.0f rows)" % (PAUSE, lay.name, above))
        start = (lay.countdown_x - lay.clock_x) / lay.clock_scale
        if clock is not None and _inked(clock, (start, 0, clock.width, clock.height)):
            errors.append("%s lies under the countdown in the %s layout (ink right of column %.0f)"
                          % (CLOCK, lay.name, start))
    return errors


def name_room(lay):
    """Units from a slot's name to the next slot's count."""
    return min(b - a for a, b in zip(lay.name_x, lay.count_x[1:]))


def name_width(lay, name):
    return ImageFont.truetype(FONT, lay.name_font).getlength(name)


def widest_name(res):
    """The kind name that draws widest at the normal size, or None."""
    names = kind_names(res)
    return max(names, key=lambda n: name_width(LAYOUTS[0], n)) if names else None


def check_names(res):
    """The widest kind name ends before the next slot's count in both layouts."""
    widest = widest_name(res)
    return ["the kind name %r is %.0f units wide in the %s layout; its slots hold %d"
            % (widest, name_width(lay, widest), lay.name, name_room(lay))
            for lay in LAYOUTS if widest and name_width(lay, widest) > name_room(lay)]


def run(res):
    """All HUD checks."""
    widest = widest_name(res)
    if not os.path.exists(FONT) or widest is None:
        return []
    return check_blocks(res, widest) + check_tags(res, widest) + check_pause_and_clock(res) + check_names(res)

