"""Content checker: runs the picture checks (when present) and the world checks
on a resource folder, prints every error, the pictures' figures and a summary,
and fails on any error.

Usage: /usr/bin/python3 tools/content/check.py Resources"""

import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
GROUPS = ["pictures", "world"]


def main(argv):
    """Runs every check group; the exit status is 0 only when all ran and found nothing."""
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("usage: check.py RESOURCES_DIR")
        return 2
    sys.path.insert(0, HERE)
    failed, ran = 0, 0
    for name in GROUPS:
        if not os.path.isfile(os.path.join(HERE, name, "checks.py")):
            print("%s checks: not present, skipped" % name)
            continue
        module = importlib.import_module("%s.checks" % name)
        errors = module.run(argv[1])
        ran += 1
        for e in errors:
            print("%s: %s" % (name, e))
        if not errors and hasattr(module, "report"):
            for line in module.report(argv[1]):
                print("%s: %s" % (name, line))
        failed += len(errors)
        print("%s checks: %d error(s)" % (name, len(errors)))
    print("content check: %d group(s) run, %d error(s)" % (ran, failed))
    return 1 if failed or not ran else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
