"""Chooses the ordinary pictures and gives each its kinds, by the written
rules of kind_rules, and its rotation type."""

import re
from collections import Counter
from dataclasses import dataclass, field

from .curation import EXCLUDED, LONG_TURNS, MOVED, SUBGROUPS, UPRIGHT
from .kind_rules import kinds_of

# A kind shared by fewer catalogue pictures than this is dropped: a field
# would hardly ever hold enough of it to make a target worth asking.
MIN_PICTURES_PER_KIND = 9

# Most kinds one picture lists, so that a line stays short and readable.
MAX_KINDS = 6

# A picture this much longer than wide counts as a long thing.
LONG_RATIO = 1.6


@dataclass
class Picture:
    """One ordinary picture before packing: its art, kinds and rotation, and
    where it comes from (its Chinese name and emoji subgroup) for the review."""

    name: str
    art: object
    sure: list
    unsure: list
    rota: int
    label: str = ""
    subgroup: str = ""
    tags: list = field(default_factory=list)
    long_sides: range = None


def picture_name(emoji):
    """A catalogue name made of letters, digits and underscores, from the
    first short name that begins with a letter."""
    names = [n for n in emoji.short_names if n[:1].isalpha()] or emoji.short_names
    return re.sub(r"[^A-Za-z0-9]+", "_", names[0]).strip("_")


def _rotation(emoji, subgroup, art):
    if emoji.short_name in UPRIGHT:
        return 2
    width, height = art.size
    long = max(width, height) >= LONG_RATIO * min(width, height)
    return 1 if long and subgroup in LONG_TURNS else SUBGROUPS[subgroup][0]


def candidates(emoji_list, load_art):
    """Every picture the curated groups offer, with the kinds its rules give
    (none for a picture that belongs nowhere or is left out), in emoji order."""
    taken = Counter()
    pictures = []
    used_names = set()
    for emoji in emoji_list:
        subgroup = MOVED.get(emoji.short_name, emoji.subgroup)
        group = SUBGROUPS.get(subgroup)
        if group is None or emoji.short_name in EXCLUDED or taken[subgroup] >= group[1]:
            continue
        name = picture_name(emoji)
        if name in used_names:
            continue
        taken[subgroup] += 1
        used_names.add(name)
        art = load_art(emoji)
        rota = _rotation(emoji, subgroup, art)
        pictures.append(Picture(name, art, kinds_of(name, subgroup), [], rota, emoji.label, subgroup, list(emoji.tags)))
    return pictures


def choose_pictures(candidate_pictures):
    """The curated ordinary pictures that belong to a kind, in catalogue order."""
    return _share_kinds([p for p in candidate_pictures if p.sure])


def without_kinds(pictures, names):
    """The pictures with those kinds taken off, and then shared as above."""
    for p in pictures:
        p.sure = [k for k in p.sure if k not in names]
        p.unsure = [k for k in p.unsure if k not in names]
    return _share_kinds(pictures)


def _share_kinds(pictures):
    """Keeps only kinds that enough pictures share, then drops pictures left
    without a kind; repeated until nothing changes."""
    while True:
        counts = Counter(k for p in pictures for k in set(p.sure + p.unsure))
        keep = {k for k, n in counts.items() if n >= MIN_PICTURES_PER_KIND}
        for p in pictures:
            p.sure = [k for k in p.sure if k in keep]
            p.unsure = [k for k in p.unsure if k in keep]
            if len(p.sure + p.unsure) > MAX_KINDS:
                raise SystemExit(f"picture {p.name} is in more than {MAX_KINDS} kinds: {' '.join(p.sure + p.unsure)}")
        kept = [p for p in pictures if p.sure or p.unsure]
        if len(kept) == len(pictures) and all(counts[k] >= MIN_PICTURES_PER_KIND for p in kept for k in p.sure + p.unsure):
            return kept
        pictures = kept
