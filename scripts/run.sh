#!/usr/bin/env bash
# Sets everything up and starts the program on the embedded demo database.
#
#   scripts/run.sh [bayi|temsilci|ofis] [program options]
#
# The first run builds the demo company database (demo/sirket.db) and three demo workstations
# (demo/istasyonlar/<role>): a dealer's, a sales representative's and an office user's. Each has
# its own Ayarlar.ini and workstation record, so the three can run side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
BIN="$BUILD_DIR/bin"
DEMO="$PWD/demo"
ROL=bayi
case "${1:-}" in
  bayi|temsilci|ofis) ROL=$1; shift ;;
esac

mkdir -p "$DEMO/istasyonlar"
if [ ! -f "$DEMO/sirket.db" ]; then
  echo "Demo şirket veritabanı hazırlanıyor (20.000 ürün)..."
  "$BIN/b2b-demodata" --products "${DEMO_URUN:-20000}" --out "$DEMO/sirket.db"
fi

# istasyon <folder> <login mode: 1 customer, 0 representative> <terminal> <user code>
istasyon() {
  local dir="$DEMO/istasyonlar/$1"
  mkdir -p "$dir"
  if [ ! -f "$dir/Istasyon.ini" ]; then
    printf '[Istasyon]\nGirisModu=%s\nTerminalNo=%s\nKullaniciKodu=%s\n' "$2" "$3" "$4" > "$dir/Istasyon.ini"
  fi
  if [ ! -f "$dir/Ayarlar.ini" ]; then
    "$BIN/b2b-ayar" --klasor "$dir" --embedded ../../sirket.db > /dev/null
  fi
}
istasyon bayi 1 1 B0001
istasyon temsilci 0 1 plasiyer1
istasyon ofis 0 1 ofis

echo "İş istasyonu: $ROL (giriş bilgileri README.md dosyasında, 'Demo logins')"
exec "$BIN/tervana-b2b" --istasyon "$DEMO/istasyonlar/$ROL" "$@"
