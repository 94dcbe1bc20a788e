"""Full-screen backgrounds: start, logo, loading, chapter screen, tutorial,
versus, ready screens and the play field of every chapter."""

import math
import random

from draw import Canvas, panel, save
from icons import TOOL_FACES, coin
from palette import CORAL, CREAM, GOLD, INK, ORANGE, SAND, SKY, TEAL, WHITE, mix, shade
import fields
import required

GAME_TITLE = "眼力大冒险"


def gradient(c, top, bottom, y0=0, y1=None):
    """Vertical colour gradient over the full width."""
    y1 = c.h if y1 is None else y1
    for y in range(int(y0), int(y1), 3):
        c.rect((0, y, c.w, y + 3), 0, mix(top, bottom, (y - y0) / max(1, y1 - y0)), None)


def cloud(c, x, y, s):
    """A flat white cloud."""
    for dx, dy, r in ((0, 0, 26), (30, -14, 30), (62, 0, 24), (30, 8, 26)):
        c.circle(x + dx * s, y + dy * s, r * s, WHITE, None)


def hills(c, base, color, rng, amp=30, waves=3):
    """A rolling hill line filled to the bottom."""
    phase = rng.uniform(0, 6.28)
    pts = [(x, base - amp * math.sin(phase + x / c.w * waves * 6.28)) for x in range(0, c.w + 20, 20)]
    c.polygon(pts + [(c.w, c.h), (0, c.h)], color, None)


def outdoor(size, sky_top, sky_bottom, ground, seed, sun=True):
    """Sky with sun and clouds over two rows of hills."""
    rng = random.Random(seed)
    c = Canvas(*size)
    gradient(c, sky_top, sky_bottom)
    if sun:
        c.circle(size[0] * 0.84, size[1] * 0.16, 46, (255, 236, 150), None)
        c.circle(size[0] * 0.84, size[1] * 0.16, 36, GOLD, None)
    for _ in range(5):
        cloud(c, rng.uniform(0, size[0] - 80), rng.uniform(20, size[1] * 0.35), rng.uniform(0.7, 1.3))
    hills(c, size[1] * 0.68, shade(ground, 1.2), rng, 26, 2)
    hills(c, size[1] * 0.8, ground, rng, 20, 3)
    return c


def start_screen():
    """A winter evening for the start screen's falling snow: snowy hills under a cold sky,
    a pale moon and far pines."""
    w, h = required.size("Background/start_ipad.jpg")
    rng = random.Random(11)
    c = Canvas(w, h)
    gradient(c, (86, 120, 178), (200, 218, 240))
    c.circle(w * 0.585, h * 0.11, 30, (246, 246, 232), None)  # between the title and the buttons
    for _ in range(40):
        c.circle(rng.uniform(0, w), rng.uniform(0, h * 0.4), rng.uniform(1, 2), (236, 242, 255), None)
    hills(c, h * 0.62, (196, 212, 236), rng, 30, 2)
    for _ in range(9):
        x, s = rng.uniform(0, w), rng.uniform(40, 70)
        base = h * 0.66
        c.polygon([(x, base - s * 1.7), (x + s * 0.5, base), (x - s * 0.5, base)], (92, 130, 140), None)
        c.polygon([(x, base - s * 1.7), (x + s * 0.2, base - s * 1.1), (x - s * 0.2, base - s * 1.1)],
                  (236, 242, 250), None)
    hills(c, h * 0.76, (232, 240, 250), rng, 22, 3)
    hills(c, h * 0.88, (244, 248, 255), rng, 14, 2)
    return c.image()


def logo():
    """The logo screen: the game's name on a sunny card."""
    c = outdoor(required.size("Background/frontPage2.png"), (120, 196, 240), (255, 232, 190),
                (130, 196, 96), 12)
    panel(c, (150, 130, 650, 330), CREAM, 40, 6)
    c.emoji(400, 184, "🔍", 80)
    c.text(400, 272, GAME_TITLE, 64, ORANGE, INK, 5)
    return c.image()


