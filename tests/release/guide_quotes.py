"""What the author's guide (release/kavread.txt) quotes, and where the programs' sources hold it.

The guide puts in double quotes only texts that the programs show (captions, labels, messages,
kavcheck's check names), and shows a message box as lines that begin with "| ", the parts that
change in angle brackets (<the image's path>). This module finds both kinds of quote and looks
each one up among the texts of the programs' sources: their string literals, and the texts that
literals and named text constants joined by "+" make (a message built from named pieces), so a
message whose wording changes in the code is caught in the guide.

The guide's lines are of three kinds:
  - message lines: "|" after the indentation; each text between the placeholders is a quote;
  - example lines, indented by six blanks or more (menu lines, commands, kavcheck's output):
    nothing in them is looked up;
  - prose: every other line. The lines of one paragraph (up to an empty, message or example
    line) are joined with one blank, and each text between a pair of double quotes is a quote.
"""

import os
import re

# The folders whose sources make the programs (the test platform and the tests are not).
PROGRAM_FOLDERS = ("launcher", "editor", "menufile", "platform", "programs", "tools")
NOT_PROGRAM_FOLDERS = (os.path.join("platform", "testing"),)
SOURCE_SUFFIXES = (".cpp", ".h")
EXAMPLE_INDENT = 6
PLACEHOLDER = re.compile(r"<[^<>]*>")

_SIMPLE_ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\", '"': '"', "'": "'", "?": "?",
                   "a": "\a", "b": "\b", "f": "\f", "v": "\v", "0": "\0"}


class Quote:
    def __init__(self, line, text):
        self.line = line  # the guide's line number, from 1
        self.text = text

    def __repr__(self):
        return "line %d: %r" % (self.line, self.text)


def _decode_escapes(body):
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\" or i + 1 == len(body):
            out.append(c)
            i += 1
            continue
        nxt = body[i + 1]
        if nxt == "x":
            digits = re.match(r"[0-9a-fA-F]+", body[i + 2:])
            out.append(chr(int(digits.group(0), 16)) if digits else "x")
            i += 2 + (len(digits.group(0)) if digits else 0)
        elif nxt in "01234567":
            digits = re.match(r"[0-7]{1,3}", body[i + 1:]).group(0)
            out.append(chr(int(digits, 8)))
            i += 1 + len(digits)
        else:
            out.append(_SIMPLE_ESCAPES.get(nxt, nxt))
            i += 2
    return "".join(out)


def tokens(code):
    """The tokens of C++ source text that the texts are made of, comments left out: ("str",
    text) for a string literal (adjacent ones, apart by blanks and comments only, joined into
    one; escapes decoded), ("id", name) for a name (with its "::" qualifiers), ("op", c) for
    any other character that is not a blank."""
    found = []
    i, n = 0, len(code)
    while i < n:
        c = code[i]
        if code.startswith("//", i):
            end = code.find("\n", i)
            i = n if end < 0 else end
        elif code.startswith("/*", i):
            end = code.find("*/", i + 2)
            i = n if end < 0 else end + 2
        elif c == '"':
            j = i + 1
            while j < n and code[j] != '"':
                j += 2 if code[j] == "\\" else 1
            text = _decode_escapes(code[i + 1:j])
            if found and found[-1][0] == "str":
                found[-1] = ("str", found[-1][1] + text)
            else:
                found.append(("str", text))
            i = j + 1
        elif c == "'":
            j = i + 1
            while j < n and code[j] != "'":
                j += 2 if code[j] == "\\" else 1
            found.append(("op", "'"))
            i = j + 1
        elif c.isspace():
            i += 1
        else:
            # An encoding prefix (L"...", u8"...") belongs to the literal that follows it.
            prefix = re.match(r"(?:u8|[uUL])\"", code[i:i + 3])
            name = re.match(r"(?:::)?[A-Za-z_]\w*(?:::[A-Za-z_]\w*)*", code[i:])
            if prefix:
                i += len(prefix.group(0)) - 1
            elif name:
                found.append(("id", name.group(0)))
                i += len(name.group(0))
            else:
                found.append(("op", c))
                i += 1
    return found


def string_literals(code):
    """The string literals of C++ source text, comments left out, adjacent literals (apart by
    blanks and comments only) joined into one, escapes decoded."""
    return [text for kind, text in tokens(code) if kind == "str"]


def text_constants(token_lists):
    """{name: text} of the names defined as a string literal (NAME = "..."; or NAME[] =
    "...";) in any of `token_lists`; a name defined with two different texts is left out."""
    found, clashing = {}, set()
    for toks in token_lists:
        for i, (kind, name) in enumerate(toks):
            if kind != "id":
                continue
            rest = toks[i + 1:i + 6]
            if rest[:2] == [("op", "["), ("op", "]")]:
                rest = rest[2:]
            if (len(rest) >= 3 and rest[0] == ("op", "=") and rest[1][0] == "str"
                    and rest[2] == ("op", ";")):
                short = name.split("::")[-1]
                if found.get(short, rest[1][1]) != rest[1][1]:
                    clashing.add(short)
                found[short] = rest[1][1]
    for name in clashing:
        del found[name]
    return found


