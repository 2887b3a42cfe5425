// End to end: a whole game in English and the same game in Japanese, played
// by the real program under Xvfb with the same keys and clicks.  Hints make
// all but the last three steps of puzzle 1's best game, 自動で解く makes those;
// the solved board is zoomed in and back; 開く offers the save window, whose
// 保存 writes the game to a step file; the file is opened and its replay
// started, watched for its first steps and stopped with 中止.  At each point
// the board on the screen is the rules' board, and in English its pixels are
// the Japanese game's at the same point; the two saved files are the same
// bytes, and each window's title is in its own language.
//
// The replay is not watched to its end: at the interval the game offers (one
// second a step) that would take over a minute a language.
//
//   test_smoke_english PATH_TO_PITAMO
#include "pieces/play_rules.h"
#include "steps/game.h"
#include "tests/board_check.h"
#include "tests/rules_fixture.h"
#include "tests/xvfb_session.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace {
QByteArray GameDisplay;
int passed = 0, failed = 0;
QElapsedTimer Clock; // since the start, printed with each check

bool Result(bool ok, const QString& what) {
    ok ? ++passed : ++failed;
    std::printf("%s: %s (%.1f s)\n", ok ? "PASS" : "FAIL", qPrintable(what),
                Clock.elapsed() / 1000.0);
    return ok;
}

QString Xdotool(const QStringList& args, int settleMs = 0) {
    return XdotoolOutput(GameDisplay, args, settleMs);
}

QStringList Windows(const QProcess& game) {
    return VisibleWindows(GameDisplay, game);
}

QRect Geometry(const QString& window) {
    return WindowGeometry(GameDisplay, window);
}

QString WindowName(const QString& window) {
    return Xdotool({"getwindowname", window}).trimmed();
}

// A window of the game shown since `before`, once it is there; empty if none
// comes within ten seconds.
QString NewWindow(const QProcess& game, const QStringList& before) {
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        for (const QString& w : Windows(game))
            if (!before.contains(w)) {
                QThread::msleep(500); // mapped; given the time to paint
                return w;
            }
        QThread::msleep(100);
    }
    return {};
}

bool WaitUntil(const std::function<bool()>& done, int limitMs) {
    const QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(100);
    }
    return true;
}

// The cells of the board after each step of the game, as the rules play it.
using Grid = std::array<std::array<int, kBoardCols>, kBoardRows>;
std::vector<Grid> BoardsOf(const Game& game) {
    RulesFixture own;
    own.LoadPuzzle(game.puzzle);
    auto grid = [&] {
        Grid g;
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardCols; ++c)
                g[r][c] = own.P.BoardGrid[r][c];
        return g;
    };
    std::vector<Grid> boards{grid()};
    for (const StepEntry& s : game.steps) {
        own.rules.PlayStep(s);
        boards.push_back(grid());
    }
    return boards;
}

// Where the board picture lies on the screen, and its view size.
struct Picture {
    QPoint origin;
    int size = 1;
    QPoint Centre(int row, int col) const {
        const int cell = 20 * size;
        return origin + QPoint(cell * (col + 1) + cell / 2, cell * (row + 1) + cell / 2);
    }
    // The picture as shown, within what the window shows of it at size 2.
    QImage Of(const QImage& shot) const {
        return shot.copy(QRect(origin, QSize(220 * size, 200 * size)) &
                         QRect(origin, QSize(430, 400)));
    }
};

bool Shows(const QImage& shot, const Picture& at, const Grid& board) {
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c)
            if ((shot.pixel(at.Centre(r, c)) | 0xFF000000u) !=
                (boardcheck::ExpectedCentre(board[r][c]) | 0xFF000000u))
                return false;
    return true;
}

// Which of the boards `first` .. `last` the screen shows, or -1.
int ShownStep(const QImage& shot, const Picture& at, const std::vector<Grid>& boards, int first,
              int last) {
    for (int k = first; k <= last && k < int(boards.size()); ++k)
        if (Shows(shot, at, boards[k])) return k;
    return -1;
}

// What one language's game showed.
struct Run {
    QString title;
    std::map<QString, QImage> pictures; // at each point, by name
    std::map<int, QImage> replay;       // the replay's board after each step seen
    QByteArray saved;
};

