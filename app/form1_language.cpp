// Language / 言語: the language the game speaks, switched at once and kept
// for the next start.  Installing the other translators sends every window
// QEvent::LanguageChange, on which each words its texts again; the game on
// the board is untouched.
#include "app/unit1pitamo.h"
#include "platform/application.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

void TForm1::BuildLanguageMenu() {
    LanguageMenu = new QMenu(this);
    auto* group = new QActionGroup(LanguageMenu);
    group->setExclusive(true);
    const auto add = [&](const QString& name, language::Language chosen) {
        QAction* a = LanguageMenu->addAction(name);
        a->setCheckable(true);
        group->addAction(a);
        connect(a, &QAction::triggered, this,
                [this, chosen] { TApplication::Run([&] { LanguageClick(chosen); }); });
        return a;
    };
    // Each named in its own script, so that a player of either finds it
    // whichever is shown; not translated.
    Japanese1 = add(QStringLiteral("日本語"), language::Language::Japanese);
    English1 = add(QStringLiteral("English"), language::Language::English);
    // At the menu bar's right end, beside the game's own six menus.
    LanguageButton = new QToolButton(menuBar());
    LanguageButton->setText(QStringLiteral("Language / 言語"));
    LanguageButton->setMenu(LanguageMenu);
    LanguageButton->setPopupMode(QToolButton::InstantPopup);
    LanguageButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    LanguageButton->setAutoRaise(true);
    menuBar()->setCornerWidget(LanguageButton, Qt::TopRightCorner);
}

void TForm1::ShowLanguageMenu() {
    const bool english = language::Current() == language::Language::English;
    English1->setChecked(english);
    Japanese1->setChecked(!english);
}

void TForm1::LanguageClick(language::Language chosen) {
    if (chosen != language::Current()) language::Apply(chosen);
    QString error;
    if (!language::Keep(chosen, &error))
        dialogs::ErrorBox(tr("選んだ言語を次の起動のために残せません。\n%1").arg(error));
    ShowLanguageMenu();
}
