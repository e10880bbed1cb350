#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the splash picture and the window icons into resources/ with a small
# Qt program of ours (tools/make_art). Run it again after changing the art;
# its output is committed, so building the program does not need it.
set -euo pipefail
# shellcheck source=lib/common.sh
source "$(dirname "$0")/lib/common.sh"

ensure_packages cmake g++ qt6-base-dev fonts-dejavu-core fonts-liberation2
build="$TOP/build/make-art"
say "Building the drawing tool in $build"
cmake -S "$TOP/tools/make_art" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel "$(nproc)" >/dev/null
say "Drawing into $TOP/resources"
QT_QPA_PLATFORM=offscreen "$build/make_art" "$TOP/resources"
