#include "app/unit3svldpitamo.h"

#include "platform/application.h"

#include <QPushButton>

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Pitamo_files"));
    setFont(TApplication::GothicFont(12, QStringLiteral("ＭＳ Ｐゴシック")));
    FormCreate();
}

void TForm3::setVisible(bool visible) {
    if (visible) Controls.Ensure();
    QDialog::setVisible(visible);
}

void TForm3::BuildControls() {
    auto button = [this](const QString& caption, int top, void (TForm3::*handler)(QObject*)) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(32, top, 75, 25);
        b->setAutoDefault(false);
        if (handler)
            connect(b, &QPushButton::clicked, this, [this, b, handler] { (this->*handler)(b); });
        return b;
    };
    Button1 = button(QStringLiteral("保存"), 32, &TForm3::Button1Click);
    Button2 = button(QStringLiteral("読み込み"), 88, nullptr); // disabled for good: no handler
    Button3 = button(QStringLiteral("閉じる"), 144, &TForm3::Button3Click);
    Button2->setEnabled(false);
}

void TForm3::FormCreate() {
    setFixedSize(150, 230);
}

void TForm3::Button1Click(QObject*) {
    if (OnSave) OnSave();
}

void TForm3::Button3Click(QObject*) {
    close();
}
