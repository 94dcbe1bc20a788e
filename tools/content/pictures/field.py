"""Fills a play field from the catalogue the way the game does, to preview
it and to measure how many pictures of each kind a field offers."""

import math
from dataclasses import dataclass

from .catalogue import SPECIAL_NAMES, SPECIAL_SET

CELL = 25
SCALE = 0.8
SWEEPS = 5
SPECIAL_CAP = 3
# The design screen's field in chapter 1: 800 x 4 x 0.9 wide, 480 x 0.95 high, margin 50.
DESIGN_WIDTH = 2880
DESIGN_HEIGHT = 456
MARGIN = 50


@dataclass
class Placed:
    """One picture on the field: centre in field units and turn in degrees."""

    entry: object
    cx: float
    cy: float
    angle: float


def _special(u):
    for bound, name in ((0.91, "time"), (0.90, "coin"), (0.75, "boxOpen"), (0.60, "shitExplode")):
        if u >= bound:
            return name
    return "bombExplode"


class Field:
    """An occupancy grid of 25-unit cells filled by repeated sweeps."""

    def __init__(self, ordinary, specials, kinds, rng, width=DESIGN_WIDTH, height=DESIGN_HEIGHT):
        self.ordinary, self.specials, self.kinds, self.rng = ordinary, specials, kinds, rng
        self.width = width
        self.height = height - 2 * MARGIN
        self.cols, self.rows = self.width // CELL, self.height // CELL
        self.taken = bytearray(self.cols * self.rows)
        self.placed = []

    @classmethod
    def from_catalogue(cls, entries, kinds, rng):
        """A design-screen field drawing from the catalogue's ordinary and special pictures."""
        ordinary = [e for e in entries if e.set_name != SPECIAL_SET]
        specials = {e.name: e for e in entries if e.set_name == SPECIAL_SET}
        return cls(ordinary, specials, kinds, rng)

    def _draw(self):
        if self.rng.random() > 0.9:
            return self.specials.get(_special(self.rng.random()))
        return self.rng.choice(self.ordinary)

    def _tilt(self):
        return self.rng.randint(1, 18) * (1 if self.rng.random() > 0.5 else -1)

    def _either(self, angle):
        return angle if self.rng.random() > 0.5 else -angle

    def _try_put(self, index, entry, w, h, angle):
        cw, ch = math.ceil(w * SCALE / CELL), math.ceil(h * SCALE / CELL)
        col, row = index % self.cols, index // self.cols
        for r in range(ch):
            start = index + r * self.cols
            if start + cw > len(self.taken) or any(self.taken[start : start + cw]):
                return False
        x, y = col * CELL, row * CELL
        if x + SCALE * w > self.width or y + SCALE * h > self.height:
            return False
        for r in range(ch):
            start = index + r * self.cols
            self.taken[start : start + cw] = b"\x01" * cw
        self.placed.append(Placed(entry, x + w / 2, y + h / 2, angle))
        return True

    def fill(self):
        """Runs the sweeps and returns the placed pictures."""
        drawn = {}
        for _ in range(SWEEPS):
            for i in range(len(self.taken)):
                if self.taken[i]:
                    continue
                entry = self._draw()
                if entry is None:
                    continue
                if entry.name in SPECIAL_NAMES:
                    drawn[entry.name] = drawn.get(entry.name, 0) + 1
                    if drawn[entry.name] > SPECIAL_CAP:
                        continue
                self._place(i, entry)
        return self.placed

    def _place(self, i, entry):
        kinds = self.kinds.get(entry.key)
        w, h = entry.width, entry.height
        rota = None if kinds is None else kinds.rota
        if rota is None:
            self._try_put(i, entry, w, h, self.rng.randint(0, 180) + self._tilt())
        elif rota == 0:
            self._try_put(i, entry, w, h, 0)
        elif rota == 1:
            self._try_put(i, entry, h, w, self._either(90) + self._tilt())
        elif rota == 2:
            self._try_put(i, entry, w, h, self._tilt())
        elif not self._try_put(i, entry, h, w, self._either(90) + self._tilt()):
            self._try_put(i, entry, w, h, self._either(180) + self._tilt())

    def kind_counts(self):
        """Kind name -> pictures on the field that list it, as the game counts them."""
        counts = {}
        for p in self.placed:
            kinds = self.kinds.get(p.entry.key)
            for name in kinds.all() if kinds else []:
                counts[name] = counts.get(name, 0) + 1
        return counts
