"""Review sheets written to out/: every catalogue picture with its kinds, the
special pictures' frames, a screenshot-sized view of a crowded field, the
whole field, the kinds distribution, and a sheet per kind with its members
beside the pictures nearest to it that it leaves out. Built from the written
Resources files, so they show what the game will read."""

import random

from PIL import Image, ImageDraw, ImageFont

from . import distribution
from .kind_rules import KINDS as KIND_RULES, LEFT_OUT, rule_of
from .catalogue import CATALOGUE, KINDS, SPECIAL_SET, read_catalogue, read_kinds
from .field import MARGIN, SCALE, Field

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
CELL_W, CELL_H = 176, 210
COLUMNS, ROWS = 10, 8
PAPER = (255, 244, 226)
INK = (92, 56, 32)
FIELD_BG = (250, 226, 190)
PREVIEW_SEED = 3
SCREEN_HEIGHT = 480
LIFT = SCREEN_HEIGHT * 0.025  # the game raises the field by 2.5% of the screen height


class Atlases:
    """Opens each atlas once and cuts frames out of it."""

    def __init__(self, resources):
        self.resources = resources
        self.open = {}

    def _sheet(self, entry):
        if entry.image_file not in self.open:
            self.open[entry.image_file] = Image.open(self.resources / entry.image_file).convert("RGBA")
        return self.open[entry.image_file]

    def frame(self, entry):
        """The picture's first frame."""
        return self._sheet(entry).crop((entry.x, entry.y, entry.x + entry.width, entry.y + entry.height))

    def strip(self, entry):
        """All of the picture's frames side by side."""
        right = entry.x + entry.width * entry.frames
        return self._sheet(entry).crop((entry.x, entry.y, right, entry.y + entry.height))


def _fit(image, width, height):
    factor = min(1.0, width / image.width, height / image.height)
    return image.resize((max(1, int(image.width * factor)), max(1, int(image.height * factor))), Image.LANCZOS)


def _cell_text(entry, kinds):
    if entry.set_name == SPECIAL_SET:
        return [entry.key, f"{entry.width}x{entry.height} x{entry.frames}", "special"]
    if kinds is None:
        return [entry.key, f"{entry.width}x{entry.height}", "(no kinds)"]
    return [entry.key, f"{entry.width}x{entry.height} r{kinds.rota}", " ".join(kinds.sure), "? " + " ".join(kinds.unsure)]


