#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The parts of src/ include one another only the way they link:
# runtime <- {sheet, shell} <- app. Of the sheets the shell takes only the
# header that names a sheet's kind, which has nothing to link. Any include
# across or back up is named here, and the check fails.
#
#   check_layers.sh SOURCE_DIR
set -uo pipefail
src=$1/src

# The folders a part's files may include from.
allowed_for() {
  case $1 in
    runtime) echo "runtime" ;;
    sheet) echo "runtime sheet" ;;
    shell) echo "runtime shell resources" ;;
    app) echo "runtime sheet shell app" ;;
  esac
}

status=0
for part in runtime sheet shell app; do
  allowed=" $(allowed_for "$part") "
  seen=0
  while IFS= read -r hit; do
    seen=$((seen + 1))
    header=${hit#*#include \"}
    header=${header%%\"*}
    folder=${header%%/*}
    [ "$folder" != "$header" ] || continue
    [ "$part/$header" != shell/sheet/sheet_kind.h ] || continue
    case $allowed in
      *" $folder "*) ;;
      *) echo "src/${hit%%:#include*}: $part includes $header"; status=1 ;;
    esac
  done < <(cd "$src" && grep -rnE '^#include "' "$part")
  if [ "$seen" -eq 0 ]; then
    echo "src/$part: no includes found; is the source folder right?"
    status=1
  fi
done
[ "$status" -ne 0 ] || echo "the parts include one another only downwards"
exit "$status"
