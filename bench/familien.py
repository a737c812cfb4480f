#!/usr/bin/env python3
"""Times tirak-cli on the large families, one term a run, piped in, output to
/dev/null: the median wall time and the peak memory (/usr/bin/time) of R runs for each
family and n, and the growth exponent between neighbouring n. With --vergleich CMD,
CMD (reading the same family, written for it by --schreibweise) runs in turn with
tirak-cli, A B A B..., and its medians and the ratio tirak/CMD follow.

  bench/familien.py [--cli PFAD] [--n 250,500,1000,2000] [--runden 5]
                    [--familien Produkt,...] [--flags=--schulform]
                    [--vergleich CMD]
"""
import argparse
import math
import os
import statistics
import subprocess
import tempfile
import time


def familien(n, fremd):
    e = "exp(" if fremd else "e^("
    return {
        "Produkt": "*".join(f"(x+{k})" for k in range(1, n + 1)),
        "Quotientenkette": "/".join(f"(x+{k})" for k in range(1, n + 1)),
        "Potenzturm": "x^(" * (n - 1) + "x" + ")" * (n - 1),
        "Kettenbruch": "1/(x+" * n + "x" + ")" * n,
        "Sinus": "sin(" * n + "x" + ")" * n,
        "Potenzsumme": "+".join(f"{k}*x^{k}" for k in range(1, n + 1)),
        "ENest": e * n + "x" + ")" * n,
    }


def lauf(befehl, eingabe):
    """Wall time in seconds of one run."""
    with open(eingabe) as ein:
        anfang = time.perf_counter()
        subprocess.run(befehl, stdin=ein, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=False)
        return time.perf_counter() - anfang


def probelauf(befehl, eingabe, ordner):
    """Peak memory in MB (/usr/bin/time) of one run, and whether it ends at a bound
    ("Term zu groß") instead of with a result."""
    aus = os.path.join(ordner, "aus")
    zeit = os.path.join(ordner, "zeit")
    with open(eingabe) as ein, open(aus, "w") as f:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", zeit] + befehl, stdin=ein, stdout=f,
                       stderr=subprocess.STDOUT, check=False)
    with open(aus, "rb") as f:
        grenze = b"zu gro" in f.read()
    return int(open(zeit).read().split()[-1]) / 1024, grenze


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--cli", default="build-bench/app/tirak-cli")
    a.add_argument("--n", default="250,500,1000,2000")
    a.add_argument("--runden", type=int, default=5)
    a.add_argument("--familien", default="")
    a.add_argument("--flags", default="")
    a.add_argument("--vergleich", default="")
    o = a.parse_args()
    ns = [int(n) for n in o.n.split(",")]
    auswahl = [f for f in o.familien.split(",") if f]
    cli = [o.cli] + o.flags.split()
    fremd = o.vergleich.split()
    print(f"{'Familie':16} {'n':>5} {'tirak/s':>8} {'MB':>7}"
          + (f" {'Vergleich/s':>11} {'Verh.':>6}" if fremd else "") + " Exponent")
    with tempfile.TemporaryDirectory() as d:
        namen = auswahl or list(familien(1, False))
        for name in namen:
            vorige = None
            for n in ns:
                eigen = os.path.join(d, "eigen")
                anders = os.path.join(d, "anders")
                open(eigen, "w").write(familien(n, False)[name] + "\n")
                open(anders, "w").write(familien(n, True)[name] + "\n")
                mem, grenze = probelauf(cli, eigen, d)
                t, u = [], []
                for _ in range(o.runden):
                    t.append(lauf(cli, eigen))
                    if fremd:
                        u.append(lauf(fremd, anders))
                mt = statistics.median(t)
                zeile = f"{name:16} {n:5} {mt:8.4f} {mem:7.0f}"
                if fremd:
                    mu = statistics.median(u)
                    zeile += f" {mu:11.4f} {mt / mu:6.2f}"
                if vorige and not grenze:
                    zeile += f" {math.log(mt / vorige[1]) / math.log(n / vorige[0]):8.2f}"
                if grenze:
                    zeile += "  (endet an einer Grenze)"
                vorige = None if grenze else (n, mt)
                print(zeile, flush=True)


if __name__ == "__main__":
    main()
