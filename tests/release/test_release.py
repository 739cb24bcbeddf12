"""The release as ./kavetta dist makes it, made twice by release/make_release.py from the win32
preset's programs: the folder's files, SHA256SUMS, the two zips byte for byte the same, the zip
holding exactly the folder, the project's version in each .exe's version information (read
from the file) and in kavcheck --version; the Linux kavcheck beside kavcheck.exe, executable
in the zip, needing no shared library but the C library's.

  test_release.py WIN32_BUILD MAKEDEMO KAVCHECK VERSION SCRATCH_DIR

KAVCHECK is the host build of kavcheck; VERSION the CMake project's version. Exit code 77
(skipped) when the win32 programs have not been built.
"""

import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "binary"))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "e2e"))
from check_binaries import RT_VERSION, PeFile  # noqa: E402
import discs  # noqa: E402  (its picture readers; nothing of Wine runs here)

MAKE_RELEASE = os.path.join(SOURCE_DIR, "release", "make_release.py")
QUICK_START = os.path.join(SOURCE_DIR, "release", "quickstart.txt")
SKIPPED = 77

WIN32_BUILD, MAKEDEMO, KAVCHECK, VERSION, SCRATCH = (sys.argv[1:6] if len(sys.argv) >= 6
                                                     else [""] * 5)
PROGRAMS = {
    # file, its description in the version information
    "kavrun.exe": "Kavetta menu launcher",
    "kavedit.exe": "Kavetta menu editor",
    "kavcheck.exe": "Kavetta disc checker",
}
# guide.html's pictures, made from the programs (tests/e2e/test_guide_pictures.py).
PICTURES = ["sample-disc.png", "panel.png", "preview.png"]
TOP_FILES = sorted(list(PROGRAMS) + ["kavcheck", "kavread.txt", "guide.html", "SHA256SUMS"] +
                   PICTURES)
# The bytes the sample folder may take in all, the launcher included: it is read from a CD.
SAMPLE_BUDGET = 360000
# The sample's pictures by their names without the extension, each as the SHA-256 of
# "WIDTHxHEIGHT " and its pixels decoded to r, g, b, a bytes row by row from the top: the
# pictures the sample has always shown, however their files are written.
SAMPLE_PICTURES = {
    "backgrnd": "5ff7638a4174a971e4c1c11fd20b69faa563e4cf4f4c3826acb6abd8e1cdf631",
    "bbackd": "92299583107f629db88e3a173493391ca4af42672c54edf29d599a9cfa000af9",
    "bbacko": "46b88bcf6ab2a67195bd57ac91ba18c46392b9e2a1e2c4df7dc57dc20801ee1b",
    "bbacku": "8f5f6df7e2d58d7c4423f30d9f39e35d98d74ac35e8efcd3b96a0cb7b6e8c8e3",
    "bexitd": "45cc248280720ed9c7b106edb0347c265723c17e20f2308ff02bcee1e4c053bd",
    "bexito": "04d1a5fff7624a28646c15f265162e2258cea8482e21ba8b12b532c56ed57d0a",
    "bexitu": "5d5bc209785c27a4e13a5d96e0074dd4e47b70c3973c500fe05d0e75701aea87",
    "breadd": "b86215cbc34b6dd4b7bd17706f9db743cbc9e364a058747707c27664a38388a2",
    "breado": "81bb7f62a5565012efd209164a48b78894fc7df03d9ab6f04fbd54ba8838b628",
    "breadu": "af2745aecd9eaafa42d38cc0cb017465f4f31b3c7c5ce26341f3e5ce163bafb3",
    "bsubd": "fe66d3951e5580e5493d8e3d12fc99ca58acfa2e52cc318b26b870ec24e12cb3",
    "bsubo": "d74f4fbe8a90ecb92b82cd41e743c3bdbdfd42305ef7282db4041f48a7a051d0",
    "bsubu": "d18845133af8f4bc8b0dd7f430a1d2adf5b37ba6abc37109050a59bc09294d74",
    "subback": "9723b7232afcecf393c1a2bf196dc67326d9f9ca66d5c3a40447732e664b7775",
}
# The shared libraries of the C library (glibc) that a Linux program may need.
C_LIBRARY = {"libc.so.6", "libm.so.6", "ld-linux-x86-64.so.2"}


