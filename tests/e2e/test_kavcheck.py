"""kavcheck.exe, the Windows console build of the disc checker, under Wine: the demo disc that
makedemo makes checks clean; a copy with a button image taken away reports that image and
exits 1, in lines and in JSON."""

import json
import os
import shutil
import subprocess
import unittest

import kavwine

MAKEDEMO = os.environ.get("KAV_MAKEDEMO", "")
KAVCHECK = os.path.join(kavwine.WIN32_DIR, "kavcheck.exe")

MISSING_LINE = ('MENU\\automenu.ini:15: error [missing-button-image]: button 3\'s image "bexitu.bmp" is missing: '
                'the launcher says "Could not find button image" and ends')


class KavcheckUnderWine(kavwine.E2ETestCase):

    def setUp(self):
        for program in (MAKEDEMO, KAVCHECK):
            if not os.path.isfile(program):
                raise unittest.SkipTest("%s not built" % (program or "makedemo"))
        super().setUp()

    def kavcheck(self, *args):
        """Runs kavcheck.exe to its end; (exit code, standard output as text lines)."""
        result = subprocess.run(["wine", KAVCHECK] + list(args), env=kavwine.wine_env(),
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=kavwine.PROBE_TIMEOUT)
        text = result.stdout.decode("cp1252").replace("\r\n", "\n")
        return result.returncode, text

    def make_demo(self, folder):
        subprocess.run([MAKEDEMO, folder], check=True, stdout=subprocess.DEVNULL)
        shutil.copy(kavwine.KAVRUN, os.path.join(folder, "MENU", "kavrun.exe"))

    def test_demo_disc_is_clean(self):
        self.make_demo(self.s.disc)
        code, text = self.kavcheck("D:\\")
        self.assertEqual(code, 0, text)
        self.assertIn("menu MENU\\automenu.ini: 3 buttons, the start menu", text)
        self.assertIn("menu MENU\\autosub.ini: 2 buttons", text)
        self.assertTrue(text.endswith("kavcheck: 2 menus, 0 errors, 0 warnings, 0 notes\n"), text)

    def test_broken_copy_reports_the_missing_image(self):
        self.make_demo(self.s.disc)
        broken = self.s.disc + "-broken"
        if os.path.isdir(broken):
            shutil.rmtree(broken)
        shutil.copytree(self.s.disc, broken)
        self.addCleanup(shutil.rmtree, broken, True)
        os.remove(os.path.join(broken, "MENU", "bexitu.bmp"))
        kavwine.map_drive("e", broken)

        code, text = self.kavcheck("E:\\")
        self.assertEqual(code, 1, text)
        self.assertIn(MISSING_LINE + "\n", text)

        code, text = self.kavcheck("--json", "E:\\")
        self.assertEqual(code, 1, text)
        document = json.loads(text)
        self.assertEqual(document["exitCode"], 1)
        self.assertEqual([(f["file"], f["line"], f["check"]) for f in document["findings"]
                          if f["severity"] == "error"],
                         [("MENU\\automenu.ini", 15, "missing-button-image")])

    def test_no_menu_file_cannot_run(self):
        code, _ = self.kavcheck("D:\\")
        self.assertEqual(code, 2)


if __name__ == "__main__":
    kavwine.main()
