"""Two machines share one settings folder through Syncthing: each has its own
X server, window manager, user folders and running Tabrino, pointed at its
side of the folder with `tabrino --settings-folder`. Buttons are added,
edited and deleted through each launcher as a user does (XTEST), and read
back as a screen reader reads them (AT-SPI). Everything runs on the loopback
address and is stopped by PID when the test ends."""
import os
import re
import subprocess
import sys
import time
import unittest
from contextlib import contextmanager

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "e2e"))
import accessibility  # noqa: E402

accessibility.ensure_system_python()
from accessibility import children, descendants, showing  # noqa: E402
from harness import PROGRAM, TabrinoTestCase, XServer, user_environment, wait_until  # noqa: E402
from syncthing_pair import SyncthingPair  # noqa: E402

setUpModule = accessibility.set_up_module
tearDownModule = accessibility.stop_session

SETTINGS = 'Groups="Shared"\r\nDisplayAnimation=None\r\n'
BOTTOM_BAR = ("Add Button", "Settings")
# Conflict copies of either file, as Syncthing names them (not its
# temporary files, ".syncthing.<name>.tmp", which it removes itself).
CONFLICT_COPY = re.compile(r"^(Buttons|Settings)\.sync-conflict-\d{8}-\d{6}-[A-Z0-9]{7}\.cfg(\.\d+)?$")
# Grid cells: the first cell's middle, and the step to the next one.
CELL_X, CELL_Y, CELL_STEP = 68, 70, 103


class Machine:
    def __init__(self, name, env, folder):
        self.name = name
        self.env = env
        self.folder = folder
        self.trace = os.path.join(env["HOME"], "layouts.txt")
        self.process = None

    def path(self, name):
        return os.path.join(self.folder, name)

    def mtime_ns(self, name):
        return os.stat(self.path(name)).st_mtime_ns

    def renamed(self, name):
        """When the file was last put in place, in seconds: its change time, which a rename sets (Syncthing
        keeps the modification time of the machine that made the change)."""
        return os.stat(self.path(name)).st_ctime_ns / 1e9

    def layouts(self):
        """The launcher's layouts after store signals, as (time in seconds, buttons)."""
        try:
            with open(self.trace) as f:
                return [(int(ms) / 1000, int(count)) for ms, count in (line.split() for line in f)]
        except OSError:
            return []

    def conflict_copies(self):
        return [name for name in os.listdir(self.folder) if CONFLICT_COPY.search(name)]


