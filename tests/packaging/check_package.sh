#!/usr/bin/env bash
# Builds the .deb from a build tree, then checks it as apt would see it: its
# files, its dependencies, the desktop entry and metainfo it installs, and
# that the installed program starts.
#
#   check_package.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
deb=$(ls "$work"/tarakumi_*.deb)
echo "built $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-liberation2 fonts-dejavu-core qt6-translations-l10n \
              libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libcups2; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
id=org.example.Tarakumi
for file in usr/bin/tarakumi usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/48x48/apps/$id.png \
            usr/share/icons/hicolor/256x256/apps/$id.png; do
  [ -e "$root/$file" ] || fail "the package lacks /$file"
done
# The printing module, which the program opens at its first print.
compgen -G "$root/usr/lib/*tarakumi/tarakumi-print.so" >/dev/null || compgen -G "$root/usr/lib/*/tarakumi/tarakumi-print.so" >/dev/null \
  || fail "the package lacks the printing module"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml" >/dev/null \
  || fail "metainfo"

# apt's view: every dependency can be had on this system (already installed,
# or from the archive). Only root may ask dpkg.
if [ "$(id -u)" -eq 0 ]; then
  dpkg --dry-run -i "$deb" >/dev/null 2>&1 \
    || apt-get install --simulate -q "$deb" >/dev/null \
    || fail "its dependencies cannot be met"
fi

# The installed program starts and keeps running until it is stopped.
status=0
QT_QPA_PLATFORM=offscreen timeout 4 "$root/usr/bin/tarakumi" >"$work/run.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$work/run.log" >&2; fail "the installed program ended with status $status"; }
echo "package checks passed"
