#!/usr/bin/env python3
"""Checks what the shipped programs are made of, and where <windows.h> may be included.

  check_binaries.py programs BUILD_DIR OBJDUMP
      kavrun.exe and kavedit.exe in BUILD_DIR (the win32 preset's build directory) must be:
      32-bit (PE32, i386) Windows GUI programs (subsystem 2); importing only DLLs that Windows
      always loads from its own directory, and none of the kernel32 functions that Windows XP
      lacks; carrying an application manifest that runs them asInvoker, names Windows 10
      among the supported systems, and declares them per-monitor DPI-aware (PerMonitorV2, with
      the older dpiAware as the fallback) (kavedit's also asks for Common Controls 6, kavrun's does
      not); carrying version information of the company "Kavetta"; no link time in the PE
      header (TimeDateStamp 0). kavrun.exe must be marked
      "run from swap when on removable media" (0x0400). Exit code 77 (skipped) when neither
      program has been built.

  check_binaries.py sizes BUILD_DIR
      Prints the size of kavrun.exe and kavedit.exe in BUILD_DIR (stripped, statically linked,
      as the win32 preset builds them) against their budget of 256 KiB each, and fails when
      either is over it. Exit code 77 (skipped) when neither program has been built.

  check_binaries.py sources SOURCE_DIR
      No source file outside programs/, platform/win32/ and tests/e2e/ includes <windows.h> or
      another header of the Windows API.

Prints every problem found, one a line, and exits 1 when there is one.
"""

import os
import re
import struct
import subprocess
import sys

SKIPPED = 77
PROGRAMS = ("kavrun.exe", "kavedit.exe")

# DLLs that Windows always loads from its own system directory (known DLLs, or always loaded
# before the program's own directory is searched). winmm.dll is not one of them: the programs
# load it by its full path at run time.
ALLOWED_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "ole32.dll", "oleaut32.dll", "shell32.dll",
    "comctl32.dll", "msvcrt.dll", "advapi32.dll",
}
# comctl32.dll is no known DLL: only a manifest naming Common Controls 6 (the editor's) makes
# Windows take it from the system's side-by-side store. Without one, the launcher would load a
# comctl32.dll lying beside it on the disc.
ALLOWED_WITHOUT_COMMON_CONTROLS_6 = ALLOWED_DLLS - {"comctl32.dll"}

# kernel32 functions of Windows Vista and later that toolchains and runtimes are known to pull
# in. Importing one of them keeps a program from loading on Windows XP at all; the programs look
# such functions up at run time instead.
NOT_ON_XP = {
    "GetTickCount64", "SetDefaultDllDirectories", "SetDllDirectoryA", "SetDllDirectoryW",
    "AddDllDirectory", "InitializeSRWLock", "AcquireSRWLockExclusive", "AcquireSRWLockShared",
    "ReleaseSRWLockExclusive", "ReleaseSRWLockShared", "TryAcquireSRWLockExclusive",
    "InitializeConditionVariable", "SleepConditionVariableCS", "SleepConditionVariableSRW",
    "WakeConditionVariable", "WakeAllConditionVariable", "InitOnceExecuteOnce",
    "InitOnceBeginInitialize", "InitOnceComplete", "InitializeCriticalSectionEx",
    "GetSystemTimePreciseAsFileTime", "FlsAlloc", "FlsFree", "FlsGetValue", "FlsSetValue",
    "CreateEventExA", "CreateEventExW", "CreateMutexExA", "CreateMutexExW",
    "CreateSemaphoreExW", "GetFileInformationByHandleEx", "SetFileInformationByHandle",
    "GetFinalPathNameByHandleA", "GetFinalPathNameByHandleW", "CreateSymbolicLinkA",
    "CreateSymbolicLinkW", "QueryFullProcessImageNameA", "QueryFullProcessImageNameW",
    "CancelIoEx", "GetLocaleInfoEx", "LCMapStringEx", "CompareStringEx", "GetErrorMode",
}

# The most each program may weigh: a menu on a disc starts from it, and a small program loads
# fast from a slow drive.
SIZE_BUDGET = 256 * 1024

REMOVABLE_RUN_FROM_SWAP = 0x0400
RT_MANIFEST = 24
RT_VERSION = 16

SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".hxx", ".inl", ".c", ".cc", ".cpp", ".cxx")
# Headers of the Windows API: <windows.h> and the ones it is made of, and the ones beside it.
WINDOWS_HEADER = re.compile(
    r'^\s*#\s*include\s*[<"](windows|windef|winbase|winuser|wingdi|winnt|winreg|winerror|'
    r'windowsx|mmsystem|shellapi|shlobj|ole2|olectl|objbase|commctrl|winsock2?)\.h[>"]',
    re.IGNORECASE | re.MULTILINE)
