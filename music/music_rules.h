// The サウンド menu's rules: 演奏 opens the melody the first time and plays
// it, 連続演奏 makes the poll start it again whenever it has run out, 停止
// stops it and ends continuous play.  The rules see the player through a
// small interface and keep the menu's state; the window shows that state.
#pragma once

#include <string>

namespace music {

enum class PlayerMode { NotReady, Stopped, Playing };

class Player {
  public:
    virtual ~Player() = default;
    // Throws std::runtime_error with a message when the file cannot be opened.
    virtual void Open(const std::string& path) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Close() = 0;
    virtual PlayerMode Mode() const = 0;
    // How many times a file was opened: tells an error about the file opened
    // now from one about an earlier file.
    virtual int Opens() const = 0;
};

// Enabled states of 演奏, 停止 and 連続演奏, and 連続演奏's check mark.
struct Menu {
    bool play = true, stop = false, loop = false, loopChecked = false;
    bool operator==(const Menu&) const = default;
};

class MusicRules {
  public:
    explicit MusicRules(Player& player) : player_(player) {}

    std::string MusicOpened = "no"; // "yes" once a file was opened successfully
    Menu menu;

    // 演奏.  Returns true when the file was opened now, false when an open
    // file was played again.  When the open throws, nothing changes.
    bool PlayClick(const std::string& path);
    void StopClick();
    // 連続演奏: a one-way switch that only 停止 turns off.
    void LoopClick();
    // The poll while music is on.
    void Idle();
    // The player's error for the file it had opened `opens` files in: true
    // when it belongs to the file open now, which is then closed and the menu
    // put back as before the first 演奏.
    bool PlayerFailed(int opens);
    // Leaving the program: an opened player is closed.
    void Leave();

  private:
    Player& player_;
};

} // namespace music
