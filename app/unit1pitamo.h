// The main window: the board image, the button column, the step counter and
// the menus.  The game itself is Session's (a session::GameSession on the one
// state record): each handler calls it and then shows what it says changed,
// drawing through BoardDrawing on Image1's canvas.  Its handlers are spread
// by concern: form1_files.cpp (the step files), form1_replay.cpp,
// form1_music.cpp, form1_reset.cpp (reset and puzzle choice),
// form1_leaving.cpp (help, the About box and leaving), form1_edit.cpp (the
// 編集 menu), form1_keyboard.cpp (keys, dragging and the focus frame),
// form1_hint.cpp (hints and the automatic solve), form1_record.cpp (the
// player's record, 続きから and パズル集) and form1_language.cpp (Language /
// 言語).  Every text is worded by tr() in Retranslate, again on each
// QEvent::LanguageChange.
#pragma once

#include "app/music_player.h"
#include "drawing/board_drawing.h"
#include "music/music_rules.h"
#include "platform/dialogs.h"
#include "platform/language.h"
#include "platform/timage.h"
#include "platform/tmediaplayer.h"
#include "puzzle/puzzle_state.h"
#include "session/game_session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPoint>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QPainter;
class QLabel;
class QLineEdit;
class QMenu;
class CodeProofWindow;
class EditorWindow;
class QProgressDialog;
class QPushButton;
class QScrollArea;
class QTimer;
class QToolButton;
struct RecordKeeping;

// The one game-state record, constructed before any window exists.
extern PuzzleState Puzzle;

class TForm1 : public QMainWindow {
    Q_DECLARE_TR_FUNCTIONS(TForm1)

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Where the music file is looked for: a file the window's sound plays,
    // no part of any game.
    QString ProgramFolder;

    // The game on the one state record: every command goes through it.  All
    // the game holds (board, book, history, mode, hints, replay, kept game)
    // is the session's; the members below are widgets, or what only the
    // screen, the pointer and the dialogs need.
    session::GameSession Session{Puzzle};

    // Controls: the window's widgets, and the music player and the file
    // dialogs' options, which belong to the screen and the speakers.
    QScrollArea* Client = nullptr; // the client area, scrolling over the controls
    TImage* Image1 = nullptr;
    QPushButton* Button1 = nullptr;  // 拡大
    QPushButton* Button2 = nullptr;  // 画面初期
    QPushButton* Button3 = nullptr;  // パズル選択
    QPushButton* Button11 = nullptr; // 反転
    QPushButton* Button9 = nullptr;  // 回転
    QLabel* Label1 = nullptr;        // 回数
    QLineEdit* Edit1 = nullptr;      // step counter
    QPushButton* Button5 = nullptr;  // 再生
    QPushButton* Button6 = nullptr;  // 中止
    QPushButton* Button10 = nullptr; // 情報
    QPushButton* Button7 = nullptr;  // 設
    QPushButton* Button4 = nullptr;  // 終
    QPushButton* 説明書 = nullptr;
    QTimer* Timer1 = nullptr;
    TMediaPlayer MediaPlayer1;
    MediaPlayerAdapter MusicPlayer{MediaPlayer1};
    music::MusicRules Music{MusicPlayer}; // holds MusicOpened
    QTimer* MusicTimer = nullptr;         // polls the player once music has started
    dialogs::FileDialogOptions OpenDialog1;
    dialogs::FileDialogOptions SaveDialog1;

