/*
 * Writes a game together with its layout as plain text, and reads such text back under strict
 * checks. Reading goes from the outside in: byte-order mark, header, line count, pieces, layout,
 * then steps, and the first fault found ends it with a FileRefusal. Numbers parses the piece lines
 * and the step line alike. GameFromLayoutFile asks for a puzzle number only once ReadLayoutGame
 * has accepted the whole file, so a refused file takes none.
 */
#include "steps/layout_game.h"

#include "pieces/step_engine.h"
#include "steps/text_excerpt.h"
#include "steps/text_lines.h"

#include <charconv>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The text after a UTF-8 byte-order mark, which an editor may put first.
std::string_view WithoutMark(std::string_view bytes) {
    return bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark ? bytes.substr(kUtf8Mark.size()) : bytes;
}

// The file's lines: the header, nine pieces and the steps; the rest, if
// more, unsplit in a last line.  Line ends after the steps are passed over.
constexpr std::size_t kLines = 1 + kPieceCount + 1;
std::vector<std::string_view> FileLines(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    // One line more than a sound file has, so that surplus text shows up as a wrong line count.
    return record::LinesFromElsewhere(text, kLines + 1);
}

// Whole decimal numbers separated by single spaces, `most` of them at
// most; nothing when anything else is there.
std::optional<std::vector<int32>> Numbers(std::string_view line, std::size_t most) {
    // An empty line gives an empty list, not a refusal, so callers check the count themselves.
    std::vector<int32> numbers;
    const char* p = line.data();
    const char* end = p + line.size();
    while (p < end) {
        if (numbers.size() == most) return std::nullopt;
        int32 value = 0;
        const auto [next, error] = std::from_chars(p, end, value);
        // from_chars skips no blanks and takes no plus sign, so a second space in a row is refused
        // here.
        if (error != std::errc() || next == p) return std::nullopt;
        numbers.push_back(value);
        p = next;
        if (p < end && *p++ != ' ') return std::nullopt;
        // The space just passed was the line's last character: a number must follow each space.
        if (p == end && line.back() == ' ') return std::nullopt;
    }
    return numbers;
}

} // namespace

std::string LayoutGameBytes(const PuzzleLayout& layout, const std::vector<StepEntry>& steps) {
    std::string text(kLayoutGameHeader);
    text += '\n';
    for (int i = 0; i < kPieceCount; ++i)
        text += std::to_string(layout.pieceCodes[i]) + ' ' + std::to_string(layout.origins[i][0]) +
                ' ' + std::to_string(layout.origins[i][1]) + '\n';
    for (const StepEntry& s : steps)
        text += std::to_string(s.row) + ' ' + std::to_string(s.column) + ' ' +
                std::to_string(s.code) + ' ' + std::to_string(s.kind) + ' ';
    text += std::to_string(kEndMark) + '\n';
    return text;
}

bool LooksLikeLayoutGame(std::string_view bytes) {
    return WithoutMark(bytes).substr(0, kLayoutGameMagic.size()) == kLayoutGameMagic;
}

namespace {
// The layout stays empty, which is how GameFromLayoutFile tells a refusal.
LayoutGame Refused(FileFault fault, int at = 0, std::string excerpt = {}) {
    LayoutGame refused;
    refused.problem = {.fault = fault, .at = at, .excerpt = std::move(excerpt)};
    return refused;
}
} // namespace

LayoutGame ReadLayoutGame(std::string_view bytes) {
    LayoutGame read;
    const std::vector<std::string_view> lines = FileLines(WithoutMark(bytes));
    if (lines.empty() || !LooksLikeLayoutGame(lines[0])) return Refused(FileFault::NotALayoutGame);
    if (lines[0] != kLayoutGameHeader)
        return Refused(FileFault::UnknownVersion, 1, text::Excerpt(lines[0]));
    if (lines.size() != kLines) return Refused(FileFault::WrongLineCount);
    std::array<Placement, kPieceCount> pieces{};
    for (int i = 0; i < kPieceCount; ++i) {
        const auto numbers = Numbers(lines[1 + i], 3);
        if (!numbers || numbers->size() != 3) return Refused(FileFault::BadPieceLine, i + 2);
        pieces[i] = {(*numbers)[0], (*numbers)[1], (*numbers)[2]};
    }
    LayoutOrProblem layout = LayoutOfPieces(pieces);
    if (!layout.layout) {
        LayoutGame refused = Refused(FileFault::BadLayout);
        refused.problem.layout = layout.problem;
        return refused;
    }
    // Four numbers a step and the end mark, each of eleven characters at most
    // and its space: a longer line holds more steps than the record.
    constexpr std::size_t kMostWords = 4 * kStoredSteps + 1;
    const std::string_view stepLine = lines[1 + kPieceCount];
    if (stepLine.size() >= 12 * kMostWords) return Refused(FileFault::TooManySteps);
    // n numbers take at least 2n - 1 characters, so this limit is never the reason for a refusal:
    // "0 0 127" has 7 characters and allows 4. A line with too many steps thus gets its own fault
    // below.
    const auto words = Numbers(stepLine, stepLine.size() / 2 + 1);
    // Two steps make 9 words, and 9 % 4 is 1. The test for empty must come before back().
    if (!words || words->empty() || words->back() != kEndMark || words->size() % 4 != 1)
        return Refused(FileFault::BadStepLine);
    if (words->size() > kMostWords) return Refused(FileFault::TooManySteps);
    // Stops short of the end mark: with 9 words, k is 0 and then 4.
    for (std::size_t k = 0; k + 1 < words->size(); k += 4) {
        const StepEntry step{(*words)[k], (*words)[k + 1], (*words)[k + 2], (*words)[k + 3]};
        if (!CanReplay(step))
            return Refused(FileFault::StepNotReplayable, static_cast<int>(k / 4) + 1);
        read.steps.push_back(step);
    }
    if (const auto k = rules::FirstDisallowedStep(*layout.layout, read.steps))
        return Refused(FileFault::StepNotAllowed, static_cast<int>(*k) + 1);
    // Set last, so that a layout is present only when every check has passed.
    read.layout = layout.layout;
    return read;
}

GameOrProblem GameFromLayoutFile(std::string_view bytes) {
    LayoutGame read = ReadLayoutGame(bytes);
    if (!read.layout) return {std::nullopt, std::move(read.problem)};
    const int32 puzzle = PuzzleOfLayout(*read.layout);
    if (puzzle == 0) return {std::nullopt, {.fault = FileFault::TooManyLayouts}};
    return {Game{puzzle, std::move(read.steps)}, {}};
}
