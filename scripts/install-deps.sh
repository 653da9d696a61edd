#!/usr/bin/env bash
# Installs the Debian packages the program, its tests and benchmarks need. Idempotent:
# with everything present it only checks and returns.
set -euo pipefail

PKGS=(
  cmake ninja-build ccache g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools qt6-svg-dev libqt6svg6
  libqt6sql6-sqlite libqt6sql6-odbc qtkeychain-qt6-dev
  qt6-multimedia-dev qt6-charts-dev qt6-webengine-dev
  libsqlite3-dev unixodbc-dev tdsodbc freetds-bin libsqliteodbc
  libxlsxwriter-dev libcurl4-openssl-dev dpkg-dev libssl-dev libgmp-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openbox poppler-utils python3 python3-aiosmtpd python3-pyftpdlib
  postgresql libpq-dev
)

missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Eksik paketler kuruluyor: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq || true
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# tdsodbc normally registers its driver; make sure the [FreeTDS] entry exists.
if command -v odbcinst >/dev/null && ! odbcinst -q -d 2>/dev/null | grep -q '^\[FreeTDS\]'; then
  if [ -f /usr/share/tdsodbc/odbcinst.ini ]; then
    SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO odbcinst -i -d -f /usr/share/tdsodbc/odbcinst.ini >/dev/null
  fi
fi
