#!/usr/bin/env python3
"""Kills the desktop game at random moments of a scripted run and checks the save it leaves.

A reference run plays the script to its end and records every save the game completed (the
"save.db: saved {...}" lines the game writes once a commit has returned). Each killed run starts
from an empty folder, is killed with SIGKILL after a random time, and must leave a save.db that
passes SQLite's integrity check and holds exactly the rows of its last logged save, or of the one
after it (a commit that returned just before the kill could log). The game is then started again
on that folder and must load it without setting it aside as damaged and without changing it.

    tools/crash_safety.py build/release/host/desktop/lumivane tests/data/menus/first-run.txt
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
RESTART_SCRIPT = "wait 0.5\nquit\n"


def start(game, folder, script, seed):
    return subprocess.Popen(
        [game, "--headless", "--seed", str(seed), "--writable", folder, "--script", script],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, errors="replace")


def saves_in(log):
    return [json.loads(line[len(SAVED):]) for line in log.splitlines() if line.startswith(SAVED)]


def state_after(saves):
    """The rows a save holds once `saves` have completed, or None before the table exists."""
    if not saves:
        return None
    rows = {}
    for save in saves:
        rows.update(save)
    return rows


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


def killed_run(args, reference, duration, number):
    """Kills one run; returns (kill time, completed saves, failure text or None)."""
    with tempfile.TemporaryDirectory(prefix="lumivane-kill-") as folder:
        folder += "/"
        delay = random.uniform(0.0, duration)
        game = start(args.game, folder, args.script, args.seed)
        time.sleep(delay)
        game.send_signal(signal.SIGKILL)
        log = game.communicate()[1]
        done = saves_in(log)
        if done != reference[:len(done)]:
            return delay, len(done), "the killed run saved other values than the reference run"
        check, rows = rows_of(folder + "save.db")
        if check != "ok":
            return delay, len(done), "integrity check: " + check
        legal = [state_after(reference[:len(done)]), state_after(reference[:len(done) + 1])]
        if rows not in legal:
            return delay, len(done), "rows %s are not those of save %d or %d" % (
                rows, len(done), len(done) + 1)
        restart_script = os.path.join(folder, "restart.txt")
        with open(restart_script, "w") as out:
            out.write(RESTART_SCRIPT)
        restart = subprocess.run(
            [args.game, "--headless", "--writable", folder, "--script", restart_script],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, errors="replace",
            timeout=60)
        if "damaged" in restart.stderr or restart.returncode != 0:
            return delay, len(done), "the next start failed: " + restart.stderr[-500:]
        after = rows_of(folder + "save.db")[1]
        if rows is not None and after != rows:
            return delay, len(done), "the next start changed the save: %s" % after
        return delay, len(done), None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("game")
    parser.add_argument("script")
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--random-seed", type=int, default=1)
    args = parser.parse_args()
    random.seed(args.random_seed)

    with tempfile.TemporaryDirectory(prefix="lumivane-reference-") as folder:
        began = time.monotonic()
        game = start(args.game, folder + "/", args.script, args.seed)
        log = game.communicate()[1]
        duration = time.monotonic() - began
    reference = saves_in(log)
    if game.returncode != 0 or not reference:
        sys.exit("the reference run failed (exit %d, %d saves)" % (game.returncode, len(reference)))
    print("reference run: %.2f s, %d saves" % (duration, len(reference)))

    failures = 0
    reached = [0] * (len(reference) + 1)
    for number in range(1, args.kills + 1):
        delay, done, failure = killed_run(args, reference, duration, number)
        reached[done] += 1
        if failure:
            failures += 1
            print("kill %d at %.3f s after %d saves: %s" % (number, delay, done, failure))
    print("%d kills, %d failures; kills by completed saves: %s" % (
        args.kills, failures, " ".join("%d:%d" % (n, c) for n, c in enumerate(reached) if c)))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
