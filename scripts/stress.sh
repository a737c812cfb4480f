#!/usr/bin/env bash
# Runs every case of the stress table at the input field's full length (or the lengths
# asked for) through every mode of tirak-cli as a whole process, under /usr/bin/time -v,
# and prints wall time, peak resident memory and how the run ended per case, length
# and mode: its result, the overflow error, the node limit, the work bound or the
# memory; for the check its verdict. The modes: Differenzieren, with --schulform and
# with --schulform --latex, Vereinfachen, with --schulform, --rechenweg, with --latex,
# --pruefen with the right answer (the derivative "Differenzieren" printed, when it
# printed one), a wrong one (0) and a huge one (the case's text 32 times as a sum), and
# the graph window's first view with its curves and marks (tirak_stressgraph). At the
# end, per mode, its slowest run, and every run beyond 2 s or 1.5 GB.
#
#   scripts/stress.sh [-b BUILD] [-t SEKUNDEN] [-l LAENGEN] [-m] [MUSTER]
#
# BUILD is a Release build with -DTIRAK_BENCH=ON (default build-bench, configured here
# when missing, and brought up to date); SEKUNDEN the most a run may take before it is
# stopped (default 60); LAENGEN the lengths of the texts, separated by commas (default
# the full length 32767); -m the mid lengths 64, 181, 512, 1448, 4096 and 11297 (steps
# of about 2.83) and the full length; MUSTER an extended regular expression for the
# case names. A length at which a case's text is empty, or the same as at the length
# before, is left out.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-bench
frist=60
laengen=32767
while getopts "b:t:l:m" opt; do
  case $opt in
    b) build=$OPTARG ;;
    t) frist=$OPTARG ;;
    l) laengen=$OPTARG ;;
    m) laengen=64,181,512,1448,4096,11297,32767 ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
muster=${1:-.}
# The bounds every run should stay within.
grenze_sekunden=2
grenze_mb=1536

if [ ! -f "$build/CMakeCache.txt" ]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIRAK_BENCH=ON -DTIRAK_GUI=OFF \
    -DTIRAK_TESTS=OFF "${launcher[@]}" >/dev/null
fi
cmake --build "$build" --target tirak-cli tirak_stresstexte tirak_stressgraph -j 6 >/dev/null
cli="$build/app/tirak-cli"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
: >"$dir/alle"

zeile() { printf '%-26s %6s %-22s %8s %9s  %s\n' "$@"; }
zeile Fall Laenge Modus Sekunden Spitze_MB Ende

# Runs the mode's options on the input file, prints the line of the table and keeps it
# for the summary. The program is tirak-cli, or the one named by $programm.
lauf() {
  local fall=$1 laenge=$2 modus=$3 eingabe=$4
  shift 4
  set +e
  /usr/bin/time -v -o "$dir/zeit" timeout "$frist" "${programm:-$cli}" "$@" <"$eingabe" \
    >"$dir/aus" 2>"$dir/fehler"
  local status=$?
  set -e
  local sekunden spitze ende
  sekunden=$(awk -F': ' '/Elapsed \(wall clock\)/ {
    n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; printf "%.2f", s }' \
    "$dir/zeit")
  spitze=$(awk -F': ' '/Maximum resident set size/ { printf "%.0f", $2 / 1024 }' "$dir/zeit")
  if [ "$status" -eq 124 ]; then
    ende="abgebrochen nach $frist s"
  elif [ "$status" -ne 0 ]; then
    ende="Status $status"
  elif grep -q "Rechenschritte" "$dir/fehler"; then
    ende=Schrittgrenze
  elif grep -q "Knoten" "$dir/fehler"; then
    ende=Knotengrenze
  elif grep -q "Speicher" "$dir/fehler"; then
    ende=Speicher
  elif grep -q "Überlauf" "$dir/fehler"; then
    ende=Ueberlauf
  elif [ "$modus" != "${modus#Pruefen}" ] || [ "$modus" = Graph ]; then
    ende=$(head -c 60 "$dir/aus" | head -n 1)
  elif grep -q "ausgelassen" "$dir/aus"; then
    ende="Ergebnis, gekürzt"
  else
    ende=Ergebnis
  fi
  zeile "$fall" "$laenge" "$modus" "$sekunden" "$spitze" "$ende"
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$modus" "$fall" "$laenge" "$sekunden" "$spitze" "$ende" \
    >>"$dir/alle"
}

