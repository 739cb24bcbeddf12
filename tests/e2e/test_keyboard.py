"""The menu by keyboard under Wine: real keys through the X server, without a click first; the
selected button's hover image on the screen and the link that Enter opens."""

import os

import kavwine
from discs import Button, Menu, copy_linkprobe, make_disc
from test_links import read_probe

BACKGROUND = (40, 40, 40)
FOLDERS = ["one", "two", "three"]

# Three adjacent buttons in a column, each opening linkprobe from its own folder, so that the
# working directory linkprobe writes down tells which button was pressed.
BUTTONS = [
    Button("key%du.bmp" % i, "%%%s\\linkprobe.exe" % folder, size=(80, 24),
           normal=(200, 40 * i, 0), hover=(255, 120 + 40 * i, 120), pressed=(90, 20 * i, 0))
    for i, folder in enumerate(FOLDERS)
]


class Keyboard(kavwine.E2ETestCase):

    def start_menu(self):
        # The pointer stays parked outside the window (Session parks it), so only keys act.
        menu = Menu(caption="Keys", position="1", background_size=(200, 120), top="10",
                    left="20", gap="0", buttons=BUTTONS)
        for folder in FOLDERS:
            copy_linkprobe(self.s, "MENU", folder)
        self.probe_out = self.s.path("probe.txt")
        self.process = self.s.start(make_disc(self.s, {"automenu.ini": menu}),
                                    env={"KAV_LINKPROBE_OUT": kavwine.windows_path(
                                        self.probe_out)})
        self.window = self.s.wait_window()
        self.samples = [(left + 3, top + 3) for left, top, _, _ in menu.button_places()]
        self.s.wait_client_colours(self.window, self.showing(), kavwine.START_TIMEOUT,
                                   "every button normal at start")

    def showing(self, **pictures):
        """The colours expected on the buttons, normal unless named (showing(b1="hover")),
        and on the background beside the column."""
        expected = {}
        for index, button in enumerate(BUTTONS):
            expected[self.samples[index]] = getattr(button, pictures.get("b%d" % index,
                                                                         "normal"))
        expected[(150, 60)] = BACKGROUND
        return expected

    def shows(self, **pictures):
        shot = kavwine.screenshot()
        left, top = self.window["client"]["left"], self.window["client"]["top"]
        return all(shot.pixel(left + x, top + y) == colour
                   for (x, y), colour in self.showing(**pictures).items())

    def test_down_down_enter_opens_the_second_buttons_link(self):
        self.start_menu()
        kavwine.xdotool("key", "Down")
        self.s.wait_client_colours(self.window, self.showing(b0="hover"),
                                   what="the first button selected by Down")
        kavwine.xdotool("key", "Down")
        self.s.wait_client_colours(self.window, self.showing(b1="hover"),
                                   what="the second button selected by Down")
        self.s.save_shot(label="second-selected")
        kavwine.xdotool("key", "Return")
        runs = kavwine.poll(lambda: read_probe(self.probe_out), kavwine.STEP_TIMEOUT,
                            "linkprobe's report")
        self.assertEqual(len(runs), 1, runs)
        self.assertEqual(runs[0][0].rstrip("\\"), "D:\\MENU\\two")
        # As after a mouse click: the button normal again, the launcher running on.
        self.s.wait_client_colours(self.window, self.showing(),
                                   what="the normal image after Enter's release")
        self.assertIsNone(self.process.poll())

    def test_held_key_moves_the_selection_once(self):
        self.start_menu()
        kavwine.xdotool("keydown", "Down")
        self.s.wait_client_colours(self.window, self.showing(b0="hover"),
                                   what="the first button selected by Down")
        # Held well past the keyboard's repeat delay: the selection must not move on.
        held = kavwine.holds_for(lambda: self.shows(b0="hover"), 1.5)
        kavwine.xdotool("keyup", "Down")
        self.assertTrue(held, "a held Down must select one button only")
        # Space held shows the pressed image and opens nothing until it is released.
        kavwine.xdotool("keydown", "space")
        self.s.wait_client_colours(self.window, self.showing(b0="pressed"),
                                   what="the pressed image while Space is held")
        self.assertTrue(kavwine.holds_for(lambda: not os.path.exists(self.probe_out), 1.0),
                        "nothing may open before the key's release")
        kavwine.xdotool("keyup", "space")
        runs = kavwine.poll(lambda: read_probe(self.probe_out), kavwine.STEP_TIMEOUT,
                            "linkprobe's report")
        self.assertEqual(runs[0][0].rstrip("\\"), "D:\\MENU\\one")

    def test_enter_released_while_alt_is_down_ends_the_press(self):
        self.start_menu()
        kavwine.xdotool("key", "Down")
        self.s.wait_client_colours(self.window, self.showing(b0="hover"),
                                   what="the first button selected by Down")
        kavwine.xdotool("keydown", "Return")
        self.s.wait_client_colours(self.window, self.showing(b0="pressed"),
                                   what="the pressed image while Enter is held")
        # With Alt down the system reports Enter's release as a system key.
        kavwine.xdotool("keydown", "Alt_L")
        kavwine.xdotool("keyup", "Return")
        kavwine.xdotool("keyup", "Alt_L")
        runs = kavwine.poll(lambda: read_probe(self.probe_out), kavwine.STEP_TIMEOUT,
                            "linkprobe's report")
        self.assertEqual(runs[0][0].rstrip("\\"), "D:\\MENU\\one")
        self.s.wait_client_colours(self.window, self.showing(),
                                   what="the normal image after Enter's release")

    def test_escape_does_nothing_and_alt_f4_closes(self):
        self.start_menu()
        kavwine.xdotool("key", "End")
        self.s.wait_client_colours(self.window, self.showing(b2="hover"),
                                   what="the last button selected by End")
        # Escape changes nothing: the Up after it moves on from the last button.
        kavwine.xdotool("key", "Escape")
        kavwine.xdotool("key", "Up")
        self.s.wait_client_colours(self.window, self.showing(b1="hover"),
                                   what="Up after Escape selecting the middle button")
        self.assertIsNone(self.process.poll(), "Escape must change nothing")
        kavwine.xdotool("key", "alt+F4")
        self.s.wait_exit(self.process)
        self.assertFalse(os.path.exists(self.probe_out), "closing opens nothing")


if __name__ == "__main__":
    kavwine.main()
