// The puzzle-selection window: five labelled radio items and an OK button.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TRadioGroup;

class TForm2 : public QDialog {
  public:
    explicit TForm2(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    QPushButton* Button1 = nullptr;

    void FormCreate();
    void RadioGroup1Click(QObject* Sender);
    void Button1Click(QObject* Sender);
};

extern TForm2* Form2;
