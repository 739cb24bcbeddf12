#!/usr/bin/env python3
"""Makes the release a menu author downloads: a folder and a zip of it.

  make_release.py WIN32_BUILD MAKEDEMO KAVCHECK OUT_DIR

WIN32_BUILD is the win32 preset's build directory (kavrun.exe, kavedit.exe, kavcheck.exe and
the CMake cache, whose project version names the release); MAKEDEMO the host tool that makes
the demo disc; KAVCHECK the Linux x86-64 build of kavcheck. It makes, replacing what was there:

  OUT_DIR/kavetta-VERSION/      kavedit.exe, kavrun.exe, kavcheck.exe, kavcheck (for Linux,
                                executable), kavread.txt (the
                                quick start, beside the editor that opens it), guide.html (the
                                whole guide, made by guide_html.py from guide.txt with
                                kavcheck's catalogue) and its pictures (from pictures/: the
                                launcher, the panel and the preview), sample/ (the
                                demo disc: autorun.inf and MENU/ with the launcher and its
                                files) and SHA256SUMS (the SHA-256 of every other file)
  OUT_DIR/kavetta-VERSION.zip   that folder, as one folder inside the archive

The same sources give the same bytes: every file and folder, on disk and in the archive, bears
one fixed time (SOURCE_DATE_EPOCH when set, else the time of the checkout's last commit, else
2000-01-01), the archive lists its entries sorted by name with fixed attributes, and the
programs are linked without a time stamp. Prints the zip's path and size. Exit code 0, or 1
with a message when something is missing or cannot be made.
"""

import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import guide_html  # noqa: E402

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
# The whole guide's text, made into guide.html, and the quick start, shipped as kavread.txt.
GUIDE = os.path.join(SOURCE_DIR, "release", "guide.txt")
QUICK_START = os.path.join(SOURCE_DIR, "release", "quickstart.txt")
# The pictures of the programs that guide.html shows: (section, file in release/pictures/,
# caption).
PICTURES_DIR = os.path.join(SOURCE_DIR, "release", "pictures")
# panel.json beside panel.png places the labels of its controls (made with it).
PICTURES = (
    (2, "sample-disc.png", "The sample disc's main menu in the launcher"),
    (4, "panel.png", "The editor's panel with the sample disc's menu; each number is a control "
                     "below"),
    (5, "preview.png", "The preview of the sample disc's main menu: the Exit button, which has "
                       "no link, framed"),
)
PROGRAMS = ("kavedit.exe", "kavrun.exe", "kavcheck.exe")
# The Linux kavcheck, beside kavcheck.exe.
LINUX_KAVCHECK = "kavcheck"
SUMS = "SHA256SUMS"
# 2000-01-01 00:00:00 UTC: the time when neither SOURCE_DATE_EPOCH nor git gives one.
FALLBACK_EPOCH = 946684800
# The earliest time a zip entry can hold.
ZIP_EPOCH = 315532800  # 1980-01-01 00:00:00 UTC


class ReleaseError(Exception):
    pass


def project_version(win32_build):
    """The CMake project's version, as the win32 build configured it."""
    cache = os.path.join(win32_build, "CMakeCache.txt")
    try:
        with open(cache, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError as error:
        raise ReleaseError("cannot read %s (configure the win32 preset first): %s"
                           % (cache, error))
    found = re.search(r"^CMAKE_PROJECT_VERSION:\w+=(\S+)$", text, re.MULTILINE)
    if not found:
        raise ReleaseError("%s names no CMAKE_PROJECT_VERSION" % cache)
    return found.group(1)


def release_epoch():
    """The one time every file of the release bears, in seconds since 1970 (UTC)."""
    given = os.environ.get("SOURCE_DATE_EPOCH")
    if given:
        if not given.isdigit():
            raise ReleaseError("SOURCE_DATE_EPOCH=%r is no number of seconds" % given)
        return max(int(given), ZIP_EPOCH)
    try:
        last = subprocess.run(["git", "-C", SOURCE_DIR, "log", "-1", "--format=%ct"],
                              capture_output=True, text=True, check=True).stdout.strip()
        if last.isdigit():
            return max(int(last), ZIP_EPOCH)
    except (OSError, subprocess.CalledProcessError):
        pass
    return FALLBACK_EPOCH


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 16), b""):
            digest.update(block)
    return digest.hexdigest()


def release_files(folder):
    """Every file below `folder` as a relative path with "/", sorted; and every folder."""
    files, folders = [], []
    for root, dirs, names in os.walk(folder):
        relative = os.path.relpath(root, folder).replace(os.sep, "/")
        prefix = "" if relative == "." else relative + "/"
        folders += [prefix + d for d in dirs]
        files += [prefix + n for n in names]
    return sorted(files), sorted(folders)