ALLOWED_WINDOWS_DIRS = ("programs/", "platform/win32/", "tests/e2e/")
NOT_SOURCE_DIRS = ("build", "demo", "dist", ".git")


# --- Reading a PE file --------------------------------------------------------------------------

class PeFile:
    """The parts of a PE file the checks need: its sections and its resources."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("no MZ header")
        (pe,) = struct.unpack_from("<I", data, 0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        coff = pe + 4
        self.machine, section_count, self.link_time = struct.unpack_from("<HHI", data, coff)
        (optional_size,) = struct.unpack_from("<H", data, coff + 16)
        (self.characteristics,) = struct.unpack_from("<H", data, coff + 18)
        optional = coff + 20
        (self.magic,) = struct.unpack_from("<H", data, optional)
        directories = optional + (96 if self.magic == 0x10B else 112)
        (directory_count,) = struct.unpack_from("<I", data, directories - 4)
        self.resource_rva, self.resource_size = (
            struct.unpack_from("<II", data, directories + 2 * 8) if directory_count > 2
            else (0, 0))
        self.sections = []
        table = optional + optional_size
        for i in range(section_count):
            entry = table + 40 * i
            virtual_size, virtual_address, raw_size, raw_offset = struct.unpack_from(
                "<IIII", data, entry + 8)
            self.sections.append((virtual_address, max(virtual_size, raw_size), raw_offset))

    def offset_of(self, rva):
        for virtual_address, size, raw_offset in self.sections:
            if virtual_address <= rva < virtual_address + size:
                return raw_offset + rva - virtual_address
        raise ValueError(f"address {rva:#x} lies in no section")

    def resources(self, resource_type):
        """The bytes of every resource of `resource_type` (every name, every language)."""
        if self.resource_rva == 0:
            return []
        base = self.offset_of(self.resource_rva)

        def entries(directory):
            named, numbered = struct.unpack_from("<HH", self.data, base + directory + 12)
            for i in range(named + numbered):
                yield struct.unpack_from("<II", self.data, base + directory + 16 + 8 * i)

        found = []

        def collect(directory):
            for _, target in entries(directory):
                if target & 0x80000000:
                    collect(target & 0x7FFFFFFF)
                else:
                    rva, size = struct.unpack_from("<II", self.data, base + target)
                    start = self.offset_of(rva)
                    found.append(self.data[start:start + size])

        for name, target in entries(0):
            if not name & 0x80000000 and name == resource_type and target & 0x80000000:
                collect(target & 0x7FFFFFFF)
        return found


def objdump_facts(objdump, path):
    """(file format, Magic, Subsystem, {dll: [functions]}) as objdump -p reports them."""
    output = subprocess.run([objdump, "-p", path], check=True, capture_output=True,
                            text=True).stdout
    file_format = re.search(r"file format (\S+)", output)
    magic = re.search(r"^Magic\s+([0-9a-fA-F]+)", output, re.MULTILINE)
    subsystem = re.search(r"^Subsystem\s+([0-9a-fA-F]+)", output, re.MULTILINE)
    imports = {}
    current = None
    for line in output.splitlines():
        name = re.match(r"\s*DLL Name: (\S+)", line)
        if name:
            current = imports.setdefault(name.group(1).lower(), [])
            continue
        if current is None:
            continue
        if not line.strip():
            current = None
            continue
        member = re.match(r"\s*[0-9a-fA-F]+\s+\d+\s+(\S+)", line)
        if member:
            current.append(member.group(1))
    return (file_format.group(1) if file_format else None,
            int(magic.group(1), 16) if magic else None,
            int(subsystem.group(1), 16) if subsystem else None,
            imports)


# --- The checks ------------------------------------------------------------------------------

def check_program(path, objdump, name):
    problems = []
    file_format, magic, subsystem, imports = objdump_facts(objdump, path)
    if file_format != "pei-i386":
        problems.append(f"{name}: file format {file_format}, not pei-i386")
    if magic != 0x10B:
        problems.append(f"{name}: optional header magic {magic}, not 0x10b (PE32)")
    if subsystem != 2:
        problems.append(f"{name}: subsystem {subsystem}, not 2 (Windows GUI)")
    if not imports:
        problems.append(f"{name}: objdump lists no imports at all")
    allowed = ALLOWED_DLLS if name == "kavedit.exe" else ALLOWED_WITHOUT_COMMON_CONTROLS_6
    for dll, functions in sorted(imports.items()):
        if dll not in allowed:
            problems.append(f"{name}: imports {dll}, which Windows may load from the disc")
        if dll == "kernel32.dll":
            for function in sorted(set(functions) & NOT_ON_XP):
                problems.append(f"{name}: imports {function}, which Windows XP lacks")

    with open(path, "rb") as file:
        pe = PeFile(file.read())
    if pe.machine != 0x14C:
        problems.append(f"{name}: machine {pe.machine:#x}, not 0x14c (i386)")
    # The same sources give the same bytes only without the time of linking.
    if pe.link_time != 0:
        problems.append(f"{name}: link time {pe.link_time:#x} in the PE header, not 0")
    wants_swap = name == "kavrun.exe"
    if wants_swap and not pe.characteristics & REMOVABLE_RUN_FROM_SWAP:
        problems.append(f"{name}: not marked run-from-swap on removable media (0x0400)")

    manifests = pe.resources(RT_MANIFEST)
    if len(manifests) != 1:
        problems.append(f"{name}: {len(manifests)} application manifests, not 1")
    else:
        manifest = manifests[0].decode("utf-8", "replace")
        if not re.search(r'requestedExecutionLevel\s+level="asInvoker"', manifest):
            problems.append(f"{name}: manifest does not run it asInvoker")
        if "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" not in manifest:
            problems.append(f"{name}: manifest does not name Windows 10 as supported")
        # Per-monitor awareness where Windows has it, the system's resolution before that:
        # without either, Windows stretches the menu as a bitmap on a high-DPI screen.
        if not re.search(r"<dpiAwareness[^>]*>\s*PerMonitorV2\b", manifest):
            problems.append(f"{name}: manifest does not declare dpiAwareness PerMonitorV2")
        if not re.search(r"<dpiAware[\s>][^<]*true", manifest):
            problems.append(f"{name}: manifest has no dpiAware fallback for older Windows")
        common_controls = "Microsoft.Windows.Common-Controls" in manifest
        if name == "kavedit.exe" and not common_controls:
            problems.append(f"{name}: manifest asks for no Common Controls 6")
        if name == "kavrun.exe" and common_controls:
            problems.append(f"{name}: manifest asks for Common Controls 6, which it never uses")

    # Version information is UTF-16; a key and its value are apart by a NUL and padding.
    versions = [version[:len(version) // 2 * 2].decode("utf-16-le", "replace")
                for version in pe.resources(RT_VERSION)]
    if not any(re.search("CompanyName\0+Kavetta\0", version) for version in versions):
        problems.append(f"{name}: no version information of the company Kavetta")
    return problems


def check_programs(build_dir, objdump):
    present = [name for name in PROGRAMS if os.path.isfile(os.path.join(build_dir, name))]
    if not present:
        print(f"SKIPPED: no {' or '.join(PROGRAMS)} in {build_dir}; "
              "build them with: cmake --preset win32 && cmake --build --preset win32")
        return SKIPPED
    problems = [f"{name}: missing beside the other program in {build_dir}"
                for name in PROGRAMS if name not in present]
    for name in present:
        problems += check_program(os.path.join(build_dir, name), objdump, name)
    return report(problems, f"{', '.join(present)} in {build_dir}")


def check_sizes(build_dir):
    present = [name for name in PROGRAMS if os.path.isfile(os.path.join(build_dir, name))]
    if not present:
        print(f"SKIPPED: no {' or '.join(PROGRAMS)} in {build_dir}")
        return SKIPPED
    problems = [f"{name}: missing beside the other program in {build_dir}"
                for name in PROGRAMS if name not in present]
    for name in present:
        size = os.path.getsize(os.path.join(build_dir, name))
        print(f"{name}: {size} bytes ({size / 1024:.1f} KiB) of {SIZE_BUDGET} "
              f"({SIZE_BUDGET // 1024} KiB); {SIZE_BUDGET - size} bytes to spare")
        if size > SIZE_BUDGET:
            problems.append(f"{name}: {size} bytes, over its budget of {SIZE_BUDGET} bytes")
    return report(problems, f"{', '.join(present)} within {SIZE_BUDGET // 1024} KiB each")


def check_sources(source_dir):
    problems = []
    for root, dirs, files in os.walk(source_dir):
        relative_root = os.path.relpath(root, source_dir).replace(os.sep, "/")
        if relative_root == ".":
            dirs[:] = [d for d in dirs if d not in NOT_SOURCE_DIRS]
            relative_root = ""
        else:
            relative_root += "/"
        if relative_root.startswith(ALLOWED_WINDOWS_DIRS):
            continue
        for file_name in files:
            if not file_name.lower().endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(root, file_name)
            with open(path, "r", encoding="latin-1") as file:
                for match in WINDOWS_HEADER.finditer(file.read()):
                    problems.append(f"{relative_root}{file_name}: {match.group(0).strip()}")
    return report(problems, f"the sources in {source_dir}")


def report(problems, what):
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"OK: {what}")
    return 0


def main(argv):
    if len(argv) == 4 and argv[1] == "programs":
        return check_programs(argv[2], argv[3])
    if len(argv) == 3 and argv[1] == "sizes":
        return check_sizes(argv[2])
    if len(argv) == 3 and argv[1] == "sources":
        return check_sources(argv[2])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
