// The puzzle-selection window: five labelled radio items and an OK button.
#pragma once

#include "platform/ondemand.h"
#include "puzzle/puzzle_state.h"

#include <QCoreApplication>
#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;
class TRadioGroup;

class TForm2 : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(TForm2)

  public:
    explicit TForm2(QWidget* parent = nullptr);

    // Built when first shown or first reached (see ondemand.h).
    ControlsOnDemand Controls{[this] { BuildControls(); }};
    OnDemand<QLabel> Label1{Controls};
    OnDemand<QLabel> Label2{Controls};
    OnDemand<QLabel> Label3{Controls};
    OnDemand<QLabel> Label4{Controls};
    OnDemand<QLabel> Label5{Controls};
    OnDemand<TRadioGroup> RadioGroup1{Controls};
    OnDemand<QPushButton> Button1{Controls};

    void FormCreate();
    void RadioGroup1Click(QObject* Sender);
    void Button1Click(QObject* Sender);

    void setVisible(bool visible) override;

    // What the player did in the window: the puzzle picked, if one was, and
    // whether OK closed it (a new game then; closed any other way, the count
    // and the record's end stay).
    struct Choice {
        std::optional<int32> picked;
        bool confirmed = false;
    };
    // Shown modally, the first item marked (and so picked) when none is.
    Choice Ask();
    std::optional<int32> Picked;
    bool Confirmed = false;

  protected:
    void changeEvent(QEvent* event) override; // worded again in the new language

  private:
    void BuildControls();
    void Retranslate();
    void PlaceLabels();
    void PlaceLabel(QLabel* label, const QString& caption, int top);
};

extern TForm2* Form2;
