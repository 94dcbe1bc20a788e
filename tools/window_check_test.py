#!/usr/bin/env python3
"""The virtual display of tools/window_check.py takes every connection, also one made just after
another client left, as the game's is after the watcher's first look."""
import os
import random
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_check  # noqa: E402

CONNECTIONS = 500


class VirtualDisplay(unittest.TestCase):
    def test_a_client_connecting_right_after_another_left_is_taken(self):
        missing = [tool for tool in window_check.TOOLS if shutil.which(tool) is None]
        if missing and not os.environ.get("CI"):
            self.skipTest("no " + ", ".join(missing))
        loop = ('failed=0; for _ in $(seq %d); do xwininfo -root >/dev/null 2>&1 || '
                'failed=$((failed+1)); done; echo "$failed"' % CONNECTIONS)
        run = subprocess.run(
            window_check.on_virtual_display(str(random.randrange(100, 30000)), ["sh", "-c", loop]),
            capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stdout.strip(), "0", f"connections refused of {CONNECTIONS}")


if __name__ == "__main__":
    unittest.main()
