"""In-game pictures: the bars, the countdown digits, the target board and card,
the tool buttons, the coin and the small marks of the field."""

from draw import Canvas, panel, save
from icons import TOOL_COLORS, TOOL_FACES, coin, picture, tile
from palette import CORAL, CREAM, GOLD, OUTLINE, WHITE, mix, shade
from themes import THEMES
import required

BAR_H = 114
CLOCK_RIGHT = 80  # the clock badge ends left of the countdown
PAUSE_TOP = 18  # rows of the pause button above the screen
# Bars of chapters 8 to 10, which the chapter screen never opens but the picture holds.
EXTRA_BAR_COLORS = [(120, 150, 210), (200, 140, 90), (150, 110, 190)]


def bar(c, y, color, strip=True):
    """One 1024 x 114 bar: coloured band, light top line, dark bottom line. It is shown
    squeezed to half its height, so details are drawn twice as tall. A chapter bar carries a
    light strip where the slots' blue names and red counts are written, so both read on it."""
    c.rect((0, y, 1024, y + BAR_H), 0, shade(color, 0.55), None)
    c.rect((0, y + 8, 1024, y + BAR_H - 8), 0, color, None)
    c.rect((0, y + 12, 1024, y + 20), 0, shade(color, 1.25), None)
    if strip:
        c.rect((0, y + 22, 1024, y + 88), 0, mix(color, CREAM, 0.65), None)
    c.rect((0, y + BAR_H - 24, 1024, y + BAR_H - 14), 0, shade(color, 0.82), None)


def ui_inf():
    """Ten chapter bars from y = 1140 - 114 c, and the red warning bar at y = 1140."""
    c = Canvas(*required.size("UI/ui_inf.png"))
    colors = [THEMES[ch].accent for ch in range(1, 8)] + EXTRA_BAR_COLORS
    for chapter, color in enumerate(colors, 1):
        bar(c, 1140 - BAR_H * chapter, mix(color, CREAM, 0.15))
    bar(c, 1140, (230, 50, 40), strip=False)
    return c.image()


def counter(c, w, h):
    """The digits 1, 2, 3 of the start countdown in three equal parts."""
    part = w / 3
    for i, digit in enumerate("123"):
        cx = part * i + part / 2
        c.circle(cx, h / 2, 76, (255, 236, 170), shade(GOLD, 0.5), 6)
        c.text(cx, h / 2 - 6, digit, 130, CORAL, WHITE, 8)


def find_board(c, w, h):
    """Two looks of the ribbon behind the caption; the sparkles swap places."""
    fw = w / 2
    for i in range(2):
        x0 = fw * i
        for side in (0, 1):
            tip = x0 + (2 if side == 0 else fw - 2)
            inner = x0 + (50 if side == 0 else fw - 50)
            c.polygon([(tip, 30), (inner, 30), (inner, 118), (tip, 118), (tip + (20 if side == 0 else -20), 74)],
                      shade(CORAL, 0.85))
        panel(c, (x0 + 20, 10, x0 + fw - 20, 104), CREAM, 30, 4, shadow=False)
        for k, (sx, sy) in enumerate([(60, 22), (fw - 60, 96), (fw / 2, 12), (120, 100)]):
            big = (k + i) % 2 == 0
            c.emoji(x0 + sx, sy, "✨", 30 if big else 18)


def obj_card(c, w, h):
    """The target card: a dark board in a wooden frame, so bright green text stands out."""
    c.shadow((6, 6, w - 6, h - 6), 26)
    c.rect((6, 6, w - 6, h - 6), 26, (176, 112, 60), OUTLINE, 4)
    c.rect((22, 22, w - 22, h - 22), 16, (46, 66, 58), shade(OUTLINE, 0.8), 3)
    c.rect((34, 30, w - 34, 44), 7, (64, 88, 78), None)
    c.emoji(w - 44, 36, "📌", 34)


