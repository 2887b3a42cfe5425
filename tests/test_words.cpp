// The rules' typed outcomes in the words the player reads, byte for byte:
// the rules' and the session's tests check the outcomes, this one how each
// is worded.
#include "app/outcome_words.h"

#include <QTest>

namespace {
constexpr int kCode = 22; // a piece's code named in the words

// The piece index counts from zero while the words count from one, so the default 2 has to come
// out as the third piece.
LayoutFault Fault(LayoutFaultKind kind, int piece = 2, int32 code = kCode) {
    return {kind, piece, code};
}
} // namespace

// QTest keeps column values by their metatype, so this declaration lets a whole FileRefusal be a
// column; the enum columns go as int instead and need none.
Q_DECLARE_METATYPE(FileRefusal)

class TestWords : public QObject {
    Q_OBJECT

  private slots:
    void layoutFault_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        using enum LayoutFaultKind;
        const QString third = QStringLiteral("3 番目の駒 (22)");
        QTest::newRow("unknown shape") << int(UnknownShape) << third + " は知らない形です。";
        QTest::newRow("kind twice") << int(KindTwice) << third + " は同じ種類の駒の二つ目です。";
        QTest::newRow("off the board") << int(OffBoard) << third + " の位置は盤の外です。";
        QTest::newRow("outside the left half")
            << int(OutsideLeftHalf) << third + " は左半分からはみ出します。";
        QTest::newRow("overlap") << int(Overlap) << third + " は他の駒と重なります。";
        // A gap belongs to no one piece. The fault still carries piece 2 and code 22, so this row
        // also checks that neither leaks into the words.
        QTest::newRow("gap") << int(Gap) << QStringLiteral("駒が左半分を埋めていません。");
        QTest::newRow("board disagrees")
            << int(BoardDisagrees) << third + " の升目が盤の表と違います。";
    }
    void layoutFault() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QCOMPARE(words::LayoutFaultText(Fault(LayoutFaultKind(kind))), text);
    }

    void fileRefusal_data() {
        QTest::addColumn<FileRefusal>("refusal");
        QTest::addColumn<QString>("text");
        using enum FileFault;
        // Fills just the common fields; step and layout keep their defaults, so rows about those
        // set them on a named copy first. The designated initializers must stay in the order
        // FileRefusal declares its members.
        const auto refusal = [](FileFault fault, int at = 0, std::string excerpt = {}) {
            return FileRefusal{.fault = fault, .at = at, .excerpt = std::move(excerpt)};
        };
        QTest::newRow("none") << FileRefusal() << QString();
        QTest::newRow("empty") << refusal(Empty) << QStringLiteral("ファイルが空です。");
        QTest::newRow("first line empty")
            << refusal(FirstLineEmpty, 1) << QStringLiteral("1 行目が空です。");
        QTest::newRow("not an integer")
            << refusal(NotAnInteger, 1, "x") << QStringLiteral("'x' は整数ではありません。");
        // é is two bytes in UTF-8. Reading the excerpt as Latin-1 would give two characters and
        // fail here.
        QTest::newRow("not a 32-bit integer, in UTF-8")
            << refusal(NotA32BitInteger, 2, "é")
            << QStringLiteral("2 番目の数 'é' は 32 ビットの整数ではありません。");
        // The ellipsis is already part of the excerpt, so the words must neither add one nor
        // shorten the text again.
        QTest::newRow("an excerpt cut short")
            << refusal(NotA32BitInteger, 2, std::string(24, 'x') + "…")
            << QStringLiteral("2 番目の数 '%1…' は 32 ビットの整数ではありません。")
                   .arg(QString(24, 'x'));
        // Four bytes in UTF-8 but a surrogate pair in a QString, so both halves must survive the
        // conversion.
        QTest::newRow("an excerpt out of the BMP")
            << refusal(NotA32BitInteger, 2, "\U0001F600")
            << QStringLiteral("2 番目の数 '\U0001F600' は 32 ビットの整数ではありません。");
        // Here at holds the limit, not a position.
        QTest::newRow("too many numbers")
            << refusal(TooManyNumbers, 1300) << QStringLiteral("数が多すぎます（最大 1300 個）。");
        FileRefusal notShown = refusal(StepNotShown, 4);
        notShown.step = {8, 0, 11, 0};
        QTest::newRow("a step not shown")
            << notShown << QStringLiteral("4 番目のステップ (8 0 11 0) は再生できません。");
        QTest::newRow("not a layout game")
            << refusal(NotALayoutGame)
            << QStringLiteral("配置付きのゲームのファイルではありません。");
        // The doubled backslash puts four visible characters, \x0d, in the excerpt and not a
        // carriage return; the words pass them on as they stand.
        QTest::newRow("unknown version")
            << refusal(UnknownVersion, 1, "PITAMO-PUZZLE-GAME 1\\x0d1 0…")
            << QStringLiteral(
                   "この版の配置付きファイルは読めません: PITAMO-PUZZLE-GAME 1\\x0d1 0…");
        QTest::newRow("wrong line count")
            << refusal(WrongLineCount)
            << QStringLiteral("行の数が違います (見出し、駒 9 行、ステップ 1 行)。");
        // Line and step positions are worded unchanged: 2 stays 2, where a piece index of 2 reads
        // as 3.
        QTest::newRow("bad piece line")
            << refusal(BadPieceLine, 2) << QStringLiteral("2 行目は「形 行 列」ではありません。");
        // The refusal's words wrap the layout's own: a heading, then the same sentence the overlap
        // row of layoutFault expects.
        FileRefusal badLayout = refusal(BadLayout);
        badLayout.layout = Fault(LayoutFaultKind::Overlap);
        QTest::newRow("bad layout")
            << badLayout
            << QStringLiteral("配置が正しくありません: 3 番目の駒 (22) は他の駒と重なります。");
        QTest::newRow("too many steps")
            << refusal(TooManySteps) << QStringLiteral("ステップが多すぎます。");
        QTest::newRow("bad step line")
            << refusal(BadStepLine)
            << QStringLiteral("ステップの行は 4 つずつの数と終わりの印 127 です。");
        QTest::newRow("step not replayable")
            << refusal(StepNotReplayable, 3)
            << QStringLiteral("3 番目のステップは再生できません。");
        QTest::newRow("step not allowed")
            << refusal(StepNotAllowed, 2)
            << QStringLiteral("2 番目のステップはルールで許されません。");
        QTest::newRow("too many layouts")
            << refusal(TooManyLayouts) << QStringLiteral("読み込んだ配置が多すぎます。");
    }
    void fileRefusal() {
        QFETCH(FileRefusal, refusal);
        QFETCH(QString, text);
        // QCOMPARE leaves the function on a mismatch, so the length check below runs only once the
        // expected and real words are equal, and measuring one measures both.
        QCOMPARE(words::FileRefusalText(refusal), text);
        // A message box's line or two, whatever the file held.
        QVERIFY2(text.size() <= 80, qPrintable(text));
    }

    void keptGameFault_data() {
        QTest::addColumn<int>("kind");
        // Its meaning follows the kind: a puzzle number, a move or a redo move. Rows whose words
        // show no such number pass 0.
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("text");
        using enum record::KeptGameFaultKind;
        QTest::newRow("none") << int(None) << 0 << QString();
        QTest::newRow("bad layout")
            << int(BadLayout) << 0
            << QStringLiteral("盤の並びが正しくありません。3 番目の駒 (22) は他の駒と重なります。");
        QTest::newRow("record's puzzle")
            << int(RecordPuzzle) << 0 << QStringLiteral("記録のパズルの番号が合いません。");
        QTest::newRow("too many layouts")
            << int(TooManyLayouts) << 0
            << QStringLiteral("これ以上の盤の並びは、この実行の間は開けません。");
        QTest::newRow("unknown puzzle")
            << int(UnknownPuzzle) << 77 << QStringLiteral("パズルの番号 77 がありません。");
        QTest::newRow("other layout")
            << int(OtherLayout) << 3 << QStringLiteral("盤の並びがパズル 3 と違います。");
        QTest::newRow("numbers") << int(Numbers) << 0
                                 << QStringLiteral("表示の大きさ・回数・記録の数が合いません。");
        QTest::newRow("a step breaks the rules")
            << int(StepBreaksRules) << 5 << QStringLiteral("5 手目は規則どおりに動かせません。");
        QTest::newRow("piece code")
            << int(PieceCode) << 0 << QStringLiteral("駒の番号が合いません。");
        QTest::newRow("pieces aside")
            << int(PiecesAside) << 0
            << QStringLiteral("駒の位置が、手順をたどった位置と合いません。");
        QTest::newRow("a redo breaks the rules")
            << int(RedoBreaksRules) << 2
            << QStringLiteral("やり直しの 2 手目は規則どおりに動かせません。");
        QTest::newRow("record position")
            << int(RecordPosition) << 0 << QStringLiteral("記録の位置が合いません。");
    }
    void keptGameFault() {
        QFETCH(int, kind);
        QFETCH(int, at);
        QFETCH(QString, text);
        // Each row gets the overlap fault, though only the bad layout row expects to read it, so a
        // wording that added it elsewhere would fail.
        const record::KeptGameFault fault{record::KeptGameFaultKind(kind), at,
                                          Fault(LayoutFaultKind::Overlap)};
        QCOMPARE(words::KeptGameFaultText(fault), text);
    }
};

// Runs the tests with no application object, so the wording functions are exercised without one.
QTEST_APPLESS_MAIN(TestWords)
#include "test_words.moc"
