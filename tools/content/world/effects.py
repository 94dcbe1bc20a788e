"""Field effects: smoke cloud, dirt splat, touch ring, snow flake and star spark."""

import math
import random

from draw import save, star
from icons import picture
import required


def smoke(c, w, h):
    """A cartoon smoke puff: overlapping grey discs with one soft outline."""
    rng = random.Random(1)
    discs = [(w / 2, h / 2 + 4, w * 0.3)]
    for i in range(7):
        a = i * 2 * math.pi / 7 + rng.uniform(-0.3, 0.3)
        r = rng.uniform(0.17, 0.23) * w
        discs.append((w / 2 + math.cos(a) * w * 0.24, h / 2 + math.sin(a) * h * 0.2, r))
    for x, y, r in discs:
        c.circle(x, y, r + 3, (96, 92, 100, 255), None)
    for x, y, r in discs:
        c.circle(x, y, r, (176, 172, 180, 255), None)
    for x, y, r in discs[1:4]:
        c.circle(x - r * 0.25, y - r * 0.3, r * 0.45, (214, 212, 218, 255), None)


def splat(c, w, h):
    """A brown dirt splat with drops around it and a shine."""
    rng = random.Random(3)
    brown, dark = (122, 78, 40), (84, 52, 26)
    for i in range(11):
        a = i * 2 * math.pi / 11 + rng.uniform(-0.2, 0.2)
        d = rng.uniform(0.3, 0.42) * w
        x, y = w / 2 + math.cos(a) * d, h / 2 + math.sin(a) * d
        r = rng.uniform(8, 16)
        c.line([(w / 2, h / 2), (x, y)], brown, r * 1.4)
        c.circle(x, y, r, brown, dark, 2)
    c.circle(w / 2, h / 2, w * 0.3, brown, dark, 3)
    for _ in range(5):
        x, y = rng.uniform(0.2, 0.8) * w, rng.uniform(0.2, 0.8) * h
        c.circle(x, y, rng.uniform(3, 6), brown, None)
    c.ellipse((w * 0.36, h * 0.3, w * 0.5, h * 0.38), (176, 130, 86), None)


def ring(c, w, h):
    """The ring that appears under a finger."""
    c.circle(w / 2, h / 2, w / 2 - 8, None, (255, 255, 255, 230), 7)
    c.circle(w / 2, h / 2, w / 2 - 16, None, (255, 210, 90, 200), 4)


def flake(c, w, h):
    """A soft snow flake."""
    c.circle(w / 2, h / 2, w / 2 - 4, (255, 255, 255, 120), None)
    c.circle(w / 2, h / 2, w / 2 - 9, (255, 255, 255, 255), None)


def spark(c, w, h):
    """A white star spark; the particle system tints it."""
    star(c, w / 2, h / 2, w / 2 - 1, (255, 255, 255), 0.42, 0, None)


def write(resources):
    """Writes the field effects."""
    for path, draw in (("effect/bomb_cloud.png", smoke), ("effect/shit1.png", splat), ("effect/find.png", ring),
                       ("effect/snow.png", flake), ("effect/stars.png", spark)):
        save(picture(required.size(path), draw), "%s/%s" % (resources, path))
