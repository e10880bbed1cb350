# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages the program needs, in one place.
# Sourced by the set-up scripts; a list of names, nothing else.
# shellcheck shell=bash disable=SC2034

# To build the program and run it on a desktop (on Wayland desktops it needs
# Qt's Wayland platform plugin).
BUILD_PACKAGES=(
  cmake make g++ pkg-config qt6-base-dev libcups2-dev libxcb1-dev
  fonts-liberation2 fonts-dejavu-extra fonts-sil-harmattan qt6-translations-l10n qt6-wayland
)

# To ask an X display whether it answers.
DISPLAY_CHECK_PACKAGES=(x11-utils)

# To show the program on a virtual display where there is none, and take a
# picture of it.
VIRTUAL_DISPLAY_PACKAGES=(xvfb xauth openbox x11-utils xdotool imagemagick)

# Everything run.sh may need, whichever way it shows the program.
RUN_PACKAGES=("${BUILD_PACKAGES[@]}" "${VIRTUAL_DISPLAY_PACKAGES[@]}")

# To build and pass the test suite, on top of the above.
TEST_PACKAGES=(
  clang libclang-rt-14-dev libbenchmark-dev
  locales
  cups printer-driver-cups-pdf poppler-utils
  desktop-file-utils appstream dpkg-dev debhelper file lintian
  icewm twm xfwm4 weston mutter
  dbus-daemon dbus-x11 at-spi2-core python3-pyatspi
  shellcheck
)

# To take the screenshots under a dark desktop theme, on top of the above.
SCREENSHOT_PACKAGES=(qt6-gtk-platformtheme)

# For the long session driven from outside (scripts/soak.sh), on top of the
# test packages: the backtraces of a lost program's core.
SOAK_PACKAGES=(gdb)
