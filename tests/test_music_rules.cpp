// The サウンド menu's rules over a player that only records what it is told.
#include "music/music_rules.h"

#include <QTest>

#include <stdexcept>

namespace {
// Counts the calls and sets the mode that goes with each. `mode` is open to the tests, which set
// it to Stopped by hand to act out a piece that has ended.
struct FakePlayer : music::Player {
    bool openFails = false;
    music::PlayerMode mode = music::PlayerMode::NotReady;
    int opens = 0, plays = 0, stops = 0, closes = 0;
    std::string opened;

    void Open(const std::string& path) override {
        // Throws before anything is recorded, so a failed open leaves `opened`, `opens` and `mode`
        // as they were.
        if (openFails) throw std::runtime_error("cannot open " + path);
        opened = path;
        ++opens;
        mode = music::PlayerMode::Stopped;
    }
    void Play() override {
        ++plays;
        mode = music::PlayerMode::Playing;
    }
    void Stop() override {
        ++stops;
        mode = music::PlayerMode::Stopped;
    }
    void Close() override {
        ++closes;
        mode = music::PlayerMode::NotReady;
    }
    music::PlayerMode Mode() const override { return mode; }
    // Only successful opens are counted, so the number is 1 after the first; PlayerFailed takes
    // such a number to tell which file an error is about.
    int Opens() const override { return opens; }
};

// kNeverPlayed and kStopped differ only in the third flag, which is clear until a piece has been
// opened and stays set once it has stopped.
const music::Menu kNeverPlayed{true, false, false, false};
const music::Menu kPlayingOnce{false, true, true, false};
const music::Menu kPlayingLoop{false, true, false, true};
const music::Menu kStopped{true, false, true, false};
} // namespace

namespace QTest {
// QCOMPARE calls this to print two menus that differ. QTest frees the text with delete[], so it
// has to come from qstrdup.
template <> char* toString(const music::Menu& m) {
    return qstrdup(QByteArray("play ") + QByteArray::number(m.play) + " stop " +
                   QByteArray::number(m.stop) + " loop " + QByteArray::number(m.loop) +
                   " checked " + QByteArray::number(m.loopChecked));
}
} // namespace QTest

class TestMusicRules : public QObject {
    Q_OBJECT

  private slots:
    void playOpensOnceThenPlaysAgain() {
        FakePlayer p;
        music::MusicRules m(p);
        QCOMPARE(m.menu, kNeverPlayed);
        QVERIFY(m.PlayClick("/x/melody.mp3"));
        QCOMPARE(p.opened, std::string("/x/melody.mp3"));
        QCOMPARE(m.MusicOpened, std::string("yes"));
        QCOMPARE(m.menu, kPlayingOnce);
        p.mode = music::PlayerMode::Stopped; // the piece ran out
        m.Idle();
        QCOMPARE(m.menu, kStopped);
        // PlayClick returns whether it had to open the file. It is still open here, so the result
        // is false and the counts end at one open and two plays.
        QVERIFY(!m.PlayClick("/x/melody.mp3"));
        QCOMPARE(p.opens, 1);
        QCOMPARE(p.plays, 2);
    }

    void failedOpenChangesNothing() {
        FakePlayer p;
        p.openFails = true;
        music::MusicRules m(p);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, m.PlayClick("a.mp3"));
        QCOMPARE(m.menu, kNeverPlayed);
        QCOMPARE(m.MusicOpened, std::string("no"));
        p.openFails = false; // and the next 演奏 opens again
        QVERIFY(m.PlayClick("a.mp3"));
        QCOMPARE(m.menu, kPlayingOnce);
    }

    void loopIsAOneWaySwitchUntilStop() {
        FakePlayer p;
        music::MusicRules m(p);
        m.PlayClick("a.mp3");
        m.LoopClick();
        QCOMPARE(m.menu, kPlayingLoop);
        m.LoopClick(); // checked stays checked
        QCOMPARE(m.menu, kPlayingLoop);
        p.mode = music::PlayerMode::Stopped;
        m.Idle(); // ran out: played again from the start
        QCOMPARE(p.plays, 2);
        QCOMPARE(m.menu, kPlayingLoop);
        // Stopping also clears the loop check, which kPlayingLoop has set and kStopped has not.
        m.StopClick();
        QCOMPARE(p.stops, 1);
        QCOMPARE(m.menu, kStopped);
    }

    void stopOnlyWhilePlaying() {
        FakePlayer p;
        music::MusicRules m(p);
        m.StopClick();
        QCOMPARE(p.stops, 0);
        QCOMPARE(m.menu, kNeverPlayed);
        m.PlayClick("a.mp3");
        p.mode = music::PlayerMode::Stopped;
        // Idle is what carries the player's new mode over to the menu, so it has to run before the
        // StopClick below.
        m.Idle();
        m.StopClick(); // stopped already
        QCOMPARE(p.stops, 0);
        QCOMPARE(m.menu, kStopped);
    }

    void onlyTheCurrentFilesErrorCounts() {
        FakePlayer p;
        music::MusicRules m(p);
        m.PlayClick("a.mp3");
        QVERIFY(!m.PlayerFailed(p.opens - 1)); // about an earlier file
        QCOMPARE(m.menu, kPlayingOnce);
        QVERIFY(m.PlayerFailed(p.opens));
        QCOMPARE(p.closes, 1);
        QCOMPARE(m.MusicOpened, std::string("no"));
        QCOMPARE(m.menu, kNeverPlayed);
        // The number is still 1, but the first report set MusicOpened back to "no", so there is no
        // open file left to close.
        QVERIFY(!m.PlayerFailed(p.opens)); // reported again: already handled
        QCOMPARE(p.closes, 1);
    }

    void leavingClosesOnlyAnOpenedPlayer() {
        FakePlayer p;
        music::MusicRules m(p);
        m.Leave();
        QCOMPARE(p.closes, 0);
        m.PlayClick("a.mp3");
        m.Leave();
        QCOMPARE(p.closes, 1);
    }
};

// The macro makes a main without an application object; the .moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestMusicRules)
#include "test_music_rules.moc"
