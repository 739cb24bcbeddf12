"""The launcher's benchmarks under Wine, on a disc of 20 buttons, each printed with its ratio:

- the entry: kavbench.exe times one entry into a button against one round of reading the same
  files (see kavbench.cpp);
- the start-up: the time from the launch of kavrun.exe to its window on the screen, against the
  same for plainwindow.exe, a plain program that shows one bitmap (the menu's background) in one
  window. Both are started the same way, by turns, STARTS times each; the medians count;
- the closing: the time from a click on a button without a link (no exit.wav on the disc) to
  the end of kavrun.exe, against the time from a click on plainwindow.exe's close box to its
  end (measure_closing, at the end of this file).

It measures and does not judge: exit code 0 once every ratio has been printed, 1 when one
could not be measured, and kavwine.SKIP_CODE when the programs have not been built."""

import os
import re
import shutil
import statistics
import subprocess
import sys
import time

import kavwine
from discs import Button, Menu, make_disc

KAVBENCH = os.path.join(kavwine.WIN32_DIR, "e2e", "kavbench.exe")
PLAINWINDOW = os.path.join(kavwine.WIN32_DIR, "e2e", "plainwindow.exe")
ENTRIES = 200
STARTS = 7
# How often the start-up measurement looks for the window, in seconds.
LOOK_INTERVAL = 0.005


def bench_menu():
    buttons = []
    for slot in range(20):
        hover = (255, 255, 0) if slot < 2 else None
        buttons.append(Button("bt%02du.bmp" % slot, "", size=(120, 18),
                              normal=(10 * slot, 80, 160), hover=hover))
    return Menu(caption="Benchmark", position="1", background_size=(200, 400), top="8",
                left="40", gap="1", buttons=buttons)


def visible_window(title):
    """True when a window named exactly `title` is mapped on the X screen."""
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                            env=kavwine.wine_env(), stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return result.returncode == 0 and result.stdout.strip() != b""


def start_up_seconds(session, windows_exe, args, title):
    """Starts `windows_exe` and returns the seconds until its window `title` is on the screen;
    then ends it and waits until it is gone."""
    if visible_window(title):
        raise kavwine.E2EError("a window %r is already on the screen" % title)
    started = time.monotonic()
    process = session.start(windows_exe, *args)
    kavwine.poll(lambda: visible_window(title), kavwine.START_TIMEOUT,
                 "the window %r" % title, interval=LOOK_INTERVAL)
    seconds = time.monotonic() - started
    kavwine.end_pid(process.pid)
    process.wait(timeout=kavwine.STEP_TIMEOUT)
    kavwine.poll(lambda: not visible_window(title), kavwine.STEP_TIMEOUT,
                 "the window %r to go" % title)
    return seconds


def measure_start_up(session, menu):
    # kavbench showed the same window: it has to be gone first.
    kavwine.poll(lambda: not visible_window(menu.caption), kavwine.STEP_TIMEOUT,
                 "kavbench's window to go")
    kavrun, plain = [], []
    for _ in range(STARTS):
        kavrun.append(start_up_seconds(session, "D:\\BENCH\\kavrun.exe", [], menu.caption))
        plain.append(start_up_seconds(session, "D:\\BENCH\\plainwindow.exe",
                                      ["D:\\BENCH\\" + menu.background], "Plain Bitmap"))
    kavrun_ms = statistics.median(kavrun) * 1000
    plain_ms = statistics.median(plain) * 1000
    return ("start-up: %d starts each, median from launch to the window on the screen: kavrun "
            "%.0f ms, a plain bitmap window %.0f ms; ratio %.2f"
            % (STARTS, kavrun_ms, plain_ms, kavrun_ms / plain_ms))


def run_measurer(windows_exe, args=(), cwd=None):
    """Runs a measuring program under Wine and prints its line; True when it ran and printed a
    ratio, else False after printing what it said on stderr."""
    result = subprocess.run(["wine", windows_exe] + [str(a) for a in args],
                            env=kavwine.wine_env(), cwd=cwd, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=kavwine.PROBE_TIMEOUT * 5)
    output = result.stdout.decode("latin-1").strip()
    print(output)
    if result.returncode != 0 or not re.search(r"ratio \d", output):
        print("%s failed with %d: %s" % (windows_exe, result.returncode,
                                         result.stderr.decode("latin-1")[-2000:]))
        return False
    return True


