// The replay interval window: 1000 or 1500 ms between two replayed steps.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TRadioGroup;

class TForm4 : public QDialog {
  public:
    explicit TForm4(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Button1 = nullptr;

    void FormCreate() {}
    void RadioGroup1Click(QObject* Sender);
    void Button1Click(QObject* Sender);
};

extern TForm4* Form4;
