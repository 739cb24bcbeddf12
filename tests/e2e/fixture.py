"""The end-to-end suite's shared environment: `setup` and `cleanup`, run by ctest as the
fixture of every e2e test.

setup   makes display slot 0 ready before any test runs: starts its Xvfb (checking that its
        display number is free, or that it is the server an earlier setup started) and makes or
        reuses its Wine prefix. The other slots are made by the first test that ctest gives
        each (kavwine.prepare_slot).
cleanup ends every process the suite started, on every slot: whatever still runs in its
        prefixes (`wineserver -k`), then its Xvfb, by the pid that was recorded; the high-DPI
        screens and prefixes that the DPI tests start themselves included.

Both exit with kavwine.SKIP_CODE when the Windows programs have not been built.
"""

import subprocess
import sys
import time

import kavwine


def setup():
    started = time.monotonic()
    kavwine.use_slot(0)
    kavwine.prepare_slot()
    kavwine.release_slot()
    print("e2e: slot 0 on display %s, prefix %s, ready in %.1fs" % (
        kavwine.display(), kavwine.PREFIX, time.monotonic() - started))


def cleanup():
    slots = kavwine.slots_made()
    kavwine.end_slots()
    print("e2e: prefix processes and Xvfb servers of slots %s ended"
          % ", ".join(str(slot) for slot in slots))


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
