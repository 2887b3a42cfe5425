// パズル → コードで遊ぶ...: asks for a puzzle code and returns the text typed;
// reading it is the caller's.
#pragma once

#include <QCoreApplication>
#include <QDialog>

class QLabel;
class QLineEdit;

class CodeDialog : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(CodeDialog)

  public:
    explicit CodeDialog(QWidget* parent = nullptr);
    QString Text() const;
    QLineEdit* Field() const { return field_; }

  protected:
    void changeEvent(QEvent* event) override; // worded again in the new language

  private:
    void Retranslate();
    QLabel* prompt_ = nullptr;
    QLineEdit* field_ = nullptr;
};
