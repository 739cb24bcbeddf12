"""The editor's refresh benchmark: runs kavbench_editor.exe under Wine on the entry benchmark's
disc of 20 buttons and prints the ratio of one refresh of the editor's preview to one entry into
a button of the launcher. It measures and does not judge: exit code 0 once the ratio has been
printed, 1 when it could not be measured, kavwine.SKIP_CODE when the programs are not built."""

import os
import re
import subprocess
import sys

import bench
import kavwine
from discs import make_disc

KAVBENCH_EDITOR = os.path.join(kavwine.WIN32_DIR, "e2e", "kavbench_editor.exe")

def main():
    if not os.path.isfile(KAVBENCH_EDITOR):
        print("SKIP: not built: %s" % KAVBENCH_EDITOR)
        return kavwine.SKIP_CODE
    session = kavwine.Session("benchmark-editor")
    try:
        make_disc(session, {"automenu.ini": bench.bench_menu()}, "BENCH", with_launcher=False)
        target = session.path("BENCH", "kavbench_editor.exe")
        with open(KAVBENCH_EDITOR, "rb") as source, open(target, "wb") as copy:
            copy.write(source.read())
        # The editor has been used here before: no first-use message box stops its start-up.
        with open(os.path.join(session.cwd, "KAVprog.ini"), "wb") as flag:
            flag.write(b"flag\r\n")
        result = subprocess.run(["wine", "D:\\BENCH\\kavbench_editor.exe"],
                                env=kavwine.wine_env(), cwd=session.cwd,
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=kavwine.PROBE_TIMEOUT * 5)
    finally:
        session.close()
    output = result.stdout.decode("latin-1").strip()
    print(output)
    if result.returncode != 0 or not re.search(r"ratio \d", output):
        print("kavbench_editor failed with %d: %s" % (result.returncode,
                                                      result.stderr.decode("latin-1")[-2000:]))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
