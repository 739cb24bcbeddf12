"""The pictures of the programs that guide.html shows, made from the programs under Wine at 96
DPI, and the test that the ones kept in release/pictures/ still show what the programs show.

  - sample-disc.png: the sample disc's main menu in the launcher (its window);
  - panel.png: the editor's panel on the sample disc, and panel.json beside it: the place of
    each of its controls in the picture (pixels from its top left corner), as the panel lays
    it out, with the name the guide gives it and the anchor of its part of section 4; the page
    draws the labels over the picture from it;
  - preview.png: the preview of the same menu.

Each picture is taken fresh and compared with the one kept: the same size and no more than
MAX_CHANGED of its pixels different (a blinking caret, a focus rectangle), and panel.json
exactly the same. When a kept one no longer matches, the test fails and leaves the fresh ones
in build/e2e/shots/guide/; KAV_GUIDE_PICTURES=update writes them into release/pictures/
instead, to be committed with the change that made them."""

import json
import os
import shutil
import subprocess
import sys

import discs
import kavwine
from test_editor import FLAG_TEXT, wait_editor

sys.path.insert(0, os.path.join(kavwine.SOURCE_DIR, "release"))
import guide_html  # noqa: E402

MAKEDEMO = os.environ.get("KAV_MAKEDEMO", "")
KEPT_DIR = os.path.join(kavwine.SOURCE_DIR, "release", "pictures")
FRESH_DIR = os.path.join(kavwine.SHOTS_DIR, "guide")
UPDATE = os.environ.get("KAV_GUIDE_PICTURES") == "update"
MAX_CHANGED = 0.01

# The panel's windows as the guide names them: by class and caption, or for the captionless
# ones by class and their order from top to bottom.
EDIT_NAMES = ["Bitmap to be used*", "Caption (Blank = No Title Bar)", "INI File Name"]
SCROLL_NAMES = ["No of Buttons", "Gap between Buttons"]
WHERE_PLACES = 5


def crop(shot_path, rect, out_path):
    subprocess.run(["convert", shot_path, "-crop", "%dx%d+%d+%d" % (
        rect["width"], rect["height"], rect["left"], rect["top"]), "+repage", out_path],
        check=True)


def changed_pixels(kept, fresh):
    """How many pixels differ between two PNG files of one size; None when the sizes differ."""
    sizes = subprocess.run(["identify", "-format", "%wx%h\n", kept, fresh], check=True,
                           stdout=subprocess.PIPE, universal_newlines=True).stdout.split()
    if sizes[0] != sizes[1]:
        return None, sizes
    result = subprocess.run(["compare", "-metric", "AE", kept, fresh, "null:"],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            universal_newlines=True)
    width, height = (int(n) for n in sizes[0].split("x"))
    return float(result.stderr.split()[0]) / (width * height), sizes


def panel_layout(session, panel):
    """The panel's controls in panel.png: [{name, anchor, left, top, width, height}], each
    window of the panel that the guide names, pixels from the panel's outer top left corner."""
    origin = panel["rect"]
    children = [c for c in session.children(panel) if c["visible"]]
    frames = {c["text"]: c["hwnd"] for c in children if c["class"] == "KavettaFrame"}
    layout = []

    def add(name, section_caption, rect):
        layout.append({"name": name, "anchor": guide_html.panel_anchor(section_caption),
                       "left": rect["left"] - origin["left"], "top": rect["top"] - origin["top"],
                       "width": rect["width"], "height": rect["height"]})

    edits = sorted((c for c in children if c["class"] == "Edit"),
                   key=lambda c: c["rect"]["top"])
    for name, edit in zip(EDIT_NAMES, edits):
        add(name, name, edit["rect"])
    scrolls = sorted((c for c in children if c["class"] == "ScrollBar"),
                     key=lambda c: c["rect"]["top"])
    for name, scroll in zip(SCROLL_NAMES, scrolls):
        add(name, name, scroll["rect"])
    for child in children:
        text = child["text"].replace("&", "")
        if child["class"] == "KavettaLink":
            add(text, text, child["rect"])
        elif child["class"] == "Button" and text:
            # The "..." at the background field's end is told with that field.
            section = {"Horizontal": "Button Orientation", "Vertical": "Button Orientation",
                       "Default": "INI File Name", "...": "Bitmap to be used*"}.get(text, text)
            add(text, section, child["rect"])
        elif child["class"] == "KavettaFrame" and text in ("Buttons", "Where?",
                                                            "Button Orientation"):
            add(text if text != "Buttons" else "Buttons (the nudge pad)", text, child["rect"])
    places = [c for c in children if c["class"] == "Button" and not c["text"]
              and c["parent"] == frames.get("Where?")]
    # The five places of "Where?" all have their part there too.
    assert len(places) == WHERE_PLACES, places
    # Numbered as a reader reads the panel: row by row, left to right.
    return sorted(layout, key=lambda c: (c["top"], c["left"]))


