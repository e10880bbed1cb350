# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages the program needs, in one place.
# Sourced by the set-up scripts; a list of names, nothing else.

# To build and run the program (and show it on a virtual display when there is
# none; on Wayland desktops it needs Qt's Wayland platform plugin).
RUN_PACKAGES=(
  cmake make g++ pkg-config qt6-base-dev libcups2-dev libxcb1-dev
  fonts-liberation2 fonts-dejavu-extra fonts-sil-harmattan qt6-translations-l10n qt6-wayland
  xvfb xauth openbox x11-apps x11-utils xdotool imagemagick
)

# To build and pass the test suite, on top of the above.
TEST_PACKAGES=(
  clang libclang-rt-14-dev libbenchmark-dev
  cups printer-driver-cups-pdf poppler-utils
  desktop-file-utils appstream dpkg-dev file lintian
  icewm twm weston
  dbus-daemon at-spi2-core python3-pyatspi
)

# To take the screenshots under a dark desktop theme, on top of the above.
SCREENSHOT_PACKAGES=(qt6-gtk-platformtheme)

# For the long session driven from outside (scripts/soak.sh), on top of the
# test packages: the backtraces of a lost program's core.
SOAK_PACKAGES=(gdb)
