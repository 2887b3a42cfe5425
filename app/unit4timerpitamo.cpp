/*
 * Lets the user choose 1000 or 1500 and hands the number to the OnInterval callback at once, so
 * the button has only to close the window. The controls are built on the first show, and a
 * language change words them again in place.
 */
#include "app/unit4timerpitamo.h"

#include "app/unit1pitamo.h"
#include "platform/application.h"
#include "platform/tradiogroup.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent) : QDialog(parent) {
    setFont(TApplication::GothicFont(12, QStringLiteral("ＭＳ Ｐゴシック")));
    setFixedSize(174, 249);
    FormCreate();
    Retranslate();
}

void TForm4::Retranslate() {
    setWindowTitle(tr("時間設定"));
    if (!Controls.Built()) return;
    Label1->setText(tr("再生表示間隔（秒）"));
    Label2->setText(tr("ミリ秒"));
    Label3->setText(tr("ミリ秒"));
    Button1->setText(tr("Ok|閉じる"));
    for (QLabel* l : {Label1.get(), Label2.get(), Label3.get()})
        l->adjustSize();
}

void TForm4::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QDialog::changeEvent(event);
}

void TForm4::setVisible(bool visible) {
    if (visible) Controls.Ensure();
    QDialog::setVisible(visible);
}

void TForm4::BuildControls() {
    Label1 = new QLabel(tr("再生表示間隔（秒）"), this);
    Label1->move(16, 24);
    RadioGroup1 = new TRadioGroup(this, {"1000", "1500"});
    RadioGroup1->setGeometry(32, 48, 57, 81);
    // Selected before OnClick is wired, so the starting choice does not reach OnInterval.
    RadioGroup1->SetItemIndex(0);
    RadioGroup1->OnClick = [this] { RadioGroup1Click(RadioGroup1); };
    Label2 = new QLabel(tr("ミリ秒"), this);
    Label2->move(96, 72);
    Label3 = new QLabel(tr("ミリ秒"), this);
    Label3->move(96, 104);
    // Each item level with its "ミリ秒".
    Label2->adjustSize();
    Label3->adjustSize();
    // Centres count from the group's top: a label 16 pixels high at 72 has its centre at 79, which
    // gives 79 - 48 = 31. The labels must have their size before this.
    RadioGroup1->SetItemCentres({Label2->geometry().center().y() - RadioGroup1->y(),
                                 Label3->geometry().center().y() - RadioGroup1->y()});
    Button1 = new QPushButton(tr("Ok|閉じる"), this);
    Button1->setGeometry(32, 208, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
}

void TForm4::RadioGroup1Click(QObject*) {
    const int index = RadioGroup1->ItemIndex();
    if (index < 0) return;
    // The item's text is itself the value, so "1500" becomes 1500.
    if (OnInterval) OnInterval(RadioGroup1->ItemText(index).toInt());
}

void TForm4::Button1Click(QObject*) {
    close();
}
