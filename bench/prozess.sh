#!/usr/bin/env bash
# Whole-process figures of tirak-cli: the textbook corpus repeated 200 times and the
# large families with n = 1000, piped in, output to /dev/null. Prints the best wall
# time of five runs, its user and system time and the peak memory of that run.
#
#   bench/prozess.sh [TIRAK-CLI]    (default build-bench/app/tirak-cli)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build-bench/app/tirak-cli}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

grep -v '^#' bench/lehrbuch.txt | grep -v '^$' >"$dir/terme"
for _ in $(seq 200); do cat "$dir/terme"; done >"$dir/Lehrbuch"
python3 - "$dir" <<'PY'
import sys
d, n = sys.argv[1], 1000
faelle = {
    "Produkt": "*".join(f"(x+{k})" for k in range(1, n + 1)),
    "Quotientenkette": "/".join(f"(x+{k})" for k in range(1, n + 1)),
    "Potenzturm": "x^(" * (n - 1) + "x" + ")" * (n - 1),
    "Kettenbruch": "1/(x+" * n + "x" + ")" * n,
    "Sinus": "sin(" * n + "x" + ")" * n,
    "Potenzsumme": "+".join(f"{k}*x^{k}" for k in range(1, n + 1)),
}
for name, text in faelle.items():
    open(f"{d}/{name}", "w").write(text + "\n")
PY

# Lehrbuch: the corpus x200; Produkt (x+1)*...*(x+n); Quotientenkette (x+1)/.../(x+n);
# Potenzturm x^(x^(...)) with n powers; Kettenbruch 1/(x+1/(...)) n deep; Sinus
# sin(sin(...)) n deep; Potenzsumme 1*x^1+...+n*x^n.
printf '%-16s %8s %8s %8s %9s\n' Eingabe "Zeit/s" "user/s" "sys/s" "Spitze/MB"
for f in Lehrbuch Produkt Quotientenkette Potenzturm Kettenbruch Sinus Potenzsumme; do
  best=""
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f "%e %U %S %M" -o "$dir/zeit" "$cli" <"$dir/$f" >/dev/null 2>&1
    read -r e u s m <"$dir/zeit"
    if [ -z "$best" ] || awk -v a="$e" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$e; usr=$u; sys=$s; mem=$m
    fi
  done
  printf '%-16s %8s %8s %8s %9d\n' "$f" "$best" "$usr" "$sys" $((mem / 1024))
done
echo "Lehrbuch: $(wc -l <"$dir/Lehrbuch") Zeilen"
