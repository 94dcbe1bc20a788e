"""Buttons: text bases that the game writes on, icon buttons, and the tab
buttons whose captions are part of the picture."""

from draw import button, save
from icons import picture, tile
from palette import CORAL, GREEN, ORANGE, TEAL, WHITE, shade
import required

GREY = (150, 150, 160)
# Tab buttons: (picture name, caption, colour). "_on" is the resting look, "_off" the chosen tab.
TABS = [("store/btnCha", "角色", CORAL), ("store/btnItem", "道具", ORANGE),
        ("store/btnCoinFree", "免费金币", GREEN), ("store/btnDetail", "资料", TEAL),
        ("store/btnSkill", "技能", ORANGE), ("store/btnChaChoose", "角色", CORAL)]


def pill(color, text=None, size=None):
    """A pill button filling its picture."""
    return lambda c, w, h: button(c, (3, 3, w - 3, h - 3), color, text, size)


def arrow(color, direction):
    """A pill button with a big arrow pointing left (-1) or right (1)."""
    def draw(c, w, h):
        button(c, (3, 3, w - 3, h - 3), color)
        cx, cy, s = w / 2, h / 2 - 4, h * 0.26
        pts = [(cx - s * direction, cy - s), (cx + s * 1.1 * direction, cy), (cx - s * direction, cy + s)]
        c.polygon(pts, WHITE, shade(color, 0.45), 3)
    return draw


def round_button(color, mark):
    """A round button with a white cross or tick."""
    def draw(c, w, h):
        c.circle(w / 2, h / 2 + 3, w / 2 - 4, shade(color, 0.65), None)
        c.circle(w / 2, h / 2, w / 2 - 4, color, shade(color, 0.45), 4)
        k = w * 0.2
        lines = ([[(w / 2 - k, h / 2 - k), (w / 2 + k, h / 2 + k)], [(w / 2 + k, h / 2 - k), (w / 2 - k, h / 2 + k)]]
                 if mark == "x" else [[(w / 2 - k * 1.1, h / 2), (w / 2 - k * 0.2, h / 2 + k * 0.9),
                                       (w / 2 + k * 1.2, h / 2 - k * 0.9)]])
        for pts in lines:
            c.line(pts, WHITE, w * 0.11)
    return draw


def locked(c, w, h):
    """A grey base with a padlock: the button exists but cannot be used."""
    button(c, (3, 3, w - 3, h - 3), GREY)
    c.emoji(22, h / 2 - 4, "🔒", h * 0.36)  # at the left end, clear of the label


def icon(color, face):
    """A round icon tile."""
    return lambda c, w, h: tile(c, (3, 3, w - 3, h - 3), color, face, True, 0.6)


def write(resources):
    """Writes every button picture."""
    pictures = {
        "UI/baseBtn.png": pill(ORANGE), "UI/baseBtnLock.png": locked,
        "UI/frameBtnBase.png": pill(ORANGE), "UI/vsOneWinBtn.png": pill(GREEN),
        "UI/vsOneLostBtn.png": pill(GREY),
        "UI/btn_Close.png": round_button(CORAL, "x"), "UI/btn_OK.png": round_button(GREEN, "v"),
        "UI/button_end_continue.png": arrow(GREEN, 1), "UI/button_end_menu.png": arrow(ORANGE, -1),
        "localeRes/cn/bigLevel_return.png": pill(ORANGE, "返回", 30),
        "UI/button_sound.png": icon(TEAL, "🔊"), "UI/button_sound_off.png": icon(GREY, "🔇"),
        "UI/mobile_mm.png": icon(CORAL, "🛍️"), "start/btn_help.png": icon(TEAL, "❓"),
        "start/btn_store.png": icon(ORANGE, "🛒"),
    }
    for name, text, color in TABS:
        pictures[name + "_on.png"] = pill(shade(color, 0.8), text)
        pictures[name + "_off.png"] = pill(shade(color, 1.15), text)
    for path, draw in pictures.items():
        save(picture(required.size(path), draw), "%s/%s" % (resources, path))
