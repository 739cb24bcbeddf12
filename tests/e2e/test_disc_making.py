"""kavedit making a disc kept as an author keeps it, a folder on a larger drive (D:\\PHYSIK7B
holding autorun.inf, MENU\\ and VIDEOS\\), under Wine: F5 shows the menu as the burnt disc will,
so a "\\VIDEOS\\..." button runs the disc's program there; Browse in the link box writes
"\\VIDEOS\\..."; a link to lektion1.ini is questioned and its auto name put in the box; and a
JPEG button lights up with its JPEG hover and pressed pictures."""

import os

import kavwine
from discs import Button, Menu, copy_linkprobe, make_disc, make_editor_disc, write_jpeg
from test_authoring import answer_input_box, dialogs, wait_dialog
from test_editing import BLUE, EditorSession
from test_editor import FLAG_TEXT, Controls, file_bytes, wait_editor
from test_links import read_probe

DISC = "PHYSIK7B"
# Colours whose JPEG (jpeg_bytes) decodes to exactly these values.
RED, GREEN, DARK = (200, 0, 0), (0, 200, 0), (100, 0, 0)


def lesson_menu(first_link="/a.txt"):
    return Menu(caption="Physik 7b", background_size=(300, 200), background_colour=BLUE,
                position="2", gap="5", top="10", left="10", orientation="0",
                buttons=[Button("film1u.bmp", first_link, size=(40, 20)),
                         Button("ende2u.bmp", "", size=(40, 20))])


