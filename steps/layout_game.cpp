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
    return record::LinesFromElsewhere(text, kLines + 1);
}

// Whole decimal numbers separated by single spaces, `most` of them at
// most; nothing when anything else is there.
std::optional<std::vector<int32>> Numbers(std::string_view line, std::size_t most) {
    std::vector<int32> numbers;
    const char* p = line.data();
    const char* end = p + line.size();
    while (p < end) {
        if (numbers.size() == most) return std::nullopt;
        int32 value = 0;
        const auto [next, error] = std::from_chars(p, end, value);
        if (error != std::errc() || next == p) return std::nullopt;
        numbers.push_back(value);
        p = next;
        if (p < end && *p++ != ' ') return std::nullopt;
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

LayoutGame ReadLayoutGame(std::string_view bytes) {
    LayoutGame read;
    const std::vector<std::string_view> lines = FileLines(WithoutMark(bytes));
    if (lines.empty() || !LooksLikeLayoutGame(lines[0]))
        return read.problem = "配置付きのゲームのファイルではありません。", read;
    if (lines[0] != kLayoutGameHeader)
        return read.problem = "この版の配置付きファイルは読めません: " + text::Excerpt(lines[0]),
               read;
    if (lines.size() != kLines)
        return read.problem = "行の数が違います (見出し、駒 9 行、ステップ 1 行)。", read;
    std::array<Placement, kPieceCount> pieces{};
    for (int i = 0; i < kPieceCount; ++i) {
        const auto numbers = Numbers(lines[1 + i], 3);
        if (!numbers || numbers->size() != 3)
            return read.problem = std::to_string(i + 2) + " 行目は「形 行 列」ではありません。",
                   read;
        pieces[i] = {(*numbers)[0], (*numbers)[1], (*numbers)[2]};
    }
    LayoutOrProblem layout = LayoutOfPieces(pieces);
    if (!layout.layout) return read.problem = "配置が正しくありません: " + layout.problem, read;
    // Four numbers a step and the end mark, each of eleven characters at most
    // and its space: a longer line holds more steps than the record.
    constexpr std::size_t kMostWords = 4 * kStoredSteps + 1;
    const std::string_view stepLine = lines[1 + kPieceCount];
    if (stepLine.size() >= 12 * kMostWords) return read.problem = "ステップが多すぎます。", read;
    const auto words = Numbers(stepLine, stepLine.size() / 2 + 1);
    if (!words || words->empty() || words->back() != kEndMark || words->size() % 4 != 1)
        return read.problem = "ステップの行は 4 つずつの数と終わりの印 127 です。", read;
    if (words->size() > kMostWords) return read.problem = "ステップが多すぎます。", read;
    for (std::size_t k = 0; k + 1 < words->size(); k += 4) {
        const StepEntry step{(*words)[k], (*words)[k + 1], (*words)[k + 2], (*words)[k + 3]};
        if (!CanReplay(step))
            return read.problem = std::to_string(k / 4 + 1) + " 番目のステップは再生できません。",
                   read;
        read.steps.push_back(step);
    }
    if (const auto k = rules::FirstDisallowedStep(*layout.layout, read.steps))
        return read.problem = std::to_string(*k + 1) + " 番目のステップはルールで許されません。",
               read;
    read.layout = layout.layout;
    return read;
}

GameOrProblem GameFromLayoutFile(std::string_view bytes) {
    LayoutGame read = ReadLayoutGame(bytes);
    if (!read.layout) return {std::nullopt, std::move(read.problem)};
    const int32 puzzle = PuzzleOfLayout(*read.layout);
    if (puzzle == 0) return {std::nullopt, "読み込んだ配置が多すぎます。"};
    return {Game{puzzle, std::move(read.steps)}, {}};
}
