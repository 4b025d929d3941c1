#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the designer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
designer="${BUILD_DIR:-$root/build}/designer/Quorlin"
if [ -x "$designer" ]; then
  exec "$designer"
fi
echo "Everything is built; the designer program (Quorlin) is not part of the build yet."
