#include "app/unit2pitamo.h"

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/tradiogroup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("ゲーム選択"));
    setFont(TApplication::GothicFont(12, QStringLiteral("ＭＳ Ｐゴシック")));
    FormCreate();
}

void TForm2::setVisible(bool visible) {
    if (visible) Controls.Ensure();
    QDialog::setVisible(visible);
}

void TForm2::BuildControls() {
    auto label = [this](const QString& caption, int top, int width) {
        auto* l = new QLabel(caption, this);
        l->setGeometry(20, top, width, 12);
        // The stand-in Gothic face sets kana wider than the designed
        // proportional one: the characters move closer together until the
        // visible text (the trailing ideographic space aside) ends before the
        // radio group, so that nothing is cut off and nothing runs under it.
        constexpr int kRoom = 70 - 20 - 1;
        QFont font = l->font();
        for (qreal spacing = -0.5;
             QFontMetrics(font).horizontalAdvance(caption.trimmed()) > kRoom && spacing >= -3;
             spacing -= 0.5)
            font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        l->setFont(font);
        l->adjustSize();
        l->resize(std::min(l->width(), kRoom), l->height());
        l->move(20, top + (12 - l->height()) / 2);
        return l;
    };
    // The spaces are ideographic spaces (U+3000).
    Label1 = label(QStringLiteral("ぴたも\u30001\u3000"), 44, 53);
    Label2 = label(QStringLiteral("ぴたも\u30002"), 71, 45);
    Label3 = label(QStringLiteral("ぴたも\u30003"), 97, 45);
    Label4 = label(QStringLiteral("ぴたも\u30004"), 123, 45);
    Label5 = label(QStringLiteral("ぴたも\u30005"), 150, 45);
    RadioGroup1 = new TRadioGroup(this, {"1", "2", "3", "4", "5"});
    RadioGroup1->setGeometry(70, 25, 45, 150);
    QList<int> centres;
    for (QLabel* l : {Label1.get(), Label2.get(), Label3.get(), Label4.get(), Label5.get()})
        centres << l->geometry().center().y() - RadioGroup1->y();
    RadioGroup1->SetItemCentres(centres);
    RadioGroup1->SetItemIndex(0); // as designed; OnClick is not wired yet
    RadioGroup1->OnClick = [this] { RadioGroup1Click(RadioGroup1); };
    Button1 = new QPushButton(QStringLiteral("OK&&閉じる"), this);
    Button1->setGeometry(16, 208, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
}

void TForm2::FormCreate() {
    setFixedSize(200, 300);
}

TForm2::Choice TForm2::Ask() {
    Picked.reset();
    Confirmed = false;
    if (RadioGroup1->ItemIndex() < 0) RadioGroup1->SetItemIndex(0); // a pick of the first
    dialogs::ShowModal(*this);
    return {Picked, Confirmed};
}

void TForm2::RadioGroup1Click(QObject*) {
    const int index = RadioGroup1->ItemIndex();
    if (index < 0) return;
    Picked = RadioGroup1->ItemText(index).toInt();
}

void TForm2::Button1Click(QObject*) {
    Confirmed = true;
    close();
}
