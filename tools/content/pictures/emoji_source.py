"""Reads the emoji art and its Chinese names from the installed npm packages."""

import json
from dataclasses import dataclass, field
from pathlib import Path

from PIL import Image

MODULES = Path(__file__).resolve().parent.parent / "node_modules"
ART = MODULES / "emoji-datasource-google"
NAMES = MODULES / "emojibase-data" / "zh" / "data.json"

# Code points that make a joined sequence a gendered variant of a person emoji.
VARIANT_MARKS = {"2640", "2642", "1F468", "1F469", "1F466", "1F467"}


@dataclass
class Emoji:
    """One emoji with its art file and Chinese name and keywords."""

    short_name: str
    short_names: list
    subgroup: str
    image: Path
    label: str
    tags: list = field(default_factory=list)


def _zh_names():
    names = {}
    for entry in json.loads(NAMES.read_text(encoding="utf-8")):
        names[entry["hexcode"]] = entry
    return names


def _is_variant(unified):
    parts = unified.split("-")
    return "200D" in parts and any(mark in parts for mark in VARIANT_MARKS)


def load_emoji():
    """All emoji with Noto art and a Chinese name, in the data's own order."""
    if not ART.is_dir() or not NAMES.is_file():
        raise SystemExit(f"emoji packages missing under {MODULES}: run `npm ci` in {MODULES.parent} first")
    names = _zh_names()
    rows = json.loads((ART / "emoji.json").read_text(encoding="utf-8"))
    found = []
    for row in sorted(rows, key=lambda r: r["sort_order"]):
        if not row.get("has_img_google") or _is_variant(row["unified"]):
            continue
        zh = names.get(row["unified"]) or names.get(row["unified"].replace("-FE0F", ""))
        if zh is None:
            continue
        found.append(
            Emoji(
                short_name=row["short_name"],
                short_names=row["short_names"],
                subgroup=row["subcategory"],
                image=ART / "img" / "google" / "64" / row["image"],
                label=zh["label"],
                tags=list(zh.get("tags", [])),
            )
        )
    return found


def load_art(emoji):
    """The emoji's art cropped to its visible pixels."""
    image = Image.open(emoji.image).convert("RGBA")
    bounds = image.getchannel("A").point(lambda a: 255 if a > 8 else 0).getbbox()
    return image.crop(bounds) if bounds else image
