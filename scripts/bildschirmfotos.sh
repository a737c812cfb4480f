#!/usr/bin/env bash
# Renews the README's screenshots doc/hauptfenster.png, doc/graphfenster.png,
# doc/rechenwegfenster.png, doc/formelfenster.png, doc/uebenfenster.png and
# doc/kurvendiskussion.png from the real windows, drawn offscreen,
# and doc/fensterplatz.png, the five windows opened one after another on a screen of
# 1280x900 under a window manager (where Xvfb, openbox, xdotool and ImageMagick's import
# are installed). Usage: scripts/bildschirmfotos.sh [BUILD-DIR] (default build)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target tirak-bildschirmfotos tirak
mkdir -p doc
# The windows as a new user sees them: without this user's settings (the switch
# "Schreibweise wie im Heft", the last folder).
einstellungen=$(mktemp -d)
trap 'rm -rf "$einstellungen"' EXIT
XDG_CONFIG_HOME=$einstellungen QT_QPA_PLATFORM=offscreen "$build/app/tirak-bildschirmfotos" doc
echo "doc/hauptfenster.png, doc/graphfenster.png, doc/rechenwegfenster.png, doc/formelfenster.png, doc/uebenfenster.png, doc/kurvendiskussion.png"

# Where the windows open on a small screen: the main window, then "Rechenweg" (Ctrl+R),
# "Üben" (Ctrl+U), the graph (Ctrl+G) and "Formel" (Ctrl+F on the last protocol line),
# each key typed into the main window as a user would.
for werkzeug in Xvfb openbox xdotool import; do
  if ! command -v "$werkzeug" >/dev/null; then
    echo "doc/fensterplatz.png nicht erneuert: $werkzeug fehlt" >&2
    exit 0
  fi
done
anzeige=90
while [ -e "/tmp/.X11-unix/X$anzeige" ]; do anzeige=$((anzeige + 1)); done
Xvfb ":$anzeige" -screen 0 1280x900x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "${tirak:-}" "${wm:-}" "$xvfb" 2>/dev/null; rm -rf "$einstellungen"' EXIT
sleep 1
export DISPLAY=":$anzeige"
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
XDG_CONFIG_HOME=$einstellungen "$build/app/tirak" >/dev/null 2>&1 &
tirak=$!
haupt=$(xdotool search --sync --name "Symbolisches Differenzieren" | head -1)
Taste() {
  xdotool windowactivate --sync "$haupt"
  sleep 0.3
  xdotool key "$@"
  sleep 1.5
}
xdotool windowactivate --sync "$haupt"
xdotool type --delay 20 'x^2*sin(x)'
Taste Return
Taste ctrl+r
Taste ctrl+u
Taste ctrl+g
# Seven Tabs from the term field reach the protocol.
Taste Tab Tab Tab Tab Tab Tab Tab End ctrl+f
import -window root doc/fensterplatz.png
echo "doc/fensterplatz.png"
