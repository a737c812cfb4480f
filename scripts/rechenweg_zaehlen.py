#!/usr/bin/env python3
"""Counts the clumsy forms in the Rechenweg lines of `tirak-cli --rechenweg`.

    grep -v '^#' bench/lehrbuch.txt | build/app/tirak-cli --rechenweg \\
        | python3 scripts/rechenweg_zaehlen.py

The protocol's own lines (those beginning "f(" or "f '(") are left out: they keep the
simplifier's form by design. Everything else the Rechenweg prints is counted: the
steps, their parts and the school form line, except what a rewrite shows on purpose:
the line "Umformung: 1/x^2 = x^(-2)" and the rewritten term x^(-2) in the step below it,
and the rule with the parts put in, which shows them as they stand before the result
("u'*v+u*v' = 1*ln(x)+x*1/x", "n*x^(n-1) = 1/2*x^(-1/2)").
"""
import re
import sys

MUSTER = {
    "unevaluated exponents like ^(-1+1/2)": re.compile(r"\^\(-?\d+(/\d+)?([+-]\d+(/\d+)?)+\)"),
    "negative powers": re.compile(r"\^\(-\d+(/\d+)?\)"),
    "2^(-1)-type constants": re.compile(r"(?<![\w.])\d+\^\(-\d+(/\d+)?\)"),
    "factors 1*": re.compile(r"(?<![\w.)])1\*"),
}

# The rule's right side with the parts put in: the product, quotient and power rules.
EINSETZUNG = re.compile(r"^\s*(u'\*v\+u\*v'|\(u'\*v-u\*v'\)/v\^2|n\*\w+\^\(n-1\)) = ")

# A step line: indent, rule name, ": (", the subterm, ")' = ", the result.
SCHRITT = re.compile(r"^\s*([^:=]+): \((.*)\)' = ")


def andere_kettenregel(regel, term):
    """A chain rule shown under another rule's name."""
    if regel == "allgemeine Potenzregel":
        return True
    if regel == "Potenzregel":
        return not re.match(r"^[a-z]\^", term)
    if regel == "Exponentialregel":
        return not re.match(r"^\w+\^[a-z]$", term)
    return False


def main():
    zahlen = {name: 0 for name in MUSTER}
    kette = 0
    zeilen = 0
    umgeformt = None
    for zeile in sys.stdin:
        zeile = zeile.rstrip("\n")
        if not zeile or zeile.startswith("f(") or zeile.startswith("f '("):
            continue
        zeilen += 1
        if zeile.strip().startswith("Umformung: "):
            umgeformt = zeile.split(" = ", 1)[1]
            continue
        if EINSETZUNG.match(zeile):
            continue
        schritt = SCHRITT.match(zeile)
        gezaehlt = zeile
        if schritt and schritt.group(2) == umgeformt:
            gezaehlt = zeile[schritt.end():]
        umgeformt = None
        for name, muster in MUSTER.items():
            zahlen[name] += len(muster.findall(gezaehlt))
        if schritt and andere_kettenregel(schritt.group(1).strip(), schritt.group(2)):
            kette += 1
    print(f"Rechenweg lines: {zeilen}")
    for name, anzahl in zahlen.items():
        print(f"{name}: {anzahl}")
    print(f"chain rules under other names: {kette}")


if __name__ == "__main__":
    main()
