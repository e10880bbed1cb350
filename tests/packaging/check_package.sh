#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb from a build tree, then checks it as apt would see it: its
# files, its dependencies, the desktop entry and metainfo it installs, the
# hardening of its binary, lintian's verdict, and that the installed program
# starts.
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
depends_on() { grep -qE "(^|, )$1( |,|$)" <<<"$depends"; }
for needed in fonts-liberation2 fonts-dejavu-extra fonts-sil-harmattan qt6-translations-l10n \
              libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libcups2; do
  depends_on "$needed" || fail "Depends lacks $needed: $depends"
done

# Each face that the font substitutions name (src/runtime/fonts.cpp), in the
# weights the windows use, is a file of a package that the .deb depends on, so
# that a fresh machine draws with it rather than with a fontconfig fallback.
for face in "DejaVu Sans Condensed" "DejaVu Sans Condensed:bold" "Liberation Sans" "Liberation Sans:bold" \
            "Harmattan:bold"; do
  file=$(fc-match -f '%{file}' "$face")
  [ "$(fc-match -f '%{family}' "$face" | grep -c "${face%%:*}")" -eq 1 ] || fail "no installed face $face (got $file)"
  package=$(dpkg -S "$file" | cut -d: -f1)
  depends_on "$package" || fail "$face comes from $package, which Depends lacks"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
id=org.example.Tarakumi
doc=usr/share/doc/tarakumi
for file in usr/bin/tarakumi usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/48x48/apps/$id.png \
            usr/share/icons/hicolor/256x256/apps/$id.png usr/share/man/man1/tarakumi.1.gz \
            $doc/copyright $doc/changelog.gz; do
  [ -e "$root/$file" ] || fail "the package lacks /$file"
done
# The printing module, which the program opens at its first print.
compgen -G "$root/usr/lib/tarakumi/modules/tarakumi-print.so" >/dev/null \
  || compgen -G "$root/usr/lib/*/tarakumi/modules/tarakumi-print.so" >/dev/null \
  || fail "the package lacks the printing module"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml" >/dev/null \
  || fail "metainfo"

# The release history ends with this release.
zcat "$root/$doc/changelog.gz" >"$work/changelog"
version=$(dpkg-deb -f "$deb" Version)
logged=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$logged" = "$version" ] || fail "the changelog's latest release is $logged, the package's $version"

# The binary as Debian's hardening flags build it: PIE, relro and bind-now,
# the stack protector; no RUNPATH; stripped. (Fortify shows only where a
# fortifiable libc function is called; lintian below judges that.)
binary="$root/usr/bin/tarakumi"
dynamic=$(readelf -dW "$binary")
grep -qE 'FLAGS_1.*\bPIE\b' <<<"$dynamic" || fail "the binary is not PIE"
grep -qE 'FLAGS_1.*\bNOW\b' <<<"$dynamic" || fail "the binary is not linked with bind-now"
grep -q GNU_RELRO <<<"$(readelf -lW "$binary")" || fail "the binary has no relro segment"
! grep -qE '\((RUNPATH|RPATH)\)' <<<"$dynamic" || fail "the binary carries a RUNPATH: $(grep -E 'R(UN)?PATH' <<<"$dynamic")"
grep -q __stack_chk_fail <<<"$(readelf --dyn-syms -W "$binary")" || fail "the binary has no stack protector"
! grep -q '\.symtab' <<<"$(readelf -SW "$binary")" || fail "the binary is not stripped"

# Lintian as a sponsor runs it. Any error or warning fails; the pedantic and
# informational tags that may stay are these, each with its reason:
allowed_tags=(
  # CPack strips with plain strip, which keeps the compilers' identification
  # strings in .comment (a few hundred bytes); only dh_strip removes them.
  binary-has-unneeded-section
)
lintian --pedantic --display-info --display-experimental --fail-on none --tag-display-limit 0 "$deb" \
  >"$work/lintian.log" 2>"$work/lintian.err" || { cat "$work/lintian.err" >&2; fail "lintian did not run"; }
while read -r severity _ tag _; do
  case $severity in
    E: | W:) fail "lintian: $(cat "$work/lintian.log")" ;;
    I: | P: | X:)
      [[ " ${allowed_tags[*]} " == *" $tag "* ]] || fail "lintian: $tag is not a listed tag: $(cat "$work/lintian.log")" ;;
  esac
done <"$work/lintian.log"
echo "lintian: $(wc -l <"$work/lintian.log") listed tag(s), no error or warning"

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
