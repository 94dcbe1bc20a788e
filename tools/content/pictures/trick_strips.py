"""Draws the five special pictures as strips of animation frames: frame 0 is
the picture at rest, the later frames play its effect once when tapped."""

import math
import random

from PIL import Image, ImageDraw, ImageEnhance

FRAME = 100  # pixels of one square frame
SUPER = 4  # frames are drawn this much larger and then reduced, for soft edges
BODY = 70  # long side of the emoji art inside a frame at rest

# Warm palette shared by the effects.
GOLD = (255, 214, 64)
ORANGE = (255, 140, 30)
RED = (228, 60, 40)
CREAM = (255, 248, 220)
BROWN = (122, 74, 40)
DARK_BROWN = (84, 48, 24)
SMOKE = (150, 140, 132)
OUTLINE = (90, 50, 30)

SPECIAL_ART = {"time": "alarm_clock", "coin": "coin", "boxOpen": "gift", "shitExplode": "hankey", "bombExplode": "bomb"}


class Canvas:
    """One frame being drawn at the enlarged size."""

    def __init__(self):
        self.size = FRAME * SUPER
        self.image = Image.new("RGBA", (self.size, self.size), (0, 0, 0, 0))

    def layer(self):
        """A new transparent layer to draw on; merge it with add()."""
        return Image.new("RGBA", self.image.size, (0, 0, 0, 0))

    def add(self, layer, opacity=1.0):
        if opacity < 1.0:
            layer.putalpha(layer.getchannel("A").point(lambda a: int(a * opacity)))
        self.image.alpha_composite(layer)

    def art(self, art, scale_x=1.0, scale_y=1.0, angle=0.0, dx=0.0, dy=0.0, opacity=1.0):
        """Pastes the body art centred, squashed, turned and moved (in frame pixels)."""
        base = BODY * SUPER / max(art.size)
        w = max(1, int(art.width * base * scale_x))
        h = max(1, int(art.height * base * scale_y))
        piece = art.resize((w, h), Image.LANCZOS).rotate(angle, Image.BICUBIC, expand=True)
        layer = self.layer()
        cx = self.size / 2 + dx * SUPER
        cy = self.size / 2 + dy * SUPER
        layer.alpha_composite(piece, (int(cx - piece.width / 2), int(cy - piece.height / 2)))
        self.add(layer, opacity)

    def done(self):
        return self.image.resize((FRAME, FRAME), Image.LANCZOS)


def _star(draw, cx, cy, outer, inner, points, fill, turn=0.0):
    corners = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + math.pi * i / points
        corners.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    draw.polygon(corners, fill=fill, outline=OUTLINE, width=SUPER * 2)


def _px(value):
    return int(value * SUPER)


def _spin_coin(art):
    frames = []
    for squash in (1.0, 0.66, 0.28, 0.0, 0.28, 0.66):
        canvas = Canvas()
        if squash == 0.0:
            layer = canvas.layer()
            draw = ImageDraw.Draw(layer)
            c = canvas.size / 2
            draw.rounded_rectangle(
                (c - _px(5), c - _px(BODY / 2), c + _px(5), c + _px(BODY / 2)), radius=_px(4), fill=GOLD, outline=OUTLINE, width=_px(2)
            )
            canvas.add(layer)
        else:
            shown = art if len(frames) < 3 else art.transpose(Image.FLIP_LEFT_RIGHT)
            canvas.art(shown, scale_x=squash)
        if len(frames) in (0, 3):
            _star(ImageDraw.Draw(canvas.image), _px(80), _px(20), _px(9), _px(3), 4, CREAM)
        frames.append(canvas.done())
    return frames


