#!/bin/sh
# The English file against the code: lupdate run again over the same sources
# into a copy must change nothing (else a text was added, changed or removed
# without `update_translations`), and every message must have a finished
# English translation.
# Usage: test_translations.sh LUPDATE TS_FILE SOURCE_LIST [LUPDATE_OPTIONS...]
set -eu
lupdate=$1 ts=$2 list=$3
shift 3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
copy="$tmp/$(basename "$ts")"
cp "$ts" "$copy"
"$lupdate" -silent "$@" "@$list" -ts "$copy" 2>"$tmp/warnings" || {
  cat "$tmp/warnings"
  echo "lupdate failed"
  exit 1
}
# What lupdate cannot see is worth a look, though it loses no text.
cat "$tmp/warnings"
failed=0
if ! cmp -s "$ts" "$copy"; then
  diff -u "$ts" "$copy" | head -60
  echo "FAIL: $ts is out of date with the code: build update_translations"
  failed=1
fi
if grep -n -B3 'type="unfinished"\|type="vanished"\|type="obsolete"\|<translation></translation>\|<translation/>' "$copy"; then
  echo "FAIL: the messages above have no finished translation"
  failed=1
fi
[ "$failed" -eq 0 ] && echo "$(grep -c '<message' "$ts") messages, all translated, up to date"
exit "$failed"
