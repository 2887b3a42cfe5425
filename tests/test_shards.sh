#!/bin/sh
# make_collection --layouts: the coverings of one piece set proved in
# shards.  Six layouts of puzzle 1's kinds (drawn from seed 2: three
# unsolvable, three proved within a fraction of a second) make the tiny
# set.  A shard stopped in the middle of a line goes on after its last
# whole line and ends with the log of an unbroken run; GNU parallel runs
# three shards whose logs together are the one shard's, and with --resume
# runs none again; a shard run twice writes the same log.
# usage: test_shards.sh MAKE_COLLECTION
set -eu
tool=$1
# The memory each proof may hold (MB): the sanitizers' shadow memory counts
# in what the process holds, so their build gives more.
memory=${2:-256}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
shard() {
    log=$1
    shift
    "$tool" --layouts "$log" --set 1 --sample 6 --seed 2 --seconds 20 --memory "$memory" "$@"
}
fail() { echo "$*" >&2; exit 1; }

# Every covering of the left half by puzzle 1's kinds, each once.
[ "$("$tool" --coverings 1)" = 1970944 ] || fail "coverings of puzzle 1's kinds miscounted"

shard one.log > one.out
[ "$(wc -l < one.log)" = 6 ] || fail "the shard did not prove its six layouts"
[ "$(grep -c ' proved ' one.log)" = 3 ] || fail "three of the six are proved"
[ "$(grep -c ' unsolvable ' one.log)" = 3 ] || fail "three of the six are unsolvable"

# Stopped while writing its fifth line: it proves the two left, no more.
{ head -n 4 one.log; sed -n 5p one.log | head -c 40; } > stopped.log
shard stopped.log > stopped.out
cmp one.log stopped.log || fail "the stopped shard did not go on where it stopped"
[ "$(wc -l < stopped.out)" = 2 ] || fail "the stopped shard proved again what it had"

# The same shards by GNU parallel, then once more with --resume.
parallel --joblog jobs "'$tool' --layouts part{}.log --set 1 --sample 6 --seed 2 \
    --seconds 20 --memory $memory --shard {}/3 > /dev/null" ::: 0 1 2
for k in 0 1 2; do [ "$(wc -l < part$k.log)" = 2 ] || fail "shard $k/3 has not two layouts"; done
cat part0.log part1.log part2.log | sort -n | cmp - one.log || fail "the shards differ from one"
shard again.log --shard 1/3 > /dev/null
cmp part1.log again.log || fail "the same shard wrote another log"
cp part0.log before0.log
parallel --joblog jobs --resume "echo run again {}" ::: 0 1 2 > resumed.out
[ ! -s resumed.out ] || fail "parallel --resume ran a finished shard again"
cmp part0.log before0.log

# Bad logs change nothing: a link, and a line that is none of ours.
echo kept > target
ln -s target link.log
if shard link.log 2> err; then fail "a log through a link was written"; fi
grep -q "not a regular file" err
[ "$(cat target)" = kept ]
{ head -n 1 one.log; echo "3 proved garbage"; } > bad.log
cp bad.log bad.before
if shard bad.log 2> err; then fail "a log with a line not ours was believed"; fi
grep -q "bad.log:2: not a line of the log" err
cmp bad.log bad.before
if "$tool" --layouts x.log --set 1 --shard 3/3 2> err; then fail "shard 3/3 was taken"; fi
echo "shards: same log twice, resumed, by parallel; bad logs refused"
