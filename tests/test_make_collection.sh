#!/bin/sh
# make_collection --write: an id belongs to its puzzle for good.  From the
# committed logs it writes the committed collection again, byte for byte;
# over data written before (two later puzzles as C001 and C002, the other
# way round) it keeps their ids and gives the rest the next ones, in the
# order their candidates were drawn.  The logs are the first run's, the run
# that tried again at 60 s, and the sample of puzzle 1's kinds.
# usage: test_make_collection.sh MAKE_COLLECTION SOURCE_DIR
set -eu
tool=$1
src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dir=$src/tools/collection_logs
# As many of the sample's longest as the collection's own update takes.
hardest=$(sed -n 's/^hardest_from=[0-9]* hardest=\([0-9]*\) .*/\1/p' "$src/tools/update_collection.sh")
[ -n "$hardest" ] || { echo "no hardest= in tools/update_collection.sh" >&2; exit 1; }
logs="$dir/seed30-worker0.log $dir/seed30-worker1.log $(ls "$dir"/seed30-60s-worker*.log)
    --hardest $hardest $dir/set1-sample-seed1.log"
data=puzzle/collection_data.inc
entries() { grep '^{"C' "$1"; }
without_id() { sed 's/^{"C[0-9]*", //'; }
count=$(entries "$src/$data" | wc -l)

mkdir -p "$tmp/a/puzzle"
cp "$src/$data" "$tmp/a/$data"
"$tool" --write "$tmp/a" --count "$count" $logs
cmp "$tmp/a/$data" "$src/$data"
diff -r "$tmp/a/solver/collection" "$src/solver/collection"

mkdir -p "$tmp/b/puzzle"
{
    head -n 3 "$src/$data"
    entries "$src/$data" | tail -n 1 | sed 's/^{"C[0-9]*"/{"C001"/'
    entries "$src/$data" | tail -n 2 | head -n 1 | sed 's/^{"C[0-9]*"/{"C002"/'
} > "$tmp/b/$data"
"$tool" --write "$tmp/b" --count 4 $logs
entries "$tmp/b/$data" | cut -c1-7 | tr '\n' ' ' | grep -qx '{"C001" {"C002" {"C003" {"C004" '
# The first two proved candidates, as a collection written afresh has them.
mkdir -p "$tmp/e/puzzle"
head -n 3 "$src/$data" > "$tmp/e/$data"
"$tool" --write "$tmp/e" --count 2 $logs
{
    entries "$src/$data" | tail -n 1
    entries "$src/$data" | tail -n 2 | head -n 1
    entries "$tmp/e/$data"
} | without_id > "$tmp/expected"
entries "$tmp/b/$data" | without_id | cmp - "$tmp/expected"
# A puzzle of the data the logs never proved is not dropped in silence.
sed -i '/^{"C001"/s/}}, {[0-9]*/}}, {99/' "$tmp/b/$data"
if "$tool" --write "$tmp/b" --count 4 $logs 2>/dev/null; then
    echo "a puzzle missing from the logs was dropped" >&2
    exit 1
fi
# Nor is a log line whose pieces are no puzzle believed: the first proved
# candidate with its second piece moved onto its first writes nothing.
mkdir -p "$tmp/c/puzzle"
head -n 3 "$src/$data" > "$tmp/c/$data"
cp "$tmp/c/$data" "$tmp/c/before"
awk '$2 == "proved" && !done { $6 = $3; $7 = $4; $8 = $5; done = 1 } { print }' \
    "$src/tools/collection_logs/seed30-worker0.log" > "$tmp/c/bad.log"
if "$tool" --write "$tmp/c" --count 4 "$tmp/c/bad.log" 2>"$tmp/c/err"; then
    echo "a layout that is no puzzle was written" >&2
    exit 1
fi
grep -q "is no puzzle" "$tmp/c/err"
cmp "$tmp/c/$data" "$tmp/c/before"
[ ! -e "$tmp/c/solver" ]
echo "ids kept, bad layouts refused"
