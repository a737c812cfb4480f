#!/usr/bin/env bash
# Installs what is missing, builds Tirak normally and with the sanitizers and runs
# every test in both builds; runs each fuzz target for a minute from its seed corpus
# and the command benchmarks briefly.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

echo "== formatting (clang-format, the repository's .clang-format)"
git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

echo "== normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIRAK_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Debian package: built, unpacked into a temporary root, run and validated"
bash scripts/paket.sh --pruefen

echo "== checking build: every walk the simplifier skips as settled is done again"
cmake -S . -B build-ruhe -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIRAK_PRUEFE_RUHE=ON \
  -DTIRAK_GUI=OFF -DTIRAK_TESTS=OFF -DTIRAK_WERROR=ON
cmake --build build-ruhe -j "$jobs" --target tirak-cli
ruhe=$(mktemp -d)
grep -v '^#' bench/lehrbuch.txt | grep -v '^$' >"$ruhe/terme"
python3 scripts/zufallsterme.py 20000 3 >>"$ruhe/terme"
python3 - >>"$ruhe/terme" <<'PY'
n = 250
for t in ["*".join(f"(x+{k})" for k in range(1, n + 1)), "/".join(f"(x+{k})" for k in range(1, n + 1)),
          "x^(" * (n - 1) + "x" + ")" * (n - 1), "1/(x+" * n + "x" + ")" * n,
          "sin(" * n + "x" + ")" * n, "+".join(f"{k}*x^{k}" for k in range(1, n + 1)),
          "e^(" * n + "x" + ")" * n]:
    print(t)
PY
python3 scripts/pruefzeilen.py build-ruhe/app/tirak-cli 300 3 >"$ruhe/pruefen"
for laeufe in "" "--variable=t" "--vereinfachen" "--schulform" "--rechenweg" "--latex" "--heft"; do
  build-ruhe/app/tirak-cli $laeufe <"$ruhe/terme" >/dev/null 2>&1 ||
    { echo "checking build failed: tirak-cli $laeufe"; exit 1; }
done
build-ruhe/app/tirak-cli --pruefen <"$ruhe/pruefen" >/dev/null 2>&1 ||
  { echo "checking build failed: tirak-cli --pruefen"; exit 1; }
rm -rf "$ruhe"

echo "== fuzzing: every target 60 s from the seed corpus (clang, libFuzzer, ASan+UBSan)"
bash fuzz/run.sh 60

echo "== benchmarks: built and run briefly (figures are reported, not checked)"
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIRAK_BENCH=ON -DTIRAK_GUI=OFF
cmake --build build-bench -j "$jobs" --target tirak_bench
build-bench/bench/tirak_bench --benchmark_filter='^(Differenzieren|Vereinfachen)$' --benchmark_min_time=0.05

echo "== sanitizer build (AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIRAK_SANITIZE=ON -DTIRAK_WERROR=ON
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"
