#!/usr/bin/env python3
"""Measures the release build and writes docs/PERFORMANCE.md (run bench/performance_report.sh).

Start-up comes from the desktop program in a window under Xvfb, paced at 60 frames a second,
with --frame-times; the game's frames, set-up, memory and textures from bench_game_rules on the
offscreen GLES2 path; saves from bench_save_database (syncs counted with strace); sprites from
bench_sprites, its three drawing loops side by side at each count in one run; the bare window
floor from bench_window_floor; the first game's build frame from bench_game_start, a tap from
bench_game_rules, tearing down animated sprites from bench_teardown, and the resident memory in
a game from the desktop program playing chapter 1's first level in a window under Xvfb, with the
floor under it from bench_window_memory_floor. Every
figure is written with its command and the load average when it was taken. The play command
(tools/play.sh) then opens the game window under Xvfb once more, and docs/window.png is taken of
it on the start screen.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

from web_figures import web_rows

BUILD = "build/release"
GAME = BUILD + "/host/desktop/lumivane"
FLOOR = BUILD + "/bench/bench_window_floor"
LOGO_FIXED_MS = 1400 + 1000  # the logo's wait and its fade are part of the design
START_SCREEN = "QXLGameStartScene"
STARTS = 5
WINDOW = (800, 480)
SCREENSHOT = "docs/window.png"
# A new player's first run and chapter 1's first level, with the seed it was recorded with.
LEVEL_SCRIPT = "tests/data/scripts/first-level.txt"
LEVEL_SEED = "5"
GAME_SCREEN = "SceneReady"
# Debian's interpreter, which has python3-pil (tools/packages.txt).
SYSTEM_PYTHON = "/usr/bin/python3"
# Takes the whole X screen, which is exactly the size of the window, and keeps it small.
GRAB = ("import os, sys\n"
        "from PIL import ImageGrab\n"
        "shot = ImageGrab.grab(xdisplay=os.environ['DISPLAY'])\n"
        "shot.quantize(256).save(sys.argv[1], optimize=True)\n")


def run(command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, text=True, **kwargs).stdout


def load_now():
    return "%.1f" % os.getloadavg()[0]


def benchmark(program, name_filter, xvfb=False):
    """The rows of one benchmark run, each with the command that measured it and the load
    average (1 minute) when it ended."""
    command = [BUILD + "/bench/" + program, "--benchmark_filter=" + name_filter,
               "--benchmark_format=json"]
    if xvfb:
        command = ["xvfb-run", "-a"] + command
    rows = json.loads(run(command))["benchmarks"]
    shown = " ".join(c for c in command if c != "--benchmark_format=json")
    for row in rows:
        row["command"] = shown
        row["load"] = load_now()
    return rows


def launched(folder, command):
    """Runs `command` under Xvfb; (its standard output, the system clock in ms when it was
    started). The launch time is taken by the shell that execs it, after Xvfb is up, with a
    program that ends at once (an interpreter's exit would count against the program)."""
    launch = os.path.join(folder, "launch.txt")
    output = run(["xvfb-run", "-a", "sh", "-c", 'date +%s%N > "$0"; exec "$@"', launch]
                 + command)
    return output, int(open(launch).read()) / 1e6


def one_start(folder):
    """(ms to the first frame, ms to the start of its work, ms to the first frame of the start
    screen, the same beyond the logo's fixed wait counted from the start of the first frame's
    work, longest frame's work in ms after the first up to it) of one cold start."""
    script = os.path.join(folder, "start.txt")
    with open(script, "w") as out:
        out.write("wait 3.5\nquit\n")
    frames = os.path.join(folder, "frames.txt")
    _, started = launched(folder, [GAME, "--seed", "1", "--writable", folder + "/",
                                   "--frame-times", frames, "--script", script])
    rows = [line.split() for line in open(frames) if not line.startswith("#")]
    first = float(rows[0][0]) - started
    shown = next(i for i, r in enumerate(rows) if len(r) > 5 and r[5] == START_SCREEN)
    longest = max(float(r[1]) for r in rows[1:shown + 1])
    host = first - float(rows[0][1])
    screen = float(rows[shown][0]) - started
    return first, host, screen, screen - host - LOGO_FIXED_MS, longest


def startup():
    """Medians of STARTS cold starts of the figures of one_start."""
    starts = []
    for _ in range(STARTS):
        with tempfile.TemporaryDirectory(prefix="lumivane-start-") as folder:
            starts.append(one_start(folder))
    return tuple(statistics.median(figures) for figures in zip(*starts))


def window_screenshot():
    """Starts the play command under Xvfb and writes SCREENSHOT once the start screen has run for
    a second; returns the screen the window showed."""
    with tempfile.TemporaryDirectory(prefix="lumivane-window-") as folder:
        frames = os.path.join(folder, "frames.txt")
        shot = os.path.join(folder, "window.png")
        # Waits (through the play command's build check too) for a second of the start screen
        # in the frame log, grabs the screen, then ends the game.
        driver = (
            'bash tools/play.sh --seed 1 --writable "$1/" --window %dx%d --frame-times "$2" &\n'
            'game=$!\n'
            'for _ in $(seq 6000); do\n'
            '  [ "$(grep -c " %s$" "$2" 2>/dev/null)" -ge 60 ] && break\n'
            '  kill -0 $game 2>/dev/null || break\n'
            '  sleep 0.05\n'
            'done\n'
            '%s -c "$4" "$3"\n'
            'kill $game\n'
            'wait $game || true\n' % (*WINDOW, START_SCREEN, SYSTEM_PYTHON))
        run(["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24" % WINDOW, "bash", "-c", driver,
             "driver", folder, frames, shot, GRAB])
        rows = [line.split() for line in open(frames) if not line.startswith("#")]
        shown = rows[-1][5] if rows and len(rows[-1]) > 5 else ""
        os.makedirs("docs", exist_ok=True)
        os.replace(shot, SCREENSHOT)
    return shown


def window_game_memory():
    """(most resident MB, texture MB then) over the frames of the game when LEVEL_SCRIPT plays in
    a window under Xvfb from an empty save, at the clock's pace."""
    with tempfile.TemporaryDirectory(prefix="lumivane-memory-") as folder:
        frames = os.path.join(folder, "frames.txt")
        # Its log names the Chinese label font in GBK bytes.
        run(["xvfb-run", "-a", GAME, "--seed", LEVEL_SEED, "--writable", folder + "/",
             "--frame-times", frames, "--script", LEVEL_SCRIPT], errors="replace")
        rows = [line.split() for line in open(frames) if not line.startswith("#")]
    peak = max((r for r in rows if len(r) > 5 and r[5] == GAME_SCREEN), key=lambda r: int(r[3]))
    return int(peak[3]) / 1024.0, int(peak[4]) / 1024.0 / 1024.0


def library_load():
    """Median ms, over 30 runs, from starting the program to its exit on a bad option, before any
    window or content: what loading and starting its libraries costs."""
    times = []
    for _ in range(30):
        started = time.perf_counter()
        subprocess.run([GAME, "--window", "bad"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        times.append((time.perf_counter() - started) * 1000)
    return statistics.median(times)


def libraries_at_start(program, *arguments):
    """How many libraries the dynamic loader loads and starts with `program` before its main
    (its own log, LD_DEBUG=libs, counts a start of each); the program ends at once on a bad
    option, before anything it opens later."""
    log = subprocess.run([program, *arguments], env=dict(os.environ, LD_DEBUG="libs"),
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True).stderr
    return sum(1 for line in log.splitlines() if "calling init:" in line)


def window_floor():
    """Medians of STARTS runs, one process each, of a bare SDL window with its GLES2 renderer
    and one presented frame: (ms from the process's start, as the game's start-up is counted;
    ms from the benchmark's start, without loading the program's libraries)."""
    from_start, from_main = [], []
    for _ in range(STARTS):
        with tempfile.TemporaryDirectory(prefix="lumivane-floor-") as folder:
            output, started = launched(folder, [FLOOR, "--benchmark_format=json"])
        row = json.loads(output)["benchmarks"][0]
        from_start.append(row["presented_clock_ms"] - started)
        from_main.append(row["real_time"])
    return statistics.median(from_start), statistics.median(from_main)


def syncs_per_save():
    with tempfile.TemporaryDirectory(prefix="lumivane-strace-") as folder:
        trace = os.path.join(folder, "syncs.txt")
        run(["strace", "-f", "-e", "trace=fsync,fdatasync", "-o", trace,
             BUILD + "/bench/bench_save_database", "--benchmark_filter=BM_SaveOperationCounted"])
        syncs = sum(1 for line in open(trace) if "sync(" in line)
    return syncs / 200.0  # the set-up's few syncs are spread over the 200 saves


# The archive of each library the browser build links, as tools/web/build_libs.sh names them.
WEB_ARCHIVES = [("SDL2", "libSDL2.a"), ("SQLite", "libsqlite3.a"), ("TinyXML-2", "libtinyxml2.a"),
                ("FreeType", "libfreetype.a"), ("SDL2_ttf", "libSDL2_ttf.a"),
                ("SDL2_image", "libSDL2_image.a"), ("SDL2_mixer", "libSDL2_mixer.a")]


def web_libraries():
    """The libraries of the browser build in tools/web/build_libs.sh's cache: each archive's size
    now, and the time, parallel jobs and load of its last build as the script logged them."""
    cache = os.environ.get("LUMIVANE_WEB_CACHE") or os.path.join(
        os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "lumivane-web")
    lib = os.path.join(cache, "prefix", "lib")
    if not os.path.isdir(lib):
        return ["", "Libraries of the browser build: not built on this machine"
                " (`bash tools/web/build_libs.sh`)."]
    builds = {}
    times = os.path.join(cache, "build", "times.txt")
    if os.path.exists(times):
        for line in open(times):
            name, seconds, jobs, load = line.split()
            builds[name] = (int(seconds), int(jobs), load)

    def build_cells(name):
        if name not in builds:
            return "not logged | | "
        seconds, jobs, load = builds[name]
        return "%d s | %d | %s" % (seconds, jobs, load)

    lines = [
        "",
        "Libraries of the browser build, from `bash tools/web/build_libs.sh` (static, `-O2`; the"
        " cache `%s`): each archive's size, and the time of its last build as the script logged"
        " it; the last row is a whole build from an empty cache (`LUMIVANE_WEB_CACHE` set to a new"
        " folder), unpacking the sources included:" % cache,
        "",
        "| library | archive | size | build | jobs | load |",
        "|---|---|---|---|---|---|",
    ]
    for name, archive in WEB_ARCHIVES:
        path = os.path.join(lib, archive)
        size = "%.0f kB" % (os.path.getsize(path) / 1000) if os.path.exists(path) else "missing"
        lines.append("| %s | `%s` | %s | %s |" % (name, archive, size, build_cells(name)))
    lines.append("| all, from a new cache (sources unpacked) | | | %s |" % build_cells("all"))
    return lines


def counters(rows, name):
    return next(r for r in rows if r["name"].startswith(name))


def sprite_ratios(sprites):
    """Lines of the engine's frame time over each other loop's, per sprite count."""
    by_loop = {}
    for row in sprites:
        name, count = row["name"].split("/")[:2]
        by_loop.setdefault(name, {})[int(count)] = row["real_time"]
    engine = by_loop.get("engineSprites", {})
    lines = []
    for other in ["rawGeometry", "sfmlVertexArray"]:
        for count, ms in sorted(by_loop.get(other, {}).items()):
            if count in engine and ms > 0:
                lines.append("| engine / %s | %d | %.2f | below 1.0: %s |"
                             % (other, count, engine[count] / ms,
                                "met" if engine[count] < ms else "**missed**"))
    return lines


def main():
    load = os.getloadavg()
    cores = os.cpu_count()
    start_load = load_now()
    first_ms, host_ms, screen_ms, game_beyond_ms, longest_start_ms = startup()
    floor_ms, floor_from_main_ms = window_floor()
    floor_load = load_now()
    libraries_ms = library_load()
    libraries_count = libraries_at_start(GAME, "--window", "bad")
    floor_libraries_count = libraries_at_start(FLOOR, "--benchmark_filter=none")
    libraries_load = load_now()
    game_rss_mb, game_texture_mb = window_game_memory()
    game_rss_load = load_now()
    memory_floor = counters(benchmark("bench_window_memory_floor", "BM_WindowWithTheGamesPictures",
                                      xvfb=True), "BM_WindowWithTheGamesPictures")
    game_rules = benchmark("bench_game_rules", "BM_SetUpGame|BM_FramesOfScriptedGame")
    frames = counters(game_rules, "BM_FramesOfScriptedGame")
    setups = [r for r in game_rules if r["name"].startswith("BM_SetUpGame")]
    tap = counters(benchmark("bench_game_rules", "BM_TapOnTarget"), "BM_TapOnTarget")
    game_start = counters(benchmark("bench_game_start", "BM_FirstGameStart"),
                          "BM_FirstGameStart")
    teardowns = benchmark("bench_teardown", "BM_TearDownAnimatedSprites")
    saves = benchmark("bench_save_database", "BM_SaveOperation$|BM_StartupLoad")
    save = counters(saves, "BM_SaveOperation")
    load_row = counters(saves, "BM_StartupLoad")
    syncs = syncs_per_save()
    syncs_load = load_now()
    sprites = benchmark("bench_sprites", "engineSprites/|rawGeometry/|sfmlVertexArray/",
                        xvfb=True)
    shown = window_screenshot()

    beyond = screen_ms - LOGO_FIXED_MS
    start_command = ("`xvfb-run -a %s --frame-times FILE --script start.txt` (`wait 3.5`), %d"
                     " cold starts" % (GAME, STARTS))
    floor_command = "`xvfb-run -a %s`, %d runs" % (FLOOR, STARTS)

    def verdict(ok):
        return "met" if ok else "**missed**"

    def row(measure, figure, goal, command, at_load):
        return "| %s | %s | %s | %s | %s |" % (measure, figure, goal, command, at_load)

    def bench_row(measure, figure, goal, measured):
        return row(measure, figure, goal, "`%s`" % measured["command"], measured["load"])

    lines = [
        "# Performance",
        "",
        "Written by `bench/performance_report.sh` on %s (release build, %d cores, load average"
        " %.1f / %.1f / %.1f when it started and %.1f / %.1f / %.1f when it ended; the load"
        " column is the 1-minute load average when each figure was taken: the figures of a"
        " loaded machine are upper bounds)."
        % (time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime()), cores, *load, *os.getloadavg()),
        "",
        "| measure | figure | goal | command | load |",
        "|---|---|---|---|---|",
        row("start-up: process start to the first frame (median, window under Xvfb)",
            "%.0f ms" % first_ms, "under 400 ms: %s" % verdict(first_ms < 400), start_command,
            start_load),
        row("start-up: process start to the start screen", "%.0f ms, of which %d ms are the"
            " logo's fixed wait and fade" % (screen_ms, LOGO_FIXED_MS), "", start_command,
            start_load),
        row("start-up beyond the logo's fixed wait", "%.0f ms" % beyond,
            "under 100 ms: %s" % verdict(beyond < 100), start_command, start_load),
        row("the platform's floor: a bare SDL program from its process start to its first"
            " presented frame (its libraries, video start, GL window, GLES2 renderer and one"
            " frame, no game code; median), counted as the start-up beyond the logo's fixed wait"
            " is", "%.0f ms" % floor_ms, "", floor_command, floor_load),
        row("start-up beyond the logo's fixed wait, above the platform's floor",
            "%.0f ms" % (beyond - floor_ms), "", "the figures of the two rows above",
            floor_load),
        row("the platform's floor counted from the bare program's `main` (without loading its"
            " libraries)", "%.0f ms" % floor_from_main_ms, "", floor_command, floor_load),
        row("start-up: process start to the start of the first frame's work (the host's"
            " process, window and GL set-up)", "%.0f ms" % host_ms, "", start_command,
            start_load),
        row("start-up beyond the logo's fixed wait counted from the start of the first frame's"
            " work (what the game adds)", "%.0f ms" % game_beyond_ms, "", start_command,
            start_load),
        row("longest frame's work after the first one, up to the start screen",
            "%.1f ms" % longest_start_ms, "", start_command, start_load),
    ]
    lines.append(row("start-up: the program's libraries loaded and started (process start to its"
                     " exit on a bad option, median)", "%.1f ms" % libraries_ms, "",
                     "`%s --window bad`, 30 runs" % GAME, libraries_load))
    lines.append(row("start-up: libraries loaded with the program before its `main` (SDL2_image,"
                     " SDL2_ttf and SDL2_mixer are opened later, as the window opens); the same"
                     " for the bare SDL program", "%d; %d" % (libraries_count,
                                                               floor_libraries_count), "",
                     "`LD_DEBUG=libs %s --window bad` and `LD_DEBUG=libs %s"
                     " --benchmark_filter=none`, its `calling init` lines" % (GAME, FLOOR),
                     libraries_load))
    lines.append(row("resident memory in a game, in a window (most over the game's frames; texture"
                     " pixels loaded then)", "%.0f MB; %.1f MB" % (game_rss_mb, game_texture_mb),
                     "under 120 MB: %s" % verdict(game_rss_mb < 120),
                     "`xvfb-run -a %s --seed %s --writable DIR/ --frame-times FILE --script %s`"
                     % (GAME, LEVEL_SEED, LEVEL_SCRIPT), game_rss_load))
    lines.append(bench_row("the floor under that: a bare SDL window with its GLES2 renderer; the same"
                           " with the %d pictures of chapter 1's first game (the field's atlases"
                           " and the game's screens, %.1f MB of pixels) uploaded and drawn once,"
                           " no engine or game code" % (memory_floor["pictures"],
                                                        memory_floor["pictures_mb"]),
                           "%.0f MB; %.0f MB" % (memory_floor["bare_window_mb"],
                                                 memory_floor["with_pictures_mb"]),
                           "", memory_floor))
    for setup in setups:
        lines.append(bench_row("game set-up (`setSize` + `setLevel`, atlases cached), %s"
                               % setup["name"].split("/", 1)[1], "%.1f ms" % setup["real_time"],
                               "", setup))
    lines += [
        bench_row("first game of a run: the frame that builds it under the game start's cover"
                  " (paced at 60 frames a second, offscreen GLES2, drawing included; its pictures"
                  " were uploaded one a frame under the cover): the main thread's processor time;"
                  " the whole frame",
                  "%.1f ms; %.1f ms" % (game_start["build_frame_main_thread_ms"],
                                        game_start["build_frame_ms"]),
                  "under 30 ms on the main thread: %s"
                  % verdict(game_start["build_frame_main_thread_ms"] < 30), game_start),
        bench_row("first game of a run: the field's atlases decoded by the loader before the"
                  " build; pictures still decoded on the main thread in the build frame",
                  "%d of %d; %d" % (game_start["atlases_loaded_before_build"],
                                    game_start["atlases"],
                                    game_start["decodes_in_build_frame"]),
                  "", game_start),
        bench_row("first game of a run: the longest frame from the cover to the first frames of"
                  " the field (the cover's frames upload one picture each, the largest atlas"
                  " among them)",
                  "%.1f ms" % game_start["longest_frame_ms"], "", game_start),
        bench_row("one tap on a target through the touch dispatch (every tap lowers the"
                  " target's count)", "%.0f µs; %d hits, %d wrong"
                  % (tap["real_time"], tap["hits"], tap["wrong"]),
                  "under 500 µs: %s" % verdict(tap["real_time"] < 500), tap),
        bench_row("scripted game set-up to the first frame (build, enter, `play`)",
                  "%.1f ms" % frames["setup_ms"], "", frames),
        bench_row("frames of a scripted game on the offscreen GLES2 path, each waiting for its"
                  " drawing", "%d" % frames["frames"], "", frames),
        bench_row("frame time median", "%.2f ms" % frames["median_ms"], "", frames),
        bench_row("frame time 99th percentile", "%.2f ms" % frames["p99_ms"],
                  "under 8 ms: %s" % verdict(frames["p99_ms"] < 8), frames),
        bench_row("longest frame; frames over 16 ms", "%.2f ms; %d"
                  % (frames["max_ms"], frames["over_16ms"]),
                  "none over 16 ms: %s" % verdict(frames["over_16ms"] == 0), frames),
        bench_row("the main thread's work in those frames (processor time of the game's thread;"
                  " the rest of a frame is the software rasteriser's threads): 99th percentile;"
                  " most", "%.2f ms; %.2f ms" % (frames["main_thread_p99_ms"],
                                                 frames["main_thread_max_ms"]), "", frames),
        bench_row("draw calls a frame in a game (median, most; a batch draws from up to two"
                  " textures, so the field's two atlases, whose pictures overlap in turn, share"
                  " one)", "%d, %d"
                  % (frames["draw_calls_median"], frames["draw_calls_max"]),
                  "at most 12: %s" % verdict(frames["draw_calls_max"] <= 12), frames),
        bench_row("draw calls a frame in a game that draw from none of the field's atlases"
                  " (most; the HUD's pictures and labels share texture pages); texture pages"
                  " open at the end",
                  "%d; %d" % (frames["batches_beside_field_max"], frames["texture_pages"]), "",
                  frames),
        bench_row("resident memory at the end of the game (whole benchmark process)",
                  "%.0f MB" % frames["rss_MB"], "", frames),
        bench_row("texture pixels loaded in the game", "%.1f MB" % frames["texture_MB"], "",
                  frames),
    ]
    for teardown in teardowns:
        count = int(teardown["name"].split(":")[-1])
        lines.append(bench_row("tearing down %d animated sprites (frame animation, turn and a"
                               " timer each)" % count, "%.2f ms" % teardown["real_time"],
                               "linear; under 10 ms at 16000: %s"
                               % verdict(teardown["real_time"] < 10) if count == 16000 else
                               "linear", teardown))
    lines += [
        bench_row("start-up load of the save", "%.0f µs" % load_row["real_time"], "", load_row),
        bench_row("one save operation (open, update, commit, close)",
                  "%.0f µs" % save["real_time"], "", save),
        row("syncs per save (200 saves)", "%.2f" % syncs, "",
            "`strace -f -e trace=fsync,fdatasync %s/bench/bench_save_database"
            " --benchmark_filter=BM_SaveOperationCounted`" % BUILD, syncs_load),
        "",
        "Sprites (one frame of N turned and scaled sprites with running actions, offscreen GLES2,"
        " software rasteriser, each frame waiting for its drawing):",
        "",
        "| loop | sprites | frame | processor time of all its threads | draw calls | command"
        " | load |",
        "|---|---|---|---|---|---|---|",
    ]
    for sprite in sprites:
        name, count = sprite["name"].split("/")[:2]
        lines.append("| %s | %s | %.2f ms | %.1f ms | %d | `%s` | %s |"
                     % (name, count, sprite["real_time"], sprite.get("process_cpu_ms", 0),
                        sprite.get("draw_calls", 0), sprite["command"], sprite["load"]))
    lines += [
        "",
        "Ratios of the engine's frame to the other loops' (the three loops side by side at each"
        " count, in one run):",
        "",
        "| ratio | sprites | figure | goal |",
        "|---|---|---|---|",
    ] + sprite_ratios(sprites) + web_libraries()
    lines += web_rows(GAME, row, load_now)
    lines += [
        "",
        "The game window opened by the play command (`bash tools/play.sh`) under Xvfb, %d x %d,"
        " on the %s after a second of it:" % (*WINDOW, "start screen" if shown == START_SCREEN
                                               else "screen " + shown),
        "",
        "![The game window](window.png)",
        "",
    ]
    os.makedirs("docs", exist_ok=True)
    with open("docs/PERFORMANCE.md", "w") as out:
        out.write("\n".join(lines))
    print("\n".join(lines))


if __name__ == "__main__":
    sys.exit(main())
