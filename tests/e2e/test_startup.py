"""Start-up on a fresh account, and the hand-over of a second start."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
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


if __name__ == "__main__":
    unittest.main()
