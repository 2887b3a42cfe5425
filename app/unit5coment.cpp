/*
 * Shows a long scrolled page whose layout comes from fixed tables of boxes, figures and captions.
 * The work is split by how often it happens: BuildControls makes the frame around the page, Fill
 * creates the page's widgets once, and WordPage loads their text and pictures, again after each
 * language change. The order matters, since Fill needs the page from BuildControls and WordPage
 * needs the widgets from Fill.
 */
#include "app/unit5coment.h"

#include "platform/language.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

TForm5* Form5 = nullptr;

// A file that cannot be opened gives an empty map, which WordPage shows as empty lists. Empty
// lines are dropped, and so are lines before the first header, while current is still 0.
QMap<int, QStringList> TForm5::ReadManual(const QString& path) {
    QMap<int, QStringList> lists;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return lists;
    int current = 0;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // The prefix is 10 characters long and the closing bracket is one more, so the number
        // takes size - 11 characters: "[DBListBox10]" has 13, and mid(10, 2) gives "10".
        if (line.startsWith(QLatin1String("[DBListBox")))
            current = line.mid(10, line.size() - 11).toInt();
        else if (current && !line.isEmpty())
            lists[current] << line;
    }
    return lists;
}

namespace {
QFont Tahoma(int pixels) {
    QFont f;
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Noto Sans CJK JP"),
                   QStringLiteral("DejaVu Sans")});
    f.setPixelSize(pixels);
    return f;
}

// The captions beside the figures, in the source language; worded at use.
struct Caption {
    int x, y;
    const char* text;
};
// The macro only marks the text for translation; WordPage looks it up with tr(), so the context
// given here must stay the class name. WordPage pairs entries with Labels by position.
constexpr Caption kCaptions[] = {
    {8, 1313, QT_TRANSLATE_NOOP("TForm5", "１場面　　　　２場面　　　　３場面　　　　４場面")},
    {136, 1576, QT_TRANSLATE_NOOP("TForm5", "ボタンの名所と機能の説明")},
    {142, 1607, QT_TRANSLATE_NOOP("TForm5", "画面拡大、縮小します")},
    {144, 1656, QT_TRANSLATE_NOOP("TForm5", "パズル初期化します")},
    {144, 1701, QT_TRANSLATE_NOOP("TForm5", "パズル選択画面を表示します")},
    {142, 1749, QT_TRANSLATE_NOOP("TForm5", "図形片の反転をします")},
    {144, 1788, QT_TRANSLATE_NOOP("TForm5", "図形片の回転と角度を表示します")},
    {142, 1894, QT_TRANSLATE_NOOP("TForm5", "手順の回数を表示します*")},
    {136, 1943, QT_TRANSLATE_NOOP("TForm5", "保存ファイルを再生します")},
    {136, 1990, QT_TRANSLATE_NOOP("TForm5", "再生を止める")},
    {136, 2038,
     QT_TRANSLATE_NOOP("TForm5", "情報：メニューバーの「ヘルプ」のバージョン情報を使います")},
    {136, 2079, QT_TRANSLATE_NOOP("TForm5", "再生時間の設定（秒）をします")},
    {136, 2119,
     QT_TRANSLATE_NOOP("TForm5",
                       "ピタモパズルを終了します：メニューバーの「終了」も同じく終了します")},
    {136, 2159, QT_TRANSLATE_NOOP("TForm5", "この取り扱い説明書")},
};
constexpr int kCaptionPixels = 13;

// The text boxes between the figures: list number and place.
struct Box {
    int n, x, y, w, h;
};
// The first value is the index into DBListBox, not the position in this table: with 7 left out,
// the seventh entry fills slot 8. A new number must fit the array's 12 slots.
constexpr Box kBoxes[] = {{1, 0, 0, 769, 283},    {2, 8, 400, 761, 111}, {3, 8, 651, 761, 97},
                          {4, 8, 812, 761, 97},   {5, 8, 1121, 761, 97}, {6, 0, 1332, 769, 89},
                          {8, 8, 2199, 761, 95},  {9, 8, 2689, 761, 97}, {10, 8, 3096, 761, 88},
                          {11, 8, 3559, 761, 274}};
constexpr int kLastBox = 11;
constexpr int kLinePixels = 19;

struct Figure {
    int n, x, y, w, h;
};
constexpr Figure kFigures[] = {
    {1, 8, 289, 105, 105},  {2, 8, 517, 126, 128},  {3, 8, 754, 241, 52},   {4, 8, 915, 321, 200},
    {5, 8, 1224, 390, 87},  {6, 8, 1420, 70, 157},  {7, 2, 1599, 128, 594}, {8, 8, 2291, 260, 396},
    {9, 8, 2792, 191, 298}, {10, 8, 3190, 233, 355}};
} // namespace

QString TForm5::ManualResource(const QString& name) {
    const QString own =
        QStringLiteral(":/manual/%1/%2").arg(language::Code(language::Current()), name);
    return QFile::exists(own) ? own : QStringLiteral(":/manual/") + name;
}

