#!/usr/bin/env python3
"""The source entry that tools/web/build_libs.sh adds for apt-get source mirrors the machine's
Debian entries, whichever format they are written in, and nothing else."""
import os
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import source_entries  # noqa: E402

KEY = "/usr/share/keyrings/debian-archive-keyring.gpg"

CASES = [
    (
        "a container's deb822 file, security archive beside the main one",
        "debian.sources",
        f"""Types: deb
# a snapshot of the mirror
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: {KEY}

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: {KEY}
""",
        [
            {"Types": "deb-src", "URIs": "http://deb.debian.org/debian",
             "Suites": "bookworm bookworm-updates", "Components": "main", "Signed-By": KEY},
            {"Types": "deb-src", "URIs": "http://deb.debian.org/debian-security",
             "Suites": "bookworm-security", "Components": "main", "Signed-By": KEY},
        ],
    ),
    (
        "a vendor's repository, a disabled stanza and a source stanza are left out",
        "other.sources",
        f"""Types: deb
URIs: https://deb.nodesource.com/node_20.x
Suites: nodistro
Components: main

Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm-backports
Components: main
Enabled: no

Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: {KEY}
""",
        [],
    ),
    (
        "an inline key gives no file name to copy; apt's own keyring then applies",
        "inline.sources",
        """Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 -----END PGP PUBLIC KEY BLOCK-----
""",
        [{"Types": "deb-src", "URIs": "http://deb.debian.org/debian", "Suites": "bookworm",
          "Components": "main"}],
    ),
    (
        "a one-line file with options, comments and a vendor's line",
        "sources.list",
        f"""# deb http://deb.debian.org/debian bookworm main
deb [arch=amd64 signed-by={KEY}] http://deb.debian.org/debian bookworm main contrib
deb http://security.debian.org/debian-security bookworm-security main # security
deb-src http://deb.debian.org/debian bookworm main
deb https://packages.cloud.example/apt cloud-sdk main
""",
        [
            {"Types": "deb-src", "URIs": "http://deb.debian.org/debian", "Suites": "bookworm",
             "Components": "main contrib", "Signed-By": KEY},
            {"Types": "deb-src", "URIs": "http://security.debian.org/debian-security",
             "Suites": "bookworm-security", "Components": "main"},
        ],
    ),
    (
        "a file apt does not read (renamed to switch it off)",
        "debian.list.disabled",
        "deb http://deb.debian.org/debian bookworm main\n",
        [],
    ),
]


class SourceEntries(unittest.TestCase):
    def test_each_kind_of_file(self):
        for what, name, text, expected in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                path = Path(folder) / name
                path.write_text(text)
                self.assertEqual(source_entries.stanzas([str(path)]), expected)

    def test_the_printed_entry_is_deb822(self):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "sources.list"
            path.write_text("deb http://deb.debian.org/debian bookworm main\n"
                            "deb http://deb.debian.org/debian bookworm-updates main\n")
            self.assertEqual(
                source_entries.render(source_entries.stanzas([str(path)])),
                "Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\n"
                "Components: main\n\n"
                "Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm-updates\n"
                "Components: main")


if __name__ == "__main__":
    unittest.main()
