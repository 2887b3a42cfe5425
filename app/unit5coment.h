// The user manual window: ten lists of fixed text lines and ten figures,
// scrolled as one long page, and a 閉じる button under it; Escape closes it
// too.  Closing it only hides it.  The text and the figures that carry words
// are those of the program's language, and change with it at once.
#pragma once

#include "platform/ondemand.h"

#include <QCoreApplication>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;

class TForm5 : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(TForm5)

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

    // The manual's file `name` ("manual.txt", "Image7.png") in the
    // program's language: its own under :/manual/<language>/ where it has
    // one, else the shared one under :/manual/ (Japanese, and the figures
    // without words).
    static QString ManualResource(const QString& name);
    // A manual text's lines by list number: "[DBListBoxN]" starts list N.
    static QMap<int, QStringList> ReadManual(const QString& path);

  private:
    QWidget* page_ = nullptr;
    bool filled_ = false;
    bool sized_ = false;
    void BuildControls();
    void Fill();
    void WordControls();
    void WordPage();
    void FitOuterSize();

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
};

extern TForm5* Form5;
