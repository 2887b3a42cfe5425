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

void TForm1::ShowCaption() {
    setWindowTitle(CaptionFile.isEmpty() ? tr("ピタモパズル")
                                         : tr("%1[ピタモパズル]")
                                               .arg(QDir::toNativeSeparators(
                                                   QFileInfo(CaptionFile).absoluteFilePath())));
}

void TForm1::ShowPlainCaption() {
    CaptionFile.clear();
    ShowCaption();
}

void TForm1::ShowFileCaption(const QString& path) {
    CaptionFile = path;
    ShowCaption();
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
        dialogs::ErrorBox(
            tr("\"%1\" に保存できません。\n%2").arg(QDir::toNativeSeparators(path), error));
        return;
    }
    ShowFileCaption(path);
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
        return TForm1::tr("フォルダーです。");
    case FileKind::Fifo:
        return TForm1::tr("名前付きパイプ (FIFO) です。");
    case FileKind::Socket:
        return TForm1::tr("ソケットです。");
    case FileKind::Device:
        return TForm1::tr("デバイスです。");
    case FileKind::Other:
        break;
    }
    return TForm1::tr("通常のファイルではありません。");
}
} // namespace

void TForm1::OpenStepFile(const QString& path) {
    // Asked before the open, which would wait for ever on a FIFO.
    if (const QString why = NotAFile(path); !why.isEmpty()) {
        dialogs::ErrorBox(tr("\"%1\" はステップファイルではありません。\n%2")
                              .arg(QDir::toNativeSeparators(path), why));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs::ErrorBox(tr("\"%1\" を開けません。\n%2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    if (file.size() > kLargestStepFile) {
        dialogs::ErrorBox(tr("\"%1\" はステップファイルではありません。\nファイルが大きすぎます。")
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
                tr("\"%1\" はステップファイルではありません。\n%2")
                    .arg(QDir::toNativeSeparators(path), words::FileRefusalText(loaded.file)));
        return;
    }
    // A file of no puzzle is not taken up, and the game on the board keeps
    // its history.
    if (Session.Recorded() != 0) {
        ShowFileCaption(path);
        Form2->RadioGroup1->SetItemIndex(-1);
        DropFocusFrame();
    }
}
