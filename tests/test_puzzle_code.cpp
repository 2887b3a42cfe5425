// The puzzle code on the rules alone: every puzzle the game ships has one of
// its own that brings it back, the ways a player may write a code read
// alike, and every kind of bad code, every typo among them, is refused with
// its own error.
#include "puzzle/catalogue.h"
#include "puzzle/layouts.h"
#include "puzzle/puzzle_code.h"
#include "tests/check.h"
#include "tests/layout_faults.h"
#include "tests/typed_outcomes.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <set>
#include <string>

namespace {

const char* Name(PuzzleCodeError error) {
    switch (error) {
    case PuzzleCodeError::None:
        return "None";
    case PuzzleCodeError::Empty:
        return "Empty";
    case PuzzleCodeError::BadCharacter:
        return "BadCharacter";
    case PuzzleCodeError::WrongLength:
        return "WrongLength";
    case PuzzleCodeError::CheckFailed:
        return "CheckFailed";
    case PuzzleCodeError::UnknownVersion:
        return "UnknownVersion";
    case PuzzleCodeError::NotALayout:
        return "NotALayout";
    }
    return "?";
}

bool SameLayout(const PuzzleLayout& a, const PuzzleLayout& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string CodeOf(int32 puzzle) {
    return PuzzleCodeOf(*LayoutOf(puzzle)).value_or("");
}

// The symbols of a code without its separators.
std::string Symbols(const std::string& code) {
    std::string symbols = code;
    std::erase(symbols, '-');
    return symbols;
}

// Puzzle 1's shapes in the order the code holds them: each covers the first
// cell left uncovered.
constexpr std::array<int32, kPieceCount> kPuzzle1Shapes = {1, 5, 9, 11, 13, 15, 17, 22, 18};
std::array<int32, kPieceCount> Puzzle1With(int i, int32 code, int j = 0, int32 other = 0) {
    std::array<int32, kPieceCount> shapes = kPuzzle1Shapes;
    shapes[i] = code;
    if (other) shapes[j] = other;
    return shapes;
}

void AddPuzzleRows() {
    check::addColumn<int32>("puzzle");
    for (int32 n = 1; n <= kPuzzleCount; ++n)
        check::newRow(PuzzleName(n).c_str()) << n;
    for (const CollectionPuzzle& entry : Collection())
        check::newRow(entry.id) << CollectionNumber(entry.id);
}

} // namespace

class TestPuzzleCode {

  public:
    void everyPuzzleComesBack_data() { AddPuzzleRows(); }
    void everyPuzzleComesBack() {
        FETCH(int32, puzzle);
        const std::string code = CodeOf(puzzle);
        CHECK_EQ(code.size(), kPuzzleCodeSymbols + 2); // two separators
        CHECK_EQ(Symbols(code).size(), kPuzzleCodeSymbols);
        CHECK_EQ(code[0], kPuzzleCodeVersion);
        const DecodedPuzzleCode decoded = DecodePuzzleCode(code);
        CHECK_EQ(Name(decoded.error), "None");
        CHECK(decoded.layout);
        CHECK(SameLayout(*decoded.layout, *LayoutOf(puzzle)));
        CHECK_EQ(PuzzleOfLayout(*decoded.layout), puzzle);
    }

    void codesAreUnique() {
        std::set<std::string> codes;
        for (int32 n = 1; n <= kPuzzleCount; ++n)
            codes.insert(CodeOf(n));
        for (const CollectionPuzzle& entry : Collection())
            codes.insert(CodeOf(CollectionNumber(entry.id)));
        CHECK_EQ(codes.size(), kPuzzleCount + Collection().size());
        CHECK(!codes.contains(""));
    }

    // One layout, one code: the order its pieces are listed in is no part of
    // it.  Puzzles 1 and 3 list two pieces out of reading order, and come
    // back in their own; a layout of no puzzle comes back in reading order.
    void orderIsNoPartOfTheCode_data() {
        check::addColumn<int32>("puzzle");
        check::newRow("1") << 1;
        check::newRow("3") << 3;
    }
    void orderIsNoPartOfTheCode() {
        FETCH(int32, puzzle);
        LayoutPieces pieces = PiecesOfPuzzle(puzzle);
        std::reverse(pieces.begin(), pieces.end());
        const LayoutOrProblem reversed = LayoutOfPieces(pieces);
        CHECK_MSG(reversed.layout, ::check::Cat(reversed.problem));
        CHECK_EQ(PuzzleCodeOf(*reversed.layout).value_or(""), CodeOf(puzzle));
        CHECK(SameLayout(*DecodePuzzleCode(CodeOf(puzzle)).layout, *LayoutOf(puzzle)));
    }
    void layoutOfNoPuzzleComesBackInReadingOrder() {
        // Puzzle 1 with its last three cells as an L tromino and a monomino
        // the other way round.
        LayoutPieces reading = PiecesOfPuzzle(1);
        reading[7] = {21, 6, 2};
        reading[8] = {22, 7, 2};
        const LayoutOrProblem made = LayoutOfPieces(reading);
        CHECK_MSG(made.layout, ::check::Cat(made.problem));
        LayoutPieces shuffled = reading;
        std::rotate(shuffled.begin(), shuffled.begin() + 4, shuffled.end());
        const std::optional<std::string> code = PuzzleCodeOf(*LayoutOfPieces(shuffled).layout);
        CHECK(code);
        CHECK_EQ(PuzzleCodeOf(*made.layout).value_or(""), *code);
        const DecodedPuzzleCode decoded = DecodePuzzleCode(*code);
        CHECK(decoded.layout);
        CHECK(SameLayout(*decoded.layout, *made.layout));
        CHECK(PuzzleOfLayout(*decoded.layout) > kLoadedBase);
        CHECK(*code != CodeOf(1));
    }

