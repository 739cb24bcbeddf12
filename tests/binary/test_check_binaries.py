#!/usr/bin/env python3
"""The program checks find the faults they are there for.

Copies the built kavrun.exe and kavedit.exe, damages one of them in a way a broken build step
would (a flag not set, a link time stamped, a console subsystem, a DLL from the disc, an import
XP lacks, a manifest that asks for more, a size over the budget), and expects check_binaries.py
to name exactly that fault. The undamaged copies must pass. Exit code 77 (skipped) without the
win32 build.

Usage: test_check_binaries.py CHECK_SCRIPT BUILD_DIR OBJDUMP
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

CHECK_SCRIPT = BUILD_DIR = OBJDUMP = None


def coff_offset(data):
    return struct.unpack_from("<I", data, 0x3C)[0] + 4


def clear_run_from_swap(data):
    offset = coff_offset(data) + 18
    struct.pack_into("<H", data, offset, struct.unpack_from("<H", data, offset)[0] & ~0x0400)


def console_subsystem(data):
    struct.pack_into("<H", data, coff_offset(data) + 20 + 68, 3)


def stamp_link_time(data):
    """The COFF header's TimeDateStamp set, as a linker without --no-insert-timestamp does."""
    struct.pack_into("<I", data, coff_offset(data) + 4, 0x6789ABCD)


def retype_resource(data, old_type, new_type):
    """Gives the resources of type `old_type` another type number, as if they were not there."""
    pe = check_binaries.PeFile(bytes(data))
    root = pe.offset_of(pe.resource_rva)
    named, numbered = struct.unpack_from("<HH", data, root + 12)
    for i in range(named + numbered):
        entry = root + 16 + 8 * i
        if struct.unpack_from("<I", data, entry)[0] == old_type:
            struct.pack_into("<I", data, entry, new_type)
            return
    raise AssertionError(f"no resources of type {old_type}")


def replace_once(old, new):
    """A damage that replaces the one occurrence of `old` by `new` (same length)."""
    assert len(old) == len(new)

    def damage(data):
        assert data.count(old) == 1, f"{old!r} occurs {data.count(old)} times"
        start = data.index(old)
        data[start:start + len(old)] = new
    return damage


# (name, program damaged, damage, the problem expected)
DAMAGES = [
    ("run-from-swap flag not set", "kavrun.exe", clear_run_from_swap,
     "kavrun.exe: not marked run-from-swap on removable media (0x0400)"),
    ("a console program", "kavedit.exe", console_subsystem,
     "kavedit.exe: subsystem 3, not 2 (Windows GUI)"),
    ("a DLL that Windows would look for on the disc", "kavrun.exe",
     replace_once(b"SHELL32.dll\0", b"WINMMX.dll\0\0"),
     "kavrun.exe: imports winmmx.dll, which Windows may load from the disc"),
    ("comctl32.dll in a program without the manifest that redirects it", "kavrun.exe",
     replace_once(b"OLEAUT32.dll\0", b"COMCTL32.dll\0"),
     "kavrun.exe: imports comctl32.dll, which Windows may load from the disc"),
    ("a kernel32 import that Windows XP lacks", "kavedit.exe",
     replace_once(b"GetModuleFileNameA\0", b"GetTickCount64\0\0\0\0\0"),
     "kavedit.exe: imports GetTickCount64, which Windows XP lacks"),
    ("a manifest that asks to run as administrator", "kavrun.exe",
     replace_once(b'level="asInvoker"', b'level="xsInvoker"'),
     "kavrun.exe: manifest does not run it asInvoker"),
    ("an editor manifest without Common Controls 6", "kavedit.exe",
     replace_once(b"Microsoft.Windows.Common-Controls", b"Microsoft.Windows.Common-Xontrols"),
     "kavedit.exe: manifest asks for no Common Controls 6"),
    ("a manifest that leaves out Windows 10", "kavedit.exe",
     replace_once(b"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
                  b"{00000000-bfb3-4fe8-b9a5-48fd50a15a9a}"),
     "kavedit.exe: manifest does not name Windows 10 as supported"),
    ("a manifest that leaves the launcher to be stretched by the system", "kavrun.exe",
     replace_once(b">PerMonitorV2,", b">UnawareXXXXX,"),
     "kavrun.exe: manifest does not declare dpiAwareness PerMonitorV2"),
    ("a manifest without the older DPI fallback", "kavedit.exe",
     replace_once(b">true/pm<", b">xxxx/pm<"),
     "kavedit.exe: manifest has no dpiAware fallback for older Windows"),
    ("a link time in the header", "kavedit.exe", stamp_link_time,
     "kavedit.exe: link time 0x6789abcd in the PE header, not 0"),
    ("no manifest resource at all", "kavrun.exe", lambda data: retype_resource(data, 24, 0x7FFF),
     "kavrun.exe: 0 application manifests, not 1"),
    ("no version resource", "kavedit.exe", lambda data: retype_resource(data, 16, 0x7FFE),
     "kavedit.exe: no version information of the company Kavetta"),
]


