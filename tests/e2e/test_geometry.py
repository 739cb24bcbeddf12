"""The menu window's outer size and place on the 1024 x 768 screen, and the buttons at their
pixels, as a user sees them under Wine."""

import os
import unittest

import kavwine
from discs import Button, Menu, make_disc, make_editor_disc, write_bmp
from test_editor import FLAG_TEXT, wait_editor

BACKGROUND = (40, 40, 40)


def expected_rect(menu, metrics):
    """The outer rect (left, top, width, height) the window must take: a client area of exactly
    the background, with a one-pixel border without a caption, with Windows' frame and title
    bar with one. Left and top by the position code; a centred place may lie half a pixel
    off."""
    width, height = kavwine.menu_window_size(menu.background_size, bool(menu.caption), metrics)
    right = kavwine.SCREEN_WIDTH - width
    bottom = kavwine.SCREEN_HEIGHT - height
    places = {"1": (0, 0), "2": (right, 0), "3": (0, bottom), "4": (right, bottom)}
    left, top = places.get(menu.position, (right / 2, bottom / 2))
    return left, top, width, height


class WindowPlace(unittest.TestCase):

    def test_outer_size_and_place_by_caption_and_position_code(self):
        metrics = kavwine.metrics()
        self.assertEqual((metrics["screenWidth"], metrics["screenHeight"]),
                         (kavwine.SCREEN_WIDTH, kavwine.SCREEN_HEIGHT))
        cases = [
            # caption, position code, background size
            ("Top Left", "1", (200, 120)),
            ("Bottom Right", "4", (240, 100)),
            ("Centred", "0", (300, 151)),
            ("", "2", (180, 90)),
            ("", "3", (220, 110)),
            ("", "", (261, 130)),
            # A background file that holds no picture: the background keeps its size at
            # creation, 975 x 375 twips, which is 65 x 25 pixels at 15 twips a pixel.
            ("Not a Picture", "1", None),
        ]
        for index, (caption, position, size) in enumerate(cases):
            menu = Menu(caption=caption, position=position, background_size=size or (65, 25),
                        background_bytes=None if size else b"this is not a bitmap\r\n",
                        buttons=[Button("btn1u.bmp", "", size=(20, 10))])
            with self.subTest(case=index, caption=caption, position=position):
                session = kavwine.Session("geometry-place-%d" % index)
                try:
                    session.start(make_disc(session, {"automenu.ini": menu}))
                    window = session.wait_window()
                    left, top, width, height = expected_rect(menu, metrics)
                    rect = window["rect"]
                    self.assertEqual((rect["width"], rect["height"]), (width, height), window)
                    client = window["client"]
                    self.assertEqual((client["width"], client["height"]), menu.background_size,
                                     window)
                    self.assertLessEqual(abs(rect["left"] - left), 0.5, window)
                    self.assertLessEqual(abs(rect["top"] - top), 0.5, window)
                    self.assertEqual(window["caption"], bool(caption), window)
                    self.assertEqual(window["title"], caption)
                    self.assertTrue(window["topmost"], window)
                finally:
                    session.close()


