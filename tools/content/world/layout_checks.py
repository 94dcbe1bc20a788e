"""Checks that pictures fit the places the screens put them in: the shop's character
and tool boards and the skill board under their prices, the skill board under its star row, and the start screen's
hero below the title. Positions are those of the cells and the start screen."""

import os

from PIL import Image, ImageChops, ImageFont

from checks import read_plist
from text_fit import FONT

# Shop cells: board at x 54, price label (font 30, scale 0.8) with its lower-left corner
# at (470, 140) on the character board and at (490, 90) on the tool board, y up; the
# widest character price has five digits, the widest tool price four. Skill cell: board
# at x 54, the cost (font 20, yellow) centred at the top of a 200 wide box whose
# lower-left corner is (340, 15) and whose top is 40 higher; the widest cost is 60000.
# Each entry: the point, the widest text, font size, scale, and the width of the box the
# text is centred in (its upper-left corner is the point) or None (the point is the
# text's lower-left corner).
PRICE_BOARDS = {"store/player_borad.png": ((470 - 54, 140), "99999", 30, 0.8, None),
                "store/board.png": ((490 - 54, 90), "2500", 30, 0.8, None),
                "UI/skillBoard.png": ((340 - 54, 15 + 40), "60000", 20, 1, 200)}
DARK_LIMIT = 110  # brightest luminance under the white price that still reads

# Skill cell: board at x 54; six stars 7 apart, the row centred at (355, 88), y up.
SKILL_BOARD, STAR, STARS, STAR_GAP, STAR_ROW = "UI/skillBoard.png", "UI/star0.png", 6, 7, (355 - 54, 88)

# Pause dialog: the locked restart button (scale 0.7) centred at x 118, its label (font 28)
# centred at x 120; the padlock must end left of the label's first character.
LOCKED_BUTTON, LOCKED_SCALE, LOCKED_AT, LOCKED_LABEL_AT, LOCKED_LABEL_FONT = "UI/baseBtnLock.png", 0.7, 118, 120, 28

# Start screen: the title (255 high, scale 0.6) centred 150 above the middle, the hero's
# frames (scale 0.8) centred 20 below it; each frame's top rows must stay clear.
HERO_STRIPS = {"start/char_move.png": 4, "start/char_idle.png": 7}
HERO_HEAD_ROOM = ((400 * 0.8 / 2 - 20) - (150 - 255 * 0.6 / 2)) / 0.8


def _open(res, name):
    path = os.path.join(res, name)
    return Image.open(path).convert("RGBA") if os.path.isfile(path) else None


def price_box(board, board_height):
    """The box (left, top, right, bottom) in board pixels that the widest price covers."""
    (x, y), widest, size, scale, centred_in = PRICE_BOARDS[board]
    font = ImageFont.truetype(FONT, size)
    ascent, descent = font.getmetrics()
    w, h = font.getlength(widest) * scale, (ascent + descent) * scale
    if centred_in:
        left, top = x + (centred_in - w) / 2, board_height - y
        return left, top, left + w, top + h
    bottom = board_height - y
    return x, bottom - h, x + w, bottom


def check_price_board(res):
    """The widest price lies on each board, on a dark background all over."""
    errors = []
    for board, (_, widest, _, _, _) in PRICE_BOARDS.items():
        im = _open(res, board)
        if im is None:
            continue
        left, top, right, bottom = (round(v) for v in price_box(board, im.height))
        if right > im.width or top < 0:
            errors.append("%s is %dx%d; the price %s needs up to x %d" % (board, im.width, im.height, widest, right))
            continue
        box = im.crop((left, top, right, bottom))
        light = [p for p in box.getdata() if p[3] < 200 or 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2] > DARK_LIMIT]
        if light:
            errors.append("%s: %d pixels under the light price (x %d..%d, y %d..%d) are not dark"
                          % (board, len(light), left, right, top, bottom))
    return errors


def check_star_row(res):
    """The row of six stars starts and ends on the skill board."""
    board, star = _open(res, SKILL_BOARD), _open(res, STAR)
    if board is None or star is None:
        return []
    half = (STARS * star.width + (STARS - 1) * STAR_GAP) / 2
    y = board.height - STAR_ROW[1]
    ends = (round(STAR_ROW[0] - half), round(STAR_ROW[0] + half))
    if all(0 <= x < board.width and board.getpixel((x, y))[3] >= 200 for x in ends):
        return []
    return ["%s is %d wide; the row of %d stars of %d pixels spans x %d..%d of it"
            % ((SKILL_BOARD, board.width, STARS, star.width) + ends)]


def check_hero_head_room(res):
    """No frame of the start screen's hero reaches up into the title."""
    errors = []
    for name, frames in HERO_STRIPS.items():
        im = _open(res, name)
        if im is None:
            continue
        fw = im.width // frames
        for i in range(frames):
            bbox = im.crop((i * fw, 0, (i + 1) * fw, im.height)).getchannel("A").point(lambda a: 255 * (a > 32)).getbbox()
            if bbox and bbox[1] < HERO_HEAD_ROOM:
                errors.append("%s frame %d is drawn from row %d; rows above %.0f lie under the title"
                              % (name, i + 1, bbox[1], HERO_HEAD_ROOM))
    return errors


def check_locked_button(res):
    """The padlock of the locked pause button stays clear of the button's label."""
    im = _open(res, LOCKED_BUTTON)
    if im is None:
        return []
    try:
        label = read_plist(os.path.join(res, "Zh_CN.xml"))[0].get("pause_restart", "")
    except Exception:  # the string checks report a broken table
        return []
    width = ImageFont.truetype(FONT, LOCKED_LABEL_FONT).getlength(label)
    label_left = (LOCKED_LABEL_AT - width / 2 - LOCKED_AT) / LOCKED_SCALE + im.width / 2
    saturated = im.convert("RGB").convert("HSV").getchannel("S").point(lambda v: 255 * (v > 90))
    opaque = im.getchannel("A").point(lambda a: 255 * (a > 128))
    lock = ImageChops.multiply(saturated, opaque).crop((0, 0, im.width // 2, im.height)).getbbox()
    if lock and lock[2] > label_left:
        return ["%s: the padlock reaches x %d, the label %r starts at x %.0f" % (LOCKED_BUTTON, lock[2], label, label_left)]
    return []


def run(res):
    """All layout checks."""
    return check_price_board(res) + check_star_row(res) + check_hero_head_room(res) + check_locked_button(res)
