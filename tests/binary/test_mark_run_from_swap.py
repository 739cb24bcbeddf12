#!/usr/bin/env python3
"""The post-link step that marks a program "run from swap when on removable media".

Works on small PE headers made here, and on a program GNU ld has linked and checksummed (when
the win32 build exists: kavedit.exe, which no step changes after linking), so the checksum is
checked against the linker's own.

Usage: test_mark_run_from_swap.py MARK_SCRIPT [LINKED_PROGRAM]
"""

import os
import shutil
import stat
import struct
import subprocess
import sys
import tempfile
import unittest

MARK_SCRIPT = None
LINKED_PROGRAM = None

PE_OFFSET = 0x80
CHARACTERISTICS = PE_OFFSET + 4 + 18
CHECKSUM = PE_OFFSET + 4 + 20 + 64


def pe_header(characteristics, checksum):
    """A PE32 header: MZ stub, PE signature, COFF header, a 224-byte optional header."""
    data = bytearray(PE_OFFSET + 4 + 20 + 224 + 64)
    data[0:2] = b"MZ"
    struct.pack_into("<I", data, 0x3C, PE_OFFSET)
    data[PE_OFFSET:PE_OFFSET + 4] = b"PE\0\0"
    struct.pack_into("<HHIIIHH", data, PE_OFFSET + 4, 0x14C, 0, 0, 0, 0, 224, characteristics)
    struct.pack_into("<H", data, PE_OFFSET + 24, 0x10B)
    struct.pack_into("<I", data, CHECKSUM, checksum)
    return bytes(data)


def u16(data, offset):
    return struct.unpack_from("<H", data, offset)[0]


def u32(data, offset):
    return struct.unpack_from("<I", data, offset)[0]


class MarkRunFromSwap(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp()
        self.path = os.path.join(self.directory, "kavrun.exe")

    def tearDown(self):
        shutil.rmtree(self.directory)

    def run_mark(self, data, mode=0o755):
        with open(self.path, "wb") as file:
            file.write(data)
        os.chmod(self.path, mode)
        result = subprocess.run([sys.executable, MARK_SCRIPT, self.path], capture_output=True,
                                text=True)
        with open(self.path, "rb") as file:
            return result.returncode, file.read(), result.stderr

    def test_sets_the_flag_and_keeps_the_rest(self):
        cases = [
            # (name, characteristics before, after)
            ("an executable of 32-bit words", 0x0102, 0x0502),
            ("every other bit set", 0xFBFF, 0xFFFF),
            ("nothing set", 0x0000, 0x0400),
        ]
        for name, before, after in cases:
            with self.subTest(name):
                original = pe_header(before, 0)
                code, marked, _ = self.run_mark(original)
                self.assertEqual(code, 0)
                self.assertEqual(u16(marked, CHARACTERISTICS), after)
                self.assertEqual(u32(marked, CHECKSUM), 0, "a zero checksum stays zero")
                changed = [i for i in range(len(original)) if original[i] != marked[i]]
                self.assertEqual(changed, [CHARACTERISTICS + 1], "only the flag's byte changes")

    def test_a_second_run_changes_nothing(self):
        original = pe_header(0x0502, 0x1234)
        code, marked, _ = self.run_mark(original)
        self.assertEqual(code, 0)
        self.assertEqual(marked, original)

    def test_refuses_files_that_are_no_pe_program(self):
        cases = [
            ("text", b"automenu.ini is not a program\r\n" * 4),
            ("an MZ stub without PE signature", pe_header(0x0102, 0)[:PE_OFFSET] + b"NE\0\0" * 40),
            ("a PE offset beyond the end", b"MZ" + b"\0" * 58 + struct.pack("<I", 0x7FFFFFF0)),
            ("empty", b""),
        ]
        for name, data in cases:
            with self.subTest(name):
                code, after, message = self.run_mark(data)
                self.assertEqual(code, 1)
                self.assertEqual(after, data, "a refused file is left as it was")
                self.assertIn("mark_run_from_swap:", message)

    def test_keeps_the_file_executable(self):
        self.run_mark(pe_header(0x0102, 0), mode=0o751)
        self.assertEqual(stat.S_IMODE(os.stat(self.path).st_mode), 0o751)

    def test_checksum_agrees_with_the_linker(self):
        if not LINKED_PROGRAM:
            self.skipTest("no program linked by GNU ld to compare with (no win32 build)")
        # LINKED_PROGRAM is as GNU ld wrote it (kavedit.exe: no step changes it after linking),
        # with the checksum ld computed and without the flag.
        with open(LINKED_PROGRAM, "rb") as file:
            linked = file.read()
        (pe,) = struct.unpack_from("<I", linked, 0x3C)
        characteristics = pe + 4 + 18
        checksum = pe + 4 + 20 + 64
        self.assertEqual(u16(linked, characteristics) & 0x0400, 0)
        linker_checksum = u32(linked, checksum)
        self.assertNotEqual(linker_checksum, 0, "GNU ld writes a checksum")
        code, marked, _ = self.run_mark(linked)
        self.assertEqual(code, 0)
        self.assertEqual(u16(marked, characteristics), u16(linked, characteristics) | 0x0400)
        # The checksum folds 16-bit words with end-around carry: adding 0x0400 to one word adds
        # 0x0400 to it, or 0x0400 - 0xFFFF when the folded sum carries over.
        self.assertIn(u32(marked, checksum) - linker_checksum, (0x0400, 0x0400 - 0xFFFF))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    MARK_SCRIPT = sys.argv[1]
    LINKED_PROGRAM = sys.argv[2] if len(sys.argv) > 2 and os.path.isfile(sys.argv[2]) else None
    unittest.main(argv=sys.argv[:1], verbosity=2)
