"""The entry benchmark: runs kavbench.exe under Wine on a disc of 20 buttons and prints the
ratio of one entry into a button to one round of reading the same files. It measures and does
not judge: exit code 0 once the ratio has been printed, 1 when it could not be measured, and
kavwine.SKIP_CODE when the programs have not been built."""

import os
import re
import subprocess
import sys

import kavwine
from discs import Button, Menu, make_disc

KAVBENCH = os.path.join(kavwine.WIN32_DIR, "e2e", "kavbench.exe")
ENTRIES = 200


def bench_menu():
    buttons = []
    for slot in range(20):
        hover = (255, 255, 0) if slot < 2 else None
        buttons.append(Button("bt%02du.bmp" % slot, "", size=(120, 18),
                              normal=(10 * slot, 80, 160), hover=hover))
    return Menu(caption="Benchmark", position="1", background_size=(200, 400), top="8",
                left="40", gap="1", buttons=buttons)


def main():
    if not os.path.isfile(KAVBENCH):
        print("SKIP: not built: %s" % KAVBENCH)
        return kavwine.SKIP_CODE
    session = kavwine.Session("benchmark")
    try:
        make_disc(session, {"automenu.ini": bench_menu()}, "BENCH", with_launcher=False)
        target = session.path("BENCH", "kavbench.exe")
        with open(KAVBENCH, "rb") as source, open(target, "wb") as copy:
            copy.write(source.read())
        result = subprocess.run(["wine", "D:\\BENCH\\kavbench.exe", str(ENTRIES)],
                                env=kavwine.wine_env(), stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=kavwine.PROBE_TIMEOUT * 5)
    finally:
        session.close()
    output = result.stdout.decode("latin-1").strip()
    print(output)
    if result.returncode != 0 or not re.search(r"ratio \d", output):
        print("kavbench failed with %d: %s" % (result.returncode,
                                               result.stderr.decode("latin-1")[-2000:]))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
