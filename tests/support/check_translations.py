#!/usr/bin/env python3
"""Fails when a translation misses a text of the program: each
translations/tabrino_<lang>.ts is brought up to date with the sources in a
scratch copy (lupdate), and lrelease must report no unfinished or
untranslated text.

    check_translations.py <lupdate> <lrelease> <source folder> <translations folder>
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile


def main(lupdate, lrelease, sources, folder):
    files = sorted(glob.glob(os.path.join(folder, "tabrino_*.ts")))
    if not files:
        sys.exit("no translations found in " + folder)
    failed = False
    with tempfile.TemporaryDirectory() as scratch:
        for ts in files:
            copy = os.path.join(scratch, os.path.basename(ts))
            shutil.copy(ts, copy)
            subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none", sources, "-ts", copy],
                           check=True)
            out = subprocess.run([lrelease, copy, "-qm", copy + ".qm"], check=True, capture_output=True,
                                 text=True).stdout
            unfinished = re.search(r"(\d+) unfinished", out)
            ignored = re.search(r"Ignored (\d+) untranslated", out)
            missing = (int(unfinished.group(1)) if unfinished else 0) + (int(ignored.group(1)) if ignored else 0)
            if missing:
                failed = True
                print(f"{os.path.basename(ts)}: {missing} text(s) without a translation; run lupdate and "
                      f"translate them\n{out}")
            else:
                print(f"{os.path.basename(ts)}: complete")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
