"""The update notice on a real X server: the program, built with its update
addresses on a local server and a release key of the test's own, finds 1.1.4,
downloads and verifies the package, offers it in the launcher, and on a click
hands it to the desktop's package installer (or says how to install it)."""
import base64
import glob
import hashlib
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
INSTALLER = b"!<arch>\n" + bytes(range(256)) * 300


class UpdateNotice(TabrinoTestCase):
    def setUp(self):
        super().setUp()
        self.assertTrue(PROGRAM and KEY and PORT and SERVER, "the build names the update test program")
        self.served = os.path.join(self.root, "served")
        os.makedirs(self.served)
        with open(os.path.join(self.served, "version.txt"), "w") as f:
            f.write("1.1.4\n")
        installer = os.path.join(self.served, "tabrino_1.1.4_amd64.deb")
        with open(installer, "wb") as f:
            f.write(INSTALLER)
        self.sign(installer)
        # The signed manifest through which the program learns of the release.
        manifest = os.path.join(self.served, "tabrino_amd64.manifest")
        with open(manifest, "w") as f:
            f.write("product=Tabrino\nversion=1.1.4\nfile=tabrino_1.1.4_amd64.deb\n"
                    f"length={len(INSTALLER)}\nsha256={hashlib.sha256(INSTALLER).hexdigest()}\n"
                    "date=2026-12-01T10:00:00Z\n")
        self.sign(manifest)

        self.log = os.path.join(self.root, "requests.log")
        server = subprocess.Popen([sys.executable, SERVER, self.served, self.log, "--port", PORT],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.addCleanup(server.wait)
        self.addCleanup(server.terminate)
        self.assertEqual(server.stdout.readline().strip(), PORT, "the update server owns its port")
        self.write_settings_files("DisplayAnimation=None\r\n",
                                  "Home||Folder||{}||0||My Applications||\r\n".format(self.env["HOME"]))

    @staticmethod
    def sign(path):
        signature = subprocess.run(["openssl", "pkeyutl", "-sign", "-rawin", "-inkey", KEY, "-in", path],
                                   capture_output=True, check=True).stdout
        with open(path + ".sig", "wb") as f:
            f.write(base64.b64encode(signature))

    def download_folder(self):
        return os.path.join(self.env["XDG_CACHE_HOME"], "Tabrino", "updates")

    def downloads(self):
        return glob.glob(os.path.join(self.download_folder(), "Tabrino114_*.deb"))

    def requests(self):
        with open(self.log) as f:
            return f.read().splitlines()

    def notice_pixels(self, launcher):
        """The dark pixels left of the add button in the bottom bar, where the notice stands."""
        lx, ly, lw, lh = launcher
        screen = self.grab()
        return [(x, y) for x in range(lx + lw // 2, lx + lw - 60) for y in range(ly + lh - 40, ly + lh - 4)
                if sum(screen.pixel(x, y)) < 3 * 110]

    def wait_for_notice(self):
        launcher = self.show_launcher(PROGRAM)
        self.assertTrue(wait_until(lambda: self.downloads(), 60), "the package arrives in the download folder")
        self.assertTrue(wait_until(lambda: len(self.notice_pixels(launcher)) > 150, 5),
                        "the notice shows: %d dark pixels" % len(self.notice_pixels(launcher)))
        return launcher

    def click_here(self, launcher):
        """Clicks "Click here", the start of the notice's lower line."""
        pixels = self.notice_pixels(launcher)
        lower = max(y for _, y in pixels)
        line = [(x, y) for x, y in pixels if y >= lower - 8]
        x = min(x for x, _ in line)
        self.click(x + 12, lower - 4)

    def install_package_installer(self):
        """A desktop whose handler of Debian packages records what it is given."""
        record = os.path.join(self.root, "opened.txt")
        script = os.path.join(self.root, "package-installer.sh")
        with open(script, "w") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$@" > {record}.part && mv {record}.part {record}\n')
        os.chmod(script, 0o755)
        applications = os.path.join(self.env["XDG_DATA_HOME"], "applications")
        os.makedirs(applications)
        with open(os.path.join(applications, "test-package-installer.desktop"), "w") as f:
            f.write("[Desktop Entry]\nType=Application\nName=Package Installer\n"
                    f"Exec={script} %f\nMimeType=application/vnd.debian.binary-package;\n"
                    "Categories=System;PackageManager;\n")
        with open(os.path.join(self.env["XDG_CONFIG_HOME"], "mimeapps.list"), "w") as f:
            f.write("[Default Applications]\napplication/vnd.debian.binary-package=test-package-installer.desktop\n")
        return record

    def test_a_newer_version_is_downloaded_verified_and_offered(self):
        self.wait_for_notice()
        package = self.downloads()
        self.assertEqual(len(package), 1)
        with open(package[0], "rb") as f:
            self.assertEqual(f.read(), INSTALLER)
        self.assertFalse(os.access(package[0], os.X_OK), "nothing downloaded is executable")
        self.assertEqual(os.stat(self.download_folder()).st_mode & 0o777, 0o700, "the folder is the user's alone")
        self.assertFalse(os.path.exists(os.path.join(self.env["TMPDIR"], "Tabrino")), "nothing in the shared folder")
        self.assertEqual(self.requests().count("GET /tabrino_1.1.4_amd64.deb"), 1)
        shots = os.environ.get("TABRINO_SCREENSHOTS")
        if shots:
            self.screenshot(os.path.join(shots, "update-notice.png"))

    def test_the_click_hands_the_package_to_the_package_installer(self):
        record = self.install_package_installer()
        launcher = self.wait_for_notice()
        self.click_here(launcher)
        self.assertTrue(wait_until(lambda: os.path.exists(record), 10), "the package installer was started")
        with open(record) as f:
            self.assertEqual(f.read().splitlines(), self.downloads())
        self.assertIsNone(self.processes[0].poll(), "the program goes on running")
        self.assertTrue(wait_until(lambda: len(self.notice_pixels(launcher)) < 20, 5), "the notice goes")

    def test_without_a_package_installer_a_message_says_where_the_package_is(self):
        launcher = self.wait_for_notice()
        before = set(self.visible_windows())
        self.click_here(launcher)

        def message_boxes():
            return [w for w in self.visible_windows() if w not in before]
        boxes = wait_until(message_boxes, 10)
        self.assertEqual(len(boxes), 1, "a message box shows")
        shots = os.environ.get("TABRINO_SCREENSHOTS")
        if shots:
            self.screenshot(os.path.join(shots, "update-no-package-installer.png"))
        bx, by, bw, bh = self.geometry(boxes[0])
        self.click(bx + bw - 50, by + bh - 24)  # OK
        self.assertTrue(wait_until(lambda: not message_boxes(), 5), "OK closes the message box")
        self.assertEqual(len(self.downloads()), 1, "the package stays for the user to install")
        self.assertIsNone(self.processes[0].poll(), "the program goes on running")


if __name__ == "__main__":
    unittest.main()
