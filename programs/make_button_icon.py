"""Writes the editor's default button picture as a Windows icon file: 32 x 32 pixels, 16 colours,
transparent outside a rounded, raised grey button that carries a blue arrow.

    python3 make_button_icon.py OUT.ico
"""

import struct
import sys

SIZE = 32
# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, NAVY, FACE, SHADOW, BLUE, WHITE = 0, 4, 7, 8, 12, 15
MARGIN = 1    # transparent pixels around the button
RADIUS = 6    # of the button's corners


def inside_rounded(x, y, inset):
    """True when pixel (x, y) lies inside the button's rounded square shrunk by `inset`."""
    low = MARGIN + inset
    high = SIZE - 1 - MARGIN - inset
    if not (low <= x <= high and low <= y <= high):
        return False
    radius = max(RADIUS - inset, 0)
    cx = min(max(x, low + radius), high - radius)
    cy = min(max(y, low + radius), high - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius + radius


def in_arrow(x, y):
    """A triangle pointing right, in the middle of the button."""
    left, right, middle = 12, 21, 15.5
    if not left <= x <= right:
        return False
    half = 6.0 * (right - x) / (right - left)
    return abs(y - middle) <= half


def colour_at(x, y):
    """The palette index of pixel (x, y), or None where the icon is transparent."""
    if not inside_rounded(x, y, 0):
        return None
    if not inside_rounded(x, y, 1):
        return BLACK
    if not inside_rounded(x, y, 3):
        # The raised edge: light from the top left, shadow at the bottom right.
        return WHITE if x + y < SIZE - 1 else SHADOW
    if in_arrow(x, y):
        return BLUE if x + y < 29 else NAVY
    return FACE


def icon_bytes():
    rows = [[colour_at(x, y) for x in range(SIZE)] for y in range(SIZE)]
    xor = bytearray()
    mask = bytearray()
    for row in reversed(rows):  # bottom-up
        for x in range(0, SIZE, 2):
            high = row[x] if row[x] is not None else 0
            low = row[x + 1] if row[x + 1] is not None else 0
            xor.append(high << 4 | low)
        bits = 0
        for x in range(SIZE):
            bits = bits << 1 | (1 if row[x] is None else 0)
        mask += struct.pack(">I", bits)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, len(xor) + len(mask),
                         0, 0, 16, 0)
    image = header + palette + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_button_icon.py OUT.ico")
    with open(sys.argv[1], "wb") as f:
        f.write(icon_bytes())


if __name__ == "__main__":
    main()
