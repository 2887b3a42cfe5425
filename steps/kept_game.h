// An unfinished game, as kept beside the player's record when the program is
// left, and its text: a heading line, a line per field (a game beyond the
// five adds the line "layout ID CODE ROW COL ..." after its number), a line
// per step of the history, an end line.  Texts written before the collection
// (puzzles 1..5, no layout line) still read.  Whether its steps replay by the rules, and
// putting it back on the board, are the rule book's business.
#pragma once

#include "puzzle/board_geometry.h"
#include "puzzle/puzzle_state.h"
#include "steps/step_change.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace record {

struct KeptGame {
    int32 puzzle = 0;
    // A puzzle beyond the five names its layout too, and the layout decides
    // which puzzle it is when the game is put back (the collection may have
    // changed since); `id` is its collection id then, or "-".
    std::optional<std::array<Placement, kPieceCount>> layout;
    std::string id;
    int32 view = 1;      // the view size, 1..3
    int32 stepCount = 0; // 回数
    int32 recordEnd = 0;
    bool helped = false;
    std::vector<int32> record; // the step record's words; the rest are 0
    std::array<int32, kPieceCount> pieceCodes{};
    CodeOrigins origins{};                // every code's, as the board has them
    std::vector<StepChange> done, undone; // as StepHistory holds them
    bool operator==(const KeptGame&) const = default;
};

std::string KeptGameText(const KeptGame& game);
// Nothing when the text is not a whole kept game of this format.
std::optional<KeptGame> KeptGameFromText(std::string_view text);

} // namespace record
