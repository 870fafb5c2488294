#!/usr/bin/env python3
"""From a save on machine A to machine B's launcher laid out again, through
Syncthing, on the real program.

Two Syncthing instances on the loopback address share a settings folder
(tests/sync/syncthing_pair.py). Tabrino runs on B, on its own Xvfb, pointed
at B's side with `tabrino --settings-folder`, with its launcher showing.
Each change saves Buttons.cfg on A as a program does (a temporary file
renamed over it) with one more button, then measures:
  Syncthing  A's rename to B's rename (each file's change time, which a
             rename sets; Syncthing keeps A's modification time)
  Tabrino    B's rename to B's launcher laid out on the store's signal
             (TABRINO_TRACE_LAYOUT: the launcher appends a line per layout)
The median over the changes is printed. Tabrino's part includes the
watcher's 200 ms quiet wait; its goal is at most 500 ms (GOAL_MS).

Usage: bench/sync_latency.py [build folder] [changes]   (default: build 10)
A benchmark, not a test: it prints figures.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "sync"))
from harness import XServer, stop_process, user_environment, wait_until  # noqa: E402
from syncthing_pair import SyncthingPair, write_by_rename  # noqa: E402

GOAL_MS = 500


def renamed(path):
    return os.stat(path).st_ctime_ns / 1e9


def layouts(trace):
    try:
        with open(trace) as f:
            return [(int(ms) / 1000, int(count)) for ms, count in (line.split() for line in f)]
    except OSError:
        return []


def run(program, changes):
    root = tempfile.mkdtemp(prefix="tabrino-sync-bench-")
    processes, x, pair = [], None, None
    try:
        folder_a, folder_b = os.path.join(root, "shared-a"), os.path.join(root, "shared-b")
        os.makedirs(folder_a)
        lines = [f"Home||Folder||{root}||0||Shared||\r\n"]
        write_by_rename(os.path.join(folder_a, "Settings.cfg"), 'Groups="Shared"\r\nDisplayAnimation=None\r\n')
        write_by_rename(os.path.join(folder_a, "Buttons.cfg"), "".join(lines))
        pair = SyncthingPair(root, folder_a, folder_b)
        pair.start()
        if not (pair.wait_in_sync() and wait_until(lambda: os.path.exists(os.path.join(folder_b, "Buttons.cfg")), 30)):
            raise RuntimeError("the files did not reach B")

        env = user_environment(os.path.join(root, "machine-b"))
        x = XServer()
        env["DISPLAY"] = x.display
        trace = os.path.join(env["HOME"], "layouts.txt")
        env["TABRINO_TRACE_LAYOUT"] = trace
        subprocess.run([program, "--settings-folder", folder_b], env=env, check=True, capture_output=True, timeout=30)
        processes.append(subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))

        def tool(*args):
            return subprocess.run(list(args), env=env, capture_output=True, text=True, timeout=30).stdout

        def windows():
            return [w for w in tool("xdotool", "search", "--onlyvisible", "--name", "^Tabrino$").split()]

        def geometry(window):
            return dict(line.split("=") for line in tool("xdotool", "getwindowgeometry", "--shell", window).split())

        def tab():
            return [w for w in windows() if (geometry(w)["WIDTH"], geometry(w)["HEIGHT"]) == ("80", "5")]

        panel = wait_until(tab, 15)
        if not panel:
            raise RuntimeError("the tab did not show")
        place = geometry(panel[0])
        for _ in range(3):  # a click that comes before the tab takes input is tried again
            tool("xdotool", "mousemove", str(int(place["X"]) + 40), str(int(place["Y"]) + 2), "click", "1")
            if wait_until(lambda: any(int(geometry(w)["HEIGHT"]) > 100 for w in windows()), 3):  # the launcher
                break
        else:
            raise RuntimeError("the launcher did not show")

        syncthing, tabrino = [], []
        for n in range(changes):
            lines.append(f"Change {n}||Folder||{root}||0||Shared||\r\n")
            seen = len(layouts(trace))
            write_by_rename(os.path.join(folder_a, "Buttons.cfg"), "".join(lines))
            saved = renamed(os.path.join(folder_a, "Buttons.cfg"))
            laid_out = wait_until(lambda: [t for t, count in layouts(trace)[seen:] if count == len(lines)], 60, 0.01)
            if not laid_out:
                raise RuntimeError(f"change {n} was not laid out on B")
            arrived = renamed(os.path.join(folder_b, "Buttons.cfg"))
            syncthing.append((arrived - saved) * 1000)
            tabrino.append((laid_out[0] - arrived) * 1000)
            print(f"change {n + 1:2}: Syncthing {syncthing[-1]:6.0f} ms, Tabrino {tabrino[-1]:4.0f} ms", flush=True)
            pair.wait_in_sync()
            time.sleep(0.5)

        total = [s + t for s, t in zip(syncthing, tabrino)]
        print(f"\nmedian over {changes} changes, A's save to B's new layout: {statistics.median(total):.0f} ms")
        print(f"  Syncthing (A's save to B's rename):  {statistics.median(syncthing):.0f} ms "
              f"(min {min(syncthing):.0f}, max {max(syncthing):.0f})")
        tabrino_median = statistics.median(tabrino)
        print(f"  Tabrino (B's rename to its layout):  {tabrino_median:.0f} ms (min {min(tabrino):.0f}, "
              f"max {max(tabrino):.0f}); goal at most {GOAL_MS} ms: {'met' if tabrino_median <= GOAL_MS else 'MISSED'}")
    finally:
        for process in processes:
            stop_process(process)
        if x:
            x.stop()
        if pair:
            pair.stop()
        shutil.rmtree(root, ignore_errors=True)


def main(argv):
    build = argv[1] if len(argv) > 1 else os.path.join(HERE, "..", "build")
    changes = int(argv[2]) if len(argv) > 2 else 10
    run(os.path.join(build, "src", "tabrino"), changes)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
