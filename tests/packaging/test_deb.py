"""The Debian package that cpack makes from this build: its files, its
dependency line, and lintian's verdict."""
import os
import shutil
import subprocess
import tempfile
import unittest

BUILD = os.environ.get("TABRINO_BUILD_DIR", "")


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="tabrino-deb.")
        subprocess.run(["cpack", "-G", "DEB", "-B", cls.folder, "--config",
                        os.path.join(BUILD, "CPackConfig.cmake")],
                       check=True, capture_output=True, timeout=300)
        debs = [name for name in os.listdir(cls.folder) if name.endswith(".deb")]
        assert len(debs) == 1, debs
        cls.deb = os.path.join(cls.folder, debs[0])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", self.deb, name], check=True, capture_output=True,
                              text=True).stdout.strip()

    def test_name_and_files(self):
        self.assertRegex(os.path.basename(self.deb), r"^tabrino_\d+\.\d+\.\d+_amd64\.deb$")
        listing = subprocess.run(["dpkg-deb", "-c", self.deb], check=True, capture_output=True,
                                 text=True).stdout
        files = {line.split(None, 5)[5].lstrip(".") for line in listing.splitlines()
                 if not line.startswith("d")}
        expected = {
            "/usr/bin/tabrino",
            "/usr/share/applications/tabrino.desktop",
            "/usr/share/icons/hicolor/scalable/apps/tabrino.svg",
            "/usr/share/tabrino/Skins/Windows 10.qss",
            "/usr/share/doc/tabrino/copyright",
            "/usr/share/doc/tabrino/changelog.gz",
            "/usr/share/man/man1/tabrino.1.gz",
            "/usr/libexec/tabrino/tabrino-http",
        } | {f"/usr/share/icons/hicolor/{n}x{n}/apps/tabrino.png" for n in (16, 22, 24, 32, 48, 64, 128, 256)}
        self.assertEqual(expected - files, set())
        self.assertEqual([f for f in files if ".ttf" in f or ".otf" in f], [], "the fonts come as dependencies")
        self.assertEqual([f for f in files if not f.startswith("/usr/")], [])

    def test_dependencies(self):
        depends = [d.strip().split(" ")[0] for d in self.field("Depends").split(",")]
        for package in ("fonts-open-sans", "fonts-font-awesome", "qt6-qpa-plugins",
                        "libc6", "libqt6widgets6", "libcurl4", "libssl3", "libnettle8"):
            self.assertIn(package, depends)

    def test_lintian_finds_no_error(self):
        result = subprocess.run(["lintian", "--fail-on", "error", self.deb], capture_output=True, text=True,
                                timeout=300)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
