#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the program twice (plain, and with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs the whole suite on
# both builds (the presets plain and sanitized of CMakePresets.json, warnings
# as errors). Any sanitizer report fails the run, and so does shellcheck on any
# script.
set -euo pipefail
# shellcheck source=lib/common.sh
source "$(dirname "$0")/lib/common.sh"
# shellcheck source=lib/private-cups.sh
source "$TOP/scripts/lib/private-cups.sh"

# The printing tests need a private CUPS server with a cups-pdf queue, and
# cups-pdf runs only as root: as anyone else they could only skip, so the test
# command stops at once instead, by hand as in CI.
if [ "$(id -u)" -ne 0 ]; then
  say "The printing tests need a private CUPS server, which needs root (cups-pdf runs only as root)."
  say "Run the test command as root: sudo $0"
  exit 1
fi

ensure_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

plain="$TOP/build/test-plain"
sanitized="$TOP/build/test-sanitized"

say "Shell scripts (shellcheck)"
(cd "$TOP" && shellcheck -x scripts/*.sh scripts/lib/*.sh tests/*.sh tests/*/*.sh fuzz/*.sh .ci/run)

say "Plain build (g++) in $plain"
build_preset plain

say "Sanitized build (clang, ASan + UBSan, fuzz targets) in $sanitized"
build_preset sanitized

# The printing tests print on the default printer of a private CUPS server
# (a cups-pdf queue); the machine's own CUPS is left alone.
cups_root=$(mktemp -d)
trap 'private_cups_stop; rm -rf "$cups_root"' EXIT
if ! private_cups_start "$cups_root"; then
  say "The printing tests need the private CUPS server, which did not start (see above)."
  exit 1
fi
say "Private CUPS server for the printing tests: $CUPS_SERVER"
# The printing cases fail rather than skip if the server goes away.
export TARAKUMI_REQUIRE_PRINTING=1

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
