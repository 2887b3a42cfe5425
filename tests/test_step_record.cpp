// The step record's operations and the step file's bytes, on the rules alone.
#include "pieces/step_engine.h"
#include "puzzle/catalogue.h"
#include "steps/game_ops.h"
#include "steps/layout_game.h"
#include "steps/step_file.h"
#include "steps/step_record.h"
#include "steps/text_excerpt.h"
#include "tests/typed_outcomes.h"

#include "tests/check.h"

#include <memory>
#include <string>
#include <vector>

namespace {
// The state lives on the heap with its shape tables, the puzzle's layout and a freshly started
// record. The replay tests overwrite words from word 1 on, so word 0 stays as StartRecord left it.
std::unique_ptr<PuzzleState> Loaded(int puzzle) {
    auto s = std::make_unique<PuzzleState>(0);
    s->LoadShapeTables();
    s->PuzzleNumber = puzzle;
    LoadPuzzleLayout(*s, puzzle);
    StartRecord(*s, puzzle);
    return s;
}

// The text as UTF-16 with its byte-order mark.
std::string Utf16(const std::u16string& text, bool littleEndian) {
    // Bytes are appended one char at a time because half of them are zero for plain text: "3"
    // becomes 33 00 in little-endian order and 00 33 in big-endian. Surrogates go through unit by
    // unit, unpaired ones too.
    std::string b = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t ch : text) {
        const char lo = char(ch & 0xFF), hi = char(ch >> 8);
        b += littleEndian ? lo : hi;
        b += littleEndian ? hi : lo;
    }
    return b;
}

std::string Repeated(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += s;
    return out;
}

// Every `from` in `s` made `to`.
std::string Replaced(std::string s, const std::string& from, const std::string& to) {
    // The search goes on behind the replacement, so a `to` that contains `from` is not replaced
    // again. `from` must not be empty: it would be found at every place and the loop would not
    // end.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// The characters an excerpt quotes: code points of UTF-8, a control
// character's \xNN one of them.
int QuotedCharacters(const std::string& excerpt) {
    // Counts the bytes that begin a code point. An escape is jumped to its last digit, which then
    // counts as one, so "a\x09b" gives 3. Escapes must be whole, or the jump would pass the end of
    // the string.
    int n = 0;
    for (std::size_t i = 0; i < excerpt.size(); ++i) {
        if (excerpt.compare(i, 2, "\\x") == 0) i += 3;
        // UTF-8 continuation bytes have the form 10xxxxxx and are left out: the two bytes of "é"
        // add one.
        n += (static_cast<unsigned char>(excerpt[i]) & 0xC0) != 0x80;
    }
    return n;
}

// What `at` counts depends on the fault: numbers in a plain step file, steps for StepNotAllowed,
// lines for BadPieceLine, each from 1. It stays 0 where the refusal names no place.
FileRefusal Refusal(FileFault fault, int at = 0, std::string excerpt = {}) {
    return {.fault = fault, .at = at, .excerpt = std::move(excerpt)};
}
} // namespace

// The class has no fields: each test builds its own record or state. A test with a _data twin
// fetches that table's columns by name, so the names and types in both must agree; enumerators go
// in as int.
class TestStepRecord {

  public:
    void fileBytes() {
        // One step and its end mark, then a -5 behind the mark. The writer must not stop at the
        // mark, and must keep the sign.
        int32 record[kRecordWords] = {2, 3, 1, 11, 0, 127, -5};
        const std::string bytes = StepFileBytes(record);
        CHECK(bytes.starts_with("2 3 1 11 0 127 -5 0 "));
        CHECK(bytes.ends_with(" 0 \n\r\n"));
        int spaces = 0;
        for (char c : bytes)
            spaces += c == ' ';
        // Each word is followed by one space, the last one too, so counting spaces counts the
        // words written.
        CHECK_EQ(spaces, kFileWords);
        // What is written reads back as the same words.
        const StepFileContent back = ParseStepFile(bytes);
        CHECK_EQ(back.outcome, StepFileContent::Words);
        // The size has to be checked as well: std::equal runs only as far as the words read, so a
        // reading cut short would pass it.
        CHECK_EQ(int(back.words.size()), kFileWords);
        CHECK(std::equal(back.words.begin(), back.words.end(), record));
    }

