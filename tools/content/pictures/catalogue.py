"""Writes and reads the picture catalogue and the kinds file."""

import xml.etree.ElementTree as ET
from dataclasses import dataclass, field

CATALOGUE = "image.xml"
KINDS = "data/info.txt"
SPECIAL_SET = "P1"
SPECIAL_NAMES = ("time", "coin", "boxOpen", "shitExplode", "bombExplode")


@dataclass
class Entry:
    """One catalogue picture: its set, atlas file and first frame's rectangle."""

    set_name: str
    image_file: str
    name: str
    x: int
    y: int
    width: int
    height: int
    frames: int = 1

    @property
    def key(self):
        return f"{self.set_name}_{self.name}"

    @property
    def bucket(self):
        """The size class a swap looks in: both sides cut down to a multiple of 40."""
        return f"{self.width // 40 * 40}_{self.height // 40 * 40}"


@dataclass
class Kinds:
    """One kinds line: sure and unsure kinds and the rotation type."""

    sure: list = field(default_factory=list)
    unsure: list = field(default_factory=list)
    rota: int = 0

    def all(self):
        return self.sure + self.unsure


def write_catalogue(path, entries):
    """The catalogue XML, one Imageset per set in order of first appearance."""
    root = ET.Element("Imagesets")
    sets = {}
    for e in entries:
        if e.set_name not in sets:
            sets[e.set_name] = ET.SubElement(root, "Imageset", Name=e.set_name, Imagefile=e.image_file)
        attrs = {"Name": e.name, "XPos": str(e.x), "YPos": str(e.y), "Width": str(e.width), "Height": str(e.height)}
        attrs["AnimNum"] = str(e.frames)
        ET.SubElement(sets[e.set_name], "Image", attrs)
    ET.indent(root)
    path.write_text('<?xml version="1.0" encoding="UTF-8"?>\n' + ET.tostring(root, encoding="unicode") + "\n", encoding="utf-8")


def read_catalogue(path):
    """Every Image of every two-letter P set, in file order, as the game reads them."""
    entries = []
    for image_set in ET.parse(path).getroot().findall("Imageset"):
        set_name = image_set.get("Name", "")
        if len(set_name) != 2 or not set_name.startswith("P"):
            continue
        for image in image_set.findall("Image"):
            entries.append(
                Entry(
                    set_name,
                    image_set.get("Imagefile", ""),
                    image.get("Name", ""),
                    int(image.get("XPos", 0)),
                    int(image.get("YPos", 0)),
                    int(image.get("Width", 0)),
                    int(image.get("Height", 0)),
                    int(image.get("AnimNum", 1)),
                )
            )
    return entries


def kinds_line(key, kinds):
    """One line of the kinds file."""
    return " ".join([key] + kinds.sure + ["|"] + kinds.unsure + [str(kinds.rota)])


def write_kinds(path, records):
    """The kinds file: a line per (key, Kinds), then the closing line End."""
    path.parent.mkdir(parents=True, exist_ok=True)
    lines = [kinds_line(key, kinds) for key, kinds in records]
    path.write_text("\n".join(lines + ["End"]) + "\n", encoding="utf-8")


def _counts_as_number(token):
    return all(c.isdigit() for c in token[:-1])


def _leading_int(token):
    digits = ""
    for c in token:
        if not c.isdigit():
            break
        digits += c
    return int(digits) if digits else 0


def parse_kinds_line(line):
    """The (key, Kinds) a line gives, or None for a line the game skips.
    Characters are counted as code points, which is the stricter reading
    for one-character kinds."""
    tokens = [t for t in line.split(" ") if t]
    if len(tokens) < 2 or "|" not in tokens[1:]:
        return None
    bar = tokens.index("|", 1)
    after = tokens[bar + 1 :]
    if not after:
        return None
    kinds = Kinds()
    for token in tokens[1:bar]:
        if token not in kinds.sure:
            kinds.sure.append(token)
    rota_token = None
    for token in after:
        if _counts_as_number(token):
            rota_token = token
            break
        if token not in kinds.unsure:
            kinds.unsure.append(token)
    if rota_token is None:
        rota_token = after[-1]
    kinds.rota = min(3, max(0, _leading_int(rota_token)))
    return tokens[0], kinds


def read_kinds(path):
    """key -> Kinds for every accepted line up to End; a later line replaces an earlier one."""
    records = {}
    for line in path.read_text(encoding="utf-8").split("\n"):
        if line == "End":
            break
        parsed = parse_kinds_line(line)
        if parsed:
            records[parsed[0]] = parsed[1]
    return records
