#!/usr/bin/env python3
"""Kills the desktop game around every save of a scripted run and checks the save it leaves.

A reference run plays the script to its end and records, with their times, every save the game
completed (the "save.db: saved {...}" lines it writes once a commit has returned) and the start
of every script line ("script line N": the game is at rest there, between the player's actions).
Each killed run starts from the same folder (empty, or holding the rows of --save), aims at one
save (each in turn), waits for the line the reference run logged just before that save and is
killed with SIGKILL a random moment later, within about that save's own time. The save.db it
leaves must pass SQLite's integrity check and hold exactly the rows of its last logged save or
of the one after it (a commit that returned just before the kill could log), and those rows must
be the state at the start of a script line: coins and goods agree, no action was kept in part
(a purchase paid for but not delivered). The game is then started again on that folder and must
load it without setting it aside as damaged and without changing it.

    tools/crash_safety.py build/release/host/desktop/lumivane tests/data/crash/shop.txt \\
        --save tests/data/crash/returning-player.json
"""
import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

SAVED = "save.db: saved "
STEP = "script line "
RESTART_SCRIPT = "wait 0.5\nquit\n"
# A kill aimed at a save falls within this much before its log line, or a little after it.
WINDOW_BEFORE = 0.05
WINDOW_AFTER = 0.005


