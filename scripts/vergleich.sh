#!/usr/bin/env bash
# Compares the complete output of both commands of tirak-cli, built from the working
# tree, with a build of an earlier commit, byte for byte: seeded random terms and the
# textbook corpus, differentiated by several variables and simplified.
#
#   scripts/vergleich.sh [-n ANZAHL] [-s SAAT] [-e ERLAUBT] [-m LAEUFE] [REF]
#
# REF is the commit to compare with (default HEAD); it is built in a work tree of its
# own under $VERGLEICH_DIR (default a folder under /tmp of this checkout's own, so that
# comparisons from several checkouts can run at once). ANZAHL random terms
# (default 200000) come from scripts/zufallsterme.py with SAAT (default 1).
# ERLAUBT is an extended regular expression: differing output lines that match it in
# the new build are counted and shown, but do not fail the comparison.
# LAEUFE replaces the runs compared (the four variables and --vereinfachen) by a list
# of tirak-cli's flags separated by ";", one run each, as in
# -m "--schulform;--vereinfachen --schulform;--rechenweg --latex".
# Exit status 0 when nothing else differs.
set -euo pipefail
cd "$(dirname "$0")/.."

anzahl=200000
saat=1
erlaubt=""
laeufe="--variable=x;--variable=t;--variable=e;--variable=abc;--vereinfachen"
while getopts "n:s:e:m:" opt; do
  case $opt in
    n) anzahl=$OPTARG ;;
    s) saat=$OPTARG ;;
    e) erlaubt=$OPTARG ;;
    m) laeufe=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
ref=${1:-HEAD}
dir=${VERGLEICH_DIR:-/tmp/tirak-vergleich-$(pwd | cksum | cut -d" " -f1)}
mkdir -p "$dir"

bauen() { # source folder, build folder
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIRAK_GUI=OFF -DTIRAK_TESTS=OFF \
    -DTIRAK_BENCH=OFF -DTIRAK_FUZZ=OFF >/dev/null
  cmake --build "$2" --target tirak-cli -j "$(nproc)" >/dev/null
}

commit=$(git rev-parse "$ref")
alt="$dir/alt-$commit"
if [ ! -x "$alt/build/app/tirak-cli" ]; then
  rm -rf "$alt"
  mkdir -p "$alt"
  git archive "$commit" | tar -x -C "$alt" --one-top-level=src
  bauen "$alt/src" "$alt/build"
fi
bauen . "$dir/neu"
alt_cli="$alt/build/app/tirak-cli"
neu_cli="$dir/neu/app/tirak-cli"

eingabe="$dir/terme.txt"
python3 scripts/zufallsterme.py "$anzahl" "$saat" >"$eingabe"
cat bench/lehrbuch.txt >>"$eingabe"

fehler=0
IFS=';' read -r -a liste <<<"$laeufe"
for lauf in "${liste[@]}"; do
  read -r -a flaggen <<<"$lauf"
  for seite in alt neu; do
    cli=${seite}_cli
    set +e
    "${!cli}" "${flaggen[@]}" <"$eingabe" >"$dir/$seite.out" 2>"$dir/$seite.err"
    echo $? >"$dir/$seite.status"
    set -e
  done
  zeilen=$(wc -l <"$dir/neu.out")
  if cmp -s "$dir/alt.out" "$dir/neu.out" && cmp -s "$dir/alt.err" "$dir/neu.err" &&
    cmp -s "$dir/alt.status" "$dir/neu.status"; then
    echo "$lauf: gleich ($zeilen Zeilen)"
    continue
  fi
  if [ -n "$erlaubt" ] && cmp -s "$dir/alt.err" "$dir/neu.err" &&
    cmp -s "$dir/alt.status" "$dir/neu.status" &&
    [ "$(wc -l <"$dir/alt.out")" = "$zeilen" ]; then
    # Same number of lines: compare line by line and accept the allowed ones.
    paste -d '\n' "$dir/alt.out" "$dir/neu.out" | awk -v muster="$erlaubt" '
      NR % 2 == 1 { alt = $0; next }
      $0 != alt { if ($0 ~ muster) erlaubt++; else { fremd++; if (fremd <= 5) print "  - " alt "\n  + " $0 } }
      END { printf "  %d erlaubte, %d andere Abweichungen\n", erlaubt, fremd; exit fremd > 0 }
    ' && { echo "$lauf: nur erlaubte Abweichungen ($zeilen Zeilen)"; continue; }
  fi
  echo "$lauf: VERSCHIEDEN"
  diff "$dir/alt.out" "$dir/neu.out" | head -20 || true
  diff "$dir/alt.err" "$dir/neu.err" | head -5 || true
  echo "  Status: $(cat "$dir/alt.status") / $(cat "$dir/neu.status")"
  fehler=1
done
exit $fehler