    void parse_data() {
        check::addColumn<std::string>("bytes");
        check::addColumn<int>("outcome");
        check::addColumn<std::vector<int>>("words");
        check::addColumn<FileRefusal>("error"); // why, when refused
        using C = StepFileContent;
        using enum FileFault;
        check::newRow("words") << std::string("1 2 3 ") << int(C::Words)
                               << std::vector<int>{1, 2, 3} << FileRefusal();
        // A readable file can still be set aside: Ignored comes with neither words nor an error,
        // which keeps it apart from a refusal.
        check::newRow("puzzle 6 ignored")
            << std::string("6 127 ") << int(C::Ignored) << std::vector<int>{} << FileRefusal();
        check::newRow("empty") << std::string() << int(C::Refused) << std::vector<int>{}
                               << Refusal(Empty);
        // Text in the first place has a fault of its own, NotAnInteger; from the second number on,
        // such a token is NotA32BitInteger.
        check::newRow("letter first") << std::string("x 1 ") << int(C::Refused)
                                      << std::vector<int>{} << Refusal(NotAnInteger, 1, "x");
        // The single byte E9 is not valid UTF-8, so it is taken as Latin-1 and the excerpt holds
        // it re-encoded in two bytes.
        check::newRow("Latin-1 token named in UTF-8")
            << std::string("1 \xe9 ") << int(C::Refused) << std::vector<int>{}
            << Refusal(NotA32BitInteger, 2, "é");
        // The literal is split behind the byte-order mark because a hex escape takes in every hex
        // digit that follows: "\xBF1" would be read as one escape.
        check::newRow("UTF-8 token named")
            << std::string("\xEF\xBB\xBF"
                           "1 \xc3\xa9 ")
            << int(C::Refused) << std::vector<int>{} << Refusal(NotA32BitInteger, 2, "é");
        // The value decides, not the number of digits: leading zeros are passed over, while the
        // eleven digits of the next row are too large.
        check::newRow("leading zeros")
            << std::string("1 000000000000000042 -0007 ") << int(C::Words)
            << std::vector<int>{1, 42, -7} << FileRefusal();
        check::newRow("eleven digits")
            << std::string("1 10000000000 ") << int(C::Refused) << std::vector<int>{}
            << Refusal(NotA32BitInteger, 2, "10000000000");
        // The literal 2147483648 has a type wider than a 32-bit int; its negation may stand in the
        // braces because the constant fits an int.
        check::newRow("32-bit edges")
            << std::string("1 2147483647 -2147483648 ") << int(C::Words)
            << std::vector<int>{1, 2147483647, -2147483648} << FileRefusal();
        check::newRow("just past 32 bits")
            << std::string("1 2147483648 ") << int(C::Refused) << std::vector<int>{}
            << Refusal(NotA32BitInteger, 2, "2147483648");
        check::newRow("a sign alone") << std::string("1 - ") << int(C::Refused)
                                      << std::vector<int>{} << Refusal(NotA32BitInteger, 2, "-");
        // A tab does not part two tokens: "a", the tab and "b" are refused as one, quoted with the
        // tab as \x09.
        check::newRow("a control character escaped")
            << std::string("1 a\tb ") << int(C::Refused) << std::vector<int>{}
            << Refusal(NotA32BitInteger, 2, "a\\x09b");
        check::newRow("a long token quoted in part")
            << "1 " + std::string(100, 'x') + " " << int(C::Refused) << std::vector<int>{}
            << Refusal(NotA32BitInteger, 2, std::string(24, 'x') + "…");
        for (bool le : {true, false}) {
            const std::string order = le ? "LE" : "BE";
            // The 5 has no space behind it before the line end, and it is not among the expected
            // words. The '!' adds a single byte, half a UTF-16 unit, behind the text, which must
            // not disturb the first line.
            check::newRow("UTF-16 " + order + ": the first line only")
                << Utf16(u"3 -4 5\r\n6 7 ", le) + '!' << int(C::Words) << std::vector<int>{3, -4}
                << FileRefusal();
            // U+1F600 takes two units in UTF-16, D83D and DE00; they must be joined before the
            // token is quoted in UTF-8.
            check::newRow("UTF-16 " + order + ": a pair named as one character")
                << Utf16(u"1 \U0001F600 ", le) << int(C::Refused) << std::vector<int>{}
                << Refusal(NotA32BitInteger, 2, "\U0001F600");
            check::newRow("UTF-16 " + order + ": a lone surrogate replaced")
                << Utf16(u"1 " + std::u16string(1, char16_t(0xD800)) + u" ", le) << int(C::Refused)
                << std::vector<int>{} << Refusal(NotA32BitInteger, 2, "\uFFFD");
        }
        check::newRow("too many") << Repeated("1 ", kRecordWords + 1) << int(C::Refused)
                                  << std::vector<int>{} << Refusal(TooManyNumbers, 1300);
    }
    void parse() {
        FETCH(std::string, bytes);
        FETCH(int, outcome);
        FETCH(std::vector<int>, words);
        FETCH(FileRefusal, error);
        const StepFileContent c = ParseStepFile(bytes);
        CHECK_EQ(int(c.outcome), outcome);
        CHECK_EQ(std::vector<int>(c.words.begin(), c.words.end()), words);
        CHECK_EQ(c.error, error);
        // An error is set exactly when the outcome is Refused, so callers may test either one.
        CHECK_EQ(bool(c.error), outcome == StepFileContent::Refused);
    }

