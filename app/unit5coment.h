// The user manual window: ten lists of fixed text lines and ten figures,
// scrolled as one long page, and a 閉じる button under it; Escape closes it
// too.  Closing it only hides it.
#pragma once

#include "platform/ondemand.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;

class TForm5 : public QWidget {
  public:
    explicit TForm5(QWidget* parent = nullptr);

    // Built when first shown or first reached (see ondemand.h); the page's
    // lists and figures are filled in when it is first shown.
    ControlsOnDemand Controls{[this] { BuildControls(); }};
    OnDemand<QScrollArea> Client{Controls};
    QListWidget* DBListBox[12] = {}; // 1..11; number 7 is not used
    QLabel* Image[11] = {};          // figures 1..10
    QList<QLabel*> Labels;
    QPushButton* CloseButton = nullptr; // 閉じる
    // Room under the last text box, at the page's end.
    static constexpr int kBottomMargin = 24;

    void setVisible(bool visible) override;

  private:
    QWidget* page_ = nullptr;
    bool filled_ = false;
    bool sized_ = false;
    void BuildControls();
    void Fill();
    void FitOuterSize();

  protected:
    void showEvent(QShowEvent* event) override;
};

extern TForm5* Form5;
