"""kavcheck run as a command where the check cannot run: exit code 2, and on standard error the
usage, the code pages it knows, or "kavcheck: " and the reason, nothing on standard output (with --json the reason is the
JSON document on standard output instead).

  test_kavcheck_program.py KAVCHECK SCRATCH_DIR
"""

import json
import os
import shutil
import subprocess
import sys
import unittest

KAVCHECK, SCRATCH = (sys.argv[1:3] if len(sys.argv) >= 3 else ["", ""])

USAGE = ("usage: kavcheck [--json] [--strict] [--codepage N] [--filesystem FS] FOLDER\n"
         "       kavcheck --version\n"
         "       kavcheck --list-checks\n"
         "  FOLDER         the folder that will be the disc's root, or the launcher's own folder\n"
         "  --json         one JSON document instead of report lines\n"
         "  --strict       warnings fail the check too (exit code 1)\n"
         "  --codepage N   check the menus and names as a machine of ANSI code page N shows "
         "them:\n"
         "                 874, 932, 936, 949, 950 or 1250 to 1258 (default: 1252)\n"
         "  --filesystem FS\n"
         "                 the disc's file system, which decides the names it keeps: joliet\n"
         "                 (default: names of up to 64 characters), iso9660 (plain: 8.3 names)\n"
         "                 or udf\n"
         "  --list-checks  every check, one a line: its name, how grave, what it means\n"
         "exit code: 0 no error, 1 a user would see an error (--strict: or a warning), 2 the "
         "check\n"
         "           cannot run\n")
CODE_PAGES = "kavcheck: --codepage takes one of 874, 932, 936, 949, 950, 1250 to 1258"
FILE_SYSTEMS = "kavcheck: --filesystem takes joliet, iso9660 or udf"

# An unprivileged user: root reads every folder whatever its permissions.
NOBODY = 65534


def run(*args, unprivileged=False):
    """(exit code, standard output, standard error) of kavcheck ARGS, run in SCRATCH."""
    command = [KAVCHECK] + list(args)
    if unprivileged and os.geteuid() == 0:
        command = ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY,
                   "--clear-groups"] + command
    result = subprocess.run(command, cwd=SCRATCH, capture_output=True, text=True, timeout=60)
    return result.returncode, result.stdout, result.stderr


class CannotRun(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        if os.path.isdir(SCRATCH):
            for root, dirs, _ in os.walk(SCRATCH):
                for name in dirs:
                    os.chmod(os.path.join(root, name), 0o755)
            shutil.rmtree(SCRATCH)
        os.makedirs(SCRATCH)
        os.chmod(SCRATCH, 0o755)  # the unprivileged user works here too
        os.makedirs(os.path.join(SCRATCH, "empty"))
        os.makedirs(os.path.join(SCRATCH, "unreadable"))
        os.makedirs(os.path.join(SCRATCH, "closed", "inner"))
        with open(os.path.join(SCRATCH, "file.txt"), "w") as f:
            f.write("not a folder\n")
        os.chmod(os.path.join(SCRATCH, "unreadable"), 0o000)
        os.chmod(os.path.join(SCRATCH, "closed"), 0o000)

    @classmethod
    def tearDownClass(cls):
        for name in ("unreadable", "closed"):
            os.chmod(os.path.join(SCRATCH, name), 0o755)

    def test_each_usage_error_prints_the_usage(self):
        for args in ([], ["--json"], ["--jsn", "empty"], ["-x"], ["empty", "other"],
                     ["--version", "empty"], ["empty", "--version"], ["--list-checks", "empty"],
                     ["empty", "--list-checks"]):
            with self.subTest(args=args):
                self.assertEqual(run(*args), (2, "", USAGE))

    def test_a_file_system_it_does_not_know_is_named(self):
        for args, said in ((["--filesystem"], FILE_SYSTEMS + "\n"),
                           (["--filesystem", "ntfs", "empty"], FILE_SYSTEMS + ', not "ntfs"\n'),
                           (["empty", "--filesystem", "hfs"], FILE_SYSTEMS + ', not "hfs"\n')):
            with self.subTest(args=args):
                self.assertEqual(run(*args), (2, "", said))

    def test_a_code_page_it_does_not_know_is_named(self):
        for args, said in ((["--codepage"], CODE_PAGES + "\n"),
                           (["--codepage", "1234", "empty"], CODE_PAGES + ', not "1234"\n'),
                           (["empty", "--codepage", "utf8"], CODE_PAGES + ', not "utf8"\n')):
            with self.subTest(args=args):
                self.assertEqual(run(*args), (2, "", said))

    def test_help_is_no_error(self):
        for flag in ("--help", "-h", "/?"):
            with self.subTest(flag=flag):
                self.assertEqual(run(flag), (0, USAGE, ""))

    def test_each_folder_it_cannot_check_is_named_with_the_reason(self):
        too_long = "x" * 300
        rows = [
            # folder, run unprivileged, the reason as kavcheck says it
            ("none", False, "no such folder: none"),
            ("file.txt", False, "not a folder: file.txt"),
            ("unreadable", True, "cannot read the folder unreadable (Permission denied)"),
            ("closed/inner", True, "cannot reach the folder closed/inner (Permission denied)"),
            (too_long, False, "path too long: " + too_long),
            ("empty", False, "no menu file: no automenu.ini in empty or in a folder directly "
                             "below it"),
        ]
        for folder, unprivileged, reason in rows:
            with self.subTest(folder=folder[:20]):
                self.assertEqual(run(folder, unprivileged=unprivileged),
                                 (2, "", "kavcheck: %s\n" % reason))
                code, out, err = run("--json", folder, unprivileged=unprivileged)
                self.assertEqual((code, err), (2, ""))
                self.assertEqual(json.loads(out),
                                 {"cannotRun": reason, "exitCode": 2, "folder": folder})


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    program = unittest.main(argv=sys.argv[:1], exit=False, verbosity=2)
    sys.exit(0 if program.result.wasSuccessful() else 1)
