"""Whether the string-table texts fit the label boxes the screens give them,
measured with the font the labels draw with."""

import os
import re

from PIL import ImageFont

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
SAMPLE_TARGET = "160"  # the widest target a task can draw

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
    """Lines a text takes when wrapped at the box width, character by character."""
    count = 0
    for paragraph in text.split("\n"):
        count += 1
        line = ""
        for ch in paragraph:
            if line and font.getlength(line + ch) > width:
                count += 1
                line = ch
            else:
                line += ch
    return count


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
    return out
