// The replay: the recorded puzzle back at its start, then one recorded step
// per tick of Timer1, painted with the same erase and draw as play.  The
// session moves the pictures and the origins; the board record keeps the
// start layout.
#include "app/unit1pitamo.h"
#include "app/unit4timerpitamo.h"

#include <QPushButton>
#include <QTimer>

void TForm1::Button5Click(QObject*) {
    if (!Session.StartReplay().done()) return;
    DropFocusFrame();
    Button1->setEnabled(false);
    Button5->setVisible(false);
    Button2->setEnabled(false);
    ShowMode(); // Timer1 runs, 中止 stops it
}

void TForm1::Timer1Timer(QObject*) {
    Session.ReplayTick();
    if (Session.mode() == session::Mode::Replaying) return;
    // The tick that found the end.
    Button5->setVisible(true);
    Button2->setEnabled(true);
}

void TForm1::Button6Click(QObject*) {
    const bool replay = Session.mode() == session::Mode::Replaying;
    Session.Stop();
    if (replay) Button2->setEnabled(true);
}

void TForm1::Button7Click(QObject*) {
    dialogs::ShowModal(*Form4);
}
