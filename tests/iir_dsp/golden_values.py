#!/usr/bin/env python3
"""Prints the golden values the iir_dsp tests compare with.

The route is independent of the C++ design chain: the analog prototype is
given by its poles and zeros (the textbook formulas), the band transforms are
applied to every pole and zero (roots of the substituted polynomials), and
each section's bilinear transform is expanded by multiplying out
((K - a) - (K + a) z^-1) factors in complex arithmetic.  Only the design's
own constants are shared: pi as 3.1415926 in the pole angles, 2 pi as
6.283185005187988 in the prewarp and 6.2831852 from Hz to rad/s, and pi as
3.14159 in the equaliser sections.

How a design splits its gain over its sections (part of what it defines):
each prototype section is unity at DC (all-pole pairs and real poles; the
Chebyshev ripple shared equally by the pairs of an even order), the
inverse Chebyshev pairs have monic numerators s^2 + Wz^2 and share equally
the gain that makes the filter 0 dB at DC (an odd order gives it all to
the real pole); every analog section is the exact transform of its
prototype section, and the two sections a band transform makes of a pair
share its gain equally, the one with the more damped poles (and, with
zeros, the higher zero pair) first.

Run: python3 golden_values.py
"""
import cmath
import math

PI_P = 3.1415926
TWO_PI_W = 6.283185005187988
TWO_PI_T = 6.2831852
PI_EQ = 3.14159


# ---- analog prototypes: sections as (zeros, poles, gain) with
# H(s) = k prod(s - z) / prod(s - p)

