// The puzzle code on the rules alone: every puzzle the game ships has one of
// its own that brings it back, the ways a player may write a code read
// alike, and every kind of bad code, every typo among them, is refused with
// its own error.
#include "app/outcome_words.h"
#include "puzzle/catalogue.h"
#include "puzzle/layouts.h"
#include "puzzle/puzzle_code.h"
#include "tests/bad_layouts.h"

#include <QTest>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>

Q_DECLARE_METATYPE(PuzzleCodeError)
Q_DECLARE_METATYPE(std::string)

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
    QTest::addColumn<int32>("puzzle");
    for (int32 n = 1; n <= kPuzzleCount; ++n)
        QTest::newRow(PuzzleName(n).c_str()) << n;
    for (const CollectionPuzzle& entry : Collection())
        QTest::newRow(entry.id) << CollectionNumber(entry.id);
}

} // namespace

class TestPuzzleCode : public QObject {
    Q_OBJECT

  private slots:
    void everyPuzzleComesBack_data() { AddPuzzleRows(); }
    void everyPuzzleComesBack() {
        QFETCH(int32, puzzle);
        const std::string code = CodeOf(puzzle);
        QCOMPARE(code.size(), kPuzzleCodeSymbols + 2); // two separators
        QCOMPARE(Symbols(code).size(), kPuzzleCodeSymbols);
        QCOMPARE(code[0], kPuzzleCodeVersion);
        const DecodedPuzzleCode decoded = DecodePuzzleCode(code);
        QCOMPARE(Name(decoded.error), "None");
        QVERIFY(decoded.layout);
        QVERIFY(SameLayout(*decoded.layout, *LayoutOf(puzzle)));
        QCOMPARE(PuzzleOfLayout(*decoded.layout), puzzle);
    }

    void codesAreUnique() {
        std::set<std::string> codes;
        for (int32 n = 1; n <= kPuzzleCount; ++n)
            codes.insert(CodeOf(n));
        for (const CollectionPuzzle& entry : Collection())
            codes.insert(CodeOf(CollectionNumber(entry.id)));
        QCOMPARE(codes.size(), kPuzzleCount + Collection().size());
        QVERIFY(!codes.contains(""));
    }

    // One layout, one code: the order its pieces are listed in is no part of
    // it.  Puzzles 1 and 3 list two pieces out of reading order, and come
    // back in their own; a layout of no puzzle comes back in reading order.
    void orderIsNoPartOfTheCode_data() {
        QTest::addColumn<int32>("puzzle");
        QTest::newRow("1") << 1;
        QTest::newRow("3") << 3;
    }
    void orderIsNoPartOfTheCode() {
        QFETCH(int32, puzzle);
        LayoutPieces pieces = PiecesOfPuzzle(puzzle);
        std::reverse(pieces.begin(), pieces.end());
        const LayoutOrProblem reversed = LayoutOfPieces(pieces);
        QVERIFY2(reversed.layout, qPrintable(words::LayoutFaultText(reversed.problem)));
        QCOMPARE(PuzzleCodeOf(*reversed.layout).value_or(""), CodeOf(puzzle));
        QVERIFY(SameLayout(*DecodePuzzleCode(CodeOf(puzzle)).layout, *LayoutOf(puzzle)));
    }
    void layoutOfNoPuzzleComesBackInReadingOrder() {
        // Puzzle 1 with its last three cells as an L tromino and a monomino
        // the other way round.
        LayoutPieces reading = PiecesOfPuzzle(1);
        reading[7] = {21, 6, 2};
        reading[8] = {22, 7, 2};
        const LayoutOrProblem made = LayoutOfPieces(reading);
        QVERIFY2(made.layout, qPrintable(words::LayoutFaultText(made.problem)));
        LayoutPieces shuffled = reading;
        std::rotate(shuffled.begin(), shuffled.begin() + 4, shuffled.end());
        const std::optional<std::string> code = PuzzleCodeOf(*LayoutOfPieces(shuffled).layout);
        QVERIFY(code);
        QCOMPARE(PuzzleCodeOf(*made.layout).value_or(""), *code);
        const DecodedPuzzleCode decoded = DecodePuzzleCode(*code);
        QVERIFY(decoded.layout);
        QVERIFY(SameLayout(*decoded.layout, *made.layout));
        QVERIFY(PuzzleOfLayout(*decoded.layout) > kLoadedBase);
        QVERIFY(*code != CodeOf(1));
    }

