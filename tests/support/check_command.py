"""The command line that the source checks share: <path> | --self-test."""
import pathlib
import sys


def run(doc: str, self_test, check) -> int:
    """Runs `check(path)`, which gives the lines of what it found, or the
    check's self-test; exits 1 when something was found."""
    if len(sys.argv) != 2:
        print(doc.strip().splitlines()[-1], file=sys.stderr)
        return 2
    if sys.argv[1] == "--self-test":
        return self_test()
    found = check(pathlib.Path(sys.argv[1]))
    for line in found:
        print(line)
    return 1 if found else 0
