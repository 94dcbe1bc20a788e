"""Chapter map pictures, drawn from the level file the generator writes: a road along
the Catmull-Rom curve through the path, scenery around it and every level's number
beside its point."""

import math
import random

from PIL import Image

from draw import Canvas, save
from palette import GOLD, INK, WHITE, mix, shade
from levels import CHAPTERS, FRAME_H, FRAME_W, PATH_ONLY, catmull_rom, read_level_file
from themes import THEMES

# The map is shown at full width and 0.8 of its height on the 800 x 480 screen: it is drawn
# as it looks there and stretched to 800 x 600, so nothing is squashed once shown and
# every level point lies exactly under its marker.
MAP_W, MAP_H = 800, 600
SCREEN_H = 480
ROAD = 30
# A level's number stands up and to the right of its marker (36 units wide), clear of the
# treasure chest the game puts 30 to 80 units to the left of a coin level.
NUMBER_AT = (26, -20)


def to_screen(x, y):
    """A point of the 1024 x 768 frame (origin bottom left) on the screen (origin top left)."""
    return x * MAP_W / FRAME_W, SCREEN_H - y * SCREEN_H / FRAME_H


def to_pixels(x, y):
    """The same point in the pixels of the map picture."""
    sx, sy = to_screen(x, y)
    return sx, sy * MAP_H / SCREEN_H


def number_pixels(x, y):
    """Where the level number of the point is painted, in the pixels of the map picture."""
    sx, sy = to_screen(x, y)
    return sx + NUMBER_AT[0], (sy + NUMBER_AT[1]) * MAP_H / SCREEN_H


def ground(c, theme, rng):
    """Gradient ground with soft lighter and darker patches."""
    for y in range(0, SCREEN_H, 4):
        col = mix(theme.ground_top, theme.ground_bottom, y / SCREEN_H)
        c.rect((0, y, MAP_W, y + 4), 0, col, None)
    for _ in range(26):
        x, y = rng.uniform(0, MAP_W), rng.uniform(0, SCREEN_H)
        rx, ry = rng.uniform(40, 120), rng.uniform(20, 60)
        col = shade(mix(theme.ground_top, theme.ground_bottom, y / SCREEN_H), rng.choice((0.93, 1.08)))
        c.ellipse((x - rx, y - ry, x + rx, y + ry), col, None)


def road(c, theme, curve, stops, goal):
    """The road: dark edge, surface, a dotted middle line, a round pad at every stop
    and a golden ring at the goal, where the boss waits."""
    edge, surface = shade(theme.road, 0.6), theme.road
    c.line(curve, edge, ROAD + 8)
    c.line(curve, surface, ROAD)
    light = shade(surface, 1.3)
    walked = 0.0
    for a, b in zip(curve, curve[1:]):
        walked += math.dist(a, b)
        if walked > 16:
            walked = 0.0
            c.circle(b[0], b[1], 2.6, light, None)
    for x, y in stops:
        c.circle(x, y, ROAD * 0.75, shade(surface, 0.9), edge, 4)
    c.circle(goal[0], goal[1], ROAD * 1.1, GOLD, shade(GOLD, 0.5), 5)
    c.circle(goal[0], goal[1], ROAD * 0.75, shade(surface, 0.9), edge, 4)


def scenery(c, theme, rng, curve):
    """Theme pictures scattered on a jittered grid, kept clear of the road."""
    placed = []
    kinds = list(theme.scenery.replace("\ufe0f", ""))
    for gy in range(30, SCREEN_H, 62):
        for gx in range(30, MAP_W, 62):
            x, y = gx + rng.uniform(-18, 18), gy + rng.uniform(-18, 18)
            size = rng.uniform(34, 54)
            clear = ROAD / 2 + size / 2 + 8
            if any(math.dist((x, y), p) < clear for p in curve[::2]):
                continue
            if any(math.dist((x, y), (px, py)) < (size + ps) / 2 for px, py, ps in placed):
                continue
            placed.append((x, y, size))
    for x, y, size in sorted(placed, key=lambda p: p[1]):
        c.ellipse((x - size * 0.4, y + size * 0.32, x + size * 0.4, y + size * 0.5),
                  shade(theme.ground_bottom, 0.8), None)
        c.emoji(x, y, rng.choice(kinds), size)


def level_numbers(c, stops):
    """Level k's number beside the k-th marked point, as the level map counts them."""
    for k, (x, y) in enumerate(stops, 1):
        c.text(x + NUMBER_AT[0], y + NUMBER_AT[1], str(k), 22, WHITE, INK, 4)


def map_picture(chapter, points):
    """The map picture of one chapter from its points (x, y, type) in the level file."""
    theme = THEMES[chapter]
    rng = random.Random(2000 + chapter)
    pixels = [to_screen(x, y) for x, y, _ in points]
    curve = catmull_rom(pixels, 12)
    c = Canvas(MAP_W, SCREEN_H)
    ground(c, theme, rng)
    scenery(c, theme, rng, curve)
    stops = [p for p, (_, _, t) in zip(pixels, points) if t != PATH_ONLY]
    road(c, theme, curve, stops, stops[-1])
    c.emoji(pixels[0][0], pixels[0][1] - 22, "🚩", 34)
    level_numbers(c, stops)
    return c.image().resize((MAP_W, MAP_H), Image.LANCZOS)


def write(resources):
    """Writes every chapter's map picture from the level file written before."""
    chapters = read_level_file(resources + "/data/level.txt")
    for chapter in range(1, CHAPTERS + 1):
        save(map_picture(chapter, chapters[chapter - 1]), "%s/level/map/%d_iPad_alpha.jpg" % (resources, chapter), 86)
