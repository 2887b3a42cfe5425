// Which language the game speaks at its start: the desktop's locale as Qt
// reads it (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), under the choice kept from
// the 言語 menu, under --lang.  Each case runs this program again with its
// environment, since Qt reads the locale once per process; the game itself
// refuses a bad --lang before any window.
#include "platform/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {
const QString kChild = QStringLiteral("--child-choose");

// The child's answer: the language AtStart chooses, or its error.
int ChildMain() {
    const language::Argument chosen = language::AtStart(QCoreApplication::arguments());
    if (!chosen.error.isEmpty()) {
        std::printf("error: %s\n", qPrintable(chosen.error));
        return 2;
    }
    std::printf("%s\n", qPrintable(language::Code(*chosen.language)));
    return 0;
}

QProcessEnvironment LocaleFree(const QString& data) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_DATA_HOME"), data);
    return env;
}
} // namespace

class TestLanguage : public QObject {
    Q_OBJECT

  private slots:
    void atStart_data() {
        QTest::addColumn<QStringList>("environment"); // NAME=value, nothing set else
        QTest::addColumn<QString>("kept");            // the 言語 menu's choice, or none
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("speaks");
        const QStringList none;
        QTest::newRow("ja_JP.UTF-8") << QStringList{"LANG=ja_JP.UTF-8"} << "" << none << "ja";
        QTest::newRow("C") << QStringList{"LANG=C"} << "" << none << "ja";
        QTest::newRow("POSIX") << QStringList{"LANG=POSIX"} << "" << none << "ja";
        QTest::newRow("C.UTF-8") << QStringList{"LANG=C.UTF-8"} << "" << none << "ja";
        QTest::newRow("unset") << QStringList{} << "" << none << "ja";
        QTest::newRow("en_US") << QStringList{"LANG=en_US"} << "" << none << "en";
        QTest::newRow("de_DE.UTF-8") << QStringList{"LANG=de_DE.UTF-8"} << "" << none << "en";
        QTest::newRow("fr") << QStringList{"LANG=fr"} << "" << none << "en";
        QTest::newRow("LC_ALL over LANG")
            << QStringList{"LANG=en_US.UTF-8", "LC_ALL=ja_JP.UTF-8"} << "" << none << "ja";
        QTest::newRow("LC_MESSAGES over LANG")
            << QStringList{"LANG=ja_JP.UTF-8", "LC_MESSAGES=de_DE.UTF-8"} << "" << none << "en";
        // German first, Japanese next: the first of the two the game has.
        QTest::newRow("LANGUAGE de:ja")
            << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=de:ja"} << "" << none << "ja";
        QTest::newRow("kept en over ja_JP")
            << QStringList{"LANG=ja_JP.UTF-8"} << "en" << none << "en";
        QTest::newRow("kept ja over de_DE")
            << QStringList{"LANG=de_DE.UTF-8"} << "ja" << none << "ja";
        QTest::newRow("--lang en over kept ja and C")
            << QStringList{"LANG=C"} << "ja" << QStringList{"--lang", "en"} << "en";
        QTest::newRow("--lang=ja over kept en and en_US")
            << QStringList{"LANG=en_US.UTF-8"} << "en" << QStringList{"--lang=ja"} << "ja";
        QTest::newRow("a settings file not ours")
            << QStringList{"LANG=de_DE.UTF-8"} << "garbage" << none << "en";
    }
    void atStart() {
        QFETCH(QStringList, environment);
        QFETCH(QString, kept);
        QFETCH(QStringList, arguments);
        QFETCH(QString, speaks);
        QTemporaryDir data;
        QVERIFY(data.isValid());
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        if (kept == QLatin1String("garbage")) {
            QVERIFY(QDir().mkpath(data.path() + "/" + QCoreApplication::applicationName()));
            QFile settings(data.path() + "/" + QCoreApplication::applicationName() +
                           "/settings.txt");
            QVERIFY(settings.open(QIODevice::WriteOnly));
            settings.write("language=xx\n");
        } else if (!kept.isEmpty()) {
            QString error;
            QVERIFY2(language::Keep(*language::FromCode(kept), &error), qPrintable(error));
        }
        QProcessEnvironment env = LocaleFree(data.path());
        for (const QString& setting : environment)
            env.insert(setting.section('=', 0, 0), setting.section('=', 1));
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), QStringList{kChild} + arguments);
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), speaks);
    }

    // The choice is the program's own file: a link at its name is never
    // followed, read or written through, but moved aside.
    void keptNeverThroughALink() {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        const QString folder = data.path() + "/" + QCoreApplication::applicationName();
        QVERIFY(QDir().mkpath(folder));
        const QString elsewhere = data.path() + "/elsewhere.txt";
        QFile target(elsewhere);
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write("language=en\n");
        target.close();
        QVERIFY(QFile::link(elsewhere, folder + "/settings.txt"));
        QCOMPARE(language::Kept(), std::nullopt);
        QString error;
        QVERIFY2(language::Keep(language::Language::Japanese, &error), qPrintable(error));
        QVERIFY(!QFileInfo(folder + "/settings.txt").isSymLink());
        QCOMPARE(language::Kept(), std::optional(language::Language::Japanese));
        QVERIFY(target.open(QIODevice::ReadOnly));
        QCOMPARE(target.readAll(), QByteArray("language=en\n"));
        QCOMPARE(QDir(folder).entryList({"settings.txt.bad-*"}, QDir::System | QDir::Files).size(),
                 1);
    }

    // A value the game does not know ends the run with a message, before
    // any window; the kept choice is left as it was.
    void badArgument_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown") << QStringList{"--lang", "de"};
        QTest::newRow("missing") << QStringList{"--lang"};
        QTest::newRow("empty") << QStringList{"--lang="};
        QTest::newRow("upper case") << QStringList{"--lang", "EN"};
    }
    void badArgument() {
        QFETCH(QStringList, arguments);
        QTemporaryDir data;
        QVERIFY(data.isValid());
        QProcess game;
        QProcessEnvironment env = LocaleFree(data.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        game.setProcessEnvironment(env);
        game.start(QStringLiteral(PITAMO_GAME_PATH), arguments);
        QVERIFY(game.waitForFinished(30000));
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.exitCode(), 2);
        const QString said = QString::fromUtf8(game.readAllStandardError());
        QVERIFY2(said.contains(QLatin1String("--lang")) && said.contains(QLatin1String("ja or en")),
                 qPrintable(said));
        QVERIFY(QDir(data.path()).isEmpty());
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == kChild) return ChildMain();
    TestLanguage test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_language.moc"
