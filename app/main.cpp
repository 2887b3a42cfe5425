#include "app/forms.h"
#include "app/unit1pitamo.h"
#include "platform/application.h"
#include "platform/language.h"
#include "platform/tmediaplayer.h"

#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Started by the game itself to count the sound devices, out of its way.
    if (argc == 2 && std::strcmp(argv[1], TMediaPlayer::kCountArgument) == 0)
        return TMediaPlayer::PrintSoundOutputs(argc, argv);
    // Under a file-size limit a write past it fails (EFBIG) and takes the
    // error path, instead of the signal ending the game with its last steps
    // and a stale lock.
    std::signal(SIGXFSZ, SIG_IGN);
    TApplication app(argc, argv);
    SetUpApplication(app);
    // A typo in --lang ends the run before any window: the player asked for
    // a language, and another would be a surprise.
    const language::Argument lang = language::AtStart(QCoreApplication::arguments());
    if (!lang.error.isEmpty()) {
        std::fprintf(stderr, "pitamo: %s\n", qPrintable(lang.error));
        return 2;
    }
    language::Apply(*lang.language);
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
