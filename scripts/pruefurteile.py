#!/usr/bin/env python3
"""Compares the verdicts of two builds' tirak-cli --pruefen on the same check lines and
judges every verdict that changed by an evaluation of its own: the term and the answer
as tirak-cli reads them (its first protocol line), differentiated by SymPy and
evaluated by mpmath at 60 digits.

    pruefurteile.py ZEILEN VORHER NACHHER TIRAK_CLI

ZEILEN holds the lines "TERM;ABLEITUNG" (scripts/pruefzeilen.py), VORHER and NACHHER
the two outputs of tirak-cli --pruefen on them, TIRAK_CLI reads the texts. For a
"Falsch" verdict on either side, the point it names (and the parameters it names;
every other parameter is 1, as in the check) decides whether it is right: the answer
is wrong there when it differs from the true derivative by more than 1e-12 of the
larger value; a "Richtig" verdict is checked at six points. Each change is counted by
what it is (a wrong verdict set right, a newly decided line, ...). Exit status 0 when
no changed verdict is wrong and no right one gave way to "Nicht entscheidbar".
"""
import collections
import re
import subprocess
import sys

import mpmath
import sympy

mpmath.mp.dps = 60
TOLERANZ = mpmath.mpf("1e-12")
# A number with an exponent part, a symbol (which may begin with digits: 2e), a number.
TOKEN = re.compile(r"\d+[eE][+-]?\d+|\d*[A-Za-z_][A-Za-z0-9_]*|\d+|\S")


def art(urteil):
    for praefix, name in [("Richtig (gleichwertig)", "Gleichwertig"), ("Richtig", "Richtig"),
                          ("Falsch", "Falsch"), ("Nicht entscheidbar", "NichtEntscheidbar")]:
        if urteil.startswith(praefix):
            return name
    return "Fehlerhaft"


def gelesen(cli, text):
    """The text as tirak-cli reads it, or None."""
    lauf = subprocess.run([cli, "--", text], capture_output=True, text=True, timeout=60)
    for zeile in lauf.stdout.splitlines():
        if zeile.startswith("f(x)="):
            return zeile[len("f(x)="):]
    return None


TOKEN_ZAHL = re.compile(r"\d+[eE][+-]?\d+")


def sympy_term(text, symbole, zahlen):
    """The text as a SymPy term; each number a symbol of its own (in `zahlen`, with its
    value), so that SymPy never folds a power such as 3^123456789012345678901."""
    teile = []
    for t in TOKEN.findall(text):
        if t.isdigit() or TOKEN_ZAHL.fullmatch(t):
            name = "z%d" % len(zahlen)
            zahlen[sympy.Symbol(name)] = mpmath.mpf(t)
            teile.append("zahlen_symbol('%s')" % name)
        elif t[0].isalnum() or t[0] == "_":
            if t in ("sin", "cos", "tan"):
                teile.append(t)
            elif t == "ln":
                teile.append("log")
            elif t == "e":
                teile.append("E")
            else:
                symbole.setdefault(t, sympy.Symbol("s_" + t))
                teile.append("symbole['%s']" % t)
        elif t == "^":
            teile.append("**")
        else:
            teile.append(t)
    umgebung = {"zahlen_symbol": sympy.Symbol, "sin": sympy.sin, "cos": sympy.cos,
                "tan": sympy.tan, "log": sympy.log, "E": sympy.E, "symbole": symbole}
    return eval("".join(teile), umgebung)  # the text is tirak-cli's own output


def stelle(urteil):
    """The point and the parameters a "Falsch" verdict names."""
    m = re.match(r"Falsch: bei (.*?) ergibt", urteil)
    werte = {}
    for teil in m.group(1).split(" und "):
        name, wert = teil.split(" = ")
        werte[name] = wert
    return werte


def wert(ausdruck, belegung):
    """The value by mpmath at 60 digits, None where it is no finite real number."""
    namen = list(belegung)
    try:
        v = sympy.lambdify(namen, ausdruck, modules="mpmath")(*[belegung[n] for n in namen])
    except (TypeError, ValueError, ZeroDivisionError, OverflowError):
        return None
    if isinstance(v, mpmath.mpc):
        if v.imag != 0:
            return None
        v = v.real
    v = mpmath.mpf(v)
    return v if mpmath.isfinite(v) else None


