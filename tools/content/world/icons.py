"""Small icons shared by the HUD, the shop, the pause dialog and the skills:
the coin, round and square tiles holding an emoji."""

from draw import Canvas, star
from palette import GOLD, shade

# Emoji of the five tools by id: eye, time, clean, bomb, revive.
TOOL_FACES = {1: "🔍", 2: "⏳", 3: "🧹", 4: "💣", 5: "❤️"}
# Tile colour of each tool.
TOOL_COLORS = {1: (96, 176, 222), 2: (246, 190, 70), 3: (140, 198, 90), 4: (238, 108, 77),
               5: (246, 130, 160)}


def coin(c, cx, cy, r):
    """A gold coin with a rim and an embossed star."""
    c.circle(cx, cy + r * 0.08, r, shade(GOLD, 0.6), None)
    c.circle(cx, cy, r, GOLD, shade(GOLD, 0.5), max(2, r * 0.08))
    c.circle(cx, cy, r * 0.74, shade(GOLD, 1.15), shade(GOLD, 0.72), max(1.5, r * 0.05))
    star(c, cx, cy + r * 0.02, r * 0.46, shade(GOLD, 0.85), 0.46, max(1, r * 0.04), shade(GOLD, 0.6))
    c.ellipse((cx - r * 0.55, cy - r * 0.7, cx - r * 0.1, cy - r * 0.45), (255, 250, 220), None)


def tile(c, box, color, face, round_tile=False, emoji_scale=0.72):
    """A raised tile (rounded square or disc) with an emoji on it."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    r = min(w, h) / 2 if round_tile else min(w, h) * 0.26
    c.rect((x0, y0 + h * 0.05, x1, y1), r, shade(color, 0.65), None)
    c.rect((x0, y0, x1, y1 - h * 0.05), r, color, shade(color, 0.5), max(2, min(w, h) * 0.035))
    c.rect((x0 + w * 0.14, y0 + h * 0.06, x1 - w * 0.14, y0 + h * 0.22), h * 0.08,
           shade(color, 1.35), None)
    c.emoji((x0 + x1) / 2, (y0 + y1) / 2 - h * 0.02, face, min(w, h) * emoji_scale)


def picture(size, draw):
    """Runs draw(canvas, w, h) on a new transparent canvas and returns the picture."""
    c = Canvas(*size)
    draw(c, *size)
    return c.image()
