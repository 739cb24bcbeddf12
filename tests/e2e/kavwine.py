"""Running Kavetta's Windows programs under Wine on a virtual X screen, and looking at them.

Shared by the end-to-end suite and the demo runner. Python standard library only.

Display slots: ctest runs several e2e tests at once, each on a slot of its own (its resource
allocation: the tests ask for one "displays" slot, the resources file the build writes names
how many there are, and ctest tells each test which one it got in CTEST_RESOURCE_GROUP_0_DISPLAYS).
A slot is one X server (Xvfb, so its own pointer and keyboard) and one Wine prefix: slot 0 is the
suite's display number and build/e2e, slot N the display number SLOT_DISPLAYS * N after it and
build/e2e/slot-N. A test run without ctest's allocation (by hand, the demo runner) takes slot 0.
The first test on a slot starts its Xvfb and makes its prefix (under the slot's lock file, which
the test then holds to its end); `fixture.py setup` makes slot 0 before any test, `fixture.py
cleanup` ends every slot's processes and servers. Each test then uses a `Session`, which maps its
own disc folder as drive D:, starts the programs, reads windows and message boxes through
winprobe.exe, drives the pointer with xdotool, takes screenshots with ImageMagick's `import`, and
at its end stops every process it started.

High-DPI screens: use_dpi(120), use_dpi(144) or use_dpi(192) moves everything after it to a
screen of that resolution: its own Xvfb (the display number after the slot's for 120 and 144,
which never run at the same time, the one after that for 192), as large in pixels as the
1024 x 768 screen scaled by DPI / 96, and its own prefix (the slot's wineprefix-DPI, a copy of
the slot's prefix with `LogPixels` set). use_dpi(96) moves back.

Environment overrides, for running beside another suite on the same machine:
  KAV_E2E_WIN32_DIR  where kavrun.exe and e2e/winprobe.exe are (default build/win32)
  KAV_E2E_DIR        the suite's state: prefixes, discs, screenshots, logs (default build/e2e)
  KAV_E2E_DISPLAY    the X display number of slot 0 (default 57); every slot takes
                     SLOT_DISPLAYS numbers from its own on, so slots 0 to 7 take 57 to 80
"""

import fcntl
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import time
import unittest
import zlib

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WIN32_DIR = os.environ.get("KAV_E2E_WIN32_DIR", os.path.join(SOURCE_DIR, "build", "win32"))
SUITE_DIR = os.environ.get("KAV_E2E_DIR", os.path.join(SOURCE_DIR, "build", "e2e"))
SUITE_DISPLAY_NUMBER = int(os.environ.get("KAV_E2E_DISPLAY", "57"))

# The resolution of the screen in use (use_dpi), and the high ones the suite can switch to, each
# with its display number's offset from the slot's. Two screens share a number: each stops its
# Xvfb before the next starts (tearDownClass), so no more than three numbers are taken.
DPI = 96
HIGH_DPIS = {120: 1, 144: 1, 192: 2}
# How many display numbers one slot takes: its own and its high-DPI screens'.
SLOT_DISPLAYS = 1 + max(HIGH_DPIS.values())


def ctest_slot():
    """The display slot ctest gave this test (a resource group of type "displays"), or None
    when ctest allocated none. With several groups (a test that takes every slot, to run
    alone) the lowest."""
    slots = []
    for group in range(int(os.environ.get("CTEST_RESOURCE_GROUP_COUNT", "0") or 0)):
        value = os.environ.get("CTEST_RESOURCE_GROUP_%d_DISPLAYS" % group, "")
        # "id:3,slots:1"; a group may name several ids, separated by ";".
        for entry in value.split(";"):
            fields = dict(part.split(":", 1) for part in entry.split(",") if ":" in part)
            if fields.get("id", "").isdigit():
                slots.append(int(fields["id"]))
    return min(slots) if slots else None


def slot_dir(slot):
    """The state folder of display slot `slot`."""
    return SUITE_DIR if slot == 0 else os.path.join(SUITE_DIR, "slot-%d" % slot)


def slots_made():
    """The slots that have a state folder, slot 0 first."""
    found = [0]
    if os.path.isdir(SUITE_DIR):
        found += sorted(int(name[len("slot-"):]) for name in os.listdir(SUITE_DIR)
                        if name.startswith("slot-") and name[len("slot-"):].isdigit())
    return found


SLOT = ctest_slot() or 0
E2E_DIR = slot_dir(SLOT)
DISPLAY_NUMBER = SUITE_DISPLAY_NUMBER + SLOT_DISPLAYS * SLOT