class ButtonPixels(unittest.TestCase):
    """Each button's picture at its place: the first at the menu's top and left, every further
    one after the previous one plus the gap, the background between them."""

    def check_layout(self, name, menu):
        session = kavwine.Session(name)
        try:
            session.start(make_disc(session, {"automenu.ini": menu}))
            window = session.wait_window()
            origin = window["client"]
            x0, y0 = origin["left"], origin["top"]
            places = menu.button_places()
            first_left, first_top = places[0][0], places[0][1]
            # The first button is drawn once its colour shows at its top-left pixel.
            session.wait_colour(x0 + first_left, y0 + first_top, menu.buttons[0].normal,
                                timeout=kavwine.START_TIMEOUT)
            shot = kavwine.screenshot()
            session.save_shot(shot)
            column = int(menu.orientation) == 0
            for index, (button, (left, top, width, height)) in enumerate(
                    zip(menu.buttons, places)):
                corners = [(left, top), (left + width - 1, top), (left, top + height - 1),
                           (left + width - 1, top + height - 1)]
                for x, y in corners:
                    self.assertEqual(shot.pixel(x0 + x, y0 + y), button.normal,
                                     "button %d at %d,%d" % (index, x, y))
                # Just outside: before the button along the layout, and beside it across it.
                outside = [(left - 1, top), (left, top - 1)]
                if column:
                    outside.append((left + width, top))
                else:
                    outside.append((left, top + height))
                for x, y in outside:
                    self.assertEqual(shot.pixel(x0 + x, y0 + y), BACKGROUND,
                                     "background next to button %d at %d,%d" % (index, x, y))
        finally:
            session.close()

    def test_column_with_a_gap(self):
        menu = Menu(caption="Column", background_size=(200, 160), top="10", left="20",
                    gap="6", orientation="0", buttons=[
                        Button("redu.bmp", "", size=(60, 20), normal=(255, 0, 0)),
                        Button("grnu.bmp", "", size=(50, 30), normal=(0, 255, 0)),
                        Button("bluu.bmp", "", size=(70, 15), normal=(0, 0, 255))])
        self.check_layout("geometry-column", menu)

    def test_row_with_a_gap(self):
        menu = Menu(caption="", position="3", background_size=(220, 90), top="12", left="8",
                    gap="4", orientation="1", buttons=[
                        Button("redu.bmp", "", size=(30, 25), normal=(255, 0, 0)),
                        Button("grnu.bmp", "", size=(45, 15), normal=(0, 255, 0)),
                        Button("bluu.bmp", "", size=(20, 35), normal=(0, 0, 255))])
        self.check_layout("geometry-row", menu)


RED, GREY = (255, 0, 0), (128, 128, 128)


def write_framed_bmp(path, width, height, frame):
    """A 24-bit BMP of grey with a red frame `frame` pixels wide along all four edges."""
    write_bmp(path, width, height, lambda x, y: RED if min(x, y, width - 1 - x, height - 1 - y)
              < frame else GREY)


class TheWholePicture(unittest.TestCase):
    """With a title bar the client area is the whole background: a 2-pixel frame drawn along its
    edges shows on all four sides, in the launcher and in the editor's preview, which stands
    where the launcher stands."""

    MENU = Menu(caption="Framed", position="4", background="framed.bmp",
                background_colour=None, background_size=(300, 200), top="60", left="100",
                buttons=[Button("btnu.bmp", "x.txt", size=(40, 20), normal=(0, 0, 255))])

    def edge_pixels(self):
        width, height = self.MENU.background_size
        return {(1, 100): RED, (width - 2, 100): RED, (150, 1): RED, (150, height - 2): RED,
                (0, 0): RED, (width - 1, height - 1): RED, (2, 100): GREY,
                (width - 3, 100): GREY, (150, 2): GREY, (150, height - 3): GREY}

    def test_the_launcher_and_the_preview_show_all_four_edges(self):
        session = kavwine.Session("geometry-whole-picture")
        try:
            disc = make_editor_disc(session, {"automenu.ini": self.MENU})
            write_framed_bmp(session.path("MENU", "framed.bmp"), 300, 200, 2)
            launcher = session.start(disc.replace("kavedit.exe", "kavrun.exe"))
            window = session.wait_window(check=lambda w: w["title"] == "Framed")
            client = window["client"]
            self.assertEqual((client["width"], client["height"]), (300, 200), window)
            session.wait_client_colours(window, self.edge_pixels(), kavwine.START_TIMEOUT,
                                        "the frame on all four edges in the launcher")
            session.save_shot(label="launcher")
            kavwine.end_pid(launcher.pid)
            launcher.wait(timeout=kavwine.STEP_TIMEOUT)

            with open(os.path.join(session.cwd, "KAVprog.ini"), "wb") as f:
                f.write(FLAG_TEXT)
            session.start(disc)
            _, preview = wait_editor(session, lambda w: w["title"] == "Framed")
            self.assertEqual(preview["client"], client, preview)
            self.assertEqual(preview["rect"], window["rect"], preview)
            session.wait_client_colours(preview, self.edge_pixels(), kavwine.START_TIMEOUT,
                                        "the frame on all four edges in the preview")
            session.save_shot(label="preview")
        finally:
            session.close()


if __name__ == "__main__":
    kavwine.main()
