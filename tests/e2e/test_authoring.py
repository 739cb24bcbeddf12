"""The author's mouse on kavedit's preview under Wine: dragging the first button (the others
line up behind it at the release, and WRITE keeps the new place), and a menu made from nothing
by clicking a button for its image and link, written, and then shown and opened by kavrun."""

import os

import kavwine
from discs import Button, Menu, copy_linkprobe, make_editor_disc, write_bmp
from test_editing import BLUE, RED, EditorSession
from test_editor import file_bytes
from test_links import read_probe

GREEN = (0, 160, 0)


def dialogs(title):
    """The editor's visible dialogs (input boxes, message boxes) titled `title`."""
    found = kavwine.winprobe_list("windows", "--exe", "kavedit.exe", "--visible")
    return [w for w in found if w["class"] == "#32770" and w["title"] == title]


def wait_dialog(title):
    return kavwine.poll(lambda: dialogs(title), kavwine.STEP_TIMEOUT, "the %r box" % title)[0]


def answer_input_box(title, text):
    """Types `text` over the selected default of the input box `title` and presses Enter."""
    wait_dialog(title)
    kavwine.xdotool("key", "ctrl+a")
    kavwine.xdotool("type", text)
    kavwine.xdotool("key", "Return")
    kavwine.poll(lambda: not dialogs(title), kavwine.STEP_TIMEOUT, "the %r box to close" % title)


class Authoring(EditorSession):

    def test_dragging_the_first_button(self):
        menu = Menu(caption="", background_size=(240, 160), background_colour=BLUE,
                    position="1", gap="4", top="10", left="10",
                    buttons=[Button("one1u.bmp", "/a.txt", size=(40, 20)),
                             Button("two2u.bmp", "/b.txt", size=(40, 20))])
        self.start({"automenu.ini": menu})
        client = self.preview["client"]
        kavwine.xdotool("mousemove", client["left"] + 30, client["top"] + 20)
        kavwine.xdotool("mousedown", 1)
        try:
            for step in range(1, 11):
                kavwine.xdotool("mousemove", client["left"] + 30 + 9 * step,
                                client["top"] + 20 + 6 * step)
            # The centre follows the pointer; the second button waits for the release.
            self.s.wait_client_colours(self.preview, {(100, 70): RED, (99, 70): BLUE,
                                                      (10, 34): RED},
                                       what="the first button dragged to 100, 70")
        finally:
            kavwine.xdotool("mouseup", 1)
        self.s.wait_client_colours(self.preview, {(100, 94): RED, (99, 94): BLUE,
                                                  (10, 34): BLUE},
                                   what="the second button lined up behind the first")
        # The click that ends the drag asks nothing.
        self.assertTrue(kavwine.holds_for(lambda: not dialogs("Button Image"), 1.0))
        self.click_control(self.controls.button("&WRITE"))
        path = self.s.path("MENU", "automenu.ini")
        kavwine.poll(lambda: file_bytes(path).split(b"\r\n")[4:6] == [b"70", b"100"],
                     kavwine.STEP_TIMEOUT, "the written place 70, 100")

    def test_a_menu_made_from_nothing_is_shown_and_opened_by_kavrun(self):
        self.start({})
        write_bmp(self.s.path("MENU", "logo.bmp"), 200, 120, BLUE)
        write_bmp(self.s.path("MENU", "pic1u.bmp"), 50, 24, GREEN)
        copy_linkprobe(self.s, "MENU", "tools")
        # The background appears once its name is edited to name the file again.
        self.click_control(self.controls.edits[0])
        kavwine.xdotool("key", "End", "BackSpace")
        kavwine.xdotool("type", "p")
        self.preview = kavwine.poll(
            lambda: [w for w in self.s.windows("kavedit.exe")
                     if w["title"] != "Kavetta Programmer" and w["client"]["width"] == 200],
            kavwine.STEP_TIMEOUT, "the preview with logo.bmp")[0]

        # Slot 0: the default picture at 8, 8 with a border (no link yet).
        self.s.click(self.preview, 8 + 17, 8 + 17)
        answer_input_box("Button Image", "pic1u.bmp")
        answer_input_box("Link Information", "\\MENU\\tools\\linkprobe.exe")
        self.assertEqual(dialogs("No Path Information!"), [])
        self.click_control(self.controls.button("&WRITE"))
        path = self.s.path("MENU", "automenu.ini")
        expected = b"".join(line + b"\r\n" for line in [
            b"", b"logo.bmp", b"0", b"5", b"8", b"8", b"0", b"0", b"", b"", b"pic1u.bmp",
            b"\\MENU\\tools\\linkprobe.exe", b""]) + b"\r\n"
        kavwine.poll(lambda: os.path.exists(path) and file_bytes(path) == expected,
                     kavwine.STEP_TIMEOUT, "the written menu")

        probe_out = self.s.path("probe.txt")
        self.s.start("D:\\MENU\\kavrun.exe",
                     env={"KAV_LINKPROBE_OUT": kavwine.windows_path(probe_out)})
        menu_window = self.s.wait_window("kavrun.exe")
        self.s.wait_client_colours(menu_window, {(8, 8): GREEN, (57, 31): GREEN,
                                                 (58, 8): BLUE},
                                   kavwine.START_TIMEOUT, "the button kavedit made")
        self.s.click(menu_window, 30, 20)
        runs = kavwine.poll(lambda: read_probe(probe_out), kavwine.STEP_TIMEOUT,
                            "linkprobe's report")
        self.assertEqual(runs[0][0].rstrip("\\"), "D:\\MENU\\tools")


if __name__ == "__main__":
    kavwine.main()
