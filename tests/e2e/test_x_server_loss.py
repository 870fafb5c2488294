"""The X server goes away under the running program (a log-out, a crashed
server): the program ends with a message, not a crash."""
import unittest

from harness import TabrinoTestCase, XServer, wait_until


class XServerLossTest(TabrinoTestCase):
    def test_the_program_ends_without_a_crash(self):
        # Each thread with a connection of its own sees the loss; which one
        # sees it first varies, so several rounds.
        for round in range(6):
            with self.subTest(round=round):
                x = XServer(self.screens)
                self.addCleanup(x.stop)
                self.env["DISPLAY"] = x.display
                program = self.start()
                self.assertTrue(wait_until(self.edge_panel, 10), "the edge panel shows")
                x.stop()
                output = program.communicate(timeout=10)[0].decode(errors="replace")
                self.assertGreaterEqual(program.returncode, 0, "ended by a signal:\n" + output)


if __name__ == "__main__":
    unittest.main()
