/*
 * Catches what event handlers throw at the point where Qt delivers events, notify(), and shows it
 * through Report(), where ShowException() ends as well. The constructor installs Qt's Japanese
 * texts, before a dialog can need them. A null exception pointer stands for a thrown object that
 * is not a std::exception, which gets a general message.
 */
#include "platform/application.h"

#include "platform/dialogs.h"

#include <QDir>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    LoadQtTranslations();
}

bool TApplication::LoadQtTranslations() {
    // Set after a successful install, so that a later call adds no second translator, while a
    // failed load can be tried again.
    static QTranslator* loaded = nullptr;
    if (loaded) return true;
    auto* translator = new QTranslator(qApp);
    // By its file name, not by the locale's languages: a machine set to
    // English still gets the game's language.
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    loaded = translator;
    return true;
}

void TApplication::ShowException(const std::exception* e) {
    Report(e);
}

void TApplication::Report(const std::exception* e) {
    dialogs::ErrorBox(e ? QString::fromUtf8(e->what())
                        : QStringLiteral("予期しないエラーが発生しました。"));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Report(&e);
    } catch (...) {
        Report(nullptr);
    }
    // Reached after an exception: the event counts as not handled.
    return false;
}

QString TApplication::ProgramFolder() {
    return QDir(QCoreApplication::applicationDirPath()).absolutePath() + QDir::separator();
}

QFont TApplication::GothicFont(int pixelSize, const QString& face) {
    QFont font;
    font.setFamilies({face, QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic")});
    font.setPixelSize(pixelSize);
    return font;
}
