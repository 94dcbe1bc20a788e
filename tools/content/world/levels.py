"""Chapter maps: the winding path of every chapter, its level points, and the
level file that the level map reads."""

import math
import random

FRAME_W, FRAME_H = 1024, 768
PATH_ONLY, NORMAL, COIN, BOSS = 0, 1, 2, 3
CHAPTERS = 7
# Levels per chapter and the level numbers (1-based) that are coin levels.
LEVELS = [12, 14, 15, 16, 17, 18, 20]
COIN_LEVELS = [(4, 9), (5, 10), (4, 8, 12), (6, 11), (5, 10, 14), (4, 9, 14), (6, 12, 17)]


def catmull_rom(points, steps=16):
    """Samples the uniform Catmull-Rom curve through points,
    with the end points repeated so that the curve starts and ends on them."""
    pts = [points[0]] + list(points) + [points[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for s in range(steps):
            t = s / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[k] + (p2[k] - p0[k]) * t
                                    + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                                    + (3 * p1[k] - p0[k] - 3 * p2[k] + p3[k]) * t3)
                             for k in range(2)))
    out.append(tuple(points[-1]))
    return out


def _route(rng, rows, flip_x, flip_y):
    """A serpentine guide line across the frame: rows alternate direction; the start
    corner depends on the flips, so the chapters' roads differ."""
    top, bottom = 665, 100
    guide = []
    for r in range(rows):
        y = top - (top - bottom) * r / (rows - 1)
        xs = (110, 920) if r % 2 == 0 else (920, 110)
        wob = rng.uniform(-40, 40)
        guide += [(xs[0], y + wob), ((xs[0] * 2 + xs[1]) / 3, y - wob), ((xs[0] + xs[1] * 2) / 3, y + wob),
                  (xs[1], y - wob * 0.5)]
    guide = [(FRAME_W - x if flip_x else x, FRAME_H - y if flip_y else y) for x, y in guide]
    return catmull_rom(guide, 24)


def _at_length(curve, targets):
    """Points of a sampled curve at the given arc lengths, with the local direction."""
    out, acc, j = [], 0.0, 0
    for t in targets:
        while j < len(curve) - 2:
            seg = math.dist(curve[j], curve[j + 1])
            if acc + seg >= t:
                break
            acc += seg
            j += 1
        a, b = curve[j], curve[j + 1]
        seg = math.dist(a, b) or 1.0
        f = min(1.0, max(0.0, (t - acc) / seg))
        out.append(((a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f),
                    ((b[0] - a[0]) / seg, (b[1] - a[1]) / seg)))
    return out


def chapter_points(chapter):
    """The map points (x, y, type) of a chapter, in path order."""
    rng = random.Random(1000 + chapter)
    levels = LEVELS[chapter - 1]
    curve = _route(rng, 3 if levels < 16 else 4, chapter % 2 == 0, chapter in (3, 6))
    total = sum(math.dist(curve[i], curve[i + 1]) for i in range(len(curve) - 1))
    # One level every `step` along the route, each preceded by a bend point.
    step = total / levels
    targets = [0.0]
    for k in range(1, levels + 1):
        targets += [step * (k - 0.5), step * k]
    points = []
    for i, ((x, y), (dx, dy)) in enumerate(_at_length(curve, targets)):
        if i == 0:
            points.append((x, y, PATH_ONLY))
            continue
        if i % 2 == 1:
            bend = rng.choice((-1, 1)) * rng.uniform(14, 26)
            points.append((x - dy * bend, y + dx * bend, PATH_ONLY))
            continue
        level = i // 2
        kind = BOSS if level == levels else COIN if level in COIN_LEVELS[chapter - 1] else NORMAL
        points.append((x, y, kind))
    return [(round(x, 1), round(y, 1), t) for x, y, t in points]


def level_file():
    """The text of the level file: one "level" line per chapter, its points, a
    "-1" separator between chapters, and "End"."""
    lines = []
    for c in range(1, CHAPTERS + 1):
        if c > 1:
            lines.append("-1")
        lines.append("level %d" % c)
        lines += ["%g %g %d" % p for p in chapter_points(c)]
    lines.append("End")
    return "\n".join(lines) + "\n"


def read_level_file(path):
    """The chapters' points (x, y, type) of a level file this module wrote."""
    chapters = []
    with open(path, encoding="utf-8") as f:
        for line in f.read().split("\n"):
            tokens = line.split()
            if not tokens or tokens[0] in ("-1", "End"):
                continue
            if tokens[0] == "level":
                chapters.append([])
            else:
                chapters[-1].append((float(tokens[0]), float(tokens[1]), int(tokens[2])))
    return chapters


def write(resources):
    """Writes the level file."""
    with open(resources + "/data/level.txt", "w", encoding="utf-8") as f:
        f.write(level_file())
