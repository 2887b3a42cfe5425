#!/bin/sh
# Merges the logs of make_collection --layouts shards into one, by index:
#
#   tools/merge_layout_logs.sh MIN OUT LOG...
#
# whole lines only (a shard still running may be writing one), and the game
# of a proved layout kept only when it has MIN steps or more: the others'
# lengths and bounds stay, and the file stays small enough to commit (the
# games of a sample of 20 000 take about 9 MB).  --write takes the longest
# of OUT after --hardest.
set -eu
[ $# -ge 3 ] || { echo "usage: merge_layout_logs.sh MIN OUT LOG..." >&2; exit 2; }
min=$1 out=$2
shift 2
for log; do
    if [ -n "$(tail -c 1 "$log")" ]; then sed '$d' "$log"; else cat "$log"; fi
done | awk -v min="$min" '
    NF < 33 || $30 != "|" || $33 != "|" { print "not a line of a layout log: " $0 > "/dev/stderr"; bad = 1; exit 1 }
    $2 == "proved" && $31 < min { line = $1; for (i = 2; i <= 33; i++) line = line " " $i; print line; next }
    { print }
    END { exit bad }' | sort -n -k1,1 > "$out.new"
mv "$out.new" "$out"
