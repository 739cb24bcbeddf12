#!/usr/bin/env python3
"""The program checks find the faults they are there for.

Copies the built kavrun.exe, kavedit.exe and kavcheck.exe, damages one of them in a way a
broken build step would (a flag not set, a link time stamped, a console subsystem, a DLL from the disc, an import
XP lacks, a manifest that asks for more, a size over the budget, an icon or one of its sizes left
out), or adds to its linker map the runtime libraries it must not link (and to the launcher's
the editor's Win32 parts), and expects
check_binaries.py to name exactly that fault. The undamaged copies must pass. Exit code 77
(skipped) without the win32 build.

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


def gui_subsystem(data):
    struct.pack_into("<H", data, coff_offset(data) + 20 + 68, 2)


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
     replace_once(b"ole32.dll\0", b"winmm.dll\0"),
     "kavrun.exe: imports winmm.dll, which Windows may load from the disc"),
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
    ("a kernel32 import that Windows XP lacks in the checker", "kavcheck.exe",
     replace_once(b"GetModuleHandleA\0", b"GetTickCount64\0\0\0"),
     "kavcheck.exe: imports GetTickCount64, which Windows XP lacks"),
    ("a checker that is no console program", "kavcheck.exe", gui_subsystem,
     "kavcheck.exe: subsystem 2, not 3 (Windows console)"),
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
        for name in ("kavrun.exe", "kavedit.exe", "kavcheck.exe"):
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
        self.assertEqual(lines[-1:],
                         [f"OK: kavrun.exe, kavedit.exe, kavcheck.exe in {self.directory}"])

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
        for program, other in (("kavrun.exe", "kavedit.exe"), ("kavedit.exe", "kavrun.exe")):
            budget = check_binaries.SIZE_BUDGETS[program]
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

    def test_a_program_linking_the_unwinder_or_winpthreads_is_named(self):
        # Map lines as the linker writes them for a program that links each library.
        runtime_dir = "/usr/lib/gcc/i686-w64-mingw32/12-posix"
        linked = {
            "the unwinder": (
                f"{runtime_dir}/libgcc_eh.a(unwind-dw2.o)\n"
                f"                              {runtime_dir}/libstdc++.a(eh_personality.o)"
                " (_Unwind_SetGR)\n",
                " .text          0x00410000     0x1200 "
                f"{runtime_dir}/libgcc_eh.a(unwind-dw2.o)\n"
                "                0x00410000                _Unwind_SetGR\n",
                "kavrun.exe: links the DWARF unwinder (libgcc_eh): unwind-dw2.o"),
            "winpthreads": (
                "",
                " .text          0x00420000      0x300 "
                "/usr/i686-w64-mingw32/lib/libpthread.a(libwinpthread_la-cond.o)\n"
                "                0x00420000                pthread_cond_broadcast\n",
                "kavrun.exe: links winpthreads: libwinpthread_la-cond.o"),
            "a pseudo-relocation": (
                "",
                " .rdata_runtime_pseudo_reloc\n"
                "                0x00430000        0xc CMakeFiles/kavrun.dir/objects.a(a.cpp.obj)\n",
                "kavrun.exe: holds 12 bytes of runtime pseudo-relocations (data imported from a "
                "DLL without an import), which its relocator does not apply: it ends at start"),
            "the exception runtime": (
                f"{runtime_dir}/libstdc++.a(eh_throw.o)\n"
                f"                              {runtime_dir}/libstdc++.a(guard.o) (__cxa_throw)\n",
                "",
                "kavrun.exe: links the C++ exception runtime (libstdc++): eh_throw.o"),
            "the editor's child windows": (
                "",
                " .text$_ZN3kav5win3212ChildWindows6createERNS_7ControlE\n"
                "                0x00440000      0x508 /tmp/ccAbCdEf.lto.o\n",
                "kavrun.exe: links the editor's Win32 parts: "
                "kav::win32::ChildWindows::create(kav::Control&)"),
        }
        for name in ("kavrun.exe", "kavedit.exe"):
            shutil.copyfile(os.path.join(BUILD_DIR, name.replace(".exe", ".map")),
                            os.path.join(self.directory, name.replace(".exe", ".map")))
        path = os.path.join(self.directory, "kavrun.map")
        with open(path, "r", encoding="latin-1") as file:
            built = file.read()
        head, marker, memory_map = built.partition("Linker script and memory map")

        def run():
            result = subprocess.run([sys.executable, CHECK_SCRIPT, "runtime", self.directory],
                                    capture_output=True, text=True)
            return result.returncode, result.stdout.splitlines()

        code, lines = run()
        self.assertEqual(code, 0, lines)
        for what, (member, placed, expected) in linked.items():
            with self.subTest(what):
                header = "Archive member included to satisfy reference by file (symbol)\n\n"
                damaged = head.replace(header, header + member, 1) + marker + memory_map.replace(
                    "\n .text ", "\n" + placed + " .text ", 1)
                with open(path, "w", encoding="latin-1") as file:
                    file.write(damaged)
                code, lines = run()
                self.assertEqual(code, 1, lines)
                self.assertIn(expected, lines)
        os.remove(path)
        code, lines = run()
        self.assertEqual(code, 1)
        self.assertIn(f"kavrun.exe: no linker map kavrun.map in {self.directory}", lines)

    def test_a_program_without_its_icon_or_one_of_its_sizes_is_named(self):
        shutil.copyfile(os.path.join(BUILD_DIR, "kavcheck.exe"),
                        os.path.join(self.directory, "kavcheck.exe"))

        def without_large_image(data):
            pe = check_binaries.PeFile(bytes(data))
            group = pe.named_resources(check_binaries.RT_GROUP_ICON)[0][1]
            start = bytes(data).index(group)
            for i in range(struct.unpack_from("<H", group, 4)[0]):
                entry = start + 6 + 14 * i
                if data[entry] == 0:  # 256 pixels
                    data[entry] = data[entry + 1] = 128

        cases = [
            ("no icon", "kavedit.exe", lambda data: retype_resource(data, 14, 0x7FFD),
             "kavedit.exe: carries no icon"),
            ("no 256-pixel image", "kavcheck.exe", without_large_image,
             "kavcheck.exe: its icon has no image of 256 x 256 pixels"),
        ]
        for name, program, damage, expected in cases:
            with self.subTest(name):
                path = os.path.join(self.directory, program)
                with open(path, "rb") as file:
                    data = bytearray(file.read())
                damage(data)
                with open(path, "wb") as file:
                    file.write(data)
                result = subprocess.run([sys.executable, CHECK_SCRIPT, "icons", self.directory],
                                        capture_output=True, text=True)
                shutil.copyfile(os.path.join(BUILD_DIR, program), path)
                lines = result.stdout.splitlines()
                self.assertEqual(result.returncode, 1, lines)
                self.assertIn(expected, lines)
        result = subprocess.run([sys.executable, CHECK_SCRIPT, "icons", self.directory],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_the_size_table_names_the_own_code_of_link_time_optimisation_and_its_functions(self):
        # The object that link-time optimisation makes, as one partition and as several name it.
        for own_object in ("/tmp/ccAbCdEf.lto.o", "/tmp/ccAbCdEf.ltrans0.ltrans.o"):
            with self.subTest(own_object):
                link_map = check_binaries.LinkMap(
                    "Archive member included to satisfy reference by file (symbol)\n\n"
                    "Linker script and memory map\n\n"
                    ".text           0x00401000     0x2000\n"
                    " .text$_ZN3kav8launcher5Form19Form_LoadEv\n"
                    f"                0x00401000      0x300 {own_object}\n"
                    "                0x00401000                _ZN3kav8launcher5Form19Form_LoadEv\n"
                    f" .text$WinMain  0x00401300      0x100 {own_object}\n"
                    " .text          0x00401400      0x200 "
                    "/usr/lib/gcc/i686-w64-mingw32/12-posix/libstdc++.a(string-inst.o)\n"
                    ".rdata          0x00403000      0x200\n"
                    f" .rdata         0x00403000       0x40 {own_object}\n")
                lines = check_binaries.size_table(link_map)
                self.assertEqual(lines.count("      1088  68.0%  own code (link-time optimised)"),
                                 2, lines)  # its library row and its object row
                self.assertIn("       512  32.0%  libstdc++.a", lines)
                self.assertEqual(lines[-4:], [
                    "     bytes  share  largest functions and data of the own code "
                    "(link-time optimised)",
                    "       768  48.0%  kav::launcher::Form1::Form_Load()",
                    "       256  16.0%  WinMain",
                    "        64   4.0%  .rdata"])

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
               for name in ("kavrun.exe", "kavedit.exe", "kavcheck.exe")):
        print(f"SKIPPED: kavrun.exe, kavedit.exe and kavcheck.exe are not all in {BUILD_DIR}")
        sys.exit(77)
    unittest.main(argv=sys.argv[:1], verbosity=2)
