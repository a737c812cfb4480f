#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer,
# libFuzzer) in a build directory of their own and runs each for a bounded time from
# the seed corpus in fuzz/korpus, with the dictionary fuzz/tirak.dict.
#
#   fuzz/run.sh [seconds per target, default 60] [target ...]
#
# Targets: lesen_schreiben, differenzieren, vereinfachen, heft_lesen (default: all four).
# Environment: FUZZ_BUILD (build directory, default build-fuzz), FUZZ_WORK (where the
# grown corpora and any crash inputs go, default $FUZZ_BUILD/work), FUZZ_MAX_LEN
# (longest input, default 4096), FUZZ_JOBS (parallel fuzzing processes per target,
# default 1). The script fails when a target finds a crash, a leak or a broken
# invariant; the input that did it is left in $FUZZ_WORK/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

sekunden=${1:-60}
shift || true
ziele=("$@")
[ ${#ziele[@]} -gt 0 ] || ziele=(lesen_schreiben differenzieren vereinfachen heft_lesen)

build=${FUZZ_BUILD:-build-fuzz}
work=${FUZZ_WORK:-$build/work}
max_len=${FUZZ_MAX_LEN:-4096}
jobs=${FUZZ_JOBS:-1}

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIRAK_SANITIZE=ON -DTIRAK_FUZZ=ON -DTIRAK_GUI=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${ziele[@]/#/fuzz_}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

fehler=0
for ziel in "${ziele[@]}"; do
  ordner=$work/$ziel
  mkdir -p "$ordner/korpus"
  echo "== fuzz_$ziel: $sekunden s"
  args=(-max_total_time="$sekunden" -max_len="$max_len" -timeout=30 -rss_limit_mb=4096
        -dict=fuzz/tirak.dict -artifact_prefix="$ordner/" -print_final_stats=1)
  if [ "$jobs" -gt 1 ]; then
    args+=(-fork="$jobs" -ignore_crashes=0)
  fi
  if ! "$build/fuzz/fuzz_$ziel" "${args[@]}" "$ordner/korpus" fuzz/korpus \
       >"$ordner/log" 2>&1; then
    fehler=1
    echo "fuzz_$ziel FAILED; the input is in $ordner/, the report:"
    grep -E -A40 'invariant broken|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error' \
      "$ordner/log" | head -80 || tail -40 "$ordner/log"
  fi
  grep -E '^#[0-9]+.*(DONE|pulse)|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb' \
    "$ordner/log" | tail -4 || true
done
exit $fehler
