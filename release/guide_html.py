"""The whole guide as one HTML page: release/guide.txt (plain text, Windows-1252, CR LF) made
into guide.html, with an anchor for every section, sub-section and control of the panel, a
contents list that links them, the pictures of the programs where the guide names them, and
kavcheck's reference generated from its own catalogue (kavcheck --list-checks).

The text's form (see tests/release/test_guide.py) gives the page's structure:
  - "N. TITLE" over a line of hyphens: a section, anchor "sN";
  - "N.M Title": a sub-section, anchor "sN-M";
  - in section 4, a line at the left edge that begins with a double quote, its text indented
    below it: one control of the panel, anchor "panel-" and its caption's words ("panel-where",
    "panel-gap-between-buttons"); panel_anchor() gives it for a caption;
  - the CONTENTS block of the text: replaced by the generated contents list;
  - a run of lines at the left edge: a paragraph; indented lines (lists, tables, examples,
    message boxes): kept as they are, in a preformatted block.

make_page() is all a caller needs; it takes the checks' lines and the pictures as arguments, so
the page is made the same from the same inputs.
"""

import html
import re


def _text(text):
    """`text` for the page's body: <, > and & escaped, double quotes kept as the guide writes
    them."""
    return html.escape(text, quote=False)

SECTION = re.compile(r"^(\d+)\. ([A-Z][A-Z0-9 ,:'.-]+)$")
SUBSECTION = re.compile(r"^(\d+)\.(\d+) (\S.*)$")
CONTROL = re.compile(r'^"([^"]+)"')
# NAME  SEVERITY  MEANING (FILE, section N), as kavcheck --list-checks prints each check.
CHECK = re.compile(r"^(?P<name>[a-z0-9]+(?:-[a-z0-9]+)*)  +"
                   r"(?P<severity>(?:error|warning|note)(?: or (?:warning|note))?)  +"
                   r"(?P<meaning>\S.*) \([\w.]+, section (?P<section>\d+)\)$")
PANEL_SECTION = 4
CHECKS_ANCHOR = "checks"

STYLE = """
body { font-family: Tahoma, Verdana, sans-serif; max-width: 50em; margin: 1em auto;
       padding: 0 1em; line-height: 1.4; color: #111; }
h1 { font-size: 1.6em; } h2 { font-size: 1.3em; border-bottom: 1px solid #999; margin-top: 2em; }
h3 { font-size: 1.05em; margin-bottom: 0.2em; }
pre { background: #f4f4f4; padding: 0.4em 0.6em; overflow-x: auto; }
figure { margin: 1em 0; } figcaption { font-style: italic; }
a.mark { position: absolute; background: #c00; color: #fff; font-size: 11px; line-height: 14px;
         min-width: 14px; text-align: center; border-radius: 7px; text-decoration: none;
         margin: -5px 0 0 -5px; opacity: 0.9; }
ol.legend { columns: 2; font-size: 0.9em; }
table { border-collapse: collapse; } td, th { border: 1px solid #bbb; padding: 0.2em 0.4em;
       vertical-align: top; text-align: left; }
"""


def slug(text):
    return re.sub(r"[^a-z0-9]+", "-", text.lower()).strip("-")


def panel_anchor(caption):
    """The anchor of the panel's control whose caption is `caption` ("Where?": "panel-where");
    mnemonic marks do not count."""
    return "panel-" + slug(caption.replace("&", ""))


def parse_checks(lines):
    """The checks of kavcheck --list-checks' lines: dicts of name, severity, meaning and
    section (an int). A line of another form raises ValueError: the page never leaves a check
    out."""
    checks = []
    for line in lines:
        if not line.strip():
            continue
        match = CHECK.match(line)
        if not match:
            raise ValueError("not a line of kavcheck --list-checks: %r" % line)
        check = match.groupdict()
        check["section"] = int(check["section"])
        checks.append(check)
    return checks


class _Page:
    def __init__(self):
        self.body = []
        self.contents = []  # (level, anchor, title)
        self.section = 0

    def heading(self, level, anchor, title):
        self.body.append('<h%d id="%s">%s</h%d>' % (level, anchor, _text(title), level))
        if level <= 3 and not anchor.startswith("panel-"):
            self.contents.append((level, anchor, title))

    def block(self, lines):
        """A block of lines between empty lines: paragraphs and preformatted runs."""
        run, indented = [], None
        for line in lines + [None]:
            this = None if line is None else line.startswith(" ")
            if run and (line is None or this != indented):
                if indented:
                    self.body.append("<pre>%s</pre>" % _text("\n".join(run)))
                else:
                    self.body.append("<p>%s</p>" % _text(" ".join(run)))
                run = []
            if line is not None:
                run.append(line)
                indented = this


