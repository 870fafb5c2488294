"""Every dialog in German, French and the pseudo-translation (every text
40 % longer) at 96 and 144 dpi, on a real X server: no text may need more
room than its control has. The pictures stay in the build folder
(translated-dialogs/) for looking at them."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from harness import TabrinoTestCase  # noqa: E402

TOOL = os.environ.get("TABRINO_TRANSLATED_DIALOGS", "")
SKINS = os.environ.get("TABRINO_SKINS_FOLDER", "")
PICTURES = os.environ.get("TABRINO_TRANSLATED_PICTURES", "")


class TranslatedLayouts(TabrinoTestCase):
    def check(self, language):
        self.assertTrue(TOOL and os.path.exists(TOOL), "TABRINO_TRANSLATED_DIALOGS must name the tool")
        folder = PICTURES or os.path.join(self.root, "pictures")
        os.makedirs(folder, exist_ok=True)
        env = dict(self.env, TABRINO_LANGUAGE=language)
        result = subprocess.run([TOOL, SKINS, os.path.join(folder, f"{language}-{self.dpi}")], env=env,
                                capture_output=True, text=True, timeout=120)
        self.assertIn(f"dpi {self.dpi},", result.stdout, result.stdout + result.stderr)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_pseudo(self):
        self.check("pseudo")

    def test_german(self):
        self.check("de")

    def test_french(self):
        self.check("fr")


class TranslatedLayoutsAt144(TranslatedLayouts):
    dpi = 144


if __name__ == "__main__":
    unittest.main()
