#!/usr/bin/env bash
# Installs what is missing, builds the program twice (plain, and with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs the whole suite on
# both builds. Any sanitizer report fails the run.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

ensure_packages "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

plain="$TOP/build/test-plain"
sanitized="$TOP/build/test-sanitized"

say "Plain build (g++) in $plain"
configure_and_build "$plain" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARAKUMI_BENCH=ON

say "Sanitized build (clang, ASan + UBSan, fuzz targets) in $sanitized"
CC=clang CXX=clang++ configure_and_build "$sanitized" -DCMAKE_BUILD_TYPE=Debug \
  -DTARAKUMI_SANITIZE=ON -DTARAKUMI_FUZZ=ON

export QT_QPA_PLATFORM=offscreen
say "Tests on the plain build"
ctest --test-dir "$plain" --output-on-failure --parallel "$(nproc)"

say "Tests on the sanitized build"
ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0" \
LSAN_OPTIONS="suppressions=$TOP/tests/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
  ctest --test-dir "$sanitized" --output-on-failure --parallel "$(nproc)"
