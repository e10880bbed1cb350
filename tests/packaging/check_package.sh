#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package the Debian way (dpkg-buildpackage from an orig
# tarball and debian/), twice in two folders with the same SOURCE_DATE_EPOCH,
# and checks it as a sponsor and apt would: the two builds are identical,
# lintian finds no error or warning in the .changes, and the .deb has its
# files, its dependencies, a valid desktop entry and metainfo, a hardened
# binary, no build path in any file, and an installed program that starts and
# answers --version with the project's version.
#
#   check_package.sh SOURCE_DIR PROJECT_VERSION
set -euo pipefail
source_dir=$1
project_version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

# One version: debian/changelog's upstream part is the project's version.
package_version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
[ "${package_version%-*}" = "$project_version" ] \
  || fail "debian/changelog is at $package_version, the project at $project_version"
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Timestamp)

# The source's files: those git knows (and new ones not ignored) in a clone,
# otherwise everything but build trees.
source_files() {
  if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard
  else
    (cd "$source_dir" && find . -path ./.git -prune -o -path './build*' -prune -o -path './obj-*' -prune \
       -o -path ./debian/tarakumi -prune -o -path ./debian/.debhelper -prune -o -type f -printf '%P\0')
  fi
}

# unpack_source FOLDER: the orig tarball and the unpacked tree beside it.
unpack_source() {
  local folder=$1 tree=$1/tarakumi-$project_version
  mkdir -p "$tree"
  source_files | (cd "$source_dir" && while IFS= read -r -d '' file; do
    [ -e "$file" ] && printf '%s\0' "$file"
  done) | (cd "$source_dir" && tar --null -T - -cf -) | tar -xf - -C "$tree"
  tar -C "$folder" --exclude="tarakumi-$project_version/debian" --sort=name --mtime="@$SOURCE_DATE_EPOCH" \
    --owner=0 --group=0 --numeric-owner -czf "$folder/tarakumi_$project_version.orig.tar.gz" \
    "tarakumi-$project_version"
}

# build_in FOLDER [DEB_BUILD_OPTIONS]: dpkg-buildpackage -us -uc, its log in FOLDER/build.log.
build_in() {
  local folder=$1 options="parallel=4 ${2:-}"
  unpack_source "$folder"
  (cd "$folder/tarakumi-$project_version" && DEB_BUILD_OPTIONS=$options dpkg-buildpackage -us -uc) \
    >"$folder/build.log" 2>&1 || { tail -n 60 "$folder/build.log" >&2; fail "dpkg-buildpackage failed in $folder"; }
}

# The first build runs the headless tests (dh_auto_test); the second, in a
# folder of another name and depth, skips them, which must not change the package.
first=$work/first
second=$work/second/a/deeper/folder
build_in "$first"
build_in "$second" nocheck
grep -qE '^ *[0-9]+% tests passed, 0 tests failed' "$first/build.log" \
  || fail "dh_auto_test ran no tests: $(grep -E 'tests passed|No tests' "$first/build.log")"
built=("$first"/*.deb "$first"/*.changes)
echo "built ${built[*]##*/}"

# The hardening flags once in each compile line (dh gives them; the upstream
# build must not add them again).
compile_line=$(grep -m1 -E ' -c [^ ]*printing\.cpp( |$)' "$first/build.log") || fail "no compile line for printing.cpp"
[ "$(grep -o -- '-fstack-protector-strong' <<<"$compile_line" | wc -l)" -eq 1 ] \
  || fail "the hardening flags are not given exactly once: $compile_line"

