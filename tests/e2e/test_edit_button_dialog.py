"""The Edit Button dialog on a real X server: opened by the launcher's add button, filled in and stored."""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from harness import TabrinoTestCase, wait_until  # noqa: E402

BUTTONS = "Home||Folder||{}||0||My Applications||\r\n"


class EditButtonDialog(TabrinoTestCase):
    def setUp(self):
        super().setUp()
        self.write_settings_files("DisplayAnimation=None\r\n", BUTTONS.format(self.env["HOME"]))

    def buttons_file(self):
        return self.settings_file("Buttons.cfg")

    def open_add(self):
        """Shows the launcher and clicks its add button; the dialog's window and place."""
        lx, ly, lw, lh = self.show_launcher()
        self.click(lx + lw - 51, ly + lh - 20)  # the add button, left of the settings button
        dialog = wait_until(lambda: self.visible_windows("Add Button"), 5)
        self.assertTrue(dialog, "the add button opens the dialog")
        dx, dy, dw, dh = self.geometry(dialog[0])
        self.assertEqual((dw, dh), (401, 309))
        return dialog[0], dx, dy

    def test_a_folder_button_is_added_to_the_only_group(self):
        _, dx, dy = self.open_add()
        folder = os.path.join(self.root, "Photo Album")
        os.makedirs(folder)
        self.click(dx + 18, dy + 168)  # Open folder:
        self.click(dx + 190, dy + 191)  # its box
        self.run_tool("xdotool", "type", folder)
        self.click(dx + 120, dy + 250)  # Button text
        self.run_tool("xdotool", "type", "  Album ")
        self.run_tool("xdotool", "key", "Return")  # OK is the default button; the lone group is chosen
        self.assertTrue(wait_until(lambda: not self.visible_windows("Add Button"), 5), "OK closes the dialog")
        self.assertEqual(self.buttons_file(),
                         (BUTTONS.format(self.env["HOME"]) +
                          "Album||Folder||{}||0||My Applications||\r\n".format(folder)).encode())
        self.assertTrue(wait_until(self.launcher, 5), "the launcher shows again")

    def test_an_application_is_found_added_moved_and_the_other_button_deleted(self):
        # An application of the user's own, found by the search.
        programs = os.path.join(self.root, "bin")
        os.makedirs(programs)
        program = os.path.join(programs, "probe-editor")
        with open(program, "w") as f:
            f.write("#!/bin/sh\n")
        os.chmod(program, 0o755)
        applications = os.path.join(self.env["XDG_DATA_HOME"], "applications")
        os.makedirs(applications)
        entry = os.path.join(applications, "probe-editor.desktop")
        with open(entry, "w") as f:
            f.write("[Desktop Entry]\nType=Application\nName=Probe Editor\nExec={} %F\n".format(program))
        home = BUTTONS.format(self.env["HOME"])
        added = "Probe Editor||App||{}||0||My Applications||\r\n".format(entry)

        _, dx, dy = self.open_add()
        self.click(dx + 380, dy + 40)  # the search button beside the application box
        self.assertTrue(wait_until(lambda: self.visible_windows("Search For Application"), 30),
                        "the search opens once the list is ready")
        self.run_tool("xdotool", "type", "probe")
        time.sleep(0.8)  # the filter runs 300 ms after the last key
        self.run_tool("xdotool", "key", "Return")  # OK takes the one row left
        self.assertTrue(wait_until(lambda: not self.visible_windows("Search For Application"), 5))
        self.run_tool("xdotool", "key", "Return")  # OK of the Edit Button dialog
        self.assertTrue(wait_until(lambda: not self.visible_windows("Add Button"), 5), "OK closes the dialog")
        self.assertEqual(self.buttons_file(), (home + added).encode())

        # Move the new button (second cell) in front of Home (first cell).
        launcher = wait_until(self.launcher, 5)
        self.assertTrue(launcher, "the launcher shows again")
        lx, ly, _, _ = self.geometry(launcher[0])
        row = ly + 70
        self.run_tool("xdotool", "mousemove", str(lx + 171), str(row), "click", "3")
        time.sleep(0.5)
        self.run_tool("xdotool", "key", "Down", "Down", "Return")  # Move Button
        time.sleep(0.5)
        self.run_tool("xdotool", "mousemove", str(lx + 60), str(row))
        time.sleep(0.3)
        self.click(lx + 66, row)  # the picture of the moving button, now in Home's cell
        self.assertTrue(wait_until(lambda: self.buttons_file() == (added + home).encode(), 5),
                        self.buttons_file())

        # Delete Home, now in the second cell.
        self.run_tool("xdotool", "mousemove", str(lx + 171), str(row), "click", "3")
        time.sleep(0.5)
        self.run_tool("xdotool", "key", "Down", "Down", "Down", "Return")  # Delete Button
        self.assertTrue(wait_until(lambda: self.buttons_file() == added.encode(), 5), self.buttons_file())

    def test_turning_to_another_program_cancels_and_hides_the_launcher(self):
        before = self.buttons_file()
        dialog, dx, dy = self.open_add()
        self.click(dx + 120, dy + 250)  # Button text
        self.run_tool("xdotool", "type", "Half typed")
        self.turn_to_another_program(dialog)
        self.assertTrue(wait_until(lambda: not self.visible_windows("Add Button"), 5), "the dialog closes")
        self.assertTrue(wait_until(lambda: not self.launcher(), 5), "the launcher hides")
        self.assertTrue(wait_until(self.edge_panel, 5))
        self.assertEqual(self.buttons_file(), before)

    def test_settings_changed_elsewhere_lay_the_launcher_out_under_the_open_dialog(self):
        dialog, _, _ = self.open_add()
        launcher = self.launcher()[0]
        self.assertTrue(self.is_above(dialog, launcher))
        width = self.geometry(launcher)[2]
        with open(os.path.join(self.settings_folder, "Settings.cfg"), "w", newline="") as f:
            f.write("DisplayAnimation=None\r\nColCount=3\r\n")
        # The launcher is hidden for a moment while it is laid out again:
        # each look asks for it once.
        relaid = lambda: (shown := self.launcher()) and self.geometry(shown[0])[2] < width
        self.assertTrue(wait_until(relaid, 10), "the launcher takes the new settings at once")
        self.screenshot(os.path.join(self.root, "dialog-over-relaid-launcher.png"))
        self.assertTrue(self.visible_windows("Add Button"), "the dialog stays open")
        self.assertTrue(wait_until(lambda: (shown := self.launcher()) and self.is_above(dialog, shown[0]), 2),
                        "the dialog stays over the launcher")
        self.assertEqual(self.run_tool("xdotool", "getwindowfocus").stdout.strip(), dialog,
                         "the dialog keeps the keyboard")


if __name__ == "__main__":
    unittest.main()
