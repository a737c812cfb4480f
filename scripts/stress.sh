#!/usr/bin/env bash
# Runs every case of the stress table at the input field's full length through every
# mode of tirak-cli as a whole process, under /usr/bin/time -v, and prints wall time,
# peak resident memory and how the run ended per case and mode: its result, the
# overflow error, the node limit, the work bound or the memory; for the check its
# verdict. The modes: Differenzieren, Vereinfachen, --rechenweg, and --pruefen with
# the right answer (the derivative "Differenzieren" printed, when it printed one), a
# wrong one (0) and a huge one (the case's text 32 times as a sum), and the graph
# window's first view with its curves and marks (tirak_stressgraph).
#
#   scripts/stress.sh [-b BUILD] [-t SEKUNDEN] [-l LAENGE] [MUSTER]
#
# BUILD is a Release build with -DTIRAK_BENCH=ON (default build-bench, configured
# and built here when missing); SEKUNDEN the most a run may take before it is
# stopped (default 60); MUSTER an extended regular expression for the case names.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-bench
frist=60
laenge=32767
while getopts "b:t:l:" opt; do
  case $opt in
    b) build=$OPTARG ;;
    t) frist=$OPTARG ;;
    l) laenge=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
muster=${1:-.}

if [ ! -x "$build/bench/tirak_stresstexte" ] || [ ! -x "$build/bench/tirak_stressgraph" ] ||
  [ ! -x "$build/app/tirak-cli" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIRAK_BENCH=ON -DTIRAK_GUI=OFF \
    -DTIRAK_TESTS=OFF >/dev/null
  cmake --build "$build" --target tirak-cli tirak_stresstexte tirak_stressgraph -j 6 >/dev/null
fi
cli="$build/app/tirak-cli"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

printf '%-26s %-15s %8s %9s  %s\n' Fall Modus Sekunden Spitze_MB Ende

# Runs the mode's options on the input file, prints the line of the table. The program
# is tirak-cli, or the one named by $programm.
lauf() {
  local fall=$1 modus=$2 eingabe=$3
  shift 3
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
    ende=Arbeitsgrenze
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
  printf '%-26s %-15s %8s %9s  %s\n' "$fall" "$modus" "$sekunden" "$spitze" "$ende"
}

for fall in $("$build/bench/tirak_stresstexte" | grep -E "$muster"); do
  "$build/bench/tirak_stresstexte" "$fall" "$laenge" >"$dir/text"
  lauf "$fall" Differenzieren "$dir/text"
  # The last line of a finished "Differenzieren" is the right answer for the check.
  richtig=
  if [ ! -s "$dir/fehler" ]; then richtig=$(tail -n 1 "$dir/aus" | sed 's/^[^=]*=//'); fi
  lauf "$fall" Vereinfachen "$dir/text" --vereinfachen
  lauf "$fall" Rechenweg "$dir/text" --rechenweg
  term=$(cat "$dir/text")
  if [ -n "$richtig" ]; then
    printf '%s;%s\n' "$term" "$richtig" >"$dir/pruefung"
    lauf "$fall" Pruefen-richtig "$dir/pruefung" --pruefen
  fi
  printf '%s;0\n' "$term" >"$dir/pruefung"
  lauf "$fall" Pruefen-falsch "$dir/pruefung" --pruefen
  { printf '%s;' "$term"; for i in $(seq 31); do printf '(%s)+' "$term"; done; printf '(%s)\n' "$term"; } \
    >"$dir/pruefung"
  lauf "$fall" Pruefen-riesig "$dir/pruefung" --pruefen
  programm="$build/bench/tirak_stressgraph" lauf "$fall" Graph "$dir/text"
done
