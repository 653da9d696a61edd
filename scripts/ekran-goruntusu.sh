#!/usr/bin/env bash
# Screenshots of the result grid, the basket and the equivalents window (and the opening, stock
# and finance pages) of the three demo roles, taken on a virtual X screen of 1366x768, the most
# common laptop screen, with a window manager that maximises the main window as a desktop would.
#
#   scripts/ekran-goruntusu.sh [output folder] [search text]
#
# Output (default build/ekran-goruntusu): <role>/0-giris.png, 1-acilis.png, 2-arama.png,
# 3-muadil.png, 4-sepet.png, 5-stok.png, 6-finans.png. A small demo database of its own is built
# in a temporary folder (DEMO_URUN products, default 3000), so the run touches nothing else.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
BIN="$BUILD_DIR/bin"
OUT=$(realpath -m "${1:-$BUILD_DIR/ekran-goruntusu}")
ARANAN=${2:-FREN}
EKRAN=${EKRAN:-1366x768}

scripts/install-deps.sh
[ -f "$BUILD_DIR/CMakeCache.txt" ] || scripts/build.sh
cmake --build "$BUILD_DIR" --target app_ekran_goruntusu b2b-demodata b2b-ayar
PROG=$(find "$BUILD_DIR" -type f -name app_ekran_goruntusu -perm -u+x | head -n1)

IS=$(mktemp -d)
trap 'rm -rf "$IS"' EXIT
"$BIN/b2b-demodata" --products "${DEMO_URUN:-3000}" --out "$IS/sirket.db" > /dev/null

# istasyon <role> <login mode: 1 customer, 0 representative> <user code>
istasyon() {
  local dir="$IS/istasyonlar/$1"
  mkdir -p "$dir"
  printf '[Istasyon]\nGirisModu=%s\nTerminalNo=1\nKullaniciKodu=%s\n' "$2" "$3" > "$dir/Istasyon.ini"
  "$BIN/b2b-ayar" --klasor "$dir" --embedded ../../sirket.db > /dev/null
}
istasyon bayi 1 B0001
istasyon temsilci 0 plasiyer1
istasyon ofis 0 ofis

cat > "$IS/calistir.sh" <<EOF
#!/usr/bin/env bash
set -u
openbox > /dev/null 2>&1 &
WM=\$!
sleep 1
export QT_QPA_PLATFORM=xcb
rc=0
for rol_kod_sifre in "bayi B0001 bayi1" "temsilci plasiyer1 pls1" "ofis ofis ofis1"; do
  set -- \$rol_kod_sifre
  echo "== \$1"
  mkdir -p "$OUT/\$1"
  "$(realpath "$PROG")" "$IS/istasyonlar/\$1" "\$2" "\$3" "$OUT/\$1" "$ARANAN" || rc=\$?
done
kill \$WM
exit \$rc
EOF
chmod +x "$IS/calistir.sh"
xvfb-run -a -s "-screen 0 ${EKRAN}x24" "$IS/calistir.sh"
echo "Ekran görüntüleri: $OUT"
