"""A settings folder that others change while the program runs (a sync
service, an editor): the real program with a folder chosen by
`--settings-folder`. What the launcher shows is read as a screen reader
reads it (AT-SPI); the context menu is used through XTEST."""
import os
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import accessibility  # noqa: E402

accessibility.ensure_system_python()
from accessibility import application, children, descendants, showing  # noqa: E402
from harness import TabrinoTestCase, wait_until  # noqa: E402

setUpModule = accessibility.set_up_module
tearDownModule = accessibility.stop_session

SETTINGS = 'DisplayAnimation=None\r\nGroups="Work"\r\n'
MAIL = "Mail||Folder||/mail||0||Work||\r\n"
NOTES = "Notes||Folder||/notes||0||Work||\r\n"
OUTSIDE = "Outside||Folder||/outside||0||Work||\r\n"
BOTTOM_BAR = ("Add Button", "Settings")


class SettingsFolderSync(TabrinoTestCase):
    def setUp(self):
        super().setUp()
        self.env.update(accessibility.bus_env)
        self.folder = os.path.join(self.root, "shared folder")
        os.makedirs(self.folder)
        self.write(SETTINGS, "Settings.cfg")
        self.write(MAIL + NOTES)
        chosen = self.run_tool(os.environ["TABRINO_PROGRAM"], "--settings-folder", self.folder)
        self.assertEqual(chosen.returncode, 0, chosen.stdout + chosen.stderr)

    # --- The folder, as others change it -------------------------------------------

    def path(self, name):
        return os.path.join(self.folder, name)

    def write(self, text, name="Buttons.cfg"):
        with open(self.path(name), "w", newline="") as f:
            f.write(text)

    def write_as_editor(self, text, name="Buttons.cfg"):
        """An editor's or a sync service's write: a temporary file in the folder, renamed over the file."""
        temporary = self.path("." + name + ".swp")
        with open(temporary, "w", newline="") as f:
            f.write(text)
            f.flush()
            os.fsync(f.fileno())
        os.replace(temporary, self.path(name))

    def read(self, name="Buttons.cfg"):
        with open(self.path(name), "rb") as f:
            return f.read()

    def assert_left_as_written(self, name, text, listing):
        """The file is still byte for byte what the test wrote, and the program wrote nothing else."""
        time.sleep(1.5)  # many times the quiet wait
        self.assertEqual(self.read(name), text.encode())
        self.assertEqual(sorted(os.listdir(self.folder)), listing)

    # --- The launcher, as it shows --------------------------------------------------

    def open_launcher(self):
        panel = wait_until(self.edge_panel, 10)
        self.assertTrue(panel, "the tab shows")
        x, y, w, h = self.geometry(panel[0])
        self.click(x + w // 2, y + h // 2)
        launcher = wait_until(self.launcher, 5)
        self.assertTrue(launcher, "a click on the tab shows the launcher")
        return self.geometry(launcher[0])

    def shown_buttons(self):
        """The captions of the launcher's buttons that show, in display order; None while it does not show."""
        app = application()
        if app is None:
            return None
        for window in children(app):
            if window is not None and window.getRoleName() != "push button" and window.name == "Tabrino" \
                    and showing(window):
                return [n.name for n in descendants(window) if n.getRoleName() == "push button" and showing(n)
                        and n.name not in BOTTOM_BAR]
        return None

    def wait_for_buttons(self, expected, timeout=5):
        wait_until(lambda: self.shown_buttons() == expected, timeout, 0.1)
        self.assertEqual(self.shown_buttons(), expected)

    def start_with_launcher(self):
        self.start()
        self.assertIsNotNone(wait_until(application, 15), "the program is on the accessibility bus")
        where = self.open_launcher()
        self.wait_for_buttons(["Mail", "Notes"])
        return where

    # --- The cases ------------------------------------------------------------------

    def test_a_hand_edit_shows_at_the_next_showing_and_is_not_written_back(self):
        self.start_with_launcher()
        self.key("Escape")
        self.assertTrue(wait_until(lambda: not self.launcher(), 5), "Esc hides the launcher")
        self.write_as_editor(MAIL + NOTES + OUTSIDE)
        time.sleep(0.5)
        self.open_launcher()
        self.wait_for_buttons(["Mail", "Notes", "Outside"])
        self.assert_left_as_written("Buttons.cfg", MAIL + NOTES + OUTSIDE, ["Buttons.cfg", "Settings.cfg"])

    def test_a_delete_just_after_an_outside_add_keeps_the_outside_button(self):
        # Within the quiet wait, the delete finds the file changed under it;
        # after it, the file was read again while the menu was open.
        for pause in (0, 1.0):
            with self.subTest(pause=pause):
                self.write(MAIL + NOTES)
                lx, ly, _, _ = self.start_with_launcher()
                self.run_tool("xdotool", "mousemove", str(lx + 68), str(ly + 70), "click", "3")
                time.sleep(0.5)
                self.key("Down", "Down", "Down")  # Delete Button
                self.write_as_editor(MAIL + NOTES + OUTSIDE)
                time.sleep(pause)
                self.key("Return")
                self.assertTrue(wait_until(lambda: self.read() == (NOTES + OUTSIDE).encode(), 5), self.read())
                self.wait_for_buttons(["Notes", "Outside"])
                self.assertEqual([w for w in self.visible_windows() if w not in self.launcher()], [],
                                 "no message: nothing was lost")
                self._stop_processes()

    def test_a_file_written_slowly_in_pieces_is_taken_only_whole(self):
        self.start_with_launcher()
        whole = MAIL + NOTES + "Half written||Folder||/half||0||Work||\r\n"
        cut = len(MAIL + NOTES) + len("Half")
        pieces = [whole[:cut], whole[cut:cut + 8], whole[cut + 8:]]

        def write_slowly():
            # In place, as a program that writes straight into the file does.
            with open(self.path("Buttons.cfg"), "w", newline="") as f:
                for piece in pieces:
                    f.write(piece)
                    f.flush()
                    time.sleep(0.1)
        writer = threading.Thread(target=write_slowly)
        writer.start()
        seen = []
        while writer.is_alive():
            seen.append(self.shown_buttons())
        writer.join()
        self.wait_for_buttons(["Mail", "Notes", "Half written"])
        seen.append(self.shown_buttons())
        self.assertEqual({tuple(s) for s in seen} - {("Mail", "Notes"), ("Mail", "Notes", "Half written")}, set(),
                         "only the old and the whole list ever show")
        self.assert_left_as_written("Buttons.cfg", whole, ["Buttons.cfg", "Settings.cfg"])

    def test_settings_that_cannot_be_read_leave_the_launcher_as_it_was(self):
        before = self.start_with_launcher()
        broken = "ColCount=abc\r\nDisplayAnimation=None\r\nGroups=\"Work\"\r\n"
        self.write_as_editor(broken, "Settings.cfg")
        self.assert_left_as_written("Settings.cfg", broken, ["Buttons.cfg", "Settings.cfg"])
        self.assertEqual(self.geometry(self.launcher()[0]), before)
        self.assertEqual(self.shown_buttons(), ["Mail", "Notes"])
        self.assertEqual([w for w in self.visible_windows() if w not in self.launcher()], [], "no message")
        # The next change that can be read is taken: one column.
        self.write_as_editor("ColCount=1\r\n" + SETTINGS, "Settings.cfg")
        # Narrower than launcher() looks for.
        narrower = wait_until(lambda: self.windows_of_size(lambda g: g[3] >= 120 and g[2] < before[2]), 5)
        self.assertTrue(narrower, "one column makes the launcher narrower")
        self.assertEqual(self.shown_buttons(), ["Mail", "Notes"])
        self.assertEqual(self.read("Settings.cfg"), ("ColCount=1\r\n" + SETTINGS).encode())


if __name__ == "__main__":
    unittest.main()
