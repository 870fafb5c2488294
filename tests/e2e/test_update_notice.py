"""The update notice on a real X server: the program, built with its update
addresses on a local server and a release key of the test's own, finds 1.1.4,
downloads and verifies the installer, and offers it in the launcher."""
import base64
import glob
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from harness import TabrinoTestCase, wait_until  # noqa: E402

PROGRAM = os.environ.get("TABRINO_UPDATE_PROGRAM", "")
KEY = os.environ.get("TABRINO_UPDATE_KEY", "")
PORT = os.environ.get("TABRINO_UPDATE_PORT", "")
SERVER = os.environ.get("TABRINO_UPDATE_SERVER", "")
INSTALLER = b"MZ" + bytes(range(256)) * 300


class UpdateNotice(TabrinoTestCase):
    def setUp(self):
        super().setUp()
        self.assertTrue(PROGRAM and KEY and PORT and SERVER, "the build names the update test program")
        self.served = os.path.join(self.root, "served")
        os.makedirs(self.served)
        with open(os.path.join(self.served, "version.txt"), "w") as f:
            f.write("1.1.4\n")
        installer = os.path.join(self.served, "TabrinoSetup114.exe")
        with open(installer, "wb") as f:
            f.write(INSTALLER)
        signature = subprocess.run(["openssl", "pkeyutl", "-sign", "-rawin", "-inkey", KEY, "-in", installer],
                                   capture_output=True, check=True).stdout
        with open(installer + ".sig", "wb") as f:
            f.write(base64.b64encode(signature))

        self.log = os.path.join(self.root, "requests.log")
        server = subprocess.Popen([sys.executable, SERVER, self.served, self.log, "--port", PORT],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.addCleanup(server.wait)
        self.addCleanup(server.terminate)
        self.assertEqual(server.stdout.readline().strip(), PORT, "the update server owns its port")
        self.write_settings_files("DisplayAnimation=None\r\n",
                                  "Home||Folder||{}||0||My Applications||\r\n".format(self.env["HOME"]))

    def downloads(self):
        return glob.glob(os.path.join(self.env["TMPDIR"], "Tabrino", "Tabrino114_*.exe"))

    def requests(self):
        with open(self.log) as f:
            return f.read().splitlines()

    def test_a_newer_version_is_downloaded_verified_and_offered(self):
        lx, ly, lw, lh = self.show_launcher(PROGRAM)
        self.assertTrue(wait_until(lambda: self.downloads(), 60), "the installer arrives in the download folder")
        installer = self.downloads()
        self.assertEqual(len(installer), 1)
        with open(installer[0], "rb") as f:
            self.assertEqual(f.read(), INSTALLER)
        self.assertEqual(self.requests().count("GET /TabrinoSetup114.exe"), 1)

        # The notice stands left of the add button, in the bottom bar.
        def notice_pixels():
            screen = self.grab()
            bar = range(ly + lh - 40, ly + lh - 4)
            return sum(1 for x in range(lx + lw // 2, lx + lw - 60) for y in bar
                       if sum(screen.pixel(x, y)) < 3 * 110)
        self.assertTrue(wait_until(lambda: notice_pixels() > 150, 5), "the notice shows: %d dark pixels"
                        % notice_pixels())
        shots = os.environ.get("TABRINO_SCREENSHOTS")
        if shots:
            self.screenshot(os.path.join(shots, "update-notice.png"))


if __name__ == "__main__":
    unittest.main()
