"""The buttons' hover, pressed and normal pictures under the real pointer."""

import os

import kavwine
from discs import Button, Menu, copy_linkprobe, make_disc

BACKGROUND = (40, 40, 40)

# Three adjacent buttons in a column (gap 0). The third has no hover image and a blank link.
BUTTONS = [
    Button("firstu.bmp", "%linkprobe.exe", size=(80, 24), normal=(200, 0, 0),
           hover=(255, 120, 120), pressed=(90, 0, 0)),
    Button("secndu.bmp", "%linkprobe.exe", size=(80, 24), normal=(0, 160, 0),
           hover=(120, 255, 120), pressed=(0, 70, 0)),
    Button("thirdu.bmp", "", size=(80, 24), normal=(0, 0, 200), hover=None,
           pressed=(0, 0, 90)),
]


class ButtonStates(kavwine.E2ETestCase):

    def start_menu(self):
        menu = Menu(caption="Buttons", position="1", background_size=(200, 120), top="10",
                    left="20", gap="0", buttons=BUTTONS)
        copy_linkprobe(self.s, "MENU")
        self.probe_out = self.s.path("probe.txt")
        self.process = self.s.start(make_disc(self.s, {"automenu.ini": menu}),
                                    env={"KAV_LINKPROBE_OUT": kavwine.windows_path(
                                        self.probe_out)})
        self.window = self.s.wait_window()
        self.places = menu.button_places()
        # Where the pointer goes on each button: its centre; where the picture is looked at:
        # near its top-left corner, above and left of the pointer's arrow. Client pixels.
        self.centres = [(left + width // 2, top + height // 2)
                        for left, top, width, height in self.places]
        self.samples = [(left + 3, top + 3) for left, top, _, _ in self.places]
        self.s.wait_client_colours(self.window, self.showing(), kavwine.START_TIMEOUT,
                                   "every button normal at start")

    def showing(self, **pictures):
        """The colours expected at the buttons' centres: normal unless named, as
        showing(b0="hover", b2="pressed"); and the background beside the column."""
        expected = {}
        for index, button in enumerate(BUTTONS):
            expected[self.samples[index]] = getattr(button, pictures.get("b%d" % index,
                                                                         "normal"))
        expected[(140, 40)] = BACKGROUND
        return expected

    def point(self, x, y):
        self.s.pointer_to(self.window, x, y)

    def test_hover_follows_the_pointer(self):
        self.start_menu()
        steps = [
            # where the pointer goes, what each button shows afterwards
            ("onto the first button", self.centres[0], {"b0": "hover"}),
            ("within the first button", (self.centres[0][0] + 10, self.centres[0][1] + 5),
             {"b0": "hover"}),
            ("straight onto the adjacent second", self.centres[1], {"b1": "hover"}),
            ("onto the background", (150, 60), {}),
            ("onto the second again", self.centres[1], {"b1": "hover"}),
            ("onto the third, which has no hover image", self.centres[2], {}),
            ("back onto the first", self.centres[0], {"b0": "hover"}),
        ]
        for what, (x, y), pictures in steps:
            with self.subTest(step=what):
                self.point(x, y)
                self.s.wait_client_colours(self.window, self.showing(**pictures),
                                           what="pointer " + what)
        # Leaving the window in one move straight from a button (a quick flick, no move over
        # the background between): the system's mouse-leave notice puts its normal image back.
        kavwine.park_pointer()
        self.s.wait_client_colours(self.window, self.showing(),
                                   what="every button normal after the pointer left the window")
        # And the next entry lights the button again: the leave is asked for anew each time.
        # (Another point of the button than the one the pointer left from: Wine reports no
        # move to the place of the last one it reported.)
        self.point(self.centres[0][0] - 10, self.centres[0][1] - 4)
        self.s.wait_client_colours(self.window, self.showing(b0="hover"),
                                   what="the first button lit again after coming back")
        kavwine.park_pointer()
        self.s.wait_client_colours(self.window, self.showing(),
                                   what="every button normal after leaving once more")

    def shows(self, **pictures):
        shot = kavwine.screenshot()
        left, top = self.window["client"]["left"], self.window["client"]["top"]
        return all(shot.pixel(left + x, top + y) == colour
                   for (x, y), colour in self.showing(**pictures).items())

    def test_press_shows_pressed_and_release_normal(self):
        self.start_menu()
        cases = [
            # mouse button, slot; the right button on the blank link must open nothing
            (3, 2),
            (1, 1),
        ]
        for mouse_button, slot in cases:
            with self.subTest(mouse_button=mouse_button, slot=slot):
                self.point(*self.centres[slot])
                hover = {"b%d" % slot: "hover"} if BUTTONS[slot].hover else {}
                self.s.wait_client_colours(self.window, self.showing(**hover),
                                           what="hover before the press")
                kavwine.xdotool("mousedown", mouse_button)
                pressed = {"b%d" % slot: "pressed"}
                self.s.wait_client_colours(self.window, self.showing(**pressed),
                                           what="pressed image while held")
                # While held, moving over another button or the background changes nothing.
                other = self.centres[(slot + 1) % len(BUTTONS)]
                self.point(*other)
                self.point(150, 60)
                self.assertTrue(kavwine.holds_for(lambda: self.shows(**pressed), 0.6),
                                "moves during a press must change no picture")
                self.point(*self.centres[slot])
                kavwine.xdotool("mouseup", mouse_button)
                self.s.wait_client_colours(self.window, self.showing(),
                                           what="normal image after the release")
                self.assertTrue(kavwine.holds_for(lambda: self.shows(), 0.6),
                                "the normal image must stay while the pointer rests on it")
                self.assertIsNone(self.process.poll(), "the launcher must still run")
        # Only the left click opened its link; the right one on the blank link ended nothing.
        kavwine.poll(lambda: os.path.exists(self.probe_out), kavwine.STEP_TIMEOUT,
                     "the left click's link to open linkprobe")


if __name__ == "__main__":
    kavwine.main()
