#!/usr/bin/env bash
# Installs what is missing, builds Tirak and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target tirak tirak-cli
exec ./build/app/tirak "$@"
