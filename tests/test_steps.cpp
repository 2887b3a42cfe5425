// Step files through the real windows: saving and opening, the save/load
// window, the solved check, the replay and the interval window.
#include "app/unit2pitamo.h"
#include "app/unit3svldpitamo.h"
#include "app/unit4timerpitamo.h"
#include "platform/tradiogroup.h"
#include "steps/step_file.h"
#include "tests/step_files.h"
#include "tests/step_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// A tmpfs of 8 KiB mounted for one test (only the super-user may), filled
// to its last byte by a file beside the ones the test puts there.
struct FullFileSystem {
    // dir is the mount point, and why holds the reason that mounting failed, which the test hands
    // to QSKIP.
    QString dir, why;
    bool mounted = false;
    explicit FullFileSystem(const QString& at) : dir(at) {
        if (geteuid() != 0) {
            why = QStringLiteral("mounting a small file system needs the super-user");
            return;
        }
        // The mount needs an existing directory to cover, so the path is made first.
        QDir().mkpath(dir);
        if (::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, "size=8k") != 0) {
            why = QStringLiteral("cannot mount a tmpfs here: ") +
                  QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        mounted = true;
    }
    // Writes blocks of 512 bytes until a write returns 0 or -1. Unbuffered matters: with QFile's
    // own buffer a write could report success before the file system had taken the bytes. Returns
    // false only when the filler cannot be opened.
    bool Fill() const {
        QFile filler(dir + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
        const QByteArray block(512, 'x');
        while (filler.write(block) > 0) {
        }
        return true;
    }
    // MNT_DETACH takes the mount out of the tree even if a file on it is still open, so a test
    // that leaves early does not leave the mount behind.
    ~FullFileSystem() {
        if (mounted) ::umount2(QFile::encodeName(dir).constData(), MNT_DETACH);
    }
};

// The largest file this process may write, for the life of the object; a
// write past it fails (EFBIG) instead of raising SIGXFSZ.
struct FileSizeLimit {
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
    // The signal is ignored before the limit drops, so at no moment can a long write end the
    // process. Both settings apply to the whole process, not just to the code under test.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // Only the soft limit changes. The hard limit stays, so the destructor can raise the soft
        // one again without special rights.
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    // The reverse order of the constructor: the limit goes back up first, and only then may
    // SIGXFSZ act again.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
};

// A FIFO, a directory or a listening socket at a path.  Should the game
// open the FIFO after all, a writer comes after three seconds and goes, so
// that the open returns and the test fails instead of hanging.
struct SpecialFile {
    QString path;
    bool made = false;
    int socket = -1;
    // Shared by two threads: the destructor sets it, and the writer thread polls it in both of its
    // loops.
    std::atomic<bool> done{false};
    std::thread writer;
    // Makes the entry and leaves the result in made, which stays false for an unknown kind or a
    // failed call. The caller must check it, as nothing is thrown.
    SpecialFile(const QString& at, const QString& kind) : path(at) {
        const QByteArray name = QFile::encodeName(path);
        if (kind == "fifo") {
            made = ::mkfifo(name.constData(), 0600) == 0;
            // The name is captured by value because the local in the constructor is gone while the
            // thread still runs.
            writer = std::thread([this, name] {
                QElapsedTimer t;
                t.start();
                // The three seconds are slept in slices of 20 ms, so the destructor's join returns
                // soon after done is set.
                while (!done && t.elapsed() < 3000)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                while (!done) {
                    // With O_NONBLOCK, opening a FIFO for writing fails as long as nobody has it
                    // open for reading. The loop therefore tries again until a reader appears; the
                    // successful open releases that reader, and the close gives it the end of the
                    // file.
                    const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0) {
                        ::close(fd);
                        return;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
            });
        } else if (kind == "dir") {
            made = QDir().mkdir(path);
        } else if (kind == "socket") {
            // The leading colons are needed: inside this struct the plain name socket means the
            // member.
            socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The name must be shorter than sun_path, not equal to it, so that a zero byte from
            // the initialised address still ends it.
            if (socket >= 0 && name.size() < qsizetype(sizeof address.sun_path)) {
                std::memcpy(address.sun_path, name.constData(), name.size());
                // bind is the call that creates the entry in the file system; the descriptor stays
                // open until the destructor.
                made = ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            }
        }
    }
    // Destroying a joinable thread ends the program, so the writer is told to stop and joined
    // first. The entry at the path is not removed here.
    ~SpecialFile() {
        done = true;
        if (writer.joinable()) writer.join();
        if (socket >= 0) ::close(socket);
    }
};
} // namespace

// Each private slot is a test; where a twin ending in _data exists, Qt Test runs the slot once per
// row. The tests share the global windows and Puzzle, and each builds its own StepFixture. In the
// step record word 0 is the puzzle number, then each step takes four words: row, column, code and
// kind (0 for a move). 127 in the place of a row ends the steps.
class TestSteps : public QObject {
    Q_OBJECT

