#!/usr/bin/env python3
"""Checks what the shipped programs are made of, and where <windows.h> may be included.

  check_binaries.py programs BUILD_DIR OBJDUMP
      kavrun.exe, kavedit.exe and kavcheck.exe in BUILD_DIR (the win32 preset's build
      directory) must be: 32-bit (PE32, i386) programs, Windows GUI programs (subsystem 2) but
      kavcheck.exe, a console program (subsystem 3); importing only DLLs that Windows
      always loads from its own directory, and none of the kernel32 functions that Windows XP
      lacks; carrying an application manifest that runs them asInvoker, names Windows 10
      among the supported systems, and declares them per-monitor DPI-aware (PerMonitorV2, with
      the older dpiAware as the fallback) (kavedit's also asks for Common Controls 6, kavrun's does
      not, nor does kavcheck's); carrying version information of the company "Kavetta"; no link time in the PE
      header (TimeDateStamp 0). kavrun.exe must be marked
      "run from swap when on removable media" (0x0400). Exit code 77 (skipped) when no
      program has been built.

  check_binaries.py sizes BUILD_DIR
      Prints the size of kavrun.exe and kavedit.exe in BUILD_DIR (stripped, statically linked,
      as the win32 preset builds them) against their budgets (kavrun.exe 104 KiB, kavedit.exe
      144 KiB), and fails when either is over its budget. Below each size, the table of what
      the program is made of, from the linker's map beside it (NAME.map): bytes by library,
      and the largest objects. Exit code 77 (skipped) when neither program has been built.

  check_binaries.py runtime BUILD_DIR
      Neither program for a disc (kavrun.exe, kavedit.exe) links the DWARF unwinder
      (libgcc_eh), the POSIX thread library (winpthreads), emulated thread-local storage or the
      C++ exception runtime (kavcheck.exe, which keeps them, is not checked here): no object of theirs and none of their symbols in the program's linker map; and
      no runtime pseudo-relocation, which the programs' own relocator does not apply. And
      kavrun.exe links none of the editor's parts of the Win32 layer (child-window controls,
      their reader objects, frames and links, the input box, the Open dialog), which it takes
      stand-ins for: no function of theirs in its map.
      Exit code 77 (skipped) when neither program has been built.

  check_binaries.py icons BUILD_DIR
      kavrun.exe, kavedit.exe and kavcheck.exe each carry an icon group (the first is the one
      Explorer shows) with images of 16, 32, 48 and 256 pixels, each image present; the three
      programs' icons differ. Exit code 77 (skipped) when no program has been built.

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
# The two programs for a disc: size budgets, and none of the runtime that would never run.
# (kavcheck.exe keeps it: its std::filesystem is built with exceptions and threads.)
PROGRAMS = ("kavrun.exe", "kavedit.exe")
# Every program of the release: each starts on Windows XP and carries no runtime it never runs.
SHIPPED = ("kavrun.exe", "kavedit.exe", "kavcheck.exe")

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

# The most each program may weigh, in bytes: a menu on a disc starts from it, and a small
# program loads fast from a slow drive.
SIZE_BUDGETS = {"kavrun.exe": 104 * 1024, "kavedit.exe": 144 * 1024}

# Runtime libraries the shipped programs must not link, by the archive that holds them, and
# symbols that only they define: the programs run one thread and never unwind (their throw
# helpers end the program, runtime_without_exceptions.cpp).
FORBIDDEN_ARCHIVES = {
    "libgcc_eh.a": "the DWARF unwinder (libgcc_eh)",
    "libpthread.a": "winpthreads",
    "libwinpthread.a": "winpthreads",
}
FORBIDDEN_SYMBOL = re.compile(r"^_?(_Unwind_\w+|__emutls_\w+|pthread_\w+|__register_frame_info\w*)$")
# Objects of libstdc++ that hold the exception runtime (throwing, catching, the personality
# routine, the per-thread exception globals).
EXCEPTION_RUNTIME_OBJECT = re.compile(r"^(eh_\w+|functexcept|cow-stdexcept|stdexcept)\.o$")
# The list of places the C runtime's pseudo-relocator would patch: it must stay empty, as the
# programs' own relocator applies none (runtime_without_exceptions.cpp).
PSEUDO_RELOCATIONS = ".rdata_runtime_pseudo_reloc"
# Functions that only the editor's parts of the Win32 layer define (kav_win32_editor), by their
# mangled names in a linker map: the launcher links stand-ins for those parts.
EDITOR_ONLY_FUNCTION = re.compile(
    r"ChildWindows6create|inputBoxProc|17ControlAccessible|Win32WindowPeer9frameProc|"
    r"Win32WindowPeer8linkProc|openFileName")
WITHOUT_EDITOR_PARTS = ("kavrun.exe",)
# Table rows of the largest objects.
LARGEST_OBJECTS = 15
# The object that link-time optimisation makes of the programs' own code (one partition:
# /tmp/ccXXXXXX.lto.o; several: ccXXXXXX.ltrans0.ltrans.o), named in the table as what it is,
# with its largest functions and data (a section each) below the largest objects.
LTO_OBJECT = re.compile(r"^cc\w+\.(lto|ltrans\d+\.ltrans)\.o$")
OWN_CODE = "own code (link-time optimised)"

# Sizes of the images each program's icon must hold, in pixels (a width of 256 is 0 in a group).
ICON_SIZES = (16, 32, 48, 256)
ICON_PROGRAMS = ("kavrun.exe", "kavedit.exe", "kavcheck.exe")
RT_ICON = 3
RT_GROUP_ICON = 14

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
        return [data for _, data in self.named_resources(resource_type)]

    def named_resources(self, resource_type):
        """(name, bytes) of every resource of `resource_type`, in the directory's order (every
        language); a name is its number, or its string in capitals."""
        if self.resource_rva == 0:
            return []
        base = self.offset_of(self.resource_rva)

        def entries(directory):
            named, numbered = struct.unpack_from("<HH", self.data, base + directory + 12)
            for i in range(named + numbered):
                yield struct.unpack_from("<II", self.data, base + directory + 16 + 8 * i)

        found = []

        def name_of(entry_name):
            if not entry_name & 0x80000000:
                return entry_name
            offset = base + (entry_name & 0x7FFFFFFF)
            (length,) = struct.unpack_from("<H", self.data, offset)
            return self.data[offset + 2:offset + 2 + 2 * length].decode("utf-16-le").upper()

        def collect(directory, resource_name):
            for _, target in entries(directory):
                if target & 0x80000000:
                    collect(target & 0x7FFFFFFF, resource_name)
                else:
                    rva, size = struct.unpack_from("<II", self.data, base + target)
                    start = self.offset_of(rva)
                    found.append((resource_name, self.data[start:start + size]))

        for name, target in entries(0):
            if not name & 0x80000000 and name == resource_type and target & 0x80000000:
                for resource_name, named_target in entries(target & 0x7FFFFFFF):
                    if named_target & 0x80000000:
                        collect(named_target & 0x7FFFFFFF, name_of(resource_name))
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
    wanted_subsystem = 3 if name == "kavcheck.exe" else 2
    if subsystem != wanted_subsystem:
        kind = "Windows console" if wanted_subsystem == 3 else "Windows GUI"
        problems.append(f"{name}: subsystem {subsystem}, not {wanted_subsystem} ({kind})")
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
        if name in ("kavrun.exe", "kavcheck.exe") and common_controls:
            problems.append(f"{name}: manifest asks for Common Controls 6, which it never uses")

    # Version information is UTF-16; a key and its value are apart by a NUL and padding.
    versions = [version[:len(version) // 2 * 2].decode("utf-16-le", "replace")
                for version in pe.resources(RT_VERSION)]
    if not any(re.search("CompanyName\0+Kavetta\0", version) for version in versions):
        problems.append(f"{name}: no version information of the company Kavetta")
    return problems


def check_programs(build_dir, objdump):
    present = [name for name in SHIPPED if os.path.isfile(os.path.join(build_dir, name))]
    if not present:
        print(f"SKIPPED: no {' or '.join(SHIPPED)} in {build_dir}; "
              "build them with: cmake --preset win32 && cmake --build --preset win32")
        return SKIPPED
    problems = [f"{name}: missing beside the other program in {build_dir}"
                for name in SHIPPED if name not in present]
    for name in present:
        problems += check_program(os.path.join(build_dir, name), objdump, name)
    return report(problems, f"{', '.join(present)} in {build_dir}")


# --- Reading a linker map (GNU ld -Map) ----------------------------------------------------------

class LinkMap:
    """What a GNU ld map says of a program: the bytes each input object adds to the program's
    loaded sections, the archive members the linker took, and the symbols it placed.

    An object is named as the linker names it: `archive.a(member.o)` or a path to an `.o`
    file; `library` is the archive's (or the object file's) own name without its folder."""

    # An input section on one line, or its address, size and file on the line after its name.
    INPUT = re.compile(r"^ (\S+)?\s+0x([0-9a-fA-F]+)\s+0x([0-9a-fA-F]+)\s+(\S.*?)\s*$")
    SECTION_NAME_ALONE = re.compile(r"^ (\S+)\s*$")
    OUTPUT_SECTION = re.compile(r"^(\.\S+)")
    SYMBOL = re.compile(r"^\s+0x[0-9a-fA-F]+\s+([A-Za-z_.$?@][^\s=]*)\s*$")
    MEMBER = re.compile(r"^(\S+\.a)\((.+)\)$")
    # What the linker script itself puts there (LONG 0x0, *fill*), no object's bytes.
    LINKER_STATEMENT = re.compile(r"^(\*|[A-Z]+ 0x)")

    def __init__(self, text):
        self.bytes_by_object = {}
        self.bytes_by_section = {}  # input section name -> bytes, every object together
        self.own_code_sections = {}  # input section name -> loaded bytes, own code only
        self.members = set()
        self.symbols = {}
        head, _, memory_map = text.partition("Linker script and memory map")
        for line in head.split("Discarded input sections", 1)[0].splitlines():
            member = self.MEMBER.match(line.strip())
            if member and not line.startswith(" "):
                self.members.add(self.split(line.strip()))
        output_section = None
        pending_name = None
        current_object = None
        for line in memory_map.splitlines():
            output = self.OUTPUT_SECTION.match(line)
            if output:
                output_section = output.group(1)
                pending_name = current_object = None
                continue
            alone = self.SECTION_NAME_ALONE.match(line)
            if alone and not line.startswith("  "):
                pending_name = alone.group(1)
                continue
            found = self.INPUT.match(line)
            if found and (found.group(1) or pending_name) and \
                    not self.LINKER_STATEMENT.match(found.group(4)):
                section_name = found.group(1) or pending_name
                pending_name = None
                current_object = found.group(4)
                self.bytes_by_section[section_name] = \
                    self.bytes_by_section.get(section_name, 0) + int(found.group(3), 16)
                if output_section in (".bss", ".stab", ".stabstr") or \
                        (output_section or "").startswith(".debug"):
                    continue
                size = int(found.group(3), 16)
                if size:
                    self.bytes_by_object[current_object] = \
                        self.bytes_by_object.get(current_object, 0) + size
                    if self.split(current_object)[0] == OWN_CODE:
                        self.own_code_sections[section_name] = \
                            self.own_code_sections.get(section_name, 0) + size
                continue
            pending_name = None
            symbol = self.SYMBOL.match(line)
            if symbol and current_object is not None:
                self.symbols.setdefault(symbol.group(1), current_object)

    @classmethod
    def split(cls, name):
        """(library, object) of an object's name in the map."""
        member = cls.MEMBER.match(name)
        if member:
            return os.path.basename(member.group(1)), member.group(2)
        if LTO_OBJECT.match(os.path.basename(name)):
            return OWN_CODE, OWN_CODE
        return os.path.basename(name), os.path.basename(name)

    def bytes_by_library(self):
        totals = {}
        for name, size in self.bytes_by_object.items():
            library = self.split(name)[0]
            totals[library] = totals.get(library, 0) + size
        return totals


