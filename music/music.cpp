// Background music: the サウンド menu plays the melody beside the program
// once or over and over.  The player is polled every half second from a
// timer, so the window never waits for it.
#include "application.h"
#include "dialogs.h"
#include "unit1pitamo.h"

#include <QAction>
#include <QTimer>

void TForm1::play2Click(QObject*) {
    if (MusicOpened == QStringLiteral("no")) {
        ProgramFolder = TApplication::ProgramFolder();
        MediaPlayer1.FileName = ProgramFolder + MusicFileName();
        MediaPlayer1.DeviceType = dtAutoSelect;
        // A file that opens but cannot be played: the menu goes back to how
        // it was before 演奏, and the next 演奏 opens the file again.
        // The player may report one failure several times: only the first
        // report for the file opened now counts.
        MediaPlayer1.OnError = [this](const QString& text) {
            const int opened = MediaPlayer1.Opens();
            QTimer::singleShot(0, this, [this, text, opened] {
                if (opened != MediaPlayer1.Opens() || MusicOpened != QStringLiteral("yes")) return;
                MediaPlayer1.Close();
                MusicOpened = QStringLiteral("no");
                play2->setEnabled(true);
                stop->setEnabled(false);
                play4->setChecked(false);
                play4->setEnabled(false);
                dialogs::ErrorBox(text);
            });
        };
        // Throws when the file cannot be opened; the menu stays as it was and
        // MusicOpened stays "no", so a later 演奏 opens again.
        MediaPlayer1.Open();
        MusicOpened = QStringLiteral("yes");
        MediaPlayer1.Play();
        play2->setEnabled(false);
        stop->setEnabled(true);
        play4->setEnabled(true);
        if (!MusicTimer) {
            MusicTimer = new QTimer(this);
            MusicTimer->setInterval(500);
            connect(MusicTimer, &QTimer::timeout, this,
                    [this] { TApplication::Run([this] { MusicIdle(); }); });
            MusicTimer->start();
        }
    } else {
        MediaPlayer1.Play();
    }
    play2->setEnabled(false);
    stop->setEnabled(true);
    play4->setEnabled(true);
}

void TForm1::stopClick(QObject*) {
    if (MediaPlayer1.Mode() != mpPlaying || play2->isEnabled()) return;
    MediaPlayer1.Stop();
    stop->setEnabled(false);
    play2->setEnabled(true);
    play4->setEnabled(true);
    play4->setChecked(false);
}

// A one-way switch: only 停止 unchecks it.  The action has already toggled
// itself when this runs, so its state before the click is the opposite.
void TForm1::play4Click(QObject*) {
    const bool wasChecked = !play4->isChecked();
    if (wasChecked) {
        play4->setChecked(true);
        return;
    }
    play4->setChecked(true);
    play4->setEnabled(false);
}

void TForm1::MusicIdle() {
    const TMPModes mode = MediaPlayer1.Mode();
    if (mode == mpStopped && MusicOpened == QStringLiteral("yes") && play4->isChecked()) {
        MediaPlayer1.Play(); // from the beginning: the piece has run out
        play2->setEnabled(false);
        stop->setEnabled(true);
    }
    if (mode == mpStopped && !play4->isChecked()) {
        play2->setEnabled(true);
        stop->setEnabled(false);
    }
}
