// パズル → コードで遊ぶ...: asks for a puzzle code and returns the text typed;
// reading it is the caller's.
#pragma once

#include <QCoreApplication>
#include <QDialog>

class QLineEdit;

class CodeDialog : public QDialog {
  public:
    static QString tr(const char* text) { return QCoreApplication::translate("CodeDialog", text); }

    explicit CodeDialog(QWidget* parent = nullptr);
    QString Text() const;
    QLineEdit* Field() const { return field_; }

  private:
    QLineEdit* field_ = nullptr;
};
