"""Tabrino.exe under Wine: the first run, the hand-over to a running
instance, a file button, a hand edit in a custom settings folder, and an instance that cannot be claimed. Each test has an X server of its own and a copy
of a freshly booted Wine prefix; every Wine call is bounded by a timeout.
Wine reports 96 dpi and has no real taskbar, so only what it shows is checked."""
import os
import shutil
import subprocess
import time
import unittest

from wine_case import WineTestCase
from harness import default_strip_pixel, scramble, wait_until  # noqa: E402 (wine_case puts it on the path)

EXE = os.environ.get("TABRINO_EXE", "")
DRAG_SOURCE = os.environ.get("TABRINO_DRAG_SOURCE", "")
PROBE = os.environ.get("TABRINO_PROBE", "")
INSTALL = r"C:\Program Files\Tabrino"
ROOT = (0, 170, 0)


class TabrinoExe(WineTestCase):
    required = ("TABRINO_EXE", "TABRINO_PROBE")

    def setUp(self):
        super().setUp()
        # Installed as on Windows: the program with its Skins and Fonts beside it.
        os.symlink(os.path.dirname(os.path.abspath(EXE)), self.unix_path(INSTALL))

    def start(self):
        process = subprocess.Popen(["timeout", "120", "wine", INSTALL + r"\Tabrino.exe"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def start_idle(self):
        self.start()
        panel = wait_until(self.edge_panel, 60)
        self.assertTrue(panel, "the edge panel shows once the program has started")
        return panel[0]

    def test_first_run_writes_settings_run_value_and_draws_the_strip(self):
        panel = self.start_idle()

        with open(os.path.join(self.settings_folder, "Settings.cfg"), "rb") as f:
            self.assertEqual(f.read(), b"", "the first run writes an empty Settings.cfg")
        with open(os.path.join(self.settings_folder, "Buttons.cfg"), "rb") as f:
            self.assertEqual(f.read(), b"Notepad||File||C:\\Windows\\notepad.exe||0||My Applications||\r\n"
                                       b"Explorer||File||C:\\Windows\\explorer.exe||0||My Applications||\r\n")

        query = self.run_tool("timeout", "60", "wine", "reg", "query",
                              r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run", "/v", "Tabrino")
        self.assertIn('REG_SZ    "c:\\program files\\tabrino\\tabrino.exe"', query.stdout,
                      "the Run value names the program quoted and in lower case")

        self.assertEqual(self.geometry(panel), (920, 0, 80, 5))
        time.sleep(0.5)
        screen = self.grab()
        for x in range(920, 1000):
            for y in range(0, 5):
                self.assertEqual(screen.pixel(x, y), default_strip_pixel(x - 920, y, ROOT), (x, y))

    def test_a_second_start_hands_over_and_the_launcher_shows(self):
        self.write_settings_file("Settings.cfg", "DisplayAnimation=None\n")
        self.start_idle()
        self.assertFalse(self.launcher())

        second = self.run_tool("timeout", "60", "wine", INSTALL + r"\Tabrino.exe")
        self.assertEqual(second.returncode, 0, "the second start ends at once")

        launcher = wait_until(self.launcher, 10)
        self.assertTrue(launcher, "the running instance shows its launcher")
        x, y, w, _ = self.geometry(launcher[0])
        self.assertEqual((x, y, w), (738, 0, 443))

    def test_a_file_button_runs_its_program_with_parameters_and_folder(self):
        tools = r"C:\my tools"
        os.makedirs(self.unix_path(tools))
        shutil.copy(PROBE, self.unix_path(tools + r"\probe.exe"))
        record = self.unix_path(tools + r"\record.txt")
        params = scramble('-a "b c" f', os.environ["TABRINO_PARAMS_KEY"])
        self.write_settings_file("Settings.cfg", "DisplayAnimation=None\n")
        self.write_settings_file("Buttons.cfg", f"Probe||File||{tools}\\probe.exe?{params}||0||My Applications||\n")
        panel = self.start_idle()

        x, y, w, h = self.geometry(panel)
        self.run_tool("xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1")
        launcher = wait_until(self.launcher, 10)
        self.assertTrue(launcher, "a click on the edge panel shows the launcher")
        x, y, _, _ = self.geometry(launcher[0])
        # The first button: margin 10 + indent 8, below the header.
        self.run_tool("xdotool", "mousemove", str(x + 10 + 8 + 50), str(y + 10 + 40 + 20), "click", "1")

        self.assertTrue(wait_until(lambda: os.path.exists(record), 20), "the button ran its program")
        time.sleep(0.5)
        with open(record, encoding="utf-8") as f:
            lines = f.read().splitlines()
        self.assertEqual(lines[0].lower(), tools.lower(), "the program runs in its own folder")
        self.assertEqual(lines[1:], ["[-a]", "[b c]", "[f]"], "parameters as one command line")

    def test_a_shortcut_dropped_on_the_launcher_fills_in_the_dialog(self):
        """Wine turns an X drag into an OLE drop: the native drag source of the end-to-end tests drags a
        shortcut over the edge panel and onto the launcher."""
        self.assertTrue(DRAG_SOURCE and os.path.exists(DRAG_SOURCE), "TABRINO_DRAG_SOURCE must name the drag source")
        shortcut = self.unix_path(r"C:\Notepad.lnk")
        with open(shortcut, "wb") as f:
            f.write(b"L\0\0\0")
        self.write_settings_file("Settings.cfg", "DisplayAnimation=None\n")
        buttons = "Notepad||File||C:\\Windows\\notepad.exe||0||My Applications||\n"
        self.write_settings_file("Buttons.cfg", buttons)
        px, py, pw, ph = self.geometry(self.start_idle())
        self.start_drag(DRAG_SOURCE, shortcut)
        self.move_in_steps(px + pw // 2, py + ph // 2)
        launcher = wait_until(self.launcher, 10)
        self.assertTrue(launcher, "dragging over the edge panel shows the launcher")
        lx, ly, lw, lh = self.geometry(launcher[0])
        self.move_in_steps(lx + 60, ly + lh - 45)
        time.sleep(0.5)
        self.run_tool("xdotool", "mouseup", "1")

        # Windows adds the program's name to a dialog's title.
        dialog = wait_until(lambda: self.visible_windows("Add Button - Tabrino"), 20)
        self.assertTrue(dialog, "the drop opens the Edit Button dialog")
        self.key("Return", window=dialog[0])  # OK: an application named after the shortcut, in the only group
        self.assertTrue(wait_until(lambda: not self.visible_windows("Add Button - Tabrino"), 10), "OK closes the dialog")
        with open(os.path.join(self.settings_folder, "Buttons.cfg"), "rb") as f:
            self.assertEqual(f.read(), (buttons + "Notepad||App||C:\\Notepad.lnk||0||My Applications||\n")
                             .replace("\n", "\r\n").encode())

    def test_a_hand_edit_in_the_custom_settings_folder_reaches_the_running_program(self):
        """The folder chosen with --settings-folder is watched: a button added by an editor-style write (a
        temporary file renamed over Buttons.cfg) shows at the next showing: a fifth button, in rows of four, makes
        a second row of the launcher."""
        folder = r"C:\shared settings"
        os.makedirs(self.unix_path(folder))
        path = lambda name: self.unix_path(folder + "\\" + name)
        one_row = "".join(f"Notepad {i}||File||C:\\Windows\\notepad.exe||0||My Applications||\r\n" for i in range(4))
        for name, text in (("Settings.cfg", "DisplayAnimation=None\r\n"), ("Buttons.cfg", one_row)):
            with open(path(name), "w", newline="") as f:
                f.write(text)
        chosen = self.run_tool("timeout", "60", "wine", INSTALL + r"\Tabrino.exe", "--settings-folder", folder)
        self.assertEqual(chosen.returncode, 0, chosen.stdout + chosen.stderr)

        px, py, pw, ph = self.geometry(self.start_idle())
        def show():
            self.run_tool("xdotool", "mousemove", str(px + pw // 2), str(py + ph // 2), "click", "1")
            launcher = wait_until(self.launcher, 10)
            self.assertTrue(launcher, "a click on the edge panel shows the launcher")
            return launcher[0]
        launcher = show()
        _, _, width, height = self.geometry(launcher)
        self.key("Escape", window=launcher)
        self.assertTrue(wait_until(lambda: not self.launcher(), 10), "Esc hides the launcher")

        two_rows = one_row + "Probe||File||C:\\probe.exe||0||My Applications||\r\n"
        with open(path(".Buttons.cfg.new"), "w", newline="") as f:
            f.write(two_rows)
        os.replace(path(".Buttons.cfg.new"), path("Buttons.cfg"))
        time.sleep(2)
        _, _, shown_width, shown_height = self.geometry(show())
        self.assertGreater(shown_height, height, "the fifth button makes a second row")
        self.assertEqual(shown_width, width)
        with open(path("Buttons.cfg"), "rb") as f:
            self.assertEqual(f.read(), two_rows.encode(), "a file read again is not written back")
        self.assertEqual(sorted(os.listdir(self.unix_path(folder))), ["Buttons.cfg", "Settings.cfg"])

    def test_an_instance_that_cannot_be_claimed_is_reported_with_the_systems_words(self):
        # An event that holds the instance's name: the mutex cannot be made.
        holder = subprocess.Popen(["timeout", "120", "wine", PROBE, "--hold-event",
                                   "F0376107-FAA0-4371-939E-8940D52BE4D0"], env=self.env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(holder)
        time.sleep(3)
        self.assertIsNone(holder.poll(), "the holder keeps its event")
        program = self.start()
        message = wait_until(lambda: self.visible_windows("Tabrino"), 60)
        self.assertTrue(message, "an error box is shown")
        self.assertFalse(self.edge_panel(), "no window of the program but the box")
        self.run_tool("xdotool", "windowfocus", "--sync", message[0])
        self.run_tool("xdotool", "key", "Return")
        self.assertEqual(program.wait(30), 1, "start-up stops after the box")


if __name__ == "__main__":
    unittest.main()
