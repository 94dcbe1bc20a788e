"""World generator: writes every file of Resources/ that is not the picture
catalogue, its atlases or the kinds file. Fixed seeds: a re-run gives the same files.

Usage: /usr/bin/python3 tools/content/world/main.py Resources [out]
(with out, a review sheet of every world picture is written there too)"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(os.path.dirname(HERE), "common")]

import backgrounds  # noqa: E402
import buttons  # noqa: E402
import chapters  # noqa: E402
import characters  # noqa: E402
import effects  # noqa: E402
import hud  # noqa: E402
import levels  # noqa: E402
import maps  # noqa: E402
import panels  # noqa: E402
import review  # noqa: E402
import skills  # noqa: E402
import sounds  # noqa: E402
import start  # noqa: E402
import texts  # noqa: E402
import tips  # noqa: E402
import tutorial  # noqa: E402
import weibo  # noqa: E402

STEPS = [levels, texts, tips, maps, backgrounds, chapters, characters, hud, effects, panels, buttons,
         start, skills, tutorial, weibo, sounds]


def main(resources, out_dir=None):
    """Writes every world file under resources, and the review sheet under out_dir."""
    os.makedirs(os.path.join(resources, "data"), exist_ok=True)
    for step in STEPS:
        print("world: %s" % step.__name__, flush=True)
        step.write(resources)
    if out_dir:
        review.write(resources, out_dir)


if __name__ == "__main__":
    main(*(sys.argv[1:3] or ["Resources"]))
