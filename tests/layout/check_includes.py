#!/usr/bin/env python3
"""Checks that no include runs upward in the source tree.

  check_includes.py SOURCE_DIR

The folders, top to bottom, and what the files of each may include (besides the standard
library and, where check_binaries.py allows it, the Windows API):

  programs/          anything: each program's entry point assembles the folders below
  launcher/ editor/ tools/
                     their own folder, menufile/, the portable platform (the files directly in
                     platform/) and formats/; never one another, never platform/win32/ or
                     platform/testing/
  menufile/          its own folder, formats/ and the platform's unit of places and sizes,
                     platform/twips.h
  platform/          its own files (not those of its subfolders) and formats/
  platform/win32/portable/
                     its own folder, the portable platform and formats/: the Win32 layer's rules
                     that are built on the host too, so never the Win32 code around them
  platform/win32/, platform/testing/
                     their own folder, the portable platform, which they implement, and formats/
  formats/           its own folder only: what the checker and both back ends know of files
  tests/             anything

An include "x/y.h" names the file from the top of the tree; a name without a folder, or one that
is not there, names a file beside the including one. Prints every include that breaks the rules,
one a line ("launcher/form1.cpp:3: includes editor/form2.h"), and exits 1 when there is one.
"""

import os
import re
import sys

SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".h", ".hpp")
NOT_SOURCE_DIRS = {"build", "demo", ".git"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)

PLATFORM = "platform/*"
FORMATS = "formats/"
# Each folder, the most specific first, with what its files may include. None: anything. An
# entry ending in "/" is that folder and everything below it, one ending in "/*" the files
# directly in that folder, any other one a single file.
RULES = [
    ("programs/", None),
    ("tests/", None),
    ("platform/win32/portable/", ["platform/win32/portable/", PLATFORM, FORMATS]),
    ("platform/win32/", ["platform/win32/", PLATFORM, FORMATS]),
    ("platform/testing/", ["platform/testing/", PLATFORM, FORMATS]),
    ("platform/", [PLATFORM, FORMATS]),
    ("formats/", [FORMATS]),
    ("menufile/", ["menufile/", FORMATS, "platform/twips.h"]),
    ("launcher/", ["launcher/", "menufile/", PLATFORM, FORMATS]),
    ("editor/", ["editor/", "menufile/", PLATFORM, FORMATS]),
    ("tools/", ["tools/", "menufile/", PLATFORM, FORMATS]),
]


def allowed_by(entry, target):
    if entry.endswith("/*"):
        folder = entry[:-1]
        return target.startswith(folder) and "/" not in target[len(folder):]
    if entry.endswith("/"):
        return target.startswith(entry)
    return target == entry


def rule_for(path):
    for folder, allowed in RULES:
        if path.startswith(folder):
            return folder, allowed
    return None, None


def included_file(source_dir, including, name):
    """The tree path of the file `name` names when `including` includes it."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), name)).replace(os.sep, "/")
    if "/" in name and os.path.exists(os.path.join(source_dir, name)):
        return os.path.normpath(name).replace(os.sep, "/")
    return beside


def violations(source_dir):
    problems = []
    for root, dirs, files in os.walk(source_dir):
        relative_root = os.path.relpath(root, source_dir).replace(os.sep, "/")
        if relative_root == ".":
            dirs[:] = sorted(d for d in dirs if d not in NOT_SOURCE_DIRS)
            relative_root = ""
        else:
            dirs.sort()
            relative_root += "/"
        for file_name in sorted(files):
            if not file_name.lower().endswith(SOURCE_SUFFIXES):
                continue
            path = relative_root + file_name
            folder, allowed = rule_for(path)
            if folder is None:
                problems.append(f"{path}: lies in no folder of the layout")
                continue
            if allowed is None:
                continue
            with open(os.path.join(source_dir, path), "r", encoding="latin-1") as file:
                text = file.read()
            for match in INCLUDE.finditer(text):
                target = included_file(source_dir, path, match.group(1))
                if any(allowed_by(entry, target) for entry in allowed):
                    continue
                line = text.count("\n", 0, match.start()) + 1
                problems.append(f"{path}:{line}: includes {target}")
    return problems


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    problems = violations(argv[1])
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"OK: no include runs upward in {argv[1]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
