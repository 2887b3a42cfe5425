#include "step_file.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <type_traits>

namespace {
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

std::u32string FromUtf16(std::string_view b, bool littleEndian) {
    std::u32string out;
    out.reserve(b.size() / 2);
    auto unit = [&](std::size_t i) -> char32_t {
        const auto lo = static_cast<unsigned char>(b[littleEndian ? i : i + 1]);
        const auto hi = static_cast<unsigned char>(b[littleEndian ? i + 1 : i]);
        return static_cast<char32_t>(hi << 8 | lo);
    };
    for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < b.size()) {
            const char32_t v = unit(i + 2);
            if (v >= 0xDC00 && v < 0xE000) {
                out += 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
                i += 2;
                continue;
            }
        }
        out += (u >= 0xD800 && u < 0xE000) ? U'\uFFFD' : u;
    }
    if (b.size() % 2 != 0) out += U'\uFFFD';
    return out;
}

std::u32string FromUtf8(std::string_view b) {
    std::u32string out;
    out.reserve(b.size());
    for (std::size_t i = 0; i < b.size();) {
        const auto c = static_cast<unsigned char>(b[i]);
        const int extra = c < 0x80         ? 0
                          : (c >> 5) == 6  ? 1
                          : (c >> 4) == 14 ? 2
                          : (c >> 3) == 30 ? 3
                                           : -1;
        char32_t cp = extra == 0   ? c
                      : extra == 1 ? (c & 0x1F)
                      : extra == 2 ? (c & 0x0F)
                                   : (c & 0x07);
        bool ok = extra >= 0 && i + extra < b.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(b[i + k]);
            if ((d & 0xC0) != 0x80) ok = false;
            cp = cp << 6 | (d & 0x3F);
        }
        if (!ok) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += cp;
        i += extra + 1;
    }
    return out;
}

// Text that starts with a byte-order mark.
std::u32string Decode(std::string_view bytes) {
    if (StartsWith(bytes, "\xEF\xBB\xBF")) return FromUtf8(bytes.substr(3));
    return FromUtf16(bytes.substr(2), StartsWith(bytes, "\xFF\xFE"));
}

std::string ToUtf8(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// An integer as the file holds it: an optional sign and decimal digits that
// fit in 32 bits.
template <typename Char> bool ToInt32(std::basic_string_view<Char> token, int32& out) {
    if (token.empty()) return false;
    std::size_t i = 0;
    bool negative = false;
    if (token[0] == '-' || token[0] == '+') negative = token[i++] == '-';
    if (i == token.size()) return false;
    long long value = 0;
    for (; i < token.size(); ++i) {
        const auto ch = static_cast<char32_t>(static_cast<std::make_unsigned_t<Char>>(token[i]));
        if (ch < U'0' || ch > U'9') return false;
        value = value * 10 + (ch - U'0');
        if (value > static_cast<long long>(std::numeric_limits<int32>::max()) + 1) return false;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int32>::min() || value > std::numeric_limits<int32>::max())
        return false;
    out = static_cast<int32>(value);
    return true;
}

StepFileContent Refuse(std::string why) {
    StepFileContent c;
    c.outcome = StepFileContent::Refused;
    c.error = std::move(why);
    return c;
}
} // namespace

std::string StepFileBytes(const int32* record, int words) {
    std::string text;
    text.reserve(words * 3 + 3);
    char number[16];
    for (int i = 0; i < words; ++i) {
        const auto [end, ec] = std::to_chars(number, number + sizeof number, record[i]);
        text.append(number, end);
        text += ' ';
    }
    text += "\n\r\n"; // the line's own LF, then the line end of the text list
    return text;
}

namespace {
template <typename Char> std::u32string Text(std::basic_string_view<Char> s) {
    std::u32string out;
    for (Char ch : s)
        out += static_cast<char32_t>(static_cast<std::make_unsigned_t<Char>>(ch));
    return out;
}

// The first line of the decoded text, as code units of any width.
template <typename Char>
StepFileContent ParseLines(std::basic_string_view<Char> text, int maxWords) {
    auto unit = [](Char ch) {
        return static_cast<char32_t>(static_cast<std::make_unsigned_t<Char>>(ch));
    };
    // Searching with find() rather than a loop of comparisons keeps the
    // fuzzer's instrumented work per byte small.
    const std::size_t end = std::min(text.find(Char('\r')), text.find(Char('\n')));
    const std::basic_string_view<Char> line = text.substr(0, end);
    if (line.empty()) return Refuse("1 行目が空です。");

    // The first character names the puzzle: a space or 0, 6..9 is no
    // puzzle's file and is passed over without a word.
    const char32_t first = unit(line[0]);
    if (first == U' ' || first == U'0' || (first >= U'6' && first <= U'9')) {
        StepFileContent c;
        c.outcome = StepFileContent::Ignored;
        return c;
    }
    if (first < U'1' || first > U'5')
        return Refuse("'" + ToUtf8(Text(line.substr(0, 1))) + "' は整数ではありません。");

    StepFileContent c;
    c.outcome = StepFileContent::Words;
    c.words.reserve(std::min<std::size_t>(line.size() / 2 + 1, maxWords));
    for (std::size_t start = 0, i; (i = line.find(Char(' '), start)) != line.npos; start = i + 1) {
        const std::basic_string_view<Char> token = line.substr(start, i - start);
        int32 value = 0;
        if (!ToInt32(token, value))
            return Refuse(std::to_string(c.words.size() + 1) + " 番目の数 '" + ToUtf8(Text(token)) +
                          "' は 32 ビットの整数ではありません。");
        if (static_cast<int>(c.words.size()) == maxWords)
            return Refuse("数が多すぎます（最大 " + std::to_string(maxWords) + " 個）。");
        c.words.push_back(value);
    }
    return c;
}
} // namespace

StepFileContent ParseStepFile(std::string_view bytes, int maxWords) {
    if (bytes.empty()) return Refuse("ファイルが空です。");
    // 8-bit text is read as it is, every byte one character; text with a
    // byte-order mark is decoded first.
    if (StartsWith(bytes, "\xEF\xBB\xBF") || StartsWith(bytes, "\xFF\xFE") ||
        StartsWith(bytes, "\xFE\xFF"))
        return ParseLines(std::u32string_view(Decode(bytes)), maxWords);
    return ParseLines(bytes, maxWords);
}
