"""The program in the user's language: TABRINO_LANGUAGE picks German or
French, and without it the program speaks English. The texts are read as
a screen reader reads them (AT-SPI)."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import accessibility  # noqa: E402

accessibility.ensure_system_python()
from accessibility import application, children, showing, showing_names  # noqa: E402
from harness import TabrinoTestCase, wait_until  # noqa: E402

# language: the welcome balloon's first line, the bottom bar's two buttons,
# the settings dialog's title, one of its labels, the Add Button dialog's
# title and its Cancel button.
CASES = {
    None: ("Welcome to Tabrino!", ["Add Button", "Settings"], "Tabrino Settings", "Button columns:",
           "Add Button", "Cancel"),
    "de": ("Willkommen bei Tabrino!", ["Schaltfläche hinzufügen", "Einstellungen"], "Tabrino-Einstellungen",
           "Spalten:", "Schaltfläche hinzufügen", "Abbrechen"),
    "fr": ("Bienvenue dans Tabrino !", ["Ajouter un bouton", "Paramètres"], "Paramètres de Tabrino",
           "Colonnes de boutons :", "Ajouter un bouton", "Annuler"),
}


setUpModule = accessibility.set_up_module
tearDownModule = accessibility.stop_session


class Languages(TabrinoTestCase):
    def setUp(self):
        super().setUp()
        self.env.update(accessibility.bus_env)
        # A German system: the variable wins over it.
        self.env["LANG"] = self.env["LC_ALL"] = "de_DE.UTF-8"
        self.env.pop("LANGUAGE", None)

    def window(self, app, title):
        for window in children(app):
            if window.name == title and showing(window):
                return window
        return None

    def check_language(self, language):
        welcome, bar, settings_title, settings_label, add_title, cancel = CASES[language]
        self.env["TABRINO_LANGUAGE"] = language or "en"
        self.start()  # a first start: the balloon shows
        self.assertTrue(wait_until(self.edge_panel, 10))
        app = wait_until(application, 15)
        self.assertIsNotNone(app)
        balloon = wait_until(lambda: [w for w in children(app) if welcome in showing_names(w)], 5)
        self.assertTrue(balloon, f"the balloon says {welcome!r}")

        x, y, w, h = self.geometry(self.edge_panel()[0])
        self.click(x + w // 2, y + h // 2)
        launcher = wait_until(self.launcher, 5)
        self.assertTrue(launcher)
        lx, ly, lw, lh = self.geometry(launcher[0])
        window = wait_until(lambda: self.window(app, "Tabrino") if any(
            n in showing_names(self.window(app, "Tabrino") or app, "push button") for n in bar) else None, 5)
        self.assertIsNotNone(window)
        self.assertEqual(showing_names(window, "push button")[-2:], bar)

        self.click(lx + lw - 22, ly + lh - 20)  # the settings button
        dialog = wait_until(lambda: self.window(app, settings_title), 5)
        self.assertIsNotNone(dialog, f"the settings dialog is titled {settings_title!r}")
        self.assertIn(settings_label, showing_names(dialog, "label"))
        self.assertIn(cancel, showing_names(dialog, "push button"))
        self.key("Escape")
        self.assertTrue(wait_until(lambda: not self.window(app, settings_title), 5))

        launcher = wait_until(self.launcher, 5)
        if not launcher:  # Esc in the dialog may have hidden the launcher too
            x, y, w, h = self.geometry(self.edge_panel()[0])
            self.click(x + w // 2, y + h // 2)
            launcher = wait_until(self.launcher, 5)
        lx, ly, lw, lh = self.geometry(launcher[0])
        self.click(lx + lw - 51, ly + lh - 20)  # the add button
        self.assertIsNotNone(wait_until(lambda: self.window(app, add_title), 5),
                             f"the add dialog is titled {add_title!r}")

    def test_english_without_a_language(self):
        self.check_language(None)

    def test_german(self):
        self.check_language("de")

    def test_french(self):
        self.check_language("fr")


if __name__ == "__main__":
    unittest.main()
