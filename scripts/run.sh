#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the designer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
# Every program lands in bin/; the designer finds the viewers beside itself there.
exec "${BUILD_DIR:-$root/build}/bin/Quorlin"