    // A layout that is no puzzle has no code, whatever is wrong with it.
    void unsoundLayoutHasNoCode_data() { AddBadLayoutRows(); }
    void unsoundLayoutHasNoCode() {
        FETCH(LayoutPieces, pieces);
        PuzzleLayout layout = *LayoutOf(1);
        for (int i = 0; i < kPieceCount; ++i) {
            layout.pieceCodes[i] = pieces[i].code;
            layout.origins[i][0] = pieces[i].row;
            layout.origins[i][1] = pieces[i].col;
        }
        CHECK(LayoutProblem(layout));
        CHECK(!PuzzleCodeOf(layout));
    }

    // What a player may type for a code: small letters, no separators or
    // others, the look-alikes of 1 and 0.
    void writtenForms_data() {
        check::addColumn<std::string>("text");
        check::addColumn<int32>("puzzle");
        // A code once handed on reads the same for good.
        check::newRow("puzzle 1 as version 1 wrote it") << std::string("108M-JB6KT-5CJW") << 1;
        const std::string one = CodeOf(1);
        std::string lower = one;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        check::newRow("small letters") << lower << 1;
        check::newRow("no separators") << Symbols(one) << 1;
        std::string spaced;
        for (char c : Symbols(one))
            spaced += std::string(" ") + c;
        check::newRow("spaces") << spaced << 1;
        check::newRow("more dashes") << "--" + one + "--" << 1;
        for (const char* alike : {"I", "i", "L", "l"})
            check::newRow(alike) << alike + one.substr(1) << 1;
        // The first puzzle whose code holds a 0, written with O and o.
        int32 withZero = 0;
        for (const CollectionPuzzle& entry : Collection())
            if (!withZero && CodeOf(CollectionNumber(entry.id)).find('0') != std::string::npos)
                withZero = CollectionNumber(entry.id);
        CHECK(withZero);
        for (char o : {'O', 'o'}) {
            std::string code = CodeOf(withZero);
            std::replace(code.begin(), code.end(), '0', o);
            check::newRow(o == 'O' ? "O for 0" : "o for 0") << code << withZero;
        }
    }
    void writtenForms() {
        FETCH(std::string, text);
        FETCH(int32, puzzle);
        const DecodedPuzzleCode decoded = DecodePuzzleCode(text);
        CHECK_EQ(Name(decoded.error), "None");
        CHECK(SameLayout(*decoded.layout, *LayoutOf(puzzle)));
    }