def main():
    for program in (KAVBENCH, PLAINWINDOW, kavwine.KAVRUN):
        if not os.path.isfile(program):
            print("SKIP: not built: %s" % program)
            return kavwine.SKIP_CODE
    session = kavwine.Session("benchmark")
    menu = bench_menu()
    try:
        make_disc(session, {"automenu.ini": menu}, "BENCH")
        for program in (KAVBENCH, PLAINWINDOW):
            shutil.copy(program, session.path("BENCH", os.path.basename(program)))
        if not run_measurer("D:\\BENCH\\kavbench.exe", [ENTRIES]):
            return 1
        try:
            print(measure_start_up(session, menu))
        except kavwine.E2EError as error:
            print("start-up not measured: %s" % error)
            return 1
        try:
            print(measure_closing(session))
        except kavwine.E2EError as error:
            print("closing not measured: %s" % error)
            return 1
    finally:
        session.close()
    return 0



# --- the closing ------------------------------------------------------------------------------

CLOSES = 7


def closing_menu():
    """One button without a link on a small background: the click that ends the launcher."""
    return Menu(caption="Closing", position="1", background_size=(200, 100), top="30",
                left="40", buttons=[Button("closeu.bmp", "", size=(120, 40))])


def click_to_end_seconds(session, windows_exe, args, title, target):
    """Starts `windows_exe` and waits for its window `title`; then presses and releases the
    primary mouse button at the screen point target(window) (the pointer moved there first, the
    program seen to take the move), and returns the seconds from the press to the end of the
    program's process."""
    process = session.start(windows_exe, *args)
    window = session.wait_window(os.path.basename(windows_exe.replace("\\", "/")),
                                 check=lambda w: w["title"] == title,
                                 what="the window %r" % title)
    x, y = target(window)
    kavwine.xdotool("mousemove", x, y)
    # The move reaches the program before the press does: the same queue carries both.
    started = time.monotonic()
    kavwine.xdotool("mousedown", 1, "mouseup", 1)
    try:
        process.wait(timeout=kavwine.STEP_TIMEOUT)
    except subprocess.TimeoutExpired:
        raise kavwine.E2EError("%s did not end within %gs of the click"
                               % (windows_exe, kavwine.STEP_TIMEOUT))
    seconds = time.monotonic() - started
    kavwine.park_pointer()
    return seconds


def measure_closing(session):
    """kavrun's click on a button without a link against plainwindow's click on its close box,
    each from the press to the process's end, CLOSES times each by turns; the medians count."""
    menu = closing_menu()
    make_disc(session, {"automenu.ini": menu}, "CLOSE")
    shutil.copy(PLAINWINDOW, session.path("CLOSE", "plainwindow.exe"))
    metrics = kavwine.metrics()
    top, left = int(menu.top), int(menu.left)
    width, height = menu.buttons[0].size

    def on_the_button(window):
        return (window["client"]["left"] + left + width // 2,
                window["client"]["top"] + top + height // 2)

    def on_the_close_box(window):
        # The close box is the caption's last button, square in the caption's height, at its
        # right end inside the frame.
        rect, frame, caption = window["rect"], metrics["fixedFrameX"], metrics["caption"]
        return (rect["left"] + rect["width"] - frame - caption // 2 - 1,
                rect["top"] + metrics["fixedFrameY"] + caption // 2)

    kavrun, plain = [], []
    for _ in range(CLOSES):
        kavrun.append(click_to_end_seconds(session, "D:\\CLOSE\\kavrun.exe", [],
                                           menu.caption, on_the_button))
        plain.append(click_to_end_seconds(session, "D:\\CLOSE\\plainwindow.exe",
                                          ["D:\\CLOSE\\" + menu.background], "Plain Bitmap",
                                          on_the_close_box))
    kavrun_ms = statistics.median(kavrun) * 1000
    plain_ms = statistics.median(plain) * 1000
    return ("closing: %d closes each, median from the click to the process's end: kavrun by a "
            "button without a link %.0f ms, a plain bitmap window by its close box %.0f ms; "
            "ratio %.2f" % (CLOSES, kavrun_ms, plain_ms, kavrun_ms / plain_ms))


if __name__ == "__main__":
    sys.exit(main())
