/*
 * Shows a fixed-size version dialog whose labels and button are created lazily. The constructor
 * sets only font, size and title; making the window visible has Controls run BuildControls, and
 * showEvent then centres the window. A language change goes through Retranslate, which can run
 * before or after the controls exist.
 */
#include "app/about.h"

#include "platform/application.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setFont(TApplication::GothicFont(12, QStringLiteral("ＭＳ Ｐゴシック")));
    setFixedSize(298, 213);
    Retranslate();
}

void TAboutBox::Retranslate() {
    setWindowTitle(tr("ピタモパズルについて"));
    // The constructor comes here before the controls exist. Returning keeps it from reaching
    // ProductName too early, and BuildControls words the labels itself when it runs.
    if (!Controls.Built()) return;
    ProductName->setText(tr("ピタモパズル"));
    ProductName->adjustSize();
    Comments->setText(tr("バージョン情報"));
    Comments->adjustSize();
}

void TAboutBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QDialog::changeEvent(event);
}

void TAboutBox::setVisible(bool visible) {
    // Comes before the base call, so the first showing already has its widgets; hiding builds
    // nothing.
    if (visible) Controls.Ensure();
    QDialog::setVisible(visible);
}

void TAboutBox::BuildControls() {
    Panel1 = new QFrame(this);
    Panel1->setGeometry(8, 8, 281, 161);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setLineWidth(2);
    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setGeometry(8, 8, 65, 57);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/icons/pitamo-64.png")));
    ProductName = new QLabel(tr("ピタモパズル"), Panel1);
    ProductName->move(88, 16);
    Version = new QLabel(QStringLiteral("VER ." PITAMO_VERSION), Panel1);
    Version->move(88, 34);
    Comments = new QLabel(tr("バージョン情報"), Panel1);
    Comments->move(8, 104);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(111, 180, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Centred on the screen, not over the main window as dialogs are by default.
void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* s = screen()) {
        // move() places the corner of the frame, not of the client area, so the centring needs the
        // rectangle with the title bar.
        QRect outer = frameGeometry();
        outer.moveCenter(s->availableGeometry().center());
        move(outer.topLeft());
    }
}