    void badCodes_data() {
        check::addColumn<std::string>("text");
        check::addColumn<PuzzleCodeError>("error");
        check::addColumn<int>("position");                       // of a bad character
        check::addColumn<std::optional<LayoutFaultKind>>("why"); // LayoutProblem's, if one
        using enum PuzzleCodeError;
        using enum LayoutFaultKind;
        const std::optional<LayoutFaultKind> none;
        const std::string one = CodeOf(1), symbols = Symbols(one);
        const std::string payload = symbols.substr(1, kPuzzleCodeSymbols - 2);
        auto sealed = [](const std::string& s) { return s + PuzzleCodeCheckSymbol(s); };

        check::newRow("empty") << std::string() << Empty << 0 << none;
        check::newRow("separators only") << std::string("- -") << Empty << 0 << none;
        check::newRow("U") << "1ABU" + one.substr(4) << BadCharacter << 3 << none;
        check::newRow("star") << one.substr(0, 6) + "*" + one.substr(7) << BadCharacter << 6
                              << none;
        check::newRow("full-width digit")
            << "\xef\xbc\x91" + one.substr(1) << BadCharacter << 0 << none;
        check::newRow("NUL") << one.substr(0, 2) + std::string(1, '\0') + one.substr(2)
                             << BadCharacter << 2 << none;
        check::newRow("newline") << one + "\n" << BadCharacter << int(one.size()) << none;
        check::newRow("one short") << one.substr(0, one.size() - 1) << WrongLength << 0 << none;
        check::newRow("one more") << one + "0" << WrongLength << 0 << none; // "0" keeps the check
        check::newRow("version only") << std::string("1") << WrongLength << 0 << none;
        check::newRow("two codes") << one + one << WrongLength << 0 << none;
        // Not read at all: its bad character is never seen.
        std::string tooLong(kPuzzleCodeTextLimit, '-');
        tooLong += '*';
        check::newRow("too long") << tooLong << WrongLength << 0 << none;
        std::string typo = one;
        typo[5] = typo[5] == 'Z' ? 'Y' : 'Z';
        check::newRow("a wrong symbol") << typo << CheckFailed << 0 << none;
        std::string swapped = one;
        std::swap(swapped[1], swapped[2]);
        CHECK(swapped != one);
        check::newRow("two swapped") << swapped << CheckFailed << 0 << none;
        check::newRow("version 2") << sealed("2" + payload) << UnknownVersion << 0 << none;
        check::newRow("version 2, longer")
            << sealed("2" + payload + "ABC") << UnknownVersion << 0 << none;
        std::string reserved = "1" + payload;
        reserved[1] = kPuzzleCodeAlphabet[kPuzzleCodeAlphabet.find(reserved[1]) | 16];
        check::newRow("reserved bit") << sealed(reserved) << UnknownVersion << 0 << none;

        struct Unsound {
            const char* name;
            std::array<int32, kPieceCount> shapes;
            LayoutFaultKind why;
        };
        const Unsound unsound[] = {
            {"shape 0", Puzzle1With(8, 0), UnknownShape},
            {"shape 59", Puzzle1With(8, 59), UnknownShape},
            {"shape 63", Puzzle1With(0, 63), UnknownShape},
            {"a kind twice", Puzzle1With(7, 14), KindTwice},
            // The U pentomino's gap, then the vertical tromino into it.
            {"overlap", Puzzle1With(0, 26, 1, 10), Overlap},
            {"into the wall", Puzzle1With(1, 17), OutsideLeftHalf},
            // The T tetromino's first cell is its second column.
            {"left of the board", Puzzle1With(0, 5, 1, 1), OffBoard},
            // A U pentomino for the rectangle leaves (6, 1) to the monomino
            // and the L tromino (7, 3) bare.
            {"gap", Puzzle1With(6, 23, 8, 20), Gap},
        };
        for (const Unsound& row : unsound)
            check::newRow(row.name)
                << PuzzleCodeOfShapes(row.shapes) << NotALayout << 0 << std::optional(row.why);
        check::newRow("puzzle 1 itself") << PuzzleCodeOfShapes(kPuzzle1Shapes) << None << 0 << none;
    }
    void badCodes() {
        FETCH(std::string, text);
        FETCH(PuzzleCodeError, error);
        FETCH(int, position);
        FETCH(std::optional<LayoutFaultKind>, why);
        const DecodedPuzzleCode decoded = DecodePuzzleCode(text);
        CHECK_EQ(Name(decoded.error), Name(error));
        CHECK_EQ(decoded.layout.has_value(), error == PuzzleCodeError::None);
        CHECK_EQ(decoded.position, std::size_t(position));
        const std::optional<LayoutFaultKind> problem = error == PuzzleCodeError::NotALayout
                                                           ? std::optional(decoded.problem.kind)
                                                           : std::nullopt;
        CHECK_EQ(problem, why);
    }

    // Every code with one symbol changed to any other, and with any two of
    // its symbols swapped, fails the check.
    void everyTypoFailsTheCheck_data() { AddPuzzleRows(); }
    void everyTypoFailsTheCheck() {
        FETCH(int32, puzzle);
        const std::string code = Symbols(CodeOf(puzzle));
        int typos = 0;
        auto refused = [&typos](const std::string& text) {
            ++typos;
            return DecodePuzzleCode(text).error == PuzzleCodeError::CheckFailed;
        };
        for (std::size_t i = 0; i < code.size(); ++i)
            for (char other : kPuzzleCodeAlphabet) {
                if (other == code[i]) continue;
                std::string typo = code;
                typo[i] = other;
                CHECK_MSG(refused(typo), typo.c_str());
            }
        for (std::size_t i = 0; i < code.size(); ++i)
            for (std::size_t j = i + 1; j < code.size(); ++j) {
                if (code[i] == code[j]) continue;
                std::string typo = code;
                std::swap(typo[i], typo[j]);
                CHECK_MSG(refused(typo), typo.c_str());
            }
        CHECK(typos >= int(kPuzzleCodeSymbols * 31));
    }
};

CHECK_MAIN(TestPuzzleCode, CASE(everyPuzzleComesBack), CASE(codesAreUnique),
           CASE(orderIsNoPartOfTheCode), CASE(layoutOfNoPuzzleComesBackInReadingOrder),
           CASE(unsoundLayoutHasNoCode), CASE(writtenForms), CASE(badCodes),
           CASE(everyTypoFailsTheCheck))
