// Every window and dialog beside the main one, in both languages, with the
// real TForm1: opened in Japanese and switched to English while open, each
// shows no Japanese character and no text cut off; switched back, every text
// is the Japanese it was.  Opened in English, each is English from the start
// (the message boxes and file dialogs too), with the captions the manual and
// the README use.  Run again by ctest under LANG=de_DE.UTF-8 and LANG=C.UTF-8
// with no choice kept, the game starts in English and in Japanese.
#include "app/code_proof_window.h"
#include "app/editor_window.h"
#include "app/record_keeping.h"
#include "app/unit3svldpitamo.h"
#include "platform/language.h"
#include "puzzle/catalogue.h"
#include "puzzle/layouts.h"
#include "puzzle/shape_tables.h"
#include "tests/app_fixture.h"
#include "tests/data_folder.h"
#include "tests/editor_layout.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>

using language::Language;

namespace {
// A text a player sees, and where.
struct Shown {
    QString where;
    QString text;
};

void Add(QList<Shown>& out, const QString& where, const QString& text) {
    if (!text.isEmpty()) out.push_back({where, text});
}

// The texts of an item view: its headers, or the cells of a view that is
// no header (a header's model is its view's).
void AddItems(QList<Shown>& out, const QString& where, QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    if (!model) return;
    if (auto* header = qobject_cast<QHeaderView*>(view)) {
        for (int i = 0; i < header->count(); ++i)
            if (!header->isSectionHidden(i))
                Add(out, where, model->headerData(i, header->orientation()).toString());
        return;
    }
    for (int r = 0; r < std::min(model->rowCount(view->rootIndex()), 200); ++r)
        for (int c = 0; c < model->columnCount(view->rootIndex()); ++c) {
            const QModelIndex index = model->index(r, c, view->rootIndex());
            Add(out, where, model->data(index, Qt::DisplayRole).toString());
            Add(out, where + QStringLiteral(" tooltip"),
                model->data(index, Qt::ToolTipRole).toString());
        }
}

// Every text the window shows: its title, and each visible control's
// caption, tooltip, items and headers.
QList<Shown> TextsOf(QWidget* window) {
    QList<Shown> out;
    Add(out, QStringLiteral("title"), window->windowTitle());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        const QString where =
            QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
        Add(out, where + QStringLiteral(" tooltip"), w->toolTip());
        if (auto* label = qobject_cast<QLabel*>(w))
            Add(out, where, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            Add(out, where, button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            Add(out, where, group->title());
        else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            Add(out, where, edit->text());
            Add(out, where + QStringLiteral(" placeholder"), edit->placeholderText());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                Add(out, where, combo->itemText(i));
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w))
            AddItems(out, where, view);
    }
    return out;
}

// Where the window and each visible control stand, and in which font.
QStringList Places(QWidget* window) {
    auto place = [](QWidget* w) {
        const QRect g = w->geometry();
        return QStringLiteral("%1 %2,%3 %4x%5 %6")
            .arg(QString::fromLatin1(w->metaObject()->className()))
            .arg(g.x())
            .arg(g.y())
            .arg(g.width())
            .arg(g.height())
            .arg(w->font().toString());
    };
    QStringList places{place(window)};
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisibleTo(window)) places << place(w);
    return places;
}

QStringList Texts(const QList<Shown>& shown) {
    QStringList texts;
    for (const Shown& s : shown)
        texts << s.text;
    return texts;
}

// Kana, kanji and the full-width forms.
QStringList Japanese(const QList<Shown>& shown) {
    static const QRegularExpression japanese(QStringLiteral(
        "[\\x{3000}-\\x{30FF}\\x{3400}-\\x{4DBF}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    QStringList found;
    for (const Shown& s : shown)
        if (japanese.match(s.text).hasMatch()) found << s.where + QStringLiteral(": ") + s.text;
    return found;
}

// A caption as drawn: "&&" is an ampersand, a single '&' marks the next
// letter.
QString Drawn(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) out += caption[++i];
            continue;
        }
        out += caption[i];
    }
    return out;
}

int WidestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The window's own texts that do not fit where they stand: a label's or a
// button's caption wider than the control, a table's header or cell wider
// than its column, two controls over each other.
QStringList CutTexts(QWidget* window) {
    QStringList cut;
    auto check = [&](QWidget* w, const QString& text, int need, int room) {
        if (need > room)
            cut << QStringLiteral("%1 \"%2\": %3 px in %4")
                       .arg(QString::fromLatin1(w->metaObject()->className()), text)
                       .arg(need)
                       .arg(room);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->wordWrap() || label->text().isEmpty()) continue;
            check(w, label->text(), WidestLine(label->fontMetrics(), label->text()),
                  label->contentsRect().width() - 2 * label->margin());
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            const QString text = Drawn(button->text());
            check(w, text,
                  button->fontMetrics().horizontalAdvance(text) +
                      button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button),
                  button->width());
        } else if (auto* radio = qobject_cast<QAbstractButton*>(w)) {
            check(w, radio->text(), radio->sizeHint().width(), radio->width());
        } else if (auto* table = qobject_cast<QTableView*>(w)) {
            const QAbstractItemModel* model = table->model();
            for (int c = 0; c < model->columnCount(); ++c) {
                if (table->isColumnHidden(c)) continue;
                const QString header = model->headerData(c, Qt::Horizontal).toString();
                check(w, header, table->horizontalHeader()->fontMetrics().horizontalAdvance(header),
                      table->columnWidth(c));
                for (int r = 0; r < model->rowCount(); ++r) {
                    const QString cell = model->data(model->index(r, c)).toString();
                    check(w, cell, table->fontMetrics().horizontalAdvance(cell),
                          table->columnWidth(c));
                }
            }
        }
    }
    // Controls side by side that run into each other.
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    auto control = [window](QWidget* w) {
        return w->isVisibleTo(window) &&
               (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                qobject_cast<QGroupBox*>(w));
    };
    for (int i = 0; i < all.size(); ++i)
        for (int j = i + 1; j < all.size(); ++j)
            if (control(all[i]) && control(all[j]) &&
                all[i]->parentWidget() == all[j]->parentWidget() &&
                all[i]->geometry().intersects(all[j]->geometry()))
                cut << QStringLiteral("%1 over %2")
                           .arg(all[i]->metaObject()->className(),
                                all[j]->metaObject()->className());
    return cut;
}

