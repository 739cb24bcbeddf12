"""kavedit by keyboard and with a screen reader, under Wine: the first start's Information frame
reached by Tab, Escape in its help text, the focus given back when the frame hides and never left
on a hidden or covered control. The focus is read from another process (GetGUIThreadInfo), the
keys come through the X server."""

import os

import kavwine
from discs import make_editor_disc
from test_editor import FLAG_TEXT, Controls, three_button_menu, wait_editor

ROLE_LINK = 30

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
        self.assertEqual((more["name"], more["role"], more["action"] if "action" in more
                          else "Click"), ("More Info", ROLE_LINK, "Click"))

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
