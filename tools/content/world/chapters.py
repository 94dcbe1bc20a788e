"""Chapter pictures: the cards of the chapter screen, the chapter tag and the
target blocks of the game, and the level markers of the map."""

from PIL import Image, ImageOps

from draw import Canvas, save, star
from icons import coin, picture
from palette import CORAL, CREAM, GOLD, INK, OUTLINE, WHITE, mix, shade
from themes import THEMES
import required

CARD_W, CARD_H = 309, 256
# HUD pictures, in picture pixels: the first block starts 7 units (14 pixels at scale 0.5) left
# of the screen; the tab's lower edge stays above the slot labels' text in both layouts.
BLOCK_INK_LEFT, BLOCK_TAB_BOTTOM = 16, 22
# The tag's progress plate starts below the third slot's name; the flag stays right of the
# longest name in the versus layout.
TAG_PLATE_TOP, TAG_FLAG_LEFT = 67, 146


def chapter_label(chapter):
    """Short chapter caption: the endless card has no number."""
    return "无尽" if chapter == 0 else "第%d章" % chapter


def card_face(chapter):
    """One card: a little scene of the chapter with its emblem and number."""
    t = THEMES[chapter]
    c = Canvas(CARD_W, CARD_H)
    c.shadow((10, 10, CARD_W - 10, CARD_H - 10), 28)
    c.rect((10, 10, CARD_W - 10, CARD_H - 10), 28, CREAM, shade(t.accent, 0.5), 5)
    c.rect((24, 24, CARD_W - 24, CARD_H - 58), 20, t.sky, None)
    c.rect((24, 140, CARD_W - 24, CARD_H - 58), 20, t.ground_top, None)
    c.ellipse((24, 116, CARD_W - 24, 168), t.ground_top, None)
    c.rect((24, 24, CARD_W - 24, CARD_H - 58), 20, None, shade(t.accent, 0.6), 3)
    scenery = list(t.scenery.replace("\ufe0f", ""))
    c.emoji(64, 150, scenery[0], 50)
    c.emoji(CARD_W - 64, 150, scenery[1], 50)
    c.emoji(CARD_W / 2, 108, t.emblem, 104)
    c.rect((64, CARD_H - 66, CARD_W - 64, CARD_H - 22), 22, t.accent, shade(t.accent, 0.5), 3)
    c.text(CARD_W / 2, CARD_H - 45, chapter_label(chapter), 28, WHITE, shade(t.accent, 0.45), 3)
    return c.image()


def front_page(chapter):
    """Pressed, normal and disabled looks side by side."""
    face = card_face(chapter)
    pressed = Image.new("RGBA", face.size, (0, 0, 0, 0))
    pressed.alpha_composite(face.resize((CARD_W - 12, CARD_H - 10), Image.LANCZOS), (6, 6))
    rgb = pressed.convert("RGB").point(lambda v: int(v * 0.86))
    pressed = Image.merge("RGBA", rgb.split() + (pressed.getchannel("A"),))
    grey = ImageOps.grayscale(face.convert("RGB")).point(lambda v: int(90 + v * 0.55))
    disabled = Image.merge("RGBA", (grey, grey, grey, face.getchannel("A")))
    lock = Canvas(CARD_W, CARD_H)
    lock.circle(CARD_W / 2, 108, 44, (245, 245, 245), (120, 120, 120), 4)
    lock.emoji(CARD_W / 2, 106, "🔒", 56)
    disabled.alpha_composite(lock.image())
    strip = Image.new("RGBA", required.size("level/frontPage/%d.png" % chapter), (0, 0, 0, 0))
    for i, im in enumerate((pressed, face, disabled)):
        strip.alpha_composite(im, (CARD_W * i, 0))
    return strip