// Switched with the program's own switch; the windows hear of it from the
// event loop, as in the game.
void Speak(Language language) {
    QVERIFY(language::Apply(language));
    QCOMPARE(language::Current(), language);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

QString DataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// A record with something in every column: puzzle 1 solved by hand and
// with help, puzzle 2 under way, and one layout of the player's own.
void WriteRecord() {
    record::PlayerRecord r;
    record::AddSolve(r, {1, 90, false, "2026-12-31", 754});
    record::AddSolve(r, {1, 80, true, "2027-01-02", 600});
    record::MarkPlayed(r, 2);
    PuzzleLayout own = kPuzzleLayouts[0];
    own.pieceCodes[2] = 37; // no puzzle of the five nor of the collection
    r.collection.push_back({std::string(record::kOwnLayoutId), PiecesOf(own), r.of(1)});
    QVERIFY(QDir().mkpath(DataFolder()));
    QFile file(DataFolder() + QStringLiteral("/record.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(record::RecordText(r)));
}

// Two windows' kept games, so that 続きから asks which to carry on.
void KeepTwoGames() {
    for (int steps : {3, 5}) {
        AppFixture f;
        const std::vector<StepEntry> game = BestGame(1);
        for (int k = 0; k < steps; ++k)
            QVERIFY(f.PlayStep(game[k]));
        Form1->close();
        QTest::qWait(20); // the second is the newer by its time
    }
    QCOMPARE(QDir(DataFolder()).entryList({"kept-game*.txt"}).size(), 2);
}

// A code's proof that never ends while the window is looked at.
class EndlessProof : public session::CandidateProver {
  public:
    bool Start(const PuzzleLayout&) override { return true; }
    std::optional<session::CandidateProof> Poll() override { return std::nullopt; }
    void Stop() override {}
};

// A proof that finds nothing, at once.
class NoProof : public LayoutProof {
  public:
    void startShortest(const rules::GamePosition&, const solver::Options&) override {}
    void cancel() override {}
    bool done() const override { return true; }
    double cpuSeconds() const override { return 0; }
    solver::Progress progress() const override { return {}; }
    solver::Result latest() const override { return {}; }
    solver::Result take() override {
        solver::Result r;
        r.outcome = solver::Outcome::NotFound;
        return r;
    }
};

QPushButton* ButtonOf(QWidget* window, const QString& text) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

using Visit = std::function<void(QWidget*)>;

// A file dialog as the game shows it, but Qt's own and not the desktop's,
// in a folder of nothing and with no places, so that only its own words
// and ours are seen; looked at, then cancelled.
std::function<QString(const dialogs::FileDialogOptions&)>
FileDialogLooking(const Visit& visit, int* seen, QFileDialog::AcceptMode mode) {
    return [=](const dialogs::FileDialogOptions& o) {
        QTemporaryDir empty;
        QFileDialog d(QApplication::activeWindow(), o.title, empty.path(),
                      dialogs::QtFilter(o.filter));
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(mode);
        d.setSidebarUrls({});
        d.show();
        if (QTest::qWaitForWindowExposed(&d)) ++*seen, visit(&d);
        return QString();
    };
}

// The program's own message box, as the game shows it (not answered by the
// fixture): looked at once it is up, then closed.
void LookAtTheNextBox(const Visit& visit, int* seen) {
    auto* poll = new QTimer(Form1); // gone with the windows if no box comes
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        ++*seen;
        visit(box);
        box->done(QMessageBox::Ok);
        poll->deleteLater();
    });
    poll->start();
}

// A window of the game, how it is reached, and the captions it shows in
// each language (some of them).
struct Window {
    const char* name;
    // Worded again while it is open; a message box or a file dialog is
    // built for one question and is gone before the 言語 menu can be reached.
    bool rewords;
    bool ours; // laid out by us, so that its texts must fit (not Qt's own)
    std::function<void(AppFixture&, const Visit&)> open;
    QStringList japanese, english;
};

// A modal window the fixture is asked to answer: looked at, then closed.
std::function<int(QDialog&)> Looking(const Visit& visit, int* seen, int answer) {
    return [=](QDialog& d) {
        ++*seen;
        visit(&d);
        return answer;
    };
}

void OpenModal(AppFixture& f, const Visit& visit, const std::function<void()>& trigger) {
    int seen = 0;
    f.answerModal = Looking(visit, &seen, QDialog::Rejected);
    trigger();
    QCOMPARE(seen, 1);
}

RecordWindow* OpenRecord() {
    Form1->Record1->trigger();
    RecordWindow* window = Form1->Records->window;
    if (window && !QTest::qWaitForWindowExposed(window)) qWarning("record window not exposed");
    return window;
}

EditorWindow* OpenWholeEditor() {
    Form1->Make1->trigger();
    EditorWindow* editor = Form1->Editor;
    if (!editor || !QTest::qWaitForWindowExposed(editor)) return nullptr;
    editor->makeProof = [] { return std::make_unique<NoProof>(); };
    LayOut(editor, kPuzzleLayouts[0]);
    if (!QTest::qWaitFor([editor] { return !editor->Proving(); }, 5000)) return nullptr;
    return editor;
}

const QList<Window>& Windows() {
    static const QList<Window> windows = {
        {"choice",
         true,
         true,
         [](AppFixture& f, const Visit& v) { OpenModal(f, v, [&] { f.Click(Form1->Button3); }); },
         {"ゲーム選択", "ぴたも　1　", "ぴたも　5", "OK&&閉じる"},
         {"Choose a puzzle", "Pitamo 1", "Pitamo 5", "OK&&Close"}},
        {"save/load",
         true,
         true,
         [](AppFixture& f, const Visit& v) { OpenModal(f, v, [] { dialogs::ShowModal(*Form3); }); },
         {"保存", "読み込み", "閉じる"},
         {"Save", "Load", "Close"}},
        {"interval",
         true,
         true,
         [](AppFixture& f, const Visit& v) { OpenModal(f, v, [&] { f.Click(Form1->Button7); }); },
         {"時間設定", "再生表示間隔（秒）", "ミリ秒", "Ok|閉じる"},
         {"Interval", "Replay interval", "ms", "Ok|Close"}},
        {"about",
         true,
         true,
         [](AppFixture& f, const Visit& v) { OpenModal(f, v, [] { Form1->About1->trigger(); }); },
         {"ピタモパズルについて", "ピタモパズル", "バージョン情報"},
         {"About PITAMO PUZZLE", "PITAMO PUZZLE", "Version information"}},
        {"record",
         true,
         true,
         [](AppFixture&, const Visit& v) {
             RecordWindow* window = OpenRecord();
             QVERIFY(window);
             v(window);
             // The own layouts' columns are headed as the five's.
             for (int c = 0; c < RecordWindow::Columns; ++c)
                 QCOMPARE(window->OwnTable->horizontalHeaderItem(c)->text(),
                          window->Table->horizontalHeaderItem(c)->text());
             window->close();
         },
         {"記録", "記録を消す", "閉じる", "最速", "完成", "ぴたも 1", "未挑戦", "挑戦中", "12:34",
          "自分の 1"},
         {"Record", "Clear record", "Close", "Fastest", "Solved", "Pitamo 1", "Not tried", "Trying",
          "12:34", "Own 1"}},
        {"clear record",
         false,
         false,
         [](AppFixture& f, const Visit& v) {
             RecordWindow* window = OpenRecord();
             QVERIFY(window);
             int seen = 0;
             f.answerModal = Looking(v, &seen, QMessageBox::No);
             f.Click(window->ClearButton);
             QCOMPARE(seen, 1);
             window->close();
         },
         {"記録", "すべてのパズルの記録を消します。よろしいですか？", "はい(&Y)", "いいえ(&N)"},
         {"Record", "This clears the record of every puzzle. Are you sure?", "&Yes", "&No"}},
        {"record's note",
         true,
         true,
         [](AppFixture&, const Visit& v) {
             // A record file that is none: set aside, and the window says so.
             QFile file(DataFolder() + QStringLiteral("/record.txt"));
             QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write("no record\n");
             file.close();
             RecordWindow* window = OpenRecord();
             QVERIFY(window && window->Note->isVisibleTo(window));
             v(window);
             window->close();
         },
         {"記録", "未挑戦"},
         {"Record", "Not tried"}},
        {"collection",
         true,
         true,
         [](AppFixture& f, const Visit& v) {
             OpenModal(f, v, [] { Form1->Collection1->trigger(); });
         },
         {"パズル集", "今日のパズルを始める", "始める", "閉じる", "最速", "易"},
         {"Collection", "Start the puzzle of the day", "Start", "Close", "Fastest", "Easy"}},
        {"editor",
         true,
         true,
         [](AppFixture&, const Visit& v) {
             EditorWindow* editor = OpenWholeEditor();
             QVERIFY(editor);
             v(editor);
             editor->close();
         },
         {"パズルを作る", "中止", "遊ぶ", "保存", "コードをコピー", "閉じる",
          "左半分が埋まりました。", "時間内に解が見つかりませんでした。"},
         {"Make a puzzle", "Stop", "Play", "Save", "Copy code", "Close", "The left half is full.",
          "No solution was found in the time allowed."}},
        {"editor's save dialog",
         false,
         false,
         [](AppFixture& f, const Visit& v) {
             EditorWindow* editor = OpenWholeEditor();
             QVERIFY(editor);
             int seen = 0;
             f.responder.saveFileName = FileDialogLooking(v, &seen, QFileDialog::AcceptSave);
             QPushButton* save =
                 ButtonOf(editor, QCoreApplication::translate("EditorWindow", "保存"));
             QVERIFY(save && save->isEnabled());
             f.Click(save);
             QCOMPARE(seen, 1);
             editor->close();
         },
         {"パズルを保存", "テキストファイル(*.txt)", "すべてのファイル(*.*)"},
         {"Save the puzzle", "Text files (*.txt)", "All files (*.*)"}},
        {"open dialog",
         false,
         false,
         [](AppFixture& f, const Visit& v) {
             int seen = 0;
             f.responder.openFileName = FileDialogLooking(v, &seen, QFileDialog::AcceptOpen);
             Form1->Open1->trigger();
             QCOMPARE(seen, 1);
         },
         {"ファイルを開く", "テキストファイル(*.txt)"},
         {"Open a file", "Text files (*.txt)"}},
        {"save as dialog",
         false,
         false,
         [](AppFixture& f, const Visit& v) {
             int seen = 0;
             f.responder.saveFileName = FileDialogLooking(v, &seen, QFileDialog::AcceptSave);
             Form1->SaveAs1->trigger();
             QCOMPARE(seen, 1);
         },
         {"名前を付けて保存", "テキストファイル(*.txt)"},
         {"Save as", "Text files (*.txt)"}},
        {"code refused",
         false,
         false,
         [](AppFixture& f, const Visit& v) {
             f.answerModal = [](QDialog& d) {
                 d.findChild<QLineEdit*>()->setText(QStringLiteral("1"));
                 return int(QDialog::Accepted);
             };
             f.responder.errorBox = nullptr; // the real box
             int seen = 0;
             LookAtTheNextBox(v, &seen);
             Form1->PlayCode1->trigger();
             QCOMPARE(seen, 1);
         },
         {"コードの長さが違います（13 文字）。"},
         {"The code has the wrong length (13 characters)."}},
        {"continue question",
         false,
         false,
         [](AppFixture& f, const Visit& v) {
             QVERIFY(f.PlayStep(BestGame(1).front()));
             QTRY_VERIFY(Form1->Continue1->isEnabled());
             int seen = 0;
             f.answerModal = [&](QDialog& d) {
                 if (!qobject_cast<QMessageBox*>(&d)) return int(QDialog::Accepted);
                 ++seen;
                 v(&d);
                 return int(QMessageBox::No);
             };
             Form1->Continue1->trigger();
             QCOMPARE(seen, 1);
         },
         {"続きから", "いまのゲームは「続きから」に残して、前のゲームの続きを始めますか？",
          "はい(&Y)", "いいえ(&N)"},
         {"Continue", "Keep the game now played for Continue, and carry on the earlier game?",
          "&Yes", "&No"}},
        {"new puzzle",
         true,
         true,
         [](AppFixture& f, const Visit& v) {
             OpenModal(f, v, [] { Form1->NewPuzzle1->trigger(); });
         },
         {"新しいパズル", "等級", "種", "作る", "中止", "閉じる", "易", "中", "難", "超難", "極難"},
         {"New puzzle", "Grade", "Seed", "Make", "Stop", "Close", "Easy", "Medium", "Hard",
          "Expert", "Master"}},
        {"code",
         true,
         true,
         [](AppFixture& f, const Visit& v) {
             OpenModal(f, v, [] { Form1->PlayCode1->trigger(); });
         },
         {"コードで遊ぶ", "パズルのコードを入力してください："},
         {"Play a code", "Type the code of a puzzle:"}},
        {"code proof",
         true,
         true,
         [](AppFixture&, const Visit& v) {
             CodeProofWindow* window = Form1->CodeProofs();
             auto now = std::make_shared<qint64>(0);
             window->clock = [now] { return *now; };
             window->makeProver = [] { return std::make_unique<EndlessProof>(); };
             window->Prove(1, QStringLiteral("108M-JB6KT-5CJW"));
             *now = 600; // past the half second: the progress line shows
             QTRY_VERIFY(!window->ProgressLine->text().isEmpty());
             QVERIFY(QTest::qWaitForWindowExposed(window));
             v(window);
             window->close();
         },
         {"コードのパズルの証明", "中止", "閉じる", "最短の解を調べています… 0%"},
         {"Proving the code's puzzle", "Stop", "Close", "Looking for the shortest solution… 0%"}},
        {"kept games",
         false,
         true,
         [](AppFixture& f, const Visit& v) {
             QTRY_VERIFY(Form1->Continue1->isEnabled());
             OpenModal(f, v, [] { Form1->Continue1->trigger(); });
         },
         {"続きから", "続けるゲームを選んでください（新しい順）。"},
         {"Continue", "Choose the game to continue (newest first)."}},
    };
    return windows;
}

// The captions of `expected` that the window does not show.
QStringList Missing(const QList<Shown>& shown, const QStringList& expected) {
    const QStringList texts = Texts(shown);
    QStringList missing;
    for (const QString& caption : expected)
        if (!texts.contains(caption)) missing << caption;
    return missing;
}

// What is wrong with a window shown in English: Japanese, its captions
// missing, texts cut off.
QStringList EnglishFaults(const Window& window, QWidget* w) {
    const QList<Shown> shown = TextsOf(w);
    QStringList faults = Japanese(shown);
    for (const QString& caption : Missing(shown, window.english))
        faults << QStringLiteral("no \"%1\"").arg(caption);
    if (window.ours) faults << CutTexts(w);
    return faults;
}

QString Report(const char* window, QStringList faults) {
    faults.removeDuplicates();
    return QStringLiteral("%1:\n  %2")
        .arg(QLatin1String(window), faults.join(QStringLiteral("\n  ")));
}
} // namespace

