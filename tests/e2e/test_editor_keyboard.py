"""kavedit by keyboard and with a screen reader, under Wine: the first start's Information frame
reached by Tab, Escape in its help text, the focus given back when the frame hides and never left
on a hidden or covered control. The focus is read from another process (GetGUIThreadInfo), the
keys come through the X server."""

import os

import kavwine
from discs import Button, Menu, make_editor_disc, write_bmp
from test_authoring import answer_input_box, dialogs, wait_dialog
from test_editor import FLAG_TEXT, Controls, file_bytes, three_button_menu, wait_editor
from test_screen_reader import STATE_PRESSED, EventWatch

ROLE_LINK = 30
ROLE_PUSHBUTTON = 43
STATE_FOCUSED = 0x4
BLUE, RED, GREEN = (0, 0, 160), (200, 0, 0), (0, 160, 0)

THANKS = "Thanks, I'm done reading this..."
README = "View Readme File"


def inside(rect, outer):
    return (rect["left"] >= outer["left"] and rect["top"] >= outer["top"]
            and rect["left"] + rect["width"] <= outer["left"] + outer["width"]
            and rect["top"] + rect["height"] <= outer["top"] + outer["height"])


class EditorKeyboard(kavwine.E2ETestCase):

    def focus(self, panel):
        code, found = kavwine.winprobe("focus", panel["hwnd"])
        self.assertEqual(code, 0)
        return found[0] if found and "hwnd" in found[0] else None

    def wait_focus(self, panel, check, what):
        return kavwine.poll(lambda: (lambda f: f if f and check(f) else None)(self.focus(panel)),
                            kavwine.STEP_TIMEOUT, what)

    def controls(self, panel):
        return Controls(self.s.children(panel))

    def assert_focus_seen(self, panel, focus):
        """The focus is on a visible control that no shown frame covers."""
        self.assertTrue(focus["visible"], focus)
        controls = self.controls(panel)
        frame = controls.frame("Information")
        if frame["visible"] and focus["parent"] != frame["hwnd"]:
            self.assertFalse(inside(focus["rect"], frame["rect"]),
                             "the focus is on a control under the Information frame: %r" % focus)

    def first_start(self):
        editor = make_editor_disc(self.s, {})
        self.s.start(editor)
        box = kavwine.poll(lambda: [b for b in self.s.message_boxes("kavedit.exe")
                                    if b["icon"] != "unknown"],
                           kavwine.START_TIMEOUT, "the first-use message drawn")[0]
        panel, _ = wait_editor(self.s)
        self.s.press(box)
        kavwine.poll(lambda: not self.s.message_boxes("kavedit.exe"), kavwine.STEP_TIMEOUT,
                     "the first-use message closed")
        kavwine.poll(lambda: os.path.exists(os.path.join(self.s.cwd, "KAVprog.ini")),
                     kavwine.STEP_TIMEOUT, "KAVprog.ini written")
        frame = self.controls(panel).frame("Information")
        # The help text has the focus: the frame's first control.
        focus = self.wait_focus(panel, lambda f: f["parent"] == frame["hwnd"],
                                "the focus inside the Information frame")
        self.assertEqual(focus["class"].lower(), "edit")
        return panel, frame

    def test_first_start_tab_reaches_the_information_buttons_and_nothing_covered(self):
        panel, frame = self.first_start()
        # The controls under the frame are hidden while it covers them.
        for child in self.controls(panel).all:
            if child["parent"] == panel["hwnd"] and child["hwnd"] != frame["hwnd"] and \
                    inside(child["rect"], frame["rect"]):
                self.assertFalse(child["visible"], child)
        seen = []
        for _ in range(12):
            before = self.focus(panel)
            kavwine.xdotool("key", "Tab")
            focus = self.wait_focus(panel, lambda f: f["hwnd"] != before["hwnd"],
                                    "Tab to move the focus")
            self.assert_focus_seen(panel, focus)
            seen.append(focus["text"])
        self.assertIn(THANKS, seen)
        self.assertIn(README, seen)
        # Shift+Tab walks back, out of the help text too.
        before = self.focus(panel)
        kavwine.xdotool("key", "shift+Tab")
        focus = self.wait_focus(panel, lambda f: f["hwnd"] != before["hwnd"],
                                "Shift+Tab to move the focus")
        self.assert_focus_seen(panel, focus)

    def test_escape_in_the_help_text_keeps_the_frame_and_thanks_gives_the_focus_back(self):
        panel, frame = self.first_start()
        kavwine.xdotool("key", "Escape")
        kavwine.xdotool("key", "Escape")
        # Nothing happened to the frame: still there, shown, the focus still in the help text.
        self.assertTrue(kavwine.holds_for(
            lambda: self.controls(panel).frame("Information")["visible"], 1.0))
        focus = self.focus(panel)
        self.assertEqual(focus["parent"], frame["hwnd"])
        # Tab to "Thanks..." and press it: the frame hides, the focus leaves the hidden button
        # for a control that shows, and Tab never lands on a hidden one.
        self.wait_focus_on(panel, THANKS)
        kavwine.xdotool("key", "space")
        kavwine.poll(lambda: not self.controls(panel).frame("Information")["visible"],
                     kavwine.STEP_TIMEOUT, "the Information frame hidden")
        focus = self.wait_focus(panel, lambda f: f["visible"], "the focus on a shown control")
        self.assertNotEqual(focus["parent"], frame["hwnd"])
        for _ in range(25):
            before = self.focus(panel)
            kavwine.xdotool("key", "Tab")
            focus = self.wait_focus(panel, lambda f: f["hwnd"] != before["hwnd"],
                                    "Tab to move the focus")
            self.assertTrue(focus["visible"], focus)
            self.assertNotIn(focus["text"], (THANKS, README))

    def started_before(self, menus):
        with open(os.path.join(self.s.cwd, "KAVprog.ini"), "wb") as f:
            f.write(FLAG_TEXT)
        self.s.start(make_editor_disc(self.s, menus))
        panel, _ = wait_editor(self.s)
        return panel

    def read(self, control):
        """The control's own object as a reader reads it (accprobe tree on its window)."""
        code, objects = kavwine.accprobe("tree", control["hwnd"])
        self.assertEqual(code, 0, "no accessible object for %r" % control)
        return objects[0]

    def test_the_panels_controls_named_for_a_reader(self):
        panel = self.started_before({"automenu.ini": three_button_menu()})
        controls = self.controls(panel)
        on_panel = [c for c in controls.all if c["parent"] == panel["hwnd"]]
        edits = [c for c in on_panel if c["class"].lower() == "edit"]
        self.assertEqual([self.read(c)["name"] for c in edits],
                         ["Bitmap to be used*", "Caption (Blank = No Title Bar)",
                          "INI File Name"])
        scrolls = [self.read(c) for c in controls.scrolls]
        self.assertEqual([o["name"] for o in scrolls], ["No of Buttons", "Gap between Buttons"])
        self.assertEqual([o["value"] for o in scrolls], ["3", "7"])
        where = controls.frame("Where?")["hwnd"]
        places = [b for b in controls.buttons if b["parent"] == where]
        self.assertEqual([self.read(b)["name"] for b in places],
                         ["Centre", "Top left", "Top right", "Bottom left", "Bottom right"])
        default = self.read(controls.button("Default"))
        self.assertEqual(default["name"], "Default (automenu.ini)")
        self.assertIn("automenu.ini", default["description"])
        self.assertEqual(self.read(controls.button("&WRITE"))["name"], "WRITE")
        link = [c for c in controls.all if c["class"] == "KavettaLink"]
        self.assertEqual([c["text"] for c in link], ["More Info"])
        more = self.read(link[0])
        self.assertEqual((more["name"], more["role"]), ("More Info", ROLE_LINK))
        # The reader's default action on the link shows the Information frame.
        code, objects = kavwine.accprobe("press", link[0]["hwnd"], 0)
        self.assertEqual((code, objects), (0, [{"hr": 0}]))
        kavwine.poll(lambda: self.controls(panel).frame("Information")["visible"],
                     kavwine.STEP_TIMEOUT, "the Information frame shown by the reader's press")

    def test_more_info_clicked_with_the_mouse_shows_the_frame(self):
        panel = self.started_before({})
        link = [c for c in self.controls(panel).all if c["class"] == "KavettaLink"][0]
        r = link["rect"]
        kavwine.xdotool("mousemove", r["left"] + r["width"] - 10, r["top"] + r["height"] // 2)
        kavwine.xdotool("click", 1)
        kavwine.poll(lambda: self.controls(panel).frame("Information")["visible"],
                     kavwine.STEP_TIMEOUT, "the Information frame shown by a click")

    def test_more_info_is_a_tab_stop_and_enter_shows_the_frame(self):
        panel = self.started_before({})
        self.s.click(panel, 100, 60)  # into the panel, on no control
        kavwine.xdotool("key", "Tab")
        link = self.wait_focus_on(panel, "More Info")
        self.assertEqual(link["class"], "KavettaLink")
        kavwine.xdotool("key", "Return")
        kavwine.poll(lambda: self.controls(panel).frame("Information")["visible"],
                     kavwine.STEP_TIMEOUT, "the Information frame shown by Enter on More Info")
        frame = self.controls(panel).frame("Information")
        self.wait_focus(panel, lambda f: f["parent"] == frame["hwnd"],
                        "the focus in the Information frame")
        self.wait_focus_on(panel, THANKS)
        kavwine.xdotool("key", "Return")
        kavwine.poll(lambda: not self.controls(panel).frame("Information")["visible"],
                     kavwine.STEP_TIMEOUT, "the Information frame hidden")
        # The focus back where it was before the frame showed.
        self.wait_focus(panel, lambda f: f["hwnd"] == link["hwnd"], "the focus back on More Info")

    def keys_to_preview(self, panel, preview):
        """Into the panel, then F6: the preview has the keyboard."""
        self.s.click(panel, 100, 60)  # on no control
        self.wait_focus(panel, lambda f: True, "the panel's focus")
        kavwine.xdotool("key", "F6")
        self.wait_focus(panel, lambda f: f["hwnd"] == preview["hwnd"], "the preview's focus")

    def two_button_menu(self):
        return Menu(caption="", background_size=(240, 160), background_colour=BLUE,
                    position="1", gap="4", top="10", left="20",
                    buttons=[Button("one0u.bmp", "%setup.exe", size=(40, 20)),
                             Button("two1u.bmp", "", size=(40, 20))])

    def test_f6_down_enter_opens_the_first_buttons_image_box(self):
        panel = self.started_before({"automenu.ini": self.two_button_menu()})
        _, preview = wait_editor(self.s)
        self.keys_to_preview(panel, preview)
        kavwine.xdotool("key", "Down")
        # The selection shows: the focus rectangle 2 pixels around the first button is drawn
        # over the background (its dotted line leaves some pixels other than blue).
        def rectangle_drawn():
            shot = kavwine.screenshot()
            left, top = preview["client"]["left"] + 18, preview["client"]["top"] + 8
            return any(shot.pixel(left + dx, top) != BLUE for dx in range(0, 44))
        kavwine.poll(rectangle_drawn, kavwine.STEP_TIMEOUT, "the focus rectangle")
        client, children = self.read_tree(preview)
        self.assertEqual(client["focus"], 1)
        self.assertEqual([(c["name"], c["role"]) for c in children],
                         [("Button 1 of 2: one0u.bmp, opens %setup.exe", ROLE_PUSHBUTTON),
                          ("Button 2 of 2: two1u.bmp, no link: closes the menu",
                           ROLE_PUSHBUTTON)])
        self.assertEqual([c["description"] for c in children],
                         ["at left 20, top 10", "at left 20, top 34"])
        self.assertTrue(children[0]["state"] & STATE_FOCUSED)
        kavwine.xdotool("key", "Return")
        wait_dialog("Button Image")
        kavwine.xdotool("key", "Escape")
        kavwine.poll(lambda: not dialogs("Button Image"), kavwine.STEP_TIMEOUT,
                     "the image box cancelled")
        # Shift+F6 back to the panel.
        self.wait_focus(panel, lambda f: f["hwnd"] == preview["hwnd"], "the preview's focus")
        kavwine.xdotool("key", "shift+F6")
        self.wait_focus(panel, lambda f: f["hwnd"] != preview["hwnd"] and f["visible"],
                        "the panel's focus again")

    def test_a_reader_hears_the_selected_button_when_the_keyboard_comes_back(self):
        panel = self.started_before({"automenu.ini": self.two_button_menu()})
        _, preview = wait_editor(self.s)
        watch = EventWatch(preview["hwnd"])
        self.addCleanup(watch.close)
        self.keys_to_preview(panel, preview)
        kavwine.xdotool("key", "Down")
        name = "Button 1 of 2: one0u.bmp, opens %setup.exe"

        def focus_on_first(what, after):
            return watch.wait(lambda events: any(
                e["event"] == "focus" and e["hwnd"] == preview_hwnd(events) and e["child"] == 1
                and e["name"] == name for e in events[after:]), what)

        def preview_hwnd(events):
            return next((e["hwnd"] for e in events if e["event"] == "focus" and e["child"] > 0),
                        None)

        focus_on_first("the focus event of the first button", 0)
        # Shift+F6 to the panel and F6 back: the preview's selected button is named again.
        kavwine.xdotool("key", "shift+F6")
        self.wait_focus(panel, lambda f: f["hwnd"] != preview["hwnd"], "the panel's focus")
        before = len(watch.events())
        kavwine.xdotool("key", "F6")
        focus_on_first("the first button's focus event after F6", before)
        # Enter held: pressed; released: the image box; Escape: back, named again.
        kavwine.xdotool("keydown", "Return")
        try:
            events = watch.wait(lambda events: any(e["event"] == "statechange"
                                                   for e in events[before:]),
                                "the state change of the press")
        finally:
            kavwine.xdotool("keyup", "Return")
        pressed = [e for e in events[before:] if e["event"] == "statechange"][0]
        self.assertEqual((pressed["child"], pressed["name"]), (1, name))
        self.assertTrue(pressed["state"] & STATE_PRESSED, pressed)
        wait_dialog("Button Image")
        before = len(watch.events())
        kavwine.xdotool("key", "Escape")
        kavwine.poll(lambda: not dialogs("Button Image"), kavwine.STEP_TIMEOUT,
                     "the image box cancelled")
        focus_on_first("the first button's focus event after the image box", before)
        # Ctrl+Right moves both buttons: each one's description changes to its new place.
        before = len(watch.events())
        kavwine.xdotool("key", "ctrl+Right")
        events = watch.wait(lambda events: {1, 2} <= {
            e["child"] for e in events[before:] if e["event"] == "descriptionchange"},
            "the description changes of the nudge")
        self.assertEqual(sorted((e["child"], e["description"]) for e in events[before:]
                                if e["event"] == "descriptionchange"),
                         [(1, "at left 21, top 10"), (2, "at left 21, top 34")])

    def read_tree(self, window):
        code, objects = kavwine.accprobe("tree", window["hwnd"])
        self.assertEqual(code, 0)
        return objects[0], objects[1:]

    def test_ctrl_arrows_move_the_first_button_and_write_keeps_it(self):
        panel = self.started_before({"automenu.ini": self.two_button_menu()})
        _, preview = wait_editor(self.s)
        self.keys_to_preview(panel, preview)
        for key in ["ctrl+Down"] * 3 + ["ctrl+Right"] * 2:
            kavwine.xdotool("key", key)
        # The first button at 22, 13, the second lined up below it.
        self.s.wait_client_colours(preview, {(22, 13): RED, (21, 13): BLUE, (22, 12): BLUE,
                                             (30, 40): RED},
                                   what="the first button at 22, 13, the second below it")
        kavwine.xdotool("key", "F6")
        self.wait_focus(panel, lambda f: f["hwnd"] != preview["hwnd"], "the panel's focus")
        kavwine.xdotool("key", "alt+w")
        path = self.s.path("MENU", "automenu.ini")
        kavwine.poll(lambda: file_bytes(path).split(b"\r\n")[4:6] == [b"13", b"22"],
                     kavwine.STEP_TIMEOUT, "the written place 13, 22")
        # Each key was one step: five Ctrl+Z bring the first button back.
        for _ in range(5):
            kavwine.xdotool("key", "ctrl+z")
        kavwine.xdotool("key", "alt+w")
        kavwine.poll(lambda: file_bytes(path).split(b"\r\n")[4:6] == [b"10", b"20"],
                     kavwine.STEP_TIMEOUT, "the place written back after five undo steps")

    def test_the_nudge_pad_is_one_tab_stop(self):
        panel = self.started_before({"automenu.ini": self.two_button_menu()})
        _, preview = wait_editor(self.s)
        self.s.click(panel, 100, 60)
        pad = self.controls(panel).frame("Buttons")
        self.tab_to(panel, pad)
        self.assertEqual(self.read(pad)["name"], "Buttons: move the first button")
        kavwine.xdotool("key", "Down", "shift+Right")
        self.s.wait_client_colours(preview, {(30, 11): RED, (30, 10): BLUE, (29, 11): BLUE},
                                   what="the first button moved to 30, 11")
        kavwine.xdotool("key", "Return")
        box = self.s.wait_message_box("kavedit.exe")
        self.assertEqual(box["title"], "Handy Hints")
        self.s.press(box)
        kavwine.poll(lambda: not self.s.message_boxes("kavedit.exe"), kavwine.STEP_TIMEOUT,
                     "the hint closed")
        # The pad is one stop: the next Tab leaves it for the next control.
        self.wait_focus(panel, lambda f: f["hwnd"] == pad["hwnd"], "the focus on the pad")
        kavwine.xdotool("key", "Tab")
        focus = self.wait_focus(panel, lambda f: f["hwnd"] != pad["hwnd"], "Tab off the pad")
        self.assertNotEqual(focus["parent"], pad["hwnd"])

    def test_a_three_button_menu_made_by_keys_alone(self):
        panel = self.started_before({})
        write_bmp(self.s.path("MENU", "logo.bmp"), 200, 120, BLUE)
        for k, colour in enumerate((RED, GREEN, RED)):
            write_bmp(self.s.path("MENU", "k%du.bmp" % k), 50, 20, colour)
        controls = self.controls(panel)
        self.s.click(panel, 100, 60)
        # The count: No of Buttons, Right twice: 3. The gap: Gap between Buttons, Right: 6.
        self.tab_to(panel, controls.scrolls[0])
        kavwine.xdotool("key", "Right", "Right")
        self.tab_to(panel, controls.scrolls[1])
        kavwine.xdotool("key", "Right")
        # The background's name is typed again, so its picture shows.
        on_panel = [c for c in controls.all if c["parent"] == panel["hwnd"]]
        edits = [c for c in on_panel if c["class"].lower() == "edit"]
        self.tab_to(panel, edits[0])
        kavwine.xdotool("key", "ctrl+a")
        kavwine.xdotool("type", "logo.bmp")
        preview = kavwine.poll(
            lambda: [w for w in self.s.windows("kavedit.exe")
                     if w["title"] != "Kavetta Programmer" and w["client"]["width"] == 200],
            kavwine.STEP_TIMEOUT, "the preview with logo.bmp")[0]
        # The place: "Top right". As in any group of option buttons, Tab stops at the selected
        # one ("Centre"), the arrows go on to the others (Centre, Top left, Top right...), Space
        # selects.
        where = controls.frame("Where?")["hwnd"]
        places = [b for b in controls.buttons if b["parent"] == where]
        self.tab_to(panel, places[0])
        kavwine.xdotool("key", "Down", "Down")
        self.wait_focus(panel, lambda f: f["hwnd"] == places[2]["hwnd"], "Top right's focus")
        kavwine.xdotool("key", "space")
        # The pictures and links, in the preview.
        kavwine.xdotool("key", "F6")
        self.wait_focus(panel, lambda f: f["hwnd"] == preview["hwnd"], "the preview's focus")
        for k, link in enumerate(["\\setup.exe", "autosub.ini", ""]):
            kavwine.xdotool("key", "Down", "Return")
            answer_input_box("Button Image", "k%du.bmp" % k)
            if link:
                answer_input_box("Link Information", link)
                if link == "autosub.ini":
                    # Not there yet: offered to be made.
                    self.s.press(self.s.wait_message_box("kavedit.exe"), "No")
            else:
                answer_input_box("Link Information", "")
                box = self.s.wait_message_box("kavedit.exe")  # a blank link?
                self.s.press(box, "Yes")
            kavwine.poll(lambda: self.focus(panel)["hwnd"] == preview["hwnd"],
                         kavwine.STEP_TIMEOUT, "the preview's focus after the boxes")
        kavwine.xdotool("key", "F6")
        self.wait_focus(panel, lambda f: f["hwnd"] != preview["hwnd"], "the panel's focus")
        kavwine.xdotool("key", "alt+w")
        expected = b"".join(line + b"\r\n" for line in [
            b"", b"logo.bmp", b"2", b"6", b"8", b"8", b"0", b"0", b"", b"",
            b"k0u.bmp", b"\\setup.exe", b"k1u.bmp", b"autosub.ini", b"k2u.bmp", b"",
            b""]) + b"\r\n"
        path = self.s.path("MENU", "automenu.ini")
        kavwine.poll(lambda: os.path.exists(path) and file_bytes(path) == expected,
                     kavwine.STEP_TIMEOUT, "the menu made by keys")

    def tab_to(self, panel, control):
        for _ in range(40):
            focus = self.focus(panel)
            if focus and focus["hwnd"] == control["hwnd"]:
                return
            kavwine.xdotool("key", "Tab")
            kavwine.poll(lambda: self.focus(panel) and
                         self.focus(panel)["hwnd"] != (focus or {}).get("hwnd"),
                         kavwine.STEP_TIMEOUT, "Tab to move the focus")
        self.fail("Tab never reached %r" % control)

    def wait_focus_on(self, panel, text):
        for _ in range(12):
            focus = self.focus(panel)
            if focus and focus["text"] == text:
                return focus
            kavwine.xdotool("key", "Tab")
            kavwine.poll(lambda: self.focus(panel) and self.focus(panel)["hwnd"] != focus["hwnd"],
                         kavwine.STEP_TIMEOUT, "Tab to move the focus")
        self.fail("Tab never reached %r" % text)


if __name__ == "__main__":
    kavwine.main()
