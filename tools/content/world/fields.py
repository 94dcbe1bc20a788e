"""The play field's background of every chapter: a scene of the chapter's place (ranch,
mushroom forest, beach, desert, snow valley, candy land, volcano) kept quiet behind the
pictures: large soft shapes only, no outlines, blurred, and pressed towards its mean
colour, so nothing in it can be taken for one of the pictures."""

import math
import random

import numpy as np
from PIL import Image, ImageFilter

from draw import Canvas
from palette import mix

# How far each scene is pressed towards its mean colour, and the blur over it (pixels).
CALM, BLUR = 0.45, 2.5


def band(c, top, bottom, y0, y1):
    """A vertical gradient between two heights."""
    for y in range(int(y0), int(y1), 2):
        c.rect((0, y, c.w, y + 2), 0, mix(top, bottom, (y - y0) / max(1, y1 - y0)), None)


def ridge(c, base, amp, waves, color, rng, sharp=False):
    """A ridge line across the field, filled to the bottom; sharp gives peaks, not hills."""
    phase = rng.uniform(0, 2 * math.pi)
    pts = []
    for x in range(-20, c.w + 40, 10):
        s = math.sin(phase + x / c.w * waves * 2 * math.pi)
        s += 0.35 * math.sin(phase * 2 + x / c.w * waves * 5.1 * math.pi)
        pts.append((x, base - amp * ((1 - abs(s)) if sharp else s)))
    c.polygon(pts + [(c.w + 40, c.h), (-20, c.h)], color, None)


def patches(c, rng, n, y0, y1, color, r0, r1, flat=0.4):
    """Soft flat patches on the ground, wider than tall."""
    for _ in range(n):
        x, y, r = rng.uniform(0, c.w), rng.uniform(y0, y1), rng.uniform(r0, r1)
        c.ellipse((x - r, y - r * flat, x + r, y + r * flat), color, None)


def ranch(c, rng):
    band(c, (196, 230, 246), (222, 240, 214), 0, 160)
    # a far barn, larger than any picture
    c.polygon([(560, 112), (600, 70), (720, 70), (760, 112)], (214, 190, 170), None)
    c.rect((580, 100, 740, 150), 0, (218, 198, 180), None)
    ridge(c, 104, 14, 1.5, (176, 214, 150), rng)
    ridge(c, 140, 10, 2.5, (160, 206, 122), rng)
    for x in range(-10, c.w + 60, 60):  # a far fence: rails and posts, thin and pale
        c.rect((x, 118, x + 6, 152), 2, (196, 214, 160), None)
    c.rect((0, 126, c.w, 130), 0, (196, 214, 160), None)
    c.rect((0, 140, c.w, 144), 0, (196, 214, 160), None)
    band(c, (150, 204, 112), (134, 192, 98), 154, c.h)
    patches(c, rng, 26, 170, c.h, (144, 198, 104), 50, 110)
    patches(c, rng, 8, 190, c.h, (188, 204, 130), 60, 120, 0.25)  # trodden hay-coloured ground


def forest(c, rng):
    band(c, (120, 164, 128), (92, 140, 100), 0, c.h)
    for _ in range(12):  # far trunks, wider and taller than any picture
        x, w = rng.uniform(0, c.w), rng.uniform(26, 46)
        c.rect((x, -10, x + w, c.h * 0.7), w / 3, (84, 122, 90), None)
    for k in range(5):  # light falling between the trees
        x = 80 + k * 170 + rng.uniform(-30, 30)
        c.polygon([(x, 0), (x + 50, 0), (x + 140, c.h), (x + 70, c.h)], (134, 176, 136), None)
    for x, y, r in ((150, 150, 120), (640, 170, 100)):  # giant far mushrooms, twice any picture's size
        c.rect((x - r * 0.2, y, x + r * 0.2, y + r * 1.3), r * 0.1, (170, 182, 150), None)
        dome = [(x + r * math.cos(a / 20 * math.pi), y - r * 0.7 * math.sin(a / 20 * math.pi)) for a in range(21)]
        c.polygon(dome + [(x - r, y + r * 0.08), (x + r, y + r * 0.08)][::-1], (160, 124, 106), None)
    ridge(c, c.h * 0.62, 12, 2, (78, 126, 86), rng)
    patches(c, rng, 30, c.h * 0.65, c.h, (88, 136, 92), 40, 100)