    // A game file that names its layout: its steps are judged by the rule
    // book, a byte-order mark before it is passed over, and whatever a file
    // holds, the refusal quotes a few characters of it at most.
    void layoutFile_data() {
        check::addColumn<std::string>("bytes");
        check::addColumn<int>("steps"); // read, or -1 when the file is refused
        check::addColumn<FileRefusal>("why");
        using enum FileFault;
        const PuzzleLayout& layout = *LayoutOf(1);
        const rules::GamePosition start = rules::StartPosition(1);
        // Taken from the rule book instead of written out, so that it is legal by the same rules
        // the reader applies.
        const StepEntry first = rules::LegalSteps(start).front().step;
        // The writer is handed illegal steps too, so what the rows test is the reader's judgement.
        const auto file = [&](std::vector<StepEntry> steps) {
            return LayoutGameBytes(layout, steps);
        };
        const int cell = rules::PieceOfCode(1, 22);
        // The next line uses this as an index, so a piece that was not found has to show up here.
        CHECK(cell >= 0);
        const Placement at = start.pieces[cell];
        check::newRow("a legal step") << file({first}) << 1 << FileRefusal();
        check::newRow("a byte-order mark first")
            << "\xEF\xBB\xBF" + file({first}) << 1 << FileRefusal();
        check::newRow("into the wall")
            << file({{6, 4, 22, Move}}) << -1 << Refusal(StepNotAllowed, 1);
        check::newRow("a jump of five cells")
            << file({{at.row, at.col + 5, 22, Move}}) << -1 << Refusal(StepNotAllowed, 1);
        // The first step passes, so the refusal must name step 2, not the start of the file.
        check::newRow("a legal step, then a turn of a piece that does not turn")
            << file({first, {at.row, at.col, 22, Turn}}) << -1 << Refusal(StepNotAllowed, 2);
        // The excerpt stops after 24 characters: 18 of the name, a space, the 1 and four x, then
        // the ellipsis.
        check::newRow("a header 16 MB long")
            << "PITAMO-PUZZLE-GAME 1x" + std::string(16 << 20, 'x') << -1
            << Refusal(UnknownVersion, 1, "PITAMO-PUZZLE-GAME 1xxxx…");
        // Without a line feed the whole file is one line, so the header runs on into the piece
        // line. Its 20 characters, the escaped CR counted as one, and "1 0" make up the 24 quoted.
        check::newRow("lone CR line ends")
            << Replaced(file({first}), "\n", "\r") << -1
            << Refusal(UnknownVersion, 1, "PITAMO-PUZZLE-GAME 1\\x0d1 0…");
        // With no steps the step line is little more than its end mark; the zeros go in before the
        // mark, so they are read as steps and exceed the limit.
        check::newRow("a step line 16 MB long")
            << Replaced(file({}), "127\n", Repeated("0 ", 8 << 20) + "127\n") << -1
            << Refusal(TooManySteps);
        std::string longPiece = file({});
        const std::size_t pieceLine = longPiece.find('\n') + 1;
        longPiece.replace(pieceLine, longPiece.find('\n', pieceLine) - pieceLine,
                          Repeated("1 ", 8 << 20) + "1");
        check::newRow("a piece line 16 MB long") << longPiece << -1 << Refusal(BadPieceLine, 2);
    }
    // Each row must first be recognised as a layout file, even one with a wrong version, so that
    // the refusal is GameFromLayoutFile's. The limit on the excerpt has one character more for the
    // ellipsis, and a failure message is cut to 200 bytes, since the files reach 16 MB.
    void layoutFile() {
        FETCH(std::string, bytes);
        FETCH(int, steps);
        FETCH(FileRefusal, why);
        CHECK(LooksLikeLayoutGame(bytes));
        const GameOrProblem read = GameFromLayoutFile(bytes);
        CHECK_EQ(read.game ? int(read.game->steps.size()) : -1, steps);
        CHECK_EQ(read.problem, why);
        // Whatever the file holds, the refusal quotes a few characters of it.
        CHECK_MSG(QuotedCharacters(read.problem.excerpt) <= text::kQuotedCharacters + 1,
                  read.problem.excerpt.substr(0, 200));
    }

