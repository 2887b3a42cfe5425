// The main window's commands on step files: saving the steps to one and
// opening one again.  The session makes the bytes and loads them; the window
// asks for the path, checks what is there, and reads and writes.
#include "app/outcome_words.h"
#include "app/unit1pitamo.h"
#include "app/unit2pitamo.h"
#include "app/unit3svldpitamo.h"
#include "platform/atomic_write.h"
#include "platform/tradiogroup.h"
#include "steps/file_kind.h"
#include "steps/step_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

namespace {
QString CaptionFor(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) +
           QStringLiteral("[ピタモパズル]");
}
} // namespace

void TForm1::ShowPlainCaption() {
    setWindowTitle(QStringLiteral("ピタモパズル"));
}

void TForm1::SaveAs1Click(QObject*) {
    // Made before the dialog; the end mark stays if that is cancelled.
    const QByteArray text = QByteArray::fromStdString(Session.StepFileBytes());
    const QString path = dialogs::SaveFileName(this, SaveDialog1);
    if (path.isEmpty()) return;

    // Written aside and put in place only when complete: a failed or
    // interrupted save (a full disk too) leaves an existing file as it was.
    QString error;
    if (!platform::WriteFileAtomically(path, text, &error)) {
        dialogs::ErrorBox(QStringLiteral("\"%1\" に保存できません。\n%2")
                              .arg(QDir::toNativeSeparators(path), error));
        return;
    }
    setWindowTitle(CaptionFor(path));
}

void TForm1::Open1Click(QObject*) {
    OfferSaving();
    const QString path = dialogs::OpenFileName(this, OpenDialog1);
    if (!path.isEmpty()) OpenStepFile(path);
}

namespace {
// Why the path names no file that could hold steps; empty for a regular
// file (or none: the open then says what is wrong).
QString NotAFile(const QString& path) {
    switch (KindOfFile(QFile::encodeName(path).toStdString())) {
    case FileKind::Regular:
    case FileKind::Missing:
        return {};
    case FileKind::Directory:
        return QStringLiteral("フォルダーです。");
    case FileKind::Fifo:
        return QStringLiteral("名前付きパイプ (FIFO) です。");
    case FileKind::Socket:
        return QStringLiteral("ソケットです。");
    case FileKind::Device:
        return QStringLiteral("デバイスです。");
    case FileKind::Other:
        break;
    }
    return QStringLiteral("通常のファイルではありません。");
}
} // namespace

void TForm1::OpenStepFile(const QString& path) {
    // Asked before the open, which would wait for ever on a FIFO.
    if (const QString why = NotAFile(path); !why.isEmpty()) {
        dialogs::ErrorBox(QStringLiteral("\"%1\" はステップファイルではありません。\n%2")
                              .arg(QDir::toNativeSeparators(path), why));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs::ErrorBox(QStringLiteral("\"%1\" を開けません。\n%2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    if (file.size() > kLargestStepFile) {
        dialogs::ErrorBox(
            QStringLiteral("\"%1\" はステップファイルではありません。\nファイルが大きすぎます。")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    LoadStepBytes(file.readAll(), path);
}

void TForm1::LoadStepBytes(const QByteArray& bytes, const QString& path) {
    const session::Outcome loaded = Session.LoadBytes(std::string_view(bytes.data(), bytes.size()));
    if (!loaded.done()) {
        if (loaded.file)
            dialogs::ErrorBox(
                QStringLiteral("\"%1\" はステップファイルではありません。\n%2")
                    .arg(QDir::toNativeSeparators(path), words::FileRefusalText(loaded.file)));
        return;
    }
    // A file of no puzzle is not taken up, and the game on the board keeps
    // its history.
    if (Session.Recorded() != 0) {
        setWindowTitle(CaptionFor(path));
        Form2->RadioGroup1->SetItemIndex(-1);
        DropFocusFrame();
    }
}
