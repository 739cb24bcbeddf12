"""Both programs on high-DPI screens: Wine prefixes whose `LogPixels` is 120, 144 and 192
(factors 1.25, 1.5 and 2), each on its own screen, as large in pixels as the 1024 x 768 one
scaled. The menu keeps its designed physical size: the launcher's client area is the background
scaled, the buttons are drawn at their scaled places and the pointer hits them where they are
drawn; a sub-menu keeps the scale; the editor's preview shows the menu as the launcher does; the
panel's controls keep their layout. Screenshots of the demo disc in both programs at each
resolution land in the shots folder."""

import os
import shutil
import subprocess

import discs
import kavwine
from discs import Button, Menu, make_disc, make_editor_disc
from test_editor import FLAG_TEXT, cut_texts, wait_editor

MAKEDEMO = os.environ.get("KAV_MAKEDEMO", "")
BLACK, WHITE = (0, 0, 0), (255, 255, 255)
RED, GREEN, BLUE = (255, 0, 0), (0, 255, 0), (0, 0, 255)
# No grey: a smoothed black and white picture is all greys, and none of them the background.
BACKGROUND, SUB_BACKGROUND = (40, 60, 90), (0, 0, 120)


def is_grey(colour):
    return colour[0] == colour[1] == colour[2]


def edges_rect(left, top, right, bottom):
    """A winprobe-style rectangle of physical edges."""
    return {"left": left, "top": top, "width": right - left, "height": bottom - top}


def write_checkerboard(path, width, height):
    """A 24-bit BMP of one-pixel black and white squares, white at the top-left corner."""
    discs.write_bmp(path, width, height, lambda x, y: WHITE if (x + y) % 2 == 0 else BLACK)


def scaled_menu(first_link=""):
    """A menu without a title bar: a 1-pixel checkerboard of 16 x 8 at 10, 10 (its link
    `first_link`), below it a red button with a green hover image that opens a sub-menu, and an
    exit button."""
    return Menu(caption="", position="1", background_size=(200, 100),
                background_colour=BACKGROUND, top="10", left="10",
                buttons=[Button("chku.bmp", first_link, size=(16, 8), normal=WHITE),
                         Button("redu.bmp", "autosub.ini", size=(60, 20), normal=RED,
                                hover=GREEN),
                         Button("bluu.bmp", "", size=(30, 10), normal=BLUE)])


def sub_menu():
    return Menu(caption="", position="1", background="subback.bmp", background_size=(150, 120),
                background_colour=SUB_BACKGROUND, top="20", left="30",
                buttons=[Button("backu.bmp", "automenu.ini", size=(50, 40), normal=RED)])


def inside(rect, outer):
    return (rect["left"] >= outer["left"] and rect["top"] >= outer["top"]
            and rect["left"] + rect["width"] <= outer["left"] + outer["width"]
            and rect["top"] + rect["height"] <= outer["top"] + outer["height"])


def overlap(a, b):
    """(width, height) of the part that rectangles `a` and `b` share; (0, 0) for none."""
    width = min(a["left"] + a["width"], b["left"] + b["width"]) - max(a["left"], b["left"])
    height = min(a["top"] + a["height"], b["top"] + b["height"]) - max(a["top"], b["top"])
    return (width, height) if width > 0 and height > 0 else (0, 0)


