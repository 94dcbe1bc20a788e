"""Tests of the HUD checks: the committed pictures pass, and each planted fault fails."""

import os
import shutil
import tempfile
import unittest

from PIL import Image

from . import checks  # noqa: F401  puts the world folder on the path
import hud_checks

COMMITTED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "Resources")
INK = (200, 60, 40, 255)


class HudChecksTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.res = self.tmp.name
        for path in [hud_checks.BLOCK % c for c in hud_checks.CHAPTERS] + \
                    [hud_checks.TAG % c for c in hud_checks.CHAPTERS] + \
                    [hud_checks.PAUSE, hud_checks.CLOCK, "data/info.txt"]:
            os.makedirs(os.path.dirname(os.path.join(self.res, path)), exist_ok=True)
            shutil.copy(os.path.join(COMMITTED, path), os.path.join(self.res, path))

    def tearDown(self):
        self.tmp.cleanup()

    def plant(self, path, box):
        """Paints ink over box (left, top, right, bottom) of a picture."""
        full = os.path.join(self.res, path)
        im = Image.open(full).convert("RGBA")
        im.paste(INK, box)
        im.save(full)

    def test_the_committed_hud_fits(self):
        self.assertEqual([], hud_checks.run(COMMITTED))
        self.assertEqual([], hud_checks.run(self.res))

    def test_planted_faults(self):
        cases = [
            (hud_checks.BLOCK % 1, (0, 2, 10, 20), "cut by the left edge"),
            (hud_checks.BLOCK % 2, (140, 40, 200, 60), "under the slot names"),
            (hud_checks.TAG % 3, (40, 2, 120, 6), "cut by the top edge"),
            (hud_checks.TAG % 4, (60, 30, 100, 50), "under the third slot's name"),
            (hud_checks.PAUSE, (10, 4, 54, 12), "cut by the top edge"),
            (hud_checks.CLOCK, (100, 20, 150, 60), "under the countdown"),
        ]
        for path, box, fault in cases:
            with self.subTest(path=path, fault=fault):
                self.plant(path, box)
                self.assertIn(fault, " ".join(hud_checks.run(self.res)))
                shutil.copy(os.path.join(COMMITTED, path), os.path.join(self.res, path))

    def test_a_kind_name_wider_than_its_slot(self):
        path = os.path.join(self.res, "data/info.txt")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        normal, versus = "in the normal layout; its slots hold 120", "in the versus layout; its slots hold 45"
        cases = (("海洋里的动物", (normal, versus), ()), ("海洋动物", (versus,), (normal,)))
        for name, faults, fine in cases:
            with self.subTest(name=name):
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text.replace("End\n", "P2_x %s | 2\nEnd\n" % name))
                errors = " ".join(hud_checks.run(self.res))
                for fault in faults:
                    self.assertIn(fault, errors)
                for fault in fine:
                    self.assertNotIn(fault, errors)

if __name__ == "__main__":
    unittest.main()
