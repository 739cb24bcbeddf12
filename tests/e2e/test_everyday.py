"""kavedit in an author's ordinary use under Wine: a drag that ends over the next button still
counts as unsaved work and leaves the next click working, two quick taps on a nudge arrow move
two pixels, the close box, the system menu's Close and Alt+F4 (on the panel and on the
preview) ask while there are unsaved changes, the panel shows its bottom row, a menu named by a path with a blank opens,
a click with a pixel of wobble after a glide over the first button asks for its image, and a
changed caption, background name or exit flag is unsaved work."""

import os

import kavwine
from discs import Button, Menu, make_disc, make_editor_disc
from test_authoring import dialogs, wait_dialog
from test_editing import BLUE, RED, EditorSession, centre
from test_editor import FLAG_TEXT, Controls, editor_windows, file_bytes, wait_editor

GREEN, YELLOW = (0, 200, 0), (200, 200, 0)
ORANGE = (255, 204, 0)
QUESTION = "Are you sure you want to exit without Writing INI?"


def three_button_menu():
    """Three 40 x 20 buttons in a column at 10, 10 with a gap of 5: red, green, yellow. At the
    top right of the screen, clear of the panel."""
    return Menu(caption="", background_size=(240, 160), background_colour=BLUE, position="2",
                gap="5", top="10", left="10", orientation="0",
                buttons=[Button("one1u.bmp", "/a.txt", size=(40, 20)),
                         Button("two2u.bmp", "/b.txt", size=(40, 20), normal=GREEN),
                         Button("thr3u.bmp", "/c.txt", size=(40, 20), normal=YELLOW)])


def taps(count, seconds_held, seconds_between):
    """`count` presses of the left button where the pointer is, each held `seconds_held`, in
    one xdotool run: the times are xdotool's own, not those of starting a process per step."""
    steps = []
    for index in range(count):
        if index:
            steps += ["sleep", seconds_between]
        steps += ["mousedown", 1, "sleep", seconds_held, "mouseup", 1]
    kavwine.xdotool(*steps)


