#!/bin/sh
# Brings the committed collection up to the generator's logs, in one
# command:
#
#   tools/update_collection.sh [FOLDER]
#
# copies seed30-worker0.log and seed30-worker1.log from FOLDER (where a run
# of make_collection --search writes them; their whole lines only, as a run
# may be writing one) into tools/collection_logs/, writes the collection
# with every id it had (make_collection --write), puts its figures in the
# README, and runs the tests that replay every puzzle's game.  Without
# FOLDER the committed logs are used as they are.  Commit what it changed.
set -eu
cd "$(dirname "$0")/.."
logs=tools/collection_logs
if [ $# -ge 1 ]; then
    for k in 0 1; do
        cp "$1/seed30-worker$k.log" "$logs/seed30-worker$k.log.new"
        # A line still being written is left for the next time.
        if [ -n "$(tail -c 1 "$logs/seed30-worker$k.log.new")" ]; then
            sed -i '$d' "$logs/seed30-worker$k.log.new"
        fi
        mv "$logs/seed30-worker$k.log.new" "$logs/seed30-worker$k.log"
    done
fi

cmake --build --preset default --target make_collection
# It says 1 while the logs hold fewer proved puzzles than --count.
summary=$(build/default/tools/make_collection --write . --count 120 \
    "$logs/seed30-worker0.log" "$logs/seed30-worker1.log") || [ $? -eq 1 ]
echo "$summary"

# The README's figures: the grades of the collection written, and what
# became of the candidates the logs hold.
set -- $(echo "$summary" | tr -d ':')
total=$1 easy=$4 medium=$6 hard=$8 veryhard=${10}
set -- $(awk '{ n[$2]++; if ($1 > last) last = $1 }
    END { print last + 0, n["unsolvable"] + 0, n["far"] + 0, n["unproved"] + 0,
          n["short"] + 0, n["proved"] + 0 }' "$logs/seed30-worker0.log" "$logs/seed30-worker1.log")
last=$1 unsolvable=$2 far=$3 unproved=$4 short=$5 proved=$6
TOTAL=$total EASY=$easy MEDIUM=$medium HARD=$hard VERYHARD=$veryhard LAST=$last \
UNSOLVABLE=$unsolvable FAR=$far UNPROVED=$unproved SHORT=$short PROVED=$proved \
perl -0pi -e 's/The collection committed now holds .*? proved\./The collection committed now holds $ENV{TOTAL} puzzles (易 $ENV{EASY},\n中 $ENV{MEDIUM}, 難 $ENV{HARD}, 超難 $ENV{VERYHARD}), from candidates 1 to $ENV{LAST} of seed 30: of those,\n$ENV{UNSOLVABLE} were unsolvable, $ENV{FAR} passed over with a quick game more than 5 steps\nabove the bound, $ENV{UNPROVED} not proved within the cap, $ENV{SHORT} proved shorter than 40\nsteps, $ENV{PROVED} proved./s' README.md

# Every puzzle's game replays to the solved board, at its proved length,
# and pitamo-solve lists them; the data are what the logs make.
cmake --build --preset default --target test_solver test_puzzle pitamo-solve
build/default/tests/test_solver collectionGamesSolve toolCollection
build/default/tests/test_puzzle
ctest --preset default -R test_make_collection
