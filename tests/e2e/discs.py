"""Disc folders for the end-to-end tests: menu files, bitmaps of solid colours, the programs.

A test describes its menus as Menu values and lays them out with make_disc; every file is written
exactly as a menu author's disc holds it: menu files in ANSI with CR LF line ends (or others a
test names), 24-bit bottom-up BMP files.
"""

import math
import os
import shutil
import struct
import zlib

import kavwine


def write_bmp(path, width, height, colour):
    """A 24-bit uncompressed BMP of `width` x `height` pixels, all of `colour` (r, g, b), or
    each of colour(x, y) when `colour` is a function (x, y from the top-left corner)."""
    if callable(colour):
        rows = []
        for y in range(height - 1, -1, -1):  # bottom-up
            row = b"".join(bytes(reversed(colour(x, y))) for x in range(width))
            rows.append(row + b"\0" * ((4 - len(row) % 4) % 4))
        pixels = b"".join(rows)
    else:
        r, g, b = colour
        row = bytes((b, g, r)) * width
        row += b"\0" * ((4 - len(row) % 4) % 4)
        pixels = row * height
    header_size = 14 + 40
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", header_size + len(pixels), 0, 0, header_size))
        f.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 3780, 3780,
                            0, 0))
        f.write(pixels)


# The standard luminance DC table (counts of codes by length 1 to 16, then the symbols): the
# size categories 0 to 11 of a DC difference.
_JPEG_DC_COUNTS = (0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0)


def _jpeg_dc_codes():
    """{category: (code, length)} of the standard DC table, its canonical Huffman codes."""
    codes, code, symbol = {}, 0, 0
    for length, count in enumerate(_JPEG_DC_COUNTS, start=1):
        for _ in range(count):
            codes[symbol] = (code, length)
            code += 1
            symbol += 1
        code <<= 1
    return codes


def jpeg_bytes(width, height, colour):
    """A baseline JPEG of `width` x `height` pixels, all of `colour` (r, g, b): every 8 x 8 block
    of each component holds only its DC value, quantised by 1, so the decoded colour is within a
    step or two of `colour`."""
    r, g, b = colour
    components = (0.299 * r + 0.587 * g + 0.114 * b,
                  128 - 0.168736 * r - 0.331264 * g + 0.5 * b,
                  128 + 0.5 * r - 0.418688 * g - 0.081312 * b)
    dc = [int(round(8 * (value - 128))) for value in components]
    codes = _jpeg_dc_codes()
    bits = []

    def put(value, length):
        bits.extend((value >> (length - 1 - i)) & 1 for i in range(length))

    blocks = ((width + 7) // 8) * ((height + 7) // 8)
    previous = [0, 0, 0]
    for _ in range(blocks):
        for c in range(3):
            diff, previous[c] = dc[c] - previous[c], dc[c]
            category = abs(diff).bit_length()
            put(*codes[category])
            if category:
                put(diff if diff > 0 else diff + (1 << category) - 1, category)
            put(0, 1)  # the AC table's one code, "0": end of block
    bits.extend([1] * (-len(bits) % 8))
    data = bytearray()
    for i in range(0, len(bits), 8):
        byte = int("".join(map(str, bits[i:i + 8])), 2)
        data.append(byte)
        if byte == 0xFF:
            data.append(0)  # byte stuffing

    def segment(marker, body):
        return struct.pack(">BBH", 0xFF, marker, len(body) + 2) + body

    out = b"\xFF\xD8"
    out += segment(0xDB, b"\x00" + b"\x01" * 64)  # quantisation table 0: all ones
    out += segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) +
                   b"".join(bytes((i + 1, 0x11, 0)) for i in range(3)))
    out += segment(0xC4, b"\x00" + bytes(_JPEG_DC_COUNTS) + bytes(range(12)))  # DC table 0
    out += segment(0xC4, b"\x10" + bytes((1,) + (0,) * 15) + b"\x00")  # AC table 0: EOB alone
    out += segment(0xDA, b"\x03" + b"".join(bytes((i + 1, 0x00)) for i in range(3)) +
                   b"\x00\x3F\x00")
    return out + bytes(data) + b"\xFF\xD9"