  private slots:
    void saveExactBytes() {
        StepFixture f;
        f.SaveAs("start.txt");
        QCOMPARE(f.saveTitles, QStringList({"名前を付けて保存"}));
        // With no step played, the record is the puzzle number 1 followed directly by the end
        // mark.
        QCOMPARE(ReadAll(f.Path("start.txt")), ExpectedFile({1, 127}));
        QCOMPARE(Form1->windowTitle(), f.Caption("start.txt"));
        // The piece covers columns 0 to 3 of row 3 and moves into column 4. The record stores its
        // new origin, column 1, and not the cell clicked.
        f.Step(3, 0, 3, 4); // tetromino to (3, 1)
        f.Step(3, 1, 3, 0); // and back
        f.SaveAs("two.txt");
        const QByteArray two = ReadAll(f.Path("two.txt"));
        // Read in groups: puzzle 1, then 3 1 11 0 for the move out, 3 0 11 0 for the move back,
        // then 127. The second step does not cancel the first.
        QCOMPARE(two, ExpectedFile({1, 3, 1, 11, 0, 3, 0, 11, 0, 127}));
        // Saving a second time without a step between must give the same bytes, so saving may not
        // add to the record.
        f.SaveAs("again.txt");
        QCOMPARE(ReadAll(f.Path("again.txt")), two);
        QCOMPARE(Form1->SaveDialog1.defaultSuffix, QStringLiteral("txt"));
        QVERIFY(Form1->SaveDialog1.confirmOverwrite);
        QCOMPARE(Form1->SaveDialog1.filter,
                 QStringLiteral("テキストファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*"));
    }

    void cancelledSaveKeepsTheEndMark() {
        StepFixture f;
        f.Step(3, 0, 3, 4);
        // An empty nextSave plays the user who cancels the dialog.
        f.nextSave.clear();
        Form1->SaveAs1->trigger();
        // One step fills words 1 to 4, so the end mark belongs in word 5. It must be there
        // although no file was written.
        QCOMPARE(Puzzle.MoveRecord[5], 127);
        QCOMPARE(Form1->windowTitle(), QStringLiteral("ピタモパズル"));
    }

    // 301 steps are the most a file holds: 1 + 4 * 301 = 1205 words, and the end mark takes word
    // 1205, the last of the 1206.
    void threeHundredOneSteps() {
        StepFixture f;
        for (int k = 1; k <= 301; ++k)
            f.Step(3, k % 2 ? 0 : 1, 3, k % 2 ? 4 : 0);
        f.SaveAs("301.txt");
        const QByteArray file = ReadAll(f.Path("301.txt"));
        const QList<QByteArray> words = file.split(' ');
        // A space follows each number, so splitting at spaces leaves the line end as one extra
        // item after the 1206 numbers.
        QCOMPARE(words.size(), 1207); // 1206 numbers and the line end
        // Step k starts at word 4k - 3, which is 1201 for step 301. As k is odd there, the piece
        // went to column 1, hence 3 1 11 0.
        QCOMPARE(words[1201], QByteArray("3"));
        QCOMPARE(words[1202], QByteArray("1"));
        QCOMPARE(words[1203], QByteArray("11"));
        QCOMPARE(words[1204], QByteArray("0"));
        QCOMPARE(words[1205], QByteArray("127"));
        // This step would start at word 1205, where the end mark stands. The game still counts it
        // in Edit1, but the saved file must stay the same byte for byte.
        f.Step(3, 1, 3, 0); // the 302nd step
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("302"));
        f.SaveAs("302.txt");
        QCOMPARE(ReadAll(f.Path("302.txt")), file);
    }

    void loadThenSaveAddsOneEndMark() {
        StepFixture f;
        f.Step(3, 0, 3, 4);
        f.SaveAs("one.txt");
        // The record is emptied so that what is found afterwards can only have come from the file.
        Puzzle.ClearMoveRecord();
        f.Open("one.txt");
        QCOMPARE(f.openTitles, QStringList({"ファイルを開く"}));
        // After one played step RecordEnd is 4, the last word of that step; after loading the same
        // step it is 5, because the mark read from the file counts as recorded.
        QCOMPARE(Form1->Session.RecordEnd(), 5); // the end mark itself
        QVERIFY(Form1->Button5->isVisibleTo(Form1));
        QCOMPARE(Form1->windowTitle(), f.Caption("one.txt"));
        f.SaveAs("one-again.txt");
        // Saving puts its mark in the word behind RecordEnd, here word 6, so the loaded mark in
        // word 5 stays and two of them stand in a row.
        QCOMPARE(ReadAll(f.Path("one-again.txt")), ExpectedFile({1, 3, 1, 11, 0, 127, 127}));
    }

