"""Start and chapter screen decorations: the flickering title, the turning
globe, the card light and the stand under the chapter cards."""

import math
import random

import numpy as np
from PIL import Image

from backgrounds import GAME_TITLE
from draw import Canvas, save
from palette import CORAL, GOLD, GREEN, INK, ORANGE, OUTLINE, SKY, WHITE, shade
import required


def title():
    """Two looks of the title, side by side; colours and sparkles swap between them."""
    w, h = required.size("start/title.png")
    c = Canvas(w, h)
    fw = w / 2
    for i, (fill, edge) in enumerate(((ORANGE, INK), (GOLD, CORAL))):
        x0 = fw * i
        c.text(x0 + fw / 2, h / 2 + 6, GAME_TITLE, 92, fill, edge, 7)
        c.text(x0 + fw / 2, h / 2 + 86, "找 找 看 · 比 眼 力", 30, WHITE, OUTLINE, 3)
        for k, (sx, sy) in enumerate(((40, 50), (fw - 50, 40), (fw - 30, 190), (60, 200))):
            c.emoji(x0 + sx, sy, "✨", 44 if (k + i) % 2 else 26)
    return c.image()


def globe():
    """A little planet with seas and land; it turns under the walking hero."""
    w, h = required.size("start/world.png")
    rng = random.Random(5)
    c = Canvas(w, h)
    r = w / 2 - 6
    c.circle(w / 2, h / 2, r, SKY, shade(SKY, 0.5), 6)
    for _ in range(9):
        a, d = rng.uniform(0, 2 * math.pi), rng.uniform(0, r * 0.62)
        x, y = w / 2 + math.cos(a) * d, h / 2 + math.sin(a) * d
        s = rng.uniform(22, 40)
        c.circle(x, y, s, GREEN, None)
        c.circle(x + s * 0.6, y + s * 0.3, s * 0.7, GREEN, None)
    im = c.image()
    mask = Canvas(w, h)
    mask.circle(w / 2, h / 2, r - 2, WHITE, None)
    alpha = np.minimum(np.asarray(im.getchannel("A")), np.asarray(mask.image().getchannel("A")))
    ring = Canvas(w, h)
    ring.circle(w / 2, h / 2, r, None, shade(SKY, 0.45), 6)
    ring.ellipse((w / 2 - r * 0.6, h / 2 - r * 0.75, w / 2 - r * 0.1, h / 2 - r * 0.45), (255, 255, 255, 110), None)
    out = Image.merge("RGBA", im.split()[:3] + (Image.fromarray(alpha),))
    out.alpha_composite(ring.image())
    return out


def glow(size, color, squash=1.0, peak=230):
    """A soft radial light (or shade) fading to clear at its rim."""
    w, h = size
    y, x = np.mgrid[0:h, 0:w]
    d = np.sqrt(((x - w / 2) / (w / 2)) ** 2 + ((y - h / 2) / (h / 2 * squash)) ** 2)
    a = np.clip(1 - d, 0, 1) ** 1.6 * peak
    im = np.zeros((h, w, 4), np.uint8)
    im[..., :3] = color
    im[..., 3] = a.astype(np.uint8)
    return Image.fromarray(im, "RGBA")


def stand():
    """The round stand the centred card floats over."""
    w, h = required.size("UI/ppt.png")
    c = Canvas(w, h)
    wood = (196, 124, 64)
    c.ellipse((20, 44, w - 20, h - 6), shade(wood, 0.7), OUTLINE, 4)
    c.rect((20, 40, w - 20, h - 40), 0, shade(wood, 0.7), None)
    c.ellipse((20, 8, w - 20, 86), wood, OUTLINE, 4)
    c.ellipse((70, 20, w - 70, 72), shade(wood, 1.2), None)
    return c.image()


def write(resources):
    """Writes the start and chapter screen decorations."""
    save(title(), resources + "/start/title.png")
    save(globe(), resources + "/start/world.png")
    save(glow(required.size("UI/light_alpha.png"), (255, 236, 150)), resources + "/UI/light_alpha.png")
    save(glow(required.size("UI/ppt_light_alpha.png"), (255, 250, 210), 0.8),
         resources + "/UI/ppt_light_alpha.png")
    save(stand(), resources + "/UI/ppt.png")
