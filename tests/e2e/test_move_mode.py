"""Move mode under a pointer that slides over the buttons, as a hand moves
it: every step enters a button, the preview follows, and the click drops the
button where the preview shows it. The pointer moves through XTEST; what the
launcher draws is read as a screen reader reads it (AT-SPI)."""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import accessibility  # noqa: E402

accessibility.ensure_system_python()
from accessibility import application, children, descendants, showing  # noqa: E402
from harness import TabrinoTestCase, wait_until  # noqa: E402

setUpModule = accessibility.set_up_module
tearDownModule = accessibility.stop_session

BOTTOM_BAR = ("Add Button", "Settings", "Cancel Move")


def button_line(caption):
    return f"{caption}||Folder||/{caption.lower()}||0||G||\r\n"


class MoveModeUnderASlidingPointer(TabrinoTestCase):
    def setUp(self):
        super().setUp()
        self.env.update(accessibility.bus_env)

    def shown_cells(self):
        """Caption -> centre of each launcher button that shows, in screen pixels."""
        app = application()
        for window in children(app) if app else []:
            if window is not None and window.getRoleName() != "push button" and window.name == "Tabrino" \
                    and showing(window):
                cells = {}
                for node in descendants(window):
                    if node.getRoleName() == "push button" and showing(node) and node.name not in BOTTOM_BAR:
                        box = node.queryComponent().getExtents(0)
                        cells[node.name] = (box.x + box.width // 2, box.y + box.height // 2)
                return cells
        return {}

    def open_with(self, captions, columns):
        self.write_settings_files(f'DisplayAnimation=None\r\nGroups="G"\r\nColCount={columns}\r\n',
                                  "".join(button_line(c) for c in captions))
        self.start()
        self.assertIsNotNone(wait_until(application, 15), "the program is on the accessibility bus")
        x, y, w, h = self.geometry(wait_until(self.edge_panel, 10)[0])
        self.click(x + w // 2, y + h // 2)
        self.assertTrue(wait_until(lambda: len(self.shown_cells()) == len(captions), 5), "the launcher shows")
        return self.shown_cells()

    def start_moving(self, cells, caption):
        x, y = cells[caption]
        self.run_tool("xdotool", "mousemove", str(x), str(y), "click", "3")
        time.sleep(0.5)
        self.key("Down", "Down", "Return")  # Move Button
        self.assertTrue(wait_until(lambda: caption not in self.shown_cells(), 5), "the moving button is lifted")

    def slide(self, start, end, steps, pause):
        """From `start` to `end` in `steps` XTEST moves `pause` seconds apart."""
        self.run_tool("xdotool", "mousemove", str(start[0]), str(start[1]))
        time.sleep(0.2)
        for i in range(1, steps + 1):
            self.run_tool("xdotool", "mousemove", str(start[0] + (end[0] - start[0]) * i // steps),
                          str(start[1] + (end[1] - start[1]) * i // steps))
            time.sleep(pause)
        time.sleep(0.5)

    def saved_captions(self):
        with open(os.path.join(self.settings_folder, "Buttons.cfg"), newline="") as f:
            return [line.split("||")[0] for line in f.read().split("\r\n") if line]

    def test_a_slide_along_a_row_leaves_the_preview_where_the_pointer_stops(self):
        cells = self.open_with(["A", "B", "C", "D"], columns=6)
        self.start_moving(cells, "B")
        # The row closed up: A C D. The slide ends on the third cell, where
        # D stands now: D moves on, the picture of B takes its cell.
        self.slide(cells["A"], cells["C"], steps=40, pause=0.03)
        self.assertEqual(self.shown_cells(), {"A": cells["A"], "C": cells["B"], "D": cells["D"]})
        x, y = cells["C"]
        self.click(x, y)
        self.assertTrue(wait_until(lambda: self.saved_captions() == ["A", "C", "B", "D"], 5), self.saved_captions())

    def test_a_slow_diagonal_slide_leaves_every_button_drawn_and_pointing_still_previews(self):
        captions = [f"b{i:02}" for i in range(28)]
        cells = self.open_with(captions, columns=7)
        self.start_moving(cells, "b00")
        self.slide(cells["b01"], cells["b27"], steps=60, pause=0.03)
        shown = self.shown_cells()
        self.assertEqual(sorted(shown), captions[1:], "every other button shows")
        self.assertEqual(len(set(shown.values())), 27, "each in a cell of its own")
        # Back onto the fourth cell, where b04 stands now: b04 and the later
        # ones move one cell on, and the click drops b00 before b04.
        self.slide(cells["b27"], cells["b03"], steps=20, pause=0.03)
        expected_cells = {c: cells[captions[i - 1]] for i, c in enumerate(captions[1:4], start=1)}
        expected_cells.update({c: cells[c] for c in captions[4:]})
        self.assertEqual(self.shown_cells(), expected_cells)
        x, y = cells["b03"]
        self.click(x, y)
        expected = captions[1:4] + ["b00"] + captions[4:]
        self.assertTrue(wait_until(lambda: self.saved_captions() == expected, 5), self.saved_captions())


if __name__ == "__main__":
    unittest.main()
