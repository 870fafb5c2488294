"""The launcher as a screen reader sees it, through AT-SPI: the tab found by
name and pressed, the launcher's buttons read in display order, and one
of them pressed. No pointer or key is used."""
import os
import stat
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import accessibility  # noqa: E402

accessibility.ensure_system_python()
from accessibility import application, children, descendants, press, showing  # noqa: E402
from harness import TabrinoTestCase, wait_until  # noqa: E402

setUpModule = accessibility.set_up_module
tearDownModule = accessibility.stop_session


class ScreenReader(TabrinoTestCase):
    def setUp(self):
        super().setUp()
        self.env.update(accessibility.bus_env)

    def test_the_tab_is_pressed_and_the_buttons_read_and_pressed(self):
        marker = os.path.join(self.root, "opened.txt")
        script = os.path.join(self.root, "open.sh")
        with open(script, "w") as f:
            f.write(f'#!/bin/sh\necho opened > "{marker}"\n')
        os.chmod(script, os.stat(script).st_mode | stat.S_IXUSR)
        # Two groups; the grid shows a group's buttons in rows of four.
        self.write_settings_files('Groups="Work","Tools"\r\nDisplayAnimation=None\r\n',
                                  f"Home||Folder||{self.env['HOME']}||0||Work||\r\n"
                                  f"Opener||File||{script}||0||Tools||\r\n"
                                  f"Temporary||Folder||{self.root}||0||Work||\r\n")
        self.start()
        self.assertTrue(wait_until(self.edge_panel, 10), "the tab shows")
        app = wait_until(application, 15)
        self.assertIsNotNone(app, "the program is on the accessibility bus")

        tabs = [w for w in children(app) if w.getRoleName() == "push button" and w.name == "Tabrino"]
        self.assertEqual(len(tabs), 1, "the tab is a button named Tabrino")
        self.assertFalse(self.launcher())
        press(tabs[0])
        self.assertTrue(wait_until(self.launcher, 5), "pressing the tab shows the launcher")

        def launcher_node():
            for window in children(app):
                if window.getRoleName() != "push button" and showing(window) and window.name == "Tabrino":
                    return window
            return None
        window = wait_until(launcher_node, 5)
        self.assertIsNotNone(window, "the launcher is on the bus")
        buttons = wait_until(lambda: [n for n in descendants(window)
                                      if n.getRoleName() == "push button" and showing(n)], 5)
        self.assertEqual([b.name for b in buttons], ["Home", "Temporary", "Opener", "Add Button", "Settings"],
                         "the buttons in display order, then the bottom bar's")
        self.assertEqual([b.description for b in buttons[:3]], [self.env["HOME"], self.root, script],
                         "each button describes its target")
        headers = [n.name for n in descendants(window) if n.getRoleName() == "label" and showing(n) and n.name]
        self.assertEqual(headers[:2], ["Work", "Tools"], "the group headers read their names")

        press(buttons[2])
        self.assertTrue(wait_until(lambda: os.path.exists(marker), 5), "pressing a button opens its target")
        self.assertTrue(wait_until(lambda: not self.launcher(), 5), "the launcher hides after opening")


if __name__ == "__main__":
    unittest.main()
