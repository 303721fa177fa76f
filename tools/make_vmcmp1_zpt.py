#!/usr/bin/env python3
"""Writes library/VMCMP1.ZPT, the source of the standard part library.

The library source is kept in the tree as written here; run this script
again only after changing a symbol or a part below.  Every symbol is a box
(the part body) with the part type's name in a 5 x 7 pixel font, or, for the
power symbols, the usual supply and ground signs.
"""
import sys

FONT = {
    'A': [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    'B': ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    'C': [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    'D': ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    'E': ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    'F': ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    'G': [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    'H': ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    'I': [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    'K': ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    'L': ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    'M': ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    'N': ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    'O': [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'P': ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    'Q': [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    'R': ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    'S': [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    'T': ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    'U': ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'V': ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    'W': ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    'X': ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    'Y': ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    'Z': ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    '2': [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    '8': [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
}

# (type keyword, reference prefix, width, height, kind)
# kind: src = output O; sink = input I1; one = I1 and O; two = I1, I2 and O.
PARTS = [
    ("SIGGEN", "SG00", 6, 4, "src"), ("FFTMON", "FF00", 6, 4, "sink"),
    ("TXTIN", "TI00", 6, 4, "src"), ("TXTOUT", "TO00", 6, 4, "sink"),
    ("WAVIN", "WI00", 6, 4, "src"), ("WAVOUT", "WO00", 6, 4, "sink"),
    ("LINEIN", "LI00", 6, 4, "src"), ("LINEOUT", "LO00", 6, 4, "sink"),
    ("ADDER", "AD00", 6, 4, "two"), ("SUBTR", "SB00", 6, 4, "two"),
    ("MULTIP", "MP00", 6, 4, "one"), ("MULTI2", "M200", 6, 4, "two"),
    ("FUNCABS", "FA00", 6, 4, "one"), ("FUNCPOLY", "FP00", 6, 4, "one"),
    ("DECIM", "DC00", 6, 4, "one"), ("INTPL", "IP00", 6, 4, "one"),
    ("DELAY", "DL00", 6, 4, "one"), ("QTZ", "QZ00", 6, 4, "one"),
    ("BTWLPF", "BL00", 6, 4, "one"), ("BTWHPF", "BH00", 6, 4, "one"),
    ("BTWBPF", "BB00", 6, 4, "one"), ("BTWBRF", "BR00", 6, 4, "one"),
    ("CHBLPF", "CL00", 6, 4, "one"), ("CHBHPF", "CH00", 6, 4, "one"),
    ("CHBBPF", "CB00", 6, 4, "one"), ("CHBBRF", "CR00", 6, 4, "one"),
    ("ICHBLPF", "IL00", 6, 4, "one"), ("ICHBHPF", "IH00", 6, 4, "one"),
    ("ICHBBPF", "IB00", 6, 4, "one"), ("ICHBBRF", "IR00", 6, 4, "one"),
    ("BIQUAD", "BQ00", 6, 4, "one"), ("BIQUAD8", "B800", 6, 4, "one"),
    ("IIRFIL", "IF00", 6, 4, "one"), ("LOWSH", "LS00", 6, 4, "one"),
    ("HIGHSH", "HS00", 6, 4, "one"), ("PEAKING", "PK00", 6, 4, "one"),
    ("NOTCH", "NT00", 6, 4, "one"), ("FIRFIL", "FI00", 6, 4, "one"),
    ("RMZLPF", "RL00", 6, 4, "one"), ("RMZHPF", "RH00", 6, 4, "one"),
    ("RMZBPF", "RB00", 6, 4, "one"), ("RMZBRF", "RR00", 6, 4, "one"),
    ("WINLPF", "WL00", 6, 4, "one"), ("WINHPF", "WH00", 6, 4, "one"),
    ("WINBPF", "WB00", 6, 4, "one"), ("WINBRF", "WR00", 6, 4, "one"),
    ("GRAEQ", "GE00", 6, 4, "one"), ("PARAEQ", "PE00", 6, 4, "one"),
    ("GENER", "GN00", 6, 4, "src"), ("SCOPE", "SC00", 6, 4, "sink"),
    ("BMPIN", "BI00", 6, 4, "src"), ("BMPOUT", "BO00", 6, 4, "sink"),
    ("CNTRST", "CT00", 6, 4, "one"), ("HIST", "HI00", 6, 4, "sink"),
]

# Power symbols: 2 x 2 grid units, one pin in the middle of the top or the
# bottom edge; no parts number (prefix "-").
POWER = [("VCC", "supply"), ("VDD", "supply"), ("VEE", "negative"), ("VSS", "negative"),
         ("GND", "ground")]


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0] * w for _ in range(h)]

    def dot(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = 1

    def hline(self, x0, x1, y):
        for x in range(x0, x1 + 1):
            self.dot(x, y)

    def vline(self, x, y0, y1):
        for y in range(y0, y1 + 1):
            self.dot(x, y)

    def text(self, s, cx, y):
        width = 6 * len(s) - 1
        x = cx - width // 2
        for ch in s:
            for r, row in enumerate(FONT[ch]):
                for c, p in enumerate(row):
                    if p == '#':
                        self.dot(x + c, y + r)
            x += 6

    def rows(self):
        out = []
        for row in self.px:
            nbytes = (self.w + 7) // 8
            bits = row + [0] * (nbytes * 8 - self.w)
            s = ""
            for b in range(nbytes):
                v = 0
                for k in range(8):
                    v = v << 1 | bits[8 * b + k]
                s += chr(64 + (v >> 4)) + chr(64 + (v & 15))
            out.append(s)
        return out


def block_symbol(name, w, h):
    c = Canvas(10 * w + 1, 10 * h + 1)
    c.hline(0, c.w - 1, 0)
    c.hline(0, c.w - 1, c.h - 1)
    c.vline(0, 0, c.h - 1)
    c.vline(c.w - 1, 0, c.h - 1)
    c.text(name, c.w // 2, (c.h - 7) // 2)
    return c


def power_symbol(name, kind):
    c = Canvas(21, 21)
    if kind == "supply":  # bar above the pin, name above the bar
        c.text(name, 10, 1)
        c.hline(3, 17, 11)
        c.vline(10, 11, 20)
    elif kind == "negative":  # pin above, bar, name below
        c.vline(10, 0, 6)
        c.hline(3, 17, 6)
        c.text(name, 10, 11)
    else:  # ground: three bars getting shorter
        c.vline(10, 0, 9)
        c.hline(2, 18, 9)
        c.hline(5, 15, 12)
        c.hline(8, 12, 15)
    return c


def pattern(out, name, canvas):
    out.append("+PTN")
    out.append("N:" + name)
    out.append("X:%d" % canvas.w)
    out.append("Y:%d" % canvas.h)
    out.append("+BMP")
    out.extend(canvas.rows())
    out.append("-BMP")
    out.append("-PTN")


def pin(out, number, side, offset):
    out.append("+PIN")
    out.append("L:%s%d" % (side, offset))
    out.append("T:m")
    out.append("M:" + number)
    out.append("-PIN")


def main():
    out = ["+PELK3_LIB_V.1.0"]
    for name, prefix, w, h, kind in PARTS:
        pattern(out, name, block_symbol(name, w, h))
        out.append("+COMP")
        out.append("N:" + name)
        out.append("X:%d" % w)
        out.append("Y:%d" % h)
        out.append("B:1")
        out.append("R:" + prefix)
        out.append("P:" + name)
        if kind == "two":
            pin(out, "I1", "L", 1)
            pin(out, "I2", "L", 3)
        elif kind in ("one", "sink"):
            pin(out, "I1", "L", 2)
        if kind in ("src", "one", "two"):
            pin(out, "O", "R", 2)
        out.append("-COMP")
    for name, kind in POWER:
        pattern(out, name, power_symbol(name, kind))
        out.append("+COMP")
        out.append("N:" + name)
        out.append("X:2")
        out.append("Y:2")
        out.append("B:1")
        out.append("R:-")
        out.append("P:" + name)
        pin(out, "1", "B" if kind == "supply" else "T", 1)
        out.append("-COMP")
    path = sys.argv[1] if len(sys.argv) > 1 else "library/VMCMP1.ZPT"
    with open(path, "w", newline="\r\n") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