class TwoMachines(TabrinoTestCase):
    def setUp(self):
        super().setUp()  # machine A: the test case's own X server and folders
        shared_a, shared_b = os.path.join(self.root, "shared-a"), os.path.join(self.root, "shared-b")
        os.makedirs(shared_a)
        self.targets = os.path.join(self.root, "targets")  # folders the buttons open, the same path on both
        os.makedirs(self.targets)
        self.initial = [self.folder_button("Home"), self.folder_button("Docs"), self.folder_button("Music")]
        with open(os.path.join(shared_a, "Settings.cfg"), "w", newline="") as f:
            f.write(SETTINGS)
        with open(os.path.join(shared_a, "Buttons.cfg"), "w", newline="") as f:
            f.write("".join(self.initial))

        self.pair = SyncthingPair(self.root, shared_a, shared_b)
        self.pair.start()
        self.addCleanup(self.pair.stop)
        self.assertTrue(self.pair.wait_in_sync(), "the first files reach B")
        self.assertTrue(wait_until(lambda: os.path.exists(os.path.join(shared_b, "Buttons.cfg")), 30))

        self.a = Machine("A", self.env, shared_a)
        root_b = os.path.join(self.root, "machine-b")
        os.makedirs(root_b)
        self.b = Machine("B", user_environment(root_b), shared_b)
        x_b = XServer(self.screens, dpi=self.dpi)
        self.addCleanup(x_b.stop)
        self.b.env["DISPLAY"] = x_b.display
        self.addCleanup(self._stop_processes)  # before B's X server goes
        for machine in (self.a, self.b):
            machine.env.update(accessibility.bus_env, TABRINO_TRACE_LAYOUT=machine.trace)
            with self.at(machine):
                chosen = self.run_tool(PROGRAM, "--settings-folder", machine.folder)
                self.assertEqual(chosen.returncode, 0, chosen.stderr)
                self.start_window_manager(["openbox", "--sm-disable"])
                self.show_launcher()
                machine.process = self.processes[-1]
            self.assertTrue(wait_until(lambda: self.shown(machine) == ["Home", "Docs", "Music"], 15),
                            f"{machine.name} shows the shared buttons: {self.shown(machine)}")

    @contextmanager
    def at(self, machine):
        """Runs the harness's user actions on the machine's own display."""
        saved, self.env = self.env, machine.env
        try:
            yield
        finally:
            self.env = saved

    def target(self, caption):
        """The folder a button opens, made on first use."""
        folder = os.path.join(self.targets, caption)
        os.makedirs(folder, exist_ok=True)
        return folder

    def folder_button(self, caption):
        return f"{caption}||Folder||{self.target(caption)}||0||Shared||\r\n"

    def shown(self, machine):
        """The captions on the machine's launcher, in display order, as a screen reader reads them."""
        for app in children(accessibility.pyatspi.Registry.getDesktop(0)):
            try:
                if app is None or app.get_process_id() != machine.process.pid:
                    continue
                for window in children(app):
                    if window.getRoleName() != "push button" and window.name == "Tabrino" and showing(window):
                        return [n.name for n in descendants(window)
                                if n.getRoleName() == "push button" and showing(n) and n.name not in BOTTOM_BAR]
            except Exception:  # a node that went while it was read: read again
                return None
        return None

    def launcher_place(self):
        launcher = wait_until(self.launcher, 5)
        self.assertTrue(launcher, "the launcher shows")
        return self.geometry(launcher[0])

    def add_button(self, machine, caption):
        """Adds a folder button through the launcher's add button and the Edit Button dialog."""
        with self.at(machine):
            lx, ly, lw, lh = self.launcher_place()
            self.click(lx + lw - 51, ly + lh - 20)
            dialog = wait_until(lambda: self.visible_windows("Add Button"), 5)
            self.assertTrue(dialog, f"the add dialog opens on {machine.name}")
            dx, dy, _, _ = self.geometry(dialog[0])
            self.click(dx + 18, dy + 168)  # Open folder:
            self.click(dx + 190, dy + 191)  # its box
            self.run_tool("xdotool", "type", self.target(caption))
            self.click(dx + 120, dy + 250)  # Button text
            self.run_tool("xdotool", "type", caption)
            self.run_tool("xdotool", "key", "Return")
            self.assertTrue(wait_until(lambda: not self.visible_windows("Add Button"), 5), "OK closes the dialog")
            self.launcher_place()

    def open_button_menu(self, cell):
        lx, ly, _, _ = self.launcher_place()
        self.run_tool("xdotool", "mousemove", str(lx + CELL_X + cell * CELL_STEP), str(ly + CELL_Y), "click", "3")
        time.sleep(0.5)

    def delete_button(self, machine, cell):
        with self.at(machine):
            self.open_button_menu(cell)
            self.key("Down", "Down", "Down", "Return")  # Delete Button

    def open_edit(self, machine, cell):
        """Opens the Edit Button dialog on the button in `cell`; its (x, y)."""
        with self.at(machine):
            self.open_button_menu(cell)
            self.key("Down", "Return")  # Edit Button
            dialog = wait_until(lambda: self.visible_windows("Edit Button"), 5)
            self.assertTrue(dialog, f"the edit dialog opens on {machine.name}")
            return self.geometry(dialog[0])[:2]

    def finish_edit(self, machine, place, caption):
        dx, dy = place
        with self.at(machine):
            self.click(dx + 120, dy + 250)  # Button text
            self.key("ctrl+a")
            self.run_tool("xdotool", "type", caption)
            self.run_tool("xdotool", "key", "Return")
            self.assertTrue(wait_until(lambda: not self.visible_windows("Edit Button"), 5), "OK closes the dialog")

    def both_show(self, captions, timeout=60):
        def settled():
            return all(self.shown(m) == captions for m in (self.a, self.b))
        return wait_until(settled, timeout, 0.1)

    def read(self, machine, name):
        with open(machine.path(name), "rb") as f:
            return f.read()

    def test_an_added_button_travels_and_both_machines_then_stay_quiet(self):
        layouts_before = len(self.b.layouts())
        self.add_button(self.a, "Photos")
        saved = self.a.renamed("Buttons.cfg")
        self.assertTrue(wait_until(lambda: self.shown(self.b) == ["Home", "Docs", "Music", "Photos"], 60, 0.1),
                        f"B shows A's new button: {self.shown(self.b)}")
        new_layouts = self.b.layouts()[layouts_before:]
        self.assertTrue(new_layouts, "B laid its launcher out anew")
        arrived = self.b.renamed("Buttons.cfg")
        print(f"A's save to B's new layout: {(new_layouts[0][0] - saved) * 1000:.0f} ms "
              f"(Syncthing {(arrived - saved) * 1000:.0f} ms to B's file, "
              f"Tabrino {(new_layouts[0][0] - arrived) * 1000:.0f} ms to the layout)", flush=True)
        self.assertEqual(self.shown(self.a), ["Home", "Docs", "Music", "Photos"])

        # Quiet: once in step, neither file is written again on either side.
        self.assertTrue(self.pair.wait_in_sync())
        names = ("Buttons.cfg", "Settings.cfg")
        before = ({m.name: self.pair.sequence(s) for m, s in ((self.a, self.pair.a), (self.b, self.pair.b))},
                  {(m.name, n): m.mtime_ns(n) for m in (self.a, self.b) for n in names})
        self.assertEqual(self.read(self.a, "Buttons.cfg"), self.read(self.b, "Buttons.cfg"))
        time.sleep(30)
        after = ({m.name: self.pair.sequence(s) for m, s in ((self.a, self.pair.a), (self.b, self.pair.b))},
                 {(m.name, n): m.mtime_ns(n) for m in (self.a, self.b) for n in names})
        self.assertEqual(after, before, "nothing is written once the machines are in step")
        self.assertEqual(len(self.b.layouts()), len(new_layouts) + layouts_before, "B laid out once")

    def test_changes_made_apart_and_together_all_arrive(self):
        # Apart: each side adds a different button while they cannot see each other.
        self.pair.pause()
        self.add_button(self.a, "From A")
        self.add_button(self.b, "From B")
        for side in (self.pair.a, self.pair.b):
            self.pair.scan(side)
        self.pair.resume()

        def merged():
            shown = [self.shown(m) for m in (self.a, self.b)]
            return (shown[0] == shown[1] and shown[0] is not None and set(shown[0]) ==
                    {"Home", "Docs", "Music", "From A", "From B"} and
                    not self.a.conflict_copies() and not self.b.conflict_copies() and self.pair.in_sync())
        self.assertTrue(wait_until(merged, 90, 0.2),
                        f"both show both buttons: A {self.shown(self.a)}, B {self.shown(self.b)}, "
                        f"A {os.listdir(self.a.folder)}, B {os.listdir(self.b.folder)}")
        for machine in (self.a, self.b):
            aside = os.listdir(machine.path("merged"))
            print(f"{machine.name} merged/: {aside}", flush=True)
            self.assertTrue(aside and all(CONFLICT_COPY.search(name) for name in aside), aside)
        self.assertEqual(self.read(self.a, "Buttons.cfg"), self.read(self.b, "Buttons.cfg"))
        together = self.shown(self.a)

        # Together: B opens the edit of Music; meanwhile A deletes Home, which
        # B takes in while its dialog is open; then B's OK.
        place = self.open_edit(self.b, together.index("Music"))
        self.delete_button(self.a, together.index("Home"))
        without_home = [c for c in together if c != "Home"]
        self.assertTrue(wait_until(lambda: self.shown(self.b) == without_home, 60, 0.1),
                        f"B takes in A's delete: {self.shown(self.b)}")
        self.finish_edit(self.b, place, "Songs")
        expected = [("Songs" if c == "Music" else c) for c in without_home]
        self.assertTrue(self.both_show(expected), f"A {self.shown(self.a)}, B {self.shown(self.b)}")
        self.assertTrue(self.pair.wait_in_sync())
        self.assertEqual(self.read(self.a, "Buttons.cfg"), self.read(self.b, "Buttons.cfg"))
        self.assertFalse(self.a.conflict_copies() or self.b.conflict_copies())


if __name__ == "__main__":
    unittest.main(verbosity=2)