def write_jpeg(path, width, height, colour):
    with open(path, "wb") as f:
        f.write(jpeg_bytes(width, height, colour))


def png_chunk(kind, data):
    """One PNG chunk: length, type, data and the CRC of type and data."""
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png_bytes(width, height, pixel, alpha=True):
    """An 8-bit PNG of `width` x `height` pixels, each pixel(x, y): (r, g, b, a) with
    `alpha` (colour type 6), (r, g, b) without (colour type 2)."""
    rows = []
    for y in range(height):
        row = bytearray(b"\0")  # filter: none
        for x in range(width):
            row += bytes(pixel(x, y)[:4 if alpha else 3])
        rows.append(bytes(row))
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
            + png_chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + png_chunk(b"IEND", b""))


ADAM7 = ((0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2))


def png_of_samples(width, height, colour_type, depth, samples, interlace=False, palette=None,
                   transparency=None):
    """A PNG of 8 or 16 bits a sample: samples(x, y) gives the pixel's samples as the colour
    type orders them (a palette index; grey; r, g, b; with alpha last), each 0 to 2**depth - 1.
    Interlaced with Adam7 when asked; PLTE and tRNS chunks hold `palette` and `transparency`
    (bytes) when given."""
    passes = ADAM7 if interlace else ((0, 0, 1, 1),)
    raw = b""
    for x0, y0, dx, dy in passes:
        if x0 >= width:
            continue
        for y in range(y0, height, dy):
            row = b"\0"
            for x in range(x0, width, dx):
                for sample in samples(x, y):
                    row += struct.pack(">H" if depth == 16 else ">B", sample)
            raw += row
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 1 if interlace else 0)
    out = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
    if palette is not None:
        out += png_chunk(b"PLTE", palette)
    if transparency is not None:
        out += png_chunk(b"tRNS", transparency)
    return out + png_chunk(b"IDAT", zlib.compress(raw)) + png_chunk(b"IEND", b"")


def write_png(path, width, height, pixel, alpha=True):
    """Writes png_bytes(width, height, pixel, alpha) to `path`."""
    with open(path, "wb") as f:
        f.write(png_bytes(width, height, pixel, alpha))


class Button:
    """One button: its normal image name and its link, and the colours of its three images
    (None: that image file is not written). Images are width x height pixels."""

    def __init__(self, image, link="", size=(60, 20), normal=(200, 0, 0), hover=None,
                 pressed=None):
        self.image, self.link, self.size = image, link, size
        self.normal, self.hover, self.pressed = normal, hover, pressed

    def image_files(self):
        """(name, colour) of each image file to write; hover and pressed names follow the
        launcher's rule: the normal name less its last five characters, then o.bmp / d.bmp."""
        files = [(self.image, self.normal)]
        stem = self.image[:-5]
        if self.hover is not None:
            files.append((stem + "o.bmp", self.hover))
        if self.pressed is not None:
            files.append((stem + "d.bmp", self.pressed))
        return [(name, colour) for name, colour in files if colour is not None]


