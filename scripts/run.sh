#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

ensure_packages "${RUN_PACKAGES[@]}"
build="$TOP/build/release"
say "Building in $build"
configure_and_build "$build" -DCMAKE_BUILD_TYPE=Release
say "Starting the program"
exec "$build/src/shell/tarakumi" "$@"
