"""Tests of the layout checks on the committed pictures and on the old geometry."""

import os
import tempfile
import unittest

from PIL import Image

from . import checks  # noqa: F401  puts the world folder on the path
import layout_checks

COMMITTED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "Resources")
CREAM, DARK = (255, 240, 214, 255), (104, 62, 40, 255)


class LayoutChecksTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.res = self.tmp.name
        for folder in ("UI", "store", "start"):
            os.makedirs(os.path.join(self.res, folder))

    def tearDown(self):
        self.tmp.cleanup()

    def save(self, im, name):
        im.save(os.path.join(self.res, name))

    def test_committed_pictures_fit(self):
        self.assertEqual([], layout_checks.run(COMMITTED))

    def test_price_box_too_narrow_or_too_light(self):
        board = Image.new("RGBA", (480, 186), CREAM)
        self.save(board, "store/player_borad.png")
        self.assertIn("needs up to x 482", layout_checks.check_price_board(self.res)[0])
        board = Image.new("RGBA", (500, 186), CREAM)
        board.paste(DARK, (364, 8, 472, 112))
        self.save(board, "store/player_borad.png")
        self.assertIn("are not dark", layout_checks.check_price_board(self.res)[0])
        board.paste(DARK, (364, 8, 492, 112))
        self.save(board, "store/player_borad.png")
        self.assertEqual([], layout_checks.check_price_board(self.res))

    def test_tool_board_holds_a_four_digit_price(self):
        board = Image.new("RGBA", (480, 124), CREAM)
        board.paste(DARK, (368, 4, 472, 98))
        self.save(board, "store/board.png")
        self.assertIn("the price 2500 needs up to x 489", layout_checks.check_price_board(self.res)[0])
        board = Image.new("RGBA", (500, 124), CREAM)
        board.paste(DARK, (368, 4, 492, 100))
        self.save(board, "store/board.png")
        self.assertEqual([], layout_checks.check_price_board(self.res))

    def test_skill_board_has_a_dark_patch_under_the_cost(self):
        board = Image.new("RGBA", (500, 146), CREAM)
        self.save(board, "UI/skillBoard.png")
        self.assertIn("UI/skillBoard.png: ", layout_checks.check_price_board(self.res)[0])
        board.paste(DARK, (350, 86, 422, 120))
        self.save(board, "UI/skillBoard.png")
        self.assertEqual([], layout_checks.check_price_board(self.res))

    def test_padlock_reaching_into_the_label(self):
        with open(os.path.join(COMMITTED, "Zh_CN.xml"), "rb") as table:
            open(os.path.join(self.res, "Zh_CN.xml"), "wb").write(table.read())
        button = Image.new("RGBA", (240, 84), (150, 150, 150, 255))
        button.paste((230, 180, 40, 255), (10, 20, 60, 60))
        self.save(button, "UI/baseBtnLock.png")
        self.assertIn("the padlock reaches x 60", layout_checks.check_locked_button(self.res)[0])
        button.paste((150, 150, 150, 255), (30, 20, 60, 60))
        self.save(button, "UI/baseBtnLock.png")
        self.assertEqual([], layout_checks.check_locked_button(self.res))

    def test_star_row_past_the_board(self):
        self.save(Image.new("RGBA", (56, 56), DARK), "UI/star0.png")
        self.save(Image.new("RGBA", (436, 146), CREAM), "UI/skillBoard.png")
        self.assertEqual(["UI/skillBoard.png is 436 wide; the row of 6 stars of 56 pixels spans x 116..486 of it"],
                         layout_checks.check_star_row(self.res))
        self.save(Image.new("RGBA", (500, 146), CREAM), "UI/skillBoard.png")
        self.assertEqual([], layout_checks.check_star_row(self.res))

    def test_hero_drawn_up_to_the_frame_top(self):
        strip = Image.new("RGBA", (880, 400))
        strip.paste(DARK, (230, 90, 400, 396))
        self.save(strip, "start/char_move.png")
        self.assertEqual([], layout_checks.check_hero_head_room(self.res))
        strip.paste(DARK, (700, 10, 760, 40))
        self.save(strip, "start/char_move.png")
        self.assertEqual(["start/char_move.png frame 4 is drawn from row 10; rows above 83 lie under the title"],
                         layout_checks.check_hero_head_room(self.res))
