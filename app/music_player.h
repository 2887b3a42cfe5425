// The music rules' player, played by the platform's media player.
#pragma once

#include "music/music_rules.h"
#include "platform/tmediaplayer.h"

#include <QString>

class MediaPlayerAdapter : public music::Player {
  public:
    // Holds a reference and owns nothing, so the media player has to outlive the adapter.
    explicit MediaPlayerAdapter(TMediaPlayer& player) : player_(player) {}

    void Open(const std::string& path) override {
        // The name goes in first because the media player's Open takes no path.
        player_.FileName = QString::fromStdString(path);
        player_.Open();
    }
    void Play() override { player_.Play(); }
    void Stop() override { player_.Stop(); }
    void Close() override { player_.Close(); }
    music::PlayerMode Mode() const override {
        // Two modes pass through as they are; whatever else the media player reports counts as
        // NotReady for the music rules.
        switch (player_.Mode()) {
        case mpPlaying:
            return music::PlayerMode::Playing;
        case mpStopped:
            return music::PlayerMode::Stopped;
        default:
            return music::PlayerMode::NotReady;
        }
    }
    int Opens() const override { return player_.Opens(); }

  private:
    TMediaPlayer& player_;
};