    void appendStepStopsAtTheLimits() {
        int32 record[kRecordWords] = {};
        StepBook book;
        // Goes one step past the store: step 302 is counted but not written. Row and column vary
        // with k inside the board, so a step stored in the wrong slot would show.
        for (int k = 1; k <= kStoredSteps + 1; ++k)
            AppendStep(record, book, {k % 8, k % 9, 22, Move});
        const int32 end = book.RecordEnd;
        CHECK_EQ(book.StepCount, kStoredSteps + 1);
        CHECK_EQ(end, kStepWordsEnd - 1); // the last stored step's kind word
        CHECK_EQ(ReadStep(record, kStoredSteps - 1), (StepEntry{301 % 8, 301 % 9, 22, Move}));
        // Step 302 has row 302 % 8 = 6, so a zero here proves that it was not stored.
        CHECK_EQ(record[kStepWordsEnd], 0);
        // The mark goes into the word behind `end`: 1204 gives word 1205.
        WriteEndMark(record, end);
        CHECK_EQ(record[kStepWordsEnd], kEndMark);
        WriteEndMark(record, kRecordWords - 1); // past the record: nothing written
    }

    // The rows try the edges: row 0 to 7, column 0 to 8, code 0 to 59. Each refused row breaks one
    // bound and keeps the others, so a failure tells which bound moved.
    void canReplay_data() {
        check::addColumn<int>("row");
        check::addColumn<int>("column");
        check::addColumn<int>("code");
        check::addColumn<int>("kind");
        check::addColumn<bool>("ok");
        check::newRow("corner") << 7 << 8 << 58 << int(Flip) << true;
        check::newRow("origin") << 0 << 0 << 1 << int(Move) << true;
        check::newRow("row 8") << 8 << 0 << 1 << int(Move) << false;
        check::newRow("row -1") << -1 << 0 << 1 << int(Move) << false;
        check::newRow("column 9") << 0 << 9 << 1 << int(Move) << false;
        check::newRow("code 0: no picture, draws nothing") << 0 << 0 << 0 << int(Move) << true;
        check::newRow("code 59: no picture, draws nothing") << 0 << 0 << 59 << int(Move) << true;
        check::newRow("code 60") << 0 << 0 << 60 << int(Move) << false;
        check::newRow("code -1") << 0 << 0 << -1 << int(Move) << false;
        check::newRow("kind 3") << 0 << 0 << 1 << 3 << false;
    }
    void canReplay() {
        FETCH(int, row);
        FETCH(int, column);
        FETCH(int, code);
        FETCH(int, kind);
        FETCH(bool, ok);
        CHECK_EQ(CanReplay({row, column, code, kind}), ok);
    }

    void scan_data() {
        check::addColumn<std::vector<int>>("words");
        check::addColumn<int>("lastEndMark"); // -1: none
        check::newRow("no steps: the mark in word 1 is no step slot")
            << std::vector<int>{1, 127} << -1;
        check::newRow("one step") << std::vector<int>{1, 3, 1, 11, 0, 127} << 5;
        // Steps take four words from word 1 on, so a mark can stand at words 5, 9 and so on; both
        // are filled here and 9 is wanted.
        check::newRow("two end marks: the last wins")
            << std::vector<int>{1, 3, 1, 11, 0, 127, 0, 0, 0, 127} << 9;
        std::vector<int> full(kFileWords, 0);
        full[0] = 1;
        full[kStepWordsEnd] = kEndMark;
        check::newRow("the mark behind step 301") << full << kStepWordsEnd;
    }
    void scan() {
        FETCH(std::vector<int>, words);
        FETCH(int, lastEndMark);
        // Words not given stay zero, which is no end mark, so a short row adds no mark of its own.
        int32 record[kRecordWords] = {};
        std::copy(words.begin(), words.end(), record);
        CHECK_EQ(ScanLoadedRecord(record).lastEndMark.value_or(-1), lastEndMark);
    }

