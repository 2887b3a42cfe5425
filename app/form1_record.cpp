// The player's record and the kept game, the window's side: the session
// notices solves, writes the record and keeps the game; here 続きから asks
// before a game in progress is left and lays out the controls for the game
// put back, 記録 shows the record, and パズル集 lists the collection with
// the player's record.
#include "app/collection_window.h"
#include "app/record_keeping.h"
#include "app/session_words.h"
#include "app/unit1pitamo.h"
#include "app/unit2pitamo.h"
#include "platform/off_thread.h"
#include "platform/tradiogroup.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

void TForm1::ShowContinueItem() {
    if (Continue1 && Records) Continue1->setEnabled(Records->keeper.HasKeptGame());
}

void TForm1::Continue1Click(QObject*) {
    if (Session.Busy()) return;
    // Every window keeps its own game: the player picks one, newest first.
    const std::optional<QString> chosen = ChooseKeptGame(this, Records->Store());
    if (!chosen) return;
    const std::string which = QDir::toNativeSeparators(*chosen).toStdString();
    record::KeptGame game;
    const session::Outcome read = Records->keeper.ReadKept(which, game);
    if (!read.done()) {
        // The file may have gone since the menu opened.
        if (read.kept == session::KeptFault::NotRead) ShowContinueItem();
        if (const QString why = words::KeptRefused(read, which); !why.isEmpty())
            dialogs::ErrorBox(why);
        return;
    }
    // A game in progress on the board is put aside (it stays kept for
    // 続きから): the player says so.
    if (Session.InProgress()) {
        QMessageBox ask(QMessageBox::Question, tr("続きから"),
                        tr("いまのゲームは「続きから」に残して、"
                           "前のゲームの続きを始めますか？"),
                        QMessageBox::Yes | QMessageBox::No, this);
        ask.setDefaultButton(QMessageBox::No);
        if (dialogs::ShowModal(ask) != QMessageBox::Yes) return;
    }
    Session.Resume(game, which); // drawn at the kept view size
    // The window as after choosing the puzzle.
    ShowZoomCaption();
    if (ValidPuzzle(Session.PuzzleNumber()))
        Form2->RadioGroup1->SetItemIndex(Session.PuzzleNumber() - 1);
    ShowPlainCaption();
    Image1->setFocus();
}

void TForm1::Record1Click(QObject*) {
    const record::PlayerRecord& known = Records->keeper.LoadRecord();
    if (!Records->window) {
        Records->window = new RecordWindow(this);
        Records->window->OnClear = [this]() -> std::optional<record::PlayerRecord> {
            session::Heard heard;
            bool cleared = false;
            // The write waits for the disk (fsync) and for another copy's
            // lock: the windows paint meanwhile.  Nothing else touches the
            // record then: no input reaches the windows, and no replay,
            // search or automatic solve runs (記録を消す waits for them).
            platform::RunOffThread(
                [&] { cleared = Records->keeper.ClearRecord(heard); }, Records->window,
                QCoreApplication::translate("RecordWindow", "記録を消しています…"));
            if (heard.writeFailed) dialogs::ErrorBox(words::WriteFailed(*heard.writeFailed));
            if (!cleared) return std::nullopt;
            return Records->keeper.KnownRecord();
        };
    }
    ShowRecordControls();
    Records->window->Show(known, [this] { return Records->Store().Note(); });
}

// 記録を消す waits while a replay, a search or the automatic solve has the
// board: their steps would go on under its question and write the record
// on the window's thread while the question is still unpainted.
void TForm1::ShowRecordControls() {
    if (Records && Records->window) Records->window->ClearButton->setEnabled(!Session.Busy());
}

void TForm1::Collection1Click(QObject*) {
    if (Session.Busy()) return;
    CollectionWindow window(this);
    const std::optional<int32> chosen =
        window.Choose(Records->keeper.CollectionRows(), Records->keeper.TodaysPuzzle());
    if (!chosen || !Session.Choose(*chosen, true).done()) return;
    ShowPlainCaption();
    DropFocusFrame(); // a puzzle from its start, as パズル選択 starts one
}