def falsch_ist_richtig(cli, zeile, urteil):
    """True when the answer is wrong at the point the verdict names, False when it is
    right there, None when it cannot be told."""
    term_text, antwort_text = zeile.split(";", 1)
    term_gelesen, antwort_gelesen = gelesen(cli, term_text), gelesen(cli, antwort_text)
    if term_gelesen is None or antwort_gelesen is None:
        return None
    symbole, zahlen = {"x": sympy.Symbol("s_x")}, {}
    try:
        term = sympy_term(term_gelesen, symbole, zahlen)
        antwort = sympy_term(antwort_gelesen, symbole, zahlen)
    except SyntaxError:
        return None
    ableitung = sympy.diff(term, symbole["x"])
    genannt = stelle(urteil)
    belegung = {s: mpmath.mpf(genannt.get(n, "1")) for n, s in symbole.items()}
    belegung.update(zahlen)
    richtig, ihr = wert(ableitung, belegung), wert(antwort, belegung)
    if richtig is None or ihr is None:
        return None
    groesser = max(abs(richtig), abs(ihr))
    return abs(richtig - ihr) > TOLERANZ * groesser


def gleich_an_stellen(cli, zeile):
    """For a verdict "Richtig": True when the answer agrees with the true derivative at
    every one of some points where both are defined (one at least), False when it
    differs at one, None when none can be evaluated."""
    gesehen = False
    for x in ["0.5", "1.5", "2.5", "-0.5", "-1.5", "3.7"]:
        r = falsch_ist_richtig(cli, zeile, "Falsch: bei x = %s ergibt" % x)
        if r is True:
            return False
        gesehen = gesehen or r is False
    return True if gesehen else None


def main():
    zeilen_datei, vorher_datei, nachher_datei, cli = sys.argv[1:5]
    zeilen = open(zeilen_datei, encoding="utf-8").read().splitlines()
    vorher = open(vorher_datei, encoding="utf-8").read().splitlines()[: len(zeilen)]
    nachher = open(nachher_datei, encoding="utf-8").read().splitlines()[: len(zeilen)]
    wechsel = collections.Counter()
    befunde = collections.Counter()
    for zeile, v, n in zip(zeilen, vorher, nachher):
        if v == n:
            continue
        a, b = art(v), art(n)
        wechsel[(a, b)] += 1
        if a == "Falsch":
            vorher_richtig = falsch_ist_richtig(cli, zeile, v)
        else:
            vorher_richtig = None if a == "NichtEntscheidbar" else gleich_an_stellen(cli, zeile)
        if b == "Falsch":
            nachher_richtig = falsch_ist_richtig(cli, zeile, n)
        else:
            nachher_richtig = None if b == "NichtEntscheidbar" else gleich_an_stellen(cli, zeile)
        if nachher_richtig is False:
            befund = "nachher falsch"
        elif vorher_richtig is True and b == "NichtEntscheidbar":
            befund = "ein richtiges Urteil verloren"
        elif vorher_richtig is False and nachher_richtig:
            befund = "ein falsches Urteil richtig gestellt"
        elif a == "NichtEntscheidbar" and nachher_richtig:
            befund = "neu entschieden, richtig"
        elif a == b == "Falsch" and vorher_richtig and nachher_richtig:
            befund = "richtig, anders geschrieben"
        elif a == b == "NichtEntscheidbar":
            befund = "nicht entscheidbar, anderer Grund"
        else:
            befund = "nicht zu beurteilen"
        befunde[befund] += 1
        print(zeile)
        print("  vorher:  " + v)
        print("  nachher: " + n)
        print("  " + befund)
    print()
    print("%d Zeilen, %d geändert" % (len(zeilen), sum(wechsel.values())))
    for (a, b), anzahl in sorted(wechsel.items()):
        print("  %s -> %s: %d" % (a, b, anzahl))
    for befund, anzahl in sorted(befunde.items()):
        print("  %s: %d" % (befund, anzahl))
    schlecht = befunde["nachher falsch"] + befunde["ein richtiges Urteil verloren"]
    sys.exit(1 if schlecht else 0)


if __name__ == "__main__":
    main()