// Types a path into the file dialog that has the keys and accepts it; a
// completion offered for what was typed takes the first Return.
bool ChooseFile(const QProcess& game, const QString& dialog, const QString& path,
                const std::function<bool()>& done) {
    Xdotool({"windowfocus", "--sync", dialog}, 200);
    Xdotool({"type", "--delay", "10", path}, 300);
    for (int tries = 0; tries < 3; ++tries) {
        Xdotool({"key", "Return"});
        if (WaitUntil([&] { return done() && !Windows(game).contains(dialog); }, 3000)) return true;
    }
    return false;
}

Run Play(const QString& program, const QString& language, const std::vector<Grid>& boards) {
    Run run;
    const QString lang = language + QStringLiteral(": ");
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QProcess game;
    if (!Result(StartGame(game, GameDisplay, program, language), lang + "the game starts"))
        return run;
    QRect blue;
    WaitUntil(
        [&] {
            blue = BlueArea(Screen());
            return blue.width() >= 90;
        },
        30000);
    QStringList windows = Windows(game);
    if (!Result(blue.width() >= 90 && windows.size() == 1, lang + "the board is on the screen")) {
        game.kill();
        game.waitForFinished(5000);
        return run;
    }
    const QString main = windows.first();
    run.title = WindowName(main);
    Xdotool({"windowfocus", "--sync", main}, 300);
    // The blue area ends at the last blue pixel of cell (7, 8), pixel
    // (198, 178) of the picture at view size 1.
    Picture at{QPoint(blue.right() - 198, blue.bottom() - 178)};
    // The buttons stand in the window's left column, the picture 3 pixels
    // below the column's top.
    const QPoint column(Geometry(main).left(), at.origin.y() - 3);
    auto press = [&](int x, int y) {
        const QPoint p = column + QPoint(x, y);
        Xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"}, 300);
    };
    const QPoint zoom(35, 17), replay(35, 259), stop(35, 291);

    QImage shot;
    auto reach = [&](const QString& name, int step, int limitMs) {
        const bool shown = WaitUntil(
            [&] {
                shot = Screen();
                return Shows(shot, at, boards[step]);
            },
            limitMs);
        if (shown) run.pictures[name] = at.Of(shot);
        if (!shown) shot.save(QStringLiteral("smoke_english_%1.png").arg(language));
        return Result(shown, lang + name);
    };
    const int last = int(boards.size()) - 1;
    auto finish = [&] {
        game.kill();
        game.waitForFinished(5000);
        return run;
    };
    if (!reach("puzzle 1 at its start", 0, 5000)) return finish();

    // Hints, then the automatic solve for the last three steps.
    QStringList hints{"key", "--delay", "20"};
    for (int k = 0; k < last - 3; ++k)
        hints << "ctrl+h";
    Xdotool(hints);
    if (!reach(QStringLiteral("%1 hint steps").arg(last - 3), last - 3, 30000)) return finish();
    Xdotool({"key", "ctrl+shift+h"});
    if (!reach("solved by 自動で解く", last, 15000)) return finish();

    // Zoomed in, then through the largest size back to the first.
    press(zoom.x(), zoom.y());
    at.size = 2;
    reach("solved, zoomed in", last, 5000);
    press(zoom.x(), zoom.y());
    press(zoom.x(), zoom.y());
    at.size = 1;
    reach("solved, back at the first size", last, 5000);

    // 開く on a solved game offers the save window first.
    windows = Windows(game);
    Xdotool({"key", "ctrl+o"});
    const QString offer = NewWindow(game, windows);
    if (!Result(!offer.isEmpty() && Geometry(offer).size() == QSize(150, 230),
                lang + "開く offers the save window"))
        return finish();
    const QString path = data.path() + QStringLiteral("/game.txt");
    Xdotool({"mousemove", "--window", offer, "69", "44", "click", "1"}); // 保存
    const QString saveDialog = NewWindow(game, windows + QStringList{offer});
    const bool written = !saveDialog.isEmpty() && ChooseFile(game, saveDialog, path, [&] {
        return QFileInfo(path).size() > 0;
    });
    if (!Result(written, lang + "保存 writes the step file")) return finish();
    QThread::msleep(300);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) run.saved = file.readAll();
    const std::optional<Game> saved = GameFromStepFile(run.saved.toStdString());
    Result(saved && int(saved->steps.size()) == last, lang + "the file holds the whole game");

    Xdotool({"windowfocus", "--sync", offer}, 200);
    Xdotool({"mousemove", "--window", offer, "69", "156", "click", "1"}); // 閉じる
    const QString openDialog = NewWindow(game, windows + QStringList{offer, saveDialog});
    const QString opened = QStringLiteral("%1[%2]").arg(QDir::toNativeSeparators(path), run.title);
    if (!Result(!openDialog.isEmpty() &&
                    ChooseFile(game, openDialog, path, [&] { return WindowName(main) == opened; }),
                lang + "the step file opened: " + WindowName(main)))
        return finish();
    reach("opened, the solved game still shown", last, 5000);

    // The replay from the start, its first steps, then 中止.
    Xdotool({"windowfocus", "--sync", main}, 200);
    press(replay.x(), replay.y());
    WaitUntil(
        [&] {
            shot = Screen();
            const int k = ShownStep(shot, at, boards, 0, 4);
            if (k >= 0 && !run.replay.count(k)) run.replay[k] = at.Of(shot);
            return run.replay.count(2) > 0;
        },
        8000);
    press(stop.x(), stop.y());
    Result(run.replay.count(0) && run.replay.count(1) && run.replay.count(2),
           lang + QStringLiteral("再生 shows the start and the first two steps (%1 seen)")
                      .arg(run.replay.size()));
    QThread::msleep(1500);
    const int stopped = ShownStep(Screen(), at, boards, 2, 10);
    QThread::msleep(1200);
    Result(stopped >= 2 && ShownStep(Screen(), at, boards, stopped, stopped) == stopped,
           lang + QStringLiteral("中止 stops the replay at step %1").arg(stopped));
    return finish();
}
} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    Clock.start();
    if (argc < 2) return Fail("usage: test_smoke_english PATH_TO_PITAMO");
    const QString program = QString::fromLocal8Bit(argv[1]);
    QProcess xvfb;
    GameDisplay = StartXvfb(xvfb);
    if (GameDisplay.isEmpty()) return Fail("Xvfb does not start");
    QGuiApplication app(argc, argv);

    QFile best(QStringLiteral(PITAMO_BEST_GAMES "/puzzle1.txt"));
    if (!best.open(QIODevice::ReadOnly)) return Fail("no best game of puzzle 1");
    const std::optional<Game> game = GameFromStepFile(best.readAll().toStdString());
    if (!game || game->steps.size() < 10) return Fail("the best game is not readable");
    const std::vector<Grid> boards = BoardsOf(*game);

    const Run japanese = Play(program, QStringLiteral("ja"), boards);
    const Run english = Play(program, QStringLiteral("en"), boards);

    Result(japanese.title == QStringLiteral("ピタモパズル") &&
               english.title == QStringLiteral("PITAMO PUZZLE"),
           QStringLiteral("each window titled in its language: %1, %2")
               .arg(japanese.title, english.title));
    Result(!japanese.pictures.empty() && english.pictures.size() == japanese.pictures.size(),
           QStringLiteral("English reached every point of the Japanese game (%1 of %2)")
               .arg(english.pictures.size())
               .arg(japanese.pictures.size()));
    for (const auto& [name, picture] : japanese.pictures) {
        const auto it = english.pictures.find(name);
        if (it == english.pictures.end()) continue;
        if (!Result(it->second == picture, "the same board pixels in English: " + name)) {
            picture.save(QStringLiteral("smoke_english_ja.png"));
            it->second.save(QStringLiteral("smoke_english_en.png"));
        }
    }
    int compared = 0;
    for (const auto& [step, picture] : japanese.replay) {
        const auto it = english.replay.find(step);
        if (it == english.replay.end()) continue;
        ++compared;
        Result(it->second == picture,
               QStringLiteral("the same board pixels in English: replay step %1").arg(step));
    }
    Result(compared >= 3, QStringLiteral("replay steps compared: %1").arg(compared));
    Result(!japanese.saved.isEmpty() && english.saved == japanese.saved,
           "the same step file saved in both languages");

    xvfb.terminate();
    xvfb.waitForFinished(5000);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
