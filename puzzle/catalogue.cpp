/*
 * Maps puzzle numbers to layouts and back over three ranges: the built-in five, the collection and
 * layouts admitted at run time. Pieces from outside become a layout in LayoutOfPieces, which has
 * LayoutProblem check it; PuzzleOfLayout checks again, looks for an equal layout and appends only
 * a new one. LayoutOf then finds it by the number returned. The admitted list is the only state
 * that changes, and its mutex is held for each lookup and append.
 */
#include "puzzle/catalogue.h"

#include "puzzle/shape_tables.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>
#include <numeric>
#include <vector>

namespace {

// Made by tools/make_collection; one entry a line, then an end entry.
const CollectionPuzzle kCollectionData[] = {
#include "puzzle/collection_data.inc"
    {nullptr, {}, Grade::Easy, 0, 0, 0}};
// The end entry keeps the array from being empty when the collection is, and is left out of the
// count because its id is null.
constexpr std::size_t kCollectionSize = std::size(kCollectionData) - 1;

// The drawn board is not compared: in a sound layout it follows from the codes and origins. The
// order of the pieces counts.
bool SameLayout(const PuzzleLayout& a, const PuzzleLayout& b) {
    return std::equal(&a.pieceCodes[0], &a.pieceCodes[0] + kPieceCount, &b.pieceCodes[0]) &&
           std::equal(&a.origins[0][0], &a.origins[0][0] + 2 * kPieceCount, &b.origins[0][0]);
}

// Layouts read from files while the program runs: only ever appended, so a
// pointer handed out stays good; the deque keeps them in place.
struct Admitted {
    std::mutex mutex;
    std::deque<PuzzleLayout> layouts;
};
Admitted& AdmittedLayouts() {
    static Admitted admitted;
    return admitted;
}

bool KnownCode(int32 code) {
    return code >= 1 && code <= kLastPieceCode;
}

} // namespace

std::span<const CollectionPuzzle> Collection() {
    return {kCollectionData, kCollectionSize};
}

const CollectionPuzzle* CollectionEntry(int32 puzzle) {
    const int32 i = puzzle - kCollectionBase - 1;
    if (i < 0 || i >= static_cast<int32>(kCollectionSize)) return nullptr;
    return &kCollectionData[i];
}

int32 CollectionNumber(std::string_view id) {
    for (std::size_t i = 0; i < kCollectionSize; ++i)
        if (id == kCollectionData[i].id) return kCollectionBase + 1 + static_cast<int32>(i);
    return 0;
}

int32 PuzzleOfTheDay(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(month),
                              std::chrono::day(day)};
    // A date such as 30 February can be held but is not ok(), so it must be turned away before the
    // conversion to days.
    if (!date.ok() || kCollectionSize == 0) return 0;
    // Days since 1970-01-01, walked through the collection by a step prime
    // to its size, so that consecutive days differ and every puzzle comes.
    const long long days = sys_days(date).time_since_epoch().count();
    long long step = 7919 % static_cast<long long>(kCollectionSize);
    // A step sharing a factor with the size would skip puzzles. As 7919 is prime, the loop moves
    // only for a size that is a multiple of it; a size of 1 keeps step 0 and index 0.
    while (kCollectionSize > 1 && std::gcd(step, static_cast<long long>(kCollectionSize)) != 1)
        ++step;
    const long long size = static_cast<long long>(kCollectionSize);
    // The double remainder keeps days before 1970 from giving a negative index. With 100 puzzles
    // the step is 19: day 1 gives index 19, puzzle 120, and day -1 becomes 99, then 1881 % 100 =
    // 81, puzzle 182. A change in the collection's size changes the puzzle of a date.
    const long long index = ((days % size + size) % size * step) % size;
    return kCollectionBase + 1 + static_cast<int32>(index);
}

const PuzzleLayout* LayoutOf(int32 puzzle) {
    if (ValidPuzzle(puzzle)) return &kPuzzleLayouts[puzzle - 1];
    if (const CollectionPuzzle* entry = CollectionEntry(puzzle)) return &entry->layout;
    if (puzzle > kLoadedBase) {
        Admitted& admitted = AdmittedLayouts();
        // The lock covers the size and the lookup against an append in another thread. The layout
        // itself can be read after it is released, since an entry is not changed once appended.
        std::lock_guard lock(admitted.mutex);
        const std::size_t i = static_cast<std::size_t>(puzzle - kLoadedBase - 1);
        if (i < admitted.layouts.size()) return &admitted.layouts[i];
    }
    return nullptr;
}

std::string PuzzleName(int32 puzzle) {
    if (ValidPuzzle(puzzle)) return std::to_string(puzzle);
    if (const CollectionPuzzle* entry = CollectionEntry(puzzle)) return entry->id;
    return std::to_string(puzzle);
}

int32 KindOfCode(int32 code) {
    if (!KnownCode(code)) return 0;
    // The family is small (at most eight codes): walk turns and mirrors.
    int32 family[16] = {code};
    int n = 1, least = code;
    // The list grows while it is walked, so codes reached through several turns and mirrors are
    // followed too; it ends when no new code turns up.
    for (int i = 0; i < n; ++i)
        for (int32 next : {kShapeTable[family[i]].turnClockwise, kShapeTable[family[i]].mirror})
            if (KnownCode(next) && std::find(family, family + n, next) == family + n && n < 16) {
                family[n++] = next;
                least = std::min(least, next);
            }
    return least;
}