def read_link_map(build_dir, name):
    """The LinkMap of program `name` (NAME.map beside it), or None when there is none."""
    path = os.path.join(build_dir, os.path.splitext(name)[0] + ".map")
    if not os.path.isfile(path):
        return None
    with open(path, "r", encoding="latin-1") as file:
        return LinkMap(file.read())


def size_table(link_map):
    """The lines of the table of what a program is made of: bytes by library, then the largest
    objects, each with its share of all the bytes the map accounts for."""
    libraries = link_map.bytes_by_library()
    total = sum(libraries.values()) or 1
    lines = [f"  {'bytes':>8}  {'share':>5}  library"]
    for library, size in sorted(libraries.items(), key=lambda item: (-item[1], item[0])):
        lines.append(f"  {size:8d}  {100 * size / total:4.1f}%  {library}")
    lines.append(f"  {'bytes':>8}  {'share':>5}  largest objects")
    largest = sorted(link_map.bytes_by_object.items(), key=lambda item: (-item[1], item[0]))
    for name, size in largest[:LARGEST_OBJECTS]:
        library, member = link_map.split(name)
        shown = member if library == member else f"{library}({member})"
        lines.append(f"  {size:8d}  {100 * size / total:4.1f}%  {shown}")
    if link_map.own_code_sections:
        lines.append(f"  {'bytes':>8}  {'share':>5}  largest functions and data of the {OWN_CODE}")
        largest = sorted(link_map.own_code_sections.items(), key=lambda item: (-item[1], item[0]))
        largest = largest[:LARGEST_OBJECTS]
        names = demangled([section.partition("$")[2] or section for section, _ in largest])
        for (_, size), name in zip(largest, names):
            lines.append(f"  {size:8d}  {100 * size / total:4.1f}%  {name}")
    return lines


