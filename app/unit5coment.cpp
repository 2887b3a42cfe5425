/*
 * Shows the manual as one tall page of text, figures and captions at fixed pixel positions inside
 * a scroll area. Showing the window first builds the scroll area, the button and an empty page;
 * the first show event then fills that page and fits the window's size. Fill needs page_, so the
 * controls must be built before it runs. The flags filled_ and sized_ keep later showings from
 * repeating either step.
 */
#include "app/unit5coment.h"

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

namespace {
// The manual's text: "[DBListBoxN]" starts the lines of list N.
QMap<int, QStringList> ManualText() {
    QMap<int, QStringList> lists;
    QFile file(QStringLiteral(":/manual/manual.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return lists;
    int current = 0;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // The prefix is 10 characters long and the closing bracket is one more, so "[DBListBox10]"
        // (13 characters) gives mid(10, 2), "10". Lines before the first heading are dropped, as
        // current is still 0, and so are empty lines.
        if (line.startsWith(QLatin1String("[DBListBox")))
            current = line.mid(10, line.size() - 11).toInt();
        else if (current && !line.isEmpty())
            lists[current] << line;
    }
    return lists;
}

QFont Tahoma(int pixels) {
    QFont f;
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Noto Sans CJK JP"),
                   QStringLiteral("DejaVu Sans")});
    // Sized in pixels, not points, because the page's boxes and rows are laid out in fixed pixels.
    f.setPixelSize(pixels);
    return f;
}
} // namespace

TForm5::TForm5(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("ピタモパズル取扱説明書"));
    setFont(Tahoma(16));
    resize(1057, 551);
    move(0, 0);
}

void TForm5::setVisible(bool visible) {
    // Must come before the base call, which delivers the show event that leads to Fill.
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
    CloseButton = new QPushButton(QStringLiteral("閉じる"), this);
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(CloseButton);
    layout->addLayout(bottom);
    // Escape closes the window from anywhere in it, as in a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    page_ = new QWidget;
    page_->setFixedSize(1030, 3840);
    // The scroll area takes ownership of the page and, as it is not set to resize its widget,
    // scrolls it at its fixed size.
    Client->setWidget(page_);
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
    // Runs again from the event loop, since the first call may find no frame yet and so ask for
    // the full 1057 by 551.
    QTimer::singleShot(0, this, [this] { FitOuterSize(); });
}

void TForm5::FitOuterSize() {
    // With a frame adding 2 pixels in width and 30 in height, the inner size becomes 1055 by 521.
    const QSize frame = frameGeometry().size() - geometry().size();
    resize(QSize(1057, 551) - frame);
}

void TForm5::Fill() {
    filled_ = true;
    const QMap<int, QStringList> text = ManualText();
    struct Box {
        int n, x, y, w, h;
    };
    // Boxes and figures interlock: list 1 ends at y 283, figure 1 fills 289 to 394 and list 2
    // starts at 400. Moving one means moving its neighbours.
    const Box boxes[] = {{1, 0, 0, 769, 283},    {2, 8, 400, 761, 111}, {3, 8, 651, 761, 97},
                         {4, 8, 812, 761, 97},   {5, 8, 1121, 761, 97}, {6, 0, 1332, 769, 89},
                         {8, 8, 2199, 761, 95},  {9, 8, 2689, 761, 97}, {10, 8, 3096, 761, 88},
                         {11, 8, 3559, 761, 274}};
    for (const Box& b : boxes) {
        auto* list = new QListWidget(page_);
        // The last list ends the page: it grows with its text, and the page
        // with it, where the others keep their places between the figures.
        const int lines = static_cast<int>(text.value(b.n).size());
        // The 19 is the row height set below and must match it. With a frame width of 1, 14 lines
        // need 268 and the box stays at 274, while 20 lines need 382 and it grows. At 274 the page
        // becomes 3559 + 274 + 24 = 3857 high.
        const int h = b.n == 11 ? std::max(b.h, lines * 19 + 2 * list->frameWidth()) : b.h;
        list->setGeometry(b.x, b.y, b.w, h);
        if (b.n == 11) page_->setFixedSize(page_->width(), b.y + h + kBottomMargin);
        list->setFont(Tahoma(16));
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setFocusPolicy(Qt::NoFocus);
        for (const QString& line : text.value(b.n)) {
            auto* item = new QListWidgetItem(line, list);
            item->setSizeHint(QSize(b.w - 20, 19));
        }
        DBListBox[b.n] = list;
    }
    struct Figure {
        int n, x, y, w, h;
    };
    const Figure figures[] = {{1, 8, 289, 105, 105},  {2, 8, 517, 126, 128},
                              {3, 8, 754, 241, 52},   {4, 8, 915, 321, 200},
                              {5, 8, 1224, 390, 87},  {6, 8, 1420, 70, 157},
                              {7, 2, 1599, 128, 594}, {8, 8, 2291, 260, 396},
                              {9, 8, 2792, 191, 298}, {10, 8, 3190, 233, 355}};
    for (const Figure& f : figures) {
        auto* image = new QLabel(page_);
        image->setGeometry(f.x, f.y, f.w, f.h);
        // Stretches the picture to the rectangle without keeping its proportions, so a replaced
        // picture needs a matching width and height.
        image->setScaledContents(true);
        image->setPixmap(QPixmap(QStringLiteral(":/manual/Image%1.png").arg(f.n)));
        Image[f.n] = image;
    }
    struct Caption {
        int x, y;
        const char* text;
        int pixels;
    };
    const Caption captions[] = {
        {8, 1313, "１場面　　　　２場面　　　　３場面　　　　４場面", 13},
        {136, 1576, "ボタンの名所と機能の説明", 13},
        {142, 1607, "画面拡大、縮小します", 13},
        {144, 1656, "パズル初期化します", 13},
        {144, 1701, "パズル選択画面を表示します", 13},
        {142, 1749, "図形片の反転をします", 13},
        {144, 1788, "図形片の回転と角度を表示します", 13},
        {142, 1894, "手順の回数を表示します*", 13},
        {136, 1943, "保存ファイルを再生します", 13},
        {136, 1990, "再生を止める", 13},
        {136, 2038, "情報：メニューバーの「ヘルプ」のバージョン情報を使います", 13},
        {136, 2079, "再生時間の設定（秒）をします", 13},
        {136, 2119, "ピタモパズルを終了します：メニューバーの「終了」も同じく終了します", 13},
        {136, 2159, "この取り扱い説明書", 13},
    };
    for (const Caption& c : captions) {
        auto* label = new QLabel(QString::fromUtf8(c.text), page_);
        label->setFont(Tahoma(c.pixels));
        label->move(c.x, c.y);
        // Measures the text in the font set above, so it has to follow setFont.
        label->adjustSize();
        // Fill runs during the show event, when the page may already be visible, and a child added
        // to a visible parent stays hidden until it is shown itself.
        label->show();
        Labels << label;
    }
    // Entries 0 and 7 are never filled and stay null, hence the test.
    for (QListWidget* list : DBListBox)
        if (list) list->show();
    for (QLabel* image : Image)
        if (image) image->show();
}
