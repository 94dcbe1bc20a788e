"""How big a picture's drawn ink is on the field, where the game shows it at
0.8 of its catalogue size: a finger must be able to tap it, and it must not
crowd out its neighbours. The ink is the pixels at least half opaque, not
the frame around them."""

FIELD_SCALE = 0.8
INK_ALPHA = 128
MIN_SHORT_UNITS = 28
MAX_LONG_UNITS = 110


def ink_size(image):
    """Width and height in pixels of the image's ink (0, 0 for none)."""
    bounds = image.getchannel("A").point(lambda a: 255 if a >= INK_ALPHA else 0).getbbox()
    return (bounds[2] - bounds[0], bounds[3] - bounds[1]) if bounds else (0, 0)


def field_problem(image):
    """Why the image's ink is too small or too large on the field, or None."""
    width, height = (side * FIELD_SCALE for side in ink_size(image))
    if min(width, height) < MIN_SHORT_UNITS:
        return f"ink {width:.0f}x{height:.0f} on the field, shorter side under {MIN_SHORT_UNITS}"
    if max(width, height) > MAX_LONG_UNITS:
        return f"ink {width:.0f}x{height:.0f} on the field, longer side over {MAX_LONG_UNITS}"
    return None
