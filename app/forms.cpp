#include "app/forms.h"

#include "app/about.h"
#include "platform/application.h"

#include "app/unit1pitamo.h"
#include "app/unit2pitamo.h"
#include "app/unit3svldpitamo.h"
#include "app/unit4timerpitamo.h"
#include "app/unit5coment.h"
#include <QEvent>
#include <QIcon>
#include <QTimer>

QStringList CreationOrder;

namespace {
// Gives the program its icon once a window has first been exposed.  Qt
// decodes every size of the icon when it is set and the window system takes
// them all with the window, which held up the main window's first map;
// window managers take an icon that comes a moment after the window.
class IconOnFirstExpose : public QObject {
  public:
    explicit IconOnFirstExpose(QCoreApplication& app) : QObject(&app) {
        setObjectName(Name());
        app.installEventFilter(this);
    }
    static QString Name() { return QStringLiteral("IconOnFirstExpose"); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched->isWindowType()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &SetIcon);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }
    static void SetIcon() {
        QIcon icon;
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            icon.addFile(QStringLiteral(":/icons/pitamo-%1.png").arg(size), QSize(size, size));
        QApplication::setWindowIcon(icon);
    }
};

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
    // What the player picks in the save and interval windows goes to the
    // main window, which acts on it.
    Form3->OnSave = [] { Form1->SaveFromOffer(); };
    Form4->OnInterval = [](int ms) { Form1->Timer1->setInterval(ms); };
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
    if (!app.findChild<QObject*>(IconOnFirstExpose::Name(), Qt::FindDirectChildrenOnly))
        new IconOnFirstExpose(app);
    QGuiApplication::setDesktopFileName(QStringLiteral("jp.pitamo.PitamoPuzzle"));
}
