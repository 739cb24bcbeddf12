#!/usr/bin/env python3
"""check_includes.py on a small tree: it passes the includes the layout allows and names each
one that runs upward or sideways."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402

FILES = {
    "programs/kavrun_main.cpp": '#include "launcher/form1.h"\n#include "platform/win32/w.h"\n',
    "launcher/form1.h": '#include "menufile/menufile.h"\n#include "platform/services.h"\n',
    "launcher/form1.cpp": '#include "form1.h"\n#include <vector>\n#include "editor/form2.h"\n',
    "editor/form2.h": '#include "editor/form1.h"\n#include "platform/testing/t.h"\n',
    "editor/form1.h": '#include "formats/png_check.h"\n',
    "tools/kavcheck/check.cpp": '#include "tools/kavcheck/check.h"\n#include "launcher/form1.h"\n',
    "tools/kavcheck/check.h": '#include "menufile/launcher_facts.h"\n',
    "menufile/menufile.h": '#include "formats/whole_files.h"\n#include "platform/services.h"\n',
    "menufile/launcher_facts.h": '#include "platform/twips.h"\n',
    "platform/services.h": '#include "formats/whole_files.h"\n#include "menufile/menufile.h"\n',
    "formats/whole_files.h": "",
    "formats/png_check.h": "",
    "formats/png_check.cpp": '#include "png_check.h"\n#include "platform/twips.h"\n'
                             '#include "menufile/menufile.h"\n',
    "platform/twips.h": "",
    "platform/controls.cpp": '#include "platform/win32/w.h"\n',
    "platform/win32/w.h": '#include "platform/services.h"\n#include "platform/testing/t.h"\n',
    "platform/win32/portable/p.h": ('#include "platform/services.h"\n'
                                    '#include "platform/win32/w.h"\n'),
    "platform/testing/t.h": '#include "platform/services.h"\n#include "formats/png_check.h"\n',
    "tests/launcher/rig.h": '#include "launcher/form1.h"\n#include "editor/form2.h"\n',
    "stray/x.cpp": "",
}

EXPECTED = [
    "editor/form2.h:2: includes platform/testing/t.h",
    "formats/png_check.cpp:2: includes platform/twips.h",
    "formats/png_check.cpp:3: includes menufile/menufile.h",
    "launcher/form1.cpp:3: includes editor/form2.h",
    "menufile/menufile.h:2: includes platform/services.h",
    "platform/controls.cpp:1: includes platform/win32/w.h",
    "platform/services.h:2: includes menufile/menufile.h",
    "platform/win32/portable/p.h:2: includes platform/win32/w.h",
    "platform/win32/w.h:2: includes platform/testing/t.h",
    "stray/x.cpp: lies in no folder of the layout",
    "tools/kavcheck/check.cpp:2: includes launcher/form1.h",
]


class CheckIncludesTest(unittest.TestCase):
    def test_names_each_include_that_breaks_the_layout(self):
        with tempfile.TemporaryDirectory() as root:
            for path, text in FILES.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="latin-1") as file:
                    file.write(text)
            self.assertEqual(sorted(check_includes.violations(root)), EXPECTED)

    def test_the_tree_itself_keeps_the_layout(self):
        source_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
        self.assertEqual(check_includes.violations(os.path.normpath(source_dir)), [])


if __name__ == "__main__":
    unittest.main()
