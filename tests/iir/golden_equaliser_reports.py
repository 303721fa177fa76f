#!/usr/bin/env python3
"""Prints the equaliser coefficient reports EqualiserMonitorTest.cpp compares
with, computed here from the audio-cookbook formulas (R. Bristow-Johnson's
"Cookbook formulae for audio EQ biquad filter coefficients"), with pi taken
as 3.14159 and w0 = (fc / fs) * 2 * pi as the program designs them, and the
report's printf formats applied by Python's own formatting.

A value printed with 11 decimals is checked to lie at least 0.01 of a last
digit away from a rounding boundary, and a value truncated to fixed point
at least 1e-6 away from a whole number, so that no difference in the last
bit of a double can change a line.

Run: python3 golden_equaliser_reports.py
"""
import math

PI = 3.14159
NAMES = {"LOWSH": "Low Shelving Filter", "HIGHSH": "High Shelving Filter",
         "PEAKING": "Peaking Filter", "NOTCH": "Notch Filter"}


def section(kind, fs, fc, gain, shape):
    w0 = fc / fs * 2.0 * PI
    c, s = math.cos(w0), math.sin(w0)
    A = 10 ** (gain / 40)
    if kind in ("LOWSH", "HIGHSH"):
        bs = math.sqrt((A * A + 1) / shape - (A - 1) ** 2) * s
        if kind == "LOWSH":
            n = [A * ((A + 1) - (A - 1) * c + bs), 2 * A * ((A - 1) - (A + 1) * c),
                 A * ((A + 1) - (A - 1) * c - bs)]
            d = [(A + 1) + (A - 1) * c + bs, -2 * ((A - 1) + (A + 1) * c),
                 (A + 1) + (A - 1) * c - bs]
        else:
            n = [A * ((A + 1) + (A - 1) * c + bs), -2 * A * ((A - 1) + (A + 1) * c),
                 A * ((A + 1) + (A - 1) * c - bs)]
            d = [(A + 1) - (A - 1) * c + bs, 2 * ((A - 1) - (A + 1) * c),
                 (A + 1) - (A - 1) * c - bs]
    elif kind == "PEAKING":
        alpha = s / (2 * shape)
        n = [1 + alpha * A, -2 * c, 1 - alpha * A]
        d = [1 + alpha / A, -2 * c, 1 - alpha / A]
    else:
        alpha = s / (2 * shape)
        n = [1, -2 * c, 1]
        d = [1 + alpha, -2 * c, 1 - alpha]
    return [n[0] / d[0], n[1] / d[0], n[2] / d[0], d[1] / d[0], d[2] / d[0]]


def fixed(v, bits):
    scaled = v * 2 ** (bits - 1)
    # Far enough from a whole number that truncation cannot go either way.
    assert abs(scaled - round(scaled)) > 1e-6, v
    return int(math.trunc(scaled))


def real(v):
    scaled = abs(v) * 1e11
    assert abs(scaled - math.floor(scaled) - 0.5) > 0.01, v
    return "%15.11f" % v


def value(v, bits, form):
    if not 4 <= bits <= 32 or form not in (0, 1, 2, 3):
        return real(v)
    q = fixed(v, bits)
    if form == 0:
        return real(q / 2 ** (bits - 1))
    if form == 1:
        return format(q & 0xFFFFFFFF, "032b") + " "
    if form == 2:
        return "%12d" % q
    return "%08X " % (q & 0xFFFFFFFF)


def report(kind, part, fs, fc, gain, shape, bits, form):
    lines = ["Parts Name: " + NAMES[kind], "Parts Number: " + part,
             "Sampling Frequency = %10.1f" % fs, "Cutoff = %10.2f" % fc]
    if kind != "NOTCH":
        lines.append("Gain = %10.1f" % gain)
    if kind in ("LOWSH", "HIGHSH"):
        lines.append("Slope = %8.4f" % shape)
    else:
        lines.append("Q = %8.4f" % shape)
    lines.append("Quantized by %d [bits]" % bits if 4 <= bits <= 32 else "Quantize Off")
    for name, v in zip(("a0", "a1", "a2", "b1", "b2"), section(kind, fs, fc, gain, shape)):
        lines.append(name + " = " + value(v, bits, form))
    return "".join(l + "\r\n" for l in lines)


CASES = [
    ("LOWSH", "LS2", 48000, 250, -6, 0.7, 0, 0),
    ("HIGHSH", "HS2", 44100, 8000, 4.5, 1, 12, 0),
    ("PEAKING", "PK2", 32000, 1000, 9, 1.4, 20, 1),
    ("NOTCH", "NT2", 48000, 60, 0, 10, 24, 2),
    ("LOWSH", "LS3", 22050, 700, 3, 0.5, 16, 3),
    ("PEAKING", "PK3", 22050, 5000, -12, 0.8, 16, 7),
    # tests/iircoef_app: the PEAKING part of its schematic (its parts number
    # in place of PK).
    ("PEAKING", "PK", 22050, 2000, 6, 2.5, 0, 0),
]

if __name__ == "__main__":
    for case in CASES:
        print(repr(report(*case)))
