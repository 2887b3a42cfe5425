/*
 * Settles which of two languages the program speaks and installs the translator for it. AtStart
 * takes the first answer from the command line, the settings file and the system's UI languages,
 * in that order, but installs nothing: its result has to be handed to Apply. Apply swaps the
 * translators and records the language in g_current, which Current reads back. Kept and Keep read
 * and write the one settings line, and neither touches the language in force.
 */
#include "platform/language.h"

#include "platform/atomic_write.h"
#include "platform/own_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

#include <memory>

namespace language {

namespace {
// A line or two; anything larger is no file of ours.
constexpr qint64 kLargestSettings = 4096;
const QString kLanguageKey = QStringLiteral("language=");

QString SettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/settings.txt");
}

Language g_current = Language::Japanese;
QTranslator* g_ours = nullptr;
QTranslator* g_qts = nullptr;

void Remove(QTranslator*& translator) {
    if (!translator) return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
}

// False when the file is missing or unreadable; nothing is installed then.
bool Install(QTranslator*& slot, const QString& name, const QString& folder) {
    // A failed load frees the translator and leaves the slot as it was. On success the slot owns
    // it, so the slot must be empty beforehand, as Apply sees to, or the old translator would
    // leak.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, folder)) return false;
    slot = translator.release();
    QCoreApplication::installTranslator(slot);
    return true;
}
} // namespace

QString Code(Language language) {
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ja");
}

std::optional<Language> FromCode(const QString& code) {
    if (code == QLatin1String("ja")) return Language::Japanese;
    if (code == QLatin1String("en")) return Language::English;
    return std::nullopt;
}

Language FromUiLanguages(const QStringList& uiLanguages) {
    for (const QString& name : uiLanguages) {
        // Qt names the C and POSIX locales "C".
        if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
            return Language::Japanese;
        // Cuts at the first hyphen, then at the first underscore: "en-US" and "en_US" both give
        // "en".
        const QString primary =
            name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
        if (primary.compare(QLatin1String("ja"), Qt::CaseInsensitive) == 0)
            return Language::Japanese;
        if (primary.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
            return Language::English;
    }
    // A desktop in German more likely has a player who reads English.
    return uiLanguages.isEmpty() ? Language::Japanese : Language::English;
}

std::optional<Language> Kept() {
    const platform::OwnFileRead file = platform::ReadOwnFile(SettingsPath(), kLargestSettings);
    if (file.status != platform::OwnFileRead::Read) return std::nullopt;
    for (const QString& line : QString::fromUtf8(file.bytes).split(QLatin1Char('\n'))) {
        // The first line with the key decides, even when its value is unknown; later lines are not
        // looked at. Trimming drops the carriage return of a file saved with CRLF.
        if (line.startsWith(kLanguageKey)) return FromCode(line.mid(kLanguageKey.size()).trimmed());
    }
    return std::nullopt;
}

bool Keep(Language language, QString* error) {
    const QString path = SettingsPath();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = QCoreApplication::translate("Language", "フォルダー \"%1\" を作れません。")
                     .arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // What is there and no file of ours (a link, a FIFO...) is moved aside,
    // never written through.
    if (!platform::NotAnOwnFile(path).isEmpty()) platform::SetAside(path);
    // Replaces the whole file with one line, such as "language=en", so another setting put there
    // would be lost at the next Keep.
    return platform::WriteFileAtomically(path, (kLanguageKey + Code(language) + '\n').toUtf8(),
                                         error, platform::Target::Own);
}

Argument FromArguments(const QStringList& arguments) {
    Argument result;
    const QString flag = QStringLiteral("--lang");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString value;
        if (arguments[i] == flag) {
            if (i + 1 == arguments.size()) {
                result.error = QStringLiteral("--lang needs a value: ja or en");
                return result;
            }
            value = arguments[++i];
        } else if (arguments[i].startsWith(flag + '=')) {
            // For "--lang=ja" the flag is 6 characters, so the value starts at 7. "--lang=" gives
            // an empty value, which FromCode refuses.
            value = arguments[i].mid(flag.size() + 1);
        } else {
            continue;
        }
        // A later --lang replaces an earlier one, while a bad one ends the scan. After "--lang ja
        // --lang" the language is still set beside the error, so callers test the error first.
        result.language = FromCode(value);
        if (!result.language) {
            result.error = QStringLiteral("--lang %1: unknown language (ja or en)").arg(value);
            return result;
        }
    }
    return result;
}

Language Choose(std::optional<Language> commandLine, std::optional<Language> kept,
                const QStringList& uiLanguages) {
    if (commandLine) return *commandLine;
    if (kept) return *kept;
    return FromUiLanguages(uiLanguages);
}

Argument AtStart(const QStringList& arguments) {
    Argument given = FromArguments(arguments);
    if (!given.error.isEmpty()) return given;
    given.language = Choose(given.language, Kept(), QLocale::system().uiLanguages());
    return given;
}

bool Apply(Language language) {
    Remove(g_ours);
    Remove(g_qts);
    // Set before the install, so that code woken by its LanguageChange event already gets the new
    // language from Current. It stays set even when the load fails.
    g_current = language;
    if (language == Language::English)
        return Install(g_ours, QStringLiteral(":/i18n/pitamo_en.qm"), QString());
    // By its file name, not by the locale's languages: a machine set to
    // English still gets the buttons in the game's language.
    return Install(g_qts, QStringLiteral("qtbase_ja"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

Language Current() {
    return g_current;
}

} // namespace language
