#include "application.h"
#include "forms.h"
#include "unit1pitamo.h"


int main(int argc, char** argv) {
    TApplication app(argc, argv);
    app.Title = QStringLiteral("PITAMO PUZZLE");
    QCoreApplication::setApplicationName(app.Title);
    // The help contents file beside the program.
    app.HelpFile = TApplication::ProgramFolder() + QStringLiteral("ピタモパズルヘルプ.cnt");
    int code = 0;
    try {
        CreateForms();
        Form1->show();
        code = app.exec();
    } catch (const std::exception& e) {
        app.ShowException(&e);
    }
    FreeForms();
    return code;
}
