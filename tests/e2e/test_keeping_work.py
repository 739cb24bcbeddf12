"""kavedit under Wine never loses an author's work: 200 nudges over a menu with a 10 MB line stay
small and all undo, a menu file too large to read is said so and WRITE asks before replacing
it, and WRITE after Ctrl+O of another folder's menu asks before it replaces this disc's menu.
The disc is kept as an author keeps it: a folder (PHYSIK7B) on a larger drive."""

import os

import kavwine
from discs import Button, Menu, make_editor_disc, write_menu
from test_authoring import wait_dialog
from test_editing import BLUE, EditorSession
from test_editor import FLAG_TEXT, Controls, file_bytes, wait_editor

DISC = "PHYSIK7B"
FOLDER = DISC + "\\MENU"


def menu(caption="Physik 7b", left="10"):
    return Menu(caption=caption, background_size=(300, 200), background_colour=BLUE,
                position="2", gap="5", top="10", left=left, orientation="0",
                buttons=[Button("one1u.bmp", "/a.txt", size=(40, 20)),
                         Button("two2u.bmp", "/b.txt", size=(40, 20))])


def memory_kib(pid, field):
    """A memory figure of the process `pid` in KiB: VmRSS (now) or VmHWM (its peak)."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise AssertionError("no %s for process %d" % (field, pid))


class KeepingWork(EditorSession):

    def folder(self, *parts):
        return self.s.path(DISC, "MENU", *parts)

    def start_on(self, menu_bytes, expect_message=None):
        """Starts D:\\PHYSIK7B\\MENU\\kavedit.exe on an automenu.ini of `menu_bytes` (the
        disc folder with autorun.inf); gives back the start-up message box's text, if any."""
        make_editor_disc(self.s, {"automenu.ini": menu()}, folder=os.path.join(DISC, "MENU"))
        editor = "D:\\" + FOLDER + "\\kavedit.exe"
        with open(self.s.path(DISC, "autorun.inf"), "wb") as f:
            f.write(b"[autorun]\r\nopen=MENU\\kavrun.exe\r\n")
        with open(self.folder("automenu.ini"), "wb") as f:
            f.write(menu_bytes)
        with open(os.path.join(self.s.cwd, "KAVprog.ini"), "wb") as f:
            f.write(FLAG_TEXT)
        self.process = self.s.start(editor)
        text = None
        if expect_message:
            box = self.s.wait_message_box("kavedit.exe")
            text = box["text"]
            self.s.press(box)
        self.panel, self.preview = wait_editor(self.s)
        self.controls = Controls(self.s.children(self.panel))
        return text

    def write(self):
        self.click_control(self.controls.button("&WRITE"))

    def answer_replace(self, answer):
        box = self.s.wait_message_box("kavedit.exe")
        self.assertEqual(box["title"], "Replace Menu File")
        self.s.press(box, answer)
        return box["text"]

    def written(self):
        return file_bytes(self.folder("automenu.ini"))

    def test_two_hundred_nudges_over_a_ten_megabyte_line_stay_small_and_all_undo(self):
        line9 = b"x" * (10 * 1000 * 1000)
        lines = menu().text().encode("cp1252").split(b"\r\n")
        lines[8] = line9
        self.start_on(b"\r\n".join(lines))
        pid = self.process.pid
        loaded = memory_kib(pid, "VmRSS")
        self.s.click(self.preview, 200, 150)  # the preview's ground: its keys
        kavwine.poll(lambda: [w for w in self.s.windows("kavedit.exe")
                              if w["hwnd"] == self.preview["hwnd"] and w["foreground"]],
                     kavwine.STEP_TIMEOUT, "the preview active")
        for _ in range(4):
            kavwine.xdotool("key", "--delay", "10", *(["ctrl+Right"] * 50))
        self.write()
        kavwine.poll(lambda: self.written().split(b"\r\n")[5] == b"210", kavwine.STEP_TIMEOUT,
                     "the first button 200 pixels to the right written")
        self.assertIsNone(self.process.poll(), "the editor ended")
        grown = memory_kib(pid, "VmRSS") - loaded
        print("kavedit.exe: %d KiB after reading a 10 MB line, %d KiB more after 200 steps, "
              "peak %d KiB" % (loaded, grown, memory_kib(pid, "VmHWM")))
        # A step costs what it changed: far less than one copy of the line for all 200.
        self.assertLess(grown, 8 * 1024)
        self.assertEqual(self.written().split(b"\r\n")[8], line9, "line 9 written as read")

        # Every one of the 200 steps undoes, back to the place read.
        for _ in range(4):
            kavwine.xdotool("key", "--delay", "10", *(["ctrl+z"] * 50))
        self.write()
        kavwine.poll(lambda: self.written().split(b"\r\n")[5] == b"10", kavwine.STEP_TIMEOUT,
                     "the first button back at 10 written")

    def test_typing_after_ctrl_z_in_the_caption_goes_on_where_the_change_ended(self):
        self.start_on(menu(caption="My Course").text().encode("cp1252"))
        self.click_control(self.controls.edits[1])
        kavwine.xdotool("key", "End")
        kavwine.xdotool("type", " 2024")
        kavwine.poll(lambda: self.edit_texts()[1] == "My Course 2024", kavwine.STEP_TIMEOUT,
                     "the year typed")
        kavwine.xdotool("key", "ctrl+z")
        kavwine.poll(lambda: self.edit_texts()[1] == "My Course", kavwine.STEP_TIMEOUT,
                     "the year undone")
        kavwine.xdotool("type", " A")
        kavwine.poll(lambda: self.edit_texts()[1] == "My Course A", kavwine.STEP_TIMEOUT,
                     "the letters typed where the undone change ended")
        kavwine.xdotool("key", "ctrl+y")
        self.assertTrue(kavwine.holds_for(lambda: self.edit_texts()[1] == "My Course A", 1.0),
                        "no redo after typing")
        kavwine.xdotool("key", "ctrl+z")
        kavwine.xdotool("type", "!")
        kavwine.poll(lambda: self.edit_texts()[1] == "My Course!", kavwine.STEP_TIMEOUT,
                     "the letter typed at the end again")

    def test_a_menu_file_too_large_to_read_is_kept_until_the_author_says_yes(self):
        path = self.folder("automenu.ini")
        big = b"Huge\r\n" + b"y" * (70 * 1000 * 1000)
        said = self.start_on(big, expect_message=True)
        self.assertEqual(said, "D:\\PHYSIK7B\\MENU\\automenu.ini cannot be read: it is "
                         "70,000,006 bytes long, and a menu file the editor and the launcher "
                         "read is at most 67,108,864 bytes,\r\nso the panel shows a new menu."
                         "\r\n\r\nWRITE asks before it replaces that file.")
        self.write()
        asked = self.answer_replace("No")
        self.assertTrue(asked.startswith("D:\\PHYSIK7B\\MENU\\automenu.ini is there, but it "
                                         "cannot be read: it is 70,000,006 bytes long"), asked)
        self.assertTrue(kavwine.holds_for(lambda: os.path.getsize(path) == len(big), 1.0),
                        "No replaced the file")
        self.write()
        self.answer_replace("Yes")
        kavwine.poll(lambda: os.path.getsize(path) < 1000, kavwine.STEP_TIMEOUT,
                     "the new menu written")
        self.assertEqual(self.written().split(b"\r\n")[1], b"logo.bmp")

    def test_write_after_ctrl_o_of_another_folders_menu_asks_before_replacing_this_one(self):
        own = menu().text().encode("cp1252")
        self.start_on(own)
        # A colleague's disc beside this one, its pictures left behind there.
        other = os.path.join(self.s.disc, "Kollege 2023", "MENU")
        os.makedirs(other)
        write_menu(other, "automenu.ini", Menu(caption="Kollege", background="kollege.bmp",
                                               buttons=[Button("k1u.bmp", "/k.txt")]))
        self.s.click(self.panel, 100, 300)
        kavwine.xdotool("key", "ctrl+o")
        wait_dialog("Open Menu")
        kavwine.xdotool("type", "D:\\Kollege 2023\\MENU\\automenu.ini")
        kavwine.xdotool("key", "Return")
        missing = self.s.wait_message_box("kavedit.exe")
        self.assertEqual(missing["title"], "Open Menu")
        self.assertIn("\r\n    kollege.bmp\r\n    k1u.bmp\r\n", missing["text"])
        self.s.press(missing)
        kavwine.poll(lambda: [w for w in self.s.windows("kavedit.exe") if w["title"] == "Kollege"],
                     kavwine.STEP_TIMEOUT, "the preview with the colleague's caption")

        self.write()
        asked = self.answer_replace("No")
        self.assertEqual(asked, "D:\\PHYSIK7B\\MENU\\automenu.ini holds another menu than the "
                         "one in the panel.\r\nIts menu's caption: \"Physik 7b\"\r\n\r\nReplace "
                         "it by the menu in the panel?")
        self.assertTrue(kavwine.holds_for(lambda: self.written() == own, 1.0),
                        "No replaced the disc's menu")
        self.write()
        self.answer_replace("Yes")
        kavwine.poll(lambda: self.written().startswith(b"Kollege\r\n"), kavwine.STEP_TIMEOUT,
                     "the colleague's menu written after Yes")


if __name__ == "__main__":
    kavwine.main()
