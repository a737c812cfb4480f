#!/usr/bin/env python3
"""Seeded random term texts, one per line, for comparing two builds of Tirak.

    zufallsterme.py ANZAHL [SAAT]

The texts mix what users type (polynomials, products, quotients, powers, the four
functions, numbers with exponent parts, parameters, e) with what the reader has to
repair (capitals, spaces, stray signs and parentheses, junk), at small depths so that
every line stays quick to differentiate.
"""
import random
import sys

SYMBOLE = ["x", "x", "x", "t", "e", "a", "b", "abc", "y2", "2e", "pi"]
ZAHLEN = ["0", "1", "2", "3", "10", "0", "1", "7", "2e3", "(5e-1)", "25", "1e18",
          "123456789012345678901", "999999999999999999", "3e", "1e4000", "(2e-5)", "4E2"]
FUNKTIONEN = ["sin", "cos", "tan", "ln"]
OPERATOREN = ["+", "-", "*", "/", "^"]
STOERUNG = [" ", "(", ")", "--", "+-", "X", "Sin", "*", "^", "", "?", "ä", "."]


def blatt(r):
    return r.choice(SYMBOLE) if r.random() < 0.6 else r.choice(ZAHLEN)


def term(r, tiefe):
    if tiefe <= 0 or r.random() < 0.25:
        return blatt(r)
    wahl = r.random()
    if wahl < 0.2:
        return r.choice(FUNKTIONEN) + "(" + term(r, tiefe - 1) + ")"
    if wahl < 0.27:
        return "-" + term(r, tiefe - 1)
    if wahl < 0.35:
        return "(" + term(r, tiefe - 1) + ")"
    teile = [term(r, tiefe - 1) for _ in range(r.choice([2, 2, 2, 3, 4]))]
    text = teile[0]
    for teil in teile[1:]:
        op = r.choice(OPERATOREN)
        if op == "^" and r.random() < 0.7:
            teil = "(" + teil + ")" if r.random() < 0.5 else r.choice(["2", "3", "-1", "x", "0"])
        text += op + teil
    return text


def stoeren(r, text):
    if r.random() < 0.85 or not text:
        return text
    stelle = r.randrange(len(text) + 1)
    return text[:stelle] + r.choice(STOERUNG) + text[stelle:]


def main():
    anzahl = int(sys.argv[1])
    r = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 1)
    aus = sys.stdout
    for _ in range(anzahl):
        aus.write(stoeren(r, term(r, r.choice([1, 2, 3, 3, 4]))) + "\n")


if __name__ == "__main__":
    main()
