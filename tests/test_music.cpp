// Background music with the real player on a real MP3, without a sound server.
#include "platform/media_engine.h"
#include "tests/app_fixture.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

namespace {
QString MusicBesideProgram() {
    return TestMelody::Path();
}

// Whether a library is mapped into this process.
bool Mapped(const QString& library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library.toLocal8Bit());
}
bool MultimediaLoaded() {
    return Mapped(QStringLiteral("libQt6Multimedia"));
}

// The short melody made by the same generator, beside the test program.
struct MusicFixture : AppFixture {
    explicit MusicFixture(bool withFile = true) : melody(withFile) {
        // These tests play the file through the real pipeline, which plays
        // to its end without a sound device: whether the machine has one is
        // not what they test.
        Form1->MediaPlayer1.RequireOutput = false;
    }
    TestMelody melody;
    struct Menu {
        bool play, stop, loop, loopChecked;
        bool operator==(const Menu&) const = default;
    };
    static Menu State() {
        return {Form1->play2->isEnabled(), Form1->stop->isEnabled(), Form1->play4->isEnabled(),
                Form1->play4->isChecked()};
    }
};

char* toString(const MusicFixture::Menu& m) {
    return QTest::toString(QStringLiteral("play %1 stop %2 loop %3 checked %4")
                               .arg(m.play)
                               .arg(m.stop)
                               .arg(m.loop)
                               .arg(m.loopChecked));
}
// An engine that plays nothing, on a system with or without a sound device.
struct FakeEngine : MediaEngine {
    explicit FakeEngine(bool output, int& alive) : output_(output), alive_(alive) { ++alive_; }
    ~FakeEngine() override { --alive_; }
    void SetSource(const QString&) override {}
    void Play() override { playing_ = true; }
    void Stop() override { playing_ = false; }
    bool Playing() const override { return playing_; }
    bool HasOutput() const override { return output_; }
    void SetOnError(std::function<void(const QString&)>) override {}
    bool output_, playing_ = false;
    int& alive_;
};

const MusicFixture::Menu kNeverPlayed{true, false, false, false};
const MusicFixture::Menu kPlayingOnce{false, true, true, false};
const MusicFixture::Menu kPlayingLoop{false, true, false, true};
const MusicFixture::Menu kStopped{true, false, true, false};
} // namespace

class TestMusic : public QObject {
    Q_OBJECT

  private slots:
    // The program links none of Qt Multimedia: it comes with the media
    // module at the first 演奏.
    void initTestCase() { QVERIFY(!MultimediaLoaded()); }

    void playerMadeAtFirstPlay() {
        MusicFixture f;
        QVERIFY(!Form1->MediaPlayer1.Created());
        QCOMPARE(MusicFixture::State(), kNeverPlayed);
        Form1->play2->trigger();
        QVERIFY(Form1->MediaPlayer1.Created());
        QVERIFY(MultimediaLoaded());
        QCOMPARE(Form1->Music.MusicOpened, std::string("yes"));
        QCOMPARE(Form1->ProgramFolder, TApplication::ProgramFolder());
        QVERIFY(f.errors.isEmpty());
    }

    void playOnceToTheEnd() {
        MusicFixture f;
        Form1->play2->trigger();
        QCOMPARE(MusicFixture::State(), kPlayingOnce);
        QTRY_COMPARE_WITH_TIMEOUT(MusicFixture::State(), kStopped, 10000);
        QCOMPARE(Form1->MediaPlayer1.Mode(), mpStopped);
        // And again: a piece that ran out starts from the beginning.
        Form1->play2->trigger();
        QCOMPARE(Form1->MediaPlayer1.Mode(), mpPlaying);
        QVERIFY(f.errors.isEmpty());
    }

    void continuousPlayRestarts() {
        MusicFixture f;
        Form1->play2->trigger();
        Form1->play4->trigger();
        QCOMPARE(MusicFixture::State(), kPlayingLoop);
        // The piece ends (stopped) and is played again by the poll.
        QTRY_COMPARE_WITH_TIMEOUT(Form1->MediaPlayer1.Mode(), mpStopped, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Form1->MediaPlayer1.Mode(), mpPlaying, 3000);
        QCOMPARE(MusicFixture::State(), kPlayingLoop);
        Form1->stop->trigger(); // 停止 unchecks 連続演奏
        QCOMPARE(MusicFixture::State(), kStopped);
        QCOMPARE(Form1->MediaPlayer1.Mode(), mpStopped);
        Form1->play2->trigger(); // and the next 演奏 plays once
        QCOMPARE(MusicFixture::State(), kPlayingOnce);
        QTRY_COMPARE_WITH_TIMEOUT(MusicFixture::State(), kStopped, 10000);
    }

    void commandsThatDoNothing() {
        MusicFixture f;
        Form1->stopClick(Form1->stop); // before any play
        Form1->play4->trigger();       // disabled before the first 演奏
        QCOMPARE(MusicFixture::State(), kNeverPlayed);
        QVERIFY(!Form1->MediaPlayer1.Created());
        Form1->play2->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(MusicFixture::State(), kStopped, 10000);
        Form1->stopClick(Form1->stop); // while stopped
        QCOMPARE(MusicFixture::State(), kStopped);
    }

    void missingFileCanBeRetried() {
        MusicFixture f(false);
        Form1->play2->trigger();
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(f.errors[0].contains(MusicBesideProgram()));
        QCOMPARE(MusicFixture::State(), kNeverPlayed);
        QCOMPARE(Form1->Music.MusicOpened, std::string("no"));
        QVERIFY(Form1->MusicTimer == nullptr);
        QVERIFY(TestMelody::Place());
        Form1->play2->trigger();
        QCOMPARE(f.errors.size(), 1);
        QCOMPARE(MusicFixture::State(), kPlayingOnce);
    }

