// The language the game speaks: Japanese, its own, or English.  Which one
// follows the desktop unless the player chose one in the 言語 menu (kept in
// the program's settings) or on the command line (--lang, for one run).
// Switching installs our translator and Qt's own, so that every window gets
// QEvent::LanguageChange and Qt's dialogs and buttons follow.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace language {

enum class Language { Japanese, English };

// "ja" or "en", as the command line, the settings and the file names say it.
QString Code(Language language);
std::optional<Language> FromCode(const QString& code);

// The desktop's choice from its UI languages, most wanted first (as
// QLocale::uiLanguages() gives them): the first that is Japanese or English;
// Japanese for the C or POSIX locale or when nothing is said, English when
// only other languages are.
Language FromUiLanguages(const QStringList& uiLanguages);

// The player's choice, kept between runs in the program's data folder;
// nothing when none was made or the file is not one of ours.
std::optional<Language> Kept();
// False, with the reason in *error, when the choice could not be written.
bool Keep(Language language, QString* error);

// The command line's --lang ja|en (or --lang=ja); empty `error` unless the
// value is missing or neither.
struct Argument {
    std::optional<Language> language;
    QString error;
};
Argument FromArguments(const QStringList& arguments);

// --lang over the kept choice over the desktop.
Language Choose(std::optional<Language> commandLine, std::optional<Language> kept,
                const QStringList& uiLanguages);
// The same, from this run's arguments, settings and system locale.
Argument AtStart(const QStringList& arguments);

// Installs the translators of `language` in place of the ones before: ours
// for English, Qt's own Japanese texts for Japanese.  False when one of
// them could not be loaded (the texts it holds then stay in the source
// language: ours in Japanese, Qt's in English).
bool Apply(Language language);
Language Current();

} // namespace language
