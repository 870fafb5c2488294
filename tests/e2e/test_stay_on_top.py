"""The edge panel stays above a window that another program lays over it."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from harness import TabrinoTestCase, wait_until  # noqa: E402

ROOT = (0, 170, 0)
PANEL = (920, 0, 80, 5)  # the default strip at offset 50 on 1920 × 1080


class StayOnTop(TabrinoTestCase):
    window_manager = None

    def setUp(self):
        super().setUp()
        self.run_tool("xsetroot", "-solid", "#00AA00")
        if self.window_manager:
            self.start_window_manager(self.window_manager)
        self.write_settings_files("", "Home||Folder||{}||0||My Applications||\r\n".format(self.env["HOME"]))

    def test_a_window_laid_over_the_panel_goes_under_it(self):
        self.start()
        panel = wait_until(self.edge_panel, 10)
        self.assertTrue(panel, "the edge panel shows")
        self.assertEqual(self.geometry(panel[0]), PANEL)
        self.assertTrue(wait_until(self.default_panel_shows_whole, 5))

        # Another program's window, mapped on top of everything over the panel.
        cover = subprocess.Popen(["xmessage", "-name", "cover", "-geometry", "400x100+800+0", "cover"], env=self.env)
        self.addCleanup(cover.wait)
        self.addCleanup(cover.terminate)
        self.assertTrue(wait_until(lambda: self.visible_windows("cover"), 5))
        # The cover shows where it is not over the panel …
        self.assertTrue(wait_until(lambda: self.grab().pixel(1100, 60) != ROOT, 5))
        # … and the panel shows whole over it.
        self.assertTrue(wait_until(self.default_panel_shows_whole, 5), "the panel is raised over the other window")


class AboutWithoutAWindowManager(TabrinoTestCase):
    def test_a_window_laid_over_the_panel_while_about_shows_goes_under_it_when_about_closes(self):
        self.run_tool("xsetroot", "-solid", "#00AA00")
        tray = subprocess.Popen(["trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request"],
                                env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(tray)
        self.write_settings_files("", "Home||Folder||{}||0||My Applications||\r\n".format(self.env["HOME"]))
        self.start()
        self.assertTrue(wait_until(self.edge_panel, 10))
        self.choose_in_tray_menu(3)  # Show Tabrino, Settings, About
        self.assertTrue(wait_until(lambda: self.visible_windows("About Tabrino"), 5), "About opens")

        cover = subprocess.Popen(["xmessage", "-name", "cover", "-geometry", "400x100+800+0", "cover"], env=self.env)
        self.processes.append(cover)
        self.assertTrue(wait_until(lambda: self.visible_windows("cover"), 5))
        self.assertTrue(wait_until(lambda: self.grab().pixel(1100, 60) != ROOT, 5))
        self.assertFalse(wait_until(self.default_panel_shows_whole, 1),
                         "the panel is left under it while About shows")
        self.key("Escape")
        self.assertTrue(wait_until(lambda: not self.visible_windows("About Tabrino"), 5), "About closes")
        self.assertTrue(wait_until(self.default_panel_shows_whole, 5),
                        "the panel goes over the window once About closes")


class StayOnTopUnderAWindowManager(StayOnTop):
    window_manager = ["openbox", "--sm-disable"]


if __name__ == "__main__":
    unittest.main()