class Menu:
    """A menu file and its background. `position`, `gap`, `top`, `left`, `orientation` and
    `exit_flag` are the text of lines 3 to 8; `background_size` and `background_colour` describe
    the background bitmap (None colour: the file is not written). `background_bytes`, when
    given, is written as the background file instead of a bitmap. `line_end` ends every line:
    CR LF as the editor writes, or a lone CR as some other tools do."""

    def __init__(self, caption="Kavetta Test", background="backgrnd.bmp",
                 background_size=(240, 160), background_colour=(40, 40, 40), position="1",
                 gap="0", top="10", left="10", orientation="0", exit_flag="0", buttons=(),
                 background_bytes=None, line_end="\r\n"):
        self.caption, self.background = caption, background
        self.line_end = line_end
        self.background_size, self.background_colour = background_size, background_colour
        self.background_bytes = background_bytes
        self.position, self.gap, self.top, self.left = position, gap, top, left
        self.orientation, self.exit_flag = orientation, exit_flag
        self.buttons = list(buttons)

    def text(self):
        lines = [self.caption, self.background, self.position, self.gap, self.top, self.left,
                 self.orientation, self.exit_flag, "", ""]
        for button in self.buttons:
            lines += [button.image, button.link]
        lines.append("")
        return "".join(line + self.line_end for line in lines)

    def button_places(self):
        """(left, top, width, height) of each button in the client area, in pixels, as the
        launcher lays them out: from the first button's place, each further one after the
        previous one plus the gap, in a column (orientation 0) or a row."""
        places = []
        left, top, gap = pixels(self.left), pixels(self.top), pixels(self.gap)
        for button in self.buttons:
            width, height = button.size
            places.append((left, top, width, height))
            if int(self.orientation) == 0:
                top += height + gap
            else:
                left += width + gap
        return places


def pixels(text):
    """A number line's rounded-down value, for the simple numbers tests write ("12", "12,5")."""
    return math.floor(float(text.replace(",", ".")))


def write_menu(folder, name, menu, encoding="cp1252"):
    """Writes `menu` as the file `name` in `folder`, in the ANSI code page `encoding`, and its
    bitmaps beside it (their Linux names in UTF-8, as Wine finds them)."""
    with open(os.path.join(folder, name), "wb") as f:
        f.write(menu.text().encode(encoding))
    if menu.background_bytes is not None:
        with open(os.path.join(folder, menu.background), "wb") as f:
            f.write(menu.background_bytes)
    elif menu.background_colour is not None:
        write_bmp(os.path.join(folder, menu.background), menu.background_size[0],
                  menu.background_size[1], menu.background_colour)
    for button in menu.buttons:
        for image, colour in button.image_files():
            write_bmp(os.path.join(folder, image), button.size[0], button.size[1], colour)


def make_disc(session, menus, folder="MENU", with_launcher=True, encoding="cp1252"):
    """Writes `menus` ({file name: Menu}) in the code page `encoding` into the disc folder
    `folder` of the session's drive D: (the drive's root for ""), copies kavrun.exe beside
    them, and returns the Windows path of the launcher there (D:\\MENU\\kavrun.exe)."""
    target = session.path(folder) if folder else session.disc
    os.makedirs(target, exist_ok=True)
    for name, menu in menus.items():
        write_menu(target, name, menu, encoding)
    if with_launcher:
        shutil.copy(kavwine.KAVRUN, os.path.join(target, "kavrun.exe"))
    return "D:\\" + (folder + "\\" if folder else "") + "kavrun.exe"


def make_editor_disc(session, menus, folder="MENU"):
    """Writes `menus` like make_disc, copies kavedit.exe (and kavrun.exe) beside them, and
    returns the Windows path of the editor there (D:\\MENU\\kavedit.exe)."""
    make_disc(session, menus, folder)
    shutil.copy(kavwine.KAVEDIT, os.path.join(session.path(folder), "kavedit.exe"))
    return "D:\\" + folder + "\\kavedit.exe"


def copy_linkprobe(session, *parts, name="linkprobe.exe"):
    """Puts linkprobe.exe at D:\\<parts...>\\<name>."""
    target = session.path(*parts)
    os.makedirs(target, exist_ok=True)
    shutil.copy(kavwine.LINKPROBE, os.path.join(target, name))


def bmp_pixel(path, x, y):
    """The colour (r, g, b) of pixel x, y (from the top left) of a 24-bit uncompressed BMP."""
    with open(path, "rb") as f:
        data = f.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 24:
        raise ValueError("%s is not a 24-bit BMP" % path)
    row_bytes = (width * 3 + 3) // 4 * 4
    row = height - 1 - y if height > 0 else y
    b, g, r = data[offset + row * row_bytes + x * 3:offset + row * row_bytes + x * 3 + 3]
    return (r, g, b)