def contact_sheets(resources, out, entries, kinds):
    """Pages of COLUMNS x ROWS cells, each a picture with key, size and kinds."""
    atlases = Atlases(resources)
    font = ImageFont.truetype(FONT, 13)
    per_page = COLUMNS * ROWS
    for stale in out.glob("contact_*.png"):
        stale.unlink()
    for page_no in range((len(entries) + per_page - 1) // per_page):
        page = Image.new("RGB", (COLUMNS * CELL_W, ROWS * CELL_H), PAPER)
        draw = ImageDraw.Draw(page)
        for slot, entry in enumerate(entries[page_no * per_page : (page_no + 1) * per_page]):
            left, top = slot % COLUMNS * CELL_W, slot // COLUMNS * CELL_H
            art = _fit(atlases.strip(entry), CELL_W - 8, 140)
            page.paste(art, (left + (CELL_W - art.width) // 2, top + 4 + (140 - art.height) // 2), art)
            for line_no, text in enumerate(_cell_text(entry, kinds.get(entry.key))):
                draw.text((left + 4, top + 146 + 15 * line_no), text[:24], font=font, fill=INK)
            draw.rectangle((left, top, left + CELL_W - 1, top + CELL_H - 1), outline=(230, 200, 170))
        page.save(out / f"contact_{page_no + 1}.png")


def _render(field, atlases, height):
    """The field's pictures at 1 unit = 1 pixel, bottom row at the margin."""
    image = Image.new("RGB", (field.width, height), FIELD_BG)
    for p in field.placed:
        art = atlases.frame(p.entry)
        art = art.resize((max(1, int(art.width * SCALE)), max(1, int(art.height * SCALE))), Image.LANCZOS)
        art = art.rotate(-p.angle, Image.BICUBIC, expand=True)
        cx, cy = p.cx, height - (LIFT + MARGIN + p.cy)
        image.paste(art, (int(cx - art.width / 2), int(cy - art.height / 2)), art)
    return image


def special_sheet(resources, out, entries):
    """The special pictures' frames, one picture a row, at twice their size."""
    atlases = Atlases(resources)
    strips = [atlases.strip(e) for e in entries if e.set_name == SPECIAL_SET]
    sheet = Image.new("RGB", (2 * max(s.width for s in strips), 2 * sum(s.height for s in strips)), PAPER)
    top = 0
    for strip in strips:
        big = strip.resize((2 * strip.width, 2 * strip.height), Image.LANCZOS)
        sheet.paste(big, (0, top), big)
        top += big.height
    sheet.save(out / "specials.png")


def field_previews(resources, out, entries, kinds):
    """A crowded field as one 800 x 480 screen (shown at twice the size) and whole."""
    field = Field.from_catalogue(entries, kinds, random.Random(PREVIEW_SEED))
    field.fill()
    whole = _render(field, Atlases(resources), SCREEN_HEIGHT)
    whole.save(out / "field_whole.png")
    screen = whole.crop((0, 0, 800, SCREEN_HEIGHT))
    screen.resize((1600, 2 * SCREEN_HEIGHT), Image.LANCZOS).save(out / "field_screen.png")
    return len(field.placed)


KIND_THUMB = 72
KIND_CELL_W, KIND_CELL_H = 112, 112
KIND_COLUMNS = 12
MOST_NEAR = 36


def _near_rank(kind, candidate, members):
    """How near a left-out picture is to the kind (lower is nearer), or None
    when it is not near: named in the rule's exceptions, of the kind's emoji
    groups (its members' when it names its members one by one), or named
    after the kind or a member."""
    groups = set(kind.groups) or {m.subgroup for m in members}
    if candidate.name in kind.without or (candidate.name in LEFT_OUT and candidate.subgroup in groups):
        return 0
    if candidate.subgroup in groups:
        return 1
    words = [kind.name] + [m.label for m in members if len(m.label) > 1]
    if any(w in text for w in words for text in [candidate.label] + candidate.tags):
        return 2
    return None


def _kind_cells(draw, page, font, top, items):
    """Draws (art, caption lines) cells in rows from top; returns the y below them."""
    for slot, (art, lines) in enumerate(items):
        left, cell_top = slot % KIND_COLUMNS * KIND_CELL_W, top + slot // KIND_COLUMNS * KIND_CELL_H
        thumb = _fit(art, KIND_THUMB, KIND_THUMB)
        page.paste(thumb, (left + (KIND_CELL_W - thumb.width) // 2, cell_top + (KIND_THUMB - thumb.height) // 2), thumb)
        for line_no, text in enumerate(lines):
            draw.text((left + 3, cell_top + KIND_THUMB + 4 + 14 * line_no), text[:14], font=font, fill=INK)
    return top + (len(items) + KIND_COLUMNS - 1) // KIND_COLUMNS * KIND_CELL_H


def _wrapped(text, font, width):
    lines, line = [], ""
    for word in text.split(" "):
        if line and font.getlength(line + " " + word) > width:
            lines.append(line)
            line = word
        else:
            line = f"{line} {word}".strip()
    return lines + [line]


def kind_sheets(resources, out, candidates):
    """One sheet per kind of the kinds file, out/kind_NN_<name>.png: its rule,
    its members as the game shows them, and the pictures nearest to it that
    it leaves out (those in the game with their own kinds, the others marked
    as left out of the game), so a reader can check both ways."""
    entries = {e.name: e for e in read_catalogue(resources / CATALOGUE) if e.set_name != SPECIAL_SET}
    records = {key.split("_", 1)[1]: rec for key, rec in read_kinds(resources / KINDS).items()}
    atlases = Atlases(resources)
    used = {k for rec in records.values() for k in rec.all()}
    names = [k.name for k in KIND_RULES if k.name in used] + sorted(used - {k.name for k in KIND_RULES})
    for stale in out.glob("kind_*.png"):
        stale.unlink()
    small, big = ImageFont.truetype(FONT, 12), ImageFont.truetype(FONT, 20)
    width = KIND_COLUMNS * KIND_CELL_W
    for number, name in enumerate(names, 1):
        kind = rule_of(name)
        members = [c for c in candidates if c.name in records and name in records[c.name].all()]
        ranked = sorted(
            (rank, order, c) for order, c in enumerate(candidates)
            if kind and c not in members and (rank := _near_rank(kind, c, members)) is not None
        )[:MOST_NEAR]
        near = []
        for _, _, c in ranked:
            there = records.get(c.name)
            art = atlases.frame(entries[c.name]) if there else c.art
            near.append((art, [c.label, c.name, " ".join(there.all()) if there else "(not in game)"]))
        shown = [(atlases.frame(entries[c.name]), [c.label, c.name]) for c in members]
        rule = _wrapped(f"{name}: {kind.rule if kind else 'NO WRITTEN RULE'}", big, width - 20)
        rows = lambda n: (n + KIND_COLUMNS - 1) // KIND_COLUMNS
        height = 40 + 26 * len(rule) + 30 + rows(len(shown)) * KIND_CELL_H + 40 + rows(len(near)) * KIND_CELL_H + 10
        page = Image.new("RGB", (width, height), PAPER)
        draw = ImageDraw.Draw(page)
        y = 10
        for line in rule:
            draw.text((10, y), line, font=big, fill=INK)
            y += 26
        draw.text((10, y + 4), f"members ({len(shown)})", font=big, fill=INK)
        y = _kind_cells(draw, page, small, y + 34, shown)
        draw.line((0, y + 6, width, y + 6), fill=(200, 150, 110), width=2)
        draw.text((10, y + 10), f"left out, nearest first ({len(near)})", font=big, fill=INK)
        _kind_cells(draw, page, small, y + 40, near)
        page.save(out / f"kind_{number:02d}_{name}.png")


def write_all(resources, out):
    """Every review file."""
    out.mkdir(parents=True, exist_ok=True)
    entries = read_catalogue(resources / CATALOGUE)
    kinds = read_kinds(resources / KINDS)
    contact_sheets(resources, out, entries, kinds)
    special_sheet(resources, out, entries)
    placed = field_previews(resources, out, entries, kinds)
    lines = distribution.report(entries, kinds)
    lines.insert(0, f"preview field: {placed} pictures placed")
    (out / "kinds_distribution.txt").write_text("\n".join(lines) + "\n", encoding="utf-8")
    print("\n".join(lines[:12]))
