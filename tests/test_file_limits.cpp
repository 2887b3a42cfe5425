// Output that cannot be written is an error, never a success or a death by
// signal: pitamo-solve's help to a full or closed output exits 4, its game
// under a file-size limit exits 4 (not killed by SIGXFSZ), and the game
// itself ignores SIGXFSZ, so that its writes fail with EFBIG and take their
// error path.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
constexpr int kOutputLost = 4;

// Whether the process ignores `signal`, from the kernel's own account.
bool Ignores(qint64 pid, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigIgn:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
}
} // namespace

class TestFileLimits : public QObject {
    Q_OBJECT

  private slots:
    // The child starts with SIGXFSZ at its default, as from a shell.
    void initTestCase() { std::signal(SIGXFSZ, SIG_DFL); }

    void helpThatCannotBeWritten_data() {
        QTest::addColumn<QString>("output");
        QTest::newRow("a full disk") << "/dev/full";
        QTest::newRow("closed") << "closed";
    }
    void helpThatCannotBeWritten() {
        QFETCH(QString, output);
        QProcess solve;
        solve.setChildProcessModifier([output] {
            if (output == QLatin1String("closed")) {
                ::close(STDOUT_FILENO);
            } else {
                const int fd = ::open("/dev/full", O_WRONLY);
                ::dup2(fd, STDOUT_FILENO);
            }
        });
        solve.setStandardOutputFile(QProcess::nullDevice());
        solve.start(QStringLiteral(PITAMO_SOLVE_PATH), {QStringLiteral("--help")});
        QVERIFY(solve.waitForFinished(30000));
        QCOMPARE(solve.exitStatus(), QProcess::NormalExit);
        QCOMPARE(solve.exitCode(), kOutputLost);
    }

    // A game written into a file under a one-block size limit: exit 4 with
    // a message, not killed by SIGXFSZ (which a shell reports as 153).
    void gameUnderASizeLimit() {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("game.txt"));
        QProcess solve;
        solve.setStandardOutputFile(out);
        solve.setChildProcessModifier([] {
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 512;
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        solve.start(QStringLiteral(PITAMO_SOLVE_PATH), {QStringLiteral("1")});
        QVERIFY(solve.waitForFinished(120000));
        QCOMPARE(solve.exitStatus(), QProcess::NormalExit);
        QCOMPARE(solve.exitCode(), kOutputLost);
        QVERIFY(solve.readAllStandardError().contains("cannot write the game"));
    }

    // The game counts the sound devices in a child process of its own
    // (whatever the count on this machine, it is a count).
    void soundDevicesCountedInAChild() {
        QProcess count;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        count.setProcessEnvironment(env);
        count.start(QStringLiteral(PITAMO_GAME_PATH), {QStringLiteral("--count-sound-devices")});
        QVERIFY(count.waitForFinished(30000));
        QCOMPARE(count.exitCode(), 0);
        bool number = false;
        QVERIFY(count.readAllStandardOutput().trimmed().toInt(&number) >= 0 && number);
    }

    // The game ignores SIGXFSZ from its start.
    void gameIgnoresSizeSignal() {
        QProcess game;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        game.setProcessEnvironment(env);
        game.start(QStringLiteral(PITAMO_GAME_PATH), {});
        QVERIFY(game.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(Ignores(game.processId(), SIGXFSZ), 10000);
        game.kill();
        game.waitForFinished(10000);
    }
};

QTEST_GUILESS_MAIN(TestFileLimits)
#include "test_file_limits.moc"
