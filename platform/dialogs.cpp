/*
 * Each modal window is answered by g_responder when that has a function for it, and otherwise by a
 * real Qt dialog that blocks in exec() until closed. A responder may fill in some of its functions
 * and leave the others to the real windows. The pointer is not owned, so a responder must stay
 * alive until SetResponder() replaces it.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace dialogs {
namespace {
Responder* g_responder = nullptr;
} // namespace

// "Description|pattern|Description|pattern" to Qt's ";;"-separated filters.
// Qt shows the patterns in parentheses after the description; a description
// that already ends with them is not given them twice.
QString QtFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList out;
    // Takes the parts in pairs; a last description without a pattern is dropped, and an empty
    // filter gives an empty result. "Text (*.txt)|*.txt|Data|*.a;*.b" becomes "Text (*.txt);;Data
    // (*.a *.b)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(';', ' ');
        const QString shown = QStringLiteral("(%1)").arg(patterns);
        out << (parts[i].endsWith(shown) ? parts[i]
                                         : QStringLiteral("%1 (%2)").arg(parts[i], patterns));
    }
    return out.join(QStringLiteral(";;"));
}

namespace {

// The shared body of the open and save dialogs; an empty string means cancelled.
QString RunFileDialog(QWidget* parent, const FileDialogOptions& o, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, o.title, QString(), QtFilter(o.filter));
    dialog.setAcceptMode(mode);
    // Opening accepts a file that exists; saving must also accept a name that does not exist yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(o.defaultSuffix);
    // Qt's option is the negative of ours, so without confirmOverwrite the dialog accepts an
    // existing name without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !o.confirmOverwrite);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}
} // namespace

void SetResponder(Responder* responder) {
    g_responder = responder;
}

int ShowModal(QDialog& dialog) {
    if (g_responder && g_responder->showModal) return g_responder->showModal(dialog);
    return dialog.exec();
}

void ErrorBox(const QString& text) {
    if (g_responder && g_responder->errorBox) return g_responder->errorBox(text);
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void InfoBox(const QString& text) {
    if (g_responder && g_responder->infoBox) return g_responder->infoBox(text);
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

QString OpenFileName(QWidget* parent, const FileDialogOptions& options) {
    if (g_responder && g_responder->openFileName) return g_responder->openFileName(options);
    return RunFileDialog(parent, options, QFileDialog::AcceptOpen);
}

QString SaveFileName(QWidget* parent, const FileDialogOptions& options) {
    if (g_responder && g_responder->saveFileName) return g_responder->saveFileName(options);
    return RunFileDialog(parent, options, QFileDialog::AcceptSave);
}

} // namespace dialogs
