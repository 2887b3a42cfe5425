// The save/load window offered after a solved puzzle.
#pragma once

#include <QDialog>

class QPushButton;

class TForm3 : public QDialog {
  public:
    explicit TForm3(QWidget* parent = nullptr);

    QPushButton* Button1 = nullptr; // 保存
    QPushButton* Button2 = nullptr; // 読み込み, disabled for good
    QPushButton* Button3 = nullptr; // 閉じる

    void FormCreate();
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);
};

extern TForm3* Form3;
