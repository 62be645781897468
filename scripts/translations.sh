#!/usr/bin/env bash
# The English translations of the program's texts (Dutch is the source language).
# Usage: scripts/translations.sh update   brings translations/*.ts up to date with the sources
#                                          (new texts come in unfinished; translate them there)
#        scripts/translations.sh check    fails, naming them, when a text of the sources has
#                                          no English translation
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
# Qt 6's own, not the version chooser's lupdate on PATH.
lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || lupdate=$(command -v lupdate6 || command -v lupdate)
# Each catalog and the sources whose texts it holds.
catalogs=("veltrano:src" "veltrano-report:tools/veltrano-report")

extract() { # catalog folder target.ts
  # The include path lets lupdate see the classes, and so the contexts, of tr().
  "$lupdate" -silent -source-language nl_NL -target-language en_GB -locations none \
    -no-obsolete -I "$root/src" "$root/$2" -ts "$3"
}

case "${1:-check}" in
  update)
    for entry in "${catalogs[@]}"; do
      extract "${entry%%:*}" "${entry#*:}" "$root/translations/${entry%%:*}_en.ts"
    done ;;
  check)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    failed=0
    for entry in "${catalogs[@]}"; do
      name=${entry%%:*}
      cp "$root/translations/${name}_en.ts" "$work/"
      extract "$name" "${entry#*:}" "$work/${name}_en.ts"
      # A message whose translation is unfinished or empty, with its source text.
      missing=$(awk '/<source>/ { source = $0 }
                     /<translation type="unfinished"|<translation><\/translation>/ { print source }' \
                "$work/${name}_en.ts" | sed 's/^ *<source>//; s/<\/source>$//')
      if [ -n "$missing" ]; then
        echo "translations/${name}_en.ts: texts without an English translation" \
             "(run scripts/translations.sh update and translate them):" >&2
        printf '  %s\n' "$missing" >&2
        failed=1
      fi
    done
    exit "$failed" ;;
  *) echo "usage: $0 [update|check]" >&2; exit 2 ;;
esac
