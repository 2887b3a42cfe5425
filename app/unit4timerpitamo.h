// The replay interval window: 1000 or 1500 ms between two replayed steps.
#pragma once

#include "platform/ondemand.h"

#include <QCoreApplication>
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class TRadioGroup;

class TForm4 : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(TForm4)

  public:
    explicit TForm4(QWidget* parent = nullptr);

    // Built when first shown or first reached (see ondemand.h).
    ControlsOnDemand Controls{[this] { BuildControls(); }};
    OnDemand<QLabel> Label1{Controls};
    OnDemand<TRadioGroup> RadioGroup1{Controls};
    OnDemand<QLabel> Label2{Controls};
    OnDemand<QLabel> Label3{Controls};
    OnDemand<QPushButton> Button1{Controls};

    void FormCreate() {}
    void RadioGroup1Click(QObject* Sender);
    // The interval picked, in milliseconds, as soon as it is picked.
    std::function<void(int)> OnInterval;
    void Button1Click(QObject* Sender);

    void setVisible(bool visible) override;

  protected:
    void changeEvent(QEvent* event) override; // worded again in the new language

  private:
    void BuildControls();
    void Retranslate();
};

extern TForm4* Form4;
