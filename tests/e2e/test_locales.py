"""Menus from other Windows locales under Wine: number lines with a comma as the decimal
separator, and, with a Japanese ANSI code page (932), links to programs whose names hold a
character whose second byte is that of "\\"."""

import os

import kavwine
from discs import Button, Menu, copy_linkprobe, make_disc

CR_LF = "\r\n"


def read_probe(path, encoding):
    """[(working directory, command line)] of each run of linkprobe, in order; none when the
    file is not there. linkprobe writes ANSI text of its own code page."""
    if not os.path.exists(path):
        return []
    with open(path, "rb") as f:
        lines = f.read().decode(encoding).split(CR_LF)
    return list(zip(lines[0:-1:2], lines[1::2]))


class Locales(kavwine.E2ETestCase):

    def start_menu(self, menu, env=None, encoding="cp1252"):
        self.menu = menu
        self.probe_out = self.s.path("probe.txt")
        env = dict(env or {}, KAV_LINKPROBE_OUT=kavwine.windows_path(self.probe_out))
        self.process = self.s.start(make_disc(self.s, {"automenu.ini": menu}, encoding=encoding),
                                    env=env)
        self.window = self.s.wait_window()
        left, top, width, height = menu.button_places()[0]
        self.s.wait_client_colours(self.window, {(left + 2, top + 2): menu.buttons[0].normal},
                                   kavwine.START_TIMEOUT, "the first button drawn")

    def test_comma_numbers_place_the_buttons(self):
        # Written where "," is the decimal separator: the first button at 12 x 30, a gap of 6.
        buttons = [Button("c%du.bmp" % i, "", size=(50, 20), normal=(0, 90 + 80 * i, 200))
                   for i in range(2)]
        menu = Menu(caption="Commas", position="1", background_size=(120, 100),
                    background_colour=(40, 40, 40), top="30,5", left="12,9", gap="6,5",
                    buttons=buttons)
        self.assertEqual(menu.button_places()[0][:2], (12, 30))
        self.start_menu(menu)
        expected = {}
        for (left, top, width, height), button in zip(menu.button_places(), buttons):
            expected[(left, top)] = button.normal
            expected[(left + width - 1, top + height - 1)] = button.normal
            expected[(left - 1, top)] = menu.background_colour
            expected[(left, top - 1)] = menu.background_colour
        self.s.wait_client_colours(self.window, expected, kavwine.STEP_TIMEOUT,
                                   "the buttons at their comma places")

    def test_japanese_program_names_run_in_their_folder(self):
        cases = [
            # Linux name of the program in D:\MENU\setup; ソ is 0x83 0x5C in code page 932,
            # フ and ト have no such byte.
            "ソフト.exe",
            "フト.exe",
        ]
        for name in cases:
            copy_linkprobe(self.s, "MENU", "setup", name=name)
        buttons = [Button("j%du.bmp" % i, "%setup\\" + name, size=(80, 24),
                          normal=(0, 100 + 40 * i, 200)) for i, name in enumerate(cases)]
        menu = Menu(caption="Japanese", position="1", background_size=(200, 100), top="10",
                    left="20", gap="4", exit_flag="0", buttons=buttons)
        self.start_menu(menu, env=kavwine.japanese_env(), encoding="cp932")
        for slot, name in enumerate(cases):
            with self.subTest(program=name):
                left, top, width, height = menu.button_places()[slot]
                self.s.click(self.window, left + width // 2, top + height // 2)
                runs = kavwine.poll(lambda: read_probe(self.probe_out, "cp932"),
                                    kavwine.STEP_TIMEOUT, "the run of " + name)
                os.remove(self.probe_out)
                self.assertEqual(len(runs), 1, runs)
                directory, command_line = runs[0]
                self.assertEqual(directory.rstrip("\\"), "D:\\MENU\\setup")
                self.assertIn(("D:\\MENU\\setup\\" + name).lower(), command_line.lower())
        self.assertEqual(self.s.message_boxes(), [])


if __name__ == "__main__":
    kavwine.main()
