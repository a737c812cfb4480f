#!/usr/bin/env python3
"""Measures the school form against SymPy, used only as an oracle here.

    schulform_messen.py [-b BUILD] [-n ANZAHL] [-s SAAT] [-j PROZESSE] [-v]

For the textbook corpus (bench/lehrbuch.txt) and ANZAHL seeded random terms
(scripts/zufallsterme.py) it differentiates each term with tirak-cli --schulform and
compares the school form with the shortest of several equal forms SymPy finds
(simplify, factor, cancel, together, expand, trigsimp, the derivative itself), written
in Tirak's syntax. A form is "clearly shorter" when it is at most 3/4 as long and at
least 6 characters shorter. At sampled points the school form's value is compared
with SymPy's derivative of the protocol's f(x), and wherever that derivative is
defined the school form must be defined too. Prints the figures; -v lists the terms
with a clearly shorter form, a wrong value or a lost point.
"""
import argparse
import multiprocessing
import os
import re
import signal
import subprocess
import sys

import ast

import mpmath
import sympy
from sympy.printing.str import StrPrinter

WURZEL = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
X = sympy.Symbol("x")
STELLEN = [sympy.Rational(s) for s in ("-2.7", "-1.3", "-0.6", "0", "0.4", "1.1", "2.3", "3.9")]
PARAMETER = {"a": sympy.Rational(13, 10), "b": sympy.Rational(-7, 10), "c": sympy.Rational(21, 10),
             "d": sympy.Rational(5, 7), "n": sympy.Rational(5, 2), "t": sympy.Rational(3, 10)}

TOKEN = re.compile(r"\s*(?:(\d+(?:\.\d+)?(?:[eE][-+]?\d+)?)|([A-Za-z_][A-Za-z_0-9]*)|(.))")


def nach_sympy(text):
    """A text Tirak writes, as a SymPy expression (numbers exact, e Euler's number)."""
    teile = []
    for zahl, name, zeichen in TOKEN.findall(text):
        if zahl:
            teile.append("Rational('%s')" % zahl if ("e" in zahl or "E" in zahl or "." in zahl)
                         else "Integer(%s)" % zahl)
        elif name:
            if name == "e":
                teile.append("E")
            elif name in ("sin", "cos", "tan"):
                teile.append(name)
            elif name == "ln":
                teile.append("log")
            else:
                teile.append("Symbol('%s')" % name)
        elif zeichen == "^":
            teile.append("**")
        elif zeichen.strip():
            teile.append(zeichen)
    umgebung = {"Rational": sympy.Rational, "Integer": sympy.Integer, "Symbol": sympy.Symbol,
                "E": sympy.E, "sin": sympy.sin, "cos": sympy.cos, "tan": sympy.tan,
                "log": sympy.log}
    return eval("".join(teile), {"__builtins__": {}}, umgebung)


mpmath.mp.dps = 50


def python_text(text):
    """A text Tirak writes, as Python's syntax of the same shape."""
    teile = []
    for zahl, name, zeichen in TOKEN.findall(text):
        if zahl:
            teile.append("Z('%s')" % zahl)
        elif name:
            teile.append(name)
        elif zeichen == "^":
            teile.append("**")
        elif zeichen.strip():
            teile.append(zeichen)
    return "".join(teile)


class Undefiniert(Exception):
    pass


def auswerten(knoten, x):
    """The value of a Tirak text at x by Tirak's rules, without SymPy's rewriting on
    reading (e^ln(x) stays undefined at 0): Undefiniert where the text is."""
    if isinstance(knoten, ast.Expression):
        return auswerten(knoten.body, x)
    if isinstance(knoten, ast.Call):
        name = knoten.func.id
        if name == "Z":
            return mpmath.mpf(knoten.args[0].value)
        u = auswerten(knoten.args[0], x)
        if name == "ln":
            if u <= 0:
                raise Undefiniert()
            return mpmath.log(u)
        if name == "tan":
            if mpmath.cos(u) == 0:
                raise Undefiniert()
            return mpmath.tan(u)
        return {"sin": mpmath.sin, "cos": mpmath.cos}[name](u)
    if isinstance(knoten, ast.Name):
        if knoten.id == "x":
            return x
        if knoten.id == "e":
            return mpmath.e
        return mpmath.mpf(PARAMETER[knoten.id]) if knoten.id in PARAMETER else mpmath.mpf("1.7")
    if isinstance(knoten, ast.UnaryOp):
        return -auswerten(knoten.operand, x) if isinstance(knoten.op, ast.USub) else auswerten(knoten.operand, x)
    a, b = auswerten(knoten.left, x), auswerten(knoten.right, x)
    if isinstance(knoten.op, ast.Add):
        return a + b
    if isinstance(knoten.op, ast.Sub):
        return a - b
    if isinstance(knoten.op, ast.Mult):
        return a * b
    if isinstance(knoten.op, ast.Div):
        if b == 0:
            raise Undefiniert()
        return a / b
    ganz = b == mpmath.floor(b)
    if (a < 0 and not ganz) or (a == 0 and b <= 0):
        raise Undefiniert()
    w = mpmath.power(a, b)
    if not mpmath.isfinite(w):
        raise Undefiniert()
    return w


