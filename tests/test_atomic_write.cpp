// The checked write under the save: every byte is offered until the device
// has taken it, and a device that fails or stops taking bytes is a failure
// with the device's reason, never a success.
#include "platform/atomic_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Takes at most `chunk` bytes a call, and after `room` bytes in all fails
// (-1) or takes nothing (0).
class FaultyDevice : public QIODevice {
  public:
    FaultyDevice(qint64 chunk, qint64 room, bool failHard)
        : chunk_(chunk), room_(room), failHard_(failHard) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    QByteArray written;
    int calls = 0;

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override {
        if (++calls > 100000) return -1; // a loop that never ends fails here
        const qint64 n = std::min({len, chunk_, room_ - qint64(written.size())});
        if (n <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return failHard_ ? -1 : 0;
        }
        written.append(data, n);
        return n;
    }

  private:
    qint64 chunk_, room_;
    bool failHard_;
};
} // namespace

class TestAtomicWrite : public QObject {
    Q_OBJECT

  private slots:
    void writeAllChecked_data() {
        QTest::addColumn<qint64>("chunk");
        QTest::addColumn<qint64>("room");
        QTest::addColumn<bool>("failHard");
        QTest::addColumn<bool>("ok");
        QTest::newRow("takes everything at once")
            << qint64(1 << 20) << qint64(1 << 20) << true << true;
        QTest::newRow("takes a few bytes a call") << qint64(7) << qint64(1 << 20) << true << true;
        QTest::newRow("fails when full") << qint64(100) << qint64(1000) << true << false;
        QTest::newRow("takes nothing when full") << qint64(100) << qint64(1000) << false << false;
        QTest::newRow("full at once") << qint64(100) << qint64(0) << true << false;
    }
    void writeAllChecked() {
        QFETCH(qint64, chunk);
        QFETCH(qint64, room);
        QFETCH(bool, failHard);
        QFETCH(bool, ok);
        QByteArray bytes;
        for (int i = 0; i < 2600; ++i)
            bytes.append(char('0' + i % 10));
        FaultyDevice device(chunk, room, failHard);
        QString error;
        QCOMPARE(platform::WriteAllChecked(device, bytes, &error), ok);
        QVERIFY(device.calls < 100000);
        if (ok) {
            QCOMPARE(device.written, bytes);
        } else {
            QCOMPARE(error, QStringLiteral("No space left on device"));
            QCOMPARE(device.written, bytes.left(room));
        }
    }

    // The whole file, or nothing changed.
    void writeFileAtomically() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("f.txt");
        QString error;
        QVERIFY(platform::WriteFileAtomically(path, "first", &error));
        QVERIFY(platform::WriteFileAtomically(path, "second", &error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("second"));
        QVERIFY(!platform::WriteFileAtomically(dir.filePath("no/folder/f.txt"), "x", &error));
        QVERIFY(!error.isEmpty());
    }

    // A file of our own takes the name's place: a link there (to a file, or
    // to nothing) is replaced, and what it pointed to keeps its bytes.
    void ownFileReplacesALink_data() {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("link to a file") << false;
        QTest::newRow("dangling link") << true;
    }
    void ownFileReplacesALink() {
        QFETCH(bool, dangling);
        QTemporaryDir dir;
        const QString target = dir.filePath("target.txt"), path = dir.filePath("own.txt");
        if (!dangling) {
            QFile t(target);
            QVERIFY(t.open(QIODevice::WriteOnly) && t.write("precious") == 8);
        }
        QVERIFY(QFile::link(target, path));
        QString error;
        QVERIFY2(platform::WriteFileAtomically(path, "ours", &error, platform::Target::Own),
                 qPrintable(error));
        QVERIFY(!QFileInfo(path).isSymLink());
        QFile own(path);
        QVERIFY(own.open(QIODevice::ReadOnly));
        QCOMPARE(own.readAll(), QByteArray("ours"));
        QCOMPARE(QFileInfo::exists(target), !dangling);
        if (!dangling) {
            QFile t(target);
            QVERIFY(t.open(QIODevice::ReadOnly));
            QCOMPARE(t.readAll(), QByteArray("precious"));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
                 dangling ? 1 : 2); // no temporary file left
    }
};

QTEST_GUILESS_MAIN(TestAtomicWrite)
#include "test_atomic_write.moc"