def demangled(symbols):
    """`symbols` as C++ declarations where a c++filt is at hand, else as they are (-n: the
    names in the map have no leading underscore added)."""
    for tool in ("i686-w64-mingw32-c++filt", "c++filt"):
        try:
            result = subprocess.run([tool, "-n"], input="\n".join(symbols), capture_output=True,
                                    text=True)
        except OSError:
            continue
        names = result.stdout.splitlines()
        if result.returncode == 0 and len(names) == len(symbols):
            return names
    return symbols


def check_sizes(build_dir):
    present = [name for name in PROGRAMS if os.path.isfile(os.path.join(build_dir, name))]
    if not present:
        print(f"SKIPPED: no {' or '.join(PROGRAMS)} in {build_dir}")
        return SKIPPED
    problems = [f"{name}: missing beside the other program in {build_dir}"
                for name in PROGRAMS if name not in present]
    for name in present:
        size = os.path.getsize(os.path.join(build_dir, name))
        budget = SIZE_BUDGETS[name]
        print(f"{name}: {size} bytes ({size / 1024:.1f} KiB) of {budget} "
              f"({budget // 1024} KiB); {budget - size} bytes to spare")
        link_map = read_link_map(build_dir, name)
        if link_map is None:
            print(f"  (no linker map {os.path.splitext(name)[0]}.map beside it)")
        else:
            print("\n".join(size_table(link_map)))
        if size > budget:
            problems.append(f"{name}: {size} bytes, over its budget of {budget} bytes")
    budgets = ", ".join(f"{name} {SIZE_BUDGETS[name] // 1024} KiB" for name in present)
    return report(problems, f"{', '.join(present)} within their budgets ({budgets})")


