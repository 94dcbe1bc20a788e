"""Sharing pictures: the service chooser, its two service buttons, the send
dialog and its send button, and the share icon of the shop."""

from draw import button, panel, save
from icons import picture, tile
from palette import CREAM, INK, ORANGE, SAND, shade
from panels import ribbon
import required

SINA, TENCENT = (226, 70, 60), (60, 140, 220)


def service(color, name, selected):
    """A service button; the selected look is darker."""
    return lambda c, w, h: button(c, (3, 3, w - 3, h - 3), shade(color, 0.8 if selected else 1.0), name, 32)


def chooser(c, w, h):
    """The chooser card; the two buttons go on its lower part."""
    panel(c, (6, 6, w - 6, h - 6), CREAM, 28, 5, shadow=False)
    c.text(w / 2, 42, "分享到哪里？", 30, INK, None)


def send_dialog(c, w, h):
    """The send dialog: a header, a big paper area for the text, room for the button."""
    panel(c, (10, 10, w - 10, h - 10), CREAM, 40, 6, shadow=False)
    c.rect((40, 100, w - 40, 520), 26, (255, 250, 238), shade(SAND, 0.8), 3)
    c.rect((40, 540, w - 260, 620), 26, SAND, None)
    c.text(380, 580, "分享成功后，第一次奖励50金币", 30, INK, None)
    ribbon(c, w / 2, 16, 260, "分享", ORANGE, 30)


def write(resources):
    """Writes the sharing pictures."""
    pictures = {
        "weibo/sina_btn_normal.png": service(SINA, "新浪微博", False),
        "weibo/sina_btn_selected.png": service(SINA, "新浪微博", True),
        "weibo/tecent_btn_normal.png": service(TENCENT, "腾讯微博", False),
        "weibo/tecent_btn_selected.png": service(TENCENT, "腾讯微博", True),
        "weibo/weibo_choose_bg.png": chooser, "weibo/weibo_send_bg.png": send_dialog,
        "weibo/weibo_send.png": lambda c, w, h: button(c, (3, 3, w - 3, h - 3), ORANGE, "发送", 34),
        "store/followMe.png": lambda c, w, h: tile(c, (4, 4, w - 4, h - 4), SINA, "📣"),
    }
    for path, draw in pictures.items():
        save(picture(required.size(path), draw), "%s/%s" % (resources, path))