KAVRUN = os.path.join(WIN32_DIR, "kavrun.exe")
KAVEDIT = os.path.join(WIN32_DIR, "kavedit.exe")
WINPROBE = os.path.join(WIN32_DIR, "e2e", "winprobe.exe")
LINKPROBE = os.path.join(WIN32_DIR, "e2e", "linkprobe.exe")
ACCPROBE = os.path.join(WIN32_DIR, "e2e", "accprobe.exe")
HOLDFILE = os.path.join(WIN32_DIR, "e2e", "holdfile.exe")

BASE_PREFIX = os.path.join(E2E_DIR, "wineprefix")
PREFIX = BASE_PREFIX
DISCS_DIR = os.path.join(E2E_DIR, "discs")
# Screenshots of every slot in one folder: their names are the tests'.
SHOTS_DIR = os.path.join(SUITE_DIR, "shots")
LOGS_DIR = os.path.join(E2E_DIR, "logs")
XVFB_PID_FILE = os.path.join(E2E_DIR, "xvfb.pid")
PREFIX_READY = os.path.join(PREFIX, ".kavetta-ready")

BASE_DISPLAY_NUMBER = DISPLAY_NUMBER
BASE_SCREEN_WIDTH = 1024
BASE_SCREEN_HEIGHT = 768
SCREEN_WIDTH = BASE_SCREEN_WIDTH
SCREEN_HEIGHT = BASE_SCREEN_HEIGHT

# ctest's SKIP_RETURN_CODE for the e2e tests.
SKIP_CODE = 77

# Timeouts, in seconds. Generous: a loaded CI machine starts Wine slowly.
START_TIMEOUT = 30
STEP_TIMEOUT = 10
PROBE_TIMEOUT = 60


class E2EError(AssertionError):
    """A wait timed out, or the environment could not be set up. An AssertionError, so a test
    that waited in vain for what it expects is reported as failed."""


_display_override = None


def display():
    """The X display every command of this module uses: the suite's Xvfb, unless
    use_display() named another one."""
    return _display_override or ":%d" % DISPLAY_NUMBER


def use_display(name):
    """Runs everything from now on on the X display `name` (for example the user's ":0")."""
    global _display_override
    _display_override = name


def wine_env(extra=None):
    """The environment every wine command of the suite runs with."""
    env = dict(os.environ)
    env.update({
        "DISPLAY": display(),
        "WINEPREFIX": PREFIX,
        "WINEARCH": "win32",
        "WINEDLLOVERRIDES": "mscoree,mshtml=",
        "WINEDEBUG": "-all",
    })
    env.pop("WINESERVER", None)
    if extra:
        env.update(extra)
    return env


JAPANESE_LOCALE = "ja_JP.UTF-8"


def _locale_known(name, locpath=None):
    """True when the C library can set the UTF-8 locale `name` (with LOCPATH `locpath`)."""
    env = dict(os.environ, LC_ALL=name)
    env.pop("LOCPATH", None)
    if locpath:
        env["LOCPATH"] = locpath
    charmap = subprocess.run(["locale", "charmap"], env=env, capture_output=True, text=True)
    return charmap.stdout.strip() == "UTF-8" and not charmap.stderr.strip()


def japanese_env():
    """The environment additions that give a Wine program the ANSI code page 932: Wine takes
    its code page from LC_ALL, and maps file names through that host locale, so the locale must
    exist. Made with localedef when missing: for the whole system where that is allowed (root),
    else in the suite's own folder, named by LOCPATH."""
    if _locale_known(JAPANESE_LOCALE):
        return {"LC_ALL": JAPANESE_LOCALE}
    # Tests on other slots may make it at the same time: one localedef at a time.
    os.makedirs(SUITE_DIR, exist_ok=True)
    with open(os.path.join(SUITE_DIR, "locales.lock"), "a+") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        return _made_japanese_env()


def _made_japanese_env():
    if _locale_known(JAPANESE_LOCALE):
        return {"LC_ALL": JAPANESE_LOCALE}
    subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8", JAPANESE_LOCALE],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if _locale_known(JAPANESE_LOCALE):
        return {"LC_ALL": JAPANESE_LOCALE}
    own = os.path.join(SUITE_DIR, "locales")
    os.makedirs(own, exist_ok=True)
    made = subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8",
                           os.path.join(own, JAPANESE_LOCALE)], capture_output=True, text=True)
    if not _locale_known(JAPANESE_LOCALE, own):
        raise E2EError("cannot make the locale %s (the Debian package locales has its sources): "
                       "%s" % (JAPANESE_LOCALE, made.stderr.strip()))
    return {"LC_ALL": JAPANESE_LOCALE, "LOCPATH": own}