    // In the outcomes, ignored means no message and no change, refused means one message and no
    // change, and stored means the words are taken over but the game and its replay button are not
    // switched to them.
    void stepFilesTable_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("outcome");  // ignored, refused, loaded, stored (not offered)
        QTest::addColumn<QList<int>>("words"); // the words a load stores from 0
        const QByteArray good = ExpectedFile({2, 127}).replace(0, 1, "2");
        QTest::newRow("empty file") << QByteArray() << "refused" << QList<int>{};
        QTest::newRow("empty first line")
            << QByteArray("\r\n2 127 \r\n") << "refused" << QList<int>{};
        // A line whose first character is a space, or a digit that starts no puzzle number, is
        // passed over silently; a letter there is an error instead.
        QTest::newRow("leading space") << QByteArray(" 2 127 \n") << "ignored" << QList<int>{};
        QTest::newRow("first digit 0") << QByteArray("0 127 \n") << "ignored" << QList<int>{};
        for (char d : {'6', '7', '8', '9'})
            QTest::addRow("first digit %c", d)
                << (QByteArray(1, d) + " 127 \n") << "ignored" << QList<int>{};
        // The first digit 1 lets the file through and its words are stored, but 12 is no puzzle,
        // so the current game stays.
        QTest::newRow("first number 12")
            << QByteArray("12 127 \n") << "stored" << QList<int>{12, 127};
        QTest::newRow("a letter first") << QByteArray("x 127 \n") << "refused" << QList<int>{};
        QTest::newRow("a letter later") << QByteArray("2 12a \n") << "refused" << QList<int>{};
        QTest::newRow("two spaces") << QByteArray("2  127 \n") << "refused" << QList<int>{};
        // 2147483648 is 2^31, one more than a signed 32-bit number can hold; the next row has the
        // two values that just fit.
        QTest::newRow("past 32 bits") << QByteArray("2 2147483648 \n") << "refused" << QList<int>{};
        // The extremes stand behind the end mark, where they are not checked as parts of a step.
        QTest::newRow("32-bit extremes") << QByteArray("2 127 -2147483648 2147483647 \n")
                                         << "loaded" << QList<int>{2, 127, -2147483648, 2147483647};
        // Only three words are replaced; from word 3 on the record keeps what it had.
        QTest::newRow("fewer numbers")
            << QByteArray("3 127 5 ") << "loaded" << QList<int>{3, 127, 5};
        // A number counts only once a space follows it, so the 99 is dropped and word 2 keeps its
        // old value.
        QTest::newRow("after the last space")
            << QByteArray("3 127 99") << "loaded" << QList<int>{3, 127};
        QByteArray many;
        // Builds 1301 numbers, one more than the limit in the row's name.
        for (int i = 0; i < 1301; ++i)
            many += i == 0 ? "2 " : "0 ";
        QTest::newRow("more than 1300 numbers") << many << "refused" << QList<int>{};
        // A step the replay cannot show refuses the file like any bad file.
        QTest::newRow("step kind 3")
            << QByteArray("2 0 5 15 3 127 \n") << "refused" << QList<int>{};
        // The board has 8 rows and 9 columns counted from 0, so row 8 here and column 9 in the
        // next row are the first values outside.
        QTest::newRow("row out of range")
            << QByteArray("2 8 5 15 0 127 \n") << "refused" << QList<int>{};
        QTest::newRow("column out of range")
            << QByteArray("2 0 9 15 0 127 \n") << "refused" << QList<int>{};
        QTest::newRow("code out of range")
            << QByteArray("2 0 5 60 0 127 \n") << "refused" << QList<int>{};
        QTest::newRow("negative row")
            << QByteArray("2 -1 5 15 0 127 \n") << "refused" << QList<int>{};
        // The first step is good and the second has kind 7: the check must go on to the end mark,
        // not stop after one step.
        QTest::newRow("second step bad")
            << QByteArray("2 0 5 15 0 0 5 15 7 127 \n") << "refused" << QList<int>{};
        // Codes 0 and 59 have no picture: the replay draws nothing for them.
        QTest::newRow("code 59") << QByteArray("2 0 5 59 0 127 \n") << "loaded"
                                 << QList<int>{2, 0, 5, 59, 0, 127};
        QTest::newRow("bad words behind the end mark")
            << QByteArray("2 127 9 9 99 99 \n") << "loaded" << QList<int>{2, 127, 9, 9, 99, 99};
        // The file ends before the kind of its step. Word 4 therefore stays the 0 of the move
        // played before the load, which makes the step complete.
        QTest::newRow("short file without an end mark")
            << QByteArray("2 3 1 11 ") << "loaded" << QList<int>{2, 3, 1, 11};
        // The literal is split because a hexadecimal escape takes in every hex digit that follows;
        // unsplit, the 4 would become part of \xBF.
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF"
                                                      "4 127 \r\n")
                                        << "loaded" << QList<int>{4, 127};
        QByteArray le("\xFF\xFE"), be("\xFE\xFF");
        // Each ASCII character becomes two bytes: for '5' the little-endian file gets 35 00 and
        // the big-endian one 00 35.
        for (char ch : QByteArray("5 127 \r\n")) {
            le += ch;
            le += '\0';
            be += '\0';
            be += ch;
        }
        QTest::newRow("UTF-16 LE with BOM") << le << "loaded" << QList<int>{5, 127};
        QTest::newRow("UTF-16 BE with BOM") << be << "loaded" << QList<int>{5, 127};
        // A lone CR ends the first line, and the 4 4 on the second line must not reach the record.
        // The next row says the same of LF.
        QTest::newRow("CR only") << QByteArray("3 127 \r4 4 ") << "loaded" << QList<int>{3, 127};
        QTest::newRow("LF only") << QByteArray("3 127 \n4 4 ") << "loaded" << QList<int>{3, 127};
        // A saved file names all 1206 words, so its zeros overwrite older values too; only words
        // from 1206 on are kept.
        QList<int> saved(1206, 0);
        saved[0] = 2;
        saved[1] = 127;
        QTest::newRow("a saved file") << good << "loaded" << saved;
    }
    // Runs one row: it sets up a played game with a filled record, opens the file, then compares
    // every word, the messages, the controls and the board with the state copied before.
    void stepFilesTable() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, outcome);
        // A misspelt outcome would otherwise be checked as if it were ignored and could pass.
        if (!QStringList{"loaded", "stored", "ignored", "refused"}.contains(outcome))
            QFAIL("an outcome this test does not know");
        QFETCH(QList<int>, words);
        StepFixture f;
        // A record and controls that a bad file must leave exactly as they are.
        f.Step(3, 0, 3, 4);
        // Words past the file's numbers must keep these (valid step kinds, so
        // that a short file stays replayable).
        for (int i = 10; i < 1300; ++i)
            Form1->Session.SetRecordWord(i, i % 4 == 0 ? 1 : i % 97);
        // Setting single words does not move the end of the record: it still follows the one step
        // played.
        QCOMPARE(Form1->Session.RecordEnd(), 4);
        // Switched off by hand, so that finding it enabled later proves that the load did it.
        Form1->Button1->setEnabled(false);
        // A full copy of the state, taken after the set-up and before the file is opened.
        const PuzzleState before = Puzzle;
        const QString caption = Form1->windowTitle();
        QVERIFY(WriteAll(f.Path("f.txt"), bytes));
        f.Open("f.txt");

        const bool stored = outcome == "loaded" || outcome == "stored";
        for (int i = 0; i < 1300; ++i) {
            // Words the file supplied must match it; all others, and every word of a file not
            // stored, must match the copy.
            const int want = i < words.size() && stored ? words[i] : before.MoveRecord[i];
            QVERIFY2(Puzzle.MoveRecord[i] == want,
                     qPrintable(QStringLiteral("word %1: %2, expected %3")
                                    .arg(i)
                                    .arg(Puzzle.MoveRecord[i])
                                    .arg(want)));
        }
        QCOMPARE(f.errors.size(), outcome == "refused" ? 1 : 0);
        if (outcome == "refused") QVERIFY(f.errors[0].contains(f.Path("f.txt")));
        // Picks out the rows refused for a bad step: they have an end mark and more than 12 bytes,
        // while the other refused rows with 127 have 10 bytes or fewer. For these the message must
        // say which step is wrong.
        if (outcome == "refused" && bytes.contains(" 127 ") && bytes.size() > 12)
            QVERIFY2(f.errors[0].contains(QStringLiteral("番目のステップ")),
                     qPrintable(f.errors[0]));
        QCOMPARE(Form1->Button5->isVisibleTo(Form1), outcome == "loaded");
        // This follows the storing of words, not the change of puzzle, so the row with 12 enables
        // the button as well.
        QCOMPARE(Form1->Button1->isEnabled(), stored);
        // Only a file taken up replaces the game: any other keeps its steps
        // to take back.
        QCOMPARE(Form1->Undo1->isEnabled(), outcome != "loaded");
        QCOMPARE(Form1->Session.CanUndo(), outcome != "loaded");
        QCOMPARE(Form1->windowTitle(), outcome == "loaded" ? f.Caption("f.txt") : caption);
        if (!stored) QCOMPARE(Form1->Session.RecordEnd(), 4);
        if (outcome != "loaded") {
            QCOMPARE(Puzzle.PuzzleNumber, 1);
            // Compares all 132 cells of the grid as one flat run.
            QVERIFY(std::equal(&Puzzle.BoardGrid[0][0], &Puzzle.BoardGrid[0][0] + 132,
                               &before.BoardGrid[0][0]));
        } else {
            QCOMPARE(Puzzle.PuzzleNumber, words[0]);
            QCOMPARE(Form1->Session.ReplayPos(), 0);
            QCOMPARE(Form2->RadioGroup1->ItemIndex(), -1);
            QVERIFY(!Form1->Button3->isEnabled());
            QVERIFY(boardcheck::CheckInvariants(Puzzle).isEmpty()); // the recorded puzzle's start
            QCOMPARE(Puzzle.PieceSelected, 0);
        }
    }

    // Far past the step area the end mark still lands inside the record.
    void endMarkStaysInTheRecord() {
        StepFixture f;
        // Turns the last zero, word 1205, into 127. The words before it stay 0, so the record
        // counts as full up to its last saved word.
        QVERIFY(WriteAll(f.Path("full.txt"), ExpectedFile({1}).replace(0, 1, "1").replace(
                                                 QByteArray(" 0 \n"), QByteArray(" 127 \n"))));
        f.Open("full.txt");
        QCOMPARE(Form1->Session.RecordEnd(), 1205);
        // k starts at 0 here, so the even steps move the piece out and the odd ones bring it back.
        for (int k = 0; k < 120; ++k)
            f.Step(3, k % 2 ? 1 : 0, 3, k % 2 ? 0 : 4);
        // Past the step area each step moves the end on by one word and not by four: 1205 + 120 =
        // 1325, which is more than the 1300 words checked below.
        QCOMPARE(Form1->Session.RecordEnd(), 1325);
        // Called and followed by a save while the end lies that far out; neither may write a mark
        // there.
        Form1->Session.CheckSolved();
        f.SaveAs("after.txt");
        // ExpectedFile({}) has a one-digit number in every place. Only word 1205 differs, and 127
        // is two characters longer than 0.
        QCOMPARE(ReadAll(f.Path("after.txt")).size(),
                 ExpectedFile({}).size() + 2); // the 127 in 1205
        for (int i = 1206; i < 1300; ++i)
            QCOMPARE(Puzzle.MoveRecord[i], 0);
    }

    void saveFailures_data() {
        QTest::addColumn<QString>("kase");
        QTest::newRow("read-only target") << "readonly";
        QTest::newRow("missing folder") << "missing";
        QTest::newRow("file size limit") << "limit";
        QTest::newRow("full file system") << "full";
    }
    void saveFailures() {
        QFETCH(QString, kase);
        // An unknown name would fall into the last branch below and run without any obstacle to
        // the save.
        if (!QStringList{"readonly", "missing", "limit", "full"}.contains(kase))
            QFAIL("a case this test does not know");
        StepFixture f;
        QString path, reason;
        // Both are optional because only one case needs each. Declared after the fixture, they are
        // destroyed before it, so the mount is gone before the fixture cleans up.
        std::optional<FullFileSystem> full;
        std::optional<FileSizeLimit> limit;
        if (kase == "readonly") {
            path = QStringLiteral("/proc/version"); // nobody may replace it, not even root
        } else if (kase == "missing") {
            path = f.Path("no/such/folder/x.txt");
        } else {
            // An old file where the new one cannot be written in full: the
            // system takes the first bytes and then refuses the rest.
            if (kase == "full") {
                full.emplace(f.Path("full"));
                // Missing rights or a refused mount say nothing about the game, so the row is
                // skipped and does not fail.
                if (!full->mounted) QSKIP(qPrintable(full->why));
                path = f.Path("full/old.txt");
            } else {
                path = f.Path("old.txt");
            }
            // The old file is written before the file system is filled; afterwards there would be
            // no room for it.
            QVERIFY(WriteAll(path, "1 127 \n\r\n"));
            if (full) QVERIFY(full->Fill());
            // Qt words a full disk itself, in the language of the translations
            // the game loaded; other errors come from the system.
            reason = kase == "full"
                         ? QCoreApplication::translate("QIODevice", "No space left on device")
                         : QString::fromLocal8Bit(std::strerror(EFBIG));
            // 1206 numbers with a space each need at least 2412 bytes, so a limit of 64 stops the
            // save part-way.
            if (kase == "limit") limit.emplace(64); // the step file has some 2400 bytes
        }
        const QByteArray old = ReadAll(path);
        const QString caption = Form1->windowTitle();
        f.nextSave = path;
        Form1->SaveAs1->trigger();
        // Lifted right after the save, because the limit would also hit anything else the process
        // writes, such as the test's own log.
        limit.reset();
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(f.errors[0].contains(QDir::toNativeSeparators(path)));
        QVERIFY2(f.errors[0].contains(reason), qPrintable(f.errors[0]));
        QCOMPARE(Form1->windowTitle(), caption);
        // The old contents must survive a save that broke off after its first bytes.
        QCOMPARE(ReadAll(path), old);
        // and nothing half-written is left beside it
        if (kase == "limit" || kase == "full")
            QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files),
                     QStringList(kase == "full" ? QStringList{"filler", "old.txt"}
                                                : QStringList{"old.txt"}));
    }

    // Only a regular file can be a step file.  The rest are refused before
    // any open, which on a FIFO would wait for a writer for ever.
    void openWhatIsNoFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("FIFO") << "fifo" << QStringLiteral("名前付きパイプ (FIFO) です。");
        QTest::newRow("directory") << "dir" << QStringLiteral("フォルダーです。");
        QTest::newRow("device") << "device" << QStringLiteral("デバイスです。");
        QTest::newRow("socket") << "socket" << QStringLiteral("ソケットです。");
    }
    // Opens each kind of entry and expects one message naming the path and the kind, with the
    // played game left as it was.
    void openWhatIsNoFile() {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        StepFixture f;
        f.Step(3, 0, 3, 4);
        const QString caption = Form1->windowTitle();
        // /dev/null exists already, so the device row needs no SpecialFile.
        const QString path = kind == "device" ? QStringLiteral("/dev/null") : f.Path("thing");
        std::optional<SpecialFile> special;
        if (kind != "device") {
            special.emplace(path, kind);
            QVERIFY2(special->made, qPrintable(kind));
        }
        QElapsedTimer clock;
        clock.start();
        f.nextOpen = path;
        Form1->Open1->trigger();
        // Read before the reset, which joins the writer thread and would add its waiting time.
        const qint64 took = clock.elapsed();
        special.reset();
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(f.errors[0].contains(QDir::toNativeSeparators(path)));
        QVERIFY2(f.errors[0].contains(says), qPrintable(f.errors[0]));
        QVERIFY2(took < 5000, "refused at once");
        QCOMPARE(Form1->windowTitle(), caption);
        // The step played before the attempt is still counted and can still be taken back.
        QCOMPARE(Form1->Session.StepCount(), 1);
        QVERIFY(Form1->Session.CanUndo());
    }

    // Checks the texts and places of the save/load window first, then what its save button does to
    // the controls of the main window.
    void saveLoadWindow() {
        StepFixture f;
        QCOMPARE(Form3->windowTitle(), QStringLiteral("Pitamo_files"));
        QCOMPARE(Form3->size(), QSize(150, 230));
        QCOMPARE(Form3->Button1->text(), QStringLiteral("保存"));
        QCOMPARE(Form3->Button1->geometry(), QRect(32, 32, 75, 25));
        QCOMPARE(Form3->Button2->text(), QStringLiteral("読み込み"));
        QCOMPARE(Form3->Button2->geometry(), QRect(32, 88, 75, 25));
        QVERIFY(!Form3->Button2->isEnabled());
        QCOMPARE(Form3->Button3->text(), QStringLiteral("閉じる"));
        QCOMPARE(Form3->Button3->geometry(), QRect(32, 144, 75, 25));
        // 保存, even cancelled, makes the steps replayable.
        f.nextSave.clear();
        Form3->Button1->click();
        QVERIFY(Form1->Button5->isVisibleTo(Form1));
        QVERIFY(!Form1->Button3->isEnabled());
        QVERIFY(Form1->Button6->isEnabled());
        // With 0 in the place of the puzzle number there is nothing to replay, so the same button
        // now hides the replay button.
        Form1->Session.SetRecordWord(0, 0);
        Form3->Button1->click();
        QVERIFY(!Form1->Button5->isVisibleTo(Form1));
    }

    // ---- Replay ----

    // A game of moves, turns and flips, replayed: the picture at the end is
    // the one play left, and the board record keeps the start layout.
    void replayShowsThePlayedGame() {
        StepFixture f;
        int flips = 0, turns = 0;
        for (const StepEntry& s : BestGame(1)) {
            QVERIFY(f.PlayStep(s));
            turns += s.kind == Turn;
            // Flip the P pentomino and back, once, wherever that fits.
            const int p = Puzzle.PieceCodes[0];
            if (flips == 0 && Puzzle.MirrorShapes[p]) {
                const int before = Form1->Session.StepCount();
                f.LeftPress(f.CoveredCell(p));
                f.Click(Form1->Button11);
                // The step count tells whether the flip fitted. If it did not, no step was added
                // and the loop tries again after the next move.
                if (Form1->Session.StepCount() == before + 1) {
                    f.LeftPress(f.CoveredCell(Puzzle.PieceCodes[0]));
                    f.Click(Form1->Button11);
                    QCOMPARE(Form1->Session.StepCount(), before + 2);
                    flips = 2;
                }
                QCOMPARE(Puzzle.PieceSelected, 0); // a flip that does not fit deselects too
            }
            QVERIFY_CONSISTENT(f);
        }
        // Without these two checks the replay could pass without having met a flip or a turn.
        QCOMPARE(flips, 2);
        QVERIFY(turns > 0);
        const int steps = Form1->Session.StepCount();
        // A deep copy, since the replay draws on the same canvas afterwards.
        const QImage played = f.image()->Canvas.Image().copy();
        f.SaveAs("game.txt");
        f.Open("game.txt");
        PuzzleState start = Puzzle; // the start layout the load put in BoardGrid
        f.Click(Form1->Button5);
        QVERIFY(Form1->Timer1->isActive());
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("0"));
        // One tick per step, and one more that meets the end mark and stops.
        QCOMPARE(f.ReplayToEnd(), steps + 1);
        QCOMPARE(Form1->Session.StepCount(), steps);
        QCOMPARE(Form1->Edit1->text(), QString::number(steps));
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 9; ++c) {
                // One pixel per cell is compared, on all 8 rows and 9 columns.
                const QPoint at = f.Cell(r, c);
                QCOMPARE(f.image()->Canvas.Pixel(at.x(), at.y()), played.pixel(at));
            }
        // The replay only paints: the grid must still hold the start layout, although the picture
        // shows the end of the game.
        QVERIFY(std::equal(&Puzzle.BoardGrid[0][0], &Puzzle.BoardGrid[0][0] + 132,
                           &start.BoardGrid[0][0]));
        QVERIFY(Form1->Button5->isVisibleTo(Form1));
        QVERIFY(!Form1->Button6->isEnabled());
        QVERIFY(Form1->Button2->isEnabled());
        QVERIFY(!Form1->Button1->isEnabled());
    }

    // The control states of start, load, 保存, 再生, the end and 中止.
    void controlStates() {
        StepFixture f;
        QVERIFY(!Form1->Button5->isVisibleTo(Form1));
        QVERIFY(!Form1->Button6->isEnabled());
        QVERIFY(!Form1->Timer1->isActive());
        // One step in puzzle 2: the piece with code 15 goes to row 0, column 5.
        QVERIFY(WriteAll(f.Path("a.txt"), "2 0 5 15 0 127 \n\r\n"));
        Form1->Button1->setEnabled(false);
        f.Open("a.txt");
        QVERIFY(Form1->Button5->isVisibleTo(Form1));
        QVERIFY(!Form1->Button6->isEnabled()); // unchanged
        QVERIFY(Form1->Button1->isEnabled());
        QVERIFY(!Form1->Button3->isEnabled());
        f.Click(Form1->Button5);
        QVERIFY(!Form1->Button5->isVisibleTo(Form1));
        QVERIFY(Form1->Button6->isEnabled());
        QVERIFY(!Form1->Button2->isEnabled());
        QVERIFY(!Form1->Button1->isEnabled());
        QVERIFY(Form1->Timer1->isActive());
        f.Click(Form1->Button6); // 中止
        QVERIFY(!Form1->Timer1->isActive());
        QVERIFY(!Form1->Button6->isEnabled());
        QVERIFY(Form1->Button2->isEnabled());
        QVERIFY(!Form1->Button5->isVisibleTo(Form1)); // cannot be restarted
        QVERIFY(!Form1->Button1->isEnabled());
        // The steps of that file: the square moved to (0, 5) in puzzle 2.
        QCOMPARE(Puzzle.ShapeOrigins[15][1], 0);
    }

    // In each row the ticks are one more than the steps, as the last tick only finds that nothing
    // is left to show.
    void replayEdges_data() {
        QTest::addColumn<QString>("kase");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("steps");
        QTest::newRow("no steps") << "none" << 1 << 0;
        QTest::newRow("301 steps and the end mark") << "301" << 302 << 301;
        QTest::newRow("301 steps, no end mark in 1205") << "302" << 303 << 302;
        QTest::newRow("unknown kind draws without erasing") << "kind" << 2 << 1;
        QTest::newRow("record changed after loading") << "changed" << 1 << 0;
    }
    void replayEdges() {
        QFETCH(QString, kase);
        if (!QStringList{"none", "301", "302", "kind", "changed"}.contains(kase))
            QFAIL("a case this test does not know");
        QFETCH(int, ticks);
        QFETCH(int, steps);
        StepFixture f;
        QList<int> words{1};
        if (kase == "301" || kase == "302") {
            for (int k = 1; k <= 301; ++k)
                words << 3 << (k % 2) << 11 << 0;
            // With 127 in word 1205 the replay ends after step 301. With 3 there, that word is the
            // row of one more step, completed by words 1206 to 1208.
            if (kase == "301")
                words << 127;
            else
                words << 3; // the row of a step 302, its other words behind the file
            // Set before the load: the file covers words 0 to 1205 only, so these three survive it
            // and complete 3 0 11 0, the move back to column 0.
            Form1->Session.SetRecordWord(1206, 0);
            Form1->Session.SetRecordWord(1207, 11);
            Form1->Session.SetRecordWord(1208, 0);
        } else if (kase == "none") {
            words << 127;
        } else {
            words << 3 << 1 << 11 << 0 << 127;
        }
        QVERIFY(WriteAll(f.Path("r.txt"), ExpectedFile(words)));
        f.Open("r.txt");
        QVERIFY(Form1->Button5->isVisibleTo(Form1));
        // Changed only after the load, because a file with such a kind or row would be refused.
        // Word 4 is the kind of the first step, word 1 its row.
        if (kase == "kind") Form1->Session.SetRecordWord(4, 5);
        if (kase == "changed") Form1->Session.SetRecordWord(1, 99);
        f.Click(Form1->Button5);
        // Taken once the replay has drawn its start, so that the last check can show that the bad
        // row drew nothing.
        const QImage start = f.image()->Canvas.Image().copy();
        QCOMPARE(f.ReplayToEnd(), ticks);
        QCOMPARE(Form1->Session.StepCount(), steps);
        QVERIFY(Form1->Button5->isVisibleTo(Form1));
        if (kase == "kind") {
            // Drawn at (3, 1) and not erased at (3, 0): cell (3, 0) keeps its colour.
            const QPoint old = f.Cell(3, 0);
            QCOMPARE(f.image()->Canvas.Pixel(old.x(), old.y()), boardcheck::SpriteColour(11));
            QCOMPARE(f.image()->Canvas.Pixel(f.Cell(3, 4).x(), f.Cell(3, 4).y()),
                     boardcheck::SpriteColour(11));
        }
        // Row 99 ends the replay on the first tick: no step counted and not one pixel changed.
        if (kase == "changed") QCOMPARE(f.image()->Canvas.Image(), start);
    }

    void intervalWindow() {
        StepFixture f;
        QCOMPARE(Form4->windowTitle(), QStringLiteral("時間設定"));
        QCOMPARE(Form4->size(), QSize(174, 249));
        QCOMPARE(Form4->Label1->text(), QStringLiteral("再生表示間隔（秒）"));
        QCOMPARE(Form4->RadioGroup1->geometry(), QRect(32, 48, 57, 81));
        QCOMPARE(Form4->RadioGroup1->ItemText(0), QStringLiteral("1000"));
        QCOMPARE(Form4->RadioGroup1->ItemText(1), QStringLiteral("1500"));
        QCOMPARE(Form4->RadioGroup1->ItemIndex(), 0);
        QCOMPARE(Form4->Label2->text(), QStringLiteral("ミリ秒"));
        QCOMPARE(Form4->Label3->text(), QStringLiteral("ミリ秒"));
        QCOMPARE(Form4->Button1->text(), QStringLiteral("Ok|閉じる"));
        // Chosen during a replay, the interval applies at once.
        QVERIFY(WriteAll(f.Path("a.txt"), "1 3 1 11 0 127 \n\r\n"));
        f.Open("a.txt");
        f.Click(Form1->Button5);
        // Called for each modal dialog. For the interval window it picks the second choice and
        // closes it by its button; any other dialog just gets the answer 0.
        f.answerModal = [](QDialog& d) {
            if (&d == Form4) {
                QTest::mouseClick(Form4->RadioGroup1->Item(1), Qt::LeftButton);
                Form4->Button1->click();
            }
            return 0;
        };
        f.Click(Form1->Button7);
        QCOMPARE(f.modalsShown.size(), 1);
        // The choice texts are milliseconds, so the second one gives 1500, and the timer must keep
        // running with it.
        QCOMPARE(Form1->Timer1->interval(), 1500);
        QVERIFY(Form1->Timer1->isActive());
    }

    // Opening a file during a replay: the timer runs on, and the next ticks
    // replay the new record from its first step.
    void openDuringReplay() {
        StepFixture f;
        QVERIFY(WriteAll(f.Path("a.txt"), "1 3 1 11 0 3 0 11 0 127 \n\r\n"));
        QVERIFY(WriteAll(f.Path("b.txt"), "1 4 1 13 0 127 \n\r\n"));
        f.Open("a.txt");
        f.Click(Form1->Button5);
        // The tick is called directly, so the test need not wait for the interval; the first step
        // of a.txt is now shown.
        Form1->Timer1Timer(Form1->Timer1);
        f.Open("b.txt");
        QVERIFY(Form1->Timer1->isActive());
        QCOMPARE(Form1->Session.ReplayPos(), 0);
        Form1->Timer1Timer(Form1->Timer1);
        // The tick played the first step of b.txt, which puts the piece with code 13 at column 1;
        // had it gone on in a.txt, the piece with code 11 would have moved.
        QCOMPARE(Puzzle.ShapeOrigins[13][1], 1);
        // b.txt has a single step, so one more tick reaches its end mark.
        QCOMPARE(f.ReplayToEnd(), 1);
    }

    // The real timer at its real interval.
    void realTimerTicks() {
        StepFixture f;
        QVERIFY(WriteAll(f.Path("a.txt"), "1 3 1 11 0 3 0 11 0 127 \n\r\n"));
        f.Open("a.txt");
        QElapsedTimer clock;
        clock.start();
        f.Click(Form1->Button5);
        // Waits while the event loop runs, with 5 s as the upper bound for two ticks.
        QTRY_COMPARE_WITH_TIMEOUT(Form1->Session.StepCount(), 2, 5000);
        // The bound is 100 ms below two full intervals because a coarse Qt timer may fire up to 5
        // % early. The clock starts before the click, so it cannot measure too little.
        QVERIFY(clock.elapsed() >= 1900); // two ticks of 1000 ms
        // The timer stops on a third tick, the one that meets the end mark, so about one more
        // interval has to pass.
        QTRY_VERIFY_WITH_TIMEOUT(!Form1->Timer1->isActive(), 3000);
    }
};

// The moc file has to be included after this, since the Q_OBJECT class is declared in a source
// file and not in a header.
PITAMO_WIDGET_TEST_MAIN(TestSteps)
#include "test_steps.moc"
