#!/bin/sh
# The figures of a run of make_collection --layouts shards, from the folder
# the shards wrote (shardK.log, and shardK.out: what each printed, with the
# processor seconds of each layout, which the logs do not keep):
#
#   tools/layout_figures.sh FOLDER TOTAL
#
# layouts proved per processor-hour, the share unsolvable, how many the cap
# stopped, the proved lengths, the longest, and what TOTAL layouts (the
# whole set: make_collection --coverings P) would cost at that rate.
set -eu
[ $# -eq 2 ] || { echo "usage: layout_figures.sh FOLDER TOTAL" >&2; exit 2; }
cat "$1"/shard*.out | awk -v total="$2" '
    $2 != "proved" && $2 != "unsolvable" && $2 != "unproved" { next }
    { n++; count[$2]++; cpu += $(NF - 1) }
    $2 == "proved" { length_[$3]++; if ($3 > longest) longest = $3 }
    $2 == "unproved" && $(NF - 1) > cap { cap = $(NF - 1) }
    END {
        if (n == 0) { print "no layouts"; exit 1 }
        rate = n / (cpu / 3600)
        printf "%d layouts in %.2f processor-hours: %.0f an hour, %.3f s each\n", n, cpu / 3600, rate, cpu / n
        printf "unsolvable %d (%.1f%%), proved %d (%.1f%%), stopped by the cap %d (%.2f%%)\n",
            count["unsolvable"], 100 * count["unsolvable"] / n, count["proved"],
            100 * count["proved"] / n, count["unproved"], 100 * count["unproved"] / n
        printf "proved lengths:"
        for (s = 0; s <= longest; s++) if (s in length_) printf " %d:%d", s, length_[s]
        printf "\nlongest proved: %d steps\n", longest
        printf "the whole set, %d layouts: %.0f processor-hours\n", total, total / rate
    }'