class DiscMaking(EditorSession):

    def folder(self, *parts):
        return self.s.path(DISC, "MENU", *parts)

    def start_on_disc(self, menus, env=None):
        """D:\\PHYSIK7B\\MENU\\kavedit.exe on `menus`, autorun.inf in D:\\PHYSIK7B."""
        make_editor_disc(self.s, menus, folder=os.path.join(DISC, "MENU"))
        os.makedirs(self.s.path(DISC, "VIDEOS"), exist_ok=True)
        with open(self.s.path(DISC, "autorun.inf"), "wb") as f:
            f.write(b"[autorun]\r\nopen=MENU\\kavrun.exe\r\n")
        with open(os.path.join(self.s.cwd, "KAVprog.ini"), "wb") as f:
            f.write(FLAG_TEXT)
        self.process = self.s.start("D:\\" + DISC + "\\MENU\\kavedit.exe", env=env)
        self.panel, self.preview = wait_editor(self.s)
        self.controls = Controls(self.s.children(self.panel))

    def edit_text(self, dialog):
        """The text of the input box `dialog`'s edit field."""
        edits = [c for c in self.s.children(dialog) if c["class"].lower() == "edit"]
        return edits[0]["text"] if edits else None

    def written_lines(self):
        return file_bytes(self.folder("automenu.ini")).split(b"\r\n")

    def write_and_wait(self, check, what):
        self.click_control(self.controls.button("&WRITE"))
        kavwine.poll(lambda: check(self.written_lines()), kavwine.STEP_TIMEOUT, what)

    def open_link_box_of_the_first_button(self):
        self.s.click(self.preview, 20, 10)
        wait_dialog("Button Image")
        kavwine.xdotool("key", "Return")  # the image as it is
        return wait_dialog("Link Information")

    def test_f5_runs_a_backslash_link_from_the_discs_root(self):
        probe_out = self.s.path("probe.txt")
        copy_linkprobe(self.s, DISC, "VIDEOS")
        self.start_on_disc({"automenu.ini": lesson_menu("\\VIDEOS\\linkprobe.exe")},
                           env={"KAV_LINKPROBE_OUT": kavwine.windows_path(probe_out)})
        self.s.click(self.panel, 100, 300)  # the panel's ground: its keys
        kavwine.poll(lambda: [w for w in self.s.windows("kavedit.exe")
                              if w["hwnd"] == self.panel["hwnd"] and w["foreground"]],
                     kavwine.STEP_TIMEOUT, "the panel active")
        kavwine.xdotool("key", "F5")
        launcher = self.s.wait_window("kavrun.exe", check=lambda w: w["title"] == "Physik 7b")
        self.s.click(launcher, 20, 10)
        runs = kavwine.poll(lambda: read_probe(probe_out), kavwine.STEP_TIMEOUT,
                            "the disc's program started by the button")
        # D:\VIDEOS does not exist: the link resolved from the disc's root D:\PHYSIK7B.
        self.assertEqual(runs[0][0].rstrip("\\"), "D:\\PHYSIK7B\\VIDEOS")
        self.assertEqual(self.s.message_boxes("kavrun.exe"), [])

    def test_browse_in_the_link_box_writes_the_link_from_the_discs_root(self):
        self.start_on_disc({"automenu.ini": lesson_menu()})
        with open(self.s.path(DISC, "VIDEOS", "Video Lektion 3.mp4"), "wb") as f:
            f.write(b"video")
        box = self.open_link_box_of_the_first_button()
        browse = [c for c in self.s.children(box) if c["text"] == "&Browse..."]
        self.assertEqual(len(browse), 1, "the link box has a Browse button")
        self.click_control(browse[0])
        wait_dialog("Choose Link")
        kavwine.xdotool("type", "D:\\PHYSIK7B\\VIDEOS\\Video Lektion 3.mp4")
        kavwine.xdotool("key", "Return")
        kavwine.poll(lambda: not dialogs("Choose Link"), kavwine.STEP_TIMEOUT,
                     "the Open dialog to close")
        kavwine.poll(lambda: self.edit_text(wait_dialog("Link Information"))
                     == "\\VIDEOS\\Video Lektion 3.mp4",
                     kavwine.STEP_TIMEOUT, "the link from the disc's root in the link box")
        kavwine.xdotool("key", "Return")  # OK
        kavwine.poll(lambda: not dialogs("Link Information"), kavwine.STEP_TIMEOUT,
                     "the link box to close")
        self.assertTrue(kavwine.holds_for(lambda: not self.s.message_boxes("kavedit.exe"), 1.0),
                        "no note after a link from the disc's root")
        self.write_and_wait(lambda lines: lines[11] == b"\\VIDEOS\\Video Lektion 3.mp4",
                            "the link written")

    def test_a_link_to_lektion1_ini_is_questioned_and_given_its_auto_name(self):
        self.start_on_disc({"automenu.ini": lesson_menu()})
        self.open_link_box_of_the_first_button()
        answer_input_box("Link Information", "lektion1.ini")
        question = self.s.wait_message_box("kavedit.exe")
        self.assertEqual(question["title"], "Sub-menu Name")
        self.assertIn("autolektion1.ini", question["text"])
        self.s.press(question, "Yes")
        kavwine.poll(lambda: self.edit_text(wait_dialog("Link Information"))
                     == "autolektion1.ini", kavwine.STEP_TIMEOUT, "the auto name in the link box")
        kavwine.xdotool("key", "Return")  # OK
        # The sub-menu is not there yet: it is offered.
        offer = self.s.wait_message_box("kavedit.exe")
        self.assertEqual(offer["title"], "New Sub-menu")
        self.s.press(offer, "No")
        self.write_and_wait(lambda lines: lines[11] == b"autolektion1.ini",
                            "the auto name written")

    def test_a_jpeg_button_lights_up_with_its_jpeg_hover_picture(self):
        menu = Menu(caption="", background_size=(300, 200), background_colour=BLUE,
                    position="1", top="10", left="10",
                    buttons=[Button("Beenden u.jpg", "/b.txt", size=(40, 20), normal=None)])
        make_disc(self.s, {"automenu.ini": menu}, folder=os.path.join(DISC, "MENU"))
        for name, colour in (("Beenden u.jpg", RED), ("Beenden o.jpg", GREEN),
                             ("Beenden d.jpg", DARK)):
            write_jpeg(self.folder(name), 40, 20, colour)
        process = self.s.start("D:\\" + DISC + "\\MENU\\kavrun.exe")
        window = self.s.wait_window("kavrun.exe")
        self.s.wait_client_colours(window, {(20, 10): RED}, kavwine.START_TIMEOUT,
                                   "the JPEG button")
        self.s.pointer_to(window, 20, 10)
        self.s.wait_client_colours(window, {(20, 10): GREEN}, what="its JPEG hover picture")
        kavwine.xdotool("mousedown", 1)
        try:
            self.s.wait_client_colours(window, {(20, 10): DARK}, what="its JPEG pressed picture")
            self.s.pointer_to(window, 200, 150)  # released off the button: no click
        finally:
            kavwine.xdotool("mouseup", 1)
        self.assertIsNone(process.poll())


if __name__ == "__main__":
    kavwine.main()
