#include "application.h"
#include "forms.h"
#include "unit1pitamo.h"

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    SetUpApplication(app);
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
