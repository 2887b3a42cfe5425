// Writes the manual's figures and the program's icons, made from the
// program's own pictures and windows rendered offscreen.
//
//   make_manual_figures app/manual app/icons
#include "app/forms.h"
#include "platform/application.h"
#include "tools/manual_figures.h"

#include <QDir>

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
    const bool ok = SaveAll(MakeManualFigures(), QString::fromLocal8Bit(argv[1])) &&
                    SaveAll(MakeIcons(), QString::fromLocal8Bit(argv[2]));
    FreeForms();
    return ok ? 0 : 1;
}
