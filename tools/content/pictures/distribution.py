"""How many pictures of each kind the game's fields offer, measured on
simulated fields of the design screen."""

import random
from collections import Counter

from .field import Field

FIELDS = 24
SEED = 11
# The fewest pictures of a kind a field should offer on average: the first
# levels already ask for up to two pictures of a kind.
MIN_MEAN_PER_FIELD = 2.0


def measure(entries, kinds):
    """(kind -> per-field counts over the simulated fields, mean pictures per field)."""
    names = {k for e in entries if e.key in kinds for k in kinds[e.key].all()}
    per_kind = {name: [] for name in names}
    rng = random.Random(SEED)
    placed = 0
    for _ in range(FIELDS):
        field = Field.from_catalogue(entries, kinds, rng)
        placed += len(field.fill())
        counts = field.kind_counts()
        for name in names:
            per_kind[name].append(counts.get(name, 0))
    return per_kind, placed / FIELDS


def rare_kinds(entries, kinds):
    """kind -> its mean pictures per field, for every kind a field offers too few of."""
    per_kind, _ = measure(entries, kinds)
    means = {name: sum(c) / len(c) for name, c in per_kind.items()}
    return {name: mean for name, mean in sorted(means.items()) if mean < MIN_MEAN_PER_FIELD}


def shortfalls(entries, kinds):
    """An error text for every kind a field offers too few of."""
    return [
        f"kind {name} averages {mean:.1f} pictures per field (needs {MIN_MEAN_PER_FIELD})"
        for name, mean in rare_kinds(entries, kinds).items()
    ]


def report(entries, kinds):
    """Lines describing the distribution: per kind its catalogue pictures and
    its mean, lowest and highest count on a field."""
    per_kind, mean_placed = measure(entries, kinds)
    in_catalogue = Counter(k for key, rec in kinds.items() for k in set(rec.all()))
    lines = [
        f"kinds: {len(per_kind)}; simulated fields: {FIELDS}; pictures per field: {mean_placed:.0f}",
        "kind  catalogue-pictures  mean/min/max per field",
    ]
    for name, counts in sorted(per_kind.items(), key=lambda item: -sum(item[1])):
        lines.append(f"{name}  {in_catalogue[name]}  {sum(counts) / len(counts):.1f}/{min(counts)}/{max(counts)}")
    return lines