def stage_tag(chapter):
    """The chapter tag at the top right of a game, shaped round the HUD's labels: the game
    centres the red level progress 30 pixels below the tag's middle, so a plate lies there;
    the chapter's flag (emblem and number) stands at the right end, clear of the longest
    kind name of the third slot, which runs over the tag's left part in both layouts; the
    top rows stand above the screen's edge and stay clear."""
    t = THEMES[chapter]

    def draw(c, w, h):
        flag = (TAG_FLAG_LEFT, 12, w - 3, h - 3)
        c.rect((4, TAG_PLATE_TOP, w - 4, h - 3), 16, CREAM, shade(t.accent, 0.5), 3)
        c.rect(flag, 12, mix(t.accent, CREAM, 0.15), shade(t.accent, 0.5), 3)
        c.emoji((flag[0] + flag[2]) / 2, 31, t.emblem, 28)
        c.text((flag[0] + flag[2]) / 2, 56, str(chapter), 22, WHITE, shade(t.accent, 0.4), 3)
    return picture(required.size("level/game/stage%d.png" % chapter), draw)


def block(chapter):
    """Target slot block: a tab hanging from the top edge over the slot (left half: the
    slot holds a target; right half: it is empty). Its lower rows stay clear, because the
    slots' counts and names run across the blocks there."""
    t = THEMES[chapter]

    def draw(c, w, h):
        half = w / 2
        for x0, fill, lit in ((0, GOLD, True), (half, shade(t.accent, 0.7), False)):
            tab = (x0 + BLOCK_INK_LEFT, 1, x0 + half - 4, BLOCK_TAB_BOTTOM)
            c.rect(tab, 9, fill, shade(fill if lit else t.accent, 0.5), 3)
            if lit:
                c.emoji(x0 + BLOCK_INK_LEFT + 14, BLOCK_TAB_BOTTOM / 2 + 1, "🔍", 17)
                c.rect((x0 + BLOCK_INK_LEFT + 30, 8, x0 + half - 14, 13), 2, (255, 236, 170), None)
            else:
                c.rect((x0 + BLOCK_INK_LEFT + 10, 9, x0 + half - 14, 14), 2, shade(t.accent, 0.5), None)
    return picture(required.size("level/game/block%d.png" % chapter), draw)


def marker(c, w, h, color, inner):
    """A round level marker on the road."""
    c.circle(w / 2, h / 2 + 4, w / 2 - 6, shade(color, 0.6), None)
    c.circle(w / 2, h / 2, w / 2 - 6, color, OUTLINE, 6)
    inner(c, w, h)


def chest(c, w, h):
    """A small treasure chest beside a coin level."""
    brown = (176, 112, 60)
    c.rect((8, 34, w - 8, h - 6), 8, brown, OUTLINE, 3)
    c.rect((8, 12, w - 8, 40), 14, shade(brown, 1.15), OUTLINE, 3)
    for x in (24, w - 24):
        c.rect((x - 5, 12, x + 5, h - 6), 2, GOLD, shade(GOLD, 0.5), 2)
    c.rect((w / 2 - 9, 32, w / 2 + 9, 52), 4, GOLD, shade(GOLD, 0.5), 2)


def write(resources):
    """Writes cards, tags, blocks and map markers."""
    for ch in range(0, 8):
        save(front_page(ch), "%s/level/frontPage/%d.png" % (resources, ch))
    for ch in range(1, 8):
        save(stage_tag(ch), "%s/level/game/stage%d.png" % (resources, ch))
        save(block(ch), "%s/level/game/block%d.png" % (resources, ch))
    markers = {
        "logic/basic.png": lambda c, w, h: marker(
            c, w, h, CORAL, lambda c, w, h: star(c, w / 2, h / 2, w * 0.3, WHITE, 0.45, 3, INK)),
        "logic/special.png": lambda c, w, h: marker(
            c, w, h, (120, 190, 230), lambda c, w, h: coin(c, w / 2, h / 2, w * 0.28)),
        "logic/treasure.png": chest,
    }
    for path, draw in markers.items():
        save(picture(required.size(path), draw), "%s/%s" % (resources, path))
