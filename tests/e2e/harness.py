"""Runs the real program on a virtual X server of its own, for end-to-end tests.

Each test gets fresh home, configuration, data, runtime and temporary
folders, and its own X server on a free display number. Everything a test
starts is stopped when it ends.
"""
import os
import shutil
import subprocess
import tempfile
import time
import unittest

PROGRAM = os.environ.get("TABRINO_PROGRAM", "")


def wait_until(predicate, timeout=10.0, interval=0.05):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(interval)


class XServer:
    """Xvfb with -displayfd, so no display number is assumed free. Several
    screens become RandR monitors side by side on one X screen."""

    def __init__(self, screens=((1920, 1080),), dpi=96):
        read_fd, write_fd = os.pipe()
        width = sum(w for w, _ in screens)
        height = max(h for _, h in screens)
        args = ["Xvfb", "-displayfd", str(write_fd), "-nolisten", "tcp", "-noreset", "-dpi", str(dpi),
                "-screen", "0", f"{width}x{height}x24"]
        self.process = subprocess.Popen(args, pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.process.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        env = dict(os.environ, DISPLAY=self.display)
        if len(screens) > 1:
            left = 0
            for index, (w, h) in enumerate(screens):
                # The physical size keeps the monitor at the server's dpi.
                mm_w, mm_h = round(w * 25.4 / dpi), round(h * 25.4 / dpi)
                subprocess.run(["xrandr", "--setmonitor", f"monitor{index}", f"{w}/{mm_w}x{h}/{mm_h}+{left}+0",
                                "screen" if index == 0 else "none"], env=env, check=True, timeout=30,
                               capture_output=True)
                left += w
        if dpi != 96:
            # Qt takes the dpi of an X screen from Xft.dpi, not from the
            # server's idea of its size.
            subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n", text=True, env=env, check=True,
                           timeout=30)

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def stop_process(process):
    """Ends a process this test started, by its PID: asked first, then killed."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def user_environment(root):
    """The environment of a user of its own: fresh home, configuration, data,
    cache, runtime and temporary folders under `root`."""
    env = dict(os.environ)
    for name in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR",
                 "TMPDIR"):
        folder = os.path.join(root, name.lower())
        os.makedirs(folder, mode=0o700)
        env[name] = folder
    env.pop("QT_QPA_PLATFORM", None)
    return env


class TabrinoTestCase(unittest.TestCase):
    """A fresh X server and fresh user folders for every test."""

    dpi = 96
    screens = [(1920, 1080)]

    def setUp(self):
        self.assertTrue(PROGRAM and os.path.exists(PROGRAM), "TABRINO_PROGRAM must name the built program")
        self.root = tempfile.mkdtemp(prefix="tabrino-e2e-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.env = user_environment(self.root)
        self.x = XServer(self.screens, dpi=self.dpi)
        self.addCleanup(self.x.stop)
        self.env["DISPLAY"] = self.x.display
        self.processes = []
        self.addCleanup(self._stop_processes)

    def _stop_processes(self):
        for process in reversed(self.processes):
            stop_process(process)

    @property
    def settings_folder(self):
        return os.path.join(self.env["XDG_DATA_HOME"], "Tabrino")

    def start(self, program=None):
        process = subprocess.Popen([program or PROGRAM], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process

    def start_window_manager(self, command):
        """Starts a window manager and waits until it has taken the screen."""
        manager = subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(manager)
        running = wait_until(lambda: "window id" in self.run_tool("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout,
                             10)
        self.assertTrue(running, f"{command[0]} runs")

    def run_tool(self, *args):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True, timeout=30)

    def visible_windows(self, name="Tabrino"):
        result = self.run_tool("xdotool", "search", "--onlyvisible", "--name", f"^{name}$")
        return [line for line in result.stdout.split() if line]

    def windows_of_size(self, accept):
        """The visible windows of the program whose (x, y, w, h) the test accepts."""
        return [w for w in self.visible_windows() if accept(self.geometry(w))]

    def launcher(self):
        """The launcher window, when it shows: far larger than the panel and the balloon."""
        return self.windows_of_size(lambda g: g[2] >= 300 and g[3] >= 120)

    def edge_panel(self, size=(80, 5)):
        return self.windows_of_size(lambda g: (g[2], g[3]) == size)

    def geometry(self, window):
        """(x, y, width, height) of a window, from xwininfo."""
        info = self.run_tool("xwininfo", "-id", window).stdout
        values = {}
        for line in info.splitlines():
            line = line.strip()
            for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                if line.startswith(key + ":"):
                    values[key] = int(line.split(":")[1])
        return (values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"], values["Height"])

    def stacking(self):
        """The root's children that show, bottom first, as numbers: the top-level windows (or their managers'
        frames) in the order the server stacks them."""
        out = self.run_tool("xwininfo", "-root", "-children").stdout
        order = [int(line.split()[0], 16) for line in out.splitlines() if line.strip().startswith("0x")]
        return list(reversed(order))

    def top_level(self, window):
        """The root's child that holds a window: the window itself, or its manager's frame."""
        window = int(window)
        while True:
            out = self.run_tool("xwininfo", "-children", "-id", str(window)).stdout
            line = next((line for line in out.splitlines() if "Parent window id:" in line), None)
            if line is None or "(the root window)" in line:
                return window
            window = int(line.split("Parent window id:")[1].split()[0], 16)

    def is_above(self, upper, lower):
        """Whether window `upper` is stacked over window `lower`."""
        order = self.stacking()
        return order.index(self.top_level(upper)) > order.index(self.top_level(lower))

    def write_settings_files(self, settings, buttons):
        """Settings.cfg and Buttons.cfg of a program that ran before, byte for byte."""
        os.makedirs(self.settings_folder, exist_ok=True)
        for name, text in (("Settings.cfg", settings), ("Buttons.cfg", buttons)):
            with open(os.path.join(self.settings_folder, name), "w", newline="") as f:
                f.write(text)

    def settings_file(self, name):
        with open(os.path.join(self.settings_folder, name), "rb") as f:
            return f.read()

    def click(self, x, y):
        self.run_tool("xdotool", "mousemove", str(x), str(y), "click", "1")
        time.sleep(0.3)

    def move_in_steps(self, x, y, steps=8):
        """Moves the pointer to (x, y) in steps through XTEST, as a hand does: a drag follows motion, and a
        warp would skip the windows in between."""
        def where():
            out = self.run_tool("xdotool", "getmouselocation", "--shell").stdout
            here = dict(line.split("=", 1) for line in out.split())
            return int(here["X"]), int(here["Y"])
        px, py = where()
        for i in range(1, steps + 1):
            nx, ny = px + (x - px) * i // steps, py + (y - py) * i // steps
            hx, hy = where()
            self.run_tool("xdotool", "mousemove_relative", "--", str(nx - hx), str(ny - hy))
            time.sleep(0.05)

    def start_drag(self, drag_source, *paths):
        """Starts tests/e2e/drag_source.cpp with the paths, presses the left button on it and moves off, so that
        a drag of the files begins. The process prints the drop action when the drag ends."""
        source = subprocess.Popen([drag_source, *paths], env=self.env, stdout=subprocess.PIPE, text=True)
        self.processes.append(source)
        self.addCleanup(source.stdout.close)
        window = wait_until(lambda: self.visible_windows("drag source"), 10)
        self.assertTrue(window, "the drag source shows")
        x, y, w, h = self.geometry(window[0])
        self.run_tool("xdotool", "mousemove", str(x + w // 2), str(y + h // 2))
        time.sleep(0.3)
        self.run_tool("xdotool", "mousedown", "1")
        self.move_in_steps(x + w // 2 + 40, y + h // 2 - 40)
        return source

    def key(self, *keys, window=None):
        """Types keys through XTEST into the focused window, as a keyboard does;
        with `window`, that window is focused first. Never `key --window`: that
        is a synthetic event, which a later menu or dialog can receive."""
        if window is not None:
            self.run_tool("xdotool", "windowfocus", "--sync", window)
        self.run_tool("xdotool", "key", *keys)
        time.sleep(0.2)

    def show_launcher(self, program=None):
        """Starts the program and clicks its tab; the launcher's (x, y, w, h)."""
        self.start(program)
        panel = wait_until(self.edge_panel, 10)
        self.assertTrue(panel)
        x, y, w, h = self.geometry(panel[0])
        self.click(x + w // 2, y + h // 2)
        launcher = wait_until(self.launcher, 5)
        self.assertTrue(launcher, "a click on the tab shows the launcher")
        return self.geometry(launcher[0])

    def open_other_program(self, *geometry):
        """A window of another program (at `-geometry`, when given); its window id once it shows."""
        other = subprocess.Popen(["xmessage", "-name", "other", *(("-geometry", geometry[0]) if geometry else ()),
                                  "other program"], env=self.env)
        self.processes.append(other)
        found = wait_until(lambda: self.visible_windows("other"), 5)
        self.assertTrue(found, "the other program shows")
        return found[0]

    def turn_to_another_program(self, window):
        """Focuses `window`, then a window of another program."""
        self.run_tool("xdotool", "windowfocus", "--sync", window)
        self.run_tool("xdotool", "windowfocus", "--sync", self.open_other_program())

    def default_panel_shows_whole(self):
        """Every pixel of the default strip (at offset 50 on 1920 × 1080); the cut corners show whatever lies under it."""
        screen = self.grab()
        return all(screen.pixel(920 + x, y) == default_strip_pixel(x, y, None)
                   for x in range(80) for y in range(5) if default_strip_pixel(x, y, None) is not None)

    def tray_icon(self):
        """Our icon, embedded in a tray: a window of ours below the root's children; its (x, y, w, h)."""
        for line in self.run_tool("xwininfo", "-root", "-tree").stdout.splitlines():
            if '"Tabrino": ("tabrino"' in line and len(line) - len(line.lstrip()) > 5:
                return self.geometry(line.split()[0])
        return None

    def choose_in_tray_menu(self, steps):
        """Opens the tray icon's menu with a right click and chooses the item `steps` down."""
        icon = wait_until(self.tray_icon, 10)
        self.assertTrue(icon, "the icon shows in the tray")
        x, y, w, h = icon
        self.run_tool("xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "3")
        menu = lambda: [w for w in self.run_tool("xdotool", "search", "--onlyvisible", "--class", "tabrino").stdout.split()
                        if self.geometry(w)[3] > 60]
        self.assertTrue(wait_until(menu, 5), "the tray menu opens")
        self.key(*["Down"] * steps, "Return")

    def screenshot(self, path):
        self.run_tool("import", "-window", "root", path)
        return path

    def grab(self):
        """The whole screen as a Screen of RGB pixels."""
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env, capture_output=True,
                              timeout=30).stdout
        return Screen(data)


def scramble(text, key, alphabet="ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-"):
    """Button parameters as Buttons.cfg stores them, with the least filler."""
    rotor = list(key)
    out = [next(c for c in alphabet if c not in key)]
    for unit in text.encode("utf-16-le").hex(" ", 2).split():
        code = int.from_bytes(bytes.fromhex(unit), "little")
        for index in (code % 16, code // 16):
            out.append(rotor[index])
            rotor.insert(0, rotor.pop())
    return "".join(out)


STRIP_FILL = (255, 250, 200)
STRIP_SHADE = (128, 125, 100)


def default_strip_pixel(col, row, root):
    """The expected colour of the default 80 × 5 strip at offset 50, where
    `root` shows through the two cut corners."""
    if row == 4 and col in (0, 79):
        return root
    if col in (0, 79) or row == 4:
        return (0, 0, 0)
    if row == 3 and col in (1, 78):
        return STRIP_SHADE
    return STRIP_FILL


class Screen:
    """A binary PPM (P6) screenshot."""

    def __init__(self, data):
        fields = []
        pos = 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        assert fields[0] == b"P6" and fields[3] == b"255", "expected an 8-bit binary PPM"
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[pos + 1:]

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])
