"""Start-up on a fresh account, the hand-over of a second start (also under a
window manager that prevents focus stealing), and a start without X."""
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402
from harness import TabrinoTestCase, wait_until  # noqa: E402


class StartUp(TabrinoTestCase):
    def test_first_start_creates_its_files_and_a_second_start_shows_the_launcher(self):
        first = self.start()
        settings = os.path.join(self.settings_folder, "Settings.cfg")
        buttons = os.path.join(self.settings_folder, "Buttons.cfg")
        autostart = os.path.join(self.env["XDG_CONFIG_HOME"], "autostart", "Tabrino.desktop")
        self.assertTrue(wait_until(lambda: os.path.exists(buttons)), "Buttons.cfg was not written")
        with open(settings, "rb") as f:
            self.assertEqual(f.read(), b"", "a first start writes an empty Settings.cfg")
        with open(buttons, "rb") as f:
            lines = f.read().split(b"\r\n")
        self.assertEqual(lines[-1], b"", "every line ends in CR LF")
        self.assertGreaterEqual(len(lines), 2)
        for line in lines[:-1]:
            self.assertEqual(line.count(b"||"), 5, line)
            self.assertTrue(line.endswith(b"||My Applications||"), line)
        with open(autostart) as f:
            self.assertIn(f'Exec="{os.path.realpath(self.processes[0].args[0])}"', f.read())

        # Hidden after the start-up tick, the edge panel showing instead.
        self.assertTrue(wait_until(self.edge_panel, 5))
        self.assertFalse(self.launcher())
        second = self.start()
        self.assertEqual(second.wait(10), 0)
        windows = wait_until(self.launcher, 5)
        self.assertEqual(len(windows), 1, "the running instance shows its launcher")
        x, y, width, height = self.geometry(windows[0])
        self.assertEqual((x, y, width), (738, 0, 443))  # centred on 1920, defaults at 96 dpi
        # One header of height h, then rows of 80 with 5 between, then the
        # margins and the bottom bar: h + 3 + rows × 85 − 5 + 63.
        rows = (len(lines) - 1 + 3) // 4
        header = height - (3 + rows * 85 - 5 + 63)
        self.assertTrue(10 <= header <= 40, f"window height {height} for {rows} row(s)")
        self.assertIsNone(first.poll(), "the first instance keeps running")

    def test_after_a_crash_the_next_start_takes_over_and_hands_a_later_start_on(self):
        crashed = self.start()
        self.assertTrue(wait_until(self.edge_panel, 10))
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "Tabrino-F0376107-FAA0-4371-939E-8940D52BE4D0.socket")
        self.assertEqual(os.stat(socket).st_mode & 0o077, 0, "only the user may ask")
        crashed.kill()
        crashed.wait()
        self.assertTrue(os.path.exists(socket), "the crash leaves the socket behind")

        running = self.start()
        self.assertTrue(wait_until(self.edge_panel, 10))
        later = self.start()
        self.assertEqual(later.wait(10), 0)
        self.assertEqual(len(wait_until(self.launcher, 5)), 1, "the new instance shows its launcher")
        self.assertIsNone(running.poll())

    def test_an_unreadable_settings_file_is_reported_and_nothing_is_written(self):
        os.makedirs(os.path.join(self.settings_folder, "Buttons.cfg"))  # a folder where the file should be
        with open(os.path.join(self.settings_folder, "Settings.cfg"), "wb") as f:
            f.write(b"ColCount=5\r\n")
        program = self.start()
        message = wait_until(lambda: self.visible_windows("Tabrino"), 10)
        self.assertTrue(message, "an error box is shown")
        self.key("Return", window=message[0])
        self.assertEqual(program.wait(10), 1)
        output = program.stdout.read().decode()
        self.assertNotIn("Segmentation", output)
        self.assertEqual(sorted(os.listdir(self.settings_folder)), ["Buttons.cfg", "Settings.cfg"])
        with open(os.path.join(self.settings_folder, "Settings.cfg"), "rb") as f:
            self.assertEqual(f.read(), b"ColCount=5\r\n")

    def test_a_rejected_setting_is_reported_then_the_tab_shows(self):
        # The message box runs an event loop while the launcher is being made.
        for line in ("ColCount=abc", "ColCount=4 ", "ButtonWidth=", "EdgePanelColor=#GG0000", "ButtonFont=Arial",
                     "HeaderFont=Open Sans,12,[Bold"):
            with self.subTest(line=line):
                self.write_settings_files(line + "\r\n", "Tmp||Folder||/tmp||0||My Applications||\r\n")
                program = self.start()
                message = wait_until(lambda: self.windows_of_size(lambda g: (g[2], g[3]) != (80, 5)), 10)
                self.assertTrue(message, "an error box is shown")
                self.assertFalse(self.edge_panel(), "the box comes before the tab")
                time.sleep(0.5)  # longer than the start-up tick
                self.assertIsNone(program.poll(), "the program lives while the box shows")
                self.key("Return", window=message[0])
                self.assertTrue(wait_until(self.edge_panel, 10), "then the tab shows")
                self.assertIsNone(program.poll(), "the program runs on")
                self._stop_processes()

    def test_without_an_x_server_the_program_says_why_and_stops(self):
        env = dict(self.env)
        env.pop("DISPLAY")
        env["XDG_SESSION_TYPE"] = "wayland"
        env["WAYLAND_DISPLAY"] = "wayland-tabrino-none"
        result = subprocess.run([harness.PROGRAM], env=env, capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, 1)
        self.assertIn("needs an X server, or XWayland on a Wayland desktop, and DISPLAY is not set", result.stderr)
        self.assertFalse(os.path.exists(self.settings_folder), "nothing is written")

    def test_on_a_wayland_session_the_program_runs_on_xwayland(self):
        # No Wayland compositor answers here; X does, as XWayland would.
        self.env["XDG_SESSION_TYPE"] = "wayland"
        self.env["WAYLAND_DISPLAY"] = "wayland-tabrino-none"
        self.start()
        self.assertTrue(wait_until(self.edge_panel, 10), "the edge panel shows on X")


