#!/usr/bin/env bash
# Installs what building and testing Tirak needs on Debian 12, where it is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev fonts-dejavu-core
  fonts-lmodern fonts-stix
  libqcustomplot-dev libqcustomplot2.1-qt6
  libgtest-dev libgmock-dev libbenchmark-dev
  libmpfr-dev libgmp-dev libflint-dev libflint-arb-dev libharfbuzz-dev
  texlive-latex-base
  clang clang-format libclang-rt-14-dev
  locales python3 time
  python3-sympy python3-mpmath
  poppler-utils
  dpkg-dev lintian appstream desktop-file-utils librsvg2-bin groff-base
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A German locale, so the tests can show that number texts do not depend on it.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  as_root sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi

# node and npm for KaTeX, which reads the LaTeX that Tirak writes in the tests. A node
# installed from elsewhere brings its own npm, which Debian's npm package would
# conflict with: Debian's are installed only where there is no npm at all.
if ! command -v npm >/dev/null 2>&1; then
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends nodejs npm
fi
# KaTeX as the lock file pins it, installed again only when the lock file has changed.
latex="$(cd "$(dirname "$0")/../tests/latex" && pwd)"
if ! cmp -s "$latex/package-lock.json" "$latex/node_modules/.tirak-lock" 2>/dev/null; then
  (cd "$latex" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$latex/package-lock.json" "$latex/node_modules/.tirak-lock"
fi
