#!/usr/bin/env bash
# Runs every case of the stress table at the input field's full length through both
# commands of tirak-cli as a whole process, under /usr/bin/time -v, and prints wall
# time, peak resident memory and how the command ended (its result, the overflow
# error or the node limit) per case and command.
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

if [ ! -x "$build/bench/tirak_stresstexte" ] || [ ! -x "$build/app/tirak-cli" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIRAK_BENCH=ON -DTIRAK_GUI=OFF \
    -DTIRAK_TESTS=OFF >/dev/null
  cmake --build "$build" --target tirak-cli tirak_stresstexte -j 6 >/dev/null
fi
cli="$build/app/tirak-cli"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

printf '%-26s %-13s %8s %9s  %s\n' Fall Befehl Sekunden Spitze_MB Ende
for fall in $("$build/bench/tirak_stresstexte" | grep -E "$muster"); do
  "$build/bench/tirak_stresstexte" "$fall" "$laenge" >"$dir/text"
  for befehl in Differenzieren Vereinfachen; do
    option=()
    [ "$befehl" = Vereinfachen ] && option=(--vereinfachen)
    set +e
    /usr/bin/time -v -o "$dir/zeit" timeout "$frist" "$cli" "${option[@]}" <"$dir/text" \
      >/dev/null 2>"$dir/fehler"
    status=$?
    set -e
    sekunden=$(awk -F': ' '/Elapsed \(wall clock\)/ {
      n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; printf "%.2f", s }' \
      "$dir/zeit")
    spitze=$(awk -F': ' '/Maximum resident set size/ { printf "%.0f", $2 / 1024 }' "$dir/zeit")
    if [ "$status" -eq 124 ]; then
      ende="abgebrochen nach $frist s"
    elif grep -q "Term zu groß" "$dir/fehler"; then
      ende=Knotengrenze
    elif grep -q "Überlauf" "$dir/fehler"; then
      ende=Ueberlauf
    elif [ "$status" -ne 0 ]; then
      ende="Status $status"
    else
      ende=Ergebnis
    fi
    printf '%-26s %-13s %8s %9s  %s\n' "$fall" "$befehl" "$sekunden" "$spitze" "$ende"
  done
done
