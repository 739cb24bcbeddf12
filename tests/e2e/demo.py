"""Makes the demo disc under demo/ and runs the launcher, or with --editor the editor, on it
under Wine.

Run by `./kavetta demo [--editor]` after the build. It writes the disc with the host tool
makedemo, copies kavrun.exe into demo/MENU (and kavedit.exe with --editor), sets up the shared
Wine prefix and starts D:\\MENU\\kavrun.exe (or D:\\MENU\\kavedit.exe, which opens the disc's
automenu.ini):

- with DISPLAY set: on the user's display, and waits until the program ends (the launcher's
  Exit button, the editor's EXIT);
- without: on a virtual Xvfb screen; waits for the menu window (the editor's panel and
  preview), saves demo/screenshot.png (demo/editor-screenshot.png), prints its path, and ends
  the program.

Either way it ends every process it started. Exit code 0 on success, 1 on a failure.
"""

import os
import shutil
import subprocess
import sys

import discs
import kavwine

DEMO_DIR = os.path.join(kavwine.SOURCE_DIR, "demo")
MAKEDEMO = os.environ.get("KAV_MAKEDEMO",
                          os.path.join(kavwine.SOURCE_DIR, "build", "host", "tools", "makedemo"))
SCREENSHOT = os.path.join(DEMO_DIR, "screenshot.png")
EDITOR_SCREENSHOT = os.path.join(DEMO_DIR, "editor-screenshot.png")


def make_demo_disc(editor):
    programs = [MAKEDEMO, kavwine.KAVRUN] + ([kavwine.KAVEDIT] if editor else [])
    for program in programs:
        if not os.path.isfile(program):
            raise kavwine.E2EError("%s is missing: build first (./kavetta build)" % program)
    if os.path.isdir(DEMO_DIR):
        shutil.rmtree(DEMO_DIR)
    subprocess.run([MAKEDEMO, DEMO_DIR], check=True)
    shutil.copy(kavwine.KAVRUN, os.path.join(DEMO_DIR, "MENU", "kavrun.exe"))
    if editor:
        shutil.copy(kavwine.KAVEDIT, os.path.join(DEMO_DIR, "MENU", "kavedit.exe"))


def run_on_user_display(name, editor):
    kavwine.use_display(name)
    kavwine.ensure_prefix()
    session = kavwine.Session("demo", disc=DEMO_DIR, park=False)
    try:
        if editor:
            program = session.start("D:\\MENU\\kavedit.exe")
            print("demo: the editor runs on display %s with the demo menu; EXIT ends it" % name)
        else:
            program = session.start("D:\\MENU\\kavrun.exe")
            print("demo: the launcher runs on display %s; its Exit button ends it" % name)
        program.wait()
    finally:
        session.close()


def show_launcher(session):
    session.start("D:\\MENU\\kavrun.exe")
    window = session.wait_window(timeout=kavwine.START_TIMEOUT)
    # Shown once the background's own pixels are on the screen.
    background = os.path.join(DEMO_DIR, "MENU", "backgrnd.png")
    session.wait_client_colours(window, {(8, 8): discs.picture_pixel(background, 8, 8)},
                                kavwine.START_TIMEOUT, "the demo menu drawn")
    kavwine.screenshot().save_png(SCREENSHOT)
    print("demo: screenshot of the menu on a virtual screen: %s" % SCREENSHOT)


def show_editor(session):
    session.start("D:\\MENU\\kavedit.exe")
    # The first use in this session's current directory: the note comes first.
    box = session.wait_message_box("kavedit.exe")
    session.press(box)
    background = os.path.join(DEMO_DIR, "MENU", "backgrnd.png")
    colour = discs.picture_pixel(background, 8, 8)

    def preview():
        shown = [w for w in session.windows("kavedit.exe") if w["title"] != "Kavetta Programmer"]
        return shown[0] if len(shown) == 1 else None
    window = kavwine.poll(preview, kavwine.START_TIMEOUT, "the editor's preview")
    session.wait_client_colours(window, {(8, 8): colour}, kavwine.START_TIMEOUT,
                                "the demo menu in the preview")
    kavwine.screenshot().save_png(EDITOR_SCREENSHOT)
    print("demo: screenshot of the editor on a virtual screen: %s" % EDITOR_SCREENSHOT)


def run_on_virtual_screen(editor):
    started_xvfb = kavwine.start_xvfb()
    try:
        kavwine.ensure_prefix()
        session = kavwine.Session("demo", disc=DEMO_DIR)
        try:
            if editor:
                show_editor(session)
            else:
                show_launcher(session)
        finally:
            session.close()
    finally:
        if started_xvfb:
            kavwine.stop_xvfb()


def main():
    arguments = sys.argv[1:]
    if arguments not in ([], ["--editor"]):
        print("usage: demo.py [--editor]", file=sys.stderr)
        return 2
    editor = arguments == ["--editor"]
    try:
        make_demo_disc(editor)
        user_display = os.environ.get("DISPLAY")
        if user_display:
            run_on_user_display(user_display, editor)
        else:
            run_on_virtual_screen(editor)
    except (kavwine.E2EError, OSError, subprocess.SubprocessError) as error:
        print("demo: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
