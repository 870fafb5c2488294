"""TabrinoSetup<V>.exe under Wine: a silent install into a folder with a blank
and a silent uninstall; and the whole update loop: an installed build whose
update addresses point at a local server finds the next version there, and
after one click on its notice the installed program is that version and
runs. Installers are started through the shell with the exact parameter text
the program passes (shell_start.exe). Each test has an X server of its own
and a copy of a freshly booted Wine prefix."""
import getpass
import os
import shutil
import struct
import subprocess
import sys
import time
import unittest

from wine_case import WineTestCase
from harness import wait_until  # noqa: E402 (wine_case puts it on the path)

SETUP = os.environ.get("TABRINO_SETUP", "")
OLD_SETUP = os.environ.get("TABRINO_OLD_SETUP", "")
SERVED = os.environ.get("TABRINO_SERVED", "")
SERVER_LOG = os.environ.get("TABRINO_SERVER_LOG", "")
NEW_VERSION = os.environ.get("TABRINO_NEW_VERSION", "")
SHELL_START = os.environ.get("TABRINO_SHELL_START", "")
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tabrino"
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
START_MENU = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Tabrino.lnk"


def file_version(path):
    """The file version of a program's version resource, as "a.b.c"."""
    with open(path, "rb") as f:
        data = f.read()
    at = data.find(struct.pack("<I", 0xFEEF04BD))
    if at < 0:
        return None
    ms, ls = struct.unpack_from("<II", data, at + 8)
    return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}"


