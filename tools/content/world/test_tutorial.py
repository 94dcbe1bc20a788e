"""Tests of the help pages' rows."""

import unittest

from PIL import ImageFont

from . import checks  # noqa: F401  puts the world folder on the path
import required
import tutorial
from text_fit import FONT


class HelpRowsTest(unittest.TestCase):
    def test_every_row_text_ends_before_its_row(self):
        width = required.size("tutorial/1.png")[0]
        room = width - tutorial.SIDE - tutorial.TEXT_AT - tutorial.ROW_MARGIN
        for items, _, size, _ in (tutorial.TIME_ROWS, tutorial.SPECIAL_ROWS, tutorial.TOOL_ROWS):
            font = ImageFont.truetype(FONT, size)
            for _, text in items:
                self.assertLessEqual(font.getlength(text), room, text)
