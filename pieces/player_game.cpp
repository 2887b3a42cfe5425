#include "pieces/player_game.h"

#include "pieces/step_engine.h"
#include "steps/player_record.h"

#include <algorithm>
#include <charconv>

namespace record {
namespace {
constexpr std::string_view kHeading = "pitamo-kept-game 1";
constexpr int32 kChangeNumbers = 12 + StepChange::kWordsKept;

StepEntry EntryOf(const StepChange& c) {
    return {c.rowAfter, c.colAfter, c.codeAfter, c.kind};
}

std::string Step(int32 n) {
    return std::to_string(n + 1) + " 手目";
}

// Plays a change by the rules: the piece must lie where the change says it
// lay, and its action must land it where the change says it lands.
bool Replays(rules::GamePosition& position, const StepChange& c) {
    const auto it = std::find(position.pieces.begin(), position.pieces.end(),
                              rules::Placement{c.codeBefore, c.rowBefore, c.colBefore});
    if (it == position.pieces.end()) return false;
    const int piece = static_cast<int>(it - position.pieces.begin());
    const auto step = rules::StepOf(position, piece, c.action);
    if (!step || step->step != EntryOf(c)) return false;
    position.pieces[piece] = {c.codeAfter, c.rowAfter, c.colAfter};
    return true;
}

// Numbers of a line: its words after the first, which must be `key`.
std::optional<std::vector<int32>> Numbers(std::string_view line, std::string_view key) {
    std::vector<int32> numbers;
    std::size_t i = 0;
    if (!key.empty()) {
        if (line.substr(0, key.size()) != key) return std::nullopt;
        i = key.size();
        if (i < line.size() && line[i] != ' ') return std::nullopt;
    }
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end = line.find(' ', i);
        if (end == std::string_view::npos) end = line.size();
        int32 v = 0;
        const auto [stop, error] = std::from_chars(line.data() + i, line.data() + end, v);
        if (error != std::errc() || stop != line.data() + end) return std::nullopt;
        numbers.push_back(v);
        i = end;
    }
    return numbers;
}

std::optional<int32> One(std::string_view line, std::string_view key) {
    const auto n = Numbers(line, key);
    if (!n || n->size() != 1) return std::nullopt;
    return n->front();
}

void Append(std::string& text, std::string_view key, const int32* first, std::size_t count) {
    text += key;
    for (std::size_t i = 0; i < count; ++i)
        text += (key.empty() && i == 0 ? "" : " ") + std::to_string(first[i]);
    text += '\n';
}

std::array<int32, kChangeNumbers> NumbersOf(const StepChange& c) {
    std::array<int32, kChangeNumbers> n{
        c.codeBefore,    c.rowBefore,       c.colBefore,      c.codeAfter,
        c.rowAfter,      c.colAfter,        c.kind,           c.staleRowAfter,
        c.staleColAfter, c.recordEndBefore, c.recordEndAfter, static_cast<int32>(c.action)};
    std::copy(std::begin(c.wordsBefore), std::end(c.wordsBefore), n.begin() + 12);
    return n;
}

StepChange ChangeOf(const std::vector<int32>& n) {
    StepChange c;
    c.codeBefore = n[0], c.rowBefore = n[1], c.colBefore = n[2];
    c.codeAfter = n[3], c.rowAfter = n[4], c.colAfter = n[5];
    c.kind = n[6], c.staleRowAfter = n[7], c.staleColAfter = n[8];
    c.recordEndBefore = n[9], c.recordEndAfter = n[10];
    c.action = static_cast<rules::Action>(n[11]); // judged when the game is checked
    std::copy(n.begin() + 12, n.end(), std::begin(c.wordsBefore));
    return c;
}
} // namespace

Game HistoryGame(int32 puzzle, const StepHistory& history) {
    Game game{puzzle, {}};
    for (const StepChange& c : history.Done())
        game.steps.push_back(EntryOf(c));
    return game;
}

bool HistoryFromStart(const PuzzleState& state, const StepHistory& history) {
    rules::GamePosition position = rules::StartPosition(state.PuzzleNumber);
    for (const StepChange& c : history.Done())
        if (!Replays(position, c)) return false;
    return position == rules::PositionOf(state);
}

