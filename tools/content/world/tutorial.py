"""The five help pages shown before the first game: how to play, in pictures
and short Chinese lines. The paging buttons sit over the side margins."""

from draw import Canvas, panel, save
from icons import TOOL_FACES, coin
from palette import CREAM, INK, SAND, TEAL, WHITE
from panels import ribbon
from characters import LOOKS
from levels import CHAPTERS
from themes import THEMES
import required

SIDE = 84  # margin kept free for the back and forward buttons


TEXT_AT = SIDE + 70  # where a row's text starts
ROW_MARGIN = 12  # room kept between a row's text and the row's end


def rows(c, items, top, size=24, gap=60):
    """Icon-and-text rows: each item is (emoji, text)."""
    for k, (face, text) in enumerate(items):
        y = top + k * gap
        c.rect((SIDE, y - gap / 2 + 4, c.w - SIDE, y + gap / 2 - 4), 16, SAND, None)
        c.emoji(SIDE + 34, y, face, gap * 0.7)
        c.text(TEXT_AT, y, text, size, INK, None, anchor="lm")


# The rows of pages 2, 3 and 4: items, top, text size, row height.
TIME_ROWS = ([("⏰", "时间用完就输，找齐目标就过关"), ("✅", "点对了：加一点时间，还得金币"),
              ("❌", "点错了：扣掉几秒，看清楚再点"), ("⭐", "少点错、多剩时间，星星就多")], 110, 24, 60)
SPECIAL_ROWS = ([("⏰", "时钟：加15秒"), ("🪙", "金币：得4枚金币"), ("🎁", "宝箱：开出金币，也可能冒烟"),
                 ("💩", "脏东西：溅到后拖动变慢"), ("💣", "炸弹：喷出烟雾挡住视线")], 100, 24, 56)
TOOL_ROWS = ([(TOOL_FACES[1], "透视眼：滚到目标旁让它摇起来"), (TOOL_FACES[2], "沙漏：立刻加30秒"),
              (TOOL_FACES[3], "刷子：清掉脏东西和烟雾"), (TOOL_FACES[4], "炸弹：双人对战时扔给对手"),
              ("⌛", "道具用完要冷却一会儿才能再用")], 100, 24, 56)


# The paragraphs of pages 1 and 5, broken into lines by hand.
FIND_TEXT = "上方写着要找的东西和个数，\n在场地里把它们一个个点出来。\n按住左右拖动，能看到整片场地。"
BOSS_TEXT = "每章最后一关是首领关：\n首领每10秒扔来脏东西或炸弹，\n打败它就能解锁下一章。"
COIN_TEXT = "金币关里只有特殊图片：\n多点金币和时钟，别碰炸弹！"
GOAL_TEXT = "一共%d章，从%s开始冒险吧！" % (CHAPTERS, THEMES[1].name)


def texts():
    """Every text the help pages show, as drawn (lines broken at line feeds)."""
    rows = [text for items, _, _, _ in (TIME_ROWS, SPECIAL_ROWS, TOOL_ROWS) for _, text in items]
    return rows + [FIND_TEXT, BOSS_TEXT, COIN_TEXT, GOAL_TEXT] + [heading for heading, _ in PAGES]


def page_find(c):
    tiles = "🍎🚗🐶🍌🎸🐱🍇🚲"
    for k, face in enumerate(tiles):
        x, y = SIDE + 40 + (k % 4) * 72, 110 + (k // 4) * 72
        c.rect((x - 30, y - 30, x + 30, y + 30), 12, WHITE, SAND, 2)
        c.emoji(x, y, face, 44)
    c.circle(SIDE + 40, 110, 34, None, (238, 108, 77), 5)
    c.emoji(SIDE + 70, 140, "👆", 46)
    c.rect((400, 86, c.w - SIDE, 206), 16, WHITE, SAND, 2)
    c.text(458, 146, "要找：\n水果 x 3", 24, (40, 120, 60), None)
    c.text(c.w / 2, 300, FIND_TEXT, 24, INK, None)


def page_time(c):
    rows(c, *TIME_ROWS)


def page_specials(c):
    rows(c, *SPECIAL_ROWS)


def page_tools(c):
    rows(c, *TOOL_ROWS)


def page_chapters(c):
    boss = LOOKS[8][0]
    c.emoji(SIDE + 60, 130, boss, 90)
    c.text(SIDE + 120, 130, BOSS_TEXT, 23, INK, None, anchor="lm")
    coin(c, SIDE + 60, 262, 34)
    c.text(SIDE + 120, 262, COIN_TEXT, 23, INK, None, anchor="lm")
    c.text(c.w / 2, 356, GOAL_TEXT, 24, TEAL, None)


PAGES = [("怎么玩", page_find), ("时间和金币", page_time), ("特殊图片", page_specials),
         ("道具", page_tools), ("章节和首领", page_chapters)]


def write(resources):
    """Writes the five help pages."""
    for n, (heading, draw) in enumerate(PAGES, 1):
        path = "tutorial/%d.png" % n
        c = Canvas(*required.size(path))
        panel(c, (6, 30, c.w - 6, c.h - 6), CREAM, 32, 5, shadow=False)
        ribbon(c, c.w / 2, 34, 240, "%s  %d/%d" % (heading, n, len(PAGES)), TEAL, 28)
        draw(c)
        save(c.image(), "%s/%s" % (resources, path))