def _ring_clock(art):
    frames = []
    for step, angle in enumerate((0, -22, 20, -22, 20, -8)):
        canvas = Canvas()
        if step in (1, 2, 3, 4):
            layer = canvas.layer()
            draw = ImageDraw.Draw(layer)
            for side in (-1, 1):
                for k, radius in enumerate((40, 47)):
                    box = (_px(50 - radius), _px(46 - radius), _px(50 + radius), _px(46 + radius))
                    start = -140 if side < 0 else -60
                    draw.arc(box, start + 4 * k, start + 25 - 4 * k, fill=ORANGE, width=_px(3))
            canvas.add(layer)
        canvas.art(art, angle=angle, dx=angle / 7, dy=-2 if step % 2 else 0)
        frames.append(canvas.done())
    return frames


def _rays(canvas, cx, cy, length, count, opacity):
    """A fan of light rays pointing upwards from (cx, cy)."""
    layer = canvas.layer()
    draw = ImageDraw.Draw(layer)
    for i in range(count):
        a = math.pi * 0.8 * (i / (count - 1) - 0.5)
        tip = (cx + length * math.sin(a), cy - length * math.cos(a))
        left = (cx + _px(4) * math.sin(a - 1.2), cy - _px(4) * math.cos(a - 1.2))
        right = (cx + _px(4) * math.sin(a + 1.2), cy - _px(4) * math.cos(a + 1.2))
        draw.polygon([left, tip, right], fill=GOLD + (210,))
    canvas.add(layer, opacity)


BOX_SCALE = 0.82  # the box is drawn a little small so its lid can fly up inside the frame
BOX_DROP = 10  # and a little low


def _open_box(art):
    lid_h = int(art.height * 0.40)
    lid, body = art.crop((0, 0, art.width, lid_h)), art.crop((0, lid_h, art.width, art.height))
    scale = BODY * BOX_SCALE / max(art.size)
    body_dy = BOX_DROP + lid_h * scale / 2
    lid_dy = BOX_DROP - (art.height - lid_h) * scale / 2
    opening_y = 50 + BOX_DROP + (lid_h - art.height / 2) * scale
    frames = []
    # (box turn, lid lift, box hop, lid turn, lid drift sideways) per frame
    poses = [(0, 0, 0, 0, 0), (-8, 0, -2, 0, 0), (8, 0, -2, 0, 0), (0, -10, 0, -14, -4), (0, -18, 0, -28, -12), (0, -21, 0, -40, -22)]
    for step, (turn, lift, hop, lid_turn, drift) in enumerate(poses):
        canvas = Canvas()
        if step >= 3:
            _rays(canvas, canvas.size / 2, _px(opening_y), _px(26 + 6 * step), 7, 0.55 + 0.15 * (step - 3))
        canvas.art(body, BOX_SCALE, BOX_SCALE, angle=turn, dy=body_dy + hop)
        canvas.art(lid, BOX_SCALE, BOX_SCALE, angle=turn + lid_turn, dy=lid_dy + hop + lift, dx=drift)
        if step >= 4:
            draw = ImageDraw.Draw(canvas.image)
            for k, (sx, sy) in enumerate(((62, 22), (80, 34), (70, 8))[: 2 * step - 7]):
                _star(draw, _px(sx), _px(sy), _px(7), _px(2.5), 5, GOLD, turn=0.3 * k)
        frames.append(canvas.done())
    return frames


def _splat(canvas, radius, drops, colour, opacity, seed):
    rng = random.Random(seed)
    layer = canvas.layer()
    draw = ImageDraw.Draw(layer)
    c = canvas.size / 2
    r = _px(radius)
    draw.ellipse((c - r, c - r * 0.8, c + r, c + r * 0.8), fill=colour, outline=DARK_BROWN, width=_px(2))
    for _ in range(drops):
        a = rng.uniform(0, 2 * math.pi)
        d = r * rng.uniform(0.9, 1.25)
        s = _px(rng.uniform(3, 7))
        x, y = c + d * math.cos(a), c + d * 0.8 * math.sin(a)
        draw.ellipse((x - s, y - s, x + s, y + s), fill=colour, outline=DARK_BROWN, width=_px(1.5))
    canvas.add(layer, opacity)


