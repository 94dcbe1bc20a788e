#!/usr/bin/env python3
"""Prints, as deb822 "deb-src" stanzas, the Debian "deb" entries of the apt source files given.

apt-get source needs a source entry for the same archive and suites the machine installs from;
one-line (.list) and deb822 (.sources) files are both read. Entries of other archives (a
vendor's own repository) and files apt ignores (.disabled and the like) are left out.
"""

import re
import sys
from pathlib import Path


def is_debian(uri):
    return re.search(r"//[^/]*debian\.org/|/debian(-security)?/?$", uri) is not None


def from_one_line(text):
    for line in text.splitlines():
        line = line.split("#", 1)[0].strip()
        match = re.match(r"deb\s+(?:\[([^\]]*)\]\s+)?(\S+)\s+(\S+)\s*(.*)$", line)
        if not match or not is_debian(match.group(2)):
            continue
        options, uri, suite, components = match.groups()
        stanza = {"Types": "deb-src", "URIs": uri, "Suites": suite}
        if components:
            stanza["Components"] = components
        for option in (options or "").split():
            key, _, value = option.partition("=")
            if key == "signed-by":
                stanza["Signed-By"] = value
        yield stanza


def from_deb822(text):
    for block in re.split(r"\n\s*\n", text):
        fields = {}
        for line in block.splitlines():
            if line.startswith("#") or ":" not in line or line[0].isspace():
                continue
            key, _, value = line.partition(":")
            if value.strip():
                fields[key.strip()] = value.strip()
        if fields.get("Enabled", "yes").lower() == "no":
            continue
        if "deb" not in fields.get("Types", "").split():
            continue
        uris = [uri for uri in fields.get("URIs", "").split() if is_debian(uri)]
        if not uris:
            continue
        stanza = {"Types": "deb-src", "URIs": " ".join(uris)}
        for key in ("Suites", "Components", "Signed-By"):
            if key in fields:
                stanza[key] = fields[key]
        yield stanza


def stanzas(paths):
    found = []
    for name in paths:
        path = Path(name)
        if not path.is_file():
            continue
        if path.suffix == ".sources":
            found += from_deb822(path.read_text())
        elif path.suffix == ".list" or path.name == "sources.list":
            found += from_one_line(path.read_text())
    return found


def render(found):
    return "\n\n".join("\n".join(f"{key}: {value}" for key, value in s.items()) for s in found)


if __name__ == "__main__":
    print(render(stanzas(sys.argv[1:])))
