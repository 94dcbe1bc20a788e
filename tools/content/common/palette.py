"""The game's shared colours: one warm palette for every generated picture."""

# Soft outline drawn around every shape.
OUTLINE = (107, 62, 38)
# Paper-like light fill of panels and cards.
CREAM = (255, 243, 220)
# Slightly darker cream for inner areas of panels.
SAND = (246, 222, 180)
# Main accent of buttons and frames.
ORANGE = (245, 161, 66)
# Warm red accent (warnings, hearts, bosses).
CORAL = (238, 108, 77)
# Bright highlight (coins, stars, titles).
GOLD = (255, 210, 90)
# Cool accent used sparingly for contrast.
TEAL = (63, 167, 163)
# Grass and nature.
GREEN = (140, 198, 90)
# Sky.
SKY = (158, 216, 240)
# Deep night blue for dark areas.
NIGHT = (52, 58, 94)
# Text on light backgrounds.
INK = (84, 48, 30)
# Plain white for text on coloured buttons.
WHITE = (255, 255, 255)


def shade(color, factor):
    """Darkens (factor < 1) or lightens (factor > 1, towards white) a colour."""
    if factor <= 1:
        return tuple(int(c * factor) for c in color[:3])
    return tuple(int(c + (255 - c) * (factor - 1)) for c in color[:3])


def mix(a, b, t):
    """The colour a fraction t of the way from a to b."""
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))