def file_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def tree(folder):
    """{relative path with "/": bytes} of every file below `folder`."""
    found = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            found[os.path.relpath(path, folder).replace(os.sep, "/")] = file_bytes(path)
    return found


def make_release(out_dir, script=MAKE_RELEASE, **env_changes):
    """Runs make_release.py (`script`, a copy of it elsewhere when given) into `out_dir`,
    without SOURCE_DATE_EPOCH unless `env_changes` sets it; returns the release folder."""
    env = dict(os.environ)
    env.pop("SOURCE_DATE_EPOCH", None)
    env.update(env_changes)
    result = subprocess.run([sys.executable, script, WIN32_BUILD, MAKEDEMO, KAVCHECK, out_dir],
                            capture_output=True, text=True, env=env)
    if result.returncode != 0:
        raise AssertionError("make_release.py failed: %s%s" % (result.stdout, result.stderr))
    return os.path.join(out_dir, "kavetta-" + VERSION)


def picture_digest(path):
    """The SHA-256 of "WIDTHxHEIGHT " and the r, g, b, a bytes of the pixels of the BMP or PNG
    file at `path`, row by row from the top (a bitmap's alpha 255)."""
    if path.lower().endswith(".png"):
        rows = discs.png_rgba(path)[2]
    else:
        width, height = discs.bmp_size(path)
        rows = [[discs.bmp_pixel(path, x, y) + (255,) for x in range(width)]
                for y in range(height)]
    digest = hashlib.sha256(("%dx%d " % (len(rows[0]), len(rows))).encode("ascii"))
    digest.update(bytes(value for row in rows for pixel in row for value in pixel))
    return digest.hexdigest()


def entry_times(zip_path):
    """{entry name: its date_time} of the zip at `zip_path`."""
    with zipfile.ZipFile(zip_path) as archive:
        return {info.filename: info.date_time for info in archive.infolist()}


def file_times(folder):
    """{relative path: modification time in whole seconds} of `folder` and all below it."""
    found = {".": int(os.stat(folder).st_mtime)}
    for root, dirs, names in os.walk(folder):
        for name in dirs + names:
            path = os.path.join(root, name)
            found[os.path.relpath(path, folder)] = int(os.stat(path).st_mtime)
    return found


def link_time(path):
    """The TimeDateStamp of the COFF header of the PE file at `path`."""
    data = file_bytes(path)
    (pe,) = struct.unpack_from("<I", data, 0x3C)
    return struct.unpack_from("<I", data, pe + 8)[0]


