#!/usr/bin/env python3
"""How long the launcher takes with very many buttons, on the real program.

For each count, a fresh home and its own Xvfb (1920 x 1080), Buttons.cfg
with that many File buttons over ten groups, pointing to 500 distinct
.txt files (so that the icons are real), then:
  start  -> tab     from the start to the edge panel showing
  click  -> shown   from a click on the tab (XTEST) to the launcher showing
  drag   -> drawn   from dragging the scroll bar from the middle to the end
                    to the launcher's pixels settling (screenshots about
                    0.1 s apart; includes them)
The goal, for 100,000 buttons: the tab within 2 s of the start and the
launcher within 2 s of the click (GOAL_SECONDS).

Usage: bench/many_buttons.py [build folder] [count ...]   (default: build 10000 100000)
TABRINO_BENCH_SHOTS=<folder> keeps a screenshot of each count scrolled to
the middle and to the end; TABRINO_BENCH_DPI sets the X server's dpi (96);
TABRINO_BENCH_GROUPS the number of groups (10).
A benchmark, not a test: it prints figures.
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import XServer, wait_until  # noqa: E402

GOAL_SECONDS = 2.0
FILES = 500
GROUPS = int(os.environ.get("TABRINO_BENCH_GROUPS", "10"))


class Run:
    def __init__(self, program, count, dpi=96):
        self.root = tempfile.TemporaryDirectory(prefix="tabrino-many-")
        self.env = dict(os.environ)
        for name in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TMPDIR"):
            folder = os.path.join(self.root.name, name.lower())
            os.makedirs(folder, mode=0o700)
            self.env[name] = folder
        self.env.pop("QT_QPA_PLATFORM", None)
        files = os.path.join(self.root.name, "files")
        os.makedirs(files)
        for i in range(FILES):
            with open(os.path.join(files, f"note-{i}.txt"), "w") as f:
                f.write(f"note {i}\n")
        folder = os.path.join(self.env["XDG_DATA_HOME"], "Tabrino")
        os.makedirs(folder)
        groups = ",".join(f'"G{g}"' for g in range(GROUPS))
        with open(os.path.join(folder, "Settings.cfg"), "w", newline="") as f:
            f.write(f"Groups={groups}\r\nDisplayAnimation=None\r\n")
        with open(os.path.join(folder, "Buttons.cfg"), "w", newline="") as f:
            for i in range(count):
                f.write(f"Note {i}||File||{files}/note-{i % FILES}.txt||0||G{i * GROUPS // count}||\r\n")
        self.count, self.dpi = count, dpi
        self.x = XServer(dpi=dpi)
        self.env["DISPLAY"] = self.x.display
        self.program = program
        self.process = None

    def tool(self, *args):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True, timeout=60)

    def windows(self, accept):
        found = []
        for w in self.tool("xdotool", "search", "--onlyvisible", "--name", "^Tabrino$").stdout.split():
            out = self.tool("xdotool", "getwindowgeometry", "--shell", w).stdout
            g = dict(line.split("=", 1) for line in out.split())
            geometry = (int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"]))
            if accept(geometry):
                found.append(geometry)
        return found

    def grab(self, geometry):
        x, y, w, h = geometry
        return subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "-depth", "8", "rgb:-"],
                              env=self.env, capture_output=True, timeout=60).stdout

    def settled(self, geometry, before, timeout):
        """Seconds until the launcher's pixels differ from `before` and stay so for one more grab."""
        start = time.monotonic()
        last = None
        while time.monotonic() - start < timeout:
            now = self.grab(geometry)
            if now != before and now == last:
                return time.monotonic() - start
            last = now
            time.sleep(0.05)
        return None

    def measure(self, shots):
        start = time.monotonic()
        self.process = subprocess.Popen([self.program], env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        found = wait_until(lambda: self.windows(lambda g: g[3] <= 40 and g[2] <= 200), 300, interval=0.01)
        tab = time.monotonic() - start if found else None
        if not found:
            return tab, None, None
        x, y, w, h = found[0]
        time.sleep(0.5)  # the start-up tick
        self.tool("xdotool", "mousemove", str(x + w // 2), str(y + h // 2))
        click = time.monotonic()
        self.tool("xdotool", "click", "1")
        launcher = wait_until(lambda: self.windows(lambda g: g[2] >= 300 and g[3] >= 120), 300, interval=0.01)
        shown = time.monotonic() - click if launcher else None
        if not launcher:
            return tab, shown, None
        geometry = launcher[0]
        time.sleep(0.5)
        # The vertical bar runs along the launcher's right edge, inside its
        # margin: press on its thumb at the top and drag past the bottom.
        lx, ly, lw, lh = geometry
        margin = round(8 * self.dpi / 96)
        bar_x = lx + lw - margin - round(6 * self.dpi / 96)
        # Halfway first, then to the end: the bar's track ends above the
        # bottom bar, so the launcher's last pixels are past its end.
        self.tool("xdotool", "mousemove", str(bar_x), str(ly + margin + 4), "mousedown", "1")
        self.tool("xdotool", "mousemove", str(bar_x), str(ly + lh // 2))
        time.sleep(1)
        if shots:
            self.tool("import", "-window", "root", os.path.join(shots, f"many-{self.count}-{self.dpi}-middle.png"))
        before = self.grab(geometry)
        self.tool("xdotool", "mousemove", str(bar_x), str(ly + lh - 2), "mouseup", "1")
        drawn = self.settled(geometry, before, 60)
        if shots:
            self.tool("import", "-window", "root", os.path.join(shots, f"many-{self.count}-{self.dpi}-end.png"))
        return tab, shown, drawn

    def stop(self):
        if self.process:  # nothing of it is kept: no need to let it end gracefully
            self.process.kill()
            self.process.wait()
        self.x.stop()
        self.root.cleanup()


def seconds(value):
    return f"{value:6.2f} s" if value is not None else "   (none)"


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    counts = [int(c) for c in sys.argv[2:]] or [10000, 100000]
    dpi = int(os.environ.get("TABRINO_BENCH_DPI", "96"))
    shots = os.environ.get("TABRINO_BENCH_SHOTS", "")
    program = os.path.join(build, "src", "tabrino")
    if not os.access(program, os.X_OK):
        sys.exit(f"missing {program}: build the target tabrino")
    print(f"{'buttons':>8}  {'start->tab':>10}  {'click->shown':>12}  {'drag->drawn':>11}")
    met = True
    for count in counts:
        run = Run(program, count, dpi)
        try:
            tab, shown, drawn = run.measure(shots)
        finally:
            run.stop()
        print(f"{count:>8}  {seconds(tab):>10}  {seconds(shown):>12}  {seconds(drawn):>11}", flush=True)
        if count == 100000:
            met = all(t is not None and t <= GOAL_SECONDS for t in (tab, shown))
    if 100000 in counts:
        print(f"goal: with 100,000 buttons the tab within {GOAL_SECONDS:.0f} s of the start and the launcher within "
              f"{GOAL_SECONDS:.0f} s of the click: {'met' if met else 'NOT met'}")


if __name__ == "__main__":
    main()
