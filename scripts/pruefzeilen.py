#!/usr/bin/env python3
"""Seeded check lines "TERM;ABLEITUNG" for comparing two builds' tirak-cli --pruefen.

    pruefzeilen.py TIRAK_CLI ANZAHL [SAAT]

ANZAHL terms from scripts/zufallsterme.py and the textbook corpus, each paired with its
derivatives as TIRAK_CLI writes them (raw, simplified, the school form), with forms of
the simplified one that are equal or equivalent (operands regrouped, spaces, capitals,
a factor of one, a double negation), with wrong answers (+1, 0, 1, x, the term itself)
and with another term. About 17 lines a term, shuffled by SAAT.
"""
import pathlib
import random
import subprocess
import sys

WURZEL = pathlib.Path(__file__).resolve().parent.parent


def ableitungen(cli, term):
    lauf = subprocess.run([cli, "--schulform", "--", term], capture_output=True, text=True,
                          timeout=60)
    zeilen = lauf.stdout.splitlines()
    protokoll = [z[len("f '(x)="):] for z in zeilen if z.startswith("f '(x)=")]
    schulform = [z[len("f '(x) = "):] for z in zeilen if z.startswith("f '(x) = ")]
    return protokoll, schulform


def antworten(term, protokoll, schulform, anderer):
    liste = ["0", "1", "x", term, anderer]
    if protokoll:
        roh, e = protokoll[0], protokoll[-1]
        liste += [e, e + "+1", roh, "(" + e + ")*1", "1*(" + e + ")", e.replace("*", " * "),
                  e.upper(), "0+" + e, "(" + e + ")^1", "-(-(" + e + "))", e + "+0*x",
                  "2*(" + e + ")/2"]
    return liste + schulform


def main():
    cli, anzahl = sys.argv[1], sys.argv[2]
    saat = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    terme = subprocess.run([sys.executable, str(WURZEL / "scripts/zufallsterme.py"), anzahl,
                            str(saat)], capture_output=True, text=True, check=True).stdout
    terme = terme.splitlines()
    for zeile in (WURZEL / "bench/lehrbuch.txt").read_text().splitlines():
        if zeile.strip() and not zeile.startswith("#"):
            terme.append(zeile.strip())
    r = random.Random(saat)
    aus = []
    for term in terme:
        if ";" in term:
            continue
        protokoll, schulform = ableitungen(cli, term)
        for antwort in antworten(term, protokoll, schulform, r.choice(terme)):
            aus.append(term + ";" + antwort)
    r.shuffle(aus)
    sys.stdout.write("\n".join(aus) + "\n")


if __name__ == "__main__":
    main()