std::optional<LayoutFault> PlacementFault(std::span<const Placement> pieces) {
    BoardCells covered = 0;
    std::vector<int32> kinds;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Named, not bound: a lambda may not capture a structured binding
        // in every compiler the project builds with.
        const int32 code = pieces[i].code, row = pieces[i].row, col = pieces[i].col;
        const auto fault = [&](LayoutFaultKind kind) {
            return LayoutFault{kind, static_cast<int>(i), code};
        };
        // This comes first because KindOfCode's answer and the shape table's index below mean
        // something only for a known code.
        if (!KnownCode(code)) return fault(LayoutFaultKind::UnknownShape);
        const int32 kind = KindOfCode(code);
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end())
            return fault(LayoutFaultKind::KindTwice);
        kinds.push_back(kind);
        if (row < 0 || row >= kBoardRows || col < 0 || col >= kBoardCols)
            return fault(LayoutFaultKind::OffBoard);
        BoardCells cells = 0;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (kShapeTable[code].Covered(r, c)) {
                    // The origin is already known to be on the board, so no sum is negative and
                    // only the lower and right edges need testing.
                    if (row + r >= kBoardRows || !InLeftHalf(col + c))
                        return fault(LayoutFaultKind::OutsideLeftHalf);
                    cells |= CellBit(row + r, col + c);
                }
        // The piece's own cells are gathered first, so one that both leaves the half and overlaps
        // is reported as outside it.
        if (cells & covered) return fault(LayoutFaultKind::Overlap);
        covered |= cells;
    }
    // Pieces that cover the half exactly but are not nine in number are reported as a gap too.
    if (covered != kLeftHalfCells || pieces.size() != kPieceCount)
        return LayoutFault{LayoutFaultKind::Gap, -1, 0};
    return std::nullopt;
}

std::optional<LayoutFault> LayoutProblem(const PuzzleLayout& layout) {
    // This must pass before the loops below: it bounds the codes and origins that they use as
    // indices. As sound pieces cover the half exactly once, the loops then compare each cell of
    // leftHalf.
    if (const auto fault = PlacementFault(PiecesOf(layout))) return fault;
    // The pieces are sound; the board drawn from them must agree.
    for (int i = 0; i < kPieceCount; ++i) {
        const int32 code = layout.pieceCodes[i], row = layout.origins[i][0],
                    col = layout.origins[i][1];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (kShapeTable[code].Covered(r, c) && layout.leftHalf[row + r][col + c] != code)
                    return LayoutFault{LayoutFaultKind::BoardDisagrees, i, code};
    }
    return std::nullopt;
}

std::array<Placement, kPieceCount> PiecesOf(const PuzzleLayout& layout) {
    std::array<Placement, kPieceCount> pieces{};
    for (int i = 0; i < kPieceCount; ++i)
        pieces[i] = {layout.pieceCodes[i], layout.origins[i][0], layout.origins[i][1]};
    return pieces;
}

LayoutOrProblem LayoutOfPieces(const std::array<Placement, kPieceCount>& pieces) {
    // Starting from zeros leaves 0 in cells that no piece covers. Where pieces overlap the later
    // code stays, but LayoutProblem checks the placement before the board and so names the
    // overlap.
    PuzzleLayout layout{};
    for (int i = 0; i < kPieceCount; ++i) {
        const Placement& p = pieces[i];
        layout.pieceCodes[i] = p.code;
        layout.origins[i][0] = p.row;
        layout.origins[i][1] = p.col;
        if (!KnownCode(p.code) || p.row < 0 || p.row >= kBoardRows || p.col < 0 ||
            p.col >= kBoardCols)
            continue; // LayoutProblem says which
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (kShapeTable[p.code].Covered(r, c) && p.row + r < kBoardRows &&
                    InLeftHalf(p.col + c))
                    layout.leftHalf[p.row + r][p.col + c] = p.code;
    }
    if (auto problem = LayoutProblem(layout)) return {std::nullopt, *problem};
    return {layout, {}};
}

int32 PuzzleOfLayout(const PuzzleLayout& layout) {
    if (LayoutProblem(layout)) return 0;
    for (int32 n = 1; n <= kPuzzleCount; ++n)
        if (SameLayout(layout, kPuzzleLayouts[n - 1])) return n;
    for (std::size_t i = 0; i < kCollectionSize; ++i)
        if (SameLayout(layout, kCollectionData[i].layout))
            return kCollectionBase + 1 + static_cast<int32>(i);
    Admitted& admitted = AdmittedLayouts();
    // Held from the search through the append, so two threads bringing the same new layout get one
    // number.
    std::lock_guard lock(admitted.mutex);
    for (std::size_t i = 0; i < admitted.layouts.size(); ++i)
        if (SameLayout(layout, admitted.layouts[i])) return kLoadedBase + 1 + static_cast<int32>(i);
    // Tested after the search, so a layout admitted earlier keeps its number even when the list is
    // full.
    if (admitted.layouts.size() >= kLoadedLimit) return 0;
    admitted.layouts.push_back(layout);
    // The size after the append is the new index plus one, matching the search above: the first
    // layout gets 1001.
    return kLoadedBase + static_cast<int32>(admitted.layouts.size());
}
