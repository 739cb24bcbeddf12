"""Switching to sub-menus and back in the same window, under Wine."""

import copy

import kavwine
from discs import Button, Menu, make_disc

MAIN = Menu(caption="Main Menu", position="1", background_size=(200, 150),
            background_colour=(60, 20, 20), top="10", left="20", gap="4", buttons=[
                Button("tosubu.bmp", "AutoSub.INI", size=(80, 24), normal=(220, 60, 60)),
                Button("tobareu.bmp", "autobare.ini", size=(80, 24), normal=(220, 160, 60)),
            ])
# Captioned, bottom-right, a row of three.
SUB = Menu(caption="Sub Menu", background="subback.bmp", position="4",
           background_size=(260, 120), background_colour=(20, 60, 20), top="40", left="10",
           gap="6", orientation="1", buttons=[
               Button("backu.bmp", "automenu.ini", size=(50, 30), normal=(60, 220, 60)),
               Button("sub1u.bmp", "", size=(40, 30), normal=(60, 220, 160)),
               Button("sub2u.bmp", "", size=(30, 30), normal=(160, 220, 60)),
           ])
# Without a caption, centred, one button.
BARE = Menu(caption="", background="bareback.bmp", position="0", background_size=(180, 100),
            background_colour=(20, 20, 60), top="30", left="50", buttons=[
                Button("homeu.bmp", "automenu.ini", size=(80, 40), normal=(60, 60, 220)),
            ])


