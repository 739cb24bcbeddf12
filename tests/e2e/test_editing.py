"""Editing and writing in kavedit under Wine: a path character refused in the background field,
WRITE by its button, Enter and Alt+W, EXIT's question, the nudge pad held down, its centre
cell's hints, and a menu changed in the editor that kavrun then shows as the preview showed
it."""

import os

import kavwine
from discs import Button, Menu, make_editor_disc
from test_editor import FLAG_TEXT, Controls, file_bytes, wait_editor

RED, BLUE = (200, 0, 0), (0, 0, 160)


def header(*lines):
    return b"".join(line.encode("cp1252") + b"\r\n" for line in lines)


def centre(control):
    r = control["rect"]
    return r["left"] + r["width"] // 2, r["top"] + r["height"] // 2


def one_button_menu():
    return Menu(caption="", background_size=(240, 160), background_colour=BLUE, position="1",
                gap="4", top="10", left="10", orientation="0",
                buttons=[Button("one1u.bmp", "/a.txt", size=(40, 20)),
                         Button("two2u.bmp", "/b.txt", size=(40, 20))])


class EditorSession(kavwine.E2ETestCase):
    """A test that starts kavedit (the first use behind it) and works its panel."""

    def start(self, menus):
        editor = make_editor_disc(self.s, menus)
        with open(os.path.join(self.s.cwd, "KAVprog.ini"), "wb") as f:
            f.write(FLAG_TEXT)
        self.process = self.s.start(editor)
        self.panel, self.preview = wait_editor(self.s)
        self.controls = Controls(self.s.children(self.panel))

    def click_at(self, x, y):
        kavwine.xdotool("mousemove", x, y)
        kavwine.xdotool("click", 1)

    def click_control(self, control):
        self.click_at(*centre(control))

    def click_right_arrow(self, scroll):
        r = scroll["rect"]
        self.click_at(r["left"] + r["width"] - 4, r["top"] + r["height"] // 2)

    def wait_file(self, name, expected):
        path = self.s.path("MENU", name)
        kavwine.poll(lambda: os.path.exists(path) and file_bytes(path) == expected,
                     kavwine.STEP_TIMEOUT, "%s to hold %r" % (name, expected))

    def edit_texts(self):
        return [e["text"] for e in Controls(self.s.children(self.panel)).edits]


class Editing(EditorSession):

    def test_a_path_character_typed_into_the_background_field(self):
        self.start({})
        text1 = self.controls.edits[0]
        self.click_control(text1)
        kavwine.xdotool("key", "End")
        kavwine.xdotool("type", "/")
        box = self.s.wait_message_box("kavedit.exe")
        self.assertEqual(box["text"], "You cannot enter path information into this box\r\n"
                         "So just don't you try...\r\n\r\nYou have to move the image to the\r\n"
                         "directory where this program is, Sorry.")
        self.assertEqual(box["title"], "Kavetta Vurorur Programmer")
        self.assertEqual(box["style"], 0)
        self.s.press(box)
        kavwine.poll(lambda: self.edit_texts()[0] == "logo.bmp", kavwine.STEP_TIMEOUT,
                     "the field without the /")
        # A letter typed after it lands behind "logo.bmp": the "/" is gone for good.
        kavwine.xdotool("type", "x")
        kavwine.poll(lambda: self.edit_texts()[0] == "logo.bmpx", kavwine.STEP_TIMEOUT,
                     "the field with the letter typed after the refused /")

    def test_write_after_setting_the_count_and_the_gap(self):
        self.start({})
        count, gap = self.controls.scrolls
        self.click_right_arrow(count)
        self.click_right_arrow(count)
        self.click_right_arrow(gap)
        kavwine.poll(lambda: [s["pos"] for s in Controls(self.s.children(self.panel)).scrolls]
                     == [3, 6], kavwine.STEP_TIMEOUT, "count 3 and gap 6")
        self.click_control(self.controls.button("&WRITE"))
        empty_pairs = header("", "", "", "", "", "")
        # A new menu is a column: line 7 is 0, never an empty line a sub-menu switch stops at.
        self.wait_file("automenu.ini", header("", "logo.bmp", "0", "6", "8", "8", "0", "0", "", "")
                       + empty_pairs + b"\r\n\r\n")

        # Enter presses WRITE while the focus is in a text box; Alt+W presses it too.
        self.click_control(self.controls.edits[2])  # the file name field
        kavwine.xdotool("key", "ctrl+a")
        kavwine.xdotool("type", "autoenter.ini")
        kavwine.xdotool("key", "Return")
        self.wait_file("autoenter.ini", file_bytes(self.s.path("MENU", "automenu.ini")))
        kavwine.xdotool("key", "ctrl+a")
        kavwine.xdotool("type", "autoaltw.ini")
        kavwine.xdotool("key", "alt+w")
        self.wait_file("autoaltw.ini", file_bytes(self.s.path("MENU", "automenu.ini")))
        self.assertEqual(self.s.message_boxes("kavedit.exe"), [])

    def test_exit_asks_only_while_there_are_unsaved_changes(self):
        self.start({})
        self.click_control(self.controls.button("E&XIT"))
        self.s.wait_exit_without_message_box(self.process, "kavedit.exe")

        self.s.close()
        self.start({})
        self.click_right_arrow(self.controls.scrolls[0])
        kavwine.poll(lambda: Controls(self.s.children(self.panel)).scrolls[0]["pos"] == 2,
                     kavwine.STEP_TIMEOUT, "count 2")
        self.click_control(self.controls.button("E&XIT"))
        box = self.s.wait_message_box("kavedit.exe")
        self.assertEqual(box["text"], "Are you sure you want to exit without Writing INI?")
        self.assertEqual(box["title"], "Confirm Scrap Modifications")
        self.assertEqual(box["style"], 36)
        self.s.press(box, "No")
        # No keeps the editor: the next EXIT asks again.
        self.click_control(self.controls.button("E&XIT"))
        self.s.press(self.s.wait_message_box("kavedit.exe"), "Yes")
        self.s.wait_exit(self.process)
        self.assertFalse(os.path.exists(self.s.path("MENU", "automenu.ini")))

    def test_write_into_a_read_only_directory_keeps_the_old_file(self):
        menu = one_button_menu()
        self.start({"automenu.ini": menu})
        if not self.s.make_unwritable("MENU"):
            self.skipTest("no immutable folders here (chattr)")
        self.click_right_arrow(self.controls.scrolls[0])
        kavwine.poll(lambda: Controls(self.s.children(self.panel)).scrolls[0]["pos"] == 3,
                     kavwine.STEP_TIMEOUT, "count 3")
        self.click_control(self.controls.button("&WRITE"))
        box = self.s.wait_message_box("kavedit.exe")
        self.assertEqual(box["text"], "Unable to write, please check filename entered and try "
                         "again")
        self.assertEqual(box["title"], "Kavetta Vurorur Programmer")
        self.assertEqual(box["style"], 0)
        self.s.press(box)
        self.assertEqual(file_bytes(self.s.path("MENU", "automenu.ini")), menu.text().encode())
        self.assertEqual(sorted(os.listdir(self.s.path("MENU"))),
                         sorted(["automenu.ini", "backgrnd.bmp", "kavedit.exe", "kavrun.exe",
                                 "one1u.bmp", "two2u.bmp"]))
        # The change is still unsaved: EXIT asks.
        self.click_control(self.controls.button("E&XIT"))
        box = self.s.wait_message_box("kavedit.exe")
        self.assertEqual(box["title"], "Confirm Scrap Modifications")

    def test_write_over_a_file_another_program_holds_keeps_it_and_leaves_nothing(self):
        # The temporary file is made and written; only the final replace is refused.
        menu = one_button_menu()
        self.start({"automenu.ini": menu})
        old = file_bytes(self.s.path("MENU", "automenu.ini"))
        listing = sorted(os.listdir(self.s.path("MENU")))
        holder = self.s.hold_file("D:\\MENU\\automenu.ini")
        self.click_right_arrow(self.controls.scrolls[0])
        kavwine.poll(lambda: Controls(self.s.children(self.panel)).scrolls[0]["pos"] == 3,
                     kavwine.STEP_TIMEOUT, "count 3")
        self.click_control(self.controls.button("&WRITE"))
        box = self.s.wait_message_box("kavedit.exe")
        self.assertEqual(box["text"], "Unable to write, please check filename entered and try "
                         "again")
        self.assertEqual(file_bytes(self.s.path("MENU", "automenu.ini")), old)
        self.assertEqual(sorted(os.listdir(self.s.path("MENU"))), listing)
        self.s.press(box)

        # Once the other program lets go, the same WRITE replaces the file.
        self.s.release_file(holder)
        self.click_control(self.controls.button("&WRITE"))
        path = self.s.path("MENU", "automenu.ini")
        kavwine.poll(lambda: file_bytes(path).split(b"\r\n")[10:17:2]
                     == [b"one1u.bmp", b"two2u.bmp", b"", b""],
                     kavwine.STEP_TIMEOUT, "the file written with three buttons")
        self.assertEqual(sorted(os.listdir(self.s.path("MENU"))), listing)
        self.assertEqual(self.s.message_boxes("kavedit.exe"), [])

    def test_a_menu_whose_lines_end_with_a_lone_cr(self):
        menu = one_button_menu()
        menu.caption = "Lone CR"
        menu.line_end = "\r"
        self.start({"automenu.ini": menu})
        self.assertEqual(self.edit_texts()[:2], ["backgrnd.bmp", "Lone CR"])
        self.assertEqual([s["pos"] for s in self.controls.scrolls], [2, 4])
        self.s.wait_client_colours(self.preview, {(12, 12): RED, (12, 32): BLUE, (12, 36): RED},
                                   what="both buttons in a column, 4 pixels apart")
        self.assertEqual(self.s.message_boxes("kavedit.exe"), [])

    def test_holding_a_nudge_arrow_moves_the_first_button(self):
        self.start({"automenu.ini": one_button_menu()})
        frame = self.controls.frame("Buttons")["rect"]
        # Nudge(5), the right arrow: 615, 495 twips in the frame, 16 x 16 pixels.
        x, y = frame["left"] + 41 + 8, frame["top"] + 33 + 8
        kavwine.xdotool("mousemove", x, y)
        kavwine.xdotool("mousedown", 1)
        try:
            # The first button moves right while the second stays until the release.
            self.s.wait_client_colours(self.preview, {(18, 12): BLUE, (55, 12): RED,
                                                      (10, 36): RED},
                                       what="the first button nudged 8 pixels or more")
        finally:
            kavwine.xdotool("mouseup", 1)
        self.click_control(self.controls.button("&WRITE"))
        path = self.s.path("MENU", "automenu.ini")
        kavwine.poll(lambda: file_bytes(path) != one_button_menu().text().encode(),
                     kavwine.STEP_TIMEOUT, "the written file")
        lines = file_bytes(path).split(b"\r\n")
        top, left = int(lines[4]), int(lines[5])
        self.assertEqual(top, 10)
        self.assertGreaterEqual(left, 18)
        # At the release the second button lined up under the first one again.
        self.s.wait_client_colours(self.preview, {(left, 10): RED, (left - 1, 10): BLUE,
                                                  (left, 34): RED, (left - 1, 34): BLUE},
                                   what="both buttons at the written place")

    def test_the_centre_cell_gives_its_hints_and_changes_nothing(self):
        self.start({"automenu.ini": one_button_menu()})
        frame = self.controls.frame("Buttons")["rect"]
        # Nudge(4), the centre cell: 375, 495 twips in the frame, 16 x 16 pixels.
        kavwine.xdotool("mousemove", frame["left"] + 25 + 8, frame["top"] + 33 + 8)
        kavwine.xdotool("mousedown", 1)
        try:
            box = self.s.wait_message_box("kavedit.exe")
        finally:
            # The button comes up while the box is open, as a hand lets go of it.
            kavwine.xdotool("mouseup", 1)
        self.assertEqual(box["title"], "Handy Hints")
        self.assertEqual(box["style"], 64)
        self.s.press(box)
        kavwine.poll(lambda: self.s.message_boxes("kavedit.exe") == [], kavwine.STEP_TIMEOUT,
                     "the hints to close")
        # Nothing moved and nothing changed: EXIT quits without a question.
        self.s.wait_client_colours(self.preview, {(10, 10): RED, (9, 10): BLUE},
                                   what="the first button where it was")
        self.click_control(self.controls.button("E&XIT"))
        self.s.wait_exit_without_message_box(self.process, "kavedit.exe")

    def test_a_menu_changed_in_the_editor_is_shown_by_kavrun_as_the_preview_showed_it(self):
        self.start({"automenu.ini": one_button_menu()})
        self.click_control(self.controls.button("Vertical"))   # a row
        self.click_right_arrow(self.controls.scrolls[1])        # gap 5
        where = self.controls.frame("Where?")["hwnd"]
        bottom_right = [b for b in self.controls.buttons
                        if b["parent"] == where and b["text"] == ""][4]
        self.click_control(bottom_right)
        expected = {(10, 10): RED, (49, 29): RED, (50, 10): BLUE, (54, 10): BLUE,
                    (55, 10): RED, (94, 29): RED, (95, 10): BLUE}
        # Bottom right, where the launcher will stand: its one-pixel border around the picture.
        preview = wait_editor(self.s, lambda w: w["rect"]["left"] == 1024 - 242)[1]
        self.s.wait_client_colours(preview, expected, what="the preview laid out in a row")
        self.click_control(self.controls.button("&WRITE"))
        path = self.s.path("MENU", "automenu.ini")
        kavwine.poll(lambda: file_bytes(path).split(b"\r\n")[2:7] == [b"4", b"5", b"10", b"10",
                                                                    b"1"],
                     kavwine.STEP_TIMEOUT, "the written position, gap, place and orientation")

        self.s.start("D:\\MENU\\kavrun.exe")
        menu_window = self.s.wait_window("kavrun.exe")
        # Bottom right; the launcher adds its border to the background's size, and stands
        # where the preview stood.
        self.assertEqual(menu_window["rect"], {"left": 1024 - 242, "top": 768 - 162,
                                               "width": 242, "height": 162})
        self.assertEqual(menu_window["client"], preview["client"])
        self.s.wait_client_colours(menu_window, expected, what="kavrun's buttons in a row")


if __name__ == "__main__":
    kavwine.main()