    // A layout that is no puzzle has no code, whatever is wrong with it.
    void unsoundLayoutHasNoCode_data() { AddBadLayoutRows(); }
    void unsoundLayoutHasNoCode() {
        QFETCH(LayoutPieces, pieces);
        PuzzleLayout layout = *LayoutOf(1);
        for (int i = 0; i < kPieceCount; ++i) {
            layout.pieceCodes[i] = pieces[i].code;
            layout.origins[i][0] = pieces[i].row;
            layout.origins[i][1] = pieces[i].col;
        }
        QVERIFY(LayoutProblem(layout));
        QVERIFY(!PuzzleCodeOf(layout));
    }

    // What a player may type for a code: small letters, no separators or
    // others, the look-alikes of 1 and 0.
    void writtenForms_data() {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<int32>("puzzle");
        // A code once handed on reads the same for good.
        QTest::newRow("puzzle 1 as version 1 wrote it") << std::string("108M-JB6KT-5CJW") << 1;
        const std::string one = CodeOf(1);
        std::string lower = one;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        QTest::newRow("small letters") << lower << 1;
        QTest::newRow("no separators") << Symbols(one) << 1;
        std::string spaced;
        for (char c : Symbols(one))
            spaced += std::string(" ") + c;
        QTest::newRow("spaces") << spaced << 1;
        QTest::newRow("more dashes") << "--" + one + "--" << 1;
        for (const char* alike : {"I", "i", "L", "l"})
            QTest::newRow(alike) << alike + one.substr(1) << 1;
        // The first puzzle whose code holds a 0, written with O and o.
        int32 withZero = 0;
        for (const CollectionPuzzle& entry : Collection())
            if (!withZero && CodeOf(CollectionNumber(entry.id)).find('0') != std::string::npos)
                withZero = CollectionNumber(entry.id);
        QVERIFY(withZero);
        for (char o : {'O', 'o'}) {
            std::string code = CodeOf(withZero);
            std::replace(code.begin(), code.end(), '0', o);
            QTest::newRow(o == 'O' ? "O for 0" : "o for 0") << code << withZero;
        }
    }
    void writtenForms() {
        QFETCH(std::string, text);
        QFETCH(int32, puzzle);
        const DecodedPuzzleCode decoded = DecodePuzzleCode(text);
        QCOMPARE(Name(decoded.error), "None");
        QVERIFY(SameLayout(*decoded.layout, *LayoutOf(puzzle)));
    }

