/*
 * A Qt application object whose notify catches what event handlers throw, hands it to Report for
 * the error box and lets the event loop run on.
 */
#include "platform/application.h"

#include "platform/dialogs.h"

#include <QDir>
#include <QFont>

// The language is chosen after the arguments are read (language::AtStart).
TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void TApplication::ShowException(const std::exception* e) {
    Report(e);
}

void TApplication::Report(const std::exception* e) {
    dialogs::ErrorBox(e ? QString::fromUtf8(e->what()) : tr("予期しないエラーが発生しました。"));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Report(&e);
    } catch (...) {
        // Null stands for a thrown object that is no std::exception; Report then shows its general
        // message.
        Report(nullptr);
    }
    // Reached only after an exception: the event is reported as not handled.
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
