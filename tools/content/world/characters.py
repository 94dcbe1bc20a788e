"""Characters 1 to 15: portraits (colour and black and white), the boss pose
that slides in during a boss game, and the start screen's walking hero."""

import math

from PIL import Image, ImageOps

from draw import SS, Canvas, panel, save
from palette import CREAM, INK, OUTLINE, WHITE, shade
from start import glow
import required

# Face and badge colour of each character, by id.
LOOKS = {
    1: ("🐼", (140, 198, 90)), 2: ("🐱", (255, 176, 86)), 3: ("🐰", (250, 160, 196)),
    4: ("🐶", (196, 146, 98)), 5: ("🐹", (246, 206, 100)), 6: ("🐸", (96, 186, 196)),
    7: ("🦊", (238, 118, 60)), 8: ("🐵", (176, 122, 84)), 9: ("🦁", (236, 176, 56)),
    10: ("🐯", (246, 138, 52)), 11: ("🐨", (150, 164, 190)), 12: ("🐷", (246, 146, 168)),
    13: ("🐻", (186, 116, 78)), 14: ("🐲", (112, 184, 98)), 15: ("🦄", (190, 150, 236)),
}
HERO = 1
# The start screen's hero is drawn at this scale about the row its feet stand on.
HERO_SCALE, FEET_Y = 0.8, 396


def portrait(n):
    """A round badge in the character's colour with its face."""
    face, color = LOOKS[n]
    w, h = required.size("boss/%d.png" % n)
    c = Canvas(w, h)
    r = w / 2 - 8
    c.circle(w / 2, h / 2 + 3, r, shade(color, 0.7), None)
    c.circle(w / 2, h / 2, r, color, shade(color, 0.5), 6)
    c.circle(w / 2, h / 2, r - 16, shade(color, 1.3), None)
    c.emoji(w / 2, h / 2 + 4, face, r * 1.45)
    return c.image()


def black_and_white(im):
    """The portrait in grey, kept a little light so that it reads as not chosen."""
    grey = ImageOps.grayscale(im.convert("RGB")).point(lambda v: int(60 + v * 0.75))
    out = Image.merge("RGBA", (grey, grey, grey, im.getchannel("A")))
    return out


def boss_pose(n):
    """Bust of the character with a raised arm and a shout bubble."""
    face, color = LOOKS[n]
    w, h = required.size("talk/%d.png" % n)
    c = Canvas(w, h)
    body = shade(color, 0.9)
    c.line([(118, 222), (62, 150), (48, 96)], shade(body, 0.55), 34)
    c.line([(118, 222), (62, 150), (48, 96)], body, 26)
    c.circle(48, 92, 20, shade(color, 1.2))
    c.rect((78, 200, 238, 320), 60, body, shade(body, 0.55), 5)
    c.ellipse((120, 230, 196, 300), shade(color, 1.35), None)
    c.emoji(160, 140, face, 168)
    panel(c, (178, 8, 292, 66), CREAM, 22, 3, shadow=False)
    c.polygon([(200, 60), (222, 60), (196, 84)], CREAM, None)
    c.text(235, 36, "看招！", 26, INK, None)
    return c.image()


def figure(c, cx, face, color, step, bob, arms_up=False):
    """A standing character; step -1 or 1 lifts the left or right foot."""
    pants, hip_y = shade(color, 0.45), 300 + bob
    for side in (-1, 1):
        lifted = step == side
        a = math.radians(side * 10 if lifted else 0)
        hx = cx + side * 22
        length = 62 if lifted else 82
        fx, fy = hx + math.sin(a) * length, hip_y + math.cos(a) * length
        c.line([(hx, hip_y), (fx, fy)], pants, 30)
        c.ellipse((fx - 24, fy - 6, fx + 20, fy + 14), OUTLINE, None)
    for side in (-1, 1):
        swing = 0 if not step else (18 if step == -side else -10)
        a = math.radians(150 if arms_up else 12 + swing)
        sx, sy = cx + side * 52, 212 + bob
        hx, hy = sx + side * math.sin(a) * 70, sy + math.cos(a) * 70
        c.line([(sx, sy), (hx, hy)], shade(color, 0.55), 28)
        c.line([(sx, sy), (hx, hy)], color, 20)
        c.circle(hx, hy, 14, WHITE)
    c.rect((cx - 58, 186 + bob, cx + 58, 312 + bob), 46, color, shade(color, 0.5), 5)
    c.ellipse((cx - 32, 220 + bob, cx + 32, 290 + bob), shade(color, 1.4), None)
    c.emoji(cx, 118 + bob, face, 150)


def hero_strip(path, frames):
    """A strip of 220 x 400 frames of the hero, one per (step, bob, arms up, laughs),
    drawn smaller about the feet so that the head stays clear of the title above."""
    w, h = required.size(path)
    face, color = LOOKS[HERO]
    c = Canvas(w, h)
    fw = w // len(frames)
    for i, (step, bob, up, laugh) in enumerate(frames):
        one = Canvas(fw, h)
        figure(one, fw / 2, face, color, step, bob, up)
        small = one.im.resize((round(fw * SS * HERO_SCALE), round(h * SS * HERO_SCALE)), Image.LANCZOS)
        c.paste(small, (fw * i + fw / 2 * (1 - HERO_SCALE)) * SS, FEET_Y * (1 - HERO_SCALE) * SS, scaled=True)
        for k in range(laugh):
            c.text(fw * i + (24 if k % 2 == 0 else fw - 24), 120 + k * 22, "哈", 34, (255, 210, 90))
    return c.image()


def shadow():
    """The soft ground shadow under the hero: darkest under the feet, clear well before
    every edge of the picture, so it shows no edge."""
    w, h = required.size("start/shadow.png")
    return glow((w, h), (40, 30, 50), 0.9, 150)


WALK = [(-1, 0, False, 0), (0, -6, False, 0), (1, 0, False, 0), (0, -6, False, 0)]
LAUGH = [(0, 0, False, 0), (0, -10, True, 1), (0, 4, True, 2), (0, -12, True, 3),
         (0, 4, True, 2), (0, -8, True, 1), (0, 0, False, 0)]


def write(resources):
    """Writes portraits, black-and-white portraits, boss poses and the hero strips."""
    for n in LOOKS:
        im = portrait(n)
        save(im, "%s/boss/%d.png" % (resources, n))
        save(black_and_white(im), "%s/boss/%d_bw.png" % (resources, n))
        save(boss_pose(n), "%s/talk/%d.png" % (resources, n))
    save(hero_strip("start/char_move.png", WALK), resources + "/start/char_move.png")
    save(hero_strip("start/char_idle.png", LAUGH), resources + "/start/char_idle.png")
    save(shadow(), resources + "/start/shadow.png")
