"""The menu as a screen reader reads it under Wine: accprobe.exe, in a process of its own, asks
Windows' accessibility interface for the launcher's client area (AccessibleObjectFromWindow)
and watches its WinEvents (SetWinEventHook), as a reader does; the keys come through the X
server."""

import json
import subprocess
import threading

import kavwine
from discs import Button, Menu, copy_linkprobe, make_disc
from test_links import read_probe

ROLE_WINDOW = 9
ROLE_CLIENT = 10
ROLE_PUSHBUTTON = 43
STATE_UNAVAILABLE = 0x1
STATE_FOCUSED = 0x4
STATE_PRESSED = 0x8
STATE_HOTTRACKED = 0x80
STATE_FOCUSABLE = 0x100000

BACKGROUND = (40, 40, 40)

# Four buttons in a column, one of each kind of link: a program (linkprobe in D:\MENU\one), a
# sub-menu, an address, and a blank link.
MAIN_BUTTONS = [
    Button("acc0u.bmp", "%one\\linkprobe.exe", size=(90, 24), normal=(200, 40, 0),
           hover=(255, 160, 120)),
    Button("acc1u.bmp", "autosub.ini", size=(90, 24), normal=(200, 80, 0),
           hover=(255, 200, 120)),
    Button("acc2u.bmp", "http://www.example.com/start.htm", size=(90, 24), normal=(200, 120, 0),
           hover=(255, 240, 120)),
    Button("acc3u.bmp", "", size=(90, 24), normal=(200, 160, 0)),
]
MAIN_NAMES = ["linkprobe", "Drivers and tools", "http://www.example.com/start.htm", "Close"]

# The sub-menu: two buttons in a row, the second one back to the main menu.
SUB_BUTTONS = [
    Button("sub0u.bmp", "%two\\linkprobe.exe", size=(60, 30), normal=(0, 160, 60)),
    Button("sub1u.bmp", "automenu.ini", size=(60, 30), normal=(0, 200, 60)),
]


