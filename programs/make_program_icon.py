"""Writes the icon of one of the programs as a Windows icon file, drawn here from shapes: a silver
disc with a coloured badge at its lower right that tells the programs apart in a folder:

    kavrun    an orange badge with a white "play" triangle (the launcher starts the menu)
    kavedit   a blue badge with a white pencil (the editor)
    kavcheck  a green badge with a white check mark (the disc checker)

Four images: 16, 32 and 48 pixels as 16-colour bitmaps with a transparency mask (what every
Windows from XP on reads, and a few hundred bytes each), and 256 pixels as a 16-colour PNG
image with a smooth outline (what Windows Vista and later show in large views). The .exe
carries the icon uncompressed, so the images stay small: the programs have a size budget. The
PNG's pixels are compressed by zopfli (Debian's package zopfli), which finds a deflate stream
about a tenth shorter than zlib's best.

    python3 make_program_icon.py PROGRAM OUT.ico ZOPFLI

The same program gives the same bytes on every run.
"""

import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

SMALL_SIZES = (16, 32, 48)
LARGE_SIZE = 256
# Samples per pixel along each axis: the small images take the colour most of a pixel's
# samples have; the large one averages them into smooth edges.
SMALL_SAMPLES = 4
LARGE_SAMPLES = 2

OUTLINE = (56, 60, 68)
SILVER = (214, 218, 226)
SHEEN_BLUE = (168, 204, 240)
SHEEN_ROSE = (236, 190, 222)
HUB = (244, 246, 250)
WHITE = (255, 255, 255)

# The badge of each program: (fill, edge).
BADGES = {
    "kavrun": ((242, 122, 0), (150, 66, 0)),
    "kavedit": ((32, 102, 214), (12, 52, 124)),
    "kavcheck": ((24, 150, 64), (6, 82, 30)),
}

# The shapes, in a unit square (x to the right, y down).
DISC_CENTRE = (0.43, 0.43)
DISC_RADIUS = 0.41
HOLE_RADIUS = 0.065
HUB_RADIUS = 0.15
BADGE_CENTRE = (0.71, 0.71)
BADGE_RADIUS = 0.27


def distance(x, y, centre):
    return math.hypot(x - centre[0], y - centre[1])