    void badCodes_data() {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<PuzzleCodeError>("error");
        QTest::addColumn<int>("position"); // of a bad character
        QTest::addColumn<QString>("why");  // a word of LayoutProblem's
        using enum PuzzleCodeError;
        const std::string one = CodeOf(1), symbols = Symbols(one);
        const std::string payload = symbols.substr(1, kPuzzleCodeSymbols - 2);
        auto sealed = [](const std::string& s) { return s + PuzzleCodeCheckSymbol(s); };

        QTest::newRow("empty") << std::string() << Empty << 0 << "";
        QTest::newRow("separators only") << std::string("- -") << Empty << 0 << "";
        QTest::newRow("U") << "1ABU" + one.substr(4) << BadCharacter << 3 << "";
        QTest::newRow("star") << one.substr(0, 6) + "*" + one.substr(7) << BadCharacter << 6 << "";
        QTest::newRow("full-width digit")
            << "\xef\xbc\x91" + one.substr(1) << BadCharacter << 0 << "";
        QTest::newRow("NUL") << one.substr(0, 2) + std::string(1, '\0') + one.substr(2)
                             << BadCharacter << 2 << "";
        QTest::newRow("newline") << one + "\n" << BadCharacter << int(one.size()) << "";
        QTest::newRow("one short") << one.substr(0, one.size() - 1) << WrongLength << 0 << "";
        QTest::newRow("one more") << one + "0" << WrongLength << 0 << ""; // "0" keeps the check
        QTest::newRow("version only") << std::string("1") << WrongLength << 0 << "";
        QTest::newRow("two codes") << one + one << WrongLength << 0 << "";
        // Not read at all: its bad character is never seen.
        std::string tooLong(kPuzzleCodeTextLimit, '-');
        tooLong += '*';
        QTest::newRow("too long") << tooLong << WrongLength << 0 << "";
        std::string typo = one;
        typo[5] = typo[5] == 'Z' ? 'Y' : 'Z';
        QTest::newRow("a wrong symbol") << typo << CheckFailed << 0 << "";
        std::string swapped = one;
        std::swap(swapped[1], swapped[2]);
        QVERIFY(swapped != one);
        QTest::newRow("two swapped") << swapped << CheckFailed << 0 << "";
        QTest::newRow("version 2") << sealed("2" + payload) << UnknownVersion << 0 << "";
        QTest::newRow("version 2, longer")
            << sealed("2" + payload + "ABC") << UnknownVersion << 0 << "";
        std::string reserved = "1" + payload;
        reserved[1] = kPuzzleCodeAlphabet[kPuzzleCodeAlphabet.find(reserved[1]) | 16];
        QTest::newRow("reserved bit") << sealed(reserved) << UnknownVersion << 0 << "";

        struct Unsound {
            const char* name;
            std::array<int32, kPieceCount> shapes;
            const char* why;
        };
        const Unsound unsound[] = {
            {"shape 0", Puzzle1With(8, 0), "知らない形"},
            {"shape 59", Puzzle1With(8, 59), "知らない形"},
            {"shape 63", Puzzle1With(0, 63), "知らない形"},
            {"a kind twice", Puzzle1With(7, 14), "二つ目"},
            // The U pentomino's gap, then the vertical tromino into it.
            {"overlap", Puzzle1With(0, 26, 1, 10), "重なります"},
            {"into the wall", Puzzle1With(1, 17), "はみ出します"},
            // The T tetromino's first cell is its second column.
            {"left of the board", Puzzle1With(0, 5, 1, 1), "盤の外"},
            // A U pentomino for the rectangle leaves (6, 1) to the monomino
            // and the L tromino (7, 3) bare.
            {"gap", Puzzle1With(6, 23, 8, 20), "埋めていません"},
        };
        for (const Unsound& row : unsound)
            QTest::newRow(row.name)
                << PuzzleCodeOfShapes(row.shapes) << NotALayout << 0 << QString(row.why);
        QTest::newRow("puzzle 1 itself")
            << PuzzleCodeOfShapes(kPuzzle1Shapes) << None << 0 << QString();
    }
    void badCodes() {
        QFETCH(std::string, text);
        QFETCH(PuzzleCodeError, error);
        QFETCH(int, position);
        QFETCH(QString, why);
        const DecodedPuzzleCode decoded = DecodePuzzleCode(text);
        QCOMPARE(Name(decoded.error), Name(error));
        QCOMPARE(decoded.layout.has_value(), error == PuzzleCodeError::None);
        QCOMPARE(decoded.position, std::size_t(position));
        const QString problem = error == PuzzleCodeError::NotALayout
                                    ? words::LayoutFaultText(decoded.problem)
                                    : QString();
        QVERIFY2(why.isEmpty() ? problem.isEmpty() : problem.contains(why), qPrintable(problem));
    }

    // Every code with one symbol changed to any other, and with any two of
    // its symbols swapped, fails the check.
    void everyTypoFailsTheCheck_data() { AddPuzzleRows(); }
    void everyTypoFailsTheCheck() {
        QFETCH(int32, puzzle);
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
                QVERIFY2(refused(typo), typo.c_str());
            }
        for (std::size_t i = 0; i < code.size(); ++i)
            for (std::size_t j = i + 1; j < code.size(); ++j) {
                if (code[i] == code[j]) continue;
                std::string typo = code;
                std::swap(typo[i], typo[j]);
                QVERIFY2(refused(typo), typo.c_str());
            }
        QVERIFY(typos >= int(kPuzzleCodeSymbols * 31));
    }
};

QTEST_APPLESS_MAIN(TestPuzzleCode)
#include "test_puzzle_code.moc"