def _blocks(lines):
    block = []
    for line in lines:
        if line.strip():
            block.append(line.rstrip())
        elif block:
            yield block
            block = []
    if block:
        yield block


def _figure(name, caption, labels):
    """A picture with its caption; with `labels` (dicts of name, anchor, left, top, width,
    height: pixels in the picture), a numbered mark at the top left corner of each control and
    below the picture the list of the numbers, each linked to the control's part."""
    parts = ['<figure><div style="position: relative; display: inline-block">'
             '<img src="%s" alt="%s">' % (html.escape(name), html.escape(caption))]
    for number, label in enumerate(labels, 1):
        parts.append('<a class="mark" href="#%s" title="%s" style="left: %dpx; top: %dpx">%d</a>'
                     % (label["anchor"], html.escape(label["name"]), label["left"],
                        label["top"], number))
    parts.append("</div><figcaption>%s</figcaption>" % _text(caption))
    if labels:
        parts.append('<ol class="legend">')
        for label in labels:
            parts.append('<li><a href="#%s">%s</a></li>' % (label["anchor"],
                                                            _text(label["name"])))
        parts.append("</ol>")
    parts.append("</figure>")
    return "".join(parts)


def make_page(guide_text, check_lines, pictures=()):
    """guide.html's text. `guide_text`: the guide, decoded, any line ends; `check_lines`:
    kavcheck --list-checks' output lines; `pictures`: (section, file name, caption) or
    (section, file name, caption, labels) for each picture, shown at the start of that section
    (see _figure for the labels)."""
    lines = guide_text.replace("\r\n", "\n").split("\n")
    title = lines[0].strip()
    page = _Page()
    by_section = {}
    for section, name, caption, *labels in pictures:
        by_section.setdefault(section, []).append((name, caption, labels[0] if labels else ()))

    skip_contents = False
    body_lines = lines[2:] if len(lines) > 1 and set(lines[1]) == {"="} else lines[1:]
    for block in _blocks(body_lines):
        first = block[0]
        if first == "CONTENTS":
            skip_contents = True
            continue
        if skip_contents and all(re.match(r"^\s+\d+\. ", line) for line in block):
            skip_contents = False
            continue
        skip_contents = False
        rest = block
        section = SECTION.match(first)
        if section and len(block) > 1 and set(block[1]) == {"-"}:
            page.section = int(section.group(1))
            number, words = section.group(1), section.group(2)
            page.heading(2, "s" + number, "%s. %s" % (number, words.capitalize()))
            for picture in by_section.get(page.section, []):
                page.body.append(_figure(*picture))
            rest = block[2:]
        elif SUBSECTION.match(first):
            match = SUBSECTION.match(first)
            page.heading(3, "s%s-%s" % (match.group(1), match.group(2)), first)
            rest = block[1:]
        elif page.section == PANEL_SECTION and CONTROL.match(first) and len(block) > 1 \
                and block[1].startswith(" "):
            page.heading(3, panel_anchor(CONTROL.match(first).group(1)), first)
            rest = [line.strip() for line in block[1:]]
        if rest:
            page.block(rest)

    checks = parse_checks(check_lines)
    page.heading(2, CHECKS_ANCHOR, "Reference: every check of kavcheck")
    page.body.append("<p>Every check that kavcheck makes, from its own catalogue (kavcheck "
                     "--list-checks prints the same list): its name as a finding shows it in "
                     "brackets, how grave it is, what it means, and where this guide tells "
                     "what to do about it. An error: the launcher would fail on that disc; "
                     "mend it before you burn. A warning: a risk or a blemish; read it. A "
                     "note: information.</p>")
    page.body.append("<table><tr><th>Check</th><th>Severity</th><th>What it means</th>"
                     "<th>What to do</th></tr>")
    for check in checks:
        page.body.append(
            '<tr id="check-%s"><td><code>%s</code></td><td>%s</td><td>%s</td>'
            '<td>Mend what it names as <a href="#s%d">section %d</a> tells</td></tr>'
            % (check["name"], check["name"], check["severity"], _text(check["meaning"]),
               check["section"], check["section"]))
    page.body.append("</table>")

    contents = ['<nav id="contents"><h2>Contents</h2><ul>']
    for level, anchor, text in page.contents:
        indent = ' style="margin-left: 1.5em"' if level == 3 else ""
        contents.append('<li%s><a href="#%s">%s</a></li>' % (indent, anchor, _text(text)))
    contents.append("</ul></nav>")
    return ("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"windows-1252\">\n"
            "<title>%s</title>\n<style>%s</style>\n</head>\n<body>\n<h1>%s</h1>\n%s\n%s\n"
            "</body>\n</html>\n" % (html.escape(title), STYLE, html.escape(title),
                                    "\n".join(contents), "\n".join(page.body)))