class TestWindowLanguage : public QObject {
    Q_OBJECT
    OwnDataFolder data;

  private slots:
    void init() {
        QVERIFY(data.Make());
        WriteRecord();
        KeepTwoGames();
    }
    void cleanup() {
        language::Apply(Language::Japanese);
        data.Drop();
    }

    // Each window opened in Japanese, switched to English while it is open,
    // and back: every text English, then every text the Japanese it was, and
    // every control where it stood.
    void windowsSwitchToEnglishAndBack() {
        QStringList faults;
        int looked = 0;
        for (const Window& window : Windows()) {
            if (!window.rewords) continue;
            AppFixture f;
            window.open(f, [&](QWidget* w) {
                ++looked;
                // Laid out, as the player sees it.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                const QList<Shown> before = TextsOf(w);
                const QStringList placesBefore = Places(w);
                if (const QStringList missing = Missing(before, window.japanese);
                    !missing.isEmpty())
                    faults << Report(window.name, {"in Japanese, no " + missing.join(", ")});
                Speak(Language::English);
                if (const QStringList found = EnglishFaults(window, w); !found.isEmpty())
                    faults << Report(window.name, found);
                Speak(Language::Japanese);
                const QStringList back = Texts(TextsOf(w));
                const QStringList placesBack = Places(w);
                for (int i = 0; i < std::min(placesBack.size(), placesBefore.size()); ++i)
                    if (placesBack[i] != placesBefore[i])
                        faults << Report(window.name, {"back in Japanese at " + placesBack[i],
                                                       "was at " + placesBefore[i]});
                if (placesBack.size() != placesBefore.size())
                    faults << Report(window.name, {"back in Japanese, other controls shown"});
                if (back != Texts(before))
                    faults << Report(window.name, {"back in Japanese: " + back.join(" | "),
                                                   "was: " + Texts(before).join(" | ")});
            });
            if (QTest::currentTestFailed()) return;
        }
        QCOMPARE(looked, 11);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Every window, message box and file dialog opened in English.
    void windowsOpenInEnglish() {
        Speak(Language::English);
        QStringList faults;
        int looked = 0;
        for (const Window& window : Windows()) {
            AppFixture f;
            window.open(f, [&](QWidget* w) {
                ++looked;
                if (const QStringList found = EnglishFaults(window, w); !found.isEmpty())
                    faults << Report(window.name, found);
            });
            if (QTest::currentTestFailed()) return;
        }
        QCOMPARE(looked, Windows().size());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Started by ctest under a desktop locale with no choice kept (see
    // main): English under German, Japanese under C, in every window.
    void desktopLanguage() {
        const QByteArray speaks = qgetenv("PITAMO_DESKTOP_SPEAKS");
        if (speaks.isEmpty()) QSKIP("run by ctest under a desktop locale");
        QCOMPARE(language::Code(language::Current()), QString::fromLatin1(speaks));
        const bool english = speaks == "en";
        QStringList faults;
        int looked = 0;
        for (const Window& window : Windows()) {
            AppFixture f;
            window.open(f, [&](QWidget* w) {
                ++looked;
                const QStringList found =
                    english ? EnglishFaults(window, w) : Missing(TextsOf(w), window.japanese);
                if (!found.isEmpty()) faults << Report(window.name, found);
            });
            if (QTest::currentTestFailed()) return;
        }
        QCOMPARE(looked, Windows().size());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

// In Japanese, as every window test, unless ctest names the desktop's
// language: then as the program starts, from the locale alone.
int main(int argc, char** argv) {
    QTemporaryDir noSettings;
    const bool desktop = !qgetenv("PITAMO_DESKTOP_SPEAKS").isEmpty();
    if (desktop) qputenv("XDG_DATA_HOME", noSettings.path().toUtf8());
    TApplication app(argc, argv);
    SetUpApplication(app);
    const language::Argument chosen = language::AtStart({});
    language::Apply(desktop && chosen.language ? *chosen.language : Language::Japanese);
    TestWindowLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_language.moc"
