// A media player that opens a named file, plays, stops and closes it, and
// reports whether it is playing or stopped.  The Qt player and its audio
// output are made at the first Open, not with the window: creating them costs
// time and memory that a game never playing music should not pay.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

enum TMPModes { mpNotReady, mpStopped, mpPlaying, mpOpen };
enum TMPDeviceTypes { dtAutoSelect };

class TMediaPlayer {
  public:
    TMediaPlayer();
    ~TMediaPlayer();

    QString FileName;
    TMPDeviceTypes DeviceType = dtAutoSelect;

    // Throws std::runtime_error with the player's error text when the file
    // cannot be opened.
    void Open();
    void Play();
    void Stop();
    void Close();
    TMPModes Mode() const;
    bool Created() const { return player_ != nullptr; }
    // Counts the opens, so that an error can be told to belong to the file
    // opened now or to an earlier one.
    int Opens() const { return opens_; }

    // Errors found while playing (an unplayable file), with their text.
    std::function<void(const QString&)> OnError;

  private:
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
    bool open_ = false;
    int opens_ = 0;
};
