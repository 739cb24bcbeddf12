"""The end-to-end suite's shared environment: `setup` and `cleanup`, run by ctest as the
fixture of every e2e test.

setup   starts the suite's one Xvfb (checking that its display number is free, or that it is
        the server an earlier setup started) and makes or reuses the one Wine prefix.
cleanup ends every process the suite started: whatever still runs in the prefix
        (`wineserver -k`), then the Xvfb, by the pid that setup recorded; the same for the
        high-DPI screens and prefixes that the DPI tests start themselves.

Both exit with kavwine.SKIP_CODE when the Windows programs have not been built.
"""

import subprocess
import sys
import time

import kavwine


def setup():
    started = time.monotonic()
    kavwine.start_xvfb()
    kavwine.ensure_prefix()
    kavwine.end_prefix_processes()
    print("e2e: display %s, prefix %s, ready in %.1fs" % (
        kavwine.display(), kavwine.PREFIX, time.monotonic() - started))


def cleanup():
    # The high-DPI screens' first, which a test left running only when it was cut short.
    kavwine.end_dpi_screens()
    kavwine.end_prefix_processes()
    kavwine.stop_xvfb()
    print("e2e: prefix processes and Xvfb on %s ended" % kavwine.display())


def main(argv):
    if len(argv) != 2 or argv[1] not in ("setup", "cleanup"):
        print("usage: fixture.py setup|cleanup", file=sys.stderr)
        return 2
    if argv[1] == "cleanup":
        # Always clean, also after a partial build.
        cleanup()
        return 0
    missing = kavwine.missing_programs()
    if missing:
        print("SKIP: not built: %s" % ", ".join(missing))
        return kavwine.SKIP_CODE
    try:
        setup()
    except (kavwine.E2EError, OSError, subprocess.SubprocessError) as error:
        print("e2e setup failed: %s" % error)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
