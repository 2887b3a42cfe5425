// The application object: its title and help file, and the handler that
// shows an exception escaping an event handler in the error box and lets the
// program go on, so that no exception ever leaves Qt's event loop.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QString>

#include <exception>

class TApplication : public QApplication {
    Q_DECLARE_TR_FUNCTIONS(TApplication)

  public:
    TApplication(int& argc, char** argv);

    QString Title;
    QString HelpFile;

    void ShowException(const std::exception* e);
    // Runs a handler; an exception it throws is shown in the error box and
    // goes no further, whether the handler was reached from an event or
    // called directly (a menu item triggered in code).
    template <typename Handler> static void Run(Handler&& handler) {
        try {
            handler();
        } catch (const std::exception& e) {
            Report(&e);
        } catch (...) {
            Report(nullptr);
        }
    }
    static void Report(const std::exception* e);
    bool notify(QObject* receiver, QEvent* event) override;

    // Folder of the program file, with the final separator.
    static QString ProgramFolder();
    // The window font: the Japanese Gothic face named first where present,
    // a Linux Gothic face in its place elsewhere.
    static QFont GothicFont(int pixelSize, const QString& face);
};
