"""Whether the string-table texts fit the label boxes the screens give them,
measured with the font the labels draw with."""

import os
import re

from PIL import ImageFont

import line_breaks

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
SAMPLE_TARGET = "160"  # the widest target a task can draw
# A tip is one label line across the screen; the help pages' texts are broken by hand.
TIP_SIZE, SCREEN_WIDTH = 25, 800
HELP_SIZE = 24

# key pattern -> (box width, box height, font size): the tightest box each text is shown in.
BOXES = [
    (r"skill_desc_\d+", 280, 44, 22), (r"skill_name_\d+", 200, 44, 22),
    (r"charTitle_\d+", 250, 110, 26), (r"charSkill_\d+", 420, 40, 26),
    (r"store_item\d+", 280, 110, 26), (r"store_share_weibo", 280, 110, 26),
    (r"findinfo_txt_\d+", 300, 200, 26), (r"task_\d+", 430, 100, 36), (r"task_\d+", 450, 30, 22),
    (r"welcome|stage_pass", 350, 140, 28), (r"find_result(_coin)?", 340, 200, 28),
    (r"game_finish_fail", 340, 40, 30), (r"weibo_content", 742, 322, 24),
    (r"find_thing(_coin)?|bossLevel", 280, 50, 34),
    # unwrapped on the target card, whose dark board is 396 wide: each line within it
    (r"find_thing_coin_txt", 360, 90, 32),
    (r"pause_(continue|restart|skill_levelup|save_out)", 168, 40, 28),
    (r"single_game|multi_game|setting_game|contractus|changelanguage|moregame", 192, 60, 38),
    (r"twoscreenpk|onlinepk", 192, 60, 38), (r"continuepk|exitpk", 100, 40, 20),
    (r"okBtn", 118, 50, 34), (r"boss_\d+", 140, 30, 22),
    # one line each: the failure text under the results' profile band, and the name field's
    # hint inside its "<" and ">"
    (r"createRole", 164, 50, 34),
]


def lines_needed(text, width, font):
    """Lines a text takes when the game breaks it at the box width."""
    return sum(len(lines) for lines in line_breaks.wrap(text, width, font))


def errors(table):
    """One error per text that needs more lines than its box holds."""
    if not os.path.exists(FONT):
        return ["label font %s is not installed (fonts-wqy-microhei)" % FONT]
    out, fonts = [], {}
    for pattern, width, height, size in BOXES:
        font = fonts.setdefault(size, ImageFont.truetype(FONT, size))
        ascent, descent = font.getmetrics()
        room = max(1, int(height // (ascent + descent)))
        for key in sorted(k for k in table if re.fullmatch(pattern, k)):
            text = re.sub(r"%d", SAMPLE_TARGET, table[key])
            need = lines_needed(text, width, font)
            if need > room:
                out.append("Zh_CN.xml key %s needs %d lines in its %dx%d box at size %d, which holds %d"
                           % (key, need, width, height, size, room))
            problem = line_breaks.bad_break(text, width, font)
            if problem:
                out.append("Zh_CN.xml key %s in its %d-wide box at size %d %s" % (key, width, size, problem))
    return out


def tip_errors(tips):
    """One error per tip that does not show whole on its one line, or starts it badly."""
    if not os.path.exists(FONT):
        return []
    font, out = ImageFont.truetype(FONT, TIP_SIZE), []
    for n, tip in enumerate(tips, 1):
        if font.getlength(tip) > SCREEN_WIDTH:
            out.append("tips.txt line %d is %d wide at size %d, wider than the %d-wide screen it shows on in one line"
                       % (n, font.getlength(tip), TIP_SIZE, SCREEN_WIDTH))
        problem = line_breaks.bad_line(tip)
        if problem and len(tip.strip()) > 1:
            out.append("tips.txt line %d %s" % (n, problem))
    return out


def help_errors(texts, width):
    """One error per hand-broken line of the help pages that is wider than the
    page's room or trips a reader."""
    if not os.path.exists(FONT):
        return []
    font, out = ImageFont.truetype(FONT, HELP_SIZE), []
    for text in texts:
        for line in text.split("\n"):
            if font.getlength(line) > width:
                out.append("help page line %s is wider than the %d of its page" % (line, width))
            problem = line_breaks.bad_line(line) if "\n" in text else None
            if problem:
                out.append("help page line %s %s" % (line, problem))
    return out
