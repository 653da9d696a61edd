#!/usr/bin/env bash
# Builds the Debian package, installs it with apt (which proves the dependencies it declares),
# starts the installed program offscreen until its login window shows, and removes it again.
# Needs root or passwordless sudo; skips with a reason otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=$(realpath "${BUILD_DIR:-build}")

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    SUDO="sudo"
  else
    echo "Paket denemesi atlandı: root değil ve parolasız sudo yok."
    exit 0
  fi
fi
if dpkg-query -W -f='${Status}' tervana-b2b 2>/dev/null | grep -q "install ok installed"; then
  echo "Paket denemesi atlandı: tervana-b2b bu makinede zaten kurulu, ona dokunulmaz."
  exit 0
fi

(cd "$BUILD_DIR" && rm -f tervana-b2b_*.deb && cpack -G DEB > cpack.log) || { cat "$BUILD_DIR/cpack.log"; exit 1; }
DEB=$(ls "$BUILD_DIR"/tervana-b2b_*.deb)
echo "Paket: $DEB"
dpkg-deb -f "$DEB" Depends

# Exactly the program, its launcher, b2b-ayar, the desktop entry and the icon.
beklenen="./usr/bin/b2b-ayar
./usr/bin/tervana-b2b
./usr/lib/tervana-b2b/tervana-b2b
./usr/share/applications/tervana-b2b.desktop
./usr/share/icons/hicolor/scalable/apps/tervana-b2b.svg"
icerik=$(dpkg-deb -c "$DEB" | awk '$1 !~ /^d/ {print $6}' | sort)
if [ "$icerik" != "$beklenen" ]; then
  echo "Paketin içeriği beklenenden farklı:"; echo "$icerik"; exit 1
fi

IS=$(mktemp -d)
PID=""
temizle() {
  [ -n "$PID" ] && kill "$PID" 2>/dev/null || true
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tervana-b2b > /dev/null 2>&1 || true
  rm -rf "$IS"
}
trap temizle EXIT

$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$DEB" > "$IS/apt.log" 2>&1 \
  || { cat "$IS/apt.log"; exit 1; }

# A workstation of its own; the login window comes before any database is opened.
mkdir -p "$IS/istasyon" "$IS/ev"
printf '[Istasyon]\nGirisModu=1\nTerminalNo=1\nKullaniciKodu=B0001\n' > "$IS/istasyon/Istasyon.ini"
/usr/bin/b2b-ayar --klasor "$IS/istasyon" --embedded sirket.db > /dev/null
HOME="$IS/ev" XDG_DATA_HOME="$IS/ev/veri" XDG_RUNTIME_DIR="$IS/ev" QT_QPA_PLATFORM=offscreen \
  QT_LOGGING_RULES="b2b.giris.info=true" /usr/bin/tervana-b2b --istasyon "$IS/istasyon" > "$IS/program.log" 2>&1 &
PID=$!
for _ in $(seq 1 120); do
  grep -q "Giriş penceresi açıldı" "$IS/program.log" && break
  kill -0 "$PID" 2>/dev/null || break
  sleep 0.5
done
if ! grep -q "Giriş penceresi açıldı" "$IS/program.log"; then
  echo "Kurulan program giriş penceresine ulaşmadı:"; cat "$IS/program.log"; exit 1
fi
kill "$PID"; wait "$PID" 2>/dev/null || true; PID=""
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tervana-b2b > /dev/null
! dpkg-query -W -f='${Status}' tervana-b2b 2>/dev/null | grep -q "install ok installed"
echo "Paket denemesi tamam: kuruldu, giriş penceresi açıldı, kaldırıldı."
