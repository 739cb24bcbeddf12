"""kavedit under Wine: the start-up without a menu (panel, preview with the placeholder, the
first-use message and its flag file), a start with a menu (every control shows the file's values,
the preview's size, place and buttons), a second start without the first-use message, and a menu
named on the command line."""

import os
import kavwine
from discs import Button, Menu, make_disc, make_editor_disc

FIRST_USE_TEXT = (
    "Before begining, please read the Information screen fully,\r\n"
    "it will allow you to make full use of Kavetta in a minimum time.\r\n"
    "Scroll down to read the text fully.\r\n\r\n"
    "Remember you can click \"More Info\" (the blue text) to bring\r\n"
    "the Information Screen up again")
FLAG_TEXT = (b"This file is a flag that just says you have previously used the program, "
             b"delete it to bring up the first use message.\r\n")

WHITE, BLACK, RED = (255, 255, 255), (0, 0, 0), (200, 0, 0)

# The panel: a client area of 3135 x 7455 twips (209 x 497 pixels at 15 twips per pixel) holds
# every control with its margin; Wine's title bar and borders (19 + 3 + 3 high, 3 + 3 wide) are
# added to its height, while the laid-out width of 3135 twips holds the rightmost control unless
# a caption grew to Wine's font.
# At the left edge, centred from top to bottom: (768 - 522) / 2 = 123 pixels.
PANEL_RECT = {"left": 0, "top": 123, "width": 209, "height": 522}


def file_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def editor_windows(session):
    """The editor's visible windows other than message boxes: (panel, preview); either None."""
    panel = preview = None
    for window in session.windows("kavedit.exe"):
        if window["title"] == "Kavetta Programmer":
            panel = window
        else:
            preview = window
    return panel, preview


def wait_editor(session, check_preview=None):
    def both():
        panel, preview = editor_windows(session)
        if panel and preview and (check_preview is None or check_preview(preview)):
            return panel, preview
        return None
    return kavwine.poll(both, kavwine.START_TIMEOUT, "the editor's panel and preview",
                        interval=0.2)


BUTTON_KIND = {0: "push", 1: "push", 2: "box", 3: "box", 4: "box", 9: "box", 7: "group"}


