// The floor that start-up is measured against: a Qt main window with a menu
// bar and one Japanese label, as large as the game's main window, linking
// nothing but QtWidgets.  Started by bench_startup --process; it reports its
// first map the same way the game does.
#include "bench/first_map.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::FirstMap watcher;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("ピタモパズル"));
    window.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    // Japanese text, so that the Japanese font is loaded as in the game.
    window.setCentralWidget(new QLabel(QStringLiteral("ピタモパズル")));
    window.resize(550, 450 + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}