def angles(n):
    return [(2 * j + 1) * PI_P / (2 * n) for j in range(n // 2)]


def pair(p, zeros, k):
    return (zeros, [p, p.conjugate()], k)


def butterworth(n, edge_db=3.0):
    eps = math.sqrt(10 ** (edge_db / 10) - 1)
    r = eps ** (-1.0 / n)
    secs = [pair(complex(-r * math.sin(t), r * math.cos(t)), [], r * r) for t in angles(n)]
    if n % 2:
        secs.append(([], [complex(-r, 0)], r))
    return secs


def chebyshev(n, ripple_db):
    eps = math.sqrt(10 ** (ripple_db / 10) - 1)
    v = math.asinh(1 / eps) / n
    share = (1 / math.sqrt(1 + eps * eps)) ** (2.0 / n) if n % 2 == 0 else 1.0
    secs = []
    for t in angles(n):
        p = complex(-math.sinh(v) * math.sin(t), math.cosh(v) * math.cos(t))
        secs.append(pair(p, [], share * abs(p) ** 2))
    if n % 2:
        secs.append(([], [complex(-math.sinh(v), 0)], math.sinh(v)))
    return secs


def inverse_chebyshev(n, atten_db):
    x = math.sqrt(10 ** (atten_db / 10) - 1)
    v = math.asinh(x) / n
    pairs = []
    for t in angles(n):
        q = complex(-math.sinh(v) * math.sin(t), math.cosh(v) * math.cos(t))
        p = (1 / q).conjugate()
        wz = 1 / math.cos(t)
        pairs.append((p, wz))
    # DC gain of the monic pairs: prod(wz^2 / |p|^2); the filter is 0 dB at DC.
    dc = 1.0
    for p, wz in pairs:
        dc *= wz * wz / abs(p) ** 2
    secs = []
    if n % 2 == 0:
        share = (1 / dc) ** (2.0 / n)
        for p, wz in pairs:
            secs.append(pair(p, [complex(0, wz), complex(0, -wz)], share))
    else:
        for p, wz in pairs:
            secs.append(pair(p, [complex(0, wz), complex(0, -wz)], 1.0))
        pr = -1 / math.sinh(v)
        secs.append(([], [complex(pr, 0)], -pr / dc))
    return secs


# ---- band transforms of one prototype section

def prod(values):
    out = complex(1, 0)
    for v in values:
        out *= v
    return out


def quad_roots(b, c):
    """Roots of s^2 + b s + c."""
    d = cmath.sqrt(b * b - 4 * c)
    return [(-b + d) / 2, (-b - d) / 2]


def lpf(sec, w1):
    z, p, k = sec
    return [([w1 * a for a in z], [w1 * a for a in p], k * w1 ** (len(p) - len(z)))]


def hpf(sec, w1):
    z, p, k = sec
    k2 = k * prod([-a for a in z]) / prod([-a for a in p])
    zeros = [w1 / a for a in z] + [0j] * (len(p) - len(z))
    return [(zeros, [w1 / a for a in p], k2)]


def split(zeros, poles, k):
    """Two sections of a band pair: the more damped poles first, and the
    higher zero pair with them; the gain shared equally."""
    upper = sorted([q for q in poles if q.imag >= 0], key=lambda q: q.real)
    if len(upper) != 2:  # real roots: pair them by magnitude of the real part
        upper = sorted(poles, key=lambda q: q.real)[:2]
    first = [upper[0], upper[0].conjugate()]
    second = [upper[1], upper[1].conjugate()]
    if all(abs(a) < 1e-300 for a in zeros):  # band-pass all-pole: a zero at 0 each
        za, zb = [0j], [0j]
    else:
        up = sorted([a for a in zeros if a.imag > 0], key=lambda a: -a.imag)
        za = [up[0], up[0].conjugate()]
        zb = [up[1], up[1].conjugate()]
    g = cmath.sqrt(k)
    return [(za, first, g), (zb, second, g)]


def bpf(sec, w0, wb):
    z, p, k = sec
    zeros = [r for a in z for r in quad_roots(-a * wb, w0 * w0)] + [0j] * (len(p) - len(z))
    poles = [r for a in p for r in quad_roots(-a * wb, w0 * w0)]
    k2 = k * wb ** (len(p) - len(z))
    if len(p) == 1:
        return [(zeros, poles, k2)]
    return split(zeros, poles, k2)


def brf(sec, w0, wb):
    z, p, k = sec
    k2 = k * prod([-a for a in z]) / prod([-a for a in p])
    zeros = [r for a in z for r in quad_roots(-wb / a, w0 * w0)]
    zeros += [complex(0, w0), complex(0, -w0)] * (len(p) - len(z))
    poles = [r for a in p for r in quad_roots(-wb / a, w0 * w0)]
    if len(p) == 1:
        return [(zeros, poles, k2)]
    return split(zeros, poles, k2)


# ---- bilinear transform of one section

def polymul(a, b):
    out = [0j] * (len(a) + len(b) - 1)
    for i, x in enumerate(a):
        for j, y in enumerate(b):
            out[i + j] += x * y
    return out


def bilinear(sec, fs):
    z, p, k = sec
    kk = 2 * fs
    num = [complex(k, 0)]
    for a in z:
        num = polymul(num, [kk - a, -(kk + a)])
    for _ in range(len(p) - len(z)):
        num = polymul(num, [1, 1])
    den = [1 + 0j]
    for a in p:
        den = polymul(den, [kk - a, -(kk + a)])
    num = [c / den[0] for c in num] + [0j] * (3 - len(num))
    den = [c / den[0] for c in den] + [0j] * (3 - len(den))
    return [num[0].real, num[1].real, num[2].real, den[1].real, den[2].real]


def prewarp(fs, fc):
    k = 2 * fs
    return math.tan(TWO_PI_W * fc / k) * k / TWO_PI_W


def design(family, band, fs, fc1, fc2, order, ripple=0.0):
    proto = {"BTW": lambda: butterworth(order),
             "CHB": lambda: chebyshev(order, ripple),
             "ICHB": lambda: inverse_chebyshev(order, ripple)}[family]()
    w1 = TWO_PI_T * prewarp(fs, fc1)
    sections = []
    for sec in proto:
        if band == "LPF":
            sections += lpf(sec, w1)
        elif band == "HPF":
            sections += hpf(sec, w1)
        else:
            w2 = TWO_PI_T * prewarp(fs, fc2)
            w0, wb = math.sqrt(w1 * w2), w2 - w1
            sections += (bpf if band == "BPF" else brf)(sec, w0, wb)
    return [bilinear(s, fs) for s in sections]


# ---- equaliser sections (the cookbook forms, written from their transfer
# functions: numerator and denominator polynomials in z^-1)

def eq_terms(fs, fc, gain):
    w0 = fc / fs * 2 * PI_EQ
    return 10 ** (gain / 40), math.cos(w0), math.sin(w0)


def normalise(num, den):
    return [num[0] / den[0], num[1] / den[0], num[2] / den[0], den[1] / den[0], den[2] / den[0]]


def low_shelf(fs, fc, gain, s):
    a, c, sn = eq_terms(fs, fc, gain)
    bs = math.sqrt((a * a + 1) / s - (a - 1) ** 2) * sn
    return normalise([a * ((a + 1) - (a - 1) * c + bs), 2 * a * ((a - 1) - (a + 1) * c),
                      a * ((a + 1) - (a - 1) * c - bs)],
                     [(a + 1) + (a - 1) * c + bs, -2 * ((a - 1) + (a + 1) * c),
                      (a + 1) + (a - 1) * c - bs])


def high_shelf(fs, fc, gain, s):
    a, c, sn = eq_terms(fs, fc, gain)
    bs = math.sqrt((a * a + 1) / s - (a - 1) ** 2) * sn
    return normalise([a * ((a + 1) + (a - 1) * c + bs), -2 * a * ((a - 1) + (a + 1) * c),
                      a * ((a + 1) + (a - 1) * c - bs)],
                     [(a + 1) - (a - 1) * c + bs, 2 * ((a - 1) - (a + 1) * c),
                      (a + 1) - (a - 1) * c - bs])


def peaking(fs, fc, gain, q):
    a, c, sn = eq_terms(fs, fc, gain)
    al = sn / (2 * q)
    return normalise([1 + al * a, -2 * c, 1 - al * a], [1 + al / a, -2 * c, 1 - al / a])


def notch(fs, fc, q):
    _, c, sn = eq_terms(fs, fc, 0.0)
    al = sn / (2 * q)
    return normalise([1, -2 * c, 1], [1 + al, -2 * c, 1 - al])


# ---- the report forms

def fixed(x, bits):
    q = math.trunc(x * 2.0 ** (bits - 1))
    return max(-2 ** 31, min(2 ** 31 - 1, q))


def coefficient_line(name, x, bits, form):
    if not 4 <= bits <= 32:
        return "%s = %15.11f\r\n" % (name, x)
    q = fixed(x, bits)
    if form == 0:
        return "%s = %15.11f\r\n" % (name, q / 2.0 ** (bits - 1))
    if form == 1:
        return "%s = %s \r\n" % (name, format(q & 0xFFFFFFFF, "032b"))
    if form == 2:
        return "%s = %12d\r\n" % (name, q)
    if form == 3:
        return "%s = %08X \r\n" % (name, q & 0xFFFFFFFF)
    return "%s = %15.11f\r\n" % (name, x)


ORD = ["1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"]
HEAD = ["1st", "2nd", "3rd", "4rd", "5th", "6th", "7th", "8th"]


def iir_report(part, family, band, fs, fc1, fc2, order, ripple, sections, bits, form):
    word = {"BTW": "Butterworth", "CHB": "Chebychev", "ICHB": "Inverse Chebychev"}[family]
    out = "%s\r\n%s %s\r\n" % (part, word, band)
    out += "Sampling Frequency =%10.1f\r\ncutoff1 =%10.2f\r\n" % (fs, fc1)
    if band in ("BPF", "BRF"):
        out += "cutoff2 =%10.2f\r\n" % fc2
    if family == "CHB":
        out += "Pass Band Ripple =%f\r\n" % ripple
    if family == "ICHB":
        out += "Stop Band Ripple =%f\r\n" % ripple
    out += "Order = %s\r\n" % ORD[order - 1]
    out += "Quantized by %d [bits]\r\n" % bits if 4 <= bits <= 32 else "Quantize Off\r\n"
    for i, s in enumerate(sections):
        out += "**** %s biquad ****\r\n" % HEAD[i]
        for name, x in zip(["a0", "a1", "a2", "b1", "b2"], s):
            out += coefficient_line(name, x, bits, form)
    return out


def eq_report(name, part, fs, fc, gain, slope, q, s, bits, form):
    out = "Parts Name: %s\r\nParts Number: %s\r\n" % (name, part)
    out += "Sampling Frequency = %10.1f\r\nCutoff = %10.2f\r\n" % (fs, fc)
    if name != "Notch Filter":
        out += "Gain = %10.1f\r\n" % gain
    if "Shelving" in name:
        out += "Slope = %8.4f\r\n" % slope
    else:
        out += "Q = %8.4f\r\n" % q
    out += "Quantized by %d [bits]\r\n" % bits if 4 <= bits <= 32 else "Quantize Off\r\n"
    for n, x in zip(["a0", "a1", "a2", "b1", "b2"], s):
        out += coefficient_line(n, x, bits, form)
    return out


def c_literal(text):
    lines = text.split("\r\n")[:-1]
    return "\n".join('    "%s\\r\\n"' % l for l in lines)


def near_rounding(sections, decimals=11):
    """Distance of the values to the nearest rounding boundary of the report."""
    worst = 1.0
    for s in sections:
        for x in s:
            scaled = abs(x) * 10 ** decimals
            worst = min(worst, abs(scaled - math.floor(scaled) - 0.5))
    return worst


# The record defaults of the twelve designed types.
DEFAULTS = [
    ("BTW", "LPF", 22050, 1000, 0, 4, 0.0), ("BTW", "HPF", 22050, 2000, 0, 4, 0.0),
    ("BTW", "BPF", 22050, 1000, 3000, 4, 0.0), ("BTW", "BRF", 22050, 1000, 3000, 4, 0.0),
    ("CHB", "LPF", 22050, 1000, 0, 4, 0.1), ("CHB", "HPF", 22050, 5000, 0, 4, 0.1),
    ("CHB", "BPF", 22050, 2000, 4000, 4, 0.1), ("CHB", "BRF", 22050, 2000, 4000, 4, 0.1),
    ("ICHB", "LPF", 22050, 2000, 0, 4, 60.0), ("ICHB", "HPF", 22050, 2000, 0, 4, 60.0),
    ("ICHB", "BPF", 22050, 2000, 6000, 4, 60.0), ("ICHB", "BRF", 22050, 2000, 6000, 4, 60.0),
]

if __name__ == "__main__":
    print("// ---- design goldens ----")
    for d in DEFAULTS + [("BTW", "LPF", 22050, 1000, 0, 2, 0.0), ("CHB", "HPF", 22050, 5000, 0, 3, 1.0),
                         ("ICHB", "LPF", 22050, 2000, 0, 5, 40.0), ("CHB", "BPF", 22050, 2000, 4000, 3, 0.5),
                         ("ICHB", "BRF", 22050, 2000, 6000, 3, 60.0)]:
        secs = design(*d)
        print("// %s %s fs %g fc1 %g fc2 %g order %d ripple %g  (rounding margin %.2e)" % (
            d + (near_rounding(secs),)))
        for s in secs:
            print("    {%s}," % ", ".join("%.17g" % x for x in s))
    print("// ---- equaliser goldens ----")
    for name, s in [("LOWSH", low_shelf(22050, 1000, 10, 1)), ("HIGHSH", high_shelf(22050, 1000, -20, 1)),
                    ("PEAKING", peaking(22050, 3000, 15, 5)), ("NOTCH", notch(22050, 3000, 5)),
                    ("LOWSH S 0.5", low_shelf(48000, 200, -6, 0.5)),
                    ("HIGHSH S 0.7", high_shelf(44100, 8000, 12, 0.7)),
                    ("PEAKING Q 0.7", peaking(48000, 1000, -9, 0.7))]:
        print("// %s  (rounding margin %.2e)" % (name, near_rounding([s])))
        print("    {%s}," % ", ".join("%.17g" % x for x in s))
    print("// ---- reports ----")
    for d, bits, form in [(DEFAULTS[0], 0, 0), (DEFAULTS[4], 0, 0), (DEFAULTS[8], 0, 0),
                          (DEFAULTS[10], 0, 0), (DEFAULTS[0], 16, 0), (DEFAULTS[0], 16, 1),
                          (DEFAULTS[0], 16, 2), (DEFAULTS[0], 16, 3)]:
        fam, band, fs, fc1, fc2, order, ripple = d
        print("// %s%s bits %d form %d" % (fam, band, bits, form))
        print(c_literal(iir_report("P1", fam, band, fs, fc1, fc2, order, ripple,
                                   design(*d), bits, form)))
    for args, bits, form in [(("Low Shelving Filter", "LS1", 22050, 1000, 10, 1, 0.0,
                               low_shelf(22050, 1000, 10, 1)), 0, 0),
                             (("Notch Filter", "NT1", 22050, 3000, 0.0, 0.0, 5,
                               notch(22050, 3000, 5)), 0, 0),
                             (("Peaking Filter", "PK1", 22050, 3000, 15, 0.0, 5,
                               peaking(22050, 3000, 15, 5)), 16, 2),
                             (("High Shelving Filter", "HS1", 22050, 1000, -20, 1, 0.0,
                               high_shelf(22050, 1000, -20, 1)), 16, 3)]:
        print("// %s bits %d form %d" % (args[0], bits, form))
        print(c_literal(eq_report(*args, bits, form)))
