/*
 * Writes an unfinished game as lines of text and reads such a text back, or gives nothing. The
 * reader takes the lines in the order the writer puts them, so a field added to one must be added
 * at the same place in the other. A line is a key with its values, except that history lines are
 * bare numbers, announced by a count on the "done" or "undone" line before them. Only the form of
 * the text is judged here, not whether the steps follow the rules.
 */
#include "steps/kept_game.h"

#include "steps/text_lines.h"

#include <algorithm>
#include <charconv>

namespace record {
namespace {
constexpr std::string_view kHeading = "pitamo-kept-game 1";
constexpr std::string_view kLayout = "layout";
// The 12 fields NumbersOf lists first, then the words in wordsBefore. A new field means changing
// this, NumbersOf and ChangeOf together.
constexpr int32 kChangeNumbers = 12 + StepChange::kWordsKept;

// Numbers of a line: its words after the first, which must be `key`.
std::optional<std::vector<int32>> Numbers(std::string_view line, std::string_view key) {
    if (line.substr(0, key.size()) != key) return std::nullopt;
    line.remove_prefix(key.size());
    // The key must be followed by a space or the line's end, so "records 5" does not pass for
    // "record". An empty key takes the whole line as numbers.
    if (!key.empty() && !line.empty() && line[0] != ' ') return std::nullopt;
    std::vector<int32> numbers;
    for (const std::string_view word : Words(line)) {
        int32 v = 0;
        const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), v);
        // from_chars stops at the first character it cannot use: "12x" gives 12 without an error,
        // and only the test on `stop` refuses it.
        if (error != std::errc() || stop != word.data() + word.size()) return std::nullopt;
        numbers.push_back(v);
    }
    return numbers;
}

std::optional<int32> One(std::string_view line, std::string_view key) {
    const auto n = Numbers(line, key);
    if (!n || n->size() != 1) return std::nullopt;
    return n->front();
}

// With an empty key the space before the first number is left out, so a history line begins with
// its first number.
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

// Reads the places NumbersOf fills. The size of `n` is not checked here: it must be
// kChangeNumbers, which KeptGameFromText makes sure of before the call.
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
// "layout ID CODE ROW COL ...": the id (a word of letters and digits, or
// "-") and nine pieces; whether they make a layout is judged when the game
// is put back.
bool ReadLayout(std::string_view line, KeptGame& g) {
    const std::vector<std::string_view> w = Words(line);
    if (w.size() != 2 + 3 * kPieceCount || w[0] != kLayout || w[1].empty() || w[1].size() > 16)
        return false;
    for (const char c : w[1])
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '-')) return false;
    // w[1] is a view into `line`, so its end tells where the numbers begin: in "layout A1 3 ..."
    // that is offset 9.
    const auto n =
        Numbers(line.substr(static_cast<std::size_t>(w[1].data() + w[1].size() - line.data())), "");
    if (!n || n->size() != 3 * kPieceCount) return false;
    std::array<Placement, kPieceCount> pieces{};
    for (int p = 0; p < kPieceCount; ++p)
        pieces[p] = {(*n)[3 * p], (*n)[3 * p + 1], (*n)[3 * p + 2]};
    // `g` is changed only after the whole line has passed.
    g.layout = pieces;
    g.id = std::string(w[1]);
    return true;
}
} // namespace

std::string KeptGameText(const KeptGame& g) {
    std::string text(kHeading);
    text += "\n";
    const int32 fields[] = {g.puzzle, g.view, g.stepCount, g.recordEnd, g.helped ? 1 : 0};
    const char* names[] = {"puzzle", "view", "count", "record-end", "helped"};
    for (int i = 0; i < 5; ++i) {
        Append(text, names[i], &fields[i], 1);
        if (i == 0 && g.layout) {
            text += std::string(kLayout) + " " + (g.id.empty() ? "-" : g.id);
            for (const Placement& p : *g.layout)
                text += " " + std::to_string(p.code) + " " + std::to_string(p.row) + " " +
                        std::to_string(p.col);
            text += '\n';
        }
    }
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
    // Past the last line this gives a string that matches no key and no number, so a text cut
    // short fails at the next check instead of reading out of range.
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
        // The optional line is recognised by a look ahead and taken only when it is there; without
        // it the next line is read as "view".
        if (k == 0 && i < lines.size() && lines[i].starts_with(kLayout) && !ReadLayout(next(), g))
            return std::nullopt;
    }
    // Held as a number until here, so that 2 is refused instead of turning into true.
    if (helped != 0 && helped != 1) return std::nullopt;
    g.helped = helped == 1;
    const auto record = Numbers(next(), "record");
    const auto codes = Numbers(next(), "codes");
    const auto origins = Numbers(next(), "origins");
    // The record may be shorter than kRecordWords, but codes and origins fill arrays of fixed size
    // and must match them exactly.
    if (!record || record->size() > static_cast<std::size_t>(kRecordWords) || !codes ||
        codes->size() != g.pieceCodes.size() || !origins || origins->size() != 2 * g.origins.size())
        return std::nullopt;
    g.record = *record;
    std::copy(codes->begin(), codes->end(), g.pieceCodes.begin());
    // The flat list holds pair after pair: code index 3 takes numbers 6 and 7.
    for (std::size_t c = 0; c < g.origins.size(); ++c)
        g.origins[c] = {(*origins)[2 * c], (*origins)[2 * c + 1]};
    for (auto* list : {&g.done, &g.undone}) {
        const auto count = One(next(), list == &g.done ? "done" : "undone");
        // Each change needs a line of its own, so a count above the number of lines is refused
        // before the loop starts.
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
