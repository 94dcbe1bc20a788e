"""Review sheet of the world pictures: every required picture over a checkerboard
with its name, so a person can see the whole look at once (written to out/)."""

import os

from PIL import Image, ImageDraw

from draw import font
import required

SHEET_W, CELL = 1800, 220


def _thumb(path):
    with Image.open(path) as im:
        im = im.convert("RGBA")
        im.thumbnail((CELL - 10, CELL - 34))
        return im


def sheet(resources):
    """The review sheet of every required picture."""
    names = [p for p, _ in required.entries() if p.endswith((".png", ".jpg"))]
    per_row = SHEET_W // CELL
    rows = (len(names) + per_row - 1) // per_row
    out = Image.new("RGBA", (SHEET_W, rows * CELL), (255, 255, 255, 255))
    d = ImageDraw.Draw(out)
    for y in range(0, out.height, 12):
        for x in range(0, SHEET_W, 12):
            if (x // 12 + y // 12) % 2:
                d.rectangle((x, y, x + 11, y + 11), fill=(226, 226, 226, 255))
    for i, name in enumerate(names):
        x, y = (i % per_row) * CELL, (i // per_row) * CELL
        full = os.path.join(resources, name)
        if os.path.isfile(full):
            im = _thumb(full)
            out.alpha_composite(im, (x + (CELL - im.width) // 2, y + 4))
        d.text((x + CELL / 2, y + CELL - 14), name, font=font(13), fill=(60, 40, 30), anchor="mm")
    return out


def write(resources, out_dir):
    """Writes out/world-pictures.png."""
    os.makedirs(out_dir, exist_ok=True)
    sheet(resources).convert("RGB").save(os.path.join(out_dir, "world-pictures.png"))