def _burst_dirt(art):
    frames = []
    poses = [(1.0, 1.0, 0), (1.16, 0.82, 6), (0.9, 1.12, -4)]
    for sx, sy, dy in poses:
        canvas = Canvas()
        canvas.art(art, scale_x=sx, scale_y=sy, dy=dy)
        frames.append(canvas.done())
    for step, (radius, drops, opacity, body) in enumerate(((24, 8, 1.0, 0.6), (31, 12, 1.0, 0.3), (34, 12, 0.75, 0.0))):
        canvas = Canvas()
        _splat(canvas, radius, drops, BROWN, opacity, seed=step)
        if body:
            canvas.art(art, scale_x=body * 1.3, scale_y=body, dy=4)
        frames.append(canvas.done())
    return frames


def _puffs(canvas, count, radius, spread, opacity, seed, ember=False):
    rng = random.Random(seed)
    layer = canvas.layer()
    draw = ImageDraw.Draw(layer)
    c = canvas.size / 2
    for _ in range(count):
        a = rng.uniform(0, 2 * math.pi)
        d = _px(spread) * rng.uniform(0.2, 1.0)
        r = _px(radius) * rng.uniform(0.7, 1.0)
        x, y = c + d * math.cos(a), c + d * math.sin(a)
        tone = tuple(min(255, v + rng.randint(-12, 20)) for v in SMOKE)
        draw.ellipse((x - r, y - r, x + r, y + r), fill=tone, outline=(110, 100, 95), width=_px(1.5))
    if ember:
        for _ in range(6):
            x, y = c + rng.uniform(-1, 1) * _px(34), c + rng.uniform(-1, 1) * _px(34)
            draw.ellipse((x - _px(3), y - _px(3), x + _px(3), y + _px(3)), fill=ORANGE)
    canvas.add(layer, opacity)


def _explode_bomb(art):
    fuse = (_px(78), _px(20))
    frames = []
    for step, spark in enumerate((0, 8, 12)):
        canvas = Canvas()
        shown = art if step < 2 else ImageEnhance.Color(art).enhance(1.6)
        canvas.art(shown, scale_x=1 + 0.04 * step, scale_y=1 + 0.04 * step)
        if spark:
            _star(ImageDraw.Draw(canvas.image), *fuse, _px(spark), _px(spark / 2.5), 8, GOLD, turn=0.2 * step)
        frames.append(canvas.done())
    c = FRAME * SUPER / 2
    for outer, inner, colour in ((30, 14, CREAM), (48, 26, ORANGE)):
        canvas = Canvas()
        draw = ImageDraw.Draw(canvas.image)
        _star(draw, c, c, _px(outer), _px(inner), 12, colour)
        _star(draw, c, c, _px(outer * 0.6), _px(inner * 0.6), 10, GOLD if colour == ORANGE else (255, 255, 240), turn=0.15)
        if colour == ORANGE:
            _star(draw, c, c, _px(outer * 0.3), _px(inner * 0.3), 8, RED, turn=0.3)
        frames.append(canvas.done())
    for step, opacity in enumerate((1.0, 0.6)):
        canvas = Canvas()
        _puffs(canvas, 9, 16 + 3 * step, 24 + 4 * step, opacity, seed=step, ember=step == 0)
        frames.append(canvas.done())
    return frames


DRAWERS = {"time": _ring_clock, "coin": _spin_coin, "boxOpen": _open_box, "shitExplode": _burst_dirt, "bombExplode": _explode_bomb}


def special_strips(art_by_short_name):
    """name -> list of frame images, for the five special pictures."""
    return {name: DRAWERS[name](art_by_short_name[SPECIAL_ART[name]]) for name in DRAWERS}


def strip(frames):
    """The frames side by side in one image."""
    out = Image.new("RGBA", (FRAME * len(frames), FRAME), (0, 0, 0, 0))
    for i, frame in enumerate(frames):
        out.alpha_composite(frame, (i * FRAME, 0))
    return out
