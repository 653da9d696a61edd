#!/usr/bin/env bash
# A PostgreSQL server of our own for the benchmarks' peer: Debian's PostgreSQL on loopback, with
# a data folder of its own, started before the given command and stopped after it. Nothing is
# installed or downloaded here (scripts/install-deps.sh brings the package).
#
#   scripts/pg-es.sh KOMUT [ARGÜMAN...]
#   B2B_BENCH_URUN=1000000 scripts/pg-es.sh build/bench/catalogue_search_bench
#
# The command finds the server in B2B_BENCH_PG (a libpq connection string). Without a server
# program the command still runs, without B2B_BENCH_PG, and the benchmark skips the peer.
#
# B2B_PG_VERI  data folder to keep between runs (the loaded catalogue is then reused);
#              unset: a temporary folder, removed afterwards.
# B2B_PG_PORT  port on 127.0.0.1, 54329 unless given.
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "Kullanım: $0 KOMUT [ARGÜMAN...]" >&2
  exit 2
fi

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "PostgreSQL sunucusu kurulu değil (postgresql paketi); eş ölçümü atlanıyor." >&2
  unset B2B_BENCH_PG
  exec "$@"
fi

port=${B2B_PG_PORT:-54329}
kalici=${B2B_PG_VERI:-}
if [ -n "$kalici" ]; then
  veri=$kalici
  mkdir -p "$veri"
else
  veri=$(mktemp -d /tmp/b2b-pg-es.XXXXXX)
fi

# The server refuses to run as root: as root it runs as the package's own user.
calistir=()
if [ "$(id -u)" -eq 0 ]; then
  kullanici=postgres
  id -u "$kullanici" >/dev/null 2>&1 || kullanici=nobody
  chown "$kullanici" "$veri"
  chmod 700 "$veri"
  calistir=(runuser -u "$kullanici" --)
fi

durdur() {
  if [ -f "$veri/postmaster.pid" ]; then
    "${calistir[@]}" "$bin/pg_ctl" -D "$veri" -m fast -w stop >/dev/null 2>&1 || true
  fi
  if [ -z "$kalici" ]; then
    rm -rf "$veri"
  fi
}
trap durdur EXIT INT TERM

if [ ! -f "$veri/PG_VERSION" ]; then
  # Trust is enough: the server listens on loopback only and lives as long as this script.
  "${calistir[@]}" "$bin/initdb" -D "$veri" -U b2b --auth=trust --locale=C --encoding=UTF8 >/dev/null
  cat >>"$veri/postgresql.conf" <<EOF
listen_addresses = '127.0.0.1'
unix_socket_directories = ''
port = $port
# Tuned as a user who reads more than writes would tune it on this machine.
shared_buffers = 2GB
effective_cache_size = 8GB
work_mem = 64MB
maintenance_work_mem = 1GB
random_page_cost = 1.1
jit = off
# A throw-away copy of generated data: the load need not survive a crash.
fsync = off
synchronous_commit = off
full_page_writes = off
wal_level = minimal
max_wal_senders = 0
max_wal_size = 4GB
logging_collector = off
EOF
fi

"${calistir[@]}" "$bin/pg_ctl" -D "$veri" -l "$veri/sunucu.log" -w -t 60 start >/dev/null
export B2B_BENCH_PG="host=127.0.0.1 port=$port user=b2b dbname=postgres"
echo "PostgreSQL $("$bin/postgres" --version | awk '{print $3}') 127.0.0.1:$port, veri $veri" >&2
set +e
"$@"
rc=$?
set -e
exit $rc
