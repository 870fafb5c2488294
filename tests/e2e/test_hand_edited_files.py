"""Hand-edited and foreign settings files on the real program: a delete keeps
every other button exactly, and a full disk never empties the file."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from harness import TabrinoTestCase, wait_until  # noqa: E402

# "Work,Tools" is one group name: only "Work" is listed, "Tools" is not.
SETTINGS = 'DisplayAnimation=None\r\nGroups="Work,Tools","Work"\r\n'


def foreign_params():
    """Parameters scrambled under another key: read with ours they give a
    character that our key cannot scramble again."""
    key = os.environ["TABRINO_PARAMS_KEY"]
    return key[-1] + key[-3]


class HandEditedFiles(TabrinoTestCase):
    def delete_first_button(self, lx, ly):
        self.run_tool("xdotool", "mousemove", str(lx + 68), str(ly + 70), "click", "3")
        wait_until(lambda: False, 0.5)
        self.key("Down", "Down", "Down", "Return")  # Delete Button

    def mount_tiny_disk(self, size):
        folder = self.settings_folder
        os.makedirs(folder, exist_ok=True)
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", folder],
                                 capture_output=True, text=True)
        if mounted.returncode != 0:
            self.skipTest("cannot mount a tmpfs here: " + mounted.stderr.strip())
        # Lazily, so that it goes even while the program still holds it.
        self.addCleanup(subprocess.run, ["umount", "-l", folder], capture_output=True)

    def fill_disk(self, leave):
        """Fills the settings folder's disk until `leave` bytes stay free."""
        with open(os.path.join(self.settings_folder, "filler"), "wb", buffering=0) as f:
            while os.statvfs(self.settings_folder).f_bavail * os.statvfs(self.settings_folder).f_frsize > leave:
                try:
                    f.write(b"f" * 4096)
                except OSError:
                    break

    def test_a_delete_keeps_buttons_of_unlisted_groups_and_foreign_parameters(self):
        tool = f"Tool||File||/bin/tool?{foreign_params()}||1||Work||\r\n"
        others = "Notes||Folder||/notes||0||Work||\r\n" + tool + "Site||Website||https://example.org/?a=1||0||Tools||\r\n"
        self.write_settings_files(SETTINGS, "Mail||Folder||/mail||0||Work||\r\n" + others)
        lx, ly, _, _ = self.show_launcher()
        self.delete_first_button(lx, ly)
        self.assertTrue(wait_until(lambda: self.settings_file("Buttons.cfg") == others.encode(), 5),
                        self.settings_file("Buttons.cfg"))
        self.assertIsNone(self.processes[0].poll(), "the program runs on")

    def test_a_full_or_nearly_full_disk_leaves_the_file_whole_and_says_so(self):
        # Old file of about 13 KiB on a 32 KiB disk: with no page or one page
        # free, the new file cannot be written whole.
        lines = "".join(f"Button {i:03}||Folder||/srv/buttons/{i:03}||0||My Applications||\r\n" for i in range(220))
        for leave in (0, 4096):
            with self.subTest(free=leave):
                self.mount_tiny_disk("32k")
                self.write_settings_files("DisplayAnimation=None\r\n", lines)
                before = self.settings_file("Buttons.cfg")
                self.fill_disk(leave)
                lx, ly, _, _ = self.show_launcher()
                launcher = self.launcher()
                self.delete_first_button(lx, ly)
                message = wait_until(lambda: [w for w in self.visible_windows() if w not in launcher], 5)
                self.assertTrue(message, "the failed save is reported")
                self.assertEqual(self.settings_file("Buttons.cfg"), before)
                self.assertEqual(sorted(os.listdir(self.settings_folder)), ["Buttons.cfg", "Settings.cfg", "filler"])
                self.key("Return", window=message[0])
                self.assertIsNone(self.processes[-1].poll(), "the program runs on")
                self._stop_processes()
                subprocess.run(["umount", "-l", self.settings_folder])


if __name__ == "__main__":
    unittest.main()
