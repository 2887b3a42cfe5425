#include "step_file.h"

#include <QStringDecoder>

#include <limits>

namespace {
constexpr int32 kEndMark = 127;

QString Decode(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder d(QStringConverter::Utf16LE);
        return d(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(QStringConverter::Utf16BE);
        return d(bytes.mid(2));
    }
    return QString::fromLatin1(bytes); // 8-bit text: every byte one character
}

// An integer as the file holds it: an optional sign and decimal digits that
// fit in 32 bits.
bool ToInt32(QStringView token, int32& out) {
    if (token.isEmpty()) return false;
    qsizetype i = 0;
    bool negative = false;
    if (token[0] == u'-' || token[0] == u'+') negative = token[i++] == u'-';
    if (i == token.size()) return false;
    long long value = 0;
    for (; i < token.size(); ++i) {
        const char16_t ch = token[i].unicode();
        if (ch < u'0' || ch > u'9') return false;
        value = value * 10 + (ch - u'0');
        if (value > static_cast<long long>(std::numeric_limits<int32>::max()) + 1) return false;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int32>::min() || value > std::numeric_limits<int32>::max())
        return false;
    out = static_cast<int32>(value);
    return true;
}

StepFileContent Refuse(const QString& why) {
    StepFileContent c;
    c.outcome = StepFileContent::Refused;
    c.error = why;
    return c;
}
} // namespace

QByteArray StepFileBytes(const int32* record, int words) {
    QByteArray text;
    text.reserve(words * 3 + 3);
    for (int i = 0; i < words; ++i) {
        text += QByteArray::number(record[i]);
        text += ' ';
    }
    text += "\n\r\n"; // the line's own LF, then the line end of the text list
    return text;
}

StepFileContent ParseStepFile(const QByteArray& bytes, int maxWords) {
    if (bytes.isEmpty()) return Refuse(QStringLiteral("ファイルが空です。"));
    const QString text = Decode(bytes);
    qsizetype end = 0;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    const QStringView line = QStringView(text).left(end);
    if (line.isEmpty()) return Refuse(QStringLiteral("1 行目が空です。"));

    // The first character names the puzzle: a space or 0, 6..9 is no
    // puzzle's file and is passed over without a word.
    const QChar first = line[0];
    if (first == u' ' || first == u'0' || (first >= u'6' && first <= u'9')) {
        StepFileContent c;
        c.outcome = StepFileContent::Ignored;
        return c;
    }
    if (first < u'1' || first > u'5')
        return Refuse(QStringLiteral("'%1' は整数ではありません。").arg(first));

    StepFileContent c;
    c.outcome = StepFileContent::Words;
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] != u' ') continue;
        const QStringView token = line.mid(start, i - start);
        int32 value = 0;
        if (!ToInt32(token, value))
            return Refuse(QStringLiteral("%1 番目の数 '%2' は 32 ビットの整数ではありません。")
                              .arg(c.words.size() + 1)
                              .arg(token.toString()));
        if (static_cast<int>(c.words.size()) == maxWords)
            return Refuse(QStringLiteral("数が多すぎます（最大 %1 個）。").arg(maxWords));
        c.words.push_back(value);
        start = i + 1;
    }
    return c;
}

bool StepsWithinBoard(const int32* record, int wordLimit) {
    for (int p = 1; p < wordLimit && record[p] != kEndMark; p += 4) {
        const int32 row = record[p], column = record[p + 1], code = record[p + 2];
        if (row < 0 || row >= kBoardRows || column < 0 || column >= kBoardCols || code < 1 ||
            code > 58)
            return false;
    }
    return true;
}
