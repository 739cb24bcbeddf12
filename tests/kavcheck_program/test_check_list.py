"""kavcheck --list-checks: every check, one a line, its name first, and the guide's list of
checks (guide.txt, made into guide.html, section 15) naming the same checks, each once.

  test_check_list.py KAVCHECK GUIDE
"""

import re
import subprocess
import sys
import unittest

KAVCHECK, GUIDE = (sys.argv[1:3] if len(sys.argv) >= 3 else ["", ""])

# NAME, SEVERITY (or two), MEANING, the guide's section; columns two blanks apart at least.
LINE = re.compile(r"^(?P<name>[a-z0-9]+(?:-[a-z0-9]+)*)  +"
                  r"(?P<severity>(?:error|warning|note)(?: or (?:warning|note))?)  +"
                  r"(?P<meaning>\S.*) \(guide\.html, section (?P<section>\d+)\)$")


def listed():
    """The lines of kavcheck --list-checks, each parsed; the test fails on one that is not."""
    result = subprocess.run([KAVCHECK, "--list-checks"], capture_output=True, text=True,
                            timeout=60)
    assert (result.returncode, result.stderr) == (0, ""), (result.returncode, result.stderr)
    rows = []
    for line in result.stdout.splitlines():
        match = LINE.match(line)
        assert match, "not a line of the list: %r" % line
        rows.append(match.groupdict())
    return result.stdout, rows


def guide_sections():
    """{section number: its text} of the guide, from its numbered headings in capitals."""
    with open(GUIDE, encoding="cp1252") as f:
        text = f.read().replace("\r\n", "\n")
    sections = {}
    heads = list(re.finditer(r"^(\d+)\. ([A-Z][A-Z0-9 ,:'.-]+)\n-+\n", text, re.M))
    for head, after in zip(heads, heads[1:] + [None]):
        sections[int(head.group(1))] = text[head.end():after.start() if after else len(text)]
    return sections


class CheckList(unittest.TestCase):

    def test_every_check_is_one_line_its_name_first(self):
        out, rows = listed()
        self.assertTrue(out.endswith("\n"))
        names = [row["name"] for row in rows]
        self.assertEqual(len(names), len(set(names)), "a check listed twice")
        # The checks every disc with a finding may show are among them.
        for name in ("missing-button-image", "no-autorun", "iso9660-name", "no-way-out"):
            self.assertIn(name, names)
        # A check of two severities names both, the gravest first.
        severities = {row["name"]: row["severity"] for row in rows}
        self.assertEqual(severities["no-number"], "error or warning")
        self.assertEqual(severities["window-too-large"], "warning or note")
        self.assertEqual(severities["missing-button-image"], "error")

    def test_the_guide_names_every_check_it_lists_and_no_other(self):
        _, rows = listed()
        sections = guide_sections()
        checking = sections[15]
        start = checking.index("The checks, by the names")
        end = checking.index("\nRun kavcheck on the folder", start)
        in_guide = set(re.findall(r'"([a-z0-9]+(?:-[a-z0-9]+)*)"', checking[start:end]))
        self.assertEqual(sorted(in_guide), sorted(row["name"] for row in rows))
        for row in rows:
            with self.subTest(check=row["name"]):
                self.assertIn(int(row["section"]), sections)

    def test_it_takes_nothing_else(self):
        for args in (["--list-checks", "sample"], ["sample", "--list-checks"],
                     ["--list-checks", "--json"]):
            with self.subTest(args=args):
                result = subprocess.run([KAVCHECK] + args, capture_output=True, text=True,
                                        timeout=60)
                self.assertEqual((result.returncode, result.stdout), (2, ""))
                self.assertTrue(result.stderr.startswith("usage: kavcheck "), result.stderr)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    program = unittest.main(argv=sys.argv[:1], exit=False, verbosity=2)
    sys.exit(0 if program.result.wasSuccessful() else 1)
