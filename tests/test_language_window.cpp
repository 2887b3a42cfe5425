// The main window switched to English by Language / 言語 and back: in
// English no Japanese is left in any text of the window, its menus and its
// status lines (the language menu names 日本語 in its own script); back in
// Japanese every text is as it was, captions, fonts and places; the game is
// the same throughout, and the choice is kept for the next start.
#include "app/session_words.h"
#include "tests/data_folder.h"
#include "tests/step_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

namespace {
bool HasJapanese(const QString& text) {
    static const QRegularExpression japanese(QStringLiteral(
        "[\\x{3000}-\\x{30FF}\\x{3400}-\\x{4DBF}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    return text.contains(japanese);
}

// Named in their own script in either language.
bool OwnScript(const QObject* o) {
    return o == Form1->LanguageButton || o == Form1->Japanese1;
}

void AddAction(QStringList& texts, const QAction* a, const QString& where) {
    if (!a->isVisible() || a->isSeparator() || OwnScript(a)) return;
    const QString at = where + QLatin1Char('/') + a->text();
    texts << at + QStringLiteral(": ") + a->text();
    if (!a->statusTip().isEmpty()) texts << at + QStringLiteral(" status tip: ") + a->statusTip();
    if (!a->toolTip().isEmpty()) texts << at + QStringLiteral(" tip: ") + a->toolTip();
    if (a->menu())
        for (const QAction* sub : a->menu()->actions())
            AddAction(texts, sub, at);
}

// Every text the main window shows, or shows on hovering, opening a menu or
// a file dialog.
QStringList Texts() {
    QStringList texts{QStringLiteral("caption: ") + Form1->windowTitle()};
    for (const QWidget* w : Form1->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(Form1) || OwnScript(w)) continue;
        const QString name = QString::fromLatin1(w->metaObject()->className());
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            texts << name + QStringLiteral(": ") + b->text();
        if (const auto* l = qobject_cast<const QLabel*>(w))
            texts << name + QStringLiteral(": ") + l->text();
        if (const auto* e = qobject_cast<const QLineEdit*>(w))
            texts << name + QStringLiteral(": ") + e->text();
        if (!w->toolTip().isEmpty()) texts << name + QStringLiteral(" tip: ") + w->toolTip();
    }
    for (const QAction* menu : Form1->menuBar()->actions())
        AddAction(texts, menu, QString());
    for (const QAction* a : Form1->LanguageMenu->actions())
        AddAction(texts, a, QStringLiteral("Language"));
    for (const dialogs::FileDialogOptions* d : {&Form1->OpenDialog1, &Form1->SaveDialog1})
        texts << QStringLiteral("file dialog: ") + d->title
              << QStringLiteral("filter: ") + d->filter;
    return texts;
}

// What of the window a switch of language leaves as it was.
struct Look {
    QList<QRect> places;
    QList<QFont> fonts;
    QSize size;
    static Look Now() {
        Look look{{}, {}, Form1->size()};
        for (const QWidget* w : Form1->findChildren<QWidget*>()) {
            look.places << w->geometry();
            look.fonts << w->font();
        }
        return look;
    }
};

// The game as the session holds it and the board shows it.
struct Played {
    rules::GamePosition position;
    int count = 0, recordEnd = 0, view = 0;
    bool undo = false, redo = false, rotate = false;
    session::Mode mode{};
    QImage picture;
    static Played Now() {
        const session::GameSession& s = Form1->Session;
        return {s.Position(),
                s.StepCount(),
                s.RecordEnd(),
                s.ViewSize(),
                Form1->Undo1->isEnabled(),
                Form1->Redo1->isEnabled(),
                s.RotateOn(),
                s.mode(),
                Form1->Image1->Canvas.Image().copy()};
    }
    bool operator==(const Played& o) const {
        return position == o.position && count == o.count && recordEnd == o.recordEnd &&
               view == o.view && undo == o.undo && redo == o.redo && rotate == o.rotate &&
               mode == o.mode && picture == o.picture;
    }
};

QStringList QtButtons() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QStringList texts;
    for (const QAbstractButton* b : box.buttons())
        texts << b->text();
    return texts;
}

void Switch(QAction* to) {
    to->trigger();
    QCoreApplication::processEvents(); // the change events, posted to the windows
}
} // namespace

class TestLanguageWindow : public QObject {
    Q_OBJECT
    OwnDataFolder data;

  private slots:
    void init() {
        QVERIFY(data.Make());
        language::Apply(language::Language::Japanese);
    }
    void cleanup() {
        language::Apply(language::Language::Japanese);
        data.Drop();
    }

