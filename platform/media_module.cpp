// The media engine on Qt Multimedia, built as a module of its own and loaded
// by TMediaPlayer at the first Open.
#include "platform/media_engine.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include <memory>

namespace {
class QtMediaEngine final : public MediaEngine {
  public:
    void SetSource(const QString& path) override {
        Player().setSource(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
    }
    void Play() override { Player().play(); }
    void Stop() override { Player().stop(); }
    bool Playing() const override {
        return player_ && player_->playbackState() == QMediaPlayer::PlayingState;
    }
    bool HasOutput() const override { return !QMediaDevices::audioOutputs().isEmpty(); }
    void SetOnError(std::function<void(const QString&)> handler) override {
        onError_ = std::move(handler);
    }

  private:
    // Made at the first use, after HasOutput said yes: with no device the
    // player and its decoding pipeline are never built.
    QMediaPlayer& Player() {
        if (!player_) {
            output_ = std::make_unique<QAudioOutput>();
            player_ = std::make_unique<QMediaPlayer>();
            player_->setAudioOutput(output_.get());
            QObject::connect(player_.get(), &QMediaPlayer::errorOccurred,
                             [this](QMediaPlayer::Error, const QString& text) {
                                 if (onError_) onError_(text);
                             });
        }
        return *player_;
    }
    std::function<void(const QString&)> onError_;
    // The output outlives the player that plays through it.
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
};
} // namespace

extern "C" Q_DECL_EXPORT MediaEngine* pitamo_create_media_engine() {
    return new QtMediaEngine;
}

extern "C" Q_DECL_EXPORT int pitamo_count_sound_outputs() {
    return static_cast<int>(QMediaDevices::audioOutputs().size());
}
