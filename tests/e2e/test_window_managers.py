"""The tab, the welcome balloon and the launcher under real window managers: in no taskbar or window list, at
their places, the tab above another program's fullscreen window, and the launcher's close ending the program."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from harness import TabrinoTestCase, stop_process, wait_until  # noqa: E402

FULLSCREEN_WINDOW = os.environ.get("TABRINO_FULLSCREEN_WINDOW", "")
FULLSCREEN_COLOUR = (200, 0, 0)
PANEL = (920, 0, 80, 5)  # the default strip at offset 50 on 1920 × 1080
BALLOON_PLACE = (936, 6)
LAUNCHER_PLACE = (738, 0, 443)  # left, top and width of the default launcher at offset 50


class UnderAWindowManager:
    """The cases, for each manager below."""

    window_manager = None
    # Whether the manager shows and activates a window over another program's fullscreen window.
    launcher_over_fullscreen = True

    def setUp(self):
        super().setUp()
        self.run_tool("xsetroot", "-solid", "#00AA00")
        self.start_window_manager(self.window_manager)

    def window_list(self):
        """The windows the manager lists (_NET_CLIENT_LIST), as numbers."""
        out = self.run_tool("xprop", "-root", "_NET_CLIENT_LIST").stdout
        return {int(word.strip(","), 16) for word in out.split("#", 1)[-1].split() if word.startswith("0x")}

    def states(self, window):
        return self.run_tool("xprop", "-id", window, "_NET_WM_STATE").stdout

    def assert_in_no_taskbar(self, window, what):
        """A window the manager does not list, or one it lists as kept off taskbars and pagers."""
        if int(window) not in self.window_list():
            return
        states = self.states(window)
        self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", states, what)
        self.assertIn("_NET_WM_STATE_SKIP_PAGER", states, what)

    def test_tab_balloon_and_launcher_stand_at_their_places_in_no_taskbar(self):
        self.write_settings_files("DisplayAnimation=None\r\n", "Home||Folder||{}||0||My Applications||\r\n".format(
            self.env["HOME"]))
        os.remove(os.path.join(self.settings_folder, "Settings.cfg"))  # a first run: the balloon shows
        self.start()
        panel = wait_until(self.edge_panel, 10)
        self.assertTrue(panel, "the tab shows")
        balloon = wait_until(lambda: self.windows_of_size(lambda g: g[2] > 150 and g[3] > 40 and g[3] < 120), 5)
        self.assertTrue(balloon, "the balloon shows")
        self.screenshot(os.path.join(self.root, "balloon.png"))
        self.assertEqual(self.geometry(panel[0]), PANEL)
        self.assertEqual(self.geometry(balloon[0])[:2], BALLOON_PLACE)
        self.assert_in_no_taskbar(panel[0], "the tab")
        self.assert_in_no_taskbar(balloon[0], "the balloon")
        # The balloon leaves the keyboard where it was.
        self.assertNotIn(self.run_tool("xdotool", "getwindowfocus").stdout.strip(), (panel[0], balloon[0]))

        x, y, w, h = PANEL
        self.click(x + w // 2, y + h // 2)
        launcher = wait_until(self.launcher, 5)
        self.assertTrue(launcher, "a click on the tab shows the launcher")
        self.assertTrue(wait_until(lambda: self.geometry(launcher[0])[:3] == LAUNCHER_PLACE, 5),
                        f"the launcher stands at its place, not at {self.geometry(launcher[0])}")
        self.assert_in_no_taskbar(launcher[0], "the launcher")
        self.screenshot(os.path.join(self.root, "launcher.png"))

        # Shown a second time, it is kept off the taskbar again.
        self.key("Escape")
        self.assertTrue(wait_until(self.edge_panel, 5))
        self.click(x + w // 2, y + h // 2)
        launcher = wait_until(self.launcher, 5)
        self.assertTrue(launcher)
        self.assertTrue(wait_until(lambda: self.geometry(launcher[0])[:3] == LAUNCHER_PLACE, 5))
        self.assert_in_no_taskbar(launcher[0], "the launcher shown again")

    def test_the_tab_stays_above_a_fullscreen_window_and_opens_the_launcher_over_it(self):
        """Over another program's fullscreen window the launcher shows, active, as the tab does; a manager that
        keeps it under that window gets it back hidden, with the tab still there: never neither."""
        self.write_settings_files("DisplayAnimation=None\r\n", "Home||Folder||{}||0||My Applications||\r\n".format(
            self.env["HOME"]))
        self.start()
        self.assertTrue(wait_until(self.edge_panel, 10))
        player = subprocess.Popen([FULLSCREEN_WINDOW], env=self.env)
        self.processes.append(player)
        self.assertTrue(wait_until(lambda: self.grab().pixel(5, 500) == FULLSCREEN_COLOUR, 10),
                        "the other program's window fills the screen")
        self.assertTrue(wait_until(self.default_panel_shows_whole, 5), "the tab shows over the fullscreen window")
        self.screenshot(os.path.join(self.root, "fullscreen.png"))

        x, y, w, h = PANEL
        for attempt in range(2):
            self.click(x + w // 2, y + h // 2)
            if self.launcher_over_fullscreen:
                launcher = wait_until(self.launcher, 5)
                self.assertTrue(launcher, "a click on the tab shows the launcher")
                lx, ly, lw, lh = self.geometry(launcher[0])
                self.assertTrue(wait_until(lambda: self.grab().pixel(lx + lw // 2, ly + lh // 2) != FULLSCREEN_COLOUR,
                                           5), "the launcher shows over the fullscreen window")
                self.assertTrue(wait_until(lambda: not self.edge_panel(), 5), "the tab goes once it is active")
                self.screenshot(os.path.join(self.root, "fullscreen-launcher.png"))
                self.key("Escape")
            else:
                # Kept under the fullscreen window and never activated: taken back.
                self.assertTrue(wait_until(lambda: not self.launcher(), 5), "the unseen launcher is hidden again")
                self.screenshot(os.path.join(self.root, f"fullscreen-taken-back-{attempt}.png"))
            self.assertTrue(wait_until(self.edge_panel, 5), "the tab stays or comes back")
            self.assertTrue(wait_until(self.default_panel_shows_whole, 5), "the tab shows over the fullscreen window")

        # The fullscreen window gone, the launcher shows and a click on another window hides it.
        stop_process(player)
        self.click(x + w // 2, y + h // 2)
        self.assertTrue(wait_until(self.launcher, 5), "the launcher shows without the fullscreen window")
        self.assertTrue(wait_until(lambda: not self.edge_panel(), 5))
        ox, oy, ow, oh = self.geometry(self.open_other_program("+100+700"))
        self.click(ox + ow // 2, oy + 5)
        self.assertTrue(wait_until(lambda: not self.launcher(), 5), "a click on another window hides the launcher")
        self.assertTrue(wait_until(self.edge_panel, 5))

    def panel_covered(self):
        screen = self.grab()
        x0, y0, w, h = PANEL
        return all(screen.pixel(x0 + x, y0 + y) == FULLSCREEN_COLOUR for x in range(w) for y in range(h))

    def test_a_screen_locker_keeps_the_tab_covered(self):
        """A window past the manager (a screen locker, another program's menu) is never gone over."""
        self.write_settings_files("DisplayAnimation=None\r\n", "Home||Folder||{}||0||My Applications||\r\n".format(
            self.env["HOME"]))
        self.start()
        self.assertTrue(wait_until(self.edge_panel, 10))
        self.assertTrue(wait_until(self.default_panel_shows_whole, 5))
        locker = subprocess.Popen([FULLSCREEN_WINDOW, "--override-redirect"], env=self.env)
        self.processes.append(locker)
        self.assertTrue(wait_until(self.panel_covered, 10), "the locker covers the tab")
        self.assertFalse(wait_until(lambda: not self.panel_covered(), 2), "the tab stays under the locker")
        self.screenshot(os.path.join(self.root, "locker.png"))

    def test_closing_the_launcher_ends_the_program(self):
        self.write_settings_files("DisplayAnimation=None\r\n", "Home||Folder||{}||0||My Applications||\r\n".format(
            self.env["HOME"]))
        program = self.start()
        self.assertTrue(wait_until(self.edge_panel, 10))
        x, y, w, h = PANEL
        self.click(x + w // 2, y + h // 2)
        self.assertTrue(wait_until(self.launcher, 5))
        # The tab goes once the launcher is active: the keys go to it then.
        self.assertTrue(wait_until(lambda: not self.edge_panel(), 5))
        self.key("alt+F4")
        self.assertTrue(wait_until(lambda: program.poll() is not None, 10), "Alt+F4 on the launcher ends the program")
        self.assertEqual(program.returncode, 0)
        # It ended as Exit ends it: the next start runs.
        self.start()
        self.assertTrue(wait_until(self.edge_panel, 10), "the next start shows its tab")


class Openbox(UnderAWindowManager, TabrinoTestCase):
    window_manager = ["openbox", "--sm-disable"]


class IceWM(UnderAWindowManager, TabrinoTestCase):
    window_manager = ["icewm"]


class Fluxbox(UnderAWindowManager, TabrinoTestCase):
    """Keeps a window it maps under another program's fullscreen window, and does not activate it."""
    window_manager = ["fluxbox"]
    launcher_over_fullscreen = False

    def setUp(self):
        super().setUp()
        # fluxbox settles its own focus a moment after it has taken the screen; a program started before
        # would lose the keyboard to it.
        settled = lambda: "window id" in self.run_tool("xprop", "-root", "_NET_ACTIVE_WINDOW").stdout
        wait_until(settled, 5)

    def test_tab_balloon_and_launcher_stand_at_their_places_in_no_taskbar(self):
        self.skipTest("fluxbox may keep the launcher at the corner where it first mapped it (see README)")


if __name__ == "__main__":
    unittest.main()