    // Opening the sound menu loads the media module in the background; the
    // player is made only by 演奏, which then plays through that module.
    void soundMenuPreparesTheModule() {
        MusicFixture f;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // A copy of the module of its own, to see this very one loaded.
        const QString built = QCoreApplication::applicationDirPath() +
                              QStringLiteral("/../lib/pitamo/") + TMediaPlayer::ModuleFileName();
        const QString copy = folder.filePath(TMediaPlayer::ModuleFileName());
        QVERIFY(QFile::copy(built, copy));
        Form1->MediaPlayer1.ModuleFolders = {folder.path()};
        QVERIFY(!Mapped(copy));
        emit Form1->N3->aboutToShow();
        QTRY_VERIFY(Mapped(copy));
        QVERIFY(!Form1->MediaPlayer1.Created());
        QCOMPARE(MusicFixture::State(), kNeverPlayed);
        Form1->play2->trigger();
        QCOMPARE(MusicFixture::State(), kPlayingOnce);
        QVERIFY(f.errors.isEmpty());
    }

    // Without a loadable media module 演奏 says why, naming the module, and
    // the menu stays as it was; once the module is found, 演奏 plays.
    void missingModuleIsReported_data() {
        QTest::addColumn<bool>("present"); // a file by the module's name, not a library
        QTest::newRow("absent") << false;
        QTest::newRow("not a library") << true;
    }
    void missingModuleIsReported() {
        QFETCH(bool, present);
        MusicFixture f;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(TMediaPlayer::ModuleFileName());
        if (present) {
            QFile module(path);
            QVERIFY(module.open(QIODevice::WriteOnly));
            module.write(QByteArray(4096, '\x5a'));
        }
        Form1->MediaPlayer1.ModuleFolders = {folder.path()};
        Form1->play2->trigger();
        QCOMPARE(f.errors.size(), 1);
        const QString& text = f.errors[0];
        QVERIFY2(text.contains(TMediaPlayer::ModuleFileName()), qPrintable(text));
        // Absent, the folders looked in; present, the loader's word on the file.
        QVERIFY2(present ? text.contains(path) && !text.contains(QStringLiteral("にありません"))
                         : text.contains(folder.path() + QStringLiteral(" にありません")),
                 qPrintable(text));
        QCOMPARE(MusicFixture::State(), kNeverPlayed);
        QCOMPARE(Form1->Music.MusicOpened, std::string("no"));
        QVERIFY(!Form1->MediaPlayer1.Created());
        Form1->MediaPlayer1.ModuleFolders.clear(); // where the build puts it
        Form1->play2->trigger();
        QCOMPARE(f.errors.size(), 1);
        QCOMPARE(MusicFixture::State(), kPlayingOnce);
    }

    // A file that opens but does not play: the player's error, and the menu
    // as before 演奏; a good file then plays.
    void unplayableFile() {
        MusicFixture f(false);
        QFile bad(MusicBesideProgram());
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(QByteArray(4096, '\x5a'));
        bad.close();
        Form1->play2->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(f.errors.size(), 1, 10000);
        QCOMPARE(MusicFixture::State(), kNeverPlayed);
        QCOMPARE(Form1->Music.MusicOpened, std::string("no"));
        QVERIFY(QFile::remove(MusicBesideProgram()));
        QVERIFY(TestMelody::Place());
        Form1->play2->trigger();
        QCOMPARE(MusicFixture::State(), kPlayingOnce);
        QTRY_COMPARE_WITH_TIMEOUT(MusicFixture::State(), kStopped, 10000);
        QCOMPARE(f.errors.size(), 1);
    }

    // With no sound device 演奏 says so, the menu stays as it was and no
    // engine is kept; once there is one, 演奏 plays.
    void noSoundDevice() {
        MusicFixture f;
        Form1->MediaPlayer1.RequireOutput = true;
        int alive = 0;
        bool device = false;
        Form1->MediaPlayer1.EngineFactory = [&] { return new FakeEngine(device, alive); };
        Form1->play2->trigger();
        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors[0].contains(QStringLiteral("サウンドデバイス")), qPrintable(f.errors[0]));
        QCOMPARE(MusicFixture::State(), kNeverPlayed);
        QCOMPARE(Form1->Music.MusicOpened, std::string("no"));
        QVERIFY(!Form1->MediaPlayer1.Created());
        QCOMPARE(alive, 0); // the engine made to ask is gone again
        device = true;
        Form1->play2->trigger();
        QCOMPARE(f.errors.size(), 1);
        QCOMPARE(MusicFixture::State(), kPlayingOnce);
        QCOMPARE(alive, 1);
    }

    // While the music is polled, the window's events go on: nothing waits on
    // the player.  A timer ticking every 20 ms for four seconds is never held
    // up for a quarter of a second.  A poll that paused would hold it up at
    // each of the poll's ticks, over and over; a loaded machine that stops
    // the whole program now and then may hold it up once or twice.
    void windowStaysResponsive() {
        MusicFixture f;
        Form1->play2->trigger();
        Form1->play4->trigger();
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0, worst = 0;
        int held = 0;
        QTimer ticks;
        ticks.setInterval(20);
        connect(&ticks, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed(), gap = now - last;
            worst = std::max(worst, gap);
            held += gap >= 250;
            last = now;
        });
        ticks.start();
        QTest::qWait(4000);
        ticks.stop();
        qInfo("longest gap between ticks: %lld ms; %d of 250 ms or more",
              static_cast<long long>(worst), held);
        QVERIFY2(held <= 2, qPrintable(QString::number(held)));
        QCOMPARE(MusicFixture::State(), kPlayingLoop);
    }
};

PITAMO_WIDGET_TEST_MAIN(TestMusic)
#include "test_music.moc"
