"""kavedit as a new author uses it under Wine: a first button off the background brought wholly
onto it, a nudge tap shorter than the repeat's first tick, Enter on the scrap question keeping
the work, Ctrl+Z and Ctrl+Y over a gap change, F5 showing the menu in the real launcher (and a
second F5 replacing it), Browse in the image box through the system's Open dialog with a picture
from another folder copied beside the menu, and Ctrl+O opening another menu."""

import os

import kavwine
from discs import Button, Menu, make_editor_disc, write_bmp
from test_authoring import answer_input_box, dialogs, wait_dialog
from test_editing import BLUE, RED, EditorSession
from test_editor import FLAG_TEXT, Controls, file_bytes, wait_editor

READJUSTED = ("The Buttons appeared to be placed off the form,\rand so have been readjusted to "
              "appear on the form")


def menu(top="10", left="10", caption="Try Me", gap="5"):
    """Two 40 x 20 buttons in a column on a 300 x 200 background at the top right."""
    return Menu(caption=caption, background_size=(300, 200), background_colour=BLUE,
                position="2", gap=gap, top=top, left=left, orientation="0",
                buttons=[Button("one1u.bmp", "/a.txt", size=(40, 20)),
                         Button("two2u.bmp", "/b.txt", size=(40, 20))])


class NewAuthor(EditorSession):

    def written_lines(self):
        return file_bytes(self.s.path("MENU", "automenu.ini")).split(b"\r\n")

    def write_and_wait(self, check, what):
        self.click_control(self.controls.button("&WRITE"))
        kavwine.poll(lambda: check(self.written_lines()), kavwine.STEP_TIMEOUT, what)

    def activate_panel(self):
        """A click on the panel's empty ground, so its keys reach it."""
        self.s.click(self.panel, 100, 300)
        kavwine.poll(lambda: [w for w in self.s.windows("kavedit.exe")
                              if w["hwnd"] == self.panel["hwnd"] and w["foreground"]],
                     kavwine.STEP_TIMEOUT, "the panel active")

    def start_after_message(self, menus):
        """Starts the editor on a menu whose start-up shows one message box: gives it back."""
        editor = make_editor_disc(self.s, menus)
        with open(os.path.join(self.s.cwd, "KAVprog.ini"), "wb") as f:
            f.write(FLAG_TEXT)
        self.process = self.s.start(editor)
        box = self.s.wait_message_box("kavedit.exe")
        self.s.press(box)
        self.panel, self.preview = wait_editor(self.s)
        self.controls = Controls(self.s.children(self.panel))
        return box

    def test_a_first_button_off_the_background_comes_wholly_onto_it(self):
        cases = [("3000", "20", [b"180", b"20"]), ("50", "-900", [b"50", b"0"])]
        for top, left, written in cases:
            with self.subTest(top=top, left=left):
                box = self.start_after_message({"automenu.ini": menu(top=top, left=left)})
                self.assertEqual(box["text"], READJUSTED)
                self.assertEqual(box["title"], "Kavetta Vurorur Programmer")
                self.write_and_wait(lambda lines: lines[4:6] == written,
                                    "the written place %r" % written)
                self.s.close()

    def test_a_tap_shorter_than_the_first_tick_moves_one_pixel(self):
        self.start({"automenu.ini": menu()})
        frame = self.controls.frame("Buttons")["rect"]
        # Nudge(5), the right arrow: 615, 495 twips in the frame, 16 x 16 pixels.
        kavwine.xdotool("mousemove", frame["left"] + 41 + 8, frame["top"] + 33 + 8)
        # One xdotool process: the press and the release 12 ms apart.
        kavwine.xdotool("mousedown", 1, "sleep", "0.012", "mouseup", 1)
        self.s.wait_client_colours(self.preview, {(11, 10): RED, (10, 10): BLUE},
                                   what="the first button one pixel to the right")
        self.write_and_wait(lambda lines: lines[4:6] == [b"10", b"11"], "the written place 10, 11")

    def test_enter_on_the_scrap_question_keeps_the_editor(self):
        self.start({"automenu.ini": menu()})
        self.click_right_arrow(self.controls.scrolls[1])
        self.click_control(self.controls.button("E&XIT"))
        self.s.wait_message_box("kavedit.exe")
        kavwine.xdotool("key", "Return")
        kavwine.poll(lambda: not self.s.message_boxes("kavedit.exe"), kavwine.STEP_TIMEOUT,
                     "the question to close")
        self.assertTrue(kavwine.holds_for(lambda: self.process.poll() is None, 1.0))
        # The work is still there: WRITE writes the gap of 6.
        self.write_and_wait(lambda lines: lines[3] == b"6", "the written gap 6")

    def test_ctrl_z_and_ctrl_y_over_a_gap_change(self):
        self.start({"automenu.ini": menu()})
        gap = self.controls.scrolls[1]
        self.click_right_arrow(gap)
        kavwine.poll(lambda: Controls(self.s.children(self.panel)).scrolls[1]["pos"]
                     == 6, kavwine.STEP_TIMEOUT, "gap 6")
        # The focus is in the scroll bar: the keys are the editor's all the same.
        kavwine.xdotool("key", "ctrl+z")
        kavwine.poll(lambda: Controls(self.s.children(self.panel)).scrolls[1]["pos"]
                     == 5, kavwine.STEP_TIMEOUT, "gap 5 again")
        self.write_and_wait(lambda lines: lines[3] == b"5", "the written gap 5")
        kavwine.xdotool("key", "ctrl+y")
        self.write_and_wait(lambda lines: lines[3] == b"6", "the written gap 6")

    def test_f5_shows_the_menu_in_the_launcher(self):
        self.start({"automenu.ini": menu()})
        self.activate_panel()
        kavwine.xdotool("key", "F5")
        first = self.s.wait_window("kavrun.exe", check=lambda w: w["title"] == "Try Me")
        self.assertTrue(kavwine.holds_for(lambda: self.process.poll() is None, 0.5))
        # An unsaved change: F5 asks, Yes writes, and the launcher of the last try makes way.
        self.click_right_arrow(self.controls.scrolls[1])
        self.activate_panel()
        kavwine.xdotool("key", "F5")
        box = self.s.wait_message_box("kavedit.exe")
        self.assertEqual(box["title"], "Try in Launcher")
        self.s.press(box, "Yes")
        kavwine.poll(lambda: self.written_lines()[3] == b"6", kavwine.STEP_TIMEOUT,
                     "the gap written first")
        second = kavwine.poll(
            lambda: [w for w in self.s.windows("kavrun.exe")
                     if w["title"] == "Try Me" and w["hwnd"] != first["hwnd"]],
            kavwine.START_TIMEOUT, "the launcher started again")
        self.assertEqual(len(self.s.windows("kavrun.exe")), 1, "the first launcher closed")
        self.assertEqual(len(second), 1)
        self.assertIsNone(self.process.poll(), "the editor stays open")

    def test_browse_in_the_image_box_copies_a_picture_from_another_folder(self):
        self.start({"automenu.ini": menu()})
        art = self.s.path("art")
        os.makedirs(art, exist_ok=True)
        write_bmp(os.path.join(art, "staru.bmp"), 50, 30, (0, 200, 0))
        write_bmp(os.path.join(art, "staro.bmp"), 50, 30, (0, 100, 0))
        self.s.click(self.preview, 20, 15)  # the first button
        box = wait_dialog("Button Image")
        browse = [c for c in self.s.children(box) if c["text"] == "&Browse..."]
        self.assertEqual(len(browse), 1, "the image box has a Browse button")
        self.click_control(browse[0])
        # The system's Open dialog, started in the menu's folder; a path typed into its name.
        wait_dialog("Choose Button Image")
        kavwine.xdotool("type", "D:\\art\\staru.bmp")
        kavwine.xdotool("key", "Return")
        question = self.s.wait_message_box("kavedit.exe")
        self.assertIn("staro.bmp", question["text"])
        self.s.press(question, "Yes")
        kavwine.poll(lambda: not dialogs("Choose Button Image"), kavwine.STEP_TIMEOUT,
                     "the Open dialog to close")
        edit = kavwine.poll(lambda: [c for c in self.s.children(wait_dialog("Button Image"))
                                     if c["class"].lower() == "edit"
                                     and c["text"] == "staru.bmp"],
                            kavwine.STEP_TIMEOUT, "the chosen name in the image box")
        self.assertEqual(len(edit), 1)
        for name in ("staru.bmp", "staro.bmp"):
            self.assertEqual(file_bytes(self.s.path("MENU", name)),
                             file_bytes(os.path.join(art, name)))
        kavwine.xdotool("key", "Return")  # OK
        answer_input_box("Link Information", "/a.txt")
        self.s.wait_client_colours(self.preview, {(10, 10): (0, 200, 0)},
                                   what="the chosen picture on the first button")
        self.write_and_wait(lambda lines: lines[10] == b"staru.bmp", "the chosen name written")

    def test_ctrl_o_opens_another_menu(self):
        self.start({"automenu.ini": menu(), "autosub.ini": menu(caption="Sub Menu", gap="9")})
        self.activate_panel()
        kavwine.xdotool("key", "ctrl+o")
        wait_dialog("Open Menu")
        kavwine.xdotool("type", "autosub.ini")
        kavwine.xdotool("key", "Return")
        kavwine.poll(lambda: [w for w in self.s.windows("kavedit.exe") if w["title"] == "Sub Menu"],
                     kavwine.STEP_TIMEOUT, "the preview with the sub-menu's caption")
        kavwine.poll(lambda: [e["text"] for e in
                              Controls(self.s.children(self.panel)).edits][:3]
                     == ["backgrnd.bmp", "Sub Menu", "autosub.ini"],
                     kavwine.STEP_TIMEOUT, "the sub-menu in the panel")


if __name__ == "__main__":
    kavwine.main()