class ChecksFindTheirFaults(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp()
        for name in ("kavrun.exe", "kavedit.exe"):
            shutil.copyfile(os.path.join(BUILD_DIR, name), os.path.join(self.directory, name))

    def tearDown(self):
        shutil.rmtree(self.directory)

    def check(self):
        result = subprocess.run([sys.executable, CHECK_SCRIPT, "programs", self.directory, OBJDUMP],
                                capture_output=True, text=True)
        return result.returncode, result.stdout.splitlines()

    def test_the_programs_as_built_pass(self):
        code, lines = self.check()
        self.assertEqual(code, 0, lines)
        self.assertEqual(lines[-1:], [f"OK: kavrun.exe, kavedit.exe in {self.directory}"])

    def test_each_damage_is_named(self):
        for name, program, damage, expected in DAMAGES:
            with self.subTest(name):
                path = os.path.join(self.directory, program)
                shutil.copyfile(os.path.join(BUILD_DIR, program), path)
                with open(path, "rb") as file:
                    data = bytearray(file.read())
                damage(data)
                with open(path, "wb") as file:
                    file.write(data)
                code, lines = self.check()
                shutil.copyfile(os.path.join(BUILD_DIR, program), path)
                self.assertEqual(code, 1)
                self.assertIn(expected, lines)

    def test_a_program_over_its_size_budget_is_named(self):
        budget = check_binaries.SIZE_BUDGET
        for program, other in (("kavrun.exe", "kavedit.exe"), ("kavedit.exe", "kavrun.exe")):
            with self.subTest(program):
                # The other program well within the budget, whatever its build weighs.
                with open(os.path.join(self.directory, other), "wb") as file:
                    file.write(b"MZ" + bytes(1022))
                path = os.path.join(self.directory, program)
                for size, fails in ((budget, False), (budget + 1, True)):
                    shutil.copyfile(os.path.join(BUILD_DIR, program), path)
                    with open(path, "ab") as file:
                        file.truncate(size)  # pads the copy with zero bytes up to `size`
                    result = subprocess.run(
                        [sys.executable, CHECK_SCRIPT, "sizes", self.directory],
                        capture_output=True, text=True)
                    lines = result.stdout.splitlines()
                    self.assertEqual(result.returncode, 1 if fails else 0, lines)
                    self.assertEqual(
                        f"{program}: {size} bytes, over its budget of {budget} bytes" in lines,
                        fails, lines)
                shutil.copyfile(os.path.join(BUILD_DIR, program), path)
                shutil.copyfile(os.path.join(BUILD_DIR, other), os.path.join(self.directory, other))

    def test_one_program_missing_is_a_fault_not_a_skip(self):
        os.remove(os.path.join(self.directory, "kavedit.exe"))
        code, lines = self.check()
        self.assertEqual(code, 1)
        self.assertIn(f"kavedit.exe: missing beside the other program in {self.directory}", lines)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    CHECK_SCRIPT, BUILD_DIR, OBJDUMP = sys.argv[1:]
    sys.path.insert(0, os.path.dirname(os.path.abspath(CHECK_SCRIPT)))
    import check_binaries  # noqa: E402  (its PE reader finds the resource directory)
    if not all(os.path.isfile(os.path.join(BUILD_DIR, name))
               for name in ("kavrun.exe", "kavedit.exe")):
        print(f"SKIPPED: kavrun.exe and kavedit.exe are not both in {BUILD_DIR}")
        sys.exit(77)
    unittest.main(argv=sys.argv[:1], verbosity=2)
