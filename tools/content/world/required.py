"""Reads the required-content list: every file the game opens by name, with the
picture size that the layout relies on."""

import os

LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "required.txt")


def entries():
    """(path, (w, h) or None) for every required file, numbered families expanded."""
    out = []
    with open(LIST, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if not fields or fields[0].startswith("#"):
                continue
            path, numbers, size = fields[0], [None], None
            for field in fields[1:]:
                if "-" in field:
                    first, last = map(int, field.split("-"))
                    numbers = range(first, last + 1)
                else:
                    size = tuple(map(int, field.split("x")))
            out += [(path % n if n is not None else path, size) for n in numbers]
    return out


def size(path):
    """The size the list gives for one picture."""
    for p, s in entries():
        if p == path:
            return s
    raise KeyError(path)