def loading():
    """The loading cover: a magnifier hunting over a light card; the tip goes below it."""
    c = Canvas(*required.size("UI/loading/uiloading_bg.jpg"))
    gradient(c, (255, 240, 214), (250, 214, 170))
    for i in range(0, 800, 80):
        for j in range(0, 480, 80):
            c.circle(i + 40 * (j // 80 % 2), j, 7, (255, 248, 232), None)
    panel(c, (60, 310, 740, 410), CREAM, 30, 4)
    c.emoji(400, 140, "🔍", 120)
    c.text(400, 240, "正在准备场地……", 34, ORANGE, INK, 3)
    return c.image()


def chapter_screen():
    """The chapter screen: evening sky with bunting over a stage."""
    rng = random.Random(13)
    c = Canvas(*required.size("Background/bigLevelChoose_iphone.jpg"))
    gradient(c, (92, 84, 150), (250, 176, 120))
    for _ in range(40):
        c.circle(rng.uniform(0, 800), rng.uniform(0, 200), rng.uniform(1, 2.5), (255, 250, 220), None)
    hills(c, 400, (90, 140, 90), rng, 16, 2)
    colors = [CORAL, GOLD, TEAL, ORANGE, SKY]
    def rope(x):
        return 16 + 34 * abs(math.sin(x / 200 * math.pi))
    c.line([(x, rope(x)) for x in range(0, 801, 10)], INK, 3)
    for i in range(20):
        x = 20 + i * 40
        y = rope(x)
        c.polygon([(x - 14, y), (x + 14, y), (x, y + 34)], colors[i % 5], shade(colors[i % 5], 0.6), 2)
    return c.image()


def tutorial_room():
    """The name-and-character screen: a calm dotted wall behind a big card."""
    c = Canvas(*required.size("Background/choosePlayer.jpg"))
    gradient(c, (255, 222, 170), (246, 186, 120))
    for y in range(0, c.h, 44):
        for x in range(0, c.w, 44):
            c.circle(x + 22 * (y // 44 % 2), y, 5, (255, 236, 200), None)
    panel(c, (40, 40, 760, 505), CREAM, 36, 5)
    c.rect((70, 300, 730, 480), 26, SAND, None)
    return c.image()


def versus():
    """The versus screen: a blue half and a red half meeting at a VS badge."""
    w, h = required.size("Background/vsBg.jpg")
    c = Canvas(w, h)
    c.polygon([(0, 0), (w * 0.58, 0), (w * 0.42, h), (0, h)], (96, 160, 226), None)
    c.polygon([(w * 0.58, 0), (w, 0), (w, h), (w * 0.42, h)], (236, 106, 86), None)
    c.line([(w * 0.58, 0), (w * 0.42, h)], WHITE, 10)
    c.emoji(200, 220, "🧒", 170)
    c.emoji(600, 220, "👧", 170)
    c.circle(w / 2, 230, 70, GOLD, INK, 6)
    c.text(w / 2, 224, "VS", 64, CORAL, WHITE, 5)
    return c.image()


def shop():
    """The shop: an awning, a dark pill for the coin count and a light shelf for the
    five tool counts, each with its icon just left of where the count is written."""
    c = Canvas(*required.size("store/bg.png"))
    gradient(c, (255, 232, 196), (246, 196, 140))
    for i in range(0, c.w, 80):
        c.rect((i, 0, i + 40, 34), 0, CORAL, None)
        c.rect((i + 40, 0, i + 80, 34), 0, CREAM, None)
        c.circle(i + 20, 34, 20, CORAL, None)
        c.circle(i + 60, 34, 20, CREAM, None)
    c.rect((180, 40, 330, 82), 21, (104, 62, 40), None)
    coin(c, 202, 61, 16)
    c.rect((312, 36, 660, 86), 25, CREAM, SAND, 3)
    for k in range(5):
        c.emoji(332 + 70 * k, 60, TOOL_FACES[k + 1], 34)
    panel(c, (40, 110, 760, 515), CREAM, 30, 5)
    return c.image()


def player_room():
    """The player screen: a wooden column for the face and tabs, a pill for the coins."""
    c = Canvas(*required.size("Background/editPlayer.png"))
    gradient(c, (250, 214, 160), (236, 176, 116))
    panel(c, (24, 70, 236, 512), (176, 112, 60), 30, 5)
    c.circle(135, 133, 58, SAND, shade(SAND, 0.6), 4)
    c.rect((420, 10, 600, 46), 18, (104, 62, 40), None)
    coin(c, 442, 28, 14)
    return c.image()


READY_LOOKS = {1: ((150, 210, 245), (255, 236, 196), (140, 200, 100), True),
               2: ((250, 170, 120), (255, 226, 170), (230, 190, 120), True),
               3: ((70, 70, 130), (170, 120, 170), (90, 120, 100), False)}


def ready(n):
    """The three ready-screen looks: morning, sunset and starry night."""
    top, bottom, ground, sun = READY_LOOKS[n]
    c = outdoor(required.size("level/start/%d.jpg" % n), top, bottom, ground, 20 + n, sun)
    if not sun:
        rng = random.Random(n)
        for _ in range(50):
            c.circle(rng.uniform(0, 800), rng.uniform(0, 260), rng.uniform(1, 2.5), (255, 250, 220), None)
        c.circle(660, 80, 34, (255, 246, 200), None)
    return c.image()


def write(resources):
    """Writes every full-screen background."""
    out = {"Background/start_ipad.jpg": start_screen(), "Background/frontPage2.png": logo(),
           "UI/loading/uiloading_bg.jpg": loading(),
           "Background/bigLevelChoose_iphone.jpg": chapter_screen(),
           "Background/choosePlayer.jpg": tutorial_room(), "Background/vsBg.jpg": versus(),
           "store/bg.png": shop(), "Background/editPlayer.png": player_room()}
    out.update({"level/start/%d.jpg" % n: ready(n) for n in READY_LOOKS})
    out.update({"level/game/bg%d_alpha.png" % ch: fields.field(ch, required.size("level/game/bg%d_alpha.png" % ch))
                for ch in range(1, 8)})
    for path, im in out.items():
        save(im, "%s/%s" % (resources, path))
