"""Cards and dialogs: results, task and level-up cards, notes, the pause dialog,
credits, the player details, and the stamps, stars and bars shown on them.
Each leaves dark areas where the game writes light text and light areas where
it writes dark text."""

from draw import panel, save, star
from icons import picture
from palette import CORAL, CREAM, GOLD, INK, OUTLINE, SAND, TEAL, WHITE, shade
import required

DARK = (104, 62, 40)
BOARD = (46, 66, 58)


def ribbon(c, cx, cy, w, text, color=CORAL, size=34):
    """A header ribbon with folded ends and its caption."""
    h = size * 1.6
    for side in (-1, 1):
        x = cx + side * w / 2
        c.polygon([(x, cy - h * 0.3), (x + side * h * 0.9, cy - h * 0.3), (x + side * h * 0.6, cy + h * 0.1),
                   (x + side * h * 0.9, cy + h * 0.5), (x, cy + h * 0.5)], shade(color, 0.75))
    c.rect((cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2), h * 0.3, color, shade(color, 0.5), 4)
    c.text(cx, cy - 2, text, size, WHITE, shade(color, 0.45), 3)


def results(win):
    """Results card: a dark band for the gold title and coins, paper for the tip."""
    def draw(c, w, h):
        panel(c, (10, 40, w - 10, h - 10), CREAM, 36, 5)
        if win:
            c.rect((30, 160, w - 30, 272), 20, DARK, shade(DARK, 0.6), 3)
            c.rect((40, 278, w - 40, h - 30), 18, SAND, None)
            ribbon(c, w / 2, 62, 260, "过关啦！", (120, 190, 70))
        else:
            c.rect((30, 48, w - 30, 132), 20, DARK, shade(DARK, 0.6), 3)
            c.rect((40, 140, w - 40, h - 30), 18, SAND, None)
            c.emoji(w - 60, h - 60, "⏰", 56)
    return draw


def mission(c, w, h):
    """Task card: paper with a heading strip on the right for the red title."""
    panel(c, (10, 10, w - 10, h - 10), CREAM, 34, 5)
    c.rect((250, 16, w - 24, 68), 20, (255, 226, 190), None)
    c.rect((34, 78, w - 34, 190), 18, (255, 250, 238), shade(SAND, 0.8), 2)
    c.rect((34, 196, w - 34, 248), 18, SAND, None)
    c.emoji(290, 42, "📜", 40)


def level_up(c, w, h):
    """Level-up card with its banner; the title and rewards are written on it."""
    panel(c, (10, 40, w - 10, h - 10), CREAM, 34, 5)
    c.rect((30, 150, w - 30, 215), 18, SAND, None)
    ribbon(c, w / 2, 44, 220, "升级啦！", GOLD, 32)
    star(c, 52, 110, 18, GOLD, 0.45, 2)
    star(c, w - 52, 110, 18, GOLD, 0.45, 2)


def note(c, w, h):
    """The note card: text goes on the paper, the OK button near the bottom."""
    panel(c, (8, 26, w - 8, h - 8), CREAM, 30, 5)
    c.rect((28, 66, w - 28, 206), 16, (255, 250, 238), shade(SAND, 0.8), 2)
    ribbon(c, w / 2, 30, 150, "提示", TEAL, 26)


def pause(c, w, h):
    """Pause dialog: a wooden button column, a board for the task lines, paper for
    the coin and tool counts and the quick purchases."""
    panel(c, (20, 40, 270, 600), (176, 112, 60), 30, 5)
    ribbon(c, 145, 48, 150, "暂停", CORAL, 30)
    panel(c, (300, 40, 928, 600), CREAM, 30, 5)
    c.rect((330, 86, 900, 250), 18, BOARD, shade(OUTLINE, 0.8), 4)
    c.text(615, 64, "进行中的任务", 28, INK, None)
    c.rect((330, 286, 900, 340), 27, SAND, None)
    c.rect((330, 370, 900, 590), 22, (255, 236, 205), shade(SAND, 0.8), 2)
    c.text(760, 470, "快速购买\n金币换道具", 28, INK, None)


def credits(c, w, h):
    """Who and what made the game."""
    panel(c, (8, 8, w - 8, h - 8), CREAM, 30, 5)
    ribbon(c, w / 2, 40, 200, "制作信息", TEAL, 28)
    lines = "眼力大冒险\n\n图案：Noto 表情图案\n（Apache 2.0 许可）\n字体：文泉驿微米黑\n音乐音效：程序合成"
    c.text(w / 2, 228, lines, 26, INK, None)


def details(c, w, h):
    """Player details: light caption pills, dark value pills, a heading, a task board."""
    panel(c, (6, 6, w - 6, h - 6), CREAM, 30, 5)
    for row in range(4):
        y = 32 + row * 47
        c.rect((36, y - 19, 228, y + 19), 19, SAND, None)
        c.rect((244, y - 19, w - 36, y + 19), 19, DARK, None)
    c.rect((36, 292, w - 36, h - 24), 18, BOARD, shade(OUTLINE, 0.8), 3)


