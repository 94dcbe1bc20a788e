"""Skill icons 1 to 12: what each skill is about, on a coloured tile."""

from draw import save
from icons import picture, tile
import required

# Emoji and tile colour of each skill, by id (names and effects are in texts.py).
SKILL_LOOKS = {
    1: ("⏱️", (96, 176, 222)), 2: ("🎯", (238, 108, 77)), 3: ("⚡", (246, 190, 70)),
    4: ("🛡️", (120, 150, 210)), 5: ("🧼", (120, 200, 200)), 6: ("❄️", (150, 200, 240)),
    7: ("🎖️", (200, 150, 90)), 8: ("💰", (246, 206, 100)), 9: ("🏅", (220, 170, 80)),
    10: ("🎁", (236, 130, 160)), 11: ("⭐", (250, 180, 60)), 12: ("♾️", (150, 120, 230)),
}


def write(resources):
    """Writes the twelve skill icons."""
    for n, (face, color) in SKILL_LOOKS.items():
        path = "skill/%d.png" % n
        draw = (lambda face, color: lambda c, w, h: tile(c, (4, 4, w - 4, h - 4), color, face, emoji_scale=0.64))(face, color)
        save(picture(required.size(path), draw), "%s/%s" % (resources, path))
