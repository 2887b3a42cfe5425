// The main window's commands on the step record: the solved check, saving
// the steps to a step file and opening one again.
#include "step_file.h"
#include "tradiogroup.h"
#include "unit1pitamo.h"
#include "unit2pitamo.h"
#include "unit3svldpitamo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSaveFile>

namespace {
QString CaptionFor(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) +
           QStringLiteral("[ピタモパズル]");
}
} // namespace

void TForm1::WriteEndMark() {
    // RecordEnd runs on past the step area for steps that are counted but no
    // longer stored; the mark is written only while it lands in the record.
    if (RecordEnd + 1 >= 0 && RecordEnd + 1 < kRecordWords)
        Puzzle.MoveRecord[RecordEnd + 1] = kEndMark;
}

void TForm1::CheckSolved() {
    Puzzle.Unsolved = 0;
    BuildOccupancy();
    int open = 0;
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 5; c <= 8; ++c)
            if (Puzzle.OccupancyGrid[r][c] != 1) ++open;
    if (open == 0)
        WriteEndMark();
    else
        Puzzle.Unsolved = 1;
}

void TForm1::SaveAs1Click(QObject*) {
    WriteEndMark(); // before the dialog, and it stays if that is cancelled
    const QByteArray text = StepFileBytes(Puzzle.MoveRecord, MaxRecordWords + 6);
    const QString path = dialogs::SaveFileName(this, SaveDialog1);
    if (path.isEmpty()) return;

    // Written aside and put in place only when complete: a failed or
    // interrupted save leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        dialogs::ErrorBox(QStringLiteral("\"%1\" に保存できません。\n%2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    setWindowTitle(CaptionFor(path));
}

void TForm1::Open1Click(QObject*) {
    CheckSolved();
    if (Puzzle.Unsolved == 0) dialogs::ShowModal(*Form3);
    const QString path = dialogs::OpenFileName(this, OpenDialog1);
    if (!path.isEmpty()) OpenStepFile(path);
}

void TForm1::OpenStepFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs::ErrorBox(QStringLiteral("\"%1\" を開けません。\n%2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    // Step files are small; a huge file is no step file, and is not read.
    constexpr qint64 kLargestFile = 16 * 1024 * 1024;
    if (file.size() > kLargestFile) {
        dialogs::ErrorBox(
            QStringLiteral("\"%1\" はステップファイルではありません。\nファイルが大きすぎます。")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    LoadStepBytes(file.readAll(), path);
}

void TForm1::LoadStepBytes(const QByteArray& bytes, const QString& path) {
    const StepFileContent content = ParseStepFile(bytes);
    if (content.outcome == StepFileContent::Ignored) return;
    if (content.outcome == StepFileContent::Refused) {
        dialogs::ErrorBox(QStringLiteral("\"%1\" はステップファイルではありません。\n%2")
                              .arg(QDir::toNativeSeparators(path), content.error));
        return;
    }

    std::copy(content.words.begin(), content.words.end(), Puzzle.MoveRecord);
    ScanLoadedRecord();
    const int32 recorded = Puzzle.MoveRecord[0];
    if (recorded >= 1 && recorded <= 5 && BadRecord == 0) {
        Button5->setVisible(true);
        ReplayPos = 0;
        Puzzle.PuzzleNumber = recorded;
        LoadPuzzle();
        DropSelection();
        setWindowTitle(CaptionFor(path));
        Form2->RadioGroup1->SetItemIndex(-1);
        Button3->setEnabled(false);
    } else {
        Button5->setVisible(false);
    }
    Button1->setEnabled(true);
}

void TForm1::ScanLoadedRecord() {
    int bad = 0;
    for (int j = 4; j < MaxRecordWords + 5; j += 4) {
        if (Puzzle.MoveRecord[j + 1] == kEndMark) RecordEnd = j + 1;
        const int32 kind = Puzzle.MoveRecord[j];
        if (kind != Move && kind != Turn && kind != Flip) ++bad;
    }
    // Steps whose place or code lies off the board or the tables cannot be
    // replayed either.
    if (!StepsWithinBoard(Puzzle.MoveRecord, MaxRecordWords + 6)) ++bad;
    BadRecord = bad >= 1 ? 1 : 0;
}
