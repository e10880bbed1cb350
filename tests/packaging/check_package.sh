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
for needed in fonts-liberation2 fonts-dejavu-extra fonts-sil-harmattan qt6-translations-l10n \
              libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libcups2; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

# Each face that the font substitutions name (src/runtime/fonts.cpp), in the
# weights the windows use, is a file of a package that the .deb depends on, so
# that a fresh machine draws with it rather than with a fontconfig fallback.
for face in "DejaVu Sans Condensed" "DejaVu Sans Condensed:bold" "Liberation Sans" "Liberation Sans:bold" \
            "Harmattan:bold"; do
  file=$(fc-match -f '%{file}' "$face")
  [ "$(fc-match -f '%{family}' "$face" | grep -c "${face%%:*}")" -eq 1 ] || fail "no installed face $face (got $file)"
  package=$(dpkg -S "$file" | cut -d: -f1)
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "$face comes from $package, which Depends lacks"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
id=org.example.Tarakumi
for file in usr/bin/tarakumi usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/48x48/apps/$id.png \
            usr/share/icons/hicolor/256x256/apps/$id.png; do
  [ -e "$root/$file" ] || fail "the package lacks /$file"
done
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
