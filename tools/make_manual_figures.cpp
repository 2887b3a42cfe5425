// Writes the manual's figures and the program's icons, made from the
// program's own pictures and windows rendered offscreen.  The Japanese
// figures go to MANUAL_FOLDER; each further language's figures that carry
// words go to MANUAL_FOLDER/<language> ("en"), where the manual window looks
// for them first.
//
//   make_manual_figures app/manual app/icons
#include "app/forms.h"
#include "platform/application.h"
#include "platform/language.h"
#include "tools/manual_figures.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>

#include <cstdio>

namespace {
bool SaveAll(const QMap<QString, QImage>& pictures, const QString& folder) {
    QDir().mkpath(folder);
    bool ok = true;
    for (auto it = pictures.begin(); it != pictures.end(); ++it)
        ok &= it.value().save(QDir(folder).filePath(it.key()));
    std::printf("%lld pictures written to %s\n", static_cast<long long>(pictures.size()),
                qPrintable(folder));
    return ok;
}

// The figures in every language, by folder.
QMap<QString, QMap<QString, QImage>> FiguresByFolder(const QString& folder) {
    using language::Language;
    QMap<QString, QMap<QString, QImage>> out;
    for (Language l : {Language::Japanese, Language::English}) {
        language::Apply(l);
        // The windows reword themselves on the event Qt posts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        const QMap<QString, QImage> figures = MakeManualFigures();
        if (l == Language::Japanese) {
            out[folder] = figures;
            continue;
        }
        QMap<QString, QImage>& own = out[QDir(folder).filePath(language::Code(l))];
        for (auto it = figures.begin(); it != figures.end(); ++it)
            if (FigureCarriesWords(it.key())) own[it.key()] = it.value();
    }
    language::Apply(Language::Japanese);
    return out;
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_manual_figures MANUAL_FOLDER ICON_FOLDER\n");
        return 2;
    }
    SetUpApplication(app);
    CreateForms();
    bool ok = true;
    const auto figures = FiguresByFolder(QString::fromLocal8Bit(argv[1]));
    for (auto it = figures.begin(); it != figures.end(); ++it)
        ok = SaveAll(it.value(), it.key()) && ok;
    ok = SaveAll(MakeIcons(), QString::fromLocal8Bit(argv[2])) && ok;
    FreeForms();
    return ok ? 0 : 1;
}
