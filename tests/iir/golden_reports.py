#!/usr/bin/env python3
"""Prints the coefficient reports the monitor tests compare Save
Coefficients' files with, and the cascades the evaluator tests filter with.

The coefficients come from the independent design route of
../iir_dsp/golden_values.py (prototype poles and zeros, band transforms of
every root, bilinear transform by multiplying out factors); the report lines
are printf's own "%f", "%d" and bit patterns.  The margins printed say how
far every value lies from a rounding boundary of the report (a fraction of
its last digit, and of a fixed-point step), so that both routes print the
same digits.

Run: python3 golden_reports.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "iir_dsp"))
import golden_values as g  # noqa: E402


def fixed_margin(sections, bits):
    worst = 1.0
    for s in sections:
        for x in s:
            scaled = abs(x) * 2.0 ** (bits - 1)
            worst = min(worst, scaled - math.floor(scaled), math.ceil(scaled) - scaled or 1.0)
    return worst


# Parts numbers as the tests name their parts.
REPORTS = [
    ("B1", g.DEFAULTS[1], 0, 0),   # BTWHPF defaults
    ("C1", g.DEFAULTS[6], 0, 0),   # CHBBPF defaults
    ("I1", g.DEFAULTS[11], 0, 0),  # ICHBBRF defaults
    ("C2", g.DEFAULTS[5], 16, 0),  # CHBHPF, 16 bits in each form
    ("C2", g.DEFAULTS[5], 16, 1),
    ("C2", g.DEFAULTS[5], 16, 2),
    ("C2", g.DEFAULTS[5], 16, 3),
]

if __name__ == "__main__":
    for part, d, bits, form in REPORTS:
        fam, band, fs, fc1, fc2, order, ripple = d
        secs = g.design(*d)
        print("// %s %s%s bits %d form %d (margins %.3f digit, %.3f step)" % (
            part, fam, band, bits, form, g.near_rounding(secs), fixed_margin(secs, 16)))
        print(g.c_literal(g.iir_report(part, fam, band, fs, fc1, fc2, order, ripple, secs,
                                       bits, form)))
    for fs in (22050, 44100, 8000):
        print("// BTW LPF fs %d fc 1000 order 4" % fs)
        for s in g.design("BTW", "LPF", fs, 1000, 0, 4, 0.0):
            print("    {%s}," % ", ".join("%.17g" % x for x in s))
