"""The settings dialog on a real X server: opened from the launcher's settings button, changed and stored."""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from harness import TabrinoTestCase, wait_until  # noqa: E402

KEYS = ["ButtonMargin", "ButtonWidth", "ButtonHeight", "ButtonSpacing", "ButtonLeftIndent", "ButtonImageSize",
        "ButtonImagePosition", "ButtonStyle", "ButtonFont", "HeaderFont", "Theme", "ColCount", "Groups",
        "MouseDisplayAction", "DisplayAnimation", "EdgePanelWidth", "EdgePanelHeight", "EdgePanelColor",
        "EdgePanelOffset"]
KEYS.sort(key=str.lower)  # the file holds them in name order
RED = (240, 48, 48)


class SettingsDialog(TabrinoTestCase):
    def setUp(self):
        super().setUp()
        # A blank in the settings folder's path, for the folder button.
        self.env["XDG_DATA_HOME"] = os.path.join(self.root, "data home")
        self.write_settings_files("DisplayAnimation=None\r\n",
                                  "Home||Folder||{}||0||My Applications||\r\n".format(self.env["HOME"]))

    def open_dialog(self):
        """Shows the launcher, clicks its settings button; the dialog's geometry."""
        lx, ly, lw, lh = self.show_launcher()
        self.assertEqual(lw, 443)  # four columns

        # The settings button sits at the right of the bottom bar.
        self.click(lx + lw - 22, ly + lh - 20)
        dialog = wait_until(lambda: self.visible_windows("Tabrino Settings"), 5)
        self.assertTrue(dialog, "the settings button opens the dialog")
        dx, dy, dw, dh = self.geometry(dialog[0])
        self.assertEqual((dw, dh), (506, 376))
        return dialog[0], dx, dy

    def test_columns_and_colour_changed_and_stored(self):
        _, dx, dy = self.open_dialog()

        self.click(dx + 380, dy + 98)  # Button columns
        self.key("ctrl+a")
        self.run_tool("xdotool", "type", "6")
        self.click(dx + 270, dy + 20)  # the Edge Panel page
        self.click(dx + 100, dy + 72)  # Color: opens its list
        self.key("Home")
        self.key("Return")
        self.click(dx + 360, dy + 355)  # OK
        self.assertTrue(wait_until(lambda: not self.visible_windows("Tabrino Settings"), 5))

        data = self.settings_file("Settings.cfg")
        self.assertTrue(data.endswith(b"\r\n"))
        lines = data.decode().split("\r\n")[:-1]
        self.assertEqual([line.split("=", 1)[0] for line in lines], KEYS)
        values = dict(line.split("=", 1) for line in lines)
        self.assertEqual(values["ColCount"], "6")
        self.assertEqual(values["EdgePanelColor"], "#F03030")
        self.assertEqual(values["DisplayAnimation"], "None")
        self.assertEqual(values["Groups"], '"My Applications"')

        # The launcher is laid out anew: two more columns of 100 and 5.
        self.assertTrue(wait_until(lambda: self.launcher() and self.geometry(self.launcher()[0])[2] == 653, 5),
                        "the launcher shows six columns")
        self.key("Escape")
        panel = wait_until(self.edge_panel, 5)
        self.assertTrue(panel)
        x, y, w, h = self.geometry(panel[0])
        time.sleep(0.3)
        self.assertEqual(self.grab().pixel(x + w // 2, y + 2), RED)

    def test_turning_to_another_program_cancels_and_hides_the_launcher(self):
        settings = os.path.join(self.settings_folder, "Settings.cfg")
        with open(settings, "rb") as f:
            before = f.read()
        dialog, dx, dy = self.open_dialog()
        self.click(dx + 380, dy + 98)  # Button columns
        self.key("ctrl+a")
        self.run_tool("xdotool", "type", "6")
        self.turn_to_another_program(dialog)
        self.assertTrue(wait_until(lambda: not self.visible_windows("Tabrino Settings"), 5), "the dialog closes")
        self.assertTrue(wait_until(lambda: not self.launcher(), 5), "the launcher hides")
        self.assertTrue(wait_until(self.edge_panel, 5))
        with open(settings, "rb") as f:
            self.assertEqual(f.read(), before)

    def test_the_folder_button_opens_the_settings_folder_as_one_argument(self):
        # The desktop's folder handler is a script that records its arguments.
        record = os.path.join(self.root, "opened")
        script = os.path.join(self.root, "record")
        with open(script, "w") as f:
            f.write('#!/bin/sh\nprintf "%s\\n" "$#" "$@" > "{}"\n'.format(record))
        os.chmod(script, 0o755)
        applications = os.path.join(self.env["XDG_DATA_HOME"], "applications")
        os.makedirs(applications)
        with open(os.path.join(applications, "tabrino-test-folder.desktop"), "w") as f:
            f.write("[Desktop Entry]\nType=Application\nName=Record folder\nExec={} %f\n".format(script))
        with open(os.path.join(self.env["XDG_CONFIG_HOME"], "mimeapps.list"), "w") as f:
            f.write("[Default Applications]\ninode/directory=tabrino-test-folder.desktop\n")
        _, dx, dy = self.open_dialog()
        self.click(dx + 347, dy + 20)  # the Other page
        self.click(dx + 458, dy + 201)  # the folder button beside the box
        self.assertTrue(wait_until(lambda: os.path.exists(record) and os.path.getsize(record) > 0, 5))
        with open(record) as f:
            self.assertEqual(f.read().splitlines(), ["1", self.settings_folder])

if __name__ == "__main__":
    unittest.main()
