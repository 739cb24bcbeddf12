"""Clicking links under Wine: what the opened program sees (working directory, command line),
the exit flag, the blank link, and the messages for a link that cannot be opened."""

import os

import kavwine
from discs import Button, Menu, copy_linkprobe, make_disc

CR_LF = "\r\n"


def read_probe(path):
    """[(working directory, command line)] of each run of linkprobe, in order; none when the
    file is not there."""
    if not os.path.exists(path):
        return []
    with open(path, "rb") as f:
        lines = f.read().decode("cp1252").split(CR_LF)
    return list(zip(lines[0:-1:2], lines[1::2]))


class Links(kavwine.E2ETestCase):

    def start_menu(self, links, exit_flag="0"):
        """A menu with one button per link, in a column of 80 x 24 buttons at 20, 10; linkprobe
        at D:\\MENU\\tools and D:\\tools."""
        buttons = [Button("lnk%du.bmp" % i, link, size=(80, 24), normal=(0, 100 + 40 * i, 200))
                   for i, link in enumerate(links)]
        self.menu = Menu(caption="Links", position="1", background_size=(200, 140), top="10",
                         left="20", gap="4", exit_flag=exit_flag, buttons=buttons)
        copy_linkprobe(self.s, "MENU", "tools")
        copy_linkprobe(self.s, "tools")
        with open(self.s.path("MENU", "data.kvx"), "wb") as f:
            f.write(b"a file of a type no program is associated with\r\n")
        self.probe_out = self.s.path("probe.txt")
        self.process = self.s.start(
            make_disc(self.s, {"automenu.ini": self.menu}),
            env={"KAV_LINKPROBE_OUT": kavwine.windows_path(self.probe_out)})
        self.window = self.s.wait_window()
        left, top, width, height = self.menu.button_places()[0]
        self.s.wait_client_colours(self.window, {(left + 2, top + 2): buttons[0].normal},
                                   kavwine.START_TIMEOUT, "the first button drawn")

    def click_button(self, slot):
        left, top, width, height = self.menu.button_places()[slot]
        self.s.click(self.window, left + width // 2, top + height // 2)

    def wait_probe(self):
        """The one run of linkprobe the click made: (working directory, command line)."""
        runs = kavwine.poll(lambda: read_probe(self.probe_out), kavwine.STEP_TIMEOUT,
                            "linkprobe's report")
        self.assertEqual(len(runs), 1, runs)
        os.remove(self.probe_out)
        return runs[0]

    def launcher_window(self):
        shown = self.s.windows()
        return shown[0] if len(shown) == 1 else None

    def test_program_directory_and_drive_links_open_with_their_directory(self):
        cases = [
            # link as written, working directory the program sees, program it runs
            ("%tools\\linkprobe.exe", "D:\\MENU\\tools", "D:\\MENU\\tools\\linkprobe.exe"),
            ("\\tools\\linkprobe.exe", "D:\\tools", "D:\\tools\\linkprobe.exe"),
        ]
        self.start_menu([link for link, _, _ in cases])
        for slot, (link, directory, program) in enumerate(cases):
            with self.subTest(link=link):
                self.click_button(slot)
                seen_directory, command_line = self.wait_probe()
                self.assertEqual(seen_directory.rstrip("\\"), directory)
                self.assertIn(program.lower(), command_line.lower())
        # Exit flag 0: the launcher runs on, no longer topmost, where it was.
        window = kavwine.poll(lambda: (w := self.launcher_window()) and not w["topmost"] and w,
                              kavwine.STEP_TIMEOUT, "the window to leave the topmost band")
        self.assertEqual(window["rect"], self.window["rect"])
        self.assertTrue(window["visible"])
        self.assertIsNone(self.process.poll())

    def test_double_click_opens_the_link_once(self):
        self.start_menu(["%tools\\linkprobe.exe", "\\tools\\linkprobe.exe"])
        left, top, width, height = self.menu.button_places()[0]
        self.s.pointer_to(self.window, left + width // 2, top + height // 2)
        kavwine.xdotool("click", "--repeat", 2, "--delay", 80, 1)
        kavwine.poll(lambda: read_probe(self.probe_out), kavwine.STEP_TIMEOUT,
                     "linkprobe's report")
        # A later click on the second button, past the double-click time: once its program
        # has reported, a second open of the first one would have reported before it.
        kavwine.park_pointer()
        self.s.wait_client_colours(self.window, {(left + 2, top + 2): self.menu.buttons[0].normal},
                                   what="the first button normal again")
        self.click_button(1)
        runs = kavwine.poll(lambda: len(read_probe(self.probe_out)) >= 2 and
                            read_probe(self.probe_out), kavwine.STEP_TIMEOUT,
                            "the second button's program's report")
        self.assertEqual([directory.rstrip("\\") for directory, _ in runs],
                         ["D:\\MENU\\tools", "D:\\tools"],
                         "a double-click must open the link once")

    def test_exit_flag_one_ends_after_a_successful_open(self):
        self.start_menu(["%tools\\linkprobe.exe"], exit_flag="1")
        self.click_button(0)
        self.wait_probe()
        self.s.wait_exit(self.process)

    def test_blank_link_ends_the_program(self):
        self.start_menu(["%tools\\linkprobe.exe", ""])
        self.click_button(1)
        self.s.wait_exit(self.process)
        self.assertFalse(os.path.exists(self.probe_out), "a blank link opens nothing")

    def test_link_that_cannot_be_opened_is_reported(self):
        cases = [
            # link, message text, icon
            ("%nothere.exe", "Kavetta cannot find the specified file:" + CR_LF
             + "D:\\MENU\\nothere.exe", "stop"),
            ("%data.kvx", "You do not appear to have a program able to open the file:" + CR_LF
             + "D:\\MENU\\data.kvx", "exclamation"),
        ]
        # Exit flag 1: a failed open must neither end the launcher nor drop its topmost place.
        self.start_menu([link for link, _, _ in cases], exit_flag="1")
        for slot, (link, text, icon) in enumerate(cases):
            with self.subTest(link=link):
                self.click_button(slot)
                box = self.s.wait_message_box(timeout=kavwine.STEP_TIMEOUT)
                try:
                    self.assertEqual(box["text"], text)
                    self.assertEqual(box["title"], "Kavetta")
                    self.assertEqual(box["icon"], icon)
                finally:
                    # A case that fails leaves no box holding the launcher for the next one.
                    self.s.press(box)
                kavwine.poll(lambda: not self.s.message_boxes(), kavwine.STEP_TIMEOUT,
                             "the message box to close")
                self.assertIsNone(self.process.poll(), "the launcher must run on")
                window = self.launcher_window()
                self.assertIsNotNone(window)
                self.assertTrue(window["topmost"], window)


if __name__ == "__main__":
    kavwine.main()
