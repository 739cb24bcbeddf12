"""PNG pictures with transparency in the launcher and the editor's preview: a PNG background, a
PNG button whose transparent pixels show the background, whose opaque ones show the button and
whose half-transparent ones the blend of both; a button over an earlier one that it overlaps;
the PNG hover picture (b0o.png) under the pointer; the same at 192 DPI and in the editor's
preview; and a PNG claiming 40000 x 40000 pixels, which is never decoded.

Wine's OleLoadPicture also reads PNG (Windows' does not), but draws a transparent pixel white and
a half-transparent one opaque: the background must show at the buttons' transparent pixels, and
the blend at the half-transparent ones, which a PNG that went that way would not show."""

import os
import struct
import subprocess
import zlib

import discs
import kavwine
from discs import Button, Menu, make_disc, make_editor_disc, png_chunk, write_png
from test_editor import FLAG_TEXT, wait_editor

BACKGROUND = (40, 80, 160)
HIDDEN = (0, 0, 255)      # the colour under a transparent pixel: never shown
OPAQUE = (255, 0, 0)      # the normal picture's opaque part
HOVER = (255, 160, 0)     # the hover picture's opaque part
HALF = (0, 255, 0)        # the half-transparent part, alpha 128
SECOND = (255, 255, 0)    # the second button's opaque part
SIZE = 40                 # each button is SIZE x SIZE model pixels
FIRST_AT = (20, 10)       # the first button's place in the client area
# The second button follows the first with a gap of -20: its upper half, which is
# transparent, lies over the first button's lower, half-transparent half.
GAP = -20
STRIP = 150               # the background is transparent from this column on


def blend(colour, alpha, beneath):
    return tuple((c * alpha + b * (255 - alpha)) / 255 for c, b in zip(colour, beneath))


def first_button(opaque):
    """The first button's picture: its top-left quarter transparent, its top-right quarter
    `opaque`, its lower half HALF at alpha 128."""
    def pixel(x, y):
        if y >= SIZE // 2:
            return HALF + (128,)
        if x < SIZE // 2:
            return HIDDEN + (0,)
        return opaque + (255,)
    return pixel


def second_button(x, y):
    return HIDDEN + (0,) if y < SIZE // 2 else SECOND + (255,)


def png_menu():
    return Menu(caption="", position="1", background="backgrnd.png", background_size=(160, 120),
                background_colour=None, top=str(FIRST_AT[1]), left=str(FIRST_AT[0]),
                gap=str(GAP), buttons=[Button("b0u.png", "%none.txt", size=(SIZE, SIZE)),
                                       Button("b1u.png", "%none.txt", size=(SIZE, SIZE))])


def write_png_pictures(folder):
    # The background: opaque, but for a transparent strip at its right edge.
    write_png(os.path.join(folder, "backgrnd.png"), 160, 120,
              lambda x, y: HIDDEN + (0,) if x >= STRIP else BACKGROUND + (255,))
    write_png(os.path.join(folder, "b0u.png"), SIZE, SIZE, first_button(OPAQUE))
    write_png(os.path.join(folder, "b0o.png"), SIZE, SIZE, first_button(HOVER))
    write_png(os.path.join(folder, "b1u.png"), SIZE, SIZE, second_button)


def physical(model, dpi):
    return (2 * model * dpi + 96) // 192