    // Menus.
    QMenu* File1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* Continue1 = nullptr; // 続きから: the game kept when the program was left
    QAction* Record1 = nullptr;   // 記録
    QAction* Exit1 = nullptr;
    QMenu* EditMenu = nullptr; // 編集
    QAction* Undo1 = nullptr;
    QAction* Redo1 = nullptr;
    QMenu* PuzzleMenu = nullptr;    // パズル
    QAction* Collection1 = nullptr; // パズル集: the collection and the puzzle of the day
    QAction* Make1 = nullptr;       // 作る: the editor of a new layout
    QAction* NewPuzzle1 = nullptr;  // 新しいパズル: one of a grade, drawn and proved
    QAction* CopyCode1 = nullptr;   // コードをコピー: the code of the puzzle played
    QAction* PlayCode1 = nullptr;   // コードで遊ぶ: the puzzle of a code typed
    QMenu* Hint1 = nullptr;         // ヒント
    QAction* Hint2 = nullptr;       // ヒント: the next step of a solution
    QAction* AutoSolve1 = nullptr;  // 自動で解く
    QAction* StepsLeft1 = nullptr;  // 残り手数: the steps to a finish, none made
    QMenu* N3 = nullptr;
    QAction* play2 = nullptr;
    QAction* stop = nullptr;
    QAction* play4 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* Contents1 = nullptr;
    QAction* About1 = nullptr;
    // Language / 言語, at the menu bar's right end, readable in either
    // language: 日本語 and English, each named in its own script
    // (form1_language.cpp).
    QToolButton* LanguageButton = nullptr;
    QMenu* LanguageMenu = nullptr;
    QAction* Japanese1 = nullptr;
    QAction* English1 = nullptr;
    void LanguageClick(language::Language chosen);
    void ShowLanguageMenu(); // the language installed, checked
    // Every text of the window in the language installed: the fixed ones,
    // and those worded from what they show (the zoom and turn buttons, the
    // caption, the status lines, the puzzle line).
    void Retranslate();
    // The status lines and the puzzle line, worded from the session's state.
    void ShowStatusWords();

    int ClientWidth() const;
    int ClientHeight() const;

    void FormCreate();

    // Board drawing.
    void DrawBoard() { Drawing->DrawBoard(); }
    void ErasePiece() { Drawing->ErasePiece(); }
    void DrawPiece() { Drawing->DrawPiece(); }
    void DrawAllPieces() { Drawing->DrawAllPieces(); }
    void ShowPuzzlePieces() { Drawing->ShowPuzzlePieces(); }
    // The drawing's own gates and the size it painted at.
    DrawState& DrawingState() { return Drawing->State(); }
    // What the session says changed, shown: the pieces painted, the count,
    // the status line, the menus, the timers and the locked controls.
    void Show(const session::Change& change);
    void ShowMode();
    // The buttons beside the board, as the session offers them.
    void ShowControls();
    // The save window, when the session offers to save before the board is
    // left; true when it was shown.
    bool OfferSaving();
    void SaveFromOffer();

    // 元に戻す and やり直し: while there is something to take back or again,
    // and never during a replay.
    void ShowEditMenu();
    // ヒント, 自動で解く and 残り手数: while the board takes the player's
    // steps and shows the position they would search from.
    void ShowHintMenu();

    // The frame around the selected piece, taken by the keys or the mouse:
    // it shows while the piece is in hand and the keys come to the board; a
    // press on the board hides it until that press takes a piece.  A picture
    // on the screen, not the game's: the selection itself is the session's.
    bool KeyboardFrame = false;
    void ShowFocusFrame();
    void DropFocusFrame(); // the board was reloaded or left: no key has a piece now

    // Opening a step file after its dialog: read, check, and load.
    void OpenStepFile(const QString& path);
    void LoadStepBytes(const QByteArray& bytes, const QString& path);
    // The caption names a file only while its game is the one played: a
    // puzzle started or a kept game carried on brings back the plain one.
    void ShowPlainCaption();
    void ShowFileCaption(const QString& path);
    void ShowCaption();
    QString CaptionFile; // the file the caption names, or empty
    // 拡大 or 縮小, 回転 or the angle: what the next press does.
    void ShowZoomCaption();
    void ShowRotateCaption();
    int RotateAngle = 0; // the selected piece's angle when 回転 was switched on

    // Hints and the automatic solve: SolverPoll polls the session while a
    // search runs, showing SolverProgress once the board has waited half a
    // second; SolveTimer plays 自動で解く's steps, as Timer1 plays a replay's.
    QLabel* HintLine = nullptr;   // in the status bar: steps left on the solution
    QLabel* NextLine = nullptr;   // under it: what the player can do next
    QLabel* PuzzleLine = nullptr; // at the status bar's right end: the puzzle played
    QTimer* SolverPoll = nullptr;
    QTimer* SolveTimer = nullptr;
    QProgressDialog* SolverProgress = nullptr;
    // Since the board began to wait for a search: when to show the progress
    // dialog, a matter of the screen (the search keeps its own clock).
    QElapsedTimer SolvingClock;
    void SolverPollTimer();
    void SolveTimerTimer(QObject* Sender);

    // The player's record and the kept game: the store the session keeps
    // them in, and the record window (form1_record.cpp).
    std::unique_ptr<RecordKeeping> Records;
    void ShowContinueItem();   // 続きから while a kept game exists
    void ShowRecordControls(); // 記録を消す while nothing has the board