for fall in $("$build/bench/tirak_stresstexte" | grep -E "$muster"); do
  : >"$dir/vorher"
  for laenge in ${laengen//,/ }; do
    "$build/bench/tirak_stresstexte" "$fall" "$laenge" >"$dir/text"
    if [ "$(head -c 1 "$dir/text")" = "" ] || cmp -s "$dir/text" "$dir/vorher"; then continue; fi
    cp "$dir/text" "$dir/vorher"
    lauf "$fall" "$laenge" Differenzieren "$dir/text"
    # The last line of a finished "Differenzieren" is the right answer for the check.
    richtig=
    if [ ! -s "$dir/fehler" ] && tail -n 1 "$dir/aus" | grep -q "^f '("; then
      richtig=$(tail -n 1 "$dir/aus" | sed 's/^[^=]*=//')
    fi
    lauf "$fall" "$laenge" Schulform "$dir/text" --schulform
    lauf "$fall" "$laenge" Schulform-Latex "$dir/text" --schulform --latex
    lauf "$fall" "$laenge" Vereinfachen "$dir/text" --vereinfachen
    lauf "$fall" "$laenge" Vereinfachen-Schulform "$dir/text" --vereinfachen --schulform
    lauf "$fall" "$laenge" Rechenweg "$dir/text" --rechenweg
    lauf "$fall" "$laenge" Rechenweg-Latex "$dir/text" --rechenweg --latex
    term=$(cat "$dir/text")
    if [ -n "$richtig" ]; then
      printf '%s;%s\n' "$term" "$richtig" >"$dir/pruefung"
      lauf "$fall" "$laenge" Pruefen-richtig "$dir/pruefung" --pruefen
    fi
    printf '%s;0\n' "$term" >"$dir/pruefung"
    lauf "$fall" "$laenge" Pruefen-falsch "$dir/pruefung" --pruefen
    { printf '%s;' "$term"; for i in $(seq 31); do printf '(%s)+' "$term"; done; printf '(%s)\n' "$term"; } \
      >"$dir/pruefung"
    lauf "$fall" "$laenge" Pruefen-riesig "$dir/pruefung" --pruefen
    programm="$build/bench/tirak_stressgraph" lauf "$fall" "$laenge" Graph "$dir/text"
  done
done

echo
echo "Langsamster Lauf je Modus:"
zeile Fall Laenge Modus Sekunden Spitze_MB Ende
awk -F'\t' '!($1 in s) { reihe[++n] = $1 } !($1 in s) || $4 + 0 > s[$1] { s[$1] = $4 + 0; z[$1] = $0 }
  END { for (i = 1; i <= n; i++) print z[reihe[i]] }' "$dir/alle" |
  while IFS=$'\t' read -r modus fall laenge sekunden spitze ende; do
    zeile "$fall" "$laenge" "$modus" "$sekunden" "$spitze" "$ende"
  done
echo
echo "Läufe über $grenze_sekunden s oder $grenze_mb MB:"
awk -F'\t' -v s="$grenze_sekunden" -v mb="$grenze_mb" '$4 + 0 > s || $5 + 0 > mb' "$dir/alle" |
  while IFS=$'\t' read -r modus fall laenge sekunden spitze ende; do
    zeile "$fall" "$laenge" "$modus" "$sekunden" "$spitze" "$ende"
  done >"$dir/ueber"
if [ -s "$dir/ueber" ]; then cat "$dir/ueber"; else echo "keiner"; fi
