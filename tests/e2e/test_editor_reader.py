"""kavedit as a screen reader hears it under Wine: accprobe.exe, in a process of its own, watches
the WinEvents (SetWinEventHook, out of context) and reads the object each one names, as a reader
does; the keys come through the X server.

Wine 8 has no UI Automation notification event (uiautomationcore.dll lacks
UiaRaiseNotificationEvent), so what the editor says after undo, redo and WRITE comes as the
alert event on the panel, for an object whose name is the text."""

import os

import kavwine
from discs import Button, Menu, make_editor_disc
from test_editor import FLAG_TEXT, Controls, file_bytes, three_button_menu, wait_editor
import test_editor_keyboard
from test_screen_reader import EventWatch

COUNT = "No of Buttons"


def place_menu():
    """Centred, two buttons."""
    return Menu(caption="Places", background_size=(200, 120), background_colour=(0, 0, 160),
                position="0", gap="4", top="10", left="20",
                buttons=[Button("p0u.bmp", "%setup.exe", size=(40, 20)),
                         Button("p1u.bmp", "", size=(40, 20), normal=(0, 200, 0))])


class EditorReader(kavwine.E2ETestCase):

    # The keyboard's focus, read from another process, and Tab until it is on a control.
    focus = test_editor_keyboard.EditorKeyboard.focus
    wait_focus = test_editor_keyboard.EditorKeyboard.wait_focus
    tab_to = test_editor_keyboard.EditorKeyboard.tab_to

    def started_with_watch(self, menus):
        """The editor started with `menus` (not its first start), every process's events
        watched from before its start."""
        with open(os.path.join(self.s.cwd, "KAVprog.ini"), "wb") as f:
            f.write(FLAG_TEXT)
        watch = EventWatch("0")
        self.addCleanup(watch.close)
        self.s.start(make_editor_disc(self.s, menus))
        panel, _ = wait_editor(self.s)
        return panel, watch

    def test_a_three_button_menu_is_heard_with_its_count_and_a_slider_move_with_its_value(self):
        panel, watch = self.started_with_watch({"automenu.ini": three_button_menu()})
        scroll = Controls(self.s.children(panel)).scrolls[0]
        hwnd = "0x%x" % int(scroll["hwnd"], 0)
        # In the order they came.
        count_events = lambda events: sorted((e for e in events if e["hwnd"] == hwnd),
                                             key=lambda e: e["seq"])
        # The panel takes the keyboard once the menu is read: the count slider, the first
        # control, gets the focus with the menu's count.
        events = watch.wait(lambda events: any(e["event"] == "focus"
                                                for e in count_events(events)),
                            "the focus event of the count slider")
        heard = count_events(events)
        self.assertTrue(all(e["name"] == COUNT for e in heard), heard)
        self.assertEqual([e["value"] for e in heard], ["3"] * len(heard), heard)
        kinds = [e["event"] for e in heard]
        self.assertIn("valuechange", kinds, heard)
        self.assertGreater(kinds.index("focus"), max(i for i, k in enumerate(kinds)
                                                     if k == "valuechange"),
                           "the focus came before the count was read: %r" % heard)
        # A key on the slider: its value-change event says the new count.
        kavwine.xdotool("key", "Right")
        events = watch.wait(lambda events: any(e["event"] == "valuechange" and e["value"] == "4"
                                                for e in count_events(events)),
                            "the value-change event of the count 4")
        self.assertEqual(Controls(self.s.children(panel)).scrolls[0]["hwnd"], scroll["hwnd"])

    def test_undo_redo_and_write_are_announced_and_undo_leaves_no_silent_focus(self):
        panel, watch = self.started_with_watch({"automenu.ini": place_menu()})
        controls = Controls(self.s.children(panel))
        where = controls.frame("Where?")["hwnd"]
        places = [b for b in controls.buttons if b["parent"] == where]
        self.s.click(panel, 100, 60)  # into the panel, on no control
        self.tab_to(panel, places[0])
        # Down to "Bottom right" (Centre, Top left, Top right, Bottom left, Bottom right), and
        # Space chooses it.
        kavwine.xdotool("key", "Down", "Down", "Down", "Down")
        self.wait_focus(panel, lambda f: f["hwnd"] == places[4]["hwnd"], "Bottom right's focus")
        kavwine.xdotool("key", "space")
        kavwine.poll(lambda: Controls(self.s.children(panel)).positions() ==
                     [False, False, False, False, True], kavwine.STEP_TIMEOUT,
                     "Bottom right chosen")
        alerts = lambda events: [e["name"] for e in events if e["event"] == "alert"]
        kavwine.xdotool("key", "ctrl+z")
        watch.wait(lambda events: "Undo: screen place, Bottom right" in alerts(events),
                   "the undo's alert")
        # The keyboard went on to the place now chosen, Centre, with a focus event.
        self.wait_focus(panel, lambda f: f["hwnd"] == places[0]["hwnd"], "Centre's focus")
        centre = "0x%x" % int(places[0]["hwnd"], 0)
        events = watch.wait(lambda events: any(e["event"] == "focus" and e["hwnd"] == centre
                                                for e in events), "Centre's focus event")
        self.assertIn("Centre", [e["name"] for e in events if e["hwnd"] == centre])
        kavwine.xdotool("key", "ctrl+y")
        watch.wait(lambda events: "Redo: screen place, Bottom right" in alerts(events),
                   "the redo's alert")
        # WRITE: silent on the screen, heard by the reader.
        kavwine.xdotool("key", "alt+w")
        path = self.s.path("MENU", "automenu.ini")
        kavwine.poll(lambda: file_bytes(path).split(b"\r\n")[2] == b"4", kavwine.STEP_TIMEOUT,
                     "the menu written with Bottom right")
        events = watch.wait(lambda events: any(a.startswith("Menu written to ")
                                                for a in alerts(events)), "WRITE's alert")
        self.assertIn("Menu written to D:\\MENU\\automenu.ini", alerts(events))
        self.assertFalse(self.s.message_boxes("kavedit.exe"))


if __name__ == "__main__":
    kavwine.main()
