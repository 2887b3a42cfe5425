// The replay: the recorded puzzle back at its start, then one recorded step
// per tick of Timer1, painted with the same erase and draw as play.  The
// session moves the pictures and the origins; the board record keeps the
// start layout.
#include "app/unit1pitamo.h"
#include "app/unit4timerpitamo.h"

#include <QPushButton>
#include <QTimer>

void TForm1::Button5Click(QObject*) {
    if (Session.StartReplay().done()) DropFocusFrame();
}

void TForm1::Timer1Timer(QObject*) {
    Session.ReplayTick();
}

void TForm1::Button6Click(QObject*) {
    Session.Stop();
}

// 設: the interval chosen applies at once, a replay running too.
void TForm1::Button7Click(QObject*) {
    dialogs::ShowModal(*Form4);
}