def poll(check, timeout, what, interval=0.1):
    """Calls check() until it gives a true value, and returns that value; raises E2EError
    naming `what` when `timeout` seconds pass first."""
    deadline = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise E2EError("timed out after %gs waiting for %s" % (timeout, what))
        time.sleep(interval)


def holds_for(check, period, interval=0.2):
    """True when check() stays true at every look during `period` seconds."""
    deadline = time.monotonic() + period
    while True:
        if not check():
            return False
        if time.monotonic() >= deadline:
            return True
        time.sleep(interval)


def _alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().split(") ")[-1][:1] != "Z"
    except OSError:
        return False


def _cmdline(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return [part.decode(errors="replace") for part in f.read().split(b"\0") if part]
    except OSError:
        return []


def end_pid(pid, grace=5.0):
    """Ends process `pid`: SIGTERM, then SIGKILL when it is still there after `grace` s."""
    for sig, wait in ((signal.SIGTERM, grace), (signal.SIGKILL, grace)):
        try:
            os.kill(pid, sig)
        except ProcessLookupError:
            return
        deadline = time.monotonic() + wait
        while time.monotonic() < deadline:
            try:
                done, _ = os.waitpid(pid, os.WNOHANG)
                if done == pid:
                    return
            except ChildProcessError:
                pass
            if not _alive(pid):
                return
            time.sleep(0.05)


# --- the X server -------------------------------------------------------------------------

def _xvfb_pid():
    try:
        with open(XVFB_PID_FILE) as f:
            pid = int(f.read().strip())
    except (OSError, ValueError):
        return None
    cmd = _cmdline(pid)
    if _alive(pid) and cmd and os.path.basename(cmd[0]) == "Xvfb" and display() in cmd:
        return pid
    return None


def display_works():
    result = subprocess.run(["xdpyinfo", "-display", display()], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    return result.returncode == 0


def start_xvfb():
    """Starts the suite's Xvfb, or reuses the one a previous setup started. True when it
    started one. Raises E2EError when the display number is taken by a server not ours."""
    os.makedirs(E2E_DIR, exist_ok=True)
    if _xvfb_pid() is not None and display_works():
        return False
    # A lock file whose server is gone is stale; Xvfb replaces it and the old socket.
    lock = "/tmp/.X%d-lock" % DISPLAY_NUMBER
    try:
        with open(lock) as f:
            holder = int(f.read().strip() or "0")
    except (OSError, ValueError):
        holder = 0
    if (holder and _alive(holder)) or display_works():
        raise E2EError("display %s is in use by another X server (%s); set KAV_E2E_DISPLAY"
                       % (display(), lock))
    os.makedirs(LOGS_DIR, exist_ok=True)
    log = open(os.path.join(LOGS_DIR, "xvfb.log"), "ab")
    server = subprocess.Popen(
        ["Xvfb", display(), "-screen", "0", "%dx%dx24" % (SCREEN_WIDTH, SCREEN_HEIGHT),
         "-nolisten", "tcp", "-noreset"],
        stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
    log.close()
    with open(XVFB_PID_FILE, "w") as f:
        f.write("%d\n" % server.pid)
    try:
        poll(lambda: server.poll() is not None or display_works(), START_TIMEOUT,
             "Xvfb on %s" % display())
    except E2EError:
        end_pid(server.pid)
        raise
    if server.poll() is not None:
        raise E2EError("Xvfb on %s exited with %d; see %s" % (
            display(), server.returncode, os.path.join(LOGS_DIR, "xvfb.log")))
    return True


def stop_xvfb():
    pid = _xvfb_pid()
    if pid is not None:
        end_pid(pid)
    if os.path.exists(XVFB_PID_FILE):
        os.remove(XVFB_PID_FILE)


# --- the Wine prefix ----------------------------------------------------------------------

def _run_wine_tool(args, timeout):
    os.makedirs(LOGS_DIR, exist_ok=True)
    with open(os.path.join(LOGS_DIR, "prefix.log"), "ab") as log:
        subprocess.run(args, env=wine_env(), stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                       timeout=timeout, check=True)


def ensure_prefix():
    """Makes the suite's 32-bit Wine prefix, or reuses one made before. Wine draws its own
    frames and title bars (Managed and Decorated off), so no window manager is needed and
    window sizes are Windows' own."""
    if os.path.exists(PREFIX_READY):
        return
    os.makedirs(PREFIX, exist_ok=True)
    _run_wine_tool(["wineboot", "-i"], 600)
    for value in ("Managed", "Decorated"):
        _run_wine_tool(["wine", "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", value,
                        "/d", "N", "/f"], 120)
    _run_wine_tool(["wineserver", "-w"], 120)
    with open(PREFIX_READY, "w") as f:
        f.write("Managed=N Decorated=N\n")


def prefix_processes():
    """Linux pids of the processes that run in the suite's prefix (wineserver included)."""
    found = []
    marker = ("WINEPREFIX=" + PREFIX).encode()
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open("/proc/%s/environ" % entry, "rb") as f:
                if marker in f.read().split(b"\0") and _alive(int(entry)):
                    found.append(int(entry))
        except OSError:
            continue
    return found


def end_prefix_processes():
    """Ends every process of the prefix with `wineserver -k` and waits until they are gone."""
    if not os.path.isdir(PREFIX):
        return
    subprocess.run(["wineserver", "-k"], env=wine_env(), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=PROBE_TIMEOUT)
    try:
        poll(lambda: not prefix_processes(), STEP_TIMEOUT, "the prefix's processes to end")
    except E2EError:
        for pid in prefix_processes():
            end_pid(pid, grace=1.0)


def map_drive(letter, folder):
    """Makes `folder` the prefix's drive `letter` (a symlink in dosdevices)."""
    link = os.path.join(PREFIX, "dosdevices", letter.lower() + ":")
    if os.path.islink(link) or os.path.exists(link):
        os.remove(link)
    os.symlink(os.path.abspath(folder), link)


def windows_path(linux_path):
    """The Windows path of a Linux path through Wine's Z: drive."""
    return "Z:" + os.path.abspath(linux_path).replace("/", "\\")


# --- screenshots --------------------------------------------------------------------------

class Screenshot:
    """The whole screen as 8-bit RGB."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError("pixel %d,%d is off the %dx%d screen" % (x, y, self.width,
                                                                      self.height))
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def save_png(self, path):
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        rows = b"".join(b"\0" + self.rgb[y * self.width * 3:(y + 1) * self.width * 3]
                        for y in range(self.height))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data
                    + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0,
                                               0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(rows, 6)))
            f.write(chunk(b"IEND", b""))


def _parse_ppm(data):
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise E2EError("unexpected screenshot format %r" % fields[:1])
    width, height = int(fields[1]), int(fields[2])
    return Screenshot(width, height, data[pos:pos + width * height * 3])


def screenshot():
    """The screen as it is now, through ImageMagick's `import`."""
    result = subprocess.run(["import", "-display", display(), "-window", "root", "-depth", "8",
                             "ppm:-"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=PROBE_TIMEOUT)
    if result.returncode != 0:
        raise E2EError("import failed: %s" % result.stderr.decode(errors="replace"))
    return _parse_ppm(result.stdout)


# --- the pointer ----------------------------------------------------------------------------

def xdotool(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], env=wine_env(), check=True,
                   stdout=subprocess.DEVNULL, timeout=PROBE_TIMEOUT)


# --- winprobe -------------------------------------------------------------------------------

def winprobe(*args):
    """Runs winprobe.exe; returns (exit code, the JSON objects it printed)."""
    result = subprocess.run(["wine", WINPROBE] + [str(a) for a in args], env=wine_env(),
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, timeout=PROBE_TIMEOUT)
    objects = []
    for line in result.stdout.decode("latin-1").splitlines():
        line = line.strip()
        if line.startswith("{"):
            objects.append(json.loads(line))
    return result.returncode, objects


def winprobe_list(*args):
    """Runs winprobe.exe for a list (windows, message boxes) and returns the JSON objects it
    printed. Raises E2EError when it fails: an empty list must mean that nothing is there, never
    that the probe could not look."""
    code, objects = winprobe(*args)
    if code != 0:
        raise E2EError("winprobe %s failed with %d" % (" ".join(str(a) for a in args), code))
    return objects


def accprobe(*args, env=None):
    """Runs accprobe.exe (a window read as a screen reader reads it); returns (exit code, the
    JSON objects it printed). Names come as UTF-16 text in JSON escapes."""
    result = subprocess.run(["wine", ACCPROBE] + [str(a) for a in args], env=wine_env(env),
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, timeout=PROBE_TIMEOUT)
    objects = [json.loads(line) for line in result.stdout.decode("ascii").splitlines()
               if line.strip().startswith("{")]
    return result.returncode, objects


def metrics():
    code, objects = winprobe("metrics")
    if code != 0 or not objects:
        raise E2EError("winprobe metrics failed with %d" % code)
    return objects[0]


def menu_window_size(background_size, captioned, screen_metrics):
    """The outer size (width, height) of the launcher's window (and of the preview) for a
    background of background_size pixels: its client area is exactly the picture, inside the
    frame and title bar Windows draws for a captioned window (measured here as the outer size of
    one with an empty client area), or inside a one-pixel border without a caption."""
    width, height = background_size
    if captioned:
        return (width + screen_metrics["captionedEmptyWidth"],
                height + screen_metrics["captionedEmpty"])
    return width + 2, height + 2


# --- one test's programs --------------------------------------------------------------------

class Session:
    """The programs one test starts, its disc folder, and what it sees.

    Drive D: is the test's own disc folder build/e2e/discs/<name>, made empty at the start.
    close() ends every process the session started, by pid, and then whatever is left in the
    prefix, so the next test starts clean."""

    def __init__(self, name, disc=None, park=True):
        """`disc`: an existing folder to use as D: as it is, instead of a fresh one. `park`:
        move the pointer out of the way first."""
        if ctest_slot() is not None:
            # Under ctest, the first session of a program that did not go through main() (the
            # benchmarks) makes its slot ready itself.
            prepare_slot()
        self.name = name
        if disc is None:
            self.disc = os.path.join(DISCS_DIR, name)
            if os.path.isdir(self.disc):
                # A folder that an earlier run left immutable (see make_unwritable) first.
                subprocess.run(["chattr", "-R", "-i", self.disc], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
                shutil.rmtree(self.disc)
            os.makedirs(self.disc)
        else:
            self.disc = os.path.abspath(disc)
        # The programs' current directory: empty at the start, outside the disc.
        self.cwd = os.path.join(E2E_DIR, "cwd", name)
        if os.path.isdir(self.cwd):
            shutil.rmtree(self.cwd)
        os.makedirs(self.cwd)
        os.makedirs(LOGS_DIR, exist_ok=True)
        self._log_path = os.path.join(LOGS_DIR, name + ".log")
        self._processes = []
        self._unwritable = []
        self._undo = []  # what close() takes back out of the shared prefix, last first
        map_drive("d", self.disc)
        if park:
            park_pointer()

    def path(self, *parts):
        return os.path.join(self.disc, *parts)

    def make_unwritable(self, *parts):
        """Makes the folder at `parts` one where no file can be made, renamed or removed, not
        even by root (the immutable attribute; the suite's programs run as root, which ignores
        permissions). False when this file system or user cannot do that; undone at close()."""
        folder = self.path(*parts)
        done = subprocess.run(["chattr", "+i", folder], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0
        if done:
            self._unwritable.append(folder)
        return done

    def start(self, windows_exe, *args, env=None, cwd=None):
        """Starts `wine windows_exe args...` (for example D:\\MENU\\kavrun.exe) and returns
        its Popen. The Linux pid of the wine process is that of the Windows program. `cwd`: the
        Linux folder the program starts in (its current directory); self.cwd by default, so
        that nothing lands in the source tree."""
        if cwd is None:
            cwd = self.cwd
        with open(self._log_path, "ab") as log:
            process = subprocess.Popen(["wine", windows_exe] + list(args), env=wine_env(env),
                                       stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                       cwd=cwd)
        self._processes.append(process)
        return process

    def map_drive(self, letter, folder):
        """Makes `folder` the prefix's drive `letter` for this test; close() removes it, so no
        later test finds it."""
        map_drive(letter, folder)
        link = os.path.join(PREFIX, "dosdevices", letter.lower() + ":")
        self._undo.append(lambda: os.path.islink(link) and os.remove(link))

    def associate(self, extension, file_type):
        """Registers `extension` (".txt") as a file of `file_type` ("txtfile") in the prefix, as
        Windows has it and a fresh prefix does not; close() removes the registration again."""
        key = "HKCR\\" + extension
        _run_wine_tool(["wine", "reg", "add", key, "/ve", "/d", file_type, "/f"], PROBE_TIMEOUT)
        self._undo.append(lambda: _run_wine_tool(["wine", "reg", "delete", key, "/f"],
                                                 PROBE_TIMEOUT))

    def hold_file(self, windows_path):
        """Opens the file `windows_path` in holdfile.exe without sharing it, as another program
        may hold it, and returns once it is held. release_file(held) closes it; close() ends
        the holder anyway."""
        holder = subprocess.Popen(["wine", HOLDFILE, windows_path], env=wine_env(),
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, cwd=self.cwd)
        self._processes.append(holder)
        line = holder.stdout.readline()
        if line.strip() != b"held":
            raise E2EError("holdfile could not open %s (exit code %s)"
                           % (windows_path, holder.wait(timeout=STEP_TIMEOUT)))
        return holder

    def release_file(self, holder):
        """Closes the file that hold_file() opened, and waits until its holder has ended."""
        holder.stdin.close()
        holder.stdout.close()
        if self.wait_exit(holder) != 0:
            raise E2EError("holdfile ended with %d" % holder.returncode)

    def log_text(self):
        """What the session's programs and Wine wrote to their standard output and error."""
        try:
            with open(self._log_path, "rb") as f:
                return f.read().decode("utf-8", "replace")
        except OSError:
            return ""

    def close(self):
        for process in self._processes:
            if process.poll() is None:
                end_pid(process.pid)
                try:
                    process.wait(timeout=STEP_TIMEOUT)
                except subprocess.TimeoutExpired:
                    pass
            for pipe in (process.stdin, process.stdout):
                if pipe is not None and not pipe.closed:
                    pipe.close()
        self._processes = []
        if prefix_processes():
            end_prefix_processes()
        for folder in self._unwritable:
            subprocess.run(["chattr", "-i", folder], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        self._unwritable = []
        while self._undo:
            self._undo.pop()()

    # What the test sees.

    def windows(self, exe="kavrun.exe", visible=True):
        args = ["windows", "--exe", exe]
        if visible:
            args.append("--visible")
        return [w for w in winprobe_list(*args) if w["class"] != "#32770"]

    def wait_window(self, exe="kavrun.exe", timeout=START_TIMEOUT, check=None,
                    what="the launcher's window"):
        """Waits until `exe` shows exactly one visible window (other than a message box) for
        which check(window) holds, and returns it."""
        def found():
            shown = self.windows(exe)
            if len(shown) == 1 and (check is None or check(shown[0])):
                return shown[0]
            return None
        return poll(found, timeout, what, interval=0.2)

    def children(self, window):
        """Every descendant window of `window` (a winprobe window or its hwnd), as winprobe's
        `children` command describes them."""
        hwnd = window["hwnd"] if isinstance(window, dict) else window
        code, found = winprobe("children", hwnd)
        if code != 0:
            raise E2EError("winprobe children %s failed with %d" % (hwnd, code))
        return found

    def texts(self, window):
        """Every visible descendant of `window` with a text, with the pixels its text takes in
        its font and its client area, as winprobe's `texts` command describes them."""
        hwnd = window["hwnd"] if isinstance(window, dict) else window
        code, found = winprobe("texts", hwnd)
        if code != 0:
            raise E2EError("winprobe texts %s failed with %d" % (hwnd, code))
        return found

    def wait_message_box(self, exe="kavrun.exe", timeout=START_TIMEOUT):
        code, boxes = winprobe("msgboxes", "--exe", exe, "--wait", int(timeout * 1000))
        if code != 0 or not boxes:
            raise E2EError("no message box of %s within %gs" % (exe, timeout))
        return boxes[0]

    def message_boxes(self, exe="kavrun.exe"):
        return winprobe_list("msgboxes", "--exe", exe)

    def press(self, box, button_text="OK"):
        """Presses the button captioned `button_text` (ignoring "&") of a message box."""
        for button in box["buttons"]:
            if button["text"].replace("&", "") == button_text:
                code, _ = winprobe("press", box["hwnd"], button["id"])
                if code != 0:
                    raise E2EError("winprobe press failed with %d" % code)
                return
        raise E2EError("message box has no button %r: %r" % (button_text, box["buttons"]))

    def wait_exit(self, process, timeout=STEP_TIMEOUT):
        try:
            return process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise E2EError("the program did not end within %gs" % timeout)

    def wait_exit_without_message_box(self, process, exe, timeout=STEP_TIMEOUT):
        """Waits until `process` ends, looking for a message box of `exe` all the while: one
        that shows first fails the wait (a box looked for only after the end could never be
        seen)."""
        def ended_or_box():
            if process.poll() is not None:
                return "ended"
            boxes = self.message_boxes(exe)
            if boxes:
                return boxes
            return None
        seen = poll(ended_or_box, timeout, "%s to end" % exe, interval=0.1)
        if seen != "ended":
            raise E2EError("%s showed a message box before it ended: %r"
                           % (exe, [(b["title"], b["text"]) for b in seen]))
        return process.returncode

    def wait_colours(self, expected, timeout=STEP_TIMEOUT, what="the screen"):
        """Waits until every screen pixel (x, y) of `expected` has its colour (r, g, b);
        saves the last screenshot when it times out."""
        last = {}

        def matches():
            shot = screenshot()
            last["shot"] = shot
            last["seen"] = {xy: shot.pixel(*xy) for xy in expected}
            return all(last["seen"][xy] == tuple(colour) for xy, colour in expected.items())
        try:
            poll(matches, timeout, what)
        except E2EError as error:
            wrong = {xy: seen for xy, seen in last.get("seen", {}).items()
                     if seen != tuple(expected[xy])}
            path = self.save_shot(last["shot"], "failed") if "shot" in last else None
            raise E2EError("%s; expected %r, wrong pixels seen %r; screenshot %s"
                           % (error, expected, wrong, path))

    def wait_colour(self, x, y, colour, timeout=STEP_TIMEOUT, what=None):
        self.wait_colours({(x, y): colour}, timeout, what or "colour %r at %d,%d" % (colour, x, y))

    def pointer_to(self, window, x, y):
        """Moves the pointer to client pixel x, y of `window` (a winprobe window)."""
        xdotool("mousemove", window["client"]["left"] + x, window["client"]["top"] + y)

    def click(self, window, x, y, button=1):
        """Moves the pointer to client pixel x, y of `window` and clicks `button` there."""
        self.pointer_to(window, x, y)
        xdotool("click", button)

    def wait_client_colours(self, window, expected, timeout=STEP_TIMEOUT, what="the window"):
        """wait_colours for client pixels (x, y) of `window`."""
        left, top = window["client"]["left"], window["client"]["top"]
        self.wait_colours({(left + x, top + y): colour for (x, y), colour in expected.items()},
                          timeout, what)

    def save_shot(self, shot=None, label="shot"):
        shot = shot or screenshot()
        path = os.path.join(SHOTS_DIR, "%s-%s.png" % (self.name, label))
        shot.save_png(path)
        return path


def park_pointer(x=None, y=None):
    """Moves the pointer where no test window lies (by default the middle of the screen's right
    edge), so no button starts under it."""
    xdotool("mousemove", SCREEN_WIDTH - 1 if x is None else x,
            SCREEN_HEIGHT // 2 if y is None else y)


# --- high-DPI screens ---------------------------------------------------------------------------

def use_dpi(dpi):
    """Runs everything from now on on the screen of `dpi` (96 or one of HIGH_DPIS): its display,
    its size, its prefix. Starts nothing; start_xvfb() and ensure_dpi_prefix() do."""
    global DPI, PREFIX, PREFIX_READY, XVFB_PID_FILE, DISPLAY_NUMBER, SCREEN_WIDTH, SCREEN_HEIGHT
    if dpi != 96 and dpi not in HIGH_DPIS:
        raise ValueError("no screen of %d DPI" % dpi)
    DPI = dpi
    suffix = "" if dpi == 96 else "-%d" % dpi
    PREFIX = BASE_PREFIX + suffix
    PREFIX_READY = os.path.join(PREFIX, ".kavetta-ready")
    XVFB_PID_FILE = os.path.join(E2E_DIR, "xvfb%s.pid" % suffix)
    DISPLAY_NUMBER = BASE_DISPLAY_NUMBER + HIGH_DPIS.get(dpi, 0)
    SCREEN_WIDTH = BASE_SCREEN_WIDTH * dpi // 96
    SCREEN_HEIGHT = BASE_SCREEN_HEIGHT * dpi // 96


def ensure_dpi_prefix():
    """Makes the prefix of the screen in use (use_dpi) from the slot's own, which must exist:
    a copy with the screen's resolution in `LogPixels`, as a user sets it in the Control
    Panel. Reuses one made before."""
    if os.path.exists(PREFIX_READY):
        return
    base_ready = os.path.join(BASE_PREFIX, ".kavetta-ready")
    if not os.path.exists(base_ready):
        raise E2EError("the slot's prefix %s is not made (prepare_slot)" % BASE_PREFIX)
    if os.path.isdir(PREFIX):
        shutil.rmtree(PREFIX)
    subprocess.run(["cp", "-a", "--reflink=auto", BASE_PREFIX, PREFIX], check=True)
    os.remove(os.path.join(PREFIX, ".kavetta-ready"))
    _run_wine_tool(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                    "/t", "REG_DWORD", "/d", str(DPI), "/f"], 120)
    _run_wine_tool(["wineserver", "-w"], 120)
    with open(PREFIX_READY, "w") as f:
        f.write("Managed=N Decorated=N LogPixels=%d\n" % DPI)


def open_dpi_screen(dpi):
    """Moves to the screen of `dpi` and makes it ready: its Xvfb running, its prefix made, no
    program of that prefix left. On a failure the screen is closed again before the error goes
    on."""
    use_dpi(dpi)
    try:
        start_xvfb()
        ensure_dpi_prefix()
        end_prefix_processes()
    except BaseException:
        close_dpi_screen()
        raise


def close_dpi_screen():
    """Ends the programs and the Xvfb of the screen in use and moves back to the suite's own."""
    end_prefix_processes()
    stop_xvfb()
    use_dpi(96)


def end_dpi_screens():
    """Ends the processes of every high-DPI prefix and the Xvfb of every high-DPI screen, and
    moves back to the suite's own screen."""
    for dpi in HIGH_DPIS:
        use_dpi(dpi)
        end_prefix_processes()
        stop_xvfb()
    use_dpi(96)


# --- display slots ------------------------------------------------------------------------------

def use_slot(slot):
    """Runs everything from now on on display slot `slot`, on its screen of 96 DPI: its display
    number, its prefix, its state folder. Starts nothing; prepare_slot() does."""
    global SLOT, E2E_DIR, DISPLAY_NUMBER, BASE_DISPLAY_NUMBER, BASE_PREFIX, DISCS_DIR, LOGS_DIR
    SLOT = slot
    E2E_DIR = slot_dir(slot)
    DISPLAY_NUMBER = BASE_DISPLAY_NUMBER = SUITE_DISPLAY_NUMBER + SLOT_DISPLAYS * slot
    BASE_PREFIX = os.path.join(E2E_DIR, "wineprefix")
    DISCS_DIR = os.path.join(E2E_DIR, "discs")
    LOGS_DIR = os.path.join(E2E_DIR, "logs")
    use_dpi(96)


_slot_lock = None  # the open lock file of the slot this process holds


def hold_slot(timeout=300):
    """Takes the lock file of the slot in use, for as long as this process runs (or until
    release_slot()), so that no other process drives its screen or prefix meanwhile: a test run
    by hand beside ctest's waits here. Raises E2EError after `timeout` seconds."""
    global _slot_lock
    if _slot_lock is not None:
        return
    os.makedirs(SUITE_DIR, exist_ok=True)
    lock = open(os.path.join(SUITE_DIR, "slot-%d.lock" % SLOT), "a+")

    def taken():
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return True
        except BlockingIOError:
            return False
    try:
        poll(taken, timeout, "display slot %d, held by another test" % SLOT, interval=0.5)
    except E2EError:
        lock.close()
        raise
    _slot_lock = lock


def release_slot():
    global _slot_lock
    if _slot_lock is not None:
        _slot_lock.close()
        _slot_lock = None


_slot_ready = False


def prepare_slot():
    """Holds the slot in use and makes it ready, once in a process: its Xvfb running (started,
    or the one an earlier test left), its prefix made (wineboot on the slot's first use), no
    program of an earlier test left in it."""
    global _slot_ready
    hold_slot()
    if _slot_ready:
        return
    start_xvfb()
    ensure_prefix()
    end_prefix_processes()
    _slot_ready = True


def end_slots():
    """Ends, on every slot that has a state folder, the processes of its prefixes and the Xvfb
    of its screens, high-DPI ones included; then moves back to the slot in use before."""
    own = SLOT
    for slot in slots_made():
        use_slot(slot)
        end_dpi_screens()
        end_prefix_processes()
        stop_xvfb()
    use_slot(own)


# --- running a test module --------------------------------------------------------------------

class E2ETestCase(unittest.TestCase):
    """A test case whose every test gets a fresh Session in self.s, closed afterwards."""

    def setUp(self):
        self.s = Session("%s.%s" % (type(self).__name__, self._testMethodName))
        self.addCleanup(self.s.close)


def missing_programs():
    return [p for p in (KAVRUN, KAVEDIT, WINPROBE, LINKPROBE, ACCPROBE, HOLDFILE)
            if not os.path.isfile(p)]


def main():
    """Runs the calling test module: skips (exit code SKIP_CODE) when the Windows programs
    have not been built, else exits 0 when every test passed and 1 otherwise."""
    missing = missing_programs()
    if missing:
        print("SKIP: not built: %s" % ", ".join(missing))
        sys.exit(SKIP_CODE)
    try:
        prepare_slot()
    except (E2EError, OSError, subprocess.SubprocessError) as error:
        print("e2e display slot %d could not be made ready: %s" % (SLOT, error))
        sys.exit(1)
    program = unittest.main(module="__main__", exit=False, verbosity=2)
    sys.exit(0 if program.result.wasSuccessful() else 1)
