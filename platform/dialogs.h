// Modal windows, message boxes and file dialogs go through here, so that tests
// can answer them without a person while the program shows the real windows.
#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace dialogs {

struct FileDialogOptions {
    QString title;
    QString filter;        // "Text (*.txt)|*.txt|All (*.*)|*.*" style
    QString defaultSuffix; // added to a name typed without one
    bool confirmOverwrite = false;
};

// The filter in Qt's form: each description shown once with its patterns.
QString QtFilter(const QString& filter);

// Shows a window modally and returns its result code.
int ShowModal(QDialog& dialog);
// The application's error box.
void ErrorBox(const QString& text);
// A message that is no error (an answer the player asked for).
void InfoBox(const QString& text);
// Empty when cancelled.
QString OpenFileName(QWidget* parent, const FileDialogOptions& options);
QString SaveFileName(QWidget* parent, const FileDialogOptions& options);

// Replacements used instead of the real windows while set (tests).
struct Responder {
    std::function<int(QDialog&)> showModal;
    std::function<void(const QString&)> errorBox;
    std::function<void(const QString&)> infoBox;
    std::function<QString(const FileDialogOptions&)> openFileName;
    std::function<QString(const FileDialogOptions&)> saveFileName;
};
void SetResponder(Responder* responder); // nullptr: the real windows again

} // namespace dialogs