class EventWatch:
    """accprobe's `events` command on the launcher's process, read as it runs."""

    def __init__(self, hwnd, milliseconds=60000):
        self.lines = []
        self.process = subprocess.Popen(
            ["wine", kavwine.ACCPROBE, "events", hwnd, str(milliseconds)],
            env=kavwine.wine_env(), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        kavwine.poll(lambda: any(line.get("ready") for line in self.lines),
                     kavwine.START_TIMEOUT, "the event watch to start")

    def _read(self):
        for raw in self.process.stdout:
            raw = raw.strip()
            if raw.startswith(b"{"):
                self.lines.append(json.loads(raw.decode("ascii")))

    def events(self, kind=None):
        return [line for line in list(self.lines)
                if "event" in line and (kind is None or line["event"] == kind)]

    def wait(self, check, what):
        """Waits until check(events) holds; returns the events."""
        return kavwine.poll(lambda: check(self.events()) and self.events(),
                            kavwine.STEP_TIMEOUT, what)

    def close(self):
        if self.process.poll() is None:
            kavwine.end_pid(self.process.pid)
        try:
            self.process.wait(timeout=kavwine.STEP_TIMEOUT)
        except subprocess.TimeoutExpired:
            pass
        self.process.stdout.close()


def loads_oleacc(pid):
    """True when the process `pid` (a Windows program under Wine) has oleacc.dll mapped."""
    with open("/proc/%d/maps" % pid) as maps:
        return "oleacc.dll" in maps.read().lower()


class ScreenReader(kavwine.E2ETestCase):

    def start_menu(self):
        main = Menu(caption="Kavetta Disc", position="1", background_size=(200, 140), top="10",
                    left="20", gap="4", buttons=MAIN_BUTTONS)
        sub = Menu(caption="Drivers and tools", position="4", background="subback.bmp",
                   background_size=(180, 60),
                   background_colour=(20, 60, 20), top="10", left="20", gap="10",
                   orientation="1", buttons=SUB_BUTTONS)
        self.main, self.sub = main, sub
        copy_linkprobe(self.s, "MENU", "one")
        copy_linkprobe(self.s, "MENU", "two")
        self.probe_out = self.s.path("probe.txt")
        launcher = make_disc(self.s, {"automenu.ini": main, "autosub.ini": sub})
        self.process = self.s.start(launcher, env={
            "KAV_LINKPROBE_OUT": kavwine.windows_path(self.probe_out)})
        self.window = self.s.wait_window()
        self.s.wait_client_colours(self.window, {(23, 13): MAIN_BUTTONS[0].normal},
                                   kavwine.START_TIMEOUT, "the first button drawn")

    def tree(self, window=None):
        window = window or self.window
        code, objects = kavwine.accprobe("tree", window["hwnd"])
        self.assertEqual(code, 0, "accprobe tree failed")
        return objects[0], objects[1:]

    def expected_places(self, menu, window):
        left, top = window["client"]["left"], window["client"]["top"]
        return [{"left": left + x, "top": top + y, "width": w, "height": h}
                for x, y, w, h in menu.button_places()]

    def test_four_buttons_read_by_name_role_and_place(self):
        self.start_menu()
        # Start-up pays nothing for readers: oleacc.dll comes with the first question.
        self.assertFalse(loads_oleacc(self.process.pid))
        client, children = self.tree()
        self.assertTrue(loads_oleacc(self.process.pid))
        self.assertEqual(client["name"], "Kavetta Disc")
        self.assertEqual(client["role"], ROLE_CLIENT)
        # The parent is the system's object of the whole window (Wine 8's answers no role).
        self.assertIn(client["parent"], ({"role": ROLE_WINDOW}, {"role": None}))
        self.assertEqual(client["children"], 4)
        self.assertEqual(client["location"], {
            "left": self.window["client"]["left"], "top": self.window["client"]["top"],
            "width": self.window["client"]["width"], "height": self.window["client"]["height"]})
        self.assertEqual([child["id"] for child in children], [1, 2, 3, 4])
        self.assertEqual([child["name"] for child in children], MAIN_NAMES)
        self.assertEqual([child["role"] for child in children], [ROLE_PUSHBUTTON] * 4)
        self.assertEqual([child["action"] for child in children], ["Press"] * 4)
        self.assertTrue(all(child["simple"] for child in children), children)
        self.assertEqual([child["location"] for child in children],
                         self.expected_places(self.main, self.window))
        for child in children:
            self.assertEqual(child["state"] & (STATE_FOCUSABLE | STATE_FOCUSED | STATE_PRESSED),
                             STATE_FOCUSABLE, child)
        # The pointer over the third button: hot-tracked, and it alone.
        x, y, w, h = self.main.button_places()[2]
        self.s.pointer_to(self.window, x + w // 2, y + h // 2)
        self.s.wait_client_colours(self.window, {(x + 2, y + 2): MAIN_BUTTONS[2].hover},
                                   what="the third button's hover image")
        _, children = self.tree()
        self.assertEqual([bool(child["state"] & STATE_HOTTRACKED) for child in children],
                         [False, False, True, False])

    def test_keys_move_the_focus_and_announce_it(self):
        self.start_menu()
        watch = EventWatch(self.window["hwnd"])
        self.addCleanup(watch.close)
        kavwine.xdotool("key", "Down")
        watch.wait(lambda events: any(e["event"] == "focus" and e["child"] == 1 for e in events),
                   "the focus event of the first button")
        kavwine.xdotool("key", "Down")
        events = watch.wait(
            lambda events: any(e["event"] == "focus" and e["child"] == 2 for e in events),
            "the focus event of the second button")
        focus = [(e["child"], e["name"]) for e in events if e["event"] == "focus"
                 and e["object"] == -4 and e["child"] > 0]
        self.assertEqual(focus, [(1, MAIN_NAMES[0]), (2, MAIN_NAMES[1])])
        client, children = self.tree()
        self.assertEqual(client["focus"], 2)
        self.assertEqual([bool(child["state"] & STATE_FOCUSED) for child in children],
                         [False, True, False, False])

    def test_default_action_opens_the_link(self):
        self.start_menu()
        code, objects = kavwine.accprobe("press", self.window["hwnd"], 1)
        self.assertEqual((code, objects), (0, [{"hr": 0}]))
        runs = kavwine.poll(lambda: read_probe(self.probe_out), kavwine.STEP_TIMEOUT,
                            "linkprobe's report")
        self.assertEqual(len(runs), 1, runs)
        self.assertEqual(runs[0][0].rstrip("\\"), "D:\\MENU\\one")
        # As after Enter: the launcher goes on, its button normal again, the focus on it.
        self.s.wait_client_colours(self.window, {(23, 13): MAIN_BUTTONS[0].normal},
                                   what="the first button normal after the press")
        self.assertIsNone(self.process.poll())
        # A child that is not there presses nothing.
        code, objects = kavwine.accprobe("press", self.window["hwnd"], 9)
        self.assertEqual(code, 0)
        self.assertNotEqual(objects[0]["hr"], 0)
        # The blank link's button, "Close", ends the launcher.
        code, objects = kavwine.accprobe("press", self.window["hwnd"], 4)
        self.assertEqual((code, objects), (0, [{"hr": 0}]))
        self.assertEqual(self.s.wait_exit(self.process), 0)

    def test_no_press_while_a_message_box_of_the_launcher_is_open(self):
        # A program beside the menu, and one that is not there: its press brings up a message
        # box, and the launcher runs on behind it.
        buttons = [Button("run0u.bmp", "%one\\linkprobe.exe", size=(90, 24), normal=(200, 40, 0)),
                   Button("gone1u.bmp", "%nothere.exe", size=(90, 24), normal=(200, 80, 0))]
        menu = Menu(caption="Kavetta Disc", position="1", background_size=(200, 100), top="10",
                    left="20", gap="4", buttons=buttons)
        copy_linkprobe(self.s, "MENU", "one")
        probe_out = self.s.path("probe.txt")
        self.process = self.s.start(make_disc(self.s, {"automenu.ini": menu}), env={
            "KAV_LINKPROBE_OUT": kavwine.windows_path(probe_out)})
        self.window = self.s.wait_window()
        self.s.wait_client_colours(self.window, {(23, 13): buttons[0].normal},
                                   kavwine.START_TIMEOUT, "the first button drawn")
        self.assertEqual(kavwine.accprobe("press", self.window["hwnd"], 2), (0, [{"hr": 0}]))
        box = self.s.wait_message_box()
        self.assertTrue(box["text"].startswith("Kavetta cannot find the specified file:"), box)

        # Meanwhile every button reads as unavailable, and a press of one is refused.
        _, children = self.tree()
        self.assertEqual([bool(child["state"] & STATE_UNAVAILABLE) for child in children],
                         [True, True])
        code, objects = kavwine.accprobe("press", self.window["hwnd"], 1)
        self.assertEqual(code, 0)
        self.assertNotEqual(objects[0]["hr"], 0, "a press while the message box is open")

        # Once the box is closed the buttons are available again, and the next press runs the
        # program: once, so the refused press was not kept for later either.
        self.s.press(box)
        kavwine.poll(lambda: not self.s.message_boxes(), kavwine.STEP_TIMEOUT,
                     "the message box to close")
        _, children = self.tree()
        self.assertEqual([bool(child["state"] & STATE_UNAVAILABLE) for child in children],
                         [False, False])
        self.assertEqual(kavwine.accprobe("press", self.window["hwnd"], 1), (0, [{"hr": 0}]))
        runs = kavwine.poll(lambda: read_probe(probe_out), kavwine.STEP_TIMEOUT,
                            "linkprobe's report")
        self.s.wait_client_colours(self.window, {(23, 13): buttons[0].normal},
                                   what="the first button normal after the press")
        self.assertEqual(len(read_probe(probe_out)), 1, runs)
        self.assertIsNone(self.process.poll())

    def test_a_held_key_is_pressed_and_the_focus_comes_back_after_the_message_box(self):
        # A program beside the menu, and one that is not there: its release brings up a
        # message box.
        buttons = [Button("run0u.bmp", "%one\\linkprobe.exe", size=(90, 24), normal=(200, 40, 0)),
                   Button("gone1u.bmp", "%nothere.exe", size=(90, 24), normal=(200, 80, 0))]
        menu = Menu(caption="Kavetta Disc", position="1", background_size=(200, 100), top="10",
                    left="20", gap="4", buttons=buttons)
        self.process = self.s.start(make_disc(self.s, {"automenu.ini": menu}))
        self.window = self.s.wait_window()
        self.s.wait_client_colours(self.window, {(23, 13): buttons[0].normal},
                                   kavwine.START_TIMEOUT, "the first button drawn")
        watch = EventWatch(self.window["hwnd"])
        self.addCleanup(watch.close)
        kavwine.xdotool("key", "End")
        events = watch.wait(
            lambda events: any(e["event"] == "focus" and e["child"] == 2 for e in events),
            "the focus event of the second button")
        launcher = [e["hwnd"] for e in events if e["event"] == "focus" and e["child"] == 2][0]
        # Held: a state change whose object reads as pressed; released: one that does not.
        kavwine.xdotool("keydown", "Return")
        try:
            events = watch.wait(
                lambda events: any(e["event"] == "statechange" for e in events),
                "the state change of the press")
        finally:
            kavwine.xdotool("keyup", "Return")
        pressed = [e for e in events if e["event"] == "statechange"]
        self.assertEqual([(e["object"], e["child"], e["name"]) for e in pressed],
                         [(-4, 2, "nothere")])
        self.assertTrue(pressed[0]["state"] & STATE_PRESSED, pressed)
        box = self.s.wait_message_box()
        events = watch.wait(
            lambda events: len([e for e in events if e["event"] == "statechange"]) >= 2,
            "the state change of the release")
        released = [e for e in events if e["event"] == "statechange"][1]
        self.assertEqual(released["child"], 2)
        self.assertFalse(released["state"] & STATE_PRESSED, released)
        # The box closed, the launcher has the keyboard again: a focus event names the selected
        # button, not the window alone. (Wine 8 raises its own event for the window after the
        # program's; a reader that follows it asks the window for its focus, the same button.)
        before = len(watch.events())
        self.s.press(box)
        events = watch.wait(
            lambda events: any(e["event"] == "focus" and e["hwnd"] == launcher and e["child"] == 2
                               for e in events[before:]),
            "the focus event of the selected button after the message box")
        focus = [e for e in events[before:] if e["event"] == "focus" and e["child"] == 2]
        self.assertEqual((focus[0]["object"], focus[0]["name"]), (-4, "nothere"), focus)
        self.assertTrue(focus[0]["state"] & STATE_FOCUSED, focus)
        client, _ = self.tree()
        self.assertEqual(client["focus"], 2)

    def test_a_submenu_replaces_the_children_and_is_announced(self):
        self.start_menu()
        watch = EventWatch(self.window["hwnd"])
        self.addCleanup(watch.close)
        code, _ = kavwine.accprobe("press", self.window["hwnd"], 2)
        self.assertEqual(code, 0)
        sub_window = self.s.wait_window(check=lambda w: w["title"] == "Drivers and tools",
                                        what="the sub-menu's window")
        events = watch.wait(
            lambda events: {"reorder", "namechange"} <= {e["event"] for e in events},
            "the reorder and name-change events of the switch")
        self.assertIn(("reorder", -4, 0), [(e["event"], e["object"], e["child"]) for e in events])
        # The press selected the second button before its switch, but no focus event names a
        # button: one read after the switch would name a button of the new menu.
        self.assertEqual([e for e in events if e["event"] == "focus" and e["child"] > 0], [])
        client, children = self.tree(sub_window)
        self.assertEqual(client["name"], "Drivers and tools")
        self.assertEqual(client["children"], 2)
        self.assertEqual([child["name"] for child in children], ["linkprobe", "Kavetta Disc"])
        self.assertEqual([child["location"] for child in children],
                         self.expected_places(self.sub, sub_window))
        # And back: the main menu's four children again.
        kavwine.accprobe("press", sub_window["hwnd"], 2)
        main_window = self.s.wait_window(check=lambda w: w["title"] == "Kavetta Disc",
                                         what="the main menu again")
        client, children = self.tree(main_window)
        self.assertEqual([child["name"] for child in children], MAIN_NAMES)

    def test_one_press_one_action_and_names_of_links_that_say_nothing(self):
        # A link that fails to open, a link of blanks, a link "\\".
        buttons = [Button("fail0u.bmp", "%missing.txt", size=(80, 24), normal=(200, 0, 80),
                          hover=(255, 120, 160)),
                   Button("blank1u.bmp", "   ", size=(80, 24), normal=(160, 0, 80),
                          hover=(255, 100, 200)),
                   Button("root2u.bmp", "\\", size=(80, 24), normal=(120, 0, 80),
                          hover=(255, 80, 240))]
        menu = Menu(caption="Faults", position="1", background_size=(160, 100), top="10",
                    left="20", gap="4", buttons=buttons)
        self.process = self.s.start(make_disc(self.s, {"automenu.ini": menu}))
        window = self.s.wait_window()
        self.s.wait_client_colours(window, {(23, 13): buttons[0].normal}, kavwine.START_TIMEOUT,
                                   "the first button drawn")
        _, children = self.tree(window)
        self.assertEqual([child["name"] for child in children],
                         ["missing", "blank1u.bmp", "root2u.bmp"])
        # Take-focus selects the second button as an arrow key would: hover image, focused.
        code, objects = kavwine.accprobe("select", window["hwnd"], 2, 1)
        self.assertEqual((code, objects), (0, [{"hr": 0}]))
        x, y, _, _ = menu.button_places()[1]
        self.s.wait_client_colours(window, {(x + 2, y + 2): buttons[1].hover},
                                   what="the second button's hover image")
        client, _ = self.tree(window)
        self.assertEqual(client["focus"], 2)
        # A burst of 1,000 presses on the failing link: one is taken, one message box shows,
        # every other press is refused.
        code, objects = kavwine.accprobe("press", window["hwnd"], 1, 1000)
        self.assertEqual(code, 0)
        self.assertEqual(len(objects), 1000)
        self.assertEqual(sum(1 for o in objects if o["hr"] == 0), 1, objects[:5])
        box = self.s.wait_message_box()
        self.assertEqual(len(self.s.message_boxes()), 1)
        # While the box is open, a press is refused.
        code, objects = kavwine.accprobe("press", window["hwnd"], 1)
        self.assertNotEqual(objects[0]["hr"], 0)
        self.s.press(box)
        self.assertTrue(kavwine.holds_for(lambda: not self.s.message_boxes(), 2.0),
                        "a second message box came after the first press's")
        self.assertIsNone(self.process.poll())
        # After the press's work, the next press is taken again.
        code, objects = kavwine.accprobe("press", window["hwnd"], 1)
        self.assertEqual((code, objects), (0, [{"hr": 0}]))
        self.s.press(self.s.wait_message_box())

    def test_names_in_a_japanese_code_page(self):
        # Code page 932: ソ is 0x83 0x5C, its second byte that of "\\"; メニュー a caption.
        buttons = [Button("j0u.bmp", "%setup\\ソフト.exe", size=(80, 24), normal=(0, 120, 200)),
                   Button("j1u.bmp", "\\docs\\表.pdf", size=(80, 24), normal=(0, 160, 200))]
        menu = Menu(caption="メニュー", position="1", background_size=(160, 80), top="10",
                    left="20", gap="4", buttons=buttons)
        env = kavwine.japanese_env()
        self.process = self.s.start(make_disc(self.s, {"automenu.ini": menu}, encoding="cp932"),
                                    env=env)
        window = self.s.wait_window()
        self.s.wait_client_colours(window, {(23, 13): buttons[0].normal}, kavwine.START_TIMEOUT,
                                   "the first button drawn")
        code, objects = kavwine.accprobe("tree", window["hwnd"], env=env)
        self.assertEqual(code, 0)
        self.assertEqual([o["name"] for o in objects], ["メニュー", "ソフト", "表"])


if __name__ == "__main__":
    kavwine.main()