void SolveWatch::NewGame() {
    helped_ = false;
    lastDepth_ = 0;
    counted_.clear();
    changesSinceKept = 0;
}

void SolveWatch::Resumed(int32 depth, bool helped) {
    NewGame();
    helped_ = helped;
    lastDepth_ = depth;
}

std::optional<Solve> SolveWatch::Changed(const PuzzleState& state, const StepHistory& history,
                                         bool byHelp, const std::string& date) {
    const int32 depth = history.UndoCount();
    const bool step = depth > lastDepth_;
    lastDepth_ = depth;
    ++changesSinceKept;
    if (!step) return std::nullopt;
    if (byHelp) helped_ = true;
    if (!rules::IsSolved(rules::PositionOf(state)) || !HistoryFromStart(state, history))
        return std::nullopt;
    if (std::find(counted_.begin(), counted_.end(), depth) != counted_.end()) return std::nullopt;
    counted_.push_back(depth);
    return Solve{state.PuzzleNumber, depth, helped_, date};
}

KeptGame KeepGame(const PuzzleState& state, const PlayRules& rules, bool helped) {
    KeptGame g;
    g.puzzle = state.PuzzleNumber;
    g.view = state.ZoomLevel;
    g.stepCount = rules.Book.StepCount;
    g.recordEnd = rules.Book.RecordEnd;
    g.helped = helped;
    int32 used = kRecordWords;
    while (used > 0 && state.MoveRecord[used - 1] == 0)
        --used;
    g.record.assign(state.MoveRecord, state.MoveRecord + used);
    std::copy(std::begin(state.PieceCodes), std::end(state.PieceCodes), g.pieceCodes.begin());
    for (int32 code = 0; code < kCodeCount; ++code)
        g.origins[code] = {state.ShapeOrigins[code][0], state.ShapeOrigins[code][1]};
    g.done = rules.History.Done();
    g.undone = rules.History.Undone();
    return g;
}

std::string KeptGameProblem(const KeptGame& g) {
    if (!ValidPuzzle(g.puzzle))
        return "パズルの番号 " + std::to_string(g.puzzle) + " がありません。";
    if (g.view < 1 || g.view > 3 || g.stepCount < static_cast<int32>(g.done.size()) ||
        g.recordEnd < 0 || g.recordEnd >= kRecordWords ||
        g.record.size() > static_cast<std::size_t>(kRecordWords) || g.record.empty() ||
        g.record[0] != g.puzzle)
        return "表示の大きさ・回数・記録の数が合いません。";
    rules::GamePosition position = rules::StartPosition(g.puzzle);
    for (std::size_t k = 0; k < g.done.size(); ++k)
        if (!Replays(position, g.done[k]))
            return Step(static_cast<int32>(k)) + "は規則どおりに動かせません。";
    rules::GamePosition board{g.puzzle, {}};
    for (int i = 0; i < kPieceCount; ++i) {
        const int32 code = g.pieceCodes[i];
        if (code < 0 || code >= kCodeCount) return "駒の番号が合いません。";
        board.pieces[i] = {code, g.origins[code][0], g.origins[code][1]};
    }
    if (board != position) return "駒の位置が、手順をたどった位置と合いません。";
    // The steps taken back must be takeable again, the next redo first.
    for (std::size_t k = g.undone.size(); k-- > 0;)
        if (!Replays(position, g.undone[k]))
            return "やり直しの " + Step(static_cast<int32>(g.undone.size() - 1 - k)) +
                   "は規則どおりに動かせません。";
    for (const StepChange& c : g.done)
        if (c.recordEndBefore < 0 || c.recordEndAfter < c.recordEndBefore ||
            c.recordEndAfter >= kRecordWords)
            return "記録の位置が合いません。";
    for (const StepChange& c : g.undone)
        if (c.recordEndBefore < 0 || c.recordEndAfter < c.recordEndBefore ||
            c.recordEndAfter >= kRecordWords)
            return "記録の位置が合いません。";
    return {};
}

