"""The edge panel on a real X server: its pixels, its place, and the launcher it brings."""
import os
import stat
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from harness import TabrinoTestCase, default_strip_pixel, scramble, wait_until  # noqa: E402

ROOT = (0, 170, 0)  # a root colour no strip pixel has, so the cut corners show it


class EdgePanel(TabrinoTestCase):
    def setUp(self):
        super().setUp()
        self.run_tool("xsetroot", "-solid", "#00AA00")
        os.makedirs(self.settings_folder)

    def write_settings(self, text):
        with open(os.path.join(self.settings_folder, "Settings.cfg"), "w", newline="") as f:
            f.write(text.replace("\n", "\r\n"))

    def write_buttons(self, text):
        with open(os.path.join(self.settings_folder, "Buttons.cfg"), "w", newline="") as f:
            f.write(text.replace("\n", "\r\n"))

    def start_idle(self, settings=""):
        self.write_settings(settings)
        if not os.path.exists(os.path.join(self.settings_folder, "Buttons.cfg")):
            self.write_buttons("Home||Folder||{}||0||My Applications||\n".format(self.env["HOME"]))
        program = self.start()
        panel = wait_until(self.edge_panel, 10)
        self.assertTrue(panel, "the edge panel shows once the program has started")
        return program, panel[0]

    def click_panel(self, panel):
        x, y, w, h = self.geometry(panel)
        self.run_tool("xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1")

    def test_the_default_strip_pixel_by_pixel(self):
        _, panel = self.start_idle()
        self.assertEqual(self.geometry(panel), (920, 0, 80, 5))
        time.sleep(0.3)
        screen = self.grab()
        for x in range(920, 1000):
            for y in range(0, 5):
                self.assertEqual(screen.pixel(x, y), default_strip_pixel(x - 920, y, ROOT), (x, y))
        self.assertEqual(screen.pixel(919, 0), ROOT)
        self.assertEqual(screen.pixel(1000, 0), ROOT)
        self.assertEqual(screen.pixel(950, 5), ROOT)

    def test_the_panel_stands_at_its_offset(self):
        for offset, left in ((0, 0), (33, 607), (100, 1840)):
            with self.subTest(offset=offset):
                program, panel = self.start_idle(f"EdgePanelOffset={offset}\n")
                self.assertEqual(self.geometry(panel)[:2], (left, 0))
                program.terminate()
                program.wait(10)

    def test_a_click_shows_the_launcher_and_esc_brings_the_panel_back(self):
        _, panel = self.start_idle("DisplayAnimation=None\n")
        self.click_panel(panel)
        launcher = wait_until(self.launcher, 5)
        self.assertTrue(launcher, "a click on the tab drops the launcher down")
        x, y, w, _ = self.geometry(launcher[0])
        self.assertEqual((x, y, w), (738, 0, 443))
        self.assertTrue(wait_until(lambda: not self.edge_panel(), 3), "the panel goes away")

        self.run_tool("xdotool", "key", "Escape")
        self.assertTrue(wait_until(lambda: not self.launcher(), 5), "Esc hides the launcher")
        self.assertTrue(wait_until(self.edge_panel, 5), "and the panel comes back")

    def test_turning_to_another_program_hides_the_launcher_also_with_about_open(self):
        _, panel = self.start_idle("DisplayAnimation=None\n")
        self.click_panel(panel)
        launcher = wait_until(self.launcher, 5)
        self.assertTrue(launcher)
        self.turn_to_another_program(launcher[0])
        self.assertTrue(wait_until(lambda: not self.launcher(), 5), "the bare launcher hides")
        self.assertTrue(wait_until(self.edge_panel, 5))

        self.click_panel(self.edge_panel()[0])
        launcher = wait_until(self.launcher, 5)
        self.assertTrue(launcher)
        x, y, _, h = self.geometry(launcher[0])
        # A double-click on the product label opens About.
        self.run_tool("xdotool", "mousemove", str(x + 60), str(y + h - 20), "click", "--repeat", "2", "1")
        about = wait_until(lambda: self.visible_windows("About Tabrino"), 5)
        self.assertTrue(about, "About opens")
        self.turn_to_another_program(about[0])
        self.assertTrue(wait_until(lambda: not self.visible_windows("About Tabrino"), 5), "About closes")
        self.assertTrue(wait_until(lambda: not self.launcher(), 5), "the launcher hides as well")
        self.assertTrue(wait_until(self.edge_panel, 5), "and the panel comes back")

    def test_hover_mode_opens_on_pointing_alone(self):
        _, panel = self.start_idle("MouseDisplayAction=HoverOver\n")
        self.run_tool("xdotool", "mousemove", "0", "500")
        x, y, w, h = self.geometry(panel)
        self.run_tool("xdotool", "mousemove", str(x + w // 2), str(y + 2))
        self.assertTrue(wait_until(self.launcher, 5), "pointing at the tab drops the launcher down")

    def test_a_file_button_runs_its_program_with_parameters_in_the_home_folder(self):
        tools = os.path.join(self.root, "my tools")
        os.makedirs(tools)
        record = os.path.join(self.root, "record.txt")
        script = os.path.join(tools, "record.sh")
        with open(script, "w") as f:
            f.write(f'#!/bin/sh\n{{ pwd; for a in "$@"; do echo "[$a]"; done; }} > "{record}"\n')
        os.chmod(script, os.stat(script).st_mode | stat.S_IXUSR)
        params = scramble("-a \"b c\" 'd e' f", os.environ["TABRINO_PARAMS_KEY"])
        self.write_buttons(f"Record||File||{script}?{params}||0||My Applications||\n")
        _, panel = self.start_idle("DisplayAnimation=None\n")
        self.click_panel(panel)
        launcher = wait_until(self.launcher, 5)
        self.assertTrue(launcher)
        x, y, _, _ = self.geometry(launcher[0])
        # The first button: margin 10 + indent 8, below the header.
        self.run_tool("xdotool", "mousemove", str(x + 10 + 8 + 50), str(y + 10 + 40 + 20), "click", "1")
        self.assertTrue(wait_until(lambda: os.path.exists(record), 5), "the button ran its program")
        with open(record) as f:
            lines = f.read().splitlines()
        self.assertEqual(lines[0], self.env["HOME"], "the program runs in the home folder, as desktop launchers run it")
        self.assertEqual(lines[1:], ["[-a]", "[b c]", "[d e]", "[f]"], "parameters split as a command line")
        self.assertTrue(wait_until(lambda: not self.launcher(), 3), "the launcher hides after opening")

    def test_the_welcome_balloon_shows_on_the_first_run_only(self):
        os.rmdir(self.settings_folder)
        program = self.start()
        balloon = wait_until(lambda: self.windows_of_size(lambda g: g[1] == 6 and g[0] == 936), 10)
        self.assertTrue(balloon, "the balloon hangs below the panel on the first run")
        program.terminate()
        program.wait(10)
        self.start()
        self.assertTrue(wait_until(self.edge_panel, 10))
        time.sleep(0.5)
        self.assertFalse(self.windows_of_size(lambda g: g[1] == 6 and g[0] == 936))


class TwoMonitors(TabrinoTestCase):
    screens = [(1920, 1080), (1280, 1024)]

    def test_the_panel_follows_the_pointer_to_the_other_monitor(self):
        os.makedirs(self.settings_folder)
        with open(os.path.join(self.settings_folder, "Settings.cfg"), "w") as f:
            f.write("")
        self.start()
        panel = wait_until(self.edge_panel, 10)
        self.assertTrue(panel)
        self.run_tool("xdotool", "mousemove", "100", "500")
        # Relative moves go through XTest, so the pointer hook sees them.
        self.run_tool("xdotool", "mousemove_relative", "--", "1900", "0")
        self.run_tool("xdotool", "mousemove_relative", "--", "50", "0")
        moved = wait_until(lambda: [p for p in self.edge_panel() if self.geometry(p)[0] >= 1920], 5)
        self.assertTrue(moved, "the panel moved to the second monitor")
        self.assertEqual(self.geometry(moved[0])[:2], (1920 + 600, 0))
        # And back, after moves that stay on the second monitor.
        self.run_tool("xdotool", "mousemove_relative", "--", "300", "0")
        self.run_tool("xdotool", "mousemove_relative", "--", "-600", "0")
        back = wait_until(lambda: [p for p in self.edge_panel() if self.geometry(p)[0] < 1920], 5)
        self.assertTrue(back, "the panel came back to the first monitor")
        self.assertEqual(self.geometry(back[0])[:2], (920, 0))


if __name__ == "__main__":
    unittest.main()
