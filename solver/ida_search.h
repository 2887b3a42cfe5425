// The exact search, IDA*: depth-first passes under a step bound raised one
// by one from an admissible bound, so that the first game a pass finds is a
// shortest one, and each pass that finds none proves the bound too small.
#pragma once

#include "solver/bound.h"
#include "solver/pair_tables.h"
#include "solver/patterns.h"
#include "solver/table.h"
#include "solver/transposition_table.h"

#include <functional>
#include <limits>

namespace solver::detail {

class IdaSearch {
  public:
    // The table of positions searched grows to hold `tableEntries`; the
    // list of the coverings within a pass's bound holds at most `listBytes`
    // (a pass with more takes its bound from the coverings' graph at every
    // position instead: slower, and nothing listed); passes stop at `until`
    // or when cancelled.  With `patterns`, each position's bound is the most
    // of the coverings' and theirs.  With `pairTableBytes`, the pairs'
    // conflicts the passes ask often are looked up in tables of at most that
    // many bytes (PairTables), built as the passes go and kept between them.
    IdaSearch(const Model& m, const Coverings& coverings, std::size_t tableEntries,
              Control& control, Clock::time_point until, std::size_t listBytes,
              const PatternBound* patterns = nullptr, std::size_t pairTableBytes = 0);

    // What a listed covering costs: its entry and its placements, a byte each.
    static constexpr std::size_t kListedBytes = 4 + kPieceCount;

    enum class PassOutcome { Found, None, Exhausted, Stopped, OverBudget };

    // One complete pass under `bound`, expanding at most `budget` positions;
    // on Found, Path() holds the states from `from` to a covered right half.
    // None: no game within the bound; Exhausted: no game at all (the pass met
    // every position reachable).  What a pass that ended None or Exhausted
    // learned of the positions it searched (the fewest steps each needs at
    // least) cuts them in the passes after it, whatever their bound or start.
    PassOutcome Pass(const Config& from, int bound,
                     std::uint64_t budget = std::numeric_limits<std::uint64_t>::max());

    // Passes from now on stop at `until` instead; the pattern tables, when
    // given, join the bound (what passes before learned still holds).
    void Until(Clock::time_point until) { until_ = until; }
    void UsePatterns(const PatternBound& patterns);

    // Every covering's pairs asked afresh, none taken from the parent's (a
    // check that what each depth keeps changes nothing).
    void AskPairsAfresh(bool afresh) { pairsAfresh_ = afresh; }

    const std::vector<Config>& Path() const { return path_; }
    // Whether the last pass took its bound from the graph, its coverings
    // being too many to list.
    bool FromGraph() const { return graph_; }
    // The pair tables built so far (none without their bytes).
    const PairTables* Pairs() const { return pairTables_.get(); }
    std::uint64_t Nodes() const { return nodes_; }
    double Seconds() const; // since the search was made
    Control& control() { return control_; }

  private:
    struct Covering {
        uint32_t covering : 24; // among the pass's coverings
        uint32_t sum : 8;       // summed lone-piece distances from the position at this depth
    };
    static_assert(sizeof(Covering) + kPieceCount <= kListedBytes);
    static constexpr std::size_t kMostListed = std::size_t(1) << 24;
    static constexpr int kMostListedSum = 255;
    struct Child {
        StateKey key;
        uint8_t piece;
        uint16_t to;
        uint16_t h;
    };

    static bool FitsTable(const Model& m);
    // The placements of the pass's covering `covering`.
    Config CoveringAt(uint32_t covering) const;
    // Lists the coverings within the pass's bound from `from`; false when
    // they are more than the list may hold (then none is kept).
    bool List(const Config& from, bool& over);
    // The coverings still within `limit` from the position now searched,
    // given each one's lone distance: over the limit, or at it when the pieces
    // cannot all take shortest paths there, they are dropped (and cut).
    // `stepped`: the piece whose step brought the covering from the parent's
    // bound to this one's, a step nearer a place it has not reached (-1:
    // none, or not known).
    bool Keep(uint32_t covering, int sum, int limit, int stepped = -1);
    // Whether what pairs sharing no piece add toward covering `covering` from
    // the position now searched passes `room`: from the pairs' adds at the
    // parent, where only the stepping piece's pairs change.
    bool ConflictSumExceeds(uint32_t covering, int room);
    // What each pair adds toward covering `covering` (placed as `to`) from the
    // position now searched, kept for the children.
    const Conflicts& ConflictsToward(uint32_t covering, const Config& to);
    // ShortestPathsFit toward covering `covering` from the position now
    // searched, the pairs included (`stepped`: as for Keep).
    bool FitsAtTheBound(uint32_t covering, int stepped);
    // The least lone distance over the coverings of depth g after piece p steps
    // from `from` to `to`; with `limit` >= 0, the coverings of depth g + 1
    // are put first in the list, with their sums from there.
    int After(int g, int p, uint16_t from, uint16_t to, int limit = -1);
    // Takes the coverings of depth g + 1 back to their sums at depth g.
    void Back(int g, int p, uint16_t from, uint16_t to);
    // Without a list: the least lone distance over every covering once piece p
    // is at `to`, the others where they are.
    int FromGraph(int p, uint16_t from, uint16_t to);
    void SetCosts(int p, uint16_t at);
    bool Search(int g, Cells occupied, StateKey key);
    bool OutOfTime();

