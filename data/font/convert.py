#!/usr/bin/env python3
"""Builds the program's 8x14 code page 437 font from Debian's console fonts.

Run once; the result is committed as src/platform/font_data.cpp:

    python3 data/font/convert.py > src/platform/font_data.cpp
    python3 data/font/convert.py --preview sheet.pgm   # 16x16 sheet, 4x enlarged

Each code page 437 character is looked up through the PSF Unicode tables of the
fonts in SOURCES, in order. A glyph counts only when the character is the first
code point listed for it: the tables also list stand-ins (double box lines drawn
as single ones, triangles drawn as arrows), which would look wrong. Characters no
font has are drawn by hand in HAND_DRAWN.
"""
import gzip
import sys

FONT_DIR = "/usr/share/consolefonts"
# All from the console-setup-linux package, the VGA family first.
SOURCES = ["Uni2-VGA14", "FullGreek-VGA14", "FullCyrSlav-VGA14"]

# Code page 437: the graphic symbols of the control range, then Python's table.
LOW = "\0☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def cp437_char(code):
    if code < 32:
        return LOW[code]
    if code == 127:
        return "⌂"
    return bytes([code]).decode("cp437")


# Characters whose glyph is rightly empty.
BLANK = {" ", "\xa0"}

# 8 columns x 14 rows, '#' foreground. Drawn in the style of the VGA fonts above
# (cap height rows 3-9, descenders to row 11).
HAND_DRAWN = {
    "\0": ["........"] * 14,
    "►": [
        "........",
        "........",
        "........",
        "#.......",
        "###.....",
        "#####...",
        "#######.",
        "#####...",
        "###.....",
        "#.......",
        "........",
        "........",
        "........",
        "........",
    ],
    "◄": [
        "........",
        "........",
        "........",
        "......#.",
        "....###.",
        "..#####.",
        "#######.",
        "..#####.",
        "....###.",
        "......#.",
        "........",
        "........",
        "........",
        "........",
    ],
    "₧": [
        "........",
        "........",
        "#####...",
        "##..##..",
        "##..##..",
        "#####.#.",
        "##...##.",
        "##.#####",
        "##...##.",
        "##...##.",
        "##...##.",
        "##....##",
        "........",
        "........",
    ],
    "⌐": [
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "#######.",
        "##......",
        "##......",
        "##......",
        "........",
        "........",
        "........",
        "........",
    ],
    "∞": [
        "........",
        "........",
        "........",
        "........",
        "........",
        ".##.##..",
        "#..#..#.",
        "#..#..#.",
        "#..#..#.",
        ".##.##..",
        "........",
        "........",
        "........",
        "........",
    ],
    "∩": [
        "........",
        "........",
        "........",
        "..###...",
        ".##.##..",
        "##...##.",
        "##...##.",
        "##...##.",
        "##...##.",
        "##...##.",
        "##...##.",
        "........",
        "........",
        "........",
    ],
    "≡": [
        "........",
        "........",
        "........",
        "........",
        "#######.",
        "........",
        "........",
        "#######.",
        "........",
        "........",
        "#######.",
        "........",
        "........",
        "........",
    ],
    "ⁿ": [
        "........",
        "........",
        "##.##...",
        ".##.##..",
        ".##.##..",
        ".##.##..",
        ".##.##..",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
    ],
}


def load_psf(name):
    data = gzip.open(f"{FONT_DIR}/{name}.psf.gz").read()
    if data[0:2] != b"\x36\x04":
        raise SystemExit(f"{name}: not a PSF1 font")
    mode, height = data[2], data[3]
    if height != 14 or not mode & 0x02:
        raise SystemExit(f"{name}: not 8x14 with a Unicode table")
    count = 512 if mode & 0x01 else 256
    glyphs = [data[4 + i * 14 : 4 + (i + 1) * 14] for i in range(count)]
    pos = 4 + count * 14
    first = {}
    for index in range(count):
        listed = []
        in_sequence = False
        while True:
            value = data[pos] | data[pos + 1] << 8
            pos += 2
            if value == 0xFFFF:
                break
            if value == 0xFFFE:
                in_sequence = True
            elif not in_sequence:
                listed.append(chr(value))
        if listed:
            first.setdefault(listed[0], glyphs[index])
    return first


def build():
    fonts = [(name, load_psf(name)) for name in SOURCES]
    table, origin = [], []
    for code in range(256):
        ch = cp437_char(code)
        if ch in HAND_DRAWN:
            rows = HAND_DRAWN[ch]
            assert len(rows) == 14 and all(len(r) == 8 for r in rows), ch
            table.append(bytes(int(r.replace("#", "1").replace(".", "0"), 2) for r in rows))
            origin.append("drawn")
            continue
        for name, first in fonts:
            # Some fonts hold an empty cell for a character they lack.
            if ch in first and (any(first[ch]) or ch in BLANK):
                table.append(first[ch])
                origin.append(name)
                break
        else:
            raise SystemExit(f"character {code} ({ch!r}) is in no font and not drawn")
    return table, origin


def emit_cpp(table, origin):
    out = [
        "// Generated by data/font/convert.py from Debian's console fonts; do not edit.",
        "// The 8x14 code page 437 font, 14 rows per character, leftmost pixel in bit 7.",
        '#include "platform/font.h"',
        "",
        "namespace glossomat {",
        "",
        "const std::array<FontGlyph, 256>& cp437Font() {",
        "  static constexpr std::array<FontGlyph, 256> font{{",
    ]
    for code, (rows, source) in enumerate(zip(table, origin)):
        ch = cp437_char(code)
        label = f"{code:3d}" + (f" {ch}" if code >= 32 and code not in (127, 255) else "")
        body = ", ".join(f"0x{b:02X}" for b in rows)
        out.append(f"      // {label} ({source})")
        out.append(f"      {{{body}}},")
    out += ["  }};", "  return font;", "}", "", "}  // namespace glossomat", ""]
    return "\n".join(out)


def preview(table, path, scale=4):
    # 16 x 16 characters, a one-pixel grey gap between cells.
    cell_w, cell_h = 8 * scale + 1, 14 * scale + 1
    width, height = 16 * cell_w + 1, 16 * cell_h + 1
    pixels = bytearray([128]) * (width * height)
    for code, rows in enumerate(table):
        ox, oy = (code % 16) * cell_w + 1, (code // 16) * cell_h + 1
        for y in range(14 * scale):
            for x in range(8 * scale):
                on = rows[y // scale] & (0x80 >> (x // scale))
                pixels[(oy + y) * width + ox + x] = 255 if on else 0
    with open(path, "wb") as f:
        f.write(f"P5 {width} {height} 255\n".encode() + bytes(pixels))


def main():
    table, origin = build()
    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        preview(table, sys.argv[2])
    else:
        sys.stdout.write(emit_cpp(table, origin))


if __name__ == "__main__":
    main()
