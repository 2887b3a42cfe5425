// The step record's operations and the step file's bytes, on the rules alone.
#include "app/outcome_words.h"
#include "pieces/step_engine.h"
#include "puzzle/catalogue.h"
#include "steps/game_ops.h"
#include "steps/layout_game.h"
#include "steps/step_file.h"
#include "steps/step_record.h"
#include "steps/text_excerpt.h"

#include <QTest>

#include <memory>

namespace {
std::unique_ptr<PuzzleState> Loaded(int puzzle) {
    auto s = std::make_unique<PuzzleState>(0);
    s->LoadShapeTables();
    s->PuzzleNumber = puzzle;
    LoadPuzzleLayout(*s, puzzle);
    StartRecord(*s, puzzle);
    return s;
}

// The text as UTF-16 with its byte-order mark.
QByteArray Utf16(const QString& text, bool littleEndian) {
    QByteArray b = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (QChar ch : text) {
        const char lo = char(ch.unicode() & 0xFF), hi = char(ch.unicode() >> 8);
        b += littleEndian ? lo : hi;
        b += littleEndian ? hi : lo;
    }
    return b;
}
} // namespace

class TestStepRecord : public QObject {
    Q_OBJECT

  private slots:
    void fileBytes() {
        int32 record[kRecordWords] = {2, 3, 1, 11, 0, 127, -5};
        const std::string bytes = StepFileBytes(record);
        QVERIFY(bytes.starts_with("2 3 1 11 0 127 -5 0 "));
        QVERIFY(bytes.ends_with(" 0 \n\r\n"));
        int spaces = 0;
        for (char c : bytes)
            spaces += c == ' ';
        QCOMPARE(spaces, kFileWords);
        // What is written reads back as the same words.
        const StepFileContent back = ParseStepFile(bytes);
        QCOMPARE(back.outcome, StepFileContent::Words);
        QCOMPARE(int(back.words.size()), kFileWords);
        QVERIFY(std::equal(back.words.begin(), back.words.end(), record));
    }

