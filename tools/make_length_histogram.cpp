// Draws the histogram of the collection's proved shortest lengths, one bar
// a length, each bar split by grade, from the data compiled in
// (puzzle/collection_data.inc).  Run by hand after the collection changes;
// its picture is committed and shown in the README.
//
//   QT_QPA_PLATFORM=offscreen make_length_histogram tools/collection_lengths.png
#include "app/outcome_words.h"
#include "puzzle/catalogue.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

constexpr int kWidth = 720, kHeight = 360;
constexpr int kLeft = 48, kRight = 16, kTop = 52, kBottom = 44;

// Indexed by the numeric value of Grade, so the order here must follow that enum; the legend and
// the bars both read it.
const QColor kGradeColours[kGradeCount] = {QColor(120, 190, 120), QColor(90, 150, 210),
                                           QColor(230, 170, 60), QColor(210, 80, 60),
                                           QColor(120, 40, 120)};

using Counts = std::map<int, std::array<int, kGradeCount>>; // length -> per grade

// The map's operator[] zero-fills the array of a length met for the first time, so counting starts
// at 0. A length no puzzle has gets no key.
Counts CountByLength() {
    Counts counts;
    for (const CollectionPuzzle& p : Collection())
        ++counts[p.shortest][static_cast<int>(p.grade)];
    return counts;
}

// Measures names in the painter's current font, so the font must be set before the call. The next
// swatch starts 20 pixels after the name ends.
void DrawLegend(QPainter& painter) {
    int x = kLeft;
    for (int g = 0; g < kGradeCount; ++g) {
        painter.fillRect(x, 12, 14, 14, kGradeColours[g]);
        const QString name = words::GradeText(static_cast<Grade>(g));
        painter.drawText(x + 18, 24, name);
        x += 26 + painter.fontMetrics().horizontalAdvance(name) + 12;
    }
    painter.drawText(x + 12, 24,
                     QString("%1 puzzles, proved shortest lengths").arg(Collection().size()));
}

// The counts must not be empty, since the first and last keys are read unchecked; main refuses an
// empty collection beforehand.
QImage Histogram(const Counts& counts) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const int first = counts.begin()->first, last = counts.rbegin()->first;
    // Starting at 1 keeps the divisions by it below from dividing by zero.
    int most = 1;
    for (const auto& [length, grades] : counts) {
        int sum = 0;
        for (int n : grades)
            sum += n;
        most = std::max(most, sum);
    }
    const int plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // Lengths without puzzles get a slot too, so the axis stays linear: lengths 10 to 50 make 41
    // slots of 656 / 41 = 16 pixels.
    const double barW = static_cast<double>(plotW) / (last - first + 1);
    painter.setPen(Qt::black);
    painter.drawLine(kLeft, kTop + plotH, kLeft + plotW, kTop + plotH);
    painter.drawLine(kLeft, kTop, kLeft, kTop + plotH);
    // The step is at least 1, or the loop would not advance when the tallest bar is under 5. With
    // 23 it is 4, giving ticks 0, 4, ... 20.
    for (int tick = 0; tick <= most; tick += std::max(1, most / 5)) {
        const int y = kTop + plotH - tick * plotH / most;
        painter.drawLine(kLeft - 4, y, kLeft, y);
        painter.drawText(QRect(0, y - 8, kLeft - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(tick));
    }
    for (int length = first; length <= last; ++length) {
        // Computed afresh from the fractional width, so rounding does not add up across the bars.
        const int x = kLeft + static_cast<int>((length - first) * barW);
        const int w = std::max(1, static_cast<int>(barW) - 2);
        int height = 0, sum = 0;
        if (const auto found = counts.find(length); found != counts.end())
            for (int g = 0; g < kGradeCount; ++g) {
                // Each part rounds down by itself, so a stacked bar can end a few pixels below its
                // total on the scale.
                const int h = found->second[g] * plotH / most;
                painter.fillRect(x + 1, kTop + plotH - height - h, w, h, kGradeColours[g]);
                height += h;
                sum += found->second[g];
            }
        if (sum > 0)
            painter.drawText(QRect(x, kTop + plotH - height - 16, w + 2, 14), Qt::AlignCenter,
                             QString::number(sum));
        // Slots narrower than 24 pixels label every second length, counted from the first, to keep
        // the numbers apart.
        if ((length - first) % 2 == 0 || barW >= 24)
            painter.drawText(QRect(x - 4, kTop + plotH + 4, static_cast<int>(barW) + 8, 16),
                             Qt::AlignCenter, QString::number(length));
    }
    painter.drawText(QRect(kLeft, kHeight - 20, plotW, 16), Qt::AlignCenter, "steps");
    DrawLegend(painter);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Checked after the application is built, because Qt removes the options it recognises from
    // argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_length_histogram OUT.png\n");
        return 2;
    }
    if (Collection().empty()) {
        std::fprintf(stderr, "make_length_histogram: the collection is empty\n");
        return 1;
    }
    if (!Histogram(CountByLength()).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "make_length_histogram: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
