/*
 * A fixed-size window of three buttons, built on the first show: one passes a save request to the
 * OnSave callback, one stays disabled and one closes the window.
 */
#include "app/unit3svldpitamo.h"

#include "platform/application.h"

#include <QEvent>
#include <QPushButton>

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Pitamo_files"));
    setFont(TApplication::GothicFont(12, QStringLiteral("ＭＳ Ｐゴシック")));
    FormCreate();
}

void TForm3::Retranslate() {
    // Reaching a button would build the controls, so a language change before that stops here.
    if (!Controls.Built()) return;
    Button1->setText(tr("保存"));
    Button2->setText(tr("読み込み"));
    Button3->setText(tr("閉じる"));
}

void TForm3::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QDialog::changeEvent(event);
}

void TForm3::setVisible(bool visible) {
    if (visible) Controls.Ensure();
    QDialog::setVisible(visible);
}

void TForm3::BuildControls() {
    auto button = [this](int top, void (TForm3::*handler)(QObject*)) {
        auto* b = new QPushButton(this);
        b->setGeometry(32, top, 75, 25);
        // QDialog makes its push buttons auto-default, so Enter could press one; this turns that
        // off.
        b->setAutoDefault(false);
        if (handler)
            connect(b, &QPushButton::clicked, this, [this, b, handler] { (this->*handler)(b); });
        return b;
    };
    Button1 = button(32, &TForm3::Button1Click);
    Button2 = button(88, nullptr); // disabled for good: no handler
    Button3 = button(144, &TForm3::Button3Click);
    Button2->setEnabled(false);
    Retranslate();
}

void TForm3::FormCreate() {
    setFixedSize(150, 230);
}

void TForm3::Button1Click(QObject*) {
    // Calling an empty std::function throws, so with no callback set the click does nothing.
    if (OnSave) OnSave();
}

void TForm3::Button3Click(QObject*) {
    close();
}