class Installer(WineTestCase):
    required = ("TABRINO_SETUP", "TABRINO_OLD_SETUP", "TABRINO_SHELL_START", "TABRINO_SERVED")

    def setUp(self):
        self.assertTrue(NEW_VERSION and SERVER_LOG, "the run names the served version and the server's log")
        super().setUp()
        shutil.copy(SHELL_START, self.unix_path(r"C:\shell_start.exe"))

    def shell_start(self, file, parameters, wait_ms=120000):
        """Starts `file` through the shell with the parameter text as it is; the exit code of shell_start."""
        env = dict(self.env, TABRINO_START_FILE=file, TABRINO_START_PARAMETERS=parameters,
                   TABRINO_START_WAIT_MS=str(wait_ms))
        return subprocess.run(["timeout", str(wait_ms // 1000 + 60), "wine", r"C:\shell_start.exe"], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode

    def install(self, setup, parameters):
        shutil.copy(setup, self.unix_path(r"C:\setup.exe"))
        start = time.monotonic()
        self.assertEqual(self.shell_start(r"C:\setup.exe", parameters), 0, "the installer ran to its end")
        return time.monotonic() - start

    def reg_query(self, key, value=None):
        args = ["timeout", "60", "wine", "reg", "query", key] + (["/v", value] if value else [])
        return self.run_tool(*args)

    def start_installed(self, folder):
        process = subprocess.Popen(["timeout", "300", "wine", folder + r"\Tabrino.exe"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        panel = wait_until(self.edge_panel, 60)
        self.assertTrue(panel, "the installed program shows its edge panel")
        return process, panel[0]

    def test_a_silent_install_into_a_folder_with_a_blank_and_a_silent_uninstall(self):
        folder = r"C:\Program Files\Tab Rino"
        seconds = self.install(SETUP, f'/DIR="{folder}\\" /SP /VERYSILENT')
        print(f"\nsilent install: {seconds:.1f} s", file=sys.stderr)
        for name in (r"\Tabrino.exe", r"\Uninstall.exe", r"\Skins\Windows 10.qss", r"\Fonts\OpenSans-Regular.ttf"):
            self.assertTrue(os.path.isfile(self.unix_path(folder + name)), name)
        entry = self.reg_query(UNINSTALL_KEY).stdout
        for text in ("DisplayName    REG_SZ    Tabrino", "Publisher    REG_SZ    Kestrovin",
                     f'UninstallString    REG_SZ    "{folder}\\Uninstall.exe"',
                     f"DisplayIcon    REG_SZ    {folder}\\Tabrino.exe,0"):
            self.assertIn(text, entry)
        version = file_version(self.unix_path(folder + r"\Tabrino.exe"))
        self.assertIn(f"DisplayVersion    REG_SZ    {version}", entry)
        self.assertTrue(os.path.isfile(self.unix_path(START_MENU)), "the Start Menu shortcut")

        process, _ = self.start_installed(folder)
        self.assertIn("Tabrino", self.reg_query(RUN_KEY, "Tabrino").stdout, "the first run wrote its Run value")
        process.terminate()
        process.wait(30)
        self.run_tool("timeout", "60", "wineserver", "-k")

        self.assertEqual(self.shell_start(folder + r"\Uninstall.exe", "/S"), 0)
        # The uninstaller runs from a copy of itself, which ends after it.
        wait_until(lambda: "Tabrino" not in self.reg_query(RUN_KEY).stdout, 60, interval=1)
        self.assertNotIn("Tabrino", self.reg_query(RUN_KEY).stdout, "the Run value goes")
        self.assertFalse(os.path.exists(self.unix_path(folder)), "the program folder goes")
        self.assertFalse(os.path.exists(self.unix_path(START_MENU)), "the shortcut goes")
        self.assertNotEqual(self.reg_query(UNINSTALL_KEY).returncode, 0, "the entry goes")
        self.assertTrue(os.path.isfile(os.path.join(self.settings_folder, "Buttons.cfg")), "the settings stay")

    def downloads(self):
        folder = os.path.join(self.prefix, "drive_c", "users", getpass.getuser(), "AppData", "Local", "Temp",
                              "Tabrino")
        return [os.path.join(folder, n) for n in os.listdir(folder) if n.endswith(".exe")] \
            if os.path.isdir(folder) else []

    def notice_pixels(self, launcher):
        lx, ly, lw, lh = launcher
        screen = self.grab()
        return [(x, y) for x in range(lx + lw // 2, lx + lw - 60) for y in range(ly + lh - 40, ly + lh - 4)
                if sum(screen.pixel(x, y)) < 3 * 110]

    def old_version_running(self, folder):
        """The old build installed into `folder` and running, its launcher shown; its process and the
        launcher's geometry."""
        self.install(OLD_SETUP, f'/DIR="{folder}\\" /SP /VERYSILENT')
        self.write_settings_file("Settings.cfg", "DisplayAnimation=None\n")
        process, panel = self.start_installed(folder)
        x, y, w, h = self.geometry(panel)
        self.run_tool("xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1")
        launcher = wait_until(self.launcher, 20)
        self.assertTrue(launcher, "a click on the edge panel shows the launcher")
        return process, self.geometry(launcher[0])

    def old_version_with_its_notice(self, folder):
        process, launcher = self.old_version_running(folder)
        self.assertTrue(wait_until(lambda: len(self.notice_pixels(launcher)) > 150, 90),
                        "the notice of the new version shows")
        return process, launcher

    def click_here(self, launcher):
        pixels = self.notice_pixels(launcher)
        lower = max(y for _, y in pixels)
        x = min(x for x, y in pixels if y >= lower - 8)
        self.run_tool("xdotool", "mousemove", str(x + 12), str(lower - 4), "click", "1")

    def test_one_click_on_the_notice_updates_the_installed_program(self):
        folder = r"C:\Program Files\Tab Rino"
        program = self.unix_path(folder + r"\Tabrino.exe")
        old, launcher = self.old_version_with_its_notice(folder)
        self.assertNotEqual(file_version(program), NEW_VERSION)
        shots = os.environ.get("TABRINO_SCREENSHOTS")
        if shots:
            self.screenshot(os.path.join(shots, "wine-update-notice.png"))

        start = time.monotonic()
        self.click_here(launcher)
        setup_windows = []

        def old_ended():
            setup_windows.extend(self.visible_windows("Tabrino Setup"))
            return old.poll() is not None
        self.assertTrue(wait_until(old_ended, 60), "the old version ends after starting the installer")
        self.assertTrue(wait_until(lambda: file_version(program) == NEW_VERSION, 120),
                        "the installed program becomes the new version")
        self.assertTrue(wait_until(self.edge_panel, 60), "the new version runs and shows its edge panel")
        print(f"\nsilent update, click to new edge panel: {time.monotonic() - start:.1f} s", file=sys.stderr)
        self.assertEqual(setup_windows, [], "/VERYSILENT shows nothing")
        self.assertIn(f"DisplayVersion    REG_SZ    {NEW_VERSION}", self.reg_query(UNINSTALL_KEY).stdout)
        self.assertFalse(os.path.exists(self.unix_path(r"C:\Program Files\Tabrino")),
                         "the update went into the program's own folder")
        if shots:
            self.screenshot(os.path.join(shots, "wine-after-update.png"))

    def test_a_tampered_installer_on_the_server_is_never_started(self):
        served = os.path.join(SERVED, f"TabrinoSetup{NEW_VERSION.replace('.', '')}.exe")
        with open(served, "rb") as f:
            signed = f.read()
        self.addCleanup(shutil.copy, served + ".signed", served)
        shutil.copy(served, served + ".signed")
        with open(served, "wb") as f:
            f.write(signed[:len(signed) // 2] + bytes([signed[len(signed) // 2] ^ 1]) + signed[len(signed) // 2 + 1:])
        folder = r"C:\Program Files\Tabrino"
        program = self.unix_path(folder + r"\Tabrino.exe")
        old, launcher = self.old_version_running(folder)
        name = "GET /" + os.path.basename(served)
        self.assertTrue(wait_until(lambda: self.requests().count(name) >= 8, 120), "every attempt fetched it")
        time.sleep(2)
        self.assertLess(len(self.notice_pixels(launcher)), 20, "no notice offers it")
        self.assertEqual(self.downloads(), [], "nothing unverified is kept")
        self.assertIsNone(old.poll(), "the program goes on running")
        self.assertNotEqual(file_version(program), NEW_VERSION, "nothing was installed")

    def requests(self):
        if not os.path.exists(SERVER_LOG):
            return []
        with open(SERVER_LOG) as f:
            return f.read().splitlines()

if __name__ == "__main__":
    unittest.main()
