#include "tmediaplayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

#include <stdexcept>

TMediaPlayer::TMediaPlayer() = default;
TMediaPlayer::~TMediaPlayer() = default;

void TMediaPlayer::Open() {
    const QFileInfo file(FileName);
    if (!file.isFile() || !file.isReadable())
        throw std::runtime_error(
            QStringLiteral("メディアファイルを開けません: %1").arg(FileName).toStdString());
    if (!player_) {
        output_ = std::make_unique<QAudioOutput>();
        player_ = std::make_unique<QMediaPlayer>();
        player_->setAudioOutput(output_.get());
        QObject::connect(player_.get(), &QMediaPlayer::errorOccurred,
                         [this](QMediaPlayer::Error, const QString& text) {
                             if (open_ && OnError) OnError(text);
                         });
    }
    ++opens_;
    player_->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    open_ = true;
}

void TMediaPlayer::Play() {
    // A piece that has run out starts again from the beginning.
    if (open_) player_->play();
}

void TMediaPlayer::Stop() {
    if (open_) player_->stop();
}

void TMediaPlayer::Close() {
    if (!open_) return;
    player_->stop();
    player_->setSource(QUrl());
    open_ = false;
}

TMPModes TMediaPlayer::Mode() const {
    if (!open_) return mpNotReady;
    return player_->playbackState() == QMediaPlayer::PlayingState ? mpPlaying : mpStopped;
}
