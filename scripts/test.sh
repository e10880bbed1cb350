#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the program twice (plain, and with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs the whole suite on
# both builds. Any sanitizer report fails the run.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$TOP/scripts/lib/private-cups.sh"

ensure_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

plain="$TOP/build/test-plain"
sanitized="$TOP/build/test-sanitized"

say "Plain build (g++) in $plain"
configure_and_build "$plain" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARAKUMI_BENCH=ON

say "Sanitized build (clang, ASan + UBSan, fuzz targets) in $sanitized"
CC=clang CXX=clang++ configure_and_build "$sanitized" -DCMAKE_BUILD_TYPE=Debug \
  -DTARAKUMI_SANITIZE=ON -DTARAKUMI_FUZZ=ON

# The printing tests print on the default printer of a private CUPS server
# (a cups-pdf queue); the machine's own CUPS is left alone.
cups_root=$(mktemp -d)
trap 'private_cups_stop; rm -rf "$cups_root"' EXIT
if private_cups_start "$cups_root"; then
  say "Private CUPS server for the printing tests: $CUPS_SERVER"
else
  say "No private CUPS server: the printing tests that need one skip (and fail under CI)"
fi

export QT_QPA_PLATFORM=offscreen
say "Tests on the sanitized build"
ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0" \
LSAN_OPTIONS="suppressions=$TOP/tests/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
  ctest --test-dir "$sanitized" --output-on-failure --parallel "$(nproc)"

# The fuzz smoke run's final coverage, which ctest keeps to its log.
grep -h 'final coverage' "$sanitized"/Testing/Temporary/LastTest*.log 2>/dev/null | sed 's/^/==> /' || true

# The plain build last, so that the run ends with ctest's summary.
say "Tests on the plain build"
ctest --test-dir "$plain" --output-on-failure --parallel "$(nproc)"