    // A file is judged on the numbers it holds, up to its first end mark.
    void fileSteps_data() {
        check::addColumn<std::vector<int>>("words");
        check::addColumn<int>("bad"); // the first step that cannot be replayed, -1: none
        check::newRow("no steps") << std::vector<int>{1, 127} << -1;
        check::newRow("good steps") << std::vector<int>{1, 3, 1, 11, 0, 3, 0, 12, 1, 127} << -1;
        check::newRow("kind 3") << std::vector<int>{1, 3, 1, 11, 3, 127} << 0;
        // The first step fills words 1 to 4; word 5 is the second step's row, and 8 is one past
        // the last. Steps are counted from 0 here, so the answer is 1.
        check::newRow("second step's row")
            << std::vector<int>{1, 3, 1, 11, 0, 8, 0, 11, 0, 127} << 1;
        check::newRow("column -1") << std::vector<int>{1, 3, -1, 11, 0, 127} << 0;
        check::newRow("code 60") << std::vector<int>{1, 3, 1, 60, 0, 127} << 0;
        check::newRow("codes 0 and 59 draw nothing")
            << std::vector<int>{1, 3, 1, 0, 0, 3, 1, 59, 0, 127} << -1;
        check::newRow("behind the end mark: not judged")
            << std::vector<int>{1, 3, 1, 11, 0, 127, 99, 99, 99, 99} << -1;
        check::newRow("short file, no end mark") << std::vector<int>{1, 3, 1} << -1;
        // Code and kind are missing, but column 10 is in the file and is judged. The row before
        // shows that missing words alone are no fault.
        check::newRow("short file, bad word it holds") << std::vector<int>{1, 3, 10} << 0;
        std::vector<int> full(kFileWords, 0); // 301 steps of code 0, no end mark in 1205
        full[0] = 1;
        full[kStepWordsEnd] = 3;
        check::newRow("301 steps, a row in word 1205") << full << -1;
        // Since word 1205 holds no end mark, it is read as the row of one more step, whose index
        // is kStoredSteps.
        full[kStepWordsEnd] = 8;
        check::newRow("301 steps, a bad row in word 1205") << full << kStoredSteps;
        std::vector<int> more = full;
        // The copy still has the bad row 8, which would be refused before the added words
        // mattered.
        more[kStepWordsEnd] = 3;
        more.insert(more.end(), {0, 0, 0, 9, 9}); // past the replay's last word: not judged
        check::newRow("words past the replay's reach") << more << -1;
    }
    void fileSteps() {
        FETCH(std::vector<int>, words);
        FETCH(int, bad);
        const auto problem = FirstUnreplayableStep(std::vector<int32>(words.begin(), words.end()));
        CHECK_EQ(problem ? problem->index : -1, bad);
        // The step reported must be one that CanReplay refuses too, so the two judgements cannot
        // drift apart.
        if (problem) CHECK(!CanReplay(problem->step));
    }

    // What the replay reads at a word: the recorded step, or the end.
    void recordedSteps_data() {
        check::addColumn<std::vector<int>>("step");
        check::addColumn<bool>("end");
        check::newRow("move") << std::vector<int>{3, 1, 11, Move} << false;
        check::newRow("turn") << std::vector<int>{3, 0, 12, Turn} << false;
        // RecordedStep does not judge the kind, unlike CanReplay, which refuses an unknown one; a
        // row, column or code out of range does end the replay.
        check::newRow("unknown kind: read as recorded") << std::vector<int>{3, 1, 11, 5} << false;
        check::newRow("end mark") << std::vector<int>{127, 0, 0, 0} << true;
        check::newRow("off the board ends") << std::vector<int>{3, 9, 11, Move} << true;
        check::newRow("no code of the tables ends")
            << std::vector<int>{3, 1, kCodeCount, Move} << true;
    }
    void recordedSteps() {
        FETCH(std::vector<int>, step);
        FETCH(bool, end);
        auto s = Loaded(1);
        // The four words go into the first step's slot, behind word 0.
        std::copy(step.begin(), step.end(), s->MoveRecord + 1);
        const std::optional<StepEntry> read = RecordedStep(*s, 1);
        CHECK_EQ(!read, end);
        // An ended replay gives an empty optional, which must not be dereferenced below.
        if (end) return;
        CHECK_EQ(*read, (StepEntry{step[0], step[1], step[2], step[3]}));
    }

    // A step needs four words inside the record. Word 0 lies before the first step, kFileWords is
    // just past the words of a file, and a step begun at kRecordWords - 3 would need word
    // kRecordWords, one past the array.
    void replayEndsAtTheWordLimit() {
        auto s = Loaded(1);
        CHECK(!RecordedStep(*s, kFileWords));
        CHECK(!RecordedStep(*s, 0));
        CHECK(!RecordedStep(*s, kRecordWords - 3));
    }
};

CHECK_MAIN(TestStepRecord, CASE(fileBytes), CASE(parse), CASE(layoutFile),
           CASE(appendStepStopsAtTheLimits), CASE(canReplay), CASE(scan), CASE(fileSteps),
           CASE(recordedSteps), CASE(replayEndsAtTheWordLimit))
