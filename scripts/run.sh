#!/usr/bin/env bash
# Sets everything up and starts the program on the embedded demo database.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
exec "$BUILD_DIR/bin/tervana-b2b" "$@"
