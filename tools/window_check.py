#!/usr/bin/env python3
"""Starts the desktop game as the play command does, in a real window on a virtual X display,
and checks from outside that the game's window was mapped at its size, that the program ended
cleanly at the end of its script, and that the screenshot the script took is not blank.

    tools/window_check.py build/debug/host/desktop/lumivane Resources tests/data/desktop/window.txt

Exits 77 (a skip for ctest) when no virtual X display can be had on this machine; under CI
(CI set in the environment) that is a failure instead, since CI installs the X tools.
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image

SKIP = 77
TITLE = "Lumivane"
WIDTH, HEIGHT = 800, 480
# The script's screenshot, written in the game's working folder.
SCREENSHOT = "window.png"
TOOLS = ("xvfb-run", "Xvfb", "xauth", "xwininfo")


def on_virtual_display(first, command):
    """The command line that runs `command` on a new virtual display numbered `first` or above."""
    # An X server resets itself when its last client leaves and refuses connections while it
    # does: without -noreset the watcher's xwininfo calls before the game connects leave the
    # game, now and then, with no display to open its window on.
    return ["xvfb-run", "-n", first, "-a", "-s", "-screen 0 1280x800x24 -noreset"] + command


def cannot_run(reason):
    if os.environ.get("CI"):
        print(f"FAIL: {reason}; CI must install the X tools of tools/packages.txt")
        return 1
    print(f"SKIP: {reason}")
    return SKIP


def display_answers():
    """Whether the X server of DISPLAY accepts our connections."""
    return subprocess.run(["xwininfo", "-root"], capture_output=True).returncode == 0


def window_state():
    """Width, height and map state of the game's top-level window, or None while there is none."""
    found = subprocess.run(["xwininfo", "-name", TITLE], capture_output=True, text=True)
    if found.returncode != 0:
        return None
    fields = dict(re.findall(r"^\s*(Width|Height|Map State):\s*(\S+)", found.stdout, re.M))
    return int(fields["Width"]), int(fields["Height"]), fields["Map State"]


def watch_game(args):
    """Runs on the virtual display: plays the script and watches the window while it runs."""
    # Where another X server already listens under this display's number, connections reach it
    # and are refused; the caller then tries another display.
    if not display_answers():
        print(f"the display {os.environ.get('DISPLAY')} does not answer")
        return 1
    open(args.started, "w").close()
    folder = tempfile.mkdtemp(prefix="window-check-")
    game = subprocess.Popen(
        [args.program, "--resources", args.resources, "--writable", folder, "--seed", "1",
         "--script", args.script], cwd=folder)
    seen = None
    deadline = time.monotonic() + args.timeout
    while game.poll() is None and time.monotonic() < deadline:
        state = window_state()
        if state and state[2] == "IsViewable":
            seen = state
        time.sleep(0.1)
    if game.poll() is None:
        game.kill()
        print(f"FAIL: the game did not end within {args.timeout} s")
        return 1
    failures = []
    if game.returncode != 0:
        failures.append(f"the game exited with {game.returncode}")
    if seen is None:
        gone = "" if display_answers() else " (and the display no longer answers)"
        failures.append(f'no viewable window named "{TITLE}" appeared on the display{gone}')
    elif seen[:2] != (WIDTH, HEIGHT):
        failures.append(f"the window was {seen[0]}x{seen[1]}, not {WIDTH}x{HEIGHT}")
    failures += screenshot_faults(os.path.join(folder, SCREENSHOT))
    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        print(f"the game's folder is kept for a look: {folder}")
    else:
        print(f'the window "{TITLE}" was mapped at {WIDTH}x{HEIGHT} and drew the game')
        shutil.rmtree(folder)
    return 1 if failures else 0


def screenshot_faults(path):
    if not os.path.exists(path):
        return [f"the script's screenshot {path} was not written"]
    with Image.open(path) as image:
        picture = image.convert("RGB")
    if picture.size != (WIDTH, HEIGHT):
        return [f"the screenshot is {picture.size[0]}x{picture.size[1]}"]
    # A cleared or black frame has one colour; the start screen has hundreds.
    colours = picture.getcolors(maxcolors=1 << 16)
    if colours is not None and len(colours) < 32:
        return [f"the screenshot {path} is blank ({len(colours)} colours)"]
    return []


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("resources")
    parser.add_argument("script")
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("--started", help=argparse.SUPPRESS)
    args = parser.parse_args()
    args.program, args.resources, args.script = (
        os.path.abspath(p) for p in (args.program, args.resources, args.script))
    if args.started:
        return watch_game(args)

    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        return cannot_run("no " + ", ".join(missing) + " on this machine")
    with tempfile.TemporaryDirectory() as scratch:
        started = os.path.join(scratch, "started")
        # Displays started at once by `xvfb-run -a` can pick the same number: the search starts
        # at a random number, and a display that did not start or does not answer is tried again.
        for _ in range(3):
            first = str(random.randrange(100, 30000))
            run = subprocess.run(on_virtual_display(first, [
                sys.executable, __file__, args.program, args.resources, args.script, "--timeout",
                str(args.timeout), "--started", started]))
            if run.returncode == 0 or os.path.exists(started):
                return run.returncode
        return cannot_run(f"xvfb-run started no display that answers (exit {run.returncode})")


if __name__ == "__main__":
    sys.exit(main())