class HighDpiScreen:
    """The tests of one resolution, mixed into the test cases below that name it. Each case
    names what it expects on its screen: physical pixels as (left, top, right, bottom) in the
    client area, and sizes as (width, height)."""

    DPI = None
    WHOLE_FACTOR = None     # the factor when pictures repeat whole pixels; None: smoothed
    CLIENT = None           # the launcher's client area: the 200 x 100 background
    CHECKERBOARD = None     # model 10, 10, 16 x 8
    RED_BUTTON = None       # model 10, 18, 60 x 20
    BLUE_BUTTON = None      # model 10, 38, 30 x 10
    SUB_CLIENT = None       # the sub-menu's 150 x 120 background
    SUB_BUTTON = None       # model 30, 20, 50 x 40
    PREVIEW_CLIENT = None   # the preview's client area: the launcher's, the 200 x 100 background
    WRITE = None            # model 152, 416, 49 x 33 in the panel's client area
    DEMO_CLIENT = None      # the demo menu's whole 320 x 240 background, below its title bar
    MODEL_PIXEL = None      # the widest a model pixel is drawn

    @classmethod
    def setUpClass(cls):
        kavwine.open_dpi_screen(cls.DPI)

    @classmethod
    def tearDownClass(cls):
        kavwine.close_dpi_screen()

    def at(self, model):
        """A physical pixel that shows model pixel `model` on this screen: the one under the
        middle of it."""
        return int((model + 0.5) * self.DPI / 96)

    def test_the_screen_and_the_system_metrics(self):
        metrics = kavwine.metrics()
        self.assertEqual((metrics["logPixelsX"], metrics["logPixelsY"]), (self.DPI, self.DPI))
        self.assertEqual((metrics["screenWidth"], metrics["screenHeight"]),
                         (kavwine.SCREEN_WIDTH, kavwine.SCREEN_HEIGHT))

    def test_the_launcher_shows_the_menu_at_its_designed_size(self):
        launcher = make_disc(self.s, {"automenu.ini": scaled_menu(), "autosub.ini": sub_menu()})
        write_checkerboard(self.s.path("MENU", "chku.bmp"), 16, 8)
        self.s.start(launcher)
        window = self.s.wait_window()
        client = window["client"]
        # The client area is the background scaled: 200 x 100 model pixels.
        self.assertEqual((client["width"], client["height"]), self.CLIENT, window)

        # The red button at 10, 18 (below the 8-pixel checkerboard), 60 x 20, drawn at its
        # scaled place: its corner pixels red, the pixels just outside the background's.
        left, top, right, bottom = self.RED_BUTTON
        self.s.wait_client_colours(window, {
            (left, top): RED, (right - 1, top): RED, (left, bottom - 1): RED,
            (right - 1, bottom - 1): RED, (left - 1, top + 1): BACKGROUND,
            (right, top + 1): BACKGROUND}, kavwine.START_TIMEOUT, "the red button scaled")
        shot = kavwine.screenshot()
        self.s.save_shot(shot, "launcher")

        # The checkerboard at 10, 10, 16 x 8.
        x0, y0 = client["left"], client["top"]
        cl, ct, cr, cb = self.CHECKERBOARD
        seen = {shot.pixel(x0 + x, y0 + y) for x in range(cl, cr) for y in range(ct, cb)}
        if self.WHOLE_FACTOR:
            # A whole factor repeats whole pixels: only black and white, each model pixel a
            # square of factor x factor physical ones.
            self.assertEqual(seen, {BLACK, WHITE})
            factor = self.WHOLE_FACTOR
            for x in range(cl, cr):
                for y in range(ct, cb):
                    model_x, model_y = (x - cl) // factor, (y - ct) // factor
                    expected = WHITE if (model_x + model_y) % 2 == 0 else BLACK
                    self.assertEqual(shot.pixel(x0 + x, y0 + y), expected, (x, y))
        else:
            # Any other factor smooths: greys strictly between the black and the white, and
            # every pixel of the scaled picture one of the picture's (none of the background's).
            self.assertNotIn(BACKGROUND, seen)
            self.assertEqual({c for c in seen if not is_grey(c)}, set(), seen)
            self.assertTrue(any(0 < c[0] < 255 for c in seen), seen)

        # The pointer inside the drawn button but outside its rectangle at 96 DPI (10, 18 to
        # 70, 38 as physical pixels): the hover image shows.
        point = (right - 2, bottom - 2)
        self.assertFalse(10 <= point[0] < 70 and 18 <= point[1] < 38)
        self.s.pointer_to(window, *point)
        self.s.wait_client_colours(window, {(left + 1, top + 1): GREEN},
                                   what="the hover image at a point of the scaled button")
        self.s.save_shot(label="launcher-hover")

        # A screen reader is told the buttons' rectangles as they are drawn.
        code, objects = kavwine.accprobe("tree", window["hwnd"])
        self.assertEqual(code, 0, "accprobe tree failed")
        expected = []
        for l, t, r, b in (self.CHECKERBOARD, self.RED_BUTTON, self.BLUE_BUTTON):
            expected.append(edges_rect(x0 + l, y0 + t, x0 + r, y0 + b))
        self.assertEqual([child["location"] for child in objects[1:]], expected)

        # A click there opens the sub-menu, at the same scale: 150 x 120, its button at 30, 20.
        kavwine.xdotool("click", 1)
        kavwine.park_pointer()
        window = self.s.wait_window(check=lambda w: w["client"]["width"] == self.SUB_CLIENT[0],
                                    what="the sub-menu's window")
        self.assertEqual(window["client"]["height"], self.SUB_CLIENT[1], window)
        left, top, right, bottom = self.SUB_BUTTON
        self.s.wait_client_colours(window, {
            (left, top): RED, (right - 1, bottom - 1): RED, (right, top): SUB_BACKGROUND,
            (left, bottom): SUB_BACKGROUND}, what="the sub-menu's button scaled")

    def test_the_menu_is_placed_on_the_screen_in_its_96_dpi_size(self):
        screen_width = kavwine.SCREEN_WIDTH * 96 // self.DPI
        cases = [
            # caption, position code, background size
            ("", "4", (200, 100)),
            ("Top Left", "1", (220, 120)),
            ("", "0", (301, 151)),
            # Wider than the screen in 96-DPI pixels: centred across it, as a large menu is.
            ("", "0", (screen_width + 76, 100)),
        ]
        for index, (caption, position, size) in enumerate(cases):
            with self.subTest(caption=caption, position=position, size=size):
                session = kavwine.Session("dpi%d-place-%d" % (self.DPI, index))
                try:
                    menu = Menu(caption=caption, position=position, background_size=size,
                                buttons=[Button("btn1u.bmp", "", size=(20, 10))])
                    session.start(make_disc(session, {"automenu.ini": menu}))
                    window = session.wait_window()
                    rect = window["rect"]
                    right = rect["left"] + rect["width"]
                    bottom = rect["top"] + rect["height"]
                    if position == "4":
                        self.assertEqual((right, bottom),
                                         (kavwine.SCREEN_WIDTH, kavwine.SCREEN_HEIGHT), window)
                    elif position == "1":
                        self.assertEqual((rect["left"], rect["top"]), (0, 0), window)
                    else:
                        # Centred, to the pixel that a half rounds to.
                        self.assertLessEqual(abs(rect["left"] + right - kavwine.SCREEN_WIDTH),
                                             self.MODEL_PIXEL + 1, window)
                        self.assertLessEqual(abs(rect["top"] + bottom - kavwine.SCREEN_HEIGHT),
                                             self.MODEL_PIXEL + 1, window)
                    if not caption:
                        # Inside the one-pixel border: the background scaled.
                        client = window["client"]
                        self.assertLessEqual(abs(client["width"] - size[0] * self.DPI / 96), 1)
                        self.assertLessEqual(abs(client["height"] - size[1] * self.DPI / 96), 1)
                    if index == 3:
                        self.assertLess(rect["left"], 0, window)
                finally:
                    session.close()

    def test_the_editor_previews_the_menu_as_the_launcher_shows_it(self):
        # The checkerboard has a link here: the preview gives a slot without one a border,
        # which would move the red button along.
        editor = make_editor_disc(self.s, {"automenu.ini": scaled_menu("autosub.ini"),
                                           "autosub.ini": sub_menu()})
        write_checkerboard(self.s.path("MENU", "chku.bmp"), 16, 8)
        with open(os.path.join(self.s.cwd, "KAVprog.ini"), "wb") as f:
            f.write(FLAG_TEXT)
        self.s.start(editor)
        panel, preview = wait_editor(self.s)
        # The preview's client area is the launcher's: the whole 200 x 100 background, scaled.
        client = preview["client"]
        self.assertEqual((client["width"], client["height"]), self.PREVIEW_CLIENT, preview)
        # The red button where the launcher draws it: 10, 18 in the client area, scaled.
        left, top, right, bottom = self.RED_BUTTON
        self.s.wait_client_colours(preview, {
            (left, top): RED, (right - 1, bottom - 1): RED, (right, top + 1): BACKGROUND},
            kavwine.START_TIMEOUT, "the preview's red button scaled")
        self.s.save_shot(label="editor")

        # The panel's title bar on the screen: never above its top nor left of its left edge
        # (no task bar here: the work area is the whole screen). Taller than the screen, as at
        # 200 %, it starts at the top.
        rect = panel["rect"]
        self.assertGreaterEqual(rect["left"], 0, panel)
        self.assertGreaterEqual(rect["top"], 0, panel)
        if rect["height"] > kavwine.SCREEN_HEIGHT:
            self.assertEqual(rect["top"], 0, panel)

        # The panel: every control inside the frame it sits in or the panel's client area, and
        # no two controls of one parent overlapping.
        children = [c for c in self.s.children(panel) if c["visible"]]
        by_hwnd = {c["hwnd"]: c for c in children}
        for child in children:
            parent = by_hwnd.get(child["parent"])
            area = parent["rect"] if parent else panel["client"]
            self.assertTrue(inside(child["rect"], area), (child, area))
        # The five "Where?" buttons overlap by design, by 15 twips, a model pixel: no more.
        for i, a in enumerate(children):
            for b in children[i + 1:]:
                if a["parent"] == b["parent"]:
                    self.assertLessEqual(min(overlap(a["rect"], b["rect"])), self.MODEL_PIXEL,
                                         (a, b))
        # Every text of the panel fits its control in the font of this resolution.
        self.assertEqual(cut_texts(self.s, panel, self.DPI), [])
        # WRITE at 2280, 6240 twips, 735 x 495: model pixels 152, 416, 49 x 33, scaled.
        write = [c for c in children if c["text"] == "&WRITE"][0]
        origin = panel["client"]
        left, top, right, bottom = self.WRITE
        self.assertEqual((write["rect"]["left"] - origin["left"],
                          write["rect"]["top"] - origin["top"],
                          write["rect"]["width"], write["rect"]["height"]),
                         (left, top, right - left, bottom - top), write)

    def test_a_drag_on_the_preview_moves_the_button_by_96_dpi_pixels(self):
        # The first button at 10, 10, 40 x 20; dragged from its model pixel 30, 20 to 120, 80,
        # as drawn on this screen, it lies at 100, 70, and WRITE writes that.
        menu = Menu(caption="", background_size=(240, 160), background_colour=BLUE,
                    position="1", gap="4", top="10", left="10",
                    buttons=[Button("one1u.bmp", "/a.txt", size=(40, 20), normal=RED),
                             Button("two2u.bmp", "/b.txt", size=(40, 20), normal=GREEN)])
        editor = make_editor_disc(self.s, {"automenu.ini": menu})
        with open(os.path.join(self.s.cwd, "KAVprog.ini"), "wb") as f:
            f.write(FLAG_TEXT)
        self.s.start(editor)
        panel, preview = wait_editor(self.s)
        self.s.wait_client_colours(preview, {(self.at(10), self.at(10)): RED},
                                   kavwine.START_TIMEOUT, "the first button")
        client = preview["client"]
        start, end = (self.at(30), self.at(20)), (self.at(120), self.at(80))
        kavwine.xdotool("mousemove", client["left"] + start[0], client["top"] + start[1])
        kavwine.xdotool("mousedown", 1)
        try:
            for step in range(1, 11):
                kavwine.xdotool("mousemove",
                                client["left"] + start[0] + (end[0] - start[0]) * step // 10,
                                client["top"] + start[1] + (end[1] - start[1]) * step // 10)
            self.s.wait_client_colours(preview, {(self.at(100), self.at(70)): RED,
                                                 (self.at(99), self.at(70)): BLUE},
                                       what="the first button dragged to 100, 70")
        finally:
            kavwine.xdotool("mouseup", 1)
        write = [c for c in self.s.children(panel) if c["text"] == "&WRITE"][0]
        kavwine.xdotool("mousemove", write["rect"]["left"] + write["rect"]["width"] // 2,
                        write["rect"]["top"] + write["rect"]["height"] // 2)
        kavwine.xdotool("click", 1)
        path = self.s.path("MENU", "automenu.ini")

        def written_place():
            with open(path, "rb") as f:
                return f.read().split(b"\r\n")[4:6]
        kavwine.poll(lambda: written_place() == [b"70", b"100"], kavwine.STEP_TIMEOUT,
                     "the written place 70, 100")

    def test_the_preview_draws_the_launchers_pixels(self):
        # A textured background below a title bar, smoothed at 125 % and 150 %: the preview's
        # client area shows exactly the pixels the launcher's does.
        menu = Menu(caption="Texture", position="1", background="texture.bmp",
                    background_size=(120, 80), background_colour=None, top="60", left="90",
                    buttons=[Button("smallu.bmp", "x.txt", size=(20, 10), normal=BLUE)])

        def client_pixels(window):
            kavwine.poll(lambda: kavwine.screenshot().pixel(
                window["client"]["left"] + self.at(95), window["client"]["top"] + self.at(65))
                == BLUE, kavwine.START_TIMEOUT, "the button drawn")
            shot = kavwine.screenshot()
            client = window["client"]
            return [[shot.pixel(client["left"] + x, client["top"] + y)
                     for x in range(client["width"])] for y in range(client["height"])]

        disc = make_disc(self.s, {"automenu.ini": menu})
        write_checkerboard(self.s.path("MENU", "texture.bmp"), 120, 80)
        launcher = self.s.start(disc)
        window = self.s.wait_window(check=lambda w: w["title"] == "Texture")
        shown = client_pixels(window)
        kavwine.end_pid(launcher.pid)
        launcher.wait(timeout=kavwine.STEP_TIMEOUT)

        panel, preview = self.editor_on_the_same_disc("Texture")
        self.assertEqual((preview["client"]["width"], preview["client"]["height"]),
                         (window["client"]["width"], window["client"]["height"]), preview)
        previewed = client_pixels(preview)
        differing = [(x, y) for y, row in enumerate(shown) for x, colour in enumerate(row)
                     if previewed[y][x] != colour]
        self.assertEqual(differing[:10], [], "%d pixels differ" % len(differing))

    def test_screenshots_of_the_demo_disc(self):
        if not os.path.isfile(MAKEDEMO):
            self.skipTest("makedemo not built (KAV_MAKEDEMO=%r)" % MAKEDEMO)
        subprocess.run([MAKEDEMO, self.s.disc], check=True, stdout=subprocess.DEVNULL)
        launcher = self.s.start(discs.make_disc(self.s, {}))
        window = self.s.wait_window(check=lambda w: w["title"] == "Kavetta Demo",
                                    what="the demo menu")
        background = self.s.path("MENU", self.demo_background())
        # A title bar: the client area is still the whole background, scaled.
        self.assertEqual(discs.picture_size(background), (320, 240))
        self.assertEqual((window["client"]["width"], window["client"]["height"]),
                         self.DEMO_CLIENT, window)
        self.s.wait_client_colours(window, {(self.at(8), self.at(8)): discs.picture_pixel(
            background, 8, 8)}, kavwine.START_TIMEOUT, "the demo background")
        shot = self.s.save_shot(label="demo-launcher")
        print("launcher screenshot: %s" % shot)
        kavwine.end_pid(launcher.pid)
        launcher.wait(timeout=kavwine.STEP_TIMEOUT)

        panel, preview = self.editor_on_the_same_disc("Kavetta Demo")
        self.s.wait_client_colours(preview, {(self.at(8), self.at(8)): discs.picture_pixel(
            background, 8, 8)}, kavwine.START_TIMEOUT, "the demo background in the preview")
        shot = self.s.save_shot(label="demo-editor")
        print("editor screenshot: %s" % shot)

    def editor_on_the_same_disc(self, title):
        """Starts the editor beside the menu in D:\\MENU (used before, so without its first-use
        message) and returns its panel and the preview titled `title`."""
        shutil.copy(kavwine.KAVEDIT, self.s.path("MENU", "kavedit.exe"))
        with open(os.path.join(self.s.cwd, "KAVprog.ini"), "wb") as f:
            f.write(FLAG_TEXT)
        self.s.start("D:\\MENU\\kavedit.exe")
        return wait_editor(self.s, lambda w: w["title"] == title)

    def demo_background(self):
        with open(self.s.path("MENU", "automenu.ini"), "rb") as f:
            return f.read().decode("cp1252").split("\r\n")[1]


# Each edge at model pixel m lies at round(m * factor), a half rounded up.

class At120Dpi(HighDpiScreen, kavwine.E2ETestCase):
    DPI = 120  # 125 %
    MODEL_PIXEL = 1
    WHOLE_FACTOR = None
    CLIENT = (250, 125)
    CHECKERBOARD = (13, 13, 33, 23)   # 12.5 -> 13, 32.5 -> 33, 22.5 -> 23
    RED_BUTTON = (13, 23, 88, 48)     # 87.5 -> 88, 47.5 -> 48
    BLUE_BUTTON = (13, 48, 50, 60)
    SUB_CLIENT = (188, 150)           # 187.5 -> 188
    SUB_BUTTON = (38, 25, 100, 75)    # 37.5 -> 38
    PREVIEW_CLIENT = (250, 125)
    WRITE = (190, 520, 251, 561)      # 251.25 -> 251, 561.25 -> 561
    DEMO_CLIENT = (400, 300)


class At144Dpi(HighDpiScreen, kavwine.E2ETestCase):
    DPI = 144  # 150 %
    MODEL_PIXEL = 2
    WHOLE_FACTOR = None
    CLIENT = (300, 150)
    CHECKERBOARD = (15, 15, 39, 27)
    RED_BUTTON = (15, 27, 105, 57)
    BLUE_BUTTON = (15, 57, 60, 72)
    SUB_CLIENT = (225, 180)
    SUB_BUTTON = (45, 30, 120, 90)
    PREVIEW_CLIENT = (300, 150)
    WRITE = (228, 624, 302, 674)      # 301.5 -> 302, 673.5 -> 674
    DEMO_CLIENT = (480, 360)


class At192Dpi(HighDpiScreen, kavwine.E2ETestCase):
    DPI = 192  # 200 %
    MODEL_PIXEL = 2
    WHOLE_FACTOR = 2
    CLIENT = (400, 200)
    CHECKERBOARD = (20, 20, 52, 36)
    RED_BUTTON = (20, 36, 140, 76)
    BLUE_BUTTON = (20, 76, 80, 96)
    SUB_CLIENT = (300, 240)
    SUB_BUTTON = (60, 40, 160, 120)
    PREVIEW_CLIENT = (400, 200)
    WRITE = (304, 832, 402, 898)
    DEMO_CLIENT = (640, 480)


if __name__ == "__main__":
    kavwine.main()