class Samples:
    """Where to look, in model pixels of the client area, and what each place must show."""

    def __init__(self, dpi=96):
        self.dpi = dpi

    def at(self, x, y):
        """The physical client pixel in the middle of model pixel x, y."""
        return (physical(x, self.dpi) + (physical(x + 1, self.dpi) - physical(x, self.dpi)) // 2,
                physical(y, self.dpi) + (physical(y + 1, self.dpi) - physical(y, self.dpi)) // 2)

    def expected(self, opaque=OPAQUE, second=True):
        """What the buttons show; without `second`, the first button alone and beside it."""
        left, top = FIRST_AT
        half_over_background = blend(HALF, 128, BACKGROUND)
        first = {
            # the first button's transparent corner, its very corner pixel and its middle
            self.at(left, top): BACKGROUND,
            self.at(left + 10, top + 10): BACKGROUND,
            self.at(left + 30, top + 10): opaque,
            self.at(left + 10, top + 30): half_over_background,
            self.at(left + SIZE + 20, top + 10): BACKGROUND,
        }
        if not second:
            return first
        # The second button (its top at top + 20): its transparent half over the first's lower
        # half, its opaque half below that.
        first[self.at(left + 10, top + SIZE + GAP + 5)] = half_over_background
        first[self.at(left + 10, top + SIZE + GAP + 30)] = SECOND
        return first


def near(seen, expected, tolerance=8):
    return all(abs(a - b) <= tolerance for a, b in zip(seen, expected))


def wait_near(session, window, expected, timeout=kavwine.STEP_TIMEOUT, what="the window"):
    """Waits until every client pixel of `expected` is within 8 of its colour per channel."""
    client = window["client"]
    seen = {}

    def matches():
        shot = kavwine.screenshot()
        for (x, y), colour in expected.items():
            seen[(x, y)] = shot.pixel(client["left"] + x, client["top"] + y)
        return all(near(seen[place], colour) for place, colour in expected.items()) or None

    try:
        kavwine.poll(matches, timeout, what)
    except kavwine.E2EError as error:
        raise AssertionError("%s: expected %r, seen %r" % (what, expected, seen)) from error


class PngPictures(kavwine.E2ETestCase):

    def test_the_launcher_blends_png_buttons_over_a_png_background(self):
        launcher = make_disc(self.s, {"automenu.ini": png_menu()})
        write_png_pictures(self.s.path("MENU"))
        self.s.start(launcher)
        window = self.s.wait_window()
        self.assertEqual((window["client"]["width"], window["client"]["height"]), (160, 120))
        samples = Samples()
        expected = samples.expected()
        # Through the background's transparent strip: the window's own colour.
        face = tuple(kavwine.metrics()["buttonFace"])
        expected[samples.at(STRIP + 5, 60)] = face
        wait_near(self.s, window, expected, kavwine.START_TIMEOUT,
                  "the PNG buttons over the PNG background")
        self.s.save_shot(label="launcher")

        # The pointer on the first button's opaque quarter: its hover picture, b0o.png, with
        # the same transparency.
        left, top = FIRST_AT
        self.s.pointer_to(window, left + 30, top + 5)
        wait_near(self.s, window, samples.expected(HOVER), what="the PNG hover picture")
        # A click on the transparent corner is a click on the button: it is its rectangle.
        kavwine.park_pointer()
        wait_near(self.s, window, samples.expected(HOVER), what="the hover picture stays")
        self.s.pointer_to(window, left + 2, top + 2)
        wait_near(self.s, window, samples.expected(HOVER),
                  what="the hover picture under the transparent corner")

    def test_gdiplus_and_msimg32_are_loaded_from_the_system_directory_only_for_a_png(self):
        # Wine's loader names every DLL it loads (WINEDEBUG=+loaddll).
        cases = [
            ("a menu of bitmaps", False),
            ("a menu of PNGs", True),
        ]
        for what, png in cases:
            with self.subTest(what):
                session = kavwine.Session("%s-%s" % (self.s.name, "png" if png else "bmp"))
                try:
                    menu = png_menu() if png else Menu(
                        caption="", position="1", background_size=(160, 120),
                        buttons=[Button("b0u.bmp", "%none.txt", size=(SIZE, SIZE),
                                        hover=HOVER)])
                    launcher = make_disc(session, {"automenu.ini": menu})
                    if png:
                        write_png_pictures(session.path("MENU"))
                    session.start(launcher, env={"WINEDEBUG": "+loaddll"})
                    window = session.wait_window()
                    # The hover picture is loaded too: the PNG's opaque quarter, the bitmap's
                    # middle.
                    point = (FIRST_AT[0] + 30, FIRST_AT[1] + 5) if png else (30, 30)
                    session.pointer_to(window, *point)
                    wait_near(session, window, {point: HOVER}, what="the hover picture")
                    loaded = [line for line in session.log_text().splitlines()
                              if "Loaded" in line and ("gdiplus" in line.lower()
                                                       or "msimg32" in line.lower())]
                    if png:
                        self.assertTrue(any("system32\\\\gdiplus.dll" in line.lower()
                                            for line in loaded), loaded)
                        self.assertTrue(any("system32\\\\msimg32.dll" in line.lower()
                                            for line in loaded), loaded)
                    else:
                        self.assertEqual(loaded, [])
                finally:
                    session.close()

    def test_the_editor_preview_shows_the_same_pixels(self):
        editor = make_editor_disc(self.s, {"automenu.ini": png_menu()})
        write_png_pictures(self.s.path("MENU"))
        with open(os.path.join(self.s.cwd, "KAVprog.ini"), "wb") as f:
            f.write(FLAG_TEXT)
        self.s.start(editor)
        panel, preview = wait_editor(self.s)
        # The editor lays out no overlapping buttons (its gap is never below 0): the first
        # button is looked at.
        wait_near(self.s, preview, Samples().expected(second=False), kavwine.START_TIMEOUT,
                  "the PNG buttons in the preview")
        self.s.save_shot(label="editor")

    def test_every_kind_of_png_loads_with_its_transparency(self):
        formats = format_pngs()
        menu = Menu(caption="", position="1", background_size=(200, 40),
                    background_colour=BACKGROUND, top="10", left="10", gap="4",
                    orientation="1", buttons=[Button(name + "u.png", "%none.txt", size=(16, 16))
                                              for name, _ in formats])
        launcher = make_disc(self.s, {"automenu.ini": menu})
        # make_disc wrote bitmaps under the buttons' names: the PNGs replace them.
        for name, data in formats:
            with open(self.s.path("MENU", name + "u.png"), "wb") as f:
                f.write(data)
        self.s.start(launcher)
        window = self.s.wait_window()
        expected = {}
        for (left, top, _, _), (name, _) in zip(menu.button_places(), formats):
            expected[(left + 3, top + 8)] = BACKGROUND
            expected[(left + 12, top + 8)] = format_colour(name)
        wait_near(self.s, window, expected, kavwine.START_TIMEOUT,
                  "each kind of PNG, its left half transparent")

    def test_a_png_claiming_40000_by_40000_pixels_is_never_decoded(self):
        # A sound header, a little image data: a decoder that trusted it would want 6.4 GB.
        header = struct.pack(">IIBBBBB", 40000, 40000, 8, 6, 0, 0, 0)
        huge = (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
                + png_chunk(b"IDAT", zlib.compress(b"\0" * 4096)) + png_chunk(b"IEND", b""))
        menu = png_menu()
        launcher = make_disc(self.s, {"automenu.ini": menu})
        write_png_pictures(self.s.path("MENU"))
        with open(self.s.path("MENU", "backgrnd.png"), "wb") as f:
            f.write(huge)
        process = self.s.start(launcher)
        # A background that does not load leaves a small empty window, as for any picture.
        window = self.s.wait_window()
        self.assertLess(window["client"]["width"], 200, window)
        # The Linux pid of the wine process is that of the launcher.
        self.assertLess(resident_kib(process.pid), 300 * 1024, "kavrun's resident memory, KiB")

        # kavcheck.exe names it, and a hover picture whose compressed data GDI+ cannot inflate
        # (its structure and CRCs sound).
        hover = bytearray(discs.png_bytes(SIZE, SIZE, first_button(HOVER)))
        at = hover.index(b"IDAT")
        length, = struct.unpack_from(">I", hover, at - 4)
        hover[at + 4:at + 4 + length] = b"\x78\x9c\xff" + bytes(length - 3)
        hover[at + 4 + length:at + 8 + length] = struct.pack(
            ">I", zlib.crc32(bytes(hover[at:at + 4 + length])) & 0xFFFFFFFF)
        with open(self.s.path("MENU", "b0o.png"), "wb") as f:
            f.write(bytes(hover))
        result = subprocess.run(["wine", os.path.join(kavwine.WIN32_DIR, "kavcheck.exe"),
                                 "D:\\MENU"], env=kavwine.wine_env(), stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=kavwine.PROBE_TIMEOUT)
        text = result.stdout.decode("cp1252").replace("\r\n", "\n")
        self.assertEqual(result.returncode, 1, text)
        self.assertIn('automenu.ini:2: error [background-no-picture]: the background "backgrnd.png" '
                      'holds no picture the '
                      'launcher can load (a PNG of 40000 x 40000 pixels, more than the launcher '
                      'loads: at most 8192 a side and 16777216 in all)', text)
        self.assertIn('automenu.ini:11: warning [optional-image-no-picture]: button 1\'s hover '
                      'image "b0o.png" holds no '
                      'picture the launcher can load (a PNG file whose image data does not '
                      'decode): the button keeps its picture', text)


    def test_a_png_button_of_60000_small_chunks_shows_at_once(self):
        # 60,000 text chunks of 3 bytes (909 KB): each costs the system's decoder about a
        # millisecond when it is given them, so the window took 20 s or more to show.
        button = Button("b0u.png", "", size=(120, 18))
        menu = Menu(caption="Chunks", position="1", background_size=(160, 60), top="10",
                    left="10", buttons=[button])
        launcher = make_disc(self.s, {"automenu.ini": menu})
        with open(self.s.path("MENU", "b0u.png"), "wb") as f:
            f.write(many_chunks_png(120, 18, OPAQUE))
        self.s.start(launcher)
        window = self.s.wait_window(timeout=CHUNKS_TIMEOUT)
        wait_near(self.s, window, {(20, 15): OPAQUE}, what="the button of 60,000 chunks")
        # kavcheck.exe decodes it as the launcher does, as quickly.
        result = subprocess.run(["wine", os.path.join(kavwine.WIN32_DIR, "kavcheck.exe"),
                                 "D:\\MENU"], env=kavwine.wine_env(), stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=CHUNKS_TIMEOUT)
        text = result.stdout.decode("cp1252")
        self.assertEqual(result.returncode, 0, text)
        self.assertNotIn("b0u.png", text)

    def test_the_system_decoder_makes_the_same_pixels_of_the_picture_chunks_as_of_the_file(self):
        # What the launcher's loader leaves out of a PNG changes nothing the decoder makes: each
        # file's picture chunks against the whole file, through GDI+ (tests/e2e/helpers/pngsame).
        folder = self.s.path("PNGS")
        os.makedirs(folder, exist_ok=True)
        names = []
        for name, data in chunk_pngs():
            with open(os.path.join(folder, name + ".png"), "wb") as f:
                f.write(data)
            names.append("D:\\PNGS\\%s.png" % name)
        result = subprocess.run(["wine", PNGSAME] + names, env=kavwine.wine_env(),
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=kavwine.PROBE_TIMEOUT)
        lines = result.stdout.decode("latin-1").splitlines()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(len(lines), len(names), lines)
        for line in lines:
            self.assertRegex(line, r" same \d+ x \d+ ", line)


# The window of a button of 60,000 chunks: shown within this many seconds (before the chunks
# were left out, it took 20 to 55).
CHUNKS_TIMEOUT = 10
PNGSAME = os.path.join(kavwine.WIN32_DIR, "e2e", "pngsame.exe")


def png_parts(png):
    """The whole chunks of a PNG file, in order."""
    parts, at = [], 8
    while at < len(png):
        length, = struct.unpack_from(">I", png, at)
        parts.append(png[at:at + 12 + length])
        at += 12 + length
    return parts


def with_chunks(png, before=(), after=()):
    """`png` with the chunks `before` right after IHDR (and PLTE and tRNS) and `after` right
    before IEND."""
    parts = png_parts(png)
    data = next(i for i, part in enumerate(parts) if part[4:8] == b"IDAT")
    return (png[:8] + b"".join(parts[:data]) + b"".join(before) + b"".join(parts[data:-1])
            + b"".join(after) + parts[-1])


def many_chunks_png(width, height, colour, count=60000):
    text = png_chunk(b"tEXt", b"k\0v")
    return with_chunks(discs.png_bytes(width, height, lambda x, y: colour + (255,)),
                       [text] * count)


def chunk_pngs():
    """(name, bytes) of PNG files with ancillary chunks the loader leaves out or keeps: colour
    chunks, an animation, text, image data in many chunks."""
    def gradient(x, y):
        return (x * 16, y * 16, 255 - x * 8, 255 if x < 12 else 40 + 8 * y)
    rgba = discs.png_bytes(16, 16, gradient)
    text = [png_chunk(b"tEXt", b"Title\0Button"), png_chunk(b"tIME", b"\x07\xe8\x01\x02\x03\x04\x05"),
            png_chunk(b"pHYs", struct.pack(">IIB", 3780, 3780, 1)), png_chunk(b"prVt", b"data")]
    gamma_one = png_chunk(b"gAMA", struct.pack(">I", 100000))
    chromaticities = png_chunk(b"cHRM", struct.pack(">8I", 31270, 32900, 64000, 33000, 30000,
                                                     60000, 15000, 6000))
    standard = png_chunk(b"sRGB", b"\x00")
    bits = png_chunk(b"sBIT", b"\x05\x06\x05\x08")
    parts = png_parts(rgba)
    idat = parts[1][8:-4]
    frame = lambda sequence: png_chunk(b"fcTL", struct.pack(">IIIIIHHBB", sequence, 16, 16, 0, 0,
                                                            1, 10, 0, 0))
    animated = (rgba[:8] + parts[0] + png_chunk(b"acTL", struct.pack(">II", 2, 0)) + frame(0)
                + parts[1] + frame(1) + png_chunk(b"fdAT", struct.pack(">I", 2) + idat)
                + parts[2])
    split = rgba[:8] + parts[0] + b"".join(png_chunk(b"IDAT", idat[i:i + 7])
                                           for i in range(0, len(idat), 7)) + parts[2]
    formats = dict(format_pngs())
    return [
        ("text", with_chunks(rgba, text, text)),
        ("gamma1", with_chunks(rgba, [gamma_one] + text)),
        ("gamma1chrm", with_chunks(rgba, [gamma_one, chromaticities] + text, text)),
        ("srgb", with_chunks(rgba, [standard, gamma_one] + text)),
        ("sbit", with_chunks(rgba, [bits] + text)),
        ("pal8", with_chunks(formats["pal8"], [gamma_one] + text, text)),
        ("rgba16i", with_chunks(formats["rgba16i"], [gamma_one] + text, text)),
        ("greya16", with_chunks(formats["greya16"], text, text)),
        ("animated", animated),
        ("split", split),
        ("many", many_chunks_png(16, 16, OPAQUE, 2000)),
    ]

# PNG files of every kind Windows' imaging reads, each 16 x 16: its left half transparent, its
# right half opaque FORMAT_COLOUR; (name, bytes).
FORMAT_COLOUR = (255, 0, 0)


def format_pngs():
    half = 8
    red16 = (65535, 0, 0)

    def alpha_split(opaque, clear, alpha_max):
        return lambda x, y: opaque + (alpha_max,) if x >= half else clear + (0,)

    formats = [
        ("rgba8", discs.png_of_samples(16, 16, 6, 8, alpha_split((255, 0, 0), (0, 0, 255), 255))),
        ("rgba16", discs.png_of_samples(16, 16, 6, 16, alpha_split(red16, (0, 0, 65535), 65535))),
        ("rgba16i", discs.png_of_samples(16, 16, 6, 16, alpha_split(red16, (0, 0, 65535), 65535),
                                         interlace=True)),
        # a palette of blue (index 0, transparent by tRNS) and red
        ("pal8", discs.png_of_samples(16, 16, 3, 8, lambda x, y: (1 if x >= half else 0,),
                                      palette=bytes((0, 0, 255, 255, 0, 0)),
                                      transparency=bytes((0, 255)))),
        # RGB whose blue is the transparent colour (tRNS), interlaced
        ("rgbkeyi", discs.png_of_samples(16, 16, 2, 8,
                                         lambda x, y: (255, 0, 0) if x >= half else (0, 0, 255),
                                         interlace=True, transparency=struct.pack(">HHH", 0, 0, 255))),
        # grey and alpha: the opaque half black
        ("greya8", discs.png_of_samples(16, 16, 4, 8,
                                        lambda x, y: (0, 255) if x >= half else (255, 0))),
        ("greya16", discs.png_of_samples(16, 16, 4, 16,
                                         lambda x, y: (0, 65535) if x >= half else (65535, 0))),
    ]
    return formats


def format_colour(name):
    return (0, 0, 0) if name.startswith("grey") else FORMAT_COLOUR


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


class HighDpi:
    """The tests of one high-DPI screen, mixed into the test cases below that name it."""

    DPI = None

    @classmethod
    def setUpClass(cls):
        kavwine.open_dpi_screen(cls.DPI)

    @classmethod
    def tearDownClass(cls):
        kavwine.close_dpi_screen()

    def test_the_transparent_corner_still_shows_the_background(self):
        launcher = make_disc(self.s, {"automenu.ini": png_menu()})
        write_png_pictures(self.s.path("MENU"))
        self.s.start(launcher)
        window = self.s.wait_window()
        self.assertEqual((window["client"]["width"], window["client"]["height"]),
                         (physical(160, self.DPI), physical(120, self.DPI)))
        samples = Samples(self.DPI)
        expected = samples.expected()
        # The very first physical pixel of the corner, and the middle of the opaque quarter.
        left, top = FIRST_AT
        expected[(physical(left, self.DPI), physical(top, self.DPI))] = BACKGROUND
        if self.DPI % 96 == 0:
            # Whole pixels repeated: the last physical pixel of the transparent quarter is the
            # background, the next one the button, with nothing between.
            expected[(physical(left + 20, self.DPI) - 1, physical(top, self.DPI))] = BACKGROUND
            expected[(physical(left + 20, self.DPI), physical(top, self.DPI))] = OPAQUE
        wait_near(self.s, window, expected, kavwine.START_TIMEOUT,
                  "the PNG buttons at %d DPI" % self.DPI)
        if self.DPI % 96 != 0:
            # Smoothed: across the edge of the opaque quarter the colours pass from the
            # background to the button through blends of the two, never through another colour.
            client = window["client"]
            shot = kavwine.screenshot()
            y = client["top"] + physical(top + 5, self.DPI)
            edge = physical(left + 20, self.DPI)
            row = [shot.pixel(client["left"] + x, y) for x in range(edge - 3, edge + 4)]
            self.assertTrue(near(row[0], BACKGROUND) and near(row[-1], OPAQUE), row)
            self.assertTrue(any(not near(c, BACKGROUND) and not near(c, OPAQUE) for c in row), row)
            for colour in row:
                t = (colour[0] - BACKGROUND[0]) / (OPAQUE[0] - BACKGROUND[0])
                self.assertTrue(near(colour, blend(OPAQUE, round(255 * t), BACKGROUND)), row)
        self.s.save_shot(label="launcher")


class PngPicturesAt144Dpi(HighDpi, kavwine.E2ETestCase):
    DPI = 144


class PngPicturesAt192Dpi(HighDpi, kavwine.E2ETestCase):
    DPI = 192


if __name__ == "__main__":
    kavwine.main()
