// The About box.
#pragma once

#include "platform/ondemand.h"

#include <QCoreApplication>
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(TAboutBox)

  public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // Built when first shown or first reached (see ondemand.h).
    ControlsOnDemand Controls{[this] { BuildControls(); }};
    // These handles take Controls in their initializers, and members are constructed in
    // declaration order, so Controls must stay declared above them.
    OnDemand<QFrame> Panel1{Controls};
    OnDemand<QLabel> ProgramIcon{Controls};
    OnDemand<QLabel> ProductName{Controls};
    OnDemand<QLabel> Version{Controls};
    OnDemand<QLabel> Comments{Controls};
    OnDemand<QPushButton> OKButton{Controls};

    void setVisible(bool visible) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override; // worded again in the new language

  private:
    void BuildControls();
    void Retranslate();
};

// Null until it is assigned; the box must be created before a menu handler dereferences this.
extern TAboutBox* AboutBox;