def runtime_problems(name, link_map):
    """What `link_map` shows of the libraries a shipped program must not link."""
    problems = []
    taken = {}
    for library, member in link_map.members | {
            link_map.split(obj) for obj in link_map.bytes_by_object}:
        if library in FORBIDDEN_ARCHIVES:
            taken.setdefault(FORBIDDEN_ARCHIVES[library], set()).add(member)
        elif library == "libstdc++.a" and EXCEPTION_RUNTIME_OBJECT.match(member):
            taken.setdefault("the C++ exception runtime (libstdc++)", set()).add(member)
    for what, members in sorted(taken.items()):
        problems.append(f"{name}: links {what}: {', '.join(sorted(members))}")
    pseudo_relocations = link_map.bytes_by_section.get(PSEUDO_RELOCATIONS, 0)
    if pseudo_relocations:
        problems.append(f"{name}: holds {pseudo_relocations} bytes of runtime pseudo-relocations "
                        "(data imported from a DLL without an import), which its relocator "
                        "does not apply: it ends at start")
    symbols = sorted(symbol for symbol in link_map.symbols if FORBIDDEN_SYMBOL.match(symbol))
    if symbols:
        shown = ", ".join(symbols[:5]) + (", ..." if len(symbols) > 5 else "")
        problems.append(f"{name}: defines symbols of the unwinder or the thread library: {shown}")
    return problems


