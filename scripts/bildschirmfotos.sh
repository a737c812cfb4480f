#!/usr/bin/env bash
# Renews the README's screenshots doc/hauptfenster.png, doc/graphfenster.png,
# doc/rechenwegfenster.png, doc/formelfenster.png and doc/uebenfenster.png from the real windows, drawn offscreen. Usage: scripts/bildschirmfotos.sh [BUILD-DIR] (default build)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target tirak-bildschirmfotos
mkdir -p doc
# The windows as a new user sees them: without this user's settings (the switch
# "Schreibweise wie im Heft", the last folder).
einstellungen=$(mktemp -d)
trap 'rm -rf "$einstellungen"' EXIT
XDG_CONFIG_HOME=$einstellungen QT_QPA_PLATFORM=offscreen "$build/app/tirak-bildschirmfotos" doc
echo "doc/hauptfenster.png, doc/graphfenster.png, doc/rechenwegfenster.png, doc/formelfenster.png, doc/uebenfenster.png"
