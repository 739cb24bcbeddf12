"""The author's guide, release/guide.txt (made into the release's guide.html), and its quick
start, release/quickstart.txt (the release's kavread.txt, which the editor opens): plain text
that Notepad on any Windows shows well (Windows-1252, CR LF line ends, lines of at most 78
characters, no tabs), and every text they quote is one the programs show, word for word: each quote is looked up among the string
literals of the programs' sources (guide_quotes.py says how quotes are found). A quote that is
not found is reported with its line in the guide.

  test_guide.py SOURCE_DIR
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import guide_quotes  # noqa: E402

SOURCE_DIR = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 and not sys.argv[1].startswith("-")
                             else os.path.join(os.path.dirname(__file__), "..", ".."))
GUIDES = [os.path.join(SOURCE_DIR, "release", name) for name in ("guide.txt", "quickstart.txt")]
MAX_LINE = 78
# The quick start stays short: a few screens of 50 lines.
QUICK_START_LINES = 150


def file_bytes(path):
    with open(path, "rb") as f:
        return f.read()


class GuideForm(unittest.TestCase):

    def test_windows_1252_text_with_cr_lf_line_ends(self):
        for guide in GUIDES:
            with self.subTest(guide=guide):
                data = file_bytes(guide)
                text = data.decode("cp1252")  # raises on a byte the code page lacks
                self.assertFalse(data.startswith(b"\xef\xbb\xbf"), "no byte-order mark")
                self.assertTrue(data.endswith(b"\r\n"), "the last line ends with CR LF")
                lines = data.split(b"\r\n")
                for number, line in enumerate(lines, 1):
                    self.assertNotIn(b"\r", line, "line %d: a CR without LF" % number)
                    self.assertNotIn(b"\n", line, "line %d: an LF without CR" % number)
                self.assertNotIn("\t", text, "tabs show differently in every editor")

    def test_lines_of_at_most_78_characters_without_trailing_blanks(self):
        for guide in GUIDES:
            with self.subTest(guide=guide):
                lines = file_bytes(guide).decode("cp1252").split("\r\n")
                too_long = [(n, len(l)) for n, l in enumerate(lines, 1) if len(l) > MAX_LINE]
                self.assertEqual(too_long, [], "lines longer than %d characters" % MAX_LINE)
                trailing = [n for n, l in enumerate(lines, 1) if l != l.rstrip()]
                self.assertEqual(trailing, [], "lines ending with blanks")

    def test_the_quick_start_is_a_few_screens(self):
        lines = file_bytes(GUIDES[1]).decode("cp1252").split("\r\n")
        self.assertLessEqual(len(lines), QUICK_START_LINES)


class GuideQuotes(unittest.TestCase):

    def test_every_quote_is_a_text_of_the_programs(self):
        sources = guide_quotes.source_texts(SOURCE_DIR)
        for guide, at_least in zip(GUIDES, (100, 15)):
            with self.subTest(guide=guide):
                text = file_bytes(guide).decode("cp1252").replace("\r\n", "\n")
                quotes, _ = guide_quotes.guide_quotes(text)
                self.assertGreater(len(quotes), at_least, "the guide quotes the programs")
                missing, problems = guide_quotes.quotes_not_found(text, sources)
                self.assertEqual(problems, [])
                self.assertEqual(missing, [], "quoted in %s but in no source of the programs "
                                 "(say what the program shows now, word for word)" % guide)


class QuoteFinder(unittest.TestCase):
    """The finder itself, on small texts: a changed message must not slip through, and a
    message composed of named pieces is found whole."""

    SOURCE = (
        '// "Commented out" is no text of a program.\n'
        'box("Logo Image \\"" + path + "\\" is missing, Exiting...");\n'
        'box("Just a note, \\"/\\" or "   /* apart */  "\\"\\\\\\"");\n'
        'caption("E&XIT"); ch = \'"\'; box("First line\\r\\nSecond  line");\n'
        'label(L"Cancel");\n')
    # Texts composed of named constants, in another file, as the programs compose messages.
    COMPOSED = (
        'constexpr const char* kStart = "Initialisation File ";\n'
        'constexpr const char* kEnd = " is missing, Exiting...";\n'
        'inline constexpr const char* kName = "automenu.ini";\n'
        'std::string a() { return std::string(kStart) + "\\"" + says::kName + "\\"" + kEnd; }\n'
        'std::string b(std::string p) { return std::string(kStart) + p + kEnd + "\\r\\nNext"; }\n'
        'std::string c(std::string p) { return joined({"There is no ", kName, " in ", p,\n'
        '                                              f(1, 2), " yet."}); }\n')

    def texts(self):
        return guide_quotes.texts_of_code([self.SOURCE, self.COMPOSED])

    def test_literals_joined_decoded_comments_and_characters_left_out(self):
        self.assertEqual(guide_quotes.string_literals(self.SOURCE),
                         ['Logo Image "', '" is missing, Exiting...', 'Just a note, "/" or "\\"',
                          "E&XIT", "First line\r\nSecond  line", "Cancel"])

    def test_quotes_found_and_not_found(self):
        cases = [
            # guide text, the quotes not found
            ('Press "EXIT" or "Cancel".', []),
            ('Press "Exit".', ["Exit"]),
            ('The box says\n"Second line" and\n"First\nline".', []),
            ('  | Logo Image "<the path>" is missing, Exiting...', []),
            ('  | Logo Image "<the path>" is lost, Exiting...', ['" is lost, Exiting...']),
            ('  | Just a note, "/" or "\\"', []),
            ('  | Just a note, "/" or "|"', ['Just a note, "/" or "|"']),
            ('"Commented out" is quoted.', ["Commented out"]),
            ('Examples are not looked up:\n        "anything at all"', []),
            ('  | Initialisation File "automenu.ini" is missing, Exiting...', []),
            ('  | Initialisation File <a path> is missing, Exiting...', []),
            ('  | Initialisation File is missing, Exiting...',
             ["Initialisation File is missing, Exiting..."]),
            ('  | Initialisation File automenu.ini', ["Initialisation File automenu.ini"]),
            ('"is missing, Exiting..." and "Next"', []),
            ('  | There is no automenu.ini in <a folder> yet.', []),
            ('  | There is no automenu.ini at <a folder> yet.', ["There is no automenu.ini at"]),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                missing, problems = guide_quotes.quotes_not_found(text, self.texts())
                self.assertEqual([q.text for q in missing], expected)
                self.assertEqual(problems, [])

    def test_a_missing_quote_names_its_line_and_an_odd_quote_is_a_problem(self):
        missing, _ = guide_quotes.quotes_not_found('One.\n\nTwo, then\n"Gone" here.',
                                                   self.texts())
        self.assertEqual([(q.line, q.text) for q in missing], [(4, "Gone")])
        _, problems = guide_quotes.quotes_not_found('Say "EXIT.\n\nNext.', self.texts())
        self.assertEqual(problems, ["line 1: a paragraph with an odd number of double quotes"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
