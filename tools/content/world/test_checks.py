"""Tests of the world checks on small fixtures in a temporary folder: the level
grammar, the string table's keys and placeholders, required files and sizes,
the MP3 length reader and the loop seams."""

import math
import os
import shutil
import subprocess
import tempfile
import unittest
import wave

from PIL import Image, ImageFont

from . import audio_info, checks, levels, texts, tips
import line_breaks  # the checks put the world folder on the path
import maps
import text_fit

# The committed resources; the map test reads one of their pictures.
COMMITTED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "Resources")


class Fixture(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.res = self.tmp.name
        os.makedirs(os.path.join(self.res, "data"))

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, name, text):
        with open(os.path.join(self.res, name), "w", encoding="utf-8") as f:
            f.write(text)


class LevelFileTest(Fixture):
    def errors_for(self, text):
        self.write("data/level.txt", text)
        return checks.check_levels(self.res)

    def test_generated_file_passes(self):
        self.assertEqual([], self.errors_for(levels.level_file()))

    def test_broken_files(self):
        good = levels.level_file()
        last_boss = good.rindex(" 3\n")
        first_chapter_end = good.index("-1\n")
        cases = {
            "boss": good[:last_boss] + " 1\n" + good[last_boss + 3:],
            "not \"x y type\"": good.replace("level 2\n", "level 2\n12 40\n"),
            "outside the 1024 x 768": good.replace("level 2\n", "level 2\n2000 40 0\n"),
            "chapter maps": good[first_chapter_end + 3:],
            "no bend point": good.replace("level 3\n", "level 3\n0 0 0\n10 10 1\n20 20 1\n"),
            "coin levels": good.replace(" 2\n", " 1\n"),
        }
        for expected, text in cases.items():
            with self.subTest(expected):
                errors = self.errors_for(text)
                self.assertTrue(any(expected in e for e in errors), errors)

    def test_lines_after_end_are_ignored(self):
        self.assertEqual([], self.errors_for(levels.level_file() + "garbage line\n"))


class MapRoadTest(Fixture):
    def test_level_points_lie_on_the_road_of_the_map(self):
        self.write("data/level.txt", levels.level_file())
        os.makedirs(os.path.join(self.res, "level/map"))
        path = os.path.join(self.res, "level/map/1_iPad_alpha.jpg")
        shutil.copy(os.path.join(COMMITTED, "level/map/1_iPad_alpha.jpg"), path)
        self.assertEqual([], checks.check_map_roads(self.res))
        im = Image.open(path).convert("RGB")
        x, y, _ = levels.chapter_points(1)[4]  # the second level's point, after a bend point
        nx, ny = maps.number_pixels(x, y)
        im.paste(im.getpixel((int(nx), int(ny) - 20)), (int(nx) - 14, int(ny) - 16, int(nx) + 14, int(ny) + 16))
        im.save(path)
        self.assertEqual(["level/map/1_iPad_alpha.jpg shows no number beside level 2"],
                         checks.check_map_roads(self.res))
        Image.new("RGB", (maps.MAP_W, maps.MAP_H), (20, 120, 20)).save(path)
        errors = checks.check_map_roads(self.res)
        self.assertEqual(2 * levels.LEVELS[0], len(errors))


class StringTableTest(Fixture):
    def errors_for(self, **changes):
        table = texts.table()
        for key, value in changes.items():
            if value is None:
                del table[key]
            else:
                table[key] = value
        self.write("Zh_CN.xml", texts.plist(table))
        return checks.check_strings(self.res)

    def test_generated_table_passes(self):
        self.assertEqual([], self.errors_for())

    def test_faults(self):
        cases = [
            ({"task_3": None}, "lacks key task_3"),
            ({"find_result": "找到%d件"}, "find_result has placeholders 'd'"),
            ({"task_7": "点对%d次"}, "task_7 has placeholders 'd'"),
            ({"currentProcess": "第%s关"}, "currentProcess has placeholders 's'"),
            ({"okBtn": " "}, "okBtn is empty"),
            ({"task_12": "无尽模式一局里一口气找到超过%d件不同的东西"}, "49 bytes"),
            ({"skill_desc_1": "每级开局多8秒（无尽模式除外）"}, "skill_desc_1 needs 2 lines"),
            ({"task_4": "金币关里收集超过%d枚金币"}, "task_4 in its 430-wide box at size 36 leaves 币 alone"),
            ({"welcome": "欢迎来到眼力大冒险\n，开始吧"}, "welcome in its 350-wide box at size 28 starts a line with ，"),
        ]
        for change, expected in cases:
            with self.subTest(expected):
                errors = self.errors_for(**change)
                self.assertTrue(any(expected in e for e in errors), errors)

    def test_percent_sign_is_not_a_placeholder(self):
        self.assertEqual("d", checks.conversions("100%% 完成 %d"))

    def test_unparsable_table_is_one_error(self):
        self.write("Zh_CN.xml", "<plist><dict><key>a</key></dict>")
        self.assertEqual(1, len(checks.check_strings(self.res)))