def text_wert(baum, x):
    try:
        return auswerten(baum, mpmath.mpf(x.p) / x.q)
    except (Undefiniert, OverflowError, ZeroDivisionError, ValueError):
        return None


class TirakDrucker(StrPrinter):
    """SymPy's text in Tirak's syntax: ^, ln, e^u, u^(1/2)."""

    def _print_Pow(self, expr, rational=False):
        b, e = expr.as_base_exp()
        if e == sympy.S.Half:
            return "%s^(1/2)" % self.parenthesize(b, 100)
        if e == -sympy.S.Half:
            return "1/%s^(1/2)" % self.parenthesize(b, 100)
        return super()._print_Pow(expr, rational)

    def _print_exp(self, expr):
        arg = expr.args[0]
        innen = self._print(arg)
        return "e^" + (innen if arg.is_Symbol or arg.is_Integer and arg >= 0 else "(" + innen + ")")

    def _print_log(self, expr):
        return "ln(%s)" % self._print(expr.args[0])

    def _print_Exp1(self, expr):
        return "e"


def als_text(ausdruck):
    return TirakDrucker().doprint(ausdruck).replace("**", "^").replace(" ", "")


class Zeitueber(Exception):
    pass


def _alarm(*_):
    raise Zeitueber()


def kuerzeste(ableitung):
    formen = [ableitung]
    for umformung in (sympy.cancel, sympy.factor, sympy.together, sympy.expand, sympy.trigsimp,
                      sympy.simplify):
        signal.signal(signal.SIGALRM, _alarm)
        signal.alarm(5)
        try:
            formen.append(umformung(ableitung))
        except Exception:  # an oracle's failure leaves the other forms
            pass
        finally:
            signal.alarm(0)
    # Only forms in the term language with no identity beyond algebra: no function
    # Tirak lacks, no argument of a function that the derivative does not hold.
    argumente = {a for a in ableitung.atoms(sympy.Function)}
    erlaubt = (sympy.sin, sympy.cos, sympy.tan, sympy.log, sympy.exp)

    def algebraisch(form):
        for a in form.atoms(sympy.Function):
            if not isinstance(a, erlaubt):
                return False
            if isinstance(a, (sympy.sin, sympy.cos, sympy.tan)) and not any(
                    b.args == a.args for b in argumente):
                return False
        return True

    texte = [als_text(f) for f in formen if algebraisch(f)]
    return min(texte, key=len)


def wert(ausdruck, x):
    try:
        w = complex(sympy.N(ausdruck.subs(X, x), 30))
    except Exception:  # zoo, nan and the like: undefined there
        return None
    if w != w or abs(w) == float("inf"):
        return None
    if abs(w.imag) > 1e-12 * max(1.0, abs(w.real)):
        return None
    return w.real


