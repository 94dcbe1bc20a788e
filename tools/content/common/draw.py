"""Drawing primitives of the game's look: flat shapes with soft outlines, drawn
four times larger and scaled down so that every edge is smooth."""

import math
import os

from PIL import Image, ImageDraw, ImageFilter, ImageFont

from palette import OUTLINE, WHITE, shade

SS = 4
CHINESE_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
_fonts = {}
_emoji_cache = {}


def font(size):
    """The Chinese label font at a pixel size (cached)."""
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(CHINESE_FONT, size)
    return _fonts[size]


def emoji_image(char):
    """The colour emoji artwork of one character, cropped to its visible bounds."""
    if char not in _emoji_cache:
        if not os.path.exists(EMOJI_FONT):
            raise SystemExit("missing %s: apt-get install fonts-noto-color-emoji" % EMOJI_FONT)
        face = ImageFont.truetype(EMOJI_FONT, 109)
        im = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
        ImageDraw.Draw(im).text((12, 12), char, font=face, embedded_color=True)
        _emoji_cache[char] = im.crop(im.getbbox())
    return _emoji_cache[char]


class Canvas:
    """A picture under construction; coordinates are final pixels, y down."""

    def __init__(self, w, h, bg=None):
        self.w, self.h = w, h
        self.im = Image.new("RGBA", (w * SS, h * SS), bg + (255,) if bg else (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.im)

    @staticmethod
    def _s(v):
        return [round(x * SS) for x in v]

    def rect(self, box, r, fill, outline=OUTLINE, width=3):
        """A rounded rectangle with the soft outline."""
        self.d.rounded_rectangle(self._s(box), round(r * SS), fill=fill,
                                 outline=outline, width=round(width * SS) if outline else 0)

    def ellipse(self, box, fill, outline=OUTLINE, width=3):
        """An ellipse inside box."""
        self.d.ellipse(self._s(box), fill=fill, outline=outline,
                       width=round(width * SS) if outline else 0)

    def circle(self, cx, cy, r, fill, outline=OUTLINE, width=3):
        """A circle around (cx, cy)."""
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def polygon(self, points, fill, outline=OUTLINE, width=3):
        """A closed polygon; the outline is drawn as a joined line."""
        pts = [(x * SS, y * SS) for x, y in points]
        self.d.polygon(pts, fill=fill)
        if outline:
            self.d.line(pts + [pts[0]], fill=outline, width=round(width * SS), joint="curve")

    def line(self, points, color, width):
        """A polyline with round joints and round ends."""
        pts = [(x * SS, y * SS) for x, y in points]
        w = round(width * SS)
        self.d.line(pts, fill=color, width=w, joint="curve")
        for x, y in (pts[0], pts[-1]):
            self.d.ellipse((x - w / 2, y - w / 2, x + w / 2, y + w / 2), fill=color)

    def text(self, cx, cy, text, size, fill=WHITE, stroke=OUTLINE, stroke_width=None, anchor="mm"):
        """Text centred on (cx, cy) by default, with an outline for contrast."""
        sw = max(1, size // 12) if stroke_width is None else stroke_width
        self.d.multiline_text((cx * SS, cy * SS), text, font=font(size * SS), fill=fill,
                              anchor=anchor, align="center", spacing=size * SS // 4,
                              stroke_width=sw * SS if stroke else 0, stroke_fill=stroke)

    def emoji(self, cx, cy, char, size, angle=0):
        """An emoji whose longer side is size, centred on (cx, cy)."""
        src = emoji_image(char)
        k = size * SS / max(src.size)
        im = src.resize((max(1, round(src.width * k)), max(1, round(src.height * k))), Image.LANCZOS)
        if angle:
            im = im.rotate(angle, resample=Image.BICUBIC, expand=True)
        self.paste(im, cx * SS - im.width / 2, cy * SS - im.height / 2, scaled=True)

    def paste(self, im, x, y, scaled=False):
        """Composites an RGBA picture with its top-left at (x, y)."""
        if not scaled:
            im = im.resize((im.width * SS, im.height * SS), Image.LANCZOS)
            x, y = x * SS, y * SS
        x, y = round(x), round(y)
        left, top = max(0, -x), max(0, -y)
        right, bottom = min(im.width, self.im.width - x), min(im.height, self.im.height - y)
        if right > left and bottom > top:
            self.im.alpha_composite(im.crop((left, top, right, bottom)), (x + left, y + top))

    def shadow(self, box, r, alpha=70, blur=6, offset=(0, 5)):
        """A soft drop shadow under a rounded box."""
        m = 3 * blur
        x0, y0, x1, y1 = box
        w, h = x1 - x0 + 2 * m, y1 - y0 + 2 * m
        layer = Image.new("RGBA", (round(w * SS), round(h * SS)), (0, 0, 0, 0))
        ImageDraw.Draw(layer).rounded_rectangle(self._s((m, m, m + x1 - x0, m + y1 - y0)),
                                                round(r * SS), fill=(60, 30, 10, alpha))
        layer = layer.filter(ImageFilter.GaussianBlur(blur * SS))
        self.paste(layer, (x0 - m + offset[0]) * SS, (y0 - m + offset[1]) * SS, scaled=True)

    def image(self):
        """The finished picture at its final size."""
        return self.im.resize((self.w, self.h), Image.LANCZOS)


def panel(c, box, fill, r=24, width=4, shadow=True):
    """A card: drop shadow, fill, soft outline and a light band along the top."""
    x0, y0, x1, y1 = box
    if shadow:
        c.shadow(box, r)
    c.rect(box, r, fill, shade(fill, 0.55), width)
    inset = width + 3
    band = min(r, (y1 - y0) * 0.18)
    if x1 - x0 > 2 * (inset + r) and band > 4:
        c.rect((x0 + inset + r * 0.5, y0 + inset, x1 - inset - r * 0.5, y0 + inset + band),
               band / 2, shade(fill, 1.25), None)


def button(c, box, color, text=None, size=None):
    """A raised pill button with an optional caption."""
    x0, y0, x1, y1 = box
    h = y1 - y0
    c.rect((x0, y0 + h * 0.08, x1, y1), h / 2, shade(color, 0.7), shade(color, 0.45), 3)
    c.rect((x0, y0, x1, y1 - h * 0.1), h / 2, color, shade(color, 0.45), 3)
    c.rect((x0 + h * 0.3, y0 + h * 0.12, x1 - h * 0.3, y0 + h * 0.34), h * 0.12,
           shade(color, 1.35), None)
    if text:
        c.text((x0 + x1) / 2, (y0 + y1) / 2 - h * 0.04, text, size or int(h * 0.46))


def star(c, cx, cy, r, fill, inner=0.45, width=3, outline=OUTLINE):
    """A five-pointed star."""
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.polygon(pts, fill, outline, width)


def save(im, path, quality=88):
    """Writes a PNG (alpha kept) or a JPEG (flattened), creating folders."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if path.endswith(".jpg"):
        im.convert("RGB").save(path, "JPEG", quality=quality, optimize=True)
    else:
        im.save(path, "PNG", optimize=True)
