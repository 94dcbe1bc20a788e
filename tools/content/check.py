"""Content checker: runs the picture checks (when present) and the world checks
on a resource folder, prints every error and a summary, fails on any error.

Usage: /usr/bin/python3 tools/content/check.py Resources"""

import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKS = [("pictures", os.path.join(HERE, "pictures", "checks.py")),
          ("world", os.path.join(HERE, "world", "checks.py"))]


def load(name, path):
    """Imports one checks module from its file, under its own name."""
    spec = importlib.util.spec_from_file_location("%s_checks" % name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("usage: check.py RESOURCES_DIR")
        return 2
    failed, ran = 0, 0
    for name, path in CHECKS:
        if not os.path.isfile(path):
            print("%s checks: not present, skipped" % name)
            continue
        errors = load(name, path).run(argv[1])
        ran += 1
        for e in errors:
            print("%s: %s" % (name, e))
        failed += len(errors)
        print("%s checks: %d error(s)" % (name, len(errors)))
    print("content check: %d group(s) run, %d error(s)" % (ran, failed))
    return 1 if failed or not ran else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