class SubMenus(kavwine.E2ETestCase):

    def expect_menu(self, menu, what):
        """Waits until the launcher shows `menu`: caption, outer size and place, background and
        every button's picture at its place. Returns the window."""
        width, height = kavwine.menu_window_size(menu.background_size, bool(menu.caption),
                                                 self.metrics)
        right = kavwine.SCREEN_WIDTH - width
        bottom = kavwine.SCREEN_HEIGHT - height
        left, top = {"1": (0, 0), "4": (right, bottom)}.get(menu.position,
                                                             (right // 2, bottom // 2))

        def placed(window):
            rect = window["rect"]
            return (window["title"] == menu.caption and window["caption"] == bool(menu.caption)
                    and (rect["width"], rect["height"]) == (width, height)
                    and abs(rect["left"] - left) <= 1 and abs(rect["top"] - top) <= 1)
        window = self.s.wait_window(check=placed, timeout=kavwine.STEP_TIMEOUT,
                                    what="the window of %s" % what)
        self.assertTrue(window["topmost"], "a switch keeps the window topmost")
        expected = {}
        places = menu.button_places()
        for button, (bleft, btop, bwidth, bheight) in zip(menu.buttons, places):
            expected[(bleft + 1, btop + 1)] = button.normal
            expected[(bleft + bwidth - 2, btop + bheight - 2)] = button.normal
        # The background below the last button.
        last_left, last_top, _, last_height = places[-1]
        expected[(last_left, last_top + last_height + 2)] = menu.background_colour
        self.s.wait_client_colours(window, expected, kavwine.STEP_TIMEOUT,
                                   "the background and buttons of %s" % what)
        self.s.save_shot(label=what.replace(" ", "-"))
        return window

    def click_button(self, window, menu, slot):
        left, top, width, height = menu.button_places()[slot]
        self.s.click(window, left + width // 2, top + height // 2)
        kavwine.park_pointer()

    def test_switch_to_sub_menus_and_back(self):
        self.metrics = kavwine.metrics()
        process = self.s.start(make_disc(self.s, {"automenu.ini": MAIN, "autosub.ini": SUB,
                                                  "autobare.ini": BARE}))
        self.s.wait_window(timeout=kavwine.START_TIMEOUT)
        window = self.expect_menu(MAIN, "the main menu")
        steps = [
            # menu shown, slot clicked, menu expected, its name
            (MAIN, 0, SUB, "the captioned sub-menu"),
            (SUB, 0, MAIN, "the main menu again"),
            (MAIN, 1, BARE, "the sub-menu without caption"),
            (BARE, 0, MAIN, "the main menu once more"),
        ]
        # One path through the menus: a step that fails leaves the next ones meaningless.
        for shown, slot, expected, what in steps:
            self.click_button(window, shown, slot)
            window = self.expect_menu(expected, what)
            self.assertIsNone(process.poll(), "the launcher ended on the way to " + what)
        self.assertEqual(self.s.message_boxes(), [])


    def test_menus_whose_lines_end_with_a_lone_cr(self):
        self.metrics = kavwine.metrics()
        main, sub = copy.copy(MAIN), copy.copy(SUB)
        main.line_end = sub.line_end = "\r"
        process = self.s.start(make_disc(self.s, {"automenu.ini": main, "autosub.ini": sub}))
        self.s.wait_window(timeout=kavwine.START_TIMEOUT)
        window = self.expect_menu(main, "the main menu of lone CRs")
        self.click_button(window, main, 0)
        window = self.expect_menu(sub, "the sub-menu of lone CRs")
        self.click_button(window, sub, 0)
        self.expect_menu(main, "the main menu of lone CRs again")
        self.assertIsNone(process.poll())
        self.assertEqual(self.s.message_boxes(), [])


class ReportedSwitches(kavwine.E2ETestCase):

    def start(self, sub_menus):
        menus = {"automenu.ini": MAIN}
        menus.update(sub_menus)
        self.process = self.s.start(make_disc(self.s, menus))
        self.window = self.s.wait_window(timeout=kavwine.START_TIMEOUT)
        left, top, width, height = MAIN.button_places()[0]
        self.s.wait_client_colours(self.window, {(left + 1, top + 1): MAIN.buttons[0].normal},
                                   kavwine.START_TIMEOUT, "the main menu drawn")

    def click(self, slot):
        left, top, width, height = MAIN.button_places()[slot]
        self.s.click(self.window, left + width // 2, top + height // 2)
        kavwine.park_pointer()

    def test_missing_menu_file_ends_with_a_message(self):
        # The main menu's first button names AutoSub.INI, which is not on the disc.
        self.start({"autobare.ini": BARE})
        self.click(0)
        box = self.s.wait_message_box(timeout=kavwine.STEP_TIMEOUT)
        self.assertEqual((box["text"], box["title"], box["icon"]),
                         ("That INI File does not exist...", "Kavetta Vurorur", "none"))
        self.s.press(box)
        self.s.wait_exit(self.process)

    def test_missing_background_keeps_the_old_one_and_goes_on(self):
        no_background = Menu(caption="No Background", background="nobg.bmp",
                             background_colour=None, position="4", top="60", left="100",
                             buttons=[Button("nobgu.bmp", "automenu.ini", size=(40, 20),
                                             normal=(250, 250, 0))])
        self.start({"autosub.ini": no_background})
        self.click(0)
        box = self.s.wait_message_box(timeout=kavwine.STEP_TIMEOUT)
        self.assertEqual(box["text"], "Logo image: \r\nD:\\MENU\\nobg.bmp\r\n"
                         " is missing, background image cannot be changed...")
        self.assertEqual((box["title"], box["icon"]), ("Kavetta Vurorur", "none"))
        self.s.press(box)
        # The new caption, place and button, on the old background at the old size.
        metrics = kavwine.metrics()
        width, height = kavwine.menu_window_size(MAIN.background_size, True, metrics)

        def switched(window):
            rect = window["rect"]
            return (window["title"] == "No Background"
                    and (rect["left"], rect["top"], rect["width"], rect["height"])
                    == (kavwine.SCREEN_WIDTH - width, kavwine.SCREEN_HEIGHT - height, width,
                        height))
        window = self.s.wait_window(check=switched, timeout=kavwine.STEP_TIMEOUT,
                                    what="the switched window at the old background's size")
        self.s.wait_client_colours(window, {(101, 61): (250, 250, 0),
                                            (5, 140): MAIN.background_colour},
                                   what="the new button on the old background")
        self.assertIsNone(self.process.poll())


if __name__ == "__main__":
    kavwine.main()
