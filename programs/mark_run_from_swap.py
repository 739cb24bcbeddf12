#!/usr/bin/env python3
"""Marks a Windows program "run from swap when on removable media".

Sets IMAGE_FILE_REMOVABLE_RUN_FROM_SWAP (0x0400) in the Characteristics of the COFF header of
the PE file given on the command line. Windows then copies the program into the page file when
it starts it from a CD or other removable disc, so taking the disc out cannot fault the code
pages of the running program. GNU ld has no switch for this bit, so the build runs this script
on the linked file.

When the optional header holds a checksum (non-zero), it is recomputed so it stays valid.
The file is replaced in one step (written beside it, then renamed). Running the script again
changes nothing.

Usage: mark_run_from_swap.py PROGRAM.exe
"""

import os
import shutil
import struct
import sys

REMOVABLE_RUN_FROM_SWAP = 0x0400
CHECKSUM_OFFSET_IN_OPTIONAL_HEADER = 64  # the same for PE32 and PE32+


def pe_checksum(data, checksum_offset):
    """The PE image checksum of `data`, its own checksum field counted as zero."""
    words = bytearray(data)
    words[checksum_offset:checksum_offset + 4] = b"\0\0\0\0"
    if len(words) % 2:
        words += b"\0"
    total = 0
    for (word,) in struct.iter_unpack("<H", words):
        total += word
        total = (total & 0xFFFF) + (total >> 16)
    total = (total & 0xFFFF) + (total >> 16)
    return (total + len(data)) & 0xFFFFFFFF


def mark(path):
    with open(path, "rb") as file:
        data = bytearray(file.read())
    if len(data) < 0x40 or data[:2] != b"MZ":
        raise ValueError(f"{path}: not an MZ executable")
    (pe_offset,) = struct.unpack_from("<I", data, 0x3C)
    if pe_offset + 24 > len(data) or data[pe_offset:pe_offset + 4] != b"PE\0\0":
        raise ValueError(f"{path}: no PE signature")
    coff = pe_offset + 4
    characteristics_offset = coff + 18
    (characteristics,) = struct.unpack_from("<H", data, characteristics_offset)
    if characteristics & REMOVABLE_RUN_FROM_SWAP:
        return False
    struct.pack_into("<H", data, characteristics_offset,
                     characteristics | REMOVABLE_RUN_FROM_SWAP)

    (optional_size,) = struct.unpack_from("<H", data, coff + 16)
    checksum_offset = coff + 20 + CHECKSUM_OFFSET_IN_OPTIONAL_HEADER
    if optional_size >= CHECKSUM_OFFSET_IN_OPTIONAL_HEADER + 4:
        (checksum,) = struct.unpack_from("<I", data, checksum_offset)
        if checksum != 0:
            struct.pack_into("<I", data, checksum_offset, pe_checksum(bytes(data), checksum_offset))

    temporary = path + ".swapflag"
    with open(temporary, "wb") as file:
        file.write(data)
    shutil.copymode(path, temporary)
    os.replace(temporary, path)
    return True


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    try:
        mark(argv[1])
    except (OSError, ValueError) as error:
        print(f"mark_run_from_swap: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