    // パズル → 作る...: one editor, kept while the window lives
    // (form1_editor.cpp).
    EditorWindow* Editor = nullptr;
    // コードで遊ぶ...: the background proof of a code's puzzle not known
    // yet, made when first needed (form1_code.cpp).
    CodeProofWindow* CodeProofs();
    CodeProofWindow* CodeProof = nullptr;

    // Music.
    void MusicIdle();
    void ShowMusicMenu(); // the サウンド menu as the rules left it
    static QString MusicFileName() { return QStringLiteral("veridi[パズル_TR].mp3"); }

    // Leaving: the save window is offered once, also when 終 leads into
    // closing the window.  LeavingOffered is about that dialog, between two
    // handlers of one leaving; the game's solve is the session's.
    void FormClose();
    void ShowHelp(int context);
    bool LeavingOffered = false;

    // Handlers.
    void Image1MouseDown(QObject* Sender, TMouseButton Button, int X, int Y);
    void Image1MouseUp(QObject* Sender, TMouseButton Button, int X, int Y);
    void Image1DblClick(QObject* Sender);
    void Image1MouseMove(QObject* Sender, Qt::MouseButtons Held, int X, int Y);
    bool Image1KeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);
    void Image1PaintOver(QPainter& Painter);
    void Undo1Click(QObject* Sender);
    void Redo1Click(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    // The board drawn after the session started a puzzle (by パズル選択
    // or パズル集).
    void Button4Click(QObject* Sender);
    void Button5Click(QObject* Sender);
    void Button6Click(QObject* Sender);
    void Button7Click(QObject* Sender);
    void Button9Click(QObject* Sender);
    void Button10Click(QObject* Sender);
    void Button11Click(QObject* Sender);
    void 説明書Click(QObject* Sender);
    void Open1Click(QObject* Sender);
    void SaveAs1Click(QObject* Sender);
    void Continue1Click(QObject* Sender);
    void Record1Click(QObject* Sender);
    void Collection1Click(QObject* Sender);
    void Make1Click(QObject* Sender);
    void NewPuzzle1Click(QObject* Sender);
    void CopyCode1Click(QObject* Sender);
    void PlayCode1Click(QObject* Sender);
    void Exit1Click(QObject* Sender);
    void play2Click(QObject* Sender);
    void stopClick(QObject* Sender);
    void play4Click(QObject* Sender);
    void Contents1Click(QObject* Sender);
    void About1Click(QObject* Sender);
    void Hint2Click(QObject* Sender);
    void AutoSolve1Click(QObject* Sender);
    void StepsLeft1Click(QObject* Sender);
    void Timer1Timer(QObject* Sender);

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void BuildMenus();
    using MenuItem = std::function<QAction*(QMenu*, void (TForm1::*)(QObject*))>;
    void BuildHintMenu(const MenuItem& item);
    void BuildCodeMenu(const MenuItem& item);
    void BuildLanguageMenu();
    void RetranslateCodeMenu();
    void RetranslateHintMenu();
    void RetranslateSolverProgress();
    QString SearchStageText() const;
    void ShowPuzzleCode(); // the puzzle line's tip and コードをコピー
    QPushButton* AddButton(int left, int top, int width, int height,
                           void (TForm1::*handler)(QObject*));
    QList<QPushButton*> ColumnButtons() const; // the left column, top to bottom
    int ColumnWidth() const;
    void LayOutColumn();

    void ShowSolverProgress();
    void EndSolverProgress();
    void LockBoard(bool locked);
    void ShowHintLine(const session::Status& status);
    // The controls locked while the session's mode keeps the board, and
    // whether each was enabled before: widget state, put back as it was.
    std::vector<std::pair<QObject*, bool>> LockedControls;

    // The pointer's gesture on the board (a press, then a click or a drag)
    // before it becomes a step for the session, and the painting.
    QWidget* Surface = nullptr;          // the scrolled area holding the controls
    std::optional<QPoint> LeftPressAt;   // while the left button is held on the board
    bool DragStarted = false;            // and the pointer went further than a click
    std::optional<BoardDrawing> Drawing; // paints on Image1, so made after it
};

extern TForm1* Form1;

// The width a button's caption may take without touching its frame, and
// the letter spacing (or size) narrowed until the caption fits there.
int CaptionRoom(const QPushButton* b);
void FitCaption(QPushButton* b);
// A new caption, fitted afresh from the window's font.
void SetCaption(QPushButton* b, const QString& caption);
