"""A test of Tabrino.exe under Wine: an X server of its own (TabrinoTestCase)
and a copy of the freshly booted Wine prefix that scripts/test-windows-app.sh
made, with a green root window, ended with `wineserver -k`."""
import getpass
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
import harness  # noqa: E402
from harness import TabrinoTestCase  # noqa: E402

TEMPLATE = os.environ.get("TABRINO_WINE_TEMPLATE", "")


class WineTestCase(TabrinoTestCase):
    # Files that the test needs, by the variable that names them.
    required = ()

    def setUp(self):
        for name in ("TABRINO_WINE_TEMPLATE",) + self.required:
            value = os.environ.get(name, "")
            self.assertTrue(value and os.path.exists(value), f"{name} must name an existing file")
        harness.PROGRAM = os.environ[self.required[0]]
        super().setUp()
        self.prefix = os.path.join(self.root, "wine")
        subprocess.run(["cp", "-a", TEMPLATE, self.prefix], check=True, timeout=120)
        self.env["WINEPREFIX"] = self.prefix
        self.addCleanup(self.run_tool, "timeout", "60", "wineserver", "-k")
        self.run_tool("xsetroot", "-solid", "#00AA00")

    def unix_path(self, windows_path):
        return os.path.join(self.prefix, "drive_c", *windows_path[3:].split("\\"))

    @property
    def settings_folder(self):
        return os.path.join(self.prefix, "drive_c", "users", getpass.getuser(), "AppData", "Local", "Tabrino")

    def write_settings_file(self, name, text):
        os.makedirs(self.settings_folder, exist_ok=True)
        with open(os.path.join(self.settings_folder, name), "w", newline="") as f:
            f.write(text.replace("\n", "\r\n"))
