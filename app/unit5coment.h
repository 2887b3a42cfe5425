// The user manual window: ten lists of fixed text lines and ten figures,
// scrolled as one long page.  Closing it only hides it.
#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QScrollArea;

class TForm5 : public QWidget {
  public:
    explicit TForm5(QWidget* parent = nullptr);

    QScrollArea* Client = nullptr;
    QListWidget* DBListBox[12] = {}; // 1..11; number 7 is not used
    QLabel* Image[11] = {};          // figures 1..10
    QList<QLabel*> Labels;

  private:
    QWidget* page_ = nullptr;
    bool filled_ = false;
    bool sized_ = false;
    void Fill();
    void FitOuterSize();

  protected:
    void showEvent(QShowEvent* event) override;
};

extern TForm5* Form5;
