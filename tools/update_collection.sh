#!/bin/sh
# Brings the committed collection up to the generator's logs, in one
# command:
#
#   tools/update_collection.sh [FOLDER [SHARDS]]
#
# copies the candidate logs seed30-*.log from FOLDER (where runs of
# make_collection --search write them; their whole lines only, as a run may
# be writing one) into tools/collection_logs/, and with SHARDS merges the
# layout logs shard*.log a sample run wrote there into
# tools/collection_logs/set1-sample-seed1.log; then writes the collection
# with every id it had (make_collection --write, the longest layouts of the
# sample after the candidates), draws the histogram of its lengths, puts its
# figures in the README, and runs the tests that replay every puzzle's game.
# Without arguments the committed logs are used as they are.  Commit what it
# changed.
set -eu
cd "$(dirname "$0")/.."
logs=tools/collection_logs
sample=$logs/set1-sample-seed1.log
# The sample's layouts of this many steps or more keep their games, and the
# longest of them join the collection.
hardest_from=80 hardest=15 count=800
if [ $# -ge 1 ]; then
    for log in "$1"/seed30-*.log; do
        name=$(basename "$log")
        cp "$log" "$logs/$name.new"
        # A line still being written is left for the next time.
        if [ -n "$(tail -c 1 "$logs/$name.new")" ]; then sed -i '$d' "$logs/$name.new"; fi
        mv "$logs/$name.new" "$logs/$name"
    done
fi
if [ $# -ge 2 ]; then tools/merge_layout_logs.sh "$hardest_from" "$sample" "$2"/shard*.log; fi

# The first run's logs, then the run at 60 s that tried again what it
# passed over: a candidate's last line says what became of it.
candidates="$logs/seed30-worker0.log $logs/seed30-worker1.log $(ls $logs/seed30-60s-worker*.log)"

cmake --build --preset default --target make_collection
# It says 1 while the logs hold fewer proved puzzles than --count.
summary=$(build/default/tools/make_collection --write . --count "$count" $candidates \
    --hardest "$hardest" "$sample") || [ $? -eq 1 ]
echo "$summary"
# The histogram is drawn from the data just written, compiled in.
cmake --build --preset default --target make_length_histogram
QT_QPA_PLATFORM=offscreen build/default/tools/make_length_histogram tools/collection_lengths.png

# The README's figures: the grades of the collection written, and what
# became of the candidates the logs hold (each candidate's last line).
set -- $(echo "$summary" | tr -d ':')
total=$1 easy=$4 medium=$6 hard=$8 veryhard=${10} extreme=${12}
set -- $(cat $candidates | awk '{ last[$1] = $2; if ($1 > top) top = $1 }
    END { for (i in last) n[last[i]]++
          print top + 0, n["unsolvable"] + 0, n["unproved"] + 0, n["short"] + 0, n["proved"] + 0 }')
TOTAL=$total EASY=$easy MEDIUM=$medium HARD=$hard VERYHARD=$veryhard EXTREME=$extreme LAST=$1 \
UNSOLVABLE=$2 UNPROVED=$3 SHORT=$4 PROVED=$5 \
perl -0pi -e 's/The collection committed now holds .*? proved\./The collection committed now holds $ENV{TOTAL} puzzles (易 $ENV{EASY},\n中 $ENV{MEDIUM}, 難 $ENV{HARD}, 超難 $ENV{VERYHARD}, 極難 $ENV{EXTREME}), from candidates 1 to $ENV{LAST} of seed 30 and\nthe sample: of the candidates, $ENV{UNSOLVABLE} were unsolvable, $ENV{UNPROVED} not proved within the\ncap, $ENV{SHORT} proved shorter than 40 steps, $ENV{PROVED} proved./s' README.md

# Every puzzle's game replays to the solved board, at its proved length,
# and pitamo-solve lists them; the data are what the logs make.
cmake --build --preset default --target test_solver test_puzzle pitamo-solve
build/default/tests/test_solver collectionGamesSolve collectionHardestProved toolCollection
build/default/tests/test_puzzle
ctest --preset default -R test_make_collection
