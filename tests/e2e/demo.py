"""Makes the demo disc under demo/ and runs the launcher on it under Wine.

Run by `./kavetta demo` after the build. It writes the disc with the host tool makedemo, copies
kavrun.exe into demo/MENU, sets up the shared Wine prefix and starts D:\\MENU\\kavrun.exe:

- with DISPLAY set: on the user's display, and waits until the launcher ends (its Exit button);
- without: on a virtual Xvfb screen; waits for the menu window, saves demo/screenshot.png,
  prints its path, and ends the launcher.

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


def make_demo_disc():
    for program in (MAKEDEMO, kavwine.KAVRUN):
        if not os.path.isfile(program):
            raise kavwine.E2EError("%s is missing: build first (./kavetta build)" % program)
    if os.path.isdir(DEMO_DIR):
        shutil.rmtree(DEMO_DIR)
    subprocess.run([MAKEDEMO, DEMO_DIR], check=True)
    shutil.copy(kavwine.KAVRUN, os.path.join(DEMO_DIR, "MENU", "kavrun.exe"))


def run_on_user_display(name):
    kavwine.use_display(name)
    kavwine.ensure_prefix()
    session = kavwine.Session("demo", disc=DEMO_DIR, park=False)
    try:
        launcher = session.start("D:\\MENU\\kavrun.exe")
        print("demo: the launcher runs on display %s; its Exit button ends it" % name)
        launcher.wait()
    finally:
        session.close()


def run_on_virtual_screen():
    started_xvfb = kavwine.start_xvfb()
    try:
        kavwine.ensure_prefix()
        session = kavwine.Session("demo", disc=DEMO_DIR)
        try:
            session.start("D:\\MENU\\kavrun.exe")
            window = session.wait_window(timeout=kavwine.START_TIMEOUT)
            # Shown once the background's own pixels are on the screen.
            background = os.path.join(DEMO_DIR, "MENU", "backgrnd.bmp")
            session.wait_client_colours(window, {(8, 8): discs.bmp_pixel(background, 8, 8)},
                                        kavwine.START_TIMEOUT, "the demo menu drawn")
            kavwine.screenshot().save_png(SCREENSHOT)
            print("demo: screenshot of the menu on a virtual screen: %s" % SCREENSHOT)
        finally:
            session.close()
    finally:
        if started_xvfb:
            kavwine.stop_xvfb()


def main():
    try:
        make_demo_disc()
        user_display = os.environ.get("DISPLAY")
        if user_display:
            run_on_user_display(user_display)
        else:
            run_on_virtual_screen()
    except (kavwine.E2EError, OSError, subprocess.SubprocessError) as error:
        print("demo: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
