// The media engine on Qt Multimedia, built as a module of its own and loaded
// by TMediaPlayer at the first Open.
#include "media_engine.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace {
class QtMediaEngine final : public MediaEngine {
  public:
    QtMediaEngine() {
        player_.setAudioOutput(&output_);
        QObject::connect(&player_, &QMediaPlayer::errorOccurred,
                         [this](QMediaPlayer::Error, const QString& text) {
                             if (onError_) onError_(text);
                         });
    }

    void SetSource(const QString& path) override {
        player_.setSource(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
    }
    void Play() override { player_.play(); }
    void Stop() override { player_.stop(); }
    bool Playing() const override { return player_.playbackState() == QMediaPlayer::PlayingState; }
    void SetOnError(std::function<void(const QString&)> handler) override {
        onError_ = std::move(handler);
    }

  private:
    std::function<void(const QString&)> onError_;
    // The output outlives the player that plays through it.
    QAudioOutput output_;
    QMediaPlayer player_;
};
} // namespace

extern "C" Q_DECL_EXPORT MediaEngine* pitamo_create_media_engine() {
    return new QtMediaEngine;
}