TForm5::TForm5(QWidget* parent) : QWidget(parent, Qt::Window) {
    setFont(Tahoma(16));
    resize(1057, 551);
    move(0, 0);
    WordControls();
}

void TForm5::setVisible(bool visible) {
    // This has to come before the base call, which leads to showEvent and Fill: Fill parents its
    // widgets to page_, which is null until the controls are built.
    if (visible) Controls.Ensure();
    QWidget::setVisible(visible);
}

void TForm5::BuildControls() {
    Client = new QScrollArea(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Client);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 4, 8, 6);
    bottom->addStretch();
    CloseButton = new QPushButton(this);
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(CloseButton);
    layout->addLayout(bottom);
    // Escape closes the window from anywhere in it, as in a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    page_ = new QWidget;
    page_->setFixedSize(1030, 3840);
    // The scroll area takes ownership of the page and, not being set to resize it, leaves it at
    // its fixed size and scrolls over it.
    Client->setWidget(page_);
    WordControls();
}

// The page is built when first shown: a player who never opens the manual
// never pays for it at start.
void TForm5::showEvent(QShowEvent* event) {
    if (!filled_) Fill();
    QWidget::showEvent(event);
    // The window's size is its outer size, frame included; the frame is
    // known once the window manager has framed the window.  Only at the
    // first showing: later the player's own size stays.
    if (sized_) return;
    sized_ = true;
    FitOuterSize();
    // Run again from the event loop, when the frame may be known. With no frame yet the first call
    // asks for 1057 x 551; with a frame adding 2 x 30 the second asks for 1055 x 521.
    QTimer::singleShot(0, this, [this] { FitOuterSize(); });
}

void TForm5::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        WordControls();
        // Before Fill the list and figure pointers are null and WordPage would follow them; Fill
        // words the page itself later, in the language current then.
        if (filled_) WordPage();
    }
    QWidget::changeEvent(event);
}

void TForm5::FitOuterSize() {
    const QSize frame = frameGeometry().size() - geometry().size();
    resize(QSize(1057, 551) - frame);
}

void TForm5::WordControls() {
    setWindowTitle(tr("ピタモパズル取扱説明書"));
    if (CloseButton) CloseButton->setText(tr("閉じる"));
}

void TForm5::Fill() {
    filled_ = true;
    for (const Box& b : kBoxes) {
        auto* list = new QListWidget(page_);
        list->setGeometry(b.x, b.y, b.w, b.h);
        list->setFont(Tahoma(16));
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setFocusPolicy(Qt::NoFocus);
        DBListBox[b.n] = list;
    }
    for (const Figure& f : kFigures) {
        auto* image = new QLabel(page_);
        image->setGeometry(f.x, f.y, f.w, f.h);
        image->setScaledContents(true);
        Image[f.n] = image;
    }
    for (const Caption& c : kCaptions) {
        auto* label = new QLabel(page_);
        label->setFont(Tahoma(kCaptionPixels));
        label->move(c.x, c.y);
        Labels << label;
    }
    WordPage();
    // Children added to a parent that is already visible stay hidden until shown themselves. The
    // null checks skip the slots that no table entry fills, such as 0 and 7.
    for (QListWidget* list : DBListBox)
        if (list) list->show();
    for (QLabel* image : Image)
        if (image) image->show();
    for (QLabel* label : Labels)
        label->show();
}

// The lines, the figures and the captions of the program's language, in
// the places the page keeps.
void TForm5::WordPage() {
    const QMap<int, QStringList> text = ReadManual(ManualResource(QStringLiteral("manual.txt")));
    for (const Box& b : kBoxes) {
        QListWidget* list = DBListBox[b.n];
        list->clear();
        const QStringList& lines = text.value(b.n);
        for (const QString& line : lines) {
            auto* item = new QListWidgetItem(line, list);
            // The fixed row height is what lets the last list's height be worked out below from
            // its number of lines.
            item->setSizeHint(QSize(b.w - 20, kLinePixels));
        }
        // The last list ends the page: it grows with its text, and the page
        // with it, where the others keep their places between the figures.
        if (b.n != kLastBox) continue;
        const int lineCount = static_cast<int>(lines.size());
        // With 20 lines and a frame 1 pixel wide, 20 * 19 + 2 = 382 exceeds the designed 274, so
        // the page becomes 3559 + 382 + 24 = 3965 high. A short text keeps 274. The height is
        // computed afresh each time, so a shorter translation shrinks the page again.
        const int h = std::max(b.h, lineCount * kLinePixels + 2 * list->frameWidth());
        list->resize(b.w, h);
        page_->setFixedSize(page_->width(), b.y + h + kBottomMargin);
    }
    for (const Figure& f : kFigures)
        Image[f.n]->setPixmap(QPixmap(ManualResource(QStringLiteral("Image%1.png").arg(f.n))));
    for (qsizetype i = 0; i < Labels.size(); ++i) {
        Labels[i]->setText(tr(kCaptions[i].text));
        Labels[i]->adjustSize();
    }
}