# Reproducible: the same packages, bit for bit, from both folders.
for deb in "$first"/*.deb; do
  other=$second/$(basename "$deb")
  [ -e "$other" ] || fail "the second build made no $(basename "$deb")"
  if ! cmp -s "$deb" "$other"; then
    if command -v diffoscope >/dev/null 2>&1; then
      diffoscope --text - "$deb" "$other" >&2 || true
    else
      mkdir -p "$work/diff/a" "$work/diff/b"
      dpkg-deb -R "$deb" "$work/diff/a"
      dpkg-deb -R "$other" "$work/diff/b"
      diff -r "$work/diff/a" "$work/diff/b" >&2 || true
    fi
    fail "$(basename "$deb") differs between two builds with the same SOURCE_DATE_EPOCH"
  fi
done
echo "the two builds are identical"

# Lintian as a sponsor runs it, on the whole upload. Any error or warning
# fails; the informational, pedantic and experimental tags that may stay are
# listed here with their reasons (none today: debian/*lintian-overrides give
# the reasons of the few overridden ones).
allowed_tags=()
changes=$(ls "$first"/*.changes)
lintian --pedantic --display-info --display-experimental --fail-on none --tag-display-limit 0 "$changes" \
  >"$work/lintian.log" 2>"$work/lintian.err" || { cat "$work/lintian.err" >&2; fail "lintian did not run"; }
while read -r severity _ _ tag _; do
  case $severity in
    E: | W:) fail "lintian: $(cat "$work/lintian.log")" ;;
    I: | P: | X:)
      [[ " ${allowed_tags[*]} " == *" $tag "* ]] || fail "lintian: $tag is not a listed tag: $(cat "$work/lintian.log")" ;;
  esac
done < <(sed -E 's/^([A-Z]:) ([^ ]+) source:/\1 \2 source/' "$work/lintian.log" | sed -E 's/^([A-Z]:) ([^: ]+):/\1 \2 binary/')
echo "lintian: $(wc -l <"$work/lintian.log") listed tag(s), no error or warning"

deb=$(ls "$first"/tarakumi_*_*.deb)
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
module=$(cd "$root" && compgen -G "usr/lib/*/tarakumi/modules/tarakumi-print.so") || fail "the package lacks the printing module"
for file in usr/bin/tarakumi usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/48x48/apps/$id.png \
            usr/share/icons/hicolor/256x256/apps/$id.png usr/share/man/man1/tarakumi.1.gz \
            $doc/copyright $doc/changelog.Debian.gz; do
  [ -e "$root/$file" ] || fail "the package lacks /$file"
done
# The release history once: Debian's changelog, no upstream one beside it.
[ ! -e "$root/$doc/changelog.gz" ] || fail "an upstream changelog.gz beside changelog.Debian.gz"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml" >/dev/null \
  || fail "metainfo"

# The version made from the project's in the metainfo and the manual page,
# and the manual page names the printing module where it is.
grep -q "<release version=\"$project_version\"" "$root/usr/share/metainfo/$id.metainfo.xml" \
  || fail "the metainfo's release is not $project_version"
manual=$(zcat "$root/usr/share/man/man1/tarakumi.1.gz")
grep -q "^\.TH TARAKUMI 1 .*\"Tarakumi $project_version\"" <<<"$manual" || fail "the manual page is not of $project_version"
grep -qF "/${module%/tarakumi-print.so}/tarakumi\\-print.so" <<<"$manual" || fail "the manual page's FILES lacks /$module"

# No build path in any installed file (the debug symbols included).
dpkg-deb -x "$(ls "$first"/tarakumi-dbgsym_*.deb)" "$work/dbgsym"
for tree in "$root" "$work/dbgsym"; do
  if grep -rlF -e "$work" -e "$source_dir" "$tree" >"$work/paths"; then
    fail "a build path is in $(tr '\n' ' ' <"$work/paths")"
  fi
done

# The binary as Debian's hardening flags build it: PIE, relro and bind-now,
# the stack protector; no RUNPATH; stripped. (Fortify shows only where a
# fortifiable libc function is called; lintian above judges that.)
binary="$root/usr/bin/tarakumi"
dynamic=$(readelf -dW "$binary")
grep -qE 'FLAGS_1.*\bPIE\b' <<<"$dynamic" || fail "the binary is not PIE"
grep -qE 'FLAGS_1.*\bNOW\b' <<<"$dynamic" || fail "the binary is not linked with bind-now"
grep -q GNU_RELRO <<<"$(readelf -lW "$binary")" || fail "the binary has no relro segment"
! grep -qE '\((RUNPATH|RPATH)\)' <<<"$dynamic" || fail "the binary carries a RUNPATH: $(grep -E 'R(UN)?PATH' <<<"$dynamic")"
grep -q __stack_chk_fail <<<"$(readelf --dyn-syms -W "$binary")" || fail "the binary has no stack protector"
! grep -q '\.symtab' <<<"$(readelf -SW "$binary")" || fail "the binary is not stripped"

# apt's view: every dependency can be had on this system (already installed,
# or from the archive). Only root may ask dpkg.
if [ "$(id -u)" -eq 0 ]; then
  dpkg --dry-run -i "$deb" >/dev/null 2>&1 \
    || apt-get install --simulate -q "$deb" >/dev/null \
    || fail "its dependencies cannot be met"
fi

# The installed program answers --version with no display, from the project's
# version, and otherwise starts and keeps running until it is stopped.
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$binary" --version) || fail "--version failed"
[ "$answer" = "tarakumi $project_version" ] || fail "--version says \"$answer\", not \"tarakumi $project_version\""
status=0
QT_QPA_PLATFORM=offscreen timeout 4 "$binary" >"$work/run.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$work/run.log" >&2; fail "the installed program ended with status $status"; }
echo "package checks passed"
