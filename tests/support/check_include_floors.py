#!/usr/bin/env python3
"""Checks that every source folder includes only itself and lower floors.

The floors, lowest first; folders on one floor do not include each other.
A folder of src/ that no floor names is a failure too, so that a new folder
gets its place here. --self-test checks the check on a small tree of its
own. Usage: check_include_floors.py <src folder> | --self-test
"""
import pathlib
import re
import sys

import check_command
import tempfile

FLOORS = [
    ["platform"],
    ["cipher"],
    ["config"],
    ["updates", "layout"],
    ["ui"],
    ["edgepanel", "editor", "settings"],
    ["launcher"],
    ["app"],
]
# Written by the build, not a folder of the sources.
GENERATED = {"generated"}
FLOOR = {folder: level for level, folders in enumerate(FLOORS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def problems(src: pathlib.Path):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(src)
        if len(relative.parts) < 2:
            continue  # files at the top of src/ belong to no folder
        folder = relative.parts[0]
        if folder not in FLOOR:
            yield f"{relative}: the folder {folder}/ has no floor in {pathlib.Path(__file__).name}"
            continue
        for target in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if "/" not in target:
                continue  # beside the file, e.g. a .moc
            other = target.split("/", 1)[0]
            if other == folder or other in GENERATED:
                continue
            if other not in FLOOR:
                yield f'{relative}: includes "{target}", from a folder with no floor'
            elif FLOOR[other] >= FLOOR[folder]:
                yield f'{relative}: includes "{target}", which is not below {folder}/'


def self_test() -> int:
    """A dialog that includes the launcher, a config file that includes a
    window, an unknown folder: each must be reported; sound includes not."""
    files = {
        "settings/Dialog.cpp": '#include "settings/Dialog.h"\n#include "ui/Base.h"\n#include "launcher/Main.h"\n',
        "config/Store.cpp": '#include "platform/x.h"\n#  include "editor/Edit.h"\n',
        "ui/Base.cpp": '#include "config/Store.h"\n#include <QWidget>\n#include "generated/Version.h"\n',
        "extra/Thing.cpp": "",
    }
    expected = {
        'settings/Dialog.cpp: includes "launcher/Main.h", which is not below settings/',
        'config/Store.cpp: includes "editor/Edit.h", which is not below config/',
        "extra/Thing.cpp: the folder extra/ has no floor in " + pathlib.Path(__file__).name,
    }
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = pathlib.Path(root, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        found = set(problems(pathlib.Path(root)))
    if found != expected:
        print("self-test: reported", sorted(found), "expected", sorted(expected))
        return 1
    return 0


def check(src: pathlib.Path):
    found = list(problems(src))
    if found:
        found.append(f"{len(found)} include(s) against the floors: " + " < ".join(", ".join(f) for f in FLOORS))
    return found


if __name__ == "__main__":
    sys.exit(check_command.run(__doc__, self_test, check))
