// IDA*'s admissible bound: over the coverings of the right half, the summed
// lone-piece distances, one more where the pieces cannot all take shortest
// paths together, and what pairs of pieces in each other's way add (their
// conflicts, as in the linear-conflict bound of sliding-tile puzzles).
#pragma once

#include "solver/table.h"

#include <vector>

namespace solver::detail {

// Steps each piece would need alone on the board from `from` to its place
// in `to` (pieces with no place there, kNone, count nothing), summed; kFar
// when one of them can never get there.  The sum stops once it reaches
// `within`, for a caller that only wants to know whether it stays below.
int LoneDistance(const Model& m, const Config& from, const Config& to, int within = kFar);

// Whether a game of exactly LoneDistance(from, to) steps can still be possible:
// in such a game every piece takes a shortest lone path and, once in place,
// stays.  Then each piece has a shortest path clear of the pieces already
// home, which never move; some order of first steps exists in which each piece's first
// step lands clear of the pieces that have not moved yet (they still lie
// where they are), and some order of arrivals in which each piece's last
// step starts clear of the places of the pieces already home; and, with
// `pairs`, any two moving pieces can go home along such paths, stepping in
// turn, never onto each other.  When any of these fails, every game ending
// in `to` takes at least one step more.  The exact search asks it, pairs
// included, for every covering at its bound at every position.  With
// `pairsOf` a piece, only its pairs are asked: the caller knows the others
// fit, as where that piece has just taken a step nearer a place it has not
// reached from a position where `to` fitted (the other pairs and the pieces
// that stay are as they were).
bool ShortestPathsFit(const Model& m, const Config& from, const Config& to, bool pairs = false,
                      int pairsOf = -1);

// Each pair's conflict, [p][q] for p < q: the steps the pair adds, as
// ConflictSum finds them.
using Conflicts = std::array<std::array<uint8_t, kPieceCount>, kPieceCount>;

// ShortestPathsFit's question of the pairs alone (`pairs`), given what each
// pair adds (FindConflicts): its answer once the rest of the test has passed.
bool ConflictsFit(const Model& m, const Config& from, const Config& to, const Conflicts& adds);

// The steps pairs of pieces add to LoneDistance(from, to) at least, each pair
// with nothing else on the board, at most `enough`.  Two pieces that cannot
// both go home along shortest lone paths (stepping in turn, never onto each
// other; a pair of one piece that stays counts) add a step, two that cannot
// within one step more add two: a pair's own steps are a game of the two
// alone, so over pairs that share no piece what they add adds up, and this is
// the most over such choices.
int ConflictSum(const Model& m, const Config& from, const Config& to, int enough);
// Every pair's conflict.
void FindConflicts(const Model& m, const Config& from, const Config& to, Conflicts& adds);
// `adds` as they were one step before `from`, where piece p stepped: only
// p's pairs can differ, and only they are asked again.
void ConflictsAfterStep(const Model& m, const Config& from, const Config& to, int p,
                        Conflicts& adds);
// The most over pairs that share no piece, at most `enough`.
int ConflictSum(const Conflicts& adds, int enough);
// Whether that most passes `room`.
bool ConflictSumExceeds(const Conflicts& adds, int room);
// The slots the calling thread's remembered pair answers have now (0 before
// the first): they double where the questions are many more than they hold.
std::size_t PairAnswerSlots();
// The most one pair is found to add: its search spends that much slack at most.
inline constexpr int kMostPairConflict = 4;

// What a covering costs above LoneDistance(from, to), as far as it matters to a
// bound that leaves `room` steps above that sum: the most of one where
// ShortestPathsFit fails (pairs included) and ConflictSum; 1 for any
// room below 0, at most room + 1.
int CoveringPenalty(const Model& m, const Config& from, const Config& to, int room);
// How far above the least lone distance the coverings are asked for a penalty.
inline constexpr int kPenaltyRoom = 4;

// The bound IDA* prunes with (LowerBound's): the least, over the
// coverings, of LoneDistance plus CoveringPenalty; kFar when no covering
// can be reached.
int ConflictBound(const Model& m, const Coverings& coverings, const Config& from);

} // namespace solver::detail