class EverydayEditing(EditorSession):

    def assert_asks(self, answer):
        """EXIT's question is open: checks it and answers it."""
        box = self.s.wait_message_box("kavedit.exe")
        self.assertEqual(box["text"], QUESTION)
        self.assertEqual(box["title"], "Confirm Scrap Modifications")
        self.assertEqual(box["style"], 36)
        self.s.press(box, answer)

    def assert_stays_open(self):
        """The editor runs on with its panel and its preview shown, and no box open."""
        kavwine.poll(lambda: not self.s.message_boxes("kavedit.exe"), kavwine.STEP_TIMEOUT,
                     "the question to close")
        self.assertTrue(kavwine.holds_for(lambda: self.process.poll() is None, 1.0))
        panel, preview = editor_windows(self.s)
        self.assertIsNotNone(panel, "the panel is gone")
        self.assertIsNotNone(preview, "the preview is gone")

    def assert_ends_without_asking(self):
        self.s.wait_exit_without_message_box(self.process, "kavedit.exe")

    def close_box(self):
        """Where the panel's close box is, by Wine's caption and frame metrics."""
        m = kavwine.metrics()
        rect = self.panel["rect"]
        return (rect["left"] + rect["width"] - m["fixedFrameX"] - m["caption"] // 2 - 1,
                rect["top"] + m["fixedFrameY"] + m["caption"] // 2)

    def alt_f4_on(self, window, x, y):
        """Activates `window` by a click on its client pixel x, y, then presses Alt+F4."""
        self.s.click(window, x, y)
        kavwine.poll(lambda: [w for w in self.s.windows("kavedit.exe")
                              if w["hwnd"] == window["hwnd"] and w["foreground"]],
                     kavwine.STEP_TIMEOUT, "the window active")
        kavwine.xdotool("key", "alt+F4")

    def test_a_drag_that_ends_over_the_next_button_then_exit_asks(self):
        self.start({"automenu.ini": three_button_menu()})
        client = self.preview["client"]
        kavwine.xdotool("mousemove", client["left"] + 30, client["top"] + 20)
        kavwine.xdotool("mousedown", 1)
        try:
            # Down by 30 pixels: at the release the first button's centre lies over the second.
            for step in range(1, 31):
                kavwine.xdotool("mousemove", client["left"] + 30, client["top"] + 20 + step)
            # Its centre under the pointer at 30, 50: it lies below the second button, which
            # still covers 35 to 54, and shows beneath it.
            self.s.wait_client_colours(self.preview, {(10, 57): RED, (10, 30): BLUE,
                                                      (10, 40): GREEN},
                                       what="the first button dragged under the second")
        finally:
            kavwine.xdotool("mouseup", 1)
        # The others line up behind it at the release; the click that ends the drag asks nothing.
        self.s.wait_client_colours(self.preview, {(10, 40): RED, (10, 65): GREEN,
                                                  (10, 90): YELLOW},
                                   what="the others lined up behind the first button")
        self.assertTrue(kavwine.holds_for(lambda: not dialogs("Button Image"), 1.0))
        # The next click on a button asks for its image.
        self.s.click(self.preview, 30, 75)
        wait_dialog("Button Image")
        kavwine.xdotool("key", "Escape")
        kavwine.poll(lambda: not dialogs("Button Image"), kavwine.STEP_TIMEOUT,
                     "the image box to close")
        # The new place is unsaved work: EXIT asks, and No keeps it.
        self.click_control(self.controls.button("E&XIT"))
        self.assert_asks("No")
        self.assert_stays_open()
        self.click_control(self.controls.button("&WRITE"))
        path = self.s.path("MENU", "automenu.ini")
        kavwine.poll(lambda: file_bytes(path).split(b"\r\n")[4:6] == [b"40", b"10"],
                     kavwine.STEP_TIMEOUT, "the written place 40, 10")

    def test_two_quick_taps_on_a_nudge_arrow_move_two_pixels(self):
        self.start({"automenu.ini": three_button_menu()})
        frame = self.controls.frame("Buttons")["rect"]
        # Nudge(7), the down arrow: 375, 735 twips in the frame, 16 x 16 pixels.
        kavwine.xdotool("mousemove", frame["left"] + 25 + 8, frame["top"] + 49 + 8)
        # Each held about 0.1 s, 0.1 s apart: well within the double-click time.
        taps(2, 0.12, 0.1)
        self.s.wait_client_colours(self.preview, {(10, 12): RED, (10, 11): BLUE,
                                                  (10, 37): GREEN, (10, 36): BLUE},
                                   what="the first button two pixels lower, the others behind")
        self.click_control(self.controls.button("&WRITE"))
        path = self.s.path("MENU", "automenu.ini")
        kavwine.poll(lambda: file_bytes(path).split(b"\r\n")[4:6] == [b"12", b"10"],
                     kavwine.STEP_TIMEOUT, "the written place 12, 10")

    def test_the_close_box_quits_at_once_without_unsaved_changes(self):
        self.start({"automenu.ini": three_button_menu()})
        self.click_at(*self.close_box())
        self.assert_ends_without_asking()

    def test_the_close_box_and_alt_f4_ask_while_there_are_unsaved_changes(self):
        self.start({"automenu.ini": three_button_menu()})
        self.click_right_arrow(self.controls.scrolls[0])
        kavwine.poll(lambda: Controls(self.s.children(self.panel)).scrolls[0]["pos"] == 4,
                     kavwine.STEP_TIMEOUT, "count 4")
        self.click_at(*self.close_box())
        self.assert_asks("No")
        self.assert_stays_open()
        # Close in the system menu: the same question.
        wm_syscommand, sc_close = 0x0112, 0xF060
        kavwine.winprobe("post", self.panel["hwnd"], wm_syscommand, sc_close, 0)
        self.assert_asks("No")
        self.assert_stays_open()
        # Alt+F4 on the panel asks the same, and Yes ends the editor without writing.
        self.alt_f4_on(self.panel, 100, 300)  # the panel's empty ground
        self.assert_asks("Yes")
        self.s.wait_exit(self.process)
        self.assertEqual(file_bytes(self.s.path("MENU", "automenu.ini")),
                         three_button_menu().text().encode())

    def test_alt_f4_on_the_preview_closes_the_editor_as_the_panel_does(self):
        self.start({"automenu.ini": three_button_menu()})
        # Unsaved work: it asks, and No keeps both windows.
        self.click_right_arrow(self.controls.scrolls[1])
        kavwine.poll(lambda: Controls(self.s.children(self.panel)).scrolls[1]["pos"] == 6,
                     kavwine.STEP_TIMEOUT, "gap 6")
        self.preview = wait_editor(self.s)[1]
        self.alt_f4_on(self.preview, 200, 140)
        self.assert_asks("No")
        self.assert_stays_open()
        self.s.wait_client_colours(self.preview, {(10, 10): RED, (10, 36): GREEN},
                                   what="the preview still shown")
        # After WRITE nothing is unsaved: Alt+F4 on the preview ends the editor at once.
        self.click_control(self.controls.button("&WRITE"))
        path = self.s.path("MENU", "automenu.ini")
        kavwine.poll(lambda: file_bytes(path).split(b"\r\n")[3] == b"6", kavwine.STEP_TIMEOUT,
                     "the written gap 6")
        self.alt_f4_on(self.preview, 200, 140)
        self.assert_ends_without_asking()

    def test_every_control_of_the_panel_lies_inside_its_client_area(self):
        self.start({"automenu.ini": three_button_menu()})
        client = self.panel["client"]
        shown = [c for c in self.controls.all if c["visible"]]
        self.assertTrue(any(c["text"] == "E&XIT" for c in shown))
        for control in shown:
            r = control["rect"]
            with self.subTest(control=control["text"] or control["class"]):
                self.assertGreaterEqual(r["left"], client["left"])
                self.assertGreaterEqual(r["top"], client["top"])
                self.assertLessEqual(r["left"] + r["width"], client["left"] + client["width"])
                self.assertLessEqual(r["top"] + r["height"], client["top"] + client["height"])
        # The nudge pad's bottom row is drawn: the orange of the down arrow's cell.
        frame = self.controls.frame("Buttons")["rect"]
        self.s.wait_colours({(frame["left"] + 25 + 2, frame["top"] + 49 + 13): ORANGE},
                            what="the nudge pad's bottom row")
        self.s.save_shot(label="panel")

    def test_a_menu_named_by_a_path_with_a_blank(self):
        editor = make_editor_disc(self.s, {"automenu.ini": Menu(caption="Not this one")})
        make_disc(self.s, {"autosub.ini": Menu(caption="Sub Menu", position="1")}, "My Menus",
                  with_launcher=False)
        with open(os.path.join(self.s.cwd, "KAVprog.ini"), "wb") as f:
            f.write(FLAG_TEXT)
        # Wine puts the argument with its blank in double quotes on the program's command
        # line, as Explorer does for a menu file dropped on the editor.
        self.process = self.s.start(editor, "D:\\My Menus\\autosub.ini")
        self.panel, self.preview = wait_editor(self.s, lambda w: w["title"] == "Sub Menu")
        self.controls = Controls(self.s.children(self.panel))
        self.assertEqual([e["text"] for e in self.controls.edits][:3],
                         ["backgrnd.bmp", "Sub Menu", "autosub.ini"])
        # WRITE puts it beside the editor under that name.
        self.click_control(self.controls.button("&WRITE"))
        written = self.s.path("MENU", "autosub.ini")
        kavwine.poll(lambda: os.path.exists(written) and
                     file_bytes(written).split(b"\r\n")[0] == b"Sub Menu",
                     kavwine.STEP_TIMEOUT, "autosub.ini written beside the editor")
        self.assertEqual(self.s.message_boxes("kavedit.exe"), [])

    def test_a_click_with_a_wobble_after_a_glide_asks_for_the_image(self):
        self.start({"automenu.ini": three_button_menu()})
        client = self.preview["client"]
        # A glide across the first button, then a press near its top-left corner with one pixel
        # of wobble.
        for x in range(5, 60, 5):
            kavwine.xdotool("mousemove", client["left"] + x, client["top"] + 15)
        kavwine.xdotool("mousemove", client["left"] + 14, client["top"] + 13)
        kavwine.xdotool("mousedown", 1)
        kavwine.xdotool("mousemove", client["left"] + 15, client["top"] + 13)
        kavwine.xdotool("mouseup", 1)
        wait_dialog("Button Image")
        kavwine.xdotool("key", "Escape")
        kavwine.poll(lambda: not dialogs("Button Image"), kavwine.STEP_TIMEOUT,
                     "the image box to close")
        self.s.wait_client_colours(self.preview, {(10, 10): RED, (9, 10): BLUE, (10, 9): BLUE,
                                                  (10, 35): GREEN},
                                   what="the first button where it was")

    def test_exit_asks_after_a_caption_background_name_or_exit_flag_change(self):
        changes = {
            "the caption": lambda: (self.click_control(self.controls.edits[1]),
                                    kavwine.xdotool("type", "Hello")),
            "the background name": lambda: (self.click_control(self.controls.edits[0]),
                                            kavwine.xdotool("key", "End"),
                                            kavwine.xdotool("type", "x")),
            "the exit flag": lambda: self.click_control(
                self.controls.button("Exit when any button is clicked")),
        }
        for what, change in changes.items():
            with self.subTest(change=what):
                try:
                    self.start({"automenu.ini": three_button_menu()})
                    change()
                    self.click_control(self.controls.button("E&XIT"))
                    self.assert_asks("Yes")
                    self.s.wait_exit(self.process)
                finally:
                    # A failed case leaves no editor behind for the next one.
                    self.s.close()


if __name__ == "__main__":
    kavwine.main()
