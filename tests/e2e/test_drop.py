"""A real drag and drop on X: a file dragged from another program over the edge panel and onto the launcher
opens the Edit Button dialog filled in, and OK adds the button to the group it was dropped on."""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from harness import TabrinoTestCase, wait_until  # noqa: E402

DRAG_SOURCE = os.environ.get("TABRINO_DRAG_SOURCE", "")
SETTINGS = "Groups=\"Work\",\"Games\"\r\nDisplayAnimation=None\r\n"
BUTTONS = ("Mail||Folder||{home}||0||Work||\r\n"
           "Chess||Folder||{home}||0||Games||\r\n")
HIGHLIGHT = (0x00, 0x78, 0xD7)  # the default skin's highlight colour


class Drop(TabrinoTestCase):
    def setUp(self):
        super().setUp()
        self.assertTrue(DRAG_SOURCE and os.path.exists(DRAG_SOURCE), "TABRINO_DRAG_SOURCE must name the drag source")
        self.write_settings_files(SETTINGS, BUTTONS.format(home=self.env["HOME"]))

    def highlighted_run(self, rect):
        """The longest horizontal run of highlight-coloured pixels inside rect (x, y, w, h)."""
        screen = self.grab()
        x0, y0, w, h = rect
        best = 0
        for y in range(y0, y0 + h):
            run = 0
            for x in range(x0, x0 + w):
                run = run + 1 if screen.pixel(x, y) == HIGHLIGHT else 0
                best = max(best, run)
        return best

    def test_a_file_dragged_onto_the_launcher_opens_the_dialog_filled_in(self):
        report = os.path.join(self.root, "Quarterly Report.pdf")
        with open(report, "w") as f:
            f.write("%PDF")
        self.start()
        panel = wait_until(self.edge_panel, 10)
        self.assertTrue(panel)
        px, py, pw, ph = self.geometry(panel[0])

        source = self.start_drag(DRAG_SOURCE, report)
        # Over the edge panel: the launcher drops down (the panel is set to show it on a click only).
        self.move_in_steps(px + pw // 2, py + ph // 2)
        launcher = wait_until(self.launcher, 5)
        self.assertTrue(launcher, "dragging over the edge panel shows the launcher")
        lx, ly, lw, lh = self.geometry(launcher[0])
        self.assertEqual(self.highlighted_run((lx, ly, lw, lh)), 0, "no group is marked before the drag is over one")

        # Below the last group: it is the one marked, and the one the button joins.
        self.move_in_steps(lx + 60, ly + lh - 45)
        time.sleep(0.5)
        self.assertGreater(self.highlighted_run((lx, ly, lw, lh)), lw // 2, "the group under the drag is marked")
        self.run_tool("xdotool", "mouseup", "1")
        self.assertEqual(source.stdout.readline().strip(), "copy", "the launcher takes the drop as a copy")

        dialog = wait_until(lambda: self.visible_windows("Add Button"), 10)
        self.assertTrue(dialog, "the drop opens the Edit Button dialog")
        self.assertEqual(self.highlighted_run((lx, ly, lw, lh)), 0, "the mark goes with the drag")
        self.key("Return", window=dialog[0])  # OK: the dialog came filled in, group included
        self.assertTrue(wait_until(lambda: not self.visible_windows("Add Button"), 5), "OK closes the dialog")
        self.assertEqual(self.settings_file("Buttons.cfg"),
                         (BUTTONS.format(home=self.env["HOME"]) +
                          "Quarterly Report||File||{}||0||Games||\r\n".format(report)).encode())


if __name__ == "__main__":
    unittest.main()