def cut_texts(session, panel, dpi=96):
    """The panel's controls whose text does not fit their client area, as (text, what): the
    text's width with the room the control draws around it (a check box's or option button's
    box and gap, a button's edges, a group box's corner), and its height, against the client
    area, in physical pixels. Text boxes hold the author's text, which scrolls: not counted."""
    cut = []
    for control in session.texts(panel):
        if control["class"] == "Button":
            kind = BUTTON_KIND.get(control["style"] & 0xF)
        elif control["class"] in ("KavettaFrame", "KavettaLink", "Static"):
            kind = "group" if control["class"] == "KavettaFrame" else "text"
        else:
            continue
        room = {"push": 6, "box": 13 * dpi // 96 + 3, "group": 10}.get(kind, 0)
        if control["textWidth"] + room > control["clientWidth"]:
            cut.append((control["text"], "%d + %d wide in %d" % (
                control["textWidth"], room, control["clientWidth"])))
        if kind != "group" and control["textHeight"] > control["clientHeight"]:
            cut.append((control["text"], "%d high in %d" % (control["textHeight"],
                                                            control["clientHeight"])))
    return cut


def three_button_menu():
    return Menu(caption="Three", background_size=(240, 160), background_colour=(0, 0, 160),
                position="2", gap="7", top="10", left="20", orientation="1", exit_flag="1",
                buttons=[Button("one1u.bmp", "/readme.txt", size=(40, 20)),
                         Button("two2u.bmp", "", size=(40, 20), normal=(0, 200, 0)),
                         Button("thr3u.bmp", "auto2.ini", size=(40, 20))])


class Controls:
    """The panel's child windows by what they are."""

    def __init__(self, children):
        self.all = children
        self.edits = [c for c in children if c["class"].lower() == "edit"]
        self.scrolls = [c for c in children if c["class"].lower() == "scrollbar"]
        self.buttons = [c for c in children if c["class"].lower() == "button"]

    def button(self, text):
        found = [b for b in self.buttons if b["text"] == text]
        if len(found) != 1:
            raise AssertionError("no single button %r in %r" % (text, self.buttons))
        return found[0]

    def frame(self, text):
        return [c for c in self.all if c["class"] == "KavettaFrame" and c["text"] == text][0]

    def positions(self):
        """The check state of Option1(0) to Option1(4): the captionless buttons of "Where?"."""
        where = self.frame("Where?")["hwnd"]
        return [b["check"] for b in self.buttons if b["parent"] == where and b["text"] == ""]


class EditorStart(kavwine.E2ETestCase):

    def test_a_start_without_a_menu(self):
        editor = make_editor_disc(self.s, {})
        self.s.start(editor)
        # Read once the box is drawn: its icon is read back from the screen.
        box = kavwine.poll(lambda: [b for b in self.s.message_boxes("kavedit.exe")
                                    if b["icon"] != "unknown"],
                           kavwine.START_TIMEOUT, "the first-use message drawn")[0]
        self.assertEqual(box["text"], FIRST_USE_TEXT)
        self.assertEqual(box["title"], "Please Note")
        self.assertEqual(box["icon"], "information")
        self.assertEqual(box["style"], 64)

        panel, preview = wait_editor(self.s)
        # As wide as the table, or wider where Wine's font needs more room for a caption: the
        # client area then reaches the margin of 120 twips (8 pixels) beyond the rightmost
        # control.
        self.assertEqual({k: v for k, v in panel["rect"].items() if k != "width"},
                         {k: v for k, v in PANEL_RECT.items() if k != "width"})
        rightmost = max(c["rect"]["left"] + c["rect"]["width"] for c in self.s.children(panel)
                        if c["visible"])
        client = panel["client"]
        if panel["rect"]["width"] != PANEL_RECT["width"]:
            self.assertEqual(client["left"] + client["width"] - rightmost, 8, panel)
        self.assertTrue(panel["topmost"])
        self.assertTrue(panel["caption"])
        self.assertFalse(panel["foreground"], "the panel is shown without being activated")
        # The preview keeps its creation size, 4020 x 3300 twips, centred on the screen, and
        # has no title bar.
        self.assertEqual(preview["rect"], {"left": 378, "top": 274, "width": 268,
                                           "height": 220})
        self.assertFalse(preview["caption"])
        information = Controls(self.s.children(panel)).frame("Information")
        self.assertTrue(information["visible"])
        # No text of the panel cut, the Information frame's among them.
        self.assertEqual(cut_texts(self.s, panel), [])

        self.s.press(box)
        kavwine.poll(lambda: os.path.exists(os.path.join(self.s.cwd, "KAVprog.ini")),
                     kavwine.STEP_TIMEOUT, "KAVprog.ini in the current directory")
        kavwine.poll(lambda: file_bytes(os.path.join(self.s.cwd, "KAVprog.ini")) == FLAG_TEXT,
                     kavwine.STEP_TIMEOUT, "the flag file's text")
        self.assertFalse(os.path.exists(self.s.path("MENU", "KAVprog.ini")))

        # The placeholder: white, two boxes framed in black; slot 0 with the default picture
        # and a border (no link) at 8, 8 pixels.
        self.s.wait_client_colours(preview, {(2, 2): WHITE, (4, 30): BLACK, (20, 60): WHITE,
                                             (4, 120): BLACK, (8, 8): BLACK},
                                   what="the NO IMAGE placeholder and the default button")

    def test_a_second_start_in_the_same_directory_gives_no_first_use_message(self):
        editor = make_editor_disc(self.s, {})
        with open(os.path.join(self.s.cwd, "KAVprog.ini"), "wb") as f:
            f.write(FLAG_TEXT)
        self.s.start(editor)
        panel, _ = wait_editor(self.s)
        # The panel takes a click (no message box holds it): the count goes up to 2.
        count = Controls(self.s.children(panel)).scrolls[0]
        r = count["rect"]
        kavwine.xdotool("mousemove", r["left"] + r["width"] - 4, r["top"] + r["height"] // 2)
        kavwine.xdotool("click", 1)
        kavwine.poll(lambda: Controls(self.s.children(panel)).scrolls[0]["pos"] == 2,
                     kavwine.STEP_TIMEOUT, "the count raised by a click on the panel")
        self.assertEqual(self.s.message_boxes("kavedit.exe"), [])
        self.assertFalse(Controls(self.s.children(panel)).frame("Information")["visible"])

    def test_a_start_with_a_three_button_menu(self):
        menu = three_button_menu()
        editor = make_editor_disc(self.s, {"automenu.ini": menu})
        with open(os.path.join(self.s.cwd, "KAVprog.ini"), "wb") as f:
            f.write(FLAG_TEXT)
        self.s.start(editor)
        # Position 2 is the top right; the client area is the whole background, inside the
        # frame and title bar that the caption gives, as the launcher's window would be.
        metrics = kavwine.metrics()
        width, height = kavwine.menu_window_size((240, 160), True, metrics)
        panel, preview = wait_editor(
            self.s, lambda w: w["rect"]["left"] == 1024 - width and w["rect"]["top"] == 0)
        self.assertEqual((preview["rect"]["width"], preview["rect"]["height"]), (width, height))
        self.assertEqual((preview["client"]["width"], preview["client"]["height"]), (240, 160))
        self.assertEqual(preview["title"], "Three")
        self.assertTrue(preview["caption"])

        controls = Controls(self.s.children(panel))
        self.assertEqual([e["text"] for e in controls.edits][:3],
                         ["backgrnd.bmp", "Three", "automenu.ini"])
        self.assertEqual([(s["pos"], s["min"], s["max"]) for s in controls.scrolls],
                         [(3, 1, 20), (7, 0, 100)])
        self.assertEqual(controls.button("Exit when any button is clicked")["check"], 1)
        self.assertEqual(controls.button("Horizontal")["check"], 0)
        self.assertEqual(controls.button("Vertical")["check"], 1)
        self.assertEqual(controls.positions(), [0, 0, 1, 0, 0])
        self.assertEqual(controls.button("Default")["check"], 0)

        # A row from 20, 10 with 7 pixels between; the second button has no link, so it has a
        # one-pixel border that makes it 42 x 22 and moves the third one along.
        self.s.wait_client_colours(preview, {
            (20, 10): RED, (59, 29): RED, (60, 10): (0, 0, 160),
            (67, 10): BLACK, (68, 11): (0, 200, 0), (108, 31): BLACK,
            (116, 10): RED, (155, 29): RED, (156, 10): (0, 0, 160),
        }, what="the three buttons laid out in a row")

    def test_a_menu_named_on_the_command_line(self):
        editor = make_editor_disc(self.s, {"automenu.ini": Menu(caption="Not this one")})
        make_disc(self.s, {"sub.ini": Menu(caption="Sub Menu", position="1")}, "OTHER",
                  with_launcher=False)
        with open(os.path.join(self.s.cwd, "KAVprog.ini"), "wb") as f:
            f.write(FLAG_TEXT)
        self.s.start(editor, "D:\\OTHER\\sub.ini")
        panel, preview = wait_editor(self.s, lambda w: w["title"] == "Sub Menu")
        self.assertEqual((preview["rect"]["left"], preview["rect"]["top"]), (0, 0))
        controls = Controls(self.s.children(panel))
        self.assertEqual([e["text"] for e in controls.edits][:3],
                         ["backgrnd.bmp", "Sub Menu", "sub.ini"])

    def test_the_preview_hides_with_the_minimized_panel_and_comes_back(self):
        editor = make_editor_disc(self.s, {"automenu.ini": three_button_menu()})
        with open(os.path.join(self.s.cwd, "KAVprog.ini"), "wb") as f:
            f.write(FLAG_TEXT)
        self.s.start(editor)
        panel, _ = wait_editor(self.s)
        wm_syscommand, sc_minimize, sc_restore = 0x0112, 0xF020, 0xF120
        kavwine.winprobe("post", panel["hwnd"], wm_syscommand, sc_minimize, 0)
        kavwine.poll(lambda: editor_windows(self.s)[1] is None, kavwine.STEP_TIMEOUT,
                     "the preview hidden")
        kavwine.winprobe("post", panel["hwnd"], wm_syscommand, sc_restore, 0)
        wait_editor(self.s)


if __name__ == "__main__":
    kavwine.main()