def path_pill(c, w, h):
    """The clock badge left of the countdown. The countdown is written from 92 pixels (55
    units at scale 0.6) in the normal layout and from 87 pixels in the versus one (scale
    0.4), so the badge ends before that and the time stands on the bar beside it."""
    r = CLOCK_RIGHT / 2 - 2
    c.circle(CLOCK_RIGHT / 2, h / 2, r, CREAM, shade(CREAM, 0.55), 4)
    c.emoji(CLOCK_RIGHT / 2, h / 2, "⏰", 50)


def pause_button(c, w, h):
    """Pause button: a rounded square in the lower rows; the upper 16 rows stand above the
    screen's top edge where the game places it."""
    top = PAUSE_TOP
    c.rect((3, top + 3, w - 3, h - 1), 14, shade(CORAL, 0.7), None)
    c.rect((3, top, w - 3, h - 4), 14, CORAL, shade(CORAL, 0.5), 3)
    mid = (top + h - 4) / 2
    for x in (w / 2 - 8, w / 2 + 8):
        c.rect((x - 4, mid - 11, x + 4, mid + 11), 3, WHITE, None)


def cool_down(c, w, h):
    """Dark veil laid over a tool button while it cools down."""
    c.rect((0, 0, w, h * 0.95), min(w, h) * 0.26, (30, 20, 20, 150), None)


def wrong_mark(c, w, h):
    """The red cross of a wrong tap."""
    for a, b in (((12, 12), (w - 12, h - 12)), ((w - 12, 12), (12, h - 12))):
        c.line([a, b], WHITE, 18)
    for a, b in (((12, 12), (w - 12, h - 12)), ((w - 12, 12), (12, h - 12))):
        c.line([a, b], (226, 40, 40), 11)


def tool_button(n):
    """A tool button of the HUD, with a light spot at its lower right for the count."""
    def draw(c, w, h):
        tile(c, (14, 4, w - 14, h - 4), TOOL_COLORS[n], TOOL_FACES[n], emoji_scale=0.6)
        c.rect((w - 54, h - 46, w - 8, h - 6), 14, WHITE, shade(TOOL_COLORS[n], 0.5), 3)
    return draw


def fast_buy(n, price):
    """A quick-purchase tile: the tool and its price."""
    def draw(c, w, h):
        tile(c, (6, 4, w - 6, h - 6), TOOL_COLORS[n], TOOL_FACES[n], emoji_scale=0.5)
        c.rect((14, h - 44, w - 14, h - 12), 16, CREAM, OUTLINE, 3)
        coin(c, 32, h - 28, 11)
        c.text(w / 2 + 12, h - 29, str(price), 22, OUTLINE, None)
    return draw


def write(resources):
    """Writes the in-game pictures."""
    save(ui_inf(), resources + "/UI/ui_inf.png")
    simple = {
        "UI/counter.png": counter, "UI/findThisBoard.png": find_board, "UI/objCard.png": obj_card,
        "mapEditor/path.png": path_pill, "UI/pauseBtn.png": pause_button,
        "UI/coolDownFrame.png": cool_down, "UI/wrong.png": wrong_mark,
        "item/eye.png": tool_button(1), "item/time.png": tool_button(2),
        "item/brush.png": tool_button(3), "item/throw.png": tool_button(4),
        "item/fastBuy1.png": fast_buy(1, 200), "item/fastBuy2.png": fast_buy(2, 300),
        "item/item5.png": lambda c, w, h: tile(c, (4, 4, w - 4, h - 4), TOOL_COLORS[5], TOOL_FACES[5], True),
        "store/coinImg.png": lambda c, w, h: coin(c, w / 2, h / 2 - 2, w / 2 - 5),
    }
    for n in range(1, 6):
        simple["store/item%d.png" % n] = (
            lambda n: lambda c, w, h: tile(c, (4, 4, w - 4, h - 4), TOOL_COLORS[n], TOOL_FACES[n]))(n)
    for path, draw in simple.items():
        save(picture(required.size(path), draw), "%s/%s" % (resources, path))
