"""The picture benchmark under Wine: the time from the launch of kavrun.exe to its window on the
screen for a menu whose button is a PNG of 60,000 small chunks (909 KB of text chunks beside a
small picture), against the same menu whose button is the same picture without them. Both are
started the same way, by turns, STARTS times each; the medians count, and their ratio is
printed.

It measures and does not judge: exit code 0 once the ratio has been printed, 1 when it could not
be measured, and kavwine.SKIP_CODE when the programs have not been built."""

import os
import statistics
import sys

import kavwine
from bench import start_up_seconds
from discs import Button, Menu, make_disc, png_bytes
from test_pictures import many_chunks_png

STARTS = 5
CAPTION = "Picture Benchmark"
SIZE = (120, 18)
COLOUR = (200, 40, 40)


def main():
    if not os.path.isfile(kavwine.KAVRUN):
        print("SKIP: not built: %s" % kavwine.KAVRUN)
        return kavwine.SKIP_CODE
    session = kavwine.Session("benchmark_pictures")
    menu = Menu(caption=CAPTION, position="1", background_size=(160, 60), top="10", left="10",
                buttons=[Button("b0u.png", "", size=SIZE)])
    pictures = {
        "CHUNKS": many_chunks_png(SIZE[0], SIZE[1], COLOUR),
        "PLAIN": png_bytes(SIZE[0], SIZE[1], lambda x, y: COLOUR + (255,)),
    }
    try:
        for folder, data in pictures.items():
            make_disc(session, {"automenu.ini": menu}, folder)
            with open(session.path(folder, "b0u.png"), "wb") as f:
                f.write(data)
        seconds = {folder: [] for folder in pictures}
        try:
            for _ in range(STARTS):
                for folder in pictures:
                    seconds[folder].append(start_up_seconds(
                        session, "D:\\%s\\kavrun.exe" % folder, [], CAPTION))
        except kavwine.E2EError as error:
            print("picture benchmark not measured: %s" % error)
            return 1
        chunks_ms = statistics.median(seconds["CHUNKS"]) * 1000
        plain_ms = statistics.median(seconds["PLAIN"]) * 1000
        print("picture: %d starts each, median from launch to the window on the screen: a PNG "
              "button of 60,000 chunks (%d bytes) %.0f ms, the same picture without them "
              "(%d bytes) %.0f ms; ratio %.2f"
              % (STARTS, len(pictures["CHUNKS"]), chunks_ms, len(pictures["PLAIN"]), plain_ms,
                 chunks_ms / plain_ms))
    finally:
        session.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
