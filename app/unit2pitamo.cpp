#include "app/unit2pitamo.h"

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/tradiogroup.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setFont(TApplication::GothicFont(12, QStringLiteral("ＭＳ Ｐゴシック")));
    FormCreate();
    Retranslate();
}

void TForm2::setVisible(bool visible) {
    if (visible) Controls.Ensure();
    QDialog::setVisible(visible);
}

// The stand-in Gothic face sets kana wider than the designed proportional
// one: the characters move closer together until the visible text (the
// trailing ideographic space aside) ends before the radio group, so that
// nothing is cut off and nothing runs under it.
void TForm2::PlaceLabel(QLabel* l, const QString& caption, int top) {
    constexpr int kRoom = 70 - 20 - 1;
    l->setText(caption);
    QFont font = this->font();
    for (qreal spacing = -0.5;
         QFontMetrics(font).horizontalAdvance(caption.trimmed()) > kRoom && spacing >= -3;
         spacing -= 0.5)
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    l->setFont(font);
    l->adjustSize();
    l->resize(std::min(l->width(), kRoom), l->height());
    l->move(20, top + (12 - l->height()) / 2);
}

void TForm2::BuildControls() {
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    Label4 = new QLabel(this);
    Label5 = new QLabel(this);
    PlaceLabels();
    RadioGroup1 = new TRadioGroup(this, {"1", "2", "3", "4", "5"});
    RadioGroup1->setGeometry(70, 25, 45, 150);
    QList<int> centres;
    for (QLabel* l : {Label1.get(), Label2.get(), Label3.get(), Label4.get(), Label5.get()})
        centres << l->geometry().center().y() - RadioGroup1->y();
    RadioGroup1->SetItemCentres(centres);
    RadioGroup1->SetItemIndex(0); // as designed; OnClick is not wired yet
    RadioGroup1->OnClick = [this] { RadioGroup1Click(RadioGroup1); };
    Button1 = new QPushButton(tr("OK&&閉じる"), this);
    Button1->setGeometry(16, 208, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
}

// The spaces are ideographic spaces (U+3000); the first label has one more
// at its end, as designed.
void TForm2::PlaceLabels() {
    PlaceLabel(Label1, tr("ぴたも　%1　").arg(1), 44);
    PlaceLabel(Label2, tr("ぴたも　%1").arg(2), 71);
    PlaceLabel(Label3, tr("ぴたも　%1").arg(3), 97);
    PlaceLabel(Label4, tr("ぴたも　%1").arg(4), 123);
    PlaceLabel(Label5, tr("ぴたも　%1").arg(5), 150);
}

void TForm2::Retranslate() {
    setWindowTitle(tr("ゲーム選択"));
    if (!Controls.Built()) return;
    PlaceLabels();
    Button1->setText(tr("OK&&閉じる"));
}

void TForm2::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QDialog::changeEvent(event);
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