    // The texts worded from the game's state too: a file's caption, the
    // zoom and turn buttons, the steps left, the puzzle line and its code.
    void switchAndBack() {
        StepFixture f;
        Form1->Session.tablesAhead = false;
        const std::vector<StepEntry> best = BestGame(1);
        for (int k = 0; k < 3; ++k)
            QVERIFY(f.PlayStep(best[k]));
        f.SaveAs(QStringLiteral("three.txt"));
        f.Click(Form1->Button1);
        f.Click(Form1->Button1); // the largest view: 縮小
        f.Click(Form1->Button9); // 回転 on: the angle
        Form1->StepsLeft1->trigger();
        QVERIFY2(Form1->HintLine->text().contains(QStringLiteral("（最短）")),
                 qPrintable(Form1->HintLine->text()));
        QVERIFY(Form1->Japanese1->isChecked() && !Form1->English1->isChecked());

        const QStringList japanese = Texts();
        const QStringList qtJapanese = QtButtons();
        const Look look = Look::Now();
        const Played game = Played::Now();

        Switch(Form1->English1);
        QCOMPARE(language::Current(), language::Language::English);
        QCOMPARE(language::Kept(), std::optional(language::Language::English));
        QVERIFY(Form1->English1->isChecked() && !Form1->Japanese1->isChecked());
        const QStringList english = Texts();
        QCOMPARE(english.size(), japanese.size());
        for (const QString& text : english)
            QVERIFY2(!HasJapanese(text), qPrintable(text));
        for (const QString& text : QtButtons())
            QVERIFY2(!HasJapanese(text), qPrintable(text));
        QCOMPARE(Form1->windowTitle(), f.Path(QStringLiteral("three.txt")) + "[PITAMO PUZZLE]");
        QCOMPARE(Form1->Button1->text(), QStringLiteral("Zoom out"));
        QCOMPARE(Form1->Button2->text(), QStringLiteral("Reset"));
        QCOMPARE(Form1->Button9->text(), QString::number(Form1->RotateAngle) + "°");
        QCOMPARE(Form1->Label1->text(), QStringLiteral("Steps"));
        QCOMPARE(Form1->File1->title(), QStringLiteral("&File"));
        QCOMPARE(Form1->AutoSolve1->text(), QStringLiteral("Solve &automatically"));
        QCOMPARE(Form1->HintLine->text(),
                 QStringLiteral("%1 steps to the finish (shortest)").arg(best.size() - 3));
        QCOMPARE(Form1->HintLine->text(), words::StatusLine(Form1->Session.StatusNow()));
        QCOMPARE(Form1->PuzzleLine->text(), QStringLiteral("Pitamo 1"));
        QVERIFY(Form1->PuzzleLine->toolTip().startsWith(QStringLiteral("Code ")));
        QCOMPARE(f.Consistent(), QString());
        QVERIFY(Played::Now() == game);
        // Every caption of the column fits its button.
        for (QPushButton* b : Form1->findChildren<QPushButton*>())
            QVERIFY2(QFontMetrics(b->font()).horizontalAdvance(b->text()) <= CaptionRoom(b),
                     qPrintable(b->text()));

        Switch(Form1->Japanese1);
        QCOMPARE(language::Current(), language::Language::Japanese);
        QCOMPARE(language::Kept(), std::optional(language::Language::Japanese));
        QCOMPARE(Texts(), japanese);
        QCOMPARE(QtButtons(), qtJapanese);
        // The status bar lays out its lines again as events come.
        QTRY_COMPARE(Look::Now().places, look.places);
        QCOMPARE(Look::Now().size, look.size);
        QCOMPARE(Look::Now().fonts, look.fonts);
        QVERIFY(Played::Now() == game);

        // The history too: the steps are taken back as before.
        Form1->Undo1->trigger();
        QCOMPARE(Form1->Session.StepCount(), 2);
        QVERIFY(f.errors.isEmpty());
    }

    // A window made while English is installed speaks English from the
    // start; the language menu reads the same in both.
    void madeInEnglish() {
        language::Apply(language::Language::English);
        AppFixture f;
        for (const QString& text : Texts())
            QVERIFY2(!HasJapanese(text), qPrintable(text));
        QCOMPARE(Form1->windowTitle(), QStringLiteral("PITAMO PUZZLE"));
        QCOMPARE(Form1->NextLine->text(), words::NextStepText(Form1->Session.Next()));
        QVERIFY(Form1->English1->isChecked());
        QCOMPARE(Form1->LanguageButton->text(), QStringLiteral("Language / 言語"));
        QCOMPARE(Form1->Japanese1->text(), QStringLiteral("日本語"));
        QCOMPARE(Form1->English1->text(), QStringLiteral("English"));
    }
};

PITAMO_WIDGET_TEST_MAIN(TestLanguageWindow)
#include "test_language_window.moc"
