"""The release zip, unpacked as a menu author would unpack it, under Wine: kavcheck.exe finds the
sample disc clean and tells its version, kavrun.exe started from the sample shows the demo
menu, and kavedit.exe started from the unpacked folder opens kavread.txt through "View Readme
File" with the shell's open (Notepad), without the missing-readme message. The release's Linux
kavcheck, unpacked with the mode the zip gives it, finds on the sample what kavcheck.exe finds.

The zip is made by release/make_release.py from the programs of this build; the unpacked folder
lies on drive D:, so the programs run from D:\\kavetta-VERSION."""

import glob
import json
import os
import shutil
import subprocess
import sys
import unittest
import zipfile

import discs
import kavwine
from test_editor import Controls, wait_editor

MAKEDEMO = os.environ.get("KAV_MAKEDEMO", "")
KAVCHECK = os.environ.get("KAV_KAVCHECK", "")
MAKE_RELEASE = os.path.join(kavwine.SOURCE_DIR, "release", "make_release.py")
RELEASE_DIR = os.path.join(kavwine.E2E_DIR, "release")


def release_zip():
    """The zip of this build's release, made once for the module."""
    if not getattr(release_zip, "path", None):
        # Made afresh: a zip of another version left by an earlier run is no part of this one.
        if os.path.isdir(RELEASE_DIR):
            shutil.rmtree(RELEASE_DIR)
        subprocess.run([sys.executable, MAKE_RELEASE, kavwine.WIN32_DIR, MAKEDEMO, KAVCHECK,
                        RELEASE_DIR], check=True, stdout=subprocess.DEVNULL)
        zips = glob.glob(os.path.join(RELEASE_DIR, "kavetta-*.zip"))
        if len(zips) != 1:
            raise kavwine.E2EError("not one release zip in %s: %r" % (RELEASE_DIR, zips))
        release_zip.path = zips[0]
    return release_zip.path


class UnpackedRelease(kavwine.E2ETestCase):

    def setUp(self):
        if not os.path.isfile(MAKEDEMO) or not os.path.isfile(KAVCHECK):
            raise unittest.SkipTest("makedemo or kavcheck not built (KAV_MAKEDEMO=%r, "
                                    "KAV_KAVCHECK=%r)" % (MAKEDEMO, KAVCHECK))
        super().setUp()
        zip_path = release_zip()
        with zipfile.ZipFile(zip_path) as archive:
            archive.extractall(self.s.disc)
            # As unzip does: a Unix entry's mode (zipfile leaves it out).
            for info in archive.infolist():
                if info.create_system == 3 and info.external_attr >> 16:
                    os.chmod(os.path.join(self.s.disc, info.filename),
                             (info.external_attr >> 16) & 0o777)
        self.name = os.path.basename(zip_path)[:-len(".zip")]
        self.version = self.name[len("kavetta-"):]
        self.folder = "D:\\" + self.name

    def kavcheck(self, *args):
        result = subprocess.run(["wine", self.folder + "\\kavcheck.exe"] + list(args),
                                env=kavwine.wine_env(), stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=kavwine.PROBE_TIMEOUT)
        return result.returncode, result.stdout.decode("cp1252").replace("\r\n", "\n")

    def test_linux_kavcheck_finds_what_kavcheck_exe_finds(self):
        linux = os.path.join(self.s.disc, self.name, "kavcheck")
        self.assertTrue(os.access(linux, os.X_OK), "the Linux kavcheck is executable")
        sample = os.path.join(self.s.disc, self.name, "sample")
        # A broken copy of the sample, so that there are findings to compare.
        os.remove(os.path.join(sample, "MENU", "bexitu.bmp"))
        os.remove(os.path.join(sample, "MENU", "start.wav"))
        for args in ([], ["--json"]):
            with self.subTest(args=args):
                native = subprocess.run([linux] + args + [sample], capture_output=True,
                                        timeout=kavwine.PROBE_TIMEOUT)
                code, text = self.kavcheck(*(args + [self.folder + "\\sample"]))
                self.assertEqual((native.returncode, code), (1, 1), text)
                native_text = native.stdout.decode("utf-8")
                if args:
                    first, second = json.loads(native_text), json.loads(text)
                    self.assertEqual(first["findings"], second["findings"])
                    self.assertEqual(first["menus"], second["menus"])
                else:
                    # Every line but the first, which names the folder as it was given.
                    self.assertEqual(native_text.split("\n")[1:], text.split("\n")[1:])
                    self.assertIn("error [missing-button-image]", text)
                    self.assertIn("note [no-sound]", text)
        self.assertEqual(subprocess.run([linux, "--version"], capture_output=True,
                                        text=True).stdout, "kavcheck %s\n" % self.version)

    def test_kavcheck_finds_the_sample_clean_and_tells_its_version(self):
        code, text = self.kavcheck(self.folder + "\\sample")
        self.assertEqual(code, 0, text)
        self.assertTrue(text.endswith("kavcheck: 2 menus, 0 errors, 0 warnings, 0 notes\n"), text)
        self.assertEqual(self.kavcheck("--version"), (0, "kavcheck %s\n" % self.version))

    def test_the_sample_shows_its_menu(self):
        self.s.start(self.folder + "\\sample\\MENU\\kavrun.exe")
        window = self.s.wait_window(check=lambda w: w["title"] == "Kavetta Demo",
                                    what="the sample's menu")
        background = self.s.path(self.name, "sample", "MENU", "backgrnd.png")
        self.s.wait_client_colours(window, {(8, 8): discs.picture_pixel(background, 8, 8),
                                            (300, 200): discs.picture_pixel(background, 300,
                                                                            200)},
                                   kavwine.START_TIMEOUT, "the sample's background")
        self.s.save_shot(label="sample")

    def test_the_editor_opens_the_guide_beside_it(self):
        # As on Windows, .txt files open with Notepad (a fresh prefix maps no extension).
        self.s.associate(".txt", "txtfile")
        self.s.start(self.folder + "\\kavedit.exe")
        # The first use in this current directory: the note first, the Information frame shown.
        box = self.s.wait_message_box("kavedit.exe")
        self.assertEqual(box["title"], "Please Note")
        self.s.press(box)
        panel, _ = wait_editor(self.s)
        controls = Controls(self.s.children(panel))
        self.assertTrue(controls.frame("Information")["visible"])
        button = controls.button("View Readme File")
        rect = button["rect"]
        kavwine.xdotool("mousemove", rect["left"] + rect["width"] // 2,
                        rect["top"] + rect["height"] // 2)
        kavwine.xdotool("click", 1)

        notepad = kavwine.poll(
            lambda: [w for w in self.s.windows("notepad.exe")
                     if w["title"].lower() == "kavread.txt - notepad"],
            kavwine.START_TIMEOUT, "Notepad showing kavread.txt")[0]
        self.assertEqual(self.s.message_boxes("kavedit.exe"), [],
                         "no message: the readme was found")
        texts = [c["text"] for c in self.s.children(notepad) if c["class"].lower() == "edit"]
        # The quick start, whose first line is its title.
        self.assertTrue(any(t.startswith("KAVETTA - QUICK START") for t in texts),
                        [t[:60] for t in texts])
        self.s.save_shot(label="guide")


if __name__ == "__main__":
    kavwine.main()