class StartUpUnderAWindowManager(TabrinoTestCase):
    def test_after_a_second_start_esc_hides_the_launcher(self):
        # New windows do not get the focus on their own: it comes only from
        # an activation request that the window manager accepts.
        with open("/etc/xdg/openbox/rc.xml") as f:
            config = f.read().replace("<focusNew>yes</focusNew>", "<focusNew>no</focusNew>")
        rc = os.path.join(self.root, "rc.xml")
        with open(rc, "w") as f:
            f.write(config)
        self.processes.append(subprocess.Popen(["openbox", "--sm-disable", "--config-file", rc], env=self.env,
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        self.assertTrue(wait_until(lambda: "window id" in self.run_tool(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout, 10), "openbox runs")
        # Shown at once: the foreground is asked for right after the showing.
        self.write_settings_files("DisplayAnimation=None\r\n", "Tmp||Folder||/tmp||0||My Applications||\r\n")
        self.start()
        self.assertTrue(wait_until(self.edge_panel, 10))
        # The user works in another program.
        other = self.open_other_program("+300+400")
        x, y, w, h = self.geometry(other)
        self.click(x + w // 2, y + 5)
        # Later input there: the window manager now counts it as the user's
        # latest, after anything the launcher has seen.
        time.sleep(1.5)
        self.click(x + w // 2, y + 5)
        time.sleep(1.5)

        second = self.start()
        self.assertEqual(second.wait(10), 0)
        self.assertTrue(wait_until(self.launcher, 5), "the running instance shows its launcher")
        time.sleep(0.5)
        self.key("Escape")
        self.assertTrue(wait_until(lambda: not self.launcher(), 5), "Esc reaches the launcher and hides it")
        self.assertTrue(wait_until(self.edge_panel, 5))


if __name__ == "__main__":
    unittest.main()
