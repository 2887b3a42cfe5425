// The save/load window offered after a solved puzzle.
#pragma once

#include "platform/ondemand.h"

#include <QCoreApplication>
#include <QDialog>

#include <functional>

class QPushButton;

class TForm3 : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(TForm3)

  public:
    explicit TForm3(QWidget* parent = nullptr);

    // Built when first shown or first reached (see ondemand.h).
    ControlsOnDemand Controls{[this] { BuildControls(); }};
    OnDemand<QPushButton> Button1{Controls}; // 保存
    OnDemand<QPushButton> Button2{Controls}; // 読み込み, disabled for good
    OnDemand<QPushButton> Button3{Controls}; // 閉じる

    void FormCreate();
    void Button1Click(QObject* Sender);
    // 保存: whoever offered the window writes the steps.
    std::function<void()> OnSave;
    void Button3Click(QObject* Sender);

    void setVisible(bool visible) override;

  protected:
    void changeEvent(QEvent* event) override; // worded again in the new language

  private:
    void BuildControls();
    void Retranslate();
};

extern TForm3* Form3;