def _joining_commas(toks):
    """The indexes of the commas that join pieces the way "+" does: those between the pieces
    of a joined({...}) call (the editor's one-call message builder), not inside a nested call."""
    commas = set()
    for start, token in enumerate(toks):
        if token != ("id", "joined") or toks[start + 1:start + 3] != [("op", "("), ("op", "{")]:
            continue
        depth = 0
        for i in range(start + 2, len(toks)):
            kind, value = toks[i]
            if kind == "op" and value in "({[":
                depth += 1
            elif kind == "op" and value in ")}]":
                depth -= 1
                if depth == 0:
                    break
            elif depth == 1 and toks[i] == ("op", ","):
                commas.add(i)
    return commas


def composed_texts(toks, constants):
    """The texts that chains of literals and text constants joined by "+" make, as a program
    composes its messages: std::string(kStart) + "\"" + kName + "\"" + kEnd gives one text; an
    operand that is neither (a variable, a call) ends a text and the next one starts after it.
    The pieces of a joined({...}) call are joined the same way."""
    texts = []
    current = None
    joining = _joining_commas(toks)
    i = 0
    while i < len(toks):
        kind, value = toks[i]
        operand, width = None, 1
        if kind == "str":
            operand = value
        elif kind == "id" and value in ("std::string", "string") and \
                toks[i + 1:i + 2] == [("op", "(")] and toks[i + 3:i + 4] == [("op", ")")]:
            inner_kind, inner = toks[i + 2]
            if inner_kind == "str":
                operand, width = inner, 4
            elif inner_kind == "id" and inner.split("::")[-1] in constants:
                operand, width = constants[inner.split("::")[-1]], 4
        elif kind == "id" and value.split("::")[-1] in constants:
            operand = constants[value.split("::")[-1]]
        if operand is not None:
            if current is not None and i > 0 and (toks[i - 1] == ("op", "+") or i - 1 in joining):
                current += operand
            else:
                if current is not None:
                    texts.append(current)
                current = operand
            i += width
            continue
        if (kind, value) != ("op", "+") and i not in joining and current is not None:
            texts.append(current)
            current = None
        i += 1
    if current is not None:
        texts.append(current)
    return texts


def source_texts(source_dir):
    """Every line of every text of the programs' sources, blanks collapsed: string literals,
    and the texts composed of literals and named text constants; each also in a form without
    "&", for the captions that mark a shortcut key (&WRITE)."""
    codes = []
    for folder in PROGRAM_FOLDERS:
        for root, _, files in os.walk(os.path.join(source_dir, folder)):
            relative = os.path.relpath(root, source_dir)
            if any(relative == f or relative.startswith(f + os.sep) for f in NOT_PROGRAM_FOLDERS):
                continue
            for name in files:
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                with open(os.path.join(root, name), encoding="latin-1") as f:
                    codes.append(f.read())
    return texts_of_code(codes)


def texts_of_code(codes):
    """source_texts for the C++ source texts `codes`."""
    token_lists = [tokens(code) for code in codes]
    constants = text_constants(token_lists)
    texts = set()
    for toks in token_lists:
        for text in [t for kind, t in toks if kind == "str"] + composed_texts(toks, constants):
            for line in re.split(r"\r\n|\r|\n", text):
                collapsed = collapse(line)
                texts.add(collapsed)
                texts.add(collapsed.replace("&", ""))
    return texts


def collapse(text):
    return re.sub(r"\s+", " ", text)


def guide_quotes(text):
    """(quotes, problems) of the guide's text (lines without their line ends): every quote
    with its line number, and the paragraphs whose double quotes do not pair up."""
    quotes, problems = [], []
    paragraph = []  # (line number, stripped text)

    def end_paragraph():
        if not paragraph:
            return
        joined = ""
        starts = []  # (offset in joined, line number)
        for number, line in paragraph:
            if joined:
                joined += " "
            starts.append((len(joined), number))
            joined += line
        if joined.count('"') % 2:
            problems.append("line %d: a paragraph with an odd number of double quotes"
                            % paragraph[0][0])
        for match in re.finditer(r'"([^"]*)"', joined):
            number = [n for offset, n in starts if offset <= match.start()][-1]
            quotes.append(Quote(number, match.group(1)))
        paragraph.clear()

    for number, line in enumerate(text.split("\n"), 1):
        stripped = line.strip()
        indent = len(line) - len(line.lstrip(" "))
        if stripped.startswith("|"):
            end_paragraph()
            for piece in PLACEHOLDER.split(stripped[1:]):
                if piece.strip():
                    quotes.append(Quote(number, piece.strip()))
        elif not stripped or indent >= EXAMPLE_INDENT:
            end_paragraph()
        else:
            paragraph.append((number, stripped))
    end_paragraph()
    return quotes, problems


def quotes_not_found(guide_text, texts):
    """The guide's quotes that no source text holds (as whole words at either end), and the
    guide's quoting problems."""
    quotes, problems = guide_quotes(guide_text)
    missing = []
    for quote in quotes:
        pattern = whole_words(collapse(quote.text))
        if not any(pattern.search(text) for text in texts):
            missing.append(quote)
    return missing, problems


def whole_words(quote):
    """A pattern that finds `quote` in a text where it does not begin or end inside a word:
    "Exit" is not found in "Exiting...", "EXIT" is found in "EXIT"."""
    pattern = re.escape(quote)
    if quote[:1].isalnum():
        pattern = r"(?<![A-Za-z0-9])" + pattern
    if quote[-1:].isalnum():
        pattern += r"(?![A-Za-z0-9])"
    return re.compile(pattern)
