"""The web page's rows of the performance report: the size of the download (gzip-compressed,
as a server sends it) and, from the browser test in headless Chromium, the time to the first
frame and to the start screen and the frame times of the scripted first level."""
import gzip
import json
import os
import shutil
import subprocess

SITE = "build/web/site"
FIGURES = "out/web/figures.json"
TEST = "node tests/web/browser-test.mjs --site %s --desktop %%s --out out/web --figures %s" % (
    SITE, FIGURES)
PROGRAM = ["index.html", "index.js", "index.wasm"]
CONTENT = ["index.data"]


def compressed_kb(names):
    total = 0
    for name in names:
        with open(os.path.join(SITE, name), "rb") as data:
            total += len(gzip.compress(data.read(), compresslevel=9))
    return total / 1024


def plain_kb(names):
    return sum(os.path.getsize(os.path.join(SITE, name)) for name in names) / 1024


def web_rows(desktop, row, load_now):
    """The rows, or one line that says why there are none."""
    if not os.path.isfile(os.path.join(SITE, "index.wasm")):
        return ["", "The web page is not built (`bash tools/web.sh` builds it): no web figures."]
    if not shutil.which("node") or not os.path.isdir("tests/web/node_modules"):
        return ["", "The browser test is not installed (`bash tools/web.sh --test` installs it):"
                " no web figures."]
    size_load = load_now()
    command = TEST % desktop
    subprocess.run(command.split(), check=True, stdout=subprocess.DEVNULL)
    test_load = load_now()
    with open(FIGURES) as data:
        page = json.load(data)
    size_command = "gzip -9 of `%s/{%s}`" % (SITE, ",".join(PROGRAM + CONTENT))
    test_command = "`%s` (headless Chromium, software WebGL)" % command
    work, gaps = page["workMs"], page["frameToFrameMs"]
    return [
        "",
        "The web page (`bash tools/web.sh`), in headless Chromium:",
        "",
        "| measure | figure | goal | command | load |",
        "|---|---|---|---|---|",
        row("download: the program (page, script, WebAssembly), gzip-compressed",
            "%.0f kB (%.0f kB plain)" % (compressed_kb(PROGRAM), plain_kb(PROGRAM)), "",
            size_command, size_load),
        row("download: the content (Resources/ and the labels' font, packed), gzip-compressed",
            "%.0f kB (%.0f kB plain)" % (compressed_kb(CONTENT), plain_kb(CONTENT)), "",
            size_command, size_load),
        row("page load to the end of the first frame", "%.0f ms" % page["firstFrameMs"], "",
            test_command, test_load),
        row("page load to the start screen's first frame", "%.0f ms" % page["startScreenMs"],
            "", test_command, test_load),
        row("scripted first level: frames, wall time", "%d, %.1f s"
            % (page["frames"], page["wallMs"] / 1000), "", test_command, test_load),
        row("frame work on the page's thread (median, 95th and 99th percentile, most)",
            "%.1f, %.1f, %.1f, %.1f ms" % (work["median"], work["p95"], work["p99"], work["max"]),
            "", test_command, test_load),
        row("frame to frame (median, 95th and 99th percentile, most; gaps over 50 ms)",
            "%.1f, %.1f, %.1f, %.1f ms; %d" % (gaps["median"], gaps["p95"], gaps["p99"],
                                               gaps["max"], page["gapsOver50Ms"]),
            "", test_command, test_load),
    ]
