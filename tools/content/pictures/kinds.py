"""Chooses the ordinary pictures and gives each its sure and unsure kinds and
its rotation type, from the curated tables and the Chinese names."""

import re
from collections import Counter
from dataclasses import dataclass

from .curation import EXCLUDED, KEYWORD_NAMED, LONG_TURNS, MISLEADING, MOVED, NOUNS, SUBGROUPS, UPRIGHT

# A kind shared by fewer catalogue pictures than this is dropped: a field
# would hardly ever hold enough of it to make a target worth asking.
MIN_PICTURES_PER_KIND = 9

# Most kinds one picture lists, so that a line stays short and readable.
MAX_KINDS = 6

# A picture this much longer than wide counts as a long thing.
LONG_RATIO = 1.6


@dataclass
class Picture:
    """One ordinary picture before packing: its art, kinds and rotation."""

    name: str
    art: object
    sure: list
    unsure: list
    rota: int


def picture_name(emoji):
    """A catalogue name made of letters, digits and underscores, from the
    first short name that begins with a letter."""
    names = [n for n in emoji.short_names if n[:1].isalpha()] or emoji.short_names
    return re.sub(r"[^A-Za-z0-9]+", "_", names[0]).strip("_")


def _nouns_of(emoji):
    """(head, keyword nouns): the head is the noun the Chinese name ends with,
    taken when the name is that noun or the keywords name it too; failing
    that, a keyword noun the name holds."""
    label = emoji.label.replace(" ", "")
    banned = MISLEADING.get(label, set())
    keyword_nouns = [NOUNS[t] for t in emoji.tags if t in NOUNS and NOUNS[t] not in banned]
    head = []
    for word in sorted(NOUNS, key=len, reverse=True):
        noun = NOUNS[word]
        if label.endswith(word) and noun not in banned and (label == word or len(word) > 1 or noun in keyword_nouns):
            head = [noun]
            break
    if not head:
        head = [NOUNS[t] for t in emoji.tags if t in NOUNS and t in label and NOUNS[t] not in banned][:1]
    return head, keyword_nouns


def _unique(items, skip=()):
    seen = list(skip)
    out = []
    for item in items:
        if item not in seen:
            seen.append(item)
            out.append(item)
    return out


def _rotation(emoji, subgroup, art):
    if emoji.short_name in UPRIGHT:
        return 2
    width, height = art.size
    long = max(width, height) >= LONG_RATIO * min(width, height)
    return 1 if long and subgroup in LONG_TURNS else SUBGROUPS[subgroup][1]


def choose_pictures(emoji_list, load_art):
    """The curated ordinary pictures, each with its kinds, in catalogue order."""
    taken = Counter()
    pictures = []
    used_names = set()
    for emoji in emoji_list:
        subgroup = MOVED.get(emoji.short_name, emoji.subgroup)
        group = SUBGROUPS.get(subgroup)
        if group is None or emoji.short_name in EXCLUDED or taken[subgroup] >= group[2]:
            continue
        name = picture_name(emoji)
        if name in used_names:
            continue
        taken[subgroup] += 1
        used_names.add(name)
        head, keyword_nouns = _nouns_of(emoji)
        if not head and (subgroup in KEYWORD_NAMED or not group[0]):
            head = keyword_nouns[:1]
        sure = _unique(group[0] + head)
        # A one-character token would end the unsure list when the line is
        # read, so one-character kinds are given only as sure kinds.
        unsure = [k for k in _unique(keyword_nouns, skip=sure) if len(k) > 1]
        art = load_art(emoji)
        pictures.append(Picture(name, art, sure, unsure, _rotation(emoji, subgroup, art)))
    return _share_kinds(pictures)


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
            p.sure = [k for k in p.sure if k in keep][:MAX_KINDS]
            p.unsure = [k for k in p.unsure if k in keep][: MAX_KINDS - len(p.sure)]
        kept = [p for p in pictures if p.sure or p.unsure]
        if len(kept) == len(pictures) and all(counts[k] >= MIN_PICTURES_PER_KIND for p in kept for k in p.sure + p.unsure):
            return kept
        pictures = kept