def check_runtime(build_dir):
    present = [name for name in PROGRAMS if os.path.isfile(os.path.join(build_dir, name))]
    if not present:
        print(f"SKIPPED: no {' or '.join(PROGRAMS)} in {build_dir}")
        return SKIPPED
    problems = []
    for name in PROGRAMS:
        link_map = read_link_map(build_dir, name)
        if link_map is None:
            problems.append(f"{name}: no linker map {os.path.splitext(name)[0]}.map "
                            f"in {build_dir}")
            continue
        if not link_map.bytes_by_object:
            problems.append(f"{name}: its linker map places no object at all")
        problems += runtime_problems(name, link_map)
        if name in WITHOUT_EDITOR_PARTS:
            problems += editor_parts_problems(name, link_map)
    return report(problems, f"{', '.join(PROGRAMS)} without the unwinder, winpthreads and "
                            f"the exception runtime; {', '.join(WITHOUT_EDITOR_PARTS)} without "
                            "the editor's Win32 parts")


def editor_parts_problems(name, link_map):
    """What `link_map` shows of the editor's parts of the Win32 layer."""
    found = sorted({section.partition("$")[2] for section in link_map.bytes_by_section
                    if section.startswith(".text$") and EDITOR_ONLY_FUNCTION.search(section)})
    if not found:
        return []
    shown = demangled(found[:3])
    return [f"{name}: links the editor's Win32 parts: {', '.join(shown)}"
            + (", ..." if len(found) > 3 else "")]


def icon_groups(pe):
    """[(group name, [(width, height, icon id)])] of every icon group, in the directory's order
    (the first is the one Explorer shows for the file)."""
    groups = []
    for resource_name, data in pe.named_resources(RT_GROUP_ICON):
        images = []
        if len(data) >= 6:
            (count,) = struct.unpack_from("<H", data, 4)
            for i in range(count):
                entry = 6 + 14 * i
                if entry + 14 > len(data):
                    break
                width, height = data[entry], data[entry + 1]
                (icon_id,) = struct.unpack_from("<H", data, entry + 12)
                images.append((width or 256, height or 256, icon_id))
        groups.append((resource_name, images))
    return groups


def check_program_icon(path, name):
    """The problems of one program's icon, and the bytes of its images (to tell programs
    apart)."""
    with open(path, "rb") as file:
        pe = PeFile(file.read())
    groups = icon_groups(pe)
    if not groups:
        return [f"{name}: carries no icon"], None
    _, images = groups[0]
    problems = []
    icons = dict(pe.named_resources(RT_ICON))
    sizes = sorted({width for width, height, _ in images if width == height})
    for wanted in ICON_SIZES:
        if wanted not in sizes:
            problems.append(f"{name}: its icon has no image of {wanted} x {wanted} pixels")
    for width, height, icon_id in images:
        if icon_id not in icons or not icons[icon_id]:
            problems.append(f"{name}: its icon's {width} x {height} image ({icon_id}) is missing")
    return problems, b"".join(icons.get(icon_id, b"") for _, _, icon_id in images)


def check_icons(build_dir):
    present = [name for name in ICON_PROGRAMS if os.path.isfile(os.path.join(build_dir, name))]
    if not present:
        print(f"SKIPPED: no {' or '.join(ICON_PROGRAMS)} in {build_dir}")
        return SKIPPED
    problems = [f"{name}: missing beside the other programs in {build_dir}"
                for name in ICON_PROGRAMS if name not in present]
    pictures = {}
    for name in present:
        found, picture = check_program_icon(os.path.join(build_dir, name), name)
        problems += found
        if picture:
            pictures[name] = picture
    names = sorted(pictures)
    for i, first in enumerate(names):
        for second in names[i + 1:]:
            if pictures[first] == pictures[second]:
                problems.append(f"{first} and {second} carry the same icon")
    return report(problems, f"the icons of {', '.join(present)}")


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
    if len(argv) == 3 and argv[1] == "runtime":
        return check_runtime(argv[2])
    if len(argv) == 3 and argv[1] == "icons":
        return check_icons(argv[2])
    if len(argv) == 3 and argv[1] == "sources":
        return check_sources(argv[2])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
