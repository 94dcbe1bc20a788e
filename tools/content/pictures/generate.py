"""Builds the ordinary and special pictures, their atlases, the catalogue and
the kinds file under Resources/, then the review sheets under out/.

Run from tools/content (after `npm ci` there):
    /usr/bin/python3 -m pictures.generate [Resources] [out]
Paths default to the repository's Resources/ and out/. The same inputs give the same files."""

import random
import sys
from pathlib import Path

from . import atlas
from . import distribution
from . import emoji_source
from . import kinds
from . import review
from . import trick_strips as specials
from .catalogue import CATALOGUE, KINDS, SPECIAL_SET, Entry, Kinds, write_catalogue, write_kinds

SEED = 20240611
REPO = Path(__file__).resolve().parents[3]
ATLAS_DIR = "pic"


def _tappable(pictures):
    """The pictures whose ink can be made tappable on the field, each given its allowed long sides."""
    for p in pictures:
        p.long_sides = atlas.long_sides(p.art)
    thin = [p.name for p in pictures if p.long_sides is None and p.sure]
    if thin:
        print("too thin to tap on the field, taken off:", " ".join(thin))
    return [p for p in pictures if p.long_sides is not None]


def _ordinary(pictures, rng):
    """Scales and packs the pictures; returns them and their entries, set by set, and the sheets."""
    allowed = [p.long_sides for p in pictures]
    sides = atlas.settle_lone_buckets([p.art.size for p in pictures], [atlas.choose_long_side(p.art.size, rng, a) for p, a in zip(pictures, allowed)], allowed)
    images = [atlas.scale_to(p.art, side) for p, side in zip(pictures, sides)]
    placements, heights = atlas.pack([im.size for im in images])
    sheets = atlas.paste_sheets(images, placements, heights)
    set_names = [f"P{n + 2}" for n in range(len(sheets))]
    entries = [
        Entry(set_names[pl.sheet], f"{ATLAS_DIR}/{set_names[pl.sheet]}.png", p.name, pl.x, pl.y, *im.size)
        for p, im, pl in zip(pictures, images, placements)
    ]
    order = sorted(range(len(entries)), key=lambda i: entries[i].set_name)
    return [pictures[i] for i in order], [entries[i] for i in order], dict(zip(set_names, sheets))


def _specials(emoji_list):
    """The special pictures' entries and their sheet."""
    by_name = {e.short_name: e for e in emoji_list}
    strips = specials.special_strips({n: emoji_source.load_art(by_name[n]) for n in specials.SPECIAL_ART.values()})
    images = [specials.strip(frames) for frames in strips.values()]
    sizes = [im.size for im in images]
    width = atlas.narrow_width(sizes)
    placements, heights = atlas.pack(sizes, width)
    sheet = atlas.paste_sheets(images, placements, heights, width)[0]
    entries = [
        Entry(SPECIAL_SET, f"{ATLAS_DIR}/{SPECIAL_SET}.png", name, pl.x, pl.y, specials.FRAME, specials.FRAME, len(frames))
        for (name, frames), pl in zip(strips.items(), placements)
    ]
    return entries, sheet


def _kinds_records(pictures, entries):
    return [(e.key, Kinds(p.sure, p.unsure, p.rota)) for p, e in zip(pictures, entries)]


def generate(resources, out):
    """Writes every file of the pictures part under resources and the review sheets under out.
    Kinds that the packed catalogue's fields would offer too rarely are taken
    off and the pictures packed again, until every kind is offered enough."""
    emoji_list = emoji_source.load_emoji()
    candidates = kinds.candidates(emoji_list, emoji_source.load_art)
    pictures = kinds.choose_pictures(_tappable(candidates))
    special_entries, special_sheet = _specials(emoji_list)
    while True:
        pictures, ordinary_entries, sheets = _ordinary(pictures, random.Random(SEED))
        records = _kinds_records(pictures, ordinary_entries)
        rare = distribution.rare_kinds(special_entries + ordinary_entries, dict(records))
        if not rare:
            break
        print("offered too rarely, taken off:", " ".join(rare))
        pictures = kinds.without_kinds(pictures, rare)
    (resources / ATLAS_DIR).mkdir(parents=True, exist_ok=True)
    special_sheet.save(resources / ATLAS_DIR / f"{SPECIAL_SET}.png", optimize=True)
    for set_name, sheet in sheets.items():
        sheet.save(resources / ATLAS_DIR / f"{set_name}.png", optimize=True)
    write_catalogue(resources / CATALOGUE, special_entries + ordinary_entries)
    write_kinds(resources / KINDS, records)
    review.write_all(resources, out)
    review.kind_sheets(resources, out, candidates)


if __name__ == "__main__":
    generate(Path(sys.argv[1]) if len(sys.argv) > 1 else REPO / "Resources", Path(sys.argv[2]) if len(sys.argv) > 2 else REPO / "out")