def bmp_size(path):
    """(width, height) in pixels of a BMP file."""
    with open(path, "rb") as f:
        header = f.read(26)
    width, height = struct.unpack_from("<ii", header, 18)
    return width, abs(height)


def png_rgba(path):
    """(width, height, rows) of a PNG without interlacing of 8 bits a sample, or a palette or
    grey image of 1, 2, 4 or 8 bits a pixel (with its tRNS), as png_bytes and the demo disc
    maker write them, decoded: rows[y][x] is (r, g, b, a)."""
    with open(path, "rb") as f:
        data = f.read()
    at, idat, header, palette, transparency = 8, b"", None, b"", b""
    while at < len(data):
        length, = struct.unpack_from(">I", data, at)
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            transparency = body
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour_type)
    if (channels is None or interlace != 0 or depth not in (1, 2, 4, 8)
            or (depth < 8 and colour_type not in (0, 3))):
        raise ValueError("%s: a PNG of colour type %d, %d bits, interlace %d is not read here"
                         % (path, colour_type, depth, interlace))
    raw = zlib.decompress(idat)
    stride = (width * channels * depth + 7) // 8
    step = max(1, channels * depth // 8)  # the bytes the filters look back
    rows, above = [], bytes(stride)
    for y in range(height):
        start = y * (1 + stride)
        line = unfiltered(raw[start], bytearray(raw[start + 1:start + 1 + stride]), above, path,
                          step)
        above = line
        if depth < 8:
            per_byte, mask = 8 // depth, (1 << depth) - 1
            samples = [(line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & mask
                       for x in range(width)]
        else:
            samples = line
        row = []
        for x in range(width):
            if colour_type == 3:
                entry = samples[x]
                alpha = transparency[entry] if entry < len(transparency) else 255
                row.append(tuple(palette[3 * entry:3 * entry + 3]) + (alpha,))
            elif colour_type == 0:
                grey = samples[x] * 255 // ((1 << depth) - 1)
                row.append((grey, grey, grey, 255))
            elif colour_type == 4:
                row.append((samples[2 * x],) * 3 + (samples[2 * x + 1],))
            elif colour_type == 2:
                row.append(tuple(samples[3 * x:3 * x + 3]) + (255,))
            else:
                row.append(tuple(samples[4 * x:4 * x + 4]))
        rows.append(row)
    return width, height, rows


def unfiltered(kind, line, above, path, step=4):
    """A row of pixels of `step` bytes each (at least 1) with PNG filter `kind` (0 none, 1 sub,
    2 up, 3 average, 4 Paeth) undone, given the unfiltered row above it."""
    if kind > 4:
        raise ValueError("%s has a row of filter type %d" % (path, kind))
    for i in range(len(line)):
        left = line[i - step] if i >= step else 0
        up = above[i]
        up_left = above[i - step] if i >= step else 0
        if kind == 1:
            line[i] = (line[i] + left) & 0xFF
        elif kind == 2:
            line[i] = (line[i] + up) & 0xFF
        elif kind == 3:
            line[i] = (line[i] + (left + up) // 2) & 0xFF
        elif kind == 4:
            estimate = left + up - up_left
            nearest = min((abs(estimate - left), 0, left), (abs(estimate - up), 1, up),
                          (abs(estimate - up_left), 2, up_left))
            line[i] = (line[i] + nearest[2]) & 0xFF
    return bytes(line)


def picture_pixel(path, x, y):
    """The colour (r, g, b) of pixel x, y (from the top left) of a 24-bit BMP or an opaque PNG
    that png_rgba reads."""
    with open(path, "rb") as f:
        is_png = f.read(8) == b"\x89PNG\r\n\x1a\n"
    if not is_png:
        return bmp_pixel(path, x, y)
    return png_rgba(path)[2][y][x][:3]


def picture_size(path):
    """(width, height) in pixels of a BMP or PNG file."""
    with open(path, "rb") as f:
        header = f.read(24)
    if header.startswith(b"\x89PNG"):
        return struct.unpack_from(">II", header, 16)
    return bmp_size(path)
