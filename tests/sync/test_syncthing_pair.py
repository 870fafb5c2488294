"""The Syncthing pair that the settings-folder tests run on, with plain files:
a change made on one side reaches the other, a change made on both sides
while they cannot see each other leaves a conflict copy named as the
settings folder's merge expects, and nothing leaves the loopback address."""
import os
import re
import shutil
import statistics
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from syncthing_pair import SyncthingPair, is_loopback, wait_until, write_by_rename  # noqa: E402

# The name the merge takes for Syncthing's conflict copy of Buttons.cfg.
CONFLICT_COPY = re.compile(r"^Buttons\.sync-conflict-\d{8}-\d{6}-[A-Z0-9]{7}\.cfg$")


def read(path):
    try:
        with open(path, newline="") as f:
            return f.read()
    except OSError:
        return None


class SyncthingPairTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="tabrino-sync-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.folder_a = os.path.join(self.root, "a")
        self.folder_b = os.path.join(self.root, "b")
        self.pair = SyncthingPair(self.root, self.folder_a, self.folder_b)
        self.pair.start()
        self.addCleanup(self.pair.stop)

    def a(self, name):
        return os.path.join(self.folder_a, name)

    def b(self, name):
        return os.path.join(self.folder_b, name)

    def test_a_change_on_one_side_reaches_the_other(self):
        times = []
        for n in range(5):
            text = f"Button {n}||Folder||/data/{n}||0||Work||\r\n"
            start = time.monotonic()
            write_by_rename(self.a("Buttons.cfg"), text)
            self.assertTrue(wait_until(lambda: read(self.b("Buttons.cfg")) == text, 30, 0.01), f"change {n}")
            times.append(time.monotonic() - start)
        print(f"A's write to B's file: median {statistics.median(times) * 1000:.0f} ms "
              f"(min {min(times) * 1000:.0f}, max {max(times) * 1000:.0f}) over {len(times)} changes")
        # The other way too.
        write_by_rename(self.b("Settings.cfg"), "ColCount=3\r\n")
        self.assertTrue(wait_until(lambda: read(self.a("Settings.cfg")) == "ColCount=3\r\n", 30, 0.01))

        # Once in step, nothing moves until something changes.
        self.assertTrue(self.pair.wait_in_sync())
        before = (self.pair.sequence(self.pair.a), self.pair.sequence(self.pair.b))
        time.sleep(3)
        self.assertEqual((self.pair.sequence(self.pair.a), self.pair.sequence(self.pair.b)), before)
        write_by_rename(self.a("Buttons.cfg"), "changed\r\n")
        self.assertTrue(self.pair.wait_in_sync())
        self.assertGreater(self.pair.sequence(self.pair.b), before[1])

        for protocol, local, remote in self.pair.sockets():
            self.assertTrue(is_loopback(local), f"{protocol} socket on {local}")
            self.assertTrue(remote.endswith(":0") or is_loopback(remote), f"{protocol} socket to {remote}")

    def test_changes_on_both_sides_while_apart_leave_a_conflict_copy(self):
        write_by_rename(self.a("Buttons.cfg"), "Common||Folder||/data||0||Work||\r\n")
        self.assertTrue(wait_until(lambda: read(self.b("Buttons.cfg")) is not None, 30, 0.05))
        self.assertTrue(self.pair.wait_in_sync())

        self.pair.pause()
        on_a = "Common||Folder||/data||0||Work||\r\nFrom A||Folder||/a||0||Work||\r\n"
        on_b = "Common||Folder||/data||0||Work||\r\nFrom B||Folder||/b||0||Work||\r\n"
        write_by_rename(self.a("Buttons.cfg"), on_a)
        write_by_rename(self.b("Buttons.cfg"), on_b)
        for side in (self.pair.a, self.pair.b):
            self.pair.scan(side)
        self.pair.resume()
        self.assertTrue(self.pair.wait_in_sync())

        for folder in (self.folder_a, self.folder_b):
            copies = [name for name in os.listdir(folder) if name.startswith("Buttons.sync-conflict-")]
            self.assertEqual(len(copies), 1, f"{folder}: {os.listdir(folder)}")
            self.assertRegex(copies[0], CONFLICT_COPY)
            # Both versions are kept: one as the file, the other as the copy.
            versions = {read(os.path.join(folder, "Buttons.cfg")), read(os.path.join(folder, copies[0]))}
            self.assertEqual(versions, {on_a, on_b})
        self.assertEqual(sorted(os.listdir(self.folder_a)), sorted(os.listdir(self.folder_b)))

    def test_stop_ends_both_processes_and_removes_their_homes(self):
        processes = [self.pair.a.process, self.pair.b.process]
        self.pair.stop()
        for process in processes:
            self.assertIsNotNone(process.poll())
        self.assertFalse(os.path.exists(self.pair.a.home))
        self.assertFalse(os.path.exists(self.pair.b.home))
        # The shared folders are the caller's and stay.
        self.assertTrue(os.path.isdir(self.folder_a))


if __name__ == "__main__":
    unittest.main(verbosity=2)