class FilesTest(Fixture):
    def test_missing_wrong_size_and_unreadable_pictures(self):
        os.makedirs(os.path.join(self.res, "UI"))
        Image.new("RGBA", (500, 172)).save(os.path.join(self.res, "UI/counter.png"))
        self.write("UI/wrong.png", "not a picture")
        errors = checks.check_files(self.res)
        self.assertIn("UI/counter.png is 500x172, the layout needs 512x172", errors)
        self.assertTrue(any(e.startswith("unreadable: UI/wrong.png") for e in errors))
        self.assertIn("missing: boss/15_bw.png", errors)

    def test_tips(self):
        tips.write(self.res)
        self.assertEqual([], checks.check_tips(self.res))
        self.write("data/tips.txt", "一条\n\nEnd\n")
        self.assertEqual(["tips.txt line 2 is blank", "tips.txt has 2 tips, fewer than 20"],
                         checks.check_tips(self.res))

    def test_tips_show_whole_on_their_line(self):
        tips.write(self.res)
        with open(os.path.join(self.res, "data/tips.txt"), encoding="utf-8") as f:
            good = f.read()
        cases = [("点对了加时间又加金币，" * 4, "line 1 is 1100 wide at size 25, wider than the 800-wide screen"),
                 ("，点错了会扣时间。", "line 1 starts a line with ，")]
        for tip, expected in cases:
            with self.subTest(expected):
                self.write("data/tips.txt", tip + "\n" + good)
                self.assertTrue(any(expected in e for e in checks.check_tips(self.res)), checks.check_tips(self.res))


class LineBreaksTest(unittest.TestCase):
    def setUp(self):
        self.font = ImageFont.truetype(text_fit.FONT, 20)

    def test_breaks_as_the_game_does(self):
        # 20 px a character: five fit in 100
        cases = [
            ("一二三四五六七", ["一二三四五", "六七"]),
            ("一二三四五，七", ["一二三四", "五，七"]),  # no line starts with the comma
            ("一二三四（五六", ["一二三四", "（五六"]),  # no line ends with the bracket
            ("ab cdef ghij", ["ab cdef", "ghij"]),
            ("一二\n三四五六七八", ["一二"]),
        ]
        for text, first in cases:
            with self.subTest(text):
                self.assertEqual(line_breaks.wrap(text, 100, self.font)[0], first)
        self.assertEqual(line_breaks.wrap("一二\n三四五六七八", 100, self.font)[1], ["三四五六七", "八"])

    def test_orphans_and_closing_starts_are_found(self):
        cases = [("一二三四五六", "leaves 六 alone"), ("一二三四五六七", None), ("一二三\n，四五", "starts a line with ，"),
                 ("一二三四\n五", None)]
        for text, expected in cases:
            with self.subTest(text):
                problem = line_breaks.bad_break(text, 100, self.font)
                self.assertEqual(problem is None, expected is None, problem)
                if expected:
                    self.assertIn(expected, problem)

    def test_help_lines(self):
        cases = [(["一二三\n四"], "help page line 四 leaves 四 alone"), (["上方写着\n，在场地"], "starts a line with ，"),
                 (["一二三四五六七八九十一二三四五六七八九十一二三四五六"], "wider than the 500")]
        for texts_, expected in cases:
            with self.subTest(expected):
                self.assertTrue(any(expected in e for e in text_fit.help_errors(texts_, 500)))
        self.assertEqual([], text_fit.help_errors(["一二三\n四五"], 500))


class Mp3LengthTest(Fixture):
    def test_frames_are_counted(self):
        header = bytes([0xFF, 0xFB, 0x90, 0x64])  # MPEG-1 layer III, 128 kbit/s, 44.1 kHz
        frame = header + bytes(144000 * 128 // 44100 - 4)
        path = os.path.join(self.res, "a.mp3")
        with open(path, "wb") as f:
            f.write(frame * 100)
        self.assertAlmostEqual(100 * 1152 / 44100, audio_info.mp3_seconds(path), places=6)
        with open(path, "wb") as f:
            f.write(b"RIFF" + bytes(1000))
        self.assertEqual(0.0, audio_info.mp3_seconds(path))




class LoopSeamTest(unittest.TestCase):
    def test_a_loop_joins_without_a_click_or_a_gap(self):
        n = 44100
        whole = [0.5 * math.sin(2 * math.pi * 441 * i / n) for i in range(n)]  # 441 whole periods
        clicked = whole[:-25]  # cut a quarter period short: the join steps from a crest to zero
        gapped = [0.0] * 3000 + whole[3000:-3000] + [0.0] * 3000  # faded to silence at both ends
        self.assertEqual([], checks.loop_seam_errors("m.mp3", whole))
        self.assertIn("clicks", " ".join(checks.loop_seam_errors("m.mp3", clicked)))
        self.assertIn("falls quiet", " ".join(checks.loop_seam_errors("m.mp3", gapped)))

    @unittest.skipUnless(shutil.which("lame"), "needs lame")
    def test_the_decoder_plays_exactly_the_encoded_samples(self):
        with tempfile.TemporaryDirectory() as tmp:
            wav, mp3 = os.path.join(tmp, "a.wav"), os.path.join(tmp, "a.mp3")
            with wave.open(wav, "wb") as w:
                w.setnchannels(1)
                w.setsampwidth(2)
                w.setframerate(44100)
                w.writeframes(b"".join(int(9000 * math.sin(i * 0.05)).to_bytes(2, "little", signed=True)
                                       for i in range(30000)))
            subprocess.run(["lame", "--quiet", "-b", "128", wav, mp3], check=True)
            samples = audio_info.mp3_samples(mp3)
            if samples is None:
                self.skipTest("no MPEG decoder library")
            self.assertEqual(30000, len(samples))


if __name__ == "__main__":
    unittest.main()
