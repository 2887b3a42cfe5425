#include "forms.h"

#include "about.h"
#include "application.h"

#include "unit1pitamo.h"
#include "unit2pitamo.h"
#include "unit3svldpitamo.h"
#include "unit4timerpitamo.h"
#include "unit5coment.h"
#include <QIcon>

QStringList CreationOrder;

namespace {
template <typename T> T* Create(const char* name, QWidget* owner) {
    T* form = new T(owner);
    CreationOrder << QString::fromLatin1(name);
    return form;
}
} // namespace

void CreateForms() {
    CreationOrder.clear();
    Form1 = Create<TForm1>("TForm1", nullptr);
    Form2 = Create<TForm2>("TForm2", Form1);
    Form3 = Create<TForm3>("TForm3", Form1);
    Form4 = Create<TForm4>("TForm4", Form1);
    AboutBox = Create<TAboutBox>("TAboutBox", Form1);
    Form5 = Create<TForm5>("TForm5", nullptr);
}

void FreeForms() {
    delete Form5;
    Form5 = nullptr;
    // The other secondary windows are children of the main window.
    delete Form1;
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    AboutBox = nullptr;
}

void SetUpApplication(TApplication& app) {
    app.Title = QStringLiteral("PITAMO PUZZLE");
    QCoreApplication::setApplicationName(app.Title);
    // The help contents file lies beside the program.
    app.HelpFile = TApplication::ProgramFolder() + QStringLiteral("ピタモパズルヘルプ.cnt");
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/pitamo-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("jp.pitamo.PitamoPuzzle"));
}