    void parse_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QList<int>>("words");
        QTest::addColumn<QString>("error"); // part of the message when refused
        using C = StepFileContent;
        QTest::newRow("words") << QByteArray("1 2 3 ") << int(C::Words) << QList<int>{1, 2, 3}
                               << QString();
        QTest::newRow("puzzle 6 ignored")
            << QByteArray("6 127 ") << int(C::Ignored) << QList<int>{} << QString();
        QTest::newRow("empty") << QByteArray() << int(C::Refused) << QList<int>{}
                               << QStringLiteral("空");
        QTest::newRow("letter first")
            << QByteArray("x 1 ") << int(C::Refused) << QList<int>{} << QStringLiteral("'x'");
        QTest::newRow("Latin-1 token named in UTF-8")
            << QByteArray("1 \xe9 ") << int(C::Refused) << QList<int>{}
            << QStringLiteral("2 番目の数 'é'");
        QTest::newRow("UTF-8 token named")
            << QByteArray("\xEF\xBB\xBF"
                          "1 \xc3\xa9 ")
            << int(C::Refused) << QList<int>{} << QStringLiteral("'é'");
        QTest::newRow("leading zeros") << QByteArray("1 000000000000000042 -0007 ") << int(C::Words)
                                       << QList<int>{1, 42, -7} << QString();
        QTest::newRow("eleven digits") << QByteArray("1 10000000000 ") << int(C::Refused)
                                       << QList<int>{} << QStringLiteral("'10000000000'");
        QTest::newRow("32-bit edges") << QByteArray("1 2147483647 -2147483648 ") << int(C::Words)
                                      << QList<int>{1, 2147483647, -2147483648} << QString();
        QTest::newRow("just past 32 bits") << QByteArray("1 2147483648 ") << int(C::Refused)
                                           << QList<int>{} << QStringLiteral("2147483648");
        QTest::newRow("a sign alone")
            << QByteArray("1 - ") << int(C::Refused) << QList<int>{} << QStringLiteral("'-'");
        QTest::newRow("a control character escaped") << QByteArray("1 a\tb ") << int(C::Refused)
                                                     << QList<int>{} << QStringLiteral("'a\\x09b'");
        QTest::newRow("a long token quoted in part")
            << QByteArray("1 " + QByteArray(100, 'x') + " ") << int(C::Refused) << QList<int>{}
            << QStringLiteral("'%1…'").arg(QString(24, 'x'));
        for (bool le : {true, false}) {
            const QString order = le ? QStringLiteral("LE") : QStringLiteral("BE");
            QTest::newRow(qPrintable("UTF-16 " + order + ": the first line only"))
                << Utf16(QStringLiteral("3 -4 5\r\n6 7 "), le).append('!') << int(C::Words)
                << QList<int>{3, -4} << QString();
            QTest::newRow(qPrintable("UTF-16 " + order + ": a pair named as one character"))
                << Utf16(QStringLiteral("1 \U0001F600 "), le) << int(C::Refused) << QList<int>{}
                << QStringLiteral("'\U0001F600'");
            QTest::newRow(qPrintable("UTF-16 " + order + ": a lone surrogate replaced"))
                << Utf16(QStringLiteral("1 ") + QChar(0xD800) + QStringLiteral(" "), le)
                << int(C::Refused) << QList<int>{} << QStringLiteral("'\uFFFD'");
        }
        QTest::newRow("too many") << QByteArray("1 ").repeated(kRecordWords + 1) << int(C::Refused)
                                  << QList<int>{} << QStringLiteral("1300");
    }
    void parse() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, outcome);
        QFETCH(QList<int>, words);
        QFETCH(QString, error);
        const StepFileContent c = ParseStepFile(std::string_view(bytes.data(), bytes.size()));
        QCOMPARE(int(c.outcome), outcome);
        QCOMPARE(QList<int>(c.words.begin(), c.words.end()), words);
        if (outcome == StepFileContent::Refused)
            QVERIFY2(words::FileRefusalText(c.error).contains(error),
                     qPrintable(words::FileRefusalText(c.error)));
        else
            QVERIFY(!c.error);
    }

    // A game file that names its layout: its steps are judged by the rule
    // book, a byte-order mark before it is passed over, and whatever a file
    // holds, the refusal quotes a few characters of it at most.
    void layoutFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("steps"); // read, or -1 when the file is refused
        QTest::addColumn<QString>("why");
        const PuzzleLayout& layout = *LayoutOf(1);
        const rules::GamePosition start = rules::StartPosition(1);
        const StepEntry first = rules::LegalSteps(start).front().step;
        const auto file = [&](std::vector<StepEntry> steps) {
            const std::string b = LayoutGameBytes(layout, steps);
            return QByteArray(b.data(), qsizetype(b.size()));
        };
        const int cell = rules::PieceOfCode(1, 22);
        QVERIFY(cell >= 0);
        const Placement at = start.pieces[cell];
        QTest::newRow("a legal step") << file({first}) << 1 << QString();
        QTest::newRow("a byte-order mark first")
            << "\xEF\xBB\xBF" + file({first}) << 1 << QString();
        QTest::newRow("into the wall")
            << file({{6, 4, 22, Move}}) << -1 << QStringLiteral("1 番目のステップはルール");
        QTest::newRow("a jump of five cells") << file({{at.row, at.col + 5, 22, Move}}) << -1
                                              << QStringLiteral("1 番目のステップはルール");
        QTest::newRow("a legal step, then a turn of a piece that does not turn")
            << file({first, {at.row, at.col, 22, Turn}}) << -1
            << QStringLiteral("2 番目のステップはルール");
        QTest::newRow("a header 16 MB long")
            << QByteArray("PITAMO-PUZZLE-GAME 1x") + QByteArray(16 << 20, 'x') << -1
            << QStringLiteral("読めません: PITAMO-PUZZLE-GAME 1xxxx…");
        QTest::newRow("lone CR line ends")
            << file({first}).replace('\n', '\r') << -1
            << QStringLiteral("読めません: PITAMO-PUZZLE-GAME 1\\x0d1");
        QTest::newRow("a step line 16 MB long")
            << file({}).replace("127\n", QByteArray("0 ").repeated(8 << 20) + "127\n") << -1
            << QStringLiteral("多すぎます");
        QByteArray longPiece = file({});
        const qsizetype pieceLine = longPiece.indexOf('\n') + 1;
        longPiece.replace(pieceLine, longPiece.indexOf('\n', pieceLine) - pieceLine,
                          QByteArray("1 ").repeated(8 << 20) + "1");
        QTest::newRow("a piece line 16 MB long")
            << longPiece << -1 << QStringLiteral("2 行目は「形 行 列」ではありません");
    }
    void layoutFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, steps);
        QFETCH(QString, why);
        const std::string_view view(bytes.data(), std::size_t(bytes.size()));
        QVERIFY(LooksLikeLayoutGame(view));
        const GameOrProblem read = GameFromLayoutFile(view);
        QCOMPARE(read.game ? int(read.game->steps.size()) : -1, steps);
        const QString problem = words::FileRefusalText(read.problem);
        QVERIFY2(problem.contains(why), qPrintable(problem));
        QVERIFY2(problem.size() <= 80, qPrintable(problem.left(200)));
    }

    void appendStepStopsAtTheLimits() {
        int32 record[kRecordWords] = {};
        StepBook book;
        for (int k = 1; k <= kStoredSteps + 1; ++k)
            AppendStep(record, book, {k % 8, k % 9, 22, Move});
        const int32 end = book.RecordEnd;
        QCOMPARE(book.StepCount, kStoredSteps + 1);
        QCOMPARE(end, kStepWordsEnd - 1); // the last stored step's kind word
        QCOMPARE(ReadStep(record, kStoredSteps - 1), (StepEntry{301 % 8, 301 % 9, 22, Move}));
        QCOMPARE(record[kStepWordsEnd], 0);
        WriteEndMark(record, end);
        QCOMPARE(record[kStepWordsEnd], kEndMark);
        WriteEndMark(record, kRecordWords - 1); // past the record: nothing written
    }

    void canReplay_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("ok");
        QTest::newRow("corner") << 7 << 8 << 58 << int(Flip) << true;
        QTest::newRow("origin") << 0 << 0 << 1 << int(Move) << true;
        QTest::newRow("row 8") << 8 << 0 << 1 << int(Move) << false;
        QTest::newRow("row -1") << -1 << 0 << 1 << int(Move) << false;
        QTest::newRow("column 9") << 0 << 9 << 1 << int(Move) << false;
        QTest::newRow("code 0: no picture, draws nothing") << 0 << 0 << 0 << int(Move) << true;
        QTest::newRow("code 59: no picture, draws nothing") << 0 << 0 << 59 << int(Move) << true;
        QTest::newRow("code 60") << 0 << 0 << 60 << int(Move) << false;
        QTest::newRow("code -1") << 0 << 0 << -1 << int(Move) << false;
        QTest::newRow("kind 3") << 0 << 0 << 1 << 3 << false;
    }
    void canReplay() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, code);
        QFETCH(int, kind);
        QFETCH(bool, ok);
        QCOMPARE(CanReplay({row, column, code, kind}), ok);
    }

    void scan_data() {
        QTest::addColumn<QList<int>>("words");
        QTest::addColumn<int>("lastEndMark"); // -1: none
        QTest::newRow("no steps: the mark in word 1 is no step slot") << QList<int>{1, 127} << -1;
        QTest::newRow("one step") << QList<int>{1, 3, 1, 11, 0, 127} << 5;
        QTest::newRow("two end marks: the last wins")
            << QList<int>{1, 3, 1, 11, 0, 127, 0, 0, 0, 127} << 9;
        QList<int> full(kFileWords, 0);
        full[0] = 1;
        full[kStepWordsEnd] = kEndMark;
        QTest::newRow("the mark behind step 301") << full << kStepWordsEnd;
    }
    void scan() {
        QFETCH(QList<int>, words);
        QFETCH(int, lastEndMark);
        int32 record[kRecordWords] = {};
        std::copy(words.begin(), words.end(), record);
        QCOMPARE(ScanLoadedRecord(record).lastEndMark.value_or(-1), lastEndMark);
    }

    // A file is judged on the numbers it holds, up to its first end mark.
    void fileSteps_data() {
        QTest::addColumn<QList<int>>("words");
        QTest::addColumn<int>("bad"); // the first step that cannot be replayed, -1: none
        QTest::newRow("no steps") << QList<int>{1, 127} << -1;
        QTest::newRow("good steps") << QList<int>{1, 3, 1, 11, 0, 3, 0, 12, 1, 127} << -1;
        QTest::newRow("kind 3") << QList<int>{1, 3, 1, 11, 3, 127} << 0;
        QTest::newRow("second step's row") << QList<int>{1, 3, 1, 11, 0, 8, 0, 11, 0, 127} << 1;
        QTest::newRow("column -1") << QList<int>{1, 3, -1, 11, 0, 127} << 0;
        QTest::newRow("code 60") << QList<int>{1, 3, 1, 60, 0, 127} << 0;
        QTest::newRow("codes 0 and 59 draw nothing")
            << QList<int>{1, 3, 1, 0, 0, 3, 1, 59, 0, 127} << -1;
        QTest::newRow("behind the end mark: not judged")
            << QList<int>{1, 3, 1, 11, 0, 127, 99, 99, 99, 99} << -1;
        QTest::newRow("short file, no end mark") << QList<int>{1, 3, 1} << -1;
        QTest::newRow("short file, bad word it holds") << QList<int>{1, 3, 10} << 0;
        QList<int> full(kFileWords, 0); // 301 steps of code 0, no end mark in 1205
        full[0] = 1;
        full[kStepWordsEnd] = 3;
        QTest::newRow("301 steps, a row in word 1205") << full << -1;
        full[kStepWordsEnd] = 8;
        QTest::newRow("301 steps, a bad row in word 1205") << full << kStoredSteps;
        QList<int> more = full;
        more[kStepWordsEnd] = 3;
        more << 0 << 0 << 0 << 9 << 9; // past the replay's last word: not judged
        QTest::newRow("words past the replay's reach") << more << -1;
    }
    void fileSteps() {
        QFETCH(QList<int>, words);
        QFETCH(int, bad);
        const auto problem = FirstUnreplayableStep(std::vector<int32>(words.begin(), words.end()));
        QCOMPARE(problem ? problem->index : -1, bad);
        if (problem) QVERIFY(!CanReplay(problem->step));
    }

    // What the replay reads at a word: the recorded step, or the end.
    void recordedSteps_data() {
        QTest::addColumn<QList<int>>("step");
        QTest::addColumn<bool>("end");
        QTest::newRow("move") << QList<int>{3, 1, 11, Move} << false;
        QTest::newRow("turn") << QList<int>{3, 0, 12, Turn} << false;
        QTest::newRow("unknown kind: read as recorded") << QList<int>{3, 1, 11, 5} << false;
        QTest::newRow("end mark") << QList<int>{127, 0, 0, 0} << true;
        QTest::newRow("off the board ends") << QList<int>{3, 9, 11, Move} << true;
        QTest::newRow("no code of the tables ends") << QList<int>{3, 1, kCodeCount, Move} << true;
    }
    void recordedSteps() {
        QFETCH(QList<int>, step);
        QFETCH(bool, end);
        auto s = Loaded(1);
        std::copy(step.begin(), step.end(), s->MoveRecord + 1);
        const std::optional<StepEntry> read = RecordedStep(*s, 1);
        QCOMPARE(!read, end);
        if (end) return;
        QCOMPARE(*read, (StepEntry{step[0], step[1], step[2], step[3]}));
    }

    void replayEndsAtTheWordLimit() {
        auto s = Loaded(1);
        QVERIFY(!RecordedStep(*s, kFileWords));
        QVERIFY(!RecordedStep(*s, 0));
        QVERIFY(!RecordedStep(*s, kRecordWords - 3));
    }
};

QTEST_APPLESS_MAIN(TestStepRecord)
#include "test_step_record.moc"