def make_folder(win32_build, makedemo, kavcheck, folder):
    for name in PROGRAMS:
        if not os.path.isfile(os.path.join(win32_build, name)):
            raise ReleaseError("%s is missing in %s: build the win32 preset first"
                               % (name, win32_build))
    if not os.path.isfile(makedemo):
        raise ReleaseError("%s is missing: build the host preset first" % makedemo)
    if not os.path.isfile(kavcheck):
        raise ReleaseError("%s is missing: build the linux preset first" % kavcheck)
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(folder)
    for name in PROGRAMS:
        shutil.copyfile(os.path.join(win32_build, name), os.path.join(folder, name))
    shutil.copyfile(kavcheck, os.path.join(folder, LINUX_KAVCHECK))
    os.chmod(os.path.join(folder, LINUX_KAVCHECK), 0o755)
    shutil.copyfile(QUICK_START, os.path.join(folder, "kavread.txt"))
    write_guide_page(kavcheck, folder)

    sample = os.path.join(folder, "sample")
    subprocess.run([makedemo, sample], check=True, stdout=subprocess.DEVNULL)
    shutil.copyfile(os.path.join(win32_build, "kavrun.exe"),
                    os.path.join(sample, "MENU", "kavrun.exe"))

    files, _ = release_files(folder)
    # One line a file, as sha256sum writes and checks them (`sha256sum -c SHA256SUMS`).
    with open(os.path.join(folder, SUMS), "w", encoding="ascii", newline="\n") as f:
        for name in files:
            f.write("%s  %s\n" % (sha256(os.path.join(folder, name)), name))


def write_guide_page(kavcheck, folder):
    """guide.html and the pictures it shows, in `folder`; the checks from `kavcheck`'s own
    catalogue."""
    listed = subprocess.run([kavcheck, "--list-checks"], check=True, stdout=subprocess.PIPE,
                            universal_newlines=True)
    with open(GUIDE, encoding="cp1252", newline="") as f:
        text = f.read()
    for _, name, _ in PICTURES:
        if not os.path.isfile(os.path.join(PICTURES_DIR, name)):
            raise ReleaseError("the guide's picture %s is missing in %s" % (name, PICTURES_DIR))
    pictures = []
    for section, name, caption in PICTURES:
        layout = os.path.join(PICTURES_DIR, os.path.splitext(name)[0] + ".json")
        labels = ()
        if os.path.isfile(layout):
            with open(layout, encoding="utf-8") as f:
                labels = json.load(f)
        pictures.append((section, name, caption, labels))
    try:
        page = guide_html.make_page(text, listed.stdout.splitlines(), pictures)
    except ValueError as error:
        raise ReleaseError(str(error))
    with open(os.path.join(folder, "guide.html"), "w", encoding="cp1252", newline="\r\n") as f:
        f.write(page)
    for _, name, _, _ in pictures:
        shutil.copyfile(os.path.join(PICTURES_DIR, name), os.path.join(folder, name))


def stamp(folder, epoch):
    """Gives every file and folder below `folder`, and `folder` itself, the time `epoch`."""
    files, folders = release_files(folder)
    for name in files + folders:
        os.utime(os.path.join(folder, name), (epoch, epoch))
    os.utime(folder, (epoch, epoch))


def make_zip(folder, zip_path, epoch):
    """The zip of `folder`, its entries below the folder's own name, sorted, all at `epoch`."""
    top = os.path.basename(folder)
    date_time = time.gmtime(epoch)[:6]
    files, folders = release_files(folder)
    entries = sorted([(top + "/", None)] +
                     [(top + "/" + d + "/", None) for d in folders] +
                     [(top + "/" + f, os.path.join(folder, f)) for f in files])
    partial = zip_path + ".part"
    with zipfile.ZipFile(partial, "w") as archive:
        for name, path in entries:
            info = zipfile.ZipInfo(name, date_time)
            info.create_system = 0  # MS-DOS attributes: what Windows' own unzipper reads
            if path is None:
                info.external_attr = 0x10  # a folder
                archive.writestr(info, b"")
                continue
            info.external_attr = 0x20  # an ordinary file (archive bit)
            if name == top + "/" + LINUX_KAVCHECK:
                # A Unix entry, so that unzip on Linux makes it executable (rwxr-xr-x).
                info.create_system = 3
                info.external_attr |= 0o100755 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                archive.writestr(info, f.read(), compresslevel=9)
    os.replace(partial, zip_path)


def make_release(win32_build, makedemo, kavcheck, out_dir):
    """Makes the release folder and zip in `out_dir`; returns the zip's path."""
    version = project_version(win32_build)
    name = "kavetta-" + version
    folder = os.path.join(out_dir, name)
    zip_path = folder + ".zip"
    epoch = release_epoch()
    os.makedirs(out_dir, exist_ok=True)
    make_folder(win32_build, makedemo, kavcheck, folder)
    stamp(folder, epoch)
    make_zip(folder, zip_path, epoch)
    return zip_path


def main(argv):
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        zip_path = make_release(os.path.abspath(argv[1]), os.path.abspath(argv[2]),
                                os.path.abspath(argv[3]), os.path.abspath(argv[4]))
    except (ReleaseError, OSError, subprocess.CalledProcessError) as error:
        print("make_release: %s" % error, file=sys.stderr)
        return 1
    print("make_release: %s (%d bytes) and its folder %s"
          % (zip_path, os.path.getsize(zip_path), zip_path[:-len(".zip")]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