void RestoreGame(const KeptGame& g, PuzzleState& state, PlayRules& rules) {
    rules.ClearHistory();
    state.PuzzleNumber = g.puzzle;
    state.LoadBoard(g.puzzle);
    state.LoadPieceCodes(g.puzzle);
    state.LoadShapeOrigins(g.puzzle);
    // The start's pieces off the board, the kept ones on it.
    for (const int32 code : state.PieceCodes) {
        state.SelectedCode = code;
        state.LiftPiece();
    }
    for (int32 code = 0; code < kCodeCount; ++code) {
        state.ShapeOrigins[code][0] = g.origins[code][0];
        state.ShapeOrigins[code][1] = g.origins[code][1];
    }
    std::copy(g.pieceCodes.begin(), g.pieceCodes.end(), state.PieceCodes);
    for (const int32 code : state.PieceCodes) {
        state.SelectedCode = code;
        state.RestorePiece();
    }
    state.ClearMoveRecord();
    std::copy(g.record.begin(), g.record.end(), state.MoveRecord);
    state.PieceSelected = state.TargetSet = 0;
    state.MoveDown = state.MoveUp = state.MoveRight = state.MoveLeft = 0;
    state.Unsolved = 1;
    rules.Book.RecordEnd = g.recordEnd;
    rules.Book.StepCount = g.stepCount;
    rules.History.Restore(g.done, g.undone);
}

std::string KeptGameText(const KeptGame& g) {
    std::string text(kHeading);
    text += "\n";
    const int32 fields[] = {g.puzzle, g.view, g.stepCount, g.recordEnd, g.helped ? 1 : 0};
    const char* names[] = {"puzzle", "view", "count", "record-end", "helped"};
    for (int i = 0; i < 5; ++i)
        Append(text, names[i], &fields[i], 1);
    Append(text, "record", g.record.data(), g.record.size());
    Append(text, "codes", g.pieceCodes.data(), g.pieceCodes.size());
    Append(text, "origins", g.origins[0].data(), 2 * g.origins.size());
    for (const auto* list : {&g.done, &g.undone}) {
        const int32 count = static_cast<int32>(list->size());
        Append(text, list == &g.done ? "done" : "undone", &count, 1);
        for (const StepChange& c : *list) {
            const auto n = NumbersOf(c);
            Append(text, "", n.data(), n.size());
        }
    }
    text += "end\n";
    return text;
}

std::optional<KeptGame> KeptGameFromText(std::string_view text) {
    const auto split = Lines(text);
    if (!split) return std::nullopt;
    const std::vector<std::string_view>& lines = *split;
    std::size_t i = 0;
    auto next = [&]() -> std::string_view { return i < lines.size() ? lines[i++] : "\x01"; };
    if (next() != kHeading) return std::nullopt;
    KeptGame g;
    int32 helped = 0;
    int32* fields[] = {&g.puzzle, &g.view, &g.stepCount, &g.recordEnd, &helped};
    const char* names[] = {"puzzle", "view", "count", "record-end", "helped"};
    for (int k = 0; k < 5; ++k) {
        const auto v = One(next(), names[k]);
        if (!v) return std::nullopt;
        *fields[k] = *v;
    }
    if (helped != 0 && helped != 1) return std::nullopt;
    g.helped = helped == 1;
    const auto record = Numbers(next(), "record");
    const auto codes = Numbers(next(), "codes");
    const auto origins = Numbers(next(), "origins");
    if (!record || record->size() > static_cast<std::size_t>(kRecordWords) || !codes ||
        codes->size() != g.pieceCodes.size() || !origins || origins->size() != 2 * g.origins.size())
        return std::nullopt;
    g.record = *record;
    std::copy(codes->begin(), codes->end(), g.pieceCodes.begin());
    for (std::size_t c = 0; c < g.origins.size(); ++c)
        g.origins[c] = {(*origins)[2 * c], (*origins)[2 * c + 1]};
    for (auto* list : {&g.done, &g.undone}) {
        const auto count = One(next(), list == &g.done ? "done" : "undone");
        if (!count || *count < 0 || static_cast<std::size_t>(*count) > lines.size())
            return std::nullopt;
        for (int32 k = 0; k < *count; ++k) {
            const auto n = Numbers(next(), "");
            if (!n || n->size() != static_cast<std::size_t>(kChangeNumbers)) return std::nullopt;
            list->push_back(ChangeOf(*n));
        }
    }
    if (next() != "end" || i != lines.size()) return std::nullopt;
    return g;
}

} // namespace record