def version_information(path):
    """(file version, product version) of the fixed part as "a.b.c.d", and the strings of
    the StringFileInfo part, of the version resource of the PE file at `path`."""
    with open(path, "rb") as f:
        resources = PeFile(f.read()).resources(RT_VERSION)
    if len(resources) != 1:
        raise AssertionError("%s: %d version resources, not 1" % (path, len(resources)))
    data = resources[0]
    fixed = data.find(struct.pack("<I", 0xFEEF04BD))
    if fixed < 0:
        raise AssertionError("%s: no VS_FIXEDFILEINFO" % path)
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", data, fixed + 8)

    def dotted(ms, ls):
        return "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)

    # The StringFileInfo part is UTF-16: each key, a NUL and padding, its value, a NUL.
    text = data[:len(data) // 2 * 2].decode("utf-16-le", "replace")
    strings = {}
    for key in ("FileDescription", "FileVersion", "OriginalFilename", "ProductName",
                "ProductVersion"):
        found = re.search(key + "\0+([^\0]+)\0", text)
        if found:
            strings[key] = found.group(1)
    return dotted(file_ms, file_ls), dotted(product_ms, product_ls), strings


class Release(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        if os.path.isdir(SCRATCH):
            shutil.rmtree(SCRATCH)
        cls.first = make_release(os.path.join(SCRATCH, "first"))
        cls.second = make_release(os.path.join(SCRATCH, "second"))
        cls.files = tree(cls.first)

    def test_the_folder_holds_the_programs_the_guide_and_the_sample_disc(self):
        self.assertEqual(os.path.basename(self.first), "kavetta-" + VERSION)
        self.assertEqual(sorted(n for n in self.files if "/" not in n), TOP_FILES)
        for name in PROGRAMS:
            self.assertEqual(self.files[name], file_bytes(os.path.join(WIN32_BUILD, name)), name)
        self.assertEqual(self.files["kavread.txt"], file_bytes(QUICK_START))
        self.assertEqual(self.files["kavcheck"], file_bytes(KAVCHECK))

        # The sample is the demo disc that makedemo makes, with the launcher in MENU.
        demo = os.path.join(SCRATCH, "demo")
        subprocess.run([MAKEDEMO, demo], check=True, stdout=subprocess.DEVNULL)
        expected = dict(tree(demo), **{"MENU/kavrun.exe": self.files["kavrun.exe"]})
        sample = {n[len("sample/"):]: b for n, b in self.files.items()
                  if n.startswith("sample/")}
        self.assertEqual(sorted(sample), sorted(expected))
        self.assertEqual(sample, expected)
        for name in ("autorun.inf", "MENU/automenu.ini", "MENU/autosub.ini", "MENU/start.wav"):
            self.assertIn(name, sample)
        self.assertIn(b"open=MENU\\kavrun.exe\r\n", sample["autorun.inf"])

    def test_the_sample_fits_its_budget_and_shows_its_pictures(self):
        sample = {n: b for n, b in self.files.items() if n.startswith("sample/")}
        size = sum(len(b) for b in sample.values())
        self.assertLessEqual(size, SAMPLE_BUDGET, "the sample folder takes %d bytes" % size)
        pictures = {}
        for name in sample:
            stem, extension = os.path.splitext(os.path.basename(name))
            if extension.lower() in (".bmp", ".png"):
                pictures[stem] = picture_digest(os.path.join(self.first, name))
        self.assertEqual(pictures, SAMPLE_PICTURES)
        # Both kinds the guide names: the square buttons bitmaps, the rest PNG.
        self.assertEqual({os.path.splitext(n)[1] for n in sample if n.endswith((".bmp", ".png"))},
                         {".bmp", ".png"})

    def test_sha256sums_names_every_other_file_with_its_sum(self):
        lines = self.files["SHA256SUMS"].decode("ascii").split("\n")
        self.assertEqual(lines[-1], "", "the last line ends with a line feed")
        listed = []
        for line in lines[:-1]:
            digest, name = line.split("  ", 1)
            listed.append(name)
            self.assertEqual(digest, hashlib.sha256(self.files[name]).hexdigest(), name)
        self.assertEqual(listed, sorted(n for n in self.files if n != "SHA256SUMS"))

    def test_two_zips_are_the_same_bytes_and_hold_the_folder(self):
        first_zip, second_zip = self.first + ".zip", self.second + ".zip"
        self.assertEqual(file_bytes(first_zip), file_bytes(second_zip))
        self.assertEqual(tree(self.first), tree(self.second))
        top = "kavetta-%s/" % VERSION
        with zipfile.ZipFile(first_zip) as archive:
            self.assertIsNone(archive.testzip())
            infos = archive.infolist()
            names = [i.filename for i in infos]
            self.assertEqual(names, sorted(names), "entries sorted by name")
            self.assertEqual(len({i.date_time for i in infos}), 1, "one time for every entry")
            self.assertEqual({n[len(top):]: archive.read(n) for n in names
                              if not n.endswith("/")}, self.files)
            self.assertEqual([n for n in names if n.endswith("/")],
                             [top, top + "sample/", top + "sample/MENU/"])

    def test_every_entry_and_file_bears_the_source_date_epoch_given(self):
        # (SOURCE_DATE_EPOCH, the zip's date and time of every entry, the files' time)
        rows = [
            ("1234567890", (2009, 2, 13, 23, 31, 30), 1234567890),
            # Before 1980 no zip entry can hold the time: the earliest it can.
            ("0", (1980, 1, 1, 0, 0, 0), 315532800),
        ]
        for given, entry_time, file_time in rows:
            with self.subTest(SOURCE_DATE_EPOCH=given):
                folder = make_release(os.path.join(SCRATCH, "epoch-" + given),
                                      SOURCE_DATE_EPOCH=given)
                times = entry_times(folder + ".zip")
                self.assertGreater(len(times), 10)
                self.assertEqual({n for n, t in times.items() if t != entry_time}, set())
                self.assertEqual({n for n, t in file_times(folder).items() if t != file_time},
                                 set())

    def test_without_source_date_epoch_the_time_of_the_last_commit_or_2000(self):
        # A copy of the release script and the guide in a checkout of its own, whose one commit
        # was made at 2021-03-04 05:06:08 UTC; and the same copy outside any checkout.
        for committed, entry_time, file_time in (
                (True, (2021, 3, 4, 5, 6, 8), 1614834368),
                (False, (2000, 1, 1, 0, 0, 0), 946684800)):
            with self.subTest(committed=committed):
                checkout = os.path.join(SCRATCH, "checkout-%s" % committed)
                os.makedirs(os.path.join(checkout, "release"))
                for name in ("make_release.py", "guide_html.py", "guide.txt", "quickstart.txt"):
                    shutil.copyfile(os.path.join(SOURCE_DIR, "release", name),
                                    os.path.join(checkout, "release", name))
                shutil.copytree(os.path.join(SOURCE_DIR, "release", "pictures"),
                                os.path.join(checkout, "release", "pictures"))
                # No git look-up above the copy reaches the project's own checkout.
                git_env = dict(os.environ, GIT_CEILING_DIRECTORIES=SCRATCH)
                if committed:
                    git_env.update(GIT_AUTHOR_DATE="2021-03-04T05:06:08+00:00",
                                   GIT_COMMITTER_DATE="2021-03-04T05:06:08+00:00")
                    for command in (["init", "-q"], ["add", "."],
                                    ["-c", "user.name=Release test",
                                     "-c", "user.email=release@test.invalid",
                                     "commit", "-q", "-m", "copy"]):
                        subprocess.run(["git", "-C", checkout] + command, check=True,
                                       env=git_env, capture_output=True)
                folder = make_release(os.path.join(checkout, "out"),
                                      os.path.join(checkout, "release", "make_release.py"),
                                      GIT_CEILING_DIRECTORIES=SCRATCH)
                times = entry_times(folder + ".zip")
                self.assertEqual({n for n, t in times.items() if t != entry_time}, set())
                self.assertEqual({n for n, t in file_times(folder).items() if t != file_time},
                                 set())

    def test_no_program_carries_a_link_time(self):
        for name in PROGRAMS:
            with self.subTest(program=name):
                self.assertEqual(link_time(os.path.join(self.first, name)), 0)

    def test_each_program_carries_the_version(self):
        fixed = VERSION + ".0"
        for name, description in PROGRAMS.items():
            with self.subTest(program=name):
                file_version, product_version, strings = version_information(
                    os.path.join(self.first, name))
                self.assertEqual((file_version, product_version), (fixed, fixed))
                self.assertEqual(strings.get("FileVersion"), VERSION)
                self.assertEqual(strings.get("ProductVersion"), VERSION)
                self.assertEqual(strings.get("ProductName"), "Kavetta")
                self.assertEqual(strings.get("FileDescription"), description)
                self.assertEqual(strings.get("OriginalFilename"), name)

    def test_linux_kavcheck_runs_with_the_c_library_alone(self):
        linux = os.path.join(self.first, "kavcheck")
        self.assertTrue(os.access(linux, os.X_OK))
        with zipfile.ZipFile(self.first + ".zip") as archive:
            info = archive.getinfo("kavetta-%s/kavcheck" % VERSION)
            self.assertEqual((info.create_system, info.external_attr >> 16), (3, 0o100755))
        header = subprocess.run(["readelf", "-h", "-d", linux], capture_output=True, text=True,
                                check=True).stdout
        self.assertIn("X86-64", header)
        needed = set(re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", header))
        self.assertTrue(needed, header)
        if any(name.startswith(("libasan", "libubsan")) for name in needed):
            self.skipTest("a kavcheck built with the sanitizers, which need their own libraries")
        self.assertLessEqual(needed, C_LIBRARY, header)
        result = subprocess.run([linux, "--version"], capture_output=True, text=True)
        self.assertEqual(result.stdout, "kavcheck %s\n" % VERSION)

    def test_the_guide_names_every_field_of_kavchecks_json_document(self):
        """Every key of kavcheck's JSON document, on a disc with findings and for a check that
        cannot run, is named in the guide in double quotes, for a build job to read by."""
        disc = os.path.join(SCRATCH, "json-disc")
        subprocess.run([MAKEDEMO, disc], check=True, stdout=subprocess.DEVNULL)
        os.remove(os.path.join(disc, "MENU", "bexitu.bmp"))
        guide = self.files["guide.html"].decode("cp1252")

        def keys_of(value):
            if isinstance(value, dict):
                return set(value).union(*(keys_of(v) for v in value.values()))
            if isinstance(value, list):
                return set().union(*(keys_of(v) for v in value))
            return set()

        for folder, key in ((disc, "reachedFrom"), (os.path.join(SCRATCH, "nothing"), "cannotRun")):
            with self.subTest(folder=folder):
                result = subprocess.run([KAVCHECK, "--json", folder], capture_output=True,
                                        text=True)
                keys = keys_of(json.loads(result.stdout))
                self.assertIn(key, keys)
                self.assertEqual(sorted(k for k in keys if '"%s"' % k not in guide), [])

    def test_the_guide_page_links_every_section_and_lists_every_check(self):
        """guide.html: an anchor for each numbered section of the guide's text, each linked from
        the contents list, and one row for every check kavcheck's catalogue lists, named with
        its severity and meaning."""
        page = self.files["guide.html"].decode("cp1252")
        with open(os.path.join(SOURCE_DIR, "release", "guide.txt"), encoding="cp1252") as f:
            sections = re.findall(r"^(\d+)\. [A-Z][A-Z0-9 ,:'.-]+\r?\n-+\r?$", f.read(), re.M)
        self.assertGreater(len(sections), 10)
        contents = page[page.index('<nav id="contents">'):page.index("</nav>")]
        for anchor in ["s" + n for n in sections] + ["s16-1", "s16-2", "checks"]:
            with self.subTest(anchor=anchor):
                self.assertEqual(page.count('id="%s"' % anchor), 1)
                self.assertIn('href="#%s"' % anchor, contents)
        listed = subprocess.run([KAVCHECK, "--list-checks"], capture_output=True, text=True,
                                check=True).stdout.splitlines()
        self.assertGreater(len(listed), 20)
        for line in listed:
            name, severity = line.split()[:2]
            with self.subTest(check=name):
                row = re.search(r'<tr id="check-%s">(.*?)</tr>' % re.escape(name), page)
                self.assertIsNotNone(row)
                self.assertIn("<td>%s" % severity, row.group(1))
        # Each picture shown, the panel's with a numbered mark linked to each of its controls.
        for name in PICTURES:
            self.assertEqual(self.files[name], file_bytes(os.path.join(SOURCE_DIR, "release",
                                                                        "pictures", name)))
            self.assertIn('<img src="%s"' % name, page)
        with open(os.path.join(SOURCE_DIR, "release", "pictures", "panel.json")) as f:
            labels = json.load(f)
        self.assertGreaterEqual(len(labels), 15)
        for number, label in enumerate(labels, 1):
            self.assertIn('<a class="mark" href="#%s"' % label["anchor"], page)
            self.assertIn('style="left: %dpx; top: %dpx">%d</a>' % (label["left"], label["top"],
                                                                   number), page)
        # The controls of the panel each have their anchor, for the editor's F1.
        for anchor in ("panel-where", "panel-buttons", "panel-more-info", "panel-ini-file-name",
                       "panel-write"):
            self.assertNotEqual(page.count('id="%s"' % anchor), 0, anchor)

    def test_kavcheck_version(self):
        result = subprocess.run([KAVCHECK, "--version"], capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stdout, result.stderr),
                         (0, "kavcheck %s\n" % VERSION, ""))


if __name__ == "__main__":
    missing = [n for n in PROGRAMS if not os.path.isfile(os.path.join(WIN32_BUILD, n))]
    if len(sys.argv) != 6:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    if missing:
        print("SKIPPED: not built in %s: %s" % (WIN32_BUILD, ", ".join(missing)))
        sys.exit(SKIPPED)
    program = unittest.main(argv=sys.argv[:1], exit=False, verbosity=2)
    sys.exit(0 if program.result.wasSuccessful() else 1)