def segment_distance(x, y, a, b):
    """Distance from (x, y) to the segment from a to b."""
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def in_triangle(x, y, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


def in_symbol(program, x, y):
    """True where the badge's white symbol is."""
    cx, cy = BADGE_CENTRE
    if program == "kavrun":
        return in_triangle(x, y, (cx - 0.08, cy - 0.13), (cx - 0.08, cy + 0.13), (cx + 0.13, cy))
    if program == "kavedit":
        # A pencil from the lower left to the upper right; its tip is the edge colour.
        start, end = (cx - 0.09, cy + 0.09), (cx + 0.12, cy - 0.12)
        return segment_distance(x, y, start, end) <= 0.055
    return (segment_distance(x, y, (cx - 0.13, cy + 0.01), (cx - 0.04, cy + 0.11)) <= 0.05 or
            segment_distance(x, y, (cx - 0.04, cy + 0.11), (cx + 0.14, cy - 0.11)) <= 0.05)


def in_pencil_tip(program, x, y):
    if program != "kavedit":
        return False
    cx, cy = BADGE_CENTRE
    return segment_distance(x, y, (cx - 0.13, cy + 0.13), (cx - 0.09, cy + 0.09)) <= 0.035


def colour_at(program, x, y):
    """The colour (r, g, b) at the point (x, y) of the unit square, or None where transparent."""
    fill, edge = BADGES[program]
    badge = distance(x, y, BADGE_CENTRE)
    if badge <= BADGE_RADIUS:
        if badge > BADGE_RADIUS - 0.035:
            return edge
        if in_pencil_tip(program, x, y):
            return edge
        if in_symbol(program, x, y):
            return WHITE
        return fill
    disc = distance(x, y, DISC_CENTRE)
    if disc > DISC_RADIUS or disc < HOLE_RADIUS:
        return None
    if disc > DISC_RADIUS - 0.03 or disc < HOLE_RADIUS + 0.02:
        return OUTLINE
    if disc < HUB_RADIUS:
        return OUTLINE if disc > HUB_RADIUS - 0.02 else HUB
    # Light on the disc's surface: two opposite bands of colour.
    angle = math.atan2(y - DISC_CENTRE[1], x - DISC_CENTRE[0]) % math.pi
    if 0.35 < angle < 0.85:
        return SHEEN_BLUE
    if 1.9 < angle < 2.3:
        return SHEEN_ROSE
    return SILVER


def samples(program, size, per_axis, px, py):
    step = 1.0 / (size * per_axis)
    for sy in range(per_axis):
        for sx in range(per_axis):
            yield colour_at(program, (px * per_axis + sx + 0.5) * step,
                            (py * per_axis + sy + 0.5) * step)


def palette_of(program):
    """The 16 colours of the small images; index 0 is never drawn (the mask hides it)."""
    fill, edge = BADGES[program]
    colours = [(0, 0, 0), OUTLINE, SILVER, SHEEN_BLUE, SHEEN_ROSE, HUB, WHITE, fill, edge]
    return colours + [(0, 0, 0)] * (16 - len(colours))


def small_image(program, size):
    """A 16-colour bitmap image of an icon: BITMAPINFOHEADER (double height: colours and mask),
    palette, colour rows and mask rows, bottom-up."""
    palette = palette_of(program)
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            counts = {}
            for colour in samples(program, size, SMALL_SAMPLES, px, py):
                counts[colour] = counts.get(colour, 0) + 1
            # The colour most samples have; transparent only when most are.
            best = max(counts.items(), key=lambda item: (item[1], item[0] is not None))[0]
            row.append(None if best is None else palette.index(best))
        rows.append(row)
    colours = bytearray()
    mask = bytearray()
    mask_row_bytes = (size + 31) // 32 * 4
    for row in reversed(rows):
        for x in range(0, size, 2):
            colours.append((row[x] or 0) << 4 | (row[x + 1] or 0))
        bits = bytearray(mask_row_bytes)
        for x, index in enumerate(row):
            if index is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(colours) + len(mask),
                         0, 0, 16, 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + table + bytes(colours) + bytes(mask)


def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def zlib_stream(data, zopfli):
    """`data` as a zlib stream, made by the zopfli program at `zopfli`."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "pixels")
        with open(path, "wb") as file:
            file.write(data)
        stream = subprocess.run([zopfli, "--zlib", "-c", path], check=True,
                                capture_output=True).stdout
    if zlib.decompress(stream) != data:
        raise ValueError(f"{zopfli} made a stream that does not give the pixels back")
    return stream


def large_image(program, size, zopfli):
    """A PNG image of an icon: 4-bit indexed colour with a transparency per palette entry. Each
    pixel takes the colour most of its samples have, and the share of its samples inside the
    shapes as its opacity, so the outline against whatever lies behind the icon is smooth while
    the few colours fit a palette of 16 (and the image a third of the bytes of full colour).
    The opaque colours come last in the palette, so the transparency chunk ends before them
    (entries past its end are opaque)."""
    count = LARGE_SAMPLES * LARGE_SAMPLES
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            counts = {}
            for colour in samples(program, size, LARGE_SAMPLES, px, py):
                if colour is not None:
                    counts[colour] = counts.get(colour, 0) + 1
            if not counts:
                row.append((0, 0, 0, 0))
                continue
            best = max(counts.items(), key=lambda item: (item[1], item[0]))[0]
            row.append(best + (sum(counts.values()) * 255 // count,))
        rows.append(row)
    palette = sorted({pixel for row in rows for pixel in row},
                     key=lambda pixel: (pixel[3] == 255, pixel))
    if len(palette) > 16:
        raise ValueError(f"the icon of {program} has {len(palette)} colours, more than 16")
    index = {pixel: i for i, pixel in enumerate(palette)}
    raw = bytearray()
    for row in rows:
        raw.append(0)  # filter type None
        for x in range(0, size, 2):
            raw.append(index[row[x]] << 4 | index[row[x + 1]])
    header = struct.pack(">IIBBBBB", size, size, 4, 3, 0, 0, 0)
    colours = b"".join(bytes(pixel[:3]) for pixel in palette)
    alphas = bytes(pixel[3] for pixel in palette if pixel[3] != 255)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"PLTE", colours) +
            png_chunk(b"tRNS", alphas) + png_chunk(b"IDAT", zlib_stream(bytes(raw), zopfli)) +
            png_chunk(b"IEND", b""))


def icon_file(program, zopfli):
    """ICONDIR, one ICONDIRENTRY per image (smallest first), then the images."""
    images = [(size, 4, 16, small_image(program, size)) for size in SMALL_SIZES]
    images.append((LARGE_SIZE, 32, 0, large_image(program, LARGE_SIZE, zopfli)))
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    entries = b""
    for size, bits, colour_count, data in images:
        side = 0 if size == 256 else size  # a width or height of 256 is written as 0
        entries += struct.pack("<BBBBHHII", side, side, colour_count, 0, 1, bits, len(data),
                               offset)
        offset += len(data)
    return directory + entries + b"".join(data for _, _, _, data in images)


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in BADGES:
        sys.exit("usage: make_program_icon.py kavrun|kavedit|kavcheck OUT.ico ZOPFLI")
    data = icon_file(sys.argv[1], sys.argv[3])
    with open(sys.argv[2], "wb") as file:
        file.write(data)


if __name__ == "__main__":
    main()
