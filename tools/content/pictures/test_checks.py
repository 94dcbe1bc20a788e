"""Tests of the pictures checks, the kinds grammar reader, the field fill and
the size classes, on small fixtures built in a temporary folder."""

import random
import tempfile
import unittest
from pathlib import Path

from PIL import Image, ImageDraw

from . import atlas, checks
from .catalogue import SPECIAL_NAMES, Entry, Kinds, parse_kinds_line, write_catalogue, write_kinds
from .field import CELL, SCALE, Field
from .ink import field_problem


def _baseline():
    """Five specials in P1 and twelve ordinary pictures in P2, two per size class."""
    specials = [Entry("P1", "pic/P1.png", name, 0, 100 * i, 100, 100, 6) for i, name in enumerate(SPECIAL_NAMES)]
    sizes = [(90, 90), (100, 85), (60, 60), (45, 70), (130, 50), (41, 41)] * 2
    ordinary = [Entry("P2", "pic/P2.png", f"p{i}", 140 * (i % 6), 140 * (i // 6), w, h) for i, (w, h) in enumerate(sizes)]
    kinds = {e.key: Kinds(["动物"], ["鸟类"], 2) for e in ordinary}
    return specials + ordinary, kinds


def _write(folder, entries, kinds, kinds_text=None, ink=None):
    """The fixture's files; every ordinary picture's frame is inked whole,
    or only in the (width, height) that ink gives for its key, centred."""
    (folder / "pic").mkdir(exist_ok=True)
    Image.new("RGBA", (600, 500)).save(folder / "pic" / "P1.png")
    sheet = Image.new("RGBA", (2048, 2048))
    draw = ImageDraw.Draw(sheet)
    for e in entries:
        if e.set_name == "P2":
            w, h = (ink or {}).get(e.key, (e.width, e.height))
            left, top = e.x + (e.width - w) // 2, e.y + (e.height - h) // 2
            draw.rectangle((left, top, left + w - 1, top + h - 1), fill=(200, 60, 40, 255))
    sheet.save(folder / "pic" / "P2.png")
    write_catalogue(folder / "image.xml", entries)
    write_kinds(folder / "data" / "info.txt", list(kinds.items()))
    if kinds_text is not None:
        (folder / "data" / "info.txt").write_text(kinds_text, encoding="utf-8")


def _errors(entries, kinds, kinds_text=None, ink=None):
    with tempfile.TemporaryDirectory() as name:
        _write(Path(name), entries, kinds, kinds_text, ink)
        return checks.run(name)


def _replace(entries, key, **changes):
    out = []
    for e in entries:
        if e.key == key:
            e = Entry(**{**e.__dict__, **changes})
        out.append(e)
    return out


class ChecksFindFaults(unittest.TestCase):
    def test_each_fault_adds_its_error(self):
        entries, kinds = _baseline()
        baseline = _errors(entries, kinds)
        lone = entries + [Entry("P2", "pic/P2.png", "lone", 0, 300, 125, 85)]
        cases = [
            ("outside", _replace(entries, "P2_p5", x=2020), kinds, None),
            ("holds a single picture", lone, {**kinds, "P2_lone": Kinds(["动物"], [], 2)}, None),
            ("special picture coin missing", [e for e in entries if e.key != "P1_coin"], kinds, None),
            ("has 3 frames", _replace(entries, "P1_time", frames=3), kinds, None),
            ("holds no ordinary picture", _replace(entries, "P1_boxOpen", width=30, height=30), kinds, None),
            ("is no ordinary catalogue picture", entries, {**kinds, "P2_ghost": Kinds(["动物"], [], 2)}, None),
            ("is no ordinary catalogue picture", entries, {**kinds, "P1_time": Kinds(["动物"], [], 2)}, None),
            ("does not read back", entries, {**kinds, "P2_p0": Kinds(["动物"], ["猫", "鸟类"], 2)}, None),
            ("lists a kind as sure and unsure", entries, {**kinds, "P2_p0": Kinds(["动物"], ["动物"], 2)}, None),
            ("has no kinds line", entries, {k: v for k, v in kinds.items() if k != "P2_p3"}, None),
            ("has no End line", entries, kinds, "P2_p0 动物 | 2\n"),
        ]
        for expected, case_entries, case_kinds, text in cases:
            with self.subTest(expected=expected):
                self.assertFalse(any(expected in e for e in baseline))
                self.assertTrue(any(expected in e for e in _errors(case_entries, case_kinds, text)))

    def test_ink_too_thin_or_too_long_on_the_field_is_reported(self):
        entries, kinds = _baseline()
        self.assertFalse(any("ink" in e for e in _errors(entries, kinds)))
        cases = [
            ("P2_p0: ink 24x72 on the field, shorter side under 28", {"P2_p0": (30, 90)}),
            ("P2_p3: ink 36x22 on the field, shorter side under 28", {"P2_p3": (45, 28)}),
        ]
        for expected, ink in cases:
            with self.subTest(expected=expected):
                self.assertIn(expected, " | ".join(_errors(entries, kinds, ink=ink)))
        long = _replace(entries, "P2_p4", width=140, height=50) + [Entry("P2", "pic/P2.png", "q4", 0, 700, 140, 50)]
        self.assertTrue(any("P2_p4: ink 112x40 on the field, longer side over 110" in e for e in _errors(long, {**kinds, "P2_q4": Kinds(["动物"], [], 2)})))

    def test_kind_offered_too_rarely_is_reported(self):
        specials = [e for e in _baseline()[0] if e.set_name == "P1"]
        small = [Entry("P2", "pic/P2.png", f"s{i}", 45 * (i % 45), 45 * (i // 45), 41, 41) for i in range(300)]
        entries = specials + small
        kinds = {e.key: Kinds(["动物"], [], 2) for e in small}
        rare = {**kinds, "P2_s0": Kinds(["动物", "火箭"], [], 2)}
        self.assertTrue(any("kind 火箭 averages" in e for e in _errors(entries, rare)))
        self.assertFalse(any("kind 动物 averages" in e for e in _errors(entries, rare)))

    def test_kinds_come_back_to_their_rules_and_traps(self):
        entries, kinds = _baseline()
        named = _replace(_replace(_replace(entries, "P2_p0", name="feather"), "P2_p1", name="pancakes"), "P2_p2", name="eagle")
        keys = {"feather": "P2_feather", "pancakes": "P2_pancakes", "eagle": "P2_eagle"}
        fair = {**{k: v for k, v in kinds.items() if k not in ("P2_p0", "P2_p1", "P2_p2")},
                keys["feather"]: Kinds(["饮料"], [], 2), keys["pancakes"]: Kinds(["甜食"], [], 2), keys["eagle"]: Kinds(["动物", "鸟类"], [], 2)}
        self.assertEqual([e for e in _errors(named, fair) if "kind" in e and "averages" not in e], [])
        cases = [
            ("feather must not be in kind 鸟类", {keys["feather"]: Kinds(["鸟类"], [], 2)}),
            ("feather must not be in kind 动物", {keys["feather"]: Kinds(["饮料"], ["动物"], 2)}),
            ("pancakes must be in kind 甜食", {keys["pancakes"]: Kinds(["食物"], [], 2), "P2_p3": Kinds(["甜食"], [], 2)}),
            ("eagle must be in kind 鸟类", {keys["eagle"]: Kinds(["动物"], [], 2)}),
            ("kind name 小鸟 is retired", {"P2_p4": Kinds(["小鸟"], [], 2)}),
            ("kind 火箭 has no written rule", {"P2_p5": Kinds(["火箭"], [], 2)}),
        ]
        for expected, change in cases:
            with self.subTest(expected=expected):
                self.assertTrue(any(expected in e for e in _errors(named, {**fair, **change})))

    def test_a_trap_of_a_kind_not_in_the_game_is_not_reported(self):
        entries, kinds = _baseline()
        named = _replace(entries, "P2_p0", name="pancakes")
        kinds = {**{k: v for k, v in kinds.items() if k != "P2_p0"}, "P2_pancakes": Kinds(["食物"], [], 2)}
        self.assertFalse(any("pancakes" in e for e in _errors(named, kinds)))

    def test_committed_resources_pass(self):
        resources = Path(__file__).resolve().parents[3] / "Resources"
        self.assertEqual(checks.run(resources), [])


class KindsGrammar(unittest.TestCase):
    def test_lines(self):
        cases = [
            ("P2_cup cup", None),
            ("P2_cup cup |", None),
            ("P2_cup | 2", ([], [], 2)),
            ("P2_cup cup | 7", (["cup"], [], 3)),
            ("P2_cup cup | x", (["cup"], [], 0)),
            ("P2_cup cup | ball 1\r", (["cup"], ["ball"], 1)),
            ("P2_cup  cup  cup | ball ball 12 tail", (["cup"], ["ball"], 3)),
            ("P2_cup cup | ball bowl", (["cup"], ["ball", "bowl"], 0)),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                parsed = parse_kinds_line(line)
                got = None if parsed is None else (parsed[1].sure, parsed[1].unsure, parsed[1].rota)
                self.assertEqual(got, expected)


class FieldFill(unittest.TestCase):
    def test_pictures_never_overlap_and_specials_are_capped(self):
        entries, kinds = _baseline()
        field = Field.from_catalogue(entries, kinds, random.Random(5))
        placed = field.fill()
        self.assertGreater(len(placed), 150)
        self.assertGreater(sum(field.taken) / len(field.taken), 0.8)
        for name in SPECIAL_NAMES:
            self.assertLessEqual(sum(1 for p in placed if p.entry.name == name), 3)
        boxes = []
        for p in placed:
            turned = abs(round(p.angle / 90)) % 2 == 1 and kinds.get(p.entry.key) is not None
            w, h = (p.entry.height, p.entry.width) if turned else (p.entry.width, p.entry.height)
            x, y = p.cx - w / 2, p.cy - h / 2
            self.assertEqual(x % CELL, 0)
            self.assertLessEqual(x + SCALE * w, field.width)
            boxes.append((x, y, x + SCALE * w, y + SCALE * h))
        for i, a in enumerate(boxes):
            for b in boxes[i + 1 :]:
                self.assertFalse(a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3])


class SizeClasses(unittest.TestCase):
    def test_no_picture_is_left_alone_in_its_class(self):
        art = [(60, 60), (60, 60), (60, 30), (64, 50)]
        allowed = [range(atlas.SHORTEST_LONG_SIDE, atlas.LONGEST_LONG_SIDE + 1)] * 3 + [range(atlas.SHORTEST_LONG_SIDE, 120)]
        sides = atlas.settle_lone_buckets(art, [100, 100, 130, 45], allowed)
        classes = [atlas.bucket(*atlas.scaled_size(*a, s)) for a, s in zip(art, sides)]
        self.assertTrue(all(classes.count(c) > 1 for c in classes))
        self.assertTrue(all(s in a for s, a in zip(sides, allowed)))


class TappableSizes(unittest.TestCase):
    def test_long_sides_keep_the_ink_tappable_and_thin_art_has_none(self):
        cases = [((60, 60), True), ((100, 30), True), ((140, 20), False)]
        for size, tappable in cases:
            with self.subTest(size=size):
                art = Image.new("RGBA", size, (10, 120, 200, 255))
                sides = atlas.long_sides(art)
                self.assertEqual(sides is not None, tappable)
                if sides:
                    for side in (sides.start, sides.stop - 1):
                        self.assertIsNone(field_problem(atlas.scale_to(art, side)), side)
                    if sides.start > atlas.SHORTEST_LONG_SIDE:
                        self.assertIsNotNone(field_problem(atlas.scale_to(art, sides.start - 1)))


if __name__ == "__main__":
    unittest.main()
