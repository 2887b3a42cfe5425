#include "app/unit4timerpitamo.h"

#include "app/unit1pitamo.h"
#include "platform/application.h"
#include "platform/tradiogroup.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("時間設定"));
    setFont(TApplication::GothicFont(12, QStringLiteral("ＭＳ Ｐゴシック")));
    setFixedSize(174, 249);
    FormCreate();
}

void TForm4::setVisible(bool visible) {
    if (visible) Controls.Ensure();
    QDialog::setVisible(visible);
}

void TForm4::BuildControls() {
    Label1 = new QLabel(QStringLiteral("再生表示間隔（秒）"), this);
    Label1->move(16, 24);
    RadioGroup1 = new TRadioGroup(this, {"1000", "1500"});
    RadioGroup1->setGeometry(32, 48, 57, 81);
    RadioGroup1->SetItemIndex(0);
    RadioGroup1->OnClick = [this] { RadioGroup1Click(RadioGroup1); };
    Label2 = new QLabel(QStringLiteral("ミリ秒"), this);
    Label2->move(96, 72);
    Label3 = new QLabel(QStringLiteral("ミリ秒"), this);
    Label3->move(96, 104);
    // Each item level with its "ミリ秒".
    Label2->adjustSize();
    Label3->adjustSize();
    RadioGroup1->SetItemCentres({Label2->geometry().center().y() - RadioGroup1->y(),
                                 Label3->geometry().center().y() - RadioGroup1->y()});
    Button1 = new QPushButton(QStringLiteral("Ok|閉じる"), this);
    Button1->setGeometry(32, 208, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
}

void TForm4::RadioGroup1Click(QObject*) {
    const int index = RadioGroup1->ItemIndex();
    if (index < 0) return;
    if (OnInterval) OnInterval(RadioGroup1->ItemText(index).toInt());
}

void TForm4::Button1Click(QObject*) {
    close();
}