def start(game, folder, script, seed):
    return subprocess.Popen(
        [game, "--headless", "--seed", str(seed), "--writable", folder, "--script", script],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def events_of(line):
    """('save', rows) or ('step', line number) for a line of the game's log, else None."""
    if line.startswith(SAVED):
        return "save", json.loads(line[len(SAVED):])
    if line.startswith(STEP):
        return "step", int(line[len(STEP):])
    return None


def read_events(game, began, stop_after=None):
    """Reads the game's log as it comes: [(seconds since `began`, kind, payload)]. With
    `stop_after`, returns as soon as that many events have been read."""
    events = []
    if stop_after == 0:
        return events
    for raw in game.stderr:
        event = events_of(raw.decode("utf-8", "replace").rstrip("\n"))
        if event is None:
            continue
        events.append((time.monotonic() - began,) + event)
        if stop_after is not None and len(events) >= stop_after:
            break
    return events


def make_folder(folder, start_rows):
    """An empty writable folder, or one holding a save with `start_rows` (name -> value)."""
    if start_rows is None:
        return
    db = sqlite3.connect(os.path.join(folder, "save.db"))
    try:
        db.execute("CREATE TABLE MyTable_1 (ID integer primary key autoincrement, "
                   "name nvarchar(32), value nvarchar(64))")
        db.executemany("INSERT INTO MyTable_1 (name, value) VALUES (?, ?)", start_rows.items())
        db.commit()
    finally:
        db.close()


def rows_of(database):
    """(integrity check result, rows by name or None without a table)."""
    if not os.path.exists(database):
        return "ok", None
    db = sqlite3.connect(database)
    try:
        check = db.execute("PRAGMA integrity_check").fetchone()[0]
        tables = db.execute(
            "SELECT count(*) FROM sqlite_master WHERE name = 'MyTable_1'").fetchone()[0]
        if not tables:
            return check, None
        return check, dict(db.execute("SELECT name, value FROM MyTable_1"))
    finally:
        db.close()


class Reference:
    """What the reference run saved, where it was at rest, and when."""

    def __init__(self, events, start_rows):
        self.events = events
        self.saves = [payload for _, kind, payload in events if kind == "save"]
        # For every save, the index of its event; the event before it is the one a kill aimed
        # at the save waits for.
        self.save_events = [i for i, (_, kind, _) in enumerate(events) if kind == "save"]
        # The number of saves completed where each script line began: the states at rest.
        self.at_rest = {0, len(self.saves)}
        self.line_after = {}
        done = 0
        for _, kind, payload in events:
            if kind == "save":
                done += 1
            else:
                self.at_rest.add(done)
                self.line_after[done] = payload
        self.states = [start_rows]
        for save in self.saves:
            rows = dict(self.states[-1] or {})
            rows.update(save)
            self.states.append(rows)

    def line_of(self, done):
        """The script line during which the save after `done` saves was made."""
        lines = [line for count, line in self.line_after.items() if count <= done]
        return max(lines, key=lambda line: line) if lines else 0

    def aim(self, save):
        """(events to wait for, most seconds to wait after the last of them) to kill around
        save number `save` (1-based)."""
        index = self.save_events[save - 1]
        anchor = self.events[index - 1][0] if index > 0 else 0.0
        gap = self.events[index][0] - anchor
        return index, gap


def killed_run(args, reference, save, start_rows):
    """Kills one run around save number `save`; returns (completed saves, failure or None)."""
    with tempfile.TemporaryDirectory(prefix="lumivane-kill-") as folder:
        folder += "/"
        make_folder(folder, start_rows)
        wait_for, gap = reference.aim(save)
        delay = random.uniform(max(0.0, gap - WINDOW_BEFORE), gap + WINDOW_AFTER)
        began = time.monotonic()
        game = start(args.game, folder, args.script, args.seed)
        seen = [event[1:] for event in read_events(game, began, stop_after=wait_for)]
        time.sleep(delay)
        game.send_signal(signal.SIGKILL)
        rest = game.stderr.read().decode("utf-8", "replace")
        game.wait()
        game.stderr.close()
        seen += [event for event in (events_of(line) for line in rest.splitlines()) if event]
        done = [payload for kind, payload in seen if kind == "save"]
        completed = len(done)
        if done != reference.saves[:completed]:
            return completed, "the killed run saved other values than the reference run"
        check, rows = rows_of(folder + "save.db")
        if check != "ok":
            return completed, "integrity check: " + check
        kept = [count for count in (completed, completed + 1)
                if count < len(reference.states) and reference.states[count] == rows]
        if not kept:
            return completed, "rows %s are not those of save %d or %d" % (
                rows, completed, completed + 1)
        if not any(count in reference.at_rest for count in kept):
            count = kept[0]
            return completed, (
                "coins and goods disagree: the save holds save %d of script line %d but not "
                "save %d, %s" % (count, reference.line_of(count - 1), count + 1,
                                 json.dumps(reference.saves[count], ensure_ascii=False)))
        restart_script = os.path.join(folder, "restart.txt")
        with open(restart_script, "w") as out:
            out.write(RESTART_SCRIPT)
        restart = subprocess.run(
            [args.game, "--headless", "--writable", folder, "--script", restart_script],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, errors="replace",
            timeout=60)
        if "damaged" in restart.stderr or restart.returncode != 0:
            return completed, "the next start failed: " + restart.stderr[-500:]
        after = rows_of(folder + "save.db")[1]
        if rows is not None and after != rows:
            return completed, "the next start changed the save: %s" % after
        return completed, None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("game")
    parser.add_argument("script")
    parser.add_argument("--save", help="JSON object of the rows the save starts with")
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--random-seed", type=int, default=1)
    args = parser.parse_args()
    random.seed(args.random_seed)
    start_rows = None
    if args.save:
        with open(args.save) as rows:
            start_rows = json.load(rows)

    with tempfile.TemporaryDirectory(prefix="lumivane-reference-") as folder:
        make_folder(folder, start_rows)
        began = time.monotonic()
        game = start(args.game, folder + "/", args.script, args.seed)
        events = read_events(game, began)
        game.wait()
        duration = time.monotonic() - began
    reference = Reference(events, start_rows)
    if game.returncode != 0 or not reference.saves:
        sys.exit("the reference run failed (exit %d, %d saves)" % (
            game.returncode, len(reference.saves)))
    print("reference run: %.2f s, %d saves, %d states at rest" % (
        duration, len(reference.saves), len(reference.at_rest)))

    failures = 0
    aimed = [0] * (len(reference.saves) + 1)
    reached = [0] * (len(reference.saves) + 2)
    for number in range(args.kills):
        save = number % len(reference.saves) + 1
        completed, failure = killed_run(args, reference, save, start_rows)
        aimed[save] += 1
        reached[completed] += 1
        if failure:
            failures += 1
            print("kill %d, aimed at save %d, after %d saves: %s" % (
                number + 1, save, completed, failure))
    for save in range(1, len(reference.saves) + 1):
        print("save %d (script line %d) %s: aimed at %d times, left after it %d times" % (
            save, reference.line_of(save - 1),
            ",".join(reference.saves[save - 1]), aimed[save], reached[save]))
    print("%d kills, %d failures; kills by completed saves: %s" % (
        args.kills, failures, " ".join("%d:%d" % (n, c) for n, c in enumerate(reached) if c)))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
