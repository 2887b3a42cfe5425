// The record on disk: it outlives the store that wrote it, a failed write
// leaves the old file whole, and two processes adding solves at once leave a
// valid record holding every solve of both.
//
//   test_record_store --add-solves FOLDER N   (a child: adds N solves)
#include "record_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Adds n own-hand solves of puzzle 2, n - k steps for the k-th; the exit
// code is the number of writes that failed.
int AddSolves(const QString& folder, int n) {
    RecordStore store(folder);
    int failed = 0;
    for (int k = 0; k < n; ++k)
        if (!store.Update([&](record::PlayerRecord& r) {
                record::AddSolve(r, {2, 1000 - k, false, "2026-12-17"});
            }))
            ++failed;
    return failed;
}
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
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--add-solves") == 0)
        return AddSolves(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    TestRecordStore test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_record_store.moc"