    const Model& m_;
    const Coverings& coverings_;
    Control& control_;
    Clock::time_point until_, started_;
    TranspositionTable seen_;
    // The coverings within the pass's bound from its start, one list for
    // every depth: those of depth g are its first count_[g], each depth's a
    // part of the one above, reordered in place and put back on the way up.
    // Their placements are each piece's index among its placements in the
    // right half (rightLocal_), by covering.  Pages of their own, given back
    // with the search.
    PageArray<Covering> list_;
    PageArray<uint8_t> places_;
    std::array<std::vector<uint16_t>, kPieceCount> rightLocal_; // the local index of each
    std::vector<uint8_t> rightIndex_;                           // by the model's placement
    bool listable_ = true; // every piece has at most 256 placements in the right half
    std::vector<std::size_t> count_;
    std::size_t listBytes_;
    // Without a list: the lone cost of every placement from the position now
    // searched, and the graph's work space.
    bool graph_ = false;
    Coverings::Costs costs_;
    std::vector<int> toEnd_;
    std::vector<std::vector<Child>> children_;
    // By depth, the pairs' adds at the position searched there toward the
    // coverings its children ask about (kPairsKept at most), found by a
    // covering's number, and the step being weighed: its depth (-1: the
    // start's coverings), piece and the placement it left.  A covering a
    // child keeps within the pairs' room had as little room or less at the
    // parent (a step leaves the room as it was or takes some), so with every
    // one kept a child asks only the stepping piece's eight pairs.
    static constexpr std::size_t kPairsKept = 2048;
    class KeptPairs {
      public:
        const Conflicts* Find(uint32_t covering) const;
        // Kept unless kPairsKept are already.
        void Add(uint32_t covering, const Conflicts& adds);
        // The last kept goes, when it is `covering`'s.
        void DropLast(uint32_t covering);
        void clear();

      private:
        static constexpr std::size_t kSlots = 2 * kPairsKept;
        static constexpr uint16_t kEmpty = 0xFFFF;
        static std::size_t SlotOf(uint32_t covering) {
            return (covering * 2654435761u) >> 20 & (kSlots - 1);
        }
        struct Entry {
            uint32_t covering;
            uint16_t slot;
            Conflicts adds;
        };
        std::vector<Entry> kept_;
        std::vector<uint16_t> slots_; // into kept_, by SlotOf (probing on)
    };
    std::vector<KeptPairs> pairs_;
    Conflicts adds_{}; // ConflictsToward's answer
    int stepDepth_ = -1, stepPiece_ = 0;
    bool pairsAfresh_ = false;
    uint16_t stepFrom_ = 0;
    PatternWalk walk_;                       // empty without pattern tables
    std::unique_ptr<PairTables> pairTables_; // none without their bytes
    Config state_{};
    std::vector<Config> path_;
    int bound_ = 0;
    bool cut_ = false, stopped_ = false, overBudget_ = false;
    // The last pass searched its whole tree and found nothing, so the bounds
    // it taught its positions hold.
    bool failed_ = false;
    // What the position searched last needs at least, should the pass find
    // nothing.
    int needs_ = 0;
    std::uint64_t nodes_ = 0, budget_ = 0;
};

// Passes under bounds from `lowerBound` up, each one more than the last,
// until one finds a game (then shortest), the bound reaches `atMost` (a
// game of that many steps is known, and is then shortest), no game is
// possible at all, or the search stops.  Each pass is added to `passes`,
// and `raised` is told each bound a pass proved.
struct Rise {
    enum class End { Found, Settled, Unsolvable, Stopped } end = End::Stopped;
    int lowerBound = 0; // no game is shorter
};
Rise RiseToShortest(IdaSearch& exact, const Config& from, int lowerBound, int atMost,
                    std::vector<BoundPass>& passes, const std::function<void(int)>& raised = {});

} // namespace solver::detail
