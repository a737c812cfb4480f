#!/usr/bin/env python3
"""Checks the solutions of tirak-cli --loesen against mpmath: every root mpmath finds
at 50 digits by its own scan of sign changes in the range must be printed, exact or
approximate to the last digit shown, and nothing else.

    loesen_orakel.py TIRAK-CLI
"""
import subprocess
import sys

import mpmath

mpmath.mp.dps = 50

# Equations whose solutions Tirak finds numerically: in Tirak's notation, which is also
# Python's with ^ for ** and ln for log.
GLEICHUNGEN = [
    "x-cos(x)",
    "x^5-x-1",
    "e^x-3*x",
    "x^5-5*x+1",
    "ln(x)+x",
    "x^3-3*x+1",
    "20*x^3-9*x^2+4*x-1",
    "sin(x)+x*cos(x)",
    "cos(x)-x*sin(x)",
    "x^2-2^x",
    "e^(-x)-x^2+2",
    "x*sin(x)-1",
    "cos(x^2)",
    "x^7-3*x^5+x-1",
]
VON, BIS, STELLEN = -10, 10, 10


def funktion(text):
    ausdruck = text.replace("^", "**")
    namen = {"sin": mpmath.sin, "cos": mpmath.cos, "tan": mpmath.tan,
             "ln": mpmath.log, "e": mpmath.e}

    def f(x):
        try:
            return eval(ausdruck, {"__builtins__": {}}, dict(namen, x=x))
        except (ValueError, ZeroDivisionError):
            return None
    return f


def wurzeln(f):
    """Sign changes on a grid finer than Tirak's, each narrowed by bisection."""
    n = 20000
    punkte = [mpmath.mpf(VON) + (BIS - VON) * mpmath.mpf(i) / n for i in range(n + 1)]
    werte = [f(p) for p in punkte]
    aus = []
    for i in range(n):
        a, b, fa, fb = punkte[i], punkte[i + 1], werte[i], werte[i + 1]
        if fa is None or fb is None or mpmath.im(fa) != 0 or mpmath.im(fb) != 0:
            continue
        if fa == 0:
            aus.append(a)
            continue
        if fa * fb < 0:
            aus.append(mpmath.findroot(f, (a, b), solver="bisect"))
    return aus


def main():
    cli = sys.argv[1]
    fehler = 0
    for text in GLEICHUNGEN:
        lauf = subprocess.run([cli, "--loesen", "--", text], capture_output=True, text=True,
                              check=True)
        gedruckt = []
        for z in lauf.stdout.splitlines():
            if not z.startswith("x") or "k ∈ ℤ" in z:
                continue
            for zeichen in (" ≈ ", " = "):
                if zeichen in z and z.index(zeichen) <= 5:
                    gedruckt.append(z.split(zeichen, 1)[1])
        erwartet = [mpmath.nstr(w, 30) for w in wurzeln(funktion(text))]
        if len(gedruckt) != len(erwartet):
            print(f"{text}: Tirak {gedruckt}, mpmath {erwartet}")
            fehler += 1
            continue
        for g, w in zip(gedruckt, erwartet):
            wert = funktion(g)(0)
            if wert is None or abs(wert - mpmath.mpf(w)) > mpmath.mpf(10) ** -STELLEN:
                print(f"{text}: Tirak {g}, mpmath {w}")
                fehler += 1
    sys.exit(1 if fehler else 0)


if __name__ == "__main__":
    main()
