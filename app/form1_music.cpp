// Background music: the サウンド menu plays the melody beside the program
// once or over and over.  The rules decide; these handlers show the menu
// they leave.  The player is polled every half second from a timer, so the
// window never waits for it.
#include "app/unit1pitamo.h"
#include "platform/application.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QTimer>

void TForm1::ShowMusicMenu() {
    play2->setEnabled(Music.menu.play);
    stop->setEnabled(Music.menu.stop);
    play4->setEnabled(Music.menu.loop);
    play4->setChecked(Music.menu.loopChecked);
}

void TForm1::play2Click(QObject*) {
    if (Music.MusicOpened == "no") {
        ProgramFolder = TApplication::ProgramFolder();
        MediaPlayer1.FileName = ProgramFolder + MusicFileName();
        MediaPlayer1.DeviceType = dtAutoSelect;
        // A file that opens but cannot be played: the menu goes back to how
        // it was before 演奏, and the next 演奏 opens the file again.  The
        // player may report one failure several times: only the first report
        // for the file opened now counts.
        MediaPlayer1.OnError = [this](const QString& text) {
            const int opened = MediaPlayer1.Opens();
            QTimer::singleShot(0, this, [this, text, opened] {
                if (!Music.PlayerFailed(opened)) return;
                ShowMusicMenu();
                dialogs::ErrorBox(text);
            });
        };
    }
    // Throws when the file cannot be opened; the menu stays as it was.
    Music.PlayClick(MediaPlayer1.FileName.toStdString());
    ShowMusicMenu();
    if (!MusicTimer) {
        MusicTimer = new QTimer(this);
        MusicTimer->setInterval(500);
        connect(MusicTimer, &QTimer::timeout, this,
                [this] { TApplication::Run([this] { MusicIdle(); }); });
        MusicTimer->start();
    }
}

void TForm1::stopClick(QObject*) {
    Music.StopClick();
    ShowMusicMenu();
}

// The action has already toggled its check mark when this runs; the rules'
// one-way switch puts it right.
void TForm1::play4Click(QObject*) {
    Music.LoopClick();
    ShowMusicMenu();
}

void TForm1::MusicIdle() {
    Music.Idle();
    ShowMusicMenu();
}
