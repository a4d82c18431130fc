#!/usr/bin/env python3
"""make-icon.py OUTPUT: writes the programs' Windows icon, OUTPUT.ico.

The picture is drawn below as 16 x 16 cells: a four-engined bomber seen from
above, light on a blue tile. The icon holds it at 16 and at 32 pixels (each
cell 2 x 2 there), as 32-bit images with transparency: the sizes that
Explorer, the taskbar and a console's title bar show.
"""

import struct
import sys

PICTURE = """
 .............. 
................
.......##.......
.......##.......
.......##.......
..#..#.##.#..#..
.##############.
.##############.
.......##.......
.......##.......
.......##.......
.......##.......
.....######.....
.....######.....
................
 .............. 
"""

COLOURS = {  # red, green, blue, alpha
    " ": (0, 0, 0, 0),
    ".": (0x1F, 0x3F, 0x7F, 0xFF),
    "#": (0xE8, 0xE8, 0xE0, 0xFF),
}


def rows():
    lines = PICTURE.strip("\n").split("\n")
    assert len(lines) == 16 and all(len(line) == 16 for line in lines), "the picture is 16 x 16"
    return lines


def image(scale):
    """One icon image: a BITMAPINFOHEADER, the pixels bottom-up as BGRA, and
    the 1-bit mask (set where transparent) that older readers use."""
    size = 16 * scale
    cells = rows()
    pixel = lambda x, y: COLOURS[cells[y // scale][x // scale]]
    pixels = bytearray()
    mask = bytearray()
    mask_row = ((size + 31) // 32) * 4
    for y in reversed(range(size)):
        bits = bytearray(mask_row)
        for x in range(size):
            r, g, b, a = pixel(x, y)
            pixels += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return size, header + pixels + mask


def icon():
    images = [image(1), image(2)]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    return bytes(out)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as out:
        out.write(icon())


if __name__ == "__main__":
    main()
