"""Launcher start-up under Wine: the checks that end it with a message, the second copy, "/R",
and the topmost window of a good start."""

import unittest

import kavwine
from discs import Button, Menu, make_disc

CR = "\r"


def good_menu(**overrides):
    values = dict(caption="Start-up Test", background_size=(200, 120),
                  buttons=[Button("btn1u.bmp", "automenu.ini"), Button("btn2u.bmp", "")])
    values.update(overrides)
    return Menu(**values)


class FailedStart(unittest.TestCase):
    """Each check that ends start-up shows its message box before any window appears, and the
    program ends once the box is answered."""

    def test_messages_that_end_the_start(self):
        twenty_one = [Button("b%02du.bmp" % i, "") for i in range(21)]
        cases = [
            # name, menus (None: none written), folder of the launcher on D:, text, title, icon
            ("root", {"automenu.ini": good_menu()}, "",
             "This Software is not designed to run from the Root Directory" + CR
             + "Please place the program and its files in a subdirectory and try again",
             "Current Directory Sensed as: D:\\", "stop"),
            ("no menu", {}, "MENU",
             'Initialisation File "automenu.ini" is missing, Exiting...',
             "Kavetta Vurorur", "none"),
            ("missing second button image",
             {"automenu.ini": good_menu(buttons=[
                 Button("btn1u.bmp", ""), Button("btn2u.bmp", "", normal=None)])},
             "MENU",
             "Could not find button image: " + CR + "D:\\MENU\\btn2u.bmp" + CR + "Exiting...",
             "Kavetta Vurorur", "none"),
            ("21 buttons", {"automenu.ini": good_menu(buttons=twenty_one)}, "MENU",
             "No more than 20 buttons allowed. Please define fewer and restart",
             "Kavetta Vurorur", "none"),
            ("missing background", {"automenu.ini": good_menu(background_colour=None)}, "MENU",
             'Logo Image "D:\\MENU\\backgrnd.bmp" is missing, Exiting...',
             "Kavetta Vurorur", "none"),
            ("missing image reported before missing background",
             {"automenu.ini": good_menu(background_colour=None, buttons=[
                 Button("gone0u.bmp", "", normal=None)])},
             "MENU", "Could not find button image: " + CR + "D:\\MENU\\gone0u.bmp" + CR
             + "Exiting...", "Kavetta Vurorur", "none"),
        ]
        for index, (name, menus, folder, text, title, icon) in enumerate(cases):
            with self.subTest(case=index, name=name):
                session = kavwine.Session("startup-fail-%d" % index)
                try:
                    launcher = make_disc(session, menus, folder)
                    process = session.start(launcher)
                    box = session.wait_message_box()
                    self.assertEqual(box["text"], text)
                    self.assertEqual(box["title"], title)
                    self.assertEqual(box["icon"], icon)
                    self.assertEqual([b["text"].replace("&", "") for b in box["buttons"]],
                                     ["OK"])
                    self.assertEqual(session.windows(), [],
                                     "no menu window may show before the checks pass")
                    session.press(box)
                    session.wait_exit(process)
                finally:
                    session.close()


class GoodStart(kavwine.E2ETestCase):

    def test_window_is_shown_topmost_with_the_menu_caption(self):
        launcher = make_disc(self.s, {"automenu.ini": good_menu()})
        process = self.s.start(launcher)
        window = self.s.wait_window()
        self.assertEqual(window["title"], "Start-up Test")
        self.assertTrue(window["topmost"], window)
        self.assertTrue(window["caption"], window)
        self.assertIsNone(process.poll())
        self.assertEqual(self.s.message_boxes(), [])

    def test_second_copy_ends_without_a_message(self):
        launcher = make_disc(self.s, {"automenu.ini": good_menu()})
        first = self.s.start(launcher)
        shown = self.s.wait_window()
        second = self.s.start(launcher)
        self.s.wait_exit_without_message_box(second, "kavrun.exe",
                                             timeout=kavwine.START_TIMEOUT)
        self.assertIsNone(first.poll(), "the first copy must keep running")
        self.assertEqual([w["hwnd"] for w in self.s.windows()], [shown["hwnd"]])

    def test_command_line_R_hides_the_window_and_keeps_running(self):
        cases = [("/R", False), ("/r", True)]
        for index, (argument, shown) in enumerate(cases):
            with self.subTest(argument=argument):
                session = kavwine.Session("startup-cmdline-%d" % index)
                try:
                    launcher = make_disc(session, {"automenu.ini": good_menu()})
                    process = session.start(launcher, argument)
                    if shown:
                        session.wait_window()
                        continue
                    # The window exists (start-up ran), hidden, and stays so; the program runs.
                    kavwine.poll(lambda: session.windows(visible=False), kavwine.START_TIMEOUT,
                                 "the launcher's hidden window")
                    self.assertTrue(kavwine.holds_for(
                        lambda: process.poll() is None and not session.windows()
                        and not session.message_boxes(), 3.0),
                        "with /R no window or message may show and the program must run on")
                finally:
                    session.close()


if __name__ == "__main__":
    kavwine.main()