def skill_board(c, w, h):
    """Skill cell: icon well, light strip for the description, dark strip for the name
    and a dark patch for the yellow cost; wide enough that the row of six stars ends
    inside it."""
    c.rect((4, 4, w - 4, h - 4), 24, CREAM, shade(CREAM, 0.55), 4)
    c.rect((14, 30, 106, 122), 18, SAND, None)
    c.rect((150, 4, 430, 54), 16, (255, 250, 238), None)
    c.rect((128, 84, 344, 136), 24, DARK, None)
    c.rect((350, 86, 422, 120), 14, DARK, None)


def tool_board(c, w, h):
    """Shop tool cell: icon well, paper for the black name, a dark block at the right
    for the coin, a four-digit white price and the light "buy" label."""
    c.rect((4, 4, w - 4, h - 4), 24, CREAM, shade(CREAM, 0.55), 4)
    c.rect((16, 14, 104, 104), 18, SAND, None)
    c.rect((368, 2, w - 4, 100), 10, DARK, None)


def character_board(c, w, h):
    """Shop character cell: paper for the face and the black title, a dark block at
    the right for the coin, a five-digit price and "unlock", a dark strip along the
    bottom for the ability."""
    c.rect((4, 4, w - 4, h - 4), 24, CREAM, shade(CREAM, 0.55), 4)
    c.rect((16, 18, 104, 106), 18, SAND, None)
    c.rect((364, 8, w - 8, 112), 18, DARK, None)
    c.rect((12, 132, w - 12, h - 8), 16, DARK, None)


def versus_middle(c, w, h):
    """The middle strip of a versus match: two name plates and a VS badge."""
    c.rect((8, 4, w - 8, h - 4), 30, CREAM, shade(CREAM, 0.55), 5)
    c.circle(w / 2, 282, 44, GOLD, INK, 5)
    c.text(w / 2, 278, "VS", 40, CORAL, WHITE, 3)
    for y in (125, 550):
        c.rect((18, y - 22, w - 18, y + 22), 20, SAND, None)


def versus_banner(win):
    """A half-screen result banner of a versus match."""
    def draw(c, w, h):
        panel(c, (10, 40, w - 10, h - 10), CREAM, 30, 5)
        ribbon(c, w / 2, 48, 200, "胜利！" if win else "输了", (120, 190, 70) if win else (140, 140, 160), 32)
        c.emoji(50, 160, "🏆" if win else "💦", 50)
        c.emoji(w - 50, 160, "🎉" if win else "😢", 50)
    return draw


def bar_fill(c, w, h):
    """Experience bar, filled from the left."""
    c.rect((0, 0, w, h), h / 2, (120, 200, 90), None)
    c.rect((h / 2, 4, w - h / 2, h * 0.4), h * 0.18, (190, 240, 160), None)


def bar_frame(c, w, h):
    """Frame drawn over the experience bar: a dark rim and a light one, so it shows on the
    dark band and on the light card it straddles, over a faint light track that shows
    where the bar will fill."""
    c.rect((2, 2, w - 2, h - 2), (h - 4) / 2, (255, 255, 255, 70), OUTLINE, 5)
    c.rect((6, 6, w - 6, h - 6), (h - 12) / 2, None, CREAM, 3)


def stamp(text, color, rotate=-8):
    """A rubber stamp with a short text."""
    def draw(c, w, h):
        c.rect((6, 6, w - 6, h - 6), 14, None, color, 5)
        c.text(w / 2, h / 2 - 2, text, int(h * 0.42), color, None)
    return draw, rotate


def write(resources):
    """Writes every card, dialog, stamp, star and bar."""
    simple = {
        "UI/win_frame.png": results(True), "UI/fail_frame.png": results(False),
        "UI/mission_frame.png": mission, "localeRes/cn/updateFrame.png": level_up,
        "localeRes/cn/msgFrame.png": note, "UI/pause_iphone.png": pause, "UI/credit.png": credits,
        "Background/editPlayerAttri.png": details, "UI/skillBoard.png": skill_board,
        "store/board.png": tool_board, "store/player_borad.png": character_board,
        "UI/vsIP5Frame.png": versus_middle, "localeRes/cn/VSOneWin.png": versus_banner(True),
        "localeRes/cn/VSOneLose.png": versus_banner(False),
        "UI/progress_bar.png": bar_fill, "UI/progress_base.png": bar_frame,
        "UI/star0.png": lambda c, w, h: star(c, w / 2, h / 2 + 1, w / 2 - 3, (200, 196, 190), 0.48, 3),
        "UI/star1.png": lambda c, w, h: star(c, w / 2, h / 2 + 1, w / 2 - 3, GOLD, 0.48, 3),
    }
    for path, draw in simple.items():
        save(picture(required.size(path), draw), "%s/%s" % (resources, path))
    stamps = {"localeRes/cn/finished.png": stamp("已完成", (222, 50, 40)),
              "localeRes/cn/face_choose.png": stamp("使用中", (40, 150, 70)),
              "localeRes/cn/face_unlock.png": stamp("已拥有", (40, 110, 190))}
    for path, (draw, angle) in stamps.items():
        w, h = required.size(path)
        im = picture((w, h), draw).rotate(angle, resample=3)
        save(im, "%s/%s" % (resources, path))
