"""The editor's refresh benchmark: runs kavbench_editor.exe under Wine on the entry benchmark's
disc of 20 buttons and prints the ratio of one refresh of the editor's preview to one entry into
a button of the launcher. It measures and does not judge: exit code 0 once the ratio has been
printed, 1 when it could not be measured, kavwine.SKIP_CODE when the programs are not built."""

import os
import shutil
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
        shutil.copy(KAVBENCH_EDITOR, target)
        # The editor has been used here before: no first-use message box stops its start-up.
        with open(os.path.join(session.cwd, "KAVprog.ini"), "wb") as flag:
            flag.write(b"flag\r\n")
        measured = bench.run_measurer("D:\\BENCH\\kavbench_editor.exe", cwd=session.cwd)
    finally:
        session.close()
    return 0 if measured else 1


if __name__ == "__main__":
    sys.exit(main())
