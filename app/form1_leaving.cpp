// The About box, the manual window, help, and the ways out of the program.
#include "app/about.h"
#include "app/unit1pitamo.h"
#include "app/unit3svldpitamo.h"
#include "app/unit5coment.h"
#include "platform/application.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

void TForm1::About1Click(QObject*) {
    dialogs::ShowModal(*AboutBox);
}

void TForm1::Button10Click(QObject*) {
    dialogs::ShowModal(*AboutBox);
}

void TForm1::説明書Click(QObject*) {
    Form5->show(); // the same window each time, where it was scrolled
    Form5->raise();
    Form5->activateWindow();
}

void TForm1::ShowHelp(int context) {
    auto* app = dynamic_cast<TApplication*>(QCoreApplication::instance());
    QString file = app ? app->HelpFile : QString();
    if (QFileInfo(file).isRelative()) file = TApplication::ProgramFolder() + file;
    if (!QFileInfo(file).isFile())
        throw std::runtime_error(
            tr("ヘルプファイル \"%1\" が見つかりません。").arg(file).toStdString());
    // The desktop's viewer opens the file whole; it cannot be sent to a topic.
    Q_UNUSED(context);
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void TForm1::Contents1Click(QObject*) {
    if (auto* app = dynamic_cast<TApplication*>(QCoreApplication::instance()))
        app->HelpFile = QStringLiteral("ピタモパズルヘルプ.HLP");
    ShowHelp(0); // contents and search
}

// F1 on 設 asks for its help context.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Button7 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        TApplication::Run([this] { ShowHelp(30); });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::Button4Click(QObject*) {
    if (OfferSaving()) LeavingOffered = true;
    Timer1->stop();
    SolveTimer->stop();
    Music.Leave();
    close();
}

void TForm1::Exit1Click(QObject* Sender) {
    Button4Click(Sender);
}

void TForm1::FormClose() {
    if (!LeavingOffered) OfferSaving();
    LeavingOffered = false;
    Timer1->stop();
    SolveTimer->stop();
    Session.Leave();
}

void TForm1::closeEvent(QCloseEvent* event) {
    TApplication::Run([this] { FormClose(); });
    event->accept();
    // The main window going ends the program, the manual window with it.
    if (Form5) Form5->close();
    QCoreApplication::quit();
}
