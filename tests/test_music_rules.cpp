// The サウンド menu's rules over a player that only records what it is told.
#include "music/music_rules.h"

#include "tests/check.h"

#include <ostream>
#include <stdexcept>

namespace {
// Checks MusicRules by clicking its commands and comparing its menu with four expected states,
// while a fake player counts the calls it receives. The fake changes mode at once and plays
// nothing, so a test ends a piece by setting the mode to Stopped itself and then calling Idle,
// which is where the rules notice it. The counters show whether a command reached the player or
// was ignored.
struct FakePlayer : music::Player {
    bool openFails = false;
    music::PlayerMode mode = music::PlayerMode::NotReady;
    int opens = 0, plays = 0, stops = 0, closes = 0;
    std::string opened;

    void Open(const std::string& path) override {
        // Throws before anything is recorded, so a failed open leaves opened, opens and mode as
        // they were.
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
    // Counts successful opens and is not reset by Close, so the number identifies the file an
    // error belongs to.
    int Opens() const override { return opens; }
};

// Differs from kStopped only in the third flag: looping cannot be chosen until something has been
// played.
const music::Menu kNeverPlayed{true, false, false, false};
const music::Menu kPlayingOnce{false, true, true, false};
const music::Menu kPlayingLoop{false, true, false, true};
const music::Menu kStopped{true, false, true, false};
} // namespace

namespace music {
// Placed in namespace music so that argument-dependent lookup finds it wherever a Menu is
// streamed.
std::ostream& operator<<(std::ostream& o, const Menu& m) {
    return o << "play " << m.play << " stop " << m.stop << " loop " << m.loop << " checked "
             << m.loopChecked;
}
} // namespace music

class TestMusicRules {
  public:
    void playOpensOnceThenPlaysAgain() {
        FakePlayer p;
        music::MusicRules m(p);
        CHECK_EQ(m.menu, kNeverPlayed);
        CHECK(m.PlayClick("/x/melody.mp3"));
        CHECK_EQ(p.opened, std::string("/x/melody.mp3"));
        CHECK_EQ(m.MusicOpened, std::string("yes"));
        CHECK_EQ(m.menu, kPlayingOnce);
        // Set directly rather than through Stop, so p.stops stays 0 and the rules learn of the end
        // only from Idle.
        p.mode = music::PlayerMode::Stopped; // the piece ran out
        m.Idle();
        CHECK_EQ(m.menu, kStopped);
        // PlayClick returns true when it opened the file and false when it was open already: here
        // opens stays 1 while plays goes to 2.
        CHECK(!m.PlayClick("/x/melody.mp3"));
        CHECK_EQ(p.opens, 1);
        CHECK_EQ(p.plays, 2);
    }

    void failedOpenChangesNothing() {
        FakePlayer p;
        p.openFails = true;
        music::MusicRules m(p);
        // The player's exception passes through PlayClick to the caller, with the menu and
        // MusicOpened unchanged.
        CHECK_THROWS(std::runtime_error, m.PlayClick("a.mp3"));
        CHECK_EQ(m.menu, kNeverPlayed);
        CHECK_EQ(m.MusicOpened, std::string("no"));
        p.openFails = false; // and the next 演奏 opens again
        CHECK(m.PlayClick("a.mp3"));
        CHECK_EQ(m.menu, kPlayingOnce);
    }

    void loopIsAOneWaySwitchUntilStop() {
        FakePlayer p;
        music::MusicRules m(p);
        m.PlayClick("a.mp3");
        m.LoopClick();
        CHECK_EQ(m.menu, kPlayingLoop);
        m.LoopClick(); // checked stays checked
        CHECK_EQ(m.menu, kPlayingLoop);
        p.mode = music::PlayerMode::Stopped;
        m.Idle(); // ran out: played again from the start
        CHECK_EQ(p.plays, 2);
        CHECK_EQ(m.menu, kPlayingLoop);
        // Stopping also clears the loop check, so the menu becomes kStopped and the next play runs
        // once.
        m.StopClick();
        CHECK_EQ(p.stops, 1);
        CHECK_EQ(m.menu, kStopped);
    }

    void stopOnlyWhilePlaying() {
        FakePlayer p;
        music::MusicRules m(p);
        m.StopClick();
        CHECK_EQ(p.stops, 0);
        CHECK_EQ(m.menu, kNeverPlayed);
        m.PlayClick("a.mp3");
        p.mode = music::PlayerMode::Stopped;
        m.Idle();
        m.StopClick(); // stopped already
        CHECK_EQ(p.stops, 0);
        CHECK_EQ(m.menu, kStopped);
    }

    void onlyTheCurrentFilesErrorCounts() {
        FakePlayer p;
        music::MusicRules m(p);
        m.PlayClick("a.mp3");
        // One open has happened, so this passes 0, a number older than the current file's 1, and
        // the error is ignored.
        CHECK(!m.PlayerFailed(p.opens - 1)); // about an earlier file
        CHECK_EQ(m.menu, kPlayingOnce);
        CHECK(m.PlayerFailed(p.opens));
        CHECK_EQ(p.closes, 1);
        CHECK_EQ(m.MusicOpened, std::string("no"));
        CHECK_EQ(m.menu, kNeverPlayed);
        // opens is still 1 after the close, so the number alone would match; the error is turned
        // down because the file is no longer open.
        CHECK(!m.PlayerFailed(p.opens)); // reported again: already handled
        CHECK_EQ(p.closes, 1);
    }

    void leavingClosesOnlyAnOpenedPlayer() {
        FakePlayer p;
        music::MusicRules m(p);
        // Nothing has been opened yet, so leaving must not call Close; after a play it calls it
        // once.
        m.Leave();
        CHECK_EQ(p.closes, 0);
        m.PlayClick("a.mp3");
        m.Leave();
        CHECK_EQ(p.closes, 1);
    }
};

CHECK_MAIN(TestMusicRules, CASE(playOpensOnceThenPlaysAgain), CASE(failedOpenChangesNothing),
           CASE(loopIsAOneWaySwitchUntilStop), CASE(stopOnlyWhilePlaying),
           CASE(onlyTheCurrentFilesErrorCounts), CASE(leavingClosesOnlyAnOpenedPlayer))
