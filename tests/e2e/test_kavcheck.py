"""kavcheck.exe, the Windows console build of the disc checker, under Wine: the demo disc that
makedemo makes checks clean; a copy with a button image taken away reports that image and
exits 1, in lines and in JSON. Discs of other languages: a German disc (code page 1252) with
accented names and launcher folder, a Japanese one (932, under a Japanese locale) with a
Japanese folder given as the argument, each checked clean and shown by the launcher; a drive's
root holding the menu without autorun.inf is the "menu-in-root" error."""

import json
import os
import shutil
import subprocess
import unittest

import kavwine
from discs import Button, Menu, write_menu

MAKEDEMO = os.environ.get("KAV_MAKEDEMO", "")
KAVCHECK = os.path.join(kavwine.WIN32_DIR, "kavcheck.exe")
HOST_KAVCHECK = os.environ.get("KAV_KAVCHECK", "")

MISSING_LINE = ('MENU\\automenu.ini:15: error [missing-button-image]: button 3\'s image "bexitu.bmp" is missing: '
                'the launcher says "Could not find button image" and ends')


class KavcheckUnderWine(kavwine.E2ETestCase):

    def setUp(self):
        for program in (MAKEDEMO, KAVCHECK):
            if not os.path.isfile(program):
                raise unittest.SkipTest("%s not built" % (program or "makedemo"))
        super().setUp()

    def kavcheck(self, *args, env=None, encoding="cp1252", errors=False):
        """Runs kavcheck.exe to its end; (exit code, standard output and standard error as text
        lines), or with `errors` (exit code, standard output, standard error) apart. Its lines to
        a pipe are in the ANSI code page (`encoding`)."""
        result = subprocess.run(["wine", KAVCHECK] + list(args), env=kavwine.wine_env(env),
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=kavwine.PROBE_TIMEOUT)
        if errors:
            return (result.returncode,
                    result.stdout.decode(encoding).replace("\r\n", "\n"),
                    result.stderr.decode(encoding).replace("\r\n", "\n"))
        text = (result.stdout + result.stderr).decode(encoding).replace("\r\n", "\n")
        return result.returncode, text

    def language_disc(self, folder, menu, encoding, documents):
        """The disc D: with autorun.inf starting `folder`\\kavrun.exe, `menu` there as
        automenu.ini in `encoding`, the launcher and the `documents` beside it."""
        target = self.s.path(folder)
        os.makedirs(target)
        write_menu(target, "automenu.ini", menu, encoding)
        shutil.copy(kavwine.KAVRUN, os.path.join(target, "kavrun.exe"))
        for name in documents:
            with open(os.path.join(target, name), "wb") as f:
                f.write(b"text\r\n")
        with open(self.s.path("autorun.inf"), "wb") as f:
            f.write(("[autorun]\r\nopen=%s\\kavrun.exe\r\n" % folder).encode(encoding))

    def assert_shown(self, folder, menu, env=None):
        """The launcher started from the disc shows every button of `menu`, no message box."""
        self.s.start("D:\\%s\\kavrun.exe" % folder, env=env)
        window = self.s.wait_window()
        expected = {}
        for (left, top, width, height), button in zip(menu.button_places(), menu.buttons):
            expected[(left + width // 2, top + height // 2)] = button.normal
        self.s.wait_client_colours(window, expected, kavwine.START_TIMEOUT, "every button")
        self.assertEqual(self.s.message_boxes(), [])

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
        self.s.map_drive("e", broken)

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

    def test_german_names_are_found(self):
        folder = "MEN\u00dc"
        buttons = [Button("gr\u00fcnu.bmp", "%gr\u00fcn.txt", normal=(200, 0, 0)),
                   Button("b2u.bmp", "%\u00c4nd.txt", normal=(0, 200, 0)),
                   Button("b3u.bmp", "", normal=(0, 0, 200))]
        menu = Menu(caption="Gr\u00fc\u00dfe", gap="4", buttons=buttons)
        self.language_disc(folder, menu, "cp1252", ["gr\u00fcn.txt", "\u00c4nd.txt"])
        for argument in ("D:\\", "D:\\" + folder):
            with self.subTest(folder=argument):
                code, text = self.kavcheck(argument)
                self.assertEqual(code, 0, text)
                self.assertNotIn("missing", text)
                self.assertNotIn("cannot", text)
                self.assertIn("menu %s\\automenu.ini: 3 buttons, the start menu\n" % folder, text)
        # The JSON document is UTF-8 whatever the code page.
        code, text = self.kavcheck("--json", "D:\\", encoding="utf-8")
        self.assertEqual((code, json.loads(text)["programDirectory"]), (0, folder))
        self.assert_shown(folder, menu)

    def test_japanese_names_are_found(self):
        env = kavwine.japanese_env()
        # ソ is 0x83 0x5C in code page 932: its second byte is that of "\\".
        folder = "\u30bd\u30d5\u30c8"
        buttons = [Button(folder + "u.bmp", "%" + folder + ".txt", normal=(200, 0, 0)),
                   Button("b2u.bmp", "", normal=(0, 0, 200))]
        menu = Menu(caption="\u30bd\u30d5\u30c8\u30a6\u30a7\u30a2", gap="4", buttons=buttons)
        self.language_disc(folder, menu, "cp932", [folder + ".txt"])
        for argument in ("D:\\", "D:\\" + folder):
            with self.subTest(folder=argument):
                code, text = self.kavcheck(argument, env=env, encoding="cp932")
                self.assertEqual(code, 0, text)
                self.assertNotIn("missing", text)
                self.assertIn("menu %s\\automenu.ini: 2 buttons, the start menu\n" % folder, text)
        # The same disc read as a Western machine would: its names are not found.
        code, text = self.kavcheck("--codepage", "1252", "D:\\", env=env, encoding="cp932")
        self.assertEqual(code, 1, text)
        self.assert_shown(folder, menu, env=env)

    def test_strict_and_codepage_on_the_command_line_of_both_builds(self):
        """kavcheck.exe on a Western machine and the host kavcheck take the same options: a
        Japanese disc checked with --codepage 932 has warnings alone on a plain ISO 9660 disc
        (exit 0, with --strict 1) and none on a Joliet one (the default), checked as 1252 it
        has errors (exit 1), and a code page or file system neither knows cannot run."""
        if not os.path.isfile(HOST_KAVCHECK):
            self.skipTest("the host kavcheck is not built (KAV_KAVCHECK=%r)" % HOST_KAVCHECK)
        folder = "\u30bd\u30d5\u30c8"
        menu = Menu(buttons=[Button(folder + "u.bmp", "%" + folder + ".txt"), Button("b2u.bmp", "")])
        self.language_disc(folder, menu, "cp932", [folder + ".txt"])
        iso9660 = ["--filesystem", "iso9660"]
        rows = [([], 1), (["--codepage", "932"] + iso9660, 0),
                (["--strict", "--codepage", "932"] + iso9660, 1),
                (["--codepage", "932", "--strict", "--json"] + iso9660, 1),
                (["--strict", "--codepage", "932"], 0), (["--codepage", "65001"], 2),
                (["--filesystem", "hfs"], 2)]
        for args, expected in rows:
            with self.subTest(args=args):
                code, text = self.kavcheck(*(args + ["D:\\"]))
                native = subprocess.run([HOST_KAVCHECK] + args + [self.s.disc],
                                        capture_output=True, timeout=kavwine.PROBE_TIMEOUT)
                native_text = (native.stdout + native.stderr).decode("utf-8")
                self.assertEqual((code, native.returncode), (expected, expected),
                                 text + native_text)
                if "--json" in args:
                    self.assertEqual(json.loads(native_text)["exitCode"], expected)
                    self.assertEqual(json.loads(text)["exitCode"], expected)
                if expected == 2:
                    said = "--%s takes " % args[0].lstrip("-")
                    self.assertIn(said, text)
                    self.assertIn(said, native_text)
                else:
                    self.assertEqual(native_text.count("error ["), text.count("error ["))
                    self.assertEqual(native_text.count("warning ["), text.count("warning ["))

    def test_list_checks_is_the_same_in_both_builds(self):
        """kavcheck.exe --list-checks prints the host kavcheck's list: every check, one a
        line, its name first."""
        if not os.path.isfile(HOST_KAVCHECK):
            self.skipTest("the host kavcheck is not built (KAV_KAVCHECK=%r)" % HOST_KAVCHECK)
        native = subprocess.run([HOST_KAVCHECK, "--list-checks"], capture_output=True,
                                text=True, timeout=kavwine.PROBE_TIMEOUT)
        self.assertEqual((native.returncode, native.stderr), (0, ""))
        self.assertIn("missing-button-image  ", native.stdout)
        self.assertEqual(self.kavcheck("--list-checks", errors=True), (0, native.stdout, ""))

    def test_drive_root_with_the_menu_is_the_discs_root(self):
        root = self.s.disc + "-stick"
        if os.path.isdir(root):
            shutil.rmtree(root)
        os.makedirs(root)
        self.addCleanup(shutil.rmtree, root, True)
        write_menu(root, "automenu.ini", Menu(buttons=[Button("b1u.bmp", "")]))
        self.s.map_drive("g", root)
        code, text = self.kavcheck("G:\\")
        self.assertEqual(code, 1, text)
        self.assertIn("kavcheck: G:\\: the disc's root\n", text)
        self.assertIn("automenu.ini: error [menu-in-root]: the menu lies in the disc's root, "
                      "where the launcher refuses to run: keep the launcher and its files in a "
                      "folder\n", text)
        self.assertNotIn("cannot be read", text)

    def test_no_menu_file_cannot_run(self):
        code, _ = self.kavcheck("D:\\")
        self.assertEqual(code, 2)

    def test_what_it_cannot_check_is_named_on_standard_error(self):
        os.makedirs(self.s.path("folder"))
        with open(self.s.path("file.txt"), "w") as f:
            f.write("a file\n")
        for folder, reason in (
                ("D:\\", "no menu file: no automenu.ini in D:\\ or in a folder directly "
                          "below it"),
                ("D:\\none", "no such folder: D:\\none"),
                ("D:\\file.txt", "not a folder: D:\\file.txt")):
            with self.subTest(folder=folder):
                self.assertEqual(self.kavcheck(folder, errors=True),
                                 (2, "", "kavcheck: %s\n" % reason))
        code, out, err = self.kavcheck(errors=True)
        self.assertEqual((code, out), (2, ""))
        self.assertTrue(err.startswith("usage: kavcheck [--json] [--strict] [--codepage N] "
                                       "[--filesystem FS] FOLDER\n"), err)


if __name__ == "__main__":
    kavwine.main()
