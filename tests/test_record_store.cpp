// The record on disk: it outlives the store that wrote it, a failed write
// leaves the old file whole, and two processes adding solves at once leave a
// valid record holding every solve of both.  What is found at the files'
// names (a link, a FIFO, a file that cannot be opened, a huge one) is never
// written through, waited on or thrown away; one process's solve ends only
// its own kept game, in the same write that counts it.
//
//   test_record_store --add-solves FOLDER N   (a child: adds N solves)
//   test_record_store --keep-and-solve FOLDER (a child: keeps a game, solves it)
//   test_record_store --unreadable FOLDER     (a child: steps over a record it
//                                               may not read; exit 0 when all is
//                                               as it should be)
#include "app/record_store.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Adds n own-hand solves of puzzle 2, n - k steps for the k-th.  A write
// that finds the lock taken for long fails and its change is held, to go
// with the next write; at the end the held changes are written too.  The
// exit code is 1 when they could not be.
int AddSolves(const QString& folder, int n) {
    RecordStore store(folder);
    bool written = false;
    for (int k = 0; k < n; ++k)
        written = store.Update([k](record::PlayerRecord& r) {
            record::AddSolve(r, {2, 1000 - k, false, "2026-12-17"});
        });
    for (int tries = 0; !written && tries < 100; ++tries)
        written = store.Update([](record::PlayerRecord&) {});
    return written ? 0 : 1;
}

// Another window's life: it keeps a game, then solves it.
int KeepAndSolve(const QString& folder) {
    RecordStore store(folder);
    if (!store.WriteKeptGame("the other window's game\n")) return 1;
    return store.RecordSolve({3, 50, false, "2026-12-17"}) ? 0 : 2;
}

// A record at mode 000: a step's write fails and says why, the file stays
// where it is, whole, and the change is held.
int StepOverUnreadable(const QString& folder) {
    RecordStore store(folder);
    const QByteArray before = ReadAll(store.RecordPath()); // empty: not readable here
    if (!before.isEmpty()) return 10;                      // the child could read it after all
    store.Load();
    if (store.Update([](record::PlayerRecord& r) { record::MarkPlayed(r, 2); })) return 11;
    if (!store.Note().contains(QStringLiteral("開けません"))) return 12;
    if (!store.Load().of(2).played) return 13;
    if (!QDir(folder).entryList({"record.txt.bad-*"}).isEmpty()) return 14;
    if (!QFileInfo(store.RecordPath()).isFile()) return 15;
    return 0;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray GoodRecord(int solves) {
    record::PlayerRecord r;
    for (int k = 0; k < solves; ++k)
        record::AddSolve(r, {1, 90 + k, false, "2026-12-01"});
    return QByteArray::fromStdString(record::RecordText(r));
}

// Runs `work` on a thread of its own: true when it ended within 5 s (a
// FIFO opened for reading waits for ever; the thread is then left behind,
// and the test fails).
bool EndsSoon(const std::function<void()>& work) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread([work, done] {
        work();
        *done = true;
    }).detach();
    const QDeadlineTimer deadline(5000);
    while (!*done && !deadline.hasExpired())
        QThread::msleep(10);
    return *done;
}

// Open files limited to the lowest descriptor free now: the next open
// fails (EMFILE), for root too.
struct NoMoreFiles {
    rlimit old{};
    NoMoreFiles() {
        getrlimit(RLIMIT_NOFILE, &old);
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit limit = old;
        limit.rlim_cur = static_cast<rlim_t>(lowestFree);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~NoMoreFiles() { setrlimit(RLIMIT_NOFILE, &old); }
};
} // namespace

