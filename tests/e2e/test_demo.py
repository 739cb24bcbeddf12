"""The demo disc that `./kavetta demo` shows: made by makedemo, run by the real launcher, walked
through as a user would: light a button, open the sub-menu, go back, exit."""

import os
import subprocess
import unittest

import discs
import kavwine

MAKEDEMO = os.environ.get("KAV_MAKEDEMO", "")


def menu_lines(path):
    with open(path, "rb") as f:
        return f.read().decode("cp1252").split("\r\n")


def menu_buttons(path):
    """[(image, link)] of a menu file, up to its first empty image line."""
    lines = menu_lines(path)
    buttons = []
    for index in range(10, len(lines) - 1, 2):
        if not lines[index]:
            break
        buttons.append((lines[index], lines[index + 1]))
    return buttons


class DemoDisc(kavwine.E2ETestCase):

    def setUp(self):
        if not os.path.isfile(MAKEDEMO):
            raise unittest.SkipTest("makedemo not built (KAV_MAKEDEMO=%r)" % MAKEDEMO)
        super().setUp()

    def button_rect(self, menu, slot):
        """(left, top, width, height) of button `slot` of the menu file at `menu`, in client
        pixels, read from the file and the button's own bitmap (a column)."""
        lines = menu_lines(menu)
        top, left, gap = int(lines[4]), int(lines[5]), int(lines[3])
        for index, (image, _) in enumerate(menu_buttons(menu)[:slot + 1]):
            width, height = discs.picture_size(self.s.path("MENU", image))
            if index < slot:
                top += height + gap
        return left, top, width, height

    def test_walk_through_the_demo(self):
        subprocess.run([MAKEDEMO, self.s.disc], check=True, stdout=subprocess.DEVNULL)
        process = self.s.start(discs.make_disc(self.s, {}))
        main_menu = self.s.path("MENU", "automenu.ini")
        sub_menu = self.s.path("MENU", "autosub.ini")
        window = self.s.wait_window(check=lambda w: w["title"] == "Kavetta Demo",
                                    timeout=kavwine.START_TIMEOUT, what="the demo menu")
        background = self.s.path("MENU", menu_lines(main_menu)[1])
        self.s.wait_client_colours(window, {(8, 8): discs.picture_pixel(background, 8, 8)},
                                   kavwine.START_TIMEOUT, "the demo background")

        # The first button is a round PNG: its transparent corner shows the background, its
        # inside is opaque.
        left, top, width, height = self.button_rect(main_menu, 0)
        normal = self.s.path("MENU", menu_buttons(main_menu)[0][0])
        self.assertTrue(normal.endswith(".png"), normal)
        _, _, pixels = discs.png_rgba(normal)
        inside = (10, height // 2)
        self.assertEqual((pixels[0][0][3], pixels[inside[1]][inside[0]][3]), (0, 255))
        self.s.wait_client_colours(window, {
            (left, top): discs.picture_pixel(background, left, top),
            (left + inside[0], top + inside[1]): pixels[inside[1]][inside[0]][:3]},
            what="the first button over the background")
        self.s.save_shot(label="normal")

        # Pointing at it lights it: its hover picture (a PNG: ...o.png) shows, the corner still
        # the background.
        hover = self.s.path("MENU", menu_buttons(main_menu)[0][0][:-5] + "o.png")
        _, _, pixels = discs.png_rgba(hover)
        self.s.pointer_to(window, left + width // 2, top + height // 2)
        self.s.wait_client_colours(window, {
            (left, top): discs.picture_pixel(background, left, top),
            (left + inside[0], top + inside[1]): pixels[inside[1]][inside[0]][:3]},
            what="the first button's hover image")
        self.s.save_shot(label="hover")

        steps = [
            # menu shown, slot clicked, caption expected afterwards
            (main_menu, 0, "Kavetta Demo - Sub-menu"),
            (sub_menu, 1, "Kavetta Demo"),
        ]
        for shown, slot, caption in steps:
            left, top, width, height = self.button_rect(shown, slot)
            self.s.click(window, left + width // 2, top + height // 2)
            kavwine.park_pointer()
            window = self.s.wait_window(check=lambda w: w["title"] == caption,
                                        what="the menu captioned %r" % caption)
        # The main menu's last button is Exit: a blank link.
        exit_slot = len(menu_buttons(main_menu)) - 1
        self.assertEqual(menu_buttons(main_menu)[exit_slot][1], "")
        left, top, width, height = self.button_rect(main_menu, exit_slot)
        self.s.click(window, left + width // 2, top + height // 2)
        self.s.wait_exit(process)


if __name__ == "__main__":
    kavwine.main()