def messen(fall):
    term, f_text, schulform = fall
    ergebnis = {"term": term, "schulform": schulform}
    try:
        f = nach_sympy(f_text)
        s = nach_sympy(schulform)
    except Exception as fehler:  # a text the oracle cannot read is reported, not judged
        ergebnis["fehler"] = "nicht lesbar: %s" % fehler
        return ergebnis
    ersetzen = {sympy.Symbol(k): v for k, v in PARAMETER.items()}
    f = f.subs(ersetzen)
    f_baum = ast.parse(python_text(f_text), mode="eval")
    s_baum = ast.parse(python_text(schulform), mode="eval")
    signal.signal(signal.SIGALRM, _alarm)
    signal.alarm(10)
    try:
        ableitung = sympy.diff(f, X)
    except Zeitueber:
        ergebnis["fehler"] = "Ableitung zu langsam"
        return ergebnis
    finally:
        signal.alarm(0)
    falsch, verloren = [], []
    for x in STELLEN:
        soll = wert(ableitung, x)
        if soll is None or text_wert(f_baum, x) is None:
            continue
        ist = text_wert(s_baum, x)
        if ist is None:
            verloren.append(str(x))
        elif abs(ist - soll) > 1e-8 * max(1.0, abs(soll)):
            falsch.append("%s: %r statt %r" % (x, ist, soll))
    ergebnis["falsch"] = falsch
    ergebnis["verloren"] = verloren
    # The shortest form is of the derivative with the parameters as symbols again.
    f_frei = nach_sympy(f_text)
    signal.signal(signal.SIGALRM, _alarm)
    signal.alarm(30)
    try:
        ergebnis["sympy"] = kuerzeste(sympy.diff(f_frei, X))
    except Zeitueber:
        ergebnis["sympy"] = None
    finally:
        signal.alarm(0)
    return ergebnis


def schulformen(cli, terme):
    """(term, f(x), school form) for each term tirak-cli differentiates."""
    faelle = []
    for term in terme:
        lauf = subprocess.run([cli, "--schulform", term], capture_output=True, text=True, timeout=20)
        f = s = None
        for zeile in lauf.stdout.splitlines():
            if zeile.startswith("f(x)="):
                f = zeile[len("f(x)="):]
            elif zeile.startswith("f '(x) = "):
                s = zeile[len("f '(x) = "):]
        if f and s:
            faelle.append((term, f, s))
    return faelle


def deutlich_kuerzer(unser, sympys):
    return sympys is not None and 4 * len(sympys) <= 3 * len(unser) and len(unser) - len(sympys) >= 6


def bericht(name, ergebnisse, ausfuehrlich):
    kuerzer = [e for e in ergebnisse if "fehler" not in e and deutlich_kuerzer(e["schulform"], e["sympy"])]
    falsch = [e for e in ergebnisse if e.get("falsch")]
    verloren = [e for e in ergebnisse if e.get("verloren")]
    fehler = [e for e in ergebnisse if "fehler" in e]
    n = len(ergebnisse)
    print("%s: %d Schulformen, deutlich kürzer bei SymPy %d (%.1f %%), falscher Wert %d, "
          "Definitionsbereich verloren %d, nicht gemessen %d"
          % (name, n, len(kuerzer), 100.0 * len(kuerzer) / max(1, n), len(falsch), len(verloren),
             len(fehler)))
    if ausfuehrlich:
        for e in kuerzer:
            print("  kürzer: %s -> %s | %s" % (e["term"], e["schulform"], e["sympy"]))
        for e in falsch:
            print("  falsch: %s -> %s | %s" % (e["term"], e["schulform"], "; ".join(e["falsch"])))
        for e in verloren:
            print("  verloren: %s -> %s bei x = %s" % (e["term"], e["schulform"], ", ".join(e["verloren"])))
        for e in fehler:
            print("  nicht gemessen: %s -> %s (%s)" % (e["term"], e["schulform"], e["fehler"]))


def main():
    argumente = argparse.ArgumentParser()
    argumente.add_argument("-b", default=os.path.join(WURZEL, "build"))
    argumente.add_argument("-n", type=int, default=2000)
    argumente.add_argument("-s", type=int, default=7)
    argumente.add_argument("-j", type=int, default=6)
    argumente.add_argument("-v", action="store_true")
    a = argumente.parse_args()
    cli = os.path.join(a.b, "app", "tirak-cli")
    with open(os.path.join(WURZEL, "bench", "lehrbuch.txt"), encoding="utf-8") as datei:
        lehrbuch = [z.strip() for z in datei if z.strip() and not z.startswith("#")]
    zufall = subprocess.run([sys.executable, os.path.join(WURZEL, "scripts", "zufallsterme.py"),
                             str(a.n), str(a.s)], capture_output=True, text=True, check=True)
    zufallsterme = [z for z in zufall.stdout.splitlines() if z.strip()]
    with multiprocessing.Pool(a.j) as pool:
        for name, terme in (("Lehrbuch", lehrbuch), ("Zufallsterme", zufallsterme)):
            ergebnisse = pool.map(messen, schulformen(cli, terme), chunksize=4)
            bericht(name, ergebnisse, a.v)


if __name__ == "__main__":
    main()