class TestRecordStore : public QObject {
    Q_OBJECT
  private slots:
    void survivesAndSetsAside() {
        QTemporaryDir dir;
        {
            RecordStore store(dir.path());
            QCOMPARE(store.Load(), record::PlayerRecord{}); // no file yet: an empty record
            QVERIFY(store.Update([](record::PlayerRecord& r) {
                record::AddSolve(r, {5, 77, false, "2026-12-17"});
            }));
        }
        RecordStore again(dir.path());
        QCOMPARE(again.Load().of(5).best, 77);
        QVERIFY(again.Note().isEmpty());

        QVERIFY(QFile::resize(again.RecordPath(), 40)); // cut off
        const QByteArray cut = ReadAll(again.RecordPath());
        QCOMPARE(again.Load(), record::PlayerRecord{});
        QVERIFY(!again.Note().isEmpty());
        const QStringList aside = QDir(dir.path()).entryList({"record.txt.bad-*"});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(ReadAll(dir.path() + "/" + aside[0]), cut);
        QVERIFY(again.Update([](record::PlayerRecord& r) { record::MarkPlayed(r, 1); }));
        QVERIFY(record::RecordFromText(ReadAll(again.RecordPath()).toStdString()));
    }

    // A write the file system stops half-way (here a file size limit, which
    // holds for root too) fails, says so, and leaves the old file.
    void failedWriteKeepsOldFile() {
        QTemporaryDir dir;
        RecordStore store(dir.path());
        QVERIFY(store.Update([](record::PlayerRecord& r) {
            record::AddSolve(r, {1, 90, false, "2026-12-17"});
        }));
        const QByteArray old = ReadAll(store.RecordPath());
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        limit.rlim_cur = 200; // the lock file fits, the record does not
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool written = store.Update([](record::PlayerRecord& r) {
            record::AddSolve(r, {1, 80, false, "2026-12-18"});
        });
        const bool keptWritten = store.WriteKeptGame(QByteArray(1000, 'x'));
        setrlimit(RLIMIT_FSIZE, &saved);
        QVERIFY(!written);
        QVERIFY(!keptWritten);
        QVERIFY(!store.Error().isEmpty());
        QCOMPARE(ReadAll(store.RecordPath()), old);
        QVERIFY(!store.HasKeptGame());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"record.txt"}); // no half-written file left behind
    }

    // Two copies of the program writing at once: each write reads the
    // record under the lock, so none is lost and the file stays whole.
    void twoProcessesAtOnce() {
        QTemporaryDir dir;
        constexpr int kEach = 40;
        QProcess a, b;
        const QStringList args{"--add-solves", dir.path(), QString::number(kEach)};
        a.start(QCoreApplication::applicationFilePath(), args);
        b.start(QCoreApplication::applicationFilePath(), args);
        QVERIFY(a.waitForFinished(60000) && b.waitForFinished(60000));
        QCOMPARE(a.exitStatus(), QProcess::NormalExit);
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        const auto r = record::RecordFromText(ReadAll(dir.path() + "/record.txt").toStdString());
        QVERIFY2(r, "the record is not valid");
        QCOMPARE(r->of(2).solves, 2 * kEach);
        QCOMPARE(r->of(2).best, 1000 - kEach + 1);
    }

    // A link at any of the store's names is replaced, never written
    // through: the file it points to keeps its bytes, and the link is set
    // aside.
    void linkIsNeverFollowed_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("record") << "record.txt";
        QTest::newRow("kept game") << "kept-game-*";
        QTest::newRow("lock") << "record.lock";
    }
    void linkIsNeverFollowed() {
        QFETCH(QString, name);
        QTemporaryDir dir, elsewhere;
        RecordStore store(dir.path());
        if (name == "kept-game-*") name = QFileInfo(store.KeptGamePath()).fileName();
        const QString victim = elsewhere.filePath("victim.txt");
        QVERIFY(WriteFile(victim, "precious\n"));
        QVERIFY(QFile::link(victim, dir.filePath(name)));
        QVERIFY(store.Update([](record::PlayerRecord& r) { record::MarkPlayed(r, 2); }));
        QVERIFY(store.WriteKeptGame("kept\n"));
        QCOMPARE(ReadAll(victim), QByteArray("precious\n"));
        QVERIFY(record::RecordFromText(ReadAll(store.RecordPath()).toStdString())->of(2).played);
        QCOMPARE(ReadAll(store.KeptGamePath()), QByteArray("kept\n"));
        for (const QString& file : {store.RecordPath(), store.KeptGamePath()})
            QVERIFY(!QFileInfo(file).isSymLink());
        const QStringList aside =
            QDir(dir.path()).entryList({name + ".bad-*"}, QDir::Files | QDir::System);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(QFileInfo(dir.filePath(aside[0])).symLinkTarget(), victim);
    }

    // A FIFO (or a link to one) at the record's or the lock's name: no read
    // or write waits for a writer that never comes; the FIFO is set aside.
    void fifoNeverWaits_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("record") << "record.txt" << false;
        QTest::newRow("link to a FIFO at the record") << "record.txt" << true;
        QTest::newRow("lock") << "record.lock" << false;
        QTest::newRow("kept game") << "kept-game-x.txt" << false;
    }
    void fifoNeverWaits() {
        QFETCH(QString, name);
        QFETCH(bool, throughLink);
        QTemporaryDir dir, elsewhere;
        const QString fifo = throughLink ? elsewhere.filePath("fifo") : dir.filePath(name);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        if (throughLink) QVERIFY(QFile::link(fifo, dir.filePath(name)));
        auto store = std::make_shared<RecordStore>(dir.path());
        auto written = std::make_shared<bool>(false);
        QVERIFY2(EndsSoon([store, written] {
                     store->Load();
                     store->HasKeptGame();
                     *written =
                         store->Update([](record::PlayerRecord& r) { record::MarkPlayed(r, 4); });
                     if (auto kept = store->KeptGames(); !kept.empty())
                         store->ReadKeptGame(kept.front().path);
                 }),
                 "a read or write waited on the FIFO");
        QVERIFY(*written);
        QVERIFY(record::RecordFromText(ReadAll(store->RecordPath()).toStdString())->of(4).played);
        QCOMPARE(QDir(dir.path()).entryList({name + ".bad-*"}, QDir::Files | QDir::System).size(),
                 name.startsWith("kept") ? 0 : 1);
    }

    // A record that cannot be opened (here: no file handles left) is not
    // damage: it stays where it is, nothing is written over it, the change
    // is held and written with the file's solves once it can be.
    void unopenableRecordIsKept() {
        QTemporaryDir dir;
        QVERIFY(WriteFile(dir.filePath("record.txt"), GoodRecord(3)));
        RecordStore store(dir.path());
        bool written = true;
        record::PlayerRecord shown;
        {
            const NoMoreFiles limit;
            shown = store.Load();
            written = store.Update([](record::PlayerRecord& r) {
                record::AddSolve(r, {5, 70, false, "2026-12-17"});
            });
        }
        QVERIFY(!written);
        QVERIFY2(store.Note().contains(QStringLiteral("開けません")), qPrintable(store.Note()));
        QCOMPARE(ReadAll(store.RecordPath()), GoodRecord(3));
        QVERIFY(QDir(dir.path()).entryList({"record.txt.bad-*"}).isEmpty());
        QCOMPARE(store.Load().of(5).best, 70); // held here meanwhile
        QVERIFY(store.Update([](record::PlayerRecord& r) { record::MarkPlayed(r, 2); }));
        const auto r = record::RecordFromText(ReadAll(store.RecordPath()).toStdString());
        QVERIFY(r);
        QCOMPARE(r->of(1).solves, 3);
        QCOMPARE(r->of(5).best, 70);
        QVERIFY(r->of(2).played);
    }

    // The same with a real file mode, in a child process that may not read
    // the file (as root, the child runs as nobody, since root reads any
    // file whatever its mode).
    void modeZeroRecordIsKept() {
        QTemporaryDir dir;
        QVERIFY(
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                  QFileDevice::WriteOther | QFileDevice::ExeOther));
        const QString path = dir.filePath("record.txt");
        QVERIFY(WriteFile(path, GoodRecord(3)));
        QVERIFY(QFile::setPermissions(path, {}));
        QProcess child;
        child.setChildProcessModifier([] {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(20);
        });
        child.start(QCoreApplication::applicationFilePath(), {"--unreadable", dir.path()});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(ReadAll(path), GoodRecord(3));
    }

    // A kept game too large to be one is refused, and set aside before the
    // next kept game is written.
    void oversizedKeptGameSetAside() {
        QTemporaryDir dir;
        const QString huge = dir.filePath("kept-game.txt");
        {
            QFile f(huge);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(100 * 1024 * 1024));
        }
        RecordStore store(dir.path());
        const auto kept = store.KeptGames();
        QCOMPARE(kept.size(), std::size_t(1));
        QVERIFY(!store.ReadKeptGame(kept[0].path));
        QVERIFY(store.Error().contains(QStringLiteral("続きのゲームではありません")));
        QVERIFY(store.WriteKeptGame("a new game\n"));
        QVERIFY(!QFile::exists(huge));
        const QStringList aside = QDir(dir.path()).entryList({"kept-game.txt.bad-*"});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(QFileInfo(dir.filePath(aside[0])).size(), 100 * 1024 * 1024);
    }

    // Another process keeps a game and solves it while this one has a game
    // kept: only the other's kept game ends.  Both are offered until then,
    // the newest first.
    void solveEndsOnlyItsOwnKeptGame() {
        QTemporaryDir dir;
        RecordStore mine(dir.path());
        QVERIFY(mine.WriteKeptGame("my game\n"));
        RecordStore other(dir.path());
        QThread::msleep(20);
        QVERIFY(other.WriteKeptGame("the other game\n"));
        const auto both = mine.KeptGames();
        QCOMPARE(both.size(), std::size_t(2));
        QCOMPARE(both[0].path, other.KeptGamePath()); // newest first
        QCOMPARE(both[1].path, mine.KeptGamePath());

        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--keep-and-solve", dir.path()});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(ReadAll(mine.KeptGamePath()), QByteArray("my game\n"));
        QCOMPARE(mine.KeptGames().size(), std::size_t(2)); // mine and the other store's
        QVERIFY(mine.RecordSolve({1, 80, false, "2026-12-17"}));
        QVERIFY(!QFile::exists(mine.KeptGamePath()));
        const auto left = mine.KeptGames();
        QCOMPARE(left.size(), std::size_t(1));
        QCOMPARE(left[0].path, other.KeptGamePath());
    }

    // Killed after the solve's write and before the kept game's removal:
    // the record names the game as ended, so it is never offered again and
    // cannot be solved and counted a second time.
    void killAfterSolveCountsOnce() {
        QTemporaryDir dir;
        RecordStore store(dir.path());
        QVERIFY(store.WriteKeptGame("a game\n"));
        const QString kept = store.KeptGamePath();
        const QByteArray bytes = ReadAll(kept);
        QVERIFY(store.RecordSolve({1, 80, false, "2026-12-17"}));
        QVERIFY(WriteFile(kept, bytes)); // as the kill left it
        RecordStore next(dir.path());
        QVERIFY(next.KeptGames().empty());
        QVERIFY(!QFile::exists(kept)); // and tidied away
        QCOMPARE(next.Load().of(1).solves, 1);
        // The name is dropped from the record once its file is gone.
        QVERIFY(next.Update([](record::PlayerRecord& r) { record::MarkPlayed(r, 2); }));
        QVERIFY(next.Load().endedGames.empty());
        // The store's next game has a new name: it is offered.
        QVERIFY(store.WriteKeptGame("the next game\n"));
        QCOMPARE(next.KeptGames().size(), std::size_t(1));
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--add-solves") == 0)
        return AddSolves(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "--unreadable") == 0)
        return StepOverUnreadable(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--keep-and-solve") == 0)
        return KeepAndSolve(QString::fromLocal8Bit(argv[2]));
    TestRecordStore test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_record_store.moc"