class GuidePictures(kavwine.E2ETestCase):

    def test_the_guide_pictures_show_what_the_programs_show(self):
        if not os.path.isfile(MAKEDEMO):
            self.skipTest("makedemo not built (KAV_MAKEDEMO=%r)" % MAKEDEMO)
        os.makedirs(FRESH_DIR, exist_ok=True)
        subprocess.run([MAKEDEMO, self.s.disc], check=True, stdout=subprocess.DEVNULL)
        with open(self.s.path("MENU", "automenu.ini"), "rb") as f:
            background = self.s.path("MENU", f.read().decode("cp1252").split("\r\n")[1])
        corner = discs.picture_pixel(background, 8, 8)

        launcher = self.s.start(discs.make_disc(self.s, {}))
        window = self.s.wait_window(check=lambda w: w["title"] == "Kavetta Demo",
                                    what="the sample disc's menu")
        self.s.wait_client_colours(window, {(8, 8): corner}, kavwine.START_TIMEOUT,
                                   "the sample disc's background")
        kavwine.park_pointer()
        shot = self.s.save_shot(label="guide-launcher")
        crop(shot, window["rect"], os.path.join(FRESH_DIR, "sample-disc.png"))
        kavwine.end_pid(launcher.pid)
        launcher.wait(timeout=kavwine.STEP_TIMEOUT)

        shutil.copy(kavwine.KAVEDIT, self.s.path("MENU", "kavedit.exe"))
        with open(os.path.join(self.s.cwd, "KAVprog.ini"), "wb") as f:
            f.write(FLAG_TEXT)
        self.s.start("D:\\MENU\\kavedit.exe")
        panel, preview = wait_editor(self.s, lambda w: w["title"] == "Kavetta Demo")
        self.s.wait_client_colours(preview, {(8, 8): corner}, kavwine.START_TIMEOUT,
                                   "the sample disc's background in the preview")
        kavwine.park_pointer()
        shot = self.s.save_shot(label="guide-editor")
        crop(shot, panel["rect"], os.path.join(FRESH_DIR, "panel.png"))
        crop(shot, preview["rect"], os.path.join(FRESH_DIR, "preview.png"))
        layout = panel_layout(self.s, panel)
        with open(os.path.join(FRESH_DIR, "panel.json"), "w") as f:
            json.dump(layout, f, indent=1, sort_keys=True)
            f.write("\n")
        # Every control the layout names has its part in the guide.
        with open(os.path.join(kavwine.SOURCE_DIR, "release", "guide.txt"),
                  encoding="cp1252") as f:
            page = guide_html.make_page(f.read(), [])
        for control in layout:
            self.assertIn('id="%s"' % control["anchor"], page, control)

        names = ("sample-disc.png", "panel.png", "preview.png", "panel.json")
        if UPDATE:
            os.makedirs(KEPT_DIR, exist_ok=True)
            for name in names:
                shutil.copyfile(os.path.join(FRESH_DIR, name), os.path.join(KEPT_DIR, name))
            return
        stale = []
        for name in names:
            kept, fresh = os.path.join(KEPT_DIR, name), os.path.join(FRESH_DIR, name)
            if not os.path.isfile(kept):
                stale.append((name, "not kept"))
            elif name.endswith(".json"):
                with open(kept) as a, open(fresh) as b:
                    if json.load(a) != json.load(b):
                        stale.append((name, "the panel's layout changed"))
            else:
                share, sizes = changed_pixels(kept, fresh)
                if share is None or share > MAX_CHANGED:
                    stale.append((name, share if share is not None else sizes))
        self.assertEqual(stale, [], "the guide's pictures no longer show the programs: see %s, "
                         "and make them anew with KAV_GUIDE_PICTURES=update" % FRESH_DIR)


if __name__ == "__main__":
    kavwine.main()
