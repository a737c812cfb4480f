#!/usr/bin/env bash
# Builds the Debian package of Tirak, build-paket/tirak_VERSION_ARCH.deb, with Debian's
# hardening flags and stripped programs; CPack's DEB generator reads the dependencies
# from the linked libraries with dpkg-shlibdeps. Prints the package's path last.
#   bash scripts/paket.sh            builds the package
#   bash scripts/paket.sh --pruefen  builds it, unpacks it into a temporary root, checks
#                                    its files, runs the unpacked programs and the
#                                    validators (scripts/test.sh runs this)
set -euo pipefail
cd "$(dirname "$0")/.."
ordner=build-paket
pruefen=false
[ "${1:-}" = --pruefen ] && pruefen=true

for befehl in dpkg-buildflags dpkg-shlibdeps rsvg-convert gzip; do
  command -v "$befehl" >/dev/null || { echo "paket.sh: $befehl fehlt (bash scripts/setup.sh)" >&2; exit 1; }
done

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
starter=()
command -v ccache >/dev/null && starter=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# -O2 as in the tested builds and in dpkg-buildflags (GCC 12 warns falsely at -O3).
cmake -S . -B "$ordner" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIRAK_TESTS=OFF "${starter[@]}" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
# The package needs the programs and their files, not the tools for screenshots and probes.
cmake --build "$ordner" -j "$(nproc)" --target tirak tirak-cli tirak_handbuchseiten \
  tirak_changelog tirak_symbole
rm -f "$ordner"/tirak_*.deb
(cd "$ordner" && cpack -G DEB >/dev/null)
paket=$(ls "$ordner"/tirak_*.deb)

# Stops with what differs.
erwarte() {
  [ "$2" = "$3" ] || { echo "paket.sh: $1: \"$2\" statt \"$3\"" >&2; exit 1; }
}

if $pruefen; then
  version=$(sed -n 's/^project(Tirak VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
  id=$(sed -n 's/^set(TIRAK_ID \(.*\))$/\1/p' CMakeLists.txt)
  wurzel=$(mktemp -d)
  trap 'rm -rf "$wurzel"' EXIT
  dpkg-deb -x "$paket" "$wurzel"
  erwarte "Version des Pakets" "$(dpkg-deb -f "$paket" Version)" "$version"
  dpkg-deb -f "$paket" Depends | grep -q libqt6widgets6 || { echo "paket.sh: Depends ohne Qt" >&2; exit 1; }
  dateien=(usr/bin/tirak usr/bin/tirak-cli usr/share/applications/tirak.desktop
    usr/share/icons/hicolor/scalable/apps/tirak.svg
    usr/share/man/man1/tirak.1.gz usr/share/man/man1/tirak-cli.1.gz
    "usr/share/metainfo/$id.metainfo.xml" usr/share/doc/tirak/copyright
    usr/share/doc/tirak/changelog.gz)
  for groesse in 16 22 24 32 48 64 128 256; do
    dateien+=("usr/share/icons/hicolor/${groesse}x$groesse/apps/tirak.png")
  done
  for datei in "${dateien[@]}"; do
    [ -s "$wurzel/$datei" ] || { echo "paket.sh: im Paket fehlt /$datei" >&2; exit 1; }
  done
  # The programs as unpacked: the libraries they link are the system's.
  erwarte "tirak-cli --version" "$("$wurzel/usr/bin/tirak-cli" --version)" "tirak-cli $version"
  erwarte "tirak --version" "$("$wurzel/usr/bin/tirak" --version)" "tirak $version"
  erwarte "tirak-cli 'x^2*sin(x)'" "$("$wurzel/usr/bin/tirak-cli" 'x^2*sin(x)' | tail -1)" \
    "f '(x)=2*x*sin(x)+x^2*cos(x)"
  # The window runs until it is stopped; an earlier end is a failed start.
  status=0
  QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$wurzel/einstellungen" timeout 3 "$wurzel/usr/bin/tirak" || status=$?
  [ "$status" -eq 124 ] || { echo "paket.sh: das Fenster endete mit Status $status" >&2; exit 1; }
  for seite in "$wurzel"/usr/share/man/man1/*.1.gz; do
    warnungen=$(zcat "$seite" | groff -man -Tutf8 -K utf8 -ww -z 2>&1)
    [ -z "$warnungen" ] || { echo "paket.sh: $seite: $warnungen" >&2; exit 1; }
  done
  lintian --fail-on error,warning "$paket"
  appstreamcli validate --no-net "$wurzel/usr/share/metainfo/$id.metainfo.xml"
  desktop-file-validate "$wurzel/usr/share/applications/tirak.desktop"
  echo "Paket geprüft: $(du -h "$paket" | cut -f1), $(dpkg-deb -f "$paket" Depends | tr ',' '\n' | wc -l) Abhängigkeiten"
fi
echo "$paket"