def beach(c, rng):
    band(c, (178, 222, 244), (206, 234, 246), 0, 70)
    band(c, (110, 190, 214), (140, 208, 222), 70, 200)
    for y in range(86, 150, 16):  # gentle swell lines on the sea
        c.rect((0, y, c.w, y + 3), 0, (150, 212, 226), None)
    ridge(c, 156, 6, 4, (236, 240, 226), rng)  # foam where the sea meets the sand
    ridge(c, 166, 6, 4, (240, 222, 176), rng)
    band(c, (240, 222, 176), (232, 206, 156), 170, c.h)
    patches(c, rng, 30, 190, c.h, (244, 228, 186), 50, 120, 0.3)
    patches(c, rng, 14, 200, c.h, (228, 204, 156), 40, 90, 0.25)


def desert(c, rng):
    band(c, (246, 222, 178), (250, 232, 196), 0, 200)
    ridge(c, 100, 22, 1.2, (232, 198, 150), rng, sharp=True)  # far mesas
    ridge(c, 150, 26, 1.6, (236, 190, 128), rng)
    ridge(c, 220, 30, 1.1, (230, 178, 112), rng)
    ridge(c, 300, 24, 1.4, (224, 168, 104), rng)
    patches(c, rng, 18, 160, c.h, (236, 186, 122), 60, 130, 0.22)


def snow(c, rng):
    band(c, (208, 224, 242), (226, 236, 248), 0, 200)
    ridge(c, 110, 50, 1.6, (200, 214, 236), rng, sharp=True)  # far mountains
    ridge(c, 150, 20, 2.2, (222, 232, 246), rng)
    for _ in range(12):  # far pines as pale soft cones
        x, s = rng.uniform(0, c.w), rng.uniform(40, 70)
        c.polygon([(x, 150 - s * 1.6), (x + s * 0.5, 160), (x - s * 0.5, 160)], (196, 212, 232), None)
    band(c, (234, 240, 250), (222, 232, 246), 165, c.h)
    patches(c, rng, 28, 180, c.h, (240, 245, 252), 60, 130, 0.3)
    patches(c, rng, 12, 180, c.h, (214, 226, 242), 50, 110, 0.22)


def candy(c, rng):
    band(c, (252, 222, 234), (250, 232, 220), 0, c.h)
    for k in range(-4, 20):  # broad candy stripes, slanted
        x = k * 60
        c.polygon([(x, 0), (x + 26, 0), (x + 26 + 120, c.h), (x + 120, c.h)], (248, 200, 222), None)
    pts = [(x, 46 + 10 * math.sin(x / 38)) for x in range(0, c.w + 10, 10)]
    c.polygon([(0, 0), (c.w, 0)] + pts[::-1], (255, 240, 244), None)  # frosting along the top
    ridge(c, 300, 14, 2, (246, 206, 222), rng)
    patches(c, rng, 20, 120, c.h, (252, 228, 238), 50, 110, 0.3)


def volcano(c, rng):
    band(c, (140, 92, 84), (164, 106, 88), 0, 200)
    c.polygon([(250, 130), (370, 36), (440, 36), (570, 130)], (124, 84, 78), None)  # the far cone
    c.ellipse((360, 20, 450, 52), (196, 120, 84), None)  # its glow
    ridge(c, 140, 12, 2, (128, 86, 76), rng)
    band(c, (118, 80, 70), (104, 70, 62), 140, c.h)
    for _ in range(9):  # faint cracks of lava, long and soft
        x, y = rng.uniform(0, c.w), rng.uniform(170, c.h)
        pts = [(x + i * 24, y + rng.uniform(-6, 6)) for i in range(6)]
        c.line(pts, (140, 92, 70), 5)
    patches(c, rng, 22, 160, c.h, (112, 76, 68), 50, 110, 0.3)


SCENES = {1: ranch, 2: forest, 3: beach, 4: desert, 5: snow, 6: candy, 7: volcano}


def quiet(im):
    """Blurred and pressed towards its mean colour, so it stays behind the pictures."""
    rgb = np.asarray(im.convert("RGB").filter(ImageFilter.GaussianBlur(BLUR)), np.float32)
    mean = rgb.reshape(-1, 3).mean(0)
    out = rgb * (1 - CALM) + mean * CALM
    return Image.fromarray(np.clip(out + 0.5, 0, 255).astype(np.uint8), "RGB").convert("RGBA")


def field(chapter, size):
    """The field background of a chapter."""
    c = Canvas(*size)
    SCENES[chapter](c, random.Random(30 + chapter))
    return quiet(c.image())


def contrast(im):
    """The spread of the picture's luminance (standard deviation, 0 to 255)."""
    return float(np.asarray(im.convert("L"), np.float32).std())

