// A main window with a folder for files and scripted file dialogs, for tests
// that save and open step files.
#pragma once

#include "tests/app_fixture.h"
#include "tests/step_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

struct StepFixture : AppFixture {
    QTemporaryDir dir;
    QString nextSave, nextOpen;
    QStringList saveTitles, openTitles;

    StepFixture() {
        responder.saveFileName = [this](const dialogs::FileDialogOptions& o) {
            saveTitles << o.title;
            return nextSave;
        };
        responder.openFileName = [this](const dialogs::FileDialogOptions& o) {
            openTitles << o.title;
            return nextOpen;
        };
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    void SaveAs(const QString& name) {
        nextSave = Path(name);
        Form1->SaveAs1->trigger();
    }
    void Open(const QString& name) {
        nextOpen = Path(name);
        Form1->Open1->trigger();
    }
    void Step(int selRow, int selCol, int row, int col) {
        LeftPress(Cell(selRow, selCol));
        LeftPress(Cell(row, col));
    }
    // Ticks until the replay ends; returns the number of ticks.
    int ReplayToEnd() {
        int ticks = 0;
        while (Form1->Timer1->isActive() && ticks < 2000) {
            Form1->Timer1Timer(Form1->Timer1);
            ++ticks;
        }
        return ticks;
    }
    QString Caption(const QString& name) const {
        return QDir::toNativeSeparators(QFileInfo(Path(name)).absoluteFilePath()) +
               QStringLiteral("[ピタモパズル]");
    }
};
